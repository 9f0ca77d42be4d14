// The 64 x 64 icons of controls: plus, home, close, arrows, lock, sound and music
// toggles, settings, check and info.
#include "render/art/interface_parts.h"

#include <cairo.h>

#include <array>

namespace tr::art::interface_detail {
namespace {

// Only the right arrow is laid out. The left one uses the same points through a mirrored axis, so
// any change to the shape applies to both.
void arrow(cairo_t* cr, bool right) {
    cairo_save(cr);
    if (!right) {
        // Together these map x to 64 - x, so the tip at 58 lands at 6. The move has to come before
        // the flip; the other way round the arrow would end up left of the box.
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

// Shared by the sound on and off icons. The shape ends at x = 31, leaving the right half free for
// the waves or the cross.
void speaker(cairo_t* cr, Rgba body) {
    cairo_new_path(cr);
    polygon_path(cr, {{6, 24}, {17, 24}, {31, 11}, {31, 53}, {17, 40}, {6, 40}});
    fill_outlined(cr, body);
    gloss(cr, 14, 28, 4, 2, 0.6);
}

// Stems first, then the beam over their upper ends, then the heads over the lower ends. The right
// note is the left one moved by 28 across and 6 up, in both the stems and the heads, so the two
// lists of numbers have to change together.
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
        // Placed after the restore, so the highlight sits up and left of the head on screen and
        // does not follow its tilt.
        gloss(cr, x - 2.5, y - 2, 3, 1.6, 0.7);
    }
}

}  // namespace

// Laid out in the 64 box like its neighbours although the sprite is listed at 48, so the scaling
// has to be set up by the caller. Both bars share one path; drawn one by one, the second bar's
// outline would cut across the first.
void icon_plus(cairo_t* cr, double, double) {
    disc_button(cr, 32, 31, 27, pal::green);
    cairo_new_path(cr);
    cairo_move_to(cr, 32, 17);
    cairo_line_to(cr, 32, 43);
    cairo_move_to(cr, 19, 30);
    cairo_line_to(cr, 45, 30);
    outlined_line(cr, 8, pal::white, 2.5);
}

// The roof is painted last, over the chimney and the upper corners of the walls, which start at y
// = 28 while the roof covers about y 25 to 33 at their sides.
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
    // Half a turn from pi to 2 pi passes over the top, as y grows downwards, and gives the door an
    // arch that peaks at y = 38.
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

void icon_arrow_left(cairo_t* cr, double, double) { arrow(cr, false); }
void icon_arrow_right(cairo_t* cr, double, double) { arrow(cr, true); }

// The shackle's legs run down to y = 30, and the body, painted afterwards from y = 28, hides their
// ends.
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
    // The slot overlaps the circle between y = 42 and 44.5. The winding rule fills the overlap as
    // long as both run the same way round; even-odd would leave a gap there.
    polygon_path(cr, {{29.5, 42}, {34.5, 42}, {36, 52}, {28, 52}});
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    set_source(cr, pal::outline);
    cairo_fill(cr);
    gloss_band(cr, 15, 31, 34, 7, 3, 0.5);
}

void icon_sound_on(cairo_t* cr, double, double) {
    speaker(cr, hex(0xeceff1));
    // Both waves are centred on the speaker's mouth at (31, 32), so they stay parallel and cross
    // the middle line at x = 41 and 50.
    for (double r : {10.0, 19.0}) {
        cairo_new_path(cr);
        cairo_arc(cr, 31, 32, r, deg(-45), deg(45));
        outlined_line(cr, 4, pal::white, 2.4);
    }
}

// Greyed body with a cross centred on (48, 32), in the space that the waves take in the other
// state.
void icon_sound_off(cairo_t* cr, double, double) {
    speaker(cr, hex(0xb0bec5));
    cairo_new_path(cr);
    cairo_move_to(cr, 40, 24);
    cairo_line_to(cr, 56, 40);
    cairo_move_to(cr, 56, 24);
    cairo_line_to(cr, 40, 40);
    outlined_line(cr, 5, pal::red, 2.4);
}

void icon_music_on(cairo_t* cr, double, double) { notes(cr, pal::gold); }

// The slash is drawn after the notes so that it crosses them unbroken.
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
    // Even-odd opens the hub hole, and the rule is reset before the ring is drawn. The ring's
    // radius of 15 is halfway between the hole at 9 and the foot of the teeth at 21.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fill_outlined(cr, hex(0xb0bec5));
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_new_path(cr);
    circle_path(cr, 32, 32, 15);
    stroke_outline(cr, 2, darken(hex(0xb0bec5), 0.3));
    gloss(cr, 24, 20, 7, 3.5, 0.55);
}

void icon_check(cairo_t* cr, double, double) {
    cairo_new_path(cr);
    cairo_move_to(cr, 10, 34);
    cairo_line_to(cr, 25, 49);
    cairo_line_to(cr, 54, 15);
    outlined_line(cr, 10, pal::green, 3);
    cairo_new_path(cr);
    // The highlight runs about 3 units to the upper side of the tick's centre line, within its
    // half width of 5. It is broken at the bend, so the two parts do not meet in a corner.
    cairo_move_to(cr, 12, 32);
    cairo_line_to(cr, 25, 45);
    cairo_move_to(cr, 31, 37);
    cairo_line_to(cr, 50, 15);
    stroke_outline(cr, 2.5, with_alpha(lighten(pal::green, 0.5), 0.9));
}

// The finger is drawn first and reaches up to y = 26, so the palm, which ends at y = 34, hides its
// rounded top. Its lowest point is (33, 61); moving this rectangle moves the spot that the hand
// indicates.
void icon_hand(cairo_t* cr, double, double) {
    // A gloved hand pointing down with its index finger: palm and folded fingers above,
    // the thumb at the left, the fingertip at the bottom centre (the spot it shows).
    const Rgba glove = hex(0xfffdf7);
    cairo_new_path(cr);
    rounded_rect_path(cr, 27, 26, 12, 35, 6);
    fill_outlined(cr, glove, 2.6);
    cairo_new_path(cr);
    rounded_rect_path(cr, 14, 4, 38, 30, 10);
    fill_outlined(cr, glove, 2.6);
    cairo_new_path(cr);
    ellipse_path(cr, 13, 24, 6, 9);
    fill_outlined(cr, glove, 2.4);
    // The folded fingers' creases and the cuff.
    for (double x : {40.0, 47.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, 22);
        cairo_line_to(cr, x, 32);
        stroke_outline(cr, 2, hex(0xb0a89a));
    }
    cairo_new_path(cr);
    rounded_rect_path(cr, 16, 2, 34, 8, 3);
    fill_outlined(cr, pal::blue, 2.2);
    gloss(cr, 26, 16, 7, 3, 0.5);
}

void icon_info(cairo_t* cr, double, double) {
    disc_button(cr, 32, 31, 28, pal::blue);
    // The dot ends at y = 21.5 and the stem starts at 25, so 3.5 units remain between them for the
    // two outlines.
    outlined_circle(cr, 32, 17, 4.5, pal::white, 2);
    cairo_new_path(cr);
    rounded_rect_path(cr, 28, 25, 8, 21, 2.5);
    fill_outlined(cr, pal::white, 2);
}

}  // namespace tr::art::interface_detail
