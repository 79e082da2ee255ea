#pragma once
// A resizable portrait window through SDL2, paced to the target frame rate.
#include "engine/app/Backend.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class SdlBackend final : public Backend {
  public:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    explicit SdlBackend(int width = kWidth, int height = kHeight)
        : width_(width), height_(height) {}
    ~SdlBackend() override;
    bool Open(std::string& error) override;
    void PollEvents() override;
    double NextFrameDelta() override;
    void Present(Scene* scene, const std::vector<std::string>& screenshotPaths) override;
    void Close() override;

  private:
    void UpdateScreenSize();
    // Tells FocusPause whether the player has left the window.
    void UpdateLeft();

    int width_, height_;
    SDL_Window* window_ = nullptr;
    // Assumed until the window says otherwise (without a window manager no
    // focus event may ever come).
    bool focused_ = true;
    bool shown_ = true;
    SDL_Renderer* renderer_ = nullptr;
    unsigned long long lastCounter_ = 0;
};

}  // namespace engine
