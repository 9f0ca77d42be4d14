// Full-screen backdrops, 1280 x 720. Each is a few layers painted back to front
// (sky, far shapes, near shapes, ground, side props). The band where the tree, the
// lumberjack and the numbers stand (y 250..650) is kept calm; props crowd the sides,
// and the strips under the top bar and the bottom buttons are dimmed and plain.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "render/art/nature.h"

namespace tr::art::nature {
namespace {

// Paints each full-screen scene as a stack of opaque and translucent layers: sky, distant shapes,
// ground, side props, then the dimmed strips. paint_backdrop creates one Rng, picks the scene
// painter by kind and hands it that generator by reference, so every random draw moves the ones
// after it; adding or reordering a draw rearranges whatever is painted later in the scene. The
// scene painters hold the composition and its fixed coordinates, while the small helpers above
// them draw single props. The Cairo path is shared state too: helpers start with a new path, and a
// stroke or plain fill uses it up, so shapes painted twice are copied or rebuilt.
constexpr double kPi = 3.14159265358979323846;
constexpr double W = 1280, H = 720;
// Used just by the clearing in field, which centres 15 above it. Rocks, trunks and seaweed take
// their own y values in the scenes, so changing this alone doesn't move them.
constexpr double kGround = 600;  // where feet stand

void rect(cairo_t* cr, double x, double y, double w, double h) {
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y, w, h);
}

// Covers the whole canvas, so it has to come first. The gradient ends at horizon_y: with the
// default 470 the middle colour sits at 0.55 * 470, about y 258, and the horizon colour is reached
// where the fields begin.
void sky(cairo_t* cr, Rgba top, Rgba mid, Rgba horizon, double horizon_y = 470) {
    rect(cr, 0, 0, W, H);
    fill_linear(cr, 0, 0, 0, horizon_y, {{0, top}, {0.55, mid}, {1, horizon}});
}

// The stroke uses up the current path, so a caller that still needs the shape must copy it first.
// Round caps matter for the open paths, such as cracks, seaweed and lava streams.
void stroke_soft(cairo_t* cr, double width, Rgba c) {
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    set_source(cr, c);
    cairo_stroke(cr);
}

// A rolling band from x 0 to W whose top follows a few summed waves, closed at the bottom.
void hills_path(cairo_t* cr, double base, double amp, Rng& rng, double bottom = H, int bumps = 5) {
    // Random phases place the crests, which costs two draws per call. bumps counts half waves
    // across the width, so 5 gives two and a half; the second wave is 2.3 times as fast, which
    // keeps the outline from looking regular.
    double p1 = rng.range(0, 6.28), p2 = rng.range(0, 6.28);
    double k1 = bumps * kPi / W, k2 = k1 * 2.3;
    cairo_new_path(cr);
    cairo_move_to(cr, -10, bottom);
    // The weights 0.65 and 0.35 add up to 1, so the edge stays within base - amp .. base + amp.
    // Points run from -10 to past W, which keeps the closing side edges and their outline off the
    // canvas.
    for (double x = -10; x <= W + 10; x += 16)
        cairo_line_to(cr, x, base - amp * (0.65 * std::sin(x * k1 + p1) + 0.35 * std::sin(x * k2 + p2)));
    cairo_line_to(cr, W + 10, bottom);
    cairo_close_path(cr);
}

// The band is filled down to the bottom of the canvas, so it hides everything painted earlier
// below its edge. Call it from the farthest range to the nearest. With no outline the kept path is
// dropped by hand, or it would join the next shape.
void hills(cairo_t* cr, double base, double amp, Rgba top, Rgba bottom, Rng& rng, double outline_alpha,
           int bumps = 5) {
    hills_path(cr, base, amp, rng, H, bumps);
    fill_linear(cr, 0, base - amp, 0, H, {{0, top}, {1, bottom}}, true);
    if (outline_alpha > 0)
        stroke_soft(cr, 3, with_alpha(pal::outline, outline_alpha));
    else
        cairo_new_path(cr);
}

void cloud(cairo_t* cr, double x, double y, double s, Rgba c) {
    // The shape is built twice because the stroke clears it. Stroking first lets the fill cover
    // the inner half of the line and the seams where the puffs overlap, leaving one outer contour.
    // For s = 1 the cloud reaches from x - 30 to x + 100.
    auto shape = [&]() {
        cairo_new_path(cr);
        circle_path(cr, x, y, 30 * s);
        circle_path(cr, x + 34 * s, y - 14 * s, 36 * s);
        circle_path(cr, x + 72 * s, y, 28 * s);
        rounded_rect_path(cr, x - 28 * s, y - 2 * s, 128 * s, 30 * s, 15 * s);
    };
    shape();
    stroke_soft(cr, 6, with_alpha(darken(c, 0.35), c.a * 0.45));
    shape();
    fill_linear(cr, 0, y - 50 * s, 0, y + 28 * s, {{0, c}, {1, with_alpha(mix(c, pal::sky, 0.45), c.a)}});
}

void sun(cairo_t* cr, double x, double y, double r, Rgba c) {
    glow(cr, x, y, r * 3.2, with_alpha(c, 0.45));
    cairo_new_path(cr);
    circle_path(cr, x, y, r);
    // The gradient centre lies 0.3 r up and left of the disc centre, so the disc looks rounded
    // instead of flat. moon does the same.
    fill_radial(cr, x - r * 0.3, y - r * 0.3, r * 1.3, {{0, lighten(c, 0.6)}, {1, c}});
}

void moon(cairo_t* cr, double x, double y, double r) {
    glow(cr, x, y, r * 3, hex(0xe3f2fd, 0.35));
    cairo_new_path(cr);
    circle_path(cr, x, y, r);
    fill_radial(cr, x - r * 0.3, y - r * 0.3, r * 1.3, {{0, hex(0xfffde7)}, {1, hex(0xe0e6f0)}});
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        // Traced for i = 0, 1, 2: left and low with radius 0.12 r, middle and high with 0.17 r,
        // right and low with 0.22 r. The farthest point of the spots is about 0.68 r from the
        // centre, so they stay inside the disc.
        circle_path(cr, x + (i - 1) * r * 0.38, y + ((i % 2) ? -0.3 : 0.25) * r, r * (0.12 + 0.05 * i));
        set_source(cr, hex(0xc5cfe0, 0.8));
        cairo_fill(cr);
    }
}

