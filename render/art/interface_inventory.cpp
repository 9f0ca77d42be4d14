// The item-card screen's pictures: the card frames of the four classes (and of a card
// not owned), the selection ring and the veil of a missing card, the box in its three
// stages with its padlock, light and glow, and the icons of the four passive bonuses.
#include <cairo.h>

#include <cmath>

#include "render/art/interface_parts.h"

namespace tr::art::interface_detail {

namespace {

// One class's palette plus its stud count. The paint_card_* functions below fill it by position,
// so the order of the fields matters: rim, rim_light, inner_top, inner_bottom, gems.
struct ClassLook {
    Rgba rim, rim_light, inner_top, inner_bottom;
    int gems;  // little studs along the top edge: more for the rarer classes
};

// Works from the back to the front: shadow, rim, window, gloss, studs. The gradient ends repeat
// the edges of the shapes they fill (h - 5 for the rim, h - 24 for the window), so a change of a
// rectangle needs the same change there. The window stops 19 units above the rim's lower edge,
// which leaves a broad strip at the foot of the card.
void card_frame(cairo_t* cr, double w, double h, const ClassLook& k) {
    const double r = 14;
    soft_shadow(cr, 3, 5, w - 6, h - 6, r, 3, 0.25);
    cairo_new_path(cr);
    rounded_rect_path(cr, 3, 2, w - 6, h - 7, r);
    fill_linear(cr, 0, 2, 0, h - 5, {{0.0, k.rim_light}, {0.5, k.rim}, {1.0, darken(k.rim, 0.35)}}, true);
    stroke_outline(cr, 3);
    // The window the axe stands in.
    cairo_new_path(cr);
    rounded_rect_path(cr, 11, 10, w - 22, h - 34, r - 5);
    fill_linear(cr, 0, 10, 0, h - 24, {{0.0, k.inner_top}, {1.0, k.inner_bottom}}, true);
    stroke_outline(cr, 2, with_alpha(pal::outline, 0.8));
    gloss_band(cr, 14, 12, w - 28, 16, 6, 0.22);
    for (int i = 0; i < k.gems; ++i) {
        // Centres the row whatever its length, with 13 units between studs: four studs sit at
        // -19.5, -6.5, 6.5 and 19.5 from the middle, a single one exactly on it. With gems at 0
        // the loop draws nothing.
        const double x = w / 2 + (double(i) - (k.gems - 1) / 2.0) * 13;
        cairo_new_path(cr);
        regular_polygon_path(cr, x, 5, 5, 4, 45);
        fill_linear(cr, 0, 0, 0, 10, {{0.0, pal::white}, {1.0, k.rim_light}}, true);
        stroke_outline(cr, 1.5);
    }
}

}  // namespace

void paint_card_c(cairo_t* cr, double w, double h) {
    card_frame(cr, w, h, {hex(0x8d6e63), hex(0xbcaaa4), hex(0xefebe9), hex(0xbcaaa4), 1});
}
void paint_card_b(cairo_t* cr, double w, double h) {
    card_frame(cr, w, h, {hex(0x1e88e5), hex(0x90caf9), hex(0xe3f2fd), hex(0x64b5f6), 2});
}
void paint_card_a(cairo_t* cr, double w, double h) {
    card_frame(cr, w, h, {hex(0x8e24aa), hex(0xce93d8), hex(0xf3e5f5), hex(0xba68c8), 3});
}
void paint_card_s(cairo_t* cr, double w, double h) {
    // The glow goes down before the frame, so the frame covers its middle. Its radius of 0.62 w is
    // more than half the width, which lets it show past the sides.
    glow(cr, w / 2, h / 2, w * 0.62, with_alpha(pal::gold, 0.55));
    card_frame(cr, w, h, {hex(0xffa000), hex(0xffe082), hex(0xfff8e1), hex(0xffca28), 4});
}
void paint_card_none(cairo_t* cr, double w, double h) {
    card_frame(cr, w, h, {hex(0x616161), hex(0x9e9e9e), hex(0x757575), hex(0x424242), 0});
}

// Strokes only, with no fill over the middle, so a card drawn beneath stays visible. The wide
// translucent stroke comes first and the narrower solid one covers its core, leaving a soft yellow
// edge mostly on the outside.
void paint_card_select(cairo_t* cr, double w, double h) {
    cairo_new_path(cr);
    rounded_rect_path(cr, 5, 4, w - 10, h - 11, 13);
    cairo_set_line_width(cr, 7);
    set_source(cr, with_alpha(hex(0xfff176), 0.45));
    cairo_stroke(cr);
    cairo_new_path(cr);
    rounded_rect_path(cr, 6, 5, w - 12, h - 13, 12);
    cairo_set_line_width(cr, 4);
    set_source(cr, hex(0xffeb3b));
    cairo_stroke(cr);
    // A check in the corner.
    cairo_new_path(cr);
    circle_path(cr, w - 16, h - 36, 11);
    fill_lit(cr, pal::green, 0.25, true);
    stroke_outline(cr, 2);
    cairo_new_path(cr);
    // The tick's three points are offsets from the disc's centre at w - 16, h - 36: (-5, 0), (-1,
    // 4) and (6, -5). Move the disc and these have to move with it.
    cairo_move_to(cr, w - 21, h - 36);
    cairo_line_to(cr, w - 17, h - 32);
    cairo_line_to(cr, w - 10, h - 41);
    outlined_line(cr, 3, pal::white, 1.5);
}

void paint_card_inactive(cairo_t* cr, double w, double h) {
    cairo_new_path(cr);
    // The same rectangle and corner radius as the rim in card_frame, so the veil covers the card
    // to its edge and no further. Keep the two in step.
    rounded_rect_path(cr, 3, 2, w - 6, h - 7, 14);
    set_source(cr, hex(0x101018, 0.58));
    cairo_fill(cr);
    // A small padlock: this card is still to be found.
    cairo_save(cr);
    // Translate before scale, so the offset is in card units. The 64 unit icon shrinks to 28,
    // hence the 14 to the left of the middle; vertically it runs from h/2 - 10 to h/2 + 18, a
    // little below centre.
    cairo_translate(cr, w / 2 - 14, h / 2 - 10);
    cairo_scale(cr, 28.0 / 64.0, 28.0 / 64.0);
    icon_lock(cr, 64, 64);
    cairo_restore(cr);
}

namespace {

// The chest: body, bands, and a lid that is closed (0), ajar (1) or open (2).
void chest(cairo_t* cr, double w, double h, int lid) {
    // The body is centred, since 0.12 + 0.76 + 0.12 makes the full width. In a 200 x 200 box it
    // starts at 24, 90 and measures 152 x 94; the space above is for the lid.
    const double bx = w * 0.12, bw = w * 0.76, by = h * 0.45, bh = h * 0.47;
    cairo_new_path(cr);
    ellipse_path(cr, w / 2, by + bh + 4, bw * 0.55, 10);
    set_source(cr, hex(0x000000, 0.22));
    cairo_fill(cr);
    if (lid == 2) {
        // Open: the inside shows, the lid stands up behind.
        cairo_new_path(cr);
        rounded_rect_path(cr, bx + 4, by - h * 0.36, bw - 8, h * 0.36, 12);
        fill_lit(cr, pal::wood_dark, 0.2, true);
        stroke_outline(cr, 3);
        cairo_new_path(cr);
        // Reaches from 12 above the body's top edge to 14 below it. The body is painted afterwards
        // and hides the lower part, so the light seems to come from inside.
        rounded_rect_path(cr, bx + 6, by - 12, bw - 12, 26, 8);
        fill_linear(cr, 0, by - 12, 0, by + 14, {{0.0, hex(0xfff59d)}, {1.0, hex(0xffb300)}}, true);
        stroke_outline(cr, 2.5);
    }
    cairo_new_path(cr);
    rounded_rect_path(cr, bx, by, bw, bh, 12);
    fill_lit(cr, pal::wood, 0.3, true);
    stroke_outline(cr, 3);
    // Bands centred at 18% and 82% of the width. The lid repeats these fractions further down, so
    // a closed lid's bands continue the body's.
    for (double x : {bx + bw * 0.18, bx + bw * 0.82}) {
        cairo_new_path(cr);
        rounded_rect_path(cr, x - 9, by, 18, bh, 4);
        fill_lit(cr, pal::gold_deep, 0.3, true);
        stroke_outline(cr, 2.5);
    }
    // Leaves before cairo_save, so the save and restore below stay paired. An open chest therefore
    // gets no front lid and no hasp.
    if (lid == 2) return;
    cairo_save(cr);
    if (lid == 1) {  // lifted and tilted back a little
        cairo_translate(cr, bx + bw, by);
        cairo_rotate(cr, deg(-12));
        cairo_translate(cr, -(bx + bw), -by - 10);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, bx, by + 4);
    cairo_line_to(cr, bx, by - h * 0.16);
    // The control points at 0.38 h pull the curve up to about 0.325 h above the body at its
    // middle; it does not reach them. The lower edge at by + 4 overlaps the body, so a closed lid
    // shows no gap.
    cairo_curve_to(cr, bx, by - h * 0.38, bx + bw, by - h * 0.38, bx + bw, by - h * 0.16);
    cairo_line_to(cr, bx + bw, by + 4);
    cairo_close_path(cr);
    fill_lit(cr, pal::wood_light, 0.3, true);
    stroke_outline(cr, 3);
    for (double x : {bx + bw * 0.18, bx + bw * 0.82}) {
        cairo_new_path(cr);
        rounded_rect_path(cr, x - 9, by - h * 0.3, 18, h * 0.3 + 4, 4);
        fill_lit(cr, pal::gold_deep, 0.3, true);
        stroke_outline(cr, 2.5);
    }
    // The hasp the padlock hangs on.
    cairo_new_path(cr);
    // Still under the lid's transform, so the hasp moves with an ajar lid.
    rounded_rect_path(cr, w / 2 - 12, by - 10, 24, 24, 5);
    fill_lit(cr, hex(0xb0bec5), 0.3, true);
    stroke_outline(cr, 2.5);
    cairo_restore(cr);
    // Drawn after the restore, so this strip of light lies level along the body's top edge instead
    // of turning with the lid.
    if (lid == 1) {
        cairo_new_path(cr);
        rounded_rect_path(cr, bx + 10, by - 4, bw - 20, 8, 4);
        set_source(cr, hex(0xfff59d, 0.9));
        cairo_fill(cr);
    }
}

}  // namespace

void paint_box_closed(cairo_t* cr, double w, double h) { chest(cr, w, h, 0); }
void paint_box_ajar(cairo_t* cr, double w, double h) { chest(cr, w, h, 1); }
void paint_box_open(cairo_t* cr, double w, double h) { chest(cr, w, h, 2); }

void paint_box_lock(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    // icon_lock draws in a fixed 64 box, so the size asked for comes from the scale: 96 x 96 gives
    // a factor of 1.5. A box that is not square stretches the lock.
    cairo_scale(cr, w / 64.0, h / 64.0);
    icon_lock(cr, 64, 64);
    cairo_restore(cr);
}

void paint_box_light(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2, r = w / 2;
    for (int i = 0; i < 12; ++i) {
        // Twelve rays at 30 degree steps, each 14 degrees wide, leave gaps of 16 degrees. They
        // meet only at the centre, so their translucent colours do not add up along the way.
        const double a = deg(i * 30.0), s = deg(7);
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + std::cos(a - s) * r, cy + std::sin(a - s) * r);
        cairo_line_to(cr, cx + std::cos(a + s) * r, cy + std::sin(a + s) * r);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.97, 0.7, 0.75);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.9, 0.4, 0);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        // cairo_set_source holds its own reference to the pattern, so this gives up only ours.
        cairo_pattern_destroy(p);
    }
    for (int i = 0; i < 6; ++i) {
        // The distance cycles through 0.45, 0.53 and 0.61 of the radius, so the sparkles do not
        // form a plain ring. The 24 taken off below centres each 48 unit sparkle on its point.
        const double a = deg(i * 60.0 + 20), d = r * (0.45 + 0.08 * (i % 3));
        cairo_save(cr);
        cairo_translate(cr, cx + std::cos(a) * d - 24, cy + std::sin(a) * d - 24);
        paint_sparkle(cr, 48, 48);
        cairo_restore(cr);
    }
}

