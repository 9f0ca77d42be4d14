#pragma once
// What a frame's draw list changes against the last one shown: the same items, clips
// and fill polygons over textures whose texels have not changed mean the same picture,
// so the window keeps what it shows and draws nothing (a paused game, a still screen);
// otherwise the changed area is a few rectangles around the items that differ, before
// and after. Holds a copy of the last list shown; no allocation once its storage has
// grown to the frame's size. Main thread only.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/draw/draw_list.h"

namespace tr::render {

class TextureCache;

// The canvas-pixel bounds an item can paint (its texture's whole rectangle and its
// source rectangle, through its transform), a pixel wider each side for smoothing.
Rect item_bounds(const DrawItem& item, const TextureCache& textures);
bool overlaps(const Rect& a, const Rect& b);

// The changed part of a frame: at most kMax rectangles inside the canvas (canvas
// pixels). A rectangle added near or over one held is merged into it; past kMax the
// one that grows least takes it, so distant small changes stay apart.
struct Damage {
    static constexpr int kMax = 6;
    std::array<Rect, kMax> rects{};
    int count = 0;
    bool empty() const { return count == 0; }
    void add(Rect r);
    float area() const;  // the rectangles' total area (they never overlap after add)
};

class FrameChange {
public:
    // The part of the canvas that `list` changes against the last list given to
    // remember(): empty for the same picture, the whole canvas before the first one and
    // after forget(); else the places (before and after) of the items between the
    // lists' unchanged start and unchanged end.
    Damage changed(const DrawList& list, const TextureCache& textures) const;
    bool differs(const DrawList& list, const TextureCache& textures) const { return !changed(list, textures).empty(); }
    void remember(const DrawList& list, const TextureCache& textures);  // `list` is now on the screen
    void forget();  // the screen lost its picture (uncovered, resized): the next frame is drawn

private:
    bool same_as_shown(const DrawList& now, size_t i, size_t j, const TextureCache& textures) const;
    bool known_ = false;
    DrawList shown_;
    std::vector<uint32_t> generations_;  // the texture generation of each shown item
    std::vector<Rect> bounds_;           // and the bounds it painted
};

}  // namespace tr::render
