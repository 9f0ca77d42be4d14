// The lumberjack's body in a pose: legs, boots, skirts, torso, arms and the Auto swing.
#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "render/art/characters_parts.h"

namespace tr::art::character_parts {
namespace {

// ---------------------------------------------------------------- legs and feet

void boot(cairo_t* cr, Pt ankle, Rgba c, int set) {
    cairo_new_path(cr);
    // The toe length drives both shapes. The sole starts 14 behind the ankle and is toe + 12 wide,
    // so with 22 it ends at x + 20, 2 past the point at x + 18 where the front curve of the upper
    // comes down. Change it here and the two stay matched.
    double toe = set == Wizard ? 26 : 22;
    cairo_move_to(cr, ankle.x - 13, ankle.y - 8);
    cairo_line_to(cr, ankle.x + 8, ankle.y - 8);
    cairo_curve_to(cr, ankle.x + toe, ankle.y - 4, ankle.x + toe + 2, ankle.y + 14,
                   ankle.x + toe - 4, ankle.y + 15);
    cairo_line_to(cr, ankle.x - 13, ankle.y + 15);
    cairo_close_path(cr);
    fill_shape(cr, c);
    // The sole.
    Rgba sole = set == KungFu || set == Samurai || set == Ninja ? hex(0xf5f5f5) : darken(c, 0.45);
    cairo_new_path(cr);
    rounded_rect_path(cr, ankle.x - 14, ankle.y + 10, toe + 12, 6, 3);
    fill_shape(cr, sole, 2.5);
    if (set == Wizard) {  // curled-up toe
        cairo_new_path(cr);
        circle_path(cr, ankle.x + toe, ankle.y - 4, 4);
        fill_shape(cr, hex(0xffc107), 2);
    }
}

// Draws each leg from hip to sole before moving to the next. Index 0 is the back leg, so the front
// one overlaps it where they cross, and its trousers and boots are darkened a little to set it
// behind. The hips are body points put through world(), while the feet come from the rig already
// in picture space.
void legs(cairo_t* cr, const Rig& r, const Costume& c, int set) {
    Pt hips[2] = {world(r, {-12, -2}), world(r, {14, -2})};
    Pt feet[2] = {r.foot_back, r.foot_front};
    for (int i = 0; i < 2; ++i) {
        // The knee is worked out from hip and foot with two segments of 30, so a pose only has to
        // place the feet. The bend argument has the opposite sign to the one arm() passes for
        // elbows.
        Pt knee = joint(hips[i], feet[i], 30, 30, -0.6);
        Rgba pants = i == 0 ? darken(c.pants, 0.12) : c.pants;
        // The limb stops 6 above the foot point, and the boot drawn later in this pass starts 8
        // above it, so the boot hides the open end of the trouser leg.
        limb(cr, hips[i], knee, {feet[i].x, feet[i].y - 6}, 24, pants);
        // The skin patch spans 22 to 6 above the foot and the rolled cuff 30 to 20, so the cuff
        // must come second to cover the top edge of the patch. The boot then covers its lower
        // edge.
        if (set == RiceFarmer) {  // rolled-up trousers show the shins
            cairo_new_path(cr);
            rounded_rect_path(cr, feet[i].x - 8, feet[i].y - 22, 16, 16, 5);
            fill_shape(cr, c.skin, 2.5);
            cairo_new_path(cr);
            rounded_rect_path(cr, feet[i].x - 14, feet[i].y - 30, 28, 10, 4);
            fill_shape(cr, lighten(c.pants, 0.15), 2.5);
        }
        if (set == Viking) {  // cross-bound leg wraps
            for (int k = 0; k < 3; ++k)
                line(cr, feet[i].x - 11, feet[i].y - 30 + k * 8, feet[i].x + 11, feet[i].y - 24 + k * 8,
                     2.5, hex(0xd7b98a));
        }
        if (set == Robot) {  // knee joint
            cairo_new_path(cr);
            circle_path(cr, knee.x, knee.y, 8);
            fill_shape(cr, hex(0x546e7a), 2.5);
        }
        if (set == Chef) {  // checked trousers
            for (int k = 0; k < 3; ++k) {
                cairo_new_path(cr);
                // The odd square shifts 6 to the right, so the three sit at x offsets -6, 0 and -6
                // from the knee and read as a check rather than a column.
                rounded_rect_path(cr, knee.x - 6 + (k % 2) * 6, knee.y - 14 + k * 9, 5, 5, 1);
                solid(cr, hex(0xfafafa));
            }
        }
        Rgba boot_c = set == Samurai ? hex(0xfafafa) : c.boots;
        boot(cr, feet[i], i == 0 ? darken(boot_c, 0.1) : boot_c, set);
        if (set == Samurai) {  // straw sandal strap over the white sock
            line(cr, feet[i].x - 4, feet[i].y - 6, feet[i].x + 12, feet[i].y + 8, 3, hex(0xa1887f));
        }
        // Drawn after the boot because the cuff, from 14 to 5 above the foot, has to hide the
        // boot's straight top edge at 8 above it.
        if (set == Santa || set == Pirate) {  // boot cuffs
            cairo_new_path(cr);
            rounded_rect_path(cr, feet[i].x - 15, feet[i].y - 14, 30, 9, 4);
            fill_shape(cr, set == Santa ? hex(0xfafafa) : hex(0x3e2723), 2.5);
        }
    }
}

// Skirts and coat tails that hang over the legs, in world space.
void lower_garment(cairo_t* cr, const Rig& r, const Costume& c, int set) {
    // Everything here is offset from the hip but ignores the rig's lean, so a skirt hangs straight
    // down while the torso tilts. Costumes without a branch get nothing. paint_pose() calls this
    // after legs() and before torso(), which lets the torso cover the upper edge.
    Pt h = r.hip;
    if (set == Wizard) {
        cairo_new_path(cr);
        cairo_move_to(cr, h.x - 36, h.y - 14);
        cairo_line_to(cr, h.x + 42, h.y - 14);
        cairo_curve_to(cr, h.x + 50, h.y + 10, h.x + 58, h.y + 34, h.x + 62, h.y + 48);
        cairo_curve_to(cr, h.x + 20, h.y + 56, h.x - 20, h.y + 56, h.x - 54, h.y + 48);
        cairo_curve_to(cr, h.x - 48, h.y + 30, h.x - 42, h.y + 10, h.x - 36, h.y - 14);
        cairo_close_path(cr);
        fill_shape(cr, c.shirt);
        cairo_new_path(cr);
        // The gold trim follows the hem curve 2 units higher, so the 6-wide stroke sits over the
        // robe's lower outline. If the hem points above change, these must change with them.
        cairo_move_to(cr, h.x + 62, h.y + 46);
        cairo_curve_to(cr, h.x + 20, h.y + 54, h.x - 20, h.y + 54, h.x - 54, h.y + 46);
        stroke_outline(cr, 6, hex(0xffc107));
        for (int i = 0; i < 3; ++i) {
            cairo_new_path(cr);
            star_path(cr, h.x - 26 + i * 30, h.y + 22 + (i % 2) * 12, 7, 3, 5, i * 20);
            solid(cr, hex(0xffd54f));
        }
    } else if (set == Pirate || set == Samurai) {
        // Coat tails (pirate) or the armoured skirt plates (samurai).
        Rgba col = set == Pirate ? darken(c.shirt, 0.05) : hex(0xb71c1c);
        cairo_new_path(cr);
        cairo_move_to(cr, h.x - 36, h.y - 12);
        cairo_line_to(cr, h.x + 40, h.y - 12);
        cairo_line_to(cr, h.x + 44, h.y + 26);
        cairo_line_to(cr, h.x - 42, h.y + 26);
        cairo_close_path(cr);
        fill_shape(cr, col);
        if (set == Samurai) {
            // The seams spread slightly towards the bottom: the tops are at -16, 4 and 24 from the
            // hip and the bottoms at -17, 4 and 25, which follows the flare of the skirt.
            for (int i = 1; i < 4; ++i) line(cr, h.x - 36 + i * 20, h.y - 10, h.x - 38 + i * 21, h.y + 24, 2.5, pal::outline);
            line(cr, h.x - 40, h.y + 10, h.x + 42, h.y + 10, 2.5, hex(0xffc107));
        } else {
            line(cr, h.x + 6, h.y - 10, h.x + 8, h.y + 24, 2.5, pal::outline);
        }
    } else if (set == Santa) {
        cairo_new_path(cr);
        rounded_rect_path(cr, h.x - 38, h.y - 8, 84, 16, 6);
        fill_shape(cr, hex(0xfafafa));
    }
}

// ---------------------------------------------------------------- torso

void torso_path(cairo_t* cr) {
    // Body coordinates with the hip at the origin and y negative upwards, reaching roughly from x
    // -36 to 46. The chest bulges towards +x, the side the figure faces. It begins a new path, so
    // torso() can call it twice, once to fill and clip and once to outline.
    cairo_new_path(cr);
    cairo_move_to(cr, -24, -78);
    cairo_curve_to(cr, -8, -86, 16, -86, 26, -76);
    cairo_curve_to(cr, 40, -64, 46, -38, 44, -18);
    cairo_curve_to(cr, 42, -2, 34, 8, 22, 10);
    cairo_line_to(cr, -24, 10);
    cairo_curve_to(cr, -34, 6, -36, -20, -34, -40);
    cairo_curve_to(cr, -32, -60, -30, -72, -24, -78);
    cairo_close_path(cr);
}

// Works in body space: the origin moves to the hip and turns by the lean, so all that is drawn
// until the last restore tilts together. Back gear comes first and is partly hidden by the shirt,
// then the clipped pattern and belt, then the outline, and the neckwear on top.
void torso(cairo_t* cr, const Rig& r, const Costume& c, int set) {
    cairo_save(cr);
    cairo_translate(cr, r.hip.x, r.hip.y);
    cairo_rotate(cr, r.lean);
    if (set == Astronaut) {  // life-support pack behind the back
        cairo_new_path(cr);
        rounded_rect_path(cr, -50, -80, 30, 70, 8);
        fill_shape(cr, hex(0xcfd8dc));
    }
    if (set == Ninja || set == Samurai) {  // the sword on the back (sheathed, hilt up)
        // A 9-wide outline stroke under a 5-wide coloured one leaves a 2-unit dark rim on each
        // side. The lower end at (10, 2) lies inside the torso, so the shirt fill hides it and
        // just the upper part shows over the shoulder.
        line(cr, -40, -92, 10, 2, 9, pal::outline);
        line(cr, -40, -92, 10, 2, 5, set == Ninja ? hex(0x37474f) : hex(0x3e2723));
        line(cr, -44, -100, -36, -86, 7, hex(0xffc107));
    }
    torso_path(cr);
    fill_lit(cr, c.shirt, 0.22, true);
    cairo_save(cr);
    // The clip takes the torso path still current after the fill, so nothing may start a new path
    // in between. The patterns and belts run past the body, often from x -40 to 60, and depend on
    // this clip to be trimmed to its shape.
    cairo_clip(cr);
    torso_details(cr, c, set);
    belt(cr, c, set);
    cairo_restore(cr);
    // cairo_clip() used up the path and cairo_restore() does not bring it back, so it is built
    // again. Stroking after the restore matters too: half of the line lies outside the shape and
    // the clip would cut it off.
    torso_path(cr);
    stroke_outline(cr);
    // Collars and neckwear sit on the outline.
    if (set == Cowboy) {  // bandana
        cairo_new_path(cr);
        cairo_move_to(cr, -16, -82);
        cairo_line_to(cr, 34, -80);
        cairo_line_to(cr, 14, -54);
        cairo_close_path(cr);
        fill_shape(cr, hex(0xe53935), 2.5);
    } else if (set == RiceFarmer) {  // checked scarf
        cairo_new_path(cr);
        rounded_rect_path(cr, -20, -88, 54, 14, 6);
        fill_shape(cr, hex(0xfafafa), 2.5);
        for (int i = 0; i < 5; ++i) {
            cairo_new_path(cr);
            cairo_rectangle(cr, -14 + i * 10, -86, 5, 10);
            solid(cr, hex(0x263238));
        }
    } else if (set == Santa || set == Viking) {  // fur collar
        cairo_new_path(cr);
        rounded_rect_path(cr, -24, -90, 56, 16, 8);
        fill_shape(cr, set == Santa ? hex(0xfafafa) : hex(0xa1887f), 2.5);
    } else if (set == Astronaut) {  // helmet ring
        cairo_new_path(cr);
        rounded_rect_path(cr, -24, -90, 58, 14, 6);
        fill_shape(cr, hex(0x90a4ae), 2.5);
    } else if (set == Samurai || set == Knight) {  // shoulder plates are drawn with the arms
    }
    cairo_restore(cr);
}

// ---------------------------------------------------------------- arms

void hand(cairo_t* cr, Pt p, const Costume& c, int set) {
    cairo_new_path(cr);
    circle_path(cr, p.x, p.y, 10.5);
    fill_shape(cr, c.hands);
    if (set == Robot) {  // a claw
        line(cr, p.x + 4, p.y - 8, p.x + 10, p.y - 12, 3, pal::outline);
    } else {
        // Curled fingers over the grip.
        cairo_new_path(cr);
        // In y-down coordinates this runs from straight up through +x to straight down, a half
        // circle on the far side of the palm. The tint comes from the hand colour, so it suits
        // gloves and bare skin alike.
        cairo_arc(cr, p.x + 2, p.y, 6, -kPi / 2, kPi / 2);
        stroke_outline(cr, 1.6, darken(c.hands, 0.35));
    }
}

// Draws one arm from shoulder to hand, and is called twice by paint_pose(): the back arm before
// the legs and torso, the front arm after the head. The rig fixes the shoulder and the hand, and
// the elbow follows from them. The hand goes last so that it covers the sleeve end and part of the
// cuff.
void arm(cairo_t* cr, const Rig& r, const Costume& c, int set, bool front) {
    Pt s = world(r, front ? kShoulderFront : kShoulderBack);
    Pt h = front ? r.hand_front : r.hand_back;
    Pt e = joint(s, h, kArmUpper, kArmLower, 1.0);
    Rgba sleeve = front ? c.sleeve : darken(c.sleeve, 0.12);
    double w = set == Wizard || set == Astronaut ? 22 : 19;
    limb(cr, s, e, h, w, sleeve);
    // Cuffs, wraps and plates.
    Pt d = sub(h, e);
    // The lower bound avoids a division by zero when hand and elbow coincide, in which case the
    // cuff simply lands on the hand. Otherwise it sits 11 units back along the forearm: for a
    // forearm of (30, 40), length 50, the step back is (6.6, 8.8).
    double n = std::max(len(d), 1e-6);
    Pt cuff = sub(h, scale(d, 11 / n));
    Rgba cuff_c = sleeve;
    bool has_cuff = true;
    switch (Look(set)) {
        case KungFu: cuff_c = hex(0xffc107); break;
        case Santa: cuff_c = hex(0xfafafa); break;
        case Wizard: cuff_c = hex(0xffc107); break;
        case Astronaut: cuff_c = hex(0xfb8c00); break;
        case Knight: cuff_c = hex(0xb0bec5); break;
        case Ninja: cuff_c = hex(0x9e9e9e); break;
        case Lumberjack: cuff_c = darken(c.sleeve, 0.25); break;
        // Costumes not listed keep a plain sleeve end, so a new costume needs a case here to get a
        // cuff.
        default: has_cuff = false; break;
    }
    if (has_cuff) {
        cairo_new_path(cr);
        circle_path(cr, cuff.x, cuff.y, w * 0.55);
        fill_shape(cr, cuff_c, 2.5);
    }
    if (set == Samurai || set == Knight || set == Robot) {  // shoulder plate
        // The plate turns with the lean about the shoulder so that it stays square to the torso,
        // whatever the arm does. Being drawn after the limb, it hides the top of the sleeve.
        cairo_save(cr);
        cairo_translate(cr, s.x, s.y);
        cairo_rotate(cr, r.lean);
        cairo_new_path(cr);
        rounded_rect_path(cr, -14, -10, 28, 24, 6);
        fill_shape(cr, set == Samurai ? hex(0xb71c1c) : (set == Knight ? hex(0xcfd8dc) : hex(0x90a4ae)));
        if (set == Samurai) line(cr, -12, 4, 12, 4, 2, hex(0xffc107));
        cairo_restore(cr);
    }
    hand(cr, h, c, set);
}

// ---------------------------------------------------------------- the Auto swing

// A generic chopping axe, drawn along +x from the grip with its edge facing +y.
void swing_axe(cairo_t* cr, Pt grip, double angle, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, grip.x, grip.y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, 0.88, 0.88);
    // The axe is built opaque in a group and then painted once with the given alpha. Fading each
    // part separately would let the handle show through the blade in the faint copies. Each push
    // needs its matching pop before the restore.
    cairo_push_group(cr);
    cairo_new_path(cr);
    rounded_rect_path(cr, -12, -5, 58, 10, 5);
    fill_outlined(cr, pal::wood_light);
    cairo_new_path(cr);
    cairo_move_to(cr, 32, -8);
    cairo_curve_to(cr, 38, 6, 32, 20, 24, 34);
    cairo_curve_to(cr, 40, 40, 58, 38, 68, 30);
    cairo_curve_to(cr, 58, 16, 54, 2, 50, -8);
    cairo_close_path(cr);
    fill_outlined(cr, hex(0xb0bec5));
    cairo_new_path(cr);
    cairo_move_to(cr, 26, 32);
    cairo_curve_to(cr, 40, 38, 56, 36, 66, 29);
    stroke_outline(cr, 4, pal::white);
    cairo_new_path(cr);
    // The socket covers x 28 to 52, so it hides both the end of the handle at 46 and the top edge
    // of the blade, and must be drawn after them.
    rounded_rect_path(cr, 28, -10, 24, 14, 4);
    fill_outlined(cr, hex(0x78909c), 2.5);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

void swing_behind(cairo_t* cr, const Rig& r) {
    Pt s = world(r, kShoulderFront);
    // The swoosh of the swing: a crescent over the head towards the tree.
    cairo_new_path(cr);
    cairo_arc(cr, s.x, s.y, 118, -2.3, 0.35);
    // The inner arc runs backwards to close the band, and its centre is shifted by (10, 6). That
    // makes the crescent taper from about 40 wide behind the head to about 19 at the strike end.
    cairo_arc_negative(cr, s.x + 10, s.y + 6, 88, 0.35, -2.2);
    cairo_close_path(cr);
    // The gradient runs from nearly clear at the back to almost opaque pale yellow at the front,
    // so the swoosh grows stronger in the direction of the blow.
    fill_linear(cr, s.x - 80, s.y - 100, s.x + 110, s.y + 20,
                {{0, hex(0xffffff, 0.1)}, {0.6, hex(0xffffff, 0.7)}, {1, hex(0xfff59d, 0.95)}});
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        // The radii are 96, 108 and 120, and each outer streak starts 0.15 radians later, while
        // all three end at the same angle near the strike.
        cairo_arc(cr, s.x, s.y, 96 + i * 12, -1.9 + i * 0.15, 0.25);
        stroke_outline(cr, 2.5, hex(0xffffff, 0.8));
    }
    // The axe smeared along the swing: faint copies from overhead down to the strike.
    for (int i = 0; i < 6; ++i) swing_axe(cr, r.hand_front, -1.7 + i * 0.2, 0.1 + i * 0.04);
    // Speed lines trailing behind the back.
    for (int i = 0; i < 4; ++i) {
        // These are fixed picture coordinates, at y 120, 154, 188 and 222, so unlike the swoosh
        // they do not move with the rig.
        double y = 120 + i * 34;
        line(cr, 6 + (i % 2) * 12, y, 48 + (i % 2) * 12, y, 4, hex(0xffffff, 0.85));
    }
}

void swing_front(cairo_t* cr, const Rig& r) {
    // The solid axe at -0.45 completes the sweep of faint copies in swing_behind(), which go from
    // -1.7 to -0.7 with alpha rising from 0.1 to 0.3. Both turn about the front hand, so the
    // angles have to be kept in step.
    swing_axe(cr, r.hand_front, -0.45, 1.0);
    // Dust kicked up at the feet.
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        // The puffs shrink from radius 9 to 7 as they move away to the right. They too are placed
        // in picture coordinates, so a change to the feet in the rig would not carry them along.
        circle_path(cr, 40 + i * 18, 286 - (i % 2) * 6, 9 - i);
        fill_outlined(cr, hex(0xefebe9, 0.9), 2);
    }
}

}  // namespace

// Paints one costume in one pose, strictly from back to front, since each call covers what came
// before. Costume and rig are looked up once and shared by all parts, which keeps the joints
// aligned. The Auto pose wraps the figure: its motion trail goes behind everything and its solid
// axe over the front hand.
void paint_pose(cairo_t* cr, int set, Pose pose) {
    const Costume c = costume_of(set);
    const Rig r = rig_of(pose);
    if (pose == Pose::Auto) swing_behind(cr, r);
    arm(cr, r, c, set, false);
    legs(cr, r, c, set);
    lower_garment(cr, r, c, set);
    torso(cr, r, c, set);
    head(cr, r, c, set);
    arm(cr, r, c, set, true);
    if (pose == Pose::Auto) swing_front(cr, r);
}

}  // namespace tr::art::character_parts
