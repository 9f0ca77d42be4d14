#pragma once
// Building blocks of the clip synthesiser: a mix bus, a few soft voices,
// filters and level tools. Everything works on float samples at kSampleRate and
// is deterministic (the noise source is seeded).
//
// A looping bus is a circle: a write past its end lands at its start, and the
// filters run around it until their state has settled, so a loop built on it
// repeats without a seam.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tr::audio::dsp {

class Bus {
public:
    Bus(double seconds, bool loops);
    long size() const { return long(s_.size()); }
    bool loops() const { return loops_; }
    // Adds v at sample i; outside the bus a loop wraps, a one-shot drops it.
    void add(long i, float v) {
        if (i < 0 || i >= size()) {
            if (!loops_) return;
            i %= size();
            if (i < 0) i += size();
        }
        s_[std::size_t(i)] += v;
    }
    std::vector<float>& samples() { return s_; }
    const std::vector<float>& samples() const { return s_; }

private:
    std::vector<float> s_;
    bool loops_;
};

// xorshift32: white noise in [-1, 1], the same sequence for the same seed.
struct Noise {
    uint32_t state;
    explicit Noise(uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(int32_t(state)) * (1.0f / 2147483648.0f);
    }
};

// Topology-preserving state-variable filter: low, band and high outputs at once.
struct Svf {
    float ic1 = 0, ic2 = 0, a1 = 0, a2 = 0, a3 = 0, k = 1;
    void set(float cutoff_hz, float q);
    struct Out { float low, band, high; };
    Out tick(float x);
};

enum class Wave : uint8_t { Sine, Triangle, SoftSquare };

// Attack (linear), then an exponential fall toward `sustain` with time constant
// `decay`; held for the note's length, then a linear release. Seconds.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.3f;
    float sustain = 0.6f;
    float release = 0.05f;
};

struct Note {
    double start = 0;   // seconds from the bus start
    double length = 0;  // held seconds, before the release
    float hz = 440;
    float gain = 0.1f;
    Wave wave = Wave::Triangle;
    Envelope env{};
    float vibrato = 0;  // depth as a fraction of the pitch, at 5.5 Hz after 0.15 s
};

float midi_hz(int midi);  // 69 = A4 = 440 Hz
void add_note(Bus& bus, const Note& note);
// Several pitches under one envelope (a chord); `note.hz` is ignored.
void add_voices(Bus& bus, const Note& note, std::span<const float> hz);
// A falling sine: a kick or a thump. Pitch glides from `from_hz` to `to_hz`.
void add_thump(Bus& bus, double start, float from_hz, float to_hz, float tau, float gain);
// A short band-passed noise burst (chop, shaker, tick).
void add_noise_burst(Bus& bus, Noise& noise, double start, float centre_hz, float q,
                     float tau, float gain);

void lowpass(Bus& bus, float cutoff_hz);  // one pole
void echo(Bus& bus, double delay_seconds, float feedback, float mix);
void normalise(Bus& bus, float peak);      // scales so the loudest sample is `peak`
void fade(Bus& bus, double in_seconds, double out_seconds);  // one-shots only

}  // namespace tr::audio::dsp
