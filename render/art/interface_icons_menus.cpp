// The 64 x 64 icons of menus, modes and events: store, achievements, dungeon, tower,
// worlds and elements, gifts, ads, the lucky games, missions, coupons and services.
#include "render/art/interface_parts.h"

#include <cairo.h>

#include <array>
#include <cmath>
#include <utility>

namespace tr::art::interface_detail {
namespace {

// Paints a set of fixed 64 x 64 pictures with cairo, one function per icon, each building its
// image back to front so that later shapes cover the seams and loose ends of earlier ones. A shape
// normally goes through the same steps: start a new path, trace it, fill it, outline it. The cairo
// context is the shared state: path, transform, clip, dash and line join carry over from one step
// to the next, and some icons return with the scale or line join changed. The private path
// builders only trace, leaving paint to the icon that calls them.
void flame_shape(cairo_t* cr, double s, double ox, double oy) {
    cairo_new_path(cr);
    cairo_move_to(cr, ox + 32 * s, oy + 2 * s);
    cairo_curve_to(cr, ox + 36 * s, oy + 16 * s, ox + 56 * s, oy + 26 * s, ox + 54 * s, oy + 44 * s);
    cairo_curve_to(cr, ox + 53 * s, oy + 56 * s, ox + 42 * s, oy + 62 * s, ox + 32 * s, oy + 62 * s);
    cairo_curve_to(cr, ox + 20 * s, oy + 62 * s, ox + 10 * s, oy + 55 * s, ox + 10 * s, oy + 42 * s);
    cairo_curve_to(cr, ox + 10 * s, oy + 32 * s, ox + 16 * s, oy + 26 * s, ox + 20 * s, oy + 18 * s);
    cairo_curve_to(cr, ox + 22 * s, oy + 26 * s, ox + 25 * s, oy + 28 * s, ox + 27 * s, oy + 29 * s);
    cairo_curve_to(cr, ox + 25 * s, oy + 18 * s, ox + 28 * s, oy + 10 * s, ox + 32 * s, oy + 2 * s);
    cairo_close_path(cr);
}

// Heart of width ~2s centred at cx, cy.
void heart_path(cairo_t* cr, double cx, double cy, double s) {
    // Starts at the bottom tip, climbs the left lobe to the notch, then comes down the right lobe.
    // It adds to the current path without clearing it, so the caller starts a new path first. With
    // cy = 34 and s = 24, as in icon_review, the tip is at y = 34 + 22.8 = 56.8 and the notch at y
    // = 34 - 10.8 = 23.2.
    cairo_move_to(cr, cx, cy + s * 0.95);
    cairo_curve_to(cr, cx - s * 1.3, cy + s * 0.1, cx - s * 1.05, cy - s * 1.05, cx,
                   cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 1.05, cy - s * 1.05, cx + s * 1.3, cy + s * 0.1, cx,
                   cy + s * 0.95);
    cairo_close_path(cr);
}

}  // namespace

void icon_store(cairo_t* cr, double, double) {
    // Shop front under a striped scalloped awning.
    cairo_new_path(cr);
    rounded_rect_path(cr, 10, 28, 44, 30, 2);
    fill_outlined(cr, pal::cream);
    cairo_new_path(cr);
    rounded_rect_path(cr, 36, 38, 12, 20, 2);
    fill_outlined(cr, pal::wood, 2.2);
    cairo_new_path(cr);
    rounded_rect_path(cr, 15, 36, 16, 12, 2);
    fill_outlined(cr, pal::sky_light, 2.2);
    outlined_circle(cr, 38.5, 48, 1.3, pal::gold, 0.8);
    // The awning's contour is a lambda because it is traced twice: cairo_clip consumes the path,
    // so the outline drawn after the stripes needs it again.
    auto awning = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 10, 10);
        cairo_line_to(cr, 54, 10);
        cairo_line_to(cr, 59, 26);
        // Counts down because the path has just reached the right corner (59, 26) and must
        // continue leftwards. With y pointing down, an arc from 0 to pi runs from its right end
        // through the bottom to its left end. The centres are x = 52.25, 38.75, 25.25 and 11.75,
        // so with radius 6.75 the four scallops join exactly and end at x = 5.
        for (int i = 4; i >= 1; --i) {
            double cx = 5 + 13.5 * (i - 0.5);
            cairo_arc(cr, cx, 26, 6.75, 0, kPi);
        }
        cairo_close_path(cr);
    };
    awning();
    cairo_save(cr);
    cairo_clip(cr);
    // Slanted stripes 7.5 wide, starting with red. Together they span x = 4 to 64 at the top and 2
    // to 62 at the bottom, wider than the awning's 5 to 59, and reach y = 36, below the scallops'
    // lowest point at 32.75. The clip trims the excess, so no gap shows at the edges.
    for (int i = 0; i < 8; ++i) {
        cairo_new_path(cr);
        double x0 = 2 + i * 7.5;
        polygon_path(cr, {{x0 + 2, 8}, {x0 + 9.5, 8}, {x0 + 7.5, 36}, {x0, 36}});
        set_source(cr, i % 2 ? pal::white : pal::red);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 8, 64, 6);
    set_source(cr, with_alpha(pal::white, 0.35));
    cairo_fill(cr);
    cairo_restore(cr);
    // Traced again after the restore, so the outline is stroked at full width instead of losing
    // its outer half to the clip.
    awning();
    stroke_outline(cr);
    cairo_new_path(cr);
    rounded_rect_path(cr, 8, 5, 48, 6, 3);
    fill_outlined(cr, pal::wood, 2.2);
}

