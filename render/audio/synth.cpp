/*
 * Makes the clips out of code: a clip function sizes a dsp bus in seconds, adds notes, thumps and
 * noise to it at chosen times, and hands it to finish(), which levels it and converts it to 16-bit
 * samples. The kClips table ties a name and a loop flag to such a function, and the public lookups
 * go through clip_index() into that table. Noise generators are local to a clip and start from
 * fixed seeds, and nothing made for one clip is kept for the next, so clips can be made in any
 * order. wav_bytes() is a separate last step that puts a file header before finished samples.
 */
#include "render/audio/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>
#include <initializer_list>

#include "render/audio/dsp.h"

namespace tr::audio {
namespace {

using dsp::Bus;
using dsp::Envelope;
using dsp::midi_hz;
using dsp::Noise;
using dsp::Note;
using dsp::Wave;

// ---------------------------------------------------------------- shared voices

// One axe blow into wood: a knock of two damped partials over a band of noise
// and a low thump. `weight` scales the body, `pitch` the knock.
void add_chop(Bus& bus, Noise& noise, double t, float gain, float pitch, float weight) {
    // `pitch` scales the four layers above the low thump, which stays at 180 to 62, so a higher
    // blow keeps the same body. With pitch 1.12 the 1900 here becomes 2128. `weight` touches the
    // low thump alone.
    dsp::add_noise_burst(bus, noise, t, 1900.0f * pitch, 1.4f, 0.016f, 0.55f * gain);
    dsp::add_noise_burst(bus, noise, t, 5200.0f * pitch, 0.9f, 0.006f, 0.25f * gain);
    dsp::add_thump(bus, t, 520.0f * pitch, 470.0f * pitch, 0.022f, 0.45f * gain);
    dsp::add_thump(bus, t, 1240.0f * pitch, 1180.0f * pitch, 0.010f, 0.18f * gain);
    dsp::add_thump(bus, t, 180.0f, 62.0f, 0.030f, 0.9f * gain * weight);
}

// A melodic line: (midi, beats) pairs, midi 0 a rest, starting at `start`.
void add_line(Bus& bus, double start, double beat, std::initializer_list<std::pair<int, float>> notes,
              const Note& voice) {
    // Time runs on from note to note, so a changed duration moves everything after it in the line.
    double t = start;
    for (auto [midi, beats] : notes) {
        if (midi > 0) {
            Note n = voice;
            n.start = t;
            // A note is held for 85% of its slot, which leaves a gap before a repeated pitch. One
            // beat of 0.6 s gives a length of 0.51 s.
            n.length = beat * beats * 0.85;
            n.hz = midi_hz(midi);
            // The limit is in beats, not seconds: in the background melody a half-beat note stays
            // plain, while in a jingle a one-beat note of 0.11 s still gets the vibrato.
            n.vibrato = beats >= 1.0f ? voice.vibrato : 0.0f;
            dsp::add_note(bus, n);
        }
        // Stands outside the test so that a rest takes up its time too. The step is the full slot,
        // not the shortened length.
        t += beat * beats;
    }
}

// Plays the pitches together with one shared voice. Pitches past the eighth are dropped without
// notice; the fullest chord in use here has seven.
void add_chord(Bus& bus, double start, double length, std::initializer_list<int> midis, const Note& voice) {
    std::array<float, 8> hz{};
    size_t count = 0;
    for (int m : midis)
        if (count < hz.size()) hz[count++] = midi_hz(m);
    Note n = voice;
    n.start = start;
    n.length = length;
    dsp::add_voices(bus, n, std::span<const float>(hz.data(), count));
}

// Finishes a bus into 16-bit samples at the common peak level.
Pcm finish(Bus& bus) {
    // Levelling comes first, so the gains inside a clip matter only against each other and not for
    // the final loudness. The fade after it can lower samples but not lift them over the peak.
    dsp::normalise(bus, kPeakLevel);
    // A looping clip gets no fade, because silence at its ends would be heard as a dip on every
    // repeat.
    if (!bus.loops()) dsp::fade(bus, 0.002, 0.02);
    Pcm pcm;
    pcm.loops = bus.loops();
    pcm.samples.reserve(size_t(bus.size()));
    for (float x : bus.samples())
        {
        // The clamp keeps the cast within int16_t, and scaling by 32767 makes both signs reach
        // equally far. At the common peak, 0.5 becomes 16383.5 and is stored as 16384.
        const float v = std::clamp(x, -1.0f, 1.0f) * 32767.0f;
        pcm.samples.push_back(int16_t(v + (v >= 0 ? 0.5f : -0.5f)));  // round half away
    }
    return pcm;
}

// ---------------------------------------------------------------- clips

Pcm hit_sound() {
    Bus bus(0.12, false);
    Noise noise(0x4117u);
    add_chop(bus, noise, 0.0, 1.0f, 1.0f, 1.0f);
    return finish(bus);
}

// 1.2 s, replayed back to back while the Auto boost runs: eight quick chops over
// a motor whirr. Every whirr partial makes a whole number of cycles in 1.2 s.
Pcm auto_sound() {
    Bus bus(1.2, true);
    Noise noise(0xA070u);
    auto& s = bus.samples();
    constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
    // In 1.2 s the partials make 132, 264 and 396 cycles and the wobble makes 48. A new length or
    // frequency must keep these whole, or the hum clicks where the loop joins.
    for (long i = 0; i < bus.size(); ++i) {
        const float t = float(i) / float(kSampleRate);
        const float hum = std::sin(kTwoPi * 110.0f * t) + 0.5f * std::sin(kTwoPi * 220.0f * t) +
                          0.25f * std::sin(kTwoPi * 330.0f * t);
        const float wobble = 0.6f + 0.4f * std::sin(kTwoPi * 40.0f * t);
        s[size_t(i)] += 0.10f * hum * wobble;
    }
    // The blows fall every 0.15 s and the last starts at 1.05 s, so the step over the seam to the
    // next repeat is 0.15 s as well. Odd blows are softer and higher, which gives pairs.
    for (int k = 0; k < 8; ++k)
        add_chop(bus, noise, 0.15 * k, k % 2 ? 0.75f : 1.0f, k % 2 ? 1.12f : 1.0f, 0.7f);
    // Filtering can change the peak, so it has to come before finish() measures it.
    dsp::lowpass(bus, 9000.0f);
    return finish(bus);
}

// 19.2 s at 100 beats a minute: eight bars of I-vi-IV-V, then I-vi-ii-V7 back to
// the start. Triangle pads and arpeggios, a soft square melody, light drums.
Pcm background_sound() {
    constexpr double kBeat = 0.6;
    constexpr double kBar = 4 * kBeat;
    Bus bus(8 * kBar, true);
    Noise noise(0xB65u);

    // `chord` holds the three pad tones and `root` the bass note, as midi numbers. The chords are
    // inverted to stay between 55 and 67, so the pad moves in small steps. The last bar gives up
    // its fifth, 62, for the seventh, 65.
    struct Bar { std::array<int, 3> chord; int root; };
    constexpr std::array<Bar, 8> bars = {{
        {{60, 64, 67}, 48}, {{57, 60, 64}, 45}, {{57, 60, 65}, 41}, {{55, 59, 62}, 43},
        {{60, 64, 67}, 48}, {{57, 60, 64}, 45}, {{57, 62, 65}, 38}, {{55, 59, 65}, 43},
    }};
    // These voices set loudness, wave and envelope; start, length and pitch are filled in on a
    // copy for each note.
    const Note pad{.gain = 0.07f, .wave = Wave::Triangle,
                   .env = {.attack = 0.12f, .decay = 1.2f, .sustain = 0.55f, .release = 0.35f}};
    const Note pluck{.gain = 0.06f, .wave = Wave::Triangle,
                     .env = {.attack = 0.003f, .decay = 0.14f, .sustain = 0.0f, .release = 0.05f}};
    const Note bass{.gain = 0.22f, .wave = Wave::Triangle,
                    .env = {.attack = 0.006f, .decay = 0.5f, .sustain = 0.35f, .release = 0.08f}};
    for (size_t b = 0; b < bars.size(); ++b) {
        const double t0 = double(b) * kBar;
        const Bar& bar = bars[b];
        add_chord(bus, t0, kBar - 0.1, {bar.chord[0], bar.chord[1], bar.chord[2]}, pad);
        // Indexes into the bar's chord, up and down again, played an octave higher: the first bar
        // runs 72, 76, 79, 76 and repeats.
        constexpr std::array<int, 8> arp = {0, 1, 2, 1, 0, 1, 2, 1};
        for (size_t e = 0; e < arp.size(); ++e) {
            Note n = pluck;
            n.start = t0 + double(e) * kBeat / 2;
            n.length = 0.12;
            n.hz = midi_hz(bar.chord[size_t(arp[e])] + 12);
            dsp::add_note(bus, n);
        }
        // Two bass notes a bar, on the first and third beats: the root, then the fifth seven
        // semitones above. The first bar plays 48 at 0 s and 55 at 1.2 s.
        for (int half = 0; half < 2; ++half) {
            Note n = bass;
            n.start = t0 + half * 2 * kBeat;
            n.length = 1.5 * kBeat;
            n.hz = midi_hz(bar.root + (half ? 7 : 0));
            dsp::add_note(bus, n);
        }
        for (int beat = 0; beat < 4; ++beat) {
            // The thump lands together with the bass notes, and the noise tick falls half a beat
            // after every beat, 0.3 s later.
            if (beat % 2 == 0) dsp::add_thump(bus, t0 + beat * kBeat, 120.0f, 50.0f, 0.07f, 0.22f);
            dsp::add_noise_burst(bus, noise, t0 + (beat + 0.5) * kBeat, 7000.0f, 0.8f, 0.02f, 0.05f);
        }
    }

    const Note lead{.gain = 0.13f, .wave = Wave::SoftSquare,
                    .env = {.attack = 0.012f, .decay = 0.35f, .sustain = 0.55f, .release = 0.09f},
                    .vibrato = 0.004f};
    // Each row adds up to four beats and the eight rows to 32, or 19.2 s. Nothing else ties the
    // melody to the chords above, so a row that is edited must still sum to four.
    add_line(bus, 0.0, kBeat,
             {{76, 1}, {79, 1}, {81, .5f}, {79, .5f}, {76, 1},      // C
              {72, 1}, {74, .5f}, {76, .5f}, {69, 2},               // Am
              {69, 1}, {72, 1}, {77, 1}, {76, .5f}, {74, .5f},      // F
              {74, 1.5f}, {71, .5f}, {67, 2},                       // G
              {76, .5f}, {79, .5f}, {84, 1}, {83, .5f}, {79, .5f}, {76, 1},  // C
              {81, 1}, {79, .5f}, {76, .5f}, {72, 2},               // Am
              {77, .5f}, {76, .5f}, {74, .5f}, {72, .5f}, {69, 1}, {72, 1},  // Dm
              {74, 1}, {67, .5f}, {71, .5f}, {74, 1}, {0, 1}},      // G7
             lead);

    // The delay is 0.45 s, one and a half eighth notes, so the repeats fall between the notes. The
    // low-pass comes after it and softens the repeats as well.
    dsp::echo(bus, 0.75 * kBeat, 0.3f, 0.22f);
    dsp::lowpass(bus, 6500.0f);
    return finish(bus);
}

// One sweep of filtered noise, shaped sample by sample. The band tops out at 2950 Hz when x is
// about 0.31, and the loudness a little later, near 0.37; both fall back towards the end.
Pcm dungeon_shoot_sound() {
    Bus bus(0.42, false);
    Noise noise(0x5400u);
    dsp::Svf filter;
    auto& s = bus.samples();
    const long n = bus.size();
    for (long i = 0; i < n; ++i) {
        const float x = float(i) / float(n);  // 0..1 through the whoosh
        // The band rises fast and settles lower: air pushed past the ear.
        const float centre = 350.0f + 2600.0f * std::sin(std::numbers::pi_v<float> * std::pow(x, 0.6f));
        // Retunes once in 16 samples, about every 0.36 ms, which is fine enough for a smooth
        // sweep. Sample 0 is included, so the filter is set before its first tick.
        if ((i & 15) == 0) filter.set(centre, 1.8f);
        const float env = std::pow(std::sin(std::numbers::pi_v<float> * std::pow(x, 0.7f)), 2.0f);
        s[size_t(i)] = filter.tick(noise.next()).band * filter.k * env;
    }
    return finish(bus);
}

// 8 s at 120 beats a minute in A minor, ending on E major to pull back to the
// start: a pulsing bass, a dark pad, a heartbeat and ticking eighths.
Pcm dungeon_sound() {
    constexpr double kBeat = 0.5;
    constexpr double kBar = 4 * kBeat;
    Bus bus(4 * kBar, true);
    Noise noise(0xD06u);
    // `motif` is the one high note of the bar; over the four bars it circles 76 by a semitone up
    // and then down.
    struct Bar { std::array<int, 3> chord; int root; int motif; };
    constexpr std::array<Bar, 4> bars = {{
        {{57, 60, 64}, 45, 76}, {{57, 60, 65}, 45, 77}, {{53, 57, 60}, 41, 76}, {{52, 56, 59}, 40, 75},
    }};
    const Note pad{.gain = 0.05f, .wave = Wave::Triangle,
                   .env = {.attack = 0.4f, .decay = 1.5f, .sustain = 0.7f, .release = 0.6f}};
    const Note pulse{.gain = 0.14f, .wave = Wave::SoftSquare,
                     .env = {.attack = 0.004f, .decay = 0.09f, .sustain = 0.15f, .release = 0.04f}};
    const Note motif{.gain = 0.06f, .wave = Wave::SoftSquare,
                     .env = {.attack = 0.08f, .decay = 0.6f, .sustain = 0.6f, .release = 0.3f},
                     .vibrato = 0.006f};
    for (size_t b = 0; b < bars.size(); ++b) {
        const double t0 = double(b) * kBar;
        const Bar& bar = bars[b];
        // Slots 0 to 5 map to tones 0, 0, 1, 1, 2, 2. Midi 57 at 220 Hz becomes 219.34 and 220.66
        // Hz, which beat about 1.3 times a second.
        std::array<float, 6> pad_hz{};
        for (size_t v = 0; v < 6; ++v)  // each chord tone twice, slightly apart: a slow beating
            pad_hz[v] = midi_hz(bar.chord[v / 2]) * (v % 2 ? 1.003f : 0.997f);
        Note p = pad;
        p.start = t0;
        p.length = kBar - 0.2;
        dsp::add_voices(bus, p, pad_hz);
        // Semitones above the root, one per eighth. The first bar plays 45, 45, 57, 45, 45, 45,
        // 57, 46; the closing semitone adds tension before the next bar.
        constexpr std::array<int, 8> pattern = {0, 0, 12, 0, 0, 0, 12, 1};
        for (size_t e = 0; e < pattern.size(); ++e) {
            Note n = pulse;
            n.start = t0 + double(e) * kBeat / 2;
            n.length = 0.16;
            n.hz = midi_hz(bar.root + pattern[e]);
            dsp::add_note(bus, n);
            dsp::add_noise_burst(bus, noise, n.start, 8000.0f, 1.0f, e % 2 ? 0.005f : 0.009f, 0.05f);
        }
        // A heartbeat is a strong thump and a weaker, slightly lower one 0.175 s after it, on the
        // first and third beats.
        for (int beat = 0; beat < 4; beat += 2) {
            dsp::add_thump(bus, t0 + beat * kBeat, 90.0f, 55.0f, 0.06f, 0.35f);
            dsp::add_thump(bus, t0 + (beat + 0.35) * kBeat, 85.0f, 50.0f, 0.05f, 0.22f);
        }
        Note m = motif;
        // Enters halfway through the bar, at 1 s, and is held for 0.7 s.
        m.start = t0 + 2 * kBeat;
        m.length = 1.4 * kBeat;
        m.hz = midi_hz(bar.motif);
        dsp::add_note(bus, m);
    }
    dsp::echo(bus, 0.75 * kBeat, 0.35f, 0.25f);
    dsp::lowpass(bus, 4500.0f);
    return finish(bus);
}

// Carries the top line of the three jingles, with kBrass below it for the chords and the doubled
// lines.
const Note kFanfare{.gain = 0.16f, .wave = Wave::SoftSquare,
                    .env = {.attack = 0.006f, .decay = 0.25f, .sustain = 0.6f, .release = 0.08f},
                    .vibrato = 0.006f};
const Note kBrass{.gain = 0.09f, .wave = Wave::Triangle,
                  .env = {.attack = 0.02f, .decay = 0.6f, .sustain = 0.6f, .release = 0.3f}};

// Three victory jingles, each longer and fuller than the last.
Pcm boss_defeat_1() {
    // Three pickup notes of 0.11 s lead to the long one at 0.33 s, where the chord enters. Both
    // are over by 1.05 s, and the rest of the 1.45 s is room for the echo to die away.
    Bus bus(1.45, false);
    add_line(bus, 0.0, 0.11, {{67, 1}, {72, 1}, {76, 1}, {79, 6.5f}}, kFanfare);
    add_chord(bus, 0.33, 0.72, {60, 64, 67}, kBrass);
    dsp::echo(bus, 0.16, 0.25f, 0.2f);
    return finish(bus);
}

Pcm boss_defeat_2() {
    Bus bus(2.2, false);
    Noise noise(0xB052u);
    add_line(bus, 0.0, 0.1, {{72, 1}, {76, 1}, {79, 1}, {84, 2.5f}, {79, 2}, {84, 11}}, kFanfare);
    add_line(bus, 0.0, 0.1, {{60, 1}, {64, 1}, {67, 1}, {72, 2.5f}, {67, 2}, {72, 11}}, kBrass);
    add_chord(bus, 0.75, 1.05, {48, 55, 60, 64, 67}, kBrass);
    dsp::add_thump(bus, 0.75, 110.0f, 60.0f, 0.12f, 0.5f);
    dsp::add_noise_burst(bus, noise, 0.75, 6000.0f, 0.7f, 0.12f, 0.12f);
    dsp::echo(bus, 0.18, 0.28f, 0.22f);
    return finish(bus);
}

Pcm boss_defeat_3() {
    Bus bus(3.3, false);
    Noise noise(0xB053u);
    add_line(bus, 0.0, 0.12,
             {{67, 1}, {67, 1}, {67, 1}, {72, 3}, {67, 1}, {72, 1}, {76, 3}, {79, 3}, {84, 13}},
             kFanfare);
    add_line(bus, 0.0, 0.12,
             {{55, 1}, {55, 1}, {55, 1}, {60, 3}, {55, 1}, {60, 1}, {64, 3}, {67, 3}, {72, 13}},
             kBrass);
    // The strokes run from 1.2 s to 1.62 s and grow from 0.12 to 0.33. The melody's last note
    // starts after 14 beats of 0.12 s, at 1.68 s, just where the next stroke would fall.
    for (int r = 0; r < 8; ++r)  // a timpani roll into the last chord
        dsp::add_thump(bus, 1.2 + 0.06 * r, 95.0f, 70.0f, 0.05f, 0.12f + 0.03f * float(r));
    add_chord(bus, 1.68, 1.2, {36, 48, 55, 60, 64, 67, 72}, kBrass);
    dsp::add_thump(bus, 1.68, 100.0f, 45.0f, 0.2f, 0.7f);
    dsp::add_noise_burst(bus, noise, 1.68, 5000.0f, 0.6f, 0.25f, 0.15f);
    const Note sparkle{.gain = 0.05f, .wave = Wave::Triangle,
                       .env = {.attack = 0.002f, .decay = 0.2f, .sustain = 0.0f, .release = 0.1f}};
    // Starts 0.06 s after the big chord, so the climbing notes are not buried under its attack.
    add_line(bus, 1.74, 0.07, {{88, 1}, {91, 1}, {96, 1}, {100, 1}, {103, 1}, {108, 4}}, sparkle);
    dsp::echo(bus, 0.2, 0.3f, 0.25f);
    return finish(bus);
}

}  // namespace

namespace {

struct ClipMaker {
    std::string_view name;
    bool loops;
    Pcm (*make)();
};

// A row's position is the clip index that callers hold on to. The loop flag repeats what the clip
// function passes to its bus, and the two must agree, because clip_loops() reads this one and
// Pcm::loops comes from the bus.
constexpr ClipMaker kClips[kClipCount] = {
    {"Hit_Sound", false, hit_sound},
    {"Auto_Sound", true, auto_sound},
    {"BG_Sound", true, background_sound},
    {"Dungeon_Shoot_Sound", false, dungeon_shoot_sound},
    {"Dungeon_Sound", true, dungeon_sound},
    {"Boss_Defeat_Sound_1", false, boss_defeat_1},
    {"Boss_Defeat_Sound_2", false, boss_defeat_2},
    {"Boss_Defeat_Sound_3", false, boss_defeat_3},
};

}  // namespace

// Built from kClips on the first call and kept, so the reference stays valid. The names are views
// of string literals and need no storage of their own.
const std::array<std::string_view, kClipCount>& clip_names() {
    static const std::array<std::string_view, kClipCount> names = [] {
        std::array<std::string_view, kClipCount> n{};
        for (int i = 0; i < kClipCount; ++i) n[size_t(i)] = kClips[i].name;
        return n;
    }();
    return names;
}

// Compares whole names, with case, in table order.
int clip_index(std::string_view name) {
    for (int i = 0; i < kClipCount; ++i)
        if (kClips[i].name == name) return i;
    return -1;
}

bool clip_loops(std::string_view name) {
    const int i = clip_index(name);
    return i >= 0 && kClips[i].loops;
}

// Runs the whole synthesis again on every call, so a caller that plays a clip often should keep
// the result.
Pcm synthesize(std::string_view name) {
    const int i = clip_index(name);
    return i >= 0 ? kClips[i].make() : Pcm{};
}

// The header is 44 bytes. For 5292 samples the data takes 10584 bytes, the image 10628, and the
// RIFF size field reads 10620.
std::vector<uint8_t> wav_bytes(const Pcm& pcm) {
    const uint32_t data_size = uint32_t(pcm.samples.size() * sizeof(int16_t));
    std::vector<uint8_t> out(44 + size_t(data_size));
    size_t at = 0;
    // Writes the low byte first by shifting, so the result does not depend on the host's byte
    // order: 44100 comes out as 44 AC 00 00 in hex.
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out[at++] = uint8_t(v >> (8 * i));
    };
    // Takes four letters plus the terminator, which is not written; a tag of another length does
    // not compile.
    auto tag = [&](const char (&t)[5]) {
        for (int i = 0; i < 4; ++i) out[at++] = uint8_t(t[i]);
    };
    tag("RIFF");
    // Counts what follows this field: the 44 header bytes less the first 8, plus the samples.
    put(36 + data_size, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);               // format chunk size
    put(1, 2);                // PCM
    put(1, 2);                // mono
    put(kSampleRate, 4);
    put(kSampleRate * 2, 4);  // bytes per second
    put(2, 2);                // bytes per frame
    put(16, 2);               // bits per sample
    tag("data");
    put(data_size, 4);
    for (int16_t s : pcm.samples) put(uint16_t(s), 2);
    return out;
}

}  // namespace tr::audio
