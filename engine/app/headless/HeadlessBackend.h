#pragma once
// No window and no sound device: every frame lasts exactly 1/60 s, so a run
// is a pure function of its flags, seed and input script.
//
// Frames are drawn only when a picture is asked for (--screenshot), with SDL's
// software renderer on a surface of the screen size (540 x 960 unless
// --screen says otherwise): deterministic pixels, and plain
// headless runs pay nothing for drawing.
#include "engine/app/Backend.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class HeadlessBackend final : public Backend {
  public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    explicit HeadlessBackend(int width = kWidth, int height = kHeight)
        : width_(width), height_(height) {}
    ~HeadlessBackend() override;
    bool Open(std::string& error) override;
    void PollEvents() override {}
    double NextFrameDelta() override { return kFrameSeconds; }
    void Present(Scene* scene, const std::vector<std::string>& screenshotPaths) override;
    void Close() override;
    // Draws every frame, not only those a picture is asked for (timed runs).
    void DrawEveryFrame(bool on) { drawEveryFrame_ = on; }

  private:
    int width_, height_;
    bool drawEveryFrame_ = false;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace engine
