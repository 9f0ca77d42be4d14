#include "render/draw/frame_change.h"

#include <gtest/gtest.h>

#include "render/draw/texture_cache.h"
#include "render/text/text.h"

namespace tr::render {
namespace {

// A still frame is recognised as the picture on the screen; any change of an item, a
// clip, a fill polygon or the texels behind an unchanged item (a label's new text in
// its own slot) is a new picture, and so is every frame after the screen lost it.
TEST(FrameChange, OnlyAStillFrameOverUnchangedTexelsIsTheSame) {
    TextureCache cache;
    const uint32_t slot = cache.new_text_slot();
    TextStyle style{.text = "Wood 12"};
    cache.text(slot, style);
    DrawList list;
    list.items.push_back({.texture = slot, .src = {0, 0, 40, 20}});
    list.items.push_back({.texture = slot, .xf = {.x0 = 100}, .clip = 0});
    list.clips.push_back({0, 0, 640, 360});

    FrameChange screen;
    EXPECT_TRUE(screen.differs(list, cache)) << "nothing is on the screen yet";
    screen.remember(list, cache);
    EXPECT_FALSE(screen.differs(list, cache));

    struct Case {
        const char* what;
        void (*change)(DrawList&);
    };
    const Case cases[] = {
        {"a moved item", [](DrawList& l) { l.items[1].xf.x0 += 1; }},
        {"a faded item", [](DrawList& l) { l.items[0].rgba = 0xffffff80; }},
        {"a cut fill", [](DrawList& l) { l.items[0].src.w = 20; }},
        {"a new clip", [](DrawList& l) { l.clips[0].h = 100; }},
        {"one more item", [](DrawList& l) { l.items.push_back(l.items[0]); }},
        {"a radial fill", [](DrawList& l) { l.poly.push_back({1, 2}); }},
    };
    for (const Case& c : cases) {
        DrawList changed = list;
        c.change(changed);
        EXPECT_TRUE(screen.differs(changed, cache)) << c.what;
    }

    style.text = "Wood 13";
    cache.text(slot, style);
    EXPECT_TRUE(screen.differs(list, cache)) << "the same slot holds a new text";
    screen.remember(list, cache);
    EXPECT_FALSE(screen.differs(list, cache));
    screen.forget();
    EXPECT_TRUE(screen.differs(list, cache)) << "the window was uncovered";
}

}  // namespace
}  // namespace tr::render
