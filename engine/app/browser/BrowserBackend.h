#pragma once
// The game in a browser tab: SDL2's emscripten video driver on the page's
// canvas, touch and mouse as the pointer, frames paced by the browser (the
// frame loop is the page's animation frames, see BrowserMain.cpp).
//
// Two ways to run:
// - play: the canvas's drawing buffer follows its size on the page (times the
//   device's pixel ratio), drawn with WebGL; a frame lasts what it lasted.
// - reproducible (--headless in the page's query): the buffer stays at the
//   screen size (540 x 960 unless --screen says otherwise) and is drawn with
//   SDL's software renderer, every frame lasts exactly 1/60 s: the same
//   pixels and the same report as the native headless run.
#include "engine/app/Backend.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class BrowserBackend final : public Backend {
  public:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    BrowserBackend(bool reproducible, int width = kWidth, int height = kHeight)
        : reproducible_(reproducible), width_(width), height_(height) {}
    ~BrowserBackend() override;
    bool Open(std::string& error) override;
    void PollEvents() override;
    double NextFrameDelta() override;
    void Present(Scene* scene, const std::vector<std::string>& screenshotPaths) override;
    void Close() override;

  private:
    void UpdateScreenSize();

    bool reproducible_;
    int width_, height_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    double lastMs_ = 0;
};

}  // namespace engine
