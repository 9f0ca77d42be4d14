/*
 * Turns a DrawList into batched SDL_RenderGeometry calls. Each item gets its texture, uploaded if
 * missing or outdated, and its corners are mapped from texels to output pixels. Neighbouring items
 * with the same texture and clip share a batch, which is flushed as soon as either changes, so the
 * list's drawing order is kept. Textures stay resident between frames, indexed by id. Whether the
 * renderer takes premultiplied texels is settled when the first texture is made, and the uploads,
 * the blend mode and the vertex colours all depend on that one answer.
 */
#include "render/backend/sdl_draw.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/util/log.h"
#include "render/draw/texture_cache.h"

namespace tr::render {
namespace {

// One slot per texture id. A null texture marks an empty slot; `generation` is the cache's
// generation at the last upload.
struct Resident {
    SDL_Texture* texture = nullptr;
    uint32_t generation = 0;
    int w = 0, h = 0;
};

// The source is added as it is and the target is scaled by 1 - alpha, because the texels have
// already been multiplied by their alpha.
SDL_BlendMode premultiplied_blend() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// Texels to output pixels. A texture shown one texel to one pixel is put on whole
// pixels so that it stays sharp, as the headless backend does.
Affine to_output(const Affine& a, const CanvasViewport& vp) {
    float s = vp.scale;
    // The linear part and the origin are scaled, then the bar offset is added: at scale 1.5 with a
    // 160 pixel bar, an x0 of 100 lands on 310.
    Affine o{a.xx * s, a.yx * s, a.xy * s, a.yy * s, vp.x + a.x0 * s, vp.y + a.y0 * s};
    constexpr float kTolerance = 1e-3f;
    // Only unrotated items at a scale of about 1 are snapped, so an origin of 10.4 becomes 10.
    // Rounding a scaled or turning item would make it move in jumps.
    if (o.xy == 0 && o.yx == 0 && std::fabs(o.xx - 1) < kTolerance && std::fabs(o.yy - 1) < kTolerance) {
        o.xx = o.yy = 1;
        o.x0 = std::round(o.x0);
        o.y0 = std::round(o.y0);
    }
    return o;
}

}  // namespace

struct SdlDrawer::Impl {
    SDL_Renderer* renderer;
    std::vector<Resident> resident;  // by texture id
    // Cairo's texels are premultiplied; renderers without custom blend modes (SDL's
    // software one) get straight-alpha copies and the ordinary blend instead.
    int premult = -1;  // -1 = not probed yet
    std::vector<uint32_t> straight;  // scratch for straight-alpha uploads
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    SdlDrawStats stats;

    explicit Impl(SDL_Renderer* r) : renderer(r) {}

    // Clearing the slot makes a second call do nothing, which keeps the resident count right.
    void release(Resident& r) {
        if (r.texture) {
            SDL_DestroyTexture(r.texture);
            --stats.resident;
        }
        r = {};
    }

    // A matching generation returns the texture at once. A new generation of the same size is
    // uploaded into the existing texture, and a new size needs a new one. On failure the slot
    // stays empty, so the next draw tries again.
    SDL_Texture* texture_for(uint32_t id, const TextureInfo& t) {
        // Grown before the reference is taken, since resizing can move the slots.
        if (id >= resident.size()) resident.resize(id + 1);
        Resident& r = resident[id];
        if (r.texture && r.generation == t.generation) return r.texture;
        if (r.texture && (r.w != t.width || r.h != t.height)) release(r);
        if (!r.texture) {
            r.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                          t.width, t.height);
            if (!r.texture) {
                Log::once(LogLevel::Error, "sdl:texture",
                          std::string("texture upload failed: ") + SDL_GetError());
                return nullptr;
            }
            ++stats.resident;
            r.w = t.width;
            r.h = t.height;
            // SDL returns non-zero for a blend mode the renderer cannot do, so the first texture
            // doubles as the probe.
            if (premult < 0) premult = SDL_SetTextureBlendMode(r.texture, premultiplied_blend()) == 0;
            if (premult)
                SDL_SetTextureBlendMode(r.texture, premultiplied_blend());
            else
                SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(r.texture, SDL_ScaleModeLinear);
        }
        upload(r.texture, t);
        r.generation = t.generation;
        ++stats.uploads;
        return r.texture;
    }

