// The rest of a ladder axe: handles, socket, shaft top, back spike, gems, auras and tier effects.
#include <cairo.h>

#include <cmath>
#include <cstdint>

#include "render/art/axes_parts.h"

namespace tr::art::axe_parts {
namespace {

// Only MetalShaft takes its colour from the tier's metal, darkened by 0.2; the other handles keep
// one fixed colour on each tier. An unlisted value gets the PaleWood colour, so paint_handle has
// something to fill with.
Rgb handle_colour(const Look& k) {
    switch (k.handle) {
        case PaleWood: return hex(0xa8703a);
        case DarkWood: return hex(0x5e3b1c);
        case LeatherWrap: return hex(0x8b5a2b);
        case MetalShaft: return dark(k.metal.base, 0.2);
        case Bone: return hex(0xefe6d2);
        case Spiral: return hex(0x8b5a2b);
        case Lacquer: return hex(0xb71c1c);
        case ClothWrap: return hex(0x37474f);
        default: return hex(0xa8703a);
    }
}

}  // namespace

void paint_handle(cairo_t* cr, const Look& k) {
    const double top = 26, bottom = 194;
    // The width runs from 13 to 16: a metal shaft at tier 8 or above gets 13 + 2 + 1. Half of it
    // is used as the corner radius, which rounds both ends of the shaft fully.
    const double w = 13 + (k.tier >= 8 ? 2 : 0) + (k.handle == MetalShaft ? 1 : 0);
    Rgb c = handle_colour(k);
    round_rect(cr, 80 - w / 2, top, w, bottom - top, w / 2);
    shade_fill(cr, c, 0.25);
    // The fill leaves its path behind, so it is dropped here before the clip path is built.
    cairo_new_path(cr);
    cairo_save(cr);
    round_rect(cr, 80 - w / 2, top, w, bottom - top, w / 2);
    // With the clip set, the details below may overshoot the shaft and still end at its edge. The
    // spiral lines and the bands, for example, reach a full w to each side of x = 80, twice as far
    // as the shaft does.
    cairo_clip(cr);
    switch (k.handle) {
        case PaleWood:
        case DarkWood:  // wood grain
            // The five grain lines start at y = 90, 112, 134, 156 and 178. The last one ends at
            // 196, beyond the foot at 194, and the clip cuts it there.
            for (int i = 0; i < 5; ++i) {
                double y = 90 + i * 22;
                cairo_move_to(cr, 80 - 2, y);
                cairo_curve_to(cr, 80 + 3, y + 6, 80 - 3, y + 12, 80 + 1, y + 18);
            }
            source(cr, dark(c, 0.35), 0.7);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
            break;
        case Spiral:  // a twisted shaft
            for (double y = 92; y < bottom; y += 12) {
                cairo_move_to(cr, 80 - w, y);
                cairo_line_to(cr, 80 + w, y - 10);
            }
            source(cr, dark(c, 0.4));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            break;
        case Bone:  // knuckles of bone
            for (double y = 100; y < bottom; y += 26) {
                cairo_move_to(cr, 80 - w / 2, y);
                cairo_line_to(cr, 80 + w / 2, y);
            }
            source(cr, hex(0xbfae8a));
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
            break;
        case MetalShaft:  // metal bands
        case Lacquer:
            // Stopping 10 units short of the foot gives three bands, at y = 100, 130 and 160; a
            // fourth at 190 would run into the pommel.
            for (double y = 100; y < bottom - 10; y += 30) {
                cairo_rectangle(cr, 80 - w, y, 2 * w, 5);
            }
            source(cr, k.handle == Lacquer ? hex(0xffc107) : k.metal.edge);
            cairo_fill(cr);
            break;
        default:
            break;
    }
    // The clip has to go before the outline is stroked, or the outer half of the line would be cut
    // off. Clipping also used up the path, so the shaft is traced once more, and the outline lands
    // on top of the details.
    cairo_restore(cr);
    round_rect(cr, 80 - w / 2, top, w, bottom - top, w / 2);
    ink(cr, 3);

    // The grip: a wrap around where the hand holds it.
    if (k.handle == LeatherWrap || k.handle == ClothWrap || k.handle == MetalShaft || k.tier >= 5) {
        Rgb g = k.handle == ClothWrap ? hex(0xe53935)
                                      : (k.handle == MetalShaft ? hex(0x4e342e) : hex(0x6d4c41));
        // From tier 9 the grip takes the metal's accent colour, except on ClothWrap, which stays
        // red on each tier.
        if (k.tier >= 9 && k.handle != ClothWrap) g = dark(k.metal.accent, 0.3);
        round_rect(cr, 80 - w / 2 - 2, 148, w + 4, 40, 4);
        shade_fill(cr, g, 0.25);
        ink(cr, 2.5);
        // Five slanted lines start at y = 154, 161, 168, 175 and 182. The last ends at 186, inside
        // the grip's lower edge at 188, so no clip is needed.
        for (double y = 154; y < 186; y += 7) {
            cairo_move_to(cr, 80 - w / 2 - 1, y);
            cairo_line_to(cr, 80 + w / 2 + 1, y + 4);
        }
        source(cr, dark(g, 0.45));
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }

    // The pommel at the foot.
    switch (k.pommel) {
        case 1:
            cairo_arc(cr, 80, bottom - 2, w / 2 + 3, 0, 2 * kPi);
            shade(cr, k.tier < 2 ? hex(0x5e3b1c) : k.metal.base, 2.5);
            break;
        case 2:
            cairo_move_to(cr, 80 - w / 2 - 2, bottom - 8);
            cairo_line_to(cr, 80 + w / 2 + 2, bottom - 8);
            cairo_line_to(cr, 80, bottom + 4);
            cairo_close_path(cr);
            shade(cr, k.metal.base, 2.5);
            break;
        case 3:
            cairo_move_to(cr, 80, bottom - 16);
            cairo_line_to(cr, 80 + 8, bottom - 6);
            cairo_line_to(cr, 80, bottom + 3);
            cairo_line_to(cr, 80 - 8, bottom - 6);
            cairo_close_path(cr);
            shade(cr, k.gem_colour, 2.5);
            break;
        default:
            round_rect(cr, 80 - w / 2 - 1, bottom - 9, w + 2, 9, 3);
            shade(cr, k.tier < 2 ? hex(0x5e3b1c) : dark(k.metal.base, 0.15), 2.5);
            break;
    }
}

// The gem is a diamond reaching r from its centre in four directions, with a white spot at its
// upper left. For r = 10 the spot sits 3 left and 3.5 up with radius 2.5, which just about touches
// the slanted side; a larger spot would spill over the outline.
void paint_gem(cairo_t* cr, double x, double y, double r, Rgb c) {
    cairo_move_to(cr, x, y - r);
    cairo_line_to(cr, x + r, y);
    cairo_line_to(cr, x, y + r);
    cairo_line_to(cr, x - r, y);
    cairo_close_path(cr);
    shade(cr, c, 2.5);
    cairo_arc(cr, x - r * 0.3, y - r * 0.35, r * 0.25, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_fill(cr);
}

// The socket is centred on the shaft at x = 80 and is painted after the bits, the top and the back
// spike, so it hides where they meet the handle. Tiers 0 and 14 have fixed colours here; the
// others use a darker blade colour, which keeps socket and blade matched for each variant.
void paint_socket(cairo_t* cr, const Look& k) {
    Rgb c = k.tier == 0 ? hex(0x6d4c41) : (k.tier == 14 ? hex(0xfff8e1) : dark(blade_colour(k), 0.12));
    round_rect(cr, 68, kHeadY - 24, 24, 48, 6);
    shade(cr, c, 3);
    if (k.tier == 0) {  // cord binding of a stone head
        // The five cords start at offsets -18, -10, -2, 6 and 14 from kHeadY. The last falls to
        // 19, still within the socket's half height of 24.
        for (double y = kHeadY - 18; y < kHeadY + 20; y += 8) {
            cairo_move_to(cr, 68, y);
            cairo_line_to(cr, 92, y + 5);
        }
        source(cr, hex(0xd7b98a));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    // The radius grows from 7.5 at tier 2, the lowest tier look_of gives a gem, to 10.5 at tier
    // 14. That is 21 units across, which still fits the 24 units of the socket.
    if (k.gem) paint_gem(cr, 80, kHeadY, 7 + k.tier * 0.25, k.gem_colour);
}

// Three shapes get a long spear point and the rest a small cap. Both end at kHeadY - 22, two units
// below the socket's upper edge, so the socket painted later covers the seam. The point's tip and
// curve heights are absolute while its base follows kHeadY, so moving kHeadY stretches or shortens
// it.
void paint_top(cairo_t* cr, const Look& k) {
    Rgb c = k.tier == 14 ? hex(0xffe0f0) : blade_colour(k);
    if (k.shape == Halberd || k.shape == Winged || k.shape == DoubleCrescent) {
        cairo_move_to(cr, 80, 2);
        cairo_curve_to(cr, 90, 14, 90, 26, 86, kHeadY - 22);
        cairo_line_to(cr, 74, kHeadY - 22);
        cairo_curve_to(cr, 70, 26, 70, 14, 80, 2);
        cairo_close_path(cr);
        shade(cr, c, 3);
        cairo_move_to(cr, 80, 8);
        cairo_line_to(cr, 80, kHeadY - 26);
        source(cr, k.metal.edge, 0.9);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    } else {
        round_rect(cr, 71, kHeadY - 32, 18, 10, 4);
        shade(cr, dark(c, 0.1), 2.5);
    }
}

// The root at x = 70 lies inside the socket, which starts at 68 and is painted later, so the joint
// is covered. On a Halberd the tip drops from 4 above kHeadY to 4 below it. The spike ignores
// k.scale and keeps one size beside a bit of any scale.
void paint_back_spike(cairo_t* cr, const Look& k) {
    cairo_move_to(cr, 70, kHeadY - 12);
    cairo_line_to(cr, 28, kHeadY - 4 + (k.shape == Halberd ? 8 : 0));
    cairo_line_to(cr, 70, kHeadY + 10);
    cairo_close_path(cr);
    shade(cr, blade_colour(k), 3);
}

// ---------------------------------------------------------------- tier effects

void flame(cairo_t* cr, double x, double y, double h, double lean) {
    cairo_move_to(cr, x - h * 0.28, y);
    cairo_curve_to(cr, x - h * 0.35, y - h * 0.5, x + lean * 0.5, y - h * 0.6, x + lean, y - h);
    cairo_curve_to(cr, x + h * 0.1, y - h * 0.55, x + h * 0.4, y - h * 0.4, x + h * 0.28, y);
    cairo_close_path(cr);
}

void paint_aura(cairo_t* cr, const Look& k) {
    // Leaving here skips the rays and the ring as well as the halo, so tiers 12 and 14 need an
    // aura_alpha above zero in their metal to show them.
    if (k.metal.aura_alpha <= 0) return;
    // Later variants glow more strongly: alpha 0.65 at variant 5 gives 0.65 * 0.95, about 0.62.
    // The product can pass 1, as 0.85 at variant 11 gives about 1.01, so it is capped where the
    // halo is drawn.
    double strength = k.metal.aura_alpha * (0.75 + 0.04 * k.variant);
    double r = 58 + k.tier * 2 + k.variant;
    if (k.tier == 14) {
        // Rays of every colour behind the crown of the ladder.
        const uint32_t bands[6] = {0xff5252, 0xffb74d, 0xfff176, 0x69f0ae, 0x40c4ff, 0xb388ff};
        int rays = 12;
        for (int i = 0; i < rays; ++i) {
            // The rays stand 30 degrees apart and are about 12.6 degrees wide, which leaves gaps
            // between them. With twelve rays and six colours, opposite rays i and i + 6 share a
            // colour.
            double a = i * 2 * kPi / rays + k.variant * 0.2;
            cairo_move_to(cr, 100, kHeadY);
            // Cairo joins the current point to the start of an arc, so moving to the centre first
            // turns the arc into a wedge.
            cairo_arc(cr, 100, kHeadY, 95, a - 0.11, a + 0.11);
            cairo_close_path(cr);
            source(cr, hex(bands[i % 6]), 0.35);
            cairo_fill(cr);
        }
    }
    if (k.tier == 12) {  // a halo ring
        cairo_save(cr);
        cairo_translate(cr, 96, kHeadY);
        cairo_scale(cr, 1, 0.55);
        cairo_arc(cr, 0, 0, 62, 0, 2 * kPi);
        // Restoring before the stroke keeps the flattened ellipse but not its scale, so the line
        // is 5 units thick all round instead of thinner at top and bottom.
        cairo_restore(cr);
        source(cr, hex(0xffd54f), 0.8);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    halo(cr, 104, kHeadY, r, k.metal.aura, std::min(1.0, strength));
}

// These effects go over the finished axe and are placed with back = false, so on two-bladed shapes
// they follow the front bit. They are the last to draw from rnd in paint_ladder, so an added or
// removed draw here leaves the blade markings as they were.
void paint_front_effects(cairo_t* cr, const Look& k, const Bit& b, Rng& rnd) {
    const double s = k.scale;
    double x, y;
    switch (k.tier) {
        case 6:
        case 4:
            for (int i = 0; i < (k.tier == 6 ? 3 : 1); ++i) {
                // A u up to 1.1 lets some sparkles sit just beyond the cutting edge.
                bit_point(b, s, false, rnd.range(0.5, 1.1), rnd.range(0.1, 0.9), x, y);
                sparkle(cr, x, y, rnd.range(4, 7));
            }
            break;
        case 9: {  // flames licking up from the blade
            int n = 3 + k.variant % 3;
            for (int i = 0; i < n; ++i) {
                // Taking the middle of each of n equal slots keeps the flames off both ends. With
                // n = 3, w is 1/6, 1/2 and 5/6, so u becomes 0.45, 0.65 and 0.85.
                double w = (i + 0.5) / n;
                bit_point(b, s, false, 0.35 + 0.6 * w, 0.15, x, y);
                double h = 26 + rnd.range(0, 18) + k.variant;
                flame(cr, x, y + 8, h, rnd.range(-6, 10));
                // The gradient must run over the same foot and height as the flame, from y + 8 up
                // to y + 8 - h, or its colours would end before or after the tip.
                cairo_pattern_t* p = cairo_pattern_create_linear(x, y + 8, x, y + 8 - h);
                cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.79, 0.16);
                cairo_pattern_add_color_stop_rgb(p, 0.6, 1.0, 0.44, 0.26);
                cairo_pattern_add_color_stop_rgb(p, 1, 0.85, 0.26, 0.08);
                cairo_set_source(cr, p);
                cairo_fill_preserve(cr);
                // The context holds its own reference after cairo_set_source, so ours can be
                // released at once; without this each flame would leak a pattern.
                cairo_pattern_destroy(p);
                ink(cr, 2);
            }
            break;
        }
        case 10: {  // icicles hanging from the lower line
            int n = 3 + k.variant % 3;
            for (int i = 0; i < n; ++i) {
                double w = (i + 0.5) / n;
                bit_point(b, s, false, 0.25 + 0.7 * w, 0.92, x, y);
                double h = 14 + rnd.range(0, 14);
                // The root starts 2 units above the chosen point, so the icicle overlaps the blade
                // instead of hanging loose below it.
                cairo_move_to(cr, x - 5, y - 2);
                cairo_line_to(cr, x + 1, y + h);
                cairo_line_to(cr, x + 5, y - 2);
                cairo_close_path(cr);
                shade_fill(cr, hex(0xe1f5fe), 0.15, 0.95);
                ink(cr, 2);
            }
            bit_point(b, s, false, 1.0, 0.2, x, y);
            sparkle(cr, x + 6, y - 6, 8);
            break;
        }
        case 11: {  // sparks of lightning around the head
            for (int i = 0; i < 2 + k.variant % 2; ++i) {
                // The sparks start just outside the edge, at heights 0.15 and 0.5, with a third at
                // 0.85 when the variant is odd.
                bit_point(b, s, false, 1.05, 0.15 + 0.35 * i, x, y);
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x + 10, y + 6);
                cairo_line_to(cr, x + 4, y + 10);
                cairo_line_to(cr, x + 14, y + 20);
                source(cr, hex(0xfff176));
                cairo_set_line_width(cr, 3.5);
                // Keeping the path lets a thin white line run along the middle of the wide yellow
                // one, which reads as a glow.
                cairo_stroke_preserve(cr);
                cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
                cairo_set_line_width(cr, 1.2);
                cairo_stroke(cr);
            }
            break;
        }
        case 12: {  // small wings on the socket and twinkling stars
            for (int side = 0; side < 2; ++side) {
                // The sign of dir mirrors each x offset about the shaft at x = 80, so one set of
                // numbers draws both wings.
                double dir = side ? -1 : 1;
                cairo_move_to(cr, 80 + dir * 10, kHeadY + 16);
                cairo_curve_to(cr, 80 + dir * 30, kHeadY + 10, 80 + dir * 40, kHeadY + 30,
                               80 + dir * 44, kHeadY + 40);
                cairo_curve_to(cr, 80 + dir * 30, kHeadY + 40, 80 + dir * 20, kHeadY + 36,
                               80 + dir * 8, kHeadY + 28);
                cairo_close_path(cr);
                shade(cr, hex(0xffffff), 2.5);
            }
            for (int i = 0; i < 3; ++i) {
                star(cr, rnd.range(100, 150), rnd.range(10, 130), 6, 2.5, 5);
                source(cr, hex(0xffd54f));
                cairo_fill_preserve(cr);
                ink(cr, 1.5);
            }
            break;
        }
        case 13: {  // orbiting motes of the void
            cairo_save(cr);
            cairo_translate(cr, 92, kHeadY);
            cairo_rotate(cr, -0.4 + k.variant * 0.1);
            cairo_scale(cr, 1, 0.4);
            cairo_arc(cr, 0, 0, 66, 0, 2 * kPi);
            // As with the halo ring of tier 12, the stroke comes after the restore so that the
            // squashed orbit has an even line width.
            cairo_restore(cr);
            source(cr, hex(0xe040fb), 0.7);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
            for (int i = 0; i < 4; ++i) {
                double a = i * kPi / 2 + k.variant;
                double mx = 92 + 66 * std::cos(a) * std::cos(-0.4) - 26 * std::sin(a) * std::sin(-0.4);
                double my = kHeadY + 66 * std::cos(a) * std::sin(-0.4) + 26 * std::sin(a) * std::cos(-0.4);
                cairo_arc(cr, mx, my, 3.5, 0, 2 * kPi);
                source(cr, hex(0xf3e5f5));
                cairo_fill(cr);
            }
            break;
        }
        case 14:
            for (int i = 0; i < 4; ++i)
                sparkle(cr, rnd.range(95, 155), rnd.range(5, 135), rnd.range(5, 9));
            break;
        default:
            break;
    }
}

}  // namespace tr::art::axe_parts