void icon_achieve(cairo_t* cr, double, double) {
    // Handles first so the cup covers their inner ends.
    cairo_new_path(cr);
    // The left handle runs from 90 to 270 degrees through 180, the left half of its circle. The
    // right one uses the negative direction from 90 to -90 through 0, giving the mirrored right
    // half.
    cairo_arc(cr, 16, 20, 8, deg(90), deg(270));
    // Without a new sub-path, cairo would join the end of the first arc to the start of the second
    // with a straight line across the cup.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 48, 20, 8, deg(90), deg(-90));
    outlined_line(cr, 4, pal::gold_deep, 2.4);
    cairo_new_path(cr);
    cairo_move_to(cr, 14, 8);
    cairo_line_to(cr, 50, 8);
    cairo_curve_to(cr, 50, 30, 42, 38, 32, 40);
    cairo_curve_to(cr, 22, 38, 14, 30, 14, 8);
    cairo_close_path(cr);
    fill_linear(cr, 14, 8, 50, 40, {{0.0, hex(0xfff59d)}, {0.45, pal::gold}, {1.0, hex(0xff8f00)}}, true);
    stroke_outline(cr);
    cairo_new_path(cr);
    rounded_rect_path(cr, 28, 38, 8, 9, 1);
    fill_outlined(cr, pal::gold_deep, 2.4);
    cairo_new_path(cr);
    rounded_rect_path(cr, 19, 45, 26, 6, 2);
    fill_outlined(cr, pal::gold, 2.4);
    cairo_new_path(cr);
    rounded_rect_path(cr, 14, 50, 36, 10, 3);
    fill_outlined(cr, pal::wood);
    cairo_new_path(cr);
    star_path(cr, 32, 22, 8, 3.6, 5);
    fill_outlined(cr, pal::white, 1.6);
    gloss(cr, 22, 16, 3.5, 6, 0.7);
}

