/*
 * Puts a recording device in place of the real one and checks which clips and music the sound
 * manager asks for. The manager reads the stored switches when it is created, so a test that needs
 * particular settings writes them first. It lives under the persistent root, and a later copy has
 * to give way to the first. The pause tests follow the device's paused and music_on flags, which
 * change independently of each other.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/sound_manager.h"
#include "engine/core/engine.h"
#include "engine/prefs/memory_store.h"
#include "tests/support/test_services.h"

using namespace tr;

namespace {

// Records what the game asks of the sound device.
struct RecordingAudio final : AudioDevice {
    std::vector<Clip> once;
    bool music_on = false, paused = false;
    Clip music;
    void play_once(Clip c) override {
        if (!paused) once.push_back(c);  // a paused device is quiet, like the mixer's
    }
    void play_music(Clip c) override {
        music = c;
        music_on = true;
    }
    void stop_music() override { music_on = false; }
    // Pausing leaves music_on alone, so has_music still reports true for music that is merely
    // paused. Only stop_music clears it.
    void pause_all() override { paused = true; }
    void resume_all() override { paused = false; }
    bool has_music() const override { return music_on; }
};

// The engine's context takes the address of audio, so audio and services have to be declared
// before the engine.
struct SoundFixture {
    test::TestServices services;
    MemoryStore& prefs = services.secure;
    RecordingAudio audio;
    Engine engine{services.context({.audio = &audio})};
    World& world = engine.world();
};

}  // namespace

TEST(SoundManager, StoredSwitchesDecideMusicAndEffects) {
    struct Case {
        int bg, fx;  // stored values, 1 = off
        bool music, hit;
    };
    for (Case c : {Case{0, 0, true, true}, Case{1, 0, false, true}, Case{0, 1, true, false}, Case{1, 1, false, false}}) {
        SoundFixture f;
        f.prefs.set_int("Load_BG_State", c.bg);
        f.prefs.set_int("Load_Effect_State", c.fx);
        SoundManager* s = create_sound_manager(f.world);
        ASSERT_NE(s, nullptr);
        // The stored value and the field run opposite ways: 0 in the store means on, and BG_State
        // is true when the music is on.
        EXPECT_EQ(s->BG_State, c.bg == 0);
        EXPECT_EQ(f.audio.music_on, c.music) << "bg " << c.bg << " fx " << c.fx;
        if (c.music) {
            EXPECT_EQ(f.audio.music, Clip("BG_Sound"));
        }
        s->Hit_Sound_Play();
        EXPECT_EQ(!f.audio.once.empty(), c.hit) << "bg " << c.bg << " fx " << c.fx;
    }
}

TEST(SoundManager, ClipsPerOperationAndBossLevelsOutsideRangeAreSilent) {
    SoundFixture f;
    SoundManager* s = create_sound_manager(f.world);
    s->Hit_Sound_Play();
    s->Auto_Sound_Play();
    s->Shoot_Sound_Play();
    // Five levels leave three clips in the list. A level outside the range is skipped, because
    // pulling it to the nearest boss would add a repeated clip.
    for (int lv : {-1, 0, 1, 2, 3}) s->Boss_Defeat_Sound_Play(lv);
    EXPECT_EQ(f.audio.once, (std::vector<Clip>{"Hit_Sound", "Auto_Sound", "Dungeon_Shoot_Sound", "Boss_Defeat_Sound_1",
                                               "Boss_Defeat_Sound_2", "Boss_Defeat_Sound_3"}));
}

TEST(SoundManager, FirstInstanceSurvivesSceneChangesAndLaterOnesDestroyThemselves) {
    SoundFixture f;
    SoundManager* first = create_sound_manager(f.world);
    f.engine.step(1 / 30.f);
    f.world.replace_scene_root();
    EXPECT_EQ(SoundManager::Instance, first);
    // The call returns the surviving manager, not the one just made. The extra node removes itself
    // in the following frame, so the children are counted only after that step.
    EXPECT_EQ(create_sound_manager(f.world), first);
    f.engine.step(1 / 30.f);
    EXPECT_EQ(SoundManager::Instance, first);
    int found = 0;
    for (Node* n : f.world.persistent_root()->children()) found += n->name() == "SoundManager";
    EXPECT_EQ(found, 1) << "the second sound player must have destroyed its node";
}

TEST(SoundManager, ResumingWithMusicOffDropsTheMusicButEffectsSoundAgain) {
    SoundFixture f;
    SoundManager* s = create_sound_manager(f.world);
    s->Pause_Sound(true);
    EXPECT_TRUE(f.audio.paused);
    // The switch changes while the device is paused, so it takes effect at the resume, which has
    // to stop the music and still wake the device for effects.
    s->BG_State = false;  // the player switched the music off in the lobby meanwhile
    s->Pause_Sound(false);
    EXPECT_FALSE(f.audio.music_on);
    EXPECT_FALSE(f.audio.paused);
    s->Hit_Sound_Play();
    EXPECT_EQ(f.audio.once.size(), 1u);

    // The music was stopped above, so waking the device is not enough: Pause_Sound(false) has to
    // call play_music again for music_on to become true.
    s->BG_State = true;
    s->Pause_Sound(true);
    s->Pause_Sound(false);
    EXPECT_TRUE(f.audio.music_on) << "music on: the game music plays again";
}
