// Edited or old saves: every stored value is checked at load. Each row of the table
// is one edited value, what the game loads instead, and the one log line it writes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "core/save_rules.h"
#include "engine/util/log.h"
#include "test_world.h"

namespace tr {
namespace {

using test::TestWorld;

// NaN compares false with every bound, so a test such as v < min || v > max lets it through. It
// needs a check of its own, as the rows using it prove.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct LogLines {
    std::vector<std::string> lines;
    int id;
    // The callback keeps a pointer to this object, so a LogLines must stay where it was
    // constructed until its destructor unsubscribes. Create it after seeding and before
    // start_game() to collect what the load reports.
    LogLines() {
        Log::reset_once();
        id = Log::subscribe([this](LogLevel level, std::string_view m) {
            if (level >= LogLevel::Warning) lines.emplace_back(m);
        });
    }
    ~LogLines() { Log::unsubscribe(id); }
    int count(std::string_view needle) const {
        int n = 0;
        // Adds one for each line holding the text, however often the text occurs within that line.
        for (auto& l : lines) n += l.find(needle) != std::string::npos;
        return n;
    }
};

// One row of the table below. The value goes in under its key before the load, and a row that
// depends on a second key seeds it through also.
struct Edited {
    const char* key;
    PrefValue stored;
    std::function<bool(const UImanager&)> loaded;  // what the game holds after the load
    const char* shows;                              // the log line names this
    std::function<void(TestWorld&)> also = nullptr; // other stored values of the row
};

// These three set the kind explicitly, so a row can store a kind its key does not use, such as the
// text "12" for the integer muscleLevel.
PrefValue I(int64_t v) { return {.kind = PrefKind::Int, .i = v}; }
PrefValue F(float v) { return {.kind = PrefKind::Float, .f = v}; }
PrefValue S(const char* v) { return {.kind = PrefKind::String, .s = v}; }

TEST(SaveRules, EditedValuesAreClampedOrDefaultedWithOneLogLineEach) {
    // For iEnemyLevel a finite value above the range stops at its top, 1e30 becoming 30, while NaN
    // and infinity give the default 1. Prices are worked out again from their level: asu_cost at
    // level 3 is 500 + 1500 + 60000 = 62000. Where the key alone would not identify the report,
    // shows holds a phrase from it, such as "worn axe 50".
    const Edited rows[] = {
        {"needPoint", S("-100"), [](auto& u) { return u.needIpoint == 500; }, "needPoint"},
        {"htulevel", I(-5), [](auto& u) { return u.htulevel == 0 && u.htu_cost == 500; }, "htulevel"},
        {"iWeaponLevel", I(2147483647), [](auto& u) { return u.iWeaponLevel == 166; }, "iWeaponLevel"},
        {"critical_cost", I(2147483000), [](auto& u) { return u.critical_cost == 500; }, "critical_cost"},
        {"asu_cost", I(2147483000), [](auto& u) { return u.asu_cost == 500 + 500 * 3 + 5000 * 12; }, "asu_cost",
         [](TestWorld& t) { t.secure.set_int("asulevel", 3); }},
        {"Show_Weapon", I(167), [](auto& u) { return u.Show_Weapon == 1; }, "Show_Weapon"},
        {"Show_Weapon", I(0), [](auto& u) { return u.Show_Weapon == 1; }, "worn axe 0"},
        {"Show_Weapon", I(-6), [](auto& u) { return u.Show_Weapon == 1; }, "Show_Weapon"},
        {"Show_Weapon", I(-2), [](auto& u) { return u.Show_Weapon == 1; }, "worn axe -2"},
        {"Show_Weapon", I(50), [](auto& u) { return u.Show_Weapon == 1; }, "worn axe 50"},
        {"iEnemyLevel", F(kNaN), [](auto& u) { return u.iEnemyLevel == 1; }, "iEnemyLevel"},
        {"iEnemyLevel", F(kInf), [](auto& u) { return u.iEnemyLevel == 1; }, "iEnemyLevel"},
        {"iEnemyLevel", F(1e30f), [](auto& u) { return u.iEnemyLevel == 30; }, "iEnemyLevel"},
        {"iEnemyLevel", F(0), [](auto& u) { return u.iEnemyLevel == 1; }, "iEnemyLevel"},
        {"iEnemyLevel", F(-3), [](auto& u) { return u.iEnemyLevel == 1; }, "iEnemyLevel"},
        {"HitdelayTime", F(kNaN), [](auto& u) { return u.HitdelayTime == 2.15f; }, "HitdelayTime"},
        {"iHitCount", F(-kInf), [](auto& u) { return u.iHitCount == 0; }, "iHitCount"},
        {"muscleLevel", S("12"), [](auto& u) { return u.muscleLevel == 0; }, "is a string, not a int"},
        {"Point", I(5), [](auto& u) { return u.iPoint == 0; }, "is a int, not a string"},
        {"Point", S("9100000000000000000"), [](auto& u) { return u.iPoint == UImanager::kPointsCeiling; }, "Point"},
        {"iDiaPoint", I(-8), [](auto& u) { return u.iSamPoint == 0; }, "iDiaPoint"},
        {"coupon_switch", S("0000000000000000000000000000000000000000000000000000000000000000000000"),
         [](auto& u) { return u.coupon_switch == "0000000000000"; }, "coupon_switch"},
    };
    for (const Edited& row : rows) {
        // A fresh world for each row keeps one edit from influencing the next and lets the log
        // count be exactly one.
        TestWorld t;
        t.secure.set_int("Security_Data", 1);
        t.secure.set_value(row.key, row.stored);
        if (row.also) row.also(t);
        LogLines log;
        UImanager& ui = t.start_game();
        const std::string where = std::string(row.key) + " row naming \"" + row.shows + "\"";
        EXPECT_TRUE(row.loaded(ui)) << where;
        EXPECT_EQ(log.count(row.shows), 1) << where;
        // Saved back as the fixed value, never as the edited one.
        ui.Savefuc();
        std::optional<PrefValue> now = t.secure.find(row.key);
        ASSERT_TRUE(now) << where;
        // A new row therefore needs a stored value that the load really changes; a valid one would
        // fail here.
        EXPECT_FALSE(same_value(*now, row.stored)) << where;
    }
}

TEST(SaveRules, AnOwnedSeasonalAxeStaysWornAndValidValuesLogNothing) {
    TestWorld t;
    t.secure.set_int("Security_Data", 1);
    // Ownership is what makes -2 acceptable: without this key, the same worn axe falls back to 1
    // in the table above.
    t.secure.set_int("summer_event_buy", 1);
    t.secure.set_int("Show_Weapon", -2);
    t.secure.set_int("iWeaponLevel", 40);
    // The stored price has to match the level, or the load would have something to correct.
    t.secure.set_string("needPoint", std::to_string(UImanager::axe_price_for(40)));
    t.secure.set_float("iEnemyLevel", 12);
    LogLines log;
    UImanager& ui = t.start_game();
    EXPECT_EQ(ui.Show_Weapon, -2);
    EXPECT_EQ(ui.needIpoint, UImanager::axe_price_for(40));
    EXPECT_EQ(ui.iEnemyLevel, 12);
    EXPECT_EQ(log.count("stored"), 0) << "valid values are not reported";
}

TEST(SaveRules, OldPlainDataIsCheckedOnItsWayIn) {
    TestWorld t;
    t.plain.set_int("iWeaponLevel", -40);
    t.plain.set_float("HitdelayTime", kNaN);
    UImanager& ui = t.start_game();
    EXPECT_EQ(ui.iWeaponLevel, 1);
    EXPECT_FLOAT_EQ(ui.HitdelayTime, 2.15f);
    // No save is called here, so the checked value, not the -40, is what the move itself put into
    // the encrypted store.
    EXPECT_EQ(t.secure.get_int("iWeaponLevel"), 1);
}

TEST(SaveRules, FeaturesAddRulesForTheirOwnKeysAndCannotRedefineOne) {
    constexpr SaveKeyRule mine[] = {{"test_feature_floor", SavedAs::Int, 1, 200, 1}};
    add_save_key_rules(mine);
    add_save_key_rules(mine);  // a scene built again: nothing new
    LogLines log;
    // The key already has a rule with an upper limit of 166. If this one replaced it, the limit
    // would drop to 5.
    constexpr SaveKeyRule clash[] = {{"iWeaponLevel", SavedAs::Int, 0, 5, 0}};
    add_save_key_rules(clash);
    EXPECT_EQ(log.count("second rule"), 1);
    ASSERT_NE(find_save_key_rule("test_feature_floor"), nullptr);
    EXPECT_EQ(find_save_key_rule("iWeaponLevel")->max, 166);

    MemoryStore s;
    s.set_int("test_feature_floor", 900);
    // Works on a bare store without a game. The result counts the corrected values, here the
    // single 900 brought down to 200.
    EXPECT_EQ(validate_saved_values(s), 1);
    EXPECT_EQ(s.get_int("test_feature_floor"), 200);
}

}  // namespace
}  // namespace tr
