// The lumberjack's companions: the forest fairy and the bird helper in its two frames.
#include <cairo.h>

#include <cmath>

#include "render/art/characters_parts.h"

namespace tr::art::character_parts {

// The forest fairy: a glowing sprite with leaf wings, 70 x 70.
void paint_fairy(cairo_t* cr) {
    glow(cr, 35, 35, 34, hex(0xfff59d, 0.8));
    for (int side = 0; side < 2; ++side) {
        double d = side ? 1 : -1;
        for (int k = 0; k < 2; ++k) {
            cairo_save(cr);
            cairo_translate(cr, 35 + d * 4, 32 + k * 8);
            cairo_rotate(cr, d * (k ? 0.9 : 0.35));
            cairo_new_path(cr);
            ellipse_path(cr, d * 14, -6, 15 - k * 4, 8 - k * 2);
            fill_radial(cr, d * 10, -8, 18, {{0, hex(0xe0f7fa, 0.95)}, {1, hex(0x80deea, 0.75)}}, true);
            stroke_outline(cr, 2);
            cairo_restore(cr);
        }
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 28, 40);
    cairo_curve_to(cr, 28, 56, 42, 56, 42, 40);
    cairo_close_path(cr);
    fill_outlined(cr, pal::leaf_light, 2.5);
    cairo_new_path(cr);
    circle_path(cr, 35, 30, 11);
    fill_outlined(cr, hex(0xffe0c2), 2.5);
    cairo_new_path(cr);
    cairo_move_to(cr, 24, 28);
    cairo_curve_to(cr, 22, 14, 46, 12, 46, 26);
    cairo_curve_to(cr, 38, 20, 30, 22, 24, 28);
    cairo_close_path(cr);
    fill_outlined(cr, hex(0xffb300), 2);
    for (int i = 0; i < 2; ++i) {
        cairo_new_path(cr);
        circle_path(cr, 32 + i * 7, 31, 1.8);
        solid(cr, pal::outline);
    }
    cairo_new_path(cr);
    cairo_arc(cr, 36, 34, 3, 0.2 * kPi, 0.8 * kPi);
    stroke_outline(cr, 1.5);
    // A leaf cap and a few motes of light.
    cairo_new_path(cr);
    cairo_move_to(cr, 30, 18);
    cairo_curve_to(cr, 34, 6, 44, 4, 48, 8);
    cairo_curve_to(cr, 44, 16, 36, 20, 30, 18);
    cairo_close_path(cr);
    fill_outlined(cr, pal::leaf, 2);
    const double motes[4][2] = {{10, 14}, {60, 20}, {12, 56}, {58, 58}};
    for (auto& m : motes) {
        cairo_new_path(cr);
        star_path(cr, m[0], m[1], 5, 1.5, 4);
        solid(cr, hex(0xffffff, 0.95));
    }
}

// The bird helper facing right, wings up (frame 1) or down mid-peck (frame 2), 120 x 100.
void paint_bird(cairo_t* cr, int frame) {
    const bool down = frame == 2;
    cairo_save(cr);
    if (down) {  // the peck: the whole bird tips towards the tree
        cairo_translate(cr, 60, 55);
        cairo_rotate(cr, 0.22);
        cairo_translate(cr, -60, -55);
    }
    // Tail.
    cairo_new_path(cr);
    polygon_path(cr, {{28, 56}, {4, 50}, {8, 64}, {2, 74}, {30, 68}});
    fill_outlined(cr, hex(0x1565c0));
    // Far wing.
    cairo_new_path(cr);
    if (down)
        polygon_path(cr, {{46, 58}, {34, 84}, {52, 80}, {62, 64}});
    else
        polygon_path(cr, {{48, 50}, {30, 18}, {50, 24}, {64, 46}});
    fill_outlined(cr, hex(0x0d47a1));
    // Body.
    cairo_new_path(cr);
    ellipse_path(cr, 56, 60, 30, 22);
    fill_outlined(cr, hex(0x1e88e5));
    cairo_new_path(cr);
    ellipse_path(cr, 64, 68, 18, 12);
    solid(cr, hex(0xfff3e0));
    // Head with a red crest, a big eye and a strong beak.
    cairo_new_path(cr);
    polygon_path(cr, {{72, 30}, {78, 12}, {84, 26}, {92, 14}, {92, 32}});
    fill_outlined(cr, hex(0xe53935), 2.5);
    cairo_new_path(cr);
    circle_path(cr, 82, 40, 17);
    fill_outlined(cr, hex(0x1e88e5));
    cairo_new_path(cr);
    circle_path(cr, 84, 46, 10);
    solid(cr, hex(0xfff3e0));
    cairo_new_path(cr);
    polygon_path(cr, {{96, 36}, {118, 42}, {96, 48}});
    fill_outlined(cr, pal::gold_deep, 2.5);
    line(cr, 97, 42, 116, 42, 1.5, darken(pal::gold_deep, 0.4));
    cairo_new_path(cr);
    circle_path(cr, 86, 36, 5.5);
    fill_outlined(cr, pal::white, 2);
    cairo_new_path(cr);
    circle_path(cr, 87.5, 36, down ? 2 : 3);
    solid(cr, pal::outline);
    if (down) line(cr, 80, 28, 92, 31, 2.5, pal::outline);  // a determined brow
    cairo_new_path(cr);
    ellipse_path(cr, 80, 48, 4, 2.5);
    solid(cr, hex(0xff8a80, 0.6));
    // Near wing.
    cairo_new_path(cr);
    if (down)
        polygon_path(cr, {{50, 60}, {44, 92}, {60, 88}, {70, 66}});
    else
        polygon_path(cr, {{52, 54}, {40, 14}, {60, 22}, {72, 52}});
    fill_outlined(cr, hex(0x42a5f5));
    // Feet.
    line(cr, 52, 80, 50, 90, 3, pal::gold_deep);
    line(cr, 62, 80, 62, 90, 3, pal::gold_deep);
    cairo_restore(cr);
    if (down) {  // impact marks at the beak tip
        for (int i = 0; i < 3; ++i) {
            double a = -0.6 + i * 0.6;
            line(cr, 108 + std::cos(a) * 4, 66 + std::sin(a) * 4, 108 + std::cos(a) * 11,
                 66 + std::sin(a) * 11, 2.5, pal::gold);
        }
    }
}

}  // namespace tr::art::character_parts
