#include "render/audio/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <cstdio>
#include <string>

#include "engine/util/log.h"
#include "render/audio/synth.h"

namespace tr::audio {
namespace {

constexpr int kMusicChannel = 0;  // reserved: Mix_PlayChannel(-1, ...) never takes it
constexpr int kEffectsGroup = 1;
constexpr int kMusicFadeInMs = 30;   // the loop's first sample is not silence
constexpr int kMusicFadeOutMs = 60;
constexpr int kMusicVolume = 96;     // of 128: effects sit above the tune

std::string sdl_error() {
    const char* e = SDL_GetError();
    return e && *e ? e : "unknown error";
}

// Whether the machine has anything to play sound on: a sound server's socket or an
// ALSA playback device, or a driver the player chose (SDL_AUDIODRIVER). Without one,
// opening the audio would only make the sound libraries print their failures.
bool audio_output_present() {
    if (const char* d = std::getenv("SDL_AUDIODRIVER"); d && *d) return true;
    if (const char* s = std::getenv("PULSE_SERVER"); s && *s) return true;
    std::error_code ec;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run) {
        const std::filesystem::path dir(run);
        for (const char* socket : {"pulse/native", "pipewire-0"})
            if (std::filesystem::exists(dir / socket, ec)) return true;
    }
    for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("pcmC", 0) == 0 && !name.empty() && name.back() == 'p') return true;  // a playback device
    }
    return false;
}

}  // namespace

SdlAudio::SdlAudio() {
    if (!audio_output_present()) {
        Log::once(LogLevel::Info, "audio:open", "sound off: no audio device on this machine");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::once(LogLevel::Warning, "audio:open", "sound off: no audio driver (" + sdl_error() + ")");
        return;
    }
    if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::once(LogLevel::Warning, "audio:open", "sound off: no audio device (" + sdl_error() + ")");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    Mix_AllocateChannels(1 + kEffectChannels);
    Mix_ReserveChannels(1);
    Mix_GroupChannels(1, kEffectChannels, kEffectsGroup);
    Mix_Volume(kMusicChannel, kMusicVolume);
    log_info(std::string("sound on: ") + (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?"));
    tunes_ = std::thread([this] { make_tunes(); });
}

// Pure computation (no SDL call): the main thread turns the bytes into a chunk.
void SdlAudio::make_tunes() {
    for (int i = 0; i < kClipCount; ++i) {
        const std::string_view name = clip_names()[size_t(i)];
        if (!clip_loops(name)) continue;
        {
            std::lock_guard lock(tunes_mutex_);
            if (stop_tunes_) return;
        }
        std::vector<uint8_t> wav = wav_bytes(synthesize(name));
        std::lock_guard lock(tunes_mutex_);
        tune_wav_[size_t(i)] = std::move(wav);
        tune_done_[size_t(i)] = true;
        tune_made_.notify_all();
    }
}

std::vector<uint8_t> SdlAudio::tune_bytes(int index) {
    std::unique_lock lock(tunes_mutex_);
    tune_made_.wait(lock, [&] { return tune_done_[size_t(index)]; });
    return std::move(tune_wav_[size_t(index)]);
}

SdlAudio::~SdlAudio() {
    if (tunes_.joinable()) {
        {
            std::lock_guard lock(tunes_mutex_);
            stop_tunes_ = true;
        }
        tunes_.join();
    }
    if (!open_) return;
    // Chunks may be in use by the mixer thread until every channel is halted.
    Mix_HaltChannel(-1);
    for (Mix_Chunk*& c : chunks_) {
        if (c) Mix_FreeChunk(c);
        c = nullptr;
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::chunk(int index) {
    if (!open_ || index < 0 || index >= kClipCount) return nullptr;
    if (chunks_[size_t(index)]) return chunks_[size_t(index)];
    const std::string_view clip = clip_names()[size_t(index)];
    const auto t0 = std::chrono::steady_clock::now();
    const std::vector<uint8_t> wav = clip_loops(clip) ? tune_bytes(index) : wav_bytes(synthesize(clip));
    // The WAV loader converts to the device's rate, format and channel count.
    Mix_Chunk* c = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (!c) {
        Log::once(LogLevel::Warning, "audio:load:" + std::string(clip),
                  "sound " + std::string(clip) + " could not be loaded (" + sdl_error() + ")");
        return nullptr;
    }
    char line[96];
    std::snprintf(line, sizeof line, "sound %.*s made in %.1f ms", int(clip.size()), clip.data(), ms);
    log_debug(line);
    chunks_[size_t(index)] = c;
    return c;
}

void SdlAudio::play_once(Clip clip) {
    if (!open_ || paused_) return;
    Mix_Chunk* c = chunk(clip_index(clip));
    if (!c) return;
    if (Mix_PlayChannel(-1, c, 0) >= 0) return;
    // Every effect channel is busy: the oldest sound gives way to the newest.
    const int oldest = Mix_GroupOldest(kEffectsGroup);
    if (oldest < 0) return;
    Mix_HaltChannel(oldest);
    Mix_PlayChannel(oldest, c, 0);
}

void SdlAudio::start_music() {
    music_started_ = false;
    if (!open_) return;
    // Cut the old tune now, even while paused, so a resume never replays it.
    Mix_HaltChannel(kMusicChannel);
    if (music_ < 0 || paused_) return;
    Mix_Chunk* c = chunk(music_);
    if (!c) return;
    if (Mix_FadeInChannel(kMusicChannel, c, -1, kMusicFadeInMs) < 0) return;
    music_started_ = true;
}

void SdlAudio::play_music(Clip clip) {
    const int index = clip_index(clip);
    if (index < 0) return;
    if (music_ == index && (music_started_ || paused_)) return;
    music_ = index;
    start_music();
}

void SdlAudio::stop_music() {
    music_ = -1;
    music_started_ = false;
    if (!open_) return;
    // A fade counts wall time, so a paused channel is cut instead of left to
    // fade out (and sound again) when play resumes.
    if (paused_ || Mix_FadeOutChannel(kMusicChannel, kMusicFadeOutMs) == 0) Mix_HaltChannel(kMusicChannel);
}

void SdlAudio::pause_all() {
    if (paused_) return;
    paused_ = true;
    if (open_) Mix_Pause(-1);
}

void SdlAudio::resume_all() {
    if (!paused_) return;
    paused_ = false;
    if (!open_) return;
    Mix_Resume(-1);
    if (music_ >= 0 && !music_started_) start_music();
}

bool SdlAudio::has_music() const { return music_ >= 0; }

std::optional<std::string_view> SdlAudio::music() const {
    if (music_ < 0) return std::nullopt;
    return clip_names()[size_t(music_)];
}

bool SdlAudio::music_playing() const {
    return open_ && Mix_Playing(kMusicChannel) && !Mix_Paused(kMusicChannel);
}

int SdlAudio::effects_playing() const {
    if (!open_) return 0;
    int busy = 0;
    for (int ch = 1; ch <= kEffectChannels; ++ch) busy += Mix_Playing(ch) ? 1 : 0;
    return busy;
}

}  // namespace tr::audio
