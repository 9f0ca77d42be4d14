#pragma once
// Executes a DrawList on an SDL_Renderer: the window's (GPU when there is one) or a
// software renderer drawing into a surface. Textures are uploaded once per (id,
// generation) and freed when the cache lets them go.
#include <cstdint>
#include <memory>

#include "render/backend/viewport.h"
#include "render/draw/draw_list.h"

struct SDL_Renderer;

namespace tr::render {

class TextureCache;

struct SdlDrawStats {
    uint64_t uploads = 0;      // texture uploads so far
    uint32_t resident = 0;     // textures held by the renderer now
    uint32_t draw_calls = 0;   // SDL_RenderGeometry calls of the last frame
};

class SdlDrawer {
public:
    explicit SdlDrawer(SDL_Renderer* renderer);  // not owned; must outlive the drawer
    ~SdlDrawer();
    SdlDrawer(const SdlDrawer&) = delete;
    SdlDrawer& operator=(const SdlDrawer&) = delete;

    // Draws the items over whatever the target holds (the caller clears it).
    void draw(const DrawList& list, const TextureCache& cache, const CanvasViewport& vp);
    void forget_textures();  // after the renderer lost its textures (device reset)
    bool premultiplied() const;  // false where the renderer lacks custom blend modes
    const SdlDrawStats& stats() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tr::render
