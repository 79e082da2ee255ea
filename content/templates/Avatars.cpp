// Interface stand-in: the real templates come with their own code.
#include "content/templates/Avatars.h"

namespace content {

void BuildAvatarTemplates(engine::Node*) {}

}  // namespace content
