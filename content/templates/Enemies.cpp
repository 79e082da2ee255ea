// Interface stand-in: the real templates come with their own code.
#include "content/templates/Enemies.h"

namespace content {

void BuildEnemyTemplates(engine::Node*) {}

}  // namespace content