// n counts the small dots, which go into one path and a single fill. Eight larger four-pointed
// stars with a glow are added whatever n is, so n = 140 paints 148.
void stars(cairo_t* cr, Rng& rng, int n, double max_y) {
    cairo_new_path(cr);
    for (int i = 0; i < n; ++i) circle_path(cr, rng.range(0, W), rng.range(0, max_y), rng.range(0.8, 2.0));
    set_source(cr, hex(0xffffff, 0.85));
    cairo_fill(cr);
    for (int i = 0; i < 8; ++i) {
        double x = rng.range(20, W - 20), y = rng.range(20, max_y);
        double s = rng.range(5, 9);
        glow(cr, x, y, s * 2.5, hex(0xfff8e1, 0.35));
        cairo_new_path(cr);
        star_path(cr, x, y, s, s * 0.25, 4);
        set_source(cr, hex(0xfffde7));
        cairo_fill(cr);
    }
}

// A row of round or pointed tree tops as one silhouette, taller towards the sides.
void treeline(cairo_t* cr, double base, double height, Rgba c, Rng& rng, bool pines, double outline_alpha,
              double middle_dip = 0.5) {
    cairo_new_path(cr);
    double x = -30;
    while (x < W + 30) {
        double side = std::fabs(x - W / 2) / (W / 2);  // 0 middle .. 1 edges
        // side scales the height from 1 - middle_dip in the centre to the full height at the
        // edges. With height 110 and middle_dip 0.75 a tree is about 28 high in the middle and 110
        // at the sides, before the random factor of 0.75 to 1.1.
        double h = height * (1 - middle_dip + middle_dip * side) * rng.range(0.75, 1.1);
        double w = rng.range(40, 70) * (0.8 + 0.4 * side);
        if (pines) {
            cairo_move_to(cr, x - w * 0.6, base);
            cairo_line_to(cr, x, base - h * 1.25);
            cairo_line_to(cr, x + w * 0.6, base);
            cairo_close_path(cr);
        } else {
            ellipse_path(cr, x, base - h * 0.6, w * 0.65, h * 0.6);
        }
        // Steps by less than a tree's width, so neighbours overlap and the row has no gaps at its
        // foot.
        x += w * 0.7;
    }
    // Fills everything below the row and overlaps the tree feet by 4, which joins the trees into
    // one silhouette and leaves no seam at base.
    cairo_rectangle(cr, -10, base - 4, W + 20, H - base + 4);
    if (outline_alpha > 0) {
        // The stroke would clear the path, so it is copied and put back for the fill. Filling
        // second hides the outlines between overlapping trees and leaves just the outer contour.
        cairo_path_t* p = cairo_copy_path(cr);
        stroke_soft(cr, 5, with_alpha(pal::outline, outline_alpha));
        cairo_append_path(cr, p);
        cairo_path_destroy(p);
    }
    set_source(cr, c);
    cairo_fill(cr);
}

// The field the game stands on: a wavy top edge at `top`, lit from above, with a
// lighter clearing under the tree and the lumberjack.
void field(cairo_t* cr, double top, Rgba upper, Rgba lower, Rgba clearing, Rng& rng) {
    // Three bumps of height 8 make an almost level edge. The band reaches the bottom of the
    // canvas, so hills and tree lines must be painted before it, and whatever stands on the ground
    // after it.
    hills_path(cr, top, 8, rng, H, 3);
    fill_linear(cr, 0, top, 0, H, {{0, upper}, {1, lower}}, true);
    stroke_soft(cr, 3, with_alpha(pal::outline, 0.35));
    cairo_new_path(cr);
    // The clearing spans x 170..1030 and y 515..655. Its alpha falls with distance from the
    // centre: a clearing colour of alpha 0.55 drops to 0.33 at 301 px and to 0 at 430 px, so the
    // left and right ends melt into the field.
    ellipse_path(cr, 600, kGround - 15, 430, 70);
    fill_radial(cr, 600, kGround - 15, 430, {{0, clearing}, {0.7, with_alpha(clearing, clearing.a * 0.6)}, {1, with_alpha(clearing, 0)}});
}

void grass_tufts(cairo_t* cr, Rng& rng, int n, double y0, double y1, Rgba c, bool sides_only) {
    for (int i = 0; i < n; ++i) {
        double x = rng.range(0, W);
        // Instead of dropping a tuft that lands in the middle, this draws a new x in the left or
        // right strip, so all n tufts are painted and the playing area stays plain. The redraw
        // uses up extra numbers from rng.
        if (sides_only && x > 230 && x < 1050) x = rng.chance(0.5) ? rng.range(0, 230) : rng.range(1050, W);
        double y = rng.range(y0, y1), s = rng.range(0.7, 1.3);
        cairo_new_path(cr);
        // y is the foot of the tuft. Three blades rise from it by 14, 20 and 13 units times s, and
        // the notches between them stay 3 above the foot so they read as one clump.
        cairo_move_to(cr, x - 14 * s, y);
        cairo_line_to(cr, x - 10 * s, y - 14 * s);
        cairo_line_to(cr, x - 4 * s, y - 3 * s);
        cairo_line_to(cr, x, y - 20 * s);
        cairo_line_to(cr, x + 4 * s, y - 3 * s);
        cairo_line_to(cr, x + 11 * s, y - 13 * s);
        cairo_line_to(cr, x + 14 * s, y);
        cairo_close_path(cr);
        fill_lit(cr, c, 0.3, true);
        stroke_outline(cr, 2.5, with_alpha(pal::outline, 0.8));
    }
}

void flowers(cairo_t* cr, Rng& rng, int n, double y0, double y1) {
    const Rgba colours[] = {hex(0xffffff), hex(0xffeb3b), hex(0xf06292), hex(0xba68c8)};
    for (int i = 0; i < n; ++i) {
        double x = rng.chance(0.5) ? rng.range(20, 260) : rng.range(1020, W - 20);
        double y = rng.range(y0, y1), r = rng.range(4, 6.5);
        cairo_new_path(cr);
        // 1.2566 is a fifth of a full turn in radians. Petals of radius 0.75 r at distance r
        // overlap their neighbours and leave a hole of about 0.34 r in the middle, which the heart
        // of 0.5 r covers.
        for (int k = 0; k < 5; ++k) circle_path(cr, x + std::cos(k * 1.2566) * r, y + std::sin(k * 1.2566) * r, r * 0.75);
        // Outlined before the fill, with the path kept, so the petal colour hides the lines where
        // petals overlap.
        stroke_outline(cr, 2.5, pal::outline, true);
        set_source(cr, colours[rng.range_int(0, 4)]);
        cairo_fill(cr);
        cairo_new_path(cr);
        circle_path(cr, x, y, r * 0.5);
        set_source(cr, pal::gold_deep);
        cairo_fill(cr);
    }
}

