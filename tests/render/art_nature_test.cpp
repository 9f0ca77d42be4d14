// The nature family: every tree and backdrop paints a real picture of its size, the
// ladders differ step by step, trees stand on their foot, and unknown names are refused.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "render/art/art.h"
#include "tests/render/art_test_util.h"
#include "render/art/nature.h"
#include "render/art/paint_kit.h"

namespace tr::art {
namespace {

using test::Picture;

Picture paint_nature(const std::string& name) { return test::paint_with(nature_family(), name); }

std::vector<std::string> nature_names() {
    std::vector<std::string> names;
    nature_family().list(names);
    return names;
}

bool is_backdrop(const std::string& name) {
    nature::Backdrop kind;
    Rgba accent;
    return nature::backdrop_of(name, kind, accent);
}

TEST(ArtNature, EveryNamePaintsAFilledPictureOfItsSize) {
    std::vector<std::string> names = nature_names();
    // The first five terms are the ladder tops checked in TreesGrowWithTheirLadder, and the sum is
    // 78. Without this floor a short or empty list would pass, as the loop below would have little
    // to check.
    ASSERT_GE(names.size(), 30u + 14u + 10u + 3u + 10u + 11u);
    std::map<uint64_t, std::string> seen;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Picture p = paint_nature(name);
        SpriteSize s;
        ASSERT_TRUE(nature_family().size(name, s));
        ASSERT_EQ(p.w, s.w);
        ASSERT_EQ(p.h, s.h);
        size_t opaque = 0;
        // Alpha is the top byte. Half-covered edge pixels don't count, only those at 255.
        for (uint32_t v : p.px) opaque += (v >> 24) == 255;
        if (is_backdrop(name)) {
            EXPECT_EQ(s.w, 1280);
            EXPECT_EQ(s.h, 720);
            EXPECT_EQ(opaque, p.px.size()) << "a backdrop covers the whole screen";
        } else {
            // For tree "1", 300 x 360 = 108000 pixels, this asks for more than 13500 opaque ones.
            EXPECT_GT(opaque, p.px.size() / 8) << "a tree fills a good part of its picture";
            // The trunk's foot stands at the bottom centre, so placing the sprite puts
            // the tree on the ground.
            EXPECT_EQ(p.alpha(p.w / 2, p.h - 16), 255);
            EXPECT_LT(p.alpha(2, 2), 255) << "the corners stay clear";
        }
        // The hash runs over the raw bytes with an explicit length, so zero bytes in clear pixels
        // don't end it early.
        uint64_t h = name_hash(std::string_view(reinterpret_cast<const char*>(p.px.data()),
                                                p.px.size() * sizeof(uint32_t)));
        // emplace keeps the first entry when a hash repeats, so it->second names the earlier
        // picture in the message.
        auto [it, fresh] = seen.emplace(h, name);
        EXPECT_TRUE(fresh) << name << " looks exactly like " << it->second;
    }
}

TEST(ArtNature, PaintingIsDeterministic) {
    for (const char* name : {"17", "Water_Enemy6", "Fire_Enemy9", "GameBG/GameBG3"}) {
        Picture a = paint_nature(name), b = paint_nature(name);
        EXPECT_EQ(a.px, b.px) << name;
    }
}

TEST(ArtNature, TreesGrowWithTheirLadder) {
    auto size = [](const std::string& name) {
        // A lambda that returns a value cannot use ASSERT, so a refused name is recorded as a
        // failure and the test goes on.
        SpriteSize s;
        EXPECT_TRUE(nature_family().size(name, s)) << name;
        return s;
    };
    EXPECT_EQ(size("1").w, 300);
    EXPECT_EQ(size("1").h, 360);
    EXPECT_EQ(size("30").w, 440);
    EXPECT_EQ(size("30").h, 520);
    struct Ladder {
        std::string prefix;
        int top;
    };
    for (const Ladder& l : {Ladder{"", 30}, Ladder{"Water_Enemy", 14}, Ladder{"Fire_Enemy", 10},
                            Ladder{"ToI_Tree", 10}, Ladder{"Dungeon_Tree", 3}}) {
        // Starts at 2 because each step is compared with the one before it. Height must grow
        // strictly, while width may stay the same.
        for (int i = 2; i <= l.top; ++i) {
            SpriteSize a = size(l.prefix + std::to_string(i - 1)), b = size(l.prefix + std::to_string(i));
            EXPECT_GT(b.h, a.h) << l.prefix << i;
            EXPECT_GE(b.w, a.w) << l.prefix << i;
        }
        // The last tree of every world is as grand as the last Earth tree.
        if (l.prefix != "Dungeon_Tree") {
            EXPECT_EQ(size(l.prefix + std::to_string(l.top)).h, 520);
        }
    }
}

TEST(ArtNature, RefusesNamesItDoesNotPaint) {
    SpriteSize s;
    // Mostly near misses: numbers just past either end of a ladder, leading zeros, a trailing
    // letter, a sign, a bare prefix and wrong letter case.
    for (const char* name : {"", "0", "31", "01", "1x", "-1", "100", "Water_Enemy0", "Water_Enemy15",
                             "Water_Enemy", "Fire_Enemy11", "Fire_Enemy01", "ToI_Tree0", "ToI_Tree11",
                             "Dungeon_Tree4", "average3", "average", "average_bg2", "GameBG/GameBG4",
                             "GameBG0", "gamebg/gamebg0", "item1", "fairy_ground"})
        EXPECT_FALSE(nature_family().size(name, s)) << '"' << name << '"';
}

TEST(PaintKit, RandomIsSeededAndBounded) {
    Rng a("Fire_Enemy3"), b("Fire_Enemy3"), other("Fire_Enemy4");
    int same_as_other = 0;
    for (int i = 0; i < 200; ++i) {
        int va = a.range_int(-3, 4), vb = b.range_int(-3, 4), vo = other.range_int(-3, 4);
        EXPECT_EQ(va, vb);
        EXPECT_GE(va, -3);
        EXPECT_LT(va, 4);
        // range_int leaves out its upper bound, so seven values can come up, -3 to 3. Unrelated
        // sequences would agree about 200 / 7, or 29 times, well under the limit of 100.
        same_as_other += va == vo;
        double u = a.unit();
        EXPECT_EQ(u, b.unit());
        EXPECT_GE(u, 0.0);
        EXPECT_LT(u, 1.0);
        // Keeps other in step with a and b, so that each round compares draws at the same position
        // of the sequences.
        other.unit();
    }
    EXPECT_LT(same_as_other, 100) << "another name gives another sequence";
    EXPECT_EQ(Rng(7).range_int(5, 5), 5) << "an empty range gives its lower bound";
}

TEST(PaintKit, ColourMixingStaysInRange) {
    Rgba a = hex(0x2b1d14), b = hex(0xffc107, 0.5);
    // Factors outside 0..1 are clamped: -1 gives a itself and 2 gives b, whose alpha of 0.5 comes
    // along.
    Rgba m0 = mix(a, b, -1), m1 = mix(a, b, 2);
    EXPECT_DOUBLE_EQ(m0.r, a.r);
    EXPECT_DOUBLE_EQ(m1.g, b.g);
    EXPECT_DOUBLE_EQ(m1.a, 0.5);
    EXPECT_DOUBLE_EQ(lighten(a, 1).b, 1.0);
    EXPECT_DOUBLE_EQ(darken(b, 1).r, 0.0);
    // Hue wraps around the circle: 360 is 0, red, and -120 is 240, blue.
    Rgba red = hsv(360, 1, 1), blue = hsv(-120, 1, 1);
    EXPECT_DOUBLE_EQ(red.r, 1.0);
    EXPECT_DOUBLE_EQ(blue.b, 1.0);
}

}  // namespace
}  // namespace tr::art
