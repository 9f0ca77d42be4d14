// The leafy crowns: clumped round and wide crowns, pines, snow caps, willow strands, vines.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "render/art/nature_tree_parts.h"

namespace tr::art::nature::tree_parts {

// ---- Crowns -----------------------------------------------------------------------

std::vector<Blob> crown_blobs(const TreeLook& look, const Frame& f, Rng& rng) {
    // An ellipse by centre and radii; the blobs are strung around its inside edge.
    struct Lobe {
        double x, y, rx, ry;
    };
    const double X = f.crown_cx, Y = f.crown_cy, RX = f.crown_rx, RY = f.crown_ry;
    std::vector<Lobe> lobes;
    // Offsets and radii are paired so that the lobes together still reach the crown's edges. With
    // three lobes the top one ends at Y - (0.22 + 0.78) * RY and the side ones at X ± (0.44 +
    // 0.56) * RX.
    if (look.lobes >= 3)
        lobes = {{X, Y - 0.22 * RY, 0.62 * RX, 0.78 * RY},
                 {X - 0.44 * RX, Y + 0.22 * RY, 0.56 * RX, 0.74 * RY},
                 {X + 0.44 * RX, Y + 0.22 * RY, 0.56 * RX, 0.74 * RY}};
    else if (look.lobes == 2)
        lobes = {{X - 0.28 * RX, Y - 0.1 * RY, 0.72 * RX, 0.9 * RY},
                 {X + 0.38 * RX, Y + 0.2 * RY, 0.62 * RX, 0.8 * RY}};
    else
        lobes = {{X, Y, RX, RY}};
    std::vector<Blob> blobs;
    // Integer division: 13 clumps over 3 lobes ask for 4 each.
    int per_lobe = std::max(3, look.clumps / int(lobes.size()));
    for (const Lobe& l : lobes) {
        double base_r = std::min(l.rx, l.ry) * 0.5;
        double perimeter = kPi * (l.rx + l.ry);
        // Blobs sit at most 1.65 base radii apart along the rim, less than a diameter, so
        // neighbours overlap. A round lobe of radius 100 has base_r 50 and perimeter 628, giving 8
        // blobs even when per_lobe is lower.
        int n = std::max(per_lobe, int(std::ceil(perimeter / (base_r * 1.65))));
        double turn = rng.range(0, 1);
        for (int i = 0; i < n; ++i) {
            // Starts at the top, since y grows downwards. turn shifts the ring by up to one step,
            // and the jitter stays within 0.15 of a step either way, so blobs keep their order.
            double a = -kPi / 2 + 2 * kPi * (i + turn + rng.range(-0.15, 0.15)) / n;
            double r = base_r * rng.range(0.82, 1.12);
            // Pulling the centre in by r keeps the blob's outer edge on the lobe's rim at its four
            // axis ends.
            blobs.push_back({l.x + (l.rx - r) * std::cos(a), l.y + (l.ry - r) * std::sin(a), r,
                             rng.chance(0.4)});
        }
        // Fill the middle so no gap shows through.
        blobs.push_back({l.x, l.y, std::min(l.rx, l.ry) * 0.75, rng.chance(0.3)});
        // In a wide lobe the middle blob, sized by the shorter radius, leaves room at both sides,
        // so two more fill it.
        if (l.rx > l.ry * 1.3) {
            blobs.push_back({l.x - l.rx * 0.45, l.y, l.ry * 0.7, true});
            blobs.push_back({l.x + l.rx * 0.45, l.y, l.ry * 0.7, false});
        }
    }
    // Lower blobs come later and so paint over higher ones. The fill blobs of a wide lobe share
    // one y; a stable sort keeps their order fixed.
    std::stable_sort(blobs.begin(), blobs.end(), [](const Blob& a, const Blob& b) { return a.y < b.y; });
    return blobs;
}

// Leaves one path holding all the circles, for the caller to stroke or clip. It drops any path
// already in the context.
void blobs_path(cairo_t* cr, const std::vector<Blob>& blobs) {
    cairo_new_path(cr);
    for (const Blob& b : blobs) circle_path(cr, b.x, b.y, b.r);
}

// Works from back to front: halo, shared outline, shaded blobs, then light and flecks clipped to
// the silhouette. blobs must already be in paint order, as crown_blobs returns them.
void paint_blob_crown(cairo_t* cr, const TreeLook& look, const Frame& f,
                      const std::vector<Blob>& blobs, Rng& rng) {
    if (look.decor & kHalo) {  // glowing leaves: an aura around the whole crown
        blobs_path(cr, blobs);
        stroke_line(cr, 14, with_alpha(look.glow_colour, 0.5));
    }
    blobs_path(cr, blobs);
    // Stroked before the blobs are filled, at double width: the fills cover the inner half and the
    // lines between blobs, leaving a single outline around the crown.
    stroke_outline(cr, kOutline * 2);
    for (const Blob& b : blobs) {
        Rgba c = b.second ? look.leaf2 : look.leaf;
        // Blobs far to the right or far down get no highlight. With crown_cx 200 and crown_rx 100,
        // x must be below 230.
        bool lit = b.x < f.crown_cx + f.crown_rx * 0.3 && b.y < f.crown_cy + f.crown_ry * 0.3;
        cairo_new_path(cr);
        circle_path(cr, b.x, b.y, b.r);
        set_source(cr, dark_of(c));
        cairo_fill(cr);
        cairo_new_path(cr);
        // The smaller disc, shifted up and left, leaves a dark crescent at the lower right, about
        // 0.23 of the radius at its thickest.
        circle_path(cr, b.x - b.r * 0.08, b.y - b.r * 0.1, b.r * 0.9);
        set_source(cr, c);
        cairo_fill(cr);
        if (!lit) continue;
        cairo_new_path(cr);
        ellipse_path(cr, b.x - b.r * 0.28, b.y - b.r * 0.36, b.r * 0.46, b.r * 0.34);
        set_source(cr, with_alpha(light_of(c), 0.7));
        cairo_fill(cr);
    }
    // One light falls over the whole crown: dim the bottom right, and add leaf flecks.
    cairo_save(cr);
    blobs_path(cr, blobs);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, f.cx * 2, f.base_y + 20);
    fill_linear(cr, f.crown_cx - f.crown_rx, f.crown_cy - f.crown_ry, f.crown_cx + f.crown_rx,
                f.crown_cy + f.crown_ry,
                {{0, hex(0xffffff, 0.10)}, {0.5, hex(0x000000, 0)}, {1, hex(0x000000, 0.22)}});
    // Leaf flecks, batched into one path per tone so the crown stays cheap to paint.
    for (int tone = 0; tone < 4; ++tone) {
        // Bit 0 picks the leaf colour, bit 1 the light upper or dark lower flecks. Each blob
        // matches two of the four tones and so gets four flecks.
        bool second = tone & 1, upper = tone & 2;
        cairo_new_path(cr);
        // A separate generator per tone means the caller's rng is asked for four values here,
        // however many blobs there are.
        Rng fr(rng.next());
        for (const Blob& b : blobs) {
            if (b.second != second) continue;
            for (int i = 0; i < 2; ++i) {
                // Negative angles point up. Both ranges stop short of the horizontal, keeping
                // light and dark flecks apart.
                double a = upper ? fr.range(-2.8, -0.3) : fr.range(0.3, 2.8);
                double d = fr.range(0.3, 0.8) * b.r;
                // The scaling shapes only this fleck. Cairo's path is not part of the saved state,
                // so the ellipse stays in the batch after the restore.
                cairo_save(cr);
                cairo_translate(cr, b.x + d * std::cos(a), b.y + d * std::sin(a));
                cairo_rotate(cr, fr.range(-0.9, 0.9));
                cairo_scale(cr, 5.5, 2.6);
                cairo_new_sub_path(cr);
                cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
                cairo_restore(cr);
            }
        }
        Rgba c = second ? look.leaf2 : look.leaf;
        set_source(cr, with_alpha(upper ? light_of(c) : dark_of(c), 0.6));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// Tiers are painted from the bottom up, each overlapping the one below. clumps serves here as the
// number of tiers, with a minimum of three.
void paint_pine(cairo_t* cr, const TreeLook& look, const Frame& f, Rng& rng) {
    int tiers = std::max(3, look.clumps);
    double span = f.crown_bottom - f.top_y;
    // Each tier rises 0.72 of a tier height above the last, and the top one needs a full height.
    // For 4 tiers the divisor is 3.16, so a span of 316 gives tiers of 100.
    double tier_h = span / (tiers * 0.72 + 0.28);
    for (int i = 0; i < tiers; ++i) {
        double yb = f.crown_bottom - i * tier_h * 0.72;
        // The extra 15 percent tucks the tip under the next tier; the topmost has none above it
        // and ends exactly at top_y.
        double ya = yb - tier_h * (i == tiers - 1 ? 1.0 : 1.15);
        if (i == tiers - 1) ya = f.top_y;
        // Narrows from the full crown radius at the bottom to 0.38 of it at the top.
        double w = f.crown_rx * (1.0 - 0.62 * i / std::max(1, tiers - 1));
        int scallops = 3 + (w > 90 ? 2 : 0);
        // Kept as a lambda because the snow below needs the same outline again as its clip.
        auto path = [&]() {
            cairo_new_path(cr);
            cairo_move_to(cr, f.cx, ya);
            cairo_curve_to(cr, f.cx + w * 0.2, ya + (yb - ya) * 0.3, f.cx + w * 0.8, yb - 12,
                           f.cx + w, yb);
            for (int s = 0; s < scallops; ++s) {
                double x0 = f.cx + w - 2 * w * s / scallops, x1 = f.cx + w - 2 * w * (s + 1) / scallops;
                cairo_curve_to(cr, x0 - (x0 - x1) * 0.2, yb + 11, x1 + (x0 - x1) * 0.2, yb + 11, x1, yb);
            }
            cairo_curve_to(cr, f.cx - w * 0.8, yb - 12, f.cx - w * 0.2, ya + (yb - ya) * 0.3, f.cx, ya);
            cairo_close_path(cr);
        };
        path();
        Rgba c = (i % 2 && look.leaf2.r != look.leaf.r) ? look.leaf2 : look.leaf;
        // The close stops at 0.48 and 0.52 make a nearly sharp fold down the middle, with a light
        // left face and a dark right one.
        fill_linear(cr, f.cx - w, 0, f.cx + w, 0,
                    {{0, light_of(c)}, {0.48, c}, {0.52, dark_of(c)}, {1, darken(c, 0.45)}}, true);
        stroke_outline(cr);
        if (look.decor & kSnow) {
            cairo_save(cr);
            path();
            cairo_clip(cr);
            cairo_new_path(cr);
            // Snow covers roughly the upper 42 percent of the tier. Its shape is drawn wider than
            // the cone and trimmed by the clip, so just the dripping lower edge shows an outline.
            double ys = ya + (yb - ya) * 0.42;
            cairo_move_to(cr, f.cx - w, ya - 5);
            cairo_line_to(cr, f.cx + w, ya - 5);
            cairo_line_to(cr, f.cx + w, ys - 10);
            for (int s = 0; s < 5; ++s) {
                double x0 = f.cx + w - 2 * w * s / 5, x1 = f.cx + w - 2 * w * (s + 1) / 5;
                cairo_curve_to(cr, x0, ys + 14 * rng.range(0.6, 1.2), x1, ys + 14, x1, ys - 6);
            }
            cairo_close_path(cr);
            fill_linear(cr, f.cx - w, 0, f.cx + w, 0, {{0, hex(0xffffff)}, {1, hex(0xcfe3f5)}}, true);
            stroke_outline(cr, 2.5);
            cairo_restore(cr);
        }
    }
}

void paint_blob_snow(cairo_t* cr, const std::vector<Blob>& blobs, const Frame& f) {
    for (const Blob& b : blobs) {
        // Blobs lying clearly below the crown's middle get no cap.
        if (b.y > f.crown_cy + f.crown_ry * 0.1) continue;
        cairo_save(cr);
        cairo_new_path(cr);
        circle_path(cr, b.x, b.y, b.r);
        cairo_clip(cr);
        cairo_new_path(cr);
        // Even-odd cuts the circle out of the square and leaves a cap 0.36 r thick at the top, 18
        // for a radius of 50. The parts of that circle outside the square would fill too, but the
        // clip removes them. The restore brings back the earlier fill rule.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_rectangle(cr, b.x - b.r, b.y - b.r, b.r * 2, b.r * 2);
        circle_path(cr, b.x + b.r * 0.1, b.y + b.r * 0.38, b.r * 1.02);
        fill_linear(cr, 0, b.y - b.r, 0, b.y, {{0, hex(0xffffff)}, {1, hex(0xd6e8f7)}});
        cairo_restore(cr);
    }
}

void paint_willow_strands(cairo_t* cr, const TreeLook& look, const Frame& f, Rng& rng, bool front) {
    int n = front ? 7 : 6;
    for (int i = 0; i < n; ++i) {
        double t = (i + (front ? 0.5 : 0.0)) / n;
        double x = f.crown_cx - f.crown_rx * 0.92 + t * f.crown_rx * 1.84;
        // The sine makes strands near the middle start lower than those at the sides.
        double y0 = f.crown_cy + f.crown_ry * 0.3 * std::sin(t * kPi);
        double y1 = f.crown_bottom + (f.base_y - f.crown_bottom) * rng.range(0.35, 0.7);
        double sway = rng.range(-10, 10);
        Rgba c = front ? look.leaf : dark_of(look.leaf);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y0);
        cairo_curve_to(cr, x + sway, y0 + (y1 - y0) * 0.4, x - sway, y0 + (y1 - y0) * 0.7, x + sway * 0.5, y1);
        // Stroking uses up the path, so a copy is kept for the later passes; it must be destroyed
        // after the last one.
        cairo_path_t* p = cairo_copy_path(cr);
        stroke_line(cr, 14, pal::outline);
        cairo_append_path(cr, p);
        stroke_line(cr, 8, c);
        cairo_append_path(cr, p);
        cairo_translate(cr, -2, 0);
        stroke_line(cr, 2.5, with_alpha(light_of(c), 0.8));
        cairo_translate(cr, 2, 0);
        cairo_path_destroy(p);
    }
}

void paint_vines(cairo_t* cr, const TreeLook& look, const Frame& f, Rng& rng) {
    for (int i = 0; i < 5; ++i) {
        // Five vines at -0.75, -0.375, 0, 0.375 and 0.75 of the crown radius, each nudged by up to
        // 6.
        double x = f.crown_cx + f.crown_rx * (-0.75 + 0.375 * i) + rng.range(-6, 6);
        double y0 = f.crown_cy + f.crown_ry * 0.5;
        double y1 = f.crown_bottom + rng.range(20, 60);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y0);
        cairo_curve_to(cr, x + 8, y0 + (y1 - y0) * 0.3, x - 8, y0 + (y1 - y0) * 0.6, x, y1);
        cairo_path_t* p = cairo_copy_path(cr);
        stroke_line(cr, 6, pal::outline);
        cairo_append_path(cr, p);
        stroke_line(cr, 3, hex(0x558b2f));
        cairo_path_destroy(p);
        for (double y = y0 + 20; y < y1; y += 16) {
            // y grows by 16 a step, so the quotient's parity flips and the leaves alternate: 100
            // gives 6, left; 116 gives 7, right.
            double side = ((int(y) / 16) % 2) ? 1 : -1;
            cairo_new_path(cr);
            ellipse_path(cr, x + side * 5, y, 5, 3);
            fill_outlined(cr, light_of(look.leaf), 1.5);
        }
    }
}

}  // namespace tr::art::nature::tree_parts
