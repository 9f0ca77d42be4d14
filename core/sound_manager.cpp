/*
 * Routes effects and music to the engine's audio device, each gated by its own on/off switch.
 * Awake registers the instance first, then loads both switches, then starts the music; after that,
 * scenes call the play methods and Pause_Sound. Without a device these calls do nothing.
 */
#include "core/sound_manager.h"

#include "engine/prefs/migrate.h"
#include "engine/prefs/pref_store.h"

namespace tr {

SoundManager* SoundManager::Instance = nullptr;

SoundManager* SoundManager::find(World& world) {
    if (Instance) return Instance;
    Node* n = world.find("SoundManager");
    return n ? n->get<SoundManager>() : nullptr;
}

SoundManager::~SoundManager() {
    // The check matters when a duplicate dies: it must not clear the pointer to the surviving
    // player.
    if (Instance == this) Instance = nullptr;
}

void SoundManager::on_destroy() {
    if (Instance == this) Instance = nullptr;
}

AudioDevice* SoundManager::audio() const { return ctx().audio; }

namespace {
// The lobby's sound options store 0 for on and 1 for off.
bool stored_switch_on(Context& c, const char* key) {
    if (!c.prefs) return true;
    int v = c.plain ? migrate_int(*c.plain, *c.prefs, key, 0) : c.prefs->get_int(key, 0);
    // Only 1 means off, so a missing key (default 0) or a stray 2 counts as on.
    return v != 1;
}
}  // namespace

void SoundManager::awake() {
    if (!claim_instance(Instance, this)) return;
    node().keep_across_scenes();
    BG_State = stored_switch_on(ctx(), "Load_BG_State");
    Effect_State = stored_switch_on(ctx(), "Load_Effect_State");
    // Must follow the switch reads, since Play_Music tests BG_State, which is true until loaded.
    if (BG_State) Play_Music(BG_Sound);
}

void SoundManager::play_effect(Clip clip) {
    AudioDevice* a = audio();
    if (Effect_State && a) a->play_once(clip);
}

void SoundManager::Hit_Sound_Play() { play_effect(Hit_Sound); }
void SoundManager::Auto_Sound_Play() { play_effect(Auto_Sound); }
void SoundManager::Shoot_Sound_Play() { play_effect(Dungeon_Shoot_Sound); }

void SoundManager::Boss_Defeat_Sound_Play(int lv) {
    // lv counts from 0 but the clip names from 1: lv 2 plays Boss_Defeat_Sound_3, and lv 3 is
    // silent.
    switch (lv) {
        case 0: play_effect(Boss_Defeat_Sound_1); break;
        case 1: play_effect(Boss_Defeat_Sound_2); break;
        case 2: play_effect(Boss_Defeat_Sound_3); break;
        default: break;
    }
}

void SoundManager::Pause_Sound(bool OnOff) {
    AudioDevice* a = audio();
    if (!a) return;
    if (OnOff) {
        if (a->has_music() || Effect_State) a->pause_all();
        return;
    }
    if (BG_State) {
        // Music already loaded is kept, so a scene's own clip isn't replaced by BG_Sound.
        if (!a->has_music()) a->play_music(BG_Sound);
    } else {
        a->stop_music();
    }
    // A device left paused would drop every later one-shot, so it always resumes.
    a->resume_all();
}

void SoundManager::Play_Music(Clip clip) {
    AudioDevice* a = audio();
    // With music off the requested clip is not remembered for later.
    if (BG_State && a) a->play_music(clip);
}

void SoundManager::Stop_Music() {
    if (AudioDevice* a = audio()) a->stop_music();
}

SoundManager* create_sound_manager(World& world) {
    Node* n = world.create("SoundManager");
    auto* s = n->add<SoundManager>();
    return SoundManager::Instance ? SoundManager::Instance : s;
}

}  // namespace tr
