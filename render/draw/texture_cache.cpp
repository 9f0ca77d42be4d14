/*
 * Hands out numeric ids for pictures and keeps the cairo surface behind each one. Sprites are
 * found by name and painted, or read from the disk store, on first lookup. A label text tries
 * three ways in turn: composing from glyphs into the slot's own surface, sharing a picture from
 * the recent-texts ring, then a full render that also feeds the ring. Scale and language changes
 * just mark entries stale, and the repaint waits for the next sprite() or text() call. Whatever
 * changes texels also takes a new generation number, which tells backends to upload again.
 */
#include "render/draw/texture_cache.h"

#include <array>

#include <cairo.h>

#include <cassert>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/art/art.h"
#include "render/draw/sprite_disk_cache.h"
#include "render/text/glyph_cache.h"
#include "render/text/text.h"

namespace tr::render {
namespace {

// Lets the sprite map be searched by string_view without building a std::string.
struct NameHash {
    using is_transparent = void;
    // The map's equal_to<> and the tag above are both needed for find() to take a string_view.
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

enum class Kind : uint8_t { Free, Sprite, Text, Adopted };

struct Entry {
    TextureInfo info;
    Kind kind = Kind::Free;
    bool stale = false;  // painted at an old pixel scale
    bool composed = false;  // texts: the surface is this slot's own, composed from glyphs
    std::string name;    // sprites
    TextStyle style;     // texts: the style the texels show
};

}  // namespace

// Texts rendered before, shared by every slot that shows the same text again: a text
// is laid out once, whichever label shows it later (hit numbers, panel texts that
// come back when a panel reopens). Kept within a count and a texel budget, oldest
// dropped first.
struct RecentText {
    // A quick filter for the search; an equal hash is still confirmed by comparing the styles.
    uint64_t hash = 0;
    TextStyle style;
    cairo_surface_t* surface = nullptr;  // one reference held here
    float units_w = 0, units_h = 0;
    size_t bytes = 0;
};
constexpr size_t kRecentTexts = 512;
constexpr size_t kRecentBytes = size_t(32) << 20;

// The fit fields are left out, so styles differing just there share a hash and are told apart by
// the full comparison in text().
uint64_t style_hash(const TextStyle& s) {
    uint64_t h = std::hash<std::string_view>{}(s.text);
    auto mix = [&h](uint64_t v) { h = (h ^ v) * 0x100000001b3ull; };
    uint32_t bits;
    for (float f : {s.size, s.max_width, s.outline}) {
        std::memcpy(&bits, &f, 4);
        mix(bits);
    }
    mix(s.rgba);
    mix(s.outline_rgba);
    mix(uint64_t(s.align) << 1 | uint64_t(s.bold));
    return h;
}

struct TextureCache::Impl {
    std::vector<Entry> entries;  // id - 1
    std::vector<RecentText> recent = std::vector<RecentText>(kRecentTexts);
    size_t recent_next = 0, recent_bytes = 0;
    GlyphCache glyphs;
    // Works on an empty slot too, since its bytes are 0. The style stays behind, so a null surface
    // is what marks a slot as unused.
    void drop_recent(RecentText& r) {
        if (r.surface) cairo_surface_destroy(r.surface);
        recent_bytes -= r.bytes;
        r.surface = nullptr;
        r.bytes = 0;
        r.hash = 0;
    }
    void forget_recent() {
        for (RecentText& r : recent) {
            drop_recent(r);
            r.style = TextStyle{};
        }
        glyphs.clear();
    }
    // Ids given back by release_text_slot, the latest reused first; sprites keep theirs for the
    // cache's lifetime.
    std::vector<uint32_t> free_ids;
    std::unordered_map<std::string, uint32_t, NameHash, std::equal_to<>> sprites;
    // One counter for all ids, so a reused id can't show a generation a backend saw for its former
    // picture.
    uint32_t generation = 0;
    TextureCacheStats stats;

