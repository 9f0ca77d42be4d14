#pragma once
// Inside the axe family: the drawing helpers, the look of a ladder axe, the blade
// geometry and the painters one axe source provides for another. Only the axe sources
// include this; the family's public face is axes.h.
#include "render/art/axes.h"
#include "render/art/paint_kit.h"

namespace tr::art::axe_parts {

using Rgb = Rgba;
inline constexpr double kPi = 3.14159265358979323846;

// ---------------------------------------------------------------- drawing helpers
// (axes.cpp)

Rgb light(Rgb c, double t);
Rgb dark(Rgb c, double t);
void source(cairo_t* cr, Rgb c, double a = 1.0);
void ink(cairo_t* cr, double width = kOutline);
// The house lighting with an overall alpha (crystal blades are a little see-through);
// the path is kept for a following outline.
void shade_fill(cairo_t* cr, Rgb c, double contrast = 0.3, double alpha = 1.0);
void shade(cairo_t* cr, Rgb c, double lw = kOutline);
void round_rect(cairo_t* cr, double x, double y, double w, double h, double r);
void halo(cairo_t* cr, double x, double y, double r, Rgb c, double alpha);
// A star of `points` tips turned by `turn` radians.
void star(cairo_t* cr, double x, double y, double r_out, double r_in, int points, double turn = 0);
// A four-point white glint.
void sparkle(cairo_t* cr, double x, double y, double r, double alpha = 0.95);

// ---------------------------------------------------------------- the ladder look
// (axes.cpp)

struct Metal {
    Rgb base, edge, accent;
    Rgb aura;
    double aura_alpha;  // 0: no aura
};

inline constexpr int kTiers = 15;    // materials, stone … prismatic
inline constexpr int kPerTier = 11;  // axes of one material on the ladder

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

// Everything that tells ladder axe `id` from its neighbours.
Look look_of(int id);
// A whole ladder axe, 160 x 200.
void paint_ladder(cairo_t* cr, int id);

// ---------------------------------------------------------------- blades
// (axe_heads.cpp)

// One bit (cutting head) to the right of the socket, before scaling: its neck joins the
// socket at x 88 between `nt` and `nb`; its edge runs from the top tip T to the bottom
// tip B bulging right by `bulge`; `up_sag`/`low_sag` bend the upper and lower lines.
struct Bit {
    double nt, nb, tx, ty, bx, by, bulge, up_sag, low_sag;
    int teeth = 0;  // a serrated edge with this many points
};

Bit bit_of(Shape s);

inline constexpr double kNeckX = 88.0;
inline constexpr double kHeadY = 58.0;  // centre of the socket

// Outline of a bit at `scale` about the socket, mirrored for a back bit (path only).
void bit_path(cairo_t* cr, const Bit& b, double scale, bool back);
// The cutting edge alone, an open path from the top tip to the bottom tip.
void edge_path(cairo_t* cr, const Bit& b, double scale, bool back);

// A point inside a bit, as a share along the neck-to-edge line (u) and top-to-bottom (w),
// in picture coordinates.
void bit_point(const Bit& b, double scale, bool back, double u, double w, double& x, double& y);
Rgb blade_colour(const Look& k);
// One bit with its tier markings, bevelled edge, outline and glint.
void paint_bit(cairo_t* cr, const Look& k, const Bit& b, double scale, bool back, Rng& rnd);

// ---------------------------------------------------------------- handles, fittings, auras
// (axe_handles_and_auras.cpp)

void paint_handle(cairo_t* cr, const Look& k);
void paint_gem(cairo_t* cr, double x, double y, double r, Rgb c);
void paint_socket(cairo_t* cr, const Look& k);
// The top of the shaft: a spear point for halberds and fantasy heads, a cap otherwise.
void paint_top(cairo_t* cr, const Look& k);
// A back spike opposite the blade (tomahawks, halberds, cleavers of later tiers).
void paint_back_spike(cairo_t* cr, const Look& k);
// A flame tongue of height h rising from (x, y), its tip leaning by `lean` (path only).
void flame(cairo_t* cr, double x, double y, double h, double lean);
// The glow of the material behind the whole axe (nothing for plain metals).
void paint_aura(cairo_t* cr, const Look& k);
// The tier's effects over the finished axe: flames, icicles, lightning, stars, motes …
void paint_front_effects(cairo_t* cr, const Look& k, const Bit& b, Rng& rnd);

// ---------------------------------------------------------------- event axes
// (axe_event_axes.cpp)

void paint_gift_axe(cairo_t* cr);    // -5
void paint_candy_axe(cairo_t* cr);   // -4
void paint_moon_axe(cairo_t* cr);    // -3
void paint_summer_axe(cairo_t* cr);  // -2
void paint_clover_axe(cairo_t* cr);  // -1 (a card only, not on sale)
void paint_rookie_axe(cairo_t* cr);  // 0 (a card only, not on sale)

}  // namespace tr::art::axe_parts

