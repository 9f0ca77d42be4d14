#include "render/art/axes.h"

#include <cairo.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "render/art/art.h"
#include "render/art/paint_kit.h"

namespace tr::art {
namespace {

// ---------------------------------------------------------------- drawing helpers

using Rgb = Rgba;
constexpr double kPi = 3.14159265358979323846;

Rgb light(Rgb c, double t) { return lighten(c, t); }
Rgb dark(Rgb c, double t) { return darken(c, t); }
void source(cairo_t* cr, Rgb c, double a = 1.0) { set_source(cr, with_alpha(c, a)); }
void ink(cairo_t* cr, double width = kOutline) { stroke_outline(cr, width); }

// The house lighting with an overall alpha (crystal blades are a little see-through);
// the path is kept for a following outline.
void shade_fill(cairo_t* cr, Rgb c, double contrast = 0.3, double alpha = 1.0) {
    fill_lit(cr, with_alpha(c, alpha), contrast, true);
}

void shade(cairo_t* cr, Rgb c, double lw = kOutline) {
    shade_fill(cr, c);
    ink(cr, lw);
}

void round_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
    rounded_rect_path(cr, x, y, w, h, r);
}

// A quadratic Bézier from the current point, as cairo only has cubics.
void quad_to(cairo_t* cr, double qx, double qy, double x, double y) {
    double x0, y0;
    cairo_get_current_point(cr, &x0, &y0);
    cairo_curve_to(cr, x0 + 2.0 / 3 * (qx - x0), y0 + 2.0 / 3 * (qy - y0), x + 2.0 / 3 * (qx - x),
                   y + 2.0 / 3 * (qy - y), x, y);
}

void halo(cairo_t* cr, double x, double y, double r, Rgb c, double alpha) {
    glow(cr, x, y, r, with_alpha(c, alpha));
}

void star(cairo_t* cr, double x, double y, double r_out, double r_in, int points, double turn = 0) {
    star_path(cr, x, y, r_out, r_in, points, turn * 180.0 / kPi);
}

void sparkle(cairo_t* cr, double x, double y, double r, double alpha = 0.95) {
    cairo_new_path(cr);
    star(cr, x, y, r, r * 0.22, 4);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_fill(cr);
}

// ---------------------------------------------------------------- the ladder look

struct Metal {
    Rgb base, edge, accent;
    Rgb aura;
    double aura_alpha;  // 0: no aura
};

// Materials in the order of the ladder; the later the stronger.
const Metal kMetals[15] = {
    {hex(0x8d8178), hex(0xc2b8ab), hex(0x6d4c41), hex(0), 0},          // stone
    {hex(0x6b7178), hex(0xb4bcc4), hex(0x3e4348), hex(0), 0},          // iron
    {hex(0x9fb4c6), hex(0xeef6fc), hex(0x546e7a), hex(0), 0},          // steel
    {hex(0xc47a35), hex(0xf4bd80), hex(0x8d4e1a), hex(0), 0},          // bronze
    {hex(0xc8d2dc), hex(0xffffff), hex(0x1e88e5), hex(0xe3f2fd), 0.25},  // silver
    {hex(0xffc107), hex(0xfff5c0), hex(0xe53935), hex(0xffe082), 0.35},  // gold
    {hex(0x6fd6ee), hex(0xe6fcff), hex(0xec407a), hex(0x80deea), 0.5},   // crystal
    {hex(0x475667), hex(0xa9c0d4), hex(0x35f2c0), hex(0x35f2c0), 0.45},  // runic
    {hex(0x34223f), hex(0xd46cf0), hex(0xff4081), hex(0xc040ff), 0.5},   // obsidian
    {hex(0xe4521b), hex(0xffd54f), hex(0xffca28), hex(0xff7043), 0.65},  // flaming
    {hex(0x8ccaf6), hex(0xffffff), hex(0x1e88e5), hex(0x4fc3f7), 0.6},   // frost
    {hex(0x4d43a8), hex(0xfff176), hex(0xffeb3b), hex(0xfff176), 0.65},  // thunder
    {hex(0xfff4d6), hex(0xffffff), hex(0xffb300), hex(0xfff59d), 0.75},  // celestial
    {hex(0x2c1670), hex(0xb89cff), hex(0xe040fb), hex(0x7c4dff), 0.75},  // void
    {hex(0xff80ab), hex(0xffffff), hex(0xffffff), hex(0xffffff), 0.85},  // prismatic
};
constexpr int kTiers = 15;
constexpr int kPerTier = 11;

enum Shape {
    Hatchet,
    Broad,
    Bearded,
    Crescent,
    Cleaver,
    Tomahawk,
    DoubleBit,
    DoubleCrescent,
    Halberd,
    Winged,
    kShapes
};

enum Handle { PaleWood, DarkWood, LeatherWrap, MetalShaft, Bone, Spiral, Lacquer, ClothWrap, kHandles };

const Rgb kGems[6] = {hex(0xe53935), hex(0x1e88e5), hex(0x43a047), hex(0xab47bc), hex(0xffb300),
                      hex(0x00bcd4)};

struct Look {
    int id = 1, tier = 0, variant = 0;
    Metal metal;
    Shape shape = Hatchet;
    Handle handle = PaleWood;
    double scale = 1.0;
    int pommel = 0;  // 0 plain cap, 1 ball, 2 spike, 3 gem
    bool gem = false;
    Rgb gem_colour;
};

Look look_of(int id) {
    Look k;
    k.id = id;
    k.tier = axe_tier(id);
    k.variant = (id - 1) % kPerTier;
    if (id == kAxeLadderTop) k.variant = kPerTier;  // the crown of the ladder
    k.metal = kMetals[k.tier];
    const int v = k.variant, t = k.tier;
    // The first axes keep to plain cutting shapes; fantasy shapes arrive with the tiers.
    static const Shape early[kPerTier] = {Hatchet, Tomahawk,  Broad,          Bearded,
                                          Cleaver, DoubleBit, Crescent,       Halberd,
                                          Broad,   Bearded,   DoubleCrescent};
    if (t == 0)
        k.shape = early[v];
    else
        k.shape = Shape((v + t * 4) % kShapes);
    if (t == 0)
        k.handle = Handle(v % 3 == 2 ? LeatherWrap : v % 2);
    else
        k.handle = Handle((v * 3 + t) % kHandles);
    k.scale = 0.8 + 0.024 * v + 0.005 * t;
    k.pommel = t < 2 ? v % 2 : (v + t) % 4;
    k.gem = t >= 4 || (t >= 2 && v >= 6);
    k.gem_colour = kGems[(v + t * 2) % 6];
    return k;
}

// ---------------------------------------------------------------- blade geometry

// One bit (cutting head) to the right of the socket, before scaling: its neck joins the
// socket at x 88 between `nt` and `nb`; its edge runs from the top tip T to the bottom
// tip B bulging right by `bulge`; `up_sag`/`low_sag` bend the upper and lower lines.
struct Bit {
    double nt, nb, tx, ty, bx, by, bulge, up_sag, low_sag;
    int teeth = 0;  // a serrated edge with this many points
};

Bit bit_of(Shape s) {
    switch (s) {
        case Hatchet: return {46, 70, 124, 32, 126, 92, 12, 6, -6};
        case Broad: return {40, 80, 146, 16, 146, 120, 8, 12, -14};
        case Bearded: return {44, 62, 136, 24, 120, 134, 18, 4, -30};
        case Crescent: return {46, 70, 130, 0, 130, 118, 28, 22, -22};
        case Cleaver: return {36, 98, 146, 34, 146, 106, 3, 0, 0};
        case Tomahawk: return {50, 66, 130, 42, 132, 80, 7, 2, -3};
        case DoubleBit: return {44, 72, 130, 22, 130, 98, 12, 10, -10};
        case DoubleCrescent: return {48, 68, 124, 8, 124, 108, 22, 20, -20};
        case Halberd: return {44, 76, 140, 30, 138, 110, 8, 6, -10};
        case Winged: return {42, 70, 142, 6, 128, 122, 12, 18, -24, 3};
        default: return {46, 70, 124, 32, 126, 92, 12, 6, -6};
    }
}

constexpr double kNeckX = 88.0;
constexpr double kHeadY = 58.0;  // centre of the socket

// Places the coordinate system of a bit: scaled about the socket, mirrored for a
// back bit. Call inside save/restore.
void bit_space(cairo_t* cr, double scale, bool back) {
    cairo_translate(cr, 80, kHeadY);
    if (back) cairo_scale(cr, -1, 1);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -80, -kHeadY);
}

