// The tower's own interface pieces: the battle's timer box in its calm and its warning
// look, and the red ring that blinks over it in the last ten seconds.
#include "render/art/interface_parts.h"

#include <cairo.h>

#include <algorithm>

namespace tr::art::interface_detail {
namespace {

void timer_box(cairo_t* cr, double w, double h, Rgba top, Rgba bottom, Rgba rim) {
    soft_shadow(cr, 4, 6, w - 8, h - 8, h * 0.35, 4, 0.25);
    cairo_new_path(cr);
    rounded_rect_path(cr, 3, 3, w - 6, h - 8, h * 0.35);
    fill_linear(cr, 0, 3, 0, h - 5, {{0.0, top}, {1.0, bottom}}, true);
    stroke_outline(cr);
    cairo_new_path(cr);
    rounded_rect_path(cr, 8, 8, w - 16, h - 18, h * 0.28);
    stroke_outline(cr, 2, with_alpha(rim, 0.8));
    gloss_band(cr, 14, 8, w - 28, h * 0.28, 8, 0.14);
    // A small clock face at the left end.
    const double cx = h * 0.5 + 4, cy = h * 0.5 - 2, r = h * 0.27;
    cairo_new_path(cr);
    circle_path(cr, cx, cy, r);
    fill_lit(cr, pal::cream, 0.2, true);
    stroke_outline(cr, 2);
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, cy - r * 0.7);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.5, cy + r * 0.1);
    outlined_line(cr, 2.5, pal::outline, 0);
}

}  // namespace

void paint_toi_timer_calm(cairo_t* cr, double w, double h) {
    timer_box(cr, w, h, hex(0x4e342e), hex(0x2b1d14), pal::gold);
}

void paint_toi_timer_warning(cairo_t* cr, double w, double h) {
    timer_box(cr, w, h, hex(0xc62828), hex(0x6d1010), hex(0xffcdd2));
}

void paint_toi_warning_ring(cairo_t* cr, double w, double h) {
    for (int i = 0; i < 4; ++i) {
        const double k = i * 3.0;
        cairo_new_path(cr);
        rounded_rect_path(cr, 2 + k, 2 + k, w - 4 - 2 * k, h - 4 - 2 * k, h * 0.38);
        set_source(cr, hex(0xff1744, 0.55 - i * 0.12));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
}

}  // namespace tr::art::interface_detail

namespace tr::art::interface_detail {
namespace {

// A reward of the tower: the kind's icon on a round token, so the list and the clear
// panel read them as prizes rather than as buttons.
void reward_token(cairo_t* cr, double w, double h, Painter icon, Rgba ring) {
    const double r = std::min(w, h) * 0.46;
    cairo_new_path(cr);
    circle_path(cr, w / 2, h / 2, r);
    fill_radial(cr, w / 2, h * 0.4, r, {{0.0, lighten(ring, 0.55)}, {1.0, with_alpha(ring, 0.85)}}, true);
    stroke_outline(cr, 2);
    cairo_save(cr);
    cairo_translate(cr, w * 0.12, h * 0.12);
    cairo_scale(cr, 0.76, 0.76);
    icon(cr, w, h);
    cairo_restore(cr);
}

}  // namespace

void paint_reward_bbong(cairo_t* cr, double w, double h) { reward_token(cr, w, h, icon_bbong, pal::orange); }
void paint_reward_auto(cairo_t* cr, double w, double h) { reward_token(cr, w, h, icon_auto, pal::blue); }
void paint_reward_helper(cairo_t* cr, double w, double h) { reward_token(cr, w, h, icon_helper, pal::leaf); }
void paint_reward_sam(cairo_t* cr, double w, double h) { reward_token(cr, w, h, icon_sam, pal::gold); }
void paint_reward_protect(cairo_t* cr, double w, double h) { reward_token(cr, w, h, icon_protect_ticket, hex(0x9575cd)); }
void paint_reward_dungeon(cairo_t* cr, double w, double h) { reward_token(cr, w, h, icon_dungeon, hex(0x80d8ff)); }

}  // namespace tr::art::interface_detail