// y is the line the rock rests on; it rises 36 s above that and spans x - 40 s to x + 42 s. The
// count passed to smooth_closed_path has to match the points listed.
void rock(cairo_t* cr, double x, double y, double s, Rgba c) {
    cairo_new_path(cr);
    Pt pts[] = {{x - 40 * s, y}, {x - 34 * s, y - 22 * s}, {x - 10 * s, y - 36 * s},
                {x + 22 * s, y - 30 * s}, {x + 42 * s, y - 8 * s}, {x + 40 * s, y}};
    smooth_closed_path(cr, pts, 6);
    fill_outlined(cr, c, 3, 0.3);
    gloss(cr, x - 12 * s, y - 24 * s, 12 * s, 5 * s, 0.35);
}

// A big tree trunk at the frame's edge with a leafy mass above it.
void edge_tree(cairo_t* cr, double x, double w, Rgba bark, Rgba leaf, double ground) {
    // The trunk starts above the canvas and ends 10 below ground, widening from 0.9 w at the top
    // to w + 40 at the foot. Its foot lies on the field, so scenes call this after field.
    cairo_new_path(cr);
    cairo_move_to(cr, x - w * 0.5 - 20, ground + 10);
    cairo_curve_to(cr, x - w * 0.5, ground - 120, x - w * 0.4, 200, x - w * 0.45, -10);
    cairo_line_to(cr, x + w * 0.45, -10);
    cairo_curve_to(cr, x + w * 0.4, 200, x + w * 0.5, ground - 120, x + w * 0.5 + 20, ground + 10);
    cairo_close_path(cr);
    fill_linear(cr, x - w / 2, 0, x + w / 2, 0, {{0, lighten(bark, 0.2)}, {0.5, bark}, {1, darken(bark, 0.35)}}, true);
    stroke_outline(cr, 3);
    for (int i = 0; i < 3; ++i) {
        double lx = x - w * 0.25 + i * w * 0.22;
        cairo_new_path(cr);
        cairo_move_to(cr, lx, ground);
        cairo_curve_to(cr, lx + 6, ground - 150, lx - 6, 260, lx, 100);
        stroke_soft(cr, 3, with_alpha(darken(bark, 0.45), 0.7));
    }
    cairo_new_path(cr);
    // Six overlapping circles at alternating heights form the leaf mass. For w = 150 their centres
    // reach 169 to each side with radius 105, so the leaves hang down to y 155 and stretch 274
    // from the trunk's middle.
    for (int i = 0; i < 6; ++i) circle_path(cr, x + (i - 2.5) * w * 0.45, 10 + (i % 2) * 40, w * 0.7);
    cairo_path_t* p = cairo_copy_path(cr);
    stroke_outline(cr, 6);
    cairo_append_path(cr, p);
    cairo_path_destroy(p);
    fill_linear(cr, 0, -40, 0, 120, {{0, lighten(leaf, 0.15)}, {1, darken(leaf, 0.3)}});
}

// Placed just in x 30..330 and 950..1250, leaving the middle free of motes. deep_sea and cave
// reuse it with their accent colour.
void fireflies(cairo_t* cr, Rng& rng, int n, Rgba c, double y0, double y1) {
    for (int i = 0; i < n; ++i) {
        double x = rng.chance(0.5) ? rng.range(30, 330) : rng.range(950, W - 30);
        double y = rng.range(y0, y1);
        glow(cr, x, y, 14, with_alpha(c, 0.6));
        cairo_new_path(cr);
        circle_path(cr, x, y, 2.5);
        set_source(cr, lighten(c, 0.7));
        cairo_fill(cr);
    }
}

// The strips under the top bar and the bottom buttons: darker and quieter.
void bars(cairo_t* cr, double strength) {
    rect(cr, 0, 0, W, 150);
    fill_linear(cr, 0, 0, 0, 150, {{0, hex(0x000000, 0.3 * strength)}, {0.35, hex(0x000000, 0.18 * strength)},
                                   {0.6, hex(0x000000, 0.07 * strength)}, {1, hex(0x000000, 0)}});
    rect(cr, 0, 590, W, 130);
    fill_linear(cr, 0, 590, 0, H, {{0, hex(0x000000, 0)}, {0.16, hex(0x000000, 0.15 * strength)}, {1, hex(0x000000, 0.42 * strength)}});
}

// ---- Earth -------------------------------------------------------------------------

void meadow(cairo_t* cr, Rng& rng) {
    sky(cr, hex(0x6ec6f0), hex(0xa9e0f6), hex(0xfff4d6));
    sun(cr, 200, 170, 52, hex(0xffe58a));
    cloud(cr, 420, 150, 1.0, hex(0xffffff, 0.95));
    cloud(cr, 900, 120, 1.3, hex(0xffffff, 0.95));
    cloud(cr, 1120, 230, 0.7, hex(0xffffff, 0.85));
    // The lowest this nearer pair of ranges can dip is y 468 for the second one, and each band is
    // filled to the bottom, so no sky shows between the hills and the field.
    hills(cr, 400, 40, hex(0xa5d6a7), hex(0x8cc590), rng, 0.25, 3);
    hills(cr, 440, 28, hex(0x9ccc65), hex(0x7cb342), rng, 0.4, 4);
    field(cr, 470, hex(0x8bc34a), hex(0x558b2f), hex(0xc5e1a5, 0.55), rng);
    grass_tufts(cr, rng, 16, 500, 700, hex(0x7cb342), true);
    flowers(cr, rng, 22, 490, 640);
    rock(cr, 110, 590, 1.0, hex(0xb0bec5));
    rock(cr, 1190, 560, 0.7, hex(0xb0bec5));
    bars(cr, 1.0);
}

void forest_edge(cairo_t* cr, Rng& rng) {
    sky(cr, hex(0x3f9fe0), hex(0x86cdf2), hex(0xe8f7fb));
    sun(cr, 1050, 130, 46, hex(0xfff3b0));
    cloud(cr, 240, 170, 1.1, hex(0xffffff, 0.9));
    cloud(cr, 700, 110, 0.8, hex(0xffffff, 0.85));
    hills(cr, 390, 50, hex(0x90b8a8), hex(0x82ab9b), rng, 0.2, 2);
    // The pines in front dip more in the middle than the round trees behind them. Before the
    // random factor the round tops stand near y 378 in the centre and the pine tips near y 436, so
    // both rows stay visible there.
    treeline(cr, 440, 130, hex(0x4f8f4a), rng, false, 0.35, 0.6);
    treeline(cr, 470, 110, hex(0x3f7d3a), rng, true, 0.45, 0.75);
    field(cr, 480, hex(0x7cb342), hex(0x4e8a2e), hex(0xdcedc8, 0.45), rng);
    grass_tufts(cr, rng, 14, 510, 700, hex(0x689f38), true);
    flowers(cr, rng, 10, 500, 640);
    rock(cr, 1170, 600, 1.1, hex(0x9ea7ad));
    bars(cr, 1.0);
}

