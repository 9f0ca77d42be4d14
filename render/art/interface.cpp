#include "render/art/interface.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "render/art/paint_kit.h"

namespace tr::art {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double deg(double d) { return d * kPi / 180.0; }

// Shrinks what follows about the centre of a 64 box, for icons whose shapes would
// otherwise touch its edge. Undone by the caller's save/restore.
void inset_icon(cairo_t* cr, double k) {
    cairo_translate(cr, 32, 32);
    cairo_scale(cr, k, k);
    cairo_translate(cr, -32, -32);
}

// ---- Interface drawing helpers -------------------------------------------------------

// Stroke the current path in `c`, `width` wide, with the house outline around it (an
// outlined line: check marks, X marks, sound waves, shackles).
void outlined_line(cairo_t* cr, double width, Rgba c, double outline = kOutline) {
    stroke_outline(cr, width + 2 * outline, pal::outline, true);
    stroke_outline(cr, width, c, false);
}

// cairo has no blur: a few widening translucent layers read as a soft shadow.
void soft_shadow(cairo_t* cr, double x, double y, double w, double h, double r, double spread,
                 double alpha) {
    const int layers = 5;
    for (int i = layers; i >= 1; --i) {
        double g = spread * i / layers;
        cairo_new_path(cr);
        rounded_rect_path(cr, x - g, y - g, w + 2 * g, h + 2 * g, r + g);
        set_source(cr, with_alpha(pal::outline, alpha / layers));
        cairo_fill(cr);
    }
}

// Vertical light: top lighter, bottom darker (buttons and bars are lit from above).
void fill_vertical(cairo_t* cr, double y0, double y1, Rgba c, double light, double dark,
                   bool preserve = false) {
    fill_linear(cr, 0, y0, 0, y1,
                {{0.0, lighten(c, light)}, {0.5, c}, {1.0, darken(c, dark)}}, preserve);
}

// A gloss band over the top of a rounded shape.
void gloss_band(cairo_t* cr, double x, double y, double w, double h, double r, double alpha) {
    if (w <= 0 || h <= 0) return;
    cairo_new_path(cr);
    rounded_rect_path(cr, x, y, w, h, r);
    fill_linear(cr, 0, y, 0, y + h,
                {{0.0, with_alpha(pal::white, alpha)}, {1.0, with_alpha(pal::white, alpha * 0.08)}});
}

// A glossy pressable slab: drop shadow, a darker lip under the face (the bevel), the lit
// face, a gloss band and a highlight spot. Fits the box x, y, w, h.
void slab(cairo_t* cr, double x, double y, double w, double h, double r, Rgba base,
          double outline, double gloss_alpha) {
    double lip = std::clamp(h * 0.1, 1.0, 7.0);
    double shadow = std::clamp(h * 0.05, 0.5, 4.0);
    double fh = h - lip - shadow;
    if (fh <= 2) {
        outlined_rounded_rect(cr, x, y, w, h, r, base, outline);
        return;
    }
    r = std::min(r, fh / 2);
    soft_shadow(cr, x, y + lip + shadow * 0.5, w, fh, r, shadow, 0.35);
    cairo_new_path(cr);
    rounded_rect_path(cr, x, y + lip, w, fh, r);
    set_source(cr, darken(base, 0.38));
    cairo_fill_preserve(cr);
    stroke_outline(cr, outline);
    cairo_new_path(cr);
    rounded_rect_path(cr, x, y, w, fh, r);
    fill_vertical(cr, y, y + fh, base, 0.28, 0.12, true);
    stroke_outline(cr, outline);
    double in = outline * 0.9 + 1;
    gloss_band(cr, x + in + r * 0.2, y + in, w - 2 * in - r * 0.4, fh * 0.42, r * 0.7,
               gloss_alpha);
    if (w > 24 && fh > 16) gloss(cr, x + in + r * 0.55 + 3, y + in + fh * 0.2, 4.5, 2.6, 0.9);
}

// A round glossy button (close, plus, eye …) of radius r centred at cx, cy.
void disc_button(cairo_t* cr, double cx, double cy, double r, Rgba base) {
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

// Teeth alternate between r_out and r_in; `teeth` of them starting at rot_deg.
void gear_path(cairo_t* cr, double cx, double cy, double r_out, double r_in, int teeth,
               double rot_deg) {
    const int n = teeth * 4;
    for (int i = 0; i < n; ++i) {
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

// Heart of width ~2s centred at cx, cy.
void heart_path(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx, cy + s * 0.95);
    cairo_curve_to(cr, cx - s * 1.3, cy + s * 0.1, cx - s * 1.05, cy - s * 1.05, cx,
                   cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 1.05, cy - s * 1.05, cx + s * 1.3, cy + s * 0.1, cx,
                   cy + s * 0.95);
    cairo_close_path(cr);
}

// Union of circles (clouds, bushes) with one outline: strokes first, fills over them,
// so the inner seams disappear.
struct Circle {
    double x, y, r;
};
void blob_of_circles(cairo_t* cr, const Circle* cs, int n, Rgba top, Rgba bottom,
                     double outline = kOutline) {
    double y0 = 1e9, y1 = -1e9;
    cairo_new_path(cr);
    for (int i = 0; i < n; ++i) {
        circle_path(cr, cs[i].x, cs[i].y, cs[i].r);
        y0 = std::min(y0, cs[i].y - cs[i].r);
        y1 = std::max(y1, cs[i].y + cs[i].r);
    }
    stroke_outline(cr, outline * 2, pal::outline, true);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    fill_linear(cr, 0, y0, 0, y1, {{0.0, top}, {1.0, bottom}});
}

// The little axe used by the axe icon, the loading axe and the app icon: drawn upright
// in a 64 box (handle down, blade right), turned by `turn_deg` about the box centre.
void small_axe(cairo_t* cr, double turn_deg, Rgba handle, Rgba blade, double outline) {
    cairo_save(cr);
    cairo_translate(cr, 32, 32);
    cairo_rotate(cr, deg(turn_deg));
    cairo_scale(cr, 0.86, 0.86);
    cairo_translate(cr, -40, -33);  // the head's weight sits right of the handle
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

// A ticket with round notches in both short sides.
void ticket_path(cairo_t* cr, double x0, double y0, double x1, double y1, double notch) {
    double r = 4, my = (y0 + y1) / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, x0 + r, y0);
    cairo_line_to(cr, x1 - r, y0);
    cairo_arc(cr, x1 - r, y0 + r, r, -kPi / 2, 0);
    cairo_line_to(cr, x1, my - notch);
    cairo_arc_negative(cr, x1, my, notch, -kPi / 2, kPi / 2);
    cairo_line_to(cr, x1, y1 - r);
    cairo_arc(cr, x1 - r, y1 - r, r, 0, kPi / 2);
    cairo_line_to(cr, x0 + r, y1);
    cairo_arc(cr, x0 + r, y1 - r, r, kPi / 2, kPi);
    cairo_line_to(cr, x0, my + notch);
    cairo_arc_negative(cr, x0, my, notch, kPi / 2, -kPi / 2);
    cairo_line_to(cr, x0, y0 + r);
    cairo_arc(cr, x0 + r, y0 + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void ticket(cairo_t* cr, Rgba base) {
    cairo_save(cr);
    cairo_translate(cr, 32, 32);
    cairo_rotate(cr, deg(-12));
    cairo_translate(cr, -32, -32);
    ticket_path(cr, 5, 17, 59, 47, 5);
    fill_outlined(cr, base);
    // Perforation between the stub and the body.
    double dash[] = {3, 3};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_move_to(cr, 20, 20);
    cairo_line_to(cr, 20, 44);
    stroke_outline(cr, 2, darken(base, 0.45));
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_new_path(cr);
    rounded_rect_path(cr, 24, 21, 31, 22, 3);
    stroke_outline(cr, 1.6, with_alpha(pal::white, 0.6));
    gloss_band(cr, 8, 19.5, 48, 9, 3, 0.45);
    cairo_restore(cr);
}

// The flexed arm of the muscle stat, drawn in a 64 box: upper arm along the bottom,
// forearm raised on the right, a big bicep bulging on top.
void flexed_arm(cairo_t* cr) {
    const Rgba skin = hex(0xf5c28b);
    cairo_new_path(cr);
    cairo_move_to(cr, 3, 44);
    cairo_curve_to(cr, 6, 26, 22, 14, 33, 24);      // bicep rising
    cairo_curve_to(cr, 36, 27, 37, 31, 39, 32);     // into the inner elbow
    cairo_curve_to(cr, 38, 26, 36, 21, 36, 16);     // forearm, inner edge
    cairo_curve_to(cr, 34, 8, 40, 2, 48, 3);        // fist
    cairo_curve_to(cr, 57, 4, 61, 12, 58, 20);
    cairo_curve_to(cr, 60, 32, 61, 46, 55, 54);     // forearm, outer edge
    cairo_curve_to(cr, 50, 60, 40, 61, 30, 60);     // elbow
    cairo_line_to(cr, 3, 60);
    cairo_close_path(cr);
    fill_outlined(cr, skin, kOutline, 0.3);
    // The line under the bicep, the elbow crease and the fingers.
    cairo_new_path(cr);
    cairo_move_to(cr, 12, 46);
    cairo_curve_to(cr, 20, 40, 30, 38, 38, 40);
    stroke_outline(cr, 1.8, darken(skin, 0.35));
    cairo_new_path(cr);
    cairo_move_to(cr, 39, 32);
    cairo_curve_to(cr, 42, 35, 46, 35, 49, 32);
    stroke_outline(cr, 2);
    cairo_new_path(cr);
    cairo_move_to(cr, 40, 10);
    cairo_curve_to(cr, 44, 8, 48, 9, 50, 12);
    cairo_move_to(cr, 40, 16);
    cairo_curve_to(cr, 44, 14, 48, 15, 50, 18);
    stroke_outline(cr, 1.6, darken(skin, 0.45));
    gloss(cr, 20, 27, 7, 4, 0.7);
    // Strength marks over the bicep.
    cairo_new_path(cr);
    cairo_move_to(cr, 12, 16);
    cairo_line_to(cr, 9, 11);
    cairo_move_to(cr, 19, 12);
    cairo_line_to(cr, 19, 6);
    cairo_move_to(cr, 26, 13);
    cairo_line_to(cr, 29, 8);
    stroke_outline(cr, 2.2, pal::outline);
}

// ---- Sized pieces ---------------------------------------------------------------------

double piece_outline(double w, double h) { return std::clamp(std::min(w, h) * 0.07, 0.8, kOutline); }
double piece_radius(double w, double h, double cap) { return std::min(std::min(w, h) * 0.22, cap); }

void paint_panel(cairo_t* cr, double w, double h) {
    double m = std::min(w, h);
    double sh = std::clamp(m * 0.04, 0.5, 8.0);
    double o = piece_outline(w, h);
    double x = sh, y = sh * 0.5, pw = w - 2 * sh, ph = h - 2 * sh;
    double r = piece_radius(pw, ph, 26);
    soft_shadow(cr, x, y + sh * 0.5, pw, ph, r, sh, 0.45);
    cairo_new_path(cr);
    rounded_rect_path(cr, x, y, pw, ph, r);
    fill_vertical(cr, y, y + ph, pal::frame, 0.22, 0.2, true);
    stroke_outline(cr, o);
    double f = std::clamp(m * 0.05, 1.5, 10.0);
    double ir = std::max(0.0, r - f * 0.7);
    cairo_new_path(cr);
    rounded_rect_path(cr, x + f, y + f, pw - 2 * f, ph - 2 * f, ir);
    fill_linear(cr, 0, y + f, 0, y + ph - f,
                {{0.0, lighten(pal::cream, 0.5)}, {0.25, pal::cream}, {1.0, hex(0xf7e2c0)}}, true);
    stroke_outline(cr, std::max(0.6, o * 0.6), darken(pal::frame, 0.35));
    // A light rim along the top of the frame catches the light.
    if (pw > 40 && ph > 30) {
        cairo_new_path(cr);
        cairo_move_to(cr, x + r, y + f * 0.45);
        cairo_line_to(cr, x + pw - r, y + f * 0.45);
        stroke_outline(cr, std::max(1.0, f * 0.25), with_alpha(lighten(pal::frame, 0.5), 0.8));
    }
    // Brass studs in the corners of large panels.
    if (pw >= 140 && ph >= 110) {
        double s = f * 0.35 + 1.5, d = std::max(r * 0.5, f * 1.6);
        Pt studs[] = {{x + d, y + d}, {x + pw - d, y + d}, {x + d, y + ph - d}, {x + pw - d, y + ph - d}};
        for (const Pt& p : studs) outlined_circle(cr, p.x, p.y, s, pal::gold, std::max(0.8, o * 0.5));
    }
}

void paint_panel_dark(cairo_t* cr, double w, double h) {
    double r = piece_radius(w, h, 18);
    cairo_new_path(cr);
    rounded_rect_path(cr, 0.5, 0.5, w - 1, h - 1, r);
    fill_linear(cr, 0, 0, 0, h, {{0.0, hex(0x3a2a20, 0.62)}, {1.0, hex(0x140d09, 0.72)}}, true);
    stroke_outline(cr, 1.0, with_alpha(pal::outline, 0.8));
    if (w > 8 && h > 8) {
        cairo_new_path(cr);
        rounded_rect_path(cr, 2, 2, w - 4, h - 4, std::max(0.0, r - 1.5));
        stroke_outline(cr, 1.0, with_alpha(pal::white, 0.14));
    }
}

void paint_card(cairo_t* cr, double w, double h) {
    double o = std::clamp(std::min(w, h) * 0.05, 0.8, 2.5);
    double lip = std::clamp(h * 0.05, 0.5, 4.0);
    double r = piece_radius(w, h, 14);
    double x = o, y = o * 0.5, cw = w - 2 * o, ch = h - lip - o * 1.5;
    cairo_new_path(cr);
    rounded_rect_path(cr, x, y + lip, cw, ch, r);
    set_source(cr, hex(0xd9b98f));
    cairo_fill_preserve(cr);
    stroke_outline(cr, o, pal::frame);
    cairo_new_path(cr);
    rounded_rect_path(cr, x, y, cw, ch, r);
    fill_linear(cr, 0, y, 0, y + ch, {{0.0, hex(0xfffdf8)}, {1.0, hex(0xf8e8cf)}}, true);
    stroke_outline(cr, o, pal::frame);
    if (cw > 20 && ch > 16) gloss_band(cr, x + r * 0.5 + 2, y + 2, cw - r - 4, ch * 0.3, r * 0.6, 0.6);
}

void paint_button(cairo_t* cr, double w, double h, Rgba base, double gloss_alpha) {
    double o = piece_outline(w, h);
    double r = piece_radius(w, h, 22) * 1.4;
    slab(cr, o * 0.5 + 0.5, o * 0.5 + 0.5, w - o - 1, h - o - 1, r, base, o, gloss_alpha);
}

void paint_button_green(cairo_t* cr, double w, double h) { paint_button(cr, w, h, pal::green, 0.55); }
void paint_button_orange(cairo_t* cr, double w, double h) { paint_button(cr, w, h, pal::orange, 0.55); }
void paint_button_blue(cairo_t* cr, double w, double h) { paint_button(cr, w, h, pal::blue, 0.55); }
void paint_button_red(cairo_t* cr, double w, double h) { paint_button(cr, w, h, pal::red, 0.55); }
void paint_button_grey(cairo_t* cr, double w, double h) { paint_button(cr, w, h, pal::grey, 0.25); }
void paint_button_purple(cairo_t* cr, double w, double h) { paint_button(cr, w, h, hex(0x8e24aa), 0.55); }

void paint_bar_bg(cairo_t* cr, double w, double h) {
    double o = piece_outline(w, h);
    double r = std::min(w, h) / 2 - o * 0.5;
    cairo_new_path(cr);
    rounded_rect_path(cr, o * 0.5, o * 0.5, w - o, h - o, r);
    fill_linear(cr, 0, 0, 0, h, {{0.0, hex(0x22160f)}, {0.35, hex(0x3e2a1e)}, {1.0, hex(0x4e3627)}}, true);
    stroke_outline(cr, o);
    if (w > 12 && h > 8) {
        // Inner shadow under the top lip, a light line along the bottom.
        cairo_save(cr);
        cairo_new_path(cr);
        rounded_rect_path(cr, o, o, w - 2 * o, h - 2 * o, r);
        cairo_clip(cr);
        cairo_rectangle(cr, 0, 0, w, h * 0.5);
        fill_linear(cr, 0, o, 0, h * 0.5, {{0.0, hex(0x000000, 0.45)}, {1.0, hex(0x000000, 0.0)}});
        cairo_restore(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, r + o, h - o * 1.6);
        cairo_line_to(cr, w - r - o, h - o * 1.6);
        stroke_outline(cr, 1.0, with_alpha(pal::white, 0.18));
    }
}

void paint_bar_fill(cairo_t* cr, double w, double h, Rgba c) {
    double r = std::min(w, h) / 2 - 0.5;
    cairo_new_path(cr);
    rounded_rect_path(cr, 0.5, 0.5, w - 1, h - 1, r);
    fill_vertical(cr, 0, h, c, 0.35, 0.3, true);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // Faint diagonal stripes make a moving gauge readable.
    cairo_new_path(cr);
    double step = std::max(6.0, h * 1.2);
    for (double x = -h; x < w + h; x += step) {
        cairo_move_to(cr, x, h);
        cairo_line_to(cr, x + h, 0);
        cairo_line_to(cr, x + h + step * 0.4, 0);
        cairo_line_to(cr, x + step * 0.4, h);
        cairo_close_path(cr);
    }
    set_source(cr, with_alpha(pal::white, 0.12));
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    rounded_rect_path(cr, 0.5, 0.5, w - 1, h - 1, r);
    stroke_outline(cr, std::clamp(h * 0.08, 0.6, 1.8), darken(c, 0.5));
    if (w > 10 && h > 6) gloss_band(cr, r * 0.6 + 1, h * 0.14, w - r * 1.2 - 2, h * 0.32, h * 0.16, 0.55);
}

void paint_fill_green(cairo_t* cr, double w, double h) { paint_bar_fill(cr, w, h, hex(0x5cc13a)); }
void paint_fill_gold(cairo_t* cr, double w, double h) { paint_bar_fill(cr, w, h, pal::gold); }
void paint_fill_blue(cairo_t* cr, double w, double h) { paint_bar_fill(cr, w, h, hex(0x29a3f0)); }
void paint_fill_red(cairo_t* cr, double w, double h) { paint_bar_fill(cr, w, h, pal::red); }

void paint_white(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

void paint_frame(cairo_t* cr, double w, double h) {
    double t = std::clamp(std::min(w, h) * 0.07, 1.5, 7.0);
    double o = piece_outline(w, h);
    double in = t / 2 + o;
    double r = piece_radius(w, h, 18);
    cairo_new_path(cr);
    rounded_rect_path(cr, in, in, w - 2 * in, h - 2 * in, r);
    stroke_outline(cr, t + 2 * o, pal::outline, true);
    cairo_set_line_width(cr, t);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, h);
    cairo_pattern_add_color_stop_rgb(p, 0.0, 1.0, 0.95, 0.55);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 1.0, 0.76, 0.03);
    cairo_pattern_add_color_stop_rgb(p, 1.0, 1.0, 0.56, 0.0);
    cairo_set_source(cr, p);
    cairo_stroke(cr);
    cairo_pattern_destroy(p);
    // Sparkles on two corners.
    if (w >= 48 && h >= 48) {
        double s = std::clamp(std::min(w, h) * 0.09, 4.0, 12.0);
        cairo_new_path(cr);
        star_path(cr, in + r * 0.3, in + r * 0.3, s, s * 0.28, 4);
        star_path(cr, w - in - r * 0.3, h - in - r * 0.3, s * 0.8, s * 0.22, 4);
        set_source(cr, pal::white);
        cairo_fill_preserve(cr);
        stroke_outline(cr, 1.0, with_alpha(pal::gold_deep, 0.9));
    }
}

void paint_tab_shape(cairo_t* cr, double w, double h, bool active) {
    double o = piece_outline(w, h);
    double r = piece_radius(w, h, 18);
    double x0 = o / 2 + 0.5, x1 = w - o / 2 - 0.5, y0 = active ? o / 2 + 0.5 : h * 0.12, y1 = h;
    auto shape = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, x0, y1);
        cairo_arc(cr, x0 + r, y0 + r, r, kPi, 3 * kPi / 2);
        cairo_arc(cr, x1 - r, y0 + r, r, -kPi / 2, 0);
        cairo_line_to(cr, x1, y1);
    };
    Rgba base = active ? pal::cream : hex(0xc49a6c);
    shape();
    cairo_close_path(cr);
    fill_linear(cr, 0, y0, 0, y1,
                {{0.0, lighten(base, active ? 0.6 : 0.2)}, {1.0, active ? base : darken(base, 0.15)}});
    shape();  // open at the bottom: the tab joins the panel under it
    stroke_outline(cr, o, active ? pal::frame : darken(pal::frame, 0.2));
    if (w > 24 && h > 16) {
        gloss_band(cr, x0 + r * 0.6, y0 + o, x1 - x0 - r * 1.2, (y1 - y0) * 0.3, r * 0.5,
                   active ? 0.7 : 0.3);
        if (active) {
            cairo_new_path(cr);
            cairo_move_to(cr, x0 + r, y0 + o * 1.5 + 1);
            cairo_line_to(cr, x1 - r, y0 + o * 1.5 + 1);
            stroke_outline(cr, std::max(1.5, h * 0.05), pal::gold);
        }
    }
}

void paint_tab(cairo_t* cr, double w, double h) { paint_tab_shape(cr, w, h, false); }
void paint_tab_active(cairo_t* cr, double w, double h) { paint_tab_shape(cr, w, h, true); }

using Painter = void (*)(cairo_t* cr, double w, double h);

struct PieceEntry {
    std::string_view base;
    Painter paint;
};

constexpr PieceEntry kPieces[] = {
    {"ui/panel", paint_panel},
    {"ui/panel_dark", paint_panel_dark},
    {"ui/card", paint_card},
    {"ui/button_green", paint_button_green},
    {"ui/button_orange", paint_button_orange},
    {"ui/button_blue", paint_button_blue},
    {"ui/button_red", paint_button_red},
    {"ui/button_grey", paint_button_grey},
    {"ui/button_purple", paint_button_purple},
    {"ui/bar_bg", paint_bar_bg},
    {"ui/bar_fill_green", paint_fill_green},
    {"ui/bar_fill_gold", paint_fill_gold},
    {"ui/bar_fill_blue", paint_fill_blue},
    {"ui/bar_fill_red", paint_fill_red},
    {"ui/white", paint_white},
    {"ui/frame", paint_frame},
    {"ui/tab", paint_tab},
    {"ui/tab_active", paint_tab_active},
};

const PieceEntry* find_piece(std::string_view base) {
    for (const PieceEntry& e : kPieces)
        if (e.base == base) return &e;
    return nullptr;
}

// A size in units: plain digits, no sign, no leading zero, within range.
std::optional<int> parse_units(std::string_view s) {
    if (s.empty() || s.size() > 4 || s.front() == '0') return std::nullopt;
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    if (v < kPieceMinUnits || v > kPieceMaxUnits) return std::nullopt;
    return v;
}

}  // namespace

// ---- Piece names ------------------------------------------------------------------------

std::optional<PieceName> parse_piece_name(std::string_view name) {
    size_t at = name.rfind('@');
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view base = name.substr(0, at), dims = name.substr(at + 1);
    if (!find_piece(base)) return std::nullopt;
    size_t x = dims.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    auto w = parse_units(dims.substr(0, x));
    auto h = parse_units(dims.substr(x + 1));
    if (!w || !h) return std::nullopt;
    return PieceName{base, {*w, *h}};
}

std::string piece_name(std::string_view base, int w, int h) {
    return std::string(base) + "@" + std::to_string(w) + "x" + std::to_string(h);
}

const std::vector<std::string_view>& piece_bases() {
    static const std::vector<std::string_view> bases = [] {
        std::vector<std::string_view> v;
        for (const PieceEntry& e : kPieces) v.push_back(e.base);
        return v;
    }();
    return bases;
}

// ---- Icons (drawn in a 64 x 64 box) ---------------------------------------------------

namespace {

void icon_wood(cairo_t* cr, double, double) {
    // A log end seen slightly from above: bark side, then the cut face with its rings.
    cairo_new_path(cr);
    ellipse_path(cr, 32, 37, 27, 23);
    cairo_rectangle(cr, 5, 30, 54, 7);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    fill_outlined(cr, pal::wood_dark);
    cairo_new_path(cr);
    ellipse_path(cr, 32, 30, 27, 23);
    fill_outlined(cr, pal::wood);
    cairo_new_path(cr);
    ellipse_path(cr, 32, 30, 21.5, 18);
    fill_radial(cr, 26, 24, 26, {{0.0, hex(0xf7dca6)}, {0.7, hex(0xe2b36f)}, {1.0, hex(0xc98f4c)}}, true);
    stroke_outline(cr, 1.5, darken(pal::wood, 0.2));
    for (double k : {0.72, 0.46, 0.22}) {
        cairo_new_path(cr);
        ellipse_path(cr, 32.5, 30.5, 21.5 * k, 18 * k);
        stroke_outline(cr, 1.4, with_alpha(hex(0xa8703a), 0.9));
    }
    // A drying crack from the heart outwards.
    cairo_new_path(cr);
    polygon_path(cr, {{34, 29}, {49, 22}, {50, 25}});
    set_source(cr, darken(pal::wood, 0.3));
    cairo_fill(cr);
    // Bark flecks on the side.
    cairo_new_path(cr);
    for (double x : {14.0, 24.0, 36.0, 48.0}) {
        cairo_move_to(cr, x, 50 - std::fabs(x - 32) * 0.3);
        cairo_line_to(cr, x + 3, 54 - std::fabs(x - 32) * 0.3);
    }
    stroke_outline(cr, 1.6, lighten(pal::wood_dark, 0.25));
    gloss(cr, 22, 20, 7, 3.5, 0.55);
}

void icon_sam(cairo_t* cr, double, double) {
    inset_icon(cr, 0.9);
    glow(cr, 32, 34, 28, with_alpha(pal::sam, 0.35));
    // Leaves: three five-leaf palms on thin stems.
    cairo_new_path(cr);
    cairo_move_to(cr, 32, 24);
    cairo_line_to(cr, 32, 13);
    cairo_move_to(cr, 32, 18);
    cairo_line_to(cr, 22, 12);
    cairo_move_to(cr, 32, 18);
    cairo_line_to(cr, 42, 12);
    outlined_line(cr, 2, pal::leaf_dark, 1.2);
    for (auto [x, y, a] : {std::array{19.0, 10.0, -40.0}, std::array{45.0, 10.0, 40.0},
                           std::array{25.0, 7.0, -15.0}, std::array{39.0, 7.0, 15.0}}) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, deg(a));
        cairo_new_path(cr);
        ellipse_path(cr, 0, 0, 3.6, 7);
        fill_outlined(cr, pal::leaf, 1.6);
        cairo_restore(cr);
    }
    // The red berry cluster.
    for (auto [x, y] : {std::array{29.0, 11.0}, std::array{35.0, 11.0}, std::array{32.0, 6.0},
                        std::array{32.0, 14.5}}) {
        outlined_circle(cr, x, y, 3.4, pal::sam, 1.5);
        gloss(cr, x - 1, y - 1.3, 1.3, 0.8, 0.9);
    }
    // The root: a plump forked body with two "legs".
    const Pt root[] = {{26, 23}, {38, 23}, {44, 32}, {43, 42}, {45, 52}, {47, 60},
                       {40, 57}, {34, 47}, {30, 48}, {25, 57}, {17, 60}, {21, 50},
                       {20, 40}, {20, 31}};
    cairo_new_path(cr);
    smooth_closed_path(cr, root, int(std::size(root)));
    fill_outlined(cr, pal::root, kOutline, 0.3);
    cairo_new_path(cr);
    for (double y : {30.0, 36.0, 42.0}) {
        cairo_move_to(cr, 24, y);
        cairo_curve_to(cr, 28, y + 2, 34, y + 2, 39, y);
    }
    stroke_outline(cr, 1.3, hex(0xc9a36a));
    // Root hairs.
    cairo_new_path(cr);
    cairo_move_to(cr, 44, 44);
    cairo_line_to(cr, 51, 47);
    cairo_move_to(cr, 20, 44);
    cairo_line_to(cr, 13, 48);
    cairo_move_to(cr, 46, 58);
    cairo_line_to(cr, 51, 62);
    stroke_outline(cr, 1.3);
    gloss(cr, 27, 30, 3.5, 5, 0.6);
}

