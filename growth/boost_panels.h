#pragma once
// The boosts on the chopping screen: the three boost buttons of the left column
// wired to their handlers, their auto-use switches, and the option lists that pop out
// to the right of each button (three choices with their length and price in units,
// greyed out by a blocker while the count cannot pay). A scene module: it needs the
// column "BoostColumn" with "btn_BBong", "btn_Auto", "btn_Helper" built first; its
// wiring closes the lists whenever a panel opens or the interface hides.
namespace tr {

struct SceneBuild;

void build_boosts(SceneBuild& b);
void wire_boosts(SceneBuild& b);

}  // namespace tr
