#include <gtest/gtest.h>

#include "render/backend/viewport.h"

namespace tr::render {
namespace {

TEST(Viewport, LetterboxFitsAndCentresTheCanvas) {
    struct Case {
        int w, h;
        CanvasViewport want;
    } cases[] = {
        {1280, 720, {0, 0, 1}},
        {2560, 1440, {0, 0, 2}},
        {1280, 1024, {0, 152, 1}},     // taller window: bars above and below
        {2000, 720, {360, 0, 1}},      // wider window: bars left and right
        {640, 360, {0, 0, 0.5f}},
    };
    for (const Case& c : cases) {
        CanvasViewport vp = letterbox(c.w, c.h);
        EXPECT_FLOAT_EQ(vp.x, c.want.x) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(vp.y, c.want.y) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(vp.scale, c.want.scale) << c.w << "x" << c.h;
    }
    EXPECT_FLOAT_EQ(letterbox(0, 0).scale, 1);  // a minimised window
}

TEST(Viewport, OutputPixelsMapToCentredYUpCanvas) {
    CanvasViewport vp = letterbox(2560, 1600);  // scale 2, bars of 80 px above and below
    float x = 0, y = 0;
    output_to_canvas(vp, 1280, 800, x, y);
    EXPECT_FLOAT_EQ(x, 0);
    EXPECT_FLOAT_EQ(y, 0);
    output_to_canvas(vp, 0, 80, x, y);
    EXPECT_FLOAT_EQ(x, -640);
    EXPECT_FLOAT_EQ(y, 360);
    output_to_canvas(vp, 2560, 1520, x, y);
    EXPECT_FLOAT_EQ(x, 640);
    EXPECT_FLOAT_EQ(y, -360);
    output_to_canvas(vp, 100, 0, x, y);  // on the bar: outside the canvas, not clamped
    EXPECT_GT(y, 360);
}

TEST(Viewport, PaintScaleSnapsUpToQuarters) {
    EXPECT_FLOAT_EQ(paint_scale_for(1), 1);
    EXPECT_FLOAT_EQ(paint_scale_for(1.1f), 1.25f);
    EXPECT_FLOAT_EQ(paint_scale_for(2), 2);
    EXPECT_FLOAT_EQ(paint_scale_for(0.1f), 0.5f);
    EXPECT_FLOAT_EQ(paint_scale_for(9), 4);
    EXPECT_FLOAT_EQ(paint_scale_for(0), 1);
}

}  // namespace
}  // namespace tr::render
