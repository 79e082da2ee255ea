// Interface stand-in: the real templates come with their own code.
#include "content/templates/Splash.h"

namespace content {

void BuildSplashTemplates(engine::Node*) {}

}  // namespace content
