// The four event axes: the gift, candy, moon-festival and summer axes.
#include <cairo.h>

#include <cmath>
#include <cstdint>

#include "render/art/axes_parts.h"

namespace tr::art::axe_parts {
namespace {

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

}  // namespace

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

// -1: the clover axe of the card collection: a green double blade shaped like two
// clover leaves, a birch shaft with dark marks and a ladybird on the head.
void paint_clover_axe(cairo_t* cr) {
    halo(cr, 80, kHeadY, 74, hex(0xa5d6a7), 0.55);
    round_rect(cr, 73, 26, 14, 168, 7);
    shade(cr, hex(0xf5f5f5));
    for (int i = 0; i < 6; ++i) {
        round_rect(cr, 74, 60 + i * 22, 9, 3, 1.5);
        source(cr, hex(0x424242));
        cairo_fill(cr);
    }
    for (double side : {-1.0, 1.0}) {  // a leaf each way
        const double cx = 80 + side * 36, cy = kHeadY - 4;
        cairo_move_to(cr, 80, cy + 18);
        cairo_curve_to(cr, cx - side * 2, cy + 44, cx + side * 40, cy + 10, cx + side * 14, cy - 20);
        cairo_curve_to(cr, cx + side * 4, cy - 44, cx - side * 30, cy - 40, 80, cy - 14);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(cx, cy - 40, cx, cy + 40);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.56, 0.86, 0.45);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.18, 0.49, 0.20);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        ink(cr, 3);
        cairo_move_to(cr, 84 + side * 4, cy + 2);
        cairo_line_to(cr, cx + side * 10, cy - 8);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    round_rect(cr, 68, kHeadY - 22, 24, 44, 6);
    shade(cr, hex(0x388e3c));
    // The ladybird.
    cairo_arc(cr, 80, kHeadY - 2, 9, 0, 2 * kPi);
    shade(cr, hex(0xe53935), 2.5);
    cairo_move_to(cr, 80, kHeadY - 11);
    cairo_line_to(cr, 80, kHeadY + 7);
    ink(cr, 1.5);
    for (double dx : {-4.0, 4.0}) {
        cairo_arc(cr, 80 + dx, kHeadY, 2, 0, 2 * kPi);
        source(cr, hex(0x212121));
        cairo_fill(cr);
    }
    sparkle(cr, 138, 30, 7);
}

// 0: the rookie's hatchet of the card collection: a short rusty iron head tied to a
// plain branch with rope, the first thing a lumberjack ever held.
void paint_rookie_axe(cairo_t* cr) {
    round_rect(cr, 74, 40, 12, 156, 6);
    shade(cr, hex(0xa1887f));
    for (int i = 0; i < 3; ++i) {  // knots of the branch
        cairo_arc(cr, 80 + (i % 2 ? 3 : -3), 100 + i * 28, 2.5, 0, 2 * kPi);
        source(cr, hex(0x5d4037));
        cairo_fill(cr);
    }
    cairo_move_to(cr, 84, 36);
    cairo_line_to(cr, 128, 22);
    cairo_curve_to(cr, 140, 44, 140, 70, 128, 92);
    cairo_line_to(cr, 84, 74);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(84, 30, 136, 90);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.74, 0.66, 0.60);
    cairo_pattern_add_color_stop_rgb(p, 0.6, 0.55, 0.43, 0.36);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.62, 0.33, 0.18);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    ink(cr, 3);
    for (int i = 0; i < 4; ++i) {  // rust spots
        cairo_arc(cr, 100 + (i % 2) * 14, 44 + i * 10, 3, 0, 2 * kPi);
        cairo_set_source_rgba(cr, 0.55, 0.27, 0.07, 0.7);
        cairo_fill(cr);
    }
    cairo_move_to(cr, 128, 24);
    cairo_curve_to(cr, 138, 44, 138, 70, 127, 90);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The rope binding.
    for (int i = 0; i < 4; ++i) {
        round_rect(cr, 70, 44 + i * 9, 20, 7, 3.5);
        shade(cr, hex(0xd7b377), 2);
    }
    round_rect(cr, 66, 30, 22, 52, 5);
    shade(cr, hex(0x8d6e63));
}

}  // namespace tr::art::axe_parts