void deep_forest(cairo_t* cr, Rng& rng) {
    sky(cr, hex(0x6a4c93), hex(0xf08a6c), hex(0xffcf8a));
    // The disc spans y 340..480 and is painted before the tree lines. The first of them covers
    // everything below y 426, so the sun appears to sink behind the forest.
    sun(cr, 640, 410, 70, hex(0xffb74d));
    cloud(cr, 180, 150, 1.0, hex(0xffc1a6, 0.75));
    cloud(cr, 980, 190, 1.2, hex(0xffb199, 0.7));
    treeline(cr, 430, 170, hex(0x5a4a6e), rng, true, 0.25, 0.55);
    treeline(cr, 470, 150, hex(0x34503a), rng, false, 0.45, 0.7);
    field(cr, 480, hex(0x557a3a), hex(0x2f4a22), hex(0xffcc80, 0.25), rng);
    edge_tree(cr, 60, 150, hex(0x5e3b1c), hex(0x2e5d32), 640);
    edge_tree(cr, 1230, 130, hex(0x5e3b1c), hex(0x2b5530), 650);
    grass_tufts(cr, rng, 12, 520, 700, hex(0x4e7a2e), true);
    fireflies(cr, rng, 12, hex(0xfff59d), 300, 560);
    bars(cr, 1.1);
}

void mountain(cairo_t* cr, double x, double base, double w, double h, Rgba c) {
    cairo_new_path(cr);
    cairo_move_to(cr, x - w, base);
    cairo_line_to(cr, x - w * 0.15, base - h * 0.92);
    cairo_line_to(cr, x, base - h);
    cairo_line_to(cr, x + w * 0.2, base - h * 0.9);
    cairo_line_to(cr, x + w, base);
    cairo_close_path(cr);
    // The gradient runs across the summit, and its stops at 0.5 and 0.51 fall almost together at
    // x. That sudden change of shade draws the ridge between the lit left face and the dark right
    // face.
    fill_linear(cr, x - w * 0.3, 0, x + w * 0.3, 0, {{0, lighten(c, 0.12)}, {0.5, c}, {0.51, darken(c, 0.18)}, {1, darken(c, 0.25)}}, true);
    stroke_soft(cr, 3, with_alpha(pal::outline, 0.45));
    cairo_new_path(cr);
    // The snow cap repeats the three summit points of the rock outline, at -0.15 w, 0 and 0.2 w.
    // Change them in both paths together, or the snow will leave the peak.
    cairo_move_to(cr, x - w * 0.28, base - h * 0.72);
    cairo_line_to(cr, x - w * 0.15, base - h * 0.92);
    cairo_line_to(cr, x, base - h);
    cairo_line_to(cr, x + w * 0.2, base - h * 0.9);
    cairo_line_to(cr, x + w * 0.3, base - h * 0.72);
    cairo_line_to(cr, x + w * 0.12, base - h * 0.78);
    cairo_line_to(cr, x, base - h * 0.7);
    cairo_line_to(cr, x - w * 0.12, base - h * 0.8);
    cairo_close_path(cr);
    set_source(cr, hex(0xe8f0ff));
    cairo_fill(cr);
}

void ancient_night(cairo_t* cr, Rng& rng) {
    sky(cr, hex(0x0b1633), hex(0x1f2f66), hex(0x4a4f8f));
    stars(cr, rng, 140, 420);
    // Stars and moon come before the mountains so that the ridges can cover them. The right
    // mountain peaks at y 160 and its slope hides the lower part of the moon, which reaches down
    // to y 204.
    moon(cr, 1040, 160, 44);
    mountain(cr, 300, 460, 330, 260, hex(0x3b4a7a));
    mountain(cr, 980, 460, 380, 300, hex(0x34426f));
    mountain(cr, 640, 470, 260, 190, hex(0x45548a));
    treeline(cr, 470, 150, hex(0x1f3a3a), rng, true, 0.5, 0.7);
    field(cr, 490, hex(0x2f5a46), hex(0x142b22), hex(0x9fa8da, 0.22), rng);
    edge_tree(cr, 50, 170, hex(0x4a3426), hex(0x1d3b2e), 650);
    edge_tree(cr, 1240, 150, hex(0x4a3426), hex(0x1b362b), 660);
    grass_tufts(cr, rng, 10, 530, 700, hex(0x2e5a3a), true);
    fireflies(cr, rng, 16, hex(0xa7ffeb), 260, 580);
    bars(cr, 1.0);
}

// ---- Water --------------------------------------------------------------------------

void light_rays(cairo_t* cr, Rng& rng, int n, Rgba c) {
    for (int i = 0; i < n; ++i) {
        double x = rng.range(100, W - 100), w = rng.range(30, 80), lean = rng.range(80, 200);
        cairo_new_path(cr);
        // A ray is 0.6 w wide at the surface and 2 w wide at y 520, shifted right by lean. With w
        // = 50 and lean = 100 it ends between x + 50 and x + 150. The colour fades to zero at that
        // same depth, so the cut end is invisible.
        polygon_path(cr, {{x - w * 0.3, -5}, {x + w * 0.3, -5}, {x + w + lean, 520}, {x - w + lean, 520}});
        fill_linear(cr, 0, 0, 0, 520, {{0, c}, {1, with_alpha(c, 0)}});
    }
}

void seaweed(cairo_t* cr, double x, double base, double h, Rgba c, Rng& rng) {
    // One random sway bends the stem one way low down and the other way higher up, which gives the
    // S shape; a value near 0 makes it almost straight.
    double sway = rng.range(-30, 30);
    cairo_new_path(cr);
    cairo_move_to(cr, x, base);
    cairo_curve_to(cr, x + sway, base - h * 0.35, x - sway, base - h * 0.7, x + sway * 0.4, base - h);
    // The same curve is stroked from wide to narrow, and each stroke clears it, so a copy is put
    // back between them. Widths 20 and 14 leave a 3 px dark rim on each side. The copy is ours to
    // destroy, after its last use.
    cairo_path_t* p = cairo_copy_path(cr);
    stroke_soft(cr, 20, pal::outline);
    cairo_append_path(cr, p);
    stroke_soft(cr, 14, c);
    cairo_append_path(cr, p);
    cairo_translate(cr, -3, 0);
    stroke_soft(cr, 4, lighten(c, 0.3));
    cairo_translate(cr, 3, 0);
    cairo_path_destroy(p);
}

