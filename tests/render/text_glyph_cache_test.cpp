#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "render/draw/texture_cache.h"
#include "render/text/glyph_cache.h"
#include "render/text/text.h"

namespace tr::render {
namespace {

uint32_t texel(cairo_surface_t* s, int x, int y) {
    cairo_surface_flush(s);
    if (x < 0 || y < 0 || x >= cairo_image_surface_get_width(s) || y >= cairo_image_surface_get_height(s)) return 0;
    return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s))[x];
}

// Mean difference of the alpha channels of two pictures laid over each other by
// their centres, as a share of full coverage; the best of the placements a texel
// apart, since an odd and an even size cannot share a centre exactly.
double alpha_difference(cairo_surface_t* a, int aw, int ah, cairo_surface_t* b, int bw, int bh) {
    int w = std::max(aw, bw) + 2, h = std::max(ah, bh) + 2;
    double best = 1;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            int ax = (w - aw) / 2, ay = (h - ah) / 2, bx = (w - bw) / 2 + dx, by = (h - bh) / 2 + dy;
            double sum = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    bool in_a = x >= ax && y >= ay && x - ax < aw && y - ay < ah;
                    bool in_b = x >= bx && y >= by && x - bx < bw && y - by < bh;
                    int pa = in_a ? int(texel(a, x - ax, y - ay) >> 24) : 0;
                    int pb = in_b ? int(texel(b, x - bx, y - by) >> 24) : 0;
                    sum += std::abs(pa - pb);
                }
            best = std::min(best, sum / (255.0 * w * h));
        }
    return best;
}

// A composed number looks like the same text laid out and stroked in full: the same
// box (the label's measured size) and the same ink, for outlines, colours, scales,
// alignment inside a wrap width and a fit box it fits.
TEST(GlyphCache, ComposedNumbersMatchTheFullRenderer) {
    struct Case {
        TextStyle style;
        float scale;
    } cases[] = {
        {{.text = "1,234,567", .size = 32, .outline = 3}, 1.f},
        {{.text = "+98.5%", .size = 26, .rgba = 0xffd040ff, .outline = 2}, 1.5f},
        {{.text = "12:05", .size = 24, .outline = 0}, 2.f},
        {{.text = "x3", .size = 40, .bold = false, .outline = 1}, 1.f},
        {{.text = "1.0E+30", .size = 20, .outline = 2, .outline_rgba = 0x000000ff}, 1.25f},
        {{.text = "42", .size = 28, .align = TextStyle::Right, .max_width = 200, .outline = 2}, 1.f},
        {{.text = "9,999", .size = 30, .fit_w = 200, .fit_h = 60, .min_size = 14, .outline = 2}, 2.f},  // fits its box
        {{.text = "[ff2020]+171,312[-]", .size = 40, .outline = 3}, 1.f},  // a critical hit
        {{.text = "\xC3\x97" "3", .size = 24, .outline = 2}, 1.f},          // a multiplier
    };
    GlyphCache glyphs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style.text);
        ASSERT_TRUE(GlyphCache::handles(c.style));
        TextMetrics m;
        cairo_surface_t* full = render_text(c.style, c.scale, m);
        int fw = cairo_image_surface_get_width(full), fh = cairo_image_surface_get_height(full);
        cairo_surface_t* composed = nullptr;
        ComposedText out;
        ASSERT_TRUE(glyphs.compose(c.style, c.scale, composed, out));
        EXPECT_NEAR(out.width, fw, 2);
        EXPECT_NEAR(out.height, fh, 2);
        EXPECT_LT(alpha_difference(full, fw, fh, composed, out.width, out.height), 0.02);
        cairo_surface_destroy(full);
        cairo_surface_destroy(composed);
    }
}

TEST(GlyphCache, OnlyPlainNumberStylesAreHandled) {
    EXPECT_TRUE(GlyphCache::handles({.text = "0123456789.,+-%:/x E\xC3\x97"}));
    EXPECT_TRUE(GlyphCache::handles({.text = "[ff0000]12[-]"}));
    for (const char* text : {"", "Lv.5", "[ff0000]12[-]34", "12\n34", "１２", "1 234 €", "\xC3"})
        EXPECT_FALSE(GlyphCache::handles({.text = text})) << text;

    // A number wider than its wrap width would wrap: the full renderer draws it.
    GlyphCache glyphs;
    cairo_surface_t* s = nullptr;
    ComposedText out;
    EXPECT_FALSE(glyphs.compose({.text = "123,456,789", .size = 28, .max_width = 40}, 1.f, s, out));
    EXPECT_EQ(s, nullptr);
}

