// The cutting heads of the ladder axes: bit shapes, edges, tier markings and the glint.
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "render/art/axes_parts.h"

namespace tr::art::axe_parts {
namespace {

// A quadratic Bézier from the current point, as cairo only has cubics.
void quad_to(cairo_t* cr, double qx, double qy, double x, double y) {
    // The start point is read from cairo, so a current point must already exist. The two cubic
    // controls lie two thirds of the way from each end to the quadratic control: from (0, 0) by
    // (3, 3) to (6, 0) they are (2, 2) and (4, 2), which gives exactly the same curve.
    double x0, y0;
    cairo_get_current_point(cr, &x0, &y0);
    cairo_curve_to(cr, x0 + 2.0 / 3 * (qx - x0), y0 + 2.0 / 3 * (qy - y0), x + 2.0 / 3 * (qx - x),
                   y + 2.0 / 3 * (qy - y), x, y);
}

// Places the coordinate system of a bit: scaled about the socket, mirrored for a
// back bit. Call inside save/restore.
void bit_space(cairo_t* cr, double scale, bool back) {
    // Cairo applies the last transform to a point first: the pivot moves to the origin, then the
    // point is scaled, mirrored and moved back. With scale 0.5, x = 120 lands on 100, or on 60 for
    // a back bit. bit_point repeats this arithmetic by hand, so the two must change together.
    cairo_translate(cr, 80, kHeadY);
    if (back) cairo_scale(cr, -1, 1);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -80, -kHeadY);
}

void edge_points(const Bit& b, std::vector<std::pair<double, double>>& pts) {
    // The serrated edge: teeth between T and B, each tooth pushed out.
    int n = b.teeth;
    // Even steps are tips on the bulging edge line and odd steps are notches set 14 units back.
    // Three teeth make seven points: tips at 0, 2, 4 and 6, notches at 1, 3 and 5. The first and
    // last are the corners T and B themselves, since the sine is about zero there, so the outline
    // joins up without a gap.
    for (int i = 0; i <= n * 2; ++i) {
        double t = double(i) / (n * 2);
        double x = b.tx + (b.bx - b.tx) * t + std::sin(t * kPi) * b.bulge * 1.6;
        double y = b.ty + (b.by - b.ty) * t;
        if (i % 2) x -= 14;
        pts.push_back({x, y});
    }
}

}  // namespace

// The numbers are unscaled canvas coordinates for a bit on the right of the shaft; size and
// mirroring are applied later by bit_space or bit_point. A shape outside the list gets the Hatchet
// numbers, so there is always something to draw.
Bit bit_of(Shape s) {
    switch (s) {
        case Hatchet: return {46, 70, 124, 32, 126, 92, 12, 6, -6};
        case Broad: return {40, 80, 146, 16, 146, 120, 8, 12, -14};
        case Bearded: return {44, 62, 136, 24, 120, 134, 18, 4, -30};
        case Crescent: return {46, 70, 130, 0, 130, 118, 28, 22, -22};
        case Cleaver: return {36, 98, 146, 34, 146, 106, 3, 0, 0};
        case Tomahawk: return {50, 66, 130, 42, 132, 80, 7, 2, -3};
        case DoubleBit: return {44, 72, 130, 22, 130, 98, 12, 10, -10};
        case DoubleCrescent: return {48, 68, 124, 8, 124, 108, 22, 20, -20};
        case Halberd: return {44, 76, 140, 30, 138, 110, 8, 6, -10};
        case Winged: return {42, 70, 142, 6, 128, 122, 12, 18, -24, 3};
        default: return {46, 70, 124, 32, 126, 92, 12, 6, -6};
    }
}

// The outline runs from the neck's top along the upper line to T, down the cutting edge to B, and
// back along the lower line. It is added to whatever path exists, so callers must have cleared or
// consumed the old one. Cairo does not save paths with its state, so the outline outlives the
// restore while the scale does not, and later strokes use unscaled widths.
void bit_path(cairo_t* cr, const Bit& b, double scale, bool back) {
    cairo_save(cr);
    bit_space(cr, scale, back);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, kNeckX - 4, b.nt);
    quad_to(cr, (kNeckX + b.tx) / 2, (b.nt + b.ty) / 2 + b.up_sag, b.tx, b.ty);
    if (b.teeth > 0) {
        std::vector<std::pair<double, double>> pts;
        edge_points(b, pts);
        for (auto& p : pts) cairo_line_to(cr, p.first, p.second);
    } else {
        double dy = (b.by - b.ty) * 0.3;
        // Both controls are shifted by bulge, and a cubic reaches three quarters of that at its
        // middle, so a bulge of 20 pushes the edge out by 15.
        cairo_curve_to(cr, b.tx + b.bulge, b.ty + dy, b.bx + b.bulge, b.by - dy, b.bx, b.by);
    }
    quad_to(cr, (kNeckX + b.bx) / 2, (b.nb + b.by) / 2 + b.low_sag, kNeckX - 4, b.nb);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// This is the cutting side alone, left open for stroking. Its two branches must stay equal to
