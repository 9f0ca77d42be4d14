#pragma once
// The game services on screen, as scene modules: in the lobby, the achievements and
// leaderboard buttons of the options and the sign-in button's wiring; in the chopping
// screen (whose services panel and reports are the achievements feature's), the
// screens its buttons ask for, and the count of the time played. Both scenes show the
// same two screens: every achievement ladder with its unlocked steps, and the tower
// leaderboard's best score.
#include "core/scene_module.h"

namespace tr {

void build_lobby_play_services(SceneBuild& b);
void wire_lobby_play_services(SceneBuild& b);
void build_game_play_services(SceneBuild& b);
void wire_game_play_services(SceneBuild& b);

}  // namespace tr
