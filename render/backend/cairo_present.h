#pragma once
// The window's CPU path: the frame is drawn by the cairo backend at the size the
// canvas has in the window and shown through one streaming texture of an SDL
// renderer (SDL's software renderer where there is no graphics hardware), copied
// into the letterbox without scaling.
#include <memory>

#include "render/backend/viewport.h"
#include "render/draw/draw_list.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace tr::render {

class TextureCache;
class HeadlessBackend;
struct Damage;  // render/draw/frame_change.h

class CairoPresenter {
public:
    explicit CairoPresenter(SDL_Renderer* renderer);  // not owned; must outlive this
    ~CairoPresenter();
    CairoPresenter(const CairoPresenter&) = delete;
    CairoPresenter& operator=(const CairoPresenter&) = delete;

    // Draws the list into the streaming texture and copies it to the viewport. With the
    // changed part given only that is drawn and uploaded; the rest of the texture keeps
    // the last frame (a new texture is drawn whole).
    void draw(const DrawList& list, const TextureCache& cache, const CanvasViewport& vp,
              const Damage* changed = nullptr);
    void forget_textures();  // after the renderer lost its textures

private:
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int tex_w_ = 0, tex_h_ = 0;
    std::unique_ptr<HeadlessBackend> canvas_;
    float canvas_scale_ = 0;
};

}  // namespace tr::render
