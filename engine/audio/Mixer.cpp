#include "engine/audio/Mixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/audio/QuietAudioLibraries.h"
#include "engine/core/Log.h"
#ifdef __EMSCRIPTEN__
#include "engine/core/MainThread.h"
#endif

namespace engine {
namespace {

struct MixerState {
    Mixer::Mode mode = Mixer::Mode::Silent;
    SDL_AudioDeviceID device = 0;
    bool subsystemOpen = false;
    bool devicePaused = false;
    std::string driver;
    float masterVolume = 1.0f;
    double frameDebt = 0;  // fractional frames carried to the next block
    std::vector<float> block;
    std::vector<float> captured;
};

MixerState& S() {
    static MixerState state;
    return state;
}

// The prefetch worker: started on the first Prefetch, stopped by Close.
struct Prefetcher {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<AudioClipRef> queue;
    int busy = 0;
    bool stop = false;
    std::thread worker;

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stop || !queue.empty(); });
            if (stop) return;
            AudioClipRef clip = std::move(queue.front());
            queue.pop_front();
            busy++;
            lock.unlock();
            clip->Samples();
            clip.reset();
            lock.lock();
            busy--;
        }
    }
    void Stop() {
        {
            std::lock_guard lock(mutex);
            stop = true;
            queue.clear();
        }
        wake.notify_all();
        if (worker.joinable()) worker.join();
        stop = false;
    }
    ~Prefetcher() { Stop(); }
};

Prefetcher& P() {
    static Prefetcher prefetcher;
    return prefetcher;
}

#ifdef __EMSCRIPTEN__
void RenderNextPrefetch() {
    Prefetcher& p = P();
    if (p.queue.empty()) return;  // closed since
    AudioClipRef clip = std::move(p.queue.front());
    p.queue.pop_front();
    clip->Samples();
    if (!p.queue.empty()) MainThread::Post(RenderNextPrefetch);
}
#endif

}  // namespace

namespace {

// The drivers worth a try, best first: the sound servers, then the kernel's
// own interfaces. SDL's "disk" (the sound to a file) and "dummy" (thrown
// away) are no sound device: only a player who names one gets it, and
// "dummy" still means silent.
// On Linux sndio only wraps ALSA again (already tried), and prints its failure.
#if defined(__linux__)
constexpr const char* kDriverOrder[] = {"pulseaudio", "pipewire", "alsa", "dsp"};
#else
constexpr const char* kDriverOrder[] = {"pulseaudio", "pipewire", "alsa", "sndio", "dsp"};
#endif

bool DriverCompiledIn(const std::string& name) {
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i)
        if (name == SDL_GetAudioDriver(i)) return true;
    return false;
}

// Starts SDL's audio on `driver` ("" lets SDL choose) and opens its default
// device. 0, with `error`, when either fails; SDL's audio is then shut again.
SDL_AudioDeviceID OpenOn(const std::string& driver, std::string& error) {
    if (!driver.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!started) {
        error = SDL_GetError();
        return 0;
    }
    const char* current = SDL_GetCurrentAudioDriver();
    const std::string name = current ? current : "";
    if (name.empty() || name == "dummy") {
        error = "audio driver '" + (name.empty() ? std::string("none") : name) + "'";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return 0;
    }
    SDL_AudioSpec want{};
    want.freq = Mixer::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = Mixer::kChannels;
    want.samples = 1024;
    want.callback = nullptr;  // queued from the main thread
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts our format to whatever the device wants.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    return device;
}

}  // namespace

bool Mixer::OpenDevice(std::string& reason) {
    Close();
    MixerState& s = S();
    // The sound libraries print their every failure to the terminal; on a
    // machine without a sound card that is a page per driver tried.
    QuietAudioLibraries();

    // A driver the player named is the only one tried, as SDL itself does.
    std::vector<std::string> drivers;
    const char* chosen = SDL_getenv("SDL_AUDIODRIVER");
    if (chosen && *chosen) {
        drivers.push_back("");
    } else {
        for (const char* d : kDriverOrder)
            if (DriverCompiledIn(d)) drivers.push_back(d);
    }
    std::string tried;
    for (const std::string& driver : drivers) {
        std::string error;
        SDL_AudioDeviceID device = OpenOn(driver, error);
        if (device != 0) {
            s.subsystemOpen = true;
            s.device = device;
            s.driver = SDL_GetCurrentAudioDriver();
            s.mode = Mode::Device;
            s.frameDebt = 0;
            SDL_PauseAudioDevice(s.device, s.devicePaused ? 1 : 0);
            return true;
        }
        const std::string name = driver.empty() ? std::string(chosen) : driver;
        // The details go to the log only: the reason stays one short line.
        Log::Info("Audio: driver " + name + ": " + error);
        tried += (tried.empty() ? "" : ", ") + name;
    }
    reason = "no sound device (" +
             (tried.empty() ? std::string("no audio driver") : "tried " + tried) + ")";
    return false;
}

