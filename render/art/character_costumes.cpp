// The fourteen costumes: their colours and the patterns, fittings and belts on the torso.
#include <cairo.h>

#include <cstdint>

#include "render/art/characters_parts.h"

namespace tr::art::character_parts {
namespace {

// Places n buttons straight down from y0, the last at y0 + (n - 1) * step: a start of -62 with 4
// buttons and a step of 14 gives -62, -48, -34 and -20. A count of zero draws nothing.
void button_row(cairo_t* cr, double x, double y0, int n, double step, Rgba c, double r = 3) {
    for (int i = 0; i < n; ++i) {
        cairo_new_path(cr);
        circle_path(cr, x, y0 + i * step, r);
        fill_shape(cr, c, 1.5);
    }
}

}  // namespace

// Gives the colours that the painters of all body parts share. The braces fill Costume by position
// and each entry is a colour, so two swapped values still compile and merely paint the wrong part.
// Keep the order of the declaration when adding a row.
Costume costume_of(int set) {
    const Rgba skin = hex(0xf6c9a0), tan = hex(0xe3a878), deep = hex(0xc98a5a);
    switch (Look(set)) {
        case Lumberjack:
            return {skin, hex(0x6d3b1a), hex(0xd32f2f), hex(0xd32f2f), hex(0x3f6fb5), hex(0x6d4c41), skin};
        case KungFu:
            return {skin, hex(0x212121), hex(0xc62828), hex(0xc62828), hex(0x212121), hex(0x263238), skin};
        case Cowboy:
            return {tan, hex(0x8d5524), hex(0x5b8fd6), hex(0x5b8fd6), hex(0x2f5a96), hex(0x8b5a2b), tan};
        case Samurai:
            return {skin, hex(0x1b1b1b), hex(0xb71c1c), hex(0x283593), hex(0x37474f), hex(0xd7b98a), skin};
        case RiceFarmer:
            return {tan, hex(0x1b1b1b), hex(0x26a69a), hex(0x26a69a), hex(0x263238), hex(0x8b5a2b), tan};
        case Ninja:
            return {skin, hex(0x1a237e), hex(0x283046), hex(0x283046), hex(0x283046), hex(0x1b1f2e), hex(0x283046)};
        case Knight:
            return {skin, hex(0x8d5524), hex(0x1e88e5), hex(0x90a4ae), hex(0x78909c), hex(0xb0bec5), hex(0xb0bec5)};
        case Pirate:
            return {tan, hex(0x1b1b1b), hex(0xc62828), hex(0xc62828), hex(0x6d4c41), hex(0x212121), tan};
        case Chef:
            return {skin, hex(0x5d4037), hex(0xfafafa), hex(0xfafafa), hex(0x424242), hex(0x212121), skin};
        case Astronaut:
            return {skin, hex(0x6d4c41), hex(0xeceff1), hex(0xeceff1), hex(0xeceff1), hex(0x90a4ae), hex(0xeceff1)};
        case Viking:
            return {skin, hex(0xe65100), hex(0x558b2f), hex(0x558b2f), hex(0x795548), hex(0x8d6e63), skin};
        case Wizard:
            return {skin, hex(0xeeeeee), hex(0x5e35b1), hex(0x5e35b1), hex(0x4527a0), hex(0x4527a0), skin};
        case Robot:
            return {hex(0xb0bec5), hex(0x78909c), hex(0x90a4ae), hex(0x78909c), hex(0x78909c), hex(0x546e7a), hex(0x607d8b)};
        case Santa:
            return {deep, hex(0xfafafa), hex(0xd32f2f), hex(0xd32f2f), hex(0xd32f2f), hex(0x212121), hex(0xfafafa)};
    }
    // Reached for a number that matches no costume, and repeats the Lumberjack colours, so the two
    // rows should be edited together. Such a number gets no pattern from torso_details() but still
    // the ordinary trousers and belt from belt().
    return {skin, hex(0x6d3b1a), hex(0xd32f2f), hex(0xd32f2f), hex(0x3f6fb5), hex(0x6d4c41), skin};
}

// Paints over the plain shirt fill, in the body space and inside the clip that torso() has set up.
// Shapes may therefore run past the body and be trimmed, but calling this without that clip would
// spill them over the picture. belt() follows and covers the lowest part for most costumes.
void torso_details(cairo_t* cr, const Costume& c, int set) {
    switch (Look(set)) {
        case Lumberjack:  // red plaid
            // Ten passes, each adding one upright and one level band 16 apart. The uprights start
            // at x -66 and the last at 78, wider than the torso on both sides, so the clip decides
            // where the plaid ends.
            for (int i = -4; i < 6; ++i) {
                cairo_new_path(cr);
                cairo_rectangle(cr, i * 16 - 2, -90, 7, 110);
                cairo_rectangle(cr, -40, -84 + (i + 4) * 16, 100, 7);
                // Each pass is filled separately at 0.55, so where an upright crosses a level band
                // from another pass the tint is laid twice and comes out darker, as in woven
                // cloth. Within one pass the two rectangles form a single path and tint their
                // crossing once.
                solid(cr, with_alpha(hex(0x7f1010), 0.55));
                line(cr, i * 16 + 8, -90, i * 16 + 8, 20, 1.2, with_alpha(hex(0x1b1b1b), 0.5));
            }
            button_row(cr, 22, -62, 4, 14, hex(0xf5f5f5), 2.5);
            break;
        case KungFu:  // gold frog fastenings on a red jacket
            for (int i = 0; i < 4; ++i) {
                double y = -64 + i * 14;
                line(cr, 8, y, 34, y, 3.5, hex(0xffc107));
                cairo_new_path(cr);
                circle_path(cr, 22, y, 3.5);
                fill_shape(cr, hex(0xffb300), 1.5);
            }
            // The jacket seam is drawn after the fastenings and runs through the middle of the
            // knots at x 22.
            line(cr, 22, -82, 22, 10, 2, darken(c.shirt, 0.3));
            break;
        case Cowboy: {  // leather vest over a denim shirt
            // Two separate panels leave a gap down the chest, 28 wide at the top, where the shirt
            // fill from torso() stays visible. Their outer edges at x -40 and 60 lie beyond the
            // body and are cut by the clip.
            cairo_new_path(cr);
            cairo_move_to(cr, -40, -80);
            cairo_line_to(cr, 6, -80);
            cairo_line_to(cr, 16, -20);
            cairo_line_to(cr, 10, 12);
            cairo_line_to(cr, -40, 12);
            cairo_close_path(cr);
            fill_shape(cr, hex(0x8d5524));
            cairo_new_path(cr);
            cairo_move_to(cr, 34, -80);
            cairo_line_to(cr, 30, -30);
            cairo_line_to(cr, 48, 0);
            cairo_line_to(cr, 60, -80);
            cairo_close_path(cr);
            fill_shape(cr, hex(0x8d5524));
            cairo_new_path(cr);
            star_path(cr, -6, -44, 9, 4, 5);
            fill_shape(cr, hex(0xffc107), 2);
            break;
        }
        case Samurai:  // laced lamellar armour
            for (int row = 0; row < 5; ++row) {
                // Rows are 17 apart, each with its lacing dots 6 above its lower line: the first
                // has dots at -70 and a line at -64, the last a line at 4.
                double y = -78 + row * 17;
                line(cr, -40, y + 14, 50, y + 14, 2.5, pal::outline);
                for (int k = 0; k < 6; ++k) {
                    cairo_new_path(cr);
                    circle_path(cr, -28 + k * 13, y + 8, 2);
                    solid(cr, hex(0xffc107));
                }
            }
            break;
        case RiceFarmer:  // collar and side buttons
            line(cr, 26, -80, 30, 10, 2.5, darken(c.shirt, 0.35));
            button_row(cr, 30, -58, 4, 15, hex(0xfff3e0), 2.5);
            cairo_new_path(cr);
            cairo_rectangle(cr, -40, -4, 100, 20);
            solid(cr, darken(c.shirt, 0.15));
            break;
        case Ninja:  // crossed wrap and a red sash
            line(cr, -20, -82, 30, -30, 3, darken(c.shirt, 0.5));
            line(cr, 30, -82, 10, -40, 3, darken(c.shirt, 0.5));
            cairo_new_path(cr);
            // This sash serves as the costume's belt, which is why belt() returns for it without
            // drawing anything.
            cairo_rectangle(cr, -40, -18, 100, 14);
            fill_shape(cr, hex(0xd32f2f), 2.5);
            break;
        case Knight: {  // breastplate under a blue tabard with a gold shield mark
            cairo_new_path(cr);
            // The plate covers the whole torso, including the shirt fill beneath it. The shirt
            // colour comes back with the tabard, which leaves the steel showing mainly on the back
            // side.
            cairo_rectangle(cr, -40, -90, 100, 110);
            fill_lit(cr, hex(0xb0bec5), 0.3);
            cairo_new_path(cr);
            cairo_move_to(cr, -6, -80);
            cairo_line_to(cr, 40, -80);
            cairo_line_to(cr, 44, 12);
            cairo_line_to(cr, -10, 12);
            cairo_close_path(cr);
            fill_shape(cr, c.shirt);
            cairo_new_path(cr);
            cairo_move_to(cr, 8, -56);
            cairo_line_to(cr, 32, -56);
            cairo_curve_to(cr, 32, -36, 26, -28, 20, -24);
            cairo_curve_to(cr, 14, -28, 8, -36, 8, -56);
            cairo_close_path(cr);
            fill_shape(cr, hex(0xffc107), 2.5);
            break;
        }
        case Pirate: {  // white shirt front, coat lapels and gold buttons
            cairo_new_path(cr);
            cairo_move_to(cr, 6, -84);
            cairo_line_to(cr, 36, -84);
            cairo_line_to(cr, 30, -30);
            cairo_close_path(cr);
            fill_shape(cr, hex(0xfafafa));
            button_row(cr, 38, -50, 4, 13, hex(0xffc107), 3);
            button_row(cr, 4, -50, 4, 13, hex(0xffc107), 3);
            break;
        }
        case Chef:  // double-breasted buttons and a red neckerchief
            // Both columns start at -56 with radius 3, so the top buttons reach up to -59 and stay
            // clear of the neckerchief, whose tip ends at -62.
            button_row(cr, 10, -56, 4, 14, hex(0x9e9e9e), 3);
            button_row(cr, 32, -56, 4, 14, hex(0x9e9e9e), 3);
            cairo_new_path(cr);
            cairo_move_to(cr, -6, -84);
            cairo_line_to(cr, 40, -84);
            cairo_line_to(cr, 20, -62);
            cairo_close_path(cr);
            fill_shape(cr, hex(0xe53935), 2.5);
            break;
        case Astronaut: {  // chest control panel
            cairo_new_path(cr);
            rounded_rect_path(cr, 2, -62, 38, 30, 6);
            fill_shape(cr, hex(0x90a4ae), 2.5);
            const uint32_t lights[3] = {0xe53935, 0x43a047, 0xffc107};
            for (int i = 0; i < 3; ++i) {
                cairo_new_path(cr);
                circle_path(cr, 11 + i * 10, -52, 3.5);
                fill_shape(cr, hex(lights[i]), 1.5);
            }
            line(cr, 8, -40, 34, -40, 3, hex(0x1e88e5));
            line(cr, -40, -20, 60, -20, 6, hex(0xfb8c00));
            break;
        }
        case Viking: {  // fur vest
            cairo_new_path(cr);
            cairo_move_to(cr, -40, -84);
            cairo_line_to(cr, 4, -84);
            // Even steps put the edge at x 4 and odd ones at 12, from y -72 down to 0, which gives
            // the vest a ragged front instead of a straight cut.
            for (int i = 0; i < 7; ++i) cairo_line_to(cr, 4 + (i % 2 ? 8 : 0), -72 + i * 12);
            cairo_line_to(cr, -40, 12);
            cairo_close_path(cr);
            fill_shape(cr, hex(0x8d6e63));
            for (int i = 0; i < 5; ++i)
                line(cr, -30 + (i % 2) * 10, -70 + i * 16, -22 + (i % 2) * 10, -64 + i * 16, 2, darken(hex(0x8d6e63), 0.35));
            break;
        }
        case Wizard:  // gold trim down the robe and a moon
            line(cr, 22, -84, 28, 20, 6, hex(0xffc107));
            cairo_new_path(cr);
            cairo_arc(cr, -8, -44, 10, 0, 2 * kPi);
            // Without a new sub-path cairo_arc() would join the end of the first circle to the
            // start of the second with a straight line, which would become part of the filled
            // shape.
            cairo_new_sub_path(cr);
            cairo_arc(cr, -3, -48, 9, 0, 2 * kPi);
            // Under the even-odd rule the area inside both circles stays empty, so the second
            // circle bites into the first and the robe shows through there. The default rule would
            // fill the two as one blob.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            solid(cr, hex(0xffd54f));
            // The fill rule stays set in the context, so it is put back before belt() draws in the
            // same saved state.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            break;
        case Robot: {  // chest panel with lamps and bolts
            cairo_new_path(cr);
            rounded_rect_path(cr, -4, -64, 42, 36, 5);
            fill_shape(cr, hex(0x455a64), 2.5);
            const uint32_t lamps[3] = {0xff5252, 0x69f0ae, 0xffd740};
            for (int i = 0; i < 3; ++i) {
                cairo_new_path(cr);
                circle_path(cr, 6 + i * 11, -54, 3.5);
                solid(cr, hex(lamps[i]));
            }
            cairo_new_path(cr);
            rounded_rect_path(cr, 2, -42, 30, 8, 3);
            solid(cr, hex(0x4fc3f7));
            for (int i = 0; i < 2; ++i) {
                cairo_new_path(cr);
                circle_path(cr, -24 + i * 64, -70, 3);
                fill_shape(cr, hex(0xcfd8dc), 1.5);
            }
            break;
        }
        case Santa:  // white fur down the front
            cairo_new_path(cr);
            // The strip runs the full height of the body. The black belt and buckle come
            // afterwards in belt() and cross over it.
            cairo_rectangle(cr, 14, -90, 16, 110);
            fill_shape(cr, hex(0xfafafa), 2.5);
            break;
    }
}

// Runs last inside the clip of torso(), so the bands from x -40 to 60 end at the body's edge. Five
// costumes leave early: three with a belt of their own and two, Ninja and Samurai, with nothing
// added. Those five get no trouser top, so their shirt or armour continues to the lower edge.
void belt(cairo_t* cr, const Costume& c, int set) {
    if (set == Wizard || set == Santa || set == Ninja || set == KungFu || set == Samurai) {
        if (set == Wizard) {  // a rope belt
            line(cr, -36, -14, 46, -14, 5, hex(0xffc107));
        } else if (set == Santa) {
            cairo_new_path(cr);
            cairo_rectangle(cr, -40, -16, 100, 12);
            fill_shape(cr, hex(0x212121), 2.5);
            cairo_new_path(cr);
            rounded_rect_path(cr, 18, -19, 18, 18, 3);
            fill_shape(cr, hex(0xffc107), 2.5);
        } else if (set == KungFu) {
            cairo_new_path(cr);
            cairo_rectangle(cr, -40, -8, 100, 10);
            fill_shape(cr, hex(0x212121), 2.5);
        }
        return;
    }
    // Trousers top and a belt with a buckle.
    cairo_new_path(cr);
    // The trouser top starts at -6 and the strap covers -10 to -1, so the strap has to follow to
    // hide the seam between shirt and trousers. It uses the same colour as the front leg in
    // legs(), which joins the two below the hip.
    cairo_rectangle(cr, -40, -6, 100, 20);
    fill_lit(cr, c.pants, 0.2);
    Rgba strap = set == Robot ? hex(0x455a64) : hex(0x4e342e);
    cairo_new_path(cr);
    cairo_rectangle(cr, -40, -10, 100, 9);
    fill_shape(cr, strap, 2.5);
    Rgba buckle = set == Robot ? hex(0x4fc3f7) : hex(0xffc107);
    double bw = set == Cowboy || set == Pirate ? 18 : 12;
    cairo_new_path(cr);
    // The buckle stays centred on x 24 whatever its width: 12 gives 18 to 30, and 18 gives 15 to
    // 33. At 14 high it stands 3 above the strap and 2 below it.
    rounded_rect_path(cr, 24 - bw / 2, -13, bw, 14, 3);
    fill_shape(cr, buckle, 2.5);
}

}  // namespace tr::art::character_parts
