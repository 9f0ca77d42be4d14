#pragma once
// The timed saw and bill upgrades: a level 1..20 and a stack counter each. Every
// payment (5 Sam or one watched advertisement) adds a stack and starts or restarts a
// run whose length comes from the shared level table (core/game_state.cpp builds it
// and runs the timers); enough stacks raise the level. While the saw runs during an
// Auto run each automatic hit adds the level's bonus to the tree gauge, while the bill
// runs each bird attack does (core/auto_run.cpp, core/bird_helper.cpp).
//
// The operations are UImanager's (core/ui_manager.h, "Timed saw and bill upgrades"),
// defined in saw_and_bill.cpp with the two panels, their buttons on the second button
// bar, and the listeners of the run timers' "run due" moments.
#include "core/scene_module.h"

namespace tr {

namespace saw_and_bill {
inline constexpr int kPrice = 5;          // Sam per stack
inline constexpr int kTopIndex = 19;      // level index 19 is shown as level 20
inline constexpr int kBlockerIndex = 9;   // the store sells a jump to index 9 and to 19
}  // namespace saw_and_bill

void build_saw_and_bill(SceneBuild& b);
void wire_saw_and_bill(SceneBuild& b);

}  // namespace tr
