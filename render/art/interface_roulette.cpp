// The roulette's pictures: the wheel of eight segments coloured by the boost they pay
// (BBong orange, Auto blue, Helper green; the prize pictures and amounts sit on it as
// nodes of their own), and the pointer that stands over it.
#include "render/art/interface_parts.h"

#include <cairo.h>

#include <cmath>

namespace tr::art::interface_detail {

void paint_roulette_wheel(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 4;
    const double rim = r * 0.11, face = r - rim;
    // Clockwise from the top, as the prizes lie: Helper, BBong, Auto, Helper, BBong, Auto, Helper, BBong.
    const Rgba kinds[3] = {pal::orange, pal::blue, pal::leaf};
    const int order[8] = {2, 0, 1, 2, 0, 1, 2, 0};
    soft_shadow(cr, cx - r, cy - r + 6, 2 * r, 2 * r, r, 8, 0.25);
    // The wooden rim with a gold edge.
    cairo_new_path(cr);
    circle_path(cr, cx, cy, r);
    fill_radial(cr, cx, cy - r * 0.3, r * 1.3, {{0.0, pal::wood_light}, {0.7, pal::wood}, {1.0, pal::wood_dark}}, true);
    stroke_outline(cr, 3);
    for (int i = 0; i < 8; ++i) {
        const double a = deg(-90 + 45.0 * i - 22.5), b = deg(-90 + 45.0 * i + 22.5);
        const Rgba base = kinds[order[i]];
        const Rgba shade = i % 2 == 0 ? lighten(base, 0.12) : darken(base, 0.05);
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, face, a, b);
        cairo_close_path(cr);
        const double mid = (a + b) / 2;
        fill_radial(cr, cx + std::cos(mid) * face * 0.55, cy + std::sin(mid) * face * 0.55, face * 0.75,
                    {{0.0, lighten(shade, 0.35)}, {0.6, shade}, {1.0, darken(shade, 0.18)}}, true);
        stroke_outline(cr, 2);
        // A pale band along the outer edge of each segment.
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, face - 7, a + 0.03, b - 0.03);
        cairo_set_line_width(cr, 5);
        set_source(cr, with_alpha(pal::white, 0.22));
        cairo_stroke(cr);
    }
    // Gold spokes on the borders between segments.
    for (int i = 0; i < 8; ++i) {
        const double a = deg(-90 + 45.0 * i - 22.5);
        cairo_new_path(cr);
        cairo_move_to(cr, cx + std::cos(a) * face * 0.2, cy + std::sin(a) * face * 0.2);
        cairo_line_to(cr, cx + std::cos(a) * face, cy + std::sin(a) * face);
        outlined_line(cr, 4, pal::gold, 1.5);
    }
    cairo_new_path(cr);
    circle_path(cr, cx, cy, face);
    cairo_set_line_width(cr, 4);
    set_source(cr, pal::gold_deep);
    cairo_stroke(cr);
    // Lamps around the rim, two per segment.
    for (int i = 0; i < 16; ++i) {
        const double a = deg(-90 + 22.5 * i);
        const double lx = cx + std::cos(a) * (r - rim / 2), ly = cy + std::sin(a) * (r - rim / 2);
        glow(cr, lx, ly, rim * 0.75, hex(0xfff59d, 0.55));
        outlined_circle(cr, lx, ly, rim * 0.28, i % 2 == 0 ? hex(0xfff9c4) : pal::gold, 1.5);
    }
    // The hub.
    outlined_circle(cr, cx, cy, face * 0.2, pal::gold, 3);
    cairo_new_path(cr);
    star_path(cr, cx, cy, face * 0.13, face * 0.06, 8, -90);
    set_source(cr, pal::gold_deep);
    cairo_fill(cr);
    outlined_circle(cr, cx, cy, face * 0.06, pal::sam, 2);
    gloss(cr, cx - face * 0.06, cy - face * 0.08, face * 0.08, face * 0.04, 0.6);
}

void paint_roulette_pointer(cairo_t* cr, double w, double h) {
    // A red marker pointing down onto the wheel, with a gold cap; clear of the box's edges.
    const double cx = w / 2, cy = h * 0.36, r = w * 0.38;
    cairo_new_path(cr);
    cairo_move_to(cr, cx, h - 5);
    cairo_curve_to(cr, cx - w * 0.1, h * 0.72, cx - r, cy + r * 0.55, cx - r, cy);
    cairo_arc(cr, cx, cy, r, kPi, 2 * kPi);
    cairo_curve_to(cr, cx + r, cy + r * 0.55, cx + w * 0.1, h * 0.72, cx, h - 5);
    cairo_close_path(cr);
    fill_vertical(cr, cy - r, h - 5, pal::sam, 0.3, 0.25, true);
    stroke_outline(cr, 3);
    outlined_circle(cr, cx, cy, r * 0.45, pal::gold, 2.5);
    gloss(cr, cx - r * 0.35, cy - r * 0.5, r * 0.3, r * 0.14, 0.6);
}

}  // namespace tr::art::interface_detail
