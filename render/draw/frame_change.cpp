// Comparing a frame with the one on the screen, field by field (padding never counts).
#include "render/draw/frame_change.h"

#include <algorithm>
#include <cmath>

#include "render/draw/texture_cache.h"

namespace tr::render {
namespace {

bool same_rect(const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

uint32_t generation_of(const TextureCache& textures, uint32_t id) {
    const TextureInfo* t = textures.info(id);
    return t ? t->generation : 0;
}

constexpr Rect kWhole{0, 0, float(kCanvasW), float(kCanvasH)};

Rect merged(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

// Rectangles this close are cheaper drawn as one than as two.
constexpr float kNear = 16;

bool near(const Rect& a, const Rect& b) {
    return a.x - kNear < b.x + b.w && b.x - kNear < a.x + a.w && a.y - kNear < b.y + b.h && b.y - kNear < a.y + a.h;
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

void Damage::add(Rect r) {
    const float x0 = std::max(r.x, 0.f), y0 = std::max(r.y, 0.f);
    const float x1 = std::min(r.x + r.w, float(kCanvasW)), y1 = std::min(r.y + r.h, float(kCanvasH));
    if (!(x1 > x0) || !(y1 > y0)) return;  // empty, outside the canvas, or not a number
    r = {x0, y0, x1 - x0, y1 - y0};
    int into = -1;
    for (int i = 0; i < count && into < 0; ++i)
        if (near(rects[size_t(i)], r)) into = i;
    if (into < 0 && count < kMax) {
        rects[size_t(count++)] = r;
        return;
    }
    if (into < 0) {  // full: the rectangle that grows least takes it
        float best = INFINITY;
        for (int i = 0; i < count; ++i) {
            const Rect m = merged(rects[size_t(i)], r);
            const float growth = m.w * m.h - rects[size_t(i)].w * rects[size_t(i)].h;
            if (growth < best) {
                best = growth;
                into = i;
            }
        }
    }
    rects[size_t(into)] = merged(rects[size_t(into)], r);
    // The grown rectangle may now reach others: merge until none is near another.
    for (bool again = true; again;) {
        again = false;
        for (int i = 0; i < count && !again; ++i)
            for (int j = i + 1; j < count && !again; ++j)
                if (near(rects[size_t(i)], rects[size_t(j)])) {
                    rects[size_t(i)] = merged(rects[size_t(i)], rects[size_t(j)]);
                    rects[size_t(j)] = rects[size_t(--count)];
                    again = true;
                }
    }
}

float Damage::area() const {
    float a = 0;
    for (int i = 0; i < count; ++i) a += rects[size_t(i)].w * rects[size_t(i)].h;
    return a;
}

// Item i of `now` shows what item j of the shown list showed: the same fields, the
// same clip rectangle and fill polygon by value (their places in the lists may move),
// over unchanged texels.
bool FrameChange::same_as_shown(const DrawList& now, size_t i, size_t j, const TextureCache& textures) const {
    const DrawItem& a = now.items[i];
    const DrawItem& b = shown_.items[j];
    if (a.texture != b.texture || a.xf.xx != b.xf.xx || a.xf.yx != b.xf.yx || a.xf.xy != b.xf.xy ||
        a.xf.yy != b.xf.yy || a.xf.x0 != b.xf.x0 || a.xf.y0 != b.xf.y0 || !same_rect(a.src, b.src) ||
        a.rgba != b.rgba || a.poly_count != b.poly_count || (a.clip < 0) != (b.clip < 0))
        return false;
    if (a.clip >= 0) {
        if (size_t(a.clip) >= now.clips.size() || size_t(b.clip) >= shown_.clips.size() ||
            !same_rect(now.clips[size_t(a.clip)], shown_.clips[size_t(b.clip)]))
            return false;
    }
    if (a.poly_count > 0) {
        if (size_t(a.poly_first) + a.poly_count > now.poly.size() ||
            size_t(b.poly_first) + b.poly_count > shown_.poly.size())
            return false;
        for (size_t k = 0; k < a.poly_count; ++k)
            if (now.poly[a.poly_first + k] != shown_.poly[b.poly_first + k]) return false;
    }
    return generation_of(textures, a.texture) == generations_[j];
}

Damage FrameChange::changed(const DrawList& list, const TextureCache& textures) const {
    Damage d;
    if (!known_) {
        d.add(kWhole);
        return d;
    }
    // Items that came, went or changed lie between an unchanged start and an unchanged
    // end of the list; every pixel outside their places (old and new) is covered by the
    // same items in the same order as before.
    const size_t n = list.items.size(), m = shown_.items.size();
    size_t head = 0;
    while (head < n && head < m && same_as_shown(list, head, head, textures)) ++head;
    size_t tail = 0;
    while (tail < n - head && tail < m - head && same_as_shown(list, n - 1 - tail, m - 1 - tail, textures)) ++tail;
    for (size_t j = head; j < m - tail; ++j) d.add(bounds_[j]);
    for (size_t i = head; i < n - tail; ++i) d.add(item_bounds(list.items[i], textures));
    return d;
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
