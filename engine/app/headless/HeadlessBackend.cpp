#include "engine/app/headless/HeadlessBackend.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace engine {

bool HeadlessBackend::Open(std::string&) {
    Screen::SetSize(kWidth, kHeight);
    Application::SetHeadless(true);
    return true;
}

void HeadlessBackend::Present(Scene*, const std::vector<std::string>& screenshotPaths) {
    for (auto& path : screenshotPaths)
        Log::Warning("--screenshot " + path + ": this build draws nothing yet, so no picture was written");
}

}  // namespace engine
