#ifdef __EMSCRIPTEN__

#include "engine/app/browser/BrowserBackend.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "engine/app/FocusPause.h"
#include "engine/app/sdl/SdlInputEvents.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/DrawFrame.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Hands a written screenshot to the page (window.hoseplayShots[path], the PNG's
// bytes), so a test reads it without reaching into the page's file system.
EM_JS(void, hoseplay_publish_shot, (const char* path), {
    var p = UTF8ToString(path);
    try {
        (window.hoseplayShots = window.hoseplayShots || {})[p] = FS.readFile(p);
    } catch (e) {
        console.error("hoseplay: screenshot " + p + " could not be read back: " + e);
    }
});

// A tab in the background gets no frames; back in front, its first frame
// would otherwise carry the whole absence.
constexpr double kLongestFrameSeconds = 0.25;

}  // namespace

BrowserBackend::~BrowserBackend() {
    Close();
}

namespace {

// A hidden tab (another tab in front, the browser minimised, the phone locked)
// is a game left, as a window without the focus is.
EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (e->hidden)
        FocusPause::Leave();
    else
        FocusPause::Return();
    return EM_FALSE;
}

}  // namespace

bool BrowserBackend::Open(std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("the page's canvas could not be opened (") + SDL_GetError() + ")";
        return false;
    }
    // Keys are read only while the canvas has the focus: the page's own
    // controls (and a developer's console) keep theirs.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    const Uint32 flags = reproducible_ ? 0 : (SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    window_ = SDL_CreateWindow("hoseplay", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width_,
                               height_, flags);
    if (!window_) {
        error = std::string("the page's canvas could not be opened (") + SDL_GetError() + ")";
        return false;
    }
    if (!reproducible_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error = std::string("could not create a renderer (") + SDL_GetError() + ")";
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    Log::Info(std::string("Browser: drawing with SDL's '") + (info.name ? info.name : "?") +
              "' renderer" + (reproducible_ ? ", 1/60 s frames" : ""));
    // Reproducible runs go by frames alone, whatever the tab does.
    if (!reproducible_)
        emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibilityChange);
    UpdateScreenSize();
    lastMs_ = emscripten_get_now();
    return true;
}

void BrowserBackend::UpdateScreenSize() {
    int w = width_, h = height_;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    Screen::SetSize(w, h);
}

void BrowserBackend::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (FeedSdlInputEvent(e, window_)) continue;
        switch (e.type) {
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_RESIZED)
                    UpdateScreenSize();
                break;
            default:
                break;
        }
    }
}

double BrowserBackend::NextFrameDelta() {
    const double now = emscripten_get_now();
    const double seconds = (now - lastMs_) / 1000.0;
    lastMs_ = now;
    if (reproducible_) return kFrameSeconds;
    return std::clamp(seconds, 0.0, kLongestFrameSeconds);
}

void BrowserBackend::Present(Scene* scene, const std::vector<std::string>& screenshotPaths) {
    if (scene) {
        DrawFrame(renderer_, *scene);
    } else {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0xff);
        SDL_RenderClear(renderer_);
    }
    // Read back before presenting: after SDL_RenderPresent the back buffer is undefined.
    for (auto& path : screenshotPaths)
        if (SaveScreenshot(renderer_, path)) hoseplay_publish_shot(path.c_str());
    SDL_RenderPresent(renderer_);
}

void BrowserBackend::Close() {
    if (renderer_) {
        Texture::ReleaseRenderer(renderer_);
        SDL_DestroyRenderer(renderer_);
    }
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace engine

#endif  // __EMSCRIPTEN__
