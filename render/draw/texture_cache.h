#pragma once
// CPU-side textures of the frame: painted sprites and rendered texts, made once on
// first use and kept. Backends read the cairo image surface of an id (the window
// backend uploads it to the GPU once per generation and keeps its own copy by id).
// Main thread only.
#include <cstdint>
#include <string_view>

typedef struct _cairo_surface cairo_surface_t;

namespace tr::render {

struct TextStyle;  // render/text/text.h
class SpriteDiskCache;  // render/draw/sprite_disk_cache.h

struct TextureInfo {
    cairo_surface_t* surface = nullptr;  // ARGB32, premultiplied; owned by the cache
    int width = 0, height = 0;           // texels
    float units_w = 0, units_h = 0;      // natural size in canvas units (scale 1)
    uint32_t generation = 0;             // new value whenever the texels change; never reused
};

struct TextureCacheStats {
    uint64_t sprite_paints = 0;  // art::paint calls
    double sprite_paint_ms = 0;  // time spent in them
    uint64_t sprite_cache_loads = 0;  // sprites read from the painted-sprite cache instead
    uint64_t text_renders = 0;   // render_text calls
    double text_render_ms = 0;   // time spent in them
    uint64_t text_reuses = 0;    // texts served from the recent-texts memory instead
    uint64_t text_composes = 0;  // number texts composed from cached glyphs
};

class TextureCache {
public:
    explicit TextureCache(float pixel_scale = 1.0f);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Sprite by name ("item37", "GameBG/GameBG0"); an unknown name yields art's
    // placeholder, logged once by the painter. Looking up a known name allocates nothing.
    uint32_t sprite(std::string_view name);
    // The text texture of a label's slot; re-rendered only when the style differs
    // from the slot's last one. Number texts are composed from cached glyphs into
    // the slot's own picture (no layout, no allocation once it is big enough); any
    // other text is laid out once and shared by every slot that shows it again.
    // Returns the slot's texture id (0 for a bad slot).
    uint32_t text(uint32_t slot, const TextStyle& style);
    uint32_t new_text_slot();               // a texture id with no texels yet
    void release_text_slot(uint32_t slot);  // the id may be handed out again
    // A texture made elsewhere (a loaded image, a test pattern): the cache owns the
    // ARGB32 surface from now on. Released with release_text_slot like a text.
    uint32_t adopt(cairo_surface_t* surface, float units_w, float units_h);

    // nullptr for 0, a released id or a slot that has no text yet. The pointer is
    // valid until the next call that creates a texture.
    const TextureInfo* info(uint32_t id) const;
    uint32_t id_limit() const;  // every id is below this (backends size tables by it)

    // Texels per canvas unit. Changing it repaints every texture on its next lookup.
    void set_pixel_scale(float pixel_scale);
    float pixel_scale() const { return pixel_scale_; }
    // Painted sprites are read from and kept in this store between runs (not owned;
    // nullptr = paint every sprite in code). Set it before the first lookup.
    void set_sprite_store(SpriteDiskCache* store) { store_ = store; }
    // Texts are drawn again on their next lookup (after set_text_language).
    void repaint_texts();
    const TextureCacheStats& stats() const;

private:
    struct Impl;
    Impl* impl_;
    float pixel_scale_;
    SpriteDiskCache* store_ = nullptr;
};

}  // namespace tr::render
