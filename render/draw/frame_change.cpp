// Comparing a frame with the one on the screen, field by field (padding never counts).
#include "render/draw/frame_change.h"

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

}  // namespace

bool FrameChange::differs(const DrawList& list, const TextureCache& textures) const {
    if (!known_ || list.items.size() != shown_.items.size() || list.clips.size() != shown_.clips.size() ||
        list.poly.size() != shown_.poly.size())
        return true;
    for (size_t i = 0; i < list.clips.size(); ++i)
        if (!same_rect(list.clips[i], shown_.clips[i])) return true;
    for (size_t i = 0; i < list.poly.size(); ++i)
        if (list.poly[i] != shown_.poly[i]) return true;
    for (size_t i = 0; i < list.items.size(); ++i)
        if (!same_item(list.items[i], shown_.items[i]) ||
            generation_of(textures, list.items[i].texture) != generations_[i])
            return true;
    return false;
}

void FrameChange::remember(const DrawList& list, const TextureCache& textures) {
    shown_.items.assign(list.items.begin(), list.items.end());
    shown_.clips.assign(list.clips.begin(), list.clips.end());
    shown_.poly.assign(list.poly.begin(), list.poly.end());
    generations_.resize(list.items.size());
    for (size_t i = 0; i < list.items.size(); ++i) generations_[i] = generation_of(textures, list.items[i].texture);
    known_ = true;
}

void FrameChange::forget() { known_ = false; }

}  // namespace tr::render