void paint_box_glow(cairo_t* cr, double w, double h) {
    glow(cr, w / 2, h / 2, w / 2, with_alpha(hex(0xfff176), 0.9));
}

namespace {

// A passive's icon: the boost's own icon with a green up arrow (and a clock for the
// ones that add seconds).
void passive_icon(cairo_t* cr, Painter base, bool seconds) {
    // Each part has its own save and restore, so the scales do not multiply. The base icon shrinks
    // to about 52 units, the clock to about 27 in the lower left corner, and the arrow comes last,
    // in plain 64 box units, so that it lies over the icon.
    cairo_save(cr);
    cairo_translate(cr, 2, 6);
    cairo_scale(cr, 0.82, 0.82);
    base(cr, 64, 64);
    cairo_restore(cr);
    if (seconds) {
        cairo_save(cr);
        cairo_translate(cr, 0, 36);
        cairo_scale(cr, 0.42, 0.42);
        icon_clock(cr, 64, 64);
        cairo_restore(cr);
    }
    cairo_new_path(cr);
    polygon_path(cr, {{50, 6}, {60, 19}, {54.5, 19}, {54.5, 32}, {45.5, 32}, {45.5, 19}, {40, 19}});
    fill_lit(cr, pal::green, 0.3, true);
    stroke_outline(cr, 2.5);
}

}  // namespace

void icon_bbong_up(cairo_t* cr, double, double) { passive_icon(cr, icon_bbong, true); }
void icon_muscle_up(cairo_t* cr, double, double) { passive_icon(cr, icon_muscle, false); }
void icon_helper_up(cairo_t* cr, double, double) { passive_icon(cr, icon_helper, true); }
void icon_auto_up(cairo_t* cr, double, double) { passive_icon(cr, icon_auto, true); }

}  // namespace tr::art::interface_detail
