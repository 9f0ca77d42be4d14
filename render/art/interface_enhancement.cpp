// Axe enhancement: the frames behind an enhanced axe by level (green, blue, purple,
// red), the bursts of a success and a failure on the result panel, and its level arrow
// (painted light so the game can tint it yellow or red).
#include "render/art/interface_parts.h"

#include <cairo.h>

#include <cmath>

namespace tr::art::interface_detail {
namespace {

// Builds the enhancement art from translucent layers, where later shapes blend over earlier ones.
// The four frame painters differ in nothing but the colour they hand to one shared routine, which
// derives its darker and lighter tones from it. The success burst stacks a gradient, two sets of
// rays from a common helper and small circles; the failure stacks grey discs under a jagged line.
// Radii are taken from w, so the frames and bursts expect a roughly square area. Gradient patterns
// made here are released here, once they have been used.
void level_frame(cairo_t* cr, double w, double h, Rgba c) {
    // A soft glow of the level's colour inside a bevelled square frame.
    cairo_pattern_t* glow = cairo_pattern_create_radial(w / 2, h / 2, 4, w / 2, h / 2, w * 0.55);
    cairo_pattern_add_color_stop_rgba(glow, 0, c.r, c.g, c.b, 0.55);
    cairo_pattern_add_color_stop_rgba(glow, 0.7, c.r, c.g, c.b, 0.22);
    cairo_pattern_add_color_stop_rgba(glow, 1, c.r, c.g, c.b, 0.0);
    cairo_new_path(cr);
    rounded_rect_path(cr, 6, 6, w - 12, h - 12, 16);
    cairo_set_source(cr, glow);
    cairo_fill_preserve(cr);
    // The context holds its own reference to its source, so dropping this one is fine once the
    // pattern is set; leaving the call out would leak a pattern per draw.
    cairo_pattern_destroy(glow);
    // The bevel is two strokes on one preserved path, 7 wide in dark and then 3.5 in light, which
    // leaves 1.75 units of dark on either side. The wide one has to come first.
    cairo_set_line_width(cr, 7);
    set_source(cr, darken(c, 0.35));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 3.5);
    set_source(cr, lighten(c, 0.35));
    cairo_stroke(cr);
    // Corner gems.
    for (double x : {14.0, w - 14}) {
        // At 14 units from the sides, a gem of radius 5 just touches the rounded corner of the
        // border, which passes near (10.7, 10.7).
        for (double y : {14.0, h - 14}) outlined_circle(cr, x, y, 5, lighten(c, 0.2), 1.6);
    }
}

void rays(cairo_t* cr, double cx, double cy, double r0, double r1, int n, Rgba c) {
    for (int i = 0; i < n; ++i) {
        // A ray is a triangle with its base on radius r0 and its tip on r1. The base takes up 45
        // percent of the spacing, so neighbours stay apart and their translucent fills do not
        // overlap: for n = 16 the rays are 22.5 degrees apart and about 10 wide. If n is zero,
        // nothing is drawn.
        const double a = 2 * kPi * i / n, da = kPi / n * 0.45;
        cairo_new_path(cr);
        cairo_move_to(cr, cx + r0 * std::cos(a - da), cy + r0 * std::sin(a - da));
        cairo_line_to(cr, cx + r1 * std::cos(a), cy + r1 * std::sin(a));
        cairo_line_to(cr, cx + r0 * std::cos(a + da), cy + r0 * std::sin(a + da));
        cairo_close_path(cr);
        set_source(cr, c);
        cairo_fill(cr);
    }
}

}  // namespace

void paint_frame_green(cairo_t* cr, double w, double h) { level_frame(cr, w, h, hex(0x4caf50)); }
void paint_frame_blue(cairo_t* cr, double w, double h) { level_frame(cr, w, h, hex(0x2f80ed)); }
void paint_frame_purple(cairo_t* cr, double w, double h) { level_frame(cr, w, h, hex(0x9b51e0)); }
void paint_frame_red(cairo_t* cr, double w, double h) { level_frame(cr, w, h, hex(0xe53935)); }

