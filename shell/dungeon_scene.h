#pragma once
// The dungeon scene ("Dungeon", build index 2): the run's screen from its module list,
// then its controller Cs_Dungeon.
namespace tr {

class World;

void build_dungeon_scene(World& w);

}  // namespace tr