void icon_plus(cairo_t* cr, double, double) {
    disc_button(cr, 32, 31, 27, pal::green);
    cairo_new_path(cr);
    cairo_move_to(cr, 32, 17);
    cairo_line_to(cr, 32, 43);
    cairo_move_to(cr, 19, 30);
    cairo_line_to(cr, 45, 30);
    outlined_line(cr, 8, pal::white, 2.5);
}

void icon_ticket(cairo_t* cr, double, double) {
    ticket(cr, hex(0xffa726));
    cairo_save(cr);
    cairo_translate(cr, 32, 32);
    cairo_rotate(cr, deg(-12));
    cairo_new_path(cr);
    star_path(cr, 7.5, 0, 8, 3.6, 5);
    fill_outlined(cr, pal::gold, 1.6);
    cairo_restore(cr);
}

void icon_protect_ticket(cairo_t* cr, double, double) {
    ticket(cr, hex(0x42a5f5));
    cairo_save(cr);
    cairo_translate(cr, 39.5, 31);
    cairo_rotate(cr, deg(-12));
    // A shield with a white cross.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -10);
    cairo_curve_to(cr, 4, -8, 7, -8, 9, -8);
    cairo_curve_to(cr, 9, 2, 6, 8, 0, 11);
    cairo_curve_to(cr, -6, 8, -9, 2, -9, -8);
    cairo_curve_to(cr, -7, -8, -4, -8, 0, -10);
    cairo_close_path(cr);
    fill_outlined(cr, hex(0xeceff1), 1.8);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -6);
    cairo_line_to(cr, 0, 6);
    cairo_move_to(cr, -5, -1.5);
    cairo_line_to(cr, 5, -1.5);
    stroke_outline(cr, 2.6, pal::blue);
    cairo_restore(cr);
}

