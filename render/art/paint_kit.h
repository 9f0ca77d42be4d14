#pragma once
// Shared drawing helpers for the sprite families: colours, the house palette,
// deterministic per-name random, path shapes and the lit/outlined fills that give
// every sprite the same cartoon look (dark outline, light from the top left).
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "render/text/text.h"

namespace tr::art {

// ---- Colour ---------------------------------------------------------------------

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;  // each 0..1, straight (not premultiplied) alpha
};

constexpr Rgba hex(uint32_t rgb, double alpha = 1.0) {  // 0xRRGGBB
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0,
            alpha};
}
Rgba mix(Rgba a, Rgba b, double t);          // t = 0 gives a, 1 gives b (alpha mixed too)
Rgba lighten(Rgba c, double t);              // towards white by t (0..1)
Rgba darken(Rgba c, double t);               // towards black by t (0..1)
Rgba with_alpha(Rgba c, double alpha);
Rgba hsv(double hue_deg, double sat, double val, double alpha = 1.0);
void set_source(cairo_t* cr, Rgba c);

// The house palette every family draws from.
namespace pal {
inline constexpr Rgba outline = hex(0x2b1d14);
inline constexpr Rgba wood = hex(0x8b5a2b), wood_light = hex(0xa8703a), wood_dark = hex(0x5e3b1c);
inline constexpr Rgba leaf = hex(0x4caf50), leaf_dark = hex(0x2e7d32), leaf_light = hex(0x8bc34a);
inline constexpr Rgba sky = hex(0x87ceeb), sky_light = hex(0xbde7f7);
inline constexpr Rgba gold = hex(0xffc107), gold_deep = hex(0xffb300);
inline constexpr Rgba sam = hex(0xe53950), root = hex(0xf3d9a4);
inline constexpr Rgba water = hex(0x1e88e5), water_light = hex(0x4fc3f7);
inline constexpr Rgba fire = hex(0xff7043), fire_deep = hex(0xd84315), fire_glow = hex(0xffca28);
inline constexpr Rgba cream = hex(0xfff3e0), frame = hex(0x6d4c41);
inline constexpr Rgba green = hex(0x43a047), orange = hex(0xfb8c00), blue = hex(0x1e88e5),
                  red = hex(0xe53935), grey = hex(0x9e9e9e);
inline constexpr Rgba white = hex(0xffffff);
}  // namespace pal

inline constexpr double kOutline = 3.0;  // outline width in canvas units

// ---- Deterministic random ----------------------------------------------------------

uint64_t name_hash(std::string_view name);  // FNV-1a 64, stable across runs and builds

// A small seeded generator (splitmix64) so a sprite looks the same every run.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    explicit Rng(std::string_view name) : state_(name_hash(name)) {}
    uint64_t next();
    double unit();                        // [0, 1)
    double range(double lo, double hi);   // [lo, hi)
    int range_int(int lo, int hi);        // [lo, hi), hi > lo
    bool chance(double p);                // true with probability p
private:
    uint64_t state_;
};

// ---- Paths (each starts a new sub-path; nothing is filled) -----------------------------

struct Pt {
    double x = 0, y = 0;
};

void rounded_rect_path(cairo_t* cr, double x, double y, double w, double h, double r);
void circle_path(cairo_t* cr, double cx, double cy, double r);
void ellipse_path(cairo_t* cr, double cx, double cy, double rx, double ry);
void polygon_path(cairo_t* cr, const Pt* pts, int n);  // closed
void polygon_path(cairo_t* cr, std::initializer_list<Pt> pts);
// Star of `points` tips, first tip straight up when rotation_deg is 0.
void star_path(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
               double rotation_deg = 0);
void regular_polygon_path(cairo_t* cr, double cx, double cy, double r, int sides,
                          double rotation_deg = 0);
// A closed smooth blob through the points (Catmull-Rom turned into Béziers).
void smooth_closed_path(cairo_t* cr, const Pt* pts, int n);

// ---- Fills (each consumes the current path unless the _preserve form is used) -----------

struct Stop {
    double at;  // 0..1
    Rgba c;
};

void fill_linear(cairo_t* cr, double x0, double y0, double x1, double y1,
                 std::initializer_list<Stop> stops, bool preserve = false);
void fill_radial(cairo_t* cr, double cx, double cy, double r, std::initializer_list<Stop> stops,
                 bool preserve = false);
// The house lighting: base lightened towards the top left of the path's extents and
// darkened towards the bottom right.
void fill_lit(cairo_t* cr, Rgba base, double amount = 0.25, bool preserve = false);
// Stroke in the outline colour with round joins and caps.
void stroke_outline(cairo_t* cr, double width = kOutline, Rgba colour = pal::outline,
                    bool preserve = false);
// fill_lit then stroke_outline on the current path.
void fill_outlined(cairo_t* cr, Rgba base, double width = kOutline, double light = 0.25);
// Bold text with the house outline, centred on cx at the baseline, shrunk to max_w.
// Drawn through the labels' text layer, so every script finds its font character by
// character; `lang` ("zh-tw", "zh-cn", "ja") picks the regional Han forms.
void outlined_text(cairo_t* cr, const char* text, double cx, double baseline, double size, double max_w, Rgba face,
                   Rgba edge = pal::outline, const char* lang = nullptr);
// The same text's outline as the current path (a new one), for painters that fill it
// their own way; its ink extents and the size after shrinking are returned.
render::PathText text_outline_path(cairo_t* cr, const char* text, double cx, double baseline, double size,
                                   double max_w, const char* lang = nullptr);
// Glyphs painted so far as the missing-glyph box, over every picture (tests read it).
int missing_glyphs_painted();

// ---- Ready-made shapes -----------------------------------------------------------------

void outlined_rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r,
                           Rgba fill, double outline = kOutline);
void outlined_circle(cairo_t* cr, double cx, double cy, double r, Rgba fill,
                     double outline = kOutline);
// The page of a desk calendar in a 64 box: paper, the coloured band at its top and the
// two rings; what the page shows is drawn over it.
void calendar_page_64(cairo_t* cr, Rgba paper, Rgba band);
// A round rubber stamp about the current origin: a tinted disc with a thick rim of
// `ink` and a thin inner ring; its mark is drawn over it.
void ring_stamp(cairo_t* cr, double r_outer, double r_inner, Rgba tint, Rgba ink, double rim, double ring);
// A soft white gloss ellipse (glossy things: gems, fruit, buttons).
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.7);
// A soft round glow (additive-looking halo) of colour c fading out at radius r.
void glow(cairo_t* cr, double cx, double cy, double r, Rgba c);

}  // namespace tr::art
