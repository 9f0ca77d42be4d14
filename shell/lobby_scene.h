#pragma once
// The title screen ("LobbyScene"), assembled from its modules.
#include <span>

#include "core/scene_module.h"

namespace tr {

class World;

void build_lobby_scene(World& world);
std::span<const SceneModule> lobby_scene_modules();

}  // namespace tr
