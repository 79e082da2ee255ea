#pragma once
// No window and no sound device: every frame lasts exactly 1/60 s, so a run
// is a pure function of its flags, seed and input script.
#include "engine/app/Backend.h"

namespace engine {

class HeadlessBackend final : public Backend {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    bool Open(std::string& error) override;
    void PollEvents() override {}
    double NextFrameDelta() override { return kFrameSeconds; }
    void Present(Scene* scene, const std::vector<std::string>& screenshotPaths) override;
    void Close() override {}
};

}  // namespace engine