void icon_dungeon(cairo_t* cr, double, double) {
    // A stone arch over a dark cave with two eyes watching.
    const Rgba stone = hex(0x9e9a94);
    cairo_new_path(cr);
    cairo_move_to(cr, 4, 60);
    cairo_line_to(cr, 4, 30);
    // With y down, pi to 2 pi passes over the top. The arc starts at x = 32 - 28 = 4 and ends at x
    // = 60, exactly above the two pillars, so the sides run into it without a step.
    cairo_arc(cr, 32, 30, 28, kPi, 2 * kPi);
    cairo_line_to(cr, 60, 60);
    cairo_close_path(cr);
    fill_outlined(cr, stone);
    cairo_new_path(cr);
    cairo_move_to(cr, 15, 60);
    cairo_line_to(cr, 15, 33);
    cairo_arc(cr, 32, 33, 17, kPi, 2 * kPi);
    cairo_line_to(cr, 49, 60);
    cairo_close_path(cr);
    fill_radial(cr, 32, 52, 30, {{0.0, hex(0x3a2440)}, {1.0, hex(0x120a14)}}, true);
    stroke_outline(cr);
    // Joints between the arch stones.
    cairo_new_path(cr);
    // Each joint runs from the cave's rim, centred at y = 33 with radius 17, to a circle centred
    // at y = 31, one below the arch's own centre. At 270 degrees that gives a line from (32, 16)
    // to (32, 3), stopping one unit short of the arch's top edge at y = 2.
    for (double a : {200.0, 235.0, 270.0, 305.0, 340.0}) {
        double c = std::cos(deg(a)), s = std::sin(deg(a));
        cairo_move_to(cr, 32 + 17 * c, 33 + 17 * s);
        cairo_line_to(cr, 32 + 28 * c, 31 + 28 * s);
    }
    cairo_move_to(cr, 4, 44);
    cairo_line_to(cr, 15, 44);
    cairo_move_to(cr, 49, 44);
    cairo_line_to(cr, 60, 44);
    stroke_outline(cr, 1.8);
    cairo_new_path(cr);
    // Five bars, at x = 19, 25.5, 32, 38.5 and 45. The outer two start at y = 28 and the inner
    // three at 18, because the opening curves down at its sides: at x = 19 its edge is already at
    // about y = 22.
    for (double x = 19; x < 48; x += 6.5) {
        cairo_move_to(cr, x, x < 25 || x > 40 ? 28 : 18);
        cairo_line_to(cr, x, 60);
    }
    stroke_outline(cr, 2, with_alpha(hex(0x5d4037), 0.9));
    // The eyes come after the bars, so their glow lies in front and is not cut by them.
    for (double x : {27.0, 37.0}) {
        cairo_new_path(cr);
        ellipse_path(cr, x, 44, 2.8, 1.8);
        set_source(cr, pal::fire_glow);
        cairo_fill(cr);
    }
    gloss(cr, 14, 18, 6, 3, 0.45);
}

void icon_tower(cairo_t* cr, double, double) {
    const Rgba stone = hex(0xb0a999);
    cairo_save(cr);
    cairo_translate(cr, 0, 3);
    // Together with the shift, this maps y to 0.95y + 3. The pennant's pole, which starts at y =
    // -2, lands at 1.1 and so inside the box, while the tower's foot stays at 60.
    cairo_scale(cr, 1, 0.95);
    cairo_new_path(cr);
    polygon_path(cr, {{17, 60}, {20, 24}, {44, 24}, {47, 60}});
    fill_outlined(cr, stone);
    cairo_new_path(cr);
    for (double y : {34.0, 44.0, 52.0}) {
        cairo_move_to(cr, 20, y);
        cairo_line_to(cr, 45, y);
    }
    // Short upright joints, offset from course to course so that the rows read as laid blocks.
    cairo_move_to(cr, 28, 24);
    cairo_line_to(cr, 28, 34);
    cairo_move_to(cr, 38, 34);
    cairo_line_to(cr, 38, 44);
    cairo_move_to(cr, 26, 44);
    cairo_line_to(cr, 26, 52);
    stroke_outline(cr, 1.4, darken(stone, 0.35));
    // A lit window and the door.
    cairo_new_path(cr);
    cairo_move_to(cr, 28, 40);
    cairo_line_to(cr, 28, 32);
    cairo_arc(cr, 32, 32, 4, kPi, 2 * kPi);
    cairo_line_to(cr, 36, 40);
    cairo_close_path(cr);
    fill_radial(cr, 32, 36, 7, {{0.0, hex(0xfff59d)}, {1.0, pal::gold_deep}}, true);
    stroke_outline(cr, 2);
    cairo_new_path(cr);
    cairo_move_to(cr, 27, 60);
    cairo_line_to(cr, 27, 54);
    cairo_arc(cr, 32, 54, 5, kPi, 2 * kPi);
    cairo_line_to(cr, 37, 60);
    cairo_close_path(cr);
    fill_outlined(cr, pal::wood_dark, 2);
    // Pointed roof with a pennant.
    cairo_new_path(cr);
    cairo_move_to(cr, 32, 3);
    cairo_line_to(cr, 32, -2);
    stroke_outline(cr, 1.8);
    cairo_new_path(cr);
    polygon_path(cr, {{32, 0}, {42, 3}, {32, 6}});
    fill_outlined(cr, pal::gold, 1.5);
    cairo_new_path(cr);
    // The roof goes on last so that it covers the tower's top edge and overlaps the foot of the
    // pennant.
    polygon_path(cr, {{13, 26}, {32, 5}, {51, 26}});
    fill_outlined(cr, hex(0x7e57c2));
    gloss(cr, 27, 16, 3, 5, 0.5);
    cairo_restore(cr);
}

