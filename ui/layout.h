#pragma once
// Canvas positions and depth layers shared by every screen part of the chopping scene:
// the scene's layout and the features that place buttons, numbers and panels on it.
#include "engine/core/types.h"

namespace tr::game_layout {

inline constexpr Vec2 kEnemyRoot{100, -300};   // trees stand on this line (their pivot is the foot)
inline constexpr Vec2 kPlayerRoot{-110, 0};     // lumberjack and fairy coordinates are relative to it
inline constexpr Vec2 kPlayerFeet{0, -232};    // lumberjack's feet, relative to kPlayerRoot
inline constexpr Vec2 kHitAnchor{110, 60};     // effect anchor 0: hit and strike numbers rise from it
inline constexpr Vec2 kHelperAnchor{260, 150}; // effect anchor 1: where the bird's idle numbers wait
inline constexpr float kBottomBarY = -318;
inline constexpr float kBottomSlotX[6] = {-500, -300, -100, 100, 300, 500};
// Where a bottom-bar button's badge sits, from the button's centre: on its top right
// corner, half above the button, so a caption of two lines stays readable under it.
inline constexpr Vec2 kBottomBadge{80, 44};

// Depths of the screen's layers. Panels sort by depth; the blocker is placed one
// below the top panel by the panel stack.
enum Depth : int {
    kBackground = -10,
    kWorld = 0,
    kHud = 20,
    kPopup = 40,
    kLoading = 90,
    kToast = 95,
};

}  // namespace tr::game_layout
