// The drawing helpers the interface pieces, icons and title art share: outlined lines,
// soft shadows, gloss bands, round buttons, gears, cloud blobs and the little axe.
// What each one promises is written beside its declaration in interface_parts.h.
#include "render/art/interface_parts.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace tr::art::interface_detail {

// Supplies the shared drawing steps that the painters combine, working on the path, source and
// transform of the context passed in. Some routines paint complete shapes, while others only
// prepare something for the caller: a transform that stays in force, a path to be filled later, or
// a fill that can keep its path for an outline. Several rely on painting a wide dark shape first
// and a smaller coloured one over it, so their internal order matters.
void inset_icon(cairo_t* cr, double k) {
    // Scaling between two opposite moves keeps (32, 32) fixed, so a 64 unit icon shrinks towards
    // its middle: with k = 0.9, 0 maps to 3.2 and 64 to 60.8. Nothing is saved here, so the
    // transform stays until the caller restores it.
    cairo_translate(cr, 32, 32);
    cairo_scale(cr, k, k);
    cairo_translate(cr, -32, -32);
}

void outlined_line(cairo_t* cr, double width, Rgba c, double outline) {
    // The dark stroke is wider by the outline on both sides and keeps the path, which the second
    // stroke then uses up. Width 5 with outline 2.4 gives 9.8 dark under 5 coloured.
    stroke_outline(cr, width + 2 * outline, pal::outline, true);
    stroke_outline(cr, width, c, false);
}

void soft_shadow(cairo_t* cr, double x, double y, double w, double h, double r, double spread,
                 double alpha) {
    const int layers = 5;
    for (int i = layers; i >= 1; --i) {
        // Layers shrink from the full spread inwards; a spread of 10 gives 10, 8, 6, 4 and 2. The
        // corner radius grows by the same amount, so the outlines stay parallel. All five overlap
        // in the middle, where an alpha of 0.5 builds up to about 0.41 and not the full value.
        double g = spread * i / layers;
        cairo_new_path(cr);
        rounded_rect_path(cr, x - g, y - g, w + 2 * g, h + 2 * g, r + g);
        set_source(cr, with_alpha(pal::outline, alpha / layers));
        cairo_fill(cr);
    }
}

void fill_vertical(cairo_t* cr, double y0, double y1, Rgba c, double light, double dark,
                   bool preserve) {
    // The plain colour falls halfway between y0 and y1, so these should match the top and bottom
    // of the current path. With preserve set, the path survives for a following outline.
    fill_linear(cr, 0, y0, 0, y1,
                {{0.0, lighten(c, light)}, {0.5, c}, {1.0, darken(c, dark)}}, preserve);
}

void gloss_band(cairo_t* cr, double x, double y, double w, double h, double r, double alpha) {
    // Callers subtract margins from their own width, which can leave nothing to draw on small
    // pieces.
    if (w <= 0 || h <= 0) return;
    cairo_new_path(cr);
    rounded_rect_path(cr, x, y, w, h, r);
    fill_linear(cr, 0, y, 0, y + h,
                {{0.0, with_alpha(pal::white, alpha)}, {1.0, with_alpha(pal::white, alpha * 0.08)}});
}

void disc_button(cairo_t* cr, double cx, double cy, double r, Rgba base) {
    // Two equal discs sit half a lip above and below cy, and together they span exactly r both
    // ways. For r = 28 the lip is 2.8 and each disc has radius 26.6; the lower, darker one shows
    // as the button's edge.
    double lip = r * 0.1;
    double fr = r - lip * 0.5;
    cairo_new_path(cr);
    circle_path(cr, cx, cy + lip * 1.2, fr + 1.5);
    set_source(cr, with_alpha(pal::outline, 0.3));
    cairo_fill(cr);
    cairo_new_path(cr);
    circle_path(cr, cx, cy + lip * 0.5, fr);
    set_source(cr, darken(base, 0.38));
    cairo_fill_preserve(cr);
    stroke_outline(cr);
    cairo_new_path(cr);
    circle_path(cr, cx, cy - lip * 0.5, fr);
    fill_radial(cr, cx - fr * 0.35, cy - fr * 0.45, fr * 1.6,
                {{0.0, lighten(base, 0.35)}, {0.55, base}, {1.0, darken(base, 0.2)}}, true);
    stroke_outline(cr);
    gloss(cr, cx - fr * 0.1, cy - fr * 0.55, fr * 0.6, fr * 0.28, 0.55);
}

