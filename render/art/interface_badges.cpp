// Badges, gauge frames, plates, bubbles, toasts, switches, the hide/show eye buttons and
// small effects, each drawn at its own size.
#include "render/art/interface_parts.h"

#include <cairo.h>

#include <cmath>

namespace tr::art::interface_detail {
namespace {

// Paints small interface pieces straight into the cairo context handed in, with the origin at the
// top left and a size of w by h. Shapes go down back to front, with shadows and glows before
// bodies and gloss near the end, so the order of calls decides what stays visible. The ribbon and
// the eye buttons use fixed coordinates and ignore the size passed in; the other painters derive
// their main shapes from w and h. Fill rule, clip and transform live in the shared context, so
// they are put back after use. The switch and the eye each have one routine for both states,
// picked by a flag.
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
    // The shading rectangle is wider than the track, so the clip trims it to the rounded ends. A
    // cairo clip can only be narrowed, so the save and restore pair is what lifts it again before
    // the knob is drawn.
    cairo_save(cr);
    cairo_new_path(cr);
    rounded_rect_path(cr, tx, ty, tw, th, r);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, w, ty + th * 0.5);
    fill_linear(cr, 0, ty, 0, ty + th * 0.5, {{0.0, hex(0x000000, 0.35)}, {1.0, hex(0x000000, 0)}});
    cairo_restore(cr);
    // The knob is 3 units larger in radius than the track, which puts its edge exactly 3 units
    // from the border. With h = 44, kr is 19 and the knob spans y from 3 to 41; kx applies the
    // same 3 unit gap at the right end when on and at the left end when off.
    double kr = r + 3;
    double kx = on ? w - 3 - kr : 3 + kr, ky = h / 2;
    for (int i = 0; i < 3; ++i) {
        // Lamps start at the end away from the knob and step 9 units towards it. With h = 44 and
        // the switch on, they sit at x = 22, 31 and 40; when off the row is mirrored from the
        // right end.
        double x = on ? tx + r + i * 9 : tx + tw - r - i * 9;
        if (on) glow(cr, x, ky, 6, hex(0xccff90, 0.9));
        outlined_circle(cr, x, ky, 2.4, on ? hex(0xeeff41) : hex(0x8a8a8a), 1);
    }
    cairo_new_path(cr);
    // The knob's shadow is the same circle moved slightly right and 2 units down. It has to be
    // painted before the knob, which then leaves just a thin crescent of it showing.
    circle_path(cr, kx + 0.5, ky + 2, kr);
    set_source(cr, with_alpha(pal::outline, 0.35));
    cairo_fill(cr);
    Rgba knob = on ? hex(0x76d13b) : hex(0xd6d6d6);
    cairo_new_path(cr);
    circle_path(cr, kx, ky, kr);
    // The gradient starts up and to the left of the knob's centre, as if lit from there. The
    // farthest point of the knob is about 1.53 kr from that start, so a radius of 1.7 kr covers
    // the whole disc.
    fill_radial(cr, kx - kr * 0.35, ky - kr * 0.4, kr * 1.7,
                {{0.0, lighten(knob, 0.6)}, {0.55, knob}, {1.0, darken(knob, 0.25)}}, true);
    stroke_outline(cr);
    gloss(cr, kx - kr * 0.2, ky - kr * 0.5, kr * 0.5, kr * 0.25, 0.85);
}

void eye_button(cairo_t* cr, bool open) {
    // All coordinates belong to a 64 unit box, with the disc and the eye sharing the centre (32,
    // 31).
    disc_button(cr, 32, 31, 28, pal::orange);
    cairo_new_path(cr);
    // Two mirrored curves form the almond. Their control points are at y = 17 and 45, but the lids
    // themselves only reach 20.5 and 41.5, which still leaves room for the iris between 23 and 39.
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
    // The highlight's centre is about 3.5 units from the pupil's centre, just inside the 3.8
    // radius, so it straddles the pupil's edge and lights part of the iris too.
    circle_path(cr, 34.5, 28.5, 1.6);
    set_source(cr, pal::white);
    cairo_fill(cr);
    if (!open) {
        // Struck through: the interface is being hidden.
        cairo_new_path(cr);
        // The stroke runs at 45 degrees through the eye's centre and is drawn last, so it crosses
        // the lids, iris and pupil.
        cairo_move_to(cr, 16, 15);
        cairo_line_to(cr, 48, 47);
        outlined_line(cr, 5, pal::white, 2.4);
    }
}

}  // namespace

