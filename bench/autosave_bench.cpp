// The autosave on a slow disk: a store whose every commit takes 8 ms (a stand-in for
// a slow or busy disk's sync) under the real game. Waiting for the commit (what the
// autosave did before) costs the frame the whole commit; handing the rows to the
// background writer costs only the copy of the changed rows. Arg 0: wait, 1: background.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "core/ui_manager.h"
#include "engine/core/audio.h"
#include "engine/core/engine.h"
#include "engine/prefs/cached_store.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "shell/game_scene.h"

namespace {

using namespace tr;

class SlowDiskStore final : public CachedStore {
public:
    ~SlowDiskStore() override { stop_background_writer(); }

protected:
    bool commit(const std::vector<Change>&) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(8));
        return true;
    }
};

void BM_AutosaveOnASlowDisk(benchmark::State& state) {
    const bool background = state.range(0) == 1;
    SlowDiskStore store;
    if (background) store.start_background_writer();
    Random random{42};
    SilentAudio audio;
    Log::set_min_level(LogLevel::Error);
    Engine engine{Context{.prefs = &store, .random = &random, .audio = &audio}};
    engine.register_scene("GameScene", 1, &build_game_scene);
    engine.load_scene("GameScene");
    for (int i = 0; i < 3; ++i) engine.step(1.f / 30.f);
    UImanager* ui = UImanager::Instance;
    if (!ui) {
        state.SkipWithError("no game controller");
        return;
    }
    const auto wait = background ? UImanager::SaveWait::Background : UImanager::SaveWait::Commit;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 5; ++i) ui->PointAdd(true);
        state.ResumeTiming();
        ui->Savefuc(wait);
    }
    store.flush();
}
BENCHMARK(BM_AutosaveOnASlowDisk)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
