#pragma once
// The game-services achievements as ladders, for the services' achievements screen:
// each family's ids (settings "game_services.achievements.<name>_<k>"), the value each
// step unlocks at, and the screen's rows from what the services hold. (The reports
// themselves are the achievements feature's.)
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tr {

class GameServices;
class Settings;

enum class Ladder : int { Tree, Axe, Muscle, HelperTime, Critical, BBongUses, HelperCalls, AdsWatched };

struct LadderInfo {
    Ladder ladder;
    const char* id_prefix;  // "enemy", "weapon", ...
    const char* name_key;   // localisation key of the family's name
    int steps;
};
extern const std::array<LadderInfo, 8> kLadders;
inline constexpr const char* kSamAchievement = "achievement_4";  // the Sam held, with growing progress
inline constexpr const char* kSamAchievementName = "L_Ach_Sam";
inline constexpr const char* kTowerLeaderboard = "leaderboard_infinity_tower";

// The value step k of a ladder unlocks at (tree 2.., axes 10, 20 .., counts 50, 100, 200, 500, 1000).
int step_value(Ladder ladder, int k);
// The step unlocked exactly at `value`, or -1.
int step_at(Ladder ladder, int value);
// The game-services id of step k, from the settings (the id constant's name when unset).
std::string achievement_id(const Settings* settings, Ladder ladder, int k);
std::string named_id(const Settings* settings, const char* name);
std::string leaderboard_id(const Settings* settings);  // the tower leaderboard's id

struct LadderRow {
    const char* name_key;
    int unlocked = 0, steps = 0;
    double next_percent = 0;  // the Sam achievement's progress; 0 for the ladders
};
std::vector<LadderRow> achievement_rows(const GameServices& services, const Settings* settings);

}  // namespace tr
