// The title art (the wooden "Timberline Rush" sign) and the desktop icon.
#include "render/art/interface_parts.h"

#include <cairo.h>

#include <array>
#include <cmath>

namespace tr::art::interface_detail {
namespace {

// Bold lettering centred on cx: a drop shadow, a thick outline, a gradient face and a
// gloss over its upper half. Shrinks to fit max_w.
void title_text(cairo_t* cr, const char* text, double cx, double baseline, double size,
                double max_w, Rgba top, Rgba bottom) {
    // The shadow's offset comes from the requested size, before any shrinking: 96 moves it 3.84
    // right and 6.72 down.
    render::PathText shadow = text_outline_path(cr, text, cx + size * 0.04, baseline + size * 0.07, size, max_w);
    // From here on the fitted size is used, so the outline thins along with lettering that had to
    // shrink.
    size = shadow.size;
    stroke_outline(cr, size * 0.16, with_alpha(pal::outline, 0.35), true);
    set_source(cr, with_alpha(pal::outline, 0.35));
    cairo_fill(cr);
    render::PathText t = text_outline_path(cr, text, cx, baseline, size, max_w);
    // The outline goes under the face: the gradient fill covers the inner half of the stroke,
    // leaving 8 percent of the size visible around the letters.
    stroke_outline(cr, size * 0.16, pal::outline, true);
    fill_linear(cr, 0, t.y0, 0, t.y1, {{0.0, top}, {1.0, bottom}}, true);
    cairo_save(cr);
    // Uses the letter path kept by the gradient fill, so the pale rectangle shows only on the
    // letters. It starts 4 above them and ends 45 percent of the way down.
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, t.x0 - 4, t.y0 - 4, t.x1 - t.x0 + 8, (t.y1 - t.y0) * 0.45 + 4);
    set_source(cr, with_alpha(pal::white, 0.35));
    cairo_fill(cr);
    cairo_restore(cr);
}

void leaf_tuft(cairo_t* cr, double cx, double cy, double s) {
    const Circle puffs[] = {{cx, cy, 26 * s}, {cx - 26 * s, cy + 10 * s, 18 * s},
                            {cx + 26 * s, cy + 8 * s, 19 * s}, {cx + 6 * s, cy - 18 * s, 17 * s}};
    // The count must match the number of puffs listed above.
    blob_of_circles(cr, puffs, 4, lighten(pal::leaf, 0.3), pal::leaf_dark, kOutline * 1.3);
    gloss(cr, cx - 6 * s, cy - 14 * s, 10 * s, 5 * s, 0.5);
}

}  // namespace

// Only the width is used: the board stretches with w, while its height, the vertical layout and
// the axe's position are fixed.
void paint_logo(cairo_t* cr, double w, double) {
    // A wooden sign with leaves on its corners and an axe bitten into its top edge.
    cairo_save(cr);
    // The axe is drawn before the board, which then covers its lower part and makes it look stuck
    // in.
    cairo_translate(cr, 566, -6);
    cairo_scale(cr, 2.3, 2.3);
    // The outline is divided by the scale so that it comes out at kOutline * 1.4 on the sign.
    small_axe(cr, 18, pal::wood_light, hex(0xcfd8dc), kOutline * 1.4 / 2.3);
    cairo_restore(cr);
    const double x = 40, y = 46, pw = w - 80, ph = 176;
    soft_shadow(cr, x, y + 12, pw, ph, 44, 8, 0.4);
    cairo_new_path(cr);
    rounded_rect_path(cr, x, y + 10, pw, ph, 44);
    set_source(cr, pal::wood_dark);
    cairo_fill_preserve(cr);
    stroke_outline(cr, kOutline * 1.5);
    cairo_new_path(cr);
    rounded_rect_path(cr, x, y, pw, ph, 44);
    fill_vertical(cr, y, y + ph, pal::wood, 0.3, 0.15, true);
    stroke_outline(cr, kOutline * 1.5);
    cairo_new_path(cr);
    cairo_move_to(cr, x + 30, y + ph * 0.5);
    cairo_line_to(cr, x + pw - 30, y + ph * 0.5);
    stroke_outline(cr, 2.5, with_alpha(pal::wood_dark, 0.55));
    // A fixed seed name, so the grain does not depend on the caller. Adding or reordering draws in
    // the loop changes every strand after that point.
    Rng rng("ui/logo");
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i) {
        // A strand starts no further right than pw - 160 and is at most 140 long, so it ends at
        // least 20 short of the board's right edge.
        double gy = y + rng.range(18, ph - 18), gx = x + rng.range(50, pw - 160);
        cairo_move_to(cr, gx, gy);
        cairo_curve_to(cr, gx + 30, gy - 3, gx + 70, gy + 3, gx + rng.range(90, 140), gy);
    }
    stroke_outline(cr, 1.6, with_alpha(pal::wood_dark, 0.35));
    gloss_band(cr, x + 40, y + 8, pw - 80, 30, 14, 0.25);
    for (double nx : {x + 26, x + pw - 26}) {
        outlined_circle(cr, nx, y + ph / 2, 6, hex(0xb0bec5), 2);
        gloss(cr, nx - 2, y + ph / 2 - 2, 2.4, 1.4, 0.8);
    }
    // The tufts come after the board to hide its corners, and before the lettering so that they
    // cannot cover it.
    leaf_tuft(cr, x + 22, y + 6, 1.0);
    leaf_tuft(cr, x + pw - 30, y + ph + 2, 0.85);
    title_text(cr, "Timberline", w / 2, y + 92, 96, pw - 90, hex(0xfff8e1), pal::gold);
    title_text(cr, "Rush", w / 2 + 10, y + 168, 92, pw * 0.5, pal::fire_glow, pal::fire_deep);
}

