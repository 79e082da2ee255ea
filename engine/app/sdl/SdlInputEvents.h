#pragma once
// The pointer and key events both windowed backends share: SDL's mouse
// events (touches arrive as mouse events too, SDL's default, so the pointer
// follows mouse button 0 and the first finger alike) and the keys the game
// reads, fed to Input in screen pixels with y up.
union SDL_Event;
struct SDL_Window;

namespace engine {

// True when `e` was one of those events and has been fed.
bool FeedSdlInputEvent(const SDL_Event& e, SDL_Window* window);

}  // namespace engine
