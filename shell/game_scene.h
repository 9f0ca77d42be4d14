#pragma once
// The chopping screen ("GameScene"): lays out every part of the screen and its
// panels, then creates the scene's controllers with their references set.
#include <span>

#include "core/scene_module.h"
#include "engine/core/node.h"

namespace tr {

class World;
class Player;

void build_game_scene(World& world);

// The chopping screen's parts, module by module in build order. Tests build the real
// screen from them (and attach the controller themselves).
std::span<const SceneModule> game_scene_modules();
// Gives the lumberjack's nodes (built by the "lumberjack" module) his behaviour; call
// after the controller is attached. Null without the nodes.
Player* attach_lumberjack(World& world);

}  // namespace tr