// The tile follows w and h, but the log, axe, chips and ground shadow sit at fixed coordinates, so
// another icon size would need those moved too.
void paint_app_icon(cairo_t* cr, double w, double h) {
    const double o = 10;
    cairo_new_path(cr);
    rounded_rect_path(cr, 12, 12, w - 24, h - 24, 104);
    fill_radial(cr, w * 0.3, h * 0.25, w * 0.95,
                {{0.0, hex(0xa5d66b)}, {0.45, pal::leaf}, {1.0, pal::leaf_dark}}, true);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // Soft sun rays behind the log.
    cairo_new_path(cr);
    for (int i = 0; i < 12; ++i) {
        // Twelve rays stand 30 degrees apart, each 0.24 radians or about 14 degrees wide. They
        // reach a full w from the centre, past the tile, and the clip trims them.
        double a = i * 2 * kPi / 12;
        cairo_move_to(cr, w / 2, h * 0.45);
        cairo_line_to(cr, w / 2 + w * std::cos(a - 0.12), h * 0.45 + w * std::sin(a - 0.12));
        cairo_line_to(cr, w / 2 + w * std::cos(a + 0.12), h * 0.45 + w * std::sin(a + 0.12));
        cairo_close_path(cr);
    }
    set_source(cr, with_alpha(pal::white, 0.09));
    cairo_fill(cr);
    cairo_new_path(cr);
    ellipse_path(cr, w / 2, 420, 200, 36);
    set_source(cr, with_alpha(pal::outline, 0.3));
    cairo_fill(cr);
    cairo_restore(cr);
    stroke_outline(cr, o);
    cairo_new_path(cr);
    rounded_rect_path(cr, 24, 24, w - 48, h - 48, 92);
    stroke_outline(cr, 4, with_alpha(pal::white, 0.3));

    // The axe, head buried in the top of the log.
    cairo_save(cr);
    // Read from the last call back: the axe's point (32, 32) moves to the origin, is enlarged 5.2
    // times and lands at (240, 196). The log painted afterwards hides the buried part.
    cairo_translate(cr, 240, 196);
    cairo_scale(cr, 5.2, 5.2);
    cairo_translate(cr, -32, -32);
    small_axe(cr, 160, hex(0xc98a4b), hex(0xdfe6ea), o / 5.2);
    cairo_restore(cr);

    // The log: bark side with the cut face on the right.
    const double lx0 = 96, lx1 = 372, ly0 = 280, ly1 = 410, ry = (ly1 - ly0) / 2, rx = 38;
    cairo_new_path(cr);
    cairo_move_to(cr, lx1, ly0);
    cairo_line_to(cr, lx0, ly0);
    cairo_save(cr);
    // The unit arc is squashed into the log's rounded left end, 38 wide and 65 high each way. The
    // restore comes before the stroke, so the outline keeps an even width while the path keeps its
    // shape.
    cairo_translate(cr, lx0, ly0 + ry);
    cairo_scale(cr, rx, ry);
    // Running backwards from -90 to 90 degrees passes through 180, so the end bulges to the left.
    cairo_arc_negative(cr, 0, 0, 1, -kPi / 2, kPi / 2);
    cairo_restore(cr);
    cairo_line_to(cr, lx1, ly1);
    cairo_close_path(cr);
    fill_vertical(cr, ly0, ly1, pal::wood, 0.25, 0.3, true);
    stroke_outline(cr, o);
    cairo_new_path(cr);
    for (double y : {306.0, 336.0, 368.0, 392.0}) {
        cairo_move_to(cr, lx0 + 20, y);
        cairo_curve_to(cr, 180, y - 4, 260, y + 5, lx1 - 30, y);
    }
    stroke_outline(cr, 4, with_alpha(pal::wood_dark, 0.7));
    // The slit where the blade went in.
    cairo_new_path(cr);
    cairo_move_to(cr, 196, ly0 + 2);
    cairo_line_to(cr, 262, ly0 + 2);
    stroke_outline(cr, 8);
    cairo_new_path(cr);
    // The cut face covers the straight right end of the bark. The paler ellipse inside it is 10
    // narrower and 11 shorter in radius, which leaves a ring of bark.
    ellipse_path(cr, lx1, ly0 + ry, rx + 6, ry);
    fill_outlined(cr, pal::wood_light, o);
    cairo_new_path(cr);
    ellipse_path(cr, lx1, ly0 + ry, rx - 4, ry - 11);
    fill_radial(cr, lx1 - 10, ly0 + ry - 14, ry, {{0.0, hex(0xf7dca6)}, {1.0, hex(0xd9a55e)}});
    for (double k : {0.7, 0.42, 0.16}) {
        cairo_new_path(cr);
        ellipse_path(cr, lx1, ly0 + ry, (rx - 4) * k, (ry - 11) * k);
        stroke_outline(cr, 3.5, hex(0xa8703a));
    }
    // Chips flying off.
    for (auto [cx, cy, a] : {std::array{312.0, 250.0, 20.0}, std::array{346.0, 214.0, -30.0},
                             std::array{150.0, 240.0, 40.0}}) {
        // Each chip is drawn round the origin, so it turns about its own centre; the restore keeps
        // one chip's transform from adding to the next.
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, deg(a));
        cairo_new_path(cr);
        rounded_rect_path(cr, -14, -7, 28, 14, 4);
        fill_outlined(cr, hex(0xe9c088), 6);
        cairo_restore(cr);
    }
    gloss(cr, 150, 90, 90, 36, 0.25);
}

}  // namespace tr::art::interface_detail
