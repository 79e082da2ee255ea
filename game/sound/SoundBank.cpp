/*
 * Synthesises the sound effects and music from named recipes that mix tones into a sample buffer.
 * A Recipe carries a length, a function that fills the buffer and a peak level, and Recipes() ties
 * names to them. Make wraps a recipe in a clip whose samples are made later, Get caches the clip
 * so that users of a name share it, and List pairs clips with volumes for the effect players.
 * Install puts the players and the manager on one node and then asks the mixer to prepare the
 * clips ahead.
 */
#include "game/sound/SoundBank.h"

// Index
//   - drum and effect helpers
//   - effects: one recipe per name
//   - music: main, bonus, pien (loops of whole bars; tails wrap to the start)
//   - the bank: lookup, the players' lists, Install
#include <array>
#include <functional>
#include <map>

#include "engine/audio/Mixer.h"
#include "engine/audio/Synth.h"
#include "engine/core/Node.h"
#include "game/sound/AnimSoundEvent.h"
#include "game/sound/SoundBGM.h"
#include "game/sound/SoundManager.h"
#include "game/sound/SoundSE.h"
#include "game/sound/SoundSEBullet.h"
#include "game/sound/SoundSEFoot.h"

namespace game {
namespace {

using engine::Envelope;
using engine::Note;
using engine::Synth;
using engine::Tone;
using engine::Wave;
using Buffer = Synth::Buffer;

// ---- drum and effect helpers -------------------------------------------------------

Envelope Perc(float decay, float release = 0.02f) {
    // A struck sound: 1 ms of rise, then a fall to a sustain of zero. The callers pass the tone's
    // own length as `decay`, so the fall fills the whole tone; keep the two equal when changing
    // one.
    return Envelope{.attack = 0.001f, .decay = decay, .sustain = 0.0f, .release = release};
}

// `at` is in seconds from the start of the buffer. The fast drop from 150 to 45 Hz is what makes a
// plain sine read as a drum. With `wrap`, a hit close to the end of a loop rings on into its
// beginning instead of being cut off.
void Kick(Buffer& b, double at, float amp, bool wrap) {
    Synth::AddTone(b,
                   {.wave = Wave::Sine,
                    .frequency = 150,
                    .frequencyEnd = 45,
                    .seconds = 0.12f,
                    .amplitude = amp,
                    .envelope = Perc(0.12f, 0.03f)},
                   at, wrap);
}

// Two layers make the drum: filtered noise for the rattle and a short pitched tone for the body.
// `seed` goes to the noise, so hits with different seeds are not exact copies of each other.
void Snare(Buffer& b, double at, float amp, bool wrap, uint32_t seed) {
    Synth::AddTone(b,
                   {.wave = Wave::Noise,
                    .seconds = 0.1f,
                    .amplitude = amp,
                    .lowpass = 5000,
                    .lowpassEnd = 2500,
                    .envelope = Perc(0.1f, 0.03f),
                    .seed = seed},
                   at, wrap);
    // The body has half the level and half the length of the noise: for amp 0.2 it plays at 0.1
    // for 0.05 seconds.
    Synth::AddTone(b,
                   {.wave = Wave::Triangle,
                    .frequency = 220,
                    .frequencyEnd = 160,
                    .seconds = 0.05f,
                    .amplitude = amp * 0.5f,
                    .envelope = Perc(0.05f)},
                   at, wrap);
}

// A 25 ms burst of noise with a high cut-off, 12000 against the snare's 5000, so it stays thin and
// bright beside it.
void Hat(Buffer& b, double at, float amp, bool wrap, uint32_t seed) {
    Synth::AddTone(b,
                   {.wave = Wave::Noise,
                    .seconds = 0.025f,
                    .amplitude = amp,
                    .lowpass = 12000,
                    .envelope = Perc(0.025f, 0.01f),
                    .seed = seed},
                   at, wrap);
}

// What it takes to make one sound. `seconds` fixes the buffer length before any sample exists; the
// effects choose it long enough for their last tone with its release, while the music uses whole
// bars and wraps its tails.
struct Recipe {
    double seconds;
    // Runs when the clip is made, which can be long after the recipe function has returned, so
    // whatever it captures must be held by value or live as long as the program.
    std::function<void(Buffer&)> make;
    // The finished buffer is scaled to this level, so the amplitudes inside a recipe set the
    // balance between its layers and not the final loudness.
    float peak = 0.9f;  // loudest sample after making
};

// ---- effects ------------------------------------------------------------------------

Recipe KeyClick() {
    // The 12 ms square blip gives the click its pitch and the 6 ms of noise its hard edge. With a
    // release of 0.03 the longer layer is over by 0.042 seconds, inside the 0.06 of the buffer.
    return {0.06, [](Buffer& b) {
                Synth::AddTone(b, {.wave = Wave::Square,
                                   .frequency = 1500,
                                   .seconds = 0.012f,
                                   .amplitude = 0.5f,
                                   .duty = 0.3f,
                                   .envelope = Perc(0.012f, 0.03f)});
                Synth::AddTone(b, {.wave = Wave::Noise,
                                   .seconds = 0.006f,
                                   .amplitude = 0.3f,
                                   .lowpass = 7000,
                                   .envelope = Perc(0.006f, 0.005f)});
            }};
}

// Plays a string of "pitch:beats" notes and, when `shimmer` is above zero, lays a high ring over
// the end. `seconds` has to cover the notes and the release: se_start has 0.5 + 0.5 + 0.5 + 1.5 =
// 3 beats, at 400 bpm 0.45 seconds, and with a release of 0.15 it needs 0.6 of its 0.75.
Recipe Arpeggio(double seconds, const char* notes, double bpm, Wave wave, float release,
                float shimmer) {
    // The capture copies the `notes` pointer, not the text, and the function runs later; callers
    // must pass a string that lives on, such as a literal.
    return {seconds, [=](Buffer& b) {
                Tone lead{
                    .wave = wave,
                    .amplitude = 0.4f,
                    .duty = 0.25f,
                    .envelope = {
                        .attack = 0.003f, .decay = 0.08f, .sustain = 0.6f, .release = release}};
                double end = Synth::AddMelody(b, Synth::Notes(notes), bpm, lead);
                if (shimmer > 0) {
                    Tone ring{.wave = Wave::Sine,
                              .seconds = 0.3f,
                              .amplitude = shimmer,
                              .vibratoHz = 7,
                              .vibratoDepth = 0.15f,
                              .envelope = {.attack = 0.01f, .release = 0.5f}};
                    // Starting 0.1 seconds before the melody's end makes the ring grow out of the
                    // last note. Two beats at 240 bpm last 0.5 seconds, and the release adds as
                    // much again, which is why "discover" asks for 1.5 seconds although its four
                    // beats take about 0.57.
                    Synth::AddMelody(b, Synth::Notes("C7:2"), 240, ring, end - 0.1);
                }
            }};
}

Recipe Whistle() {
    // A referee's two blasts: a high sine with a fast pea trill, and breath.
    return {0.95, [](Buffer& b) {
                // Each pair is a start and a length: one blast from 0 to 0.16, the other from 0.26
                // to 0.81. With the release the second ends at 0.86, inside the 0.95 seconds.
                for (auto [at, len] : {std::pair{0.0, 0.16f}, std::pair{0.26, 0.55f}}) {
                    Synth::AddTone(b,
                                   {.wave = Wave::Sine,
                                    .frequency = 2650,
                                    .seconds = len,
                                    .amplitude = 0.5f,
                                    .vibratoHz = 28,
                                    .vibratoDepth = 0.7f,
                                    .envelope = {.attack = 0.01f, .release = 0.05f}},
                                   at);
                    // The breath shares the start, length and envelope of the sine, so the two are
                    // heard as one blast. Change them together.
                    Synth::AddTone(b,
                                   {.wave = Wave::Noise,
                                    .seconds = len,
                                    .amplitude = 0.08f,
                                    .lowpass = 6000,
                                    .envelope = {.attack = 0.01f, .release = 0.05f},
                                    .seed = 7},
                                   at);
                }
            }};
}

Recipe Sword() {
    // A swoosh and a metallic clank: the chain gives.
    return {0.6, [](Buffer& b) {
                // The low-pass opens from 700 to 7000 while the noise swells for 0.06 seconds, so
                // the swoosh gets brighter as it passes.
                Synth::AddTone(b, {.wave = Wave::Noise,
                                   .seconds = 0.14f,
                                   .amplitude = 0.5f,
                                   .lowpass = 700,
                                   .lowpassEnd = 7000,
                                   .envelope = {.attack = 0.06f, .release = 0.04f},
                                   .seed = 3});
                // The three pitches are not whole multiples of one another (2990 / 1870 is about
                // 1.6, 4410 / 1870 about 2.36), which sounds like metal and not like a note. They
                // strike at 0.13, just before the swoosh's 0.14 seconds are over, and the long
                // release of 0.4 lets them ring.
                for (float hz : {1870.0f, 2990.0f, 4410.0f})
                    Synth::AddTone(b,
                                   {.wave = Wave::Sine,
                                    .frequency = hz,
                                    .seconds = 0.02f,
                                    .amplitude = 0.25f,
                                    .envelope = Perc(0.02f, 0.4f)},
                                   0.13);
            }};
}

Recipe Explosion() {
    // A rumble whose brightness dies away, over a falling thump.
    return {
        1.6, [](Buffer& b) {
            // The cut-off sinks from 5000 to 140 while the level holds at 0.45, so the sound gets
            // duller before it gets quieter. 0.9 seconds and a release of 0.6 end at 1.5 of the
            // 1.6 available.
            Synth::AddTone(
                b,
                {.wave = Wave::Noise,
                 .seconds = 0.9f,
                 .amplitude = 0.9f,
                 .lowpass = 5000,
                 .lowpassEnd = 140,
                 .envelope = {.attack = 0.002f, .decay = 0.3f, .sustain = 0.45f, .release = 0.6f},
                 .seed = 11});
            // The thump is gone after about 0.55 seconds and leaves the rest of the sound to the
            // rumble.
            Synth::AddTone(b, {.wave = Wave::Sine,
                               .frequency = 120,
                               .frequencyEnd = 32,
                               .seconds = 0.45f,
                               .amplitude = 0.9f,
                               .envelope = Perc(0.45f, 0.1f)});
        }};
}

Recipe Warning() {
    // A nervous two-tone alarm.
    return {0.42, [](Buffer& b) {
                // Odd steps play 660 Hz and even ones 880, giving high, low, high, low. Each beep
                // takes 0.08 seconds and a release of 0.015, so it is over just before the next
                // one begins 0.1 seconds after it.
                for (int i = 0; i < 4; ++i)
                    Synth::AddTone(b,
                                   {.wave = Wave::Square,
                                    .frequency = i % 2 ? 660.0f : 880.0f,
                                    .seconds = 0.08f,
                                    .amplitude = 0.3f,
                                    .envelope = {.attack = 0.003f, .release = 0.015f}},
                                   i * 0.1);
            }};
}

Recipe Drown() {
    // A splash, then bubbles rising.
    return {
        0.95, [](Buffer& b) {
            Synth::AddTone(
                b,
                {.wave = Wave::Noise,
                 .seconds = 0.22f,
                 .amplitude = 0.7f,
                 .lowpass = 3500,
                 .lowpassEnd = 500,
                 .envelope = {.attack = 0.004f, .decay = 0.1f, .sustain = 0.5f, .release = 0.12f},
                 .seed = 5});
            // Starts and pitches belong together by index. The gaps are uneven and the pitches
            // climb with steps back (320, 420, 360, 500), so the bubbles don't sound like a scale.
            // The first starts at 0.12, while the splash is still going.
            constexpr std::array<double, 7> at = {0.12, 0.21, 0.27, 0.38, 0.47, 0.58, 0.7};
            constexpr std::array<float, 7> hz = {320, 420, 360, 500, 440, 560, 620};
            // The bound comes from `at` alone, so `hz` must have as many entries. Each bubble
            // glides up to 2.6 times its pitch: 320 Hz ends at 832.
            for (size_t i = 0; i < at.size(); ++i)
                Synth::AddTone(b,
                               {.wave = Wave::Sine,
                                .frequency = hz[i],
                                .frequencyEnd = hz[i] * 2.6f,
                                .seconds = 0.045f,
                                .amplitude = 0.35f,
                                .envelope = Perc(0.045f, 0.01f)},
                               at[i]);
        }};
}

Recipe Pierce() {
    // A sharp stab: a hiss with a falling saw.
    return {0.3, [](Buffer& b) {
                Synth::AddTone(b, {.wave = Wave::Noise,
                                   .seconds = 0.05f,
                                   .amplitude = 0.5f,
                                   .lowpass = 9000,
                                   .envelope = Perc(0.05f),
                                   .seed = 9});
                // The saw falls to a fifth of its pitch, from 900 to 180 Hz, in 0.18 seconds. It
                // outlasts the 0.05 seconds of hiss, so the stab starts sharp and ends low.
                Synth::AddTone(b, {.wave = Wave::Saw,
                                   .frequency = 900,
                                   .frequencyEnd = 180,
                                   .seconds = 0.18f,
                                   .amplitude = 0.4f,
                                   .lowpass = 3000,
                                   .envelope = Perc(0.18f, 0.05f)});
            }};
}

Recipe Punch() {
    return {0.25, [](Buffer& b) {
                // The weight of the blow is the sine dropping from 170 to 50 Hz; the 40 ms of dull
                // noise that follows in the code sounds at the same moment and marks the contact.
                Synth::AddTone(b, {.wave = Wave::Sine,
                                   .frequency = 170,
                                   .frequencyEnd = 50,
                                   .seconds = 0.13f,
                                   .amplitude = 0.9f,
                                   .envelope = Perc(0.13f, 0.05f)});
                Synth::AddTone(b, {.wave = Wave::Noise,
                                   .seconds = 0.04f,
                                   .amplitude = 0.6f,
                                   .lowpass = 2500,
                                   .envelope = Perc(0.04f),
                                   .seed = 13});
            }};
}

Recipe PienVoice() {
    // A sad little voice, "pi-eeen": a short high syllable, then a long one
    // that sags and wobbles. Triangle plus a soft octave sounds like a mouth.
    return {0.9, [](Buffer& b) {
                // Glides from one pitch to another over `len` seconds, starting at `at`. Both
                // layers use the same envelope, so they swell and fade together.
                auto syllable = [&](float from, float to, float len, double at) {
                    Envelope env{
                        .attack = 0.02f, .decay = 0.05f, .sustain = 0.8f, .release = 0.12f};
                    Synth::AddTone(b,
                                   {.wave = Wave::Triangle,
                                    .frequency = from,
                                    .frequencyEnd = to,
                                    .seconds = len,
                                    .amplitude = 0.5f,
                                    .vibratoHz = 7,
                                    .vibratoDepth = 0.35f,
                                    .envelope = env},
                                   at);
                    // Both ends of the glide are doubled and the vibrato is the same, which keeps
                    // this layer exactly an octave above the first all the way; otherwise two
                    // voices would be heard.
                    Synth::AddTone(b,
                                   {.wave = Wave::Sine,
                                    .frequency = from * 2,
                                    .frequencyEnd = to * 2,
                                    .seconds = len,
                                    .amplitude = 0.12f,
                                    .vibratoHz = 7,
                                    .vibratoDepth = 0.35f,
                                    .envelope = env},
                                   at);
                };
                // The first syllable ends at 0.1 and its release runs to 0.22, past the second
                // one's start at 0.17, so the two are slurred. The second sinks from 990 to 560 Hz
                // and with its release ends at 0.79.
                syllable(1180, 1050, 0.1f, 0.0);
                syllable(990, 560, 0.5f, 0.17);
            }};
}

// The common shape of the landing and the footsteps: a sine that falls to 0.45 of its pitch (110
// Hz to 49.5) under a burst of noise lasting 0.6 of the time. A lower `noiseCut` gives a duller
// step, and `seed` changes the grain of the noise.
Recipe Thump(float hz, float noiseCut, uint32_t seed, float seconds) {
    // The extra 0.08 seconds leave room for the release of 0.03 whatever length the caller asks
    // for.
    return {seconds + 0.08, [=](Buffer& b) {
                Synth::AddTone(b, {.wave = Wave::Sine,
                                   .frequency = hz,
                                   .frequencyEnd = hz * 0.45f,
                                   .seconds = seconds,
                                   .amplitude = 0.7f,
                                   .envelope = Perc(seconds, 0.03f)});
                Synth::AddTone(b, {.wave = Wave::Noise,
                                   .seconds = seconds * 0.6f,
                                   .amplitude = 0.4f,
                                   .lowpass = noiseCut,
                                   .envelope = Perc(seconds * 0.6f, 0.02f),
                                   .seed = seed});
            }};
}

Recipe Heli() {
    // Rotor chops over a low engine drone.
    return {1.1, [](Buffer& b) {
                // The drone fades in and out at its ends; 0.95 seconds and the release of 0.15
                // fill the 1.1 second buffer exactly, so lengthening either means lengthening the
                // recipe too.
                Synth::AddTone(b, {.wave = Wave::Saw,
                                   .frequency = 55,
                                   .seconds = 0.95f,
                                   .amplitude = 0.15f,
                                   .lowpass = 300,
                                   .envelope = {.attack = 0.1f, .release = 0.15f}});
                // Fourteen chops in one second, about 71 ms apart. Each takes 30 ms and a release
                // of 30 ms, so a short gap stays between them, and seeds 17 to 30 make each one a
                // little different.
                for (int i = 0; i < 14; ++i)
                    Synth::AddTone(b,
                                   {.wave = Wave::Noise,
                                    .seconds = 0.03f,
                                    .amplitude = 0.6f,
                                    .lowpass = 450,
                                    .envelope = Perc(0.03f, 0.03f),
                                    .seed = uint32_t(17 + i)},
                                   i * (1.0 / 14.0));
            }};
}

Recipe WaterDrop() {
    // One drop leaving the gun: a tiny rising plip and a spray.
    return {0.08, [](Buffer& b) {
                // The pitch nearly triples in 40 ms, from 520 to 1500 Hz, which the ear takes as a
                // drop and not as a tone.
                Synth::AddTone(b, {.wave = Wave::Sine,
                                   .frequency = 520,
                                   .frequencyEnd = 1500,
                                   .seconds = 0.04f,
                                   .amplitude = 0.6f,
                                   .envelope = Perc(0.04f, 0.02f)});
                Synth::AddTone(b, {.wave = Wave::Noise,
                                   .seconds = 0.025f,
                                   .amplitude = 0.2f,
                                   .lowpass = 6000,
                                   .envelope = Perc(0.025f),
                                   .seed = 19});
            }};
}

Recipe Good() {
    // "Ding-ding!": two bells a fourth apart.
    return {0.9, [](Buffer& b) {
                // Each pair is a start in seconds and a MIDI note. 88 and 93 lie five semitones
                // apart, about 1319 and 1760 Hz. The second bell starts while the first is still
                // in its 0.6 second release, so they ring together.
                for (auto [at, midi] : {std::pair{0.0, 88.0f}, std::pair{0.12, 93.0f}}) {
                    const float hz = Synth::MidiToHz(midi);
                    Synth::AddTone(b,
                                   {.wave = Wave::Sine,
                                    .frequency = hz,
                                    .seconds = 0.02f,
                                    .amplitude = 0.5f,
                                    .envelope = Perc(0.02f, 0.6f)},
                                   at);
                    // An overtone at 2.76 times the pitch fits no harmonic series, which gives the
                    // bell its clang. It is weaker and has a shorter release than the main tone,
                    // so it colours the strike and then leaves the note clear.
                    Synth::AddTone(b,
                                   {.wave = Wave::Sine,
                                    .frequency = hz * 2.76f,
                                    .seconds = 0.01f,
                                    .amplitude = 0.15f,
                                    .envelope = Perc(0.01f, 0.25f)},
                                   at);
                }
            }};
}

Recipe Jingle() {
    // A cheerful fanfare over a bouncing bass.
    return {1.75, [](Buffer& b) {
                Tone lead{.wave = Wave::Square,
                          .amplitude = 0.3f,
                          .duty = 0.25f,
                          .envelope = {
                              .attack = 0.004f, .decay = 0.1f, .sustain = 0.6f, .release = 0.12f}};
                Synth::AddMelody(b, Synth::Notes("G5:0.5 C6:0.5 E6:0.5 G6:0.5 E6:0.5 G6:1.5"), 190,
                                 lead);
                Tone bass{.wave = Wave::Triangle,
                          .amplitude = 0.4f,
                          .envelope = {
                              .attack = 0.004f, .decay = 0.1f, .sustain = 0.7f, .release = 0.08f}};
                // Both lines add up to four beats, the lead with 5 x 0.5 + 1.5 and the bass with 4
                // x 0.5 + 2, so they finish together after 4 x 60 / 190, about 1.26 seconds. A
                // change to one needs the same total in the other.
                Synth::AddMelody(b, Synth::Notes("C3:0.5 G3:0.5 C4:0.5 G3:0.5 C3:2"), 190, bass);
            }};
}

Recipe Tick() {
    return {0.03, [](Buffer& b) {
                // One layer is enough here: 12 ms of sine and a 10 ms release stay inside the 30
                // ms buffer.
                Synth::AddTone(b, {.wave = Wave::Sine,
                                   .frequency = 2200,
                                   .seconds = 0.012f,
                                   .amplitude = 0.5f,
                                   .envelope = Perc(0.012f, 0.01f)});
            }};
}

// ---- music ----------------------------------------------------------------------------

// Chord roots (MIDI) and qualities, one per half bar, drive bass and pads.
struct Chord {
    // Pads plays the chord an octave above this note and Bass starts an octave below it, so moving
    // a root moves both.
    int root;
    // Chooses the third of the chord: 3 semitones above the root when set, 4 otherwise.
    bool minor;
};

void Pads(Buffer& b, const std::vector<Chord>& chords, double halfBar, float amp) {
    for (size_t i = 0; i < chords.size(); ++i) {
        const Chord& c = chords[i];
        // Root, third and fifth in semitones. {48, false} sounds 60, 64 and 67; {45, true} sounds
        // 57, 60 and 64.
        for (int step : {0, c.minor ? 3 : 4, 7}) {
            // Each chord holds for 95% of its half bar and then releases for 0.15 seconds. In a
            // half bar of 1 second that reaches 0.1 seconds into the next chord, which hides the
            // change; the last chord reaches past the end and needs the wrap to do the same at the
            // loop point.
            Synth::AddTone(b,
                           {.wave = Wave::Sine,
                            .frequency = Synth::MidiToHz(float(c.root + 12 + step)),
                            .seconds = float(halfBar * 0.95),
                            .amplitude = amp,
                            .envelope = {.attack = 0.08f, .release = 0.15f}},
                           i * halfBar, true);
        }
    }
}

void Bass(Buffer& b, const std::vector<Chord>& chords, double halfBar, float amp, Wave wave) {
    // A half bar is two beats, so a quarter of it is an eighth note: 0.25 seconds at 120 bpm.
    const double eighth = halfBar / 4;
    // Offsets from the low root: root, octave, fifth, octave. For a chord root of 48 the bass
    // plays 36, 48, 43, 48. The fifth fits major and minor chords alike, so `minor` is not
    // consulted here.
    static constexpr int kPattern[4] = {0, 12, 7, 12};
    for (size_t i = 0; i < chords.size(); ++i)
        for (int k = 0; k < 4; ++k)
            Synth::AddTone(
                b,
                {.wave = wave,
                 .frequency = Synth::MidiToHz(float(chords[i].root - 12 + kPattern[k])),
                 .seconds = float(eighth * 0.8),
                 .amplitude = amp,
                 .lowpass = 1200,
                 .envelope = {.attack = 0.004f, .decay = 0.08f, .sustain = 0.6f, .release = 0.04f}},
                i * halfBar + k * eighth, true);
}

void Drums(Buffer& b, int bars, double beat, float amp, bool busy) {
    for (int bar = 0; bar < bars; ++bar) {
        // Four beats to the bar: at 0.5 seconds a beat, bar 3 (counted from 0) starts at 6
        // seconds.
        const double t0 = bar * 4 * beat;
        for (int q = 0; q < 4; ++q) {
            const double t = t0 + q * beat;
            // The plain pattern kicks on beats 0 and 2, with the snare on 1 and 3 and a hat
            // halfway between beats. `busy` puts a kick on every beat and a second, softer hat on
            // the beat itself.
            if (busy || q % 2 == 0) Kick(b, t, amp, true);
            // bar * 4 + q numbers the beats, so no two hits of one kind share a seed. The bases
            // 100, 300 and 500 keep the kinds apart as long as a piece has no more than 50 bars.
            if (q % 2 == 1) Snare(b, t, amp * 0.45f, true, uint32_t(100 + bar * 4 + q));
            Hat(b, t + beat / 2, amp * 0.18f, true, uint32_t(300 + bar * 4 + q));
            if (busy) Hat(b, t, amp * 0.12f, true, uint32_t(500 + bar * 4 + q));
        }
    }
}

constexpr double kMainBpm = 120, kBonusBpm = 150, kPienBpm = 84;
// Eight bars of four beats are 32 beats: 16 seconds at 120 bpm, 12.8 at 150 and about 22.9 at 84.
// The melodies and chord lists are written out for this length, so a new value here means
// rewriting them as well.
constexpr int kBars = 8;

Recipe MainMusic() {
    const double beat = 60.0 / kMainBpm;
    // The length is exactly the 32 beats with no room for a tail; the parts wrap their releases to
    // the start, which makes the loop seamless.
    return {kBars * 4 * beat,
            [beat](Buffer& b) {
                // One string per bar, each adding up to four beats; a note without a number lasts
                // one beat. The first bar is 0.5 + 0.5 + 1 + 0.5 + 0.5 + 1. A bar with a different
                // sum would push all later notes off the chords below.
                const char* melody =
                    "E5:0.5 G5:0.5 C6 B5:0.5 A5:0.5 G5 "
                    "D5:0.5 G5:0.5 B5 A5:0.5 G5:0.5 D5 "
                    "C5:0.5 E5:0.5 A5 G5:0.5 E5:0.5 C5 "
                    "F5:0.5 A5:0.5 C6:0.5 A5:0.5 G5:2 "
                    "E5:0.5 G5:0.5 C6 D6:0.5 C6:0.5 G5 "
                    "B5:0.5 A5:0.5 G5 D5:0.5 G5:0.5 B5 "
                    "A5 C6 F5:0.5 A5:0.5 C6 "
                    "D6 B5 C6:2";
                Tone lead{.wave = Wave::Square,
                          .amplitude = 0.22f,
                          .duty = 0.25f,
                          .vibratoHz = 5,
                          .vibratoDepth = 0.08f,
                          .lowpass = 4500,
                          .envelope = {
                              .attack = 0.01f, .decay = 0.15f, .sustain = 0.55f, .release = 0.1f}};
                Synth::AddMelody(b, Synth::Notes(melody), kMainBpm, lead, 0, true, 0.85f);
                // Sixteen entries of two beats each cover the 32 beats. Most chords fill a whole
                // bar and so stand twice; the last two bars change on each half bar to lead back
                // to the opening chord.
                std::vector<Chord> chords = {{48, false}, {48, false}, {43, false}, {43, false},
                                             {45, true},  {45, true},  {41, false}, {41, false},
                                             {48, false}, {48, false}, {43, false}, {43, false},
                                             {45, true},  {41, false}, {43, false}, {48, false}};
                Bass(b, chords, 2 * beat, 0.3f, Wave::Triangle);
                Pads(b, chords, 2 * beat, 0.035f);
                Drums(b, kBars, beat, 0.28f, false);
            },
            0.7f};
}

Recipe BonusMusic() {
    const double beat = 60.0 / kBonusBpm;
    return {kBars * 4 * beat,
            [beat](Buffer& b) {
                std::vector<Chord> chords;
                // Four chords, each inserted twice to fill a bar, and the whole round played
                // twice: 4 x 2 x 2 = 16 half bars, the number that eight bars need.
                for (int rep = 0; rep < 2; ++rep)
                    for (Chord c :
                         {Chord{45, true}, Chord{41, false}, Chord{43, false}, Chord{48, false}})
                        chords.insert(chords.end(), {c, c});
                // A running sixteenth-note arpeggio over each chord, climbing
                // and falling, with an accent on each beat.
                static constexpr int kUpDown[8] = {0, 1, 2, 3, 4, 3, 2, 1};
                // At 150 bpm a beat is 0.4 seconds and this is 0.1, so the eight notes of the loop
                // below fill a half bar of 0.8 seconds.
                const double sixteenth = beat / 4;
                for (size_t i = 0; i < chords.size(); ++i) {
                    const Chord& c = chords[i];
                    // The five rungs the pattern climbs: root, third, fifth, octave and the third
                    // above it. For {45, true}, raised by 24, the notes run 69, 72, 76, 81, 84,
                    // 81, 76, 72. The pattern stops short of the root, so the next half bar can
                    // begin on it without a repeated note.
                    const int steps[5] = {0, c.minor ? 3 : 4, 7, 12, c.minor ? 15 : 16};
                    for (int k = 0; k < 8; ++k)
                        Synth::AddTone(
                            b,
                            {.wave = Wave::Square,
                             .frequency = Synth::MidiToHz(float(c.root + 24 + steps[kUpDown[k]])),
                             .seconds = float(sixteenth * 0.7),
                             .amplitude = k % 4 ? 0.09f : 0.13f,
                             .duty = 0.125f,
                             .lowpass = 5000,
                             .envelope = {.attack = 0.002f,
                                          .decay = 0.05f,
                                          .sustain = 0.5f,
                                          .release = 0.03f}},
                            i * 2 * beat + k * sixteenth, true);
                }
                // Each of the two phrases has 8 beats, 16 together, half the length of the piece.
                // The hook therefore sounds over the first round of chords and leaves the second
                // to the arpeggio, bass and drums.
                const char* hook =
                    "A5 C6:0.5 E6:1.5 D6 C6 B5 G5:2 "
                    "A5 C6:0.5 E6:1.5 G6 E6 D6 C6:2";
                Tone lead{.wave = Wave::Saw,
                          .amplitude = 0.1f,
                          .vibratoHz = 6,
                          .vibratoDepth = 0.1f,
                          .lowpass = 3000,
                          .envelope = {
                              .attack = 0.01f, .decay = 0.1f, .sustain = 0.7f, .release = 0.08f}};
                Synth::AddMelody(b, Synth::Notes(hook), kBonusBpm, lead, 0, true, 0.9f);
                Bass(b, chords, 2 * beat, 0.3f, Wave::Saw);
                Drums(b, kBars, beat, 0.4f, true);
            },
            0.7f};
}

Recipe PienMusic() {
    const double beat = 60.0 / kPienBpm;
    return {kBars * 4 * beat,
            [beat](Buffer& b) {
                // Written as one string per bar of four beats, like the main melody; the sums must
                // stay at four for the echo and the chords to line up.
                const char* melody =
                    "A4 C5 E5:1.5 D5:0.5 "
                    "F5:1.5 E5:0.5 D5 A4 "
                    "G#4 B4 E5 D5 "
                    "C5 B4:0.5 A4:0.5 A4:2 "
                    "C5 F5 A5:1.5 G5:0.5 "
                    "G5 F5:0.5 E5:0.5 D5:2 "
                    "E5 G#4 B4 D5 "
                    "C5:1.5 B4:0.5 A4:2";
                // A music box with a tremble: sad, small, a little funny.
                Tone box{
                    .wave = Wave::Triangle,
                    .amplitude = 0.3f,
                    .vibratoHz = 5.5f,
                    .vibratoDepth = 0.18f,
                    .envelope = {.attack = 0.01f, .decay = 0.3f, .sustain = 0.4f, .release = 0.3f}};
                Synth::AddMelody(b, Synth::Notes(melody), kPienBpm, box, 0, true, 0.8f);
                // The echo is a copy of the box with a softer wave and about a quarter of its
                // level, so later changes to the box's envelope or vibrato carry over to it.
                Tone echo = box;
                echo.wave = Wave::Sine;
                echo.amplitude = 0.08f;
                // Plays the same notes half a beat late, about 0.36 seconds at 84 bpm. Its end
                // therefore passes the end of the buffer, and the wrap brings it back under the
                // first notes.
                Synth::AddMelody(b, Synth::Notes(melody), kPienBpm, echo, beat * 0.5, true, 0.8f,
                                 12.0f);
                // The {40, false} chords have to stay major: their third is the G sharp that the
                // melody plays in the third and seventh bars, and a minor third would clash with
                // it.
                std::vector<Chord> chords = {{45, true},  {45, true},  {50, true},  {50, true},
                                             {40, false}, {40, false}, {45, true},  {45, true},
                                             {41, false}, {41, false}, {43, false}, {43, false},
                                             {40, false}, {40, false}, {45, true},  {45, true}};
                Pads(b, chords, 2 * beat, 0.05f);
                // One long root per half bar takes the place of the moving bass, and there are no
                // drums. A note lasts 1.6 of its 2 beats, about 1.14 seconds, and its release ends
                // before the next one starts.
                for (size_t i = 0; i < chords.size(); ++i)
                    Synth::AddTone(b,
                                   {.wave = Wave::Triangle,
                                    .frequency = Synth::MidiToHz(float(chords[i].root)),
                                    .seconds = float(beat * 1.6),
                                    .amplitude = 0.18f,
                                    .envelope = {.attack = 0.02f,
                                                 .decay = 0.4f,
                                                 .sustain = 0.5f,
                                                 .release = 0.2f}},
                                   i * 2 * beat, true);
            },
            0.7f};
}

// ---- the bank ---------------------------------------------------------------------------

const std::vector<std::pair<std::string, std::function<Recipe()>>>& Recipes() {
    // Built once, on the first call. It stores functions that return recipes, so filling the table
    // mixes no sound. The names are the keys for Get and must match those in the players' lists
    // below; the order is the one Names returns.
    static const std::vector<std::pair<std::string, std::function<Recipe()>>> recipes = {
        {"se_key", KeyClick},
        {"se_start",
         [] { return Arpeggio(0.75, "C5:0.5 E5:0.5 G5:0.5 C6:1.5", 400, Wave::Square, 0.15f, 0); }},
        {"discover",
         [] {
             return Arpeggio(1.5, "G5:0.5 B5:0.5 D6:0.5 G6:0.5 B6:0.5 D7:1.5", 420, Wave::Triangle,
                             0.3f, 0.2f);
         }},
        {"se_whistle", Whistle},
        {"se_sword", Sword},
        {"se_explose", Explosion},
        {"se_warning", Warning},
        {"se_water_drown", Drown},
        {"damage7", Pierce},
        {"se_punchi", Punch},
        {"se_pien_voice", PienVoice},
        {"se_count", Tick},
        {"se_good", Good},
        {"se_jump_end", [] { return Thump(110, 700, 23, 0.14f); }},
        {"se_heli_1", Heli},
        {"se_foot_1", [] { return Thump(210, 900, 31, 0.05f); }},
        {"se_foot_2", [] { return Thump(190, 1050, 37, 0.05f); }},
        {"se_foot_3", [] { return Thump(230, 800, 41, 0.05f); }},
        {"se_foot_4", [] { return Thump(200, 1200, 43, 0.05f); }},
        {"se_foot_5", [] { return Thump(180, 950, 47, 0.05f); }},
        {"se_water_one", WaterDrop},
        {"jingle_oped", Jingle},
        {SoundBank::kMusicMain, MainMusic},
        {SoundBank::kMusicBonus, BonusMusic},
        {SoundBank::kMusicPien, PienMusic},
    };
    return recipes;
}

std::vector<SeInfo> List(std::initializer_list<std::pair<const char*, float>> entries) {
    std::vector<SeInfo> list;
    // Goes through Get, so a list shares its clips with other users of the same name. A name
    // without a recipe still gets an entry, with a null clip.
    for (auto [name, vol] : entries) list.push_back(SeInfo{name, vol, SoundBank::Get(name)});
    return list;
}

}  // namespace

engine::AudioClipRef SoundBank::Make(const std::string& name) {
    for (auto& [recipeName, recipe] : Recipes()) {
        if (recipeName != name) continue;
        Recipe r = recipe();
        // Passes the length now and the mixing as a function for later. `r` is a local that will
        // be gone by then, so its function and peak are copied into the lambda.
        return Synth::Lazy(name, r.seconds, [make = r.make, peak = r.peak](Buffer& b) {
            make(b);
            // Must come after all layers are in: their sum can pass full scale on the way. The two
            // explosion layers have amplitudes of 0.9 each and can add up to nearly 1.8 before
            // they are brought to the recipe's 0.9.
            Synth::Normalize(b, peak);
        });
    }
    // An unknown name gives null, which Get passes on.
    return nullptr;
}

engine::AudioClipRef SoundBank::Get(const std::string& name) {
    // Keeps a reference to each clip for the rest of the run, so a sound is wrapped once and every
    // caller gets the same clip. The map has no lock; calls must not overlap on different threads.
    static std::map<std::string, engine::AudioClipRef> made;
    if (auto it = made.find(name); it != made.end()) return it->second;
    engine::AudioClipRef clip = Make(name);
    // A null result is not stored, so an unknown name searches the table again each time and the
    // map holds real clips alone.
    if (clip) made.emplace(name, clip);
    return clip;
}

std::vector<std::string> SoundBank::Names() {
    std::vector<std::string> names;
    // The names come in table order and include the three music pieces along with the effects.
    for (auto& [name, recipe] : Recipes()) names.push_back(name);
    return names;
}

std::vector<SeInfo> SoundBank::GeneralList() {
    // The effects here share the default peak of 0.9, so these volumes set how loud they are
    // against each other: the explosion at 0.9 stands far above the count tick at 0.35.
    return List({{"se_key", 0.6f},
                 {"se_start", 0.7f},
                 {"discover", 0.8f},
                 {"se_whistle", 0.6f},
                 {"se_sword", 0.7f},
                 {"se_explose", 0.9f},
                 {"se_warning", 0.4f},
                 {"se_water_drown", 0.7f},
                 {"damage7", 0.7f},
                 {"se_punchi", 0.8f},
                 {"se_pien_voice", 0.7f},
                 {"se_count", 0.35f}});
}

std::vector<SeInfo> SoundBank::SecondList() {
    // The five footsteps have equal volumes because they differ in pitch, cut-off and noise seed
    // instead, so none stands out when they are mixed.
    return List({{"se_good", 0.8f},
                 {"se_jump_end", 0.7f},
                 {"se_heli_1", 0.6f},
                 {"se_foot_1", 0.4f},
                 {"se_foot_2", 0.4f},
                 {"se_foot_3", 0.4f},
                 {"se_foot_4", 0.4f},
                 {"se_foot_5", 0.4f}});
}

std::vector<SeInfo> SoundBank::BulletList() {
    return List({{"se_water_one", 0.35f}, {"jingle_oped", 0.8f}});
}

void SoundBank::Install(engine::Node& core) {
    auto* music = core.AddComponent<SoundBGM>();
    // The player takes its clip from `bgm` when it is enabled. Should that happen inside
    // AddComponent, before this line, its Start still gives the source the clip.
    music->bgm = Get(kMusicMain);
    music->bgm_bonus = Get(kMusicBonus);
    music->bgm_pien = Get(kMusicPien);
    // Fades scale to this value, so a finished fade-in leaves the music at half volume.
    music->max_bgm_vol = 0.5f;
    core.AddComponent<SoundSE>()->se_list = GeneralList();
    core.AddComponent<SoundSEFoot>()->se_list = SecondList();
    core.AddComponent<SoundSEBullet>()->se_list = BulletList();
    core.AddComponent<SoundManager>();
    core.AddComponent<AnimSoundEvent>();
    // With a sound device, make every clip ahead on the mixer's worker, the
    // music first (the title plays it): no first play then stalls a frame.
    // A silent mixer ignores this.
    for (const char* piece : {kMusicMain, kMusicBonus, kMusicPien})
        engine::Mixer::Prefetch(Get(piece));
    // Names() lists the music again, but Get returns the cached clips, so these are the same three
    // objects as in the loop above.
    for (const std::string& name : Names()) engine::Mixer::Prefetch(Get(name));
}

}  // namespace game
