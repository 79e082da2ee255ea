#pragma once
// Mixer: where the sources' sound goes. Mixing runs on the main thread, once
// per frame, over SDL's audio queue (no callback thread):
//
//   each frame, every playing source advances by the frame's unscaled time and,
//   when the mixer is audible, renders exactly that stretch of its clips into
//   the frame's block, which is queued to the device.
//
// So a source's state and play position are the same function of the frames
// whatever the mixer does with the samples: with no device the mixer is
// silent and nothing else changes. Sound keeps real time when the game's time
// scale changes, as a device does. The cost is latency of about one frame plus
// the queue's head start (kLeadSeconds).
//
// Modes:
//   Silent   no device (headless runs, CI, SDL's "dummy" driver, a device that
//            fails to open). The default until something opens the mixer.
//   Device   an SDL audio device: blocks are queued to it.
//   Capture  blocks are appended to a buffer in memory (tests and tools).
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class Mixer {
  public:
    enum class Mode { Silent, Device, Capture };

    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;
    // Silence queued ahead of the first block (and after an underrun) so a late
    // frame doesn't starve the device.
    static constexpr double kLeadSeconds = 0.04;
    // More than this queued (our frames outpace the device's clock) drops a block.
    static constexpr double kMaxQueuedSeconds = 0.25;

    // Opens the default SDL audio device. False, with the reason, when there is
    // none or it is SDL's dummy driver; the mixer is then silent.
    static bool OpenDevice(std::string& reason);
    static void OpenSilent();
    static void OpenCapture();
    // Closes the device (if any) and goes back to silent.
    static void Close();

    // Holds the sound device where it is (what is queued waits) while the
    // game is left; a silent or capturing mixer has nothing to hold.
    static void SetDevicePaused(bool paused);
    static bool DevicePaused();

    static Mode GetMode();
    // Device or Capture: blocks are rendered.
    static bool IsAudible();
    // The SDL driver of the open device, or "".
    static std::string DriverName();

    static float MasterVolume();
    static void SetMasterVolume(float volume);

    // Makes a lazy clip's samples ahead, on the mixer's worker thread, so its
    // first play doesn't stall a frame. Does nothing when the mixer is silent
    // (nothing will read them) or the clip is ready. Close() waits for the
    // clip in hand and drops the rest.
    static void Prefetch(AudioClipRef clip);
    // Clips queued or being made by Prefetch.
    static int PrefetchPending();

    // Capture mode: the blocks so far, interleaved stereo at kSampleRate.
    static const std::vector<float>& Captured();
    static void ClearCaptured();

    // ---- driven by the audio system, once per frame --------------------------------
    // Starts the block covering the frame's `seconds`; the block is empty (no
    // frames) when the mixer is silent. Frames are counted so that blocks add
    // up to the elapsed time, without drift from rounding.
    static std::span<float> BeginBlock(double seconds);
    // Clamps the block and hands it to the device or the capture buffer.
    static void EndBlock();
};

}  // namespace engine