// those in bit_path, or the bevel would drift away from the blade's outline.
void edge_path(cairo_t* cr, const Bit& b, double scale, bool back) {
    cairo_save(cr);
    bit_space(cr, scale, back);
    cairo_move_to(cr, b.tx, b.ty);
    if (b.teeth > 0) {
        std::vector<std::pair<double, double>> pts;
        edge_points(b, pts);
        for (auto& p : pts) cairo_line_to(cr, p.first, p.second);
    } else {
        double dy = (b.by - b.ty) * 0.3;
        cairo_curve_to(cr, b.tx + b.bulge, b.ty + dy, b.bx + b.bulge, b.by - dy, b.bx, b.by);
    }
    cairo_restore(cr);
}

// This maps blade coordinates to the canvas: u goes from the neck at 0 to the cutting edge at 1
// and beyond it above 1, while w goes from the upper line at 0 to the lower at 1. The edge is
// taken as a straight line moved out by half the bulge, and the sag is ignored, so points near the
// rim are approximate.
void bit_point(const Bit& b, double scale, bool back, double u, double w, double& x, double& y) {
    double ex = b.tx + (b.bx - b.tx) * w + b.bulge * 0.5;
    double ey = b.ty + (b.by - b.ty) * w;
    double nx = kNeckX, ny = b.nt + (b.nb - b.nt) * w;
    double lx = nx + (ex - nx) * u, ly = ny + (ey - ny) * u;
    lx = 80 + (lx - 80) * scale;
    ly = kHeadY + (ly - kHeadY) * scale;
    // Mirroring about x = 80 is 160 - x, which agrees with the negative scale in bit_space: 100
    // becomes 60.
    if (back) lx = 160 - lx;
    x = lx;
    y = ly;
}

// The variant picks both a hue and a brightness. Tier 0 cycles through five stones, so variant 7
// gets stones[2]; other tiers mix in the accent by 0, 0.07 or 0.14. The tone table has one entry
// beyond kPerTier because look_of gives the crown of the ladder the variant kPerTier, and it must
// grow along with kPerTier.
Rgb blade_colour(const Look& k) {
    // Neighbours on the ladder differ in tone as well as in shape.
    static const double tone[kPerTier + 1] = {0, .14, -.12, .06, -.2, .2, -.05, .1, -.15, .03, .24, .1};
    static const Rgb stones[5] = {hex(0x8d8178), hex(0xb09a74), hex(0x66737c), hex(0x7d5a46), hex(0xa7abab)};
    Rgb c = k.tier == 0 ? stones[k.variant % 5] : mix(k.metal.base, k.metal.accent, (k.variant % 3) * 0.07);
    double d = tone[k.variant];
    // Both helpers are given a positive amount, so a negative tone changes sign on its way to
    // dark.
    return d > 0 ? light(c, d) : dark(c, -d);
}

