/*
 * Runs the SDL audio device without sound hardware, once with a driver name SDL cannot open and
 * otherwise with SDL's dummy driver. Each test declares its AudioDriver before the device, because
 * SDL reads the variable when audio starts; locals are destroyed in reverse order, so the device
 * is gone before the old value returns. exercise() pushes the device through repeated and unknown
 * requests and ends with the music stopped, which the checks after it build on.
 */
#include "render/audio/sdl_audio.h"

#include "render/audio/device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace tr::audio {
namespace {

// Picks SDL's audio driver for one test and restores the caller's choice.
class AudioDriver {
public:
    explicit AudioDriver(const char* name) {
        // Copied before setenv, which may invalidate the pointer getenv returned.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) saved_ = old;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        // Empty stands for not set, so a variable that was set but empty is removed as well.
        if (saved_.empty())
            unsetenv("SDL_AUDIODRIVER");
        else
            setenv("SDL_AUDIODRIVER", saved_.c_str(), 1);
    }

private:
    std::string saved_;
};

// Every operation in an order a game can produce, including the odd ones.
void exercise(SdlAudio& a) {
    a.play_once("Hit_Sound");
    a.play_music("BG_Sound");
    a.play_music("BG_Sound");
    a.pause_all();
    a.play_once("Hit_Sound");
    a.pause_all();
    a.resume_all();
    a.resume_all();
    a.play_music("Dungeon_Sound");
    a.play_once("No_Such_Sound");
    a.play_music("No_Such_Sound");
    a.stop_music();
    a.stop_music();
}

TEST(AudioSdl, NoDeviceRunsSilentAndTracksMusic) {
    AudioDriver driver("no-such-driver");
    SdlAudio a;
    EXPECT_FALSE(a.is_open());
    exercise(a);
    EXPECT_FALSE(a.has_music());
    a.play_music("Dungeon_Sound");
    EXPECT_TRUE(a.has_music());
    EXPECT_EQ(a.music(), "Dungeon_Sound");
    EXPECT_FALSE(a.music_playing());
    EXPECT_EQ(a.effects_playing(), 0);
}

TEST(AudioSdl, DummyDevicePlaysPausesAndResumes) {
    AudioDriver driver("dummy");
    SdlAudio a;
    ASSERT_TRUE(a.is_open());
    exercise(a);

    a.play_music("Dungeon_Sound");
    EXPECT_TRUE(a.music_playing());
    a.play_once("Boss_Defeat_Sound_3");  // 3.3 s: still sounding when we look
    EXPECT_EQ(a.effects_playing(), 1);

    a.pause_all();
    EXPECT_FALSE(a.music_playing());
    a.play_once("Boss_Defeat_Sound_3");  // a paused game makes no sound
    // Still 1: the paused clip goes on counting, and the one just asked for is not added.
    EXPECT_EQ(a.effects_playing(), 1);
    // Music chosen while paused waits for the resume.
    a.play_music("BG_Sound");
    EXPECT_EQ(a.music(), "BG_Sound");
    EXPECT_FALSE(a.music_playing());
    a.resume_all();
    EXPECT_TRUE(a.music_playing());

    a.stop_music();
    EXPECT_FALSE(a.has_music());
}

TEST(AudioSdl, BusyChannelsGiveWayToNewSounds) {
    AudioDriver driver("dummy");
    SdlAudio a;
    ASSERT_TRUE(a.is_open());
    a.play_music("Dungeon_Sound");
    // The clip lasts far longer than the loop, so none ends in between and the count must stop at
    // the channel limit.
    for (int i = 0; i < 3 * SdlAudio::kEffectChannels; ++i) a.play_once("Boss_Defeat_Sound_3");
    EXPECT_EQ(a.effects_playing(), SdlAudio::kEffectChannels);
    EXPECT_TRUE(a.music_playing()) << "effects must never take the music channel";
}

TEST(AudioSdl, FactoryHonoursTheSwitch) {
    AudioDriver driver("dummy");
    auto off = make_audio_device(false);
    // A cast to the wrong class gives null, so this checks which device the factory chose.
    EXPECT_NE(dynamic_cast<SilentAudio*>(off.get()), nullptr);
    off.reset();
    auto on = make_audio_device(true);
    EXPECT_NE(dynamic_cast<SdlAudio*>(on.get()), nullptr);
    on->play_music("BG_Sound");
    EXPECT_TRUE(on->has_music());
}

}  // namespace
}  // namespace tr::audio
