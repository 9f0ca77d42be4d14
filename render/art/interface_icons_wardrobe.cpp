// The 64 x 64 icons of the lumberjack's wardrobe: the costume button's checked
// shirt on its hanger.
#include "render/art/interface_parts.h"

#include <cairo.h>

namespace tr::art::interface_detail {

void icon_costume(cairo_t* cr, double, double) {
    const Rgba shirt = hex(0xd84a3a);
    // Hanger hook and bar.
    cairo_new_path(cr);
    cairo_arc(cr, 32, 9, 4, kPi, 2.2 * kPi);
    outlined_line(cr, 2.6, hex(0x6d6d72), 1.6);
    cairo_new_path(cr);
    cairo_move_to(cr, 32, 13);
    cairo_line_to(cr, 10, 22);
    cairo_line_to(cr, 54, 22);
    cairo_close_path(cr);
    outlined_line(cr, 2.6, hex(0x8d6e63), 1.6);
    // The shirt: shoulders, sleeves and body.
    cairo_new_path(cr);
    cairo_move_to(cr, 24, 18);
    cairo_line_to(cr, 8, 26);
    cairo_line_to(cr, 12, 38);
    cairo_line_to(cr, 18, 35);
    cairo_line_to(cr, 18, 58);
    cairo_line_to(cr, 46, 58);
    cairo_line_to(cr, 46, 35);
    cairo_line_to(cr, 52, 38);
    cairo_line_to(cr, 56, 26);
    cairo_line_to(cr, 40, 18);
    cairo_curve_to(cr, 37, 23, 27, 23, 24, 18);
    cairo_close_path(cr);
    fill_outlined(cr, shirt);
    // Checks of the lumberjack's flannel.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, 18, 22, 28, 36);
    cairo_clip(cr);
    cairo_set_source_rgba(cr, 0.25, 0.08, 0.06, 0.45);
    for (double x = 22; x < 46; x += 8) {
        cairo_rectangle(cr, x, 20, 3, 40);
        cairo_fill(cr);
    }
    for (double y = 28; y < 58; y += 8) {
        cairo_rectangle(cr, 16, y, 32, 3);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // Buttons down the front.
    for (double y = 30; y < 56; y += 8) outlined_circle(cr, 32, y, 1.6, pal::cream, 0.8);
    gloss(cr, 24, 30, 4, 3, 0.4);
}

}  // namespace tr::art::interface_detail
