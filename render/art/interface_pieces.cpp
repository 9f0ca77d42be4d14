// The sized interface pieces ("ui/...@WxH"): panels, cards, buttons, gauge bars, the
// white tint, the selection frame and tabs, each drawn to fill exactly the box asked for.
#include "render/art/interface_parts.h"

#include <cairo.h>

#include <algorithm>

namespace tr::art::interface_detail {
namespace {

// A glossy pressable slab: drop shadow, a darker lip under the face (the bevel), the lit
// face, a gloss band and a highlight spot. Fits the box x, y, w, h.
void slab(cairo_t* cr, double x, double y, double w, double h, double r, Rgba base,
          double outline, double gloss_alpha) {
    // The height splits into face, lip and shadow, so the three always add up to h. For h = 60 the
    // lip is 6, the shadow 3 and the face 51; from h = 80 on the lip and shadow stay at 7 and 4.
    double lip = std::clamp(h * 0.1, 1.0, 7.0);
    double shadow = std::clamp(h * 0.05, 0.5, 4.0);
    double fh = h - lip - shadow;
    // With the lip and shadow at their minimums of 1 and 0.5, this catches slabs up to 3.5 high.
    // They have no room for a bevel and become one flat rounded box.
    if (fh <= 2) {
        outlined_rounded_rect(cr, x, y, w, h, r, base, outline);
        return;
    }
    // The face is shorter than the box the caller worked its radius out from, so the radius is
    // held to half the face height; beyond that the corner arcs would overlap.
    r = std::min(r, fh / 2);
    soft_shadow(cr, x, y + lip + shadow * 0.5, w, fh, r, shadow, 0.35);
    cairo_new_path(cr);
    // The lip is a full copy of the face shape, moved down and darkened. The face painted over it
    // later hides all but the bottom strip, so this has to come first.
    rounded_rect_path(cr, x, y + lip, w, fh, r);
    set_source(cr, darken(base, 0.38));
    cairo_fill_preserve(cr);
    stroke_outline(cr, outline);
    cairo_new_path(cr);
    rounded_rect_path(cr, x, y, w, fh, r);
    fill_vertical(cr, y, y + fh, base, 0.28, 0.12, true);
    stroke_outline(cr, outline);
    // A stroke straddles its path, so about half the outline lies inside the face. This inset
    // starts the gloss clear of it.
    double in = outline * 0.9 + 1;
    gloss_band(cr, x + in + r * 0.2, y + in, w - 2 * in - r * 0.4, fh * 0.42, r * 0.7,
               gloss_alpha);
    if (w > 24 && fh > 16) gloss(cr, x + in + r * 0.55 + 3, y + in + fh * 0.2, 4.5, 2.6, 0.9);
}

// Seven percent of the shorter side, so small pieces get thin lines: 100 x 20 gives 1.4 if
// kOutline allows it. std::clamp needs kOutline to be at least 0.8.
double piece_outline(double w, double h) { return std::clamp(std::min(w, h) * 0.07, 0.8, kOutline); }
double piece_radius(double w, double h, double cap) { return std::min(std::min(w, h) * 0.22, cap); }

void paint_panel(cairo_t* cr, double w, double h) {
    double m = std::min(w, h);
    double sh = std::clamp(m * 0.04, 0.5, 8.0);
    double o = piece_outline(w, h);
    // The body leaves sh free at each side, half of it above and one and a half below, where the
    // shadow falls. At 400 x 300, sh is 8 and the body runs from (8, 4) to (392, 288).
    double x = sh, y = sh * 0.5, pw = w - 2 * sh, ph = h - 2 * sh;
    double r = piece_radius(pw, ph, 26);
    soft_shadow(cr, x, y + sh * 0.5, pw, ph, r, sh, 0.45);
    cairo_new_path(cr);
    rounded_rect_path(cr, x, y, pw, ph, r);
    fill_vertical(cr, y, y + ph, pal::frame, 0.22, 0.2, true);
    stroke_outline(cr, o);
    double f = std::clamp(m * 0.05, 1.5, 10.0);
    // The inner corner is tighter than the outer one so the frame keeps a fairly even width round
    // the bend: r = 26 and f = 10 give 19. The floor at zero covers small panels, where the
    // subtraction could go negative.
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
        // Studs sit d in from both edges of their corner. The second term of the max keeps them
        // 1.6 frame widths in when the corner radius is small; with r = 26 and f = 10, d is 16 and
        // s is 5.
        double s = f * 0.35 + 1.5, d = std::max(r * 0.5, f * 1.6);
        Pt studs[] = {{x + d, y + d}, {x + pw - d, y + d}, {x + d, y + ph - d}, {x + pw - d, y + ph - d}};
        for (const Pt& p : studs) outlined_circle(cr, p.x, p.y, s, pal::gold, std::max(0.8, o * 0.5));
    }
}

void paint_panel_dark(cairo_t* cr, double w, double h) {
    double r = piece_radius(w, h, 18);
    cairo_new_path(cr);
    // Half a unit of inset puts the 1 wide outline exactly inside the box instead of half outside
    // it.
    rounded_rect_path(cr, 0.5, 0.5, w - 1, h - 1, r);
    fill_linear(cr, 0, 0, 0, h, {{0.0, hex(0x3a2a20, 0.62)}, {1.0, hex(0x140d09, 0.72)}}, true);
    stroke_outline(cr, 1.0, with_alpha(pal::outline, 0.8));
    if (w > 8 && h > 8) {
        cairo_new_path(cr);
        // This line lies 1.5 further in than the outer one, so its radius drops by the same 1.5
        // and the two corners stay concentric.
        rounded_rect_path(cr, 2, 2, w - 4, h - 4, std::max(0.0, r - 1.5));
        stroke_outline(cr, 1.0, with_alpha(pal::white, 0.14));
    }
}

void paint_card(cairo_t* cr, double w, double h) {
    double o = std::clamp(std::min(w, h) * 0.05, 0.8, 2.5);
    double lip = std::clamp(h * 0.05, 0.5, 4.0);
    double r = piece_radius(w, h, 14);
    // The height leaves room for the lip and the outline: at 200 x 100, o is 2.5, lip is 4 and ch
    // is 92.25. The lip copy then ends at 97.5 and its outline at 98.75, inside the box.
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
    // The factor comes after the cap, so button corners can reach 30.8 rather than 22.
    double r = piece_radius(w, h, 22) * 1.4;
    // The inset is half the outline plus 0.5, so the stroke's outer edge stays half a unit inside
    // the box.
    slab(cr, o * 0.5 + 0.5, o * 0.5 + 0.5, w - o - 1, h - o - 1, r, base, o, gloss_alpha);
}

// The outline of a button of that size filled white: what a gauge over the button
// (a boost's running share) is clipped to.
void paint_button_mask(cairo_t* cr, double w, double h) {
    // The outline, radius and box repeat the sums in paint_button, so a change to one must be made
    // in the other or the gauge will no longer follow the button's edge. The mask covers the whole
    // box given to slab, including the lip and shadow strips.
    double o = piece_outline(w, h);
    double r = piece_radius(w, h, 22) * 1.4;
    rounded_rect_path(cr, o * 0.5 + 0.5, o * 0.5 + 0.5, w - o - 1, h - o - 1, r);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

void paint_button_green(cairo_t* cr, double w, double h) { paint_button(cr, w, h, pal::green, 0.55); }
void paint_button_orange(cairo_t* cr, double w, double h) { paint_button(cr, w, h, pal::orange, 0.55); }
void paint_button_blue(cairo_t* cr, double w, double h) { paint_button(cr, w, h, pal::blue, 0.55); }
void paint_button_red(cairo_t* cr, double w, double h) { paint_button(cr, w, h, pal::red, 0.55); }
void paint_button_grey(cairo_t* cr, double w, double h) { paint_button(cr, w, h, pal::grey, 0.25); }
void paint_button_purple(cairo_t* cr, double w, double h) { paint_button(cr, w, h, hex(0x8e24aa), 0.55); }

void paint_bar_bg(cairo_t* cr, double w, double h) {
    double o = piece_outline(w, h);
    // The path is inset by half the outline, and this is exactly half of its shorter side, which
    // makes the ends semicircles. At 200 x 20 with o = 1.4 the path is 18.6 high and r is 9.3.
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
        // cairo_clip also clears the path, so the rectangle below starts afresh. The clip keeps
        // the shade out of the rounded corners, and the restore lifts it before the light line is
        // drawn.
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

// Paints in layers: the coloured pill, stripes clipped to it, then the outline and gloss. The
// outline waits until the clip is gone, as otherwise its outer half would be cut off and the
// stripes would run over it.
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
    // Each stripe leans right by h from bottom to top, so the loop starts at -h to cover the top
    // left corner. With h = 20 the step is 24 and a stripe is 9.6 wide; the first meets the top
    // edge from 0 to 9.6.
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
    // The stripes used up the current path, and cairo_restore does not bring a path back, so the
    // pill is built again for its outline.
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
    // Puts the stroke's centre line where the dark stroke, t + 2 * o wide, just touches the box
    // edge: half its width equals this inset.
    double in = t / 2 + o;
    double r = piece_radius(w, h, 18);
    cairo_new_path(cr);
    rounded_rect_path(cr, in, in, w - 2 * in, h - 2 * in, r);
    // The wide dark stroke goes first and keeps the path; the gold stroke of width t then covers
    // its middle, leaving a dark edge of o on both sides.
    stroke_outline(cr, t + 2 * o, pal::outline, true);
    cairo_set_line_width(cr, t);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, h);
    cairo_pattern_add_color_stop_rgb(p, 0.0, 1.0, 0.95, 0.55);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 1.0, 0.76, 0.03);
    cairo_pattern_add_color_stop_rgb(p, 1.0, 1.0, 0.56, 0.0);
    cairo_set_source(cr, p);
    cairo_stroke(cr);
    // The context holds its own reference to the pattern, so this releases only the one made here.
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

// The keyboard's focus ring: a bright cyan rounded outline with a dark edge, so it
// reads on the light panels and the dark screen alike; the inside stays clear.
void paint_focus_ring(cairo_t* cr, double w, double h) {
    const double t = std::clamp(std::min(w, h) * 0.06, 3.0, 6.0);
    // The dark stroke is 3 wider than the cyan one, so it shows 1.5 on each side and ends 0.5
    // inside the box. At 100 x 50, t is 3, the inset 3.5 and the dark stroke 6 wide.
    const double in = t / 2 + 2;
    cairo_new_path(cr);
    rounded_rect_path(cr, in, in, w - 2 * in, h - 2 * in, std::min(16.0, std::min(w, h) / 4));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgba(cr, 0.05, 0.08, 0.15, 0.9);
    cairo_set_line_width(cr, t + 3);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 0.3, 0.95, 1.0);
    cairo_set_line_width(cr, t);
    cairo_stroke(cr);
}