void icon_world(cairo_t* cr, double, double) {
    cairo_new_path(cr);
    circle_path(cr, 32, 32, 27);
    fill_radial(cr, 24, 22, 40, {{0.0, pal::water_light}, {0.6, pal::water}, {1.0, darken(pal::water, 0.3)}}, true);
    cairo_save(cr);
    // The clip takes the globe's circle left over from the gradient fill, which was told to keep
    // its path. Dropping that flag would leave nothing to clip to, and the land and grid lines
    // would vanish.
    cairo_clip(cr);
    const Pt land1[] = {{14, 16}, {26, 12}, {30, 22}, {24, 30}, {26, 40}, {18, 44}, {10, 34}};
    const Pt land2[] = {{36, 26}, {48, 20}, {58, 30}, {54, 44}, {44, 52}, {38, 42}};
    // The pairs hold plain pointers, so the lengths 7 and 6 are written by hand and must change
    // along with the point lists.
    for (auto [pts, n] : {std::pair{land1, 7}, std::pair{land2, 6}}) {
        cairo_new_path(cr);
        smooth_closed_path(cr, pts, n);
        fill_lit(cr, pal::leaf, 0.3, true);
        stroke_outline(cr, 1.8, pal::leaf_dark);
    }
    cairo_new_path(cr);
    // A meridian as tall as the globe, so it touches both poles, with the equator added to the
    // same path and stroked along with it.
    ellipse_path(cr, 32, 32, 12, 27);
    cairo_move_to(cr, 5, 32);
    cairo_line_to(cr, 59, 32);
    stroke_outline(cr, 1.2, with_alpha(pal::white, 0.45));
    cairo_restore(cr);
    cairo_new_path(cr);
    // The clip used up the first circle. The rim is traced again outside the clip, which would
    // otherwise hide its outer half.
    circle_path(cr, 32, 32, 27);
    stroke_outline(cr);
    gloss(cr, 22, 18, 9, 5, 0.6);
}

void icon_earth(cairo_t* cr, double, double) {
    // Applies to everything drawn below and is not undone here; the caller's save/restore removes
    // it. The soil's tip at y = 62 moves to 32 + 30 * 0.92 = 59.6, which leaves room for the
    // outline.
    inset_icon(cr, 0.92);
    // A floating island: soil below, grass on top, a little tree.
    cairo_new_path(cr);
    cairo_move_to(cr, 5, 38);
    cairo_curve_to(cr, 14, 40, 50, 40, 59, 38);
    cairo_curve_to(cr, 56, 50, 42, 60, 32, 62);
    cairo_curve_to(cr, 22, 60, 8, 50, 5, 38);
    cairo_close_path(cr);
    fill_outlined(cr, pal::wood);
    cairo_new_path(cr);
    // The grass covers the flat top of the soil, and the trunk and crown then stand on it, so this
    // order matters.
    ellipse_path(cr, 32, 37, 27, 8);
    fill_outlined(cr, pal::leaf_light);
    cairo_new_path(cr);
    rounded_rect_path(cr, 29, 22, 6, 16, 2);
    fill_outlined(cr, pal::wood_dark, 2.4);
    const Circle crown[] = {{32, 16, 11}, {23, 22, 7}, {41, 22, 7}, {32, 9, 7}};
    blob_of_circles(cr, crown, 4, lighten(pal::leaf, 0.25), pal::leaf_dark);
    gloss(cr, 27, 11, 5, 3, 0.6);
    for (auto [x, y] : {std::array{24.0, 48.0}, std::array{40.0, 50.0}, std::array{32.0, 55.0}}) {
        cairo_new_path(cr);
        circle_path(cr, x, y, 1.8);
        set_source(cr, pal::wood_dark);
        cairo_fill(cr);
    }
}

