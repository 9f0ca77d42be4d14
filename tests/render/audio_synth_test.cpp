#include "render/audio/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ostream>

namespace tr::audio {
namespace {

struct ClipCase {
    Clip clip;
    double min_seconds, max_seconds;
};

void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.clip; }

// Lengths the game relies on: the Auto clip is replayed every 1.2 s, the music
// loops, the victory jingles grow with the boss.
constexpr ClipCase kClips[] = {
    {"Hit_Sound", 0.10, 0.15},          {"Auto_Sound", 1.2, 1.2},
    {"BG_Sound", 16.0, 24.0},   {"Dungeon_Shoot_Sound", 0.2, 0.6},
    {"Dungeon_Sound", 7.5, 8.5},        {"Boss_Defeat_Sound_1", 0.8, 2.0},
    {"Boss_Defeat_Sound_2", 1.5, 3.0},    {"Boss_Defeat_Sound_3", 2.5, 4.5},
};

double rms(const std::vector<int16_t>& s) {
    double sum = 0;
    for (int16_t v : s) sum += double(v) * v;
    return std::sqrt(sum / double(s.size())) / 32768.0;
}

// How sharply the waveform bends at each sample: a click is a spike here.
int bend(const std::vector<int16_t>& s, size_t i) {
    const size_t n = s.size();
    return std::abs(s[(i + 1) % n] - 2 * s[i % n] + s[(i + n - 1) % n]);
}

class AudioSynthClips : public ::testing::TestWithParam<ClipCase> {};

TEST_P(AudioSynthClips, LengthLevelAndEdges) {
    const ClipCase& c = GetParam();
    const Pcm pcm = synthesize(c.clip);
    SCOPED_TRACE(std::string(c.clip));
    ASSERT_FALSE(pcm.samples.empty());
    EXPECT_GE(pcm.seconds(), c.min_seconds - 1e-3);
    EXPECT_LE(pcm.seconds(), c.max_seconds + 1e-3);
    EXPECT_EQ(pcm.loops, clip_loops(c.clip));

    // Peaks near -6 dBFS, nothing touches full scale, and it is clearly audible.
    int peak = 0;
    for (int16_t v : pcm.samples) peak = std::max(peak, std::abs(int(v)));
    const double peak_db = 20 * std::log10(peak / 32768.0);
    EXPECT_NEAR(peak_db, -6.0, 0.5);
    EXPECT_GT(20 * std::log10(rms(pcm.samples)), -30.0);

    const auto& s = pcm.samples;
    const size_t n = s.size();
    if (pcm.loops) {
        // Played end to start, the join bends no harder than 99 % of the clip does.
        std::vector<int> bends(n);
        for (size_t i = 0; i < n; ++i) bends[i] = bend(s, i);
        const int seam = std::max({bends[n - 2], bends[n - 1], bends[0], bends[1]});
        std::nth_element(bends.begin(), bends.begin() + long(n * 99 / 100), bends.end());
        EXPECT_LE(seam, bends[n * 99 / 100]) << "loop seam from " << s.back() << " to " << s.front();
    } else {
        // One-shots fade in and out: no click when they start or end.
        EXPECT_LE(std::abs(s.front()), 64);
        EXPECT_LE(std::abs(s.back()), 64);
    }
}

INSTANTIATE_TEST_SUITE_P(All, AudioSynthClips, ::testing::ValuesIn(kClips),
                         [](const auto& p) { return std::string(p.param.clip); });

TEST(AudioSynth, SameSamplesEveryRunAndClipsDiffer) {
    const Pcm a = synthesize("Dungeon_Sound");
    const Pcm b = synthesize("Dungeon_Sound");
    EXPECT_EQ(a.samples, b.samples);
    const Pcm j1 = synthesize("Boss_Defeat_Sound_1");
    const Pcm j3 = synthesize("Boss_Defeat_Sound_3");
    EXPECT_LT(j1.seconds(), j3.seconds());
    EXPECT_TRUE(synthesize("No_Such_Sound").samples.empty());
}

TEST(AudioSynth, HitIsFrontLoaded) {
    // A chop is a transient: most of its energy is in the first half.
    const Pcm pcm = synthesize("Hit_Sound");
    const size_t half = pcm.samples.size() / 2;
    double early = 0, late = 0;
    for (size_t i = 0; i < pcm.samples.size(); ++i)
        (i < half ? early : late) += double(pcm.samples[i]) * pcm.samples[i];
    EXPECT_GT(early, 5 * late);
}

TEST(AudioSynth, WavImageHeaderAndData) {
    Pcm pcm;
    pcm.samples = {0, 1, -1, 32767, -32768};
    const std::vector<uint8_t> wav = wav_bytes(pcm);
    ASSERT_EQ(wav.size(), 44u + 10u);
    EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
    EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0);
    auto u32 = [&](size_t at) {
        return uint32_t(wav[at]) | uint32_t(wav[at + 1]) << 8 | uint32_t(wav[at + 2]) << 16 |
               uint32_t(wav[at + 3]) << 24;
    };
    EXPECT_EQ(u32(4), 36u + 10u);          // RIFF size
    EXPECT_EQ(u32(24), uint32_t(kSampleRate));
    EXPECT_EQ(wav[22], 1);                 // mono
    EXPECT_EQ(wav[34], 16);                // bits per sample
    EXPECT_EQ(std::memcmp(wav.data() + 36, "data", 4), 0);
    EXPECT_EQ(u32(40), 10u);
    // Little-endian samples: -32768 is 00 80.
    EXPECT_EQ(wav[52], 0x00);
    EXPECT_EQ(wav[53], 0x80);
    EXPECT_EQ(wav[46], 0x01);
}

}  // namespace
}  // namespace tr::audio