void icon_bbong(cairo_t* cr, double, double) {
    inset_icon(cr, 0.92);
    const Pt flame[] = {{32, 2},  {41, 13}, {48, 9},  {50, 24}, {58, 34}, {54, 52},
                        {42, 62}, {22, 62}, {10, 52}, {7, 36},  {14, 22}, {18, 10},
                        {25, 17}};
    cairo_new_path(cr);
    smooth_closed_path(cr, flame, int(std::size(flame)));
    fill_radial(cr, 32, 50, 40, {{0.0, pal::fire_glow}, {0.45, pal::fire}, {1.0, pal::fire_deep}}, true);
    stroke_outline(cr);
    // A power bolt over the flame.
    cairo_new_path(cr);
    polygon_path(cr, {{37, 6}, {17, 35}, {29, 35}, {23, 59}, {47, 26}, {35, 26}, {43, 6}});
    fill_linear(cr, 20, 6, 44, 58, {{0.0, hex(0xfff59d)}, {0.5, pal::gold}, {1.0, pal::gold_deep}}, true);
    stroke_outline(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 37, 11);
    cairo_line_to(cr, 24, 31);
    stroke_outline(cr, 2.2, with_alpha(pal::white, 0.8));
}

void icon_auto(cairo_t* cr, double, double) {
    inset_icon(cr, 0.86);
    // A spinning gear with curved motion arrows and an axe across it.
    cairo_new_path(cr);
    gear_path(cr, 32, 32, 25, 19, 9, 0);
    circle_path(cr, 32, 32, 8);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fill_outlined(cr, hex(0x4fa3e0));
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_new_path(cr);
    circle_path(cr, 32, 32, 14);
    stroke_outline(cr, 1.5, with_alpha(pal::white, 0.5));
    for (double a0 : {200.0, 20.0}) {
        cairo_new_path(cr);
        cairo_arc(cr, 32, 32, 30, deg(a0), deg(a0 + 70));
        outlined_line(cr, 3.5, pal::leaf_light, 1.8);
        double a = deg(a0 + 70);
        double tx = 32 + 30 * std::cos(a), ty = 32 + 30 * std::sin(a);
        double dx = -std::sin(a), dy = std::cos(a);  // along the arc
        double nx = std::cos(a), ny = std::sin(a);
        cairo_new_path(cr);
        polygon_path(cr, {{tx + dx * 7, ty + dy * 7}, {tx + nx * 5, ty + ny * 5}, {tx - nx * 5, ty - ny * 5}});
        fill_outlined(cr, pal::leaf_light, 1.8);
    }
    cairo_save(cr);
    cairo_translate(cr, 32, 32);
    cairo_scale(cr, 0.72, 0.72);
    cairo_translate(cr, -32, -32);
    small_axe(cr, 40, pal::wood_light, hex(0xcfd8dc), kOutline / 0.72);
    cairo_restore(cr);
}

void icon_helper(cairo_t* cr, double, double) {
    // A round woodpecker: dark back, white belly, red crest, beak to the right.
    cairo_new_path(cr);
    polygon_path(cr, {{8, 44}, {2, 52}, {14, 50}});
    fill_outlined(cr, hex(0x27508a), 2);
    cairo_new_path(cr);
    polygon_path(cr, {{46, 27}, {61, 31}, {46, 35}});
    fill_outlined(cr, pal::gold, 2.2);
    const Pt crest[] = {{22, 18}, {26, 6}, {32, 12}, {38, 5}, {40, 16}};
    cairo_new_path(cr);
    smooth_closed_path(cr, crest, 5);
    fill_outlined(cr, pal::red, 2.5);
    outlined_circle(cr, 30, 36, 21, hex(0x3f7fcf));
    cairo_new_path(cr);
    ellipse_path(cr, 34, 43, 13, 11);
    fill_lit(cr, hex(0xfff3e0), 0.1);
    cairo_new_path(cr);
    cairo_move_to(cr, 14, 34);
    cairo_curve_to(cr, 14, 48, 22, 54, 30, 50);
    cairo_curve_to(cr, 24, 44, 22, 38, 14, 34);
    fill_outlined(cr, hex(0x27508a), 2);
    outlined_circle(cr, 38, 28, 5.5, pal::white, 2);
    cairo_new_path(cr);
    circle_path(cr, 39.5, 28, 2.8);
    set_source(cr, pal::outline);
    cairo_fill(cr);
    cairo_new_path(cr);
    circle_path(cr, 40.3, 27, 1);
    set_source(cr, pal::white);
    cairo_fill(cr);
    cairo_new_path(cr);
    ellipse_path(cr, 44, 37, 3.2, 2);
    set_source(cr, hex(0xff8a80, 0.8));
    cairo_fill(cr);
    gloss(cr, 24, 22, 7, 3.5, 0.5);
}

void icon_saw(cairo_t* cr, double, double) {
    cairo_save(cr);
    cairo_translate(cr, 32, 32);
    cairo_rotate(cr, deg(-28));
    cairo_translate(cr, -32, -32);
    // Blade with teeth along the lower edge.
    cairo_new_path(cr);
    cairo_move_to(cr, 20, 22);
    cairo_line_to(cr, 62, 26);
    cairo_line_to(cr, 62, 34);
    for (double x = 62; x > 22; x -= 4) {
        cairo_line_to(cr, x - 2, 38 + (62 - x) * 0.1);
        cairo_line_to(cr, x - 4, 34 + (62 - x) * 0.1);
    }
    cairo_line_to(cr, 20, 40);
    cairo_close_path(cr);
    fill_linear(cr, 20, 22, 40, 44, {{0.0, hex(0xeceff1)}, {0.5, hex(0xb0bec5)}, {1.0, hex(0x78909c)}}, true);
    stroke_outline(cr, 2.5);
    cairo_new_path(cr);
    cairo_move_to(cr, 24, 25.5);
    cairo_line_to(cr, 58, 28.5);
    stroke_outline(cr, 1.6, with_alpha(pal::white, 0.9));
    circle_path(cr, 52, 31, 1.6);
    set_source(cr, hex(0x546e7a));
    cairo_fill(cr);
    // The wooden grip with a hand hole.
    cairo_new_path(cr);
    rounded_rect_path(cr, 3, 18, 20, 28, 7);
    rounded_rect_path(cr, 8, 25, 9, 14, 4);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fill_outlined(cr, pal::wood_light);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (double y : {22.0, 42.0}) outlined_circle(cr, 20, y, 1.8, pal::gold, 1.2);
    cairo_restore(cr);
}

void banknote(cairo_t* cr, double x, double y, Rgba base) {
    cairo_new_path(cr);
    rounded_rect_path(cr, x, y, 50, 28, 3);
    fill_outlined(cr, base, 2.6);
    cairo_new_path(cr);
    rounded_rect_path(cr, x + 4, y + 4, 42, 20, 2);
    stroke_outline(cr, 1.4, darken(base, 0.35));
    outlined_circle(cr, x + 25, y + 14, 7.5, lighten(base, 0.35), 1.6);
    cairo_new_path(cr);
    star_path(cr, x + 25, y + 14, 4.5, 2, 5);
    set_source(cr, darken(base, 0.35));
    cairo_fill(cr);
    for (double cx : {x + 9.0, x + 41.0}) {
        cairo_new_path(cr);
        circle_path(cr, cx, y + 14, 2.6);
        set_source(cr, darken(base, 0.25));
        cairo_fill(cr);
    }
}

void icon_bill(cairo_t* cr, double, double) {
    cairo_save(cr);
    cairo_translate(cr, 32, 32);
    cairo_rotate(cr, deg(-14));
    cairo_translate(cr, -32, -32);
    banknote(cr, 9, 13, hex(0x558b2f));
    banknote(cr, 5, 22, hex(0x7cb342));
    gloss_band(cr, 9, 25, 42, 6, 2, 0.35);
    cairo_restore(cr);
}

void icon_muscle(cairo_t* cr, double, double) { flexed_arm(cr); }

void icon_upgrade(cairo_t* cr, double, double) {
    cairo_new_path(cr);
    polygon_path(cr, {{27, 3}, {51, 28}, {37, 28}, {37, 56}, {17, 56}, {17, 28}, {3, 28}});
    fill_linear(cr, 0, 3, 0, 56, {{0.0, hex(0x9ccc65)}, {0.5, pal::green}, {1.0, pal::leaf_dark}}, true);
    stroke_outline(cr);
    gloss(cr, 24, 18, 6, 4, 0.7);
    cairo_save(cr);
    cairo_translate(cr, 30, 28);
    cairo_scale(cr, 0.55, 0.55);
    cairo_set_line_width(cr, kOutline);
    flexed_arm(cr);
    cairo_restore(cr);
}

void icon_skill(cairo_t* cr, double, double) {
    const Rgba purple = hex(0x8e24aa);
    cairo_new_path(cr);
    regular_polygon_path(cr, 32, 33, 28, 6, 0);
    fill_radial(cr, 24, 22, 40, {{0.0, lighten(purple, 0.35)}, {0.6, purple}, {1.0, darken(purple, 0.3)}}, true);
    stroke_outline(cr);
    glow(cr, 32, 33, 20, with_alpha(hex(0xffeb3b), 0.6));
    cairo_new_path(cr);
    star_path(cr, 32, 33, 17, 5, 4);
    fill_outlined(cr, hex(0xfff176), 2);
    cairo_new_path(cr);
    star_path(cr, 46, 18, 6, 1.8, 4);
    set_source(cr, pal::white);
    cairo_fill(cr);
    gloss(cr, 24, 18, 8, 3.5, 0.5);
}

