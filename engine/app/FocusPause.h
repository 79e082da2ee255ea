#pragma once
// FocusPause: the game stops while the player has left it - the window lost
// the focus or was minimised, the browser tab was hidden, or an input
// script's `leave` - and carries on where it was when they come back.
//
// While left, frames still come (the window is drawn, events are read, an
// input script counts its frames) but nothing of the game runs: no fixed
// step, no Update, no coroutine, no web completion, and neither game time nor
// unscaled time moves, so every timer of the game holds still. The sound
// device is paused, so what was queued doesn't play out either.
//
// Leave and Return may come more than once in a row (a window is often
// unfocused and then minimised); only the change is acted on.
namespace engine {

class FocusPause {
  public:
    static void Leave();
    static void Return();
    static bool IsLeft();
    // Back to "not left", quietly (a new app run).
    static void Reset();
};

}  // namespace engine
