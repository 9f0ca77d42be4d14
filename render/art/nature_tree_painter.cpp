// The tree painter: the frame of a tree picture, shared strokes, and the order its parts are laid.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "render/art/nature.h"
#include "render/art/nature_tree_parts.h"

namespace tr::art::nature::tree_parts {

// All the layout comes from the picture size: 12 px stay free under the foot and, at fill 1, 8 px
// above the top. A 200 by 220 picture with fill 1 and trunk_height 0.4 gives base_y 208, top_y 8,
// a crown 120 high, crown_cy 68 and crown_bottom 128.
Frame frame_of(const TreeLook& look, SpriteSize size) {
    Frame f{};
    f.cx = size.w / 2.0;
    f.base_y = size.h - 12.0;
    f.height = (size.h - 20.0) * look.fill;
    f.top_y = f.base_y - f.height;
    f.foot_hw = look.trunk_width * size.w / 2.0;
    // The cap keeps 8 px free on each side: at width 200 a crown_width of 1 would give 100 and is
    // cut to 92.
    f.crown_rx = std::min(look.crown_width * size.w / 2.0, size.w / 2.0 - 8.0);
    double crown_h = f.height * (1.0 - look.trunk_height);
    f.crown_ry = crown_h / 2.0;
    f.crown_cx = f.cx;
    f.crown_cy = f.top_y + f.crown_ry;
    f.crown_bottom = f.top_y + crown_h;
    return f;
}

Rgba light_of(Rgba c) { return mix(lighten(c, 0.35), pal::gold, 0.08); }
Rgba dark_of(Rgba c) { return mix(darken(c, 0.35), hex(0x1a2a4a), 0.12); }

// Turns each pair of neighbouring points into one cubic whose handles are a sixth of the chord
// between the points around it; the end points stand in for their missing neighbours. The current
// point must already be at p[0], because the first point is never moved to. Fewer than two points
// add nothing.
void spline_to(cairo_t* cr, const std::vector<Pt>& p) {
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        const Pt& p0 = p[i == 0 ? 0 : i - 1];
        const Pt& p1 = p[i];
        const Pt& p2 = p[i + 1];
        const Pt& p3 = p[std::min(i + 2, p.size() - 1)];
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6,
                       p2.x - (p3.x - p1.x) / 6, p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
    }
}

// cairo_stroke clears the path, so a caller that wants a second stroke must copy or rebuild it
// first.
void stroke_line(cairo_t* cr, double width, Rgba c) {
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    set_source(cr, c);
    cairo_stroke(cr);
}

// Every shape is called twice, so it must build the same path each time and only append to it. The
// fills hide the inner half of the double-width outlines and the outlines of overlapping
// neighbours.
void outlined_union(cairo_t* cr, const std::vector<std::function<void()>>& shapes,
                    const std::function<void(int)>& fill_one) {
    for (const auto& s : shapes) {
        cairo_new_path(cr);
        s();
        stroke_outline(cr, kOutline * 2);
    }
    for (size_t i = 0; i < shapes.size(); ++i) {
        cairo_new_path(cr);
        shapes[i]();
        fill_one(int(i));
    }
}

}  // namespace tr::art::nature::tree_parts

