// The lumberjack's skeleton: limbs and joints, the rig of each pose, small stroke helpers.
#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "render/art/characters_parts.h"

namespace tr::art::character_parts {

Pt add(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
Pt sub(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
Pt scale(Pt a, double s) { return {a.x * s, a.y * s}; }
double len(Pt a) { return std::sqrt(a.x * a.x + a.y * a.y); }

// Paints the same bent line in three passes, widest first. The first is wider than the second by
// kOutline on each side, so the colour laid over it leaves a rim of that width.
void limb(cairo_t* cr, Pt s, Pt j, Pt e, double width, Rgba c) {
    for (int pass = 0; pass < 3; ++pass) {
        cairo_new_path(cr);
        cairo_move_to(cr, s.x, s.y);
        cairo_line_to(cr, j.x, j.y);
        cairo_line_to(cr, e.x, e.y);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        if (pass == 0) {
            cairo_set_line_width(cr, width + 2 * kOutline);
            set_source(cr, pal::outline);
        } else if (pass == 1) {
            cairo_set_line_width(cr, width);
            set_source(cr, c);
        } else {
            // The lit side of the limb.
            cairo_translate(cr, -width * 0.18, -width * 0.18);
            cairo_set_line_width(cr, width * 0.35);
            set_source(cr, with_alpha(lighten(c, 0.35), 0.55));
        }
        cairo_stroke(cr);
        if (pass == 2) cairo_translate(cr, width * 0.18, width * 0.18);
    }
}

Pt joint(Pt s, Pt e, double l1, double l2, double side) {
    Pt d = sub(e, s);
    // Keeps the two segments and the distance a real triangle. With both lengths 36 the range is
    // 0.5 to 71.99, so a target out of reach gives a nearly straight limb.
    double dist = std::clamp(len(d), std::fabs(l1 - l2) + 0.5, l1 + l2 - 0.01);
    // The unclamped length gives the direction; the floor avoids dividing by zero when s equals e,
    // in which case the result is s.
    double n = std::max(len(d), 1e-6);
    Pt u = scale(d, 1.0 / n);
    // Law of cosines: a is how far along s->e the joint lies, h how far off that line. Lengths 36
    // and 36 at distance 60 give a = 30 and h about 19.9.
    double a = (l1 * l1 - l2 * l2 + dist * dist) / (2 * dist);
    double h = std::sqrt(std::max(0.0, l1 * l1 - a * a));
    Pt p = add(s, scale(u, a));
    Pt perp{-u.y, u.x};
    return add(p, scale(perp, h * side));
}

void fill_shape(cairo_t* cr, Rgba c, double width) { fill_outlined(cr, c, width, 0.25); }

void solid(cairo_t* cr, Rgba c) {
    set_source(cr, c);
    cairo_fill(cr);
}

void line(cairo_t* cr, double x0, double y0, double x1, double y1, double w, Rgba c) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    stroke_outline(cr, w, c);
}

Rig rig_of(Pose p) {
    switch (p) {
        case Pose::Idle:
            // The back hand is an offset from the front one, so changing kIdleHand moves both.
            return {p, {126, 232}, 0.0, {108, 282}, {150, 282}, {kIdleHand.x, kIdleHand.y},
                    {kIdleHand.x - 9, kIdleHand.y + 9}};
        case Pose::Hit:
            return {p, {124, 230}, -0.14, {100, 282}, {160, 282}, {kHitHand.x, kHitHand.y},
                    {kHitHand.x - 8, kHitHand.y + 10}};
        case Pose::Auto:
            return {p, {120, 238}, 0.16, {86, 282}, {172, 282}, {196, 174}, {188, 183}};
    }
    return rig_of(Pose::Idle);
}

Pt world(const Rig& r, Pt local) {
    // A turn about the hip: at lean 0.16 the local point (0, -100) lands about 15.9 right of the
    // hip and 98.7 above it.
    double c = std::cos(r.lean), s = std::sin(r.lean);
    return {r.hip.x + local.x * c - local.y * s, r.hip.y + local.x * s + local.y * c};
}

}  // namespace tr::art::character_parts
