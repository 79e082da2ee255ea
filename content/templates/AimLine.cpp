// Interface stand-in: the real templates come with their own code.
#include "content/templates/AimLine.h"

namespace content {

void BuildAimLineTemplates(engine::Node*) {}

}  // namespace content
