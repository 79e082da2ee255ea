// The synthesiser: note text, envelopes, pitch, loops without a seam.
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// Upward zero crossings per second: the pitch of a plain tone.
double Pitch(const Synth::Buffer& b, size_t from, size_t to) {
    // The test is strict on one side, so a wave that lands exactly on zero still counts once per
    // cycle. A buffer that starts at zero gets no crossing for its first cycle, which is why
    // callers compare with a tolerance.
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i) crossings += b[i - 1] < 0 && b[i] >= 0;
    // Dividing by the window's length in seconds gives hertz: 23 crossings in a tenth of a second
    // read as 230. The window must not be empty, or this divides by zero.
    return crossings * double(Synth::kSampleRate) / double(to - from);
}

}  // namespace

TEST(AudioSynthTest, NotesReadNamesOctavesLengthsAndRests) {
    struct Case {
        const char* text;
        float pitch;
        float beats;
    };
    // Pitches are MIDI numbers with C4 at 60, so F#5 is 60 + 12 + 6 = 78 and Bb3 is 60 - 12 + 10 =
    // 58. A rest has pitch -1. An unknown name or an unreadable length turns the whole note into a
    // rest of one beat instead of dropping it, which keeps the later notes in time.
    const Case cases[] = {{"C4", 60, 1},  {"A4:0.5", 69, 0.5f}, {"F#5:2", 78, 2}, {"Bb3", 58, 1},
                          {"-:3", -1, 3}, {"H4", -1, 1},        {"C4:x", -1, 1}};
    for (const Case& c : cases) {
        std::vector<Note> notes = Synth::Notes(c.text);
        ASSERT_EQ(notes.size(), 1u) << c.text;
        EXPECT_EQ(notes[0].pitch, c.pitch) << c.text;
        EXPECT_EQ(notes[0].beats, c.beats) << c.text;
    }
    // 1 + 0.5 + 2 + 1 = 4.5: the bare rest counts one beat and the double space adds no note.
    EXPECT_EQ(Synth::Beats(Synth::Notes("C4 D4:0.5  E4:2 -")), 4.5);
    EXPECT_FLOAT_EQ(Synth::MidiToHz(69), 440.0f);
}

TEST(AudioSynthTest, EnvelopeRisesHoldsAndReleases) {
    Envelope e{.attack = 0.1f, .decay = 0.1f, .sustain = 0.5f, .release = 0.2f};
    EXPECT_FLOAT_EQ(e.Gain(0.05f, 1.0f), 0.5f);
    // Halfway through the decay from 1 to 0.5.
    EXPECT_FLOAT_EQ(e.Gain(0.15f, 1.0f), 0.75f);
    EXPECT_FLOAT_EQ(e.Gain(0.5f, 1.0f), 0.5f);
    // The hold ends at 1.0, so this is 0.1 into a release of 0.2: half of the sustain level 0.5 is
    // left.
    EXPECT_FLOAT_EQ(e.Gain(1.1f, 1.0f), 0.25f);
    EXPECT_FLOAT_EQ(e.Gain(1.3f, 1.0f), 0.0f);
    // A note let go during its attack releases from where it got to.
    EXPECT_FLOAT_EQ(e.Gain(0.05f, 0.05f), 0.5f);
}

TEST(AudioSynthTest, ARenderedNoteFollowsItsEnvelope) {
    // A square wave with duty 1 is a constant 1: what comes out is the gain.
    struct Case {
        Envelope env;
        float hold;
    };
    // The third case has no attack, decay or release; a division by one of those zero lengths
    // would show up as NaN and fail the comparison.
    const Case cases[] = {
        {{.attack = 0.1f, .decay = 0.1f, .sustain = 0.5f, .release = 0.2f}, 0.5f},
        {{.attack = 0.1f, .decay = 0.1f, .sustain = 0.5f, .release = 0.2f},
         0.05f},  // cut in the attack
        {{.attack = 0.0f, .decay = 0.0f, .sustain = 0.7f, .release = 0.0f}, 0.2f},
        {{.attack = 0.001f, .decay = 0.3f, .sustain = 0.0f, .release = 0.02f}, 0.1f},  // percussive
    };
    for (const Case& c : cases) {
        Synth::Buffer b;
        Synth::AddTone(b, {.wave = Wave::Square,
                           .seconds = c.hold,
                           .amplitude = 1.0f,
                           .duty = 1.0f,
                           .envelope = c.env});
        // The release sounds after the hold, so it lengthens the buffer. The size is asserted
        // first because the loop below takes its range from it.
        ASSERT_EQ(b.size(), size_t(Synth::Frames(c.hold + c.env.release)));
        for (size_t k = 0; k < b.size(); k += 97)
            ASSERT_NEAR(b[k], c.env.Gain(float(k) / Synth::kSampleRate, c.hold), 2e-3)
                << "hold " << c.hold << " at frame " << k;
    }
}

TEST(AudioSynthTest, TonesHaveTheirPitchAndSweepsGetThere) {
    Synth::Buffer plain;
    // Without a release the buffer lasts exactly the one second asked for.
    Synth::AddTone(plain,
                   {.frequency = 441, .seconds = 1.0f, .envelope = {.attack = 0, .release = 0}});
    EXPECT_EQ(plain.size(), size_t(Synth::kSampleRate));
    EXPECT_NEAR(Pitch(plain, 0, plain.size()), 441, 2);

    Synth::Buffer sweep;
    Synth::AddTone(sweep, {.wave = Wave::Square,
                           .frequency = 200,
                           .frequencyEnd = 800,
                           .seconds = 1.0f,
                           .envelope = {.attack = 0, .release = 0}});
    const size_t tenth = Synth::kSampleRate / 10;
    // A linear sweep passes 200 + 600 * 0.05 = 230 in the middle of the first tenth and 770 in the
    // middle of the last. The tolerances are wide because the pitch moves within each window.
    EXPECT_NEAR(Pitch(sweep, 0, tenth), 230, 25);
    EXPECT_NEAR(Pitch(sweep, sweep.size() - tenth, sweep.size()), 760, 40);
}

TEST(AudioSynthTest, WrappedSoundFoldsIntoTheLoopAndKeepsItsLength) {
    Synth::Buffer loop(size_t(Synth::kSampleRate), 0.0f);  // one second
    // Half a second of noise that starts at 0.75 s passes the end of the loop, so its second half
    // has to be added from frame 0 on.
    Synth::AddTone(loop, {.wave = Wave::Noise, .seconds = 0.5f, .amplitude = 0.5f}, 0.75, true);
    EXPECT_EQ(loop.size(), size_t(Synth::kSampleRate));
    float head = 0, middle = 0;
    for (size_t i = 0; i < 4410; ++i) head = std::max(head, std::fabs(loop[i]));
    // This stretch lies after the wrapped tail and before the start of the noise, so it must stay
    // exactly zero.
    for (size_t i = 22050; i < 26460; ++i) middle = std::max(middle, std::fabs(loop[i]));
    EXPECT_GT(head, 0.1f);  // the tail came round to the start
    EXPECT_EQ(middle, 0.0f);
}

TEST(AudioSynthTest, NoiseIsTheSameForTheSameSeed) {
    Synth::Buffer a, b, c;
    Synth::AddTone(a, {.wave = Wave::Noise, .seed = 5});
    Synth::AddTone(b, {.wave = Wave::Noise, .seed = 5});
    Synth::AddTone(c, {.wave = Wave::Noise, .seed = 6});
    // Compares every sample exactly: noise may depend on the seed but on no state left by an
    // earlier call.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}
