// The SDL_Renderer path (here SDL's software renderer drawing into a surface, which
// needs no display) against the cairo path on the same draw lists.
#include <SDL.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "render/art/art.h"
#include "render/backend/headless_backend.h"
#include "render/backend/sdl_draw.h"
#include "render/draw/texture_cache.h"
#include "render/text/text.h"
#include "tests/render/backend_test_util.h"

namespace tr::render {
namespace {

class SoftwareTarget {
public:
    SoftwareTarget() {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kCanvasW, kCanvasH, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    }
    ~SoftwareTarget() {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    SDL_Renderer* renderer() const { return renderer_; }
    void clear() {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    uint32_t pixel(int x, int y) const {  // 0x00RRGGBB
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch);
        return row[x] & 0xffffff;
    }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

uint32_t cairo_pixel(const HeadlessBackend& b, int x, int y) { return b.pixel(x, y) >> 8; }

// Differences per channel, in 0..255 steps, of the two frames averaged over 16 x 16
// blocks: averaging cancels what legitimately differs (nearest against bilinear
// sampling, antialiased against hard edges) and keeps what does not (a sprite
// missing, misplaced, mis-tinted or unclipped changes whole blocks).
struct Difference {
    double mean = 0, worst = 0;
};
Difference block_difference(const HeadlessBackend& cairo_side, const SoftwareTarget& sdl_side) {
    constexpr int kBlock = 16;
    Difference d;
    int blocks = 0;
    for (int by = 0; by < kCanvasH; by += kBlock)
        for (int bx = 0; bx < kCanvasW; bx += kBlock) {
            int sum[2][3] = {};
            for (int y = by; y < by + kBlock; ++y)
                for (int x = bx; x < bx + kBlock; ++x) {
                    uint32_t p[2] = {cairo_pixel(cairo_side, x, y), sdl_side.pixel(x, y)};
                    for (int side = 0; side < 2; ++side)
                        for (int c = 0; c < 3; ++c) sum[side][c] += int(p[side] >> (16 - 8 * c) & 0xff);
                }
            for (int c = 0; c < 3; ++c) {
                double diff = std::abs(sum[0][c] - sum[1][c]) / double(kBlock * kBlock);
                d.mean += diff;
                d.worst = std::max(d.worst, diff);
            }
            ++blocks;
        }
    d.mean /= 3.0 * blocks;
    return d;
}

// Sprite drawn centred at (cx, cy), scaled and turned (degrees).
DrawItem sprite_item(const TextureCache& cache, uint32_t id, float cx, float cy, float scale, float degrees,
                     uint32_t rgba = 0xffffffff) {
    const TextureInfo* t = cache.info(id);
    float s = scale * t->units_w / float(t->width);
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

// A frame shaped like the game's: a background, sprites turned, scaled, faded and
// tinted, outlined labels, a scroll view's clip and a radial gauge.
void build_scene(TextureCache& cache, DrawList& list) {
    cairo_surface_t* bg = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 320, 180);
    cairo_t* cr = cairo_create(bg);
    cairo_pattern_t* grad = cairo_pattern_create_linear(0, 0, 0, 180);
    cairo_pattern_add_color_stop_rgb(grad, 0, 0.45, 0.7, 0.95);
    cairo_pattern_add_color_stop_rgb(grad, 1, 0.2, 0.5, 0.2);
    cairo_set_source(cr, grad);
    cairo_paint(cr);
    cairo_pattern_destroy(grad);
    cairo_destroy(cr);
    uint32_t bg_id = cache.adopt(bg, 1280, 720);
    list.items.push_back(test::quad(cache, bg_id, {0, 0, 1280, 720}));

    std::vector<std::string> names = art::all_names();
    ASSERT_FALSE(names.empty());
    for (int i = 0; i < 40; ++i) {
        uint32_t id = cache.sprite(names[size_t(i * 37) % names.size()]);
        const TextureInfo* t = cache.info(id);
        float fit = 96.0f / std::max(t->units_w, t->units_h);
        uint32_t rgba = i % 7 == 3 ? 0x000000ff : i % 7 == 5 ? 0x808080ff : i % 5 == 1 ? 0xffffff99 : 0xffffffff;
        list.items.push_back(sprite_item(cache, id, 80.0f + float(i % 10) * 120, 90.0f + float(i / 10) * 150, fit,
                                         float((i * 23) % 60 - 30), rgba));
    }
    list.clips.push_back({200, 560, 400, 100});
    for (int i = 0; i < 6; ++i) {
        uint32_t id = cache.sprite(names[size_t(i * 11 + 5) % names.size()]);
        const TextureInfo* t = cache.info(id);
        DrawItem item = sprite_item(cache, id, 180.0f + float(i) * 90, 610, 90.0f / std::max(t->units_w, t->units_h), 0);
        item.clip = 0;
        list.items.push_back(item);
    }
    uint32_t gauge = test::solid_texture(cache, 64, 64, 0xffd040ff);
    DrawItem radial = test::quad(cache, gauge, {900, 560, 128, 128});
    radial.poly_first = uint16_t(list.poly.size());
    list.poly.push_back({32, 32});
    for (int k = 0; k <= 24; ++k) {  // 270 degrees of the circle, clockwise from the top
        float a = float(k) / 24 * 1.5f * std::numbers::pi_v<float>;
        list.poly.push_back({32 + 32 * std::sin(a), 32 - 32 * std::cos(a)});
    }
    radial.poly_count = uint16_t(list.poly.size() - radial.poly_first);
    list.items.push_back(radial);

    const char* texts[] = {"12,345,678", "[ffff00]LV.[-]27", "도끼 강화", "斧を強化", "Лесоруб", "Tiếng Việt"};
    for (int i = 0; i < 6; ++i) {
        uint32_t slot = cache.new_text_slot();
        cache.text(slot, {.text = texts[i], .size = 32, .outline = 2});
        list.items.push_back(sprite_item(cache, slot, 150.0f + float(i) * 200, 520, 1, 0));
    }
}

TEST(SdlDraw, SoftwareRendererMatchesTheCairoBackend) {
    TextureCache cache;
    DrawList list;
    build_scene(cache, list);
    HeadlessBackend cairo_side;
    cairo_side.draw(list, cache);
    SoftwareTarget sdl_side;
    ASSERT_NE(sdl_side.renderer(), nullptr) << SDL_GetError();
    sdl_side.clear();
    SdlDrawer drawer(sdl_side.renderer());
    drawer.draw(list, cache, {});
    EXPECT_FALSE(drawer.premultiplied());  // the software renderer has no custom blend modes

    Difference diff = block_difference(cairo_side, sdl_side);
    RecordProperty("mean_difference", std::to_string(diff.mean));
    RecordProperty("worst_block_difference", std::to_string(diff.worst));
    if (const char* dir = std::getenv("TR_RENDER_DUMP")) {  // look at both sides
        cairo_side.write_png(std::string(dir) + "/compare_cairo.png");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kCanvasW, kCanvasH, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_RenderReadPixels(sdl_side.renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch);
        SDL_SaveBMP(s, (std::string(dir) + "/compare_sdl.bmp").c_str());
        SDL_FreeSurface(s);
        std::printf("block difference: mean %.3f, worst %.1f\n", diff.mean, diff.worst);
    }

    // Measured on this scene: mean 0.5, worst block 21 (nearest sampling moves a
    // dark outline by up to a texel of an upscaled sprite). Faults measured for
    // comparison: one sprite missing 88, tint ignored 233, clip ignored 76, alpha
    // ignored 82, radial fill drawn whole 201. The worst block is the sharp test; the
    // mean only guards against a frame that is off everywhere.
    EXPECT_LT(diff.worst, 45);
    EXPECT_LT(diff.mean, 1.0);

    // Spot checks where the two must agree closely: inside the radial gauge, in its
    // missing quarter, where the scroll view's clip cuts a sprite.
    for (auto [x, y] : {std::pair{990, 650}, {950, 610}, {190, 625}}) {
        uint32_t a = cairo_pixel(cairo_side, x, y), b = sdl_side.pixel(x, y);
        for (int shift : {16, 8, 0})
            EXPECT_NEAR(int(a >> shift & 0xff), int(b >> shift & 0xff), 12) << x << "," << y;
    }
}

TEST(SdlDraw, UploadsOncePerGenerationAndFreesWhatTheCacheDropped) {
    TextureCache cache;
    SoftwareTarget target;
    ASSERT_NE(target.renderer(), nullptr) << SDL_GetError();
    SdlDrawer drawer(target.renderer());
    uint32_t red = test::solid_texture(cache, 16, 16, 0xff0000ff);
    uint32_t slot = cache.new_text_slot();
    cache.text(slot, {.text = "99"});
    DrawList list;
    list.items = {test::quad(cache, red, {0, 0, 64, 64}), test::quad(cache, slot, {100, 0, 64, 64}),
                  test::quad(cache, red, {200, 0, 64, 64})};
    for (int frame = 0; frame < 3; ++frame) drawer.draw(list, cache, {});
    EXPECT_EQ(drawer.stats().uploads, 2u);
    EXPECT_EQ(drawer.stats().resident, 2u);
    EXPECT_EQ(drawer.stats().draw_calls, 3u);  // one per change of texture

    cache.text(slot, {.text = "100"});
    drawer.draw(list, cache, {});
    EXPECT_EQ(drawer.stats().uploads, 3u);

    cache.release_text_slot(slot);
    list.items.pop_back();
    list.items.pop_back();
    drawer.draw(list, cache, {});
    EXPECT_EQ(drawer.stats().resident, 1u);
    EXPECT_EQ(target.pixel(32, 32), 0xff0000u);
}

TEST(SdlDraw, EmptyClipHidesItsItemsAndNothingLeavesTheCanvas) {
    TextureCache cache;
    SoftwareTarget target;
    ASSERT_NE(target.renderer(), nullptr) << SDL_GetError();
    SdlDrawer drawer(target.renderer());
    uint32_t red = test::solid_texture(cache, 16, 16, 0xff0000ff);
    DrawList list;
    list.clips.push_back({100, 100, 0, 50});  // a scroll view scrolled shut
    DrawItem hidden = test::quad(cache, red, {100, 100, 64, 64});
    hidden.clip = 0;
    list.items.push_back(hidden);
    // The viewport of a 1280 x 1080 window (canvas 180 px down); a tall item reaches
    // past the canvas's top edge, where the bar above it must stay black.
    list.items.push_back(test::quad(cache, red, {600, -200, 64, 1100}));
    target.clear();
    drawer.draw(list, cache, letterbox(1280, 1080));
    EXPECT_EQ(target.pixel(110, 110 + 180), 0u);
    EXPECT_EQ(target.pixel(620, 200), 0xff0000u);
    EXPECT_EQ(target.pixel(620, 79), 0u);  // canvas y -101: on the bar
}

}  // namespace
}  // namespace tr::render
