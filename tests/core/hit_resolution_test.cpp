/*
 * Checks what one chop does to the game's state: the points earned, critical and fever doubling,
 * the tree's hit counter, the labels and badges, and the lucky-bubble roll. Each test builds a
 * TestWorld, lets start_game create the controller with fresh values, overwrites the fields it
 * needs and calls the controller's methods directly. DumpAddPoint holds what the last hit was
 * worth, while iPoint holds the running total. State left by one hit can change the next, so tests
 * that need independent hits reset it or take a new world.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/game_session.h"
#include "test_world.h"

using namespace tr;
using tr::test::TestWorld;

namespace {

// A starting state and the whole points a single hit must give from it; muscle is a level, not a
// percentage.
struct HitCase {
    int axe;
    float earth;
    int muscle;
    bool fever;
    int32_t points;
};

}  // namespace

TEST(HitResolution, PointsOfAHitFollowTheExactArithmetic) {
    // Each muscle level adds 2.5 % and the fraction is dropped: 330 x 1.25 = 412.5 gives 412.
    // Fever doubles the finished figure, from 2227056 to 4454112.
    const HitCase cases[] = {
        {1, 1, 0, false, 3},          {1, 5, 0, false, 5},  // 5 x 0.6f falls just below 3
        {10, 5, 0, false, 330},       {10, 5, 10, false, 412},
        {166, 30, 1000, false, 2227056}, {166, 30, 1000, true, 4454112},
    };
    for (const HitCase& c : cases) {
        // Each row needs its own world, because a hit moves the tree's counter and can leave
        // bCretical set for the next one.
        TestWorld t;
        UImanager& ui = t.start_game();
        ui.iWeaponLevel = c.axe;
        ui.iEnemyLevel = c.earth;
        ui.muscleLevel = c.muscle;
        ui.bax_up = c.fever;
        ui.iPoint = 0;
        ui.PointAdd(false);
        EXPECT_EQ(ui.DumpAddPoint, c.points) << "axe " << c.axe << " earth " << c.earth << " muscle " << c.muscle;
        EXPECT_EQ(ui.iPoint, c.points);
        EXPECT_EQ(ui.bCretical, c.fever);
    }
}

// Ten levels at 5 % each make 50 % of the plain 330 points, the 165 added in the expectation.
TEST(HitResolution, MusclePassiveAddsToEachLevelsShare) {
    TestWorld t;
    UImanager& ui = t.start_game();
    ui.iWeaponLevel = 10;
    ui.iEnemyLevel = 5;
    ui.muscleLevel = 10;
    game_session(t.world).passives.flMusle_Percent = 2.5f;  // doubles each level's 2.5 %
    ui.PointAdd(false);
    EXPECT_EQ(ui.DumpAddPoint, 330 + 165);
}

TEST(HitResolution, CriticalRollNeedsMoreThanOnePercentAndStaysUntilShown) {
    // A threshold of 1 behaves like 0: the winning rolls number one less than the threshold, so 1
    // leaves none.
    for (int percent : {0, 1}) {
        TestWorld t;
        UImanager& ui = t.start_game();
        ui.Criticalpercent = percent;
        for (int i = 0; i < 2000; ++i) ui.PointAdd(false);
        EXPECT_FALSE(ui.bCretical) << "threshold " << percent;
    }
    TestWorld t;
    UImanager& ui = t.start_game();
    ui.Criticalpercent = 50;
    int critical = 0;
    const int hits = 9900;
    for (int i = 0; i < hits; ++i) {
        ui.bCretical = false;  // the hit's floating number has shown it
        ui.PointAdd(false);
        critical += ui.bCretical;
    }
    // Threshold 50 gives 49 winning values out of 99. With 9900 hits the standard deviation is
    // about 0.005, so the 0.02 margin is four deviations wide.
    EXPECT_NEAR(critical / double(hits), 49.0 / 99.0, 0.02);

    // A critical hit not yet shown makes the next one critical (and doubled) too.
    ui.Criticalpercent = 0;
    ui.iEnemyLevel = 1;  // the hits above have grown the tree
    // The chance is now 0, so only this leftover flag can double the plain 3 points to 6.
    ui.bCretical = true;
    ui.PointAdd(false);
    EXPECT_EQ(ui.DumpAddPoint, 6);
}

// Fever and a pending critical share a single doubling: the plain 3 points become 6, not 12.
TEST(HitResolution, FeverDoublesOnceEvenWhenTheHitIsAlreadyCritical) {
    TestWorld t;
    UImanager& ui = t.start_game();
    ui.bax_up = true;
    ui.bCretical = true;
    ui.PointAdd(false);
    EXPECT_EQ(ui.DumpAddPoint, 6);
}

// The total is capped at the top only. Adding INT64_MAX to a total already at the ceiling would
// overflow a plain 64-bit sum, so the cap has to hold without computing it. Spending has no floor:
// 10 - 25 leaves -15, and the label shows the minus sign.
TEST(HitResolution, PointsStopAtTheCeilingAndMayGoNegative) {
    TestWorld t;
    UImanager& ui = t.start_game();
    ui.iPoint = UImanager::kPointsCeiling - 2;
    ui.Point(true, 5);
    EXPECT_EQ(ui.iPoint, UImanager::kPointsCeiling);
    ui.Point(true, INT64_MAX);
    EXPECT_EQ(ui.iPoint, UImanager::kPointsCeiling);
    ui.iPoint = 10;
    ui.Point(false, 25);
    EXPECT_EQ(ui.iPoint, -15);
    EXPECT_EQ(t.node("UiPointLabelObj")->world().find("UiPointLabelObj"), t.node("UiPointLabelObj"));
    EXPECT_EQ(static_cast<Label*>(t.node("UiPointLabelObj"))->text(), "-15");
}

// Below a world's chain level each hit adds 1 to its counter. From that level on (20, 7 and 5 for
// worlds 0, 1 and 2) nine hits add nothing and the tenth adds all 10, so both ways agree after ten
// hits.
TEST(HitResolution, GaugeFillsByTenHitChainFromAWorldsChainLevel) {
    struct Case {
        int world;
        float level;
        bool chain;
    };
    const Case cases[] = {{0, 19, false}, {0, 20, true}, {1, 6, false}, {1, 7, true}, {2, 4, false}, {2, 5, true}};
    for (const Case& c : cases) {
        TestWorld t;
        UImanager& ui = t.start_game();
        ui.Set_Planet_Data(c.world);
        *ui.level_of(c.world) = c.level;
        // The level was written straight through the pointer, so this call has to follow it and
        // precede the first hit.
        ui.Decide_Enemy_Hp(c.world);
        std::vector<float> after;
        for (int i = 0; i < 10; ++i) {
            ui.PointAdd(false);
            after.push_back(*ui.counter_of(c.world));
        }
        if (c.chain) {
            EXPECT_EQ(after[8], 0) << "world " << c.world << ": nine chained hits leave the counter";
            EXPECT_EQ(after[9], 10);
        } else {
            EXPECT_EQ(after[9], 10) << "world " << c.world;
            EXPECT_EQ(after[0], 1);
        }
    }
}

// Axe 1 with Earth level 5 gives 5 points; the water level of 1 would have given 3. The hit still
// counts on the water tree's own counter.
TEST(HitResolution, OtherWorldsUseTheEarthLevelForDamage) {
    TestWorld t;
    UImanager& ui = t.start_game();
    ui.iEnemyLevel = 5;
    ui.iEnemyLevel_Water = 1;
    ui.Set_Planet_Data(1);
    ui.PointAdd(false);
    EXPECT_EQ(ui.DumpAddPoint, 5);
    EXPECT_EQ(ui.iHitCount_Water, 1);
    EXPECT_EQ(ui.iHitCount, 0);
}

TEST(HitResolution, LabelsAndBadgesFollowTheCurrencies) {
    TestWorld t;
    UImanager& ui = t.start_game();
    auto* points = static_cast<Label*>(t.node("UiPointLabelObj"));
    auto* percent = static_cast<Label*>(t.node("UiExpLabelObj"));
    // A marker text that shows whether WoodPoint wrote to the label at all.
    points->set_text("untouched");
    ui.WoodPoint();
    EXPECT_EQ(points->text(), "untouched") << "zero points leave the label";

    ui.iHitCount = 375;  // tree level 1: 1000 hit points
    ui.EnemyLevel(0);
    ui.WoodPoint();
    EXPECT_EQ(percent->text(), "37.50%");

    EXPECT_FALSE(t.node("Signal0")->active_self());
    ui.Point(true, 500);  // the axe price of a fresh game, and every stat price
    EXPECT_EQ(points->text(), "500");
    EXPECT_TRUE(t.node("Signal0")->active_self());
    EXPECT_TRUE(t.node("Signal1")->active_self());
    // These four levels are the caps. The 500 points are still held, so Signal1 can go out only
    // because there is nothing left to buy.
    ui.critical_level = 25;
    ui.muscleLevel = 1000;
    ui.asulevel = 20;
    ui.htulevel = 1000;
    ui.Point_Signal();
    EXPECT_FALSE(t.node("Signal1")->active_self()) << "capped stats do not count";

    EXPECT_TRUE(t.node("Signal2")->active_self()) << "a fresh game holds 3 Sam";
    // 3 + 1234 = 1237 Sam, and both possible-purchase labels show 1237 / 5 rounded down, 247.
    ui.Increse_iSam(1234);
    EXPECT_EQ(static_cast<Label*>(t.node("UiDiaPontLabelObj"))->text(), "1,237");
    EXPECT_EQ(static_cast<Label*>(t.node("lbPossibleSaw"))->text(), "247");
    EXPECT_EQ(static_cast<Label*>(t.node("lbPossibleBill"))->text(), "247");
    ui.Decrease_iSam(1237);
    EXPECT_FALSE(t.node("Signal2")->active_self());
}

TEST(HitResolution, SamAchievementThresholdRisesOnlyWithPlayServices) {
    TestWorld t;
    UImanager& ui = t.start_game();
    std::vector<float> reports;
    Connection c = game_events(t.world).sam_achievement.connect([&](float p) { reports.push_back(p); });
    ui.Increse_iSam(100);
    EXPECT_TRUE(reports.empty());
    game_session(t.world).play_services_usable = true;
    const int threshold = ui.GPGS_iSam;
    // One call moves the threshold by one step of 10, even though the player already holds far
    // more Sam than that.
    ui.Increse_iSam(1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(ui.GPGS_iSam, threshold + 10);
}

TEST(LuckyTouch, OpenSlotIsNeverReplacedAndNoOtherSlotIsTried) {
    TestWorld t;
    UImanager& ui = t.start_game();
    t.node("lucky_touches_listeners")->destroy();  // the roll alone: no bubble opens
    t.frames(1);
    ui.LuckyPercent = 100;  // every roll wins: ticket, since r <= 100.03
    std::vector<std::pair<int, int>> opened;
    Connection c = game_events(t.world).lucky_touch_opened.connect([&](int slot, int kind) { opened.emplace_back(slot, kind); });
    // Marks slot 0 as taken. Slots 1 and 2 stay closed throughout, as their listeners are gone, so
    // about two thirds of the 300 winning rolls should start something.
    t.node("touchEvent0")->set_active(true);
    const int rolls = 300;
    for (int i = 0; i < rolls; ++i) ui.Touch_Event();
    std::set<int> slots;
    for (auto [slot, kind] : opened) {
        slots.insert(slot);
        EXPECT_EQ(kind, UImanager::kLuckyTicket);
    }
    EXPECT_EQ(slots, (std::set<int>{1, 2}));
    EXPECT_LT(opened.size(), size_t(rolls)) << "rolls that drew the open slot start nothing";
    EXPECT_GT(opened.size(), size_t(rolls / 2));
}

TEST(LuckyTouch, OnlyTheLumberjacksHitsRollAndPlainOddsAreSmall) {
    TestWorld t;
    UImanager& ui = t.start_game();
    t.node("lucky_touches_listeners")->destroy();  // the roll alone: no bubble opens
    t.frames(1);
    int tickets = 0, sams = 0;
    Connection c = game_events(t.world).lucky_touch_opened.connect(
        [&](int, int kind) { (kind == UImanager::kLuckyTicket ? tickets : sams)++; });
    ui.LuckyPercent = 100;
    ui.PointAdd(false);
    EXPECT_EQ(tickets + sams, 0) << "the helper's strikes never roll";
    ui.LuckyPercent = 0;
    for (int i = 0; i < 200000; ++i) ui.Touch_Event();  // slots stay closed: the link shows nothing
    // Out of 200000 rolls, 0.03 % is 60 and 0.07 % is 140; both margins are over four standard
    // deviations, so chance alone rarely fails them.
    EXPECT_NEAR(tickets, 60, 35);  // 0.03 %
    EXPECT_NEAR(sams, 140, 50);    // 0.07 %
}
