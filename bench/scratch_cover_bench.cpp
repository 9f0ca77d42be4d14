// The scratch card's cover while a finger rubs it: each frame a disc is erased and the
// draw list is built, which makes the cover's masked picture again; against the same
// frame with the cover untouched (the masked picture reused). Budget: a rubbing frame's
// draw list in at most 1 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/erase_mask.h"
#include "engine/util/log.h"
#include "render/art/art.h"
#include "render/draw/draw_list.h"
#include "render/draw/draw_list_builder.h"
#include "render/draw/texture_cache.h"
#include "tests/support/test_services.h"

namespace {

using namespace tr;

struct CoverFrame {
    test::TestServices services{{.seed = 3}};
    Engine engine{services.context()};
    World& world = engine.world();
    render::TextureCache cache;
    render::DrawListBuilder builder{cache, world};
    render::DrawList list;
    std::shared_ptr<EraseMask> mask = std::make_shared<EraseMask>(60, 30);
    Sprite* cover = nullptr;
    float x = 0;

    CoverFrame() {
        Log::set_min_level(LogLevel::Error);
        services.resources.set_size_lookup(&art::size_lookup);
        cover = world.create<Sprite>("ScratchCover0");
        cover->set_sprite("Scratch_Cover");
        cover->size = {470, 270};
        cover->erase_mask = mask;
        builder.build(list);
    }
    // Every call changes the mask, as a moving finger does (a fresh cover once a
    // sweep finds nothing left to rub).
    void rub() {
        x = x >= 60 ? 0 : x + 1.5f;
        const float y = 15 + 10 * float(int(x) % 3 - 1);
        if (!mask->erase_disc(x, y, 3.3f)) {
            mask->cover();
            mask->erase_disc(x, y, 3.3f);
        }
    }
};

void BM_ScratchCover_Rubbing(benchmark::State& state) {
    CoverFrame f;
    for (auto _ : state) {
        f.rub();
        f.list.clear();
        f.builder.build(f.list);
        benchmark::DoNotOptimize(f.list.items.data());
    }
}
BENCHMARK(BM_ScratchCover_Rubbing);

void BM_ScratchCover_Untouched(benchmark::State& state) {
    CoverFrame f;
    for (auto _ : state) {
        f.list.clear();
        f.builder.build(f.list);
        benchmark::DoNotOptimize(f.list.items.data());
    }
}
BENCHMARK(BM_ScratchCover_Untouched);

}  // namespace
