/*
 * Shows a frame by having a HeadlessBackend paint the draw list into an image, copying the texels
 * into a streaming texture and letting the renderer copy that into the letterbox. The canvas
 * decides the texture's size, so draw() settles the canvas first. Image and texture both keep the
 * previous frame, which is what lets a later call touch the changed part alone.
 */
#include "render/backend/cairo_present.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/util/log.h"
#include "render/backend/headless_backend.h"
#include "render/draw/frame_change.h"

namespace tr::render {

CairoPresenter::CairoPresenter(SDL_Renderer* renderer) : renderer_(renderer) {}

CairoPresenter::~CairoPresenter() {
    if (texture_) SDL_DestroyTexture(texture_);
}

// A null texture_ makes the next draw() create one and upload the whole picture; canvas_ stays,
// since its image is in main memory.
void CairoPresenter::forget_textures() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
}

void CairoPresenter::draw(const DrawList& list, const TextureCache& cache, const CanvasViewport& vp,
                          const Damage* changed) {
    if (!(vp.scale > 0)) return;
    // The picture is remade only when the window's size changes the canvas scale.
    if (!canvas_ || canvas_scale_ != vp.scale) {
        canvas_ = std::make_unique<HeadlessBackend>(HeadlessOptions{.pixel_scale = vp.scale});
        canvas_scale_ = vp.scale;
        // A new canvas holds no previous frame, so a partial draw would leave the rest of it
        // blank.
        changed = nullptr;
    }
    int w = canvas_->width(), h = canvas_->height();
    if (!texture_ || tex_w_ != w || tex_h_ != h) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        tex_w_ = w;
        tex_h_ = h;
        if (!texture_) {
            Log::once(LogLevel::Error, "cairo:texture", std::string("frame texture not created: ") + SDL_GetError());
            return;
        }
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        changed = nullptr;
    }
    if (changed && changed->empty()) changed = nullptr;  // nothing said: draw it all
    if (changed)
        canvas_->draw(list, cache, *changed);
    else
        canvas_->draw(list, cache);

    // The picture is opaque, so its premultiplied texels are the straight ones. Each
    // changed rectangle goes up in texture pixels, widened to whole pixels as the
    // canvas clips it.
    cairo_surface_t* image = canvas_->image();
    cairo_surface_flush(image);
    const unsigned char* src = cairo_image_surface_get_data(image);
    const int src_stride = cairo_image_surface_get_stride(image);
    // Copies one rectangle row by row, because the texture's pitch and the image's stride may
    // differ. Both formats keep a texel as a 32-bit ARGB word, so no conversion is needed.
    auto upload = [&](const SDL_Rect& part) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture_, &part, &pixels, &pitch) != 0) return;
        for (int y = 0; y < part.h; ++y)
            std::memcpy(static_cast<unsigned char*>(pixels) + size_t(y) * size_t(pitch),
                        src + size_t(part.y + y) * size_t(src_stride) + size_t(part.x) * 4, size_t(part.w) * 4);
        SDL_UnlockTexture(texture_);
    };
    if (!changed) {
        upload({0, 0, w, h});
    } else {
        const double sx = double(w) / kCanvasW, sy = double(h) / kCanvasH;
        for (int i = 0; i < changed->count; ++i) {
            const Rect& r = changed->rects[size_t(i)];
            // At 1600 pixels wide sx is 1.25, so a rectangle at x 10 of width 5 covers 12.5 to
            // 18.75 and uploads columns 12 to 18.
            const int x0 = std::max(0, int(std::floor(r.x * sx))), y0 = std::max(0, int(std::floor(r.y * sy)));
            const int x1 = std::min(w, int(std::ceil((r.x + r.w) * sx))), y1 = std::min(h, int(std::ceil((r.y + r.h) * sy)));
            if (x1 > x0 && y1 > y0) upload({x0, y0, x1 - x0, y1 - y0});
        }
    }
    SDL_Rect dst{int(std::lround(vp.x)), int(std::lround(vp.y)), w, h};
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
}

}  // namespace tr::render
