#include "render/art/characters.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "render/art/art.h"
#include "render/art/paint_kit.h"

namespace tr::art {
namespace {

constexpr double kPi = 3.14159265358979323846;

// ---------------------------------------------------------------- small helpers

Pt add(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
Pt sub(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
Pt scale(Pt a, double s) { return {a.x * s, a.y * s}; }
double len(Pt a) { return std::sqrt(a.x * a.x + a.y * a.y); }

// A limb as a thick rounded stroke with an ink rim: S -> J -> E.
void limb(cairo_t* cr, Pt s, Pt j, Pt e, double width, Rgba c) {
    for (int pass = 0; pass < 3; ++pass) {
        cairo_new_path(cr);
        cairo_move_to(cr, s.x, s.y);
        cairo_line_to(cr, j.x, j.y);
        cairo_line_to(cr, e.x, e.y);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        if (pass == 0) {
            cairo_set_line_width(cr, width + 2 * kOutline);
            set_source(cr, pal::outline);
        } else if (pass == 1) {
            cairo_set_line_width(cr, width);
            set_source(cr, c);
        } else {
            // The lit side of the limb.
            cairo_translate(cr, -width * 0.18, -width * 0.18);
            cairo_set_line_width(cr, width * 0.35);
            set_source(cr, with_alpha(lighten(c, 0.35), 0.55));
        }
        cairo_stroke(cr);
        if (pass == 2) cairo_translate(cr, width * 0.18, width * 0.18);
    }
}

// The middle joint of a two-segment limb from s to e (lengths l1, l2); `side` +1 bends
// it to the right of the s->e direction (downwards for a limb reaching right).
Pt joint(Pt s, Pt e, double l1, double l2, double side) {
    Pt d = sub(e, s);
    double dist = std::clamp(len(d), std::fabs(l1 - l2) + 0.5, l1 + l2 - 0.01);
    double n = std::max(len(d), 1e-6);
    Pt u = scale(d, 1.0 / n);
    double a = (l1 * l1 - l2 * l2 + dist * dist) / (2 * dist);
    double h = std::sqrt(std::max(0.0, l1 * l1 - a * a));
    Pt p = add(s, scale(u, a));
    Pt perp{-u.y, u.x};
    return add(p, scale(perp, h * side));
}

void fill_shape(cairo_t* cr, Rgba c, double width = kOutline) { fill_outlined(cr, c, width, 0.25); }

void solid(cairo_t* cr, Rgba c) {
    set_source(cr, c);
    cairo_fill(cr);
}

void line(cairo_t* cr, double x0, double y0, double x1, double y1, double w, Rgba c) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    stroke_outline(cr, w, c);
}

// ---------------------------------------------------------------- costumes

// The 14 looks. The numbering is the pose-set number: set 1 is the classic lumberjack
// (Korean players' first look); sets 2, 4, 5 and 3 are the first looks for Chinese,
// Japanese, Vietnamese and all other players, so each carries that flavour.
enum Look {
    Lumberjack = 1,
    KungFu,
    Cowboy,
    Samurai,
    RiceFarmer,
    Ninja,
    Knight,
    Pirate,
    Chef,
    Astronaut,
    Viking,
    Wizard,
    Robot,
    Santa
};

struct Costume {
    Rgba skin, hair;
    Rgba shirt, sleeve, pants, boots, hands;
    bool beard_mouth_hidden = false;  // the mouth shows through a big beard
};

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
    return {skin, hex(0x6d3b1a), hex(0xd32f2f), hex(0xd32f2f), hex(0x3f6fb5), hex(0x6d4c41), skin};
}

// ---------------------------------------------------------------- the pose rig

// Body-local coordinates are relative to the hip, y down; the upper body turns about
// the hip by `lean` (positive leans towards the tree on the right).
struct Rig {
    Pose pose;
    Pt hip;
    double lean;
    Pt foot_back, foot_front;  // ankles
    Pt hand_front, hand_back;
};

Rig rig_of(Pose p) {
    switch (p) {
        case Pose::Idle:
            return {p, {126, 232}, 0.0, {108, 282}, {150, 282}, {kIdleHand.x, kIdleHand.y},
                    {kIdleHand.x - 9, kIdleHand.y + 9}};
        case Pose::Hit:
            return {p, {124, 230}, -0.14, {100, 282}, {160, 282}, {kHitHand.x, kHitHand.y},
                    {kHitHand.x - 8, kHitHand.y + 10}};
        case Pose::Auto:
            return {p, {120, 238}, 0.16, {86, 282}, {172, 282}, {196, 174}, {188, 183}};
    }
    return rig_of(Pose::Idle);
}

Pt world(const Rig& r, Pt local) {
    double c = std::cos(r.lean), s = std::sin(r.lean);
    return {r.hip.x + local.x * c - local.y * s, r.hip.y + local.x * s + local.y * c};
}

constexpr Pt kShoulderFront{16, -66};
constexpr Pt kShoulderBack{-10, -68};
constexpr Pt kHeadCentre{6, -126};
constexpr double kHeadR = 44;
constexpr double kArmUpper = 36, kArmLower = 36;

// ---------------------------------------------------------------- legs and feet

void boot(cairo_t* cr, Pt ankle, Rgba c, int set) {
    cairo_new_path(cr);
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

void legs(cairo_t* cr, const Rig& r, const Costume& c, int set) {
    Pt hips[2] = {world(r, {-12, -2}), world(r, {14, -2})};
    Pt feet[2] = {r.foot_back, r.foot_front};
    for (int i = 0; i < 2; ++i) {
        Pt knee = joint(hips[i], feet[i], 30, 30, -0.6);
        Rgba pants = i == 0 ? darken(c.pants, 0.12) : c.pants;
        limb(cr, hips[i], knee, {feet[i].x, feet[i].y - 6}, 24, pants);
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
                rounded_rect_path(cr, knee.x - 6 + (k % 2) * 6, knee.y - 14 + k * 9, 5, 5, 1);
                solid(cr, hex(0xfafafa));
            }
        }
        Rgba boot_c = set == Samurai ? hex(0xfafafa) : c.boots;
        boot(cr, feet[i], i == 0 ? darken(boot_c, 0.1) : boot_c, set);
        if (set == Samurai) {  // straw sandal strap over the white sock
            line(cr, feet[i].x - 4, feet[i].y - 6, feet[i].x + 12, feet[i].y + 8, 3, hex(0xa1887f));
        }
        if (set == Santa || set == Pirate) {  // boot cuffs
            cairo_new_path(cr);
            rounded_rect_path(cr, feet[i].x - 15, feet[i].y - 14, 30, 9, 4);
            fill_shape(cr, set == Santa ? hex(0xfafafa) : hex(0x3e2723), 2.5);
        }
    }
}

// Skirts and coat tails that hang over the legs, in world space.
void lower_garment(cairo_t* cr, const Rig& r, const Costume& c, int set) {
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

void button_row(cairo_t* cr, double x, double y0, int n, double step, Rgba c, double r = 3) {
    for (int i = 0; i < n; ++i) {
        cairo_new_path(cr);
        circle_path(cr, x, y0 + i * step, r);
        fill_shape(cr, c, 1.5);
    }
}

// Patterns and fittings painted inside the torso outline (the clip).
void torso_details(cairo_t* cr, const Costume& c, int set) {
    switch (Look(set)) {
        case Lumberjack:  // red plaid
            for (int i = -4; i < 6; ++i) {
                cairo_new_path(cr);
                cairo_rectangle(cr, i * 16 - 2, -90, 7, 110);
                cairo_rectangle(cr, -40, -84 + (i + 4) * 16, 100, 7);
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
            line(cr, 22, -82, 22, 10, 2, darken(c.shirt, 0.3));
            break;
        case Cowboy: {  // leather vest over a denim shirt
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
            cairo_rectangle(cr, -40, -18, 100, 14);
            fill_shape(cr, hex(0xd32f2f), 2.5);
            break;
        case Knight: {  // breastplate under a blue tabard with a gold shield mark
            cairo_new_path(cr);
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
            cairo_new_sub_path(cr);
            cairo_arc(cr, -3, -48, 9, 0, 2 * kPi);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            solid(cr, hex(0xffd54f));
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
            cairo_rectangle(cr, 14, -90, 16, 110);
            fill_shape(cr, hex(0xfafafa), 2.5);
            break;
    }
}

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
    cairo_rectangle(cr, -40, -6, 100, 20);
    fill_lit(cr, c.pants, 0.2);
    Rgba strap = set == Robot ? hex(0x455a64) : hex(0x4e342e);
    cairo_new_path(cr);
    cairo_rectangle(cr, -40, -10, 100, 9);
    fill_shape(cr, strap, 2.5);
    Rgba buckle = set == Robot ? hex(0x4fc3f7) : hex(0xffc107);
    double bw = set == Cowboy || set == Pirate ? 18 : 12;
    cairo_new_path(cr);
    rounded_rect_path(cr, 24 - bw / 2, -13, bw, 14, 3);
    fill_shape(cr, buckle, 2.5);
}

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
        line(cr, -40, -92, 10, 2, 9, pal::outline);
        line(cr, -40, -92, 10, 2, 5, set == Ninja ? hex(0x37474f) : hex(0x3e2723));
        line(cr, -44, -100, -36, -86, 7, hex(0xffc107));
    }
    torso_path(cr);
    fill_lit(cr, c.shirt, 0.22, true);
    cairo_save(cr);
    cairo_clip(cr);
    torso_details(cr, c, set);
    belt(cr, c, set);
    cairo_restore(cr);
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
        cairo_arc(cr, p.x + 2, p.y, 6, -kPi / 2, kPi / 2);
        stroke_outline(cr, 1.6, darken(c.hands, 0.35));
    }
}

void arm(cairo_t* cr, const Rig& r, const Costume& c, int set, bool front) {
    Pt s = world(r, front ? kShoulderFront : kShoulderBack);
    Pt h = front ? r.hand_front : r.hand_back;
    Pt e = joint(s, h, kArmUpper, kArmLower, 1.0);
    Rgba sleeve = front ? c.sleeve : darken(c.sleeve, 0.12);
    double w = set == Wizard || set == Astronaut ? 22 : 19;
    limb(cr, s, e, h, w, sleeve);
    // Cuffs, wraps and plates.
    Pt d = sub(h, e);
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
        default: has_cuff = false; break;
    }
    if (has_cuff) {
        cairo_new_path(cr);
        circle_path(cr, cuff.x, cuff.y, w * 0.55);
        fill_shape(cr, cuff_c, 2.5);
    }
    if (set == Samurai || set == Knight || set == Robot) {  // shoulder plate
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

// ---------------------------------------------------------------- head

// Head-local coordinates: centre (0, 0), radius kHeadR, the face turned right.
void eye(cairo_t* cr, double x, double y, Pose pose, double size = 1.0) {
    cairo_new_path(cr);
    if (pose == Pose::Auto) {
        // A narrowed, furious eye.
        cairo_move_to(cr, x - 5 * size, y - 2);
        cairo_line_to(cr, x + 5 * size, y - 2);
        cairo_arc(cr, x, y - 2, 5 * size, 0, kPi);
        cairo_close_path(cr);
    } else {
        ellipse_path(cr, x, y, 4.5 * size, 6.5 * size);
    }
    solid(cr, hex(0x2b1d14));
    cairo_new_path(cr);
    circle_path(cr, x + 1.5, y - 2.5, 1.6 * size);
    solid(cr, pal::white);
}

void brows(cairo_t* cr, Pose pose, Rgba colour) {
    double tilt = pose == Pose::Idle ? -2 : (pose == Pose::Hit ? 3 : 7);
    line(cr, 9, -16 - tilt * 0.3, 19, -14 + tilt * 0.6, 3.5, colour);
    line(cr, 27, -14 + tilt * 0.6, 37, -16 - tilt * 0.3, 3.5, colour);
}

void mouth(cairo_t* cr, Pose pose, double x = 26, double y = 22) {
    cairo_new_path(cr);
    switch (pose) {
        case Pose::Idle:
            cairo_arc(cr, x, y - 4, 8, 0.25 * kPi, 0.8 * kPi);
            stroke_outline(cr, 3);
            break;
        case Pose::Hit:  // a shout
            ellipse_path(cr, x, y, 6, 7);
            fill_shape(cr, hex(0x8e2b2b), 2.5);
            cairo_new_path(cr);
            ellipse_path(cr, x, y + 3, 3.5, 2.5);
            solid(cr, hex(0xe57373));
            break;
        case Pose::Auto:  // gritted teeth
            rounded_rect_path(cr, x - 10, y - 5, 20, 11, 4);
            fill_shape(cr, pal::white, 2.5);
            line(cr, x - 9, y + 0.5, x + 9, y + 0.5, 1.5, pal::outline);
            for (int i = -1; i <= 1; ++i) line(cr, x + i * 5, y - 4, x + i * 5, y + 5, 1.2, pal::outline);
            break;
    }
}

void nose(cairo_t* cr, const Costume& c) {
    cairo_new_path(cr);
    circle_path(cr, 42, 8, 8);
    fill_shape(cr, darken(c.skin, 0.06), 2.5);
    gloss(cr, 40, 5, 3, 2, 0.5);
}

void cheek(cairo_t* cr, double x, double y) {
    cairo_new_path(cr);
    ellipse_path(cr, x, y, 6, 4);
    solid(cr, with_alpha(hex(0xff8a80), 0.55));
}

void ear(cairo_t* cr, const Costume& c) {
    cairo_new_path(cr);
    ellipse_path(cr, -18, 6, 8, 10);
    fill_shape(cr, c.skin, 2.5);
    cairo_new_path(cr);
    cairo_arc(cr, -18, 6, 4, -kPi / 2, kPi / 2);
    stroke_outline(cr, 1.5, darken(c.skin, 0.3));
}

void head_circle(cairo_t* cr, Rgba c) {
    cairo_new_path(cr);
    circle_path(cr, 0, 0, kHeadR);
    fill_shape(cr, c);
}

// A full beard around the jaw, from the ear to under the nose; `drop` lengthens it.
void beard(cairo_t* cr, Rgba colour, double drop) {
    cairo_new_path(cr);
    cairo_move_to(cr, -14, 0);
    cairo_curve_to(cr, -12, 20, -4, 34 + drop * 0.5, 10, 42 + drop);
    cairo_curve_to(cr, 22, 48 + drop, 40, 40 + drop * 0.6, 48, 18);
    cairo_curve_to(cr, 40, 16, 30, 12, 22, 14);
    cairo_curve_to(cr, 10, 16, 0, 12, -14, 0);
    cairo_close_path(cr);
    fill_shape(cr, colour);
    // Tufts.
    for (int i = 0; i < 3; ++i)
        line(cr, 4 + i * 12, 28 + drop * 0.5, 8 + i * 12, 36 + drop * 0.7, 1.8, darken(colour, 0.3));
}

void mustache(cairo_t* cr, Rgba colour, double width, bool curled) {
    cairo_new_path(cr);
    cairo_move_to(cr, 38, 14);
    cairo_curve_to(cr, 30, 10, 18, 12, 38 - width, 20);
    cairo_curve_to(cr, 24, 22, 32, 20, 38, 18);
    cairo_curve_to(cr, 44, 22, 52, 22, 54, 16);
    cairo_curve_to(cr, 50, 12, 44, 10, 38, 14);
    cairo_close_path(cr);
    fill_shape(cr, colour, 2.5);
    if (curled) {
        cairo_new_path(cr);
        cairo_arc(cr, 38 - width - 2, 16, 4, 0, 1.5 * kPi);
        stroke_outline(cr, 3, colour);
    }
}

void hair_back(cairo_t* cr, Rgba colour) {
    cairo_new_path(cr);
    cairo_move_to(cr, -40, -20);
    cairo_curve_to(cr, -50, 0, -44, 22, -30, 30);
    cairo_curve_to(cr, -26, 16, -22, 4, -14, -4);
    cairo_close_path(cr);
    fill_shape(cr, colour, 2.5);
}

// A brimmed cap: crown over the top of the head, peak to the front.
void cap(cairo_t* cr, Rgba crown, Rgba peak) {
    cairo_new_path(cr);
    cairo_move_to(cr, 62, -16);
    cairo_curve_to(cr, 56, -26, 40, -28, 24, -24);
    cairo_line_to(cr, 30, -14);
    cairo_curve_to(cr, 42, -16, 54, -14, 62, -16);
    cairo_close_path(cr);
    fill_shape(cr, peak);
    cairo_new_path(cr);
    cairo_move_to(cr, -42, -10);
    cairo_curve_to(cr, -44, -44, -20, -58, 6, -58);
    cairo_curve_to(cr, 30, -58, 44, -40, 42, -20);
    cairo_curve_to(cr, 20, -26, -10, -22, -42, -10);
    cairo_close_path(cr);
    fill_shape(cr, crown);
}

void face(cairo_t* cr, const Costume& c, Pose pose, bool eyes_only = false) {
    brows(cr, pose, darken(c.hair, 0.1));
    eye(cr, 14, -2, pose);
    eye(cr, 32, -2, pose, 0.92);
    if (eyes_only) return;
    cheek(cr, 16, 14);
    nose(cr, c);
}

void head(cairo_t* cr, const Rig& r, const Costume& c, int set) {
    const Pose pose = r.pose;
    Pt centre = world(r, kHeadCentre);
    cairo_save(cr);
    cairo_translate(cr, centre.x, centre.y);
    cairo_rotate(cr, r.lean * 0.6);

    switch (Look(set)) {
        case Lumberjack:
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
            cairo_move_to(cr, 40, 16);
            cairo_curve_to(cr, 30, 16, 22, 24, 22, 40);
            cairo_move_to(cr, 40, 16);
            cairo_curve_to(cr, 50, 18, 54, 26, 52, 38);
            stroke_outline(cr, 3, c.hair);
            // A black skullcap with a red knot.
            cairo_new_path(cr);
            cairo_move_to(cr, -44, -6);
            cairo_curve_to(cr, -46, -46, -16, -54, 6, -54);
            cairo_curve_to(cr, 30, -54, 46, -38, 42, -18);
            cairo_curve_to(cr, 10, -24, -20, -16, -44, -6);
            cairo_close_path(cr);
            fill_shape(cr, hex(0x212121));
            line(cr, -42, -10, 42, -22, 4, hex(0xc62828));
            cairo_new_path(cr);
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
            cairo_move_to(cr, -72, -36);
            cairo_curve_to(cr, -60, -20, 54, -30, 76, -44);
            cairo_curve_to(cr, 70, -26, 20, -20, 0, -20);
            cairo_curve_to(cr, -30, -20, -64, -22, -72, -36);
            cairo_close_path(cr);
            fill_shape(cr, hex(0x8b5a2b));
            cairo_new_path(cr);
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
            head_circle(cr, c.skin);
            mouth(cr, pose);
            face(cr, c, pose);
            // Kabuto: bowl, flaring neck guard and the golden crest.
            cairo_new_path(cr);
            cairo_move_to(cr, -30, -24);
            cairo_curve_to(cr, -48, -10, -58, 8, -62, 24);
            cairo_line_to(cr, -24, 18);
            cairo_line_to(cr, -12, -6);
            cairo_close_path(cr);
            fill_shape(cr, hex(0x283593));
            for (int i = 0; i < 3; ++i) line(cr, -36 - i * 8, -10 + i * 10, -18 - i * 3, -8 + i * 10, 2, hex(0xffc107));
            cairo_new_path(cr);
            cairo_move_to(cr, -44, -12);
            cairo_curve_to(cr, -46, -50, -16, -60, 6, -60);
            cairo_curve_to(cr, 32, -60, 50, -42, 46, -18);
            cairo_curve_to(cr, 16, -24, -16, -20, -44, -12);
            cairo_close_path(cr);
            fill_shape(cr, hex(0x1a237e));
            cairo_new_path(cr);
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
            line(cr, -16, 10, 30, 42, 2.5, hex(0x8b5a2b));  // chin strap
            // The conical leaf hat.
            cairo_new_path(cr);
            cairo_move_to(cr, 4, -100);
            cairo_line_to(cr, 78, -26);
            cairo_curve_to(cr, 40, -14, -30, -14, -70, -26);
            cairo_close_path(cr);
            fill_shape(cr, hex(0xf3d9a4));
            for (int i = 1; i < 4; ++i) {
                cairo_new_path(cr);
                double t = i / 4.0;
                cairo_move_to(cr, 4 - 74 * t, -100 + 74 * t);
                cairo_curve_to(cr, 4 - 30 * t, -96 + 80 * t, 4 + 40 * t, -96 + 80 * t, 4 + 74 * t, -100 + 74 * t);
                stroke_outline(cr, 1.6, hex(0xc8a86a));
            }
            break;
        case Ninja: {
            // Hood over the whole head, an open band for the eyes, tails of the headband.
            for (int k = 0; k < 2; ++k) {
                cairo_new_path(cr);
                cairo_move_to(cr, -36, -10);
                cairo_curve_to(cr, -56, -16 + k * 10, -70, -4 + k * 14, -82, 6 + k * 16);
                stroke_outline(cr, 9, pal::outline);
                cairo_new_path(cr);
                cairo_move_to(cr, -36, -10);
                cairo_curve_to(cr, -56, -16 + k * 10, -70, -4 + k * 14, -82, 6 + k * 16);
                stroke_outline(cr, 5, hex(0xd32f2f));
            }
            head_circle(cr, c.shirt);
            cairo_new_path(cr);
            rounded_rect_path(cr, 0, -14, 44, 22, 10);
            fill_shape(cr, c.skin, 2.5);
            face(cr, c, pose, true);
            line(cr, -42, -20, 40, -26, 6, hex(0xd32f2f));
            line(cr, 6, 20, 36, 22, 1.6, darken(c.shirt, 0.5));  // the mask's fold
            break;
        }
        case Knight: {
            // Plume behind, helmet around the face, visor raised.
            cairo_new_path(cr);
            cairo_move_to(cr, -4, -52);
            cairo_curve_to(cr, -30, -80, -70, -70, -80, -30);
            cairo_curve_to(cr, -60, -46, -36, -50, -10, -36);
            cairo_close_path(cr);
            fill_shape(cr, hex(0xe53935));
            head_circle(cr, hex(0xb0bec5));
            cairo_new_path(cr);
            cairo_move_to(cr, 4, -18);
            cairo_line_to(cr, 50, -18);
            cairo_curve_to(cr, 50, 20, 40, 34, 22, 34);
            cairo_curve_to(cr, 8, 34, 2, 20, 4, -18);
            cairo_close_path(cr);
            fill_shape(cr, c.skin, 2.5);
            mouth(cr, pose, 28, 20);
            face(cr, c, pose);
            cairo_new_path(cr);
            rounded_rect_path(cr, -6, -34, 58, 14, 5);
            fill_shape(cr, hex(0x90a4ae), 2.5);
            for (int i = 0; i < 4; ++i) line(cr, 4 + i * 12, -30, 4 + i * 12, -24, 2, pal::outline);
            for (int i = 0; i < 3; ++i) {
                cairo_new_path(cr);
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
            brows(cr, pose, c.hair);
            eye(cr, 14, -2, pose);
            cheek(cr, 16, 14);
            nose(cr, c);
            // Eye patch with its strap.
            line(cr, -30, -24, 44, -6, 2.5, pal::outline);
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
            cairo_move_to(cr, -60, -26);
            cairo_curve_to(cr, -30, -34, 40, -36, 70, -28);
            stroke_outline(cr, 4, hex(0xffc107));
            cairo_new_path(cr);
            circle_path(cr, 8, -52, 8);
            fill_shape(cr, hex(0xfafafa), 2);
            cairo_new_path(cr);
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
            rounded_rect_path(cr, -30, -70, 62, 40, 6);
            fill_shape(cr, hex(0xfafafa));
            const double puffs[4][3] = {{-26, -82, 16}, {-4, -92, 19}, {20, -84, 17}, {6, -74, 16}};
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
            hair_back(cr, c.hair);
            ear(cr, c);
            mouth(cr, pose);
            face(cr, c, pose);
            cairo_new_path(cr);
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
            line(cr, -44, -14, 46, -20, 6, hex(0xa1887f));
            line(cr, 2, -60, 4, -18, 4, hex(0x78909c));
            break;
        }
        case Wizard: {
            head_circle(cr, c.skin);
            ear(cr, c);
            hair_back(cr, c.hair);
            // The long white beard to the chest.
            cairo_new_path(cr);
            cairo_move_to(cr, -14, 0);
            cairo_curve_to(cr, -14, 40, 0, 70, 22, 96);
            cairo_curve_to(cr, 30, 70, 48, 40, 48, 16);
            cairo_curve_to(cr, 30, 12, 10, 14, -14, 0);
            cairo_close_path(cr);
            fill_shape(cr, c.hair);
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
            ellipse_path(cr, 2, -28, 62, 12);
            fill_shape(cr, hex(0x303f9f));
            for (int i = 0; i < 3; ++i) {
                cairo_new_path(cr);
                star_path(cr, -6 + i * 6, -48 - i * 16, 6, 2.5, 5, i * 15);
                solid(cr, hex(0xffd54f));
            }
            break;
        }
        case Robot: {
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
                if (pose == Pose::Auto)
                    polygon_path(cr, {{12.0 + i * 16, -16}, {22.0 + i * 16, -12 + i * 0.0}, {12.0 + i * 16, -6}});
                else
                    circle_path(cr, 16 + i * 16, -11, 4.5);
                solid(cr, hex(0x4fe0ff));
            }
            glow(cr, 24, -11, 22, hex(0x4fc3f7, 0.35));
            // Speaker grille mouth.
            cairo_new_path(cr);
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
            cairo_move_to(cr, -40, -24);
            cairo_curve_to(cr, -36, -66, 20, -78, 40, -28);
            cairo_line_to(cr, -40, -24);
            cairo_close_path(cr);
            fill_shape(cr, hex(0xd32f2f));
            cairo_new_path(cr);
            cairo_move_to(cr, -10, -60);
            cairo_curve_to(cr, -40, -70, -60, -50, -66, -20);
            stroke_outline(cr, 16, pal::outline);
            cairo_new_path(cr);
            cairo_move_to(cr, -10, -60);
            cairo_curve_to(cr, -40, -70, -60, -50, -66, -20);
            stroke_outline(cr, 10, hex(0xd32f2f));
            cairo_new_path(cr);
            circle_path(cr, -66, -16, 10);
            fill_shape(cr, hex(0xfafafa));
            cairo_new_path(cr);
            rounded_rect_path(cr, -46, -34, 92, 18, 9);
            fill_shape(cr, hex(0xfafafa));
            break;
        }
    }
    if (pose == Pose::Auto && set != Robot && set != Ninja) {
        // A bead of effort on the brow.
        cairo_new_path(cr);
        cairo_move_to(cr, -6, -22);
        cairo_curve_to(cr, -2, -16, -1, -10, -6, -10);
        cairo_curve_to(cr, -11, -10, -10, -16, -6, -22);
        cairo_close_path(cr);
        fill_shape(cr, hex(0x81d4fa), 2);
    }
    cairo_restore(cr);

    if (set == Astronaut) {  // the glass bubble over everything
        cairo_new_path(cr);
        circle_path(cr, centre.x + 2, centre.y - 2, 58);
        fill_radial(cr, centre.x - 16, centre.y - 22, 70,
                    {{0, hex(0xffffff, 0.35)}, {0.7, hex(0xbde7f7, 0.18)}, {1, hex(0x87ceeb, 0.35)}}, true);
        stroke_outline(cr);
        gloss(cr, centre.x - 24, centre.y - 30, 14, 9, 0.8);
    }
}

// ---------------------------------------------------------------- the Auto swing

// A generic chopping axe, drawn along +x from the grip with its edge facing +y.
void swing_axe(cairo_t* cr, Pt grip, double angle, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, grip.x, grip.y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, 0.88, 0.88);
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
    cairo_arc_negative(cr, s.x + 10, s.y + 6, 88, 0.35, -2.2);
    cairo_close_path(cr);
    fill_linear(cr, s.x - 80, s.y - 100, s.x + 110, s.y + 20,
                {{0, hex(0xffffff, 0.1)}, {0.6, hex(0xffffff, 0.7)}, {1, hex(0xfff59d, 0.95)}});
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, s.x, s.y, 96 + i * 12, -1.9 + i * 0.15, 0.25);
        stroke_outline(cr, 2.5, hex(0xffffff, 0.8));
    }
    // The axe smeared along the swing: faint copies from overhead down to the strike.
    for (int i = 0; i < 6; ++i) swing_axe(cr, r.hand_front, -1.7 + i * 0.2, 0.1 + i * 0.04);
    // Speed lines trailing behind the back.
    for (int i = 0; i < 4; ++i) {
        double y = 120 + i * 34;
        line(cr, 6 + (i % 2) * 12, y, 48 + (i % 2) * 12, y, 4, hex(0xffffff, 0.85));
    }
}

