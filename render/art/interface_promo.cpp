// Posters of the makers' other games for the cross-promotion scene and the store's
// tile: "inh_0".."inh_3" (four scenes of a lantern-lit night game) and
// "inh_humtrail" (a hiking trail under a morning sun). No text: the game's labels
// say what they are in the player's language.
#include "render/art/interface_parts.h"

#include <cairo.h>

#include <cmath>

namespace tr::art::interface_detail {
namespace {

// Traces the same rounded rectangle as clip_inside, so the outline covers the edge where the
// picture was cut off. A change to the inset or corner radius has to be made in both.
void poster_frame(cairo_t* cr, double w, double h) {
    soft_shadow(cr, 6, 10, w - 12, h - 14, 26, 6, 0.3);
    cairo_new_path(cr);
    rounded_rect_path(cr, 6, 6, w - 12, h - 14, 26);
    stroke_outline(cr, 6);
}

// Limits later drawing to the poster's rounded shape. cairo_clip uses up the path and stays in
// force, so each poster calls cairo_reset_clip before it draws its frame.
void clip_inside(cairo_t* cr, double w, double h) {
    cairo_new_path(cr);
    rounded_rect_path(cr, 6, 6, w - 12, h - 14, 26);
    cairo_clip(cr);
}

// A glowing paper lantern hanging from its string.
void lantern(cairo_t* cr, double cx, double cy, double r, Rgba c) {
    glow(cr, cx, cy, r * 3.2, with_alpha(c, 0.55));
    cairo_new_path(cr);
    // The string starts just above the body, whose top is at 1.15 r, and runs up to four radii
    // above the centre.
    cairo_move_to(cr, cx, cy - r * 1.2);
    cairo_line_to(cr, cx, cy - r * 4);
    stroke_outline(cr, 2, with_alpha(pal::outline, 0.7));
    cairo_new_path(cr);
    ellipse_path(cr, cx, cy, r, r * 1.15);
    // The closing true keeps the ellipse as the current path, so the outline on the next line
    // needs no second ellipse_path.
    fill_radial(cr, cx - r * 0.2, cy - r * 0.3, r * 1.3, {{0, lighten(c, 0.6)}, {1, c}}, true);
    stroke_outline(cr, 3);
    // Three ribs across the paper. The half-width follows a circle: at dy = 0.5 it is sqrt(0.75) *
    // 0.95, about 0.82 r. The body is slightly taller than that circle, so the ribs end inside its
    // outline.
    for (double dy : {-0.5, 0.0, 0.5}) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - r * std::sqrt(1 - dy * dy) * 0.95, cy + dy * r);
        cairo_line_to(cr, cx + r * std::sqrt(1 - dy * dy) * 0.95, cy + dy * r);
        stroke_outline(cr, 1.5, with_alpha(darken(c, 0.4), 0.6));
    }
}

void night_poster(cairo_t* cr, double w, double h, int variant) {
    clip_inside(cr, w, h);
    // Variants 0 to 3 give hues 250, 268, 286 and 304. The lower sky and the hills add 30 and 40
    // to this, so one number recolours the whole scene.
    const double hue = 250 + variant * 18;
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    fill_linear(cr, 0, 0, 0, h, {{0, hsv(hue, 0.7, 0.25)}, {1, hsv(hue + 30, 0.6, 0.5)}});
    // Stars.
    for (int i = 0; i < 40; ++i) {
        // Fixed steps wrapped by fmod scatter the stars without a random generator, so a variant
        // gets the same sky at each paint. The y wrap keeps them in the upper 55% of the poster.
        const double x = std::fmod(i * 97.3 + variant * 31, w), y = std::fmod(i * 53.7 + variant * 17, h * 0.55);
        cairo_new_path(cr);
        circle_path(cr, x, y, 1.2 + (i % 3) * 0.6);
        set_source(cr, with_alpha(pal::white, 0.55 + (i % 4) * 0.1));
        cairo_fill(cr);
    }
    // Rolling hills.
    for (int layer = 0; layer < 2; ++layer) {
        cairo_new_path(cr);
        // The back layer sits around 0.68 h and the front one around 0.80 h. The front is painted
        // second, and lighter, so it overlaps the back.
        const double base = h * (0.68 + layer * 0.12);
        cairo_move_to(cr, 0, h);
        for (int x = 0; x <= int(w); x += 20)
            cairo_line_to(cr, x, base + std::sin(x * 0.012 + variant + layer * 2) * 22);
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        set_source(cr, hsv(hue + 40, 0.5, 0.18 + layer * 0.1));
        cairo_fill(cr);
    }
    // The lanterns: a different arrangement in each poster.
    const Rgba warm[4] = {pal::fire_glow, pal::orange, hex(0xff80ab), hex(0x80deea)};
    for (int i = 0; i < 3 + variant; ++i) {
        // fmod by 1.0 yields a fraction below 1, which keeps x between 0.2 w and 0.8 w. For
        // variant 1 and i = 2 it is 0.74 + 0.13 = 0.87, so x = 0.722 w.
        const double x = w * (0.2 + 0.6 * std::fmod(i * 0.37 + variant * 0.13, 1.0));
        const double y = h * (0.3 + 0.25 * std::fmod(i * 0.61 + variant * 0.29, 1.0));
        lantern(cr, x, y, 18 + (i % 3) * 6, warm[(i + variant) % 4]);
    }
    // The clip has to go before the frame is drawn, or the outer half of the outline would be cut
    // away.
    cairo_reset_clip(cr);
    poster_frame(cr, w, h);
}

void trail_poster(cairo_t* cr, double w, double h) {
    clip_inside(cr, w, h);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    fill_linear(cr, 0, 0, 0, h, {{0, pal::sky_light}, {1, hex(0xfff1c1)}});
    glow(cr, w * 0.72, h * 0.3, h * 0.3, with_alpha(pal::gold, 0.8));
    outlined_circle(cr, w * 0.72, h * 0.3, h * 0.1, pal::gold);
    // Mountains, then the path winding up them.
    cairo_new_path(cr);
    polygon_path(cr, {{0, h * 0.8}, {w * 0.3, h * 0.35}, {w * 0.55, h * 0.7}, {w * 0.8, h * 0.45}, {w, h * 0.75}, {w, h}, {0, h}});
    fill_outlined(cr, pal::leaf_dark, 4);
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.35, h);
    // The path ends at (0.45 w, 0.55 h), almost on the mountain's slope, which passes through 0.56
    // h at that x.
    cairo_curve_to(cr, w * 0.7, h * 0.85, w * 0.2, h * 0.7, w * 0.45, h * 0.55);
    stroke_outline(cr, 14, pal::root);
    cairo_reset_clip(cr);
    poster_frame(cr, w, h);
}

}  // namespace

void paint_promo_0(cairo_t* cr, double w, double h) { night_poster(cr, w, h, 0); }
void paint_promo_1(cairo_t* cr, double w, double h) { night_poster(cr, w, h, 1); }
void paint_promo_2(cairo_t* cr, double w, double h) { night_poster(cr, w, h, 2); }
void paint_promo_3(cairo_t* cr, double w, double h) { night_poster(cr, w, h, 3); }
void paint_promo_trail(cairo_t* cr, double w, double h) { trail_poster(cr, w, h); }

}  // namespace tr::art::interface_detail
