#pragma once
// A display scene for the art and the texts: the tree, the lumberjack with his axe,
// a row of axes and a line in each of the twelve languages. Opened with --scene Showcase.
namespace tr {
class World;
void build_showcase_scene(World& world);
}  // namespace tr