void paint_badge(cairo_t* cr, double w, double h) {
    // The radius comes from w alone, so h must be at least as large for the disc to fit. The 2.5
    // inset leaves space for the outer half of the 2.5 wide outline, with 1.25 units to spare.
    double cx = w / 2, cy = h / 2, r = w / 2 - 2.5;
    cairo_new_path(cr);
    circle_path(cr, cx, cy, r);
    fill_radial(cr, cx - r * 0.35, cy - r * 0.4, r * 1.6,
                {{0.0, hex(0xff6e6e)}, {0.55, pal::red}, {1.0, darken(pal::red, 0.3)}}, true);
    stroke_outline(cr, 2.5);
    cairo_new_path(cr);
    // The white ring covers radii r - 3 to r - 1.4, just inside the dark outline, which ends at r
    // - 1.25. A larger radius would paint over that outline.
    circle_path(cr, cx, cy, r - 2.2);
    stroke_outline(cr, 1.6, with_alpha(pal::white, 0.9));
    cairo_new_path(cr);
    // The bar and dot of an exclamation mark. Their positions scale with r but their thickness
    // does not, so on a much smaller badge the two would run together.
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
        // The tails are centred at x = 11 and 37 and lean outwards by 2 units. Their notch ends at
        // y = 35, the lower edge of the band painted next, so the band hides everything but the
        // forked tips.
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
    // The letter spans 16 to 32 across and 14 to 30 down, centred on the band at (24, 22). One
    // outline traces both stems and the diagonal, so the stroke that follows adds no lines inside
    // the letter.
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
    // A second, smaller outline in the same path makes the hole: under the even-odd rule the area
    // inside both shapes is left unpainted. The stroke then follows both rims at once. The rule is
    // part of the context's state, so it is set back to winding for the shapes that follow.
    rounded_rect_path(cr, 12, 11, w - 24, h - 22, (h - 22) / 2);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fill_vertical(cr, 2, h - 2, pal::wood, 0.3, 0.35, true);
    stroke_outline(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_new_path(cr);
    // The gold line runs midway between the two rims, since 7 is halfway from 2 to 12 and 6.5
    // halfway from 2 to 11.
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
            // Leaf centres lie 14 units inwards from the knob and 19 above or below the middle.
            // The sign product in the rotation mirrors the 12 degree tilt across both axes, and
            // the save and restore around each leaf stop the moves from adding up.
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
    // The dark slab ends at y = h - 2 and the lighter front at h - 7, so 5 units of the slab stay
    // visible below as the plate's thickness. Painting them in the other order would cover the
    // front.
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
    // The grain has fixed coordinates reaching x = 116 and does not stretch with w. Both curves
    // share one path and are stroked together.
    cairo_move_to(cr, 22, 14);
    cairo_curve_to(cr, 50, 12, 80, 17, 116, 13);
    cairo_move_to(cr, 28, 31);
    cairo_curve_to(cr, 60, 33, 90, 29, 112, 32);
    stroke_outline(cr, 1.3, with_alpha(pal::wood_dark, 0.5));
    for (double x : {12.0, w - 12}) {
        // The nails sit at h / 2 - 2 because that is the middle of the front face, which runs from
        // 3 to h - 7, not the middle of the whole plate.
        outlined_circle(cr, x, h / 2 - 2, 3, hex(0xb0bec5), 1.6);
        gloss(cr, x - 1, h / 2 - 3, 1.2, 0.8, 0.9);
    }
    gloss_band(cr, 14, 5.5, w - 28, 8, 4, 0.35);
}

void paint_lucky_bubble(cairo_t* cr, double w, double h) {
    double cx = w / 2, cy = h / 2, r = w / 2 - 3;
    cairo_new_path(cr);
    circle_path(cr, cx, cy, r);
    // Opacity climbs from 0.08 in the centre to 0.8 at the rim, so whatever lies behind the bubble
    // remains visible through it.
    fill_radial(cr, cx, cy, r,
                {{0.0, hex(0xe1f5fe, 0.08)}, {0.72, hex(0xb3e5fc, 0.22)}, {0.92, hex(0x81d4fa, 0.55)},
                 {1.0, hex(0xe1bee7, 0.8)}});
    // Rainbow sheen around the rim.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    for (int i = 0; i < 6; ++i) {
        // Each arc spans 40 degrees and leaves a gap of 20, the first from 10 to 50. Without a new
        // path, cairo would join an arc to the end of the previous one with a straight line. The
        // hue passed on reaches 480 at i = 5, so hsv has to accept values above 360.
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
    // Moving first and rotating second tilts the gloss about its own centre instead of swinging it
    // around the bubble.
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
    // The band is always 12 units thick, so w must be above 29 for the inner radius to be
    // positive. With w = 96 the radii are 45.5 and 33.5.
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
    // The highlight follows the middle of the band. Cairo's angles grow clockwise on screen, with
    // 180 at the left and 270 at the top, so 195 to 260 lies on the upper left, where the gradient
    // is also brightest.
    cairo_arc(cr, cx, cy, (ro + ri) / 2, deg(195), deg(260));
    stroke_outline(cr, 3, with_alpha(pal::white, 0.7));
}

void paint_toast(cairo_t* cr, double w, double h) {
    cairo_new_path(cr);
    rounded_rect_path(cr, 1, 1, w - 2, h - 2, 22);
    fill_linear(cr, 0, 0, 0, h, {{0.0, hex(0x3b2b21, 0.86)}, {1.0, hex(0x1a110c, 0.9)}}, true);
    stroke_outline(cr, 2, with_alpha(pal::outline, 0.9));
    cairo_new_path(cr);
    // The inner line is 3 units further in than the body's edge and its radius is 3 smaller, 19
    // against 22, which keeps the corners concentric.
    rounded_rect_path(cr, 4, 4, w - 8, h - 8, 19);
    stroke_outline(cr, 1.5, with_alpha(pal::gold, 0.35));
    // For a toast 40 units wide or less this width is zero or negative, and gloss_band then draws
    // nothing.
    gloss_band(cr, 20, 6, w - 40, h * 0.3, 10, 0.12);
}

void paint_loading_axe(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    // The axe is designed in a 64 unit box. Scaling also thins or thickens strokes, so the outline
    // is multiplied by 64 / w to cancel it: at w = 32 the scale is 0.5 and the outline passed is
    // doubled. Neither w nor h may be zero, as cairo rejects a transform that cannot be inverted.
    cairo_scale(cr, w / 64, h / 64);
    small_axe(cr, 35, hex(0xc62828), hex(0xe0e0e0), kOutline * 64 / w);
    cairo_restore(cr);
}

void paint_shadow(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // A unit circle stretched to the size gives an ellipse, and the gradient is stretched along
    // with it, so the fade reaches zero exactly at the edge. Both sizes must be nonzero.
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
    // A second star of about half the size, turned 45 degrees, puts short points in the gaps
    // between the four long ones.
    star_path(cr, cx, cy, w * 0.22, w * 0.05, 4, 45);
    set_source(cr, with_alpha(pal::white, 0.9));
    cairo_fill(cr);
}

void paint_coin_burst(cairo_t* cr, double w, double h) {
    double cx = w / 2, cy = h / 2, r = w / 2;
    // Rays of light, a glow and a ring of small coins and sparkles.
    cairo_new_path(cr);
    for (int i = 0; i < 16; ++i) {
        // Rays are about 0.39 radians apart and 0.18 wide, so the gaps are slightly wider than the
        // rays. Starting each wedge with a move keeps it a separate closed shape, and one fill
        // then spreads a single gradient over all sixteen.
        double a = i * 2 * kPi / 16;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + r * std::cos(a - 0.09), cy + r * std::sin(a - 0.09));
        cairo_line_to(cr, cx + r * std::cos(a + 0.09), cy + r * std::sin(a + 0.09));
        cairo_close_path(cr);
    }
    fill_radial(cr, cx, cy, r, {{0.0, hex(0xfff59d, 0.9)}, {0.6, hex(0xffc107, 0.45)}, {1.0, hex(0xffc107, 0)}});
    glow(cr, cx, cy, r * 0.55, hex(0xffffff, 0.8));
    for (int i = 0; i < 6; ++i) {
        // The ring starts at 30 degrees and alternates: even steps give coins at 30, 150 and 270,
        // odd steps give sparkles at 90, 210 and 330.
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

void paint_skill_on(cairo_t* cr, double w, double h) { paint_skill_switch(cr, w, h, true); }
void paint_skill_off(cairo_t* cr, double w, double h) { paint_skill_switch(cr, w, h, false); }

// The button that hides the interface shows a closed eye; the one that brings it back
// shows an open eye.
void paint_simple_hide(cairo_t* cr, double, double) { eye_button(cr, false); }
void paint_simple_show(cairo_t* cr, double, double) { eye_button(cr, true); }

}  // namespace tr::art::interface_detail