void icon_axe(cairo_t* cr, double, double) {
    small_axe(cr, 28, pal::wood_light, hex(0xcfd8dc), kOutline);
}

void icon_store(cairo_t* cr, double, double) {
    // Shop front under a striped scalloped awning.
    cairo_new_path(cr);
    rounded_rect_path(cr, 10, 28, 44, 30, 2);
    fill_outlined(cr, pal::cream);
    cairo_new_path(cr);
    rounded_rect_path(cr, 36, 38, 12, 20, 2);
    fill_outlined(cr, pal::wood, 2.2);
    cairo_new_path(cr);
    rounded_rect_path(cr, 15, 36, 16, 12, 2);
    fill_outlined(cr, pal::sky_light, 2.2);
    outlined_circle(cr, 38.5, 48, 1.3, pal::gold, 0.8);
    auto awning = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 10, 10);
        cairo_line_to(cr, 54, 10);
        cairo_line_to(cr, 59, 26);
        for (int i = 4; i >= 1; --i) {
            double cx = 5 + 13.5 * (i - 0.5);
            cairo_arc(cr, cx, 26, 6.75, 0, kPi);
        }
        cairo_close_path(cr);
    };
    awning();
    cairo_save(cr);
    cairo_clip(cr);
    for (int i = 0; i < 8; ++i) {
        cairo_new_path(cr);
        double x0 = 2 + i * 7.5;
        polygon_path(cr, {{x0 + 2, 8}, {x0 + 9.5, 8}, {x0 + 7.5, 36}, {x0, 36}});
        set_source(cr, i % 2 ? pal::white : pal::red);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 8, 64, 6);
    set_source(cr, with_alpha(pal::white, 0.35));
    cairo_fill(cr);
    cairo_restore(cr);
    awning();
    stroke_outline(cr);
    cairo_new_path(cr);
    rounded_rect_path(cr, 8, 5, 48, 6, 3);
    fill_outlined(cr, pal::wood, 2.2);
}

void icon_achieve(cairo_t* cr, double, double) {
    // Handles first so the cup covers their inner ends.
    cairo_new_path(cr);
    cairo_arc(cr, 16, 20, 8, deg(90), deg(270));
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 48, 20, 8, deg(90), deg(-90));
    outlined_line(cr, 4, pal::gold_deep, 2.4);
    cairo_new_path(cr);
    cairo_move_to(cr, 14, 8);
    cairo_line_to(cr, 50, 8);
    cairo_curve_to(cr, 50, 30, 42, 38, 32, 40);
    cairo_curve_to(cr, 22, 38, 14, 30, 14, 8);
    cairo_close_path(cr);
    fill_linear(cr, 14, 8, 50, 40, {{0.0, hex(0xfff59d)}, {0.45, pal::gold}, {1.0, hex(0xff8f00)}}, true);
    stroke_outline(cr);
    cairo_new_path(cr);
    rounded_rect_path(cr, 28, 38, 8, 9, 1);
    fill_outlined(cr, pal::gold_deep, 2.4);
    cairo_new_path(cr);
    rounded_rect_path(cr, 19, 45, 26, 6, 2);
    fill_outlined(cr, pal::gold, 2.4);
    cairo_new_path(cr);
    rounded_rect_path(cr, 14, 50, 36, 10, 3);
    fill_outlined(cr, pal::wood);
    cairo_new_path(cr);
    star_path(cr, 32, 22, 8, 3.6, 5);
    fill_outlined(cr, pal::white, 1.6);
    gloss(cr, 22, 16, 3.5, 6, 0.7);
}

void icon_dungeon(cairo_t* cr, double, double) {
    // A stone arch over a dark cave with two eyes watching.
    const Rgba stone = hex(0x9e9a94);
    cairo_new_path(cr);
    cairo_move_to(cr, 4, 60);
    cairo_line_to(cr, 4, 30);
    cairo_arc(cr, 32, 30, 28, kPi, 2 * kPi);
    cairo_line_to(cr, 60, 60);
    cairo_close_path(cr);
    fill_outlined(cr, stone);
    cairo_new_path(cr);
    cairo_move_to(cr, 15, 60);
    cairo_line_to(cr, 15, 33);
    cairo_arc(cr, 32, 33, 17, kPi, 2 * kPi);
    cairo_line_to(cr, 49, 60);
    cairo_close_path(cr);
    fill_radial(cr, 32, 52, 30, {{0.0, hex(0x3a2440)}, {1.0, hex(0x120a14)}}, true);
    stroke_outline(cr);
    // Joints between the arch stones.
    cairo_new_path(cr);
    for (double a : {200.0, 235.0, 270.0, 305.0, 340.0}) {
        double c = std::cos(deg(a)), s = std::sin(deg(a));
        cairo_move_to(cr, 32 + 17 * c, 33 + 17 * s);
        cairo_line_to(cr, 32 + 28 * c, 31 + 28 * s);
    }
    cairo_move_to(cr, 4, 44);
    cairo_line_to(cr, 15, 44);
    cairo_move_to(cr, 49, 44);
    cairo_line_to(cr, 60, 44);
    stroke_outline(cr, 1.8);
    cairo_new_path(cr);
    for (double x = 19; x < 48; x += 6.5) {
        cairo_move_to(cr, x, x < 25 || x > 40 ? 28 : 18);
        cairo_line_to(cr, x, 60);
    }
    stroke_outline(cr, 2, with_alpha(hex(0x5d4037), 0.9));
    for (double x : {27.0, 37.0}) {
        cairo_new_path(cr);
        ellipse_path(cr, x, 44, 2.8, 1.8);
        set_source(cr, pal::fire_glow);
        cairo_fill(cr);
    }
    gloss(cr, 14, 18, 6, 3, 0.45);
}

void icon_tower(cairo_t* cr, double, double) {
    const Rgba stone = hex(0xb0a999);
    cairo_save(cr);
    cairo_translate(cr, 0, 3);
    cairo_scale(cr, 1, 0.95);
    cairo_new_path(cr);
    polygon_path(cr, {{17, 60}, {20, 24}, {44, 24}, {47, 60}});
    fill_outlined(cr, stone);
    cairo_new_path(cr);
    for (double y : {34.0, 44.0, 52.0}) {
        cairo_move_to(cr, 20, y);
        cairo_line_to(cr, 45, y);
    }
    cairo_move_to(cr, 28, 24);
    cairo_line_to(cr, 28, 34);
    cairo_move_to(cr, 38, 34);
    cairo_line_to(cr, 38, 44);
    cairo_move_to(cr, 26, 44);
    cairo_line_to(cr, 26, 52);
    stroke_outline(cr, 1.4, darken(stone, 0.35));
    // A lit window and the door.
    cairo_new_path(cr);
    cairo_move_to(cr, 28, 40);
    cairo_line_to(cr, 28, 32);
    cairo_arc(cr, 32, 32, 4, kPi, 2 * kPi);
    cairo_line_to(cr, 36, 40);
    cairo_close_path(cr);
    fill_radial(cr, 32, 36, 7, {{0.0, hex(0xfff59d)}, {1.0, pal::gold_deep}}, true);
    stroke_outline(cr, 2);
    cairo_new_path(cr);
    cairo_move_to(cr, 27, 60);
    cairo_line_to(cr, 27, 54);
    cairo_arc(cr, 32, 54, 5, kPi, 2 * kPi);
    cairo_line_to(cr, 37, 60);
    cairo_close_path(cr);
    fill_outlined(cr, pal::wood_dark, 2);
    // Pointed roof with a pennant.
    cairo_new_path(cr);
    cairo_move_to(cr, 32, 3);
    cairo_line_to(cr, 32, -2);
    stroke_outline(cr, 1.8);
    cairo_new_path(cr);
    polygon_path(cr, {{32, 0}, {42, 3}, {32, 6}});
    fill_outlined(cr, pal::gold, 1.5);
    cairo_new_path(cr);
    polygon_path(cr, {{13, 26}, {32, 5}, {51, 26}});
    fill_outlined(cr, hex(0x7e57c2));
    gloss(cr, 27, 16, 3, 5, 0.5);
    cairo_restore(cr);
}

void icon_world(cairo_t* cr, double, double) {
    cairo_new_path(cr);
    circle_path(cr, 32, 32, 27);
    fill_radial(cr, 24, 22, 40, {{0.0, pal::water_light}, {0.6, pal::water}, {1.0, darken(pal::water, 0.3)}}, true);
    cairo_save(cr);
    cairo_clip(cr);
    const Pt land1[] = {{14, 16}, {26, 12}, {30, 22}, {24, 30}, {26, 40}, {18, 44}, {10, 34}};
    const Pt land2[] = {{36, 26}, {48, 20}, {58, 30}, {54, 44}, {44, 52}, {38, 42}};
    for (auto [pts, n] : {std::pair{land1, 7}, std::pair{land2, 6}}) {
        cairo_new_path(cr);
        smooth_closed_path(cr, pts, n);
        fill_lit(cr, pal::leaf, 0.3, true);
        stroke_outline(cr, 1.8, pal::leaf_dark);
    }
    cairo_new_path(cr);
    ellipse_path(cr, 32, 32, 12, 27);
    cairo_move_to(cr, 5, 32);
    cairo_line_to(cr, 59, 32);
    stroke_outline(cr, 1.2, with_alpha(pal::white, 0.45));
    cairo_restore(cr);
    cairo_new_path(cr);
    circle_path(cr, 32, 32, 27);
    stroke_outline(cr);
    gloss(cr, 22, 18, 9, 5, 0.6);
}

void icon_earth(cairo_t* cr, double, double) {
    inset_icon(cr, 0.92);
    // A floating island: soil below, grass on top, a little tree.
    cairo_new_path(cr);
    cairo_move_to(cr, 5, 38);
    cairo_curve_to(cr, 14, 40, 50, 40, 59, 38);
    cairo_curve_to(cr, 56, 50, 42, 60, 32, 62);
    cairo_curve_to(cr, 22, 60, 8, 50, 5, 38);
    cairo_close_path(cr);
    fill_outlined(cr, pal::wood);
    cairo_new_path(cr);
    ellipse_path(cr, 32, 37, 27, 8);
    fill_outlined(cr, pal::leaf_light);
    cairo_new_path(cr);
    rounded_rect_path(cr, 29, 22, 6, 16, 2);
    fill_outlined(cr, pal::wood_dark, 2.4);
    const Circle crown[] = {{32, 16, 11}, {23, 22, 7}, {41, 22, 7}, {32, 9, 7}};
    blob_of_circles(cr, crown, 4, lighten(pal::leaf, 0.25), pal::leaf_dark);
    gloss(cr, 27, 11, 5, 3, 0.6);
    for (auto [x, y] : {std::array{24.0, 48.0}, std::array{40.0, 50.0}, std::array{32.0, 55.0}}) {
        cairo_new_path(cr);
        circle_path(cr, x, y, 1.8);
        set_source(cr, pal::wood_dark);
        cairo_fill(cr);
    }
}

void icon_water(cairo_t* cr, double, double) {
    cairo_new_path(cr);
    cairo_move_to(cr, 32, 3);
    cairo_curve_to(cr, 40, 18, 54, 28, 54, 40);
    cairo_curve_to(cr, 54, 53, 44, 61, 32, 61);
    cairo_curve_to(cr, 20, 61, 10, 53, 10, 40);
    cairo_curve_to(cr, 10, 28, 24, 18, 32, 3);
    cairo_close_path(cr);
    fill_radial(cr, 26, 34, 34, {{0.0, lighten(pal::water_light, 0.3)}, {0.5, pal::water_light}, {1.0, pal::water}}, true);
    stroke_outline(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 32, 41, 14, deg(100), deg(170));
    stroke_outline(cr, 3, with_alpha(pal::white, 0.8));
    gloss(cr, 40, 44, 4, 6, 0.4);
}

void flame_shape(cairo_t* cr, double s, double ox, double oy) {
    cairo_new_path(cr);
    cairo_move_to(cr, ox + 32 * s, oy + 2 * s);
    cairo_curve_to(cr, ox + 36 * s, oy + 16 * s, ox + 56 * s, oy + 26 * s, ox + 54 * s, oy + 44 * s);
    cairo_curve_to(cr, ox + 53 * s, oy + 56 * s, ox + 42 * s, oy + 62 * s, ox + 32 * s, oy + 62 * s);
    cairo_curve_to(cr, ox + 20 * s, oy + 62 * s, ox + 10 * s, oy + 55 * s, ox + 10 * s, oy + 42 * s);
    cairo_curve_to(cr, ox + 10 * s, oy + 32 * s, ox + 16 * s, oy + 26 * s, ox + 20 * s, oy + 18 * s);
    cairo_curve_to(cr, ox + 22 * s, oy + 26 * s, ox + 25 * s, oy + 28 * s, ox + 27 * s, oy + 29 * s);
    cairo_curve_to(cr, ox + 25 * s, oy + 18 * s, ox + 28 * s, oy + 10 * s, ox + 32 * s, oy + 2 * s);
    cairo_close_path(cr);
}

