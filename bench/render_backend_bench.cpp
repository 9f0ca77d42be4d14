// Cost of drawing one frame without a GPU, and of the texture lookups that build it.
// Budget: a 1280 x 720 frame of 300 alpha-blended sprites of about 96 px and 100
// labels drawn by the headless cairo backend in at most 10 ms on one core; looking
// up the textures of an unchanged frame costs next to nothing and allocates nothing.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "render/art/art.h"
#include "render/backend/headless_backend.h"
#include "render/draw/draw_list.h"
#include "render/draw/texture_cache.h"
#include "render/text/text.h"

namespace {

using namespace tr::render;

constexpr int kSprites = 300;
constexpr int kLabels = 100;

// Centred at (cx, cy), `size` canvas units on its longer side (0 = natural size),
// turned by `degrees`.
DrawItem place(const TextureCache& cache, uint32_t id, float cx, float cy, float size, float degrees,
               uint32_t rgba) {
    const TextureInfo* t = cache.info(id);
    float s = size > 0 ? size / float(std::max(t->width, t->height)) : t->units_w / float(t->width);
    float r = degrees * std::numbers::pi_v<float> / 180;
    float c = std::cos(r) * s, sn = std::sin(r) * s;
    float hw = t->width * 0.5f, hh = t->height * 0.5f;
    DrawItem item;
    item.texture = id;
    item.xf = {c, sn, -sn, c, cx - (c * hw - sn * hh), cy - (sn * hw + c * hh)};
    item.src = {0, 0, float(t->width), float(t->height)};
    item.rgba = rgba;
    return item;
}

// Sprite names whose natural size is about 96 units on the longer side.
std::vector<std::string> sprites_near_96() {
    std::vector<std::string> near, all = tr::art::all_names();
    for (const std::string& n : all)
        if (auto size = tr::art::size_of(n); size && std::max(size->w, size->h) >= 64 && std::max(size->w, size->h) <= 140)
            near.push_back(n);
    return near.empty() ? all : near;
}

// A busy game frame: a background, 300 sprites at fractional positions (a tenth
// pulsing in scale, a tenth turning, a fifth faded, a few dimmed) and 100 outlined
// labels of numbers and words. `all_turned` turns every sprite: the worst case.
struct Frame {
    TextureCache cache;
    DrawList list;
    std::vector<std::string> names;
    std::vector<uint32_t> slots;
    std::vector<TextStyle> styles;

    explicit Frame(bool all_turned = false) {
        std::vector<std::string> pool = sprites_near_96();
        for (int i = 0; i < kSprites && !pool.empty(); ++i) names.push_back(pool[size_t(i * 7) % pool.size()]);
        cairo_surface_t* bg = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1280, 720);
        cairo_t* cr = cairo_create(bg);
        cairo_set_source_rgb(cr, 0.3, 0.55, 0.8);
        cairo_paint(cr);
        cairo_destroy(cr);
        uint32_t bg_id = cache.adopt(bg, 1280, 720);
        list.items.push_back(place(cache, bg_id, 640, 360, 0, 0, 0xffffffff));
        for (int i = 0; i < int(names.size()); ++i) {
            uint32_t id = cache.sprite(names[size_t(i)]);
            const TextureInfo* t = cache.info(id);
            float size = i % 10 == 1 ? 1.2f * float(std::max(t->width, t->height)) : 0;
            float turn = all_turned || i % 10 == 2 ? float(i % 40 - 20) : 0;
            uint32_t rgba = i % 5 == 0 ? 0xffffffb0 : i % 17 == 0 ? 0x808080ff : 0xffffffff;
            list.items.push_back(place(cache, id, 48.3f + float((i * 53) % 1184), 48.6f + float((i * 29) % 624),
                                       size, turn, rgba));
        }
        for (int i = 0; i < kLabels; ++i) {
            slots.push_back(cache.new_text_slot());
            styles.push_back({.text = i % 2 ? std::to_string(1000 + i * 977) : "[ffff00]LV.[-]" + std::to_string(i),
                              .size = 26,
                              .outline = 2});
            cache.text(slots.back(), styles.back());
            list.items.push_back(place(cache, slots.back(), 64.0f + float((i * 127) % 1150),
                                       30.0f + float((i * 71) % 660), 0, 0, 0xffffffff));
        }
    }
};

// Arg 0: game mix, bilinear (the budget). 1: game mix, cairo's GOOD filter.
// 2: every sprite turned, bilinear.
void BM_HeadlessDraw(benchmark::State& state) {
    Frame frame(state.range(0) == 2);
    HeadlessBackend backend({.smooth = state.range(0) == 1});
    for (auto _ : state) {
        backend.draw(frame.list, frame.cache);
        benchmark::DoNotOptimize(backend.image());
    }
    const char* labels[] = {"game mix, BILINEAR", "game mix, GOOD", "all turned, BILINEAR"};
    state.SetLabel(labels[state.range(0)]);
    state.counters["items"] = double(frame.list.items.size());
}
BENCHMARK(BM_HeadlessDraw)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The builder's side of an unchanged frame: every sprite by name, every label's slot
// compared with its last style.
void BM_TextureLookupUnchangedFrame(benchmark::State& state) {
    Frame frame;
    for (auto _ : state) {
        uint32_t sum = 0;
        for (const std::string& n : frame.names) sum += frame.cache.sprite(n);
        for (size_t i = 0; i < frame.slots.size(); ++i) sum += frame.cache.text(frame.slots[i], frame.styles[i]);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["renders"] = double(frame.cache.stats().text_renders);
}
BENCHMARK(BM_TextureLookupUnchangedFrame)->Unit(benchmark::kMicrosecond);

// One label changing every frame (a timer) through the texture cache.
void BM_TextRerender(benchmark::State& state) {
    TextureCache cache;
    uint32_t slot = cache.new_text_slot();
    TextStyle style{.text = "00:00", .size = 32, .outline = 2};
    int n = 0;
    for (auto _ : state) {
        style.text = std::to_string(n++ % 6000);
        benchmark::DoNotOptimize(cache.text(slot, style));
    }
}
BENCHMARK(BM_TextRerender)->Unit(benchmark::kMicrosecond);

}  // namespace

// The wood counter (size 32, outline 3) changing every frame, composed from cached
// glyphs; arg 1: a new look's first text, which renders its whole glyph set once.
void BM_CounterCompose(benchmark::State& state) {
    TextureCache cache;
    uint32_t slot = cache.new_text_slot();
    TextStyle style{.text = "0", .size = 32, .outline = 3};
    cache.text(slot, style);
    int64_t n = 1'234'567;
    uint32_t colour = 0;
    for (auto _ : state) {
        if (state.range(0) == 1) style.rgba = 0xff000000u | ++colour;  // another look each time
        style.text = std::to_string(n++);
        benchmark::DoNotOptimize(cache.text(slot, style));
    }
    state.SetLabel(state.range(0) ? "new look" : "counter");
}
BENCHMARK(BM_CounterCompose)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