namespace {

void fill_rainbow(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    const uint32_t bands[6] = {0xff5252, 0xffb74d, 0xfff176, 0x69f0ae, 0x40c4ff, 0xb388ff};
    for (int i = 0; i < 6; ++i) {
        Rgb c = hex(bands[i]);
        // Dividing by 5 puts the six colours at 0, 0.2 and so on up to 1, so the first and last
        // fall on the two end points.
        cairo_pattern_add_color_stop_rgb(p, i / 5.0, c.r, c.g, c.b);
    }
    cairo_set_source(cr, p);
    // The path survives this fill, and paint_bit clears it afterwards.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

// Tier markings inside a bit (the bit's path is the clip).
void bit_markings(cairo_t* cr, const Look& k, const Bit& b, bool back, Rng& rnd) {
    // This is the scale of the bit being painted, which paint_bit puts into its copy of the look;
    // for a back bit it is smaller than the axe's own.
    const double s = k.scale;
    double x, y, x2, y2;
    switch (k.tier) {
        case 0:  // stone: speckles and chipped flakes
            for (int i = 0; i < 14; ++i) {
                bit_point(b, s, back, rnd.range(0.1, 0.9), rnd.range(0.05, 0.95), x, y);
                cairo_arc(cr, x, y, rnd.range(1.2, 2.6), 0, 2 * kPi);
                source(cr, dark(k.metal.base, 0.35), 0.6);
                cairo_fill(cr);
            }
            break;
        case 1:  // iron: rivets
            for (int i = 0; i < 3; ++i) {
                // The rivets sit in a column near the neck, at w = 0.2, 0.5 and 0.8.
                bit_point(b, s, back, 0.25, 0.2 + 0.3 * i, x, y);
                cairo_arc(cr, x, y, 3, 0, 2 * kPi);
                source(cr, k.metal.edge);
                cairo_fill_preserve(cr);
                ink(cr, 1.5);
            }
            break;
        case 2:  // steel: a fuller groove
        case 4:  // silver: the same, finer
            bit_point(b, s, back, 0.3, 0.15, x, y);
            bit_point(b, s, back, 0.3, 0.85, x2, y2);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x2, y2);
            source(cr, dark(k.metal.base, 0.25));
            cairo_set_line_width(cr, k.tier == 2 ? 5 : 3);
            cairo_stroke(cr);
            break;
        case 3:  // bronze: embossed rings
            bit_point(b, s, back, 0.45, 0.5, x, y);
            // The loop makes two rings, with radii 6 and 14 before scaling.
            for (int r = 6; r <= 14; r += 8) {
                cairo_arc(cr, x, y, r * s, 0, 2 * kPi);
                source(cr, dark(k.metal.base, 0.3));
                cairo_set_line_width(cr, 2.5);
                cairo_stroke(cr);
            }
            break;
        case 5:  // gold: a scroll engraving
            bit_point(b, s, back, 0.3, 0.3, x, y);
            bit_point(b, s, back, 0.55, 0.7, x2, y2);
            cairo_move_to(cr, x, y);
            cairo_curve_to(cr, x2 + 10, y, x - 10, y2, x2, y2);
            source(cr, hex(0xc77800));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            break;
        case 6:  // crystal: facets from a bright core
        case 8:  // obsidian: dark facets with glowing cracks
        {
            bit_point(b, s, back, 0.4, 0.45, x, y);
            for (int i = 0; i < 6; ++i) {
                // The spokes stand 60 degrees apart and each may turn by up to 0.3 radians, about
                // 17 degrees. Two neighbours therefore keep at least 25 degrees between them and
                // never swap places.
                double a = i * kPi / 3 + rnd.range(-0.3, 0.3);
                cairo_move_to(cr, x, y);
                // At 90 units the spokes are meant to overrun the blade; the clip set by paint_bit
                // ends them at its outline.
                cairo_line_to(cr, x + std::cos(a) * 90, y + std::sin(a) * 90);
            }
            if (k.tier == 6) {
                cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
                cairo_set_line_width(cr, 2);
            } else {
                source(cr, k.metal.accent, 0.9);
                cairo_set_line_width(cr, 2.5);
            }
            cairo_stroke(cr);
            break;
        }
        case 7:  // runic: glowing glyphs (marks, not letters)
            for (int i = 0; i < 3; ++i) {
                bit_point(b, s, back, 0.45, 0.22 + 0.28 * i, x, y);
                // Each glyph is drawn around its own origin, and without the save and restore the
                // translations would add up from one glyph to the next.
                cairo_save(cr);
                cairo_translate(cr, x, y);
                int kind = rnd.range_int(0, 4);
                // Each glyph has this upright stem, and kinds 0 to 3 add strokes to it. Another
                // value of kind leaves the stem alone.
                cairo_move_to(cr, 0, -7);
                cairo_line_to(cr, 0, 7);
                if (kind == 0) { cairo_move_to(cr, 0, -7); cairo_line_to(cr, 6, -2); }
                if (kind == 1) { cairo_move_to(cr, -5, -3); cairo_line_to(cr, 5, 3); }
                if (kind == 2) { cairo_move_to(cr, 0, 0); cairo_line_to(cr, 6, -6); cairo_move_to(cr, 0, 0); cairo_line_to(cr, -6, -6); }
                if (kind == 3) { cairo_move_to(cr, 0, -2); cairo_line_to(cr, 6, 4); cairo_line_to(cr, 0, 7); }
                // A wide, faint stroke goes first as the glow, then a narrow bright one over the
                // same kept path.
                source(cr, k.metal.accent, 0.35);
                cairo_set_line_width(cr, 6);
                cairo_stroke_preserve(cr);
                source(cr, light(k.metal.accent, 0.4));
                cairo_set_line_width(cr, 2.2);
                cairo_stroke(cr);
                cairo_restore(cr);
            }
            break;
        case 9:  // flaming: hot glowing core
            bit_point(b, s, back, 0.55, 0.5, x, y);
            halo(cr, x, y, 40 * s, hex(0xffeb3b), 0.7);
            break;
        case 10:  // frost: frosty swirls
            for (int i = 0; i < 2; ++i) {
                bit_point(b, s, back, 0.35 + 0.25 * i, 0.3 + 0.35 * i, x, y);
                star(cr, x, y, 8, 2, 6);
                cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
                cairo_fill(cr);
            }
            break;
        case 11:  // thunder: a bolt across the blade
            bit_point(b, s, back, 0.2, 0.2, x, y);
            bit_point(b, s, back, 0.7, 0.8, x2, y2);
            cairo_move_to(cr, x, y);
            // The two middle points lie on either side of the halfway point, the first to the
            // right and above, the second to the left and below, which makes the kink of the bolt.
            cairo_line_to(cr, (x + x2) / 2 + 8, (y + y2) / 2 - 4);
            cairo_line_to(cr, (x + x2) / 2 - 4, (y + y2) / 2 + 4);
            cairo_line_to(cr, x2, y2);
            source(cr, k.metal.accent);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            break;
        case 12:  // celestial: a golden sun mark
            bit_point(b, s, back, 0.45, 0.5, x, y);
            star(cr, x, y, 12 * s, 5 * s, 8);
            source(cr, k.metal.accent);
            cairo_fill(cr);
            break;
        case 13:  // void: a galaxy of dots
            for (int i = 0; i < 18; ++i) {
                // The ranges stop short of 0 and 1, keeping the dots' centres away from the neck
                // and the upper and lower lines.
                bit_point(b, s, back, rnd.range(0.1, 0.95), rnd.range(0.05, 0.95), x, y);
                cairo_arc(cr, x, y, rnd.range(0.8, 2.0), 0, 2 * kPi);
                cairo_set_source_rgba(cr, 1, 1, 1, rnd.range(0.5, 1));
                cairo_fill(cr);
            }
            bit_point(b, s, back, 0.5, 0.5, x, y);
            halo(cr, x, y, 26 * s, k.metal.accent, 0.6);
            break;
        default:
            break;
    }
}

}  // namespace

