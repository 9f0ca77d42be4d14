#pragma once
// The world selector's screen parts as a scene module: the world button on the bottom
// bar (slot 3), the world panel (PlanetPanel) with the Earth, Water and Fire buttons
// and their requirement labels, and the loading page of a switch. It needs the bottom
// bar (PnButtons) built first.
namespace tr {

struct SceneBuild;

void build_planet_panel(SceneBuild& b);

}  // namespace tr