void icon_fire(cairo_t* cr, double, double) {
    flame_shape(cr, 1, 0, 0);
    fill_linear(cr, 0, 2, 0, 62, {{0.0, pal::fire_glow}, {0.4, pal::fire}, {1.0, pal::fire_deep}}, true);
    stroke_outline(cr);
    flame_shape(cr, 0.55, 14.4, 28);
    fill_linear(cr, 0, 30, 0, 62, {{0.0, hex(0xfff59d)}, {1.0, pal::fire_glow}}, true);
    stroke_outline(cr, 2, with_alpha(pal::fire_deep, 0.7));
    gloss(cr, 22, 38, 3, 6, 0.45);
}

void icon_home(cairo_t* cr, double, double) {
    cairo_new_path(cr);
    rounded_rect_path(cr, 40, 8, 8, 16, 1);
    fill_outlined(cr, hex(0x8d6e63), 2.4);
    cairo_new_path(cr);
    rounded_rect_path(cr, 12, 28, 40, 30, 2);
    fill_outlined(cr, pal::cream);
    cairo_new_path(cr);
    cairo_move_to(cr, 26, 58);
    cairo_line_to(cr, 26, 44);
    cairo_arc(cr, 32, 44, 6, kPi, 2 * kPi);
    cairo_line_to(cr, 38, 58);
    cairo_close_path(cr);
    fill_outlined(cr, pal::wood, 2.4);
    cairo_new_path(cr);
    polygon_path(cr, {{4, 32}, {32, 6}, {60, 32}, {54, 35}, {32, 15}, {10, 35}});
    fill_outlined(cr, pal::red);
    gloss(cr, 24, 18, 6, 2.5, 0.55);
}

void icon_close(cairo_t* cr, double, double) {
    disc_button(cr, 32, 31, 27, pal::red);
    cairo_new_path(cr);
    cairo_move_to(cr, 22, 20);
    cairo_line_to(cr, 42, 40);
    cairo_move_to(cr, 42, 20);
    cairo_line_to(cr, 22, 40);
    outlined_line(cr, 7, pal::white, 2.5);
}

void arrow(cairo_t* cr, bool right) {
    cairo_save(cr);
    if (!right) {
        cairo_translate(cr, 64, 0);
        cairo_scale(cr, -1, 1);
    }
    cairo_new_path(cr);
    polygon_path(cr, {{7, 23}, {31, 23}, {31, 9}, {58, 32}, {31, 55}, {31, 41}, {7, 41}});
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fill_linear(cr, 0, 9, 0, 55, {{0.0, hex(0xffe082)}, {0.5, pal::gold}, {1.0, hex(0xff8f00)}}, true);
    stroke_outline(cr, 3.5);
    gloss_band(cr, 10, 25, 22, 6, 3, 0.55);
    cairo_restore(cr);
}

void icon_arrow_left(cairo_t* cr, double, double) { arrow(cr, false); }
void icon_arrow_right(cairo_t* cr, double, double) { arrow(cr, true); }

void icon_lock(cairo_t* cr, double, double) {
    cairo_new_path(cr);
    cairo_move_to(cr, 20, 30);
    cairo_line_to(cr, 20, 20);
    cairo_arc(cr, 32, 20, 12, kPi, 2 * kPi);
    cairo_line_to(cr, 44, 30);
    outlined_line(cr, 6, hex(0xb0bec5));
    cairo_new_path(cr);
    rounded_rect_path(cr, 11, 28, 42, 32, 6);
    fill_linear(cr, 0, 28, 0, 60, {{0.0, hex(0xffe082)}, {0.5, pal::gold}, {1.0, hex(0xff8f00)}}, true);
    stroke_outline(cr);
    cairo_new_path(cr);
    circle_path(cr, 32, 40, 4.5);
    polygon_path(cr, {{29.5, 42}, {34.5, 42}, {36, 52}, {28, 52}});
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    set_source(cr, pal::outline);
    cairo_fill(cr);
    gloss_band(cr, 15, 31, 34, 7, 3, 0.5);
}

void speaker(cairo_t* cr, Rgba body) {
    cairo_new_path(cr);
    polygon_path(cr, {{6, 24}, {17, 24}, {31, 11}, {31, 53}, {17, 40}, {6, 40}});
    fill_outlined(cr, body);
    gloss(cr, 14, 28, 4, 2, 0.6);
}

void icon_sound_on(cairo_t* cr, double, double) {
    speaker(cr, hex(0xeceff1));
    for (double r : {10.0, 19.0}) {
        cairo_new_path(cr);
        cairo_arc(cr, 31, 32, r, deg(-45), deg(45));
        outlined_line(cr, 4, pal::white, 2.4);
    }
}

void icon_sound_off(cairo_t* cr, double, double) {
    speaker(cr, hex(0xb0bec5));
    cairo_new_path(cr);
    cairo_move_to(cr, 40, 24);
    cairo_line_to(cr, 56, 40);
    cairo_move_to(cr, 56, 24);
    cairo_line_to(cr, 40, 40);
    outlined_line(cr, 5, pal::red, 2.4);
}

void notes(cairo_t* cr, Rgba c) {
    cairo_new_path(cr);
    cairo_move_to(cr, 23, 46);
    cairo_line_to(cr, 23, 14);
    cairo_line_to(cr, 51, 8);
    cairo_line_to(cr, 51, 40);
    outlined_line(cr, 3.5, c, 2.4);
    cairo_new_path(cr);
    polygon_path(cr, {{21, 12}, {53, 5}, {53, 14}, {21, 21}});
    fill_outlined(cr, c, 2.4);
    for (auto [x, y] : {std::array{16.0, 47.0}, std::array{44.0, 41.0}}) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, deg(-22));
        cairo_new_path(cr);
        ellipse_path(cr, 0, 0, 8.5, 6.5);
        fill_outlined(cr, c);
        cairo_restore(cr);
        gloss(cr, x - 2.5, y - 2, 3, 1.6, 0.7);
    }
}

void icon_music_on(cairo_t* cr, double, double) { notes(cr, pal::gold); }

void icon_music_off(cairo_t* cr, double, double) {
    notes(cr, hex(0xb0bec5));
    cairo_new_path(cr);
    cairo_move_to(cr, 8, 8);
    cairo_line_to(cr, 56, 56);
    outlined_line(cr, 5, pal::red, 2.4);
}

void icon_settings(cairo_t* cr, double, double) {
    cairo_new_path(cr);
    gear_path(cr, 32, 32, 28, 21, 8, 0);
    circle_path(cr, 32, 32, 9);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fill_outlined(cr, hex(0xb0bec5));
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_new_path(cr);
    circle_path(cr, 32, 32, 15);
    stroke_outline(cr, 2, darken(hex(0xb0bec5), 0.3));
    gloss(cr, 24, 20, 7, 3.5, 0.55);
}

void icon_gift(cairo_t* cr, double, double) {
    for (double sx : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, 32 + sx * 8, 17);
        cairo_rotate(cr, deg(sx * 30));
        cairo_new_path(cr);
        ellipse_path(cr, 0, 0, 8.5, 5.5);
        fill_outlined(cr, pal::gold, 2.6);
        cairo_restore(cr);
    }
    cairo_new_path(cr);
    rounded_rect_path(cr, 10, 30, 44, 29, 3);
    fill_outlined(cr, pal::red);
    cairo_new_path(cr);
    rounded_rect_path(cr, 6, 21, 52, 12, 3);
    fill_outlined(cr, lighten(pal::red, 0.12));
    cairo_new_path(cr);
    cairo_rectangle(cr, 28, 22.5, 8, 35);
    fill_lit(cr, pal::gold, 0.3);
    cairo_new_path(cr);
    cairo_move_to(cr, 28, 22.5);
    cairo_line_to(cr, 28, 57.5);
    cairo_move_to(cr, 36, 22.5);
    cairo_line_to(cr, 36, 57.5);
    stroke_outline(cr, 1.6);
    outlined_circle(cr, 32, 20, 4, pal::gold_deep, 2.4);
    gloss_band(cr, 10, 23, 16, 4, 2, 0.55);
}

void icon_ad(cairo_t* cr, double, double) {
    const Rgba violet = hex(0x8e44ad);
    cairo_new_path(cr);
    rounded_rect_path(cr, 22, 50, 20, 8, 3);
    fill_outlined(cr, darken(violet, 0.3), 2.4);
    cairo_new_path(cr);
    rounded_rect_path(cr, 5, 10, 54, 40, 10);
    fill_vertical(cr, 10, 50, violet, 0.3, 0.2, true);
    stroke_outline(cr);
    cairo_new_path(cr);
    polygon_path(cr, {{26, 19}, {44, 30}, {26, 41}});
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    set_source(cr, pal::white);
    cairo_fill_preserve(cr);
    stroke_outline(cr, 2.2);
    gloss_band(cr, 11, 13, 42, 10, 6, 0.45);
}

void icon_star(cairo_t* cr, double, double) {
    cairo_new_path(cr);
    star_path(cr, 32, 34, 29, 13, 5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fill_linear(cr, 10, 6, 54, 60, {{0.0, hex(0xfff59d)}, {0.45, pal::gold}, {1.0, hex(0xff8f00)}}, true);
    stroke_outline(cr, 3.5);
    gloss(cr, 27, 24, 6, 4, 0.75);
}

void icon_critical(cairo_t* cr, double, double) {
    cairo_new_path(cr);
    star_path(cr, 32, 32, 30, 19, 12, 8);
    fill_radial(cr, 32, 32, 30, {{0.0, pal::fire_glow}, {0.6, pal::fire}, {1.0, pal::red}}, true);
    stroke_outline(cr);
    cairo_new_path(cr);
    star_path(cr, 32, 32, 19, 10, 8, 22);
    fill_radial(cr, 32, 32, 19, {{0.0, pal::white}, {0.5, hex(0xfff59d)}, {1.0, pal::fire_glow}}, true);
    stroke_outline(cr, 2, with_alpha(pal::fire_deep, 0.8));
    // A slash streak across the burst.
    cairo_new_path(cr);
    cairo_move_to(cr, 14, 50);
    cairo_curve_to(cr, 26, 38, 38, 26, 52, 12);
    outlined_line(cr, 3.5, pal::white, 2);
}

void icon_speed(cairo_t* cr, double, double) {
    inset_icon(cr, 0.86);
    const Rgba cyan = hex(0x29b6f6);
    cairo_new_path(cr);
    cairo_move_to(cr, 2, 24);
    cairo_line_to(cr, 12, 24);
    cairo_move_to(cr, 0, 32);
    cairo_line_to(cr, 10, 32);
    cairo_move_to(cr, 2, 40);
    cairo_line_to(cr, 12, 40);
    outlined_line(cr, 3, pal::white, 1.8);
    for (double x : {14.0, 34.0}) {
        cairo_new_path(cr);
        polygon_path(cr, {{x, 10}, {x + 10, 10}, {x + 28, 32}, {x + 10, 54}, {x, 54}, {x + 18, 32}});
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        fill_linear(cr, 0, 10, 0, 54, {{0.0, lighten(cyan, 0.4)}, {0.5, cyan}, {1.0, darken(cyan, 0.25)}}, true);
        stroke_outline(cr);
    }
    gloss(cr, 24, 17, 3, 2, 0.7);
}

void icon_clock(cairo_t* cr, double, double) {
    for (double sx : {-1.0, 1.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, 32 + sx * 14, 52);
        cairo_line_to(cr, 32 + sx * 20, 60);
        outlined_line(cr, 3, pal::red, 1.8);
        cairo_new_path(cr);
        cairo_arc(cr, 32 + sx * 17, 13, 8, deg(sx < 0 ? 150 : 240), deg(sx < 0 ? 300 : 30));
        cairo_close_path(cr);
        fill_outlined(cr, pal::red, 2.6);
    }
    outlined_circle(cr, 32, 35, 24, pal::red);
    cairo_new_path(cr);
    circle_path(cr, 32, 35, 18.5);
    fill_radial(cr, 28, 30, 22, {{0.0, pal::white}, {1.0, hex(0xe3eef5)}}, true);
    stroke_outline(cr, 2);
    cairo_new_path(cr);
    for (int i = 0; i < 12; ++i) {
        double a = i * kPi / 6;
        double r0 = i % 3 ? 15.5 : 13.5;
        cairo_move_to(cr, 32 + r0 * std::cos(a), 35 + r0 * std::sin(a));
        cairo_line_to(cr, 32 + 17 * std::cos(a), 35 + 17 * std::sin(a));
    }
    stroke_outline(cr, 1.4);
    cairo_new_path(cr);
    cairo_move_to(cr, 32, 35);
    cairo_line_to(cr, 32, 23);
    cairo_move_to(cr, 32, 35);
    cairo_line_to(cr, 41, 39);
    stroke_outline(cr, 2.8);
    outlined_circle(cr, 32, 35, 2.2, pal::red, 1.2);
    gloss(cr, 22, 22, 5, 2.5, 0.55);
}

void icon_roulette(cairo_t* cr, double, double) {
    const Rgba sectors[] = {pal::red, pal::gold, pal::green, pal::blue};
    cairo_new_path(cr);
    circle_path(cr, 32, 34, 28);
    fill_outlined(cr, pal::wood);
    for (int i = 0; i < 8; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, 32, 34);
        cairo_arc(cr, 32, 34, 23, deg(i * 45.0 - 90), deg((i + 1) * 45.0 - 90));
        cairo_close_path(cr);
        set_source(cr, sectors[i % 4]);
        cairo_fill_preserve(cr);
        stroke_outline(cr, 1.5);
    }
    cairo_new_path(cr);
    circle_path(cr, 32, 34, 23);
    stroke_outline(cr, 2);
    gloss(cr, 24, 24, 9, 5, 0.45);
    outlined_circle(cr, 32, 34, 5, pal::gold, 2.2);
    cairo_new_path(cr);
    polygon_path(cr, {{25, 2}, {39, 2}, {32, 14}});
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fill_outlined(cr, pal::white, 2.6);
}

