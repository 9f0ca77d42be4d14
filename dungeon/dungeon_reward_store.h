#pragma once
// A finished run's result is written to the store the moment the run ends, so that it
// is paid even when the game stops before the chopping screen is back; the payout
// clears it in the same flush that stores the new points.
#include <cstdint>

#include "engine/prefs/pref_store.h"

namespace tr {

struct PendingDungeonReward {
    int64_t points = 0;
    int type = 0;     // DungeonType 1..3
    bool ad = false;  // entered through a rewarded video (cooldown at payout)
};

inline constexpr const char* kPendingRewardKey = "dungeon_reward_points";
inline constexpr const char* kPendingTypeKey = "dungeon_reward_type";
inline constexpr const char* kPendingAdKey = "dungeon_reward_ad";

inline void write_pending_dungeon_reward(PrefStore& prefs, const PendingDungeonReward& r) {
    prefs.set_long(kPendingRewardKey, r.points);
    prefs.set_int(kPendingTypeKey, r.type);
    prefs.set_int(kPendingAdKey, r.ad ? 1 : 0);
    prefs.flush();
}

// False when nothing waits (or what is stored is not a result: no points, a type outside 1..3).
inline bool read_pending_dungeon_reward(PrefStore& prefs, PendingDungeonReward& out) {
    if (!prefs.has(kPendingRewardKey)) return false;
    PendingDungeonReward r{prefs.get_long(kPendingRewardKey, 0), prefs.get_int(kPendingTypeKey, 0),
                           prefs.get_int(kPendingAdKey, 0) == 1};
    if (r.points < 0 || r.type < 1 || r.type > 3) {
        prefs.remove(kPendingRewardKey);
        return false;
    }
    out = r;
    return true;
}

inline void clear_pending_dungeon_reward(PrefStore& prefs) {
    prefs.remove(kPendingRewardKey);
    prefs.remove(kPendingTypeKey);
    prefs.remove(kPendingAdKey);
}

}  // namespace tr