void swing_front(cairo_t* cr, const Rig& r) {
    swing_axe(cr, r.hand_front, -0.45, 1.0);
    // Dust kicked up at the feet.
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        circle_path(cr, 40 + i * 18, 286 - (i % 2) * 6, 9 - i);
        fill_outlined(cr, hex(0xefebe9, 0.9), 2);
    }
}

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

// ---------------------------------------------------------------- companions

// The forest fairy: a glowing sprite with leaf wings, 70 x 70.
void paint_fairy(cairo_t* cr) {
    glow(cr, 35, 35, 34, hex(0xfff59d, 0.8));
    for (int side = 0; side < 2; ++side) {
        double d = side ? 1 : -1;
        for (int k = 0; k < 2; ++k) {
            cairo_save(cr);
            cairo_translate(cr, 35 + d * 4, 32 + k * 8);
            cairo_rotate(cr, d * (k ? 0.9 : 0.35));
            cairo_new_path(cr);
            ellipse_path(cr, d * 14, -6, 15 - k * 4, 8 - k * 2);
            fill_radial(cr, d * 10, -8, 18, {{0, hex(0xe0f7fa, 0.95)}, {1, hex(0x80deea, 0.75)}}, true);
            stroke_outline(cr, 2);
            cairo_restore(cr);
        }
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 28, 40);
    cairo_curve_to(cr, 28, 56, 42, 56, 42, 40);
    cairo_close_path(cr);
    fill_outlined(cr, pal::leaf_light, 2.5);
    cairo_new_path(cr);
    circle_path(cr, 35, 30, 11);
    fill_outlined(cr, hex(0xffe0c2), 2.5);
    cairo_new_path(cr);
    cairo_move_to(cr, 24, 28);
    cairo_curve_to(cr, 22, 14, 46, 12, 46, 26);
    cairo_curve_to(cr, 38, 20, 30, 22, 24, 28);
    cairo_close_path(cr);
    fill_outlined(cr, hex(0xffb300), 2);
    for (int i = 0; i < 2; ++i) {
        cairo_new_path(cr);
        circle_path(cr, 32 + i * 7, 31, 1.8);
        solid(cr, pal::outline);
    }
    cairo_new_path(cr);
    cairo_arc(cr, 36, 34, 3, 0.2 * kPi, 0.8 * kPi);
    stroke_outline(cr, 1.5);
    // A leaf cap and a few motes of light.
    cairo_new_path(cr);
    cairo_move_to(cr, 30, 18);
    cairo_curve_to(cr, 34, 6, 44, 4, 48, 8);
    cairo_curve_to(cr, 44, 16, 36, 20, 30, 18);
    cairo_close_path(cr);
    fill_outlined(cr, pal::leaf, 2);
    const double motes[4][2] = {{10, 14}, {60, 20}, {12, 56}, {58, 58}};
    for (auto& m : motes) {
        cairo_new_path(cr);
        star_path(cr, m[0], m[1], 5, 1.5, 4);
        solid(cr, hex(0xffffff, 0.95));
    }
}

