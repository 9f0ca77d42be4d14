/*
 * Paints draw lists in software with cairo into one ARGB32 image, either whole or clipped to the
 * changed rectangles. Both draw() overloads end in draw_items(), which looks up each item's
 * texture in the cache, gets a plain or tinted pattern for it and composites the items in list
 * order. Patterns are kept between frames in Impl and aged by a frame counter that draw_items()
 * advances. The image persists too, so a partial draw relies on an earlier full one, and the PNG
 * and pixel readers see the last picture drawn.
 */
#include "render/backend/headless_backend.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/util/log.h"
#include "render/draw/frame_change.h"
#include "render/draw/texture_cache.h"

namespace tr::render {
namespace {

// Tinted copies not drawn for this many frames are dropped, and the pattern of a
// texture that changed or vanished is let go on the same sweep.
constexpr uint32_t kSweepFrames = 120;

// The generation is part of the key, so a repainted texture misses its old tinted copy and gets a
// new one; the old copy then goes unused until sweep() ages it out.
struct TintKey {
    uint32_t id, generation, rgb;
    bool operator==(const TintKey&) const = default;
};
struct TintKeyHash {
    size_t operator()(const TintKey& k) const {
        uint64_t h = (uint64_t(k.id) << 32 | k.generation) * 0x9e3779b97f4a7c15ull;
        return size_t(h ^ (uint64_t(k.rgb) * 0xc2b2ae3d27d4eb4full));
    }
};

// Holds a counted reference to the pattern as a bare pointer: copying the struct adds no
// reference, so each pattern must be destroyed exactly once.
struct CachedPattern {
    cairo_pattern_t* pattern = nullptr;
    uint32_t generation = 0;
    uint32_t last_frame = 0;
};

// Multiplies colour channels by the tint; alpha is kept. Premultiplied texels stay
// premultiplied because each channel only shrinks.
cairo_surface_t* tinted_copy(cairo_surface_t* src, uint32_t rgb) {
    int w = cairo_image_surface_get_width(src), h = cairo_image_surface_get_height(src);
    cairo_surface_t* dst = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_flush(src);
    const unsigned char* in = cairo_image_surface_get_data(src);
    unsigned char* out = cairo_image_surface_get_data(dst);
    int in_stride = cairo_image_surface_get_stride(src), out_stride = cairo_image_surface_get_stride(dst);
    uint32_t tr = rgb >> 16 & 0xff, tg = rgb >> 8 & 0xff, tb = rgb & 0xff;
    for (int y = 0; y < h; ++y) {
        auto* s = reinterpret_cast<const uint32_t*>(in + y * in_stride);
        auto* d = reinterpret_cast<uint32_t*>(out + y * out_stride);
        for (int x = 0; x < w; ++x) {
            uint32_t p = s[x];
            // Adding 127 before dividing by 255 rounds to the nearest value: 200 under a tint of
            // 128 gives 25727 / 255 = 100, and a tint of 255 leaves the channel as it was.
            uint32_t r = ((p >> 16 & 0xff) * tr + 127) / 255;
            uint32_t g = ((p >> 8 & 0xff) * tg + 127) / 255;
            uint32_t b = ((p & 0xff) * tb + 127) / 255;
            d[x] = (p & 0xff000000u) | r << 16 | g << 8 | b;
        }
    }
    cairo_surface_mark_dirty(dst);
    return dst;
}

// A texture drawn one texel to one image pixel lands on whole pixels: it stays
// sharp instead of being resampled half a pixel off, and cairo copies it instead of
// filtering it (three times faster).
void snap_to_pixels(cairo_matrix_t& m, double scale) {
    constexpr double kTolerance = 1e-3;
    // Only unrotated, unmirrored items at one texel per pixel qualify. At scale 1.5 a matrix scale
    // of 0.6667 passes, and an offset of 10.3 becomes round(15.45) / 1.5 = 10.
    if (m.xy != 0 || m.yx != 0) return;
    if (std::fabs(m.xx * scale - 1) > kTolerance || std::fabs(m.yy * scale - 1) > kTolerance) return;
    m.xx = m.yy = 1 / scale;
    m.x0 = std::round(m.x0 * scale) / scale;
    m.y0 = std::round(m.y0 * scale) / scale;
}

}  // namespace

struct HeadlessBackend::Impl {
    cairo_filter_t filter = CAIRO_FILTER_BILINEAR;
    uint32_t frame = 0;
    std::vector<CachedPattern> plain;  // by texture id
    std::unordered_map<TintKey, CachedPattern, TintKeyHash> tinted;