void icon_scratch(cairo_t* cr, double, double) {
    cairo_new_path(cr);
    rounded_rect_path(cr, 4, 10, 52, 40, 6);
    fill_vertical(cr, 10, 50, hex(0xffd54f), 0.3, 0.15, true);
    stroke_outline(cr);
    // The silver cover, scratched open in a wavy band that shows a star underneath.
    cairo_new_path(cr);
    rounded_rect_path(cr, 10, 16, 40, 28, 4);
    fill_linear(cr, 10, 16, 50, 44, {{0.0, hex(0xeceff1)}, {0.5, hex(0xb0bec5)}, {1.0, hex(0x90a4ae)}}, true);
    stroke_outline(cr, 1.8);
    cairo_new_path(cr);
    cairo_move_to(cr, 12, 36);
    cairo_curve_to(cr, 20, 22, 24, 40, 32, 27);
    cairo_curve_to(cr, 38, 18, 42, 32, 48, 22);
    stroke_outline(cr, 9, hex(0xfff8e1));
    cairo_new_path(cr);
    star_path(cr, 30, 30, 7, 3, 5);
    fill_outlined(cr, pal::gold, 1.6);
    // The coin doing the scratching.
    outlined_circle(cr, 50, 50, 11, pal::gold_deep);
    cairo_new_path(cr);
    circle_path(cr, 50, 50, 7);
    stroke_outline(cr, 1.6, darken(pal::gold_deep, 0.3));
    gloss(cr, 46, 46, 3.5, 2, 0.7);
}

void icon_calendar(cairo_t* cr, double, double) {
    cairo_new_path(cr);
    rounded_rect_path(cr, 7, 11, 50, 48, 6);
    fill_outlined(cr, pal::white, kOutline, 0.08);
    cairo_new_path(cr);
    cairo_move_to(cr, 7, 25);
    cairo_line_to(cr, 7, 17);
    cairo_arc(cr, 13, 17, 6, kPi, 3 * kPi / 2);
    cairo_arc(cr, 51, 17, 6, -kPi / 2, 0);
    cairo_line_to(cr, 57, 25);
    cairo_close_path(cr);
    fill_outlined(cr, pal::red);
    for (double x : {20.0, 44.0}) {
        cairo_new_path(cr);
        rounded_rect_path(cr, x - 2.5, 5, 5, 12, 2.5);
        fill_outlined(cr, hex(0xb0bec5), 2);
    }
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            cairo_new_path(cr);
            rounded_rect_path(cr, 12 + c * 10.5, 29 + r * 9.5, 7.5, 6.5, 1.5);
            set_source(cr, (r == 1 && c == 2) ? pal::leaf : hex(0xcfd8dc));
            cairo_fill(cr);
        }
    cairo_new_path(cr);
    cairo_move_to(cr, 32, 41);
    cairo_line_to(cr, 35, 44);
    cairo_line_to(cr, 41, 36);
    outlined_line(cr, 2.5, pal::white, 1.4);
}

void icon_mission(cairo_t* cr, double, double) {
    cairo_new_path(cr);
    rounded_rect_path(cr, 9, 7, 46, 54, 6);
    fill_outlined(cr, pal::wood_light);
    cairo_new_path(cr);
    rounded_rect_path(cr, 14, 14, 36, 42, 2);
    fill_outlined(cr, pal::white, 2, 0.05);
    cairo_new_path(cr);
    rounded_rect_path(cr, 22, 3, 20, 10, 3);
    fill_outlined(cr, hex(0xb0bec5), 2.4);
    for (int i = 0; i < 3; ++i) {
        double y = 24 + i * 10.5;
        cairo_new_path(cr);
        rounded_rect_path(cr, 18, y - 3.5, 7, 7, 1.5);
        fill_outlined(cr, i < 2 ? pal::leaf : pal::white, 1.5);
        cairo_new_path(cr);
        cairo_move_to(cr, 29, y);
        cairo_line_to(cr, 45, y);
        stroke_outline(cr, 2.4, hex(0x90a4ae));
        if (i < 2) {
            cairo_new_path(cr);
            cairo_move_to(cr, 18, y - 2);
            cairo_line_to(cr, 21.5, y + 2);
            cairo_line_to(cr, 28, y - 7);
            outlined_line(cr, 2.4, pal::white, 1.3);
        }
    }
}

void icon_coupon(cairo_t* cr, double, double) {
    inset_icon(cr, 0.94);
    const Rgba pink = hex(0xec407a);
    cairo_save(cr);
    cairo_translate(cr, 32, 32);
    cairo_rotate(cr, deg(-20));
    cairo_translate(cr, -32, -32);
    cairo_new_path(cr);
    cairo_move_to(cr, 3, 32);
    cairo_line_to(cr, 17, 15);
    cairo_line_to(cr, 59, 15);
    cairo_line_to(cr, 59, 49);
    cairo_line_to(cr, 17, 49);
    cairo_close_path(cr);
    circle_path(cr, 15, 32, 4);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fill_outlined(cr, pink);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    double dash[] = {3.5, 2.5};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_new_path(cr);
    rounded_rect_path(cr, 24, 19, 31, 26, 3);
    stroke_outline(cr, 1.8, with_alpha(pal::white, 0.9));
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_new_path(cr);
    star_path(cr, 39.5, 32, 8, 3.5, 5);
    fill_outlined(cr, pal::gold, 1.6);
    gloss_band(cr, 20, 17, 36, 6, 3, 0.45);
    cairo_restore(cr);
}

void icon_inventory(cairo_t* cr, double, double) {
    const Rgba bag = hex(0x8d6e63);
    cairo_new_path(cr);
    cairo_arc(cr, 32, 15, 9, kPi, 2 * kPi);
    outlined_line(cr, 3.5, darken(bag, 0.3), 2.4);
    cairo_new_path(cr);
    rounded_rect_path(cr, 10, 14, 44, 46, 12);
    fill_outlined(cr, bag);
    cairo_new_path(cr);
    cairo_move_to(cr, 10, 32);
    cairo_line_to(cr, 10, 26);
    cairo_arc(cr, 22, 26, 12, kPi, 3 * kPi / 2);
    cairo_arc(cr, 42, 26, 12, -kPi / 2, 0);
    cairo_line_to(cr, 54, 32);
    cairo_curve_to(cr, 44, 36, 20, 36, 10, 32);
    cairo_close_path(cr);
    fill_outlined(cr, darken(bag, 0.2));
    cairo_new_path(cr);
    rounded_rect_path(cr, 18, 40, 28, 16, 5);
    fill_outlined(cr, lighten(bag, 0.2), 2.4);
    cairo_new_path(cr);
    rounded_rect_path(cr, 28, 30, 8, 8, 2);
    fill_outlined(cr, pal::gold, 2);
    gloss(cr, 20, 22, 5, 3, 0.5);
}

void icon_share(cairo_t* cr, double, double) {
    disc_button(cr, 32, 31, 28, pal::green);
    cairo_new_path(cr);
    cairo_move_to(cr, 41, 19);
    cairo_line_to(cr, 22, 30);
    cairo_line_to(cr, 41, 41);
    stroke_outline(cr, 3.5, pal::white);
    for (auto [x, y] : {std::array{41.0, 19.0}, std::array{22.0, 30.0}, std::array{41.0, 41.0}})
        outlined_circle(cr, x, y, 6, pal::white, 2.2);
}

void icon_leaderboard(cairo_t* cr, double, double) {
    struct Step {
        double x, y;
        Rgba c;
    };
    const Step steps[] = {{5, 34, hex(0xcfd8dc)}, {43, 41, hex(0xd7894a)}, {23, 22, pal::gold}};
    for (const Step& s : steps) {
        cairo_new_path(cr);
        rounded_rect_path(cr, s.x, s.y, 18, 60 - s.y, 3);
        fill_outlined(cr, s.c);
        gloss_band(cr, s.x + 3, s.y + 2.5, 12, 5, 2, 0.5);
    }
    cairo_new_path(cr);
    star_path(cr, 32, 12, 10, 4.5, 5);
    fill_outlined(cr, pal::gold, 2.4);
    for (const Step& s : steps) {
        cairo_new_path(cr);
        circle_path(cr, s.x + 9, s.y + 14, 3);
        set_source(cr, darken(s.c, 0.3));
        cairo_fill(cr);
    }
}

void icon_cloud(cairo_t* cr, double, double) {
    const Circle puffs[] = {{20, 38, 12}, {33, 29, 15}, {46, 37, 12}, {32, 44, 10}, {15, 45, 7}, {50, 45, 7}};
    blob_of_circles(cr, puffs, 6, pal::white, hex(0xbbdefb));
    cairo_new_path(cr);
    polygon_path(cr, {{32, 24}, {41, 34}, {36, 34}, {36, 44}, {28, 44}, {28, 34}, {23, 34}});
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fill_outlined(cr, pal::water, 2);
    gloss(cr, 27, 22, 6, 3, 0.8);
}

void icon_review(cairo_t* cr, double, double) {
    cairo_new_path(cr);
    heart_path(cr, 30, 34, 24);
    fill_radial(cr, 22, 24, 36, {{0.0, hex(0xff8a80)}, {0.5, pal::red}, {1.0, darken(pal::red, 0.3)}}, true);
    stroke_outline(cr);
    gloss(cr, 19, 24, 6, 4, 0.7);
    cairo_new_path(cr);
    star_path(cr, 49, 16, 12, 5.5, 5);
    fill_outlined(cr, pal::gold, 2.6);
}

void icon_check(cairo_t* cr, double, double) {
    cairo_new_path(cr);
    cairo_move_to(cr, 10, 34);
    cairo_line_to(cr, 25, 49);
    cairo_line_to(cr, 54, 15);
    outlined_line(cr, 10, pal::green, 3);
    cairo_new_path(cr);
    cairo_move_to(cr, 12, 32);
    cairo_line_to(cr, 25, 45);
    cairo_move_to(cr, 31, 37);
    cairo_line_to(cr, 50, 15);
    stroke_outline(cr, 2.5, with_alpha(lighten(pal::green, 0.5), 0.9));
}

void icon_info(cairo_t* cr, double, double) {
    disc_button(cr, 32, 31, 28, pal::blue);
    outlined_circle(cr, 32, 17, 4.5, pal::white, 2);
    cairo_new_path(cr);
    rounded_rect_path(cr, 28, 25, 8, 21, 2.5);
    fill_outlined(cr, pal::white, 2);
}

}  // namespace

// ---- Badges, gauges, switches and effects (drawn at their own size) ---------------------

namespace {

void paint_badge(cairo_t* cr, double w, double h) {
    double cx = w / 2, cy = h / 2, r = w / 2 - 2.5;
    cairo_new_path(cr);
    circle_path(cr, cx, cy, r);
    fill_radial(cr, cx - r * 0.35, cy - r * 0.4, r * 1.6,
                {{0.0, hex(0xff6e6e)}, {0.55, pal::red}, {1.0, darken(pal::red, 0.3)}}, true);
    stroke_outline(cr, 2.5);
    cairo_new_path(cr);
    circle_path(cr, cx, cy, r - 2.2);
    stroke_outline(cr, 1.6, with_alpha(pal::white, 0.9));
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - r * 0.5);
    cairo_line_to(cr, cx, cy + r * 0.12);
    stroke_outline(cr, 4.2, pal::white);
    cairo_new_path(cr);
    circle_path(cr, cx, cy + r * 0.47, 2.3);
    set_source(cr, pal::white);
    cairo_fill(cr);
}

void paint_new(cairo_t* cr, double, double) {
    // A ribbon with forked tails and an "N" on it.
    for (double sx : {-1.0, 1.0}) {
        cairo_new_path(cr);
        double x = 24 + sx * 13;
        polygon_path(cr, {{x - 6, 22}, {x + 6, 22}, {x + 6 + sx * 2, 40}, {x, 35}, {x - 6 + sx * 2, 40}});
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        fill_outlined(cr, darken(pal::red, 0.3), 2.4);
    }
    cairo_new_path(cr);
    rounded_rect_path(cr, 6, 9, 36, 26, 6);
    fill_vertical(cr, 9, 35, hex(0xff5252), 0.25, 0.2, true);
    stroke_outline(cr, 2.6);
    gloss_band(cr, 10, 11.5, 28, 7, 4, 0.5);
    cairo_new_path(cr);
    polygon_path(cr, {{16, 30}, {16, 14}, {20.5, 14}, {27.5, 23.5}, {27.5, 14}, {32, 14},
                      {32, 30}, {27.5, 30}, {20.5, 20.5}, {20.5, 30}});
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    set_source(cr, pal::white);
    cairo_fill_preserve(cr);
    stroke_outline(cr, 1.4);
}

