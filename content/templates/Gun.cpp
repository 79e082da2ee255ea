// Interface stand-in: the real templates come with their own code.
#include "content/templates/Gun.h"

namespace content {

void BuildGunTemplates(engine::Node*) {}

}  // namespace content