    cairo_pattern_t* make_pattern(cairo_surface_t* s) const {
        cairo_pattern_t* p = cairo_pattern_create_for_surface(s);
        cairo_pattern_set_filter(p, filter);
        return p;
    }

    // Returns a borrowed pattern that this Impl owns, stamped with the current frame so sweep()
    // keeps it. White needs no recolouring and uses the vector, indexed by texture id; other
    // colours go through the map.
    cairo_pattern_t* pattern(uint32_t id, const TextureInfo& t, uint32_t rgb) {
        if (rgb == 0xffffff) {
            if (id >= plain.size()) plain.resize(id + 1);
            CachedPattern& c = plain[id];
            if (!c.pattern || c.generation != t.generation) {
                if (c.pattern) cairo_pattern_destroy(c.pattern);
                c.pattern = make_pattern(t.surface);
                c.generation = t.generation;
            }
            c.last_frame = frame;
            return c.pattern;
        }
        TintKey key{id, t.generation, rgb};
        auto it = tinted.find(key);
        if (it == tinted.end()) {
            cairo_surface_t* copy = tinted_copy(t.surface, rgb);
            it = tinted.emplace(key, CachedPattern{make_pattern(copy), t.generation, frame}).first;
            cairo_surface_destroy(copy);  // the pattern holds it
        }
        it->second.last_frame = frame;
        return it->second.pattern;
    }

    // Plain patterns are also dropped when the cache no longer has the texture or has another
    // generation of it; tinted copies go by age alone. Unsigned subtraction keeps the age right
    // when the counter wraps.
    void sweep(const TextureCache& cache) {
        for (size_t id = 0; id < plain.size(); ++id) {
            CachedPattern& c = plain[id];
            if (!c.pattern) continue;
            const TextureInfo* t = cache.info(uint32_t(id));
            if (!t || t->generation != c.generation || frame - c.last_frame > kSweepFrames) {
                cairo_pattern_destroy(c.pattern);
                c = {};
            }
        }
        std::erase_if(tinted, [&](auto& kv) {
            if (frame - kv.second.last_frame <= kSweepFrames) return false;
            cairo_pattern_destroy(kv.second.pattern);
            return true;
        });
    }