void gear_path(cairo_t* cr, double cx, double cy, double r_out, double r_in, int teeth,
               double rot_deg) {
    const int n = teeth * 4;
    for (int i = 0; i < n; ++i) {
        // Four points make a tooth, two on the outer radius and two on the inner. With 9 teeth the
        // points are 10 degrees apart: 5 and 15 outside, 25 and 35 inside. The path is only
        // appended to, so a caller can add a hole before filling.
        double a = deg(rot_deg) + (i + 0.5) * 2 * kPi / n;
        double r = (i % 4 < 2) ? r_out : r_in;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void blob_of_circles(cairo_t* cr, const Circle* cs, int n, Rgba top, Rgba bottom,
                     double outline) {
    // The starting values are far outside any drawing, so the first circle replaces both. The
    // gradient then spans the blob from its highest to its lowest point.
    double y0 = 1e9, y1 = -1e9;
    cairo_new_path(cr);
    for (int i = 0; i < n; ++i) {
        circle_path(cr, cs[i].x, cs[i].y, cs[i].r);
        y0 = std::min(y0, cs[i].y - cs[i].r);
        y1 = std::max(y1, cs[i].y + cs[i].r);
    }
    // The stroke is twice the outline because the fill painted afterwards hides its inner half,
    // along with the arcs where circles cross. What remains is one contour around the whole blob.
    stroke_outline(cr, outline * 2, pal::outline, true);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    fill_linear(cr, 0, y0, 0, y1, {{0.0, top}, {1.0, bottom}});
}

void small_axe(cairo_t* cr, double turn_deg, Rgba handle, Rgba blade, double outline) {
    cairo_save(cr);
    cairo_translate(cr, 32, 32);
    cairo_rotate(cr, deg(turn_deg));
    cairo_scale(cr, 0.86, 0.86);
    cairo_translate(cr, -40, -33);  // the head's weight sits right of the handle
    // Strokes shrink with the 0.86 scale, so dividing by it keeps the outline at the width the
    // caller asked for.
    outline /= 0.86;
    cairo_new_path(cr);
    rounded_rect_path(cr, 28, 10, 8, 50, 4);
    fill_outlined(cr, handle, outline);
    // Grip wrap.
    cairo_new_path(cr);
    rounded_rect_path(cr, 27, 46, 10, 12, 3);
    fill_outlined(cr, darken(handle, 0.35), outline * 0.8);
    // Head: a bearded blade on the right, a short poll on the left.
    cairo_new_path(cr);
    // The head is painted after the handle to cover its top. The curve from (56, 34) back to (40,
    // 24) forms the lower hook of the blade.
    cairo_move_to(cr, 30, 10);
    cairo_line_to(cr, 44, 8);
    cairo_curve_to(cr, 52, 4, 58, 4, 60, 6);
    cairo_curve_to(cr, 62, 16, 60, 26, 56, 34);
    cairo_curve_to(cr, 52, 30, 46, 24, 40, 24);
    cairo_line_to(cr, 30, 24);
    cairo_close_path(cr);
    fill_outlined(cr, blade, outline);
    cairo_new_path(cr);
    rounded_rect_path(cr, 22, 9, 10, 14, 2);
    fill_outlined(cr, darken(blade, 0.2), outline);
    // Bright edge along the bit.
    cairo_new_path(cr);
    cairo_move_to(cr, 57, 9);
    cairo_curve_to(cr, 58.5, 16, 57.5, 24, 55, 29);
    stroke_outline(cr, 2.2, with_alpha(pal::white, 0.85));
    cairo_restore(cr);
}

}  // namespace tr::art::interface_detail
