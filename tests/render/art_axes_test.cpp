#include "render/art/axes.h"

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

Picture paint_axe(const std::string& name) { return test::paint_with(axe_family(), name); }

// The picture as the axe list shows it: a coarse grid of average colours.
std::vector<double> icon(const Picture& p, int cols = 16, int rows = 20) {
    std::vector<double> out(size_t(cols) * rows * 4, 0.0);
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            size_t cell = size_t(y * rows / p.h) * cols + size_t(x * cols / p.w);
            for (int c = 0; c < 4; ++c)
                out[cell * 4 + c] += p.channel(x, y, c) / 255.0;
        }
    double per_cell = double(p.w / cols) * (p.h / rows);
    for (double& v : out) v /= per_cell;
    return out;
}

double icon_distance(const std::vector<double>& a, const std::vector<double>& b) {
    double d = 0;
    for (size_t i = 0; i < a.size(); ++i) d += std::fabs(a[i] - b[i]);
    return d / a.size();
}

TEST(ArtAxes, NamesParseOnlyInTheirOneSpelling) {
    struct Case {
        const char* name;
        std::optional<int> id;
    } cases[] = {
        {"item1", 1},         {"item37", 37},      {"item166", 166},   {"item-2", -2},
        {"item-5", -5},       {"item0", 0},        {"item167", {}},    {"item-1", -1},
        {"item-6", {}},       {"item07", {}},      {"item+7", {}},     {"item-0", {}},
        {"item", {}},         {"item12x", {}},     {"Item12", {}},     {"item 12", {}},
        {"item99999999999", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(axe_id_of(c.name), c.id) << c.name;
}

TEST(ArtAxes, FamilyListsEveryAxeAndRefusesOthers) {
    std::vector<std::string> names;
    axe_family().list(names);
    std::set<std::string> unique(names.begin(), names.end());
    EXPECT_EQ(names.size(), 172u);  // one picture for every item card
    EXPECT_EQ(unique.size(), names.size());
    EXPECT_TRUE(unique.count("item-5") && unique.count("item-1") && unique.count("item0") && unique.count("item166"));
    SpriteSize s;
    for (const char* other : {"item-6", "item167", "p1_1", "fairy", ""})
        EXPECT_FALSE(axe_family().size(other, s)) << other;
}

TEST(ArtAxes, TiersClimbWithTheLadder) {
    EXPECT_EQ(axe_tier(1), 0);
    EXPECT_EQ(axe_tier(166), 14);
    for (int id = 2; id <= kAxeLadderTop; ++id) EXPECT_LE(axe_tier(id - 1), axe_tier(id)) << id;
}

// One pass over all 172 pictures: each is painted at its size, has a handle under the
// grip point, and differs from every other axe at the size of the axe list's icons.
TEST(ArtAxes, EveryAxeIsPaintedHeldAtTheGripAndDistinctAsAnIcon) {
    std::vector<std::string> names;
    axe_family().list(names);
    std::vector<std::vector<double>> icons;
    for (const std::string& n : names) {
        Picture p = paint_axe(n);
        ASSERT_EQ(p.w, kAxeWidth);
        ASSERT_EQ(p.h, kAxeHeight);
        double covered = 0;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) covered += p.opacity(x, y);
        EXPECT_GT(covered / (p.w * p.h), 0.08) << n << " is nearly empty";
        EXPECT_GT(p.opacity(int(kAxeGripX), int(kAxeGripY)), 0.95) << n << " has no handle at the grip";
        // The head is up: more paint in the top half than in the bottom half.
        double top = 0, bottom = 0;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) (y < p.h / 2 ? top : bottom) += p.opacity(x, y);
        EXPECT_GT(top, bottom) << n;
        icons.push_back(icon(p));
    }
    double closest = 1e9;
    std::string pair;
    for (size_t i = 0; i < icons.size(); ++i)
        for (size_t j = i + 1; j < icons.size(); ++j) {
            double d = icon_distance(icons[i], icons[j]);
            if (d < closest) {
                closest = d;
                pair = names[i] + " / " + names[j];
            }
        }
    // 0.008 is already a plainly visible change of shape or colour in a 16 x 20 icon
    // (a recoloured copy of one axe scores about 0.005, a one-pixel shift far less).
    EXPECT_GT(closest, 0.008) << "closest pair: " << pair;
}

TEST(ArtAxes, PaintingIsRepeatable) {
    EXPECT_EQ(paint_axe("item88").px, paint_axe("item88").px);
}

}  // namespace
}  // namespace tr::art
