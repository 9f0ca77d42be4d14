#pragma once
// The sound device on SDL2_mixer. Clips are synthesised on their first play and
// kept as mixer chunks; one-shots take a free effect channel (stealing the
// oldest when all are busy), the music loops on a channel of its own. The long
// looping clips (the tunes) are synthesised on a thread of their own as soon as the
// device opens, while the window and the first scene are made; a tune asked for
// before it is ready waits only for what is left of it.
//
// Without an audio device (CI, headless, no sound server) it logs once and runs
// silent: every call is accepted and the music state is still tracked, so the
// game cannot tell the difference. One instance at a time, destroyed before
// SDL_Quit; main thread only.
#include <array>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/audio.h"
#include "render/audio/synth.h"

struct Mix_Chunk;

namespace tr::audio {

class SdlAudio final : public AudioDevice {
public:
    SdlAudio();  // opens the default device; never fails (see is_open)
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void play_once(Clip clip) override;   // dropped while paused: a paused game is quiet
    void play_music(Clip clip) override;  // the same clip again keeps playing; starts on resume if paused
    void stop_music() override;
    void pause_all() override;            // effects and music hold their place
    void resume_all() override;
    bool has_music() const override;      // a music clip is set (playing or paused)

    bool is_open() const { return open_; }  // false: running silent
    bool is_paused() const { return paused_; }
    std::optional<std::string_view> music() const;  // the music clip's name, if one is set
    bool music_playing() const;           // the music channel is sounding (not paused)
    int effects_playing() const;          // busy effect channels

    static constexpr int kEffectChannels = 15;

private:
    Mix_Chunk* chunk(int index);  // a clip of the synthesiser, made and loaded on first use
    void start_music();
    void make_tunes();            // the tune thread: WAV bytes of every looping clip
    std::vector<uint8_t> tune_bytes(int index);  // waits for the tune thread's copy

    // Shared with the tune thread (under tunes_mutex_).
    std::mutex tunes_mutex_;
    std::condition_variable tune_made_;
    std::array<std::vector<uint8_t>, size_t(kClipCount)> tune_wav_;
    std::array<bool, size_t(kClipCount)> tune_done_{};
    bool stop_tunes_ = false;
    std::thread tunes_;

    bool open_ = false;
    bool paused_ = false;
    bool music_started_ = false;  // music_ was handed to the mixer (false: waits for resume)
    int music_ = -1;  // clip index of the music, -1 for none
    std::array<Mix_Chunk*, size_t(kClipCount)> chunks_{};
};

}  // namespace tr::audio
