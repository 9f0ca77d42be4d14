// Comparing a frame with the one on the screen, field by field (padding never counts).
#include "render/draw/frame_change.h"

#include <algorithm>
#include <cmath>

#include "render/draw/texture_cache.h"

namespace tr::render {
namespace {

bool same_rect(const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool same_item(const DrawItem& a, const DrawItem& b) {
    return a.texture == b.texture && a.xf.xx == b.xf.xx && a.xf.yx == b.xf.yx && a.xf.xy == b.xf.xy &&
           a.xf.yy == b.xf.yy && a.xf.x0 == b.xf.x0 && a.xf.y0 == b.xf.y0 && same_rect(a.src, b.src) &&
           a.rgba == b.rgba && a.clip == b.clip && a.poly_first == b.poly_first && a.poly_count == b.poly_count;
}

uint32_t generation_of(const TextureCache& textures, uint32_t id) {
    const TextureInfo* t = textures.info(id);
    return t ? t->generation : 0;
}

constexpr Rect kWhole{0, 0, float(kCanvasW), float(kCanvasH)};

void add(Rect& area, const Rect& r) {
    if (r.w <= 0 || r.h <= 0) return;
    if (area.w <= 0) {
        area = r;
        return;
    }
    const float x1 = std::max(area.x + area.w, r.x + r.w), y1 = std::max(area.y + area.h, r.y + r.h);
    area.x = std::min(area.x, r.x);
    area.y = std::min(area.y, r.y);
    area.w = x1 - area.x;
    area.h = y1 - area.y;
}

}  // namespace

Rect item_bounds(const DrawItem& item, const TextureCache& textures) {
    float u0 = item.src.x, v0 = item.src.y, u1 = item.src.x + item.src.w, v1 = item.src.y + item.src.h;
    if (const TextureInfo* t = textures.info(item.texture)) {
        u0 = std::min(u0, 0.f);
        v0 = std::min(v0, 0.f);
        u1 = std::max(u1, float(t->width));
        v1 = std::max(v1, float(t->height));
    }
    const Affine& a = item.xf;
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (float u : {u0, u1})
        for (float v : {v0, v1}) {
            const float x = a.xx * u + a.xy * v + a.x0, y = a.yx * u + a.yy * v + a.y0;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return kWhole;
    return {x0 - 1, y0 - 1, x1 - x0 + 2, y1 - y0 + 2};
}

bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

Rect FrameChange::changed_area(const DrawList& list, const TextureCache& textures) const {
    if (!known_ || list.items.size() != shown_.items.size() || list.clips.size() != shown_.clips.size() ||
        list.poly.size() != shown_.poly.size())
        return kWhole;
    for (size_t i = 0; i < list.clips.size(); ++i)
        if (!same_rect(list.clips[i], shown_.clips[i])) return kWhole;
    for (size_t i = 0; i < list.poly.size(); ++i)
        if (list.poly[i] != shown_.poly[i]) return kWhole;
    Rect area{};
    for (size_t i = 0; i < list.items.size(); ++i)
        if (!same_item(list.items[i], shown_.items[i]) ||
            generation_of(textures, list.items[i].texture) != generations_[i]) {
            add(area, bounds_[i]);
            add(area, item_bounds(list.items[i], textures));
        }
    // Kept inside the canvas (what lies outside is never shown).
    const float x0 = std::max(area.x, 0.f), y0 = std::max(area.y, 0.f);
    const float x1 = std::min(area.x + area.w, float(kCanvasW)), y1 = std::min(area.y + area.h, float(kCanvasH));
    if (area.w <= 0 || x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

void FrameChange::remember(const DrawList& list, const TextureCache& textures) {
    shown_.items.assign(list.items.begin(), list.items.end());
    shown_.clips.assign(list.clips.begin(), list.clips.end());
    shown_.poly.assign(list.poly.begin(), list.poly.end());
    generations_.resize(list.items.size());
    bounds_.resize(list.items.size());
    for (size_t i = 0; i < list.items.size(); ++i) {
        generations_[i] = generation_of(textures, list.items[i].texture);
        bounds_[i] = item_bounds(list.items[i], textures);
    }
    known_ = true;
}

void FrameChange::forget() { known_ = false; }

}  // namespace tr::render
