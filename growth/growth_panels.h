#pragma once
// The growth screens of the chopping scene: the upgrade panel (ItemPanel, four stat
// rows with their covers), the axe store (StorePanel: the scrolling axe list with its
// arrows and the next-axe box), the event-axe panel (Get_Ax_Panel), the wear popup
// (Ax_Wear_Panel), the event-axe glows on the lumberjack's axe, and the bottom-bar
// buttons Upgrade (slot 0, badge Signal[1]) and Axes (slot 1, badge Signal[0]).
// A scene module: it needs the bottom bar, the reward panels and the lumberjack's
// nodes built first; the controller builds the axe list when it is created.
namespace tr {

struct SceneBuild;

void build_growth_panels(SceneBuild& b);
void wire_growth_panels(SceneBuild& b);

}  // namespace tr
