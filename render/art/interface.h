#pragma once
// The interface pieces: panels, buttons, gauges and tabs drawn at any size, plus the
// fixed icons, badges, switches, the title art and the desktop icon. The family itself
// is `interface_family()` in art.h.
//
// Sized pieces are named "<base>@<W>x<H>" with W and H in canvas units, each a plain
// decimal in kPieceMinUnits..kPieceMaxUnits without sign or leading zero, e.g.
// "ui/button_green@220x84". The picture is exactly W x H, so the game asks for the size
// it lays out instead of stretching a fixed picture. Bases: "ui/panel", "ui/panel_dark"
// (translucent), "ui/card", "ui/button_{green,orange,blue,red,grey,purple}" (grey is the
// disabled look), "ui/bar_bg", "ui/bar_fill_{green,gold,blue,red}" (gauge fills, full
// width so a horizontal fill amount cuts them right), "ui/white" (opaque white for
// tinting), "ui/frame" (selection ring, clear inside), "ui/tab", "ui/tab_active" (open
// at the bottom so they join the panel under them).
//
// Fixed sprites (64 x 64 icons unless noted): "icon/<name>" for the currencies, boosts,
// menus and toggles ("icon/plus" 48, "icon/close" 56), "ui/badge" 36, "ui/new" 48,
// "ui/gauge_frame" 520 x 56 (clear inside), "ui/level_plate" 140 x 48,
// "ui/lucky_bubble" and "ui/lucky_ring" 110, "ui/toast" 600 x 80, "ui/loading_axe" 80,
// "ui/logo" 720 x 260, "app_icon" 512, "skill_on"/"skill_off" 96 x 44,
// "Btn_Simple_Hide" (closed eye: hides the interface) and "Btn_Simple_Show" (open eye)
// 64, "ui/shadow" 200 x 60, "ui/sparkle" 48, "ui/coin_burst" 96. The full list is
// `interface_family().list()`.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "render/art/art.h"

namespace tr::art {

inline constexpr int kPieceMinUnits = 4;
inline constexpr int kPieceMaxUnits = 2048;

struct PieceName {
    std::string_view base;  // "ui/panel", "ui/button_green", … (points into the name)
    SpriteSize size;
};

// The sized piece a name asks for; nothing when the base is not a sized piece or the
// "@WxH" suffix is missing, malformed or out of range.
std::optional<PieceName> parse_piece_name(std::string_view name);
std::string piece_name(std::string_view base, int w, int h);  // "base@WxH"
const std::vector<std::string_view>& piece_bases();           // every sized-piece base

}  // namespace tr::art
