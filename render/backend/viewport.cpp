/*
 * Fits the canvas into an output, maps output pixels back to canvas coordinates and picks a texel
 * scale.
 */
#include "render/backend/viewport.h"

#include <algorithm>
#include <cmath>

#include "render/draw/draw_list.h"

namespace tr::render {

CanvasViewport letterbox(int output_w, int output_h) {
    CanvasViewport vp;
    if (output_w <= 0 || output_h <= 0) return vp;
    // 1600 x 720 gives scale 1 and 160 pixel side bars.
    vp.scale = std::min(float(output_w) / kCanvasW, float(output_h) / kCanvasH);
    vp.x = (output_w - kCanvasW * vp.scale) * 0.5f;
    vp.y = (output_h - kCanvasH * vp.scale) * 0.5f;
    return vp;
}

void output_to_canvas(const CanvasViewport& vp, float px, float py, float& cx, float& cy) {
    float s = vp.scale > 0 ? vp.scale : 1;
    cx = (px - vp.x) / s - kCanvasW * 0.5f;
    cy = kCanvasH * 0.5f - (py - vp.y) / s;
}

float paint_scale_for(float viewport_scale) {
    if (!(viewport_scale > 0)) return 1;
    // The 0.01 absorbs float noise: 1.002 stays 1, 1.1 becomes 1.25.
    return std::clamp(std::ceil(viewport_scale * 4 - 0.01f) / 4, 0.5f, 4.0f);
}

}  // namespace tr::render
