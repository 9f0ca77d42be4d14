// The 64 x 64 icons of currencies, boosts and stats: wood, sam, tickets, the
// helpers, the bill, muscle, upgrade, skill, axe, star, critical, speed and clock.
#include "render/art/interface_parts.h"

#include <cairo.h>

#include <array>
#include <cmath>

namespace tr::art::interface_detail {
namespace {

// A ticket with round notches in both short sides.
void ticket_path(cairo_t* cr, double x0, double y0, double x1, double y1, double notch) {
    // The outline runs clockwise on screen, since y grows downwards, so corner and notch angles
    // have to be read that way. The parameters need (y1 - y0) / 2 of at least notch + r, or the
    // side lines double back; the one caller passes 17..47 with notch 5, which gives 15 against 9.
    double r = 4, my = (y0 + y1) / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, x0 + r, y0);
    cairo_line_to(cr, x1 - r, y0);
    cairo_arc(cr, x1 - r, y0 + r, r, -kPi / 2, 0);
    cairo_line_to(cr, x1, my - notch);
    // The negative arc goes from the top of the notch to its bottom through the inside of the
    // ticket: with x1 = 59 and notch 5 it reaches x = 54. A plain cairo_arc between the same
    // angles would bulge outwards instead. The left notch below mirrors this.
    cairo_arc_negative(cr, x1, my, notch, -kPi / 2, kPi / 2);
    cairo_line_to(cr, x1, y1 - r);
    cairo_arc(cr, x1 - r, y1 - r, r, 0, kPi / 2);
    cairo_line_to(cr, x0 + r, y1);
    cairo_arc(cr, x0 + r, y1 - r, r, kPi / 2, kPi);
    cairo_line_to(cr, x0, my + notch);
    cairo_arc_negative(cr, x0, my, notch, kPi / 2, -kPi / 2);
    cairo_line_to(cr, x0, y0 + r);
    cairo_arc(cr, x0 + r, y0 + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// Shared body of both ticket icons, which paint their own emblem on top. It is laid out upright
// and then turned 12 degrees counter-clockwise about (32, 32). The rotation is undone before
// returning, so a caller has to apply the same angle itself for its emblem to line up.
void ticket(cairo_t* cr, Rgba base) {
    cairo_save(cr);
    cairo_translate(cr, 32, 32);
    cairo_rotate(cr, deg(-12));
    cairo_translate(cr, -32, -32);
    ticket_path(cr, 5, 17, 59, 47, 5);
    fill_outlined(cr, base);
    // Perforation between the stub and the body.
    double dash[] = {3, 3};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_move_to(cr, 20, 20);
    cairo_line_to(cr, 20, 44);
    stroke_outline(cr, 2, darken(base, 0.45));
    // Dashes are part of the cairo state and stay on until cleared, so the inner frame drawn next
    // would otherwise come out dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_new_path(cr);
    // This frame spans x 24..55 and y 21..43, so its centre is (39.5, 32). Both ticket icons place
    // their emblem by that point; moving the frame means moving the star and the shield as well.
    rounded_rect_path(cr, 24, 21, 31, 22, 3);
    stroke_outline(cr, 1.6, with_alpha(pal::white, 0.6));
    gloss_band(cr, 8, 19.5, 48, 9, 3, 0.45);
    cairo_restore(cr);
}

// The flexed arm of the muscle stat, drawn in a 64 box: upper arm along the bottom,
// forearm raised on the right, a big bicep bulging on top.
void flexed_arm(cairo_t* cr) {
    // Drawn at full size by icon_muscle and again, scaled down, over the arrow in icon_upgrade. It
    // saves and restores nothing, and its line widths are in the caller's units, so they shrink
    // with the caller's scale: at 0.55 the elbow crease of width 2 becomes 1.1.
    const Rgba skin = hex(0xf5c28b);
    cairo_new_path(cr);
    cairo_move_to(cr, 3, 44);
    cairo_curve_to(cr, 6, 26, 22, 14, 33, 24);      // bicep rising
    cairo_curve_to(cr, 36, 27, 37, 31, 39, 32);     // into the inner elbow
    cairo_curve_to(cr, 38, 26, 36, 21, 36, 16);     // forearm, inner edge
    cairo_curve_to(cr, 34, 8, 40, 2, 48, 3);        // fist
    cairo_curve_to(cr, 57, 4, 61, 12, 58, 20);
    cairo_curve_to(cr, 60, 32, 61, 46, 55, 54);     // forearm, outer edge
    cairo_curve_to(cr, 50, 60, 40, 61, 30, 60);     // elbow
    cairo_line_to(cr, 3, 60);
    cairo_close_path(cr);
    fill_outlined(cr, skin, kOutline, 0.3);
    // The line under the bicep, the elbow crease and the fingers.
    cairo_new_path(cr);
    cairo_move_to(cr, 12, 46);
    cairo_curve_to(cr, 20, 40, 30, 38, 38, 40);
    stroke_outline(cr, 1.8, darken(skin, 0.35));
    cairo_new_path(cr);
    cairo_move_to(cr, 39, 32);
    cairo_curve_to(cr, 42, 35, 46, 35, 49, 32);
    stroke_outline(cr, 2);
    cairo_new_path(cr);
    cairo_move_to(cr, 40, 10);
    cairo_curve_to(cr, 44, 8, 48, 9, 50, 12);
    cairo_move_to(cr, 40, 16);
    cairo_curve_to(cr, 44, 14, 48, 15, 50, 18);
    stroke_outline(cr, 1.6, darken(skin, 0.45));
    gloss(cr, 20, 27, 7, 4, 0.7);
    // Strength marks over the bicep.
    cairo_new_path(cr);
    cairo_move_to(cr, 12, 16);
    cairo_line_to(cr, 9, 11);
    cairo_move_to(cr, 19, 12);
    cairo_line_to(cr, 19, 6);
    cairo_move_to(cr, 26, 13);
    cairo_line_to(cr, 29, 8);
    stroke_outline(cr, 2.2, pal::outline);
}

}  // namespace

// Painted back to front: the bark body first, then the cut face 7 units higher, so only the lower
// rim of the body stays visible as the side of the log. The two unnamed arguments are unused here,
// as in the other icons; coordinates are fixed to the 64 box.
void icon_wood(cairo_t* cr, double, double) {
    // A log end seen slightly from above: bark side, then the cut face with its rings.
    cairo_new_path(cr);
    ellipse_path(cr, 32, 37, 27, 23);
    // The rectangle fills the flanks between the widest line of the face at y = 30 and that of the
    // lower ellipse at y = 37. It overlaps the ellipse, and the even-odd rule would cut that
    // overlap out, so the winding rule is set before filling.
    cairo_rectangle(cr, 5, 30, 54, 7);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    fill_outlined(cr, pal::wood_dark);
    cairo_new_path(cr);
    ellipse_path(cr, 32, 30, 27, 23);
    fill_outlined(cr, pal::wood);
    cairo_new_path(cr);
    ellipse_path(cr, 32, 30, 21.5, 18);
    // The final true goes with the stroke right after it, which traces the same path without
    // building it again. The gradient starts up and left of the face centre to suggest light from
    // that side.
    fill_radial(cr, 26, 24, 26, {{0.0, hex(0xf7dca6)}, {0.7, hex(0xe2b36f)}, {1.0, hex(0xc98f4c)}}, true);
    stroke_outline(cr, 1.5, darken(pal::wood, 0.2));
    // Each ring is the face ellipse scaled down, so it keeps the same flattening: 0.72 gives radii
    // of about 15.5 by 13. The centre sits half a unit off that of the face, which keeps the rings
    // from being perfectly even.
    for (double k : {0.72, 0.46, 0.22}) {
        cairo_new_path(cr);
        ellipse_path(cr, 32.5, 30.5, 21.5 * k, 18 * k);
        stroke_outline(cr, 1.4, with_alpha(hex(0xa8703a), 0.9));
    }
    // A drying crack from the heart outwards.
    cairo_new_path(cr);
    polygon_path(cr, {{34, 29}, {49, 22}, {50, 25}});
    set_source(cr, darken(pal::wood, 0.3));
    cairo_fill(cr);
    // Bark flecks on the side.
    cairo_new_path(cr);
    for (double x : {14.0, 24.0, 36.0, 48.0}) {
        // Flecks further from the middle start higher, following the curve of the log: at x = 36
        // the start is y = 48.8, at x = 14 it is 44.6.
        cairo_move_to(cr, x, 50 - std::fabs(x - 32) * 0.3);
        cairo_line_to(cr, x + 3, 54 - std::fabs(x - 32) * 0.3);
    }
    stroke_outline(cr, 1.6, lighten(pal::wood_dark, 0.25));
    gloss(cr, 22, 20, 7, 3.5, 0.55);
}

// The layers depend on their order: stems, then leaves and berries over them, and the root last,
// whose top at y = 23 covers the lower end of the main stem at y = 24. The inset comes before all
// drawing and is not undone here, so it applies to the whole icon.
void icon_sam(cairo_t* cr, double, double) {
    inset_icon(cr, 0.9);
    glow(cr, 32, 34, 28, with_alpha(pal::sam, 0.35));
    // Leaves: three five-leaf palms on thin stems.
    cairo_new_path(cr);
    cairo_move_to(cr, 32, 24);
    cairo_line_to(cr, 32, 13);
    cairo_move_to(cr, 32, 18);
    cairo_line_to(cr, 22, 12);
    cairo_move_to(cr, 32, 18);
    cairo_line_to(cr, 42, 12);
    outlined_line(cr, 2, pal::leaf_dark, 1.2);
    // Each entry is x, y and tilt in degrees. The leaves form two pairs mirrored about x = 32 (19
    // with 45, 25 with 39), and a negative tilt leans the top to the left. Keep the decimal
    // points: std::array deduces its type only when all its elements have the same one.
    for (auto [x, y, a] : {std::array{19.0, 10.0, -40.0}, std::array{45.0, 10.0, 40.0},
                           std::array{25.0, 7.0, -15.0}, std::array{39.0, 7.0, 15.0}}) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, deg(a));
        cairo_new_path(cr);
        ellipse_path(cr, 0, 0, 3.6, 7);
        fill_outlined(cr, pal::leaf, 1.6);
        cairo_restore(cr);
    }
    // The red berry cluster.
    for (auto [x, y] : {std::array{29.0, 11.0}, std::array{35.0, 11.0}, std::array{32.0, 6.0},
                        std::array{32.0, 14.5}}) {
        outlined_circle(cr, x, y, 3.4, pal::sam, 1.5);
        gloss(cr, x - 1, y - 1.3, 1.3, 0.8, 0.9);
    }
    // The root: a plump forked body with two "legs".
    const Pt root[] = {{26, 23}, {38, 23}, {44, 32}, {43, 42}, {45, 52}, {47, 60},
                       {40, 57}, {34, 47}, {30, 48}, {25, 57}, {17, 60}, {21, 50},
                       {20, 40}, {20, 31}};
    cairo_new_path(cr);
    smooth_closed_path(cr, root, int(std::size(root)));
    fill_outlined(cr, pal::root, kOutline, 0.3);
    cairo_new_path(cr);
    for (double y : {30.0, 36.0, 42.0}) {
        cairo_move_to(cr, 24, y);
        // Control points 2 units lower make the wrinkle sag by three quarters of that, 1.5 units,
        // at its middle.
        cairo_curve_to(cr, 28, y + 2, 34, y + 2, 39, y);
    }
    stroke_outline(cr, 1.3, hex(0xc9a36a));
    // Root hairs.
    cairo_new_path(cr);
    cairo_move_to(cr, 44, 44);
    cairo_line_to(cr, 51, 47);
    cairo_move_to(cr, 20, 44);
    cairo_line_to(cr, 13, 48);
    cairo_move_to(cr, 46, 58);
    cairo_line_to(cr, 51, 62);
    stroke_outline(cr, 1.3);
    gloss(cr, 27, 30, 3.5, 5, 0.6);
}

