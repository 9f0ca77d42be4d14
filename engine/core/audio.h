#pragma once
// The sound device as the game sees it: clips named by the game ("Hit_Sound") played
// once, one music clip that loops. Implementations: SDL2_mixer (render/audio, which
// makes the clips it knows by name) and a silent one. An unknown name plays nothing.
#include <string_view>

namespace tr {

using Clip = std::string_view;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void play_once(Clip clip) = 0;          // one-shot effect
    virtual void play_music(Clip clip) = 0;         // loops until stopped
    virtual void stop_music() = 0;
    virtual void pause_all() = 0;
    virtual void resume_all() = 0;
    virtual bool has_music() const = 0;
};

// No device: every call is silently accepted (CI, headless runs, tests).
class SilentAudio final : public AudioDevice {
public:
    void play_once(Clip) override { ++plays; }
    void play_music(Clip) override { music = true; }
    void stop_music() override { music = false; }
    void pause_all() override { paused = true; }
    void resume_all() override { paused = false; }
    bool has_music() const override { return music; }
    int plays = 0;
    bool music = false, paused = false;
};

}  // namespace tr