// The layers go fill, markings, bevel, outline, glint. Each step that uses up the path builds it
// again with the same scale and side. On two-bladed axes this runs for the back bit first with the
// same rnd, so the two bits get different random marks.
void paint_bit(cairo_t* cr, const Look& k, const Bit& b, double scale, bool back, Rng& rnd) {
    bit_path(cr, b, scale, back);
    double x0, y0, x1, y1;
    // The box is measured while the path is still there; tier 14 spreads its rainbow from one
    // corner of it to the other.
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    if (k.tier == 14) {
        fill_rainbow(cr, x0, y0, x1, y1);
        cairo_new_path(cr);
    } else {
        // Crystal is filled at 0.88 opacity, so what was painted beneath shows through a little.
        shade_fill(cr, blade_colour(k), 0.3, k.tier == 6 ? 0.88 : 1.0);
        cairo_new_path(cr);
    }
    cairo_save(cr);
    bit_path(cr, b, scale, back);
    cairo_clip(cr);
    Look inner = k;
    // bit_markings reads its scale from the look, so without this copy the marks of a smaller back
    // bit would be placed and sized as if for the front one.
    inner.scale = scale;
    bit_markings(cr, inner, b, back, rnd);
    // The sharpened edge: a bright bevel along the cutting side.
    edge_path(cr, b, scale, back);
    source(cr, mix(blade_colour(k), k.metal.edge, 0.5));
    // The stroke is centred on the cutting edge and the clip removes its outer half, so 18 shows
    // as a bevel 9 units wide, and the brighter 8 below as a rim of 4, both times scale. The width
    // is multiplied by hand because edge_path has already undone its own scaling.
    cairo_set_line_width(cr, 18 * scale);
    cairo_stroke(cr);
    edge_path(cr, b, scale, back);
    source(cr, k.metal.edge);
    cairo_set_line_width(cr, 8 * scale);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The outline waits until the clip is lifted, so that its full width shows and it covers the
    // ends of the markings and the bevel.
    bit_path(cr, b, scale, back);
    ink(cr, 3);
    // Glossy glint near the top of the edge.
    double gx, gy;
    bit_point(b, scale, back, 0.7, 0.22, gx, gy);
    sparkle(cr, gx, gy, 5 + k.tier * 0.3, 0.9);
}

}  // namespace tr::art::axe_parts