void edge_points(const Bit& b, std::vector<std::pair<double, double>>& pts) {
    // The serrated edge: teeth between T and B, each tooth pushed out.
    int n = b.teeth;
    for (int i = 0; i <= n * 2; ++i) {
        double t = double(i) / (n * 2);
        double x = b.tx + (b.bx - b.tx) * t + std::sin(t * kPi) * b.bulge * 1.6;
        double y = b.ty + (b.by - b.ty) * t;
        if (i % 2) x -= 14;
        pts.push_back({x, y});
    }
}

void bit_path(cairo_t* cr, const Bit& b, double scale, bool back) {
    cairo_save(cr);
    bit_space(cr, scale, back);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, kNeckX - 4, b.nt);
    quad_to(cr, (kNeckX + b.tx) / 2, (b.nt + b.ty) / 2 + b.up_sag, b.tx, b.ty);
    if (b.teeth > 0) {
        std::vector<std::pair<double, double>> pts;
        edge_points(b, pts);
        for (auto& p : pts) cairo_line_to(cr, p.first, p.second);
    } else {
        double dy = (b.by - b.ty) * 0.3;
        cairo_curve_to(cr, b.tx + b.bulge, b.ty + dy, b.bx + b.bulge, b.by - dy, b.bx, b.by);
    }
    quad_to(cr, (kNeckX + b.bx) / 2, (b.nb + b.by) / 2 + b.low_sag, kNeckX - 4, b.nb);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void edge_path(cairo_t* cr, const Bit& b, double scale, bool back) {
    cairo_save(cr);
    bit_space(cr, scale, back);
    cairo_move_to(cr, b.tx, b.ty);
    if (b.teeth > 0) {
        std::vector<std::pair<double, double>> pts;
        edge_points(b, pts);
        for (auto& p : pts) cairo_line_to(cr, p.first, p.second);
    } else {
        double dy = (b.by - b.ty) * 0.3;
        cairo_curve_to(cr, b.tx + b.bulge, b.ty + dy, b.bx + b.bulge, b.by - dy, b.bx, b.by);
    }
    cairo_restore(cr);
}

// A point inside a bit, as a share along the neck-to-edge line (u) and top-to-bottom (w),
// in picture coordinates.
void bit_point(const Bit& b, double scale, bool back, double u, double w, double& x, double& y) {
    double ex = b.tx + (b.bx - b.tx) * w + b.bulge * 0.5;
    double ey = b.ty + (b.by - b.ty) * w;
    double nx = kNeckX, ny = b.nt + (b.nb - b.nt) * w;
    double lx = nx + (ex - nx) * u, ly = ny + (ey - ny) * u;
    lx = 80 + (lx - 80) * scale;
    ly = kHeadY + (ly - kHeadY) * scale;
    if (back) lx = 160 - lx;
    x = lx;
    y = ly;
}

Rgb blade_colour(const Look& k) {
    // Neighbours on the ladder differ in tone as well as in shape.
    static const double tone[kPerTier + 1] = {0, .14, -.12, .06, -.2, .2, -.05, .1, -.15, .03, .24, .1};
    static const Rgb stones[5] = {hex(0x8d8178), hex(0xb09a74), hex(0x66737c), hex(0x7d5a46), hex(0xa7abab)};
    Rgb c = k.tier == 0 ? stones[k.variant % 5] : mix(k.metal.base, k.metal.accent, (k.variant % 3) * 0.07);
    double d = tone[k.variant];
    return d > 0 ? light(c, d) : dark(c, -d);
}