void paint_enhance_success(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2;
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, w / 2);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.95, 0.6, 0.9);
    cairo_pattern_add_color_stop_rgba(glow, 0.5, 1, 0.8, 0.2, 0.45);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.7, 0.1, 0);
    // There is no new path before this arc, so the context must arrive without a current point;
    // cairo would otherwise link it to the circle with a line.
    cairo_arc(cr, cx, cy, w / 2, 0, 2 * kPi);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    rays(cr, cx, cy, w * 0.14, w * 0.48, 16, with_alpha(hex(0xffd54f), 0.75));
    // The paler rays share the angles of the first set but stop at 0.36 w, giving the longer ones
    // a bright core.
    rays(cr, cx, cy, w * 0.12, w * 0.36, 16, with_alpha(hex(0xfff3c4), 0.6));
    // Sparkles.
    for (int i = 0; i < 8; ++i) {
        // The half step places the circles at 22.5, 67.5 degrees and so on, which is on top of
        // every second ray and just beyond the pale tips. Their radii cycle through 4, 5 and 6.
        const double a = 2 * kPi * (i + 0.5) / 8, r = w * 0.38;
        outlined_circle(cr, cx + r * std::cos(a), cy + r * std::sin(a), 4 + (i % 3), hex(0xfffde7), 1.2);
    }
}

void paint_enhance_fail(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2;
    // A grey puff of smoke made of overlapping clouds, with a dark crack across.
    const double puffs[][3] = {{0.5, 0.5, 0.26}, {0.3, 0.55, 0.18}, {0.7, 0.55, 0.18},
                               {0.42, 0.34, 0.17}, {0.6, 0.34, 0.16}, {0.5, 0.7, 0.16}};
    // Rows hold centre x, centre y and radius as fractions, the radius being taken from w. Filling
    // the discs one by one makes overlaps denser: two layers at 0.55 cover about 0.8.
    for (auto& p : puffs) {
        cairo_new_path(cr);
        cairo_arc(cr, w * p[0], h * p[1], w * p[2], 0, 2 * kPi);
        set_source(cr, with_alpha(hex(0x8e9aa6), 0.55));
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, w * 0.2, 0, 2 * kPi);
    set_source(cr, with_alpha(hex(0x5f6b77), 0.45));
    cairo_fill(cr);
    cairo_new_path(cr);
    // The crack is an open zigzag. In a 100 by 100 area it runs through (28, 38), (45, 52), (40,
    // 60) and (60, 70).
    cairo_move_to(cr, cx - w * 0.22, cy - h * 0.12);
    cairo_line_to(cr, cx - w * 0.05, cy + h * 0.02);
    cairo_line_to(cr, cx - w * 0.1, cy + h * 0.1);
    cairo_line_to(cr, cx + w * 0.1, cy + h * 0.2);
    cairo_set_line_width(cr, 5);
    set_source(cr, with_alpha(hex(0x37474f), 0.8));
    cairo_stroke(cr);
}

void paint_enhance_arrow(cairo_t* cr, double w, double h) {
    cairo_new_path(cr);
    // Starts at the tip and goes clockwise. The head takes the top 48 percent of the height and
    // the shaft the middle 32 percent of the width, while the outer margins stay fixed at 4 and 6
    // units.
    cairo_move_to(cr, w / 2, 4);
    cairo_line_to(cr, w - 6, h * 0.48);
    cairo_line_to(cr, w * 0.66, h * 0.48);
    cairo_line_to(cr, w * 0.66, h - 6);
    cairo_line_to(cr, w * 0.34, h - 6);
    cairo_line_to(cr, w * 0.34, h * 0.48);
    cairo_line_to(cr, 6, h * 0.48);
    cairo_close_path(cr);
    fill_outlined(cr, hex(0xf5f5f5), 3);
    gloss(cr, w * 0.45, h * 0.3, 5, 3, 0.5);
}

}  // namespace tr::art::interface_detail
