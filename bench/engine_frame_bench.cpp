// Frame cost of the engine itself: a scene of 2,000 nodes with 200 running tweens and
// routines, stepped headless; and building the draw list of 300 sprites and 100 labels.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/engine.h"
#include "render/draw/draw_list_builder.h"
#include "render/draw/texture_cache.h"

namespace {

using namespace tr;

struct Spinner : Behaviour {
    // Never finishes, so the load stays constant. At 1/30 s a frame, a 0.1 s wait wakes it about
    // every third frame.
    Routine pulse() {
        for (;;) {
            co_await wait_seconds(0.1f);
            node().rotation.z += 3;
        }
    }
};

// Makes one extra group node per 20 sprites: 2,000 sprites come with 100 groups, 2,100 nodes
// created in all. The first `animated` sprites get one tween and one routine each.
void build_scene(World& w, int nodes, int animated) {
    Node* parent = nullptr;
    for (int i = 0; i < nodes; ++i) {
        // True at i = 0, so parent is set before the first sprite needs it.
        if (i % 20 == 0) parent = w.create("group" + std::to_string(i));
        auto* s = w.create<Sprite>("n" + std::to_string(i), parent);
        s->set_sprite(i % 2 ? "icon/wood" : "icon/sam");
        // Forty columns 30 apart; i / 40 is integer division and gives the row. Sprite 85 is in
        // column 5, row 2, at (-450, -322).
        s->set_position(float(i % 40) * 30 - 600, float(i / 40) * 14 - 350);
        if (i < animated) {
            // Starts from the position set just above, so the placing must come first. PingPong
            // keeps the tween running however many iterations are timed.
            play_tween(s, {.kind = TweenKind::Position, .from = s->position,
                           .to = {s->position.x + 40, s->position.y, 0}, .seconds = 1.5f,
                           .style = TweenStyle::PingPong});
            auto* b = s->add<Spinner>();
            b->start_routine(b->pulse());
        }
    }
}

void BM_EngineFrame2000Nodes200Animated(benchmark::State& state) {
    Engine e;
    build_scene(e.world(), 2000, 200);
    for (auto _ : state) e.step(1.0f / 30);
    state.counters["nodes"] = double(e.world().node_count());
}
BENCHMARK(BM_EngineFrame2000Nodes200Animated)->Unit(benchmark::kMicrosecond);

// The scene is built once and never stepped, so the loop times rebuilding the list for unchanged
// content.
void BM_DrawListBuild300Sprites100Labels(benchmark::State& state) {
    Engine e;
    World& w = e.world();
    const char* names[] = {"item12", "item80", "icon/wood", "icon/sam", "ui/button_green@96x96", "candy_03"};
    for (int i = 0; i < 300; ++i) {
        auto* s = w.create<Sprite>("s" + std::to_string(i));
        s->set_sprite(names[i % 6]);
        s->set_position(float(i % 20) * 60 - 600, float(i / 20) * 45 - 330);
        s->rotation.z = float(i);
        s->set_alpha(0.8f);
    }
    for (int i = 0; i < 100; ++i) {
        auto* l = w.create<Label>("l" + std::to_string(i));
        // Each label gets its own text, from +0 up to +122166, so no two share a string.
        l->set_text("[ffcc00]+" + std::to_string(i * 1234) + "[-] wood");
        l->set_position(float(i % 10) * 120 - 600, float(i / 10) * 60 - 300);
    }
    render::TextureCache cache;
    render::DrawListBuilder builder(cache, w);
    render::DrawList list;
    builder.build(list);  // paints and renders once, as the first frame of a scene does
    for (auto _ : state) {
        builder.build(list);
        // Keeps the compiler from dropping the build as unused work.
        benchmark::DoNotOptimize(list.items.data());
    }
    state.counters["items"] = double(list.items.size());
}
BENCHMARK(BM_DrawListBuild300Sprites100Labels)->Unit(benchmark::kMicrosecond);

}  // namespace
