#pragma once
// The real chopping screen with every boost running at once, for checks of the frame
// path (draw-list allocations here, frame costs in bench/): the fever, the Auto run
// and the bird, each with enough units to restart by itself, on the top tree with the
// top axe so the hit numbers are the longest.
#include <memory>
#include <string>

#include "core/effects.h"
#include "core/player.h"
#include "core/ui_manager.h"
#include "engine/core/audio.h"
#include "engine/core/engine.h"
#include "engine/prefs/memory_store.h"
#include "engine/util/analytics.h"
#include "engine/util/clock.h"
#include "engine/util/localization.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "engine/util/resources.h"
#include "engine/util/settings.h"
#include "shell/game_scene.h"

namespace tr::test {

struct BoostedGame {
    static constexpr float kFrame = 1.f / 30.f;
    MemoryStore secure, plain;
    Random random{2024};
    FixedClock clock{LocalDateTime{2024, 5, 1, 12, 0, 0}};
    RecordingAnalytics analytics;
    Localization loc;
    SilentAudio audio;
    Settings settings;
    Resources resources{TR_SOURCE_DATA_DIR};
    Engine engine{Context{.prefs = &secure,
                          .plain = &plain,
                          .random = &random,
                          .clock = &clock,
                          .loc = &loc,
                          .resources = &resources,
                          .analytics = &analytics,
                          .audio = &audio,
                          .settings = &settings}};
    World& world = engine.world();

    BoostedGame() {
        Log::set_min_level(LogLevel::Error);
        loc.load_game_tables(TR_SOURCE_DATA_DIR);
        resources.set_texture_lookup([](std::string_view) { return true; });
        engine.register_scene("GameScene", 1, &build_game_scene);
        engine.load_scene("GameScene");
        engine.step(kFrame);
        complete_scene();
        engine.step(kFrame);
    }
    bool ready() const { return UImanager::Instance && Player::Instance && Cs_ObjectPool::instance; }

    // What the screen needs for the boosts, for as long as the layout does not make
    // it itself: the effect pools, the lumberjack and the boost buttons.
    void complete_scene() {
        UImanager* ui = UImanager::Instance;
        if (!ui) return;
        if (!Cs_ObjectPool::instance)
            build_effect_pools(world, {world.find("EffectAnchor0"), world.find("EffectAnchor1"), world.find("EffectAnchor2")});
        if (!Player::Instance) {
            auto p = std::make_unique<Player>();
            p->Player1 = dynamic_cast<Sprite*>(world.find("Player1"));
            p->Weapon1 = dynamic_cast<Sprite*>(world.find("Weapon1"));
            p->fairyObj = dynamic_cast<Sprite*>(world.find("fairyObj"));
            p->base_eff_candy = world.find("base_eff_candy");
            p->base_eff_gift = world.find("base_eff_gift");
            world.find("PlayerRoot")->attach(std::move(p));
        }
    }

    // Fever, Auto and bird at once, each set to restart itself; `late` puts the game
    // on the top tree (which never levels up, so no reward panel stops the run) with
    // the top axe.
    void start_every_boost(bool late = true) {
        UImanager& ui = *UImanager::Instance;
        if (late) {
            ui.iEnemyLevel = float(UImanager::META_WOOD_COUNT);
            ui.iWeaponLevel = UImanager::META_AXE_COUNT;
        }
        ui.iBBong = ui.iAuto = ui.iHelper = 100000;
        ui.btn_bbong60();
        ui.btn_ax_up();
        ui.btn_auto10();
        ui.btn_auto();
        ui.btn_helper1();
        ui.btn_helper();
    }
    bool every_boost_runs() const {
        const UImanager& ui = *UImanager::Instance;
        return ui.bax_up && ui.burningMode && ui.bBirdHelper;
    }
};

}  // namespace tr::test