void Mixer::OpenSilent() {
    Close();
    S().mode = Mode::Silent;
}

void Mixer::OpenCapture() {
    Close();
    S().mode = Mode::Capture;
    S().captured.clear();
}

void Mixer::Prefetch(AudioClipRef clip) {
    if (!clip || clip->Ready() || !IsAudible()) return;
    Prefetcher& p = P();
    {
        std::lock_guard lock(p.mutex);
        p.queue.push_back(std::move(clip));
    }
#ifdef __EMSCRIPTEN__
    // No threads in the page: one clip renders in each frame's main-thread
    // phase, so start-up never stalls on the whole set.
    if (p.queue.size() == 1) MainThread::Post(RenderNextPrefetch);
#else
    if (!p.worker.joinable()) p.worker = std::thread([&p] { p.Run(); });
    p.wake.notify_one();
#endif
}

int Mixer::PrefetchPending() {
    Prefetcher& p = P();
    std::lock_guard lock(p.mutex);
    return int(p.queue.size()) + p.busy;
}

void Mixer::Close() {
    P().Stop();
    MixerState& s = S();
    if (s.device != 0) {
        SDL_ClearQueuedAudio(s.device);
        SDL_CloseAudioDevice(s.device);
        s.device = 0;
    }
    if (s.subsystemOpen) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.subsystemOpen = false;
    }
    s.driver.clear();
    s.mode = Mode::Silent;
    s.frameDebt = 0;
    s.block.clear();
}

void Mixer::SetDevicePaused(bool paused) {
    MixerState& s = S();
    s.devicePaused = paused;
    if (s.device != 0) SDL_PauseAudioDevice(s.device, paused ? 1 : 0);
}

bool Mixer::DevicePaused() {
    return S().devicePaused;
}

Mixer::Mode Mixer::GetMode() {
    return S().mode;
}
bool Mixer::IsAudible() {
    return S().mode != Mode::Silent;
}
std::string Mixer::DriverName() {
    return S().driver;
}
float Mixer::MasterVolume() {
    return S().masterVolume;
}
void Mixer::SetMasterVolume(float volume) {
    S().masterVolume = std::clamp(volume, 0.0f, 1.0f);
}
const std::vector<float>& Mixer::Captured() {
    return S().captured;
}
void Mixer::ClearCaptured() {
    S().captured.clear();
}

std::span<float> Mixer::BeginBlock(double seconds) {
    MixerState& s = S();
    if (!IsAudible() || !(seconds > 0)) {
        s.block.clear();
        return {};
    }
    double exact = seconds * kSampleRate + s.frameDebt;
    int frames = int(std::floor(exact));
    s.frameDebt = exact - frames;
    s.block.assign(size_t(frames) * kChannels, 0.0f);
    return {s.block.data(), s.block.size()};
}

void Mixer::EndBlock() {
    MixerState& s = S();
    if (s.block.empty()) return;
    for (float& v : s.block) v = std::clamp(v * s.masterVolume, -1.0f, 1.0f);
    if (s.mode == Mode::Capture) {
        s.captured.insert(s.captured.end(), s.block.begin(), s.block.end());
    } else if (s.mode == Mode::Device && s.device != 0) {
        const Uint32 bytesPerSecond = Uint32(kSampleRate * kChannels * sizeof(float));
        Uint32 queued = SDL_GetQueuedAudioSize(s.device);
        if (queued == 0) {
            // Starting, or the device ran dry (a stall): give it a head start again.
            std::vector<float> lead(size_t(kLeadSeconds * kSampleRate) * kChannels, 0.0f);
            SDL_QueueAudio(s.device, lead.data(), Uint32(lead.size() * sizeof(float)));
        } else if (queued > Uint32(kMaxQueuedSeconds * bytesPerSecond)) {
            s.block.clear();
            return;
        }
        SDL_QueueAudio(s.device, s.block.data(), Uint32(s.block.size() * sizeof(float)));
    }
    s.block.clear();
}

}  // namespace engine