void paint_gauge_frame(cairo_t* cr, double w, double h) {
    // A gold-trimmed wooden ring; the centre stays clear for the gauge under it.
    cairo_new_path(cr);
    rounded_rect_path(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
    rounded_rect_path(cr, 12, 11, w - 24, h - 22, (h - 22) / 2);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fill_vertical(cr, 2, h - 2, pal::wood, 0.3, 0.35, true);
    stroke_outline(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_new_path(cr);
    rounded_rect_path(cr, 7, 6.5, w - 14, h - 13, (h - 13) / 2);
    stroke_outline(cr, 2.4, pal::gold);
    cairo_new_path(cr);
    cairo_move_to(cr, 30, 4.5);
    cairo_line_to(cr, w - 30, 4.5);
    stroke_outline(cr, 1.2, with_alpha(pal::white, 0.5));
    // Leaves lying along the bands at both ends, a brass knob at each end, a gem on top.
    for (double sx : {-1.0, 1.0}) {
        double cx = sx < 0 ? 12 : w - 12;
        for (double sy : {-1.0, 1.0}) {
            cairo_save(cr);
            cairo_translate(cr, cx - sx * 14, h / 2 + sy * 19);
            cairo_rotate(cr, deg(-sx * sy * 12));
            cairo_new_path(cr);
            ellipse_path(cr, 0, 0, 11, 4.2);
            fill_outlined(cr, sy < 0 ? pal::leaf : pal::leaf_light, 2);
            cairo_new_path(cr);
            cairo_move_to(cr, -8, 0);
            cairo_line_to(cr, 8, 0);
            stroke_outline(cr, 1, pal::leaf_dark);
            cairo_restore(cr);
        }
        outlined_circle(cr, cx, h / 2, 8, pal::gold);
        gloss(cr, cx - 2, h / 2 - 3, 3.2, 1.8, 0.8);
    }
    cairo_new_path(cr);
    regular_polygon_path(cr, w / 2, 6, 7, 4);
    fill_outlined(cr, pal::sam, 2.4);
    gloss(cr, w / 2 - 1.5, 4, 2.2, 1.3, 0.9);
}

void paint_level_plate(cairo_t* cr, double w, double h) {
    cairo_new_path(cr);
    rounded_rect_path(cr, 3, 7, w - 6, h - 9, 10);
    set_source(cr, pal::wood_dark);
    cairo_fill_preserve(cr);
    stroke_outline(cr);
    cairo_new_path(cr);
    rounded_rect_path(cr, 3, 3, w - 6, h - 10, 10);
    fill_vertical(cr, 3, h - 7, pal::wood_light, 0.25, 0.15, true);
    stroke_outline(cr);
    // Grain lines and nails.
    cairo_new_path(cr);
    cairo_move_to(cr, 22, 14);
    cairo_curve_to(cr, 50, 12, 80, 17, 116, 13);
    cairo_move_to(cr, 28, 31);
    cairo_curve_to(cr, 60, 33, 90, 29, 112, 32);
    stroke_outline(cr, 1.3, with_alpha(pal::wood_dark, 0.5));
    for (double x : {12.0, w - 12}) {
        outlined_circle(cr, x, h / 2 - 2, 3, hex(0xb0bec5), 1.6);
        gloss(cr, x - 1, h / 2 - 3, 1.2, 0.8, 0.9);
    }
    gloss_band(cr, 14, 5.5, w - 28, 8, 4, 0.35);
}

void paint_lucky_bubble(cairo_t* cr, double w, double h) {
    double cx = w / 2, cy = h / 2, r = w / 2 - 3;
    cairo_new_path(cr);
    circle_path(cr, cx, cy, r);
    fill_radial(cr, cx, cy, r,
                {{0.0, hex(0xe1f5fe, 0.08)}, {0.72, hex(0xb3e5fc, 0.22)}, {0.92, hex(0x81d4fa, 0.55)},
                 {1.0, hex(0xe1bee7, 0.8)}});
    // Rainbow sheen around the rim.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    for (int i = 0; i < 6; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, r - 3, deg(i * 60.0 + 10), deg(i * 60.0 + 50));
        set_source(cr, hsv(i * 60.0 + 180, 0.45, 1.0, 0.45));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    circle_path(cr, cx, cy, r);
    stroke_outline(cr, 2.2, hex(0x4fc3f7, 0.9));
    cairo_save(cr);
    cairo_translate(cr, cx - r * 0.42, cy - r * 0.45);
    cairo_rotate(cr, deg(-40));
    gloss(cr, 0, 0, r * 0.32, r * 0.16, 0.95);
    cairo_restore(cr);
    gloss(cr, cx + r * 0.5, cy + r * 0.5, r * 0.09, r * 0.09, 0.8);
    cairo_new_path(cr);
    star_path(cr, cx + r * 0.55, cy - r * 0.55, 7, 1.8, 4);
    set_source(cr, pal::white);
    cairo_fill(cr);
}

void paint_lucky_ring(cairo_t* cr, double w, double h) {
    double cx = w / 2, cy = h / 2, ro = w / 2 - 2.5, ri = ro - 12;
    cairo_new_path(cr);
    circle_path(cr, cx, cy, ro);
    circle_path(cr, cx, cy, ri);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fill_linear(cr, cx - ro, cy - ro, cx + ro, cy + ro,
                {{0.0, hex(0xfff59d)}, {0.45, pal::gold}, {1.0, hex(0xff8f00)}}, true);
    stroke_outline(cr, 2.5);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, (ro + ri) / 2, deg(195), deg(260));
    stroke_outline(cr, 3, with_alpha(pal::white, 0.7));
}

void paint_toast(cairo_t* cr, double w, double h) {
    cairo_new_path(cr);
    rounded_rect_path(cr, 1, 1, w - 2, h - 2, 22);
    fill_linear(cr, 0, 0, 0, h, {{0.0, hex(0x3b2b21, 0.86)}, {1.0, hex(0x1a110c, 0.9)}}, true);
    stroke_outline(cr, 2, with_alpha(pal::outline, 0.9));
    cairo_new_path(cr);
    rounded_rect_path(cr, 4, 4, w - 8, h - 8, 19);
    stroke_outline(cr, 1.5, with_alpha(pal::gold, 0.35));
    gloss_band(cr, 20, 6, w - 40, h * 0.3, 10, 0.12);
}

void paint_loading_axe(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    cairo_scale(cr, w / 64, h / 64);
    small_axe(cr, 35, hex(0xc62828), hex(0xe0e0e0), kOutline * 64 / w);
    cairo_restore(cr);
}

void paint_shadow(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, w / 2, h / 2);
    cairo_new_path(cr);
    circle_path(cr, 0, 0, 1);
    fill_radial(cr, 0, 0, 1, {{0.0, hex(0x000000, 0.45)}, {0.6, hex(0x000000, 0.25)}, {1.0, hex(0x000000, 0)}});
    cairo_restore(cr);
}

void paint_sparkle(cairo_t* cr, double w, double h) {
    double cx = w / 2, cy = h / 2;
    glow(cr, cx, cy, w * 0.45, hex(0xfff59d, 0.75));
    cairo_new_path(cr);
    star_path(cr, cx, cy, w * 0.46, w * 0.09, 4);
    fill_radial(cr, cx, cy, w * 0.46, {{0.0, pal::white}, {0.5, hex(0xfffde7)}, {1.0, hex(0xffe082)}});
    cairo_new_path(cr);
    star_path(cr, cx, cy, w * 0.22, w * 0.05, 4, 45);
    set_source(cr, with_alpha(pal::white, 0.9));
    cairo_fill(cr);
}

void paint_coin_burst(cairo_t* cr, double w, double h) {
    double cx = w / 2, cy = h / 2, r = w / 2;
    // Rays of light, a glow and a ring of small coins and sparkles.
    cairo_new_path(cr);
    for (int i = 0; i < 16; ++i) {
        double a = i * 2 * kPi / 16;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + r * std::cos(a - 0.09), cy + r * std::sin(a - 0.09));
        cairo_line_to(cr, cx + r * std::cos(a + 0.09), cy + r * std::sin(a + 0.09));
        cairo_close_path(cr);
    }
    fill_radial(cr, cx, cy, r, {{0.0, hex(0xfff59d, 0.9)}, {0.6, hex(0xffc107, 0.45)}, {1.0, hex(0xffc107, 0)}});
    glow(cr, cx, cy, r * 0.55, hex(0xffffff, 0.8));
    for (int i = 0; i < 6; ++i) {
        double a = deg(i * 60.0 + 30);
        double x = cx + r * 0.66 * std::cos(a), y = cy + r * 0.66 * std::sin(a);
        if (i % 2) {
            cairo_new_path(cr);
            star_path(cr, x, y, 7, 1.8, 4);
            set_source(cr, pal::white);
            cairo_fill(cr);
        } else {
            outlined_circle(cr, x, y, 6.5, pal::gold, 2);
            gloss(cr, x - 1.8, y - 2, 2.2, 1.2, 0.9);
        }
    }
}

void paint_skill_switch(cairo_t* cr, double w, double h, bool on) {
    // A dark track keeps the green or grey "AUTO" label readable over it; "on" lights
    // the track's lamps and the knob in green.
    double tx = 6, ty = 6, tw = w - 12, th = h - 12, r = th / 2;
    if (on) glow(cr, w / 2, h / 2, w * 0.5, hex(0x76ff03, 0.3));
    cairo_new_path(cr);
    rounded_rect_path(cr, tx, ty, tw, th, r);
    Rgba track = on ? hex(0x1f6b2a) : hex(0x5a5a5a);
    fill_vertical(cr, ty, ty + th, track, 0.05, 0.25, true);
    stroke_outline(cr);
    cairo_save(cr);
    cairo_new_path(cr);
    rounded_rect_path(cr, tx, ty, tw, th, r);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, w, ty + th * 0.5);
    fill_linear(cr, 0, ty, 0, ty + th * 0.5, {{0.0, hex(0x000000, 0.35)}, {1.0, hex(0x000000, 0)}});
    cairo_restore(cr);
    double kr = r + 3;
    double kx = on ? w - 3 - kr : 3 + kr, ky = h / 2;
    for (int i = 0; i < 3; ++i) {
        double x = on ? tx + r + i * 9 : tx + tw - r - i * 9;
        if (on) glow(cr, x, ky, 6, hex(0xccff90, 0.9));
        outlined_circle(cr, x, ky, 2.4, on ? hex(0xeeff41) : hex(0x8a8a8a), 1);
    }
    cairo_new_path(cr);
    circle_path(cr, kx + 0.5, ky + 2, kr);
    set_source(cr, with_alpha(pal::outline, 0.35));
    cairo_fill(cr);
    Rgba knob = on ? hex(0x76d13b) : hex(0xd6d6d6);
    cairo_new_path(cr);
    circle_path(cr, kx, ky, kr);
    fill_radial(cr, kx - kr * 0.35, ky - kr * 0.4, kr * 1.7,
                {{0.0, lighten(knob, 0.6)}, {0.55, knob}, {1.0, darken(knob, 0.25)}}, true);
    stroke_outline(cr);
    gloss(cr, kx - kr * 0.2, ky - kr * 0.5, kr * 0.5, kr * 0.25, 0.85);
}

void paint_skill_on(cairo_t* cr, double w, double h) { paint_skill_switch(cr, w, h, true); }
void paint_skill_off(cairo_t* cr, double w, double h) { paint_skill_switch(cr, w, h, false); }

void eye_button(cairo_t* cr, bool open) {
    disc_button(cr, 32, 31, 28, pal::orange);
    cairo_new_path(cr);
    cairo_move_to(cr, 12, 31);
    cairo_curve_to(cr, 22, 17, 42, 17, 52, 31);
    cairo_curve_to(cr, 42, 45, 22, 45, 12, 31);
    cairo_close_path(cr);
    fill_outlined(cr, open ? pal::white : hex(0xe0e0e0), 2.6, 0.05);
    outlined_circle(cr, 32, 31, 8, open ? pal::water : hex(0x90a4ae), 2);
    cairo_new_path(cr);
    circle_path(cr, 32, 31, 3.8);
    set_source(cr, pal::outline);
    cairo_fill(cr);
    cairo_new_path(cr);
    circle_path(cr, 34.5, 28.5, 1.6);
    set_source(cr, pal::white);
    cairo_fill(cr);
    if (!open) {
        // Struck through: the interface is being hidden.
        cairo_new_path(cr);
        cairo_move_to(cr, 16, 15);
        cairo_line_to(cr, 48, 47);
        outlined_line(cr, 5, pal::white, 2.4);
    }
}

// The button that hides the interface shows a closed eye; the one that brings it back
// shows an open eye.
void paint_simple_hide(cairo_t* cr, double, double) { eye_button(cr, false); }
void paint_simple_show(cairo_t* cr, double, double) { eye_button(cr, true); }

}  // namespace

// ---- Title art and the desktop icon -------------------------------------------------------