// The bird helper facing right, wings up (frame 1) or down mid-peck (frame 2), 120 x 100.
void paint_bird(cairo_t* cr, int frame) {
    const bool down = frame == 2;
    cairo_save(cr);
    if (down) {  // the peck: the whole bird tips towards the tree
        cairo_translate(cr, 60, 55);
        cairo_rotate(cr, 0.22);
        cairo_translate(cr, -60, -55);
    }
    // Tail.
    cairo_new_path(cr);
    polygon_path(cr, {{28, 56}, {4, 50}, {8, 64}, {2, 74}, {30, 68}});
    fill_outlined(cr, hex(0x1565c0));
    // Far wing.
    cairo_new_path(cr);
    if (down)
        polygon_path(cr, {{46, 58}, {34, 84}, {52, 80}, {62, 64}});
    else
        polygon_path(cr, {{48, 50}, {30, 18}, {50, 24}, {64, 46}});
    fill_outlined(cr, hex(0x0d47a1));
    // Body.
    cairo_new_path(cr);
    ellipse_path(cr, 56, 60, 30, 22);
    fill_outlined(cr, hex(0x1e88e5));
    cairo_new_path(cr);
    ellipse_path(cr, 64, 68, 18, 12);
    solid(cr, hex(0xfff3e0));
    // Head with a red crest, a big eye and a strong beak.
    cairo_new_path(cr);
    polygon_path(cr, {{72, 30}, {78, 12}, {84, 26}, {92, 14}, {92, 32}});
    fill_outlined(cr, hex(0xe53935), 2.5);
    cairo_new_path(cr);
    circle_path(cr, 82, 40, 17);
    fill_outlined(cr, hex(0x1e88e5));
    cairo_new_path(cr);
    circle_path(cr, 84, 46, 10);
    solid(cr, hex(0xfff3e0));
    cairo_new_path(cr);
    polygon_path(cr, {{96, 36}, {118, 42}, {96, 48}});
    fill_outlined(cr, pal::gold_deep, 2.5);
    line(cr, 97, 42, 116, 42, 1.5, darken(pal::gold_deep, 0.4));
    cairo_new_path(cr);
    circle_path(cr, 86, 36, 5.5);
    fill_outlined(cr, pal::white, 2);
    cairo_new_path(cr);
    circle_path(cr, 87.5, 36, down ? 2 : 3);
    solid(cr, pal::outline);
    if (down) line(cr, 80, 28, 92, 31, 2.5, pal::outline);  // a determined brow
    cairo_new_path(cr);
    ellipse_path(cr, 80, 48, 4, 2.5);
    solid(cr, hex(0xff8a80, 0.6));
    // Near wing.
    cairo_new_path(cr);
    if (down)
        polygon_path(cr, {{50, 60}, {44, 92}, {60, 88}, {70, 66}});
    else
        polygon_path(cr, {{52, 54}, {40, 14}, {60, 22}, {72, 52}});
    fill_outlined(cr, hex(0x42a5f5));
    // Feet.
    line(cr, 52, 80, 50, 90, 3, pal::gold_deep);
    line(cr, 62, 80, 62, 90, 3, pal::gold_deep);
    cairo_restore(cr);
    if (down) {  // impact marks at the beak tip
        for (int i = 0; i < 3; ++i) {
            double a = -0.6 + i * 0.6;
            line(cr, 108 + std::cos(a) * 4, 66 + std::sin(a) * 4, 108 + std::cos(a) * 11,
                 66 + std::sin(a) * 11, 2.5, pal::gold);
        }
    }
}

