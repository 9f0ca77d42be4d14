#pragma once
// Small helpers for the backend tests: solid and two-colour test textures, and
// draw items that place a texture at a canvas rectangle.
#include <cairo.h>

#include <cstdint>

#include "render/draw/draw_list.h"
#include "render/draw/texture_cache.h"

namespace tr::render::test {

// A w x h texture, left half `left` and right half `right` (0xRRGGBBAA, opaque).
inline uint32_t two_tone_texture(TextureCache& cache, int w, int h, uint32_t left, uint32_t right) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    for (int half = 0; half < 2; ++half) {
        uint32_t c = half ? right : left;
        cairo_set_source_rgba(cr, (c >> 24) / 255.0, (c >> 16 & 0xff) / 255.0, (c >> 8 & 0xff) / 255.0,
                              (c & 0xff) / 255.0);
        cairo_rectangle(cr, half * w / 2.0, 0, w / 2.0, h);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    return cache.adopt(s, float(w), float(h));
}

inline uint32_t solid_texture(TextureCache& cache, int w, int h, uint32_t rgba) {
    return two_tone_texture(cache, w, h, rgba, rgba);
}

// The whole texture stretched over the canvas rectangle r.
inline DrawItem quad(const TextureCache& cache, uint32_t id, Rect r, uint32_t rgba = 0xffffffff) {
    const TextureInfo* t = cache.info(id);
    DrawItem item;
    item.texture = id;
    item.xf = {r.w / float(t->width), 0, 0, r.h / float(t->height), r.x, r.y};
    item.src = {0, 0, float(t->width), float(t->height)};
    item.rgba = rgba;
    return item;
}

}  // namespace tr::render::test
