#pragma once
// Keeps the system's sound libraries from writing to the terminal. ALSA's
// libasound prints each failure it meets (a missing card is a dozen lines per
// attempt) through an error handler of its own; this swaps in one that says
// nothing, when libasound is on the system. The mixer reports what it found
// itself, in one log line. Idempotent; nothing to do where there is no ALSA.
namespace engine {

void QuietAudioLibraries();

}  // namespace engine
