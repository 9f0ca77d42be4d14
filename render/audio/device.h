#pragma once
// Picks the game's sound device: the SDL2_mixer one when sound is enabled and the
// game was built with the mixer, the silent one otherwise (headless runs, builds
// without the mixer such as the arm64 cross build).
#include <memory>

#include "engine/core/audio.h"

namespace tr::audio {

std::unique_ptr<AudioDevice> make_audio_device(bool enabled);

}  // namespace tr::audio