void paint_tab_shape(cairo_t* cr, double w, double h, bool active) {
    double o = piece_outline(w, h);
    double r = piece_radius(w, h, 18);
    // An inactive tab starts 12 percent of the height lower, so the active one stands taller
    // beside it. Both reach the bottom edge of the box.
    double x0 = o / 2 + 0.5, x1 = w - o / 2 - 0.5, y0 = active ? o / 2 + 0.5 : h * 0.12, y1 = h;
    // Builds the outline from bottom left to bottom right and leaves it open; cairo_arc adds the
    // straight joins to each corner by itself. It is called twice because the fill needs a closed
    // shape and the stroke must not draw the bottom edge.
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

// Ties each sprite name, without its size suffix, to its painter. A painter in this file is
// reached from outside only through its row here.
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
    {"ui/button_mask", paint_button_mask},
    {"ui/bar_bg", paint_bar_bg},
    {"ui/bar_fill_green", paint_fill_green},
    {"ui/bar_fill_gold", paint_fill_gold},
    {"ui/bar_fill_blue", paint_fill_blue},
    {"ui/bar_fill_red", paint_fill_red},
    {"ui/white", paint_white},
    {"ui/frame", paint_frame},
    {"ui/focus_ring", paint_focus_ring},
    {"ui/tab", paint_tab},
    {"ui/tab_active", paint_tab_active},
};

}  // namespace

// The span points into a constant array with static storage, so it stays valid for the whole run
// and the caller owns nothing.
std::span<const PieceEntry> piece_table() { return kPieces; }

}  // namespace tr::art::interface_detail
