#pragma once
// The Auto run (burning mode): while UImanager::burningMode is set the lumberjack
// chops on every rendered frame in his Auto pose, the running saw upgrade adds its
// bonus to the tree gauge on every frame, the Auto sound restarts every 1.2 s of run
// time and the Auto gauge shows the elapsed share. The run's timer lives on the
// lumberjack (Player::bruningTime / bruningTimeEnd); starting a run is the boosts'
// (growth/boost_items.h), which set burningMode and the length.
#include "engine/core/types.h"

namespace tr {

class Player;

// Where the lumberjack stands (Player1, local to the lumberjack's root): during a run
// a step towards the tree and up on his toes, and back at his feet when it ends.
inline constexpr Vec3 kAutoRunStance{65, -217, 0};
inline constexpr Vec3 kAutoRestStance{0, -232, 0};

// One frame of the run; nothing at all happens while the time scale is 0. At the end
// of its time the run stops and, with auto-use on, is bought again by Auto_Type in the
// same frame, so the next frame already hits.
void SkillBruning(Player& player);


}  // namespace tr