    ~Impl() {
        for (CachedPattern& c : plain)
            if (c.pattern) cairo_pattern_destroy(c.pattern);
        for (auto& kv : tinted) cairo_pattern_destroy(kv.second.pattern);
    }
};

HeadlessBackend::HeadlessBackend(const HeadlessOptions& options) : impl_(new Impl) {
    scale_ = options.pixel_scale > 0 ? options.pixel_scale : 1.0f;
    // The size is rounded to whole pixels and never below 1. cairo_scale() then uses the rounded
    // size, so the canvas fills the image exactly: a scale of 0.7501 gives 960 pixels and a factor
    // of 0.75.
    width_ = std::max(1, int(std::lround(kCanvasW * scale_)));
    height_ = std::max(1, int(std::lround(kCanvasH * scale_)));
    impl_->filter = options.smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_BILINEAR;
    image_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
    cr_ = cairo_create(image_);
    cairo_scale(cr_, double(width_) / kCanvasW, double(height_) / kCanvasH);
}

HeadlessBackend::~HeadlessBackend() {
    delete impl_;
    cairo_destroy(cr_);
    cairo_surface_destroy(image_);
}

void HeadlessBackend::draw(const DrawList& list, const TextureCache& cache) { draw_items(list, cache, nullptr); }

void HeadlessBackend::draw(const DrawList& list, const TextureCache& cache, const Damage& changed) {
    draw_items(list, cache, &changed);
}

void HeadlessBackend::draw_items(const DrawList& list, const TextureCache& cache, const Damage* changed) {
    cairo_t* cr = cr_;
    Damage cull;  // the clip in canvas pixels, for skipping items
    cairo_save(cr);  // the changed part's clip, for the whole frame
    if (changed) {
        // Whole image pixels, so the clip's edges are sharp and the pixels next to
        // them keep the last frame's values exactly.
        const double sx = double(width_) / kCanvasW, sy = double(height_) / kCanvasH;
        // Rectangles are added under the identity matrix, in image pixels, then the canvas matrix
        // is put back for the items. At scale 1.5 a rectangle at x 3 of width 1 spans 4.5 to 6 and
        // becomes 4 to 6.
        cairo_matrix_t user;
        cairo_get_matrix(cr, &user);
        cairo_identity_matrix(cr);
        for (int i = 0; i < changed->count; ++i) {
            const Rect& r = changed->rects[size_t(i)];
            const double x0 = std::floor(r.x * sx), y0 = std::floor(r.y * sy);
            const double x1 = std::ceil((r.x + r.w) * sx), y1 = std::ceil((r.y + r.h) * sy);
            cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
            // Items are tested against the widened rectangle, since its border pixels are cleared
            // too and an item touching only those must be redrawn.
            cull.rects[size_t(i)] = {float(x0 / sx), float(y0 / sy), float((x1 - x0) / sx), float((y1 - y0) / sy)};
        }
        cull.count = changed->count;
        cairo_clip(cr);
        cairo_set_matrix(cr, &user);
    }
    cairo_save(cr);
    // SOURCE replaces the old pixels within the clip, so translucent items blend over black and
    // not over the last frame. The inner save and restore bring the normal operator back.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    ++impl_->frame;

    for (const DrawItem& item : list.items) {
        uint32_t alpha = item.rgba & 0xff;
        const TextureInfo* t = cache.info(item.texture);
        if (!t || alpha == 0) continue;
        if (changed) {
            const Rect b = item_bounds(item, cache);
            bool inside = false;
            for (int i = 0; i < cull.count && !inside; ++i) inside = overlaps(b, cull.rects[size_t(i)]);
            if (!inside) continue;
        }
        const Affine& a = item.xf;
        float det = a.xx * a.yy - a.xy * a.yx;
        // A singular matrix would put the cairo context in a permanent error state.
        if (!std::isfinite(det) || std::fabs(det) < 1e-9f || !std::isfinite(a.x0) || !std::isfinite(a.y0))
            continue;
        // One or two points, or a range past the end of the list, skip the item; zero points mean
        // the source rectangle is drawn instead.
        bool has_poly = item.poly_count >= 3 && size_t(item.poly_first) + item.poly_count <= list.poly.size();
        if (item.poly_count > 0 && !has_poly) continue;

        cairo_save(cr);
        // Applied before the item's matrix, so this clip is in canvas units; it narrows the
        // changed part's clip.
        if (item.clip >= 0 && size_t(item.clip) < list.clips.size()) {
            const Rect& c = list.clips[size_t(item.clip)];
            cairo_rectangle(cr, c.x, c.y, c.w, c.h);
            cairo_clip(cr);
        }
        cairo_matrix_t m{a.xx, a.yx, a.xy, a.yy, a.x0, a.y0};
        snap_to_pixels(m, scale_);
        cairo_transform(cr, &m);
        // User space is now the texture's own texels, so the same coordinates place the path and
        // pick the texels. A colour of 0xFF8000C0 splits into tint 0xFF8000 and alpha 192.
        cairo_pattern_t* pattern = impl_->pattern(item.texture, *t, item.rgba >> 8);
        // The pattern is cached and shared between items, so both branches below set its extend
        // mode anew.
        cairo_set_source(cr, pattern);
        bool whole = !has_poly && item.src.x <= 0 && item.src.y <= 0 && item.src.x + item.src.w >= float(t->width) &&
                     item.src.y + item.src.h >= float(t->height);
        bool axis_aligned = a.xy == 0 && a.yx == 0;
        if (whole && !axis_aligned) {
            // A turned sprite: painting the unbounded pattern is one composite, where
            // filling its outline would composite every span of the outline apart
            // (measured: about 20 times slower). The texture's own border bounds it.
            cairo_pattern_set_extend(pattern, CAIRO_EXTEND_NONE);
            if (alpha == 255)
                cairo_paint(cr);
            else
                cairo_paint_with_alpha(cr, alpha / 255.0);
            cairo_restore(cr);
            continue;
        }
        // Clamp at the edges like a GPU sampler does; the path bounds the drawn area,
        // and without it an upscaled texture's outer half texel fades out.
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
        if (has_poly) {
            const auto* p = &list.poly[item.poly_first];
            cairo_move_to(cr, p[0][0], p[0][1]);
            for (int i = 1; i < item.poly_count; ++i) cairo_line_to(cr, p[i][0], p[i][1]);
            cairo_close_path(cr);
        } else {
            cairo_rectangle(cr, item.src.x, item.src.y, item.src.w, item.src.h);
        }
        if (alpha == 255) {
            cairo_fill(cr);
        } else {
            // A fill takes no opacity, so the path becomes a clip and the paint inside it carries
            // the alpha; the restore below removes that clip.
            cairo_clip(cr);
            cairo_paint_with_alpha(cr, alpha / 255.0);
        }
        cairo_restore(cr);
    }
    cairo_restore(cr);
    cairo_surface_flush(image_);
    // With a sweep every 120 frames and an age limit of 120, an unused tinted copy lasts 121 to
    // 240 frames.
    if (impl_->frame % kSweepFrames == 0) impl_->sweep(cache);
}

bool HeadlessBackend::write_png(const std::string& path) const {
    cairo_status_t st = cairo_surface_write_to_png(image_, path.c_str());
    if (st != CAIRO_STATUS_SUCCESS) {
        log_error("screenshot " + path + " not written: " + cairo_status_to_string(st));
        return false;
    }
    return true;
}

std::string HeadlessBackend::png_bytes() const {
    std::string out;
    // Without captures the lambda converts to the C callback cairo expects, and the string travels
    // through closure. Output gathered before a failure is cleared below, so callers never get
    // half a PNG.
    auto append = [](void* closure, const unsigned char* data, unsigned int length) -> cairo_status_t {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    };
    if (cairo_surface_write_to_png_stream(image_, append, &out) != CAIRO_STATUS_SUCCESS) {
        log_error("the picture could not be encoded as PNG");
        out.clear();
    }
    return out;
}

uint32_t HeadlessBackend::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const unsigned char* data = cairo_image_surface_get_data(image_);
    uint32_t p = reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(image_))[x];
    uint32_t a = p >> 24;
    if (a == 0) return 0;
    // Undoes the premultiplied alpha with rounding: a channel of 64 at alpha 128 gives (16320 +
    // 64) / 128 = 128. Alpha 0 has returned already, so there is no division by zero.
    auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
    return un(p >> 16 & 0xff) << 24 | un(p >> 8 & 0xff) << 16 | un(p & 0xff) << 8 | a;
}

size_t HeadlessBackend::tinted_copies() const { return impl_->tinted.size(); }

}  // namespace tr::render
