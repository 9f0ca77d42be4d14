/*
 * Draws small lists into the in-memory cairo backend and reads single pixels back as 0xRRGGBBAA.
 * The textures are made in a cache, the tests fill a DrawList with quads that name them by id, and
 * draw() takes both, so the list must be drawn with the cache its ids came from. Clips and polygon
 * points live in the list's own arrays, and items refer to them by index. Most sample points lie a
 * little inside or outside a shape's edge, and near_colour absorbs small blending differences.
 */
#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <string>

#include "render/backend/headless_backend.h"
#include "render/draw/texture_cache.h"
#include "tests/render/backend_test_util.h"

namespace tr::render {
namespace {

using test::quad;

constexpr uint32_t kRed = 0xff0000ff, kBlue = 0x0000ffff, kWhite = 0xffffffff, kBlack = 0x000000ff;

// Channels within `tol` of each other.
::testing::AssertionResult near_colour(uint32_t got, uint32_t want, int tol = 6) {
    // The shift binds tighter than the mask, so this takes out one byte at a time. With tol 6, a
    // half blend may come out as 7f or 80.
    for (int shift : {24, 16, 8, 0}) {
        int a = int(got >> shift & 0xff), b = int(want >> shift & 0xff);
        if (std::abs(a - b) > tol) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "got %08x, want %08x", got, want);
            return ::testing::AssertionFailure() << buf;
        }
    }
    return ::testing::AssertionSuccess();
}

class HeadlessBackendTest : public ::testing::Test {
protected:
    // Members are built in this order, and the textures below need the cache. gtest makes a new
    // fixture for each test, so nothing carries over.
    TextureCache cache;
    HeadlessBackend backend;
    DrawList list;
    uint32_t red = test::solid_texture(cache, 16, 16, kRed);
    uint32_t white = test::solid_texture(cache, 16, 16, kWhite);
    uint32_t red_blue = test::two_tone_texture(cache, 16, 16, kRed, kBlue);
};

TEST_F(HeadlessBackendTest, QuadLandsWhereItsTransformPutsIt) {
    list.items.push_back(quad(cache, red, {100, 100, 64, 64}));
    backend.draw(list, cache);
    EXPECT_EQ(backend.width(), 1280);
    EXPECT_EQ(backend.height(), 720);
    EXPECT_TRUE(near_colour(backend.pixel(132, 132), kRed));
    EXPECT_TRUE(near_colour(backend.pixel(101, 162), kRed));
    EXPECT_TRUE(near_colour(backend.pixel(98, 132), kBlack));
    EXPECT_TRUE(near_colour(backend.pixel(166, 132), kBlack));
    EXPECT_TRUE(near_colour(backend.pixel(0, 0), kBlack));

    // Drawn one texel to one pixel at a fractional position, a texture lands on
    // whole pixels and keeps its hard edges instead of being resampled.
    list.items.push_back(quad(cache, red_blue, {300.4f, 300.6f, 16, 16}));
    backend.draw(list, cache);
    for (int x = 300; x < 316; ++x) EXPECT_EQ(backend.pixel(x, 305), x < 308 ? kRed : kBlue) << x;
    EXPECT_EQ(backend.pixel(299, 305), kBlack);
    EXPECT_EQ(backend.pixel(316, 305), kBlack);
    EXPECT_EQ(backend.pixel(305, 301), kRed);
    list.items.pop_back();

    // A quarter turn: texel u runs down the canvas, v runs to the left, so the red
    // (left) half of the texture ends up on top.
    list.clear();
    DrawItem turned = quad(cache, red_blue, {0, 0, 0, 0});
    turned.xf = {0, 4, -4, 0, 500, 100};  // canvas = (500 - 4v, 100 + 4u)
    list.items.push_back(turned);
    backend.draw(list, cache);
    // Texel (4, 8) lands on (500 - 32, 100 + 16) = (468, 116) in the red half, and texel (12, 8)
    // on (468, 148) in the blue half.
    EXPECT_TRUE(near_colour(backend.pixel(468, 116), kRed));
    EXPECT_TRUE(near_colour(backend.pixel(468, 148), kBlue));
    EXPECT_TRUE(near_colour(backend.pixel(132, 132), kBlack));  // last frame was cleared
}

TEST_F(HeadlessBackendTest, ClipRectSourceRectAndRadialPolygonCut) {
    // Keeps x 100 to 132 of a quad that reaches to 164, so x 150 must stay black.
    list.clips.push_back({100, 100, 32, 64});
    DrawItem clipped = quad(cache, red, {100, 100, 64, 64});
    clipped.clip = 0;
    list.items.push_back(clipped);

    DrawItem filled = quad(cache, red, {300, 100, 64, 64});  // horizontal fill at 25 %
    // The transform still maps one texel to 4 pixels, so 4 of 16 texels fill x 300 to 316: the
    // picture is cut, not squeezed.
    filled.src.w = 4;
    list.items.push_back(filled);

    DrawItem radial = quad(cache, red, {500, 100, 64, 64});  // lower-left triangle
    // Polygon points are in texels. Pixel (510, 150) is about texel (2.5, 12.5), below the
    // diagonal and kept; (550, 110) is about (12.5, 2.5) and cut away.
    list.poly = {{0, 0}, {0, 16}, {16, 16}};
    radial.poly_first = 0;
    radial.poly_count = 3;
    list.items.push_back(radial);
    backend.draw(list, cache);

    EXPECT_TRUE(near_colour(backend.pixel(120, 132), kRed));
    EXPECT_TRUE(near_colour(backend.pixel(150, 132), kBlack));
    EXPECT_TRUE(near_colour(backend.pixel(308, 132), kRed));
    EXPECT_TRUE(near_colour(backend.pixel(330, 132), kBlack));
    EXPECT_TRUE(near_colour(backend.pixel(510, 150), kRed));
    EXPECT_TRUE(near_colour(backend.pixel(550, 110), kBlack));
}

