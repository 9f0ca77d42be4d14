#pragma once
// The player's own numbers on a statistics page (the chart button on the home panel):
// taps, automatic and critical hits, wood and Sam, trees felled per world, boosts per
// kind, videos, dungeon runs and best result, the tower's best stage, cards drawn, time
// played and the first start. Counted from the game's events from the first start of
// this version on (a save without a record starts at zero); kept in the save with
// their load rules, and carried by an export like every other key.
#include <array>
#include <cstdint>
#include <string_view>

#include "core/scene_module.h"

namespace tr {

enum class Stat : int {
    Taps, Hits, CriticalHits, WoodEarned, SamEarned, SamSpent, TreesEarth, TreesWater, TreesFire,
    BoostBBong, BoostAuto, BoostHelper, Videos, DungeonRuns, DungeonBest, CardsDrawn, Count
};
inline constexpr size_t kStatCount = size_t(Stat::Count);
// Save keys by stat, in the order above.
inline constexpr std::array<std::string_view, kStatCount> kStatKeys = {
    "Stat_Taps",        "Stat_Hits",         "Stat_Critical_Hits", "Stat_Wood_Earned",
    "Stat_Sam_Earned",  "Stat_Sam_Spent",    "Stat_Trees_Earth",   "Stat_Trees_Water",
    "Stat_Trees_Fire",  "Stat_Boost_BBong",  "Stat_Boost_Auto",    "Stat_Boost_Helper",
    "Stat_Videos",      "Stat_Dungeon_Runs", "Stat_Dungeon_Best",  "Stat_Cards_Drawn"};
inline constexpr std::string_view kFirstStartKey = "Stat_First_Start";  // "2027-01-04", local date

void build_play_stats(SceneBuild& b);
void wire_play_stats(SceneBuild& b);

}  // namespace tr