void icon_water(cairo_t* cr, double, double) {
    cairo_new_path(cr);
    cairo_move_to(cr, 32, 3);
    cairo_curve_to(cr, 40, 18, 54, 28, 54, 40);
    cairo_curve_to(cr, 54, 53, 44, 61, 32, 61);
    cairo_curve_to(cr, 20, 61, 10, 53, 10, 40);
    cairo_curve_to(cr, 10, 28, 24, 18, 32, 3);
    cairo_close_path(cr);
    fill_radial(cr, 26, 34, 34, {{0.0, lighten(pal::water_light, 0.3)}, {0.5, pal::water_light}, {1.0, pal::water}}, true);
    stroke_outline(cr);
    cairo_new_path(cr);
    // Angles grow clockwise from the right, so 100 to 170 degrees follows the lower left of the
    // drop as a reflected rim light.
    cairo_arc(cr, 32, 41, 14, deg(100), deg(170));
    stroke_outline(cr, 3, with_alpha(pal::white, 0.8));
    gloss(cr, 40, 44, 4, 6, 0.4);
}

void icon_fire(cairo_t* cr, double, double) {
    flame_shape(cr, 1, 0, 0);
    fill_linear(cr, 0, 2, 0, 62, {{0.0, pal::fire_glow}, {0.4, pal::fire}, {1.0, pal::fire_deep}}, true);
    stroke_outline(cr);
    // The offsets seat the small flame inside the big one: its axis is at 14.4 + 32 * 0.55 = 32
    // and its base at 28 + 62 * 0.55 = 62.1, level with the outer base at 62. A new scale needs
    // new offsets.
    flame_shape(cr, 0.55, 14.4, 28);
    fill_linear(cr, 0, 30, 0, 62, {{0.0, hex(0xfff59d)}, {1.0, pal::fire_glow}}, true);
    stroke_outline(cr, 2, with_alpha(pal::fire_deep, 0.7));
    gloss(cr, 22, 38, 3, 6, 0.45);
}

void icon_gift(cairo_t* cr, double, double) {
    // The bow's two loops mirror each other: sx flips both the offset and the tilt, so their outer
    // ends droop. They are drawn first, so the lid hides their lower parts.
    for (double sx : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, 32 + sx * 8, 17);
        cairo_rotate(cr, deg(sx * 30));
        cairo_new_path(cr);
        ellipse_path(cr, 0, 0, 8.5, 5.5);
        fill_outlined(cr, pal::gold, 2.6);
        cairo_restore(cr);
    }
    cairo_new_path(cr);
    rounded_rect_path(cr, 10, 30, 44, 29, 3);
    fill_outlined(cr, pal::red);
    cairo_new_path(cr);
    rounded_rect_path(cr, 6, 21, 52, 12, 3);
    fill_outlined(cr, lighten(pal::red, 0.12));
    cairo_new_path(cr);
    // The ribbon stops 1.5 short of the lid's top at 21 and the box's bottom at 59, leaving the
    // outlines there unbroken.
    cairo_rectangle(cr, 28, 22.5, 8, 35);
    fill_lit(cr, pal::gold, 0.3);
    cairo_new_path(cr);
    // Strokes just the two long sides. Outlining the whole rectangle would draw lines across the
    // ribbon's ends.
    cairo_move_to(cr, 28, 22.5);
    cairo_line_to(cr, 28, 57.5);
    cairo_move_to(cr, 36, 22.5);
    cairo_line_to(cr, 36, 57.5);
    stroke_outline(cr, 1.6);
    outlined_circle(cr, 32, 20, 4, pal::gold_deep, 2.4);
    gloss_band(cr, 10, 23, 16, 4, 2, 0.55);
}

void icon_ad(cairo_t* cr, double, double) {
    const Rgba violet = hex(0x8e44ad);
    cairo_new_path(cr);
    rounded_rect_path(cr, 22, 50, 20, 8, 3);
    fill_outlined(cr, darken(violet, 0.3), 2.4);
    cairo_new_path(cr);
    rounded_rect_path(cr, 5, 10, 54, 40, 10);
    fill_vertical(cr, 10, 50, violet, 0.3, 0.2, true);
    stroke_outline(cr);
    cairo_new_path(cr);
    polygon_path(cr, {{26, 19}, {44, 30}, {26, 41}});
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    set_source(cr, pal::white);
    // Keeps the triangle as the current path so that the next call can outline it.
    cairo_fill_preserve(cr);
    stroke_outline(cr, 2.2);
    gloss_band(cr, 11, 13, 42, 10, 6, 0.45);
}

