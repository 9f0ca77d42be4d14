#include "shell/toi_scene.h"

#include <memory>

#include "core/game_session.h"
#include "core/scene_module.h"
#include "core/sound_manager.h"
#include "engine/core/world.h"
#include "events/push_gifts.h"
#include "store/ad_manager.h"
#include "tower/cs_toi_scene.h"
#include "tower/toi_battle_parts.h"

namespace tr {
namespace {

// The tower battle, part by part (later parts draw above earlier ones at equal depth).
const SceneModule kToISceneModules[] = {
    {"background", build_toi_background},
    {"tree", build_toi_tree},
    {"fighter", build_toi_fighter},
    {"effects", build_toi_effects},
    {"top_bar", build_toi_top_bar},
    {"start_prompt", build_toi_start_prompt},
    {"panels", build_toi_panels, wire_toi_panels},
    {"loading_page", build_toi_loading_page},
    {"toast", build_toi_toast},
    // The clear panel's reward video goes through the one ad controller.
    {"ads", build_ads, wire_ads},
    {"sound", [](SceneBuild& b) { create_sound_manager(b.world); }},
    {"push_gifts", build_push_gift_keeper},
};

}  // namespace

void build_toi_scene(World& w) {
    game_session(w);
    auto controller = std::make_unique<Cs_ToIScene>();
    toi_scene_being_built() = controller.get();
    SceneBuild b{w, nullptr};
    build_scene(b, kToISceneModules);
    toi_scene_being_built() = nullptr;
    // Space, Enter and a gamepad's A swing at the tree.
    w.input().set_action_point(120, -50);
    w.create("Cs_ToIScene")->attach(std::move(controller));
}

}  // namespace tr
