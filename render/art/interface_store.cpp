// The store's pictures: the sold-out seal laid over bought products and the chests of
// the packages (starter, set, event).
#include "render/art/interface_parts.h"

#include <cairo.h>

#include <cmath>

namespace tr::art::interface_detail {
namespace {

// A chest in a w x h box: body, lid, bands and lock, in `wood` with `band` trim.
void chest(cairo_t* cr, double w, double h, Rgba wood, Rgba band, Rgba lock) {
    // The measures the parts share: the body is centred with a tenth of the width free on each
    // side, and the 8% left under it gives the shadow room. At h = 100 the lid line is 22, the
    // body starts at 45 and ends at 92.
    const double x = w * 0.1, bw = w * 0.8, lid_y = h * 0.22, body_y = h * 0.45, bottom = h * 0.92;
    soft_shadow(cr, x, body_y + 6, bw, bottom - body_y, 10, 6, 0.25);
    cairo_new_path(cr);
    rounded_rect_path(cr, x, body_y, bw, bottom - body_y, 8);
    fill_outlined(cr, wood);
    cairo_new_path(cr);
    cairo_move_to(cr, x, body_y + 4);
    // A Bezier curve stops short of its control points, so these lie above lid_y. At h = 100 the
    // ends are at 49 and the controls at 16, which puts the crown at 0.25 * 49 + 0.75 * 16 =
    // 24.25, near the lid line of 22.
    cairo_curve_to(cr, x, lid_y - h * 0.06, x + bw, lid_y - h * 0.06, x + bw, body_y + 4);
    cairo_close_path(cr);
    fill_outlined(cr, lighten(wood, 0.12));
    for (double f : {0.22, 0.78}) {
        cairo_new_path(cr);
        // The height adds back the 0.02 h by which the band starts above lid_y, so its lower end
        // meets the bottom of the body exactly.
        cairo_rectangle(cr, x + bw * f - 7, lid_y - h * 0.02, 14, bottom - lid_y + h * 0.02);
        fill_outlined(cr, band, 2.2);
    }
    cairo_new_path(cr);
    // This band reaches 5 below body_y and the lid only 4, so it hides the seam. It has to follow
    // both parts, and the lock has to follow it.
    cairo_rectangle(cr, x, body_y - 5, bw, 10);
    fill_outlined(cr, band, 2.2);
    cairo_new_path(cr);
    rounded_rect_path(cr, w / 2 - 12, body_y - 10, 24, 28, 5);
    fill_outlined(cr, lock, 2.4);
    outlined_circle(cr, w / 2, body_y + 2, 3.5, pal::outline, 1);
    gloss_band(cr, x + 6, lid_y + 2, bw * 0.5, 6, 3, 0.45);
}

// A root of Sam: a forked red-cream root with two leaves.
void sam_root(cairo_t* cr, double cx, double cy, double s, double turn) {
    cairo_save(cr);
    // Move, then turn, then scale: the root turns about its own origin, and cx and cy stay in the
    // picture's units. The restore at the end keeps this from reaching the next root or the chest.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, deg(turn));
    cairo_scale(cr, s, s);
    cairo_new_path(cr);
    cairo_move_to(cr, -6, -14);
    cairo_curve_to(cr, -10, 0, -8, 10, -12, 20);
    cairo_line_to(cr, -2, 14);
    cairo_line_to(cr, 4, 22);
    cairo_curve_to(cr, 8, 8, 10, 0, 6, -14);
    cairo_close_path(cr);
    fill_outlined(cr, pal::root, 2.2);
    for (double sx : {-1.0, 1.0}) {
        cairo_new_path(cr);
        ellipse_path(cr, sx * 7, -20, 7, 3.5);
        fill_outlined(cr, pal::leaf, 1.8);
    }
    outlined_circle(cr, 0, -24, 3, pal::sam, 1.4);
    cairo_restore(cr);
}

}  // namespace

void paint_sold_out(cairo_t* cr, double w, double h) {
    // A red seal, tilted, with a white tick: the product is bought.
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.42;
    cairo_save(cr);
    // With the origin at the seal's centre, the tilt turns the edge, ring and tick together, and
    // their coordinates need only r.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, deg(-14));
    cairo_new_path(cr);
    // Twenty-four shallow points, with notches at 0.88 r, give the serrated edge. The ring at 0.72
    // r stays clear of the notches.
    star_path(cr, 0, 0, r, r * 0.88, 24, 0);
    fill_outlined(cr, pal::red, 2.6, 0.15);
    cairo_new_path(cr);
    circle_path(cr, 0, 0, r * 0.72);
    cairo_set_line_width(cr, 3);
    set_source(cr, lighten(pal::red, 0.55));
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, -r * 0.38, 0);
    cairo_line_to(cr, -r * 0.08, r * 0.3);
    cairo_line_to(cr, r * 0.42, -r * 0.32);
    outlined_line(cr, r * 0.2, pal::white, 2.4);
    cairo_restore(cr);
}

void paint_package_starter(cairo_t* cr, double w, double h) {
    glow(cr, w / 2, h * 0.4, w * 0.45, hex(0xfff59d, 0.45));
    sam_root(cr, w * 0.36, h * 0.3, 0.9, -18);
    sam_root(cr, w * 0.64, h * 0.3, 0.9, 18);
    // The chest comes after the roots and covers their lower ends, so they seem to stick out from
    // behind the lid.
    chest(cr, w, h, pal::wood, hex(0xb0bec5), pal::gold);
}

void paint_package_set(cairo_t* cr, double w, double h) {
    glow(cr, w / 2, h * 0.4, w * 0.5, hex(0xffe082, 0.6));
    sam_root(cr, w * 0.3, h * 0.3, 0.9, -25);
    // The middle root is upright, slightly larger and higher, and is painted after the left one,
    // so the three form a fan.
    sam_root(cr, w * 0.5, h * 0.28, 1.0, 0);
    sam_root(cr, w * 0.7, h * 0.3, 0.9, 25);
    chest(cr, w, h, hex(0x8d2f2f), pal::gold, pal::gold_deep);
    cairo_new_path(cr);
    star_path(cr, w * 0.86, h * 0.2, 12, 5, 4, 0);
    set_source(cr, pal::white);
    cairo_fill(cr);
}

void paint_package_event(cairo_t* cr, double w, double h) {
    glow(cr, w / 2, h * 0.45, w * 0.5, hex(0xce93d8, 0.55));
    chest(cr, w, h, hex(0x6a1b9a), hex(0x4fc3f7), pal::gold);
    // Painted after the chest so that it can't hide them. The x positions are 0.22, 0.50 and 0.78
    // of the width, and i % 2 drops the middle star from 0.14 h to 0.19 h.
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        star_path(cr, w * (0.22 + 0.28 * i), h * (0.14 + 0.05 * (i % 2)), 10, 4.5, 5, -90);
        fill_outlined(cr, pal::gold, 1.8, 0.2);
    }
}

}  // namespace tr::art::interface_detail
