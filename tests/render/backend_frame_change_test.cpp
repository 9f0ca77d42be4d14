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
        {"a radial fill", [](DrawList& l) { l.poly.push_back({1, 2}); }},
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
// label's text changed in its slot, one turned and scaled at a fractional pixel scale.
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
        partial.draw(before, cache, screen.changed_area(before, cache));
        screen.remember(before, cache);

        DrawList after = before;
        after.items[1].xf.x0 += 37;  // moved over the first sprite's side
        after.items[3].rgba = 0xff8080c0;
        style.text = "12,346";
        cache.text(slot, style);
        const Rect area = screen.changed_area(after, cache);
        EXPECT_GT(area.w, 0) << scale;
        EXPECT_LT(area.w * area.h, 0.9f * kCanvasW * kCanvasH) << "the changed items' places, not the frame";
        partial.draw(after, cache, area);
        whole.draw(after, cache);
        EXPECT_TRUE(same_pixels(partial, whole)) << scale;
    }
}

}  // namespace
}  // namespace tr::render
