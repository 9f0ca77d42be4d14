#include "render/audio/dsp.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

#include "render/audio/synth.h"

namespace tr::audio::dsp {
namespace {

constexpr float kFs = float(kSampleRate);
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

long to_samples(double seconds) { return std::lround(seconds * kSampleRate); }

// Waves start at 0 for phase 0, so a note begins without a step. Branch-free:
// the phase of a note is not predictable enough for branches to be cheap.
inline float triangle(float p) {
    float q = p + 0.75f;
    q -= float(q >= 1.0f);
    return 4.0f * std::fabs(q - 0.5f) - 1.0f;
}

inline float wave_at(Wave w, float p) {
    switch (w) {
        case Wave::Sine: return std::sin(kTwoPi * p);
        case Wave::Triangle: return triangle(p);
        // A clipped triangle: a trapezoid whose upper harmonics fall as 1/n²,
        // rounder than a square and with little aliasing.
        case Wave::SoftSquare: return std::clamp(2.5f * triangle(p), -1.0f, 1.0f);
    }
    return 0;
}

}  // namespace

Bus::Bus(double seconds, bool loops) : s_(size_t(std::max(1L, to_samples(seconds))), 0.0f), loops_(loops) {}

void Svf::set(float cutoff_hz, float q) {
    const float g = std::tan(std::numbers::pi_v<float> * std::min(cutoff_hz, kFs * 0.45f) / kFs);
    k = 1.0f / q;
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
}

Svf::Out Svf::tick(float x) {
    const float v3 = x - ic2;
    const float v1 = a1 * ic1 + a2 * v3;
    const float v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    return {v2, v1, x - k * v1 - v2};
}

float midi_hz(int midi) { return 440.0f * std::exp2(float(midi - 69) / 12.0f); }

// Renders the voices into a scratch span (one oscillator per pitch, all under
// one envelope), then mixes it in with at most one wrap: the per-sample loops
// have no bounds checks and the wave is chosen once.
template <Wave W>
void render_voices(const Note& n, std::span<const float> hz, std::vector<float>& out) {
    const long held = std::max(1L, to_samples(n.length));
    const long release = std::max(1L, to_samples(n.env.release));
    const long attack = std::min(held, std::max(1L, to_samples(n.env.attack)));
    const long total = held + release;
    out.assign(size_t(total), 0.0f);
    float* o = out.data();
    const long vibrato_from = n.vibrato > 0 ? to_samples(0.15) : total;
    for (float f : hz) {
        const float step = f / kFs;
        float phase = 0.0f;
        float lfo = 0.0f;  // vibrato, refreshed every 32 samples
        for (long i = 0; i < total; ++i) {
            o[i] += wave_at(W, phase);
            if (i > vibrato_from && (i & 31) == 0)
                lfo = n.vibrato * std::sin(kTwoPi * 5.5f * float(i - vibrato_from) / kFs);
            phase += step * (1.0f + lfo);
            phase -= float(phase >= 1.0f);
        }
    }
    for (long i = 0; i < attack; ++i) o[i] *= float(i) / float(attack);
    const float fall = std::exp(-1.0f / (std::max(n.env.decay, 1e-4f) * kFs));
    const float sustain = n.env.sustain;
    float excess = 1.0f;  // envelope level above the sustain, falling
    for (long i = attack; i < total; ++i) {
        o[i] *= sustain + (1.0f - sustain) * excess;
        excess *= fall;
    }
    for (long i = held; i < total; ++i) o[i] *= 1.0f - float(i - held) / float(release);
}

void mix_into(Bus& bus, long first, const std::vector<float>& v, float gain) {
    auto& s = bus.samples();
    const long n = bus.size();
    long i = 0;
    const long count = long(v.size());
    while (i < count) {
        long at = first + i;
        if (at < 0 || at >= n) {
            if (!bus.loops()) {
                if (at >= n) return;
                i = -first;  // skip what lies before a one-shot's start
                continue;
            }
            at = ((at % n) + n) % n;
        }
        const long run = std::min(count - i, n - at);
        float* dst = s.data() + at;
        const float* src = v.data() + i;
        for (long k = 0; k < run; ++k) dst[k] += src[k] * gain;
        i += run;
    }
}

void add_voices(Bus& bus, const Note& n, std::span<const float> hz) {
    static thread_local std::vector<float> scratch;
    switch (n.wave) {
        case Wave::Sine: render_voices<Wave::Sine>(n, hz, scratch); break;
        case Wave::Triangle: render_voices<Wave::Triangle>(n, hz, scratch); break;
        case Wave::SoftSquare: render_voices<Wave::SoftSquare>(n, hz, scratch); break;
    }
    mix_into(bus, to_samples(n.start), scratch, n.gain);
}

void add_note(Bus& bus, const Note& n) { add_voices(bus, n, std::span<const float>(&n.hz, 1)); }

void add_thump(Bus& bus, double start, float from_hz, float to_hz, float tau, float gain) {
    const long first = to_samples(start);
    const long length = to_samples(6.0 * tau);
    const long attack = to_samples(0.001);
    const float fall = std::exp(-1.0f / (tau * kFs));
    const float glide_fall = std::exp(-1.0f / (0.6f * tau * kFs));
    float env = 1.0f, glide = 1.0f;
    double phase = 0.0;
    for (long i = 0; i < length; ++i) {
        const float ramp = i < attack ? float(i) / float(attack) : 1.0f;
        bus.add(first + i, std::sin(kTwoPi * float(phase)) * env * ramp * gain);
        const float hz = to_hz + (from_hz - to_hz) * glide;
        phase += double(hz) / kFs;
        phase -= std::floor(phase);
        env *= fall;
        glide *= glide_fall;
    }
}

void add_noise_burst(Bus& bus, Noise& noise, double start, float centre_hz, float q,
                     float tau, float gain) {
    Svf f;
    f.set(centre_hz, q);
    const long first = to_samples(start);
    const long length = to_samples(6.0 * tau);
    const long attack = std::max(1L, to_samples(0.0007));
    const float fall = std::exp(-1.0f / (tau * kFs));
    float env = 1.0f;
    for (long i = 0; i < length; ++i) {
        const float ramp = i < attack ? float(i) / float(attack) : 1.0f;
        // k * band is a band-pass of unit gain at the centre.
        const float v = f.tick(noise.next()).band * f.k;
        bus.add(first + i, v * env * ramp * gain);
        env *= fall;
    }
}

void lowpass(Bus& bus, float cutoff_hz) {
    auto& s = bus.samples();
    const float a = 1.0f - std::exp(-kTwoPi * cutoff_hz / kFs);
    float y = 0.0f;
    if (bus.loops())  // one lap to settle, so the filtered loop has no seam
        for (float x : s) y += a * (x - y);
    for (float& x : s) {
        y += a * (x - y);
        x = y;
    }
}

void echo(Bus& bus, double delay_seconds, float feedback, float mix) {
    auto& s = bus.samples();
    const long n = bus.size();
    const long d = std::clamp(to_samples(delay_seconds), 1L, n);
    std::vector<float> wet(size_t(n), 0.0f);
    // wet[i] = dry[i - d] + feedback * wet[i - d]; a loop reads around the circle
    // and takes two laps so the start hears the end's echoes.
    const int laps = bus.loops() ? 2 : 1;
    for (int lap = 0; lap < laps; ++lap)
        for (long i = 0; i < n; ++i) {
            long j = i - d;
            if (j < 0) {
                if (!bus.loops()) continue;
                j += n;
            }
            wet[size_t(i)] = s[size_t(j)] + feedback * wet[size_t(j)];
        }
    for (long i = 0; i < n; ++i) s[size_t(i)] += mix * wet[size_t(i)];
}

void normalise(Bus& bus, float peak) {
    float loudest = 0.0f;
    for (float x : bus.samples()) loudest = std::max(loudest, std::fabs(x));
    if (loudest <= 0.0f) return;
    const float gain = peak / loudest;
    for (float& x : bus.samples()) x *= gain;
}

void fade(Bus& bus, double in_seconds, double out_seconds) {
    auto& s = bus.samples();
    const long n = bus.size();
    const long in = std::min(n, to_samples(in_seconds));
    const long out = std::min(n, to_samples(out_seconds));
    for (long i = 0; i < in; ++i) s[size_t(i)] *= float(i) / float(in);
    for (long i = 0; i < out; ++i) s[size_t(n - 1 - i)] *= float(i) / float(out);
}

}  // namespace tr::audio::dsp
