// The tree painter: one recipe (TreeLook) turned into a cartoon tree. Trunk and
// crown are each drawn as one outlined silhouette (outline stroked first at double
// width, fills on top, so only the outer edge of the union shows), lit from the top
// left, then the extras are laid over.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "render/art/nature.h"

namespace tr::art::nature {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Blob {
    double x, y, r;
    bool second;  // painted in leaf2
};

// Where the parts of the tree sit in the picture (y down, foot at base_y).
struct Frame {
    double cx, base_y, height, top_y;
    double foot_hw;                // trunk half width at the foot
    double crown_cx, crown_cy, crown_rx, crown_ry;
    double crown_bottom;           // lowest point of the crown
};

Frame frame_of(const TreeLook& look, SpriteSize size) {
    Frame f{};
    f.cx = size.w / 2.0;
    f.base_y = size.h - 12.0;
    f.height = (size.h - 20.0) * look.fill;
    f.top_y = f.base_y - f.height;
    f.foot_hw = look.trunk_width * size.w / 2.0;
    f.crown_rx = std::min(look.crown_width * size.w / 2.0, size.w / 2.0 - 8.0);
    double crown_h = f.height * (1.0 - look.trunk_height);
    f.crown_ry = crown_h / 2.0;
    f.crown_cx = f.cx;
    f.crown_cy = f.top_y + f.crown_ry;
    f.crown_bottom = f.top_y + crown_h;
    return f;
}

Rgba light_of(Rgba c) { return mix(lighten(c, 0.35), pal::gold, 0.08); }
Rgba dark_of(Rgba c) { return mix(darken(c, 0.35), hex(0x1a2a4a), 0.12); }

// Smooth open curve through the points, continuing the current path.
void spline_to(cairo_t* cr, const std::vector<Pt>& p) {
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        const Pt& p0 = p[i == 0 ? 0 : i - 1];
        const Pt& p1 = p[i];
        const Pt& p2 = p[i + 1];
        const Pt& p3 = p[std::min(i + 2, p.size() - 1)];
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6,
                       p2.x - (p3.x - p1.x) / 6, p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
    }
}

void stroke_line(cairo_t* cr, double width, Rgba c) {
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    set_source(cr, c);
    cairo_stroke(cr);
}

// A group of shapes outlined as one silhouette: all outlines first, then all fills.
void outlined_union(cairo_t* cr, const std::vector<std::function<void()>>& shapes,
                    const std::function<void(int)>& fill_one) {
    for (const auto& s : shapes) {
        cairo_new_path(cr);
        s();
        stroke_outline(cr, kOutline * 2);
    }
    for (size_t i = 0; i < shapes.size(); ++i) {
        cairo_new_path(cr);
        shapes[i]();
        fill_one(int(i));
    }
}

// ---- Ground -------------------------------------------------------------------------