void fill_rainbow(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    const uint32_t bands[6] = {0xff5252, 0xffb74d, 0xfff176, 0x69f0ae, 0x40c4ff, 0xb388ff};
    for (int i = 0; i < 6; ++i) {
        Rgb c = hex(bands[i]);
        cairo_pattern_add_color_stop_rgb(p, i / 5.0, c.r, c.g, c.b);
    }
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

// Tier markings inside a bit (the bit's path is the clip).
void bit_markings(cairo_t* cr, const Look& k, const Bit& b, bool back, Rng& rnd) {
    const double s = k.scale;
    double x, y, x2, y2;
    switch (k.tier) {
        case 0:  // stone: speckles and chipped flakes
            for (int i = 0; i < 14; ++i) {
                bit_point(b, s, back, rnd.range(0.1, 0.9), rnd.range(0.05, 0.95), x, y);
                cairo_arc(cr, x, y, rnd.range(1.2, 2.6), 0, 2 * kPi);
                source(cr, dark(k.metal.base, 0.35), 0.6);
                cairo_fill(cr);
            }
            break;
        case 1:  // iron: rivets
            for (int i = 0; i < 3; ++i) {
                bit_point(b, s, back, 0.25, 0.2 + 0.3 * i, x, y);
                cairo_arc(cr, x, y, 3, 0, 2 * kPi);
                source(cr, k.metal.edge);
                cairo_fill_preserve(cr);
                ink(cr, 1.5);
            }
            break;
        case 2:  // steel: a fuller groove
        case 4:  // silver: the same, finer
            bit_point(b, s, back, 0.3, 0.15, x, y);
            bit_point(b, s, back, 0.3, 0.85, x2, y2);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x2, y2);
            source(cr, dark(k.metal.base, 0.25));
            cairo_set_line_width(cr, k.tier == 2 ? 5 : 3);
            cairo_stroke(cr);
            break;
        case 3:  // bronze: embossed rings
            bit_point(b, s, back, 0.45, 0.5, x, y);
            for (int r = 6; r <= 14; r += 8) {
                cairo_arc(cr, x, y, r * s, 0, 2 * kPi);
                source(cr, dark(k.metal.base, 0.3));
                cairo_set_line_width(cr, 2.5);
                cairo_stroke(cr);
            }
            break;
        case 5:  // gold: a scroll engraving
            bit_point(b, s, back, 0.3, 0.3, x, y);
            bit_point(b, s, back, 0.55, 0.7, x2, y2);
            cairo_move_to(cr, x, y);
            cairo_curve_to(cr, x2 + 10, y, x - 10, y2, x2, y2);
            source(cr, hex(0xc77800));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            break;
        case 6:  // crystal: facets from a bright core
        case 8:  // obsidian: dark facets with glowing cracks
        {
            bit_point(b, s, back, 0.4, 0.45, x, y);
            for (int i = 0; i < 6; ++i) {
                double a = i * kPi / 3 + rnd.range(-0.3, 0.3);
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x + std::cos(a) * 90, y + std::sin(a) * 90);
            }
            if (k.tier == 6) {
                cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
                cairo_set_line_width(cr, 2);
            } else {
                source(cr, k.metal.accent, 0.9);
                cairo_set_line_width(cr, 2.5);
            }
            cairo_stroke(cr);
            break;
        }
        case 7:  // runic: glowing glyphs (marks, not letters)
            for (int i = 0; i < 3; ++i) {
                bit_point(b, s, back, 0.45, 0.22 + 0.28 * i, x, y);
                cairo_save(cr);
                cairo_translate(cr, x, y);
                int kind = rnd.range_int(0, 4);
                cairo_move_to(cr, 0, -7);
                cairo_line_to(cr, 0, 7);
                if (kind == 0) { cairo_move_to(cr, 0, -7); cairo_line_to(cr, 6, -2); }
                if (kind == 1) { cairo_move_to(cr, -5, -3); cairo_line_to(cr, 5, 3); }
                if (kind == 2) { cairo_move_to(cr, 0, 0); cairo_line_to(cr, 6, -6); cairo_move_to(cr, 0, 0); cairo_line_to(cr, -6, -6); }
                if (kind == 3) { cairo_move_to(cr, 0, -2); cairo_line_to(cr, 6, 4); cairo_line_to(cr, 0, 7); }
                source(cr, k.metal.accent, 0.35);
                cairo_set_line_width(cr, 6);
                cairo_stroke_preserve(cr);
                source(cr, light(k.metal.accent, 0.4));
                cairo_set_line_width(cr, 2.2);
                cairo_stroke(cr);
                cairo_restore(cr);
            }
            break;
        case 9:  // flaming: hot glowing core
            bit_point(b, s, back, 0.55, 0.5, x, y);
            halo(cr, x, y, 40 * s, hex(0xffeb3b), 0.7);
            break;
        case 10:  // frost: frosty swirls
            for (int i = 0; i < 2; ++i) {
                bit_point(b, s, back, 0.35 + 0.25 * i, 0.3 + 0.35 * i, x, y);
                star(cr, x, y, 8, 2, 6);
                cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
                cairo_fill(cr);
            }
            break;
        case 11:  // thunder: a bolt across the blade
            bit_point(b, s, back, 0.2, 0.2, x, y);
            bit_point(b, s, back, 0.7, 0.8, x2, y2);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, (x + x2) / 2 + 8, (y + y2) / 2 - 4);
            cairo_line_to(cr, (x + x2) / 2 - 4, (y + y2) / 2 + 4);
            cairo_line_to(cr, x2, y2);
            source(cr, k.metal.accent);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            break;
        case 12:  // celestial: a golden sun mark
            bit_point(b, s, back, 0.45, 0.5, x, y);
            star(cr, x, y, 12 * s, 5 * s, 8);
            source(cr, k.metal.accent);
            cairo_fill(cr);
            break;
        case 13:  // void: a galaxy of dots
            for (int i = 0; i < 18; ++i) {
                bit_point(b, s, back, rnd.range(0.1, 0.95), rnd.range(0.05, 0.95), x, y);
                cairo_arc(cr, x, y, rnd.range(0.8, 2.0), 0, 2 * kPi);
                cairo_set_source_rgba(cr, 1, 1, 1, rnd.range(0.5, 1));
                cairo_fill(cr);
            }
            bit_point(b, s, back, 0.5, 0.5, x, y);
            halo(cr, x, y, 26 * s, k.metal.accent, 0.6);
            break;
        default:
            break;
    }
}

