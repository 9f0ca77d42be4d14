#include "shell/dungeon_scene.h"

#include <array>
#include <span>

#include "core/effects.h"
#include "core/game_session.h"
#include "core/scene_module.h"
#include "core/sound_manager.h"
#include "dungeon/dungeon_manager.h"
#include "dungeon/dungeon_run.h"
#include "events/push_gifts.h"
#include "engine/core/world.h"

namespace tr {
namespace {

// The hit numbers rise where the axes strike; the pool's other anchors are unused here.
void build_dungeon_effects(SceneBuild& b) {
    std::array<Node*, 3> anchors{};
    for (int i = 0; i < 3; ++i) {
        auto* a = b.world.create<Panel>("EffectAnchor" + std::to_string(i));
        a->depth = 30;
        anchors[size_t(i)] = a;
    }
    build_effect_pools(b.world, anchors, {.player_damage = 20, .helper_damage = 0, .reward = 0});
}

const SceneModule kDungeonSceneModules[] = {
    {"sound", [](SceneBuild& b) { create_sound_manager(b.world); }},
    {"dungeon_run", build_dungeon_run},
    {"effects", build_dungeon_effects},
    {"push_gifts", build_push_gift_keeper},
};

}  // namespace

void build_dungeon_scene(World& w) {
    game_session(w);
    DungeonManager::ensure(w);  // a run record even when the scene is opened on its own
    SceneBuild b{w, nullptr};
    build_scene(b, kDungeonSceneModules);
    w.create("Cs_Dungeon")->attach(make_cs_dungeon(w));
}

}  // namespace tr