void bubbles(cairo_t* cr, Rng& rng, int n) {
    for (int i = 0; i < n; ++i) {
        // Like the fireflies, bubbles rise just at the sides. The faint fill keeps the path so
        // that the rim can be stroked on the same circle.
        double x = rng.chance(0.5) ? rng.range(20, 320) : rng.range(960, W - 20);
        double y = rng.range(120, 560), r = rng.range(4, 13);
        cairo_new_path(cr);
        circle_path(cr, x, y, r);
        set_source(cr, hex(0xbfefff, 0.2));
        cairo_fill_preserve(cr);
        stroke_soft(cr, 2, hex(0xe1f8ff, 0.85));
        gloss(cr, x - r * 0.35, y - r * 0.35, r * 0.3, r * 0.22, 0.9);
    }
}

void fish(cairo_t* cr, double x, double y, double s, Rgba c) {
    cairo_new_path(cr);
    // Body and tail share one path and one fill. The tail starts inside the body, and two separate
    // fills with the translucent colours used here would show a darker overlap. The tail is on the
    // right, so the fish faces left.
    ellipse_path(cr, x, y, 22 * s, 11 * s);
    polygon_path(cr, {{x + 18 * s, y}, {x + 34 * s, y - 10 * s}, {x + 34 * s, y + 10 * s}});
    set_source(cr, c);
    cairo_fill(cr);
}

void shallow_sea(cairo_t* cr, Rng& rng) {
    sky(cr, hex(0x62d6f7), hex(0x33a7e8), hex(0x1e7fd0), 520);
    rect(cr, 0, 0, W, 18);
    set_source(cr, hex(0xd4f6ff, 0.6));
    cairo_fill(cr);
    light_rays(cr, rng, 6, hex(0xffffff, 0.18));
    // These are painted before the hills and the sand, in low alpha, so they read as distant.
    // Their y of 150..300 keeps them above the hills, which rise no higher than y 420.
    for (int i = 0; i < 5; ++i) fish(cr, rng.range(300, 1000), rng.range(150, 300), rng.range(0.6, 1.0), hex(0x1565c0, 0.35));
    hills(cr, 450, 30, hex(0x4c8fc9), hex(0x3d7bb5), rng, 0.2, 3);
    field(cr, 480, hex(0xf3d9a4), hex(0xd9b77a), hex(0xfff3d6, 0.5), rng);
    // Stems are rooted at y 640, well inside the sand, so they follow field. The left group starts
    // at x 30 and the right group at 1100, 45 apart with a shift of up to 10.
    for (int i = 0; i < 5; ++i) seaweed(cr, 30 + i * 45 + rng.range(-10, 10), 640, rng.range(160, 300), i % 2 ? hex(0x43a047) : hex(0x66bb6a), rng);
    for (int i = 0; i < 4; ++i) seaweed(cr, 1100 + i * 45 + rng.range(-10, 10), 640, rng.range(140, 280), i % 2 ? hex(0x26a69a) : hex(0x43a047), rng);
    rock(cr, 230, 620, 1.2, hex(0x8d9db6));
    rock(cr, 1060, 600, 0.9, hex(0x90a4ae));
    cairo_new_path(cr);
    star_path(cr, 300, 640, 20, 9, 5, 12);
    fill_outlined(cr, hex(0xff8a65), 2.5);
    bubbles(cr, rng, 18);
    bars(cr, 0.9);
}

void deep_sea(cairo_t* cr, Rgba accent, Rng& rng) {
    sky(cr, hex(0x0d4a7d), hex(0x08325c), hex(0x052347), 520);
    light_rays(cr, rng, 4, hex(0x9be7ff, 0.08));
    for (int i = 0; i < 4; ++i) fish(cr, rng.range(250, 1050), rng.range(140, 320), rng.range(0.8, 1.4), hex(0x021630, 0.5));
    hills(cr, 440, 50, hex(0x123f66), hex(0x0c2f50), rng, 0.3, 3);
    field(cr, 485, hex(0x2d4f6e), hex(0x142a40), with_alpha(accent, 0.12), rng);
    // Coral silhouettes crowd the sides.
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < 4; ++i) {
            // The left stems stand at x 40..205 and the right ones at 1080..1245, in alternating
            // teal and purple. The accent colour goes to the clearing and to the motes painted
            // below.
            double x = side ? 1080 + i * 55 : 40 + i * 55;
            seaweed(cr, x, 650, rng.range(180, 320), i % 2 ? hex(0x6a1b9a) : hex(0x00897b), rng);
        }
    rock(cr, 200, 630, 1.4, hex(0x37546e));
    rock(cr, 1110, 620, 1.1, hex(0x37546e));
    fireflies(cr, rng, 22, accent, 150, 600);
    bubbles(cr, rng, 12);
    bars(cr, 1.0);
}

// ---- Fire ---------------------------------------------------------------------------

void smoke(cairo_t* cr, double x, double y, Rng& rng, Rgba c) {
    cairo_new_path(cr);
    // The puffs climb to the right and grow: the first has radius 26 near x, the last has radius
    // 71 about 140 further right and 170 higher. Filling after the outline merges them into one
    // cloud.
    for (int i = 0; i < 6; ++i)
        circle_path(cr, x + i * 28 + rng.range(-10, 10), y - i * 34, 26 + i * 9);
    cairo_path_t* p = cairo_copy_path(cr);
    stroke_soft(cr, 5, with_alpha(pal::outline, 0.3));
    cairo_append_path(cr, p);
    cairo_path_destroy(p);
    set_source(cr, c);
    cairo_fill(cr);
}

