#pragma once
// The growth screens of the chopping scene: the upgrade panel (ItemPanel, four stat
// rows with their covers), the axe store (StorePanel: the scrolling axe list with its
// arrows and the next-axe box), the event-axe panel (Get_Ax_Panel), the wear popup
// (Ax_Wear_Panel), the event-axe glows on the lumberjack's axe, the bottom-bar buttons
// Upgrade (slot 0, badge Signal[1]) and Axes (slot 1, badge Signal[0]), and the
// controller's links to these features.
namespace tr {

class World;
class UImanager;

// Call while building the game scene, after the bottom bar, the reward panels and the
// lumberjack's nodes exist and before the controller is attached (its creation builds
// the axe list through links.CheckWeaponList).
void build_growth_panels(World& w, UImanager& ui);

}  // namespace tr