// ---------------------------------------------------------------- particles

// Sweets: 1 wrapped candy, 2 lollipop, 3 candy cane, 4 round drop, 5 star jelly,
// 6 gummy bear, 7 heart drop, 8 striped mint, 9 chocolate square; 40 x 40.
void paint_candy(cairo_t* cr, int n) {
    const Rgba colours[9] = {hex(0xe53950), hex(0xab47bc), hex(0xe53935), hex(0x4fc3f7), hex(0xffc107),
                             hex(0x66bb6a), hex(0xec407a), hex(0x26a69a), hex(0x6d4c41)};
    Rgba c = colours[n - 1];
    switch (n) {
        case 1:
            cairo_new_path(cr);
            polygon_path(cr, {{10, 20}, {2, 12}, {2, 28}});
            fill_outlined(cr, lighten(c, 0.2), 2.5);
            cairo_new_path(cr);
            polygon_path(cr, {{30, 20}, {38, 12}, {38, 28}});
            fill_outlined(cr, lighten(c, 0.2), 2.5);
            cairo_new_path(cr);
            ellipse_path(cr, 20, 20, 12, 9);
            fill_outlined(cr, c, 2.5);
            line(cr, 16, 13, 14, 27, 2.5, hex(0xffffff, 0.8));
            line(cr, 24, 13, 22, 27, 2.5, hex(0xffffff, 0.8));
            break;
        case 2:
            line(cr, 20, 24, 20, 38, 6, pal::outline);
            line(cr, 20, 24, 20, 37, 3, pal::white);
            cairo_new_path(cr);
            circle_path(cr, 20, 16, 13);
            fill_outlined(cr, c, 2.5);
            cairo_new_path(cr);
            for (double a = 0; a < 4 * kPi; a += 0.2) {
                double rr = 1 + a * 0.85;
                if (a == 0)
                    cairo_move_to(cr, 20 + rr * std::cos(a), 16 + rr * std::sin(a));
                else
                    cairo_line_to(cr, 20 + rr * std::cos(a), 16 + rr * std::sin(a));
            }
            stroke_outline(cr, 2.5, hex(0xffffff, 0.9));
            break;
        case 3:
            cairo_new_path(cr);
            cairo_move_to(cr, 14, 38);
            cairo_line_to(cr, 14, 14);
            cairo_arc(cr, 22, 14, 8, kPi, 2 * kPi);
            stroke_outline(cr, 10, pal::outline);
            cairo_new_path(cr);
            cairo_move_to(cr, 14, 38);
            cairo_line_to(cr, 14, 14);
            cairo_arc(cr, 22, 14, 8, kPi, 2 * kPi);
            stroke_outline(cr, 6, pal::white);
            for (int i = 0; i < 4; ++i) line(cr, 11, 34 - i * 7, 17, 30 - i * 7, 3, c);
            line(cr, 24, 6, 30, 10, 3, c);
            break;
        case 4:
            cairo_new_path(cr);
            circle_path(cr, 20, 20, 14);
            fill_outlined(cr, c, 2.5);
            gloss(cr, 15, 14, 6, 4, 0.8);
            break;
        case 5:
            cairo_new_path(cr);
            star_path(cr, 20, 21, 17, 8, 5);
            fill_outlined(cr, c, 2.5);
            gloss(cr, 16, 16, 5, 3, 0.7);
            break;
        case 6: {
            const double parts[6][3] = {{20, 12, 8}, {13, 6, 4}, {27, 6, 4}, {20, 27, 10}, {11, 34, 4}, {29, 34, 4}};
            for (auto& p : parts) {
                cairo_new_path(cr);
                circle_path(cr, p[0], p[1], p[2]);
                fill_outlined(cr, with_alpha(c, 0.92), 2.2);
            }
            cairo_new_path(cr);
            circle_path(cr, 17, 11, 1.5);
            circle_path(cr, 23, 11, 1.5);
            solid(cr, pal::outline);
            gloss(cr, 16, 23, 4, 3, 0.6);
            break;
        }
        case 7:
            cairo_new_path(cr);
            cairo_move_to(cr, 20, 34);
            cairo_curve_to(cr, 2, 22, 6, 4, 20, 13);
            cairo_curve_to(cr, 34, 4, 38, 22, 20, 34);
            cairo_close_path(cr);
            fill_outlined(cr, c, 2.5);
            gloss(cr, 14, 14, 4, 3, 0.8);
            break;
        case 8:
            cairo_new_path(cr);
            circle_path(cr, 20, 20, 15);
            fill_outlined(cr, pal::white, 2.5);
            for (int i = 0; i < 6; ++i) {
                double a = i * kPi / 3;
                cairo_new_path(cr);
                cairo_move_to(cr, 20, 20);
                cairo_arc(cr, 20, 20, 13.5, a, a + kPi / 6);
                cairo_close_path(cr);
                solid(cr, c);
            }
            cairo_new_path(cr);
            circle_path(cr, 20, 20, 15);
            stroke_outline(cr, 2.5);
            break;
        case 9:
            cairo_new_path(cr);
            rounded_rect_path(cr, 6, 6, 28, 28, 4);
            fill_outlined(cr, c, 2.5);
            for (int i = 0; i < 2; ++i)
                for (int j = 0; j < 2; ++j) {
                    cairo_new_path(cr);
                    rounded_rect_path(cr, 9 + i * 12, 9 + j * 12, 10, 10, 2);
                    fill_lit(cr, lighten(c, 0.1), 0.35);
                }
            break;
        default:
            break;
    }
}

