// Interface stand-in: the real templates come with their own code.
#include "content/templates/Drop.h"

namespace content {

void BuildDropTemplates(engine::Node*) {}

}  // namespace content
