// One hour of game time on the chopping screen with the Auto boost re-used by itself
// (enough units for the whole hour), simulated without drawing: 108,000 frames of
// 1/30 s, each a hit with its floating number, label updates and level-up check, plus
// the autosave every 3 s. Budget: under 2 s. Reports the hits made and the runs bought.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "core/auto_run.h"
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
#include "tests/support/test_services.h"

namespace tr {
namespace {

constexpr float kFrame = 1.f / 30.f;
constexpr int kHourFrames = 3600 * 30;
constexpr int kUnits = 400;  // 10 s runs for one unit each: 360 runs in the hour

int64_t g_hits = 0;

// Counts every frame of the run the lumberjack's frame step hands over.
void counted_run_frame(Player& p) {
    ++g_hits;
    SkillBruning(p);
}

struct HeadlessGame {
    test::TestServices services{{.seed = 2024, .resources_dir = TR_SOURCE_DATA_DIR}};
    RecordingAnalytics& analytics = services.analytics;
    Localization& loc = services.loc;
    Engine engine{services.context()};

    HeadlessGame() {
        loc.load_game_tables(TR_SOURCE_DATA_DIR);
        engine.register_scene("GameScene", 1, &build_game_scene);
        engine.load_scene("GameScene");
        engine.step(kFrame);
        complete_scene();
        engine.step(kFrame);
        engine.step(kFrame);
    }

    // What the screen needs for an Auto run, for as long as the layout does not
    // make it itself: the effect pools and the lumberjack (the boosts are a module of
    // the scene).
    void complete_scene() {
        World& w = engine.world();
        if (!Cs_ObjectPool::instance)
            build_effect_pools(w, {w.find("EffectAnchor0"), w.find("EffectAnchor1"), w.find("EffectAnchor2")});
        if (!Player::Instance) {
            auto p = std::make_unique<Player>();
            p->Player1 = dynamic_cast<Sprite*>(w.find("Player1"));
            p->Weapon1 = dynamic_cast<Sprite*>(w.find("Weapon1"));
            p->fairyObj = dynamic_cast<Sprite*>(w.find("fairyObj"));
            p->base_eff_candy = w.find("base_eff_candy");
            p->base_eff_gift = w.find("base_eff_gift");
            w.find("PlayerRoot")->attach(std::move(p));
        }
    }
};

void BM_AutoRunHour(benchmark::State& state) {
    Log::set_stderr(false);
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<HeadlessGame>();
        UImanager& ui = *UImanager::Instance;
        Player::Instance->auto_run_step = &counted_run_frame;
        ui.iAuto = kUnits;
        ui.btn_auto10();
        ui.btn_auto();  // auto-use on
        g_hits = 0;
        state.ResumeTiming();

        for (int f = 0; f < kHourFrames; ++f) game->engine.step(kFrame);

        state.PauseTiming();
        if (!ui.burningMode || !ui.Auto_use_Auto) state.SkipWithError("the Auto run stopped before the hour ended");
        state.counters["hits"] = double(g_hits);
        state.counters["runs"] = double(game->analytics.count("btn_auto_1"));
        state.counters["units_left"] = double(ui.iAuto);
        state.counters["earth_level"] = double(ui.iEnemyLevel);
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AutoRunHour)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace tr
