#pragma once
// One frame as a flat list of textured, affine-mapped primitives, built from the
// node tree and executed by either backend (SDL_Renderer window or cairo image).
// Coordinates here are canvas pixels: 1280 x 720, origin top-left, y down.
#include <array>
#include <cstdint>
#include <vector>

namespace tr::render {

constexpr int kCanvasW = 1280;
constexpr int kCanvasH = 720;

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
};

// Same layout and meaning as cairo_matrix_t: canvas_x = xx*u + xy*v + x0,
// canvas_y = yx*u + yy*v + y0, where (u, v) are texel coordinates of the texture
// (origin top-left, y down).
struct Affine {
    float xx = 1, yx = 0, xy = 0, yy = 1, x0 = 0, y0 = 0;
};

struct DrawItem {
    uint32_t texture = 0;       // TextureCache id; 0 = none (skipped)
    Affine xf;                  // texel -> canvas
    Rect src;                   // part of the texture drawn, in texels (fills cut it)
    uint32_t rgba = 0xffffffff; // colour modulation, straight alpha, 0xRRGGBBAA
    int16_t clip = -1;          // index into DrawList::clips, -1 = no clip
    uint16_t poly_first = 0;    // radial fill: polygon (texel space) in DrawList::poly;
    uint16_t poly_count = 0;    // 0 = the src rectangle itself
};

struct DrawList {
    std::vector<DrawItem> items;
    std::vector<Rect> clips;                 // canvas-pixel rectangles
    std::vector<std::array<float, 2>> poly;  // texel-space points of radial fills
    void clear() {
        items.clear();
        clips.clear();
        poly.clear();
    }
};

}  // namespace tr::render