// The star sits at (7.5, 0) in axes already moved to the ticket's centre and turned by the same 12
// degrees. Before the turn that is (39.5, 32), the middle of the frame to the right of the
// perforation.
void icon_ticket(cairo_t* cr, double, double) {
    ticket(cr, hex(0xffa726));
    cairo_save(cr);
    cairo_translate(cr, 32, 32);
    cairo_rotate(cr, deg(-12));
    cairo_new_path(cr);
    star_path(cr, 7.5, 0, 8, 3.6, 5);
    fill_outlined(cr, pal::gold, 1.6);
    cairo_restore(cr);
}

void icon_protect_ticket(cairo_t* cr, double, double) {
    ticket(cr, hex(0x42a5f5));
    cairo_save(cr);
    // Here the move is made before the turn, so the point has to be the place on the tilted
    // ticket. The frame centre lies 7.5 units along the tilted axis, at about (39.3, 30.4), which
    // is why y is 31 and not 32.
    cairo_translate(cr, 39.5, 31);
    cairo_rotate(cr, deg(-12));
    // A shield with a white cross.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -10);
    cairo_curve_to(cr, 4, -8, 7, -8, 9, -8);
    cairo_curve_to(cr, 9, 2, 6, 8, 0, 11);
    cairo_curve_to(cr, -6, 8, -9, 2, -9, -8);
    cairo_curve_to(cr, -7, -8, -4, -8, 0, -10);
    cairo_close_path(cr);
    fill_outlined(cr, hex(0xeceff1), 1.8);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -6);
    cairo_line_to(cr, 0, 6);
    cairo_move_to(cr, -5, -1.5);
    cairo_line_to(cr, 5, -1.5);
    stroke_outline(cr, 2.6, pal::blue);
    cairo_restore(cr);
}

