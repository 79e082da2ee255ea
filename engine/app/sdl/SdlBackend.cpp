/*
 * Opens an SDL window with a renderer and runs the program's frames on it. Open has to succeed
 * before Present can draw: it also publishes the drawable size and starts the clock that
 * NextFrameDelta measures from. PollEvents offers each event to the shared input code first and
 * handles what that leaves, reducing focus and visibility to one left-or-returned state. Close
 * undoes Open, even one that failed halfway.
 */
#include "engine/app/sdl/SdlBackend.h"

#include <SDL.h>

#include "engine/app/FocusPause.h"
#include "engine/app/sdl/SdlInputEvents.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/DrawFrame.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture.h"

namespace engine {

SdlBackend::~SdlBackend() {
    Close();
}

bool SdlBackend::Open(std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        error = std::string("no display to open a window on (") + SDL_GetError() +
                ").\n"
                "  Run without a window:   build/hoseplay --headless\n"
                "  Or under a virtual X:   xvfb-run -s '-screen 0 1080x1920x24' ./play";
        return false;
    }
    // Without a display SDL falls back to drivers that draw nowhere; a window
    // run there would look like a hang, so say what to do instead.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy") {
        error = "no display to open a window on (SDL video driver '" + driver +
                "').\n"
                "  Run without a window:   build/hoseplay --headless\n"
                "  Or under a virtual X:   xvfb-run -s '-screen 0 1080x1920x24' ./play";
        // SDL stays initialised here, as after the failures below; Close, which the destructor
        // also runs, shuts it down.
        return false;
    }
    window_ = SDL_CreateWindow("hoseplay", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_,
                               height_, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = std::string("could not open a window (") + SDL_GetError() +
                ").\n  Run without a window: build/hoseplay --headless";
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    // Falls back to SDL's software renderer, so a machine without usable acceleration can still
    // show the game.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error = std::string("could not create a renderer (") + SDL_GetError() + ")";
        return false;
    }
    // Needs the renderer to exist: on a high-density display its output can be larger than the
    // window size asked for.
    UpdateScreenSize();
    // Without this the first delta would be counted from zero and come out huge.
    lastCounter_ = SDL_GetPerformanceCounter();
    return true;
}

void SdlBackend::UpdateScreenSize() {
    int w = width_, h = height_;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    Screen::SetSize(w, h);
}

void SdlBackend::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (FeedSdlInputEvent(e, window_)) continue;
        switch (e.type) {
            case SDL_QUIT:
                Application::Quit();
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        UpdateScreenSize();
                        break;
                    // The game is left while the window is out of sight or
                    // without the focus; back once it is both seen and focused.
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        focused_ = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                        UpdateLeft();
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        // Of the five events let in here, shown, restored and maximized count as
                        // visible.
                        shown_ = e.window.event != SDL_WINDOWEVENT_MINIMIZED &&
                                 e.window.event != SDL_WINDOWEVENT_HIDDEN;
                        UpdateLeft();
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
}

void SdlBackend::UpdateLeft() {
    if (focused_ && shown_)
        FocusPause::Return();
    else
        FocusPause::Leave();
}

// Waits out the rest of the frame and returns the seconds since the previous reading. At 60 fps
// the target is 16.67 ms: after 10 ms of work 6.67 ms remain, so SDL_Delay gets 6 and the loop
// spins through the rest. A frame that overran skips the wait and returns its full, longer time. A
// target rate of zero or less counts as 60.
double SdlBackend::NextFrameDelta() {
    int fps = Application::TargetFrameRate();
    if (fps <= 0) fps = 60;
    const double freq = double(SDL_GetPerformanceFrequency());
    const double target = 1.0 / fps;
    double elapsed = double(SDL_GetPerformanceCounter() - lastCounter_) / freq;
    if (elapsed < target) {
        SDL_Delay(Uint32((target - elapsed) * 1000.0));
        while (double(SDL_GetPerformanceCounter() - lastCounter_) / freq < target) {
        }
    }
    // One reading both ends this frame and starts the next, so no time is lost between them.
    unsigned long long now = SDL_GetPerformanceCounter();
    double delta = double(now - lastCounter_) / freq;
    lastCounter_ = now;
    return delta;
}

void SdlBackend::Present(Scene* scene, const std::vector<std::string>& screenshotPaths) {
    if (scene) {
        DrawFrame(renderer_, *scene);
    } else {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0xff);
        SDL_RenderClear(renderer_);
    }
    // Read back before presenting: after SDL_RenderPresent the back buffer is undefined.
    for (auto& path : screenshotPaths) SaveScreenshot(renderer_, path);
    SDL_RenderPresent(renderer_);
}

// The order matters: textures are released while their renderer lives, and the renderer goes
// before its window. Nulling the pointers lets the destructor run this again after an explicit
// call.
void SdlBackend::Close() {
    if (renderer_) {
        Texture::ReleaseRenderer(renderer_);
        SDL_DestroyRenderer(renderer_);
    }
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
    // SDL counts users per subsystem; audio, which the mixer opens separately, is not among these.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
}

}  // namespace engine