void paint_bit(cairo_t* cr, const Look& k, const Bit& b, double scale, bool back, Rng& rnd) {
    bit_path(cr, b, scale, back);
    double x0, y0, x1, y1;
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    if (k.tier == 14) {
        fill_rainbow(cr, x0, y0, x1, y1);
        cairo_new_path(cr);
    } else {
        shade_fill(cr, blade_colour(k), 0.3, k.tier == 6 ? 0.88 : 1.0);
        cairo_new_path(cr);
    }
    cairo_save(cr);
    bit_path(cr, b, scale, back);
    cairo_clip(cr);
    Look inner = k;
    inner.scale = scale;
    bit_markings(cr, inner, b, back, rnd);
    // The sharpened edge: a bright bevel along the cutting side.
    edge_path(cr, b, scale, back);
    source(cr, mix(blade_colour(k), k.metal.edge, 0.5));
    cairo_set_line_width(cr, 18 * scale);
    cairo_stroke(cr);
    edge_path(cr, b, scale, back);
    source(cr, k.metal.edge);
    cairo_set_line_width(cr, 8 * scale);
    cairo_stroke(cr);
    cairo_restore(cr);
    bit_path(cr, b, scale, back);
    ink(cr, 3);
    // Glossy glint near the top of the edge.
    double gx, gy;
    bit_point(b, scale, back, 0.7, 0.22, gx, gy);
    sparkle(cr, gx, gy, 5 + k.tier * 0.3, 0.9);
}

// ---------------------------------------------------------------- handle and fittings

Rgb handle_colour(const Look& k) {
    switch (k.handle) {
        case PaleWood: return hex(0xa8703a);
        case DarkWood: return hex(0x5e3b1c);
        case LeatherWrap: return hex(0x8b5a2b);
        case MetalShaft: return dark(k.metal.base, 0.2);
        case Bone: return hex(0xefe6d2);
        case Spiral: return hex(0x8b5a2b);
        case Lacquer: return hex(0xb71c1c);
        case ClothWrap: return hex(0x37474f);
        default: return hex(0xa8703a);
    }
}

void paint_handle(cairo_t* cr, const Look& k) {
    const double top = 26, bottom = 194;
    const double w = 13 + (k.tier >= 8 ? 2 : 0) + (k.handle == MetalShaft ? 1 : 0);
    Rgb c = handle_colour(k);
    round_rect(cr, 80 - w / 2, top, w, bottom - top, w / 2);
    shade_fill(cr, c, 0.25);
    cairo_new_path(cr);
    cairo_save(cr);
    round_rect(cr, 80 - w / 2, top, w, bottom - top, w / 2);
    cairo_clip(cr);
    switch (k.handle) {
        case PaleWood:
        case DarkWood:  // wood grain
            for (int i = 0; i < 5; ++i) {
                double y = 90 + i * 22;
                cairo_move_to(cr, 80 - 2, y);
                cairo_curve_to(cr, 80 + 3, y + 6, 80 - 3, y + 12, 80 + 1, y + 18);
            }
            source(cr, dark(c, 0.35), 0.7);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
            break;
        case Spiral:  // a twisted shaft
            for (double y = 92; y < bottom; y += 12) {
                cairo_move_to(cr, 80 - w, y);
                cairo_line_to(cr, 80 + w, y - 10);
            }
            source(cr, dark(c, 0.4));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            break;
        case Bone:  // knuckles of bone
            for (double y = 100; y < bottom; y += 26) {
                cairo_move_to(cr, 80 - w / 2, y);
                cairo_line_to(cr, 80 + w / 2, y);
            }
            source(cr, hex(0xbfae8a));
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
            break;
        case MetalShaft:  // metal bands
        case Lacquer:
            for (double y = 100; y < bottom - 10; y += 30) {
                cairo_rectangle(cr, 80 - w, y, 2 * w, 5);
            }
            source(cr, k.handle == Lacquer ? hex(0xffc107) : k.metal.edge);
            cairo_fill(cr);
            break;
        default:
            break;
    }
    cairo_restore(cr);
    round_rect(cr, 80 - w / 2, top, w, bottom - top, w / 2);
    ink(cr, 3);

    // The grip: a wrap around where the hand holds it.
    if (k.handle == LeatherWrap || k.handle == ClothWrap || k.handle == MetalShaft || k.tier >= 5) {
        Rgb g = k.handle == ClothWrap ? hex(0xe53935)
                                      : (k.handle == MetalShaft ? hex(0x4e342e) : hex(0x6d4c41));
        if (k.tier >= 9 && k.handle != ClothWrap) g = dark(k.metal.accent, 0.3);
        round_rect(cr, 80 - w / 2 - 2, 148, w + 4, 40, 4);
        shade_fill(cr, g, 0.25);
        ink(cr, 2.5);
        for (double y = 154; y < 186; y += 7) {
            cairo_move_to(cr, 80 - w / 2 - 1, y);
            cairo_line_to(cr, 80 + w / 2 + 1, y + 4);
        }
        source(cr, dark(g, 0.45));
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }

    // The pommel at the foot.
    switch (k.pommel) {
        case 1:
            cairo_arc(cr, 80, bottom - 2, w / 2 + 3, 0, 2 * kPi);
            shade(cr, k.tier < 2 ? hex(0x5e3b1c) : k.metal.base, 2.5);
            break;
        case 2:
            cairo_move_to(cr, 80 - w / 2 - 2, bottom - 8);
            cairo_line_to(cr, 80 + w / 2 + 2, bottom - 8);
            cairo_line_to(cr, 80, bottom + 4);
            cairo_close_path(cr);
            shade(cr, k.metal.base, 2.5);
            break;
        case 3:
            cairo_move_to(cr, 80, bottom - 16);
            cairo_line_to(cr, 80 + 8, bottom - 6);
            cairo_line_to(cr, 80, bottom + 3);
            cairo_line_to(cr, 80 - 8, bottom - 6);
            cairo_close_path(cr);
            shade(cr, k.gem_colour, 2.5);
            break;
        default:
            round_rect(cr, 80 - w / 2 - 1, bottom - 9, w + 2, 9, 3);
            shade(cr, k.tier < 2 ? hex(0x5e3b1c) : dark(k.metal.base, 0.15), 2.5);
            break;
    }
}

