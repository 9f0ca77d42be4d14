// The heads of the fourteen costume sets: hair, hats, helmets and masks over the face.
#include <cairo.h>

#include "render/art/characters_parts.h"

namespace tr::art::character_parts {

// Each case paints one head from back to front, so the order of calls decides what covers what.
// Moving a line can bury a mouth under a beard or put a brow over a hat. Beards go before the
// mouth, and moustaches after the mouth and face.
void head(cairo_t* cr, const Rig& r, const Costume& c, int set) {
    const Pose pose = r.pose;
    // The centre is kept in the outer coordinates because the glass bubble needs it again after
    // the restore.
    Pt centre = world(r, kHeadCentre);
    cairo_save(cr);
    // Translate comes before rotate so that the head turns about its own centre. It takes 60
    // percent of the body's lean, so it stays more upright than the body.
    cairo_translate(cr, centre.x, centre.y);
    cairo_rotate(cr, r.lean * 0.6);

    // There is no default, so a set outside the listed looks paints no hair, skin or hat here.
    switch (Look(set)) {
        case Lumberjack:
            // The beard reaches up past the mouth's position, so the mouth is painted on top of
            // it. The cap and its band come last and cover the top of the head.
            hair_back(cr, c.hair);
            head_circle(cr, c.skin);
            ear(cr, c);
            beard(cr, c.hair, 4);
            mouth(cr, pose, 28, 26);
            face(cr, c, pose);
            mustache(cr, darken(c.hair, 0.05), 16, false);
            cap(cr, hex(0xd32f2f), hex(0x8e1b1b));
            line(cr, -38, -16, 38, -26, 4, hex(0x1b1b1b));  // the cap's band
            break;
        case KungFu:
            head_circle(cr, c.skin);
            ear(cr, c);
            mouth(cr, pose);
            face(cr, c, pose);
            // A long thin moustache hanging down both sides.
            cairo_new_path(cr);
            // Both strands start under the nose at (40, 16). The second move_to begins a separate
            // piece of the same path, so one stroke draws both without a line joining their ends.
            cairo_move_to(cr, 40, 16);
            cairo_curve_to(cr, 30, 16, 22, 24, 22, 40);
            cairo_move_to(cr, 40, 16);
            cairo_curve_to(cr, 50, 18, 54, 26, 52, 38);
            stroke_outline(cr, 3, c.hair);
            // A black skullcap with a red knot.
            cairo_new_path(cr);
            // The cap's lower edge slopes from the back of the head up to the brow, and the red
            // band drawn afterwards follows that slope and covers the edge.
            cairo_move_to(cr, -44, -6);
            cairo_curve_to(cr, -46, -46, -16, -54, 6, -54);
            cairo_curve_to(cr, 30, -54, 46, -38, 42, -18);
            cairo_curve_to(cr, 10, -24, -20, -16, -44, -6);
            cairo_close_path(cr);
            fill_shape(cr, hex(0x212121));
            line(cr, -42, -10, 42, -22, 4, hex(0xc62828));
            cairo_new_path(cr);
            // The knot is painted after the cap, so its lower part overlaps the crown and looks
            // sewn on.
            circle_path(cr, 2, -58, 6);
            fill_shape(cr, hex(0xe53935), 2.5);
            break;
        case Cowboy: {
            hair_back(cr, c.hair);
            head_circle(cr, c.skin);
            ear(cr, c);
            mouth(cr, pose, 26, 26);
            face(cr, c, pose);
            mustache(cr, c.hair, 18, false);
            // The wide-brimmed hat.
            cairo_new_path(cr);
            cairo_move_to(cr, -70, -30);
            cairo_curve_to(cr, -60, -16, 60, -28, 78, -38);
            cairo_curve_to(cr, 70, -20, -50, -6, -70, -30);
            cairo_close_path(cr);
            cairo_new_path(cr);
            // The brim is filled before the crown, so that the crown's base sits on it.
            cairo_move_to(cr, -72, -36);
            cairo_curve_to(cr, -60, -20, 54, -30, 76, -44);
            cairo_curve_to(cr, 70, -26, 20, -20, 0, -20);
            cairo_curve_to(cr, -30, -20, -64, -22, -72, -36);
            cairo_close_path(cr);
            fill_shape(cr, hex(0x8b5a2b));
            cairo_new_path(cr);
            // The crown is painted over the brim, and the band across it at y = -38 to -40 goes on
            // last, spanning it from side to side.
            cairo_move_to(cr, -36, -30);
            cairo_curve_to(cr, -40, -70, -24, -86, -4, -78);
            cairo_curve_to(cr, 4, -86, 4, -86, 12, -80);
            cairo_curve_to(cr, 36, -88, 44, -64, 38, -32);
            cairo_curve_to(cr, 10, -26, -14, -26, -36, -30);
            cairo_close_path(cr);
            fill_shape(cr, hex(0xa8703a));
            line(cr, -36, -38, 38, -40, 6, hex(0x5e3b1c));
            break;
        }
        case Samurai:
            // No ear or back hair is drawn for this set; the neck guard takes up that side of the
            // head.
            head_circle(cr, c.skin);
            mouth(cr, pose);
            face(cr, c, pose);
            // Kabuto: bowl, flaring neck guard and the golden crest.
            cairo_new_path(cr);
            // The guard is painted before the bowl, which then overlaps its upper edge so that it
            // seems to hang from under the helmet.
            cairo_move_to(cr, -30, -24);
            cairo_curve_to(cr, -48, -10, -58, 8, -62, 24);
            cairo_line_to(cr, -24, 18);
            cairo_line_to(cr, -12, -6);
            cairo_close_path(cr);
            fill_shape(cr, hex(0x283593));
            // The lacing follows the flare: each row is 10 lower, with its outer end 8 further
            // left and its inner end 3. The first runs from (-36, -10) to (-18, -8), the third
            // from (-52, 10) to (-24, 12).
            for (int i = 0; i < 3; ++i) line(cr, -36 - i * 8, -10 + i * 10, -18 - i * 3, -8 + i * 10, 2, hex(0xffc107));
            cairo_new_path(cr);
            cairo_move_to(cr, -44, -12);
            cairo_curve_to(cr, -46, -50, -16, -60, 6, -60);
            cairo_curve_to(cr, 32, -60, 50, -42, 46, -18);
            cairo_curve_to(cr, 16, -24, -16, -20, -44, -12);
            cairo_close_path(cr);
            fill_shape(cr, hex(0x1a237e));
            cairo_new_path(cr);
            // Both horns share one path. The first has no closing line because a cairo fill closes
            // it by itself, and the red disc painted afterwards at (24, -40) covers the place
            // where the two bases meet.
            cairo_move_to(cr, 18, -42);
            cairo_curve_to(cr, 10, -62, 4, -78, 8, -94);
            cairo_curve_to(cr, 16, -78, 22, -62, 26, -44);
            cairo_move_to(cr, 26, -44);
            cairo_curve_to(cr, 36, -62, 50, -74, 64, -84);
            cairo_curve_to(cr, 56, -66, 44, -52, 32, -40);
            cairo_close_path(cr);
            fill_shape(cr, hex(0xffc107), 2.5);
            cairo_new_path(cr);
            circle_path(cr, 24, -40, 6);
            fill_shape(cr, hex(0xe53935), 2.5);
            break;
        case RiceFarmer:
            hair_back(cr, c.hair);
            head_circle(cr, c.skin);
            ear(cr, c);
            mouth(cr, pose);
            face(cr, c, pose);
            // The strap is painted after the face so that it crosses the cheek, and before the
            // hat.
            line(cr, -16, 10, 30, 42, 2.5, hex(0x8b5a2b));  // chin strap
            // The conical leaf hat.
            cairo_new_path(cr);
            // The sides fall 74 across and 74 down from the tip at (4, -100). The rings below rely
            // on these numbers, so change both together.
            cairo_move_to(cr, 4, -100);
            cairo_line_to(cr, 78, -26);
            cairo_curve_to(cr, 40, -14, -30, -14, -70, -26);
            cairo_close_path(cr);
            fill_shape(cr, hex(0xf3d9a4));
            for (int i = 1; i < 4; ++i) {
                cairo_new_path(cr);
                // Dividing by 4.0 rather than 4 keeps t from becoming 0. The rings sit at a
                // quarter, half and three quarters of the way down, with ends exactly on the hat's
                // sides: at t = 0.5 they are (-33, -63) and (41, -63). The control points lie
                // lower, so each ring sags like the brim.
                double t = i / 4.0;
                cairo_move_to(cr, 4 - 74 * t, -100 + 74 * t);
                cairo_curve_to(cr, 4 - 30 * t, -96 + 80 * t, 4 + 40 * t, -96 + 80 * t, 4 + 74 * t, -100 + 74 * t);
                stroke_outline(cr, 1.6, hex(0xc8a86a));
            }
            break;
        case Ninja: {
            // Hood over the whole head, an open band for the eyes, tails of the headband.
            for (int k = 0; k < 2; ++k) {
                // Each tail is stroked twice, 9 wide in the outline colour and then 5 in red,
                // leaving a border of 2. k lowers the second tail, whose end is at y = 22 against
                // 6. They go before the hood, so they appear to come from behind it.
                cairo_new_path(cr);
                cairo_move_to(cr, -36, -10);
                cairo_curve_to(cr, -56, -16 + k * 10, -70, -4 + k * 14, -82, 6 + k * 16);
                stroke_outline(cr, 9, pal::outline);
                cairo_new_path(cr);
                cairo_move_to(cr, -36, -10);
                cairo_curve_to(cr, -56, -16 + k * 10, -70, -4 + k * 14, -82, 6 + k * 16);
                stroke_outline(cr, 5, hex(0xd32f2f));
            }
            // The hood is the ordinary head circle in the shirt's colour; skin shows only in the
            // slot painted next.
            head_circle(cr, c.shirt);
            cairo_new_path(cr);
            // The slot spans y = -14 to 8, enough for eyes centred at y = -2.
            rounded_rect_path(cr, 0, -14, 44, 22, 10);
            fill_shape(cr, c.skin, 2.5);
            // Eyes only, as the cheek and the nose would otherwise land on the cloth. No mouth is
            // drawn, so here the pose shows in the eyes and brows.
            face(cr, c, pose, true);
            line(cr, -42, -20, 40, -26, 6, hex(0xd32f2f));
            line(cr, 6, 20, 36, 22, 1.6, darken(c.shirt, 0.5));  // the mask's fold
            break;
        }
        case Knight: {
            // Plume behind, helmet around the face, visor raised.
            cairo_new_path(cr);
            // The plume comes first so that the helmet covers its root.
            cairo_move_to(cr, -4, -52);
            cairo_curve_to(cr, -30, -80, -70, -70, -80, -30);
            cairo_curve_to(cr, -60, -46, -36, -50, -10, -36);
            cairo_close_path(cr);
            fill_shape(cr, hex(0xe53935));
            // The head circle serves as the steel shell, and the face is a skin-coloured opening
            // painted on top of it.
            head_circle(cr, hex(0xb0bec5));
            cairo_new_path(cr);
            cairo_move_to(cr, 4, -18);
            cairo_line_to(cr, 50, -18);
            cairo_curve_to(cr, 50, 20, 40, 34, 22, 34);
            cairo_curve_to(cr, 8, 34, 2, 20, 4, -18);
            cairo_close_path(cr);
            fill_shape(cr, c.skin, 2.5);
            // The mouth sits at y = 20, higher than on the bearded heads, to stay inside the
            // opening, which ends at 34. The shout reaches down to 27.
            mouth(cr, pose, 28, 20);
            face(cr, c, pose);
            cairo_new_path(cr);
            // The raised visor spans y = -34 to -20, just above the opening's top edge at -18. It
            // goes on after the face, and its slits after it.
            rounded_rect_path(cr, -6, -34, 58, 14, 5);
            fill_shape(cr, hex(0x90a4ae), 2.5);
            for (int i = 0; i < 4; ++i) line(cr, 4 + i * 12, -30, 4 + i * 12, -24, 2, pal::outline);
            for (int i = 0; i < 3; ++i) {
                cairo_new_path(cr);
                // Rivets run down the side of the shell at y = -10, 4 and 18, left of the face
                // opening.
                circle_path(cr, -26, -10 + i * 14, 2.5);
                fill_shape(cr, hex(0xeceff1), 1.2);
            }
            break;
        }
        case Pirate: {
            hair_back(cr, c.hair);
            head_circle(cr, c.skin);
            ear(cr, c);
            beard(cr, c.hair, 0);
            mouth(cr, pose, 28, 26);
            // The parts that face() would draw are called one by one here, leaving out the second
            // eye because the patch covers its place. A change to face() therefore does not reach
            // this head.
            brows(cr, pose, c.hair);
            eye(cr, 14, -2, pose);
            cheek(cr, 16, 14);
            nose(cr, c);
            // Eye patch with its strap.
            line(cr, -30, -24, 44, -6, 2.5, pal::outline);
            // The patch goes over the strap, so the strap seems to pass behind it. Its centre at
            // (33, -2) is almost that of the second eye on other heads.
            cairo_new_path(cr);
            ellipse_path(cr, 33, -2, 8, 9);
            solid(cr, hex(0x1b1b1b));
            mustache(cr, c.hair, 16, true);
            // Tricorn hat with a gold trim and a little skull.
            cairo_new_path(cr);
            cairo_move_to(cr, -60, -26);
            cairo_curve_to(cr, -50, -40, -30, -72, 4, -72);
            cairo_curve_to(cr, 40, -72, 58, -42, 70, -28);
            cairo_curve_to(cr, 40, -36, -30, -34, -60, -26);
            cairo_close_path(cr);
            fill_shape(cr, hex(0x212121));
            cairo_new_path(cr);
            // This retraces the hat's lower edge in the opposite direction, with the same control
            // points swapped, so the gold lies exactly on the hem. Change the two curves together.
            cairo_move_to(cr, -60, -26);
            cairo_curve_to(cr, -30, -34, 40, -36, 70, -28);
            stroke_outline(cr, 4, hex(0xffc107));
            cairo_new_path(cr);
            circle_path(cr, 8, -52, 8);
            fill_shape(cr, hex(0xfafafa), 2);
            cairo_new_path(cr);
            // The jaw overlaps the bottom of the skull's circle, and the eye sockets follow so
            // that nothing covers them.
            rounded_rect_path(cr, 3, -48, 10, 8, 2);
            fill_shape(cr, hex(0xfafafa), 2);
            cairo_new_path(cr);
            circle_path(cr, 5, -53, 2);
            circle_path(cr, 11, -53, 2);
            solid(cr, hex(0x212121));
            break;
        }
        case Chef: {
            hair_back(cr, c.hair);
            head_circle(cr, c.skin);
            ear(cr, c);
            mouth(cr, pose, 26, 28);
            face(cr, c, pose);
            mustache(cr, c.hair, 18, true);
            // The tall puffed toque.
            cairo_new_path(cr);
            // Block, puffs and band are painted in that order. The band reaches 4 further out than
            // the block on both sides and covers its lower edge.
            rounded_rect_path(cr, -30, -70, 62, 40, 6);
            fill_shape(cr, hex(0xfafafa));
            const double puffs[4][3] = {{-26, -82, 16}, {-4, -92, 19}, {20, -84, 17}, {6, -74, 16}};
            // Each row is x, y, radius. Every puff is filled and outlined separately, so the
            // outlines left showing between overlapping puffs read as folds in the cloth.
            for (auto& p : puffs) {
                cairo_new_path(cr);
                circle_path(cr, p[0], p[1], p[2]);
                fill_shape(cr, hex(0xfafafa));
            }
            cairo_new_path(cr);
            rounded_rect_path(cr, -34, -42, 70, 18, 6);
            fill_shape(cr, hex(0xeeeeee));
            break;
        }
        case Astronaut:
            head_circle(cr, c.skin);
            // The hair is painted after the head here, so it lies over the skin; there is no hat
            // to hide it.
            hair_back(cr, c.hair);
            ear(cr, c);
            mouth(cr, pose);
            face(cr, c, pose);
            cairo_new_path(cr);
            // A fringe across the forehead, painted after the face. The glass bubble is not drawn
            // here but after the restore at the end.
            cairo_move_to(cr, -40, -16);
            cairo_curve_to(cr, -30, -48, 20, -56, 40, -26);
            cairo_curve_to(cr, 10, -34, -16, -30, -40, -16);
            cairo_close_path(cr);
            fill_shape(cr, c.hair, 2.5);
            break;
        case Viking: {
            head_circle(cr, c.skin);
            ear(cr, c);
            // A long braided beard.
            beard(cr, c.hair, 10);
            // The braid's links are 12 high and 10 apart, centred at y = 56, 66 and 76, so each
            // overlaps the one above by 2. The gold bead at 86 finishes the chain.
            for (int i = 0; i < 3; ++i) {
                cairo_new_path(cr);
                ellipse_path(cr, 20, 56 + i * 10, 7, 6);
                fill_shape(cr, c.hair, 2.5);
            }
            cairo_new_path(cr);
            circle_path(cr, 20, 86, 4);
            fill_shape(cr, hex(0xffc107), 2);
            mouth(cr, pose, 28, 26);
            face(cr, c, pose);
            mustache(cr, darken(c.hair, 0.05), 18, false);
            // Horns, then the iron helmet.
            for (int side = 0; side < 2; ++side) {
                // d mirrors the horn: the tips end at x = -56 and x = 56. The bases start at 34
                // either side, where the helmet painted next overlaps them.
                double x = side ? 34 : -34, d = side ? 1 : -1;
                cairo_new_path(cr);
                cairo_move_to(cr, x, -30);
                cairo_curve_to(cr, x + d * 24, -38, x + d * 30, -60, x + d * 22, -82);
                cairo_curve_to(cr, x + d * 14, -64, x + d * 6, -52, x - d * 6, -44);
                cairo_close_path(cr);
                fill_shape(cr, hex(0xfff3e0));
            }
            cairo_new_path(cr);
            cairo_move_to(cr, -44, -12);
            cairo_curve_to(cr, -46, -50, -16, -62, 4, -62);
            cairo_curve_to(cr, 30, -62, 48, -44, 46, -16);
            cairo_curve_to(cr, 16, -22, -16, -20, -44, -12);
            cairo_close_path(cr);
            fill_shape(cr, hex(0x90a4ae));
            // The rim runs along the helmet's lower edge. The ridge is drawn after it and so
            // crosses it at the front.
            line(cr, -44, -14, 46, -20, 6, hex(0xa1887f));
            line(cr, 2, -60, 4, -18, 4, hex(0x78909c));
            break;
        }
        case Wizard: {
            head_circle(cr, c.skin);
            ear(cr, c);
            // Drawn after the ear, so the hair falls over part of it.
            hair_back(cr, c.hair);
            // The long white beard to the chest.
            cairo_new_path(cr);
            // This beard has its own path instead of using beard(), as it narrows to a point at y
            // = 96.
            cairo_move_to(cr, -14, 0);
            cairo_curve_to(cr, -14, 40, 0, 70, 22, 96);
            cairo_curve_to(cr, 30, 70, 48, 40, 48, 16);
            cairo_curve_to(cr, 30, 12, 10, 14, -14, 0);
            cairo_close_path(cr);
            fill_shape(cr, c.hair);
            // The strands spread apart less at the bottom than at the top, 8 against 10, because
            // the beard narrows. The first runs from (8, 34) to (14, 60), the third from (28, 46)
            // to (30, 76).
            for (int i = 0; i < 3; ++i) line(cr, 8 + i * 10, 34 + i * 6, 14 + i * 8, 60 + i * 8, 1.8, hex(0xbdbdbd));
            mouth(cr, pose, 28, 26);
            face(cr, c, pose);
            mustache(cr, c.hair, 20, false);
            // The tall pointed hat, its tip falling backwards.
            cairo_new_path(cr);
            cairo_move_to(cr, -40, -28);
            cairo_curve_to(cr, -30, -56, -10, -80, -30, -98);
            cairo_curve_to(cr, 4, -92, 26, -64, 40, -30);
            cairo_close_path(cr);
            fill_shape(cr, hex(0x3949ab));
            cairo_new_path(cr);
            // The brim is a whole ellipse painted over the base of the cone, which hides the
            // cone's straight closing edge.
            ellipse_path(cr, 2, -28, 62, 12);
            fill_shape(cr, hex(0x303f9f));
            for (int i = 0; i < 3; ++i) {
                cairo_new_path(cr);
                // The stars climb the hat at (-6, -48), (0, -64) and (6, -80), and each is turned
                // by a different amount so that they do not look stamped.
                star_path(cr, -6 + i * 6, -48 - i * 16, 6, 2.5, 5, i * 15);
                solid(cr, hex(0xffd54f));
            }
            break;
        }
        case Robot: {
            // The antenna's rod goes first, so the bulb covers its top end. None of the shared
            // face parts are used for this head; the pose shows in the eyes and the grille.
            line(cr, 0, -50, 0, -74, 4, pal::outline);
            cairo_new_path(cr);
            circle_path(cr, 0, -78, 7);
            fill_shape(cr, hex(0xff5252), 2.5);
            gloss(cr, -2, -80, 3, 2, 0.8);
            cairo_new_path(cr);
            rounded_rect_path(cr, -40, -48, 88, 84, 16);
            fill_shape(cr, c.skin);
            cairo_new_path(cr);
            circle_path(cr, -22, 0, 9);
            fill_shape(cr, hex(0x78909c), 2.5);
            // Visor with two eyes; an angry slant while chopping on Auto.
            cairo_new_path(cr);
            rounded_rect_path(cr, 4, -22, 42, 22, 8);
            fill_shape(cr, hex(0x263238), 2.5);
            for (int i = 0; i < 2; ++i) {
                cairo_new_path(cr);
                // On Auto the round eyes become triangles with a flat left side and a point to the
                // right. i shifts the second eye by 16 in both shapes.
                if (pose == Pose::Auto)
                    polygon_path(cr, {{12.0 + i * 16, -16}, {22.0 + i * 16, -12 + i * 0.0}, {12.0 + i * 16, -6}});
                else
                    circle_path(cr, 16 + i * 16, -11, 4.5);
                solid(cr, hex(0x4fe0ff));
            }
            // The glow follows the eyes and, with a radius of 22, spreads past the visor, which is
            // only 22 high, so its light falls on the shell too.
            glow(cr, 24, -11, 22, hex(0x4fc3f7, 0.35));
            // Speaker grille mouth.
            cairo_new_path(cr);
            // On Hit the grille opens from 9 to 14 high, this head's version of a shout. The bars
            // end 1 above its bottom, at 25 or 20, so these two choices must change together.
            rounded_rect_path(cr, 12, 12, 28, pose == Pose::Hit ? 14 : 9, 3);
            fill_shape(cr, hex(0x455a64), 2.5);
            for (int i = 1; i < 4; ++i) line(cr, 12 + i * 7, 13, 12 + i * 7, pose == Pose::Hit ? 25 : 20, 1.5, hex(0x90a4ae));
            break;
        }
        case Santa: {
            head_circle(cr, c.skin);
            ear(cr, c);
            beard(cr, c.hair, 14);
            mouth(cr, pose, 28, 28);
            face(cr, c, pose);
            // A second blush beyond the one from face(). Coming after it, this one also tints the
            // lower part of the nose, and the moustache then goes over both.
            cheek(cr, 38, 14);
            mustache(cr, c.hair, 20, false);
            // Floppy red hat with white trim and a pom-pom.
            cairo_new_path(cr);
            cairo_move_to(cr, -40, -24);
            cairo_curve_to(cr, -30, -70, 30, -74, 40, -26);
            cairo_curve_to(cr, 10, -34, -20, -30, -40, -24);
            cairo_close_path(cr);
            cairo_new_path(cr);
            cairo_move_to(cr, -42, -24);
            cairo_curve_to(cr, -36, -64, 0, -80, 26, -66);
            cairo_curve_to(cr, -10, -80, -50, -60, -66, -26);
            cairo_curve_to(cr, -60, -30, -52, -28, -42, -24);
            cairo_close_path(cr);
            cairo_new_path(cr);
            // This is the crown that gets filled. Its straight lower edge is later hidden by the
            // white trim.
            cairo_move_to(cr, -40, -24);
            cairo_curve_to(cr, -36, -66, 20, -78, 40, -28);
            cairo_line_to(cr, -40, -24);
            cairo_close_path(cr);
            fill_shape(cr, hex(0xd32f2f));
            cairo_new_path(cr);
            // The hanging end is a thick line from the top of the crown, 16 wide in outline and
            // then 10 in red, leaving a border of 3. The red stroke also paints over the crown's
            // outline where they meet, so the two look like one piece of cloth.
            cairo_move_to(cr, -10, -60);
            cairo_curve_to(cr, -40, -70, -60, -50, -66, -20);
            stroke_outline(cr, 16, pal::outline);
            cairo_new_path(cr);
            cairo_move_to(cr, -10, -60);
            cairo_curve_to(cr, -40, -70, -60, -50, -66, -20);
            stroke_outline(cr, 10, hex(0xd32f2f));
            cairo_new_path(cr);
            // The pom-pom is centred just below the tail's end at (-66, -20) and covers it.
            circle_path(cr, -66, -16, 10);
            fill_shape(cr, hex(0xfafafa));
            cairo_new_path(cr);
            // The trim goes on last, since it must hide the hem of the crown. It spans y = -34 to
            // -16.
            rounded_rect_path(cr, -46, -34, 92, 18, 9);
            fill_shape(cr, hex(0xfafafa));
            break;
        }
    }
    // The robot has no skin and the ninja's brow is under the hood, so neither gets the bead. It
    // is drawn before the restore so that it tilts with the head, and after the switch so that no
    // hat or hair covers it.
    if (pose == Pose::Auto && set != Robot && set != Ninja) {
        // A bead of effort on the brow.
        cairo_new_path(cr);
        cairo_move_to(cr, -6, -22);
        cairo_curve_to(cr, -2, -16, -1, -10, -6, -10);
        cairo_curve_to(cr, -11, -10, -10, -16, -6, -22);
        cairo_close_path(cr);
        fill_shape(cr, hex(0x81d4fa), 2);
    }
    // From here on, coordinates are the caller's again, without the head's shift and tilt.
    cairo_restore(cr);

    if (set == Astronaut) {  // the glass bubble over everything
        cairo_new_path(cr);
        // Drawn outside the head's rotation, so the highlights stay at the upper left however far
        // the figure leans. The gradient's centre lies up and left of the bubble's, and its low
        // alpha lets the face show through.
        circle_path(cr, centre.x + 2, centre.y - 2, 58);
        fill_radial(cr, centre.x - 16, centre.y - 22, 70,
                    {{0, hex(0xffffff, 0.35)}, {0.7, hex(0xbde7f7, 0.18)}, {1, hex(0x87ceeb, 0.35)}}, true);
        // This strokes the circle just filled. No path is built in between, so the fill above has
        // to leave its path in place.
        stroke_outline(cr);
        gloss(cr, centre.x - 24, centre.y - 30, 14, 9, 0.8);
    }
}

}  // namespace tr::art::character_parts
