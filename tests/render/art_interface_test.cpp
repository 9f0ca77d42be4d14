// The interface family: every icon, badge and switch paints a real picture of its size,
// sized pieces take their size from the name and nothing else, distinct sprites differ,
// pictures are not cut by their box, and names of other families are left to them.
#include "render/art/interface.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "render/art/art.h"
#include "tests/render/art_test_util.h"

namespace tr::art {
namespace {

using test::Picture;
using test::to_picture;

Picture paint_interface(const std::string& name) { return test::paint_with(interface_family(), name); }

uint64_t fingerprint(const Picture& p) {
    uint64_t h = 1469598103934665603ull ^ (uint64_t(p.w) << 32) ^ uint64_t(p.h);
    for (uint32_t v : p.px) h = (h ^ v) * 1099511628211ull;
    return h;
}

std::vector<std::string> fixed_names() {
    std::vector<std::string> names;
    interface_family().list(names);
    return names;
}

TEST(ArtInterface, EveryNamePaintsADistinctVisiblePictureOfItsSize) {
    std::vector<std::string> names = fixed_names();
    ASSERT_GE(names.size(), 60u);
    // Every sized piece at one common size joins the comparison: a green and a red
    // button, or a tab and the active tab, must not come out the same.
    for (std::string_view base : piece_bases()) names.push_back(piece_name(base, 160, 64));
    std::map<uint64_t, std::string> seen;
    for (const std::string& name : names) {
        SpriteSize s;
        ASSERT_TRUE(interface_family().size(name, s)) << name;
        Picture p = paint_interface(name);
        EXPECT_EQ(p.w, s.w) << name;
        EXPECT_EQ(p.h, s.h) << name;
        EXPECT_GT(p.coverage(), 0.04) << name << " is (almost) empty";
        auto [it, fresh] = seen.emplace(fingerprint(p), name);
        EXPECT_TRUE(fresh) << name << " paints the same picture as " << it->second;
    }
}

TEST(ArtInterface, SizedPiecesTakeTheirSizeFromTheName) {
    const SpriteSize sizes[] = {{4, 4}, {37, 91}, {300, 60}, {2048, 8}};
    for (std::string_view base : piece_bases())
        for (SpriteSize want : sizes) {
            std::string name = piece_name(base, want.w, want.h);
            auto got = size_of(name);  // through the painter: no other family claims it
            ASSERT_TRUE(got) << name;
            EXPECT_EQ(got->w, want.w) << name;
            EXPECT_EQ(got->h, want.h) << name;
            Picture p = to_picture(paint(name, 2.0f));  // HiDPI: twice the texels
            EXPECT_EQ(p.w, 2 * want.w) << name;
            EXPECT_EQ(p.h, 2 * want.h) << name;
            EXPECT_GT(p.coverage(), 0.04) << name;
        }
}

TEST(ArtInterface, PieceNamesParseOnlyInTheirOneSpelling) {
    struct Case {
        const char* name;
        int w, h;  // 0: refused
    };
    const Case cases[] = {
        {"ui/panel@4x4", 4, 4},
        {"ui/panel@2048x2048", 2048, 2048},
        {"ui/button_green@220x84", 220, 84},
        {"ui/tab_active@10x999", 10, 999},
        {"ui/panel@3x10", 0, 0},          // below the smallest size
        {"ui/panel@10x2049", 0, 0},       // above the largest
        {"ui/panel@0x10", 0, 0},
        {"ui/panel@010x10", 0, 0},        // a leading zero would name the same picture twice
        {"ui/panel@+10x10", 0, 0},
        {"ui/panel@-10x10", 0, 0},
        {"ui/panel@ 10x10", 0, 0},
        {"ui/panel@10X10", 0, 0},
        {"ui/panel@10x", 0, 0},
        {"ui/panel@x10", 0, 0},
        {"ui/panel@10x10x", 0, 0},
        {"ui/panel@10x10 ", 0, 0},
        {"ui/panel@10", 0, 0},
        {"ui/panel@99999999999999999999x10", 0, 0},  // would overflow
        {"ui/panel@10x10@10x10", 0, 0},
        {"ui/panel", 0, 0},
        {"ui/panel@", 0, 0},
        {"ui/Panel@10x10", 0, 0},
        {"ui/panels@10x10", 0, 0},
        {"ui/badge@10x10", 0, 0},         // a fixed sprite has no sized form
        {"@10x10", 0, 0},
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        auto parsed = parse_piece_name(c.name);
        SpriteSize s;
        bool known = interface_family().size(c.name, s);
        if (c.w == 0) {
            EXPECT_FALSE(parsed) << c.name;
            EXPECT_FALSE(known) << c.name;
            continue;
        }
        ASSERT_TRUE(parsed) << c.name;
        EXPECT_EQ(parsed->size.w, c.w) << c.name;
        EXPECT_EQ(parsed->size.h, c.h) << c.name;
        EXPECT_TRUE(known) << c.name;
        EXPECT_EQ(piece_name(parsed->base, c.w, c.h), c.name);
    }
}

TEST(ArtInterface, RefusesNamesItDoesNotPaintAndOthersDoNotClaimItsNames) {
    for (const char* name : {"icon/", "icon/Wood", "icon/wood ", "icon/nothing", "ui/", "ui/badge2",
                             "skill", "Btn_Simple_hide", "item37", "p1_1", "1", "enemy1",
                             "GameBG/GameBG0", ""}) {
        SpriteSize s;
        EXPECT_FALSE(interface_family().size(name, s)) << name;
    }
    std::vector<std::string> names = fixed_names();
    names.push_back(piece_name("ui/panel", 200, 100));
    for (const std::string& name : names)
        for (const Family* other : {&nature_family(), &character_family(), &axe_family()}) {
            SpriteSize s;
            EXPECT_FALSE(other->size(name, s)) << other->label << " also claims " << name;
        }
}

// White is tinted by the game for blockers and flashes: any other colour would tint wrong.
TEST(ArtInterface, WhiteIsOpaqueWhiteEverywhere) {
    Picture p = paint_interface("ui/white@33x17");
    for (uint32_t v : p.px) ASSERT_EQ(v, 0xffffffffu);
}

// The game cuts gauge fills by their fill amount, so a fill must reach both ends of its
// picture at the centre line, as the trough it sits in does.
TEST(ArtInterface, GaugesSpanTheirWholeWidth) {
    for (const char* base : {"ui/bar_bg", "ui/bar_fill_green", "ui/bar_fill_gold",
                             "ui/bar_fill_blue", "ui/bar_fill_red"}) {
        Picture p = paint_interface(piece_name(base, 400, 28));
        EXPECT_GT(p.alpha(1, 14), 100) << base;
        EXPECT_GT(p.alpha(398, 14), 100) << base;
    }
}

// A shape that runs into the edge of its box shows up cut off on screen. Only the strips
// meant to fill their box edge to edge may touch it.
TEST(ArtInterface, PicturesStayInsideTheirBox) {
    const std::set<std::string> edge_to_edge = {"ui/toast", "ui/gauge_frame"};
    for (const std::string& name : fixed_names()) {
        if (edge_to_edge.count(name)) continue;
        Picture p = paint_interface(name);
        int solid = 0;
        for (int x = 0; x < p.w; ++x) solid += (p.alpha(x, 0) > 160) + (p.alpha(x, p.h - 1) > 160);
        for (int y = 0; y < p.h; ++y) solid += (p.alpha(0, y) > 160) + (p.alpha(p.w - 1, y) > 160);
        EXPECT_EQ(solid, 0) << name << " is cut by its box";
    }
}

}  // namespace
}  // namespace tr::art