void icon_roulette(cairo_t* cr, double, double) {
    const Rgba sectors[] = {pal::red, pal::gold, pal::green, pal::blue};
    cairo_new_path(cr);
    circle_path(cr, 32, 34, 28);
    fill_outlined(cr, pal::wood);
    // Eight sectors of 45 degrees, clockwise from the top because of the -90. The four colours
    // repeat, so sectors i and i + 4, which face each other, match. Sector 0 runs from -90 to -45
    // degrees.
    for (int i = 0; i < 8; ++i) {
        cairo_new_path(cr);
        // Starting at the hub makes cairo draw a radius to the start of the arc; closing the path
        // draws the other one. Without this the sector would be a thin arc segment.
        cairo_move_to(cr, 32, 34);
        cairo_arc(cr, 32, 34, 23, deg(i * 45.0 - 90), deg((i + 1) * 45.0 - 90));
        cairo_close_path(cr);
        set_source(cr, sectors[i % 4]);
        cairo_fill_preserve(cr);
        stroke_outline(cr, 1.5);
    }
    cairo_new_path(cr);
    circle_path(cr, 32, 34, 23);
    stroke_outline(cr, 2);
    gloss(cr, 24, 24, 9, 5, 0.45);
    outlined_circle(cr, 32, 34, 5, pal::gold, 2.2);
    cairo_new_path(cr);
    // Drawn last because its tip, at y = 14, reaches 3 units past the sectors' upper edge at 34 -
    // 23 = 11.
    polygon_path(cr, {{25, 2}, {39, 2}, {32, 14}});
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fill_outlined(cr, pal::white, 2.6);
}

void icon_scratch(cairo_t* cr, double, double) {
    cairo_new_path(cr);
    rounded_rect_path(cr, 4, 10, 52, 40, 6);
    fill_vertical(cr, 10, 50, hex(0xffd54f), 0.3, 0.15, true);
    stroke_outline(cr);
    // The silver cover, scratched open in a wavy band that shows a star underneath.
    cairo_new_path(cr);
    rounded_rect_path(cr, 10, 16, 40, 28, 4);
    fill_linear(cr, 10, 16, 50, 44, {{0.0, hex(0xeceff1)}, {0.5, hex(0xb0bec5)}, {1.0, hex(0x90a4ae)}}, true);
    stroke_outline(cr, 1.8);
    cairo_new_path(cr);
    cairo_move_to(cr, 12, 36);
    cairo_curve_to(cr, 20, 22, 24, 40, 32, 27);
    cairo_curve_to(cr, 38, 18, 42, 32, 48, 22);
    stroke_outline(cr, 9, hex(0xfff8e1));
    cairo_new_path(cr);
    star_path(cr, 30, 30, 7, 3, 5);
    fill_outlined(cr, pal::gold, 1.6);
    // The coin doing the scratching.
    outlined_circle(cr, 50, 50, 11, pal::gold_deep);
    cairo_new_path(cr);
    circle_path(cr, 50, 50, 7);
    stroke_outline(cr, 1.6, darken(pal::gold_deep, 0.3));
    gloss(cr, 46, 46, 3.5, 2, 0.7);
}

void icon_calendar(cairo_t* cr, double, double) {
    calendar_page_64(cr, pal::white, pal::red);
    // Cells of 7.5 x 6.5 at steps of 10.5 and 9.5 leave gaps of 3 both ways. The last cell ends at
    // x = 51 and y = 54.5.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            cairo_new_path(cr);
            rounded_rect_path(cr, 12 + c * 10.5, 29 + r * 9.5, 7.5, 6.5, 1.5);
            // The marked day covers x = 33 to 40.5 and y = 38.5 to 45. The tick below uses fixed
            // coordinates fitted to this cell, so choosing another day means moving both.
            set_source(cr, (r == 1 && c == 2) ? pal::leaf : hex(0xcfd8dc));
            cairo_fill(cr);
        }
    cairo_new_path(cr);
    cairo_move_to(cr, 32, 41);
    cairo_line_to(cr, 35, 44);
    cairo_line_to(cr, 41, 36);
    outlined_line(cr, 2.5, pal::white, 1.4);
}

