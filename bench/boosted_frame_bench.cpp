// The draw-list build of a frame whose texts change every frame: the fever, the Auto
// run and the bird all run (the wood counter, the gauge and the boost timers change
// with every hit, a hit number pops up every frame). Each frame's build is timed on
// its own: the median, p99 and worst of the frames, and the heap allocations of the
// worst frame and how many frames allocated at all. Budget: p99 at most 0.3 ms, no allocation in a steady frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/alloc_count.h"
#include "render/draw/draw_list.h"
#include "render/draw/draw_list_builder.h"
#include "render/draw/texture_cache.h"
#include "tests/frame/boosted_game.h"

namespace {

using tr::test::BoostedGame;

// Arg 0: first tree, first axe. 1: top tree, top axe (the longest numbers).
void BM_BoostedFrameDrawList(benchmark::State& state) {
    BoostedGame g;
    if (!g.ready()) {
        state.SkipWithError("the game scene is not complete");
        return;
    }
    tr::render::TextureCache cache;
    tr::render::DrawListBuilder builder(cache, g.world);
    tr::render::DrawList list;
    g.start_every_boost(state.range(0) == 1);
    for (int i = 0; i < 300; ++i) {  // ten seconds: pools and pictures at their steady size
        g.engine.begin_frame(BoostedGame::kFrame);
        builder.build(list);
        g.engine.end_frame();
    }
    if (!g.every_boost_runs()) {
        state.SkipWithError("a boost did not start");
        return;
    }
    std::vector<double> us;
    us.reserve(1 << 16);
    uint64_t worst_allocs = 0, allocating_frames = 0;
    for (auto _ : state) {
        g.engine.begin_frame(BoostedGame::kFrame);
        tr::bench::arm_allocation_count();
        auto t0 = std::chrono::steady_clock::now();
        builder.build(list);
        auto t1 = std::chrono::steady_clock::now();
        uint64_t allocs = tr::bench::disarm_allocation_count();
        g.engine.end_frame();
        double s = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(s);
        if (us.size() < us.capacity()) us.push_back(s * 1e6);
        worst_allocs = std::max(worst_allocs, allocs);
        allocating_frames += allocs > 0;
    }
    std::sort(us.begin(), us.end());
    auto at = [&](double q) { return us.empty() ? 0.0 : us[std::min(us.size() - 1, size_t(q * double(us.size())))]; };
    state.counters["p50_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = us.empty() ? 0.0 : us.back();
    state.counters["allocs_worst"] = double(worst_allocs);
    // Frames that allocated at all: first paints of a new tree's sprites are expected
    // (a level-up on the first tree), nothing else.
    state.counters["allocating_frames"] = double(allocating_frames);
    state.counters["items"] = double(list.items.size());
    state.SetLabel(state.range(0) ? "top tree, top axe" : "first tree");
}
BENCHMARK(BM_BoostedFrameDrawList)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
