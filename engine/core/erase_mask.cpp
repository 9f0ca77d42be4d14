/*
 * Keeps a byte grid of what is still covered, with a running count of erased cells and a revision
 * number beside it. Strokes are broken into discs, and each disc changes just the cells that were
 * not yet erased, which keeps the count exact.
 */
#include "engine/core/erase_mask.h"

#include <algorithm>
#include <cmath>

namespace tr {

// Sizes below 1 are raised to 1, so the grid is never empty.
EraseMask::EraseMask(int width, int height)
    : w_(std::max(1, width)), h_(std::max(1, height)), cells_(size_t(w_) * size_t(h_), 255) {}

void EraseMask::cover() {
    std::fill(cells_.begin(), cells_.end(), uint8_t{255});
    erased_ = 0;
    ++revision_;
}

void EraseMask::clear() {
    std::fill(cells_.begin(), cells_.end(), uint8_t{0});
    erased_ = int(cells_.size());
    ++revision_;
}

bool EraseMask::erase_disc(float x, float y, float radius) {
    // Written as a negation so that a NaN radius is refused too.
    if (!(radius > 0) || !std::isfinite(x) || !std::isfinite(y)) return false;
    const int x0 = std::max(0, int(std::floor(x - radius))), x1 = std::min(w_ - 1, int(std::ceil(x + radius)));
    const int y0 = std::max(0, int(std::floor(y - radius))), y1 = std::min(h_ - 1, int(std::ceil(y + radius)));
    bool changed = false;
    const float r2 = radius * radius;
    for (int cy = y0; cy <= y1; ++cy)
        for (int cx = x0; cx <= x1; ++cx) {
            const float dx = float(cx) + 0.5f - x, dy = float(cy) + 0.5f - y;
            // Cell centres decide. A disc of radius 1 at (2, 2) scans columns 1 to 3 but erases
            // four cells, as the centre at 3.5 is too far.
            if (dx * dx + dy * dy > r2) continue;
            uint8_t& c = cells_[size_t(cy) * size_t(w_) + size_t(cx)];
            if (c == 0) continue;
            c = 0;
            ++erased_;
            changed = true;
        }
    if (changed) ++revision_;
    return changed;
}

bool EraseMask::erase_line(float x0, float y0, float x1, float y1, float radius) {
    const float len = std::hypot(x1 - x0, y1 - y0);
    // Radius 4 over a length of 10 gives 5 steps, hence 6 discs. The bounds keep the divisor above
    // zero for a stroke without length and cap the work of a very long one.
    const int steps = std::clamp(int(std::ceil(len / std::max(0.5f, radius * 0.5f))), 1, 4096);
    bool changed = false;
    for (int i = 0; i <= steps; ++i) {
        const float t = float(i) / float(steps);
        changed |= erase_disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, radius);
    }
    return changed;
}

}  // namespace tr