// The bolt goes on after the finished flame, so its outline separates the two warm colours. The
// flame's gradient is centred low, at (32, 50), which puts the brightest part at its base.
void icon_bbong(cairo_t* cr, double, double) {
    inset_icon(cr, 0.92);
    const Pt flame[] = {{32, 2},  {41, 13}, {48, 9},  {50, 24}, {58, 34}, {54, 52},
                        {42, 62}, {22, 62}, {10, 52}, {7, 36},  {14, 22}, {18, 10},
                        {25, 17}};
    cairo_new_path(cr);
    smooth_closed_path(cr, flame, int(std::size(flame)));
    fill_radial(cr, 32, 50, 40, {{0.0, pal::fire_glow}, {0.45, pal::fire}, {1.0, pal::fire_deep}}, true);
    stroke_outline(cr);
    // A power bolt over the flame.
    cairo_new_path(cr);
    polygon_path(cr, {{37, 6}, {17, 35}, {29, 35}, {23, 59}, {47, 26}, {35, 26}, {43, 6}});
    fill_linear(cr, 20, 6, 44, 58, {{0.0, hex(0xfff59d)}, {0.5, pal::gold}, {1.0, pal::gold_deep}}, true);
    stroke_outline(cr);
    cairo_new_path(cr);
    // This highlight follows the bolt's upper left edge, about 3 to 4 units inside it, so it has
    // to move along with the first two polygon points.
    cairo_move_to(cr, 37, 11);
    cairo_line_to(cr, 24, 31);
    stroke_outline(cr, 2.2, with_alpha(pal::white, 0.8));
}

