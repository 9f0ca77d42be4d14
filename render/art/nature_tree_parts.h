#pragma once
// Inside the tree painter: the frame of a tree picture and the painters of its parts.
// Trunk and crown are each drawn as one outlined silhouette (outline stroked first at
// double width, fills on top, so only the outer edge of the union shows), lit from the
// top left, then the extras are laid over. Only the tree sources include this; the
// recipe and `paint_tree` are in nature.h.
#include <functional>
#include <vector>

#include "render/art/nature.h"

namespace tr::art::nature::tree_parts {

inline constexpr double kPi = 3.14159265358979323846;

struct Blob {
    double x, y, r;
    bool second;  // painted in leaf2
};

// Where the parts of the tree sit in the picture (y down, foot at base_y).
struct Frame {
    double cx, base_y, height, top_y;
    double foot_hw;                // trunk half width at the foot
    double crown_cx, crown_cy, crown_rx, crown_ry;
    double crown_bottom;           // lowest point of the crown
};

Frame frame_of(const TreeLook& look, SpriteSize size);

// ---- Shared strokes (nature_tree_painter.cpp) ------------------------------------------

Rgba light_of(Rgba c);  // the lit and the shaded tone of a part
Rgba dark_of(Rgba c);

// Smooth open curve through the points, continuing the current path.
void spline_to(cairo_t* cr, const std::vector<Pt>& p);
// Strokes the current path with round caps and joins.
void stroke_line(cairo_t* cr, double width, Rgba c);

// A group of shapes outlined as one silhouette: all outlines first, then all fills.
void outlined_union(cairo_t* cr, const std::vector<std::function<void()>>& shapes,
                    const std::function<void(int)>& fill_one);

// ---- Ground and trunk (nature_tree_trunk.cpp) -----------------------------------------

// The shadow at the foot and what the tree stands in (grass, sand, ash, stone, snow).
void paint_ground(cairo_t* cr, const TreeLook& look, const Frame& f, Rng& rng);
// The trunk with its root flares and bark extras (birch marks, moss, cracks, runes,
// gold bands, knot hole).
void paint_trunk(cairo_t* cr, const TreeLook& look, const Frame& f, Rng& rng);

// ---- Leafy crowns (nature_tree_crowns.cpp) --------------------------------------------

// The leaf clumps of a round, wide, willow, flame or crystal crown, top ones first.
std::vector<Blob> crown_blobs(const TreeLook& look, const Frame& f, Rng& rng);
// A new path of every clump's circle.
void blobs_path(cairo_t* cr, const std::vector<Blob>& blobs);
void paint_blob_crown(cairo_t* cr, const TreeLook& look, const Frame& f,
                      const std::vector<Blob>& blobs, Rng& rng);
void paint_pine(cairo_t* cr, const TreeLook& look, const Frame& f, Rng& rng);
// Snow caps on the upper side of each upper clump.
void paint_blob_snow(cairo_t* cr, const std::vector<Blob>& blobs, const Frame& f);
// The hanging strands of a willow, once behind the trunk and once in front.
void paint_willow_strands(cairo_t* cr, const TreeLook& look, const Frame& f, Rng& rng, bool front);
void paint_vines(cairo_t* cr, const TreeLook& look, const Frame& f, Rng& rng);

// ---- Sea and fire crowns (nature_tree_sea_fire_crowns.cpp) ---------------------------

void paint_kelp(cairo_t* cr, const TreeLook& look, const Frame& f, Rng& rng);
void paint_coral(cairo_t* cr, const TreeLook& look, const Frame& f, Rng& rng);
void paint_fan(cairo_t* cr, const TreeLook& look, const Frame& f, Rng& rng);
void paint_flame_crown(cairo_t* cr, const TreeLook& look, const Frame& f,
                       const std::vector<Blob>& blobs, Rng& rng);
// One glowing crystal shard, `len` long and 2 `w` wide, standing at (x, y) tilted by `ang`.
void paint_crystal_shards(cairo_t* cr, double x, double y, double len, double w, double ang, Rgba c);

// ---- Extras (nature_tree_extras.cpp) ----------------------------------------------

void paint_fruit(cairo_t* cr, const TreeLook& look, const std::vector<Blob>& blobs, const Frame& f, Rng& rng);
void paint_flowers(cairo_t* cr, const TreeLook& look, const std::vector<Blob>& blobs, const Frame& f, Rng& rng);
// `n` glowing motes of `size` around the crown (fireflies).
void paint_motes(cairo_t* cr, const TreeLook& look, const Frame& f, Rng& rng, int n, double size);
void paint_sparkles(cairo_t* cr, const std::vector<Blob>& blobs, const Frame& f, Rng& rng, Rgba c);
void paint_mushrooms(cairo_t* cr, const TreeLook& look, const Frame& f, Rng& rng);
void paint_bubbles(cairo_t* cr, const Frame& f, Rng& rng);
void paint_embers(cairo_t* cr, const Frame& f, Rng& rng);
void paint_lanterns(cairo_t* cr, const TreeLook& look, const std::vector<Blob>& blobs, const Frame& f, Rng& rng);
void paint_pearls(cairo_t* cr, const std::vector<Blob>& blobs, const Frame& f, Rng& rng);
void paint_lava_pool(cairo_t* cr, const Frame& f);
void paint_aerial_roots(cairo_t* cr, const TreeLook& look, const Frame& f, Rng& rng);

}  // namespace tr::art::nature::tree_parts

