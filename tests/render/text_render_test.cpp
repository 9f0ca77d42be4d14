/*
 * Checks the pictures and measurements that render_text produces, mostly by counting texels of a
 * given colour. Texts go through the render helper, which owns the surface, while the metrics are
 * filled in on the side and outlive it. Exact pixels depend on fonts and antialiasing, so the
 * checks use strong colours, thresholds and margins. The text language is global state, and the
 * test that sets it also puts it back.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "render/text/text.h"

namespace tr::render {
namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// The caller of render_text must destroy the surface, and the smart pointer does so. Where only
// the metrics matter, the result can simply be dropped.
Surface render(const TextStyle& style, float scale, TextMetrics& m) {
    return Surface(render_text(style, scale, m), &cairo_surface_destroy);
}

// Un-premultiplied 0xRRGGBBAA of one texel.
uint32_t texel(cairo_surface_t* s, int x, int y) {
    cairo_surface_flush(s);
    // The stride is in bytes, so it is added before the cast to 32-bit texels. Nothing checks x
    // and y here; they must lie inside the surface.
    auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s));
    uint32_t p = row[x], a = p >> 24;
    // A clear texel has no colour to recover, and dividing by its alpha would be a division by
    // zero.
    if (!a) return 0;
    // Adding a / 2 rounds to the nearest value: with alpha 128 a stored 64 gives (16320 + 64) /
    // 128 = 128.
    auto un = [a](uint32_t c) { return (c * 255 + a / 2) / a; };
    return un(p >> 16 & 0xff) << 24 | un(p >> 8 & 0xff) << 16 | un(p & 0xff) << 8 | a;
}

// Sum of opaque-ish texels whose colour is dominated by one channel (0 = r, 1 = g, 2 = b).
int count_dominant(cairo_surface_t* s, int channel, int x0, int x1) {
    int n = 0;
    for (int y = 0; y < cairo_image_surface_get_height(s); ++y)
        for (int x = x0; x < x1; ++x) {
            uint32_t p = texel(s, x, y);
            // Thin coverage at antialiased edges is skipped, since its recovered colour is
            // imprecise.
            if ((p & 0xff) < 200) continue;
            int c[3] = {int(p >> 24), int(p >> 16 & 0xff), int(p >> 8 & 0xff)};
            // The modulo picks the other two channels, for blue (2) these are 0 and 1. White and
            // mixed texels therefore count for no channel.
            if (c[channel] > 200 && c[(channel + 1) % 3] < 60 && c[(channel + 2) % 3] < 60) ++n;
        }
    return n;
}

TEST(TextRender, EveryLanguageOfTheGameHasRealGlyphs) {
    const char* samples[] = {
        "나무꾼 러시 — 도끼 강화",                 // Korean
        "きこりラッシュ　斧を強化する",            // Japanese
        "伐木冲刺 强化斧头 领取奖励",              // simplified Chinese
        "伐木衝刺 強化斧頭 領取獎勵",              // traditional Chinese
        "Лесоруб: улучшить топор, ёлка",          // Russian
        "Nâng cấp rìu, Tiếng Việt, được thưởng",  // Vietnamese
        "Améliorer la hache, Äxte schärfen, ação", // French, German, Portuguese
    };
    for (bool bold : {true, false})
        for (const char* s : samples) {
            TextMetrics m;
            Surface out = render({.text = s, .bold = bold}, 1, m);
            EXPECT_EQ(m.unknown_glyphs, 0) << s << (bold ? " bold" : "");
            // A text that came out empty would also report no unknown glyphs, so the width is
            // checked too.
            EXPECT_GT(m.units_w, 100) << s;
        }
    // The check itself works: an unassigned code point (U+0378) has no glyph anywhere.
    TextMetrics m;
    render({.text = "ab\xCD\xB8"}, 1, m);
    EXPECT_GT(m.unknown_glyphs, 0);
}

TEST(TextRender, HanCharactersTakeTheFormsOfTheTextLanguage) {
    auto texels = [](const char* lang) {
        set_text_language(lang);
        TextMetrics m;
        Surface s = render({.text = "直骨", .size = 64}, 1, m);
        cairo_surface_flush(s.get());
        const unsigned char* d = cairo_image_surface_get_data(s.get());
        // The bytes are copied because the surface is destroyed when the lambda returns.
        return std::vector<unsigned char>(d, d + cairo_image_surface_get_stride(s.get()) *
                                                     cairo_image_surface_get_height(s.get()));
    };
    std::vector<unsigned char> japanese = texels("ja"), chinese = texels("zh-cn");
    // Back to no language, so that later tests in the same process do not inherit "zh-cn".
    set_text_language("");
    EXPECT_NE(japanese, chinese);  // same code points, regional glyphs
}

TEST(TextRender, ColourTagsColourTheirRuns) {
    TextMetrics m;
    // Both runs hold the same letters and are equally wide, so the colour changes close to the
    // middle of the picture.
    Surface s = render({.text = "[ff0000]WWWW[-][0000ff]WWWW[-]", .size = 40}, 1, m);
    int w = cairo_image_surface_get_width(s.get());
    EXPECT_GT(count_dominant(s.get(), 0, 0, w / 2), 100);
    // The 4 texels next to the middle are left out, as the border between the runs need not fall
    // exactly on w / 2.
    EXPECT_EQ(count_dominant(s.get(), 2, 0, w / 2 - 4), 0);
    EXPECT_GT(count_dominant(s.get(), 2, w / 2, w), 100);
    EXPECT_EQ(count_dominant(s.get(), 0, w / 2 + 4, w), 0);
}

TEST(TextRender, OutlineIsDrawnUnderTheFill) {
    TextMetrics plain_m, outlined_m;
    Surface plain = render({.text = "O", .size = 60, .rgba = 0xffffffff}, 1, plain_m);
    Surface outlined = render({.text = "O", .size = 60, .rgba = 0xffffffff, .outline = 3, .outline_rgba = 0x00ff00ff}, 1,
                              outlined_m);
    EXPECT_GE(outlined_m.units_w, plain_m.units_w + 3);
    int w = cairo_image_surface_get_width(outlined.get());
    EXPECT_GT(count_dominant(outlined.get(), 1, 0, w), 50);  // the green ring
    // The fill stays on top: the middle of the stroke of the O is still white.
    int h = cairo_image_surface_get_height(outlined.get()), white = 0;
    // The row at half height crosses the left and right strokes of the O. Only fully opaque, pure
    // white texels count, so an outline painted over the fill would eat into them.
    for (int x = 0; x < w; ++x)
        if (texel(outlined.get(), x, h / 2) == 0xffffffff) ++white;
    EXPECT_GT(white, 4);
}

TEST(TextRender, WrapsAtMaxWidthAndScalesWithPixelScale) {
    const char* long_text = "Chop the tree faster and faster to climb the tower of trials";
    TextMetrics one_line, wrapped, doubled;
    render({.text = long_text}, 1, one_line);
    render({.text = long_text, .max_width = 300}, 1, wrapped);
    Surface big = render({.text = long_text, .max_width = 300}, 2, doubled);
    EXPECT_GT(one_line.units_w, 600);
    EXPECT_LT(wrapped.units_w, 320);
    // More than 600 units of text in lines of 300 needs at least three lines, hence well over
    // twice the height.
    EXPECT_GT(wrapped.units_h, one_line.units_h * 2.5f);
    // Same size in canvas units, twice the texels.
    EXPECT_NEAR(doubled.units_w, wrapped.units_w, 2);
    EXPECT_NEAR(doubled.units_h, wrapped.units_h, 4);
    EXPECT_NEAR(cairo_image_surface_get_width(big.get()), 2 * wrapped.units_w, 4);
    // Chinese has no spaces and wraps between characters all the same.
    TextMetrics cjk;
    render({.text = "伐木冲刺强化斧头领取奖励伐木冲刺强化斧头领取奖励", .max_width = 200}, 1, cjk);
    EXPECT_LT(cjk.units_w, 220);
}

TEST(TextRender, EmptyAndBrokenTextsAreSafe) {
    TextMetrics m;
    Surface empty = render({.text = "[ff0000][-]"}, 1, m);
    EXPECT_EQ(m.units_w, 0);
    // There is nothing to draw, yet the caller still gets a real surface, one texel wide, instead
    // of null.
    EXPECT_EQ(cairo_image_surface_get_width(empty.get()), 1);
    // Invalid UTF-8 (a cut multi-byte sequence, a stray continuation byte) is repaired.
    Surface broken = render({.text = "ab\xE3\x81" "cd\x80"}, 1, m);
    // The literal above is split after \x81 because the hex escape would otherwise swallow the
    // letters c and d. The intact letters must still be drawn, which the width shows.
    EXPECT_GT(m.units_w, 20);
    EXPECT_EQ(cairo_surface_status(broken.get()), CAIRO_STATUS_SUCCESS);
}

}  // namespace
}  // namespace tr::render