void paint_gem(cairo_t* cr, double x, double y, double r, Rgb c) {
    cairo_move_to(cr, x, y - r);
    cairo_line_to(cr, x + r, y);
    cairo_line_to(cr, x, y + r);
    cairo_line_to(cr, x - r, y);
    cairo_close_path(cr);
    shade(cr, c, 2.5);
    cairo_arc(cr, x - r * 0.3, y - r * 0.35, r * 0.25, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_fill(cr);
}

void paint_socket(cairo_t* cr, const Look& k) {
    Rgb c = k.tier == 0 ? hex(0x6d4c41) : (k.tier == 14 ? hex(0xfff8e1) : dark(blade_colour(k), 0.12));
    round_rect(cr, 68, kHeadY - 24, 24, 48, 6);
    shade(cr, c, 3);
    if (k.tier == 0) {  // cord binding of a stone head
        for (double y = kHeadY - 18; y < kHeadY + 20; y += 8) {
            cairo_move_to(cr, 68, y);
            cairo_line_to(cr, 92, y + 5);
        }
        source(cr, hex(0xd7b98a));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    if (k.gem) paint_gem(cr, 80, kHeadY, 7 + k.tier * 0.25, k.gem_colour);
}

// The top of the shaft: a spear point for halberds and fantasy heads, a cap otherwise.
void paint_top(cairo_t* cr, const Look& k) {
    Rgb c = k.tier == 14 ? hex(0xffe0f0) : blade_colour(k);
    if (k.shape == Halberd || k.shape == Winged || k.shape == DoubleCrescent) {
        cairo_move_to(cr, 80, 2);
        cairo_curve_to(cr, 90, 14, 90, 26, 86, kHeadY - 22);
        cairo_line_to(cr, 74, kHeadY - 22);
        cairo_curve_to(cr, 70, 26, 70, 14, 80, 2);
        cairo_close_path(cr);
        shade(cr, c, 3);
        cairo_move_to(cr, 80, 8);
        cairo_line_to(cr, 80, kHeadY - 26);
        source(cr, k.metal.edge, 0.9);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    } else {
        round_rect(cr, 71, kHeadY - 32, 18, 10, 4);
        shade(cr, dark(c, 0.1), 2.5);
    }
}

// A back spike opposite the blade (tomahawks, halberds, cleavers of later tiers).
void paint_back_spike(cairo_t* cr, const Look& k) {
    cairo_move_to(cr, 70, kHeadY - 12);
    cairo_line_to(cr, 28, kHeadY - 4 + (k.shape == Halberd ? 8 : 0));
    cairo_line_to(cr, 70, kHeadY + 10);
    cairo_close_path(cr);
    shade(cr, blade_colour(k), 3);
}

// ---------------------------------------------------------------- tier effects

void flame(cairo_t* cr, double x, double y, double h, double lean) {
    cairo_move_to(cr, x - h * 0.28, y);
    cairo_curve_to(cr, x - h * 0.35, y - h * 0.5, x + lean * 0.5, y - h * 0.6, x + lean, y - h);
    cairo_curve_to(cr, x + h * 0.1, y - h * 0.55, x + h * 0.4, y - h * 0.4, x + h * 0.28, y);
    cairo_close_path(cr);
}

void paint_aura(cairo_t* cr, const Look& k) {
    if (k.metal.aura_alpha <= 0) return;
    double strength = k.metal.aura_alpha * (0.75 + 0.04 * k.variant);
    double r = 58 + k.tier * 2 + k.variant;
    if (k.tier == 14) {
        // Rays of every colour behind the crown of the ladder.
        const uint32_t bands[6] = {0xff5252, 0xffb74d, 0xfff176, 0x69f0ae, 0x40c4ff, 0xb388ff};
        int rays = 12;
        for (int i = 0; i < rays; ++i) {
            double a = i * 2 * kPi / rays + k.variant * 0.2;
            cairo_move_to(cr, 100, kHeadY);
            cairo_arc(cr, 100, kHeadY, 95, a - 0.11, a + 0.11);
            cairo_close_path(cr);
            source(cr, hex(bands[i % 6]), 0.35);
            cairo_fill(cr);
        }
    }
    if (k.tier == 12) {  // a halo ring
        cairo_save(cr);
        cairo_translate(cr, 96, kHeadY);
        cairo_scale(cr, 1, 0.55);
        cairo_arc(cr, 0, 0, 62, 0, 2 * kPi);
        cairo_restore(cr);
        source(cr, hex(0xffd54f), 0.8);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    halo(cr, 104, kHeadY, r, k.metal.aura, std::min(1.0, strength));
}

void paint_front_effects(cairo_t* cr, const Look& k, const Bit& b, Rng& rnd) {
    const double s = k.scale;
    double x, y;
    switch (k.tier) {
        case 6:
        case 4:
            for (int i = 0; i < (k.tier == 6 ? 3 : 1); ++i) {
                bit_point(b, s, false, rnd.range(0.5, 1.1), rnd.range(0.1, 0.9), x, y);
                sparkle(cr, x, y, rnd.range(4, 7));
            }
            break;
        case 9: {  // flames licking up from the blade
            int n = 3 + k.variant % 3;
            for (int i = 0; i < n; ++i) {
                double w = (i + 0.5) / n;
                bit_point(b, s, false, 0.35 + 0.6 * w, 0.15, x, y);
                double h = 26 + rnd.range(0, 18) + k.variant;
                flame(cr, x, y + 8, h, rnd.range(-6, 10));
                cairo_pattern_t* p = cairo_pattern_create_linear(x, y + 8, x, y + 8 - h);
                cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.79, 0.16);
                cairo_pattern_add_color_stop_rgb(p, 0.6, 1.0, 0.44, 0.26);
                cairo_pattern_add_color_stop_rgb(p, 1, 0.85, 0.26, 0.08);
                cairo_set_source(cr, p);
                cairo_fill_preserve(cr);
                cairo_pattern_destroy(p);
                ink(cr, 2);
            }
            break;
        }
        case 10: {  // icicles hanging from the lower line
            int n = 3 + k.variant % 3;
            for (int i = 0; i < n; ++i) {
                double w = (i + 0.5) / n;
                bit_point(b, s, false, 0.25 + 0.7 * w, 0.92, x, y);
                double h = 14 + rnd.range(0, 14);
                cairo_move_to(cr, x - 5, y - 2);
                cairo_line_to(cr, x + 1, y + h);
                cairo_line_to(cr, x + 5, y - 2);
                cairo_close_path(cr);
                shade_fill(cr, hex(0xe1f5fe), 0.15, 0.95);
                ink(cr, 2);
            }
            bit_point(b, s, false, 1.0, 0.2, x, y);
            sparkle(cr, x + 6, y - 6, 8);
            break;
        }
        case 11: {  // sparks of lightning around the head
            for (int i = 0; i < 2 + k.variant % 2; ++i) {
                bit_point(b, s, false, 1.05, 0.15 + 0.35 * i, x, y);
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x + 10, y + 6);
                cairo_line_to(cr, x + 4, y + 10);
                cairo_line_to(cr, x + 14, y + 20);
                source(cr, hex(0xfff176));
                cairo_set_line_width(cr, 3.5);
                cairo_stroke_preserve(cr);
                cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
                cairo_set_line_width(cr, 1.2);
                cairo_stroke(cr);
            }
            break;
        }
        case 12: {  // small wings on the socket and twinkling stars
            for (int side = 0; side < 2; ++side) {
                double dir = side ? -1 : 1;
                cairo_move_to(cr, 80 + dir * 10, kHeadY + 16);
                cairo_curve_to(cr, 80 + dir * 30, kHeadY + 10, 80 + dir * 40, kHeadY + 30,
                               80 + dir * 44, kHeadY + 40);
                cairo_curve_to(cr, 80 + dir * 30, kHeadY + 40, 80 + dir * 20, kHeadY + 36,
                               80 + dir * 8, kHeadY + 28);
                cairo_close_path(cr);
                shade(cr, hex(0xffffff), 2.5);
            }
            for (int i = 0; i < 3; ++i) {
                star(cr, rnd.range(100, 150), rnd.range(10, 130), 6, 2.5, 5);
                source(cr, hex(0xffd54f));
                cairo_fill_preserve(cr);
                ink(cr, 1.5);
            }
            break;
        }
        case 13: {  // orbiting motes of the void
            cairo_save(cr);
            cairo_translate(cr, 92, kHeadY);
            cairo_rotate(cr, -0.4 + k.variant * 0.1);
            cairo_scale(cr, 1, 0.4);
            cairo_arc(cr, 0, 0, 66, 0, 2 * kPi);
            cairo_restore(cr);
            source(cr, hex(0xe040fb), 0.7);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
            for (int i = 0; i < 4; ++i) {
                double a = i * kPi / 2 + k.variant;
                double mx = 92 + 66 * std::cos(a) * std::cos(-0.4) - 26 * std::sin(a) * std::sin(-0.4);
                double my = kHeadY + 66 * std::cos(a) * std::sin(-0.4) + 26 * std::sin(a) * std::cos(-0.4);
                cairo_arc(cr, mx, my, 3.5, 0, 2 * kPi);
                source(cr, hex(0xf3e5f5));
                cairo_fill(cr);
            }
            break;
        }
        case 14:
            for (int i = 0; i < 4; ++i)
                sparkle(cr, rnd.range(95, 155), rnd.range(5, 135), rnd.range(5, 9));
            break;
        default:
            break;
    }
}

void paint_ladder(cairo_t* cr, int id) {
    const Look k = look_of(id);
    Rng rnd(uint64_t(id) * 7919u);
    Bit b = bit_of(k.shape);

    paint_aura(cr, k);
    paint_handle(cr, k);

    const bool two_bits = k.shape == DoubleBit || k.shape == DoubleCrescent || k.shape == Winged;
    if (two_bits) {
        Bit back = b;
        double back_scale = k.shape == Winged ? k.scale * 0.7 : k.scale * 0.92;
        paint_bit(cr, k, back, back_scale, true, rnd);
    } else if (k.shape == Tomahawk || k.shape == Halberd || (k.shape == Cleaver && k.tier >= 3)) {
        paint_back_spike(cr, k);
    }
    paint_top(cr, k);
    paint_bit(cr, k, b, k.scale, false, rnd);
    paint_socket(cr, k);
    paint_front_effects(cr, k, b, rnd);
}

// ---------------------------------------------------------------- event axes

void ribbon_band(cairo_t* cr, double x0, double y0, double x1, double y1, double w, Rgb c) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    source(cr, dark(c, 0.35));
    cairo_set_line_width(cr, w + 3);
    cairo_stroke(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    source(cr, c);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
}

// Candy-striped shaft shared by the gift and the candy axe.
void striped_handle(cairo_t* cr, Rgb a, Rgb b) {
    round_rect(cr, 73, 26, 14, 168, 7);
    source(cr, a);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    for (double y = 20; y < 210; y += 16) {
        cairo_move_to(cr, 60, y);
        cairo_line_to(cr, 100, y - 16);
        cairo_line_to(cr, 100, y - 8);
        cairo_line_to(cr, 60, y + 8);
        cairo_close_path(cr);
    }
    source(cr, b);
    cairo_fill(cr);
    cairo_restore(cr);
    round_rect(cr, 73, 26, 14, 168, 7);
    ink(cr, 3);
}

// -5: the gift axe, a head wrapped like a present with a bow on top.
void paint_gift_axe(cairo_t* cr) {
    halo(cr, 104, kHeadY, 70, hex(0xffe082), 0.45);
    striped_handle(cr, hex(0xffffff), hex(0x43a047));
    Bit b = bit_of(Broad);
    bit_path(cr, b, 0.95, false);
    shade_fill(cr, hex(0xe53935));
    cairo_new_path(cr);
    cairo_save(cr);
    bit_path(cr, b, 0.95, false);
    cairo_clip(cr);
    ribbon_band(cr, 84, 66, 160, 66, 12, hex(0xffc107));
    ribbon_band(cr, 118, 0, 118, 140, 12, hex(0xffc107));
    for (int i = 0; i < 8; ++i) {  // polka dots on the wrapping
        double x = 96 + (i % 4) * 14 + (i / 4) * 7, y = 30 + (i / 4) * 60 + (i % 2) * 8;
        cairo_arc(cr, x, y, 3, 0, 2 * kPi);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    bit_path(cr, b, 0.95, false);
    ink(cr, 3);
    round_rect(cr, 68, kHeadY - 24, 24, 48, 6);
    shade(cr, hex(0x43a047));
    // The bow.
    for (int side = 0; side < 2; ++side) {
        double d = side ? -1 : 1;
        cairo_move_to(cr, 80, 22);
        cairo_curve_to(cr, 80 + d * 30, 0, 80 + d * 34, 30, 80, 22);
        cairo_close_path(cr);
        shade(cr, hex(0xffc107), 2.5);
    }
    cairo_arc(cr, 80, 22, 6, 0, 2 * kPi);
    shade(cr, hex(0xffb300), 2.5);
    sparkle(cr, 140, 24, 8);
    sparkle(cr, 44, 90, 6);
}

// -4: the halloween candy axe: a pumpkin blade with a grin, a candy-corn shaft and a
// lollipop pommel, in a terrible purple haze.
void paint_candy_axe(cairo_t* cr) {
    halo(cr, 104, kHeadY, 78, hex(0x9c27b0), 0.55);
    striped_handle(cr, hex(0xfff3e0), hex(0xfb8c00));
    Bit b = bit_of(Crescent);
    bit_path(cr, b, 0.92, false);
    shade(cr, hex(0xfb8c00));
    cairo_save(cr);
    bit_path(cr, b, 0.92, false);
    cairo_clip(cr);
    for (int i = 0; i < 3; ++i) {  // pumpkin ribs
        cairo_move_to(cr, 96 + i * 14, 12);
        cairo_curve_to(cr, 110 + i * 14, 50, 110 + i * 14, 80, 96 + i * 14, 120);
    }
    source(cr, hex(0xd84315));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_restore(cr);
    // A friendly jack-o'-lantern face.
    source(cr, hex(0x3e2723));
    cairo_move_to(cr, 104, 44); cairo_line_to(cr, 112, 34); cairo_line_to(cr, 118, 46); cairo_close_path(cr);
    cairo_move_to(cr, 124, 48); cairo_line_to(cr, 132, 38); cairo_line_to(cr, 137, 50); cairo_close_path(cr);
    cairo_fill(cr);
    cairo_move_to(cr, 102, 66);
    cairo_curve_to(cr, 112, 84, 130, 84, 140, 68);
    cairo_curve_to(cr, 128, 76, 114, 76, 102, 66);
    source(cr, hex(0xffca28));
    cairo_fill_preserve(cr);
    ink(cr, 2.5);
    round_rect(cr, 68, kHeadY - 24, 24, 48, 6);
    shade(cr, hex(0x6a1b9a));
    // The stem, a little curl on top.
    cairo_move_to(cr, 80, kHeadY - 24);
    cairo_curve_to(cr, 78, 18, 88, 10, 94, 12);
    source(cr, hex(0x2e7d32));
    cairo_set_line_width(cr, 7);
    cairo_stroke_preserve(cr);
    ink(cr, 2);
    // A lollipop at the foot.
    cairo_arc(cr, 80, 186, 12, 0, 2 * kPi);
    shade(cr, hex(0xec407a), 2.5);
    cairo_arc(cr, 80, 186, 6, 0.5, 5.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Bats of candy in the air.
    for (int i = 0; i < 2; ++i) {
        double x = i ? 40 : 146, y = i ? 84 : 112;
        cairo_move_to(cr, x - 10, y);
        cairo_curve_to(cr, x - 6, y - 6, x - 2, y - 4, x, y);
        cairo_curve_to(cr, x + 2, y - 4, x + 6, y - 6, x + 10, y);
        cairo_curve_to(cr, x + 5, y + 2, x, y + 5, x, y + 5);
        cairo_curve_to(cr, x, y + 5, x - 5, y + 2, x - 10, y);
        source(cr, hex(0x4a148c));
        cairo_fill(cr);
    }
}

// -3: the moon-festival axe: a full-moon blade of warm gold with a red lantern tassel.
void paint_moon_axe(cairo_t* cr) {
    halo(cr, 106, kHeadY, 80, hex(0xff7043), 0.55);
    round_rect(cr, 73, 26, 14, 168, 7);
    shade(cr, hex(0xb71c1c));
    for (double y = 110; y < 190; y += 26) {
        cairo_rectangle(cr, 72, y, 16, 5);
        source(cr, hex(0xffc107));
        cairo_fill(cr);
    }
    Bit b = bit_of(Crescent);
    bit_path(cr, b, 0.98, false);
    cairo_pattern_t* p = cairo_pattern_create_radial(112, 40, 4, 112, 58, 80);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.96, 0.75);
    cairo_pattern_add_color_stop_rgb(p, 0.6, 1.0, 0.76, 0.03);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.85, 0.40, 0.08);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    ink(cr, 3);
    cairo_save(cr);
    bit_path(cr, b, 0.98, false);
    cairo_clip(cr);
    for (int i = 0; i < 4; ++i) {  // moon craters
        double x = 104 + (i % 2) * 22 + i * 3, y = 28 + i * 22;
        cairo_arc(cr, x, y, 5 + (i % 2) * 3, 0, 2 * kPi);
        source(cr, hex(0xffa000), 0.6);
        cairo_fill(cr);
    }
    edge_path(cr, b, 0.98, false);
    source(cr, hex(0xfff8e1));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    cairo_restore(cr);
    bit_path(cr, b, 0.98, false);
    ink(cr, 3);
    round_rect(cr, 68, kHeadY - 24, 24, 48, 6);
    shade(cr, hex(0xc62828));
    paint_gem(cr, 80, kHeadY, 8, hex(0xffc107));
    // The lantern tassel hanging from the socket.
    cairo_move_to(cr, 70, kHeadY + 20);
    cairo_curve_to(cr, 56, kHeadY + 40, 50, kHeadY + 50, 48, kHeadY + 60);
    source(cr, hex(0xffc107));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    round_rect(cr, 36, kHeadY + 58, 24, 26, 10);
    shade(cr, hex(0xe53935), 2.5);
    cairo_rectangle(cr, 40, kHeadY + 84, 16, 14);
    source(cr, hex(0xffb300));
    cairo_fill_preserve(cr);
    ink(cr, 2);
    // Flames licking the rim: the fire glow's axe.
    for (int i = 0; i < 3; ++i) {
        flame(cr, 108 + i * 14, 14 + i * 4, 22 + i * 4, 6);
        source(cr, hex(0xff7043), 0.9);
        cairo_fill_preserve(cr);
        ink(cr, 2);
    }
}

// -2: the summer axe: an ice-blue wave of a blade with a starfish, on a surfboard
// stripe of a shaft, frosted in a cool glow.
void paint_summer_axe(cairo_t* cr) {
    halo(cr, 104, kHeadY, 78, hex(0x4fc3f7), 0.6);
    round_rect(cr, 73, 26, 14, 168, 7);
    shade(cr, hex(0xfff3e0));
    round_rect(cr, 77, 30, 6, 160, 3);
    source(cr, hex(0x1e88e5));
    cairo_fill(cr);
    // The blade: a curling wave.
    cairo_move_to(cr, 84, 42);
    cairo_curve_to(cr, 100, 20, 130, 0, 150, 14);
    cairo_curve_to(cr, 132, 14, 124, 30, 136, 40);
    cairo_curve_to(cr, 152, 56, 154, 90, 132, 118);
    cairo_curve_to(cr, 120, 98, 100, 82, 84, 76);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(84, 10, 150, 120);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.88, 0.97, 1.0);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 0.31, 0.76, 0.97);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.12, 0.53, 0.90);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    ink(cr, 3);
    // Foam along the crest.
    cairo_move_to(cr, 92, 36);
    cairo_curve_to(cr, 106, 20, 128, 8, 146, 14);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // Starfish on the blade.
    star(cr, 120, 70, 13, 6, 5, 0.2);
    shade(cr, hex(0xff7043), 2.5);
    round_rect(cr, 68, kHeadY - 24, 24, 48, 6);
    shade(cr, hex(0x26c6da));
    paint_gem(cr, 80, kHeadY, 7, hex(0xffffff));
    // Ice crystals: the ice glow's axe.
    for (int i = 0; i < 3; ++i) {
        double x = 140 - i * 44, y = 124 + (i % 2) * 18;
        star(cr, x, y, 8, 2, 6);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
        cairo_fill(cr);
    }
    sparkle(cr, 150, 40, 7);
}

