#pragma once
// The tower battle scene "ToIScene" (build index 3), assembled from its module list.
namespace tr {

class World;

void build_toi_scene(World& world);

}  // namespace tr