    void upload(SDL_Texture* tex, const TextureInfo& t) {
        // Cairo must finish pending drawing before its pixels are read directly.
        cairo_surface_flush(t.surface);
        const unsigned char* data = cairo_image_surface_get_data(t.surface);
        int stride = cairo_image_surface_get_stride(t.surface);
        // Cairo's ARGB32 and SDL's ARGB8888 are both native 32-bit words with alpha on top, so the
        // rows can go over unchanged with cairo's stride.
        if (premult) {
            SDL_UpdateTexture(tex, nullptr, data, stride);
            return;
        }
        straight.resize(size_t(t.width) * size_t(t.height));
        for (int y = 0; y < t.height; ++y) {
            auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
            uint32_t* out = &straight[size_t(y) * size_t(t.width)];
            for (int x = 0; x < t.width; ++x) {
                uint32_t p = row[x], a = p >> 24;
                // Opaque texels are the same in both forms, and alpha 0 must not reach the
                // division below.
                if (a == 0 || a == 255) {
                    out[x] = a ? p : 0;
                    continue;
                }
                // Divides by alpha with rounding: 64 at alpha 128 gives (16320 + 64) / 128 = 128.
                // The cap keeps a channel larger than its alpha from spilling into the next one.
                auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
                out[x] = a << 24 | un(p >> 16 & 0xff) << 16 | un(p >> 8 & 0xff) << 8 | un(p & 0xff);
            }
        }
        SDL_UpdateTexture(tex, nullptr, straight.data(), t.width * 4);
    }

    // Every return leaves the batch empty, so the next one starts again at vertex 0.
    void flush(SDL_Texture* tex, int clip, const DrawList& list, const CanvasViewport& vp) {
        if (indices.empty()) return;
        // Everything is cut to the canvas, so the letterbox bars stay black, and to
        // the item's own clip rectangle if it has one.
        float x0 = 0, y0 = 0, x1 = kCanvasW, y1 = kCanvasH;
        if (clip >= 0) {
            const Rect& c = list.clips[size_t(clip)];
            x0 = std::max(x0, c.x);
            y0 = std::max(y0, c.y);
            x1 = std::min(x1, c.x + c.w);
            y1 = std::min(y1, c.y + c.h);
        }
        // Edges are rounded rather than widths, so two clips that meet at one canvas coordinate
        // also meet on one pixel.
        int px0 = int(std::lround(vp.x + x0 * vp.scale)), py0 = int(std::lround(vp.y + y0 * vp.scale));
        int px1 = int(std::lround(vp.x + x1 * vp.scale)), py1 = int(std::lround(vp.y + y1 * vp.scale));
        SDL_Rect r{px0, py0, std::max(0, px1 - px0), std::max(0, py1 - py0)};
        if (r.w == 0 || r.h == 0) {  // SDL reads an empty rectangle as "no clip"
            vertices.clear();
            indices.clear();
            return;
        }
        SDL_RenderSetClipRect(renderer, &r);
        SDL_RenderGeometry(renderer, tex, vertices.data(), int(vertices.size()), indices.data(),
                           int(indices.size()));
        ++stats.draw_calls;
        vertices.clear();
        indices.clear();
    }

    // `a` maps texels to output pixels.
    void add_vertex(const Affine& a, float u, float v, const TextureInfo& t, SDL_Color colour) {
        // Positions are output pixels, while texture coordinates are fractions of the texture's
        // size.
        vertices.push_back({{a.xx * u + a.xy * v + a.x0, a.yx * u + a.yy * v + a.y0}, colour,
                            {u / float(t.width), v / float(t.height)}});
    }
};

