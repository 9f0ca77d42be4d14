/*
 * Chooses the sound device so that callers get a usable object either way; a missing mixer is
 * logged once, while sound disabled by request stays unlogged.
 */
#include "render/audio/device.h"

#include "engine/util/log.h"

#if TR_AUDIO_MIXER
#include "render/audio/sdl_audio.h"
#endif

namespace tr::audio {

std::unique_ptr<AudioDevice> make_audio_device(bool enabled) {
    if (!enabled) return std::make_unique<SilentAudio>();
#if TR_AUDIO_MIXER
    return std::make_unique<SdlAudio>();
#else
    Log::once(LogLevel::Warning, "audio:open", "sound off: this build has no sound mixer");
    return std::make_unique<SilentAudio>();
#endif
}

}  // namespace tr::audio