// A counter that changes every frame keeps its picture: no new surface, texels of a
// longer text earlier are cleared, and each glyph is rendered once per look.
TEST(GlyphCache, ChangingCounterReusesItsPictureAndGlyphs) {
    GlyphCache glyphs;
    cairo_surface_t* s = nullptr;
    ComposedText out;
    ASSERT_TRUE(glyphs.compose({.text = "888,888", .size = 32, .outline = 3}, 1.f, s, out));
    cairo_surface_t* first = s;
    ASSERT_TRUE(glyphs.compose({.text = "1", .size = 32, .outline = 3}, 1.f, s, out));
    EXPECT_EQ(s, first);
    int cap_w = cairo_image_surface_get_width(s), cap_h = cairo_image_surface_get_height(s);
    for (int y = 0; y < cap_h; ++y)
        for (int x = out.width; x < cap_w; ++x) ASSERT_EQ(texel(s, x, y), 0u) << x << "," << y;
    size_t pictures = glyphs.glyph_pictures();
    for (int n = 0; n < 200; ++n) ASSERT_TRUE(glyphs.compose({.text = std::to_string(n % 100), .size = 32, .outline = 3}, 1.f, s, out));
    EXPECT_EQ(s, first);
    EXPECT_LE(glyphs.glyph_pictures(), pictures + 10 * 4) << "digits at four pen phases at most";
    cairo_surface_destroy(s);
}

// A number too wide for its box shrinks into it, to within a few percent of the size
// the full renderer picks (which also kerns the line); only the size drawn gets its
// glyphs rendered, however far the text shrinks.
TEST(GlyphCache, ShrinkingRendersOnlyTheSizeDrawn) {
    for (float scale : {1.f, 2.f}) {
        TextStyle style{.text = "123,456,789", .size = 48, .fit_w = 180, .fit_h = 70, .min_size = 12, .outline = 2};
        TextMetrics m;
        cairo_surface_t* full = render_text(style, scale, m);
        cairo_surface_destroy(full);
        GlyphCache glyphs;
        cairo_surface_t* s = nullptr;
        ComposedText out;
        ASSERT_TRUE(glyphs.compose(style, scale, s, out));
        const int pad = 2 * (2 * int(scale) + 1) + 1;
        EXPECT_LE(out.width, int(180 * scale) + pad);
        EXPECT_NEAR(float(out.height) / scale, m.units_h, m.units_h * 0.05f);
        cairo_surface_destroy(s);
    }
    GlyphCache glyphs;
    cairo_surface_t* s = nullptr;
    ComposedText out;
    ASSERT_TRUE(glyphs.compose({.text = "0"}, 1.f, s, out));
    const size_t one_look = glyphs.glyph_pictures();
    cairo_surface_t* first = s;
    ASSERT_TRUE(glyphs.compose({.text = "1,234,567,890", .size = 40, .fit_w = 90, .fit_h = 60, .min_size = 8}, 1.f, s, out));
    if (s != first) cairo_surface_destroy(first);
    EXPECT_EQ(glyphs.glyph_pictures(), 2 * one_look);
    EXPECT_LE(out.width, 90 + 2 * 2);  // the box and the outline's padding
    cairo_surface_destroy(s);
}

// Through the texture cache: number labels are composed, not laid out; a label that
// turns from a number into a word and back is served right both ways.
TEST(GlyphCache, TextureCacheComposesNumbersAndRendersWords) {
    TextureCache cache;
    uint32_t slot = cache.new_text_slot();
    TextStyle style{.text = "100", .size = 32, .outline = 3};
    for (int n = 100; n < 160; ++n) {
        style.text = std::to_string(n);
        cache.text(slot, style);
    }
    EXPECT_EQ(cache.stats().text_renders, 0u);
    EXPECT_EQ(cache.stats().text_composes, 60u);
    const TextureInfo* info = cache.info(slot);
    ASSERT_NE(info, nullptr);
    EXPECT_FLOAT_EQ(info->units_w, float(info->width));
    uint32_t gen = info->generation;

    style.text = "MAX";
    cache.text(slot, style);
    EXPECT_EQ(cache.stats().text_renders, 1u);
    EXPECT_NE(cache.info(slot)->generation, gen);
    style.text = "7";
    cache.text(slot, style);
    EXPECT_EQ(cache.stats().text_composes, 61u);
    EXPECT_LT(cache.info(slot)->width, 60);
}

}  // namespace
}  // namespace tr::render