    Entry* entry(uint32_t id) {
        if (id == 0 || id > entries.size()) return nullptr;
        return &entries[id - 1];
    }
    // May grow entries and so move them: take an Entry reference after this call, never across it.
    uint32_t allocate(Kind kind) {
        uint32_t id;
        if (!free_ids.empty()) {
            id = free_ids.back();
            free_ids.pop_back();
        } else {
            entries.emplace_back();
            id = uint32_t(entries.size());
        }
        entries[id - 1].kind = kind;
        return id;
    }
    // Takes over one reference to s and gives up the one held on the old surface. A shared picture
    // must therefore be passed with a reference of its own.
    void set_surface(Entry& e, cairo_surface_t* s, float units_w, float units_h) {
        if (e.info.surface) cairo_surface_destroy(e.info.surface);
        e.info.surface = s;
        e.info.width = s ? cairo_image_surface_get_width(s) : 0;
        e.info.height = s ? cairo_image_surface_get_height(s) : 0;
        e.info.units_w = units_w;
        e.info.units_h = units_h;
        e.info.generation = ++generation;
        e.stale = false;
    }
    // The disk store is asked and fed just for names the art knows, so a placeholder is never kept
    // between runs. A picture loaded from disk returns early and is not written back.
    void paint_sprite(Entry& e, float scale, SpriteDiskCache* store) {
        bool known = art::is_known(e.name);
        if (store && known) {
            float uw = 0, uh = 0;
            if (cairo_surface_t* kept = store->load(e.name, scale, uw, uh)) {
                set_surface(e, kept, uw, uh);
                ++stats.sprite_cache_loads;
                return;
            }
        }
        // Unknown names get a natural size of 64 by 64 units.
        art::SpriteSize size = art::size_of(e.name).value_or(art::SpriteSize{64, 64});
        auto t0 = std::chrono::steady_clock::now();
        set_surface(e, art::paint(e.name, scale), float(size.w), float(size.h));
        stats.sprite_paint_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        ++stats.sprite_paints;
        if (store && known && e.info.surface) store->store(e.name, scale, e.info.surface, e.info.units_w, e.info.units_h);
    }
};

// The negated form of this test matters: zero, negative and NaN scales all become 1.
TextureCache::TextureCache(float pixel_scale) : impl_(new Impl), pixel_scale_(pixel_scale > 0 ? pixel_scale : 1) {}

// A shared text is referenced by the ring and by its slots; both sides let go here, and the last
// one frees it.
TextureCache::~TextureCache() {
    impl_->forget_recent();
    for (Entry& e : impl_->entries)
        if (e.info.surface) cairo_surface_destroy(e.info.surface);
    delete impl_;
}

uint32_t TextureCache::sprite(std::string_view name) {
    auto it = impl_->sprites.find(name);
    if (it != impl_->sprites.end()) {
        Entry& e = impl_->entries[it->second - 1];
        // Repainted in place, so ids held by callers stay valid across a scale change.
        if (e.stale) impl_->paint_sprite(e, pixel_scale_, store_);
        return it->second;
    }
    uint32_t id = impl_->allocate(Kind::Sprite);
    Entry& e = impl_->entries[id - 1];
    e.name.assign(name);
    impl_->sprites.emplace(e.name, id);
    impl_->paint_sprite(e, pixel_scale_, store_);
    return id;
}

uint32_t TextureCache::new_text_slot() {
    uint32_t id = impl_->allocate(Kind::Text);
    Entry& e = impl_->entries[id - 1];
    // A reused id must not show its former owner's style or size.
    e.style = TextStyle{};
    e.info = TextureInfo{};
    e.composed = false;
    return id;
}

uint32_t TextureCache::text(uint32_t slot, const TextStyle& style) {
    Entry* e = impl_->entry(slot);
    assert(e && e->kind == Kind::Text && "text() needs a slot from new_text_slot()");
    // With asserts compiled out, a bad slot ends here with 0.
    if (!e || e->kind != Kind::Text) return 0;
    if (e->info.surface && !e->stale && e->style == style) return slot;
    e->style = style;  // assigned in place: the slot's string keeps its buffer

    // Number labels: composed from cached glyphs into the slot's own picture.
    cairo_surface_t* own = e->composed ? e->info.surface : nullptr;
    // Just a composed surface may be drawn over. One from the ring may be showing in other slots,
    // and drawing into it would change their text too.
    cairo_surface_t* target = own;
    ComposedText composed;
    if (impl_->glyphs.compose(style, pixel_scale_, target, composed)) {
        // The old picture was missing or too small, so compose() made a new one; set_surface frees
        // the old.
        if (target != own) {
            impl_->set_surface(*e, target, 0, 0);
        } else {
            // Same surface with new texels: without a new generation a backend would go on showing
            // the old number.
            e->info.generation = ++impl_->generation;
            e->stale = false;
        }
        // The surface is rounded up in size, so the used part is recorded instead. A 70 by 30 text
        // sits in a 128 by 32 surface; at scale 2 its width is 35 units.
        e->info.width = composed.width;
        e->info.height = composed.height;
        e->info.units_w = float(composed.width) / pixel_scale_;
        e->info.units_h = float(composed.height) / pixel_scale_;
        e->composed = true;
        ++impl_->stats.text_composes;
        return slot;
    }
    // The surface set below may be shared, so the next number text must start one of its own.
    e->composed = false;

    uint64_t hash = style_hash(style);
    for (RecentText& r : impl_->recent) {
        if (r.surface && r.hash == hash && r.style == style) {
            impl_->set_surface(*e, cairo_surface_reference(r.surface), r.units_w, r.units_h);
            ++impl_->stats.text_reuses;
            return slot;
        }
    }
    TextMetrics m;
    auto t0 = std::chrono::steady_clock::now();
    cairo_surface_t* s = render_text(style, pixel_scale_, m);
    impl_->stats.text_render_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    impl_->set_surface(*e, s, m.units_w, m.units_h);
    ++impl_->stats.text_renders;

    size_t bytes = size_t(cairo_image_surface_get_stride(s)) * size_t(cairo_image_surface_get_height(s));
    // The limit is 4 MiB, an eighth of the budget; the slot still keeps its picture.
    if (bytes > kRecentBytes / 8) return slot;  // a huge text is not worth keeping twice
    auto& recent = impl_->recent;
    // recent_next is the oldest place in the ring. It is emptied first, then the following ones,
    // oldest first, until the new text fits the budget.
    impl_->drop_recent(recent[impl_->recent_next]);
    for (size_t i = 1; impl_->recent_bytes + bytes > kRecentBytes && i < recent.size(); ++i)
        impl_->drop_recent(recent[(impl_->recent_next + i) % recent.size()]);
    RecentText& r = recent[impl_->recent_next];
    impl_->recent_next = (impl_->recent_next + 1) % recent.size();
    r.hash = hash;
    r.style = style;
    // A second reference, so the ring and the slot can drop the picture independently.
    r.surface = cairo_surface_reference(s);
    r.units_w = m.units_w;
    r.units_h = m.units_h;
    r.bytes = bytes;
    impl_->recent_bytes += bytes;
    return slot;
}

// The caller's reference passes to the cache, so the caller must not destroy the surface.
uint32_t TextureCache::adopt(cairo_surface_t* surface, float units_w, float units_h) {
    assert(surface && cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32 && "adopt() takes ARGB32 images");
    uint32_t id = impl_->allocate(Kind::Adopted);
    impl_->set_surface(impl_->entries[id - 1], surface, units_w, units_h);
    return id;
}

void TextureCache::release_text_slot(uint32_t slot) {
    Entry* e = impl_->entry(slot);
    // Sprites are refused: their ids stay in the name map, which would then point at another
    // picture.
    if (!e || (e->kind != Kind::Text && e->kind != Kind::Adopted)) return;
    impl_->set_surface(*e, nullptr, 0, 0);
    e->kind = Kind::Free;
    e->composed = false;
    e->style.text.clear();
    e->style.text.shrink_to_fit();
    impl_->free_ids.push_back(slot);
}

const TextureInfo* TextureCache::info(uint32_t id) const {
    Entry* e = impl_->entry(id);
    if (!e || e->kind == Kind::Free || !e->info.surface) return nullptr;
    return &e->info;
}

uint32_t TextureCache::id_limit() const { return uint32_t(impl_->entries.size()) + 1; }

void TextureCache::set_pixel_scale(float pixel_scale) {
    if (!(pixel_scale > 0) || pixel_scale == pixel_scale_) return;
    pixel_scale_ = pixel_scale;
    // Ring entries don't record their scale, so old ones would match and come back at the wrong
    // size.
    impl_->forget_recent();
    // Adopted pictures are left alone, as there is nothing here to repaint them from. Until its
    // next lookup, info() still returns a stale entry's old picture.
    for (Entry& e : impl_->entries)
        if (e.kind == Kind::Sprite || e.kind == Kind::Text) e.stale = true;
}

// The styles themselves don't change, so without the stale mark text() would return early with the
// old picture.
void TextureCache::repaint_texts() {
    impl_->forget_recent();
    for (Entry& e : impl_->entries)
        if (e.kind == Kind::Text) e.stale = true;
}

const TextureCacheStats& TextureCache::stats() const { return impl_->stats; }

}  // namespace tr::render
