// The extras laid over a tree: fruit, flowers, motes, mushrooms, bubbles, lanterns and more.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "render/art/nature_tree_parts.h"

namespace tr::art::nature::tree_parts {

namespace {

// Picks a random blob and a point within 0.65 of its radius, retrying up to eight times until the
// point keeps clear of the crown's sides and top. blobs must not be empty, since it is indexed
// without a check. The number of random draws depends on the retries.
Pt point_in_crown(const std::vector<Blob>& blobs, const Frame& f, Rng& rng) {
    for (int tries = 0; tries < 8; ++tries) {
        const Blob& b = blobs[size_t(rng.range_int(0, int(blobs.size())))];
        // Distance is drawn evenly rather than by area, so points gather towards the blob's
        // middle.
        double a = rng.range(0, 2 * kPi), d = rng.range(0.0, 0.65) * b.r;
        Pt p{b.x + d * std::cos(a), b.y + d * std::sin(a)};
        if (std::fabs(p.x - f.crown_cx) < f.crown_rx - 10 && p.y > f.top_y + 10) return p;
    }
    // After eight misses the crown's centre is used, so callers get a point in any case.
    return {f.crown_cx, f.crown_cy};
}

}  // namespace

void paint_fruit(cairo_t* cr, const TreeLook& look, const std::vector<Blob>& blobs, const Frame& f, Rng& rng) {
    // Fruit grows with the crown within limits: a radius of 120 gives 9, while 80 would give 6 and
    // is raised to 7.
    double r = std::clamp(f.crown_rx * 0.075, 7.0, 13.0);
    for (int i = 0; i < look.decor_count; ++i) {
        Pt p = point_in_crown(blobs, f, rng);
        cairo_new_path(cr);
        circle_path(cr, p.x, p.y, r);
        fill_outlined(cr, look.fruit_colour, 2.5, 0.3);
        gloss(cr, p.x - r * 0.35, p.y - r * 0.35, r * 0.35, r * 0.25, 0.85);
        cairo_new_path(cr);
        // A small leaf at the fruit's upper right, drawn last so that it overlaps the top edge.
        ellipse_path(cr, p.x + r * 0.35, p.y - r * 1.0, r * 0.4, r * 0.2);
        fill_outlined(cr, pal::leaf, 1.5);
    }
}

void paint_flowers(cairo_t* cr, const TreeLook& look, const std::vector<Blob>& blobs, const Frame& f, Rng& rng) {
    // One twentieth of the crown radius, held between 5 and 9; 120 gives 6.
    double r = std::clamp(f.crown_rx * 0.05, 5.0, 9.0);
    for (int i = 0; i < look.decor_count; ++i) {
        Pt p = point_in_crown(blobs, f, rng);
        double rot = rng.range(0, kPi);
        cairo_new_path(cr);
        for (int k = 0; k < 5; ++k) {
            // Five petals, 72 degrees apart, all in one path and turned by a random amount per
            // flower.
            double a = rot + k * 2 * kPi / 5;
            circle_path(cr, p.x + std::cos(a) * r, p.y + std::sin(a) * r, r * 0.75);
        }
        // The outline goes first and keeps the path for the fill. The fill then hides the lines
        // where petals cross, leaving the outer half of the stroke around the flower.
        stroke_outline(cr, 3, pal::outline, true);
        set_source(cr, look.flower_colour);
        cairo_fill(cr);
        cairo_new_path(cr);
        // Petals reach inwards to 0.25 r from the centre, so a gold disc of 0.55 r closes the gap
        // between them.
        circle_path(cr, p.x, p.y, r * 0.55);
        set_source(cr, pal::gold);
        cairo_fill(cr);
    }
}

void paint_motes(cairo_t* cr, const TreeLook& look, const Frame& f, Rng& rng, int n, double size) {
    for (int i = 0; i < n; ++i) {
        double x = f.crown_cx + rng.range(-1, 1) * (f.crown_rx + 10);
        // Spans from 10 percent below the crown's top to 30 percent of its height past its bottom,
        // so some motes drift under the leaves.
        double y = f.top_y + rng.range(0.1, 1.3) * (f.crown_bottom - f.top_y);
        // Keeps mote centres 10 inside the picture, whose width is taken as twice cx. std::clamp
        // needs cx to be at least 10.
        x = std::clamp(x, 10.0, f.cx * 2 - 10);
        double s = size * rng.range(0.7, 1.3);
        // The glow is five times as wide as the bright core, 3.5 s against 0.7 s.
        glow(cr, x, y, s * 3.5, with_alpha(look.glow_colour, 0.6));
        cairo_new_path(cr);
        circle_path(cr, x, y, s * 0.7);
        set_source(cr, lighten(look.glow_colour, 0.7));
        cairo_fill(cr);
    }
}

void paint_sparkles(cairo_t* cr, const std::vector<Blob>& blobs, const Frame& f, Rng& rng, Rgba c) {
    for (int i = 0; i < 6; ++i) {
        Pt p = point_in_crown(blobs, f, rng);
        double s = rng.range(7, 12);
        cairo_new_path(cr);
        star_path(cr, p.x, p.y, s, s * 0.3, 4);
        set_source(cr, c);
        // The path is preserved because the outline is stroked on the same star.
        cairo_fill_preserve(cr);
        stroke_outline(cr, 1.5, with_alpha(pal::outline, 0.6));
    }
}

void paint_mushrooms(cairo_t* cr, const TreeLook& look, const Frame& f, Rng& rng) {
    // Fireflies or a halo turn the caps to the tree's glow colour; otherwise they are red and have
    // no glow behind them.
    bool glowing = (look.decor & (kFireflies | kHalo)) != 0;
    Rgba cap = glowing ? look.glow_colour : pal::red;
    for (int i = 0; i < 3; ++i) {
        double side = (i == 1) ? 1 : -1;
        // Alternates sides while moving outwards. With foot_hw 40 the three stand at -40, +58 and
        // -76 from the trunk's centre, before the jitter.
        double x = f.cx + side * (f.foot_hw * (1.0 + 0.45 * i)) + rng.range(-4, 4);
        // Taller trees get larger mushrooms: a height of 420 gives a factor of 1.4, and the limits
        // are 1 and 1.6. The third, outermost one is a quarter smaller.
        double s = rng.range(0.8, 1.15) * (i == 2 ? 0.75 : 1.0) * std::clamp(f.height / 300.0, 1.0, 1.6);
        double y = f.base_y + 2;
        if (glowing) glow(cr, x, y - 14 * s, 28 * s, with_alpha(cap, 0.45));
        cairo_new_path(cr);
        rounded_rect_path(cr, x - 4 * s, y - 16 * s, 8 * s, 17 * s, 3 * s);
        fill_outlined(cr, pal::root, 2.5);
        cairo_new_path(cr);
        // The cap's rim lies 3 s below the top of the stem, so the cap covers the join.
        cairo_move_to(cr, x - 13 * s, y - 13 * s);
        cairo_curve_to(cr, x - 13 * s, y - 30 * s, x + 13 * s, y - 30 * s, x + 13 * s, y - 13 * s);
        cairo_close_path(cr);
        fill_outlined(cr, cap, 2.5, 0.3);
        for (int k = 0; k < 3; ++k) {
            cairo_new_path(cr);
            // The middle spot sits 4 s higher than the outer two, following the dome.
            circle_path(cr, x + (k - 1) * 6 * s, y - (19 + (k == 1 ? 4 : 0)) * s, 2.2 * s);
            set_source(cr, hex(0xfffdf5, 0.95));
            cairo_fill(cr);
        }
    }
}

void paint_bubbles(cairo_t* cr, const Frame& f, Rng& rng) {
    for (int i = 0; i < 9; ++i) {
        double x = f.cx + rng.range(-1, 1) * f.crown_rx;
        // Bubbles spread from the crown's top down to 90 percent of the way to the ground.
        double y = f.top_y + rng.range(0.0, 1.0) * (f.base_y - f.top_y) * 0.9;
        double r = rng.range(4, 11);
        cairo_new_path(cr);
        circle_path(cr, x, y, r);
        set_source(cr, hex(0xbfefff, 0.25));
        cairo_fill_preserve(cr);
        stroke_line(cr, 2, hex(0xe1f8ff, 0.9));
        gloss(cr, x - r * 0.35, y - r * 0.35, r * 0.3, r * 0.22, 0.9);
    }
}

void paint_embers(cairo_t* cr, const Frame& f, Rng& rng) {
    for (int i = 0; i < 12; ++i) {
        double x = f.cx + rng.range(-1.1, 1.1) * f.crown_rx;
        // The negative lower end lets a few embers rise slightly above the crown.
        double y = f.top_y + rng.range(-0.02, 0.8) * (f.crown_bottom - f.top_y);
        // Holds ember centres at least 8 from the left, right and top edges; the clamp needs cx to
        // be at least 8. The glow may still run past the edge.
        x = std::clamp(x, 8.0, f.cx * 2 - 8);
        y = std::max(y, 8.0);
        double s = rng.range(2, 4.5);
        glow(cr, x, y, s * 4, hex(0xff8a3d, 0.55));
        cairo_new_path(cr);
        star_path(cr, x, y, s * 1.6, s * 0.6, 4, rng.range(0, 45));
        set_source(cr, hex(0xffe082));
        cairo_fill(cr);
    }
}

void paint_lanterns(cairo_t* cr, const TreeLook& look, const std::vector<Blob>& blobs, const Frame& f, Rng& rng) {
    (void)blobs;
    for (int i = 0; i < std::min(look.decor_count, 4); ++i) {
        // Shares the middle 1.2 crown radii out evenly: four lanterns hang at -0.45, -0.15, 0.15
        // and 0.45, a single one at the centre. The divisor uses the same limit of four as the
        // loop, and a count of zero never enters it.
        double x = f.crown_cx + f.crown_rx * (-0.6 + 1.2 * (i + 0.5) / std::min(look.decor_count, 4));
        double y0 = f.crown_cy + f.crown_ry * 0.55;
        double y = y0 + rng.range(25, 45);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y0);
        // The string ends just inside the body, which is painted after it and hides the end.
        cairo_line_to(cr, x, y - 10);
        stroke_line(cr, 2, pal::outline);
        glow(cr, x, y, 30, with_alpha(look.glow_colour, 0.5));
        outlined_rounded_rect(cr, x - 8, y - 11, 16, 22, 6, look.glow_colour, 2.5);
        cairo_new_path(cr);
        // Top and bottom fittings share one path, so a single call fills and outlines both.
        cairo_rectangle(cr, x - 6, y - 13, 12, 4);
        cairo_rectangle(cr, x - 6, y + 9, 12, 4);
        fill_outlined(cr, pal::frame, 1.5);
        gloss(cr, x - 3, y - 4, 3, 4, 0.8);
    }
}