// The gear, the two arrows and the axe are stacked in that order. The inset has to come first
// because the upper arrowhead reaches y = -3, beyond the edge of the 64 box.
void icon_auto(cairo_t* cr, double, double) {
    inset_icon(cr, 0.86);
    // A spinning gear with curved motion arrows and an axe across it.
    cairo_new_path(cr);
    gear_path(cr, 32, 32, 25, 19, 9, 0);
    circle_path(cr, 32, 32, 8);
    // Even-odd turns the inner circle of radius 8 into a hole, whichever way the two outlines run.
    // The rule stays in the cairo state, so it is put back to winding right after the fill for the
    // shapes that follow.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fill_outlined(cr, hex(0x4fa3e0));
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_new_path(cr);
    circle_path(cr, 32, 32, 14);
    stroke_outline(cr, 1.5, with_alpha(pal::white, 0.5));
    // Two arcs of 70 degrees, half a turn apart. Angles grow clockwise on screen, so both arrows
    // turn the same way.
    for (double a0 : {200.0, 20.0}) {
        cairo_new_path(cr);
        cairo_arc(cr, 32, 32, 30, deg(a0), deg(a0 + 70));
        outlined_line(cr, 3.5, pal::leaf_light, 1.8);
        double a = deg(a0 + 70);
        double tx = 32 + 30 * std::cos(a), ty = 32 + 30 * std::sin(a);
        // (dx, dy) is the direction of travel at the end of the arc and (nx, ny) points away from
        // the centre. For a0 = 200 the arc ends at 270 degrees, the point (32, 2); the direction
        // is (1, 0), so the tip lands at (39, 2) and the base runs from y = -3 to 7.
        double dx = -std::sin(a), dy = std::cos(a);  // along the arc
        double nx = std::cos(a), ny = std::sin(a);
        cairo_new_path(cr);
        polygon_path(cr, {{tx + dx * 7, ty + dy * 7}, {tx + nx * 5, ty + ny * 5}, {tx - nx * 5, ty - ny * 5}});
        fill_outlined(cr, pal::leaf_light, 1.8);
    }
    cairo_save(cr);
    cairo_translate(cr, 32, 32);
    cairo_scale(cr, 0.72, 0.72);
    cairo_translate(cr, -32, -32);
    // The outline width is divided by the scale because line widths shrink with it: kOutline /
    // 0.72 drawn at 0.72 comes out at kOutline, matching the rest of the icon.
    small_axe(cr, 40, pal::wood_light, hex(0xcfd8dc), kOutline / 0.72);
    cairo_restore(cr);
}

