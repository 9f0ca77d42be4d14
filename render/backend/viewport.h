#pragma once
// Where the 1280 x 720 canvas sits in a window's pixels: scaled to fit and centred,
// with black bars on the two longer sides (letterbox or pillarbox).
namespace tr::render {

struct CanvasViewport {
    float x = 0, y = 0;  // output pixel of the canvas's top-left corner
    float scale = 1;     // output pixels per canvas unit
};

CanvasViewport letterbox(int output_w, int output_h);
// An output pixel to the game's canvas coordinates (origin at the centre, y up).
void output_to_canvas(const CanvasViewport& vp, float px, float py, float& cx, float& cy);
// The texel scale textures should be painted at for a viewport scale: rounded up to
// quarter steps so a window drag does not repaint everything each pixel, and kept
// within 0.5 to 4.
float paint_scale_for(float viewport_scale);

}  // namespace tr::render
