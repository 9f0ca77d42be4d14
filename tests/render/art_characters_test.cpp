/*
 * Paints the sprites of the character family by name and checks their names, sizes and looks.
 * Pictures are judged by measuring them: opacity at the hand points and near the ground, overall
 * coverage, or the distance between two pictures averaged over a coarse grid. That distance is 0
 * for identical pictures and about 1 at most.
 */
#include "render/art/characters.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "render/art/art.h"
#include "tests/render/art_test_util.h"

namespace tr::art {
namespace {

using test::Picture;

Picture paint_sprite(const std::string& name) { return test::paint_with(character_family(), name); }

// Mean colour difference of two same-sized pictures on a coarse grid (what the eye
// tells apart at the size of a costume preview).
double coarse_distance(const Picture& a, const Picture& b, int cols = 13, int rows = 15) {
    // Four sums per cell, one for each channel. Both pictures must have the same size, since `b`
    // is read at the coordinates of `a`, and that size must be at least cols by rows, or the
    // divisor below would be zero.
    std::vector<double> ca(size_t(cols) * rows * 4), cb(ca.size());
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) {
            // Scales the pixel to its cell: with 13 columns and a width of 130, x = 129 gives
            // column 12, the last one.
            size_t cell = (size_t(y * rows / a.h) * cols + size_t(x * cols / a.w)) * 4;
            for (int c = 0; c < 4; ++c) {
                ca[cell + c] += a.channel(x, y, c);
                cb[cell + c] += b.channel(x, y, c);
            }
        }
    double d = 0, per = double(a.w / cols) * (a.h / rows) * 255.0;
    // The sums are compared and not the pixels, so changes that cancel out within a cell do not
    // count. Dividing by the pixels per cell and 255 turns each term into a mean difference from 0
    // to about 1.
    for (size_t i = 0; i < ca.size(); ++i) d += std::fabs(ca[i] - cb[i]) / per;
    return d / ca.size();
}

std::string pose(int set, int p) { return "p" + std::to_string(set) + "_" + std::to_string(p); }

TEST(ArtCharacters, PoseNamesParse) {
    struct Case {
        const char* name;
        int set;  // 0: not a pose
        int pose;
    } cases[] = {
        {"p1_1", 1, 1}, {"p4_2", 4, 2}, {"p14_3", 14, 3}, {"p0_1", 0, 0},  {"p15_1", 0, 0},
        {"p1_4", 0, 0}, {"p1_0", 0, 0}, {"p01_1", 0, 0},  {"p1_", 0, 0},   {"p_1", 0, 0},
        {"p1_1x", 0, 0}, {"P1_1", 0, 0}, {"p-1_1", 0, 0}, {"p1_11", 0, 0}, {"", 0, 0},
    };
    for (const Case& c : cases) {
        auto got = pose_of(c.name);
        // Set 0 marks a name that must be refused, such as "p01_1", whose leading zero would be a
        // second spelling of "p1_1".
        if (c.set == 0) {
            EXPECT_FALSE(got) << c.name;
        } else {
            ASSERT_TRUE(got) << c.name;
            EXPECT_EQ(got->set, c.set);
            EXPECT_EQ(int(got->pose), c.pose);
        }
    }
}

TEST(ArtCharacters, FamilyListsItsNamesAndRefusesOthers) {
    std::vector<std::string> names;
    character_family().list(names);
    std::set<std::string> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), names.size());
    for (const char* n : {"p1_1", "p14_3", "fairy", "enemy1", "enemy2", "candy_01", "candy_09",
                          "gift_01", "gift_06", "Player_Shadow", "Axe_Glow_Event", "Hit_Spark",
                          "Wood_Chip"})
        EXPECT_TRUE(unique.count(n)) << n;
    SpriteSize s;
    for (const char* n : {"p15_1", "candy_10", "candy_00", "candy_1", "gift_07", "enemy3", "enemy",
                          "fairy ", "item1", "Hit_spark", ""})
        EXPECT_FALSE(character_family().size(n, s)) << n;
}