void volcano(cairo_t* cr, double x, double base, double w, double h, Rgba rock_c, Rng& rng) {
    // Smoke and glow come first, so the cone covers their lower parts and they seem to come from
    // behind the crater. The rim is flat, at base - h, and 0.36 w wide.
    smoke(cr, x - 30, base - h - 20, rng, hex(0x5d4a4a, 0.85));
    glow(cr, x, base - h, 160, hex(0xff7043, 0.5));
    cairo_new_path(cr);
    cairo_move_to(cr, x - w, base);
    cairo_curve_to(cr, x - w * 0.5, base - h * 0.5, x - w * 0.25, base - h, x - w * 0.18, base - h);
    cairo_line_to(cr, x + w * 0.18, base - h);
    cairo_curve_to(cr, x + w * 0.25, base - h, x + w * 0.5, base - h * 0.5, x + w, base);
    cairo_close_path(cr);
    fill_linear(cr, x - w, 0, x + w, 0, {{0, lighten(rock_c, 0.15)}, {0.5, rock_c}, {1, darken(rock_c, 0.35)}}, true);
    stroke_soft(cr, 3, with_alpha(pal::outline, 0.6));
    // Lava running down from the crater.
    for (int i = -1; i <= 1; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, x + i * w * 0.1, base - h + 4);
        // Streams start just under the rim and spread out to 0.4 w on either side, ending 0.15 h
        // above the base. The middle stream has i = 0, so the added 10 is what gives it a bend.
        cairo_curve_to(cr, x + i * w * 0.2, base - h * 0.7, x + i * w * 0.35 + 10, base - h * 0.4, x + i * w * 0.4, base - h * 0.15);
        cairo_path_t* p = cairo_copy_path(cr);
        stroke_soft(cr, 14, hex(0xff7043, 0.45));
        cairo_append_path(cr, p);
        stroke_soft(cr, 6, hex(0xffca28));
        cairo_path_destroy(p);
    }
}

void lava_cracks(cairo_t* cr, Rng& rng, int n, double y0, double y1) {
    for (int i = 0; i < n; ++i) {
        double x = rng.chance(0.5) ? rng.range(20, 300) : rng.range(980, W - 20);
        double y = rng.range(y0, y1);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        for (int s = 0; s < 4; ++s) {
            // Every step goes right by 15 to 40, so a crack ends 60 to 160 past its start and one
            // from the left strip can reach x 460. Widen the start range with that in mind.
            x += rng.range(15, 40);
            y += rng.range(-8, 8);
            cairo_line_to(cr, x, y);
        }
        cairo_path_t* p = cairo_copy_path(cr);
        // A wide translucent stroke under a thin bright one makes the crack glow. Both follow the
        // same copied path.
        stroke_soft(cr, 10, hex(0xff5722, 0.35));
        cairo_append_path(cr, p);
        stroke_soft(cr, 3.5, hex(0xffca28));
        cairo_path_destroy(p);
    }
}

void lava_pool(cairo_t* cr, double x, double y, double rx, double ry) {
    glow(cr, x, y, rx * 1.4, hex(0xff7043, 0.45));
    cairo_new_path(cr);
    ellipse_path(cr, x, y, rx, ry);
    fill_radial(cr, x, y, rx, {{0, hex(0xfff59d)}, {0.45, hex(0xffa726)}, {1, hex(0xd84315)}}, true);
    stroke_outline(cr, 3);
}

void embers(cairo_t* cr, Rng& rng, int n) {
    for (int i = 0; i < n; ++i) {
        double x = rng.range(0, W), y = rng.range(100, 560);
        // An ember that falls in the middle gets a new x at one side, so the count stays n and x
        // 300..980 remains clear.
        if (x > 300 && x < 980) x = rng.chance(0.5) ? rng.range(0, 300) : rng.range(980, W);
        glow(cr, x, y, 10, hex(0xff8a3d, 0.55));
        cairo_new_path(cr);
        circle_path(cr, x, y, 2.2);
        set_source(cr, hex(0xffe082));
        cairo_fill(cr);
    }
}

void foothills(cairo_t* cr, Rng& rng) {
    sky(cr, hex(0x4a1f2e), hex(0xb4443a), hex(0xffa463));
    volcano(cr, 760, 440, 420, 250, hex(0x5d3a38), rng);
    hills(cr, 440, 40, hex(0x6d3b34), hex(0x4e2a26), rng, 0.4, 3);
    field(cr, 480, hex(0x6b4a3f), hex(0x3b2723), hex(0xffab91, 0.22), rng);
    lava_cracks(cr, rng, 8, 500, 690);
    rock(cr, 120, 600, 1.3, hex(0x4e3b36));
    rock(cr, 1160, 590, 1.0, hex(0x4e3b36));
    embers(cr, rng, 20);
    bars(cr, 1.0);
}

void lava_field(cairo_t* cr, Rng& rng) {
    sky(cr, hex(0x1c0b10), hex(0x5e1a1a), hex(0xc2412a));
    // The two cones cover x -20..540 and 730..1370 at their feet, which leaves the centre open
    // behind the tree. The hills and the field then cover the feet.
    volcano(cr, 260, 450, 280, 200, hex(0x3a2626), rng);
    volcano(cr, 1050, 450, 320, 240, hex(0x3a2626), rng);
    hills(cr, 450, 30, hex(0x3f2222), hex(0x2a1717), rng, 0.4, 4);
    field(cr, 485, hex(0x3b2a2a), hex(0x1c1212), hex(0xff7043, 0.18), rng);
    lava_pool(cr, 120, 640, 120, 28);
    lava_pool(cr, 1170, 630, 110, 26);
    lava_cracks(cr, rng, 12, 500, 690);
    rock(cr, 270, 600, 1.1, hex(0x33262a));
    rock(cr, 1020, 610, 1.2, hex(0x33262a));
    embers(cr, rng, 30);
    bars(cr, 1.0);
}

// ---- Lobby, dungeon, tower -------------------------------------------------------------

void lobby(cairo_t* cr, Rng& rng) {
    sky(cr, hex(0x4fb3ee), hex(0x9fdcf7), hex(0xfff3d0));
    // Sun rays fanning from the top centre.
    for (int i = 0; i < 14; ++i) {
        // Each wedge is as wide as the gap after it: the step is a fourteenth of a half turn and
        // the wedge half of that. The far ends lie 1400 away, while the bottom corners of the
        // canvas are about 994 away, so the ends never show.
        double a0 = kPi * (i / 14.0), a1 = a0 + kPi / 28;
        cairo_new_path(cr);
        cairo_move_to(cr, 640, -40);
        cairo_line_to(cr, 640 + std::cos(a0) * 1400, -40 + std::sin(a0) * 1400);
        cairo_line_to(cr, 640 + std::cos(a1) * 1400, -40 + std::sin(a1) * 1400);
        cairo_close_path(cr);
        set_source(cr, hex(0xffffff, 0.12));
        cairo_fill(cr);
    }
    sun(cr, 640, -10, 90, hex(0xfff59d));
    cloud(cr, 150, 200, 1.2, hex(0xffffff, 0.95));
    cloud(cr, 1000, 170, 1.4, hex(0xffffff, 0.95));
    hills(cr, 420, 60, hex(0x9ccc65), hex(0x7cb342), rng, 0.35, 2);
    treeline(cr, 450, 120, hex(0x43a047), rng, false, 0.45, 0.8);
    field(cr, 490, hex(0x8bc34a), hex(0x4e8a2e), hex(0xf3d9a4, 0.6), rng);
    // A dirt path winding from the front to the clearing.
    cairo_new_path(cr);
    // The path narrows from 260 wide at the bottom edge to 60 at y 540, which gives depth. It ends
    // inside the clearing and has to be painted after field.
    cairo_move_to(cr, 520, H);
    cairo_curve_to(cr, 560, 640, 700, 600, 640, 540);
    cairo_line_to(cr, 700, 540);
    cairo_curve_to(cr, 780, 600, 700, 650, 780, H);
    cairo_close_path(cr);
    fill_outlined(cr, hex(0xd7b27a), 3, 0.2);
    grass_tufts(cr, rng, 18, 520, 700, hex(0x7cb342), true);
    flowers(cr, rng, 24, 500, 660);
    bars(cr, 0.8);
}

