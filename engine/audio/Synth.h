#pragma once
// Synth: makes the game's sounds from code at start-up, so no audio files ship.
// Buffers are mono floats at kSampleRate; a few primitives cover what a small
// game needs:
//
//   Tone      one voice: a waveform (sine, square, triangle, saw, noise) with a
//             pitch sweep, vibrato, a one-pole low-pass (also swept: noise
//             becomes whooshes and rumbles) and an ADSR envelope
//   melody    a note list ("C5 E5:0.5 G5:2 - C6") played by one Tone at a tempo
//   Mix       buffers laid over each other at an offset
//   wrap      anything added past a loop's end folds back to its start, so a
//             piece of music loops without a seam
//
//   Synth::Buffer b;
//   Synth::AddTone(b, {.wave = Wave::Square, .frequency = 1200, .seconds = 0.02f});
//   AudioClipRef click = Synth::ToClip("se_key", std::move(b));
//
// Everything is deterministic: noise comes from the Tone's seed.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// Gain over a note: rises over `attack`, falls to `sustain` over `decay`, holds,
// then falls to 0 over `release` once the note's held time is over.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.05f;

    // Gain at `t` seconds into a note held for `hold` seconds.
    float Gain(float t, float hold) const;
};

struct Tone {
    Wave wave = Wave::Sine;
    float frequency = 440.0f;   // Hz at the start
    float frequencyEnd = 0.0f;  // Hz at the end of the held time (exponential sweep); 0: none
    float seconds = 0.2f;       // held time; the release rings on after it
    float amplitude = 0.5f;
    float duty = 0.5f;  // square: share of the cycle that is high
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f;  // semitones
    float lowpass = 0.0f;       // Hz at the start; 0: no filter
    float lowpassEnd = 0.0f;    // Hz at the end of the held time; 0: as lowpass
    Envelope envelope = Envelope{};
    uint32_t seed = 1;  // noise

    float Length() const { return seconds + envelope.release; }
};

// One note of a melody: a MIDI pitch (60 = middle C; a rest when < 0), its
// length in beats and a velocity scaling the instrument's amplitude.
struct Note {
    float pitch = 60.0f;
    float beats = 1.0f;
    float velocity = 1.0f;
};

class Synth {
  public:
    static constexpr int kSampleRate = 44100;
    using Buffer = std::vector<float>;

    static float MidiToHz(float midi);
    static int Frames(double seconds);

    // Adds the tone starting at `at` seconds. The buffer grows to fit it, or,
    // with `wrap`, keeps its size and folds what runs past the end to the start.
    static void AddTone(Buffer& buffer, const Tone& tone, double at = 0, bool wrap = false);

    // Notes separated by spaces: a name (C D E F G A B, then # or b), an octave
    // (C4 = 60), and an optional ":beats" (default 1); "-" (or "-:2") is a rest.
    // A token that doesn't read is logged and skipped as a one-beat rest.
    static std::vector<Note> Notes(std::string_view text);
    static double Beats(const std::vector<Note>& notes);
    // Plays the notes one after another with `instrument` (its frequency and
    // held time are set per note; each note is held for gate x its length).
    // `transpose` in semitones. Returns the time after the last note.
    static double AddMelody(Buffer& buffer, const std::vector<Note>& notes, double bpm,
                            Tone instrument, double at = 0, bool wrap = false, float gate = 0.9f,
                            float transpose = 0.0f);

    // Adds `source` x gain into `buffer` at `at` seconds (grows, or wraps).
    static void Mix(Buffer& buffer, const Buffer& source, double at = 0, float gain = 1.0f,
                    bool wrap = false);
    // Scales so the loudest sample is `peak` (a silent buffer stays silent).
    static void Normalize(Buffer& buffer, float peak);

    static AudioClipRef ToClip(std::string name, Buffer buffer);
    // A clip of fixed length whose samples are made on first use (see AudioClip).
    static AudioClipRef Lazy(std::string name, double seconds, std::function<void(Buffer&)> make);
};

}  // namespace engine
