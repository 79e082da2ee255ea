/*
 * Turns SDL mouse and key events into the engine's pointer and key input. A false result leaves
 * the event to the caller. Positions are scaled by the ratio of Screen's size to the window's, so
 * Screen has to be up to date.
 */
#include "engine/app/sdl/SdlInputEvents.h"

#include <SDL.h>

#include "engine/core/Input.h"
#include "engine/core/Screen.h"

namespace engine {
namespace {

// Mouse coordinates are in window (or canvas) points; the screen is in
// drawable pixels, which differ on high-density displays.
glm::vec2 ToScreen(SDL_Window* window, int x, int y) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    const float sx = float(Screen::Width()) / float(ww);
    const float sy = float(Screen::Height()) / float(wh);
    // SDL counts y down from the top, the engine up from the bottom. With a 540 x 960 window on a
    // 1080 x 1920 screen, (100, 200) becomes (200, 1520).
    return {float(x) * sx, float(Screen::Height()) - float(y) * sy};
}

}  // namespace

bool FeedSdlInputEvent(const SDL_Event& e, SDL_Window* window) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Other buttons feed nothing but still count as handled.
            if (e.button.button == SDL_BUTTON_LEFT)
                Input::FeedPointerDown(ToScreen(window, e.button.x, e.button.y));
            return true;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT)
                Input::FeedPointerUp(ToScreen(window, e.button.x, e.button.y));
            return true;
        case SDL_MOUSEMOTION:
            Input::FeedPointerMove(ToScreen(window, e.motion.x, e.motion.y));
            return true;
        case SDL_KEYDOWN:
            // Holding a key feeds it once.
            if (e.key.repeat) return true;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                Input::FeedBack();
            if (e.key.keysym.sym == SDLK_SPACE) Input::FeedKey(KeyCode::Space);
            if (e.key.keysym.sym == SDLK_F12) Input::FeedKey(KeyCode::F12);
            return true;
        default:
            return false;
    }
}

}  // namespace engine