// Presents: six box colours and ribbon colours, some tall, some flat; 40 x 40.
void paint_gift(cairo_t* cr, int n) {
    const Rgba box[6] = {hex(0xe53935), hex(0x43a047), hex(0x1e88e5), hex(0xab47bc), hex(0xffc107), hex(0xfb8c00)};
    const Rgba ribbon[6] = {hex(0xffc107), hex(0xe53935), hex(0xfff3e0), hex(0xffc107), hex(0xe53935), hex(0x1e88e5)};
    const double heights[6] = {22, 26, 18, 24, 20, 28};
    const double widths[6] = {28, 24, 32, 26, 30, 22};
    Rgba b = box[n - 1], rb = ribbon[n - 1];
    double w = widths[n - 1], h = heights[n - 1];
    double x = 20 - w / 2, y = 38 - h;
    cairo_new_path(cr);
    rounded_rect_path(cr, x, y, w, h, 3);
    fill_outlined(cr, b, 2.5);
    cairo_new_path(cr);
    rounded_rect_path(cr, x - 2, y - 6, w + 4, 8, 2);
    fill_outlined(cr, lighten(b, 0.12), 2.5);
    cairo_new_path(cr);
    cairo_rectangle(cr, 17, y - 5, 6, h + 4);
    solid(cr, rb);
    if (n % 2 == 0) {  // polka dots
        for (int i = 0; i < 3; ++i) {
            cairo_new_path(cr);
            circle_path(cr, x + 5 + (i % 2) * (w - 10), y + 6 + i * (h - 10) / 2, 2);
            solid(cr, hex(0xffffff, 0.8));
        }
    }
    for (int side = 0; side < 2; ++side) {
        double d = side ? 1 : -1;
        cairo_new_path(cr);
        cairo_move_to(cr, 20, y - 6);
        cairo_curve_to(cr, 20 + d * 14, y - 18, 20 + d * 14, y - 2, 20, y - 6);
        cairo_close_path(cr);
        fill_outlined(cr, rb, 2);
    }
}