// The beak and crest are drawn before the body so that the disc covers where they join. The beak's
// base is at x = 46 while the disc reaches about x = 50 at that height. The belly, wing and face
// go on top of the disc.
void icon_helper(cairo_t* cr, double, double) {
    // A round woodpecker: dark back, white belly, red crest, beak to the right.
    cairo_new_path(cr);
    polygon_path(cr, {{8, 44}, {2, 52}, {14, 50}});
    fill_outlined(cr, hex(0x27508a), 2);
    cairo_new_path(cr);
    polygon_path(cr, {{46, 27}, {61, 31}, {46, 35}});
    fill_outlined(cr, pal::gold, 2.2);
    const Pt crest[] = {{22, 18}, {26, 6}, {32, 12}, {38, 5}, {40, 16}};
    cairo_new_path(cr);
    // The count is written by hand and has to match the number of crest points; adding one means
    // changing it too.
    smooth_closed_path(cr, crest, 5);
    fill_outlined(cr, pal::red, 2.5);
    outlined_circle(cr, 30, 36, 21, hex(0x3f7fcf));
    cairo_new_path(cr);
    ellipse_path(cr, 34, 43, 13, 11);
    fill_lit(cr, hex(0xfff3e0), 0.1);
    cairo_new_path(cr);
    cairo_move_to(cr, 14, 34);
    cairo_curve_to(cr, 14, 48, 22, 54, 30, 50);
    cairo_curve_to(cr, 24, 44, 22, 38, 14, 34);
    fill_outlined(cr, hex(0x27508a), 2);
    outlined_circle(cr, 38, 28, 5.5, pal::white, 2);
    cairo_new_path(cr);
    // The pupil is 1.5 units right of the eye's centre, so the bird looks towards its beak.
    circle_path(cr, 39.5, 28, 2.8);
    set_source(cr, pal::outline);
    cairo_fill(cr);
    cairo_new_path(cr);
    circle_path(cr, 40.3, 27, 1);
    set_source(cr, pal::white);
    cairo_fill(cr);
    cairo_new_path(cr);
    ellipse_path(cr, 44, 37, 3.2, 2);
    set_source(cr, hex(0xff8a80, 0.8));
    cairo_fill(cr);
    gloss(cr, 24, 22, 7, 3.5, 0.5);
}