TEST_F(HeadlessBackendTest, TintAndAlphaModulateTheTexture) {
    list.items.push_back(quad(cache, white, {0, 0, 1280, 720}));
    list.items.push_back(quad(cache, white, {100, 100, 64, 64}, 0x000000ff));  // silhouette
    list.items.push_back(quad(cache, white, {200, 100, 64, 64}, 0x808080ff));  // dimmed
    list.items.push_back(quad(cache, red, {300, 100, 64, 64}, 0xffffff80));    // half alpha
    list.items.push_back(quad(cache, white, {400, 100, 64, 64}, 0x00ff0080));  // tint and alpha
    list.items.push_back(quad(cache, red, {500, 100, 64, 64}, 0xffffff00));    // invisible
    backend.draw(list, cache);
    EXPECT_TRUE(near_colour(backend.pixel(132, 132), kBlack));
    EXPECT_TRUE(near_colour(backend.pixel(232, 132), 0x808080ff));
    // Red at alpha 80 over white: red stays ff, while green and blue fall to 255 x (1 - 128/255) =
    // 127, or 7f.
    EXPECT_TRUE(near_colour(backend.pixel(332, 132), 0xff7f7fff));
    EXPECT_TRUE(near_colour(backend.pixel(432, 132), 0x7fff7fff));
    EXPECT_TRUE(near_colour(backend.pixel(532, 132), kWhite));
    // Tints 000000, 808080 and 00ff00 make a copy each; a white tint that changes only alpha adds
    // none.
    EXPECT_EQ(backend.tinted_copies(), 3u);

    // Drawn again, the tinted copies are reused rather than made again.
    backend.draw(list, cache);
    EXPECT_EQ(backend.tinted_copies(), 3u);
}

TEST_F(HeadlessBackendTest, BadItemsDrawNothingAndDoNotSpoilTheFrame) {
    DrawItem flat = quad(cache, red, {0, 0, 64, 64});
    flat.xf.xx = 0;  // singular: would break the cairo context for good
    DrawItem nan = quad(cache, red, {0, 0, 64, 64});
    nan.xf.x0 = std::nanf("");
    DrawItem bad_poly = quad(cache, red, {0, 0, 64, 64});
    // list.poly is empty here, so points 10 to 12 do not exist.
    bad_poly.poly_first = 10;
    bad_poly.poly_count = 3;
    DrawItem bad_clip = quad(cache, red, {0, 200, 64, 64});
    bad_clip.clip = 7;  // no such clip: drawn unclipped
    DrawItem no_texture = quad(cache, red, {0, 0, 64, 64});
    no_texture.texture = 999;
    // The good quad comes last, so it shows that the bad items before it left the context usable.
    list.items = {flat, nan, bad_poly, no_texture, bad_clip, quad(cache, red, {100, 100, 64, 64})};
    backend.draw(list, cache);
    EXPECT_TRUE(near_colour(backend.pixel(32, 32), kBlack));
    EXPECT_TRUE(near_colour(backend.pixel(32, 232), kRed));
    EXPECT_TRUE(near_colour(backend.pixel(132, 132), kRed));
}

TEST_F(HeadlessBackendTest, WritesAPngOfTheFrame) {
    list.items.push_back(quad(cache, red, {100, 100, 64, 64}));
    backend.draw(list, cache);
    std::string path = ::testing::TempDir() + "headless_shot_" + std::to_string(getpid()) + ".png";
    ASSERT_TRUE(backend.write_png(path));
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(png), 1280);
    auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(png) +
                                                  132 * cairo_image_surface_get_stride(png));
    // cairo packs pixels as ARGB, unlike pixel(). The mask drops the top byte, which is unused in
    // an image without alpha.
    EXPECT_EQ(row[132] & 0xffffff, 0xff0000u);
    cairo_surface_destroy(png);
    unlink(path.c_str());
    EXPECT_FALSE(backend.write_png("/nonexistent-dir/shot.png"));
}

TEST(HeadlessBackend, PixelScaleEnlargesTheImageNotTheLayout) {
    TextureCache cache(2.0f);
    HeadlessBackend backend({.pixel_scale = 2.0f});
    DrawList list;
    uint32_t red = test::solid_texture(cache, 32, 32, kRed);  // 16 units at 2 texels each
    list.items.push_back(quad(cache, red, {100, 100, 64, 64}));
    backend.draw(list, cache);
    EXPECT_EQ(backend.width(), 2560);
    // pixel() takes image pixels: the quad's 100 to 164 units become 200 to 328, so 260 is inside,
    // and 196 and 330 are outside.
    EXPECT_TRUE(near_colour(backend.pixel(260, 260), kRed));
    EXPECT_TRUE(near_colour(backend.pixel(196, 260), kBlack));
    EXPECT_TRUE(near_colour(backend.pixel(330, 260), kBlack));
}

}  // namespace
}  // namespace tr::render
