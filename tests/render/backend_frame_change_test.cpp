#include "render/draw/frame_change.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstring>

#include "render/art/art.h"
#include "render/backend/headless_backend.h"
#include "render/draw/texture_cache.h"
#include "render/text/text.h"

namespace tr::render {
namespace {

// A still frame is recognised as the picture on the screen; any change of an item, a
// clip, a fill polygon or the texels behind an unchanged item (a label's new text in
// its own slot) is a new picture, and so is every frame after the screen lost it.
TEST(FrameChange, OnlyAStillFrameOverUnchangedTexelsIsTheSame) {
    TextureCache cache;
    const uint32_t slot = cache.new_text_slot();
    TextStyle style{.text = "Wood 12"};
    cache.text(slot, style);
    DrawList list;
    list.items.push_back({.texture = slot, .src = {0, 0, 40, 20}});
    list.items.push_back({.texture = slot, .xf = {.x0 = 100}, .clip = 0});
    list.clips.push_back({0, 0, 640, 360});

    FrameChange screen;
    EXPECT_TRUE(screen.differs(list, cache)) << "nothing is on the screen yet";
    screen.remember(list, cache);
    EXPECT_FALSE(screen.differs(list, cache));

    struct Case {
        const char* what;
        void (*change)(DrawList&);
    };
    const Case cases[] = {
        {"a moved item", [](DrawList& l) { l.items[1].xf.x0 += 1; }},
        {"a faded item", [](DrawList& l) { l.items[0].rgba = 0xffffff80; }},
        {"a cut fill", [](DrawList& l) { l.items[0].src.w = 20; }},
        {"a new clip", [](DrawList& l) { l.clips[0].h = 100; }},
        {"one more item", [](DrawList& l) { l.items.push_back(l.items[0]); }},
        {"a radial fill", [](DrawList& l) {
             l.poly = {{0, 0}, {10, 0}, {0, 10}};
             l.items[0].poly_count = 3;
         }},
        {"an item taken out", [](DrawList& l) { l.items.erase(l.items.begin()); }},
    };
    for (const Case& c : cases) {
        DrawList changed = list;
        c.change(changed);
        EXPECT_TRUE(screen.differs(changed, cache)) << c.what;
    }

    style.text = "Wood 13";
    cache.text(slot, style);
    EXPECT_TRUE(screen.differs(list, cache)) << "the same slot holds a new text";
    screen.remember(list, cache);
    EXPECT_FALSE(screen.differs(list, cache));
    screen.forget();
    EXPECT_TRUE(screen.differs(list, cache)) << "the window was uncovered";
}

// Changes close together make one rectangle, distant ones stay apart, and past the
// limit the rectangle that grows least takes a new one; nothing outside the canvas
// counts.
TEST(FrameChange, DamageKeepsAFewRectanglesAroundTheChanges) {
    Damage d;
    d.add({100, 100, 50, 50});
    d.add({160, 110, 20, 20});  // 10 px away: the same place
    d.add({900, 600, 30, 30});
    d.add({-50, -50, 20, 20});  // outside
    d.add({1270, 710, 40, 40});  // cut to the canvas
    ASSERT_EQ(d.count, 3);
    EXPECT_FLOAT_EQ(d.rects[0].w, 80);
    EXPECT_FLOAT_EQ(d.rects[2].w, 10);
    for (int i = 0; i < 20; ++i) d.add({float(i) * 60, 300, 10, 10});
    EXPECT_LE(d.count, Damage::kMax);
    for (int i = 0; i < d.count; ++i)
        for (int j = i + 1; j < d.count; ++j) EXPECT_FALSE(overlaps(d.rects[size_t(i)], d.rects[size_t(j)]));
    d.add({0, 0, float(kCanvasW), float(kCanvasH)});
    EXPECT_EQ(d.count, 1);
    EXPECT_FLOAT_EQ(d.area(), float(kCanvasW) * kCanvasH);
}

bool same_pixels(const HeadlessBackend& a, const HeadlessBackend& b) {
    cairo_surface_t* x = a.image();
    cairo_surface_t* y = b.image();
    const int h = cairo_image_surface_get_height(x), w = cairo_image_surface_get_width(x);
    const int sx = cairo_image_surface_get_stride(x), sy = cairo_image_surface_get_stride(y);
    for (int row = 0; row < h; ++row)
        if (std::memcmp(cairo_image_surface_get_data(x) + row * sx, cairo_image_surface_get_data(y) + row * sy,
                        size_t(w) * 4) != 0)
            return false;
    return true;
}

// Drawing only the changed area over the last picture gives, pixel for pixel, the
// picture of drawing the new frame whole: a sprite moved (its old place is cleared), a
// label's text changed in its slot, one turned and faded, one new between them, at a
// fractional pixel scale too.
TEST(FrameChange, DrawingTheChangedAreaGivesTheWholeFramesPicture) {
    for (float scale : {1.0f, 0.75f}) {
        TextureCache cache(scale);
        const std::vector<std::string> names = art::all_names();
        ASSERT_GE(names.size(), 3u);
        const uint32_t a = cache.sprite(names[0]), b = cache.sprite(names[1]);
        const uint32_t slot = cache.new_text_slot();
        TextStyle style{.text = "12,345"};
        cache.text(slot, style);
        auto item = [&](uint32_t tex, float x, float y) {
            const TextureInfo* t = cache.info(tex);
            return DrawItem{.texture = tex, .xf = {.xx = 1 / scale, .yy = 1 / scale, .x0 = x, .y0 = y},
                            .src = {0, 0, float(t->width), float(t->height)}};
        };
        DrawList before;
        before.items = {item(a, 100, 100), item(b, 400, 300), item(slot, 600, 50), item(b, 900, 500)};
        before.items[3].xf = {.xx = 0.8f, .yx = 0.6f, .xy = -0.6f, .yy = 0.8f, .x0 = 900.5f, .y0 = 500.25f};

        HeadlessBackend partial({.pixel_scale = scale}), whole({.pixel_scale = scale});
        FrameChange screen;
        partial.draw(before, cache, screen.changed(before, cache));
        screen.remember(before, cache);

        DrawList after = before;
        after.items[1].xf.x0 += 37;  // moved over the first sprite's side
        after.items[3].rgba = 0xff8080c0;
        after.items.insert(after.items.begin() + 2, item(a, 700, 420));  // a new number between
        style.text = "12,346";
        cache.text(slot, style);
        const Damage changed = screen.changed(after, cache);
        EXPECT_GE(changed.count, 2) << "the label apart from the sprites: " << scale;
        EXPECT_LT(changed.area(), 0.5f * kCanvasW * kCanvasH) << "the changed items' places, not the frame";
        partial.draw(after, cache, changed);
        whole.draw(after, cache);
        EXPECT_TRUE(same_pixels(partial, whole)) << scale;
    }
}

}  // namespace
}  // namespace tr::render
