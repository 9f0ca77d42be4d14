#pragma once
// Test helper for the art families: a painted picture as packed premultiplied ARGB32
// pixels, painted by a family at its natural size as the sprite cache would.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "render/art/art.h"

namespace tr::art::test {

struct Picture {
    int w = 0, h = 0;
    std::vector<uint32_t> px;  // premultiplied ARGB, row after row
    uint32_t at(int x, int y) const { return px[size_t(y) * size_t(w) + size_t(x)]; }
    uint8_t alpha(int x, int y) const { return uint8_t(at(x, y) >> 24); }
    double opacity(int x, int y) const { return alpha(x, y) / 255.0; }
    // Channel c of a pixel in memory order: 0 blue, 1 green, 2 red, 3 alpha.
    uint8_t channel(int x, int y, int c) const { return uint8_t(at(x, y) >> (8 * c)); }
    // Share of the picture covered by paint.
    double coverage() const {
        double sum = 0;
        for (uint32_t p : px) sum += (p >> 24) / 255.0;
        return sum / double(px.size());
    }
};

// Copies the surface's pixels and destroys it.
inline Picture to_picture(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    Picture p{cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface), {}};
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < p.h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        p.px.insert(p.px.end(), row, row + p.w);
    }
    cairo_surface_destroy(surface);
    return p;
}

inline Picture paint_with(const Family& family, const std::string& name) {
    SpriteSize s;
    EXPECT_TRUE(family.size(name, s)) << name;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, s.w, s.h);
    cairo_t* cr = cairo_create(surface);
    family.paint(name, cr, s);
    cairo_destroy(cr);
    return to_picture(surface);
}

}  // namespace tr::art::test
