// The lettering of painted pictures (title plates, stamps, logos, package numbers):
// drawn through the text layer, so Hangul and Han find their fonts character by
// character, and never as the font's missing-glyph box.
#include <cairo.h>
#include <gtest/gtest.h>

#include <string>

#include "render/art/art.h"
#include "render/art/paint_kit.h"

namespace tr::art {
namespace {

// Paints a text into a scratch surface and returns the missing glyphs it added.
int missing_in(const char* text, const char* lang = nullptr) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 400, 100);
    cairo_t* cr = cairo_create(s);
    int before = missing_glyphs_painted();
    outlined_text(cr, text, 200, 70, 40, 380, pal::white, pal::outline, lang);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return missing_glyphs_painted() - before;
}

TEST(ArtLettering, EveryScriptOfTheGameFindsAFontAndAnUnknownCharacterIsCounted) {
    for (const char* text : {"팀버라인 러시", "출석 이벤트", "林木衝刺", "林木冲刺", "ダンジョン", "Подземелье",
                             "Thành tựu", "x200"})
        EXPECT_EQ(missing_in(text), 0) << text;
    // A private-use character no font of the game has: the box is counted, so the
    // check below would see a picture that loses its lettering.
    EXPECT_GT(missing_in("\xF3\xB0\x80\x80"), 0);
}

TEST(ArtLettering, NoPictureDrawsAMissingGlyphBox) {
    const int before = missing_glyphs_painted();
    std::string found;
    for (const std::string& name : all_names()) {
        int at = missing_glyphs_painted();
        cairo_surface_destroy(paint(name, 1.0f));
        if (missing_glyphs_painted() != at) found += " " + name;
    }
    EXPECT_EQ(missing_glyphs_painted(), before) << "pictures with missing glyphs:" << found;
}

TEST(ArtLettering, ShrinksToItsWidthAndCentresItsInk) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 10, 10);
    cairo_t* cr = cairo_create(s);
    render::PathText t = text_outline_path(cr, "Daily Check-in", 300, 78, 52, 200);
    EXPECT_LT(t.size, 52);
    EXPECT_LE(t.x1 - t.x0, 200.5);
    EXPECT_GT(t.x1 - t.x0, 190);  // the size that fits, not just any smaller one
    EXPECT_NEAR((t.x0 + t.x1) / 2, 300, 0.5);
    EXPECT_LT(t.y1, 78 + 52 * 0.3);  // the baseline sits under the letters
    EXPECT_GT(t.y1, 78 - 2.0);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
}

}  // namespace
}  // namespace tr::art