void icon_mission(cairo_t* cr, double, double) {
    cairo_new_path(cr);
    rounded_rect_path(cr, 9, 7, 46, 54, 6);
    fill_outlined(cr, pal::wood_light);
    cairo_new_path(cr);
    rounded_rect_path(cr, 14, 14, 36, 42, 2);
    fill_outlined(cr, pal::white, 2, 0.05);
    cairo_new_path(cr);
    rounded_rect_path(cr, 22, 3, 20, 10, 3);
    fill_outlined(cr, hex(0xb0bec5), 2.4);
    // Rows are centred at y = 24, 34.5 and 45. The first two are filled and ticked, the third
    // stays open.
    for (int i = 0; i < 3; ++i) {
        double y = 24 + i * 10.5;
        cairo_new_path(cr);
        rounded_rect_path(cr, 18, y - 3.5, 7, 7, 1.5);
        fill_outlined(cr, i < 2 ? pal::leaf : pal::white, 1.5);
        cairo_new_path(cr);
        cairo_move_to(cr, 29, y);
        cairo_line_to(cr, 45, y);
        stroke_outline(cr, 2.4, hex(0x90a4ae));
        if (i < 2) {
            cairo_new_path(cr);
            cairo_move_to(cr, 18, y - 2);
            cairo_line_to(cr, 21.5, y + 2);
            // The tick deliberately runs past its box, which ends at x = 25 and y - 3.5.
            cairo_line_to(cr, 28, y - 7);
            outlined_line(cr, 2.4, pal::white, 1.3);
        }
    }
}

void icon_coupon(cairo_t* cr, double, double) {
    inset_icon(cr, 0.94);
    const Rgba pink = hex(0xec407a);
    cairo_save(cr);
    // Moves the centre to the origin, turns, and moves back, so the tag rotates about (32, 32) and
    // not about the box's corner.
    cairo_translate(cr, 32, 32);
    cairo_rotate(cr, deg(-20));
    cairo_translate(cr, -32, -32);
    cairo_new_path(cr);
    cairo_move_to(cr, 3, 32);
    cairo_line_to(cr, 17, 15);
    cairo_line_to(cr, 59, 15);
    cairo_line_to(cr, 59, 49);
    cairo_line_to(cr, 17, 49);
    cairo_close_path(cr);
    // The string hole joins the tag's contour in one path. Under the even-odd rule a point inside
    // both counts as outside, so the hole stays transparent whichever way the circle is traced.
    circle_path(cr, 15, 32, 4);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fill_outlined(cr, pink);
    // The fill rule is context state, so it is put back before the star is filled.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    double dash[] = {3.5, 2.5};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_new_path(cr);
    rounded_rect_path(cr, 24, 19, 31, 26, 3);
    stroke_outline(cr, 1.8, with_alpha(pal::white, 0.9));
    // A count of zero turns dashing off; otherwise the star's outline would be dashed as well.
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_new_path(cr);
    star_path(cr, 39.5, 32, 8, 3.5, 5);
    fill_outlined(cr, pal::gold, 1.6);
    gloss_band(cr, 20, 17, 36, 6, 3, 0.45);
    cairo_restore(cr);
}

void icon_inventory(cairo_t* cr, double, double) {
    const Rgba bag = hex(0x8d6e63);
    cairo_new_path(cr);
    cairo_arc(cr, 32, 15, 9, kPi, 2 * kPi);
    outlined_line(cr, 3.5, darken(bag, 0.3), 2.4);
    cairo_new_path(cr);
    rounded_rect_path(cr, 10, 14, 44, 46, 12);
    fill_outlined(cr, bag);
    cairo_new_path(cr);
    cairo_move_to(cr, 10, 32);
    cairo_line_to(cr, 10, 26);
    // The flap's corners repeat the bag's 12-unit rounding so that their edges coincide. cairo_arc
    // itself adds the straight top edge from (22, 14) to (42, 14).
    cairo_arc(cr, 22, 26, 12, kPi, 3 * kPi / 2);
    cairo_arc(cr, 42, 26, 12, -kPi / 2, 0);
    cairo_line_to(cr, 54, 32);
    // Sags to y = 35 in the middle, so the buckle, from y = 30 to 38, straddles the flap's lower
    // edge.
    cairo_curve_to(cr, 44, 36, 20, 36, 10, 32);
    cairo_close_path(cr);
    fill_outlined(cr, darken(bag, 0.2));
    cairo_new_path(cr);
    rounded_rect_path(cr, 18, 40, 28, 16, 5);
    fill_outlined(cr, lighten(bag, 0.2), 2.4);
    cairo_new_path(cr);
    rounded_rect_path(cr, 28, 30, 8, 8, 2);
    fill_outlined(cr, pal::gold, 2);
    gloss(cr, 20, 22, 5, 3, 0.5);
}

