/*
 * Checks stored preferences against one rule per key and repairs those that break it. The rule
 * table starts with the game's own keys, and add_save_key_rules() appends those of other features.
 * validate_saved_values() walks the table and hands each value it finds to check_value(), which
 * removes a value of the wrong kind or an overlong text and rewrites a number outside its range.
 * Rules have to be added before that walk, since a key without a rule is not looked at.
 */
#include "core/save_rules.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "core/ui_manager.h"
#include "engine/util/log.h"

namespace tr {
namespace {

using U = UImanager;
// Rules hold their limits as doubles; every int32 value fits a double exactly, so comparisons at
// this limit are not blurred by rounding.
constexpr double kIntMax = std::numeric_limits<int32_t>::max();
// Stays below the int32 limit of 2,147,483,647, so a counter at this cap can still grow by more
// than a billion before it reaches the type's top.
constexpr double kCount = 1e9;  // counters of purchases, ads, tickets, achievements
constexpr double kPoints = double(U::kPointsCeiling);

// The game's own keys (core/local_save.cpp reads and writes them).
constexpr SaveKeyRule kGameRules[] = {
    {"VersionCode", SavedAs::Text, 0, 64, 0},
    {"Point", SavedAs::WholeText, 0, kPoints, 0},
    {"iPoint", SavedAs::Int, 0, kIntMax, 0},                // older form of Point
    {"needPoint", SavedAs::WholeText, 500, kPoints, 500},   // rebuilt from the axe level when wrong
    {"needIpoint", SavedAs::Int, 0, kIntMax, 0},            // older form of needPoint
    {"iWeaponLevel", SavedAs::Int, 1, U::META_AXE_COUNT, 1},
    {"iDiaPoint", SavedAs::Int, 0, kIntMax, 3},
    {"weapon_no", SavedAs::Int, 0, U::META_AXE_COUNT, 0},
    {"iBBong", SavedAs::Int, 0, kCount, 0},
    {"iAuto", SavedAs::Int, 0, kCount, 0},
    {"iHelper", SavedAs::Int, 0, kCount, 0},
    {"critical_level", SavedAs::Int, 0, U::kCriticalCap, 0},
    {"muscleLevel", SavedAs::Int, 0, U::kMuscleCap, 0},
    {"asulevel", SavedAs::Int, 0, U::kAsuCap, 0},
    {"htulevel", SavedAs::Int, 0, U::kHtuCap, 0},
    {"Criticalpercent", SavedAs::Int, 0, 100, 0},
    {"BBong_count", SavedAs::Int, 0, kCount, 0},
    {"Helper_count", SavedAs::Int, 0, kCount, 0},
    {"ShowAd_count", SavedAs::Int, 0, kCount, 0},
    {"critical_cost", SavedAs::Int, 0, kIntMax, 500},      // rebuilt from the level when wrong
    {"asu_cost", SavedAs::Int, 0, kIntMax, 500},           // rebuilt from the level when wrong
    {"PlanetState", SavedAs::Int, 0, 2, 0, OutOfRange::UseDefault},
    {"iEnemyLevel", SavedAs::Float, 1, U::META_WOOD_COUNT, 1},
    {"iEnemyLevel_Water", SavedAs::Float, 1, U::META_WOOD_COUNT_WATER, 1},
    {"iEnemyLevel_Fire", SavedAs::Float, 1, U::META_WOOD_COUNT_FIRE, 1},
    {"iHitCount", SavedAs::Float, 0, 1e12, 0},
    {"iHitCount_Water", SavedAs::Float, 0, 1e12, 0},
    {"iHitCount_Fire", SavedAs::Float, 0, 1e12, 0},
    {"delayTimeUp", SavedAs::Float, 0, 10, 0},
    {"HelperUp", SavedAs::Float, 0, 500, 0},
    {"HitdelayTime", SavedAs::Float, 0.05, 10, double(2.15f)},
    {"face_book_flag", SavedAs::Flag},
    {"Show_Weapon", SavedAs::Int, U::META_AXE_MIN, U::META_AXE_COUNT, 1, OutOfRange::UseDefault},
    {"GPGS_iWeaponLevel", SavedAs::Int, 0, kCount, 10},
    {"GPGS_muscleLevel", SavedAs::Int, 0, kCount, 10},
    {"GPGS_iSam", SavedAs::Int, 0, kCount, 10},
    {"GPGS_criticalLevel", SavedAs::Int, 0, kCount, 5},
    {"GPGS_BBong", SavedAs::Int, 0, kCount, 3},
    {"GPGS_Helper", SavedAs::Int, 0, kCount, 3},
    {"GPGS_iWeaponLevel_progress", SavedAs::Float, 0, kCount, 10},
    {"GPGS_muscleLevel_progress", SavedAs::Float, 0, kCount, 10},
    {"GPGS_BBong_progress", SavedAs::Float, 0, kCount, 10},
    {"GPGS_Helper_progress", SavedAs::Float, 0, kCount, 10},
    {"GPGS_Critical_progress", SavedAs::Float, 0, kCount, 20},
    {"GPGS_iSam_progress", SavedAs::Float, 0, kCount, 20},
    {"goal_Weapon_level", SavedAs::Int, 0, kCount, 10},
    {"goal_Muscle_level", SavedAs::Int, 0, kCount, 10},
    {"goal_Dia", SavedAs::Int, 0, kCount, 10},
    {"goal_HTU_level", SavedAs::Int, 0, kCount, 10},
    {"goal_Critical_level", SavedAs::Int, 0, kCount, 5},
    {"goal_Enemy_level", SavedAs::Int, 0, kCount, 2},
    {"goal_Helper_count", SavedAs::Int, 0, kCount, 50},
    {"goal_BBong_count", SavedAs::Int, 0, kCount, 50},
    {"goal_ShowAd_count", SavedAs::Int, 0, kCount, 50},
    {"iSaw_level", SavedAs::Int, 0, 19, 0},
    {"iSaw_Stack", SavedAs::Int, 0, kCount, 0},
    {"iHelper_ad_bill_level", SavedAs::Int, 0, 19, 0},
    {"iHelper_ad_bill_Stack", SavedAs::Int, 0, kCount, 0},
    {"coupon_switch", SavedAs::Text, 0, 64, 0},
    {"buy_once_IAP_full_package", SavedAs::Int, 0, 1, 0},
    {"buy_once_IAP_full_package2", SavedAs::Int, 0, 1, 0},
    {"buy_once_IAP_starter_package", SavedAs::Int, 0, 1, 0},
    {"total_purchase", SavedAs::Int, 0, kCount, 0},
    {"summer_event_buy", SavedAs::Int, 0, kCount, 0},
    {"winter_event_buy", SavedAs::Int, 0, kCount, 0},
    {"moon_event_buy", SavedAs::Int, 0, kCount, 0},
    {"year_event_buy", SavedAs::Int, 0, kCount, 0},
    {"halloween_event_buy", SavedAs::Int, 0, kCount, 0},
    {"Ticket_Count", SavedAs::Int, 0, kCount, 0},
    {"Buy_Ticket_Count", SavedAs::Int, 0, kCount, 0},
    {"inhouse_download_copperleaf_flag", SavedAs::Flag},
    {"inhouse_download_stackbloom_flag", SavedAs::Flag},
    {"inhouse_download_shadowpin_flag", SavedAs::Flag},
    {"inhouse_download_brickjaw_flag", SavedAs::Flag},
    {"inhouse_download_skyvane_flag", SavedAs::Flag},
    {"Pack30Buy", SavedAs::Int, 0, kCount, 0},
    {"protect", SavedAs::Int, 0, kCount, 0},
    {"Security_Data", SavedAs::Int, 0, 1, 0},
    {"Lan_Code", SavedAs::Int, 0, 12, 0, OutOfRange::UseDefault},  // 0: not chosen yet
    {"review_count", SavedAs::Int, 0, kCount, 0},
    // The advertisement cooldowns' start times (core/cs_delay.cpp): local date-time text.
    {"Ad_Shop", SavedAs::Text, 0, 32, 0},
    {"Ad_Skill", SavedAs::Text, 0, 32, 0},
    {"Ad_Saw_UP", SavedAs::Text, 0, 32, 0},
    {"Ad_Bill_UP", SavedAs::Text, 0, 32, 0},
    {"Ad_Dungeon_Lv1", SavedAs::Text, 0, 32, 0},
    {"Ad_Dungeon_Lv2", SavedAs::Text, 0, 32, 0},
    {"Ad_Dungeon_Lv3", SavedAs::Text, 0, 32, 0},
    // The network day marks (core/x_network_time.cpp): the decimal text of a packed date.
    {"sysString", SavedAs::Text, 0, 24, 0},
    {"sysString_attendance", SavedAs::Text, 0, 24, 0},
    {"sysString_Pack7", SavedAs::Text, 0, 24, 0},
    {"sysString_DailyMisson", SavedAs::Text, 0, 24, 0},
    {"sysString_btn_down_rev_test_1", SavedAs::Text, 0, 24, 0},
    {"sysString_btn_down_rev_test_2", SavedAs::Text, 0, 24, 0},
    {"Moments_UTC", SavedAs::Int, 0, 1, 0},  // the tower's and scratch card's cooldown starts are UTC ticks
    {"Pack30", SavedAs::Text, 0, 24, 0},
    {"Pack30Start", SavedAs::Text, 0, 24, 0},
    {"buy_Pack30", SavedAs::Int, 0, kCount, 0},
    {"Pack30Once", SavedAs::Int, 0, 1, 0},
};

// Copies the constant rules into a vector so that more can be appended at run time.
struct Table {
    std::vector<SaveKeyRule> rules;
    Table() { rules.assign(std::begin(kGameRules), std::end(kGameRules)); }
};

// Built on the first call, so code that registers rules during static initialization still finds
// the game's rules already in place.
Table& table() {
    static Table t;
    return t;
}

// to_chars writes the shortest text that reads back as the same double, such as 0.05 or 1e+12.
// That is at most 24 characters, so the buffer cannot run out.
std::string shown(double v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    char buf[40];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

void fixed_line(const SaveKeyRule& r, const std::string& was, const std::string& now) {
    Log::write(LogLevel::Warning, "stored \"" + std::string(r.key) + "\" " + was + " is outside " + shown(r.min) +
                                      ".." + shown(r.max) + "; it is read as " + now);
}

// The name of the kind kind_fits() accepts, for the log. The two switches must agree: WholeText,
// Flag and Text all fall to the default because they are stored as strings.
const char* wanted_kind(SavedAs as) {
    switch (as) {
        case SavedAs::Int: return "int";
        case SavedAs::Long: return "long";
        case SavedAs::Float: return "float";
        default: return "string";
    }
}

bool kind_fits(SavedAs as, PrefKind k) {
    switch (as) {
        case SavedAs::Int: return k == PrefKind::Int;
        case SavedAs::Long: return k == PrefKind::Long;
        case SavedAs::Float: return k == PrefKind::Float;
        default: return k == PrefKind::String;
    }
}

// A number put into [min, max] by the rule; nullopt when it already is.
std::optional<double> fix_number(const SaveKeyRule& r, double v) {
    // NaN fails both comparisons below and would end up as r.max, so values that are not finite
    // take the default first, whatever the rule's fix is.
    if (!std::isfinite(v)) return r.def;
    if (v >= r.min && v <= r.max) return std::nullopt;
    // Both limits are allowed values. A Criticalpercent of 150 is pulled to 100, while a
    // PlanetState of 7 becomes its default 0, because the nearest state would be an arbitrary
    // choice.
    if (r.fix == OutOfRange::UseDefault) return r.def;
    return v < r.min ? r.min : r.max;
}

// One value against its rule: true when it was changed (or removed) in store.
bool check_value(PrefStore& store, const SaveKeyRule& r, const PrefValue& v) {
    const std::string key(r.key);
    // A value of another kind is removed, not converted, even if its text would read as a valid
    // number. This has to come first, since the cases below read the field that belongs to the
    // expected kind.
    if (!kind_fits(r.as, v.kind)) {
        Log::once(LogLevel::Warning, "save.kind." + key,
                  "stored \"" + key + "\" is a " + kind_name(v.kind) + ", not a " + wanted_kind(r.as) +
                      "; it is read as the default");
        store.remove(key);
        return true;
    }
    switch (r.as) {
        case SavedAs::Int:
        case SavedAs::Long:
        case SavedAs::Float: {
            const double value = r.as == SavedAs::Float ? double(v.f) : double(v.i);
            std::optional<double> fixed = fix_number(r, value);
            if (!fixed) return false;
            // Keeps the stored kind, so the corrected value passes kind_fits() on the next load.
            PrefValue out{.kind = v.kind};
            // Narrowing keeps the game's float limits within range: float(0.05) lies just above
            // 0.05 and float(1e12) is 999,999,995,904, so a corrected value is not corrected
            // again.
            if (r.as == SavedAs::Float) out.f = float(*fixed);
            else out.i = int64_t(*fixed);
            fixed_line(r, shown(value), shown(*fixed));
            store.set_value(key, out);
            return true;
        }
        case SavedAs::WholeText: {
            int64_t n = 0;
            const char* end = v.s.data() + v.s.size();
            auto [ptr, ec] = std::from_chars(v.s.data(), end, n);
            // The whole text must be a number: "12a", a leading space or plus sign, and a number
            // too big for int64 are left in the store and not counted as fixed.
            if (ec != std::errc{} || ptr != end || v.s.empty()) return false;  // the reader logs and keeps its default
            // For example, a needPoint of "20" parses to 20, is below the minimum of 500 and is
            // stored again as "500".
            std::optional<double> fixed = fix_number(r, double(n));
            if (!fixed) return false;
            // double(INT64_MAX) rounds up to 2^63, one past the largest int64, and converting that
            // back would be undefined, so it is caught before the cast.
            const int64_t now = *fixed >= double(INT64_MAX) ? INT64_MAX : int64_t(*fixed);
            fixed_line(r, v.s, std::to_string(now));
            store.set_string(key, std::to_string(now));
            return true;
        }
        // A flag is checked for its kind alone; its text is left to the reader.
        case SavedAs::Flag: return false;
        case SavedAs::Text:
            // For text, max is a length in bytes, and min and def play no part. A VersionCode of
            // 64 bytes stays and one of 65 is removed whole, never cut.
            if (v.s.size() <= size_t(r.max)) return false;
            Log::write(LogLevel::Warning, "stored \"" + key + "\" is " + std::to_string(v.s.size()) +
                                              " bytes long, more than " + shown(r.max) + "; it is read as the default");
            store.remove(key);
            return true;
    }
    return false;
}

}  // namespace

// The first rule for a key wins. The game's rules are in the table before the first lookup, so a
// feature cannot replace them.
void add_save_key_rules(std::span<const SaveKeyRule> rules) {
    for (const SaveKeyRule& r : rules) {
        if (const SaveKeyRule* known = find_save_key_rule(r.key)) {
            const bool same = known->as == r.as && known->min == r.min && known->max == r.max &&
                              known->def == r.def && known->fix == r.fix;
            if (same) continue;  // registered again by a scene built anew
            Log::once(LogLevel::Warning, "save.rule." + std::string(r.key),
                      "a second rule for the save key \"" + std::string(r.key) + "\" is ignored");
            continue;
        }
        // Appending may move the vector's storage, so pointers from find_save_key_rule() and
        // iterators over save_key_rules() must not be kept across this call.
        table().rules.push_back(r);
    }
}

const std::vector<SaveKeyRule>& save_key_rules() { return table().rules; }

// A linear search that returns a pointer into the table, or null for a key without a rule.
const SaveKeyRule* find_save_key_rule(std::string_view key) {
    for (const SaveKeyRule& r : table().rules)
        if (r.key == key) return &r;
    return nullptr;
}

// Returns how many values were rewritten or removed. Absent keys are skipped, not filled in with
// defaults. Each value is held in a local optional while check_value() changes the store.
int validate_saved_values(PrefStore& store) {
    int fixed = 0;
    for (const SaveKeyRule& r : table().rules)
        if (std::optional<PrefValue> v = store.find(r.key)) fixed += check_value(store, r, *v);
    return fixed;
}

}  // namespace tr
