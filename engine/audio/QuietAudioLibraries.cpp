#include "engine/audio/QuietAudioLibraries.h"

#include <SDL.h>

namespace engine {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)

namespace {

// libasound's snd_lib_error_handler_t.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                                  const char* fmt, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void SayNothing(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void QuietAudioLibraries() {
    static bool done = false;
    if (done) return;
    done = true;
    // Looked up at run time: the game doesn't link ALSA, SDL does (or loads
    // it later), and both get the same, process-wide library. The handle is
    // kept, so the handler stays in place for as long as the process runs.
    void* alsa = SDL_LoadObject("libasound.so.2");
    if (!alsa) {
        SDL_ClearError();
        return;
    }
    auto set =
        reinterpret_cast<SetAlsaErrorHandler>(SDL_LoadFunction(alsa, "snd_lib_error_set_handler"));
    if (set) set(SayNothing);
    SDL_ClearError();
}

#else

void QuietAudioLibraries() {}

#endif

}  // namespace engine