void stalactites(cairo_t* cr, Rng& rng, Rgba c, bool top) {
    cairo_new_path(cr);
    double x = -20;
    while (x < W + 20) {
        double w = rng.range(40, 90), side = std::fabs(x - W / 2) / (W / 2);
        // The factor grows from 0.45 in the middle to 1.25 at the edges, so spikes are 22..59 long
        // in the centre and 62..163 at the sides, keeping the middle open.
        double h = rng.range(50, 130) * (0.45 + 0.8 * side);
        if (top) {
            cairo_move_to(cr, x, -5);
            cairo_line_to(cr, x + w * 0.5, h);
            cairo_line_to(cr, x + w, -5);
        } else if (side > 0.55) {
            cairo_move_to(cr, x, H + 5);
            cairo_line_to(cr, x + w * 0.5, H - h * 1.4);
            cairo_line_to(cr, x + w, H + 5);
        }
        x += w * 0.8;
    }
    // Joins the hanging spikes into a solid ceiling down to y 30 and hides the notches between
    // them. The floor spikes need no band because they start below the canvas.
    if (top) cairo_rectangle(cr, -10, -10, W + 20, 40);
    cairo_path_t* p = cairo_copy_path(cr);
    stroke_soft(cr, 6, pal::outline);
    cairo_append_path(cr, p);
    cairo_path_destroy(p);
    fill_linear(cr, 0, top ? 0 : H - 200, 0, top ? 140 : H, {{0, lighten(c, 0.1)}, {1, darken(c, 0.3)}});
}

void cave(cairo_t* cr, Rgba accent, Rng& rng) {
    rect(cr, 0, 0, W, H);
    fill_radial(cr, 640, 380, 760, {{0, hex(0x4a4466)}, {0.6, hex(0x2c2840)}, {1, hex(0x15131f)}});
    glow(cr, 640, 400, 420, with_alpha(accent, 0.18));
    // Back wall stones.
    for (int i = 0; i < 14; ++i) {
        double x = rng.range(0, W), y = rng.range(120, 470);
        // Stones that fall behind the playing area are skipped, not moved, so fewer than 14 may
        // appear. A skipped stone doesn't draw its two sizes, so it also changes the random
        // numbers that follow.
        if (x > 380 && x < 900) continue;
        cairo_new_path(cr);
        ellipse_path(cr, x, y, rng.range(30, 70), rng.range(20, 40));
        set_source(cr, hex(0x3a3552, 0.8));
        cairo_fill_preserve(cr);
        stroke_soft(cr, 3, with_alpha(pal::outline, 0.4));
    }
    field(cr, 490, hex(0x4b4560), hex(0x221f30), with_alpha(accent, 0.15), rng);
    // Rock walls close in from both sides.
    for (int side = 0; side < 2; ++side) {
        double x0 = side ? W + 10 : -10, dir = side ? -1 : 1;
        cairo_new_path(cr);
        cairo_move_to(cr, x0, -10);
        double y = -10;
        while (y < H + 10) {
            // Segments are 100 high, starting at y -10. Those at 290, 390 and 490 have their reach
            // cut to three quarters, at most about 172 instead of 230, so the walls draw back
            // beside the figures.
            double reach = rng.range(120, 230) * (y > 250 && y < 560 ? 0.75 : 1.0);
            cairo_curve_to(cr, x0 + dir * reach, y + 30, x0 + dir * reach, y + 70, x0 + dir * rng.range(90, 150), y + 100);
            y += 100;
        }
        cairo_line_to(cr, x0, H + 10);
        cairo_close_path(cr);
        fill_linear(cr, x0, 0, x0 + dir * 240, 0, {{0, hex(0x1a1726)}, {1, hex(0x3a3450)}}, true);
        stroke_outline(cr, 4);
    }
    // Painted after the walls so that the spikes stand in front of them.
    stalactites(cr, rng, hex(0x3d3756), true);
    stalactites(cr, rng, hex(0x3d3756), false);
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < 3; ++i) {
            double x = side ? 1080 + i * 55 : 70 + i * 60;
            double y = 560 + (i % 2) * 30;
            double len = rng.range(50, 90);
            glow(cr, x, y - len * 0.5, len, with_alpha(accent, 0.4));
            cairo_new_path(cr);
            polygon_path(cr, {{x - 12, y}, {x - 12, y - len * 0.7}, {x, y - len}, {x + 12, y - len * 0.7}, {x + 12, y}});
            // The stops at 0.5 and 0.51 put a sharp edge down the middle, splitting the crystal
            // into a light and a dark facet. All its shades come from accent, so a different
            // accent recolours crystals, motes and floor glow together.
            fill_linear(cr, x - 12, 0, x + 12, 0, {{0, lighten(accent, 0.5)}, {0.5, accent}, {0.51, darken(accent, 0.2)}, {1, darken(accent, 0.4)}}, true);
            stroke_outline(cr, 2.5);
        }
    fireflies(cr, rng, 14, accent, 200, 560);
    bars(cr, 0.9);
}