namespace {

// Bold lettering centred on cx: a drop shadow, a thick outline, a gradient face and a
// gloss over its upper half. Shrinks to fit max_w.
void title_text(cairo_t* cr, const char* text, double cx, double baseline, double size,
                double max_w, Rgba top, Rgba bottom) {
    cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    if (e.width > max_w && e.width > 0) {
        size *= max_w / e.width;
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, text, &e);
    }
    double x = cx - (e.x_bearing + e.width / 2);
    double y_top = baseline + e.y_bearing, y_bot = baseline + e.y_bearing + e.height;
    cairo_new_path(cr);
    cairo_move_to(cr, x + size * 0.04, baseline + size * 0.07);
    cairo_text_path(cr, text);
    stroke_outline(cr, size * 0.16, with_alpha(pal::outline, 0.35), true);
    set_source(cr, with_alpha(pal::outline, 0.35));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x, baseline);
    cairo_text_path(cr, text);
    stroke_outline(cr, size * 0.16, pal::outline, true);
    fill_linear(cr, 0, y_top, 0, y_bot, {{0.0, top}, {1.0, bottom}}, true);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, x + e.x_bearing - 4, y_top - 4, e.width + 8, (y_bot - y_top) * 0.45 + 4);
    set_source(cr, with_alpha(pal::white, 0.35));
    cairo_fill(cr);
    cairo_restore(cr);
}

void leaf_tuft(cairo_t* cr, double cx, double cy, double s) {
    const Circle puffs[] = {{cx, cy, 26 * s}, {cx - 26 * s, cy + 10 * s, 18 * s},
                            {cx + 26 * s, cy + 8 * s, 19 * s}, {cx + 6 * s, cy - 18 * s, 17 * s}};
    blob_of_circles(cr, puffs, 4, lighten(pal::leaf, 0.3), pal::leaf_dark, kOutline * 1.3);
    gloss(cr, cx - 6 * s, cy - 14 * s, 10 * s, 5 * s, 0.5);
}

void paint_logo(cairo_t* cr, double w, double) {
    // A wooden sign with leaves on its corners and an axe bitten into its top edge.
    cairo_save(cr);
    cairo_translate(cr, 566, -6);
    cairo_scale(cr, 2.3, 2.3);
    small_axe(cr, 18, pal::wood_light, hex(0xcfd8dc), kOutline * 1.4 / 2.3);
    cairo_restore(cr);
    const double x = 40, y = 46, pw = w - 80, ph = 176;
    soft_shadow(cr, x, y + 12, pw, ph, 44, 8, 0.4);
    cairo_new_path(cr);
    rounded_rect_path(cr, x, y + 10, pw, ph, 44);
    set_source(cr, pal::wood_dark);
    cairo_fill_preserve(cr);
    stroke_outline(cr, kOutline * 1.5);
    cairo_new_path(cr);
    rounded_rect_path(cr, x, y, pw, ph, 44);
    fill_vertical(cr, y, y + ph, pal::wood, 0.3, 0.15, true);
    stroke_outline(cr, kOutline * 1.5);
    cairo_new_path(cr);
    cairo_move_to(cr, x + 30, y + ph * 0.5);
    cairo_line_to(cr, x + pw - 30, y + ph * 0.5);
    stroke_outline(cr, 2.5, with_alpha(pal::wood_dark, 0.55));
    Rng rng("ui/logo");
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i) {
        double gy = y + rng.range(18, ph - 18), gx = x + rng.range(50, pw - 160);
        cairo_move_to(cr, gx, gy);
        cairo_curve_to(cr, gx + 30, gy - 3, gx + 70, gy + 3, gx + rng.range(90, 140), gy);
    }
    stroke_outline(cr, 1.6, with_alpha(pal::wood_dark, 0.35));
    gloss_band(cr, x + 40, y + 8, pw - 80, 30, 14, 0.25);
    for (double nx : {x + 26, x + pw - 26}) {
        outlined_circle(cr, nx, y + ph / 2, 6, hex(0xb0bec5), 2);
        gloss(cr, nx - 2, y + ph / 2 - 2, 2.4, 1.4, 0.8);
    }
    leaf_tuft(cr, x + 22, y + 6, 1.0);
    leaf_tuft(cr, x + pw - 30, y + ph + 2, 0.85);
    title_text(cr, "Timberline", w / 2, y + 92, 96, pw - 90, hex(0xfff8e1), pal::gold);
    title_text(cr, "Rush", w / 2 + 10, y + 168, 92, pw * 0.5, pal::fire_glow, pal::fire_deep);
}

void paint_app_icon(cairo_t* cr, double w, double h) {
    const double o = 10;
    cairo_new_path(cr);
    rounded_rect_path(cr, 12, 12, w - 24, h - 24, 104);
    fill_radial(cr, w * 0.3, h * 0.25, w * 0.95,
                {{0.0, hex(0xa5d66b)}, {0.45, pal::leaf}, {1.0, pal::leaf_dark}}, true);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // Soft sun rays behind the log.
    cairo_new_path(cr);
    for (int i = 0; i < 12; ++i) {
        double a = i * 2 * kPi / 12;
        cairo_move_to(cr, w / 2, h * 0.45);
        cairo_line_to(cr, w / 2 + w * std::cos(a - 0.12), h * 0.45 + w * std::sin(a - 0.12));
        cairo_line_to(cr, w / 2 + w * std::cos(a + 0.12), h * 0.45 + w * std::sin(a + 0.12));
        cairo_close_path(cr);
    }
    set_source(cr, with_alpha(pal::white, 0.09));
    cairo_fill(cr);
    cairo_new_path(cr);
    ellipse_path(cr, w / 2, 420, 200, 36);
    set_source(cr, with_alpha(pal::outline, 0.3));
    cairo_fill(cr);
    cairo_restore(cr);
    stroke_outline(cr, o);
    cairo_new_path(cr);
    rounded_rect_path(cr, 24, 24, w - 48, h - 48, 92);
    stroke_outline(cr, 4, with_alpha(pal::white, 0.3));

    // The axe, head buried in the top of the log.
    cairo_save(cr);
    cairo_translate(cr, 240, 196);
    cairo_scale(cr, 5.2, 5.2);
    cairo_translate(cr, -32, -32);
    small_axe(cr, 160, hex(0xc98a4b), hex(0xdfe6ea), o / 5.2);
    cairo_restore(cr);

    // The log: bark side with the cut face on the right.
    const double lx0 = 96, lx1 = 372, ly0 = 280, ly1 = 410, ry = (ly1 - ly0) / 2, rx = 38;
    cairo_new_path(cr);
    cairo_move_to(cr, lx1, ly0);
    cairo_line_to(cr, lx0, ly0);
    cairo_save(cr);
    cairo_translate(cr, lx0, ly0 + ry);
    cairo_scale(cr, rx, ry);
    cairo_arc_negative(cr, 0, 0, 1, -kPi / 2, kPi / 2);
    cairo_restore(cr);
    cairo_line_to(cr, lx1, ly1);
    cairo_close_path(cr);
    fill_vertical(cr, ly0, ly1, pal::wood, 0.25, 0.3, true);
    stroke_outline(cr, o);
    cairo_new_path(cr);
    for (double y : {306.0, 336.0, 368.0, 392.0}) {
        cairo_move_to(cr, lx0 + 20, y);
        cairo_curve_to(cr, 180, y - 4, 260, y + 5, lx1 - 30, y);
    }
    stroke_outline(cr, 4, with_alpha(pal::wood_dark, 0.7));
    // The slit where the blade went in.
    cairo_new_path(cr);
    cairo_move_to(cr, 196, ly0 + 2);
    cairo_line_to(cr, 262, ly0 + 2);
    stroke_outline(cr, 8);
    cairo_new_path(cr);
    ellipse_path(cr, lx1, ly0 + ry, rx + 6, ry);
    fill_outlined(cr, pal::wood_light, o);
    cairo_new_path(cr);
    ellipse_path(cr, lx1, ly0 + ry, rx - 4, ry - 11);
    fill_radial(cr, lx1 - 10, ly0 + ry - 14, ry, {{0.0, hex(0xf7dca6)}, {1.0, hex(0xd9a55e)}});
    for (double k : {0.7, 0.42, 0.16}) {
        cairo_new_path(cr);
        ellipse_path(cr, lx1, ly0 + ry, (rx - 4) * k, (ry - 11) * k);
        stroke_outline(cr, 3.5, hex(0xa8703a));
    }
    // Chips flying off.
    for (auto [cx, cy, a] : {std::array{312.0, 250.0, 20.0}, std::array{346.0, 214.0, -30.0},
                             std::array{150.0, 240.0, 40.0}}) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, deg(a));
        cairo_new_path(cr);
        rounded_rect_path(cr, -14, -7, 28, 14, 4);
        fill_outlined(cr, hex(0xe9c088), 6);
        cairo_restore(cr);
    }
    gloss(cr, 150, 90, 90, 36, 0.25);
}

}  // namespace

// ---- The family -----------------------------------------------------------------------------

namespace {

struct FixedEntry {
    std::string_view name;
    int w, h;        // natural size in canvas units
    double dw, dh;   // the box the painter draws in
    Painter paint;
};

constexpr FixedEntry icon(std::string_view name, Painter p, int size = 64) {
    return {name, size, size, 64, 64, p};
}
constexpr FixedEntry sprite(std::string_view name, int w, int h, Painter p) {
    return {name, w, h, double(w), double(h), p};
}

constexpr FixedEntry kFixed[] = {
    icon("icon/wood", icon_wood),
    icon("icon/sam", icon_sam),
    icon("icon/plus", icon_plus, 48),
    icon("icon/ticket", icon_ticket),
    icon("icon/protect_ticket", icon_protect_ticket),
    icon("icon/bbong", icon_bbong),
    icon("icon/auto", icon_auto),
    icon("icon/helper", icon_helper),
    icon("icon/saw", icon_saw),
    icon("icon/bill", icon_bill),
    icon("icon/upgrade", icon_upgrade),
    icon("icon/skill", icon_skill),
    icon("icon/axe", icon_axe),
    icon("icon/store", icon_store),
    icon("icon/achieve", icon_achieve),
    icon("icon/dungeon", icon_dungeon),
    icon("icon/tower", icon_tower),
    icon("icon/world", icon_world),
    icon("icon/earth", icon_earth),
    icon("icon/water", icon_water),
    icon("icon/fire", icon_fire),
    icon("icon/home", icon_home),
    icon("icon/close", icon_close, 56),
    icon("icon/arrow_left", icon_arrow_left),
    icon("icon/arrow_right", icon_arrow_right),
    icon("icon/lock", icon_lock),
    icon("icon/sound_on", icon_sound_on),
    icon("icon/sound_off", icon_sound_off),
    icon("icon/music_on", icon_music_on),
    icon("icon/music_off", icon_music_off),
    icon("icon/settings", icon_settings),
    icon("icon/gift", icon_gift),
    icon("icon/ad", icon_ad),
    icon("icon/star", icon_star),
    icon("icon/critical", icon_critical),
    icon("icon/muscle", icon_muscle),
    icon("icon/speed", icon_speed),
    icon("icon/clock", icon_clock),
    icon("icon/roulette", icon_roulette),
    icon("icon/scratch", icon_scratch),
    icon("icon/calendar", icon_calendar),
    icon("icon/mission", icon_mission),
    icon("icon/coupon", icon_coupon),
    icon("icon/inventory", icon_inventory),
    icon("icon/share", icon_share),
    icon("icon/leaderboard", icon_leaderboard),
    icon("icon/cloud", icon_cloud),
    icon("icon/review", icon_review),
    icon("icon/check", icon_check),
    icon("icon/info", icon_info),
    sprite("ui/badge", 36, 36, paint_badge),
    sprite("ui/new", 48, 48, paint_new),
    sprite("ui/gauge_frame", 520, 56, paint_gauge_frame),
    sprite("ui/level_plate", 140, 48, paint_level_plate),
    sprite("ui/lucky_bubble", 110, 110, paint_lucky_bubble),
    sprite("ui/lucky_ring", 110, 110, paint_lucky_ring),
    sprite("ui/toast", 600, 80, paint_toast),
    sprite("ui/loading_axe", 80, 80, paint_loading_axe),
    sprite("ui/logo", 720, 260, paint_logo),
    sprite("app_icon", 512, 512, paint_app_icon),
    sprite("skill_on", 96, 44, paint_skill_on),
    sprite("skill_off", 96, 44, paint_skill_off),
    icon("Btn_Simple_Hide", paint_simple_hide),
    icon("Btn_Simple_Show", paint_simple_show),
    sprite("ui/shadow", 200, 60, paint_shadow),
    sprite("ui/sparkle", 48, 48, paint_sparkle),
    sprite("ui/coin_burst", 96, 96, paint_coin_burst),
};

const FixedEntry* find_fixed(std::string_view name) {
    for (const FixedEntry& e : kFixed)
        if (e.name == name) return &e;
    return nullptr;
}

bool interface_size(std::string_view name, SpriteSize& out) {
    if (const FixedEntry* e = find_fixed(name)) {
        out = {e->w, e->h};
        return true;
    }
    if (auto piece = parse_piece_name(name)) {
        out = piece->size;
        return true;
    }
    return false;
}

void interface_paint(std::string_view name, cairo_t* cr, SpriteSize size) {
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (const FixedEntry* e = find_fixed(name)) {
        cairo_scale(cr, size.w / e->dw, size.h / e->dh);
        e->paint(cr, e->dw, e->dh);
    } else if (auto piece = parse_piece_name(name)) {
        find_piece(piece->base)->paint(cr, size.w, size.h);
    }
    cairo_restore(cr);
}

void interface_list(std::vector<std::string>& out) {
    for (const FixedEntry& e : kFixed) out.emplace_back(e.name);
}

}  // namespace

const Family& interface_family() {
    static const Family family{"interface", interface_size, interface_paint, interface_list};
    return family;
}
}  // namespace tr::art
