// Around a chop: candy and gift particles, shadow, event-axe glow, hit spark, wood chip.
#include <cairo.h>

#include <cmath>

#include "render/art/characters_parts.h"

namespace tr::art::character_parts {

// ---------------------------------------------------------------- particles

// Sweets: 1 wrapped candy, 2 lollipop, 3 candy cane, 4 round drop, 5 star jelly,
// 6 gummy bear, 7 heart drop, 8 striped mint, 9 chocolate square; 40 x 40.
void paint_candy(cairo_t* cr, int n) {
    // Callers must pass n from 1 to 9, because the colour is read at n - 1 before the switch
    // chooses a shape.
    const Rgba colours[9] = {hex(0xe53950), hex(0xab47bc), hex(0xe53935), hex(0x4fc3f7), hex(0xffc107),
                             hex(0x66bb6a), hex(0xec407a), hex(0x26a69a), hex(0x6d4c41)};
    Rgba c = colours[n - 1];
    switch (n) {
        case 1:
            // Wrapper ends go first: their inner points at x = 10 and x = 30 are then hidden under
            // the body, which spans 8 to 32.
            cairo_new_path(cr);
            polygon_path(cr, {{10, 20}, {2, 12}, {2, 28}});
            fill_outlined(cr, lighten(c, 0.2), 2.5);
            cairo_new_path(cr);
            polygon_path(cr, {{30, 20}, {38, 12}, {38, 28}});
            fill_outlined(cr, lighten(c, 0.2), 2.5);
            cairo_new_path(cr);
            ellipse_path(cr, 20, 20, 12, 9);
            fill_outlined(cr, c, 2.5);
            line(cr, 16, 13, 14, 27, 2.5, hex(0xffffff, 0.8));
            line(cr, 24, 13, 22, 27, 2.5, hex(0xffffff, 0.8));
            break;
        case 2:
            line(cr, 20, 24, 20, 38, 6, pal::outline);
            line(cr, 20, 24, 20, 37, 3, pal::white);
            cairo_new_path(cr);
            circle_path(cr, 20, 16, 13);
            fill_outlined(cr, c, 2.5);
            cairo_new_path(cr);
            // The spiral makes two turns, and its radius grows from 1 to about 11.5, so the stroke
            // stays inside the circle of radius 13.
            for (double a = 0; a < 4 * kPi; a += 0.2) {
                double rr = 1 + a * 0.85;
                // The exact comparison holds on the first pass alone, since a starts at a literal
                // 0 and then grows. It begins the path; later points extend it.
                if (a == 0)
                    cairo_move_to(cr, 20 + rr * std::cos(a), 16 + rr * std::sin(a));
                else
                    cairo_line_to(cr, 20 + rr * std::cos(a), 16 + rr * std::sin(a));
            }
            stroke_outline(cr, 2.5, hex(0xffffff, 0.9));
            break;
        case 3:
            // The arc runs from kPi to 2 * kPi, which is over the top because y points down, so
            // the hook starts exactly where the shaft ends at (14, 14).
            cairo_new_path(cr);
            cairo_move_to(cr, 14, 38);
            cairo_line_to(cr, 14, 14);
            cairo_arc(cr, 22, 14, 8, kPi, 2 * kPi);
            stroke_outline(cr, 10, pal::outline);
            // The same path is laid down again for a narrower stroke: 6 of white over 10 of
            // outline leaves a border of 2 on both sides.
            cairo_new_path(cr);
            cairo_move_to(cr, 14, 38);
            cairo_line_to(cr, 14, 14);
            cairo_arc(cr, 22, 14, 8, kPi, 2 * kPi);
            stroke_outline(cr, 6, pal::white);
            // Stripes start at y = 34, 27, 20 and 13 and climb 4 to the right. They run from x =
            // 11 to 17, exactly the white width around x = 14, so the border stays dark.
            for (int i = 0; i < 4; ++i) line(cr, 11, 34 - i * 7, 17, 30 - i * 7, 3, c);
            line(cr, 24, 6, 30, 10, 3, c);
            break;
        case 4:
            cairo_new_path(cr);
            circle_path(cr, 20, 20, 14);
            fill_outlined(cr, c, 2.5);
            gloss(cr, 15, 14, 6, 4, 0.8);
            break;
        case 5:
            cairo_new_path(cr);
            star_path(cr, 20, 21, 17, 8, 5);
            fill_outlined(cr, c, 2.5);
            gloss(cr, 16, 16, 5, 3, 0.7);
            break;
        case 6: {
            // Each row is x, y, radius: head, two ears, belly, two feet. Later circles overlap
            // earlier ones, so the belly sits over the bottom of the head, faintly see-through at
            // 0.92 alpha.
            const double parts[6][3] = {{20, 12, 8}, {13, 6, 4}, {27, 6, 4}, {20, 27, 10}, {11, 34, 4}, {29, 34, 4}};
            for (auto& p : parts) {
                cairo_new_path(cr);
                circle_path(cr, p[0], p[1], p[2]);
                fill_outlined(cr, with_alpha(c, 0.92), 2.2);
            }
            cairo_new_path(cr);
            circle_path(cr, 17, 11, 1.5);
            circle_path(cr, 23, 11, 1.5);
            solid(cr, pal::outline);
            gloss(cr, 16, 23, 4, 3, 0.6);
            break;
        }
        case 7:
            cairo_new_path(cr);
            // The two curves mirror each other about x = 20 (controls 2 and 38, 6 and 34). Change
            // them in pairs or the heart becomes lopsided.
            cairo_move_to(cr, 20, 34);
            cairo_curve_to(cr, 2, 22, 6, 4, 20, 13);
            cairo_curve_to(cr, 34, 4, 38, 22, 20, 34);
            cairo_close_path(cr);
            fill_outlined(cr, c, 2.5);
            gloss(cr, 14, 14, 4, 3, 0.8);
            break;
        case 8:
            cairo_new_path(cr);
            circle_path(cr, 20, 20, 15);
            fill_outlined(cr, pal::white, 2.5);
            for (int i = 0; i < 6; ++i) {
                // Wedges start every 60 degrees and are 30 wide, so red and white sectors would be
                // equal whatever the colour c is. Starting at the centre makes cairo add the
                // straight edge to the arc's start.
                double a = i * kPi / 3;
                cairo_new_path(cr);
                cairo_move_to(cr, 20, 20);
                cairo_arc(cr, 20, 20, 13.5, a, a + kPi / 6);
                cairo_close_path(cr);
                solid(cr, c);
            }
            // The rim is stroked again last, so that it lies over the wedge ends, which stop at
            // 13.5 inside the radius of 15.
            cairo_new_path(cr);
            circle_path(cr, 20, 20, 15);
            stroke_outline(cr, 2.5);
            break;
        case 9:
            cairo_new_path(cr);
            rounded_rect_path(cr, 6, 6, 28, 28, 4);
            fill_outlined(cr, c, 2.5);
            for (int i = 0; i < 2; ++i)
                for (int j = 0; j < 2; ++j) {
                    // Squares of 10 start at 9 and 21, leaving a groove of 2 between them and a
                    // margin of 3 to the slab's edge.
                    cairo_new_path(cr);
                    rounded_rect_path(cr, 9 + i * 12, 9 + j * 12, 10, 10, 2);
                    fill_lit(cr, lighten(c, 0.1), 0.35);
                }
            break;
        default:
            break;
    }
}

// Presents: six box colours and ribbon colours, some tall, some flat; 40 x 40.
void paint_gift(cairo_t* cr, int n) {
    // All four tables are read at n - 1, so n must be 1 to 6 and a new present needs an entry in
    // each of them.
    const Rgba box[6] = {hex(0xe53935), hex(0x43a047), hex(0x1e88e5), hex(0xab47bc), hex(0xffc107), hex(0xfb8c00)};
    const Rgba ribbon[6] = {hex(0xffc107), hex(0xe53935), hex(0xfff3e0), hex(0xffc107), hex(0xe53935), hex(0x1e88e5)};
    const double heights[6] = {22, 26, 18, 24, 20, 28};
    const double widths[6] = {28, 24, 32, 26, 30, 22};
    Rgba b = box[n - 1], rb = ribbon[n - 1];
    double w = widths[n - 1], h = heights[n - 1];
    // The box is centred on x = 20 and stands on y = 38 whatever its height, so presents share a
    // ground line. For n = 1, 28 by 22, the corner is (6, 16).
    double x = 20 - w / 2, y = 38 - h;
    cairo_new_path(cr);
    rounded_rect_path(cr, x, y, w, h, 3);
    fill_outlined(cr, b, 2.5);
    cairo_new_path(cr);
    // The lid overhangs the box by 2 on both sides and overlaps its top by 2, which hides the
    // seam.
    rounded_rect_path(cr, x - 2, y - 6, w + 4, 8, 2);
    fill_outlined(cr, lighten(b, 0.12), 2.5);
    cairo_new_path(cr);
    // The ribbon runs from 1 below the lid's top to 1 above the box's bottom, so it leaves the
    // outer outlines visible.
    cairo_rectangle(cr, 17, y - 5, 6, h + 4);
    solid(cr, rb);
    if (n % 2 == 0) {  // polka dots
        // Dots alternate left, right, left while stepping down. For n = 2 (24 by 26 at 8, 12) they
        // land at (13, 18), (27, 26) and (13, 34), clear of the ribbon.
        for (int i = 0; i < 3; ++i) {
            cairo_new_path(cr);
            circle_path(cr, x + 5 + (i % 2) * (w - 10), y + 6 + i * (h - 10) / 2, 2);
            solid(cr, hex(0xffffff, 0.8));
        }
    }
    for (int side = 0; side < 2; ++side) {
        double d = side ? 1 : -1;
        // Each loop starts and ends at the knot on top of the lid, and d mirrors it left or right.
        cairo_new_path(cr);
        cairo_move_to(cr, 20, y - 6);
        cairo_curve_to(cr, 20 + d * 14, y - 18, 20 + d * 14, y - 2, 20, y - 6);
        cairo_close_path(cr);
        fill_outlined(cr, rb, 2);
    }
}

// ---------------------------------------------------------------- hit effects

void paint_shadow(cairo_t* cr, SpriteSize s) {
    // A unit circle is stretched to fill the sprite, and the gradient is stretched with it into an
    // ellipse. Both sizes must be non-zero, since cairo_scale by 0 puts the context in an error
    // state. The restore keeps the scale away from later drawing.
    cairo_save(cr);
    cairo_translate(cr, s.w / 2.0, s.h / 2.0);
    cairo_scale(cr, s.w / 2.0, s.h / 2.0);
    cairo_new_path(cr);
    circle_path(cr, 0, 0, 1);
    fill_radial(cr, 0, 0, 1, {{0, hex(0x2b1d14, 0.45)}, {0.6, hex(0x2b1d14, 0.28)}, {1, hex(0x2b1d14, 0)}});
    cairo_restore(cr);
}

// Works in a 200 by 200 area around (100, 100). The colour stops reach zero alpha at the circle's
// edge, so no rim shows.
void paint_event_glow(cairo_t* cr) {
    cairo_new_path(cr);
    circle_path(cr, 100, 100, 100);
    fill_radial(cr, 100, 100, 100,
                {{0, hex(0xffffff, 0.85)}, {0.25, hex(0xfff59d, 0.7)}, {0.6, hex(0xff80ab, 0.35)},
                 {1, hex(0xb388ff, 0)}});
    for (int i = 0; i < 8; ++i) {
        // Eight rays, 45 degrees apart and 0.16 radians wide, about 15 units at the far end. Each
        // fades to nothing at radius 96, so its outer arc is not seen.
        double a = i * kPi / 4;
        cairo_new_path(cr);
        cairo_move_to(cr, 100, 100);
        cairo_arc(cr, 100, 100, 96, a - 0.08, a + 0.08);
        cairo_close_path(cr);
        fill_radial(cr, 100, 100, 96, {{0, hex(0xffffff, 0.5)}, {1, hex(0xffffff, 0)}});
    }
}

// Painted from back to front around (60, 60): soft glow, large outlined star, small pale core,
// then the streaks.
void paint_hit_spark(cairo_t* cr) {
    glow(cr, 60, 60, 58, hex(0xffca28, 0.6));
    cairo_new_path(cr);
    star_path(cr, 60, 60, 54, 20, 8, 10);
    fill_outlined(cr, pal::fire_glow, 3);
    cairo_new_path(cr);
    star_path(cr, 60, 60, 32, 13, 8, 32);
    solid(cr, hex(0xfff8e1));
    for (int i = 0; i < 6; ++i) {
        // The streaks run from radius 40 to 56, just past the large star's reach of 54. The 0.3
        // offset keeps the first one off the horizontal.
        double a = i * kPi / 3 + 0.3;
        line(cr, 60 + std::cos(a) * 40, 60 + std::sin(a) * 40, 60 + std::cos(a) * 56,
             60 + std::sin(a) * 56, 3, pal::white);
    }
}

// The two grain lines come after the fill and end inside the chip's corners, so they do not cross
// its outline.
void paint_wood_chip(cairo_t* cr) {
    cairo_new_path(cr);
    polygon_path(cr, {{3, 9}, {11, 3}, {27, 5}, {26, 14}, {12, 17}});
    fill_outlined(cr, pal::wood_light, 2.2);
    line(cr, 9, 9, 22, 8, 1.5, pal::wood_dark);
    line(cr, 12, 13, 20, 12, 1.2, pal::wood_dark);
}

}  // namespace tr::art::character_parts
