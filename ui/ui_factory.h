#pragma once
// Small builders for the widgets every screen uses, so layouts read as a list of
// parts: a sprite, a label, a button with a caption, a pop-up panel with its tweens.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/world.h"
#include "ui/panel_role.h"

namespace tr::ui {

// A label keeps its text inside `box` (placed by its pivot: centred, or starting at
// its position when left-aligned): it wraps at word boundaries when `wrap` is set (or
// `max_width` given, which is the box's width), then shrinks down to `min_size`.
struct LabelOptions {
    float size = 28;
    TextAlign align = TextAlign::Center;
    Color color = kWhite;
    float max_width = 0;  // wraps within this width (the box's width when box.x is 0)
    float outline = 2;
    Vec2 box;             // {0, 0} = free text (floating numbers); 0 on one axis = unbounded that way
    float min_size = 0;   // 0 = half the size
    bool wrap = false;
};

// Box options of a label that must fit `box`: one line, or wrapping at words.
inline LabelOptions fitted(LabelOptions o, Vec2 box, bool wrap = false) {
    o.box = box;
    o.wrap = wrap;
    return o;
}

struct ButtonOptions {
    std::string caption;       // text on the button (already localised), may be empty;
                               // it fits the button (two lines at word boundaries, then shrinks)
    float caption_size = 28;
    std::string icon;          // sprite drawn on the button's left (or centre without caption)
    float icon_scale = 1;
    Vec2 touch_size;           // {0,0} = the sprite's size
};

Sprite* sprite(World& w, Node* parent, std::string_view name, std::string_view sprite_name, Vec2 pos,
               Vec2 size = {}, int depth = 0);
Label* label(World& w, Node* parent, std::string_view name, std::string_view text, Vec2 pos,
             const LabelOptions& o = {}, int depth = 1);
Button* button(World& w, Node* parent, std::string_view name, std::string_view sprite_name, Vec2 pos,
               std::function<void()> on_click, const ButtonOptions& o = {}, int depth = 1);

// A pop-up panel: a modal Panel node at `depth` (hidden) with a framed background, a
// title and a close button when `close` is given (also its default button until the
// dialog names a better one). It carries a scale tween (0.6 -> 1, springy) that the
// panel stack plays when it opens.
struct PanelOptions {
    Vec2 size{640, 420};
    std::string title;                 // localised title text, may be empty
    std::function<void()> close;       // handler of the X button; none = no X
    std::string background = "ui/panel";
    PanelRoleOptions role;             // button bar, banner, refresh (ui/panel_role.h)
};
Panel* popup(World& w, Node* parent, std::string_view name, int depth, const PanelOptions& o);

// The loading page every scene shows on its way to another: a full-screen back that
// takes every touch, the logo, "UI_Loading", the gold bar (filled 0) and the axe that
// rides it. Made hidden at `depth`.
struct LoadingPage {
    Panel* panel = nullptr;
    Label* label = nullptr;
    Sprite* bar = nullptr;
    Sprite* image = nullptr;
};
LoadingPage loading_page(World& w, int depth);

// The warning toast of a scene: a node named "Warning" at `depth` holding a
// Cs_Warning with its message label and its slide and fade tweens, invisible (alpha
// 0) but active so it can start.
Panel* toast_panel(World& w, int depth);

// "ui/panel@640x420" style name of a parametric sprite.
std::string sized(std::string_view base, Vec2 size);

// The localised text of a key through the world's table (the key itself without one).
const std::string& text(World& w, std::string_view key);

}  // namespace tr::ui