void paint_pearls(cairo_t* cr, const std::vector<Blob>& blobs, const Frame& f, Rng& rng) {
    for (int i = 0; i < 5; ++i) {
        // Pearls and the two five-pointed stars below are placed independently, so they may
        // overlap; whatever comes later lies on top.
        Pt p = point_in_crown(blobs, f, rng);
        cairo_new_path(cr);
        circle_path(cr, p.x, p.y, 7);
        fill_outlined(cr, hex(0xf5f0ff), 2, 0.2);
        gloss(cr, p.x - 2.5, p.y - 2.5, 2.5, 2, 0.95);
    }
    for (int i = 0; i < 2; ++i) {
        Pt p = point_in_crown(blobs, f, rng);
        cairo_new_path(cr);
        star_path(cr, p.x, p.y, 15, 7, 5, rng.range(0, 60));
        fill_outlined(cr, hex(0xff8a65), 2.5, 0.3);
    }
}

void paint_lava_pool(cairo_t* cr, const Frame& f) {
    cairo_new_path(cr);
    ellipse_path(cr, f.cx, f.base_y + 2, f.foot_hw * 2.8, 8);
    // The gradient's radius matches the pool's half width, while its half height is just 8. With
    // foot_hw 40 the radius is 112, so the colour runs from pale yellow to dark orange sideways
    // and hardly changes vertically.
    fill_radial(cr, f.cx, f.base_y + 2, f.foot_hw * 2.8,
                {{0, hex(0xfff59d)}, {0.4, hex(0xffa726)}, {1, hex(0xd84315)}}, true);
    stroke_outline(cr, 2.5);
}

void paint_aerial_roots(cairo_t* cr, const TreeLook& look, const Frame& f, Rng& rng) {
    for (int i = 0; i < 4; ++i) {
        double side = i < 2 ? -1 : 1;
        // Two roots on each side, at 0.35 and 0.6 of the crown radius, nudged by up to 5.
        double x = f.cx + side * f.crown_rx * (0.35 + 0.25 * (i % 2)) + rng.range(-5, 5);
        cairo_new_path(cr);
        cairo_move_to(cr, x, f.crown_cy);
        cairo_curve_to(cr, x + side * 6, f.crown_bottom + 20, x - side * 4, f.base_y - 30, x + side * 3, f.base_y);
        cairo_path_t* p = cairo_copy_path(cr);
        // A stroke of 13 under one of 7 leaves a 3 wide outline on both sides. The path is copied
        // first because stroking uses it up.
        stroke_line(cr, 13, pal::outline);
        cairo_append_path(cr, p);
        stroke_line(cr, 7, darken(look.bark, 0.1));
        cairo_path_destroy(p);
    }
}

}  // namespace tr::art::nature::tree_parts