// Blade and grip are laid out level and turned together by 28 degrees counter-clockwise about the
// centre. The grip is painted second and hides the blade's end between x = 20 and 23.
void icon_saw(cairo_t* cr, double, double) {
    cairo_save(cr);
    cairo_translate(cr, 32, 32);
    cairo_rotate(cr, deg(-28));
    cairo_translate(cr, -32, -32);
    // Blade with teeth along the lower edge.
    cairo_new_path(cr);
    cairo_move_to(cr, 20, 22);
    cairo_line_to(cr, 62, 26);
    cairo_line_to(cr, 62, 34);
    // Walks from the tip back to the grip, one tooth for each 4 units, ten in all. The first goes
    // from (62, 34) to its point at (60, 38) and back up to (58, 34). The 0.1 slope lowers the
    // teeth towards the grip, so the last point, at x = 24, is at y = 41.6 and the blade is
    // deepest there.
    for (double x = 62; x > 22; x -= 4) {
        cairo_line_to(cr, x - 2, 38 + (62 - x) * 0.1);
        cairo_line_to(cr, x - 4, 34 + (62 - x) * 0.1);
    }
    cairo_line_to(cr, 20, 40);
    cairo_close_path(cr);
    fill_linear(cr, 20, 22, 40, 44, {{0.0, hex(0xeceff1)}, {0.5, hex(0xb0bec5)}, {1.0, hex(0x78909c)}}, true);
    stroke_outline(cr, 2.5);
    cairo_new_path(cr);
    cairo_move_to(cr, 24, 25.5);
    cairo_line_to(cr, 58, 28.5);
    stroke_outline(cr, 1.6, with_alpha(pal::white, 0.9));
    circle_path(cr, 52, 31, 1.6);
    set_source(cr, hex(0x546e7a));
    cairo_fill(cr);
    // The wooden grip with a hand hole.
    cairo_new_path(cr);
    rounded_rect_path(cr, 3, 18, 20, 28, 7);
    rounded_rect_path(cr, 8, 25, 9, 14, 4);
    // The smaller rectangle lies inside the larger one, so even-odd leaves it open as the hand
    // hole. The rule is reset afterwards for the rivets.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fill_outlined(cr, pal::wood_light);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (double y : {22.0, 42.0}) outlined_circle(cr, 20, y, 1.8, pal::gold, 1.2);
    cairo_restore(cr);
}

// Both halves of the bill start at x = 21 or 22, inside the head's right edge at x = 24, and are
// painted after it, so no gap shows at the joint. The lower half stops at x = 53, 7 units short of
// the upper tip.
void icon_bill(cairo_t* cr, double, double) {
    // The bird's beak, sharpened: the blue head at the left, a big golden upper and
    // lower bill pointing right, and a spark where its tip strikes.
    cairo_new_path(cr);
    circle_path(cr, 13, 31, 11);
    fill_outlined(cr, hex(0x3f7fcf), 2.4);
    outlined_circle(cr, 13, 26, 3.8, pal::white, 1.6);
    cairo_new_path(cr);
    circle_path(cr, 14, 26, 2);
    set_source(cr, pal::outline);
    cairo_fill(cr);
    // Upper bill: a long hooked wedge.
    cairo_new_path(cr);
    cairo_move_to(cr, 21, 21);
    cairo_curve_to(cr, 36, 18, 52, 23, 60, 34);
    cairo_line_to(cr, 22, 34);
    cairo_close_path(cr);
    fill_linear(cr, 21, 18, 21, 34, {{0.0, hex(0xffe082)}, {0.6, pal::gold}, {1.0, hex(0xf9a825)}}, true);
    stroke_outline(cr, 2.4);
    // Lower bill, shorter, under it.
    cairo_new_path(cr);
    cairo_move_to(cr, 22, 34);
    cairo_line_to(cr, 53, 36);
    cairo_curve_to(cr, 44, 43, 32, 45, 22, 43);
    cairo_close_path(cr);
    fill_linear(cr, 22, 34, 22, 45, {{0.0, hex(0xffb300)}, {1.0, hex(0xe65100)}}, true);
    stroke_outline(cr, 2.4);
    gloss(cr, 35, 24, 8, 2.5, 0.7);
    // The spark at the tip.
    cairo_new_path(cr);
    star_path(cr, 56, 46, 6, 2.2, 4);
    fill_outlined(cr, pal::white, 1.4);
}