SdlDrawer::SdlDrawer(SDL_Renderer* renderer) : impl_(std::make_unique<Impl>(renderer)) {}

SdlDrawer::~SdlDrawer() {
    for (Resident& r : impl_->resident) impl_->release(r);
}

void SdlDrawer::draw(const DrawList& list, const TextureCache& cache, const CanvasViewport& vp) {
    Impl& d = *impl_;
    // Counted per frame, unlike the uploads, which add up over the drawer's life.
    d.stats.draw_calls = 0;
    SDL_Texture* batch_tex = nullptr;
    int batch_clip = -1;

    for (const DrawItem& item : list.items) {
        uint32_t alpha = item.rgba & 0xff;
        const TextureInfo* t = cache.info(item.texture);
        if (!t || alpha == 0) continue;
        bool has_poly = item.poly_count >= 3 && size_t(item.poly_first) + item.poly_count <= list.poly.size();
        // A polygon with fewer than three points or outside the list is dropped, not drawn as its
        // full rectangle.
        if (item.poly_count > 0 && !has_poly) continue;
        // An index outside the list means no clip of its own.
        int clip = item.clip >= 0 && size_t(item.clip) < list.clips.size() ? item.clip : -1;
        SDL_Texture* tex = d.texture_for(item.texture, *t);
        if (!tex) continue;
        if (tex != batch_tex || clip != batch_clip) {
            // The old batch goes out under its own texture and clip before they are replaced. For
            // the first item nothing is pending and flush returns at once.
            d.flush(batch_tex, batch_clip, list, vp);
            batch_tex = tex;
            batch_clip = clip;
        }

        uint32_t r = item.rgba >> 24, g = item.rgba >> 16 & 0xff, b = item.rgba >> 8 & 0xff;
        // The vertex colour multiplies the texel, so it has to be premultiplied too: red 200 at
        // alpha 128 becomes (25600 + 127) / 255 = 100.
        if (d.premult) {
            r = (r * alpha + 127) / 255;
            g = (g * alpha + 127) / 255;
            b = (b * alpha + 127) / 255;
        }
        SDL_Color colour{Uint8(r), Uint8(g), Uint8(b), Uint8(alpha)};
        // Indices count from the start of the batch, not of the item.
        int base = int(d.vertices.size());
        Affine xf = to_output(item.xf, vp);
        if (has_poly) {
            // Radial fills are fans around their first point (the pivot of the fill).
            const auto* p = &list.poly[item.poly_first];
            for (int i = 0; i < item.poly_count; ++i) d.add_vertex(xf, p[i][0], p[i][1], *t, colour);
            // n points give n - 2 triangles; five give (0,1,2), (0,2,3) and (0,3,4).
            for (int i = 1; i + 1 < item.poly_count; ++i) d.indices.insert(d.indices.end(), {base, base + i, base + i + 1});
        } else {
            const Rect& s = item.src;
            d.add_vertex(xf, s.x, s.y, *t, colour);
            d.add_vertex(xf, s.x + s.w, s.y, *t, colour);
            d.add_vertex(xf, s.x + s.w, s.y + s.h, *t, colour);
            d.add_vertex(xf, s.x, s.y + s.h, *t, colour);
            d.indices.insert(d.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
    // No later item is left to push out the last batch.
    d.flush(batch_tex, batch_clip, list, vp);
    SDL_RenderSetClipRect(d.renderer, nullptr);

    // Textures whose id the cache let go (released labels) are freed at once.
    for (uint32_t id = 0; id < d.resident.size(); ++id)
        if (d.resident[id].texture && !cache.info(id)) d.release(d.resident[id]);
}

// The next draw uploads again whatever it needs.
void SdlDrawer::forget_textures() {
    for (Resident& r : impl_->resident) impl_->release(r);
}

// Also true before the first texture has settled the question.
bool SdlDrawer::premultiplied() const { return impl_->premult != 0; }
const SdlDrawStats& SdlDrawer::stats() const { return impl_->stats; }

}  // namespace tr::render