// ---------------------------------------------------------------- hit effects

void paint_shadow(cairo_t* cr, SpriteSize s) {
    cairo_save(cr);
    cairo_translate(cr, s.w / 2.0, s.h / 2.0);
    cairo_scale(cr, s.w / 2.0, s.h / 2.0);
    cairo_new_path(cr);
    circle_path(cr, 0, 0, 1);
    fill_radial(cr, 0, 0, 1, {{0, hex(0x2b1d14, 0.45)}, {0.6, hex(0x2b1d14, 0.28)}, {1, hex(0x2b1d14, 0)}});
    cairo_restore(cr);
}

void paint_event_glow(cairo_t* cr) {
    cairo_new_path(cr);
    circle_path(cr, 100, 100, 100);
    fill_radial(cr, 100, 100, 100,
                {{0, hex(0xffffff, 0.85)}, {0.25, hex(0xfff59d, 0.7)}, {0.6, hex(0xff80ab, 0.35)},
                 {1, hex(0xb388ff, 0)}});
    for (int i = 0; i < 8; ++i) {
        double a = i * kPi / 4;
        cairo_new_path(cr);
        cairo_move_to(cr, 100, 100);
        cairo_arc(cr, 100, 100, 96, a - 0.08, a + 0.08);
        cairo_close_path(cr);
        fill_radial(cr, 100, 100, 96, {{0, hex(0xffffff, 0.5)}, {1, hex(0xffffff, 0)}});
    }
}