void icon_share(cairo_t* cr, double, double) {
    disc_button(cr, 32, 31, 28, pal::green);
    cairo_new_path(cr);
    cairo_move_to(cr, 41, 19);
    cairo_line_to(cr, 22, 30);
    cairo_line_to(cr, 41, 41);
    stroke_outline(cr, 3.5, pal::white);
    // The dots sit on the line's three corner points and cover its ends and bend; move both sets
    // together.
    for (auto [x, y] : {std::array{41.0, 19.0}, std::array{22.0, 30.0}, std::array{41.0, 41.0}})
        outlined_circle(cr, x, y, 6, pal::white, 2.2);
}

void icon_leaderboard(cairo_t* cr, double, double) {
    struct Step {
        double x, y;
        Rgba c;
    };
    // The middle step comes last so that its outline lies over its neighbour's.
    const Step steps[] = {{5, 34, hex(0xcfd8dc)}, {43, 41, hex(0xd7894a)}, {23, 22, pal::gold}};
    for (const Step& s : steps) {
        cairo_new_path(cr);
        // The height is derived from the top edge, so all three steps stand on y = 60: the heights
        // are 26, 19 and 38.
        rounded_rect_path(cr, s.x, s.y, 18, 60 - s.y, 3);
        fill_outlined(cr, s.c);
        gloss_band(cr, s.x + 3, s.y + 2.5, 12, 5, 2, 0.5);
    }
    cairo_new_path(cr);
    star_path(cr, 32, 12, 10, 4.5, 5);
    fill_outlined(cr, pal::gold, 2.4);
    for (const Step& s : steps) {
        cairo_new_path(cr);
        circle_path(cr, s.x + 9, s.y + 14, 3);
        set_source(cr, darken(s.c, 0.3));
        cairo_fill(cr);
    }
}

namespace {
// The cloud slot with an arrow into it (saving, up) or out of it (loading, down).
void cloud_with_arrow(cairo_t* cr, bool up) {
    const Circle puffs[] = {{20, 38, 12}, {33, 29, 15}, {46, 37, 12}, {32, 44, 10}, {15, 45, 7}, {50, 45, 7}};
    blob_of_circles(cr, puffs, 6, pal::white, hex(0xbbdefb));
    cairo_new_path(cr);
    // The two arrows mirror each other about y = 35: the upward tip at 24 matches the downward one
    // at 46, and the shaft ends at 44 and 26.
    if (up)
        polygon_path(cr, {{32, 24}, {41, 34}, {36, 34}, {36, 44}, {28, 44}, {28, 34}, {23, 34}});
    else
        polygon_path(cr, {{32, 46}, {41, 36}, {36, 36}, {36, 26}, {28, 26}, {28, 36}, {23, 36}});
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fill_outlined(cr, up ? pal::water : pal::green, 2);
    gloss(cr, 27, 22, 6, 3, 0.8);
}
}  // namespace

void icon_cloud(cairo_t* cr, double, double) { cloud_with_arrow(cr, true); }
void icon_cloud_down(cairo_t* cr, double, double) { cloud_with_arrow(cr, false); }

void icon_review(cairo_t* cr, double, double) {
    cairo_new_path(cr);
    heart_path(cr, 30, 34, 24);
    fill_radial(cr, 22, 24, 36, {{0.0, hex(0xff8a80)}, {0.5, pal::red}, {1.0, darken(pal::red, 0.3)}}, true);
    stroke_outline(cr);
    gloss(cr, 19, 24, 6, 4, 0.7);
    cairo_new_path(cr);
    // Painted after the heart so that it overlaps the upper right lobe.
    star_path(cr, 49, 16, 12, 5.5, 5);
    fill_outlined(cr, pal::gold, 2.6);
}

}  // namespace tr::art::interface_detail