void torch(cairo_t* cr, double x, double y) {
    glow(cr, x, y - 30, 110, hex(0xffb74d, 0.45));
    outlined_rounded_rect(cr, x - 7, y - 20, 14, 60, 4, pal::wood);
    // The flame is painted after the handle and covers its top. It starts 18 above y and its tip
    // is 75 above, while the handle ends 40 below.
    cairo_new_path(cr);
    cairo_move_to(cr, x - 16, y - 18);
    cairo_curve_to(cr, x - 18, y - 45, x - 4, y - 55, x, y - 75);
    cairo_curve_to(cr, x + 6, y - 55, x + 18, y - 45, x + 16, y - 18);
    cairo_close_path(cr);
    fill_radial(cr, x, y - 22, 50, {{0, hex(0xfff59d)}, {0.5, hex(0xffa726)}, {1, hex(0xe64a19)}}, true);
    stroke_outline(cr, 2.5);
}

void tower(cairo_t* cr, Rgba accent, Rng& rng) {
    rect(cr, 0, 0, W, H);
    fill_linear(cr, 0, 0, 0, H, {{0, hex(0x3b3254)}, {0.7, hex(0x5a4d78)}, {1, hex(0x2a2340)}});
    // Brick courses.
    cairo_new_path(cr);
    // Twelve rows of 44 reach y 528, past the floor's edge at 490, which covers the rest. Odd rows
    // start 45 further right, half a brick. All joints go into one path and one stroke, so the
    // translucent lines don't darken where they meet.
    for (int row = 0; row < 12; ++row) {
        double y = row * 44;
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, W, y);
        for (double x = (row % 2) * 45; x < W; x += 90) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x, y + 44);
        }
    }
    stroke_soft(cr, 3, hex(0x241d36, 0.55));
    // Two arched windows on the night sky.
    for (double x : {300.0, 980.0}) {
        auto arch = [&]() {
            cairo_new_path(cr);
            cairo_move_to(cr, x - 70, 400);
            cairo_line_to(cr, x - 70, 220);
            // With y pointing down, the arc from half a turn to a full turn passes over the top.
            // Its highest point is y 150, which is also where the sky gradient and the upright
            // window bar begin.
            cairo_arc(cr, x, 220, 70, kPi, 2 * kPi);
            cairo_line_to(cr, x + 70, 400);
            cairo_close_path(cr);
        };
        arch();
        fill_linear(cr, 0, 150, 0, 400, {{0, hex(0x101a40)}, {1, hex(0x37407a)}}, true);
        stroke_soft(cr, 14, hex(0x8e85a8));
        arch();
        stroke_outline(cr, 3);
        // The clip keeps stars and the moon's glow inside the window. It must be undone by the
        // restore below, or everything painted afterwards would be cut to this arch.
        cairo_save(cr);
        arch();
        cairo_clip(cr);
        // A separate generator takes a single draw from the shared one for each window, so
        // changing the number of stars doesn't shift the shared sequence.
        Rng srng(rng.next());
        cairo_new_path(cr);
        for (int i = 0; i < 14; ++i) circle_path(cr, x + srng.range(-65, 65), srng.range(160, 390), srng.range(1, 2.2));
        set_source(cr, hex(0xffffff, 0.9));
        cairo_fill(cr);
        // True just for the window at x 980, so a single moon is shown.
        if (x > 640) moon(cr, x + 20, 230, 26);
        cairo_restore(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, x, 150);
        cairo_line_to(cr, x, 400);
        cairo_move_to(cr, x - 70, 290);
        cairo_line_to(cr, x + 70, 290);
        stroke_soft(cr, 6, hex(0x6d6390));
    }
    // Pillars framing the hall.
    for (double x : {40.0, 1240.0}) {
        outlined_rounded_rect(cr, x - 45, -10, 90, 740, 10, hex(0x7d7099));
        for (int i = 0; i < 2; ++i) outlined_rounded_rect(cr, x - 55, i ? 560 : 90, 110, 30, 6, hex(0x8e82ab));
    }
    // The stone floor.
    rect(cr, 0, 490, W, H - 490);
    fill_linear(cr, 0, 490, 0, H, {{0, hex(0x6a5f86)}, {1, hex(0x2f2845)}}, true);
    stroke_soft(cr, 3, with_alpha(pal::outline, 0.5));
    cairo_new_path(cr);
    for (int i = 0; i <= 16; ++i) {
        // Floor lines are 40 apart at the wall and 190 apart at the bottom edge, spreading from x
        // 640. Together with the growing gaps between the first cross lines this gives the floor
        // its perspective.
        cairo_move_to(cr, 640 + (i - 8) * 40, 490);
        cairo_line_to(cr, 640 + (i - 8) * 190, H);
    }
    for (double y : {530.0, 590.0, 665.0}) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, W, y);
    }
    stroke_soft(cr, 2.5, hex(0x241d36, 0.5));
    // A rune circle glows where the tree stands.
    cairo_new_path(cr);
    // The same ellipse is stroked twice, wide and faint, then thin and bright, to look lit. The
    // first stroke clears the path, so it is built again.
    ellipse_path(cr, 650, 565, 260, 50);
    stroke_soft(cr, 10, with_alpha(accent, 0.25));
    cairo_new_path(cr);
    ellipse_path(cr, 650, 565, 260, 50);
    stroke_soft(cr, 3, with_alpha(lighten(accent, 0.4), 0.8));
    torch(cr, 150, 330);
    torch(cr, 1130, 330);
    bars(cr, 0.9);
}

}  // namespace

void paint_backdrop(cairo_t* cr, Backdrop kind, Rgba accent, uint64_t seed) {
    Rng rng(seed);
    // A larger tolerance than Cairo's default of 0.1, so curves are split into fewer segments. It
    // is set before the save, so the restore at the end doesn't reset it.
    cairo_set_tolerance(cr, 0.3);
    cairo_save(cr);
    // Only DeepSea, Cave and Tower use the accent. There is no default case: a new Backdrop value
    // paints nothing until it gets its own line here.
    switch (kind) {
        case Backdrop::Meadow: meadow(cr, rng); break;
        case Backdrop::ForestEdge: forest_edge(cr, rng); break;
        case Backdrop::DeepForest: deep_forest(cr, rng); break;
        case Backdrop::AncientNight: ancient_night(cr, rng); break;
        case Backdrop::ShallowSea: shallow_sea(cr, rng); break;
        case Backdrop::DeepSea: deep_sea(cr, accent, rng); break;
        case Backdrop::Foothills: foothills(cr, rng); break;
        case Backdrop::LavaField: lava_field(cr, rng); break;
        case Backdrop::Lobby: lobby(cr, rng); break;
        case Backdrop::Cave: cave(cr, accent, rng); break;
        case Backdrop::Tower: tower(cr, accent, rng); break;
    }
    // Returns the line settings, source and clip changed by the painters to what the caller had.
    cairo_restore(cr);
}

}  // namespace tr::art::nature
