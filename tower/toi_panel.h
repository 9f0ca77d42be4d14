#pragma once
// The tower's part of the chopping screen, a scene module: the tower button (with its
// "new" badge), the tower panel with the ticket purse, the two timers, the page strip
// and the 20 pages of 50 stage entries (a page's list is built while it shows), and the
// lobby controller Cs_ToI that pays a finished battle and reads the tickets when the
// scene's first frame is done. It also makes the run record Cs_Connect the first time
// the game scene is built.
namespace tr {

struct SceneBuild;

void build_toi_panel(SceneBuild& b);
void wire_toi_panel(SceneBuild& b);

}  // namespace tr
