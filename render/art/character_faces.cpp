// Face parts shared by every head: eyes, brows, mouths, nose, ears, beards, cap.
#include <cairo.h>

#include "render/art/characters_parts.h"

namespace tr::art::character_parts {

// size scales the shapes about (x, y), while the small vertical shift and the highlight's offset
// stay fixed. The highlight is painted last, over the dark eye, in every pose.
void eye(cairo_t* cr, double x, double y, Pose pose, double size) {
    cairo_new_path(cr);
    if (pose == Pose::Auto) {
        // A narrowed, furious eye.
        cairo_move_to(cr, x - 5 * size, y - 2);
        // This point is also where the arc starts. The sweep from 0 to kPi passes below, since y
        // points down, giving a half disc with a flat upper lid.
        cairo_line_to(cr, x + 5 * size, y - 2);
        cairo_arc(cr, x, y - 2, 5 * size, 0, kPi);
        cairo_close_path(cr);
    } else {
        ellipse_path(cr, x, y, 4.5 * size, 6.5 * size);
    }
    solid(cr, hex(0x2b1d14));
    cairo_new_path(cr);
    circle_path(cr, x + 1.5, y - 2.5, 1.6 * size);
    solid(cr, pal::white);
}

void brows(cairo_t* cr, Pose pose, Rgba colour) {
    // A larger tilt raises the outer ends and lowers the inner ones. At Idle (-2) the ends are
    // almost level, -15.4 and -15.2; at Auto (7) they are -18.1 and -9.8, a deep frown.
    double tilt = pose == Pose::Idle ? -2 : (pose == Pose::Hit ? 3 : 7);
    line(cr, 9, -16 - tilt * 0.3, 19, -14 + tilt * 0.6, 3.5, colour);
    line(cr, 27, -14 + tilt * 0.6, 37, -16 - tilt * 0.3, 3.5, colour);
}

void mouth(cairo_t* cr, Pose pose, double x, double y) {
    cairo_new_path(cr);
    switch (pose) {
        case Pose::Idle:
            // The arc covers 45 to 144 degrees of a circle centred above the mouth, so the smile
            // is slightly lopsided.
            cairo_arc(cr, x, y - 4, 8, 0.25 * kPi, 0.8 * kPi);
            stroke_outline(cr, 3);
            break;
        case Pose::Hit:  // a shout
            // The tongue is painted after the opening and sits low within it, so it needs no
            // outline.
            ellipse_path(cr, x, y, 6, 7);
            fill_shape(cr, hex(0x8e2b2b), 2.5);
            cairo_new_path(cr);
            ellipse_path(cr, x, y + 3, 3.5, 2.5);
            solid(cr, hex(0xe57373));
            break;
        case Pose::Auto:  // gritted teeth
            rounded_rect_path(cr, x - 10, y - 5, 20, 11, 4);
            fill_shape(cr, pal::white, 2.5);
            line(cr, x - 9, y + 0.5, x + 9, y + 0.5, 1.5, pal::outline);
            // Uprights at -5, 0 and 5 split the width of 20 into four equal columns.
            for (int i = -1; i <= 1; ++i) line(cr, x + i * 5, y - 4, x + i * 5, y + 5, 1.2, pal::outline);
            break;
    }
}

void nose(cairo_t* cr, const Costume& c) {
    cairo_new_path(cr);
    circle_path(cr, 42, 8, 8);
    fill_shape(cr, darken(c.skin, 0.06), 2.5);
    gloss(cr, 40, 5, 3, 2, 0.5);
}

// Half-transparent and without an outline, so the blush blends with any skin colour beneath it.
void cheek(cairo_t* cr, double x, double y) {
    cairo_new_path(cr);
    ellipse_path(cr, x, y, 6, 4);
    solid(cr, with_alpha(hex(0xff8a80), 0.55));
}

void ear(cairo_t* cr, const Costume& c) {
    cairo_new_path(cr);
    ellipse_path(cr, -18, 6, 8, 10);
    fill_shape(cr, c.skin, 2.5);
    cairo_new_path(cr);
    cairo_arc(cr, -18, 6, 4, -kPi / 2, kPi / 2);
    stroke_outline(cr, 1.5, darken(c.skin, 0.3));
}

// Centred on the origin. The fixed coordinates of the parts here count from this point, so the
// caller must first move the origin to the head's centre, as head() does.
void head_circle(cairo_t* cr, Rgba c) {
    cairo_new_path(cr);
    circle_path(cr, 0, 0, kHeadR);
    fill_shape(cr, c);
}

// drop lengthens the beard from the bottom while its top edge stays put: the lower left anchor is
// at y = 42 for 0 and at 56 for 14. The tufts shift down with it.
void beard(cairo_t* cr, Rgba colour, double drop) {
    cairo_new_path(cr);
    cairo_move_to(cr, -14, 0);
    cairo_curve_to(cr, -12, 20, -4, 34 + drop * 0.5, 10, 42 + drop);
    cairo_curve_to(cr, 22, 48 + drop, 40, 40 + drop * 0.6, 48, 18);
    cairo_curve_to(cr, 40, 16, 30, 12, 22, 14);
    cairo_curve_to(cr, 10, 16, 0, 12, -14, 0);
    cairo_close_path(cr);
    fill_shape(cr, colour);
    // Tufts.
    for (int i = 0; i < 3; ++i)
        line(cr, 4 + i * 12, 28 + drop * 0.5, 8 + i * 12, 36 + drop * 0.7, 1.8, darken(colour, 0.3));
}

// width moves the left tip alone, to x = 38 - width; the right tip stays at 54. The curl is
// centred 2 beyond the left tip, so it follows the width.
void mustache(cairo_t* cr, Rgba colour, double width, bool curled) {
    cairo_new_path(cr);
    cairo_move_to(cr, 38, 14);
    cairo_curve_to(cr, 30, 10, 18, 12, 38 - width, 20);
    cairo_curve_to(cr, 24, 22, 32, 20, 38, 18);
    cairo_curve_to(cr, 44, 22, 52, 22, 54, 16);
    cairo_curve_to(cr, 50, 12, 44, 10, 38, 14);
    cairo_close_path(cr);
    fill_shape(cr, colour, 2.5);
    if (curled) {
        cairo_new_path(cr);
        cairo_arc(cr, 38 - width - 2, 16, 4, 0, 1.5 * kPi);
        stroke_outline(cr, 3, colour);
    }
}

// Call it before head_circle to have the head cover its inner part, or after it to lay the hair
// over the head.
void hair_back(cairo_t* cr, Rgba colour) {
    cairo_new_path(cr);
    cairo_move_to(cr, -40, -20);
    cairo_curve_to(cr, -50, 0, -44, 22, -30, 30);
    cairo_curve_to(cr, -26, 16, -22, 4, -14, -4);
    cairo_close_path(cr);
    fill_shape(cr, colour, 2.5);
}

// The peak goes first, so that the crown covers the place where they join.
void cap(cairo_t* cr, Rgba crown, Rgba peak) {
    cairo_new_path(cr);
    cairo_move_to(cr, 62, -16);
    cairo_curve_to(cr, 56, -26, 40, -28, 24, -24);
    cairo_line_to(cr, 30, -14);
    cairo_curve_to(cr, 42, -16, 54, -14, 62, -16);
    cairo_close_path(cr);
    fill_shape(cr, peak);
    cairo_new_path(cr);
    cairo_move_to(cr, -42, -10);
    cairo_curve_to(cr, -44, -44, -20, -58, 6, -58);
    cairo_curve_to(cr, 30, -58, 44, -40, 42, -20);
    cairo_curve_to(cr, 20, -26, -10, -22, -42, -10);
    cairo_close_path(cr);
    fill_shape(cr, crown);
}

// The second eye is a little smaller, which suits a head turned to the right. The mouth and ear
// are left to the caller because their place and order differ between heads. With eyes_only the
// cheek and nose are skipped, as a mask needs.
void face(cairo_t* cr, const Costume& c, Pose pose, bool eyes_only) {
    brows(cr, pose, darken(c.hair, 0.1));
    eye(cr, 14, -2, pose);
    eye(cr, 32, -2, pose, 0.92);
    if (eyes_only) return;
    cheek(cr, 16, 14);
    nose(cr, c);
}

}  // namespace tr::art::character_parts
