// The tower's costs: reading the 1,000-stage table, filling the lobby's 20 pages when
// the game scene starts, one frame of the game scene with the lobby open or closed, and
// one frame of the battle with a swing every frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/cs_connect.h"
#include "engine/core/engine.h"
#include "engine/util/log.h"
#include "shell/scenes.h"
#include "tests/support/test_services.h"
#include "tower/cs_csv_reader.h"
#include "tower/cs_toi.h"
#include "tower/cs_toi_scene.h"

namespace {

using namespace tr;

constexpr float kDt = 1.f / 30.f;

struct TowerBench {
    test::TestServices services{{.seed = 42, .game_data = true, .resources_dir = TR_SOURCE_DATA_DIR}};
    Engine engine{services.context()};
    TowerBench() {
        Log::set_min_level(LogLevel::Error);
        register_scenes(engine);
        engine.load_scene("GameScene");
        frames(3);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kDt);
    }
};

void BM_ToITableParse(benchmark::State& state) {
    Resources res(TR_SOURCE_DATA_DIR);
    const std::string* text = res.text("ToI_DB");
    if (!text) {
        state.SkipWithError("no stage table");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(Cs_CSVReader::Parse(*text));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text->size()));
}
BENCHMARK(BM_ToITableParse)->Unit(benchmark::kMillisecond);

// What the lobby does when the game scene starts: the table read and 1,000 entries set.
void BM_ToILobbyInitialize(benchmark::State& state) {
    TowerBench b;
    Cs_ToI* toi = Cs_ToI::Instance;
    if (!toi) {
        state.SkipWithError("no tower lobby");
        return;
    }
    for (auto _ : state) toi->Initialize();
}
BENCHMARK(BM_ToILobbyInitialize)->Unit(benchmark::kMillisecond);

void BM_GameFrameLobby(benchmark::State& state) {
    TowerBench b;
    Cs_ToI* toi = Cs_ToI::Instance;
    if (!toi) {
        state.SkipWithError("no tower lobby");
        return;
    }
    if (state.range(0)) toi->OpenPanel(false);
    b.frames(60);
    for (auto _ : state) b.engine.step(kDt);
}
BENCHMARK(BM_GameFrameLobby)->Arg(0)->Arg(1)->ArgName("lobby_open")->Unit(benchmark::kMicrosecond);

void BM_ToIBattleFrameSwinging(benchmark::State& state) {
    TowerBench b;
    Cs_Connect* c = Cs_Connect::instance;
    if (!c) {
        state.SkipWithError("no run record");
        return;
    }
    ToIStageInfo s;
    s.inLv = 1000;
    s.inTime = 1'000'000;
    s.inMonsterCount = 1;
    s.lstMonsterInfo = {{INT64_MAX, "ToI_Tree10"}};
    s.stBGSpriteName = "ToIBG";
    c->CurrentStageInfo = std::make_shared<const ToIStageInfo>(s);
    c->CurrentPlayerInfo = std::make_shared<const ToIPlayer>(ToIPlayer{166, 0, 2'000'000});
    b.engine.load_scene("ToIScene");
    b.frames(3);
    World& w = b.engine.world();
    int64_t finger = 1;
    w.input().finger_down(finger, 120, -100);
    b.frames(60);  // started, the effect pool warm
    for (auto _ : state) {
        w.input().finger_up(finger, 120, -100);
        w.input().finger_down(++finger, 120, -100);
        b.engine.step(kDt);
    }
}
BENCHMARK(BM_ToIBattleFrameSwinging)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The whole game scene built and started, 20 pages of the lobby included.
void BM_GameSceneStart(benchmark::State& state) {
    TowerBench b;
    for (auto _ : state) {
        b.engine.load_scene("GameScene");
        b.frames(3);
    }
    state.counters["nodes"] = double(b.engine.world().node_count());
}
BENCHMARK(BM_GameSceneStart)->Unit(benchmark::kMillisecond);

}  // namespace
