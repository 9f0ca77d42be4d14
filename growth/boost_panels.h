#pragma once
// The boosts on the chopping screen: the three boost buttons of the left column
// wired to their handlers, their auto-use switches, the option lists that pop out to
// the right of each button (three choices with their length and price in units,
// greyed out by a blocker while the count cannot pay), the skill panel where units are
// bought with Sam (bottom bar slot 2, badge Signal[2]), and the bird helper.
namespace tr {

class World;
class UImanager;

// Builds the above on the laid-out screen: the column "BoostColumn" with its buttons
// "btn_BBong", "btn_Auto", "btn_Helper" must exist (found by name), and PnButtons and
// Signal[2] be set. Also connects the game state's links to the boosts (use_BBong,
// Check_Skill, close_boost_lists, refresh_skill_panel) and the Auto run to the
// lumberjack, so call it before the controller is attached.
void build_boost_panels(World& world, UImanager& ui);

}  // namespace tr
