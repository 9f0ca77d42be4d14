#pragma once
// The chopping screen ("GameScene"): lays out every part of the screen and its
// panels, then creates the scene's controllers with their references set.
#include "engine/core/node.h"

namespace tr {

class World;

void build_game_scene(World& world);

}  // namespace tr
