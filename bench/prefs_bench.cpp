// Cost of the encrypting store at the autosave (every 3 s of play) and at start.
// Budget: one autosave — every stored key set again, a few of them changed, one
// encrypted commit — at most 2 ms. Run on the disk the game saves to: the commit's
// fsync is most of it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/prefs/game_stores.h"
#include "engine/util/log.h"

namespace {

constexpr int kKeys = 700;  // about what a full save holds

struct BenchSave {
    std::string dir;
    BenchSave() {
        const char* base = std::getenv("TMPDIR");
        std::string tmpl = std::string(base && *base ? base : "/tmp") + "/prefs_bench_XXXXXX";
        if (mkdtemp(tmpl.data())) dir = tmpl;
    }
    ~BenchSave() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// Writes the whole key table as the game's save does: 400 ints, 200 floats, 100
// strings; generation g changes the first `changed` keys and leaves the rest.
void write_all(tr::PrefStore& s, int64_t g, int changed) {
    for (int k = 0; k < kKeys; ++k) {
        int64_t v = k < changed ? g * 1000 + k : k;
        std::string key = "key_" + std::to_string(k);
        if (k < 400) s.set_int(key, int32_t(v));
        else if (k < 600) s.set_float(key, float(v) * 0.5f);
        else s.set_string(key, "text value " + std::to_string(v));
    }
}

void autosave(benchmark::State& state, int changed) {
    tr::Log::set_stderr(false);
    BenchSave save;
    auto stores = tr::open_game_stores(save.dir, {.open_plain = false});
    if (!stores.ok()) {
        state.SkipWithError(stores.error.c_str());
        return;
    }
    write_all(*stores.secure, 0, 0);
    stores.secure->flush();
    int64_t g = 1;
    for (auto _ : state) {
        write_all(*stores.secure, g++, changed);
        if (!stores.secure->flush()) state.SkipWithError("flush failed");
    }
}

void BM_AutosaveFewChanged(benchmark::State& state) { autosave(state, 5); }
void BM_AutosaveAllChanged(benchmark::State& state) { autosave(state, kKeys); }

void BM_OpenSave(benchmark::State& state) {
    tr::Log::set_stderr(false);
    BenchSave save;
    {
        auto stores = tr::open_game_stores(save.dir, {.open_plain = false});
        if (!stores.ok()) {
            state.SkipWithError(stores.error.c_str());
            return;
        }
        write_all(*stores.secure, 0, 0);
        stores.secure->flush();
    }
    for (auto _ : state) {
        auto stores = tr::open_game_stores(save.dir);
        benchmark::DoNotOptimize(stores.secure->get_int("key_1"));
    }
}

BENCHMARK(BM_AutosaveFewChanged)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_AutosaveAllChanged)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenSave)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
