#pragma once
// The dungeon's screen parts on the chopping screen, as a scene module: the dungeon
// button on the right edge with its badge (Signal[5]), the dungeon panel (free-ticket
// pictures, bought tickets, one row per difficulty with its ticket, video and info
// buttons and the video button's cooldown cover), the level warning and the info panel.
// The wiring pays a finished run when the screen's state is loaded and keeps the badge
// current.
namespace tr {

struct SceneBuild;

void build_dungeon_panel(SceneBuild& b);
void wire_dungeon_panel(SceneBuild& b);

}  // namespace tr
