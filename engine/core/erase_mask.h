#pragma once
// A cover that can be rubbed off: a grid of coverage cells over a sprite (255 covered,
// 0 erased). A sprite that holds one is drawn with its texels faded by the cell under
// them, so the picture shows the erased parts as holes. Erasing is a disc swept along
// the finger's path; the erased fraction is kept counted, so reading it costs nothing.
#include <cstdint>
#include <vector>

namespace tr {

class EraseMask {
public:
    EraseMask(int width, int height);  // cells; starts fully covered

    int width() const { return w_; }
    int height() const { return h_; }
    const uint8_t* cells() const { return cells_.data(); }
    uint32_t revision() const { return revision_; }  // bumps whenever a cell changes

    void cover();     // every cell covered again
    void clear();     // every cell erased
    // Erases a disc of `radius` cells around (x, y), cell coordinates (0,0 the top
    // left cell's corner). True when a cell changed.
    bool erase_disc(float x, float y, float radius);
    // The same along a segment, in steps of half the radius.
    bool erase_line(float x0, float y0, float x1, float y1, float radius);
    float erased_fraction() const { return cells_.empty() ? 0.f : float(erased_) / float(cells_.size()); }

private:
    int w_, h_;
    std::vector<uint8_t> cells_;
    int erased_ = 0;
    uint32_t revision_ = 1;
};

}  // namespace tr
