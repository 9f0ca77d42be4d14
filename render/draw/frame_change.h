#pragma once
// Whether a frame's draw list would show anything new against the last one shown: the
// same items, clips and fill polygons over textures whose texels have not changed mean
// the same picture, so the window keeps what it shows and draws nothing (a paused
// game, a still screen). Holds a copy of the last list shown; no allocation once its
// storage has grown to the frame's size. Main thread only.
#include <cstdint>
#include <vector>

#include "render/draw/draw_list.h"

namespace tr::render {

class TextureCache;

class FrameChange {
public:
    // True when `list` differs from the last list given to remember() (always before
    // the first one, and after forget()).
    bool differs(const DrawList& list, const TextureCache& textures) const;
    void remember(const DrawList& list, const TextureCache& textures);  // `list` is now on the screen
    void forget();  // the screen lost its picture (uncovered, resized): the next frame is drawn

private:
    bool known_ = false;
    DrawList shown_;
    std::vector<uint32_t> generations_;  // the texture generation of each shown item
};

}  // namespace tr::render
