/*
 * Sound is built by adding samples into plain float buffers, which are then handed over as mono
 * clips. Note text is parsed to pitches and beats, a melody turns each sounding note into a tone
 * at its own start time, and the tone loop computes waveform, filter and envelope one sample at a
 * time. Tones and mixed buffers both write through one cursor, which decides whether samples past
 * the end grow the buffer or fold back. No state outlives a call, so equal input gives equal
 * samples. Normalize last, since later additions change the peak.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"

namespace engine {

// The release starts from the gain reached at the end of the hold. With attack 0.1, hold 0.05 and
// release 0.2, the note gets to 0.5; at t = 0.1 a quarter of the release is gone, leaving 0.375.
float Envelope::Gain(float t, float hold) const {
    if (t < 0) return 0.0f;
    auto held = [&](float u) {
        if (u < attack) return attack > 0 ? u / attack : 1.0f;
        u -= attack;
        if (u < decay) return 1.0f + (sustain - 1.0f) * (decay > 0 ? u / decay : 1.0f);
        return sustain;
    };
    if (t < hold) return held(t);
    // Release from wherever the note got to, so short notes don't jump.
    float from = held(hold);
    if (release <= 0) return 0.0f;
    float r = (t - hold) / release;
    return r >= 1 ? 0.0f : from * (1.0f - r);
}

// Equal temperament around A4: 69 gives 440 Hz, 81 gives 880, and 60 about 261.6. Fractional
// pitches work too.
float Synth::MidiToHz(float midi) {
    return 440.0f * std::exp2((midi - 69.0f) / 12.0f);
}

// Rounds to the nearest frame; negative times give 0, so the result can serve as a count.
int Synth::Frames(double seconds) {
    return std::max(0, int(std::lround(seconds * kSampleRate)));
}

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// sin(2 pi p) for a phase p in [0, 1): a fitted odd polynomial on a quarter
// wave, within 1e-4 of the true value, several times cheaper than std::sin.
inline float SinTurns(float p) {
    // Fold to [-0.25, 0.25] of a turn, where sine is odd and monotonic.
    float x = p < 0.5f ? p : p - 1.0f;  // [-0.5, 0.5)
    // Mirrors the outer quarters about the crest or trough: p = 0.4 becomes 0.1, and p = 0.7
    // becomes -0.3, then -0.2. Both keep the same sine.
    if (x > 0.25f)
        x = 0.5f - x;
    else if (x < -0.25f)
        x = -0.5f - x;
    const float y = x * kTwoPi;  // [-pi/2, pi/2]
    const float y2 = y * y;
    return y * (1.0f + y2 * (-1.0f / 6 + y2 * (1.0f / 120 + y2 * (-1.0f / 5040))));
}

// Where a sound goes in a buffer: an index that either grows the buffer or
// (wrap) runs round it.
class Cursor {
  public:
    Cursor(Synth::Buffer& buffer, long start, long frames, bool wrap)
        : buffer_(buffer), wrap_(wrap) {
        // Growing fills with silence and leaves existing samples alone. The size is read
        // afterwards, and the buffer must not be resized while the cursor is in use.
        if (!wrap && start + frames > long(buffer.size()))
            buffer.resize(size_t(start + frames), 0.0f);
        size_ = long(buffer.size());
        index_ = start;
        if (wrap_ && size_ > 0) {
            // The remainder keeps the sign of the index, hence the correction: in a buffer of 100,
            // a start of 105 lands on 5 and -3 on 97.
            index_ %= size_;
            if (index_ < 0) index_ += size_;
        }
    }
    void Add(float value) {
        // Samples before the start of a growing buffer are dropped while the index still advances,
        // so the rest keeps its timing. An empty wrapping buffer takes nothing.
        if (index_ >= 0 && index_ < size_) buffer_[size_t(index_)] += value;
        if (++index_ == size_ && wrap_) index_ = 0;
    }

  private:
    Synth::Buffer& buffer_;
    bool wrap_;
    long size_ = 0;
    long index_ = 0;
};

}  // namespace

void Synth::AddTone(Buffer& buffer, const Tone& tone, double at, bool wrap) {
    const long start = long(std::lround(at * kSampleRate));
    const int frames = Frames(tone.Length());
    Cursor out(buffer, start, frames, wrap);

    const float dt = 1.0f / kSampleRate;
    const float hold = std::max(tone.seconds, 0.0f);
    const int holdFrames = Frames(hold);
    // Sweeps are exponential over the held time: one multiply per sample.
    const bool sweep = tone.frequencyEnd > 0 && tone.frequency > 0 && holdFrames > 0;
    // The factor compounds to the full ratio over the hold: 400 to 800 Hz in 1000 frames
    // multiplies by 2^(1/1000), passing about 566 Hz halfway. Doubles keep the repeated
    // multiplication from drifting audibly.
    const double fStep =
        sweep ? std::pow(double(tone.frequencyEnd) / tone.frequency, 1.0 / holdFrames) : 1.0;
    const bool filter = tone.lowpass > 0;
    const float cutEnd = tone.lowpassEnd > 0 ? tone.lowpassEnd : tone.lowpass;
    const double cStep =
        filter && holdFrames > 0 ? std::pow(double(cutEnd) / tone.lowpass, 1.0 / holdFrames) : 1.0;
    // Vibrato of a semitone or so: 2^x ~ 1 + x ln2 + (x ln2)^2 / 2 is exact
    // enough and spares an exp2 per sample.
    const bool vibrato = tone.vibratoDepth != 0 && tone.vibratoHz > 0;
    const float vibratoScale = tone.vibratoDepth / 12.0f * std::numbers::ln2_v<float>;
    const float vibratoStep = tone.vibratoHz * dt;
    float vibratoPhase = 0;
    // Zero would stay zero through every xorshift step, so it is replaced by 1.
    uint32_t noise = tone.seed ? tone.seed : 1u;
    float phase = 0;
    double f0 = tone.frequency;
    double cut = tone.lowpass;
    float lp = 0;
    // The envelope as straight segments stepped per sample (what Envelope::Gain
    // gives, without its divisions): attack, decay, sustain until the hold
    // ends, then release from wherever the note got to.
    const Envelope& env = tone.envelope;
    const int attackFrames = Frames(std::max(env.attack, 0.0f));
    const int decayFrames = Frames(std::max(env.decay, 0.0f));
    const int releaseFrames = Frames(std::max(env.release, 0.0f));
    // Without an attack the gain starts full and the segment ends at frame 0, so the first sample
    // moves straight on to the decay.
    float gain = attackFrames > 0 ? 0.0f : 1.0f;
    float gainStep = attackFrames > 0 ? 1.0f / attackFrames : 0.0f;
    int segmentEnd = attackFrames;  // frame at which the next segment starts
    int segment = 0;                // 0 attack, 1 decay, 2 sustain, 3 release
    // Loops because segments can be empty: with no attack and no decay, frame 0 passes through
    // both and settles on sustain.
    auto enter = [&](int k) {
        while (k >= segmentEnd || (segment < 3 && k >= holdFrames)) {
            // The end of the hold is tested first, so it can cut an attack or decay short. With a
            // 100-frame attack and a 50-frame hold, release falls from about 0.5.
            if (k >= holdFrames && segment < 3) {
                segment = 3;
                segmentEnd = holdFrames + releaseFrames;
                gainStep = releaseFrames > 0 ? -gain / releaseFrames : 0.0f;
                if (releaseFrames == 0) gain = 0;
                return;
            }
            if (segment == 0) {
                gain = 1.0f;
                segment = 1;
                segmentEnd = attackFrames + decayFrames;
                gainStep = decayFrames > 0 ? (env.sustain - 1.0f) / decayFrames : 0.0f;
                if (decayFrames == 0) gain = env.sustain;
            } else if (segment == 1) {
                gain = env.sustain;
                segment = 2;
                segmentEnd = holdFrames;
                gainStep = 0;
            } else {
                // Hold and release are rounded apart from the total, so a frame can be left over:
                // 10.4 + 10.4 frames round to 10 + 10, but their sum to 21. That frame is silent.
                gain = 0;
                gainStep = 0;
                segmentEnd = frames + 1;
                return;
            }
        }
    };
    for (int k = 0; k < frames; ++k) {
        if (k >= segmentEnd || (segment < 3 && k >= holdFrames)) enter(k);
        float f = float(f0);
        if (vibrato) {
            const float x = vibratoScale * SinTurns(vibratoPhase);
            // At the crest of a one-semitone vibrato x is about 0.0578, giving a factor of 1.0594,
            // as 2^(1/12) does.
            f *= 1.0f + x + 0.5f * x * x;
            vibratoPhase += vibratoStep;
            if (vibratoPhase >= 1.0f) vibratoPhase -= 1.0f;
        }
        float v = 0;
        switch (tone.wave) {
            case Wave::Sine:
                v = SinTurns(phase);
                break;
            case Wave::Square:
                v = phase < tone.duty ? 1.0f : -1.0f;
                break;
            case Wave::Triangle:
                // Starts at +1, reaches -1 at half a cycle and climbs back.
                v = 4.0f * std::fabs(phase - 0.5f) - 1.0f;
                break;
            case Wave::Saw:
                v = 2.0f * phase - 1.0f;
                break;
            case Wave::Noise:
                // xorshift32: cheap, and the same on every platform.
                noise ^= noise << 13;
                noise ^= noise >> 17;
                noise ^= noise << 5;
                v = float(noise) / 2147483648.0f - 1.0f;
                break;
        }
        phase += f * dt;
        // Taking the floor off, not just 1, keeps the phase in [0, 1) even when one step spans
        // several cycles.
        if (phase >= 1.0f) phase -= std::floor(phase);
        if (filter) {
            // One-pole low-pass; w / (1 + w) is close to 1 - exp(-w) and cheaper.
            const float w = kTwoPi * float(cut) * dt;
            // The weight stays below 1 for any positive cutoff, so the filter can't overshoot its
            // input.
            lp += w / (1.0f + w) * (v - lp);
            v = lp;
        }
        // Pitch and cutoff stop moving when the hold ends; the release rings at their final
        // values.
        if (k < holdFrames) {
            f0 *= fStep;
            cut *= cStep;
        }
        // Rounding in the summed steps can take the gain slightly below zero, which would flip the
        // wave's sign.
        out.Add(v * tone.amplitude * std::max(gain, 0.0f));
        gain += gainStep;
    }
}

// Only spaces separate tokens; a tab becomes part of its token and makes it unreadable.
std::vector<Note> Synth::Notes(std::string_view text) {
    std::vector<Note> notes;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        size_t j = i;
        while (j < text.size() && text[j] != ' ') ++j;
        if (j == i) break;
        std::string_view token = text.substr(i, j - i);
        i = j;

        Note note;
        std::string_view head = token;
        if (size_t colon = token.find(':'); colon != std::string_view::npos) {
            head = token.substr(0, colon);
            std::string beats(token.substr(colon + 1));
            char* end = nullptr;
            double b = std::strtod(beats.c_str(), &end);
            if (end && *end == '\0' && b > 0)
                note.beats = float(b);
            else
                head = "?";
        }
        static constexpr int kSteps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
        bool ok = true;
        if (head == "-") {
            note.pitch = -1;
        } else if (head.size() >= 2 && head[0] >= 'A' && head[0] <= 'G') {
            int pitch = kSteps[head[0] - 'A'];
            size_t k = 1;
            if (head[k] == '#')
                pitch++, k++;
            else if (head[k] == 'b')
                pitch--, k++;
            // Exactly one octave digit must remain. The length test comes first, so "C#" fails
            // without reading past its end. "A4" gives 9 + 12 * 5 = 69 and "Cb4" gives 59.
            if (k + 1 == head.size() && head[k] >= '0' && head[k] <= '8')
                note.pitch = float(pitch + 12 * (head[k] - '0' + 1));
            else
                ok = false;
        } else {
            ok = false;
        }
        if (!ok) {
            Log::Warning("Synth: note '" + std::string(token) + "' doesn't read; a rest instead");
            note = Note{-1, 1, 1};
        }
        notes.push_back(note);
    }
    return notes;
}

double Synth::Beats(const std::vector<Note>& notes) {
    double beats = 0;
    for (const Note& n : notes) beats += n.beats;
    return beats;
}

double Synth::AddMelody(Buffer& buffer, const std::vector<Note>& notes, double bpm, Tone instrument,
                        double at, bool wrap, float gate, float transpose) {
    const double beat = 60.0 / std::max(bpm, 1.0);
    const float amplitude = instrument.amplitude;
    double t = at;
    for (const Note& n : notes) {
        const double length = n.beats * beat;
        // Rests are recognised before transposing, so a downward shift can't silence a note.
        if (n.pitch >= 0) {
            Tone tone = instrument;
            const float hz = MidiToHz(n.pitch + transpose);
            // Scales the sweep's end while the instrument's own frequency is still in place,
            // keeping the interval: a 440 to 880 sweep played at 220 ends at 440.
            if (tone.frequencyEnd > 0) tone.frequencyEnd *= hz / tone.frequency;
            tone.frequency = hz;
            tone.seconds = float(length * gate);
            tone.amplitude = amplitude * n.velocity;
            // Mixing in the start time in milliseconds gives repeated noise notes different grain,
            // yet the same on each run.
            tone.seed = instrument.seed + uint32_t(std::lround(t * 1000));
            AddTone(buffer, tone, t, wrap);
        }
        t += length;
    }
    // Counts full note lengths from `at`, rests included, whatever the gate or release, so another
    // phrase can start there.
    return t;
}

void Synth::Mix(Buffer& buffer, const Buffer& source, double at, float gain, bool wrap) {
    Cursor out(buffer, long(std::lround(at * kSampleRate)), long(source.size()), wrap);
    for (float v : source) out.Add(v * gain);
}

void Synth::Normalize(Buffer& buffer, float peak) {
    float loudest = 0;
    for (float v : buffer) loudest = std::max(loudest, std::fabs(v));
    // Silent and empty buffers leave here, before the division by zero.
    if (loudest <= 0) return;
    const float scale = peak / loudest;
    for (float& v : buffer) v *= scale;
}

AudioClipRef Synth::ToClip(std::string name, Buffer buffer) {
    return AudioClip::Create(std::move(name), std::move(buffer), kSampleRate, 1);
}

AudioClipRef Synth::Lazy(std::string name, double seconds, std::function<void(Buffer&)> make) {
    return AudioClip::CreateLazy(std::move(name), Frames(seconds), kSampleRate, 1,
                                 [make = std::move(make)](std::vector<float>& samples) {
                                     // Calling an empty std::function would throw, so it is
                                     // skipped.
                                     if (make) make(samples);
                                 });
}

}  // namespace engine
