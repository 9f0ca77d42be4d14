#pragma once
// What a frame's draw list changes against the last one shown: the same items, clips
// and fill polygons over textures whose texels have not changed mean the same picture,
// so the window keeps what it shows and draws nothing (a paused game, a still screen);
// otherwise the changed area is the bounds of the items that differ, before and after
// (the whole canvas when the list's shape changed). Holds a copy of the last list
// shown; no allocation once its storage has grown to the frame's size. Main thread only.
#include <cstdint>
#include <vector>

#include "render/draw/draw_list.h"

namespace tr::render {

class TextureCache;

// The canvas-pixel bounds an item can paint (its texture's whole rectangle and its
// source rectangle, through its transform), a pixel wider each side for smoothing.
Rect item_bounds(const DrawItem& item, const TextureCache& textures);
bool overlaps(const Rect& a, const Rect& b);

class FrameChange {
public:
    // The part of the canvas that `list` changes against the last list given to
    // remember(): empty (w = 0) for the same picture, the whole canvas before the
    // first one, after forget() or when items came or went.
    Rect changed_area(const DrawList& list, const TextureCache& textures) const;
    bool differs(const DrawList& list, const TextureCache& textures) const {
        return changed_area(list, textures).w > 0;
    }
    void remember(const DrawList& list, const TextureCache& textures);  // `list` is now on the screen
    void forget();  // the screen lost its picture (uncovered, resized): the next frame is drawn

private:
    bool known_ = false;
    DrawList shown_;
    std::vector<uint32_t> generations_;  // the texture generation of each shown item
    std::vector<Rect> bounds_;           // and the bounds it painted
};

}  // namespace tr::render
