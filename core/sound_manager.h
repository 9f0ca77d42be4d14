#pragma once
// The sound player: one for the whole application, surviving scene changes. It plays
// the game's clips on the engine's audio device ("Hit_source": the music as its clip,
// every effect as a one-shot) under two switches, music (BG_State) and effects
// (Effect_State). The first SoundManager becomes the instance; a later one destroys
// its own node.
#include "engine/core/audio.h"
#include "engine/core/world.h"

namespace tr {

class SoundManager : public Behaviour {
public:
    static SoundManager* Instance;  // the first sound player made, or null
    // The instance, looked up in the world when none has registered (null if none).
    static SoundManager* find(World& world);

    bool BG_State = true;      // music on
    bool Effect_State = true;  // sound effects on

    static constexpr Clip Hit_Sound = "Hit_Sound", Auto_Sound = "Auto_Sound", BG_Sound = "BG_Sound",
                          Dungeon_Shoot_Sound = "Dungeon_Shoot_Sound", Dungeon_Sound = "Dungeon_Sound",
                          Boss_Defeat_Sound_1 = "Boss_Defeat_Sound_1", Boss_Defeat_Sound_2 = "Boss_Defeat_Sound_2",
                          Boss_Defeat_Sound_3 = "Boss_Defeat_Sound_3";

    // Effects: played once, only while Effect_State is on.
    void Hit_Sound_Play();
    void Auto_Sound_Play();
    void Shoot_Sound_Play();             // dungeon
    void Boss_Defeat_Sound_Play(int lv);  // dungeon; 0, 1, 2 pick the clip, other values nothing
    // true: pauses the source when it holds music or effects are on. false: music back
    // on when BG_State, else the music clip is dropped; effects sound again either way.
    void Pause_Sound(bool OnOff);
    // Puts `clip` on the music source and plays it when BG_State is on (scene music).
    void Play_Music(Clip clip);
    void Stop_Music();

    // Reads the stored switches "Load_BG_State" / "Load_Effect_State" (1 = off),
    // keeps the node across scenes and starts the game music when music is on.
    void awake() override;
    void on_destroy() override;
    ~SoundManager() override;

private:
    void play_effect(Clip clip);
    AudioDevice* audio() const;
};

// Makes the "SoundManager" node and its behaviour; when an instance already exists
// the new one destroys itself and the existing one is returned.
SoundManager* create_sound_manager(World& world);

}  // namespace tr
