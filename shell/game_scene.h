#pragma once
// The chopping screen ("GameScene"): lays out every part of the screen and its
// panels, then creates the scene's controllers with their references set.
#include "engine/core/node.h"

namespace tr {

class World;

// Canvas positions shared by the layout and the features that place things on it.
namespace game_layout {
inline constexpr Vec2 kEnemyRoot{100, -300};   // trees stand on this line (their pivot is the foot)
inline constexpr Vec2 kPlayerRoot{-110, 0};     // lumberjack and fairy coordinates are relative to it
inline constexpr Vec2 kPlayerFeet{0, -232};    // lumberjack's feet, relative to kPlayerRoot
inline constexpr Vec2 kHitAnchor{110, 60};     // effect anchor 0: floating hit numbers
inline constexpr Vec2 kHelperAnchor{260, 150}; // effect anchor 1: the bird's strike numbers
inline constexpr float kBottomBarY = -318;
inline constexpr float kBottomSlotX[6] = {-500, -300, -100, 100, 300, 500};
}  // namespace game_layout

void build_game_scene(World& world);

}  // namespace tr
