// The scratch card's pictures: the silver cover that is rubbed off, the winning and
// losing symbols, and the card backgrounds (gold for Sam cards, violet for video cards).
#include "render/art/interface_parts.h"

#include <cairo.h>

#include <cmath>

namespace tr::art::interface_detail {
namespace {

// Paints from the outside in: card, trim line, optional well, then stars over all of them. The
// fixed pixel insets need a card clearly larger than 48 by 68, or the well has no area.
void card_back(cairo_t* cr, double w, double h, Rgba base, Rgba trim, bool inner) {
    cairo_new_path(cr);
    rounded_rect_path(cr, 3, 3, w - 6, h - 6, 14);
    fill_vertical(cr, 3, h - 3, base, 0.12, 0.18, true);
    stroke_outline(cr);
    cairo_new_path(cr);
    rounded_rect_path(cr, 12, 12, w - 24, h - 24, 9);
    cairo_set_line_width(cr, 3);
    set_source(cr, trim);
    cairo_stroke(cr);
    if (inner) {
        // A lighter well where the symbols or the number sit.
        cairo_new_path(cr);
        rounded_rect_path(cr, 24, 34, w - 48, h - 68, 8);
        set_source(cr, with_alpha(pal::white, 0.55));
        cairo_fill(cr);
    }
    // The seed depends on inner alone, so a gold and a violet card of the same kind and size share
    // one star layout and differ in colour only.
    Rng rng(inner ? "scratch_inner" : "scratch_back");
    for (int i = 0; i < 14; ++i) {
        // The draws come in the order x, y, r for each star. Adding, removing or swapping one
        // shifts the stars that follow.
        const double x = rng.range(16, w - 16), y = rng.range(16, h - 16), r = rng.range(2, 4.5);
        cairo_new_path(cr);
        star_path(cr, x, y, r * 1.8, r * 0.6, 4, 0);
        set_source(cr, with_alpha(trim, 0.55));
        cairo_fill(cr);
    }
}

}  // namespace

void paint_scratch_cover(cairo_t* cr, double w, double h) {
    // Silver foil: a diagonal sheen, fine speckles and a scratched-coin mark.
    cairo_new_path(cr);
    rounded_rect_path(cr, 3, 3, w - 6, h - 6, 8);
    // The gradient runs from corner to corner, and its alternating light and dark stops make the
    // diagonal sheen. The path is kept for the edge stroke below.
    fill_linear(cr, 0, 0, w, h,
                {{0.0, hex(0xb0bec5)}, {0.35, hex(0xeceff1)}, {0.55, hex(0x90a4ae)}, {0.8, hex(0xcfd8dc)}, {1.0, hex(0x78909c)}},
                true);
    cairo_set_line_width(cr, 2);
    set_source(cr, hex(0x607d8b));
    cairo_stroke(cr);
    Rng rng("scratch_cover");
    // The number of speckles follows the area: a 180 by 180 cover gets 32400 / 90 = 360, so the
    // grain looks equally dense at other sizes.
    for (int i = 0; i < int(w * h / 90); ++i) {
        // No cairo_new_path is needed here, since the stroke above and the fill at the end of each
        // round leave the path empty.
        cairo_rectangle(cr, rng.range(4, w - 4), rng.range(4, h - 4), 1.2, 1.2);
        set_source(cr, with_alpha(rng.chance(0.5) ? pal::white : hex(0x546e7a), 0.35));
        cairo_fill(cr);
    }
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.18;
    outlined_circle(cr, cx, cy, r, hex(0xffd54f), 2.4);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 0.5, cy + r * 0.2);
    cairo_line_to(cr, cx + r * 0.5, cy - r * 0.2);
    cairo_set_line_width(cr, 2.4);
    set_source(cr, hex(0xb28704));
    cairo_stroke(cr);
}

void paint_scratch_win(cairo_t* cr, double w, double h) {
    glow(cr, w / 2, h / 2, w * 0.5, hex(0xfff176, 0.7));
    cairo_new_path(cr);
    star_path(cr, w / 2, h / 2 + 2, w * 0.46, w * 0.22, 5, -90);
    fill_outlined(cr, pal::gold, 2.6, 0.3);
    // A Sam root in the star.
    cairo_save(cr);
    // The move comes before the scale, so the 6 is in the picture's own units and is not enlarged
    // with the root.
    cairo_translate(cr, w / 2, h / 2 + 6);
    // The root's coordinates are written for a 110 by 110 picture. At 220 by 220 the scale is 2,
    // which doubles the shape and its outline widths alike.
    cairo_scale(cr, w / 110, h / 110);
    cairo_new_path(cr);
    cairo_move_to(cr, -7, -16);
    cairo_curve_to(cr, -12, 0, -9, 12, -13, 22);
    cairo_line_to(cr, -2, 15);
    cairo_line_to(cr, 4, 24);
    cairo_curve_to(cr, 9, 9, 11, 0, 7, -16);
    cairo_close_path(cr);
    fill_outlined(cr, pal::root, 2.2);
    // The sign mirrors one leaf to both sides. With centres at -8 and 8 and a half-width of 8, the
    // leaves meet at x = 0, where the red circle then covers the joint.
    for (double sx : {-1.0, 1.0}) {
        cairo_new_path(cr);
        ellipse_path(cr, sx * 8, -22, 8, 4);
        fill_outlined(cr, pal::leaf, 1.8);
    }
    outlined_circle(cr, 0, -27, 3.4, pal::sam, 1.4);
    cairo_restore(cr);
}

void paint_scratch_fail(cairo_t* cr, double w, double h) {
    // A plain grey pebble with a leaf: nothing won on this spot.
    cairo_new_path(cr);
    // The pebble reaches from 0.28 h to 0.84 h. The leaf is centred at 0.3 h and painted
    // afterwards, so it lies over the pebble's top edge.
    ellipse_path(cr, w / 2, h * 0.56, w * 0.36, h * 0.28);
    fill_outlined(cr, hex(0xb0b0b0), 2.6, 0.3);
    cairo_new_path(cr);
    ellipse_path(cr, w * 0.58, h * 0.3, w * 0.14, h * 0.07);
    fill_outlined(cr, pal::leaf_light, 2);
    gloss(cr, w * 0.42, h * 0.47, w * 0.12, h * 0.05, 0.5);
}

void paint_scratch_sam_bg(cairo_t* cr, double w, double h) { card_back(cr, w, h, hex(0xffca28), hex(0xff8f00), true); }
void paint_scratch_sam_bg2(cairo_t* cr, double w, double h) { card_back(cr, w, h, hex(0xffe082), hex(0xffa000), false); }
void paint_scratch_ad_bg(cairo_t* cr, double w, double h) { card_back(cr, w, h, hex(0xb39ddb), hex(0x6a1b9a), true); }
void paint_scratch_ad_bg2(cairo_t* cr, double w, double h) { card_back(cr, w, h, hex(0xd1c4e9), hex(0x7b1fa2), false); }

}  // namespace tr::art::interface_detail
