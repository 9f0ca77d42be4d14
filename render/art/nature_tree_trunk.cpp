// What a tree stands in and its trunk: the ground, root flares and the bark's extras.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "render/art/nature_tree_parts.h"

namespace tr::art::nature::tree_parts {

// ---- Ground -------------------------------------------------------------------------

void paint_ground(cairo_t* cr, const TreeLook& look, const Frame& f, Rng& rng) {
    double w = std::max(f.foot_hw * 3.2, f.crown_rx * 0.9);
    cairo_new_path(cr);
    ellipse_path(cr, f.cx, f.base_y + 2, w, 9);
    // The gradient is a circle of radius w inside a flat ellipse, so the shadow fades towards the
    // sides and hardly at all from top to bottom.
    fill_radial(cr, f.cx, f.base_y + 2, w, {{0, hex(0x000000, 0.32)}, {1, hex(0x000000, 0)}});
    // Snow and the pebble grounds return early, so the grass tufts below belong to Ground::Grass
    // alone.
    if (look.ground == Ground::Snow) {
        cairo_new_path(cr);
        ellipse_path(cr, f.cx, f.base_y + 1, f.foot_hw * 2.6, 8);
        fill_outlined(cr, hex(0xf4f9ff), 2.5);
        return;
    }
    if (look.ground != Ground::Grass) {
        Rgba pebble = look.ground == Ground::Sand  ? hex(0xe8cf94)
                      : look.ground == Ground::Ash ? hex(0x4a3f3c)
                                                   : hex(0x8d8d9a);
        for (int i = 0; i < 3; ++i) {
            double x = f.cx + (i - 1) * f.foot_hw * 1.7 + rng.range(-6, 6);
            cairo_new_path(cr);
            ellipse_path(cr, x, f.base_y + 3, rng.range(7, 12), rng.range(4, 6));
            fill_outlined(cr, pebble, 2);
        }
        return;
    }
    // Grass tufts either side of the foot.
    for (int side = -1; side <= 1; side += 2)
        for (int k = 0; k < 2; ++k) {
            // k 0 is the near tuft and k 1 the smaller, farther one: with foot_hw 20 they stand 24
            // and 42 px from the centre, plus up to 8 px of random shift.
            double x = f.cx + side * (f.foot_hw * (1.2 + k * 0.9) + rng.range(0, 8));
            double s = rng.range(0.8, 1.2) * (k ? 0.8 : 1.0);
            cairo_new_path(cr);
            cairo_move_to(cr, x - 12 * s, f.base_y + 4);
            cairo_line_to(cr, x - 9 * s, f.base_y - 10 * s);
            cairo_line_to(cr, x - 4 * s, f.base_y - 2 * s);
            cairo_line_to(cr, x, f.base_y - 16 * s);
            cairo_line_to(cr, x + 4 * s, f.base_y - 2 * s);
            cairo_line_to(cr, x + 10 * s, f.base_y - 11 * s);
            cairo_line_to(cr, x + 12 * s, f.base_y + 4);
            cairo_close_path(cr);
            fill_outlined(cr, hex(0x6fbf3a), 2.5, 0.3);
        }
}

// ---- Trunk ----------------------------------------------------------------------------

namespace {

// The shapes are closures that append their outline to the current path, so they can be replayed
// for outline, fill and clip. They hold the cairo context by pointer and must not outlive it. The
// top position and width are kept for placing the bark details.
struct Trunk {
    std::vector<std::function<void()>> shapes;  // [0] is the trunk itself
    double top_y, top_hw;
};

// Makes all random choices here, once, and stores the results in the closures. That way each
// replay of a shape gives the same outline.
Trunk build_trunk(cairo_t* cr, const TreeLook& look, const Frame& f, Rng& rng) {
    Trunk t;
    const double hw = f.foot_hw;
    const double top_hw = hw * (look.crown == Crown::Kelp ? 0.7 : 0.5);
    // The trunk normally runs up to the middle of the crown, where the crown painted later covers
    // its end; under a pine it stops 10 px above the crown's bottom.
    const double top_y = look.crown == Crown::Pine ? f.crown_bottom - 10 : f.crown_cy;
    const double tall = f.base_y - top_y;
    const double bend = (rng.chance(0.5) ? 1 : -1) * hw * rng.range(0.35, 0.6) * look.gnarl;
    const double wob = hw * 0.22 * look.gnarl;
    const double flare = hw * (0.35 + 0.25 * look.gnarl);
    t.top_y = top_y;
    t.top_hw = top_hw;

    // Lists one edge from foot to top, with side 1 for right and -1 for left. The bend is the same
    // for both sides and zero at both ends, so it curves the trunk without thinning it or moving
    // its foot. The wiggle differs by side and makes the width uneven.
    auto edge = [&, bend, wob, flare](int side) {
        std::vector<Pt> p;
        const double fr[] = {0.0, 0.1, 0.35, 0.6, 0.85, 1.0};
        for (double a : fr) {
            // With hw 20, top_hw 10 and gnarl 0 the half width is 20 at the foot plus 7 of flare,
            // about 18 at a tenth of the height and 10 at the top.
            double w = hw + (top_hw - hw) * std::pow(a, 0.7);
            if (a == 0.0) w += flare;
            double wiggle = wob * std::sin(a * 9.0 + side * 1.3);
            p.push_back({f.cx + side * w + bend * std::sin(a * kPi) + wiggle, f.base_y - a * tall});
        }
        return p;
    };
    std::vector<Pt> right = edge(1), left = edge(-1);
    // Captured by value because the edge lists are locals that are gone when the closure runs. The
    // path goes along the foot, up the right edge, across the top and down the left.
    t.shapes.push_back([cr, right, left, f]() {
        cairo_move_to(cr, left[0].x, f.base_y);
        cairo_line_to(cr, right[0].x, f.base_y);
        spline_to(cr, right);
        std::vector<Pt> back(left.rbegin(), left.rend());
        cairo_line_to(cr, back[0].x, back[0].y);
        spline_to(cr, back);
        cairo_close_path(cr);
    });

    // Root flares hump out of the foot.
    for (int i = 0; i < look.roots; ++i) {
        // Roots alternate, left first. The first pair starts well out on the foot at full length;
        // later ones start near the centre and are 0.7 times as long.
        int side = (i % 2) ? 1 : -1;
        double len = hw * rng.range(0.8, 1.3) * (i < 2 ? 1.0 : 0.7);
        double x0 = f.cx + side * hw * (i < 2 ? 0.6 : 0.1);
        double hgt = hw * rng.range(0.35, 0.55);
        t.shapes.push_back([cr, x0, side, len, hgt, f]() {
            cairo_move_to(cr, x0 - side * len * 0.2, f.base_y);
            cairo_curve_to(cr, x0, f.base_y - hgt * 1.6, x0 + side * len * 0.6, f.base_y - hgt * 0.4,
                           x0 + side * len * 1.2, f.base_y);
            cairo_close_path(cr);
        });
    }

    // Branches reach out of the trunk into the crown (their tips hide in the leaves).
    bool leafy = look.crown == Crown::Round || look.crown == Crown::Wide ||
                 look.crown == Crown::Willow || look.crown == Crown::Flame ||
                 look.crown == Crown::Crystal;
    if (leafy) {
        int n = look.crown == Crown::Wide ? 3 : 2;
        for (int i = 0; i < n; ++i) {
            // Three branches go left, middle and right; two go left and right only. The middle one
            // rises straight and ends higher in the crown than the others.
            double side = (n == 3) ? (i - 1) : (i ? 1 : -1);
            double y0 = f.crown_bottom + (f.base_y - f.crown_bottom) * 0.05 - i * 4;
            double x0 = f.cx + side * top_hw * 0.3;
            double x1 = f.cx + side * f.crown_rx * (n == 3 && side == 0 ? 0.05 : 0.5);
            double y1 = f.crown_cy - f.crown_ry * (side == 0 ? 0.5 : 0.05);
            double w0 = top_hw * 0.8, w1 = top_hw * 0.25;
            t.shapes.push_back([cr, x0, y0, x1, y1, w0, w1]() {
                double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
                // (nx, ny) is the unit normal, used to lay the two sides w0 apart from the axis at
                // the root and w1 at the tip. It needs the branch's ends to differ, since len is a
                // divisor.
                double nx = -dy / len, ny = dx / len;
                cairo_move_to(cr, x0 + nx * w0, y0 + ny * w0);
                cairo_curve_to(cr, x0 + dx * 0.5 + nx * w0, y0 + dy * 0.3 + ny * w0,
                               x1 + nx * w1, y1 + ny * w1 + 6, x1 + nx * w1, y1 + ny * w1);
                cairo_line_to(cr, x1 - nx * w1, y1 - ny * w1);
                cairo_curve_to(cr, x1 - nx * w1, y1 - ny * w1 + 6, x0 + dx * 0.5 - nx * w0,
                               y0 + dy * 0.3 - ny * w0, x0 - nx * w0, y0 - ny * w0);
                cairo_close_path(cr);
            });
        }
    }
    return t;
}

}  // namespace

void paint_trunk(cairo_t* cr, const TreeLook& look, const Frame& f, Rng& rng) {
    Trunk t = build_trunk(cr, look, f, rng);
    Rgba bark = (look.decor & kBirch) ? hex(0xf1ece0) : look.bark;
    double hw = f.foot_hw;
    // Every shape gets the same gradient in picture coordinates, set by the foot's width and not
    // by the shape. Trunk, roots and branches therefore match in colour where they overlap and
    // show no seam.
    outlined_union(cr, t.shapes, [&](int) {
        fill_linear(cr, f.cx - hw, 0, f.cx + hw, 0,
                    {{0, lighten(bark, 0.28)}, {0.45, bark}, {1, darken(bark, 0.32)}});
    });

    // Bark detail, clipped to the trunk.
    cairo_save(cr);
    cairo_new_path(cr);
    // Only shape 0, the trunk itself, becomes the clip, so bark details do not spill onto the
    // roots or branches. The shape only appends, hence the new path before it.
    t.shapes[0]();
    cairo_clip(cr);
    if (look.decor & kBirch) {
        for (int i = 0; i < 9; ++i) {
            double y = f.base_y - rng.range(0.05, 0.95) * (f.base_y - t.top_y);
            double x = f.cx + rng.range(-hw, hw * 0.6);
            cairo_new_path(cr);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + rng.range(8, hw * 0.8), y + rng.range(-2, 2));
            stroke_line(cr, rng.range(2.5, 4.5), hex(0x3a3330));
        }
    } else {
        // Between 3 grooves at gnarl 0 and 7 at gnarl 1, rounded down: 0.6 gives 5.
        int lines = 3 + int(look.gnarl * 4);
        for (int i = 0; i < lines; ++i) {
            double x = f.cx + hw * (-0.7 + 1.4 * (i + 0.5) / lines) + rng.range(-3, 3);
            double y0 = f.base_y - rng.range(0, 0.2) * (f.base_y - t.top_y);
            // A groove starts in the lowest fifth and climbs at most 0.7 of the height, so it ends
            // at 0.9 or lower.
            double y1 = y0 - rng.range(0.3, 0.7) * (f.base_y - t.top_y);
            double sway = rng.range(-1, 1) * hw * 0.2 * (0.4 + look.gnarl);
            cairo_new_path(cr);
            cairo_move_to(cr, x, y0);
            // The handles sway to opposite sides, which gives each groove a slight S shape.
            cairo_curve_to(cr, x + sway, y0 + (y1 - y0) * 0.33, x - sway, y0 + (y1 - y0) * 0.66, x, y1);
            stroke_line(cr, 2.5, with_alpha(darken(bark, 0.45), 0.75));
        }
        // A light stripe down the lit side.
        cairo_new_path(cr);
        cairo_move_to(cr, f.cx - hw * 0.55, f.base_y - 6);
        cairo_line_to(cr, f.cx - t.top_hw * 0.55, t.top_y);
        stroke_line(cr, std::max(3.0, hw * 0.12), with_alpha(lighten(bark, 0.5), 0.35));
    }
    if (look.decor & kMoss) {
        for (int i = 0; i < 7; ++i) {
            // The range reaches farther left than right, so moss gathers on the lit side; the clip
            // trims what passes the edge.
            double x = f.cx + rng.range(-hw * 1.2, hw * 0.6);
            double y = f.base_y - rng.range(0, 0.35) * (f.base_y - t.top_y);
            cairo_new_path(cr);
            ellipse_path(cr, x, y, rng.range(8, 16), rng.range(5, 9));
            fill_lit(cr, hex(0x7cb342), 0.3);
        }
    }
    if (look.decor & kCracks) {
        for (int i = 0; i < 4; ++i) {
            double x = f.cx + hw * (-0.6 + 0.4 * i) + rng.range(-4, 4);
            double y = f.base_y - 4;
            cairo_new_path(cr);
            cairo_move_to(cr, x, y);
            int steps = 4 + rng.range_int(0, 3);
            for (int s = 0; s < steps; ++s) {
                x += rng.range(-hw * 0.18, hw * 0.18);
                // The extra 1.5 in the divisor stops the crack below the top: four steps cover 4 /
                // 5.5, about 73 percent of the trunk.
                y -= (f.base_y - t.top_y) / (steps + 1.5);
                cairo_line_to(cr, x, y);
            }
            // Each stroke clears the path, so a copy is put back for the next one. The strokes go
            // from wide and faint to thin and bright to look like a glow; in reverse order the
            // wide ones would cover the core. The copy belongs to this code and must be destroyed.
            cairo_path_t* path = cairo_copy_path(cr);
            stroke_line(cr, 9, with_alpha(look.glow_colour, 0.35));
            cairo_append_path(cr, path);
            stroke_line(cr, 4, look.glow_colour);
            cairo_append_path(cr, path);
            stroke_line(cr, 1.6, hex(0xfff6c2));
            cairo_path_destroy(path);
        }
    }
    if (look.decor & kRunes) {
        for (int i = 0; i < 3; ++i) {
            double x = f.cx + rng.range(-hw * 0.4, hw * 0.3);
            double y = f.base_y - (0.2 + 0.22 * i) * (f.base_y - t.top_y);
            double s = hw * 0.22;
            cairo_new_path(cr);
            cairo_move_to(cr, x, y - s);
            cairo_line_to(cr, x, y + s);
            cairo_move_to(cr, x - s * 0.7, y - s * 0.3);
            // The slant of the cross stroke flips for the middle rune, so neighbours differ.
            cairo_line_to(cr, x + s * 0.7, y + s * 0.3 * (i % 2 ? -1 : 1));
            cairo_path_t* path = cairo_copy_path(cr);
            stroke_line(cr, 8, with_alpha(look.glow_colour, 0.35));
            cairo_append_path(cr, path);
            stroke_line(cr, 3, lighten(look.glow_colour, 0.5));
            cairo_path_destroy(path);
        }
    }
    if (look.decor & kGoldTrim) {
        for (int i = 0; i < 2; ++i) {
            double y = f.base_y - (0.22 + 0.25 * i) * (f.base_y - t.top_y);
            cairo_new_path(cr);
            // The band is drawn wider than the foot and cut to the trunk's outline by the clip, so
            // it needs no knowledge of the bend at this height.
            cairo_rectangle(cr, f.cx - hw * 2, y - 5, hw * 4, 10);
            fill_linear(cr, 0, y - 5, 0, y + 5,
                        {{0, hex(0xfff3b0)}, {0.5, pal::gold}, {1, pal::gold_deep}});
            cairo_new_path(cr);
            cairo_move_to(cr, f.cx - hw * 2, y - 5);
            cairo_line_to(cr, f.cx + hw * 2, y - 5);
            cairo_move_to(cr, f.cx - hw * 2, y + 5);
            cairo_line_to(cr, f.cx + hw * 2, y + 5);
            stroke_line(cr, 2, pal::outline);
        }
    }
    // Ends the clip, so the knot hole below is drawn with its whole outline even where it comes
    // near the trunk's edge.
    cairo_restore(cr);

    if (look.decor & kKnot) {
        double y = f.base_y - 0.45 * (f.base_y - t.top_y);
        double x = f.cx + hw * 0.15;
        cairo_new_path(cr);
        ellipse_path(cr, x, y, hw * 0.22 + 3, hw * 0.3 + 4);
        fill_outlined(cr, darken(bark, 0.2), 2.5);
        cairo_new_path(cr);
        ellipse_path(cr, x + 1, y + 2, hw * 0.14, hw * 0.2);
        set_source(cr, hex(0x1c120b));
        cairo_fill(cr);
    }
}

}  // namespace tr::art::nature::tree_parts
