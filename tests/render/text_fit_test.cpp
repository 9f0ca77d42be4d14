// Fitting a text to its box: wrapping only between words (per character in Chinese
// and Japanese), shrinking to the box down to the smallest size, and the report of
// a text that cannot fit.
#include <cairo.h>
#include <gtest/gtest.h>

#include <string>

#include "render/text/text.h"

namespace tr::render {
namespace {

TextMetrics measure(const TextStyle& s) {
    TextMetrics m;
    measure_text(s, 1, m);
    return m;
}

TEST(TextFit, WrapsBetweenWordsAndNeverInsideOne) {
    struct Case {
        const char* text;
        float width;
        int min_lines;
    } cases[] = {
        {"Verbessern Fähigkeiten Verbessern", 150, 2},
        {"Улучшить Навыки Улучшить", 150, 2},
        {"능력 강화 능력 강화 능력 강화", 90, 2},
        {"自動で木を切り続けるスキルです", 100, 2},  // no spaces: per character
        {"自动砍树的技能持续一段时间", 100, 2},
    };
    for (const Case& c : cases) {
        TextStyle s{.text = c.text, .size = 24, .max_width = c.width};
        TextMetrics m = measure(s);
        EXPECT_GE(m.lines, c.min_lines) << c.text;
        EXPECT_FALSE(m.broke_word) << c.text;
        EXPECT_LE(m.text_w, c.width + 0.5f) << c.text;
    }
}

TEST(TextFit, AWordWiderThanTheLineOverflowsInsteadOfBreaking) {
    TextStyle s{.text = "Fähigkeiten", .size = 28, .max_width = 60, .fit_w = 60};
    TextMetrics m = measure(s);
    EXPECT_EQ(m.lines, 1);
    EXPECT_FALSE(m.broke_word);
    EXPECT_FALSE(m.fits);
    EXPECT_GT(m.text_w, 60);
}

TEST(TextFit, ShrinksToTheBoxThenStopsAtTheSmallestSize) {
    const std::string big = "9,223,372,036,854,775,807";
    TextStyle s{.text = big, .size = 32, .fit_w = 250, .fit_h = 50, .min_size = 12};
    TextMetrics m = measure(s);
    EXPECT_TRUE(m.fits);
    EXPECT_LT(m.size, 32);
    EXPECT_GE(m.size, 12);
    EXPECT_LE(m.text_w, 250.5f);
    EXPECT_GT(m.text_w, 250 * 0.9f);  // the largest size that fits, not just any

    s.fit_w = 40;  // cannot fit even at the smallest size: drawn at it and reported
    m = measure(s);
    EXPECT_FALSE(m.fits);
    EXPECT_FLOAT_EQ(m.size, 12);

    s = TextStyle{.text = "12", .size = 32, .fit_w = 250, .fit_h = 50, .min_size = 12};
    EXPECT_FLOAT_EQ(measure(s).size, 32);  // a text that fits keeps its size
}

TEST(TextFit, WrappedTextShrinksUntilItsLinesFitTheHeight) {
    TextStyle s{.text = "Automatically chops the tree for a while and keeps going", .size = 28, .max_width = 200,
                .fit_w = 200, .fit_h = 70, .min_size = 10};
    TextMetrics m = measure(s);
    EXPECT_TRUE(m.fits);
    EXPECT_LE(m.text_h, 70.5f);
    EXPECT_GE(m.lines, 2);
    EXPECT_FALSE(m.broke_word);
}

TEST(TextFit, RenderedSurfaceUsesTheFittedSize) {
    TextStyle s{.text = "1,234,567,890", .size = 40, .fit_w = 80, .fit_h = 40, .min_size = 8};
    TextMetrics m;
    cairo_surface_t* surface = render_text(s, 2, m);
    ASSERT_NE(surface, nullptr);
    EXPECT_TRUE(m.fits);
    EXPECT_LE(m.units_w, 80 + 8);  // padding for the outline and overhangs only
    cairo_surface_destroy(surface);
}

}  // namespace
}  // namespace tr::render
