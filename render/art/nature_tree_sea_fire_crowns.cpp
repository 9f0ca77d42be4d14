// The crowns of the water and fire worlds: kelp, coral, sea fans, flames and crystal shards.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "render/art/nature_tree_parts.h"

namespace tr::art::nature::tree_parts {

void paint_kelp(cairo_t* cr, const TreeLook& look, const Frame& f, Rng& rng) {
    // At least four fronds, which also keeps the division by n - 1 away from zero.
    int n = std::max(4, look.clumps);
    double top_y = f.crown_bottom - 10;  // fronds start where the stalk ends
    for (int i = 0; i < n; ++i) {
        double t = n == 1 ? 0.5 : double(i) / (n - 1);
        double ang = (-0.5 + t) * 1.25;  // fan out
        // The middle frond is the longest; the outermost ones, at t 0 and 1, keep three quarters
        // of that before the random factor.
        double len = (top_y - f.top_y) * rng.range(0.85, 1.05) * (1.0 - 0.25 * std::fabs(t - 0.5) * 2);
        double wmax = f.crown_rx * 0.19 * rng.range(0.85, 1.1);
        double sx = f.cx + (t - 0.5) * f.foot_hw, sy = top_y + 6;
        double phase = rng.range(0, kPi);
        std::vector<Pt> centre;
        for (int k = 0; k <= 10; ++k) {
            double u = k / 10.0;
            double dx = std::sin(ang) * len * u + std::sin(u * 6 + phase) * wmax * 0.3;
            double dy = -std::cos(ang) * len * u;
            double x = sx + dx, y = sy + dy;
            // f.cx * 2 is the picture width, so the centre line stays 12 px inside both sides, and
            // the next line stops it at the top of the tree.
            x = std::clamp(x, 12.0, f.cx * 2 - 12);
            centre.push_back({x, std::max(y, f.top_y)});
        }
        // Half width of the frond at u: about 0.23 of wmax at both ends and the full wmax at u
        // 0.5. The sine's argument stays between 0 and pi, so pow never gets a negative base.
        auto half = [&](double u) { return wmax * std::pow(std::sin(kPi * std::min(0.98, u * 0.9 + 0.05)), 0.8); };
        std::vector<Pt> left, right;
        for (size_t k = 0; k < centre.size(); ++k) {
            // The direction at a point is taken from its two neighbours, or from the point itself
            // and one neighbour at the ends.
            size_t a = k == 0 ? 0 : k - 1, b = std::min(k + 1, centre.size() - 1);
            double dx = centre[b].x - centre[a].x, dy = centre[b].y - centre[a].y;
            // The tiny addend avoids a division by zero when clamping has put neighbouring points
            // on the same spot.
            double l = std::hypot(dx, dy) + 1e-9;
            double w = half(k / 10.0);
            right.push_back({centre[k].x - dy / l * w, centre[k].y + dx / l * w});
            left.push_back({centre[k].x + dy / l * w, centre[k].y - dx / l * w});
        }
        Rgba c = (i % 2) ? look.leaf2 : look.leaf;
        cairo_new_path(cr);
        cairo_move_to(cr, right[0].x, right[0].y);
        spline_to(cr, right);
        // The left edge is reversed so that the outline runs up the right side and back down the
        // left as one loop. The line to back[0] closes the tip and puts the current point where
        // spline_to expects it.
        std::vector<Pt> back(left.rbegin(), left.rend());
        cairo_line_to(cr, back[0].x, back[0].y);
        spline_to(cr, back);
        cairo_close_path(cr);
        fill_linear(cr, centre[0].x - wmax, 0, centre[0].x + wmax, 0,
                    {{0, light_of(c)}, {0.5, c}, {1, dark_of(c)}}, true);
        stroke_outline(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, centre[0].x, centre[0].y);
        // The last centre point is left out so that the midrib ends short of the tip.
        spline_to(cr, std::vector<Pt>(centre.begin(), centre.end() - 1));
        stroke_line(cr, 2.5, with_alpha(dark_of(c), 0.8));
        // Gas bladders along the frond.
        for (int k = 3; k <= 7; k += 2) {
            cairo_new_path(cr);
            circle_path(cr, centre[size_t(k)].x, centre[size_t(k)].y, std::max(4.0, wmax * 0.22));
            fill_outlined(cr, mix(c, pal::gold, 0.55), 2);
        }
    }
}

namespace {

// One straight arm of the coral; w is its full stroke width, not half of it.
struct Segment {
    double x0, y0, x1, y1, w;
};

void coral_branch(std::vector<Segment>& out, double x, double y, double ang, double len, double w,
                  int depth, Rng& rng, const Frame& f) {
    double x1 = x + std::sin(ang) * len, y1 = y - std::cos(ang) * len;
    // The end is clamped before it is stored and handed on, so children still join their parent
    // when an arm has been pushed back from the edge.
    x1 = std::clamp(x1, w + 8, f.cx * 2 - w - 8);
    y1 = std::max(y1, f.top_y + w);
    out.push_back({x, y, x1, y1, w});
    if (depth == 0) return;
    int kids = depth > 1 ? 2 : 2 + rng.range_int(0, 2);
    for (int k = 0; k < kids; ++k) {
        double spread = 0.5 + 0.2 * rng.unit();
        // Children fan out evenly around the parent's direction: two sit at -0.5 and 0.5 times the
        // spread, three at -1, 0 and 1. A small random turn breaks the symmetry.
        double a = ang + (k - (kids - 1) / 2.0) * spread + rng.range(-0.12, 0.12);
        coral_branch(out, x1, y1, a, len * rng.range(0.68, 0.8), w * 0.8, depth - 1, rng, f);
    }
}

// Appends a closed flame with its foot from x - w to x + w and its tip at (x + lean, y - h). It
// starts no new path, so several flames can join one silhouette.
void flame_path(cairo_t* cr, double x, double y, double w, double h, double lean) {
    cairo_move_to(cr, x - w, y);
    cairo_curve_to(cr, x - w * 1.1, y - h * 0.5, x + lean - w * 0.5, y - h * 0.6, x + lean, y - h);
    cairo_curve_to(cr, x + lean * 0.3 + w * 0.2, y - h * 0.7, x + w * 1.1, y - h * 0.45, x + w, y);
    cairo_close_path(cr);
}

}  // namespace

void paint_coral(cairo_t* cr, const TreeLook& look, const Frame& f, Rng& rng) {
    std::vector<Segment> segs;
    double start_y = f.crown_bottom + 10;
    double len = (start_y - f.top_y) * 0.36;
    double w = f.foot_hw * 0.8;
    int depth = look.clumps >= 8 ? 3 : 2;
    // Three stems share one starting point. The side stems are shorter, thinner and one level less
    // deep, so the middle one dominates; depth is at least 2 here, so theirs never falls below 1.
    coral_branch(segs, f.cx, start_y, 0, len, w, depth, rng, f);
    coral_branch(segs, f.cx, start_y, -0.75, len * 0.75, w * 0.8, depth - 1, rng, f);
    coral_branch(segs, f.cx, start_y, 0.75, len * 0.75, w * 0.8, depth - 1, rng, f);
    // Draws all the arms in one colour before the next pass begins. The outline pass has to come
    // first and complete, or the outline of one arm would cut across the body of another at the
    // joints.
    auto each = [&](double extra, Rgba c, double dx, double scale) {
        for (const Segment& s : segs) {
            cairo_new_path(cr);
            cairo_move_to(cr, s.x0 + dx, s.y0);
            cairo_line_to(cr, s.x1 + dx, s.y1);
            stroke_line(cr, s.w * scale + extra, c);
        }
    };
    each(kOutline * 2, pal::outline, 0, 1);
    each(0, look.leaf, 0, 1);
    each(0, dark_of(look.leaf), 2, 0.35);
    each(0, light_of(look.leaf), -1.5, 0.3);
    // Bright knobs at the tips, little polyps along the arms.
    for (const Segment& s : segs) {
        if (s.w > w * 0.6) continue;
        cairo_new_path(cr);
        circle_path(cr, s.x1, s.y1, s.w * 0.75);
        fill_outlined(cr, look.leaf2, 2.5, 0.35);
        gloss(cr, s.x1 - s.w * 0.25, s.y1 - s.w * 0.3, s.w * 0.3, s.w * 0.2, 0.6);
    }
    for (int i = 0; i < int(segs.size()) * 2; ++i) {
        // Using the result as an index relies on range_int leaving out its upper bound. segs
        // cannot be empty, since coral_branch stores its arm before anything else.
        const Segment& s = segs[size_t(rng.range_int(0, int(segs.size())))];
        double u = rng.unit();
        cairo_new_path(cr);
        circle_path(cr, s.x0 + (s.x1 - s.x0) * u + rng.range(-s.w * 0.2, s.w * 0.2),
                    s.y0 + (s.y1 - s.y0) * u, std::max(1.5, s.w * 0.12));
        set_source(cr, with_alpha(lighten(look.leaf2, 0.4), 0.85));
        cairo_fill(cr);
    }
}

void paint_fan(cairo_t* cr, const TreeLook& look, const Frame& f, Rng& rng) {
    auto fan = [&](double cx, double by, double rx, double ry, Rgba c) {
        // The path is built twice, once to fill and outline the fan and once more as the clip for
        // its ribs and rings.
        auto path = [&]() {
            cairo_new_path(cr);
            cairo_move_to(cr, cx - rx * 0.15, by);
            cairo_curve_to(cr, cx - rx * 1.1, by - ry * 0.3, cx - rx * 0.9, by - ry * 1.1, cx, by - ry);
            cairo_curve_to(cr, cx + rx * 0.9, by - ry * 1.1, cx + rx * 1.1, by - ry * 0.3, cx + rx * 0.15, by);
            cairo_close_path(cr);
        };
        path();
        fill_radial(cr, cx - rx * 0.3, by - ry * 0.8, rx * 1.4, {{0, light_of(c)}, {0.6, c}, {1, dark_of(c)}}, true);
        stroke_outline(cr);
        cairo_save(cr);
        path();
        cairo_clip(cr);
        // Ribs run past the rim to 1.2 times the radii and are cut off by the clip, so they meet
        // the edge at any angle.
        for (int k = 0; k < 9; ++k) {
            double a = -1.3 + 2.6 * k / 8.0;
            cairo_new_path(cr);
            cairo_move_to(cr, cx, by);
            cairo_curve_to(cr, cx + std::sin(a) * rx * 0.5, by - ry * 0.5, cx + std::sin(a) * rx,
                           by - std::cos(a) * ry * 0.8, cx + std::sin(a) * rx * 1.2, by - std::cos(a) * ry * 1.2);
            stroke_line(cr, 3, with_alpha(dark_of(c), 0.8));
        }
        for (int k = 1; k <= 4; ++k) {
            cairo_new_path(cr);
            ellipse_path(cr, cx, by, rx * k / 4.2, ry * k / 4.2);
            stroke_line(cr, 2, with_alpha(lighten(c, 0.3), 0.6));
        }
        // Drops the clip; otherwise the second fan would show only where it overlaps the first.
        cairo_restore(cr);
    };
    double by = f.crown_bottom + 12;
    // The smaller fan goes first so that the main one overlaps it. The main fan's tip ends at
    // top_y + 4.
    fan(f.cx - f.crown_rx * 0.35, by, f.crown_rx * 0.6, (by - f.top_y) * 0.8, look.leaf2);
    fan(f.cx + f.crown_rx * 0.1, by, f.crown_rx * 0.85, by - f.top_y - 4, look.leaf);
    (void)rng;
}

void paint_flame_crown(cairo_t* cr, const TreeLook& look, const Frame& f,
                       const std::vector<Blob>& blobs, Rng& rng) {
    struct Tongue {
        double x, y, w, h, lean;
    };
    // Clumps come with the top ones first, so the front one gives the upper edge of the mass. An
    // empty list leaves no tongues, and the fallback only avoids reading a missing element.
    double top = blobs.empty() ? f.crown_cy : blobs.front().y;
    std::vector<Tongue> tongues;
    for (const Blob& b : blobs) {
        // Only clumps near the top that are large enough carry a tongue: with top at 40 and a
        // radius of 20, a centre below 58 is passed over.
        if (b.y > top + b.r * 0.9 || b.r < f.crown_rx * 0.2) continue;
        // The limit keeps the tip at least 2 px below top_y, however large the random factor is.
        double h = std::min(b.r * rng.range(1.5, 2.0), b.y - f.top_y - 2);
        tongues.push_back({b.x, b.y, b.r * 0.6, h, rng.range(-0.35, 0.35) * b.r});
    }
    // Rebuilt before each use, since stroking and clipping consume the path. blobs_path has to run
    // first because it starts a new path, which would discard flames already added.
    auto silhouette = [&]() {
        blobs_path(cr, blobs);
        for (const Tongue& t : tongues) flame_path(cr, t.x, t.y, t.w, t.h, t.lean);
    };
    silhouette();
    stroke_line(cr, 16, with_alpha(look.glow_colour, 0.35));
    silhouette();
    stroke_outline(cr, kOutline * 2);
    silhouette();
    // The gradient is centred on the bottom of the crown and reaches up to top_y, so the fire is
    // palest at the heart and darkest at the tips.
    fill_radial(cr, f.crown_cx, f.crown_bottom, f.crown_bottom - f.top_y,
                {{0, lighten(look.leaf2, 0.45)}, {0.35, look.leaf2}, {0.75, look.leaf}, {1, dark_of(look.leaf)}});
    // Inner flames lick up from the heart of the crown.
    cairo_save(cr);
    silhouette();
    cairo_clip(cr);
    for (const Tongue& t : tongues) {
        cairo_new_path(cr);
        flame_path(cr, t.x + t.lean * 0.2, t.y + t.w * 0.8, t.w * 0.55, t.h * 0.95, t.lean * 0.6);
        set_source(cr, with_alpha(lighten(look.leaf2, 0.5), 0.6));
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    ellipse_path(cr, f.crown_cx, f.crown_bottom - f.crown_ry * 0.4, f.crown_rx * 0.55, f.crown_ry * 0.45);
    fill_radial(cr, f.crown_cx, f.crown_bottom - f.crown_ry * 0.4, f.crown_rx * 0.55,
                {{0, hex(0xfff8c4, 0.75)}, {1, hex(0xfff8c4, 0)}});
    // Charred leaf flecks keep it a tree and not a bonfire.
    cairo_new_path(cr);
    for (const Blob& b : blobs)
        if (b.y > f.crown_cy) circle_path(cr, b.x + b.r * 0.3, b.y + b.r * 0.35, b.r * 0.22);
    // The flecks share one path and one fill, so where they overlap the translucent colour is not
    // laid on twice.
    set_source(cr, with_alpha(dark_of(look.leaf), 0.45));
    cairo_fill(cr);
    cairo_restore(cr);
}

// Moves the origin to the foot and turns the axes, so the shard can be drawn as if upright along
// negative y. A positive angle leans it to the right. Save and restore keep the transform from
// reaching the caller.
void paint_crystal_shards(cairo_t* cr, double x, double y, double len, double w, double ang, Rgba c) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, ang);
    auto body = [&]() {
        cairo_new_path(cr);
        polygon_path(cr, {{-w, 0}, {-w, -len * 0.7}, {0, -len}, {w, -len * 0.7}, {w, 0}});
    };
    glow(cr, 0, -len * 0.5, len * 0.9, with_alpha(c, 0.35));
    body();
    // The stops at 0.5 and 0.51 almost touch, which makes a hard ridge between the lit and the
    // shaded face.
    fill_linear(cr, -w, 0, w, 0, {{0, lighten(c, 0.55)}, {0.5, c}, {0.51, darken(c, 0.15)}, {1, darken(c, 0.35)}}, true);
    stroke_outline(cr, 2.5);
    cairo_new_path(cr);
    cairo_move_to(cr, -w * 0.45, -len * 0.1);
    cairo_line_to(cr, -w * 0.45, -len * 0.65);
    stroke_line(cr, 2, with_alpha(pal::white, 0.75));
    cairo_restore(cr);
}

}  // namespace tr::art::nature::tree_parts
