#pragma once
// Draws a DrawList with cairo into an image of 1280 x 720 canvas units at a pixel
// scale, with no display: automation runs, screenshots in tests, benchmarks.
#include <cstdint>
#include <string>

#include "render/draw/draw_list.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace tr::render {

class TextureCache;
struct Damage;  // render/draw/frame_change.h

struct HeadlessOptions {
    float pixel_scale = 1.0f;  // image texels per canvas unit
    // Bilinear sampling; `smooth` uses cairo's GOOD filter, which box-filters on
    // minification and is several times slower (see the render benchmark).
    bool smooth = false;
};

class HeadlessBackend {
public:
    explicit HeadlessBackend(const HeadlessOptions& options = {});
    ~HeadlessBackend();
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    // Clears to black and draws the items in order. Items whose texture has no
    // texels, whose alpha is 0 or whose transform is degenerate draw nothing.
    void draw(const DrawList& list, const TextureCache& cache);
    // The same, inside the changed rectangles only (canvas pixels, widened to whole
    // image pixels): the rest of the image keeps the last frame's picture, and items
    // outside them are skipped.
    void draw(const DrawList& list, const TextureCache& cache, const Damage& changed);

    bool write_png(const std::string& path) const;  // false (and logged) on failure
    std::string png_bytes() const;                  // the image as PNG; empty on failure
    cairo_surface_t* image() const { return image_; }  // ARGB32, opaque
    int width() const { return width_; }
    int height() const { return height_; }
    uint32_t pixel(int x, int y) const;  // 0xRRGGBBAA; 0 outside the image
    size_t tinted_copies() const;        // tinted textures currently kept

private:
    struct Impl;
    void draw_items(const DrawList& list, const TextureCache& cache, const Damage* changed);
    Impl* impl_;
    cairo_surface_t* image_ = nullptr;
    cairo_t* cr_ = nullptr;
    int width_ = 0, height_ = 0;
    float scale_ = 1;
};

}  // namespace tr::render
