#pragma once
// The game's sound clips, synthesised instead of loaded: 16-bit mono PCM at
// 44.1 kHz, the same samples on every run. Each clip is made on its own, so a
// player can make clips lazily on first use.
//
// Levels: every clip peaks at about -6 dBFS. One-shot clips start and end in
// silence (short fades); looping clips are built on a circular timeline, so
// their last sample joins their first without a jump.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/audio.h"

namespace tr::audio {

inline constexpr int kSampleRate = 44100;
inline constexpr float kPeakLevel = 0.5f;  // -6 dBFS, as a fraction of full scale

struct Pcm {
    std::vector<int16_t> samples;  // mono, kSampleRate per second
    bool loops = false;            // built to be repeated end to start
    double seconds() const { return double(samples.size()) / kSampleRate; }
};

// The clips this synthesiser makes, by the game's names: "Hit_Sound", "Auto_Sound",
// "BG_Sound", "Dungeon_Shoot_Sound", "Dungeon_Sound", "Boss_Defeat_Sound_1..3".
inline constexpr int kClipCount = 8;
int clip_index(std::string_view name);  // 0..kClipCount-1, or -1 for an unknown name
const std::array<std::string_view, kClipCount>& clip_names();
bool clip_loops(std::string_view name); // Auto, Background and Dungeon
Pcm synthesize(std::string_view name);  // deterministic; an unknown name gives an empty clip

// A RIFF/WAVE file image of `pcm` (PCM, 16-bit little-endian, mono), for loaders
// that convert to the output device's format.
std::vector<uint8_t> wav_bytes(const Pcm& pcm);

}  // namespace tr::audio
