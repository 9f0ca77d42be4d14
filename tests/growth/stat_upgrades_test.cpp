// The four stat purchases: price rules, caps and covers, refusals and the panel texts.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "axe_fixture.h"
#include "growth/stat_upgrades.h"

namespace tr::test {
namespace {

// Close to the top of int64_t, about 9.22e18, so points never run out in these purchases and a
// refused press cannot be blamed on the balance.
constexpr int64_t kRich = 8'000'000'000'000'000'000LL;

// One row describes one stat, so the same loop can run all four. The level is a pointer to member,
// read as ui.*c.level, and price reads the current cost field, while closed_form computes the
// price from a level alone. Comparing the two catches drift between step-by-step buying and the
// formula.
struct StatCase {
    const char* name;
    const char* button;
    int32_t UImanager::*level;
    int32_t cap;
    std::vector<int64_t> first_prices;  // at levels 0, 1, 2, 3
    int64_t (*closed_form)(int32_t);
    int64_t (*price)(const UImanager&);
};

// These two wrappers give the functions the exact int64_t(int32_t) signature the closed_form
// pointer needs; the muscle and helper time functions go into the table directly.
int64_t crit_closed(int32_t L) { return UImanager::critical_price_for(L); }
int64_t asu_closed(int32_t L) { return UImanager::asu_price_for(L); }

// The row order matters: the cap test uses the row number as index into goPassive_Btn_Collider and
// goPassive_Panel_Collider, so moving a row would check another stat's covers.
const StatCase kStats[] = {
    {"critical", "btn_CreticalUp", &UImanager::critical_level, 25, {500, 1900, 4700, 8900}, crit_closed,
     [](const UImanager& u) { return int64_t{u.critical_cost}; }},
    {"muscle", "btn_MusCleUp", &UImanager::muscleLevel, 1000, {500, 1800, 4100, 7600}, UImanager::muscle_price_for,
     [](const UImanager& u) { return u.muscle_cost; }},
    {"attack speed", "btn_attack_speed_up", &UImanager::asulevel, 20, {500, 11000, 31500, 62000}, asu_closed,
     [](const UImanager& u) { return int64_t{u.asu_cost}; }},
    {"helper time", "btn_HelperTimeUp", &UImanager::htulevel, 1000, {500, 6500, 18000, 35000}, UImanager::htu_price_for,
     [](const UImanager& u) { return u.htu_cost; }},
};

// Buying every level up to the cap: the prices follow the examples, match the closed
// form at every level (the rule the save rebuilds them with), each purchase removes
// exactly its price, and the last one leaves price 0 with both covers shown.
TEST(StatUpgrades, BuyingToTheCapFollowsThePriceRule) {
    for (size_t s = 0; s < std::size(kStats); ++s) {
        const StatCase& c = kStats[s];
        SCOPED_TRACE(c.name);
        // A new world for each stat keeps levels, points and toasts of one row out of the next.
        GrowthWorld t(false);
        UImanager& ui = t.start();
        ui.iPoint = kRich;
        for (int32_t L = 0; L < c.cap; ++L) {
            // The price is read before the press, because a purchase raises the level and replaces
            // the cost with that of the next level.
            const int64_t price = c.price(ui);
            if (size_t(L) < c.first_prices.size()) {
                ASSERT_EQ(price, c.first_prices[size_t(L)]) << "level " << L;
            }
            ASSERT_EQ(price, c.closed_form(L)) << "level " << L;
            const int64_t before = ui.iPoint;
            t.press(c.button);
            ASSERT_EQ(ui.*c.level, L + 1);
            ASSERT_EQ(before - ui.iPoint, price);
            // The button's cover may appear with the last purchase but not sooner. For critical,
            // with cap 25, levels 1 to 24 must leave the button uncovered.
            if (L + 1 < c.cap) {
                ASSERT_FALSE(t.shown(ui.goPassive_Btn_Collider[s])) << "covered early, level " << L + 1;
            }
        }
        EXPECT_EQ(c.price(ui), 0);
        EXPECT_TRUE(t.shown(ui.goPassive_Panel_Collider[s]));
        EXPECT_TRUE(t.shown(ui.goPassive_Btn_Collider[s]));

        // Points are still plentiful here, so an unchanged balance comes from the cap and not from
        // a lack of points. The toast count of 0 also covers the whole run of purchases before it.
        const int64_t points = ui.iPoint;
        t.press(c.button);  // frozen at the cap: nothing, not even a toast
        EXPECT_EQ(ui.*c.level, c.cap);
        EXPECT_EQ(ui.iPoint, points);
        EXPECT_EQ(t.toasts(), 0);
    }
}

TEST(StatUpgrades, ReferencePricesNearTheCaps) {
    // The first critical prices rise by 1400, 2800 and 4200, which fits 500 + 700 * L * (L + 1).
    // At level 24 that gives 500 + 700 * 600 = 420,500.
    EXPECT_EQ(UImanager::critical_price_for(24), 420'500);
    EXPECT_EQ(UImanager::asu_price_for(19), 1'910'000);
    // This is the step between prices, not a price. The muscle steps 1300, 2300 and 3500 fit 100 *
    // L * L + 700 * L + 500, which at 1000 gives 100,700,500.
    EXPECT_EQ(stat_upgrades::muscle_increment(1000), 100'700'500);
}

TEST(StatUpgrades, ExactlyThePriceIsEnoughAndOneLessIsRefused) {
    for (const StatCase& c : kStats) {
        SCOPED_TRACE(c.name);
        GrowthWorld t(false);
        UImanager& ui = t.start();
        // Each stat costs 500 at level 0, so 499 is the largest balance that must be refused, with
        // nothing deducted.
        ui.iPoint = 499;
        t.press(c.button);
        EXPECT_EQ(ui.*c.level, 0);
        EXPECT_EQ(ui.iPoint, 499);
        EXPECT_EQ(t.toast->lbMessage->text(), t.loc.get("G_Not_Enough_Wood"));

        // The same world goes on after the refusal, so this also shows that the refused press left
        // the price at 500.
        ui.iPoint = 500;
        t.press(c.button);
        EXPECT_EQ(ui.*c.level, 1);
        EXPECT_EQ(ui.iPoint, 0);
    }
}

TEST(StatUpgrades, EffectsOfTheLevels) {
    GrowthWorld t;
    UImanager& ui = t.start();
    ui.iPoint = kRich;
    const float delay = ui.HitdelayTime;
    ui.delayTimeUp = 0;
    for (int i = 0; i < 25; ++i) t.press("btn_CreticalUp");
    for (int i = 0; i < 20; ++i) t.press("btn_attack_speed_up");
    for (int i = 0; i < 3; ++i) t.press("btn_HelperTimeUp");
    // Each level adds a fixed amount: 25 * 2 = 50 percent critical, 20 * 0.1 = 2.0 s off the hit
    // delay, and 3 * 0.5 = 1.5 s of helper time.
    EXPECT_EQ(ui.Criticalpercent, 50);
    EXPECT_NEAR(delay - ui.HitdelayTime, 2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(t.player->delayTime, ui.HitdelayTime);  // the swing delay follows at once
    EXPECT_FLOAT_EQ(ui.HelperUp, 1.5f);

    EXPECT_EQ(t.text_of(ui.critical_up_label), "LV. 25  (+50%)");
    EXPECT_EQ(t.text_of(ui.attack_speed_up_label), "LV. 20  (-2.0'')");
    EXPECT_EQ(t.text_of(ui.helper_time_up_label), "LV. 3  (+1.5'')");
    EXPECT_EQ(t.text_of(ui.lbCost_Critical), "MAX");
    EXPECT_EQ(t.text_of(ui.lbCost_Asu), "MAX");
    // Helper time is far from its cap, so its label shows the next price, the level 3 entry of
    // kStats, instead of MAX.
    EXPECT_EQ(t.text_of(ui.lbCost_Htu), "35,000");

    EXPECT_EQ(t.analytics.count("btn_creticalup"), 25);
    EXPECT_EQ(t.analytics.events.back().name, "btn_helpertimeup");
    EXPECT_EQ(t.analytics.events.back().value, 3);  // "slevel" is the new level
}

TEST(StatUpgrades, OpeningThePanelWritesTheLabels) {
    GrowthWorld t(false);
    UImanager& ui = t.start();
    // The fields are set directly, without buying, so the labels can get these values only when
    // the panel opens. HelperUp is 12 while its level stays 0, which shows that the label takes
    // the level and the bonus from separate fields. Muscle shows 2.5 percent a level: 12 * 2.5 =
    // 30.0.
    ui.muscleLevel = 12;
    ui.HelperUp = 12;
    t.press("btn_Item");
    EXPECT_TRUE(t.shown(ui.ItemPanel));
    EXPECT_TRUE(t.analytics.logged("btn_upgrade"));
    for (const Handle<Label>* l : {&ui.lbCost_Critical, &ui.lbCost_Asu}) EXPECT_EQ(t.text_of(*l), "500");
    EXPECT_EQ(t.text_of(ui.critical_up_label), "LV. 0  (+0%)");
    EXPECT_EQ(t.text_of(ui.muscle_up_label), "LV. 12  (+30.0%)");
    EXPECT_EQ(t.text_of(ui.helper_time_up_label), "LV. 0  (+12'')");
}

// Prices rebuilt at load equal the prices reached by buying.
TEST(StatUpgrades, PricesSurviveARestart) {
    std::vector<std::pair<std::string, PrefValue>> saved;
    int64_t muscle = 0, htu = 0, crit = 0, asu = 0;
    {
        GrowthWorld t(false);
        UImanager& ui = t.start();
        ui.iPoint = kRich;
        // Four different counts, all below the caps, so no price is 0 and a mix-up between two
        // stats would show.
        for (int i = 0; i < 37; ++i) t.press("btn_MusCleUp");
        for (int i = 0; i < 41; ++i) t.press("btn_HelperTimeUp");
        for (int i = 0; i < 7; ++i) t.press("btn_CreticalUp");
        for (int i = 0; i < 5; ++i) t.press("btn_attack_speed_up");
        muscle = ui.muscle_cost, htu = ui.htu_cost, crit = ui.critical_cost, asu = ui.asu_cost;
        ui.Savefuc();
        saved = t.secure.entries();
    }
    GrowthWorld t(false);
    // The saved entries must be in place before start, which loads the levels and rebuilds the
    // prices from them.
    for (auto& [key, value] : saved) t.secure.set_value(key, value);
    UImanager& ui = t.start();
    EXPECT_EQ(ui.muscleLevel, 37);
    EXPECT_EQ(ui.muscle_cost, muscle);
    EXPECT_EQ(ui.htu_cost, htu);
    EXPECT_EQ(ui.critical_cost, crit);
    EXPECT_EQ(ui.asu_cost, asu);
}

TEST(StatUpgrades, ShortestDecimalOfTheHelperBonus) {
    // Whole numbers must come out without a decimal point, so 12 and not 12.0, while halves keep
    // their one digit.
    const std::pair<float, const char*> cases[] = {{0.5f, "0.5"}, {12.f, "12"}, {0.f, "0"}, {499.5f, "499.5"}, {500.f, "500"}};
    for (auto [value, want] : cases) {
        std::string s;
        stat_upgrades::append_shortest(s, value);
        EXPECT_EQ(s, want);
    }
}

}  // namespace
}  // namespace tr::test