// ---------------------------------------------------------------- family

bool axe_size(std::string_view name, SpriteSize& out) {
    if (!axe_id_of(name)) return false;
    out = {kAxeWidth, kAxeHeight};
    return true;
}

void axe_paint(std::string_view name, cairo_t* cr, SpriteSize size) {
    std::optional<int> id = axe_id_of(name);
    if (!id) return;
    cairo_save(cr);
    cairo_scale(cr, size.w / double(kAxeWidth), size.h / double(kAxeHeight));
    switch (*id) {
        case -5: paint_gift_axe(cr); break;
        case -4: paint_candy_axe(cr); break;
        case -3: paint_moon_axe(cr); break;
        case -2: paint_summer_axe(cr); break;
        default: paint_ladder(cr, *id); break;
    }
    cairo_restore(cr);
}

void axe_list(std::vector<std::string>& out) {
    for (int id = kAxeEventLowest; id <= -2; ++id) out.push_back("item" + std::to_string(id));
    for (int id = 1; id <= kAxeLadderTop; ++id) out.push_back("item" + std::to_string(id));
}

}  // namespace

std::optional<int> axe_id_of(std::string_view name) {
    constexpr std::string_view prefix = "item";
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return std::nullopt;
    std::string_view digits = name.substr(prefix.size());
    int id = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    // Only the one spelling of each id is a sprite name ("item07" and "item-0" are not).
    if (digits != std::to_string(id)) return std::nullopt;
    if ((id >= 1 && id <= kAxeLadderTop) || (id >= kAxeEventLowest && id <= -2)) return id;
    return std::nullopt;
}

int axe_tier(int id) {
    if (id < 1) return 0;
    return std::min(kTiers - 1, (id - 1) / kPerTier);
}

const Family& axe_family() {
    static const Family f{"axes", axe_size, axe_paint, axe_list};
    return f;
}

}  // namespace tr::art