namespace tr::art::nature {

void paint_tree(cairo_t* cr, const TreeLook& look, SpriteSize size, uint64_t seed) {
    using namespace tree_parts;
    // One generator is handed through the parts in turn, so an added, dropped or moved draw
    // changes the random look of whatever is painted later.
    Rng rng(seed);
    cairo_set_tolerance(cr, 0.25);  // curves this soft need no finer flattening
    const Frame f = frame_of(look, size);
    const bool blobby = look.crown == Crown::Round || look.crown == Crown::Wide ||
                        look.crown == Crown::Willow || look.crown == Crown::Flame ||
                        look.crown == Crown::Crystal;
    std::vector<Blob> blobs;
    if (look.crown == Crown::Flame) {
        // The leafy mass sits lower so the flame tongues can rise above it.
        Frame low = f;
        // Shrinking the radius and moving the centre down keeps the bottom in place: radius 60
        // with bottom 128 becomes 46.8 around 81.2, which frees 26.4 px above the mass.
        low.crown_ry = f.crown_ry * 0.78;
        low.crown_cy = f.crown_bottom - low.crown_ry;
        blobs = crown_blobs(look, low, rng);
    } else if (blobby) {
        blobs = crown_blobs(look, f, rng);
    }
    else blobs.push_back({f.crown_cx, f.crown_cy, std::min(f.crown_rx, f.crown_ry) * 0.7, false});

    // Behind everything: the halo, the shadow and what the tree stands in.
    if (look.decor & kHalo)
        glow(cr, f.crown_cx, f.crown_cy, std::min(f.crown_rx * 1.1, size.w / 2.0),
             with_alpha(look.glow_colour, 0.55));
    if (look.decor & kLava) paint_lava_pool(cr, f);
    else paint_ground(cr, look, f, rng);

    if (look.decor & kAerialRoots) paint_aerial_roots(cr, look, f, rng);
    if (look.crown == Crown::Willow) paint_willow_strands(cr, look, f, rng, false);
    paint_trunk(cr, look, f, rng);

    switch (look.crown) {
        case Crown::Pine: paint_pine(cr, look, f, rng); break;
        case Crown::Kelp: paint_kelp(cr, look, f, rng); break;
        case Crown::Coral: paint_coral(cr, look, f, rng); break;
        case Crown::Fan: paint_fan(cr, look, f, rng); break;
        case Crown::Flame: paint_flame_crown(cr, look, f, blobs, rng); break;
        case Crown::Crystal: {
            paint_blob_crown(cr, look, f, blobs, rng);
            int n = 5;
            for (int i = 0; i < n; ++i) {
                // The angles run from -1.2 to 1.2 in steps of 0.6, so the middle shard stands
                // upright and the outer ones lean outwards. Dividing by n - 1 needs n to be at
                // least 2.
                double a = -1.2 + 2.4 * i / (n - 1);
                double x = f.crown_cx + std::sin(a) * f.crown_rx * 0.62;
                double y = f.crown_cy - std::cos(a) * f.crown_ry * 0.55;
                paint_crystal_shards(cr, x, y, f.crown_ry * 0.55, f.crown_rx * 0.07, a * 0.6, look.glow_colour);
            }
            break;
        }
        default: paint_blob_crown(cr, look, f, blobs, rng); break;
    }
    if (look.crown == Crown::Willow) paint_willow_strands(cr, look, f, rng, true);
    // The other crowns hold just one substitute clump, there to give the extras a place, and it
    // must not get a snow cap.
    if ((look.decor & kSnow) && blobby) paint_blob_snow(cr, blobs, f);

    if (look.decor & kVines) paint_vines(cr, look, f, rng);
    if (look.decor & kFlowers) paint_flowers(cr, look, blobs, f, rng);
    if (look.decor & kFruit) paint_fruit(cr, look, blobs, f, rng);
    if (look.decor & kPearls) paint_pearls(cr, blobs, f, rng);
    if (look.decor & kLanterns) paint_lanterns(cr, look, blobs, f, rng);
    if (look.decor & kGoldTrim) paint_sparkles(cr, blobs, f, rng, hex(0xfff59d));
    if (look.decor & kMushrooms) paint_mushrooms(cr, look, f, rng);
    if (look.decor & kCrystals) {
        paint_crystal_shards(cr, f.cx - f.foot_hw * 1.7, f.base_y + 3, 34, 8, -0.35, look.glow_colour);
        paint_crystal_shards(cr, f.cx + f.foot_hw * 1.6, f.base_y + 3, 44, 9, 0.3, look.glow_colour);
        paint_crystal_shards(cr, f.cx + f.foot_hw * 2.3, f.base_y + 4, 24, 6, 0.6, look.glow_colour);
    }
    if (look.decor & kFireflies) paint_motes(cr, look, f, rng, 14, 4.5);
    if (look.decor & kBubbles) paint_bubbles(cr, f, rng);
    if (look.decor & kEmbers) paint_embers(cr, f, rng);
}

}  // namespace tr::art::nature