void paint_hit_spark(cairo_t* cr) {
    glow(cr, 60, 60, 58, hex(0xffca28, 0.6));
    cairo_new_path(cr);
    star_path(cr, 60, 60, 54, 20, 8, 10);
    fill_outlined(cr, pal::fire_glow, 3);
    cairo_new_path(cr);
    star_path(cr, 60, 60, 32, 13, 8, 32);
    solid(cr, hex(0xfff8e1));
    for (int i = 0; i < 6; ++i) {
        double a = i * kPi / 3 + 0.3;
        line(cr, 60 + std::cos(a) * 40, 60 + std::sin(a) * 40, 60 + std::cos(a) * 56,
             60 + std::sin(a) * 56, 3, pal::white);
    }
}

void paint_wood_chip(cairo_t* cr) {
    cairo_new_path(cr);
    polygon_path(cr, {{3, 9}, {11, 3}, {27, 5}, {26, 14}, {12, 17}});
    fill_outlined(cr, pal::wood_light, 2.2);
    line(cr, 9, 9, 22, 8, 1.5, pal::wood_dark);
    line(cr, 12, 13, 20, 12, 1.2, pal::wood_dark);
}

// ---------------------------------------------------------------- names

bool parse_number(std::string_view text, int& out) {
    if (text.empty() || text[0] == '0') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// "candy_03" -> 3 when 1 <= n <= top.
std::optional<int> numbered(std::string_view name, std::string_view prefix, int top) {
    if (name.size() != prefix.size() + 2 || name.substr(0, prefix.size()) != prefix) return std::nullopt;
    std::string_view d = name.substr(prefix.size());
    if (d[0] != '0' || d[1] < '1' || d[1] > '0' + top) return std::nullopt;
    return d[1] - '0';
}

enum class Kind { None, PoseSprite, Fairy, Bird, Candy, Gift, Shadow, EventGlow, Spark, Chip };

Kind kind_of(std::string_view name, int& n) {
    if (auto p = pose_of(name)) {
        n = p->set * 10 + int(p->pose);
        return Kind::PoseSprite;
    }
    if (name == "fairy") return Kind::Fairy;
    if (name == "enemy1" || name == "enemy2") {
        n = name.back() - '0';
        return Kind::Bird;
    }
    if (auto c = numbered(name, "candy_", 9)) {
        n = *c;
        return Kind::Candy;
    }
    if (auto g = numbered(name, "gift_", 6)) {
        n = *g;
        return Kind::Gift;
    }
    if (name == "Player_Shadow") return Kind::Shadow;
    if (name == "Axe_Glow_Event") return Kind::EventGlow;
    if (name == "Hit_Spark") return Kind::Spark;
    if (name == "Wood_Chip") return Kind::Chip;
    return Kind::None;
}

bool character_size(std::string_view name, SpriteSize& out) {
    int n = 0;
    switch (kind_of(name, n)) {
        case Kind::None: return false;
        case Kind::PoseSprite: out = {kPoseWidth, kPoseHeight}; return true;
        case Kind::Fairy: out = {70, 70}; return true;
        case Kind::Bird: out = {120, 100}; return true;
        case Kind::Candy:
        case Kind::Gift: out = {40, 40}; return true;
        case Kind::Shadow: out = {200, 50}; return true;
        case Kind::EventGlow: out = {200, 200}; return true;
        case Kind::Spark: out = {120, 120}; return true;
        case Kind::Chip: out = {30, 20}; return true;
    }
    return false;
}

void character_paint(std::string_view name, cairo_t* cr, SpriteSize size) {
    int n = 0;
    Kind kind = kind_of(name, n);
    SpriteSize natural;
    if (!character_size(name, natural)) return;
    cairo_save(cr);
    // Pictures are drawn in their natural units; a different size is a uniform stretch.
    cairo_scale(cr, size.w / double(natural.w), size.h / double(natural.h));
    switch (kind) {
        case Kind::PoseSprite: paint_pose(cr, n / 10, Pose(n % 10)); break;
        case Kind::Fairy: paint_fairy(cr); break;
        case Kind::Bird: paint_bird(cr, n); break;
        case Kind::Candy: paint_candy(cr, n); break;
        case Kind::Gift: paint_gift(cr, n); break;
        case Kind::Shadow: paint_shadow(cr, natural); break;
        case Kind::EventGlow: paint_event_glow(cr); break;
        case Kind::Spark: paint_hit_spark(cr); break;
        case Kind::Chip: paint_wood_chip(cr); break;
        case Kind::None: break;
    }
    cairo_restore(cr);
}

void character_list(std::vector<std::string>& out) {
    for (int set = 1; set <= kCostumeSets; ++set)
        for (int pose = 1; pose <= 3; ++pose)
            out.push_back("p" + std::to_string(set) + "_" + std::to_string(pose));
    out.push_back("fairy");
    out.push_back("enemy1");
    out.push_back("enemy2");
    for (int i = 1; i <= 9; ++i) out.push_back("candy_0" + std::to_string(i));
    for (int i = 1; i <= 6; ++i) out.push_back("gift_0" + std::to_string(i));
    out.push_back("Player_Shadow");
    out.push_back("Axe_Glow_Event");
    out.push_back("Hit_Spark");
    out.push_back("Wood_Chip");
}

}  // namespace

std::optional<PoseName> pose_of(std::string_view name) {
    if (name.size() < 4 || name[0] != 'p') return std::nullopt;
    size_t bar = name.find('_');
    if (bar == std::string_view::npos || bar + 2 != name.size()) return std::nullopt;
    int set = 0;
    if (!parse_number(name.substr(1, bar - 1), set) || set < 1 || set > kCostumeSets) return std::nullopt;
    char p = name[bar + 1];
    if (p < '1' || p > '3') return std::nullopt;
    return PoseName{set, Pose(p - '0')};
}

const Family& character_family() {
    static const Family f{"characters", character_size, character_paint, character_list};
    return f;
}

}  // namespace tr::art
