/*
 * Turns a sprite name into a cairo surface by asking each family in turn whether it knows the
 * name. The size queries and paint share that lookup in find, so they agree on which names exist
 * and how large they are. Nothing is cached here: each paint call draws afresh.
 */
#include "render/art/art.h"

#include <cairo.h>

#include <array>
#include <cmath>
#include <string>

#include "engine/util/log.h"

namespace tr::art {
namespace {

const std::array<const Family*, 6>& families() {
    static const std::array<const Family*, 6> f = {&nature_family(),    &character_family(), &axe_family(),
                                                   &interface_family(), &title_family(),     &package_family()};
    return f;
}

// The first family that knows the name wins, so the order in families() decides if two share one.
const Family* find(std::string_view name, SpriteSize& size) {
    for (const Family* f : families())
        if (f->size(name, size)) return f;
    return nullptr;
}

void paint_placeholder(cairo_t* cr, SpriteSize s) {
    const int cell = 16;
    for (int y = 0; y < s.h; y += cell)
        for (int x = 0; x < s.w; x += cell) {
            bool odd = ((x / cell) + (y / cell)) % 2;
            cairo_set_source_rgb(cr, odd ? 1.0 : 0.0, 0.0, odd ? 1.0 : 0.0);
            cairo_rectangle(cr, x, y, cell, cell);
            cairo_fill(cr);
        }
}

}  // namespace

bool is_known(std::string_view name) {
    SpriteSize s;
    return find(name, s) != nullptr;
}

std::optional<SpriteSize> size_of(std::string_view name) {
    SpriteSize s;
    if (!find(name, s)) return std::nullopt;
    return s;
}

cairo_surface_t* paint(std::string_view name, float pixel_scale) {
    SpriteSize size;
    const Family* family = find(name, size);
    if (!family) {
        size = {64, 64};
        Log::once(LogLevel::Warning, std::string("sprite:") + std::string(name),
                  "unknown sprite \"" + std::string(name) + "\" drawn as a placeholder");
    }
    // Rounds up and keeps at least one texel: a width of 33 at scale 0.5 is 16.5, so 17. The
    // drawing is then scaled by 17/33 instead of 0.5, which makes it fill the rounded surface
    // exactly.
    int tw = std::max(1, int(std::ceil(size.w * pixel_scale)));
    int th = std::max(1, int(std::ceil(size.h * pixel_scale)));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, tw, th);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, double(tw) / size.w, double(th) / size.h);
    if (family)
        family->paint(name, cr, size);
    else
        paint_placeholder(cr, size);
    cairo_destroy(cr);
    // Completes pending drawing so that the caller can read the pixels directly.
    cairo_surface_flush(surface);
    return surface;
}

bool size_lookup(std::string_view name, float& w, float& h) {
    SpriteSize s;
    if (!find(name, s)) return false;
    w = float(s.w);
    h = float(s.h);
    return true;
}

std::vector<std::string> all_names() {
    std::vector<std::string> out;
    for (const Family* f : families()) f->list(out);
    return out;
}

}  // namespace tr::art
