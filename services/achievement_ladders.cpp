/*
 * Turns ladder steps into the values that earn them and into service achievement ids, then builds
 * progress rows from the percentages the game services report. One table drives it: its step
 * counts bound the value lookups and the row loop, and its prefixes form the ids. Ids pass through
 * settings, so a configured id replaces the built-in name.
 */
#include "services/achievement_ladders.h"

#include "engine/util/settings.h"
#include "platform/game_services.h"

namespace tr {

// Entries must stay in the order of the enum, because info() indexes by the enum's value without
// checking the ladder field.
const std::array<LadderInfo, 8> kLadders = {{
    {Ladder::Tree, "enemy", "L_Ach_Tree", 16},
    {Ladder::Axe, "weapon", "L_Ach_Axe", 11},
    {Ladder::Muscle, "muscle", "L_Ach_Muscle", 60},
    {Ladder::HelperTime, "helper", "L_Ach_Helper_Time", 54},
    {Ladder::Critical, "critical", "L_Ach_Critical", 5},
    {Ladder::BBongUses, "bbong", "L_Ach_BBong", 5},
    {Ladder::HelperCalls, "helper_call", "L_Ach_Helper_Call", 5},
    {Ladder::AdsWatched, "showad", "L_Ach_Ads", 5},
}};

namespace {
// Ladders that read this table must not have more than five steps, since step_value checks k only
// against the ladder's own count.
constexpr int kCountSteps[5] = {50, 100, 200, 500, 1000};
const LadderInfo& info(Ladder l) { return kLadders[size_t(l)]; }
}  // namespace

int step_value(Ladder ladder, int k) {
    if (k < 0 || k >= info(ladder).steps) return -1;
    switch (ladder) {
        case Ladder::Tree: return k + 2;
        case Ladder::Critical: return 5 * (k + 1);
        case Ladder::BBongUses:
        case Ladder::HelperCalls:
        case Ladder::AdsWatched: return kCountSteps[k];
        default: return 10 * (k + 1);
    }
}

// Only exact values match: for AdsWatched 100 gives 1, while 75 gives -1.
int step_at(Ladder ladder, int value) {
    for (int k = 0; k < info(ladder).steps; ++k)
        if (step_value(ladder, k) == value) return k;
    return -1;
}

std::string named_id(const Settings* settings, const char* name) {
    std::string key = std::string("game_services.achievements.") + name;
    std::string id = settings ? settings->get_string(key) : std::string();
    return id.empty() ? std::string(name) : id;
}

std::string leaderboard_id(const Settings* settings) {
    std::string key = std::string("game_services.leaderboards.") + kTowerLeaderboard;
    std::string id = settings ? settings->get_string(key) : std::string();
    return id.empty() ? std::string(kTowerLeaderboard) : id;
}

// k is zero-based and unchecked, so the first Tree step is "enemy_0" before the settings lookup.
std::string achievement_id(const Settings* settings, Ladder ladder, int k) {
    return named_id(settings, (std::string(info(ladder).id_prefix) + "_" + std::to_string(k)).c_str());
}

std::vector<LadderRow> achievement_rows(const GameServices& services, const Settings* settings) {
    std::vector<LadderRow> rows;
    rows.reserve(kLadders.size() + 1);
    for (const LadderInfo& l : kLadders) {
        LadderRow r{l.name_key, 0, l.steps, 0};
        for (int k = 0; k < l.steps; ++k)
            if (services.achievement_percent(achievement_id(settings, l.ladder, k)) >= 100) ++r.unlocked;
        rows.push_back(r);
    }
    // A single-step row, appended last, that also carries its partial percentage.
    LadderRow sam{kSamAchievementName, 0, 1, services.achievement_percent(named_id(settings, kSamAchievement))};
    sam.unlocked = sam.next_percent >= 100 ? 1 : 0;
    rows.push_back(sam);
    return rows;
}

}  // namespace tr