void icon_muscle(cairo_t* cr, double, double) { flexed_arm(cr); }

// The arrow is centred on x = 27, not 32, to leave room for the arm at the lower right.
void icon_upgrade(cairo_t* cr, double, double) {
    cairo_new_path(cr);
    polygon_path(cr, {{27, 3}, {51, 28}, {37, 28}, {37, 56}, {17, 56}, {17, 28}, {3, 28}});
    fill_linear(cr, 0, 3, 0, 56, {{0.0, hex(0x9ccc65)}, {0.5, pal::green}, {1.0, pal::leaf_dark}}, true);
    stroke_outline(cr);
    gloss(cr, 24, 18, 6, 4, 0.7);
    cairo_save(cr);
    // Maps the arm's 64 box to start at (30, 28). Its right edge at x = 61 lands at 30 + 61 * 0.55
    // = 63.55, just inside the icon, so a larger scale or offset would cut it off.
    cairo_translate(cr, 30, 28);
    cairo_scale(cr, 0.55, 0.55);
    cairo_set_line_width(cr, kOutline);
    flexed_arm(cr);
    cairo_restore(cr);
}

// The glow has to come between the hexagon and the large star: it brightens the purple around the
// star without washing over the star itself.
void icon_skill(cairo_t* cr, double, double) {
    const Rgba purple = hex(0x8e24aa);
    cairo_new_path(cr);
    regular_polygon_path(cr, 32, 33, 28, 6, 0);
    fill_radial(cr, 24, 22, 40, {{0.0, lighten(purple, 0.35)}, {0.6, purple}, {1.0, darken(purple, 0.3)}}, true);
    stroke_outline(cr);
    glow(cr, 32, 33, 20, with_alpha(hex(0xffeb3b), 0.6));
    cairo_new_path(cr);
    star_path(cr, 32, 33, 17, 5, 4);
    fill_outlined(cr, hex(0xfff176), 2);
    cairo_new_path(cr);
    star_path(cr, 46, 18, 6, 1.8, 4);
    set_source(cr, pal::white);
    cairo_fill(cr);
    gloss(cr, 24, 18, 8, 3.5, 0.5);
}

void icon_axe(cairo_t* cr, double, double) {
    // Drawn at full scale, so kOutline is passed as it is, unlike the shrunken axe in icon_auto.
    small_axe(cr, 28, pal::wood_light, hex(0xcfd8dc), kOutline);
}

void icon_star(cairo_t* cr, double, double) {
    cairo_new_path(cr);
    star_path(cr, 32, 34, 29, 13, 5);
    // Round joins end the stroke half its width past each point: the top point at y = 5 with a
    // width of 3.5 reaches y = 3.25. Mitred joins would run further out at such sharp corners.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fill_linear(cr, 10, 6, 54, 60, {{0.0, hex(0xfff59d)}, {0.45, pal::gold}, {1.0, hex(0xff8f00)}}, true);
    stroke_outline(cr, 3.5);
    gloss(cr, 27, 24, 6, 4, 0.75);
}

// The two bursts are matched by the radius 19: the notches of the outer one go in that far and the
// points of the inner one stop there, so the inner burst stays within the orange. Change both
// together.
void icon_critical(cairo_t* cr, double, double) {
    cairo_new_path(cr);
    star_path(cr, 32, 32, 30, 19, 12, 8);
    fill_radial(cr, 32, 32, 30, {{0.0, pal::fire_glow}, {0.6, pal::fire}, {1.0, pal::red}}, true);
    stroke_outline(cr);
    cairo_new_path(cr);
    star_path(cr, 32, 32, 19, 10, 8, 22);
    fill_radial(cr, 32, 32, 19, {{0.0, pal::white}, {0.5, hex(0xfff59d)}, {1.0, pal::fire_glow}}, true);
    stroke_outline(cr, 2, with_alpha(pal::fire_deep, 0.8));
    // A slash streak across the burst.
    cairo_new_path(cr);
    cairo_move_to(cr, 14, 50);
    cairo_curve_to(cr, 26, 38, 38, 26, 52, 12);
    outlined_line(cr, 3.5, pal::white, 2);
}