void paint_ground(cairo_t* cr, const TreeLook& look, const Frame& f, Rng& rng) {
    double w = std::max(f.foot_hw * 3.2, f.crown_rx * 0.9);
    cairo_new_path(cr);
    ellipse_path(cr, f.cx, f.base_y + 2, w, 9);
    fill_radial(cr, f.cx, f.base_y + 2, w, {{0, hex(0x000000, 0.32)}, {1, hex(0x000000, 0)}});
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

struct Trunk {
    std::vector<std::function<void()>> shapes;  // [0] is the trunk itself
    double top_y, top_hw;
};

Trunk build_trunk(cairo_t* cr, const TreeLook& look, const Frame& f, Rng& rng) {
    Trunk t;
    const double hw = f.foot_hw;
    const double top_hw = hw * (look.crown == Crown::Kelp ? 0.7 : 0.5);
    const double top_y = look.crown == Crown::Pine ? f.crown_bottom - 10 : f.crown_cy;
    const double tall = f.base_y - top_y;
    const double bend = (rng.chance(0.5) ? 1 : -1) * hw * rng.range(0.35, 0.6) * look.gnarl;
    const double wob = hw * 0.22 * look.gnarl;
    const double flare = hw * (0.35 + 0.25 * look.gnarl);
    t.top_y = top_y;
    t.top_hw = top_hw;

    auto edge = [&, bend, wob, flare](int side) {
        std::vector<Pt> p;
        const double fr[] = {0.0, 0.1, 0.35, 0.6, 0.85, 1.0};
        for (double a : fr) {
            double w = hw + (top_hw - hw) * std::pow(a, 0.7);
            if (a == 0.0) w += flare;
            double wiggle = wob * std::sin(a * 9.0 + side * 1.3);
            p.push_back({f.cx + side * w + bend * std::sin(a * kPi) + wiggle, f.base_y - a * tall});
        }
        return p;
    };
    std::vector<Pt> right = edge(1), left = edge(-1);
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
            double side = (n == 3) ? (i - 1) : (i ? 1 : -1);
            double y0 = f.crown_bottom + (f.base_y - f.crown_bottom) * 0.05 - i * 4;
            double x0 = f.cx + side * top_hw * 0.3;
            double x1 = f.cx + side * f.crown_rx * (n == 3 && side == 0 ? 0.05 : 0.5);
            double y1 = f.crown_cy - f.crown_ry * (side == 0 ? 0.5 : 0.05);
            double w0 = top_hw * 0.8, w1 = top_hw * 0.25;
            t.shapes.push_back([cr, x0, y0, x1, y1, w0, w1]() {
                double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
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

void paint_trunk(cairo_t* cr, const TreeLook& look, const Frame& f, Rng& rng) {
    Trunk t = build_trunk(cr, look, f, rng);
    Rgba bark = (look.decor & kBirch) ? hex(0xf1ece0) : look.bark;
    double hw = f.foot_hw;
    outlined_union(cr, t.shapes, [&](int) {
        fill_linear(cr, f.cx - hw, 0, f.cx + hw, 0,
                    {{0, lighten(bark, 0.28)}, {0.45, bark}, {1, darken(bark, 0.32)}});
    });

    // Bark detail, clipped to the trunk.
    cairo_save(cr);
    cairo_new_path(cr);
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
        int lines = 3 + int(look.gnarl * 4);
        for (int i = 0; i < lines; ++i) {
            double x = f.cx + hw * (-0.7 + 1.4 * (i + 0.5) / lines) + rng.range(-3, 3);
            double y0 = f.base_y - rng.range(0, 0.2) * (f.base_y - t.top_y);
            double y1 = y0 - rng.range(0.3, 0.7) * (f.base_y - t.top_y);
            double sway = rng.range(-1, 1) * hw * 0.2 * (0.4 + look.gnarl);
            cairo_new_path(cr);
            cairo_move_to(cr, x, y0);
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
                y -= (f.base_y - t.top_y) / (steps + 1.5);
                cairo_line_to(cr, x, y);
            }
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

// ---- Crowns -----------------------------------------------------------------------

std::vector<Blob> crown_blobs(const TreeLook& look, const Frame& f, Rng& rng) {
    struct Lobe {
        double x, y, rx, ry;
    };
    const double X = f.crown_cx, Y = f.crown_cy, RX = f.crown_rx, RY = f.crown_ry;
    std::vector<Lobe> lobes;
    if (look.lobes >= 3)
        lobes = {{X, Y - 0.22 * RY, 0.62 * RX, 0.78 * RY},
                 {X - 0.44 * RX, Y + 0.22 * RY, 0.56 * RX, 0.74 * RY},
                 {X + 0.44 * RX, Y + 0.22 * RY, 0.56 * RX, 0.74 * RY}};
    else if (look.lobes == 2)
        lobes = {{X - 0.28 * RX, Y - 0.1 * RY, 0.72 * RX, 0.9 * RY},
                 {X + 0.38 * RX, Y + 0.2 * RY, 0.62 * RX, 0.8 * RY}};
    else
        lobes = {{X, Y, RX, RY}};
    std::vector<Blob> blobs;
    int per_lobe = std::max(3, look.clumps / int(lobes.size()));
    for (const Lobe& l : lobes) {
        double base_r = std::min(l.rx, l.ry) * 0.5;
        double perimeter = kPi * (l.rx + l.ry);
        int n = std::max(per_lobe, int(std::ceil(perimeter / (base_r * 1.65))));
        double turn = rng.range(0, 1);
        for (int i = 0; i < n; ++i) {
            double a = -kPi / 2 + 2 * kPi * (i + turn + rng.range(-0.15, 0.15)) / n;
            double r = base_r * rng.range(0.82, 1.12);
            blobs.push_back({l.x + (l.rx - r) * std::cos(a), l.y + (l.ry - r) * std::sin(a), r,
                             rng.chance(0.4)});
        }
        // Fill the middle so no gap shows through.
        blobs.push_back({l.x, l.y, std::min(l.rx, l.ry) * 0.75, rng.chance(0.3)});
        if (l.rx > l.ry * 1.3) {
            blobs.push_back({l.x - l.rx * 0.45, l.y, l.ry * 0.7, true});
            blobs.push_back({l.x + l.rx * 0.45, l.y, l.ry * 0.7, false});
        }
    }
    std::stable_sort(blobs.begin(), blobs.end(), [](const Blob& a, const Blob& b) { return a.y < b.y; });
    return blobs;
}

void blobs_path(cairo_t* cr, const std::vector<Blob>& blobs) {
    cairo_new_path(cr);
    for (const Blob& b : blobs) circle_path(cr, b.x, b.y, b.r);
}

void paint_blob_crown(cairo_t* cr, const TreeLook& look, const Frame& f,
                      const std::vector<Blob>& blobs, Rng& rng) {
    if (look.decor & kHalo) {  // glowing leaves: an aura around the whole crown
        blobs_path(cr, blobs);
        stroke_line(cr, 14, with_alpha(look.glow_colour, 0.5));
    }
    blobs_path(cr, blobs);
    stroke_outline(cr, kOutline * 2);
    for (const Blob& b : blobs) {
        Rgba c = b.second ? look.leaf2 : look.leaf;
        bool lit = b.x < f.crown_cx + f.crown_rx * 0.3 && b.y < f.crown_cy + f.crown_ry * 0.3;
        cairo_new_path(cr);
        circle_path(cr, b.x, b.y, b.r);
        set_source(cr, dark_of(c));
        cairo_fill(cr);
        cairo_new_path(cr);
        circle_path(cr, b.x - b.r * 0.08, b.y - b.r * 0.1, b.r * 0.9);
        set_source(cr, c);
        cairo_fill(cr);
        if (!lit) continue;
        cairo_new_path(cr);
        ellipse_path(cr, b.x - b.r * 0.28, b.y - b.r * 0.36, b.r * 0.46, b.r * 0.34);
        set_source(cr, with_alpha(light_of(c), 0.7));
        cairo_fill(cr);
    }
    // One light falls over the whole crown: dim the bottom right, and add leaf flecks.
    cairo_save(cr);
    blobs_path(cr, blobs);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, f.cx * 2, f.base_y + 20);
    fill_linear(cr, f.crown_cx - f.crown_rx, f.crown_cy - f.crown_ry, f.crown_cx + f.crown_rx,
                f.crown_cy + f.crown_ry,
                {{0, hex(0xffffff, 0.10)}, {0.5, hex(0x000000, 0)}, {1, hex(0x000000, 0.22)}});
    // Leaf flecks, batched into one path per tone so the crown stays cheap to paint.
    for (int tone = 0; tone < 4; ++tone) {
        bool second = tone & 1, upper = tone & 2;
        cairo_new_path(cr);
        Rng fr(rng.next());
        for (const Blob& b : blobs) {
            if (b.second != second) continue;
            for (int i = 0; i < 2; ++i) {
                double a = upper ? fr.range(-2.8, -0.3) : fr.range(0.3, 2.8);
                double d = fr.range(0.3, 0.8) * b.r;
                cairo_save(cr);
                cairo_translate(cr, b.x + d * std::cos(a), b.y + d * std::sin(a));
                cairo_rotate(cr, fr.range(-0.9, 0.9));
                cairo_scale(cr, 5.5, 2.6);
                cairo_new_sub_path(cr);
                cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
                cairo_restore(cr);
            }
        }
        Rgba c = second ? look.leaf2 : look.leaf;
        set_source(cr, with_alpha(upper ? light_of(c) : dark_of(c), 0.6));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void paint_pine(cairo_t* cr, const TreeLook& look, const Frame& f, Rng& rng) {
    int tiers = std::max(3, look.clumps);
    double span = f.crown_bottom - f.top_y;
    double tier_h = span / (tiers * 0.72 + 0.28);
    for (int i = 0; i < tiers; ++i) {
        double yb = f.crown_bottom - i * tier_h * 0.72;
        double ya = yb - tier_h * (i == tiers - 1 ? 1.0 : 1.15);
        if (i == tiers - 1) ya = f.top_y;
        double w = f.crown_rx * (1.0 - 0.62 * i / std::max(1, tiers - 1));
        int scallops = 3 + (w > 90 ? 2 : 0);
        auto path = [&]() {
            cairo_new_path(cr);
            cairo_move_to(cr, f.cx, ya);
            cairo_curve_to(cr, f.cx + w * 0.2, ya + (yb - ya) * 0.3, f.cx + w * 0.8, yb - 12,
                           f.cx + w, yb);
            for (int s = 0; s < scallops; ++s) {
                double x0 = f.cx + w - 2 * w * s / scallops, x1 = f.cx + w - 2 * w * (s + 1) / scallops;
                cairo_curve_to(cr, x0 - (x0 - x1) * 0.2, yb + 11, x1 + (x0 - x1) * 0.2, yb + 11, x1, yb);
            }
            cairo_curve_to(cr, f.cx - w * 0.8, yb - 12, f.cx - w * 0.2, ya + (yb - ya) * 0.3, f.cx, ya);
            cairo_close_path(cr);
        };
        path();
        Rgba c = (i % 2 && look.leaf2.r != look.leaf.r) ? look.leaf2 : look.leaf;
        fill_linear(cr, f.cx - w, 0, f.cx + w, 0,
                    {{0, light_of(c)}, {0.48, c}, {0.52, dark_of(c)}, {1, darken(c, 0.45)}}, true);
        stroke_outline(cr);
        if (look.decor & kSnow) {
            cairo_save(cr);
            path();
            cairo_clip(cr);
            cairo_new_path(cr);
            double ys = ya + (yb - ya) * 0.42;
            cairo_move_to(cr, f.cx - w, ya - 5);
            cairo_line_to(cr, f.cx + w, ya - 5);
            cairo_line_to(cr, f.cx + w, ys - 10);
            for (int s = 0; s < 5; ++s) {
                double x0 = f.cx + w - 2 * w * s / 5, x1 = f.cx + w - 2 * w * (s + 1) / 5;
                cairo_curve_to(cr, x0, ys + 14 * rng.range(0.6, 1.2), x1, ys + 14, x1, ys - 6);
            }
            cairo_close_path(cr);
            fill_linear(cr, f.cx - w, 0, f.cx + w, 0, {{0, hex(0xffffff)}, {1, hex(0xcfe3f5)}}, true);
            stroke_outline(cr, 2.5);
            cairo_restore(cr);
        }
    }
}

// Snow caps on the upper side of each upper clump.
void paint_blob_snow(cairo_t* cr, const std::vector<Blob>& blobs, const Frame& f) {
    for (const Blob& b : blobs) {
        if (b.y > f.crown_cy + f.crown_ry * 0.1) continue;
        cairo_save(cr);
        cairo_new_path(cr);
        circle_path(cr, b.x, b.y, b.r);
        cairo_clip(cr);
        cairo_new_path(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_rectangle(cr, b.x - b.r, b.y - b.r, b.r * 2, b.r * 2);
        circle_path(cr, b.x + b.r * 0.1, b.y + b.r * 0.38, b.r * 1.02);
        fill_linear(cr, 0, b.y - b.r, 0, b.y, {{0, hex(0xffffff)}, {1, hex(0xd6e8f7)}});
        cairo_restore(cr);
    }
}

void paint_willow_strands(cairo_t* cr, const TreeLook& look, const Frame& f, Rng& rng, bool front) {
    int n = front ? 7 : 6;
    for (int i = 0; i < n; ++i) {
        double t = (i + (front ? 0.5 : 0.0)) / n;
        double x = f.crown_cx - f.crown_rx * 0.92 + t * f.crown_rx * 1.84;
        double y0 = f.crown_cy + f.crown_ry * 0.3 * std::sin(t * kPi);
        double y1 = f.crown_bottom + (f.base_y - f.crown_bottom) * rng.range(0.35, 0.7);
        double sway = rng.range(-10, 10);
        Rgba c = front ? look.leaf : dark_of(look.leaf);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y0);
        cairo_curve_to(cr, x + sway, y0 + (y1 - y0) * 0.4, x - sway, y0 + (y1 - y0) * 0.7, x + sway * 0.5, y1);
        cairo_path_t* p = cairo_copy_path(cr);
        stroke_line(cr, 14, pal::outline);
        cairo_append_path(cr, p);
        stroke_line(cr, 8, c);
        cairo_append_path(cr, p);
        cairo_translate(cr, -2, 0);
        stroke_line(cr, 2.5, with_alpha(light_of(c), 0.8));
        cairo_translate(cr, 2, 0);
        cairo_path_destroy(p);
    }
}

void paint_vines(cairo_t* cr, const TreeLook& look, const Frame& f, Rng& rng) {
    for (int i = 0; i < 5; ++i) {
        double x = f.crown_cx + f.crown_rx * (-0.75 + 0.375 * i) + rng.range(-6, 6);
        double y0 = f.crown_cy + f.crown_ry * 0.5;
        double y1 = f.crown_bottom + rng.range(20, 60);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y0);
        cairo_curve_to(cr, x + 8, y0 + (y1 - y0) * 0.3, x - 8, y0 + (y1 - y0) * 0.6, x, y1);
        cairo_path_t* p = cairo_copy_path(cr);
        stroke_line(cr, 6, pal::outline);
        cairo_append_path(cr, p);
        stroke_line(cr, 3, hex(0x558b2f));
        cairo_path_destroy(p);
        for (double y = y0 + 20; y < y1; y += 16) {
            double side = ((int(y) / 16) % 2) ? 1 : -1;
            cairo_new_path(cr);
            ellipse_path(cr, x + side * 5, y, 5, 3);
            fill_outlined(cr, light_of(look.leaf), 1.5);
        }
    }
}

void paint_kelp(cairo_t* cr, const TreeLook& look, const Frame& f, Rng& rng) {
    int n = std::max(4, look.clumps);
    double top_y = f.crown_bottom - 10;  // fronds start where the stalk ends
    for (int i = 0; i < n; ++i) {
        double t = n == 1 ? 0.5 : double(i) / (n - 1);
        double ang = (-0.5 + t) * 1.25;  // fan out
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
            x = std::clamp(x, 12.0, f.cx * 2 - 12);
            centre.push_back({x, std::max(y, f.top_y)});
        }
        auto half = [&](double u) { return wmax * std::pow(std::sin(kPi * std::min(0.98, u * 0.9 + 0.05)), 0.8); };
        std::vector<Pt> left, right;
        for (size_t k = 0; k < centre.size(); ++k) {
            size_t a = k == 0 ? 0 : k - 1, b = std::min(k + 1, centre.size() - 1);
            double dx = centre[b].x - centre[a].x, dy = centre[b].y - centre[a].y;
            double l = std::hypot(dx, dy) + 1e-9;
            double w = half(k / 10.0);
            right.push_back({centre[k].x - dy / l * w, centre[k].y + dx / l * w});
            left.push_back({centre[k].x + dy / l * w, centre[k].y - dx / l * w});
        }
        Rgba c = (i % 2) ? look.leaf2 : look.leaf;
        cairo_new_path(cr);
        cairo_move_to(cr, right[0].x, right[0].y);
        spline_to(cr, right);
        std::vector<Pt> back(left.rbegin(), left.rend());
        cairo_line_to(cr, back[0].x, back[0].y);
        spline_to(cr, back);
        cairo_close_path(cr);
        fill_linear(cr, centre[0].x - wmax, 0, centre[0].x + wmax, 0,
                    {{0, light_of(c)}, {0.5, c}, {1, dark_of(c)}}, true);
        stroke_outline(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, centre[0].x, centre[0].y);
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

struct Segment {
    double x0, y0, x1, y1, w;
};

void coral_branch(std::vector<Segment>& out, double x, double y, double ang, double len, double w,
                  int depth, Rng& rng, const Frame& f) {
    double x1 = x + std::sin(ang) * len, y1 = y - std::cos(ang) * len;
    x1 = std::clamp(x1, w + 8, f.cx * 2 - w - 8);
    y1 = std::max(y1, f.top_y + w);
    out.push_back({x, y, x1, y1, w});
    if (depth == 0) return;
    int kids = depth > 1 ? 2 : 2 + rng.range_int(0, 2);
    for (int k = 0; k < kids; ++k) {
        double spread = 0.5 + 0.2 * rng.unit();
        double a = ang + (k - (kids - 1) / 2.0) * spread + rng.range(-0.12, 0.12);
        coral_branch(out, x1, y1, a, len * rng.range(0.68, 0.8), w * 0.8, depth - 1, rng, f);
    }
}

void paint_coral(cairo_t* cr, const TreeLook& look, const Frame& f, Rng& rng) {
    std::vector<Segment> segs;
    double start_y = f.crown_bottom + 10;
    double len = (start_y - f.top_y) * 0.36;
    double w = f.foot_hw * 0.8;
    int depth = look.clumps >= 8 ? 3 : 2;
    coral_branch(segs, f.cx, start_y, 0, len, w, depth, rng, f);
    coral_branch(segs, f.cx, start_y, -0.75, len * 0.75, w * 0.8, depth - 1, rng, f);
    coral_branch(segs, f.cx, start_y, 0.75, len * 0.75, w * 0.8, depth - 1, rng, f);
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
        cairo_restore(cr);
    };
    double by = f.crown_bottom + 12;
    fan(f.cx - f.crown_rx * 0.35, by, f.crown_rx * 0.6, (by - f.top_y) * 0.8, look.leaf2);
    fan(f.cx + f.crown_rx * 0.1, by, f.crown_rx * 0.85, by - f.top_y - 4, look.leaf);
    (void)rng;
}

void flame_path(cairo_t* cr, double x, double y, double w, double h, double lean) {
    cairo_move_to(cr, x - w, y);
    cairo_curve_to(cr, x - w * 1.1, y - h * 0.5, x + lean - w * 0.5, y - h * 0.6, x + lean, y - h);
    cairo_curve_to(cr, x + lean * 0.3 + w * 0.2, y - h * 0.7, x + w * 1.1, y - h * 0.45, x + w, y);
    cairo_close_path(cr);
}

void paint_flame_crown(cairo_t* cr, const TreeLook& look, const Frame& f,
                       const std::vector<Blob>& blobs, Rng& rng) {
    struct Tongue {
        double x, y, w, h, lean;
    };
    double top = blobs.empty() ? f.crown_cy : blobs.front().y;
    std::vector<Tongue> tongues;
    for (const Blob& b : blobs) {
        if (b.y > top + b.r * 0.9 || b.r < f.crown_rx * 0.2) continue;
        double h = std::min(b.r * rng.range(1.5, 2.0), b.y - f.top_y - 2);
        tongues.push_back({b.x, b.y, b.r * 0.6, h, rng.range(-0.35, 0.35) * b.r});
    }
    auto silhouette = [&]() {
        blobs_path(cr, blobs);
        for (const Tongue& t : tongues) flame_path(cr, t.x, t.y, t.w, t.h, t.lean);
    };
    silhouette();
    stroke_line(cr, 16, with_alpha(look.glow_colour, 0.35));
    silhouette();
    stroke_outline(cr, kOutline * 2);
    silhouette();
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
    set_source(cr, with_alpha(dark_of(look.leaf), 0.45));
    cairo_fill(cr);
    cairo_restore(cr);
}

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
    fill_linear(cr, -w, 0, w, 0, {{0, lighten(c, 0.55)}, {0.5, c}, {0.51, darken(c, 0.15)}, {1, darken(c, 0.35)}}, true);
    stroke_outline(cr, 2.5);
    cairo_new_path(cr);
    cairo_move_to(cr, -w * 0.45, -len * 0.1);
    cairo_line_to(cr, -w * 0.45, -len * 0.65);
    stroke_line(cr, 2, with_alpha(pal::white, 0.75));
    cairo_restore(cr);
}

// ---- Extras ----------------------------------------------------------------------

Pt point_in_crown(const std::vector<Blob>& blobs, const Frame& f, Rng& rng) {
    for (int tries = 0; tries < 8; ++tries) {
        const Blob& b = blobs[size_t(rng.range_int(0, int(blobs.size())))];
        double a = rng.range(0, 2 * kPi), d = rng.range(0.0, 0.65) * b.r;
        Pt p{b.x + d * std::cos(a), b.y + d * std::sin(a)};
        if (std::fabs(p.x - f.crown_cx) < f.crown_rx - 10 && p.y > f.top_y + 10) return p;
    }
    return {f.crown_cx, f.crown_cy};
}

void paint_fruit(cairo_t* cr, const TreeLook& look, const std::vector<Blob>& blobs, const Frame& f, Rng& rng) {
    double r = std::clamp(f.crown_rx * 0.075, 7.0, 13.0);
    for (int i = 0; i < look.decor_count; ++i) {
        Pt p = point_in_crown(blobs, f, rng);
        cairo_new_path(cr);
        circle_path(cr, p.x, p.y, r);
        fill_outlined(cr, look.fruit_colour, 2.5, 0.3);
        gloss(cr, p.x - r * 0.35, p.y - r * 0.35, r * 0.35, r * 0.25, 0.85);
        cairo_new_path(cr);
        ellipse_path(cr, p.x + r * 0.35, p.y - r * 1.0, r * 0.4, r * 0.2);
        fill_outlined(cr, pal::leaf, 1.5);
    }
}

void paint_flowers(cairo_t* cr, const TreeLook& look, const std::vector<Blob>& blobs, const Frame& f, Rng& rng) {
    double r = std::clamp(f.crown_rx * 0.05, 5.0, 9.0);
    for (int i = 0; i < look.decor_count; ++i) {
        Pt p = point_in_crown(blobs, f, rng);
        double rot = rng.range(0, kPi);
        cairo_new_path(cr);
        for (int k = 0; k < 5; ++k) {
            double a = rot + k * 2 * kPi / 5;
            circle_path(cr, p.x + std::cos(a) * r, p.y + std::sin(a) * r, r * 0.75);
        }
        stroke_outline(cr, 3, pal::outline, true);
        set_source(cr, look.flower_colour);
        cairo_fill(cr);
        cairo_new_path(cr);
        circle_path(cr, p.x, p.y, r * 0.55);
        set_source(cr, pal::gold);
        cairo_fill(cr);
    }
}

void paint_motes(cairo_t* cr, const TreeLook& look, const Frame& f, Rng& rng, int n, double size) {
    for (int i = 0; i < n; ++i) {
        double x = f.crown_cx + rng.range(-1, 1) * (f.crown_rx + 10);
        double y = f.top_y + rng.range(0.1, 1.3) * (f.crown_bottom - f.top_y);
        x = std::clamp(x, 10.0, f.cx * 2 - 10);
        double s = size * rng.range(0.7, 1.3);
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
        cairo_fill_preserve(cr);
        stroke_outline(cr, 1.5, with_alpha(pal::outline, 0.6));
    }
}

void paint_mushrooms(cairo_t* cr, const TreeLook& look, const Frame& f, Rng& rng) {
    bool glowing = (look.decor & (kFireflies | kHalo)) != 0;
    Rgba cap = glowing ? look.glow_colour : pal::red;
    for (int i = 0; i < 3; ++i) {
        double side = (i == 1) ? 1 : -1;
        double x = f.cx + side * (f.foot_hw * (1.0 + 0.45 * i)) + rng.range(-4, 4);
        double s = rng.range(0.8, 1.15) * (i == 2 ? 0.75 : 1.0) * std::clamp(f.height / 300.0, 1.0, 1.6);
        double y = f.base_y + 2;
        if (glowing) glow(cr, x, y - 14 * s, 28 * s, with_alpha(cap, 0.45));
        cairo_new_path(cr);
        rounded_rect_path(cr, x - 4 * s, y - 16 * s, 8 * s, 17 * s, 3 * s);
        fill_outlined(cr, pal::root, 2.5);
        cairo_new_path(cr);
        cairo_move_to(cr, x - 13 * s, y - 13 * s);
        cairo_curve_to(cr, x - 13 * s, y - 30 * s, x + 13 * s, y - 30 * s, x + 13 * s, y - 13 * s);
        cairo_close_path(cr);
        fill_outlined(cr, cap, 2.5, 0.3);
        for (int k = 0; k < 3; ++k) {
            cairo_new_path(cr);
            circle_path(cr, x + (k - 1) * 6 * s, y - (19 + (k == 1 ? 4 : 0)) * s, 2.2 * s);
            set_source(cr, hex(0xfffdf5, 0.95));
            cairo_fill(cr);
        }
    }
}

void paint_bubbles(cairo_t* cr, const Frame& f, Rng& rng) {
    for (int i = 0; i < 9; ++i) {
        double x = f.cx + rng.range(-1, 1) * f.crown_rx;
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
        double y = f.top_y + rng.range(-0.02, 0.8) * (f.crown_bottom - f.top_y);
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
        double x = f.crown_cx + f.crown_rx * (-0.6 + 1.2 * (i + 0.5) / std::min(look.decor_count, 4));
        double y0 = f.crown_cy + f.crown_ry * 0.55;
        double y = y0 + rng.range(25, 45);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y0);
        cairo_line_to(cr, x, y - 10);
        stroke_line(cr, 2, pal::outline);
        glow(cr, x, y, 30, with_alpha(look.glow_colour, 0.5));
        outlined_rounded_rect(cr, x - 8, y - 11, 16, 22, 6, look.glow_colour, 2.5);
        cairo_new_path(cr);
        cairo_rectangle(cr, x - 6, y - 13, 12, 4);
        cairo_rectangle(cr, x - 6, y + 9, 12, 4);
        fill_outlined(cr, pal::frame, 1.5);
        gloss(cr, x - 3, y - 4, 3, 4, 0.8);
    }
}

void paint_pearls(cairo_t* cr, const std::vector<Blob>& blobs, const Frame& f, Rng& rng) {
    for (int i = 0; i < 5; ++i) {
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
    fill_radial(cr, f.cx, f.base_y + 2, f.foot_hw * 2.8,
                {{0, hex(0xfff59d)}, {0.4, hex(0xffa726)}, {1, hex(0xd84315)}}, true);
    stroke_outline(cr, 2.5);
}

void paint_aerial_roots(cairo_t* cr, const TreeLook& look, const Frame& f, Rng& rng) {
    for (int i = 0; i < 4; ++i) {
        double side = i < 2 ? -1 : 1;
        double x = f.cx + side * f.crown_rx * (0.35 + 0.25 * (i % 2)) + rng.range(-5, 5);
        cairo_new_path(cr);
        cairo_move_to(cr, x, f.crown_cy);
        cairo_curve_to(cr, x + side * 6, f.crown_bottom + 20, x - side * 4, f.base_y - 30, x + side * 3, f.base_y);
        cairo_path_t* p = cairo_copy_path(cr);
        stroke_line(cr, 13, pal::outline);
        cairo_append_path(cr, p);
        stroke_line(cr, 7, darken(look.bark, 0.1));
        cairo_path_destroy(p);
    }
}

}  // namespace

void paint_tree(cairo_t* cr, const TreeLook& look, SpriteSize size, uint64_t seed) {
    Rng rng(seed);
    cairo_set_tolerance(cr, 0.25);  // curves this soft need no finer flattening
    const Frame f = frame_of(look, size);
    const bool blobby = look.crown == Crown::Round || look.crown == Crown::Wide ||
                        look.crown == Crown::Willow || look.crown == Crown::Flame ||
                        look.crown == Crown::Crystal;
    std::vector<Blob> blobs;
    if (look.crown == Crown::Flame) {
        // The leafy mass sits lower so the flame tongues can rise above it.
        Frame low = f;
        low.crown_ry = f.crown_ry * 0.78;
        low.crown_cy = f.crown_bottom - low.crown_ry;
        blobs = crown_blobs(look, low, rng);
    } else if (blobby) {
        blobs = crown_blobs(look, f, rng);
    }
    else blobs.push_back({f.crown_cx, f.crown_cy, std::min(f.crown_rx, f.crown_ry) * 0.7, false});

    // Behind everything: the halo, the shadow and what the tree stands in.
    if (look.decor & kHalo)
        glow(cr, f.crown_cx, f.crown_cy, std::min(f.crown_rx * 1.1, size.w / 2.0),
             with_alpha(look.glow_colour, 0.55));
    if (look.decor & kLava) paint_lava_pool(cr, f);
    else paint_ground(cr, look, f, rng);

    if (look.decor & kAerialRoots) paint_aerial_roots(cr, look, f, rng);
    if (look.crown == Crown::Willow) paint_willow_strands(cr, look, f, rng, false);
    paint_trunk(cr, look, f, rng);

    switch (look.crown) {
        case Crown::Pine: paint_pine(cr, look, f, rng); break;
        case Crown::Kelp: paint_kelp(cr, look, f, rng); break;
        case Crown::Coral: paint_coral(cr, look, f, rng); break;
        case Crown::Fan: paint_fan(cr, look, f, rng); break;
        case Crown::Flame: paint_flame_crown(cr, look, f, blobs, rng); break;
        case Crown::Crystal: {
            paint_blob_crown(cr, look, f, blobs, rng);
            int n = 5;
            for (int i = 0; i < n; ++i) {
                double a = -1.2 + 2.4 * i / (n - 1);
                double x = f.crown_cx + std::sin(a) * f.crown_rx * 0.62;
                double y = f.crown_cy - std::cos(a) * f.crown_ry * 0.55;
                paint_crystal_shards(cr, x, y, f.crown_ry * 0.55, f.crown_rx * 0.07, a * 0.6, look.glow_colour);
            }
            break;
        }
        default: paint_blob_crown(cr, look, f, blobs, rng); break;
    }
    if (look.crown == Crown::Willow) paint_willow_strands(cr, look, f, rng, true);
    if ((look.decor & kSnow) && blobby) paint_blob_snow(cr, blobs, f);

    if (look.decor & kVines) paint_vines(cr, look, f, rng);
    if (look.decor & kFlowers) paint_flowers(cr, look, blobs, f, rng);
    if (look.decor & kFruit) paint_fruit(cr, look, blobs, f, rng);
    if (look.decor & kPearls) paint_pearls(cr, blobs, f, rng);
    if (look.decor & kLanterns) paint_lanterns(cr, look, blobs, f, rng);
    if (look.decor & kGoldTrim) paint_sparkles(cr, blobs, f, rng, hex(0xfff59d));
    if (look.decor & kMushrooms) paint_mushrooms(cr, look, f, rng);
    if (look.decor & kCrystals) {
        paint_crystal_shards(cr, f.cx - f.foot_hw * 1.7, f.base_y + 3, 34, 8, -0.35, look.glow_colour);
        paint_crystal_shards(cr, f.cx + f.foot_hw * 1.6, f.base_y + 3, 44, 9, 0.3, look.glow_colour);
        paint_crystal_shards(cr, f.cx + f.foot_hw * 2.3, f.base_y + 4, 24, 6, 0.6, look.glow_colour);
    }
    if (look.decor & kFireflies) paint_motes(cr, look, f, rng, 14, 4.5);
    if (look.decor & kBubbles) paint_bubbles(cr, f, rng);
    if (look.decor & kEmbers) paint_embers(cr, f, rng);
}

}  // namespace tr::art::nature