TEST(ArtCharacters, EverySpritePaintsAtItsSize) {
    std::vector<std::string> names;
    character_family().list(names);
    for (const std::string& n : names) {
        SpriteSize s;
        ASSERT_TRUE(character_family().size(n, s));
        Picture p = paint_sprite(n);
        EXPECT_EQ(p.w, s.w);
        EXPECT_EQ(p.h, s.h);
        EXPECT_GT(p.coverage(), 0.05) << n << " is nearly empty";
    }
}

// The game puts the axe's grip on these points, so a hand must be painted there, and
// the lumberjack must stand on the bottom of the picture.
TEST(ArtCharacters, HandsAreWhereTheAxeIsHeldAndFeetOnTheGround) {
    for (int set = 1; set <= kCostumeSets; ++set) {
        Picture idle = paint_sprite(pose(set, 1));
        Picture hit = paint_sprite(pose(set, 2));
        EXPECT_GT(idle.opacity(int(kIdleHand.x), int(kIdleHand.y)), 0.95) << set;
        EXPECT_GT(hit.opacity(int(kHitHand.x), int(kHitHand.y)), 0.95) << set;
        for (const Picture* p : {&idle, &hit}) {
            double bottom_row = 0;
            // Row h - 6 is five rows above the last. A fully opaque pixel adds 1, so more than 30
            // asks for feet of some width and not for a stray edge.
            for (int x = 0; x < p->w; ++x) bottom_row += p->opacity(x, p->h - 6);
            EXPECT_GT(bottom_row, 30) << "set " << set << " floats above the ground";
        }
    }
}

// Each costume must read as its own look, and the three poses of one costume must
// differ from each other.
TEST(ArtCharacters, CostumesAndPosesAreDistinct) {
    std::vector<Picture> idles;
    for (int set = 1; set <= kCostumeSets; ++set) {
        // Kept for the comparison between costumes after the loop; the other two poses are needed
        // only here.
        idles.push_back(paint_sprite(pose(set, 1)));
        Picture hit = paint_sprite(pose(set, 2));
        Picture run = paint_sprite(pose(set, 3));
        EXPECT_GT(coarse_distance(idles.back(), hit), 0.02) << set;
        EXPECT_GT(coarse_distance(idles.back(), run), 0.04) << set;
        EXPECT_GT(coarse_distance(hit, run), 0.02) << set;
    }
    // Starting j at i + 1 compares each pair once and no picture with itself. Index 0 is costume
    // set 1.
    for (size_t i = 0; i < idles.size(); ++i)
        for (size_t j = i + 1; j < idles.size(); ++j)
            EXPECT_GT(coarse_distance(idles[i], idles[j]), 0.02)
                << "costume sets " << i + 1 << " and " << j + 1 << " look alike";
}

TEST(ArtCharacters, BirdFramesAndParticlesDiffer) {
    Picture a = paint_sprite("enemy1"), b = paint_sprite("enemy2");
    EXPECT_GT(coarse_distance(a, b, 12, 10), 0.02);
    std::vector<Picture> sweets;
    for (int i = 1; i <= 9; ++i) sweets.push_back(paint_sprite("candy_0" + std::to_string(i)));
    for (int i = 1; i <= 6; ++i) sweets.push_back(paint_sprite("gift_0" + std::to_string(i)));
    // On failure the numbers printed are indexes: 0 to 8 are candy_01 to candy_09 and 9 to 14 are
    // gift_01 to gift_06, so "9 10" means the first two gifts.
    for (size_t i = 0; i < sweets.size(); ++i)
        for (size_t j = i + 1; j < sweets.size(); ++j)
            EXPECT_GT(coarse_distance(sweets[i], sweets[j], 8, 8), 0.02) << i << " " << j;
}

}  // namespace
}  // namespace tr::art