// The inset is needed because the shapes fill the width, from the middle dash at x = 0 to the
// second chevron's tip at x = 34 + 28 = 62, and a stroke extends past its path.
void icon_speed(cairo_t* cr, double, double) {
    inset_icon(cr, 0.86);
    const Rgba cyan = hex(0x29b6f6);
    cairo_new_path(cr);
    cairo_move_to(cr, 2, 24);
    cairo_line_to(cr, 12, 24);
    cairo_move_to(cr, 0, 32);
    cairo_line_to(cr, 10, 32);
    cairo_move_to(cr, 2, 40);
    cairo_line_to(cr, 12, 40);
    outlined_line(cr, 3, pal::white, 1.8);
    // Both chevrons have the same shape, 10 units wide at any height and shifted by 20, which
    // leaves an even gap of 10. At y = 32 they cover x 32..42 and 52..62. The gradient runs only
    // vertically, so both are shaded alike.
    for (double x : {14.0, 34.0}) {
        cairo_new_path(cr);
        polygon_path(cr, {{x, 10}, {x + 10, 10}, {x + 28, 32}, {x + 10, 54}, {x, 54}, {x + 18, 32}});
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        fill_linear(cr, 0, 10, 0, 54, {{0.0, lighten(cyan, 0.4)}, {0.5, cyan}, {1.0, darken(cyan, 0.25)}}, true);
        stroke_outline(cr);
    }
    gloss(cr, 24, 17, 3, 2, 0.7);
}

// Feet and bells come first, since the case drawn afterwards covers the upper ends of the feet:
// they start at (32 +- 14, 52), about 22 units from the case centre, inside its radius of 24.
void icon_clock(cairo_t* cr, double, double) {
    for (double sx : {-1.0, 1.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, 32 + sx * 14, 52);
        cairo_line_to(cr, 32 + sx * 20, 60);
        outlined_line(cr, 3, pal::red, 1.8);
        cairo_new_path(cr);
        // The angles mirror each other as 180 - a, with start and end swapped. The left bell runs
        // from 150 to 300; the right one from 240 to 30, which cairo_arc takes as 390 because it
        // raises the end until it is past the start. Both sweep 150 degrees, and closing the path
        // gives the flat side facing the case.
        cairo_arc(cr, 32 + sx * 17, 13, 8, deg(sx < 0 ? 150 : 240), deg(sx < 0 ? 300 : 30));
        cairo_close_path(cr);
        fill_outlined(cr, pal::red, 2.6);
    }
    outlined_circle(cr, 32, 35, 24, pal::red);
    cairo_new_path(cr);
    circle_path(cr, 32, 35, 18.5);
    fill_radial(cr, 28, 30, 22, {{0.0, pal::white}, {1.0, hex(0xe3eef5)}}, true);
    stroke_outline(cr, 2);
    cairo_new_path(cr);
    for (int i = 0; i < 12; ++i) {
        double a = i * kPi / 6;
        // Angle 0 is the three o'clock mark, so multiples of 3 are the quarter hours and get
        // longer ticks, 3.5 units against 1.5. All of them end at radius 17, inside the dial's
        // 18.5.
        double r0 = i % 3 ? 15.5 : 13.5;
        cairo_move_to(cr, 32 + r0 * std::cos(a), 35 + r0 * std::sin(a));
        cairo_line_to(cr, 32 + 17 * std::cos(a), 35 + 17 * std::sin(a));
    }
    stroke_outline(cr, 1.4);
    cairo_new_path(cr);
    cairo_move_to(cr, 32, 35);
    cairo_line_to(cr, 32, 23);
    cairo_move_to(cr, 32, 35);
    cairo_line_to(cr, 41, 39);
    stroke_outline(cr, 2.8);
    // The hub goes on last to cover the point where the two hands meet.
    outlined_circle(cr, 32, 35, 2.2, pal::red, 1.2);
    gloss(cr, 22, 22, 5, 2.5, 0.55);
}

}  // namespace tr::art::interface_detail
