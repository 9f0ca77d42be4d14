#pragma once
// Small builders for the widgets every screen uses, so layouts read as a list of
// parts: a sprite, a label, a button with a caption, a pop-up panel with its tweens.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/world.h"
#include "ui/panel_role.h"

namespace tr::ui {

struct LabelOptions {
    float size = 28;
    TextAlign align = TextAlign::Center;
    Color color = kWhite;
    float max_width = 0;
    float outline = 2;
};

struct ButtonOptions {
    std::string caption;       // text on the button (already localised), may be empty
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

// A pop-up panel: a Panel node at `depth` (hidden) with a framed background, a title
// and a close button when `close` is given. It carries a scale tween (0.6 -> 1,
// springy) that the panel stack plays when it opens.
struct PanelOptions {
    Vec2 size{640, 420};
    std::string title;                 // localised title text, may be empty
    std::function<void()> close;       // handler of the X button; none = no X
    std::string background = "ui/panel";
    PanelRoleOptions role;             // button bar, banner, refresh (ui/panel_role.h)
};
Panel* popup(World& w, Node* parent, std::string_view name, int depth, const PanelOptions& o);

// "ui/panel@640x420" style name of a parametric sprite.
std::string sized(std::string_view base, Vec2 size);

// The localised text of a key through the world's table (the key itself without one).
const std::string& text(World& w, std::string_view key);

}  // namespace tr::ui
