// One frame of the chopping screen under load: a new finger lands on the tree every
// frame during the fever (every hit critical, one floating number a frame), with the
// effect pool grown to its steady size. Measures the update phases (input, routines,
// behaviours, tweens) and the draw-list build; the headless cairo draw is measured on
// its own. Budgets: update at most 1 ms, draw list at most 1 ms.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "core/effects.h"
#include "core/player.h"
#include "core/sound_manager.h"
#include "core/ui_manager.h"
#include "engine/core/audio.h"
#include "engine/core/engine.h"
#include "engine/prefs/memory_store.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "render/draw/draw_list.h"
#include "render/draw/draw_list_builder.h"
#include "render/draw/texture_cache.h"
#include "render/backend/headless_backend.h"
#include "engine/prefs/game_stores.h"
#include "engine/prefs/encrypted_store.h"
#include "engine/prefs/plain_store.h"

#include <cstdlib>
#include <filesystem>
#include "shell/game_scene.h"
#include "tests/support/test_services.h"

namespace {

using namespace tr;

constexpr float kDt = 1.f / 30.f;

struct GameFrame {
    test::TestServices services{{.seed = 42}};
    SilentAudio& audio = services.audio;
    Engine engine{services.context()};
    World& world = engine.world();
    render::TextureCache cache;
    render::DrawListBuilder builder{cache, world};
    render::DrawList list;
    int64_t finger = 1;
    Vec2 tree{100, -100};

    GameFrame() {
        Log::set_min_level(LogLevel::Error);
        create_sound_manager(world);
        engine.register_scene("GameScene", 1, &build_game_scene);
        engine.load_scene("GameScene");
        frames(3);
    }
    bool ready() const { return UImanager::Instance && Player::Instance && Cs_ObjectPool::instance; }
    // A finger lands on the tree; the one of the last frame lifts.
    void tap_frame() {
        world.input().finger_up(finger, tree.x, tree.y);
        world.input().finger_down(++finger, tree.x, tree.y);
        engine.begin_frame(kDt);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kDt);
    }
    // The top Earth tree never levels up, so no reward panel stops the taps; the top
    // axe gives the longest numbers.
    void late_game_fever() {
        UImanager& ui = *UImanager::Instance;
        ui.iEnemyLevel = float(UImanager::META_WOOD_COUNT);
        ui.iWeaponLevel = UImanager::META_AXE_COUNT;
        ui.bax_up = true;
        ui.ax_up_end = 1e9f;
    }
};

void BM_GameFrameTapsUpdate(benchmark::State& state) {
    GameFrame g;
    if (!g.ready()) {
        state.SkipWithError("the game scene has no controller, lumberjack or effect pool yet");
        return;
    }
    g.late_game_fever();
    for (int i = 0; i < 60; ++i) {  // two seconds: the pool reaches its steady size
        g.tap_frame();
        g.engine.end_frame();
    }
    const int plays = g.audio.plays;
    for (auto _ : state) {
        g.tap_frame();
        g.engine.end_frame();
    }
    state.counters["nodes"] = double(g.world.node_count());
    // Every hit plays one hit sound: 1 here shows each frame was a hit.
    state.counters["hits_per_frame"] = double(g.audio.plays - plays) / double(state.iterations());
}
BENCHMARK(BM_GameFrameTapsUpdate)->Unit(benchmark::kMicrosecond);

void BM_GameFrameTapsDrawList(benchmark::State& state) {
    GameFrame g;
    if (!g.ready()) {
        state.SkipWithError("the game scene has no controller, lumberjack or effect pool yet");
        return;
    }
    g.late_game_fever();
    for (int i = 0; i < 60; ++i) {
        g.tap_frame();
        g.list.clear();
        g.builder.build(g.list);  // first paints of every sprite and text happen here
        g.engine.end_frame();
    }
    for (auto _ : state) {
        state.PauseTiming();
        g.tap_frame();
        state.ResumeTiming();
        g.list.clear();
        g.builder.build(g.list);
        state.PauseTiming();
        g.engine.end_frame();
        state.ResumeTiming();
    }
    state.counters["items"] = double(g.list.items.size());
}
BENCHMARK(BM_GameFrameTapsDrawList)->Unit(benchmark::kMicrosecond);

// The same frame drawn by the headless cairo backend (budget: 10 ms on one core).
void BM_GameFrameHeadlessDraw(benchmark::State& state) {
    GameFrame g;
    if (!g.ready()) {
        state.SkipWithError("the game scene is not complete");
        return;
    }
    g.late_game_fever();
    render::HeadlessBackend backend;
    for (int i = 0; i < 60; ++i) {
        g.tap_frame();
        g.builder.build(g.list);
        g.engine.end_frame();
    }
    for (auto _ : state) {
        state.PauseTiming();
        g.tap_frame();
        g.builder.build(g.list);
        g.engine.end_frame();
        state.ResumeTiming();
        backend.draw(g.list, g.cache);
    }
    state.counters["items"] = double(g.list.items.size());
}
BENCHMARK(BM_GameFrameHeadlessDraw)->Unit(benchmark::kMillisecond);

// One autosave of the whole game state through the real encrypting store on disk,
// after a few hits changed the points and the gauge (budget: 2 ms).
void BM_Savefuc(benchmark::State& state) {
    char tmpl[] = "/tmp/tr-bench-save-XXXXXX";
    const char* dir = mkdtemp(tmpl);
    if (!dir) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        GameStores stores = open_game_stores(dir);
        test::TestServices services{{.seed = 42}};
        Engine engine{services.context({.prefs = stores.secure.get(), .plain = stores.plain.get()})};
        Log::set_min_level(LogLevel::Error);
        engine.register_scene("GameScene", 1, &build_game_scene);
        engine.load_scene("GameScene");
        for (int i = 0; i < 3; ++i) engine.step(kDt);
        UImanager* ui = UImanager::Instance;
        if (!ui) {
            state.SkipWithError("no game controller");
        } else {
            ui->Savefuc();  // the first save writes every key
            for (auto _ : state) {
                state.PauseTiming();
                for (int i = 0; i < 5; ++i) ui->PointAdd(true);
                state.ResumeTiming();
                ui->Savefuc();
            }
            state.counters["keys"] = double(stores.secure->entries().size());
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_Savefuc)->Unit(benchmark::kMicrosecond);

}  // namespace
