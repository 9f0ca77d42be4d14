// Axe enhancement: the odds of each level band (a seeded count over many rolls), the
// protection rule, the luck of the worn axe, the saved level (and an older version's
// plain value moved over), +30 as the end, and the video path.
#include <gtest/gtest.h>

#include <string>

#include "axe_fixture.h"
#include "growth/axe_enhancement.h"

namespace tr::test {
namespace {

namespace ae = axe_enhancement;

Cs_Inventory& inventory(GrowthWorld& t) {
    Node* n = t.node("Cs_Inventory");
    Cs_Inventory* c = n ? n->get<Cs_Inventory>() : nullptr;
    if (!c) ADD_FAILURE() << "no enhancement controller";
    return *c;
}

TEST(AxeEnhancement, TablesOfLuckOddsAndFrames) {
    struct Row {
        int level, sam, ad;
    };
    const Row limits[] = {{0, 100, 100}, {2, 100, 100}, {3, 80, 40}, {5, 80, 40}, {6, 70, 30}, {10, 70, 30},
                          {11, 30, 15},  {15, 30, 15},  {16, 20, 10}, {20, 20, 10}, {21, 10, 3}, {25, 10, 3},
                          {26, 7, 2},    {28, 7, 2},    {29, 5, 1},  {30, 0, 0}};
    for (const Row& r : limits) {
        EXPECT_EQ(ae::success_limit(r.level, ae::Sam), r.sam) << r.level;
        EXPECT_EQ(ae::success_limit(r.level, ae::Ad), r.ad) << r.level;
        EXPECT_EQ(ae::success_limit(r.level, 2), 0) << "another way to pay always fails";
    }
    EXPECT_FLOAT_EQ(ae::luck_percent(10), 0.028f);
    EXPECT_FLOAT_EQ(ae::luck_percent(30), 0.196f);
    EXPECT_EQ(ae::shown_luck(13), 21);
    EXPECT_EQ(ae::shown_luck(28), 83);
    const std::pair<int, const char*> frames[] = {{0, ""}, {1, "spr_back_green"}, {7, "spr_back_green"},
                                                  {8, "spr_back_blue"}, {16, "spr_back_blue"}, {17, "spr_back_purple"},
                                                  {26, "spr_back_purple"}, {27, "spr_back_red"}, {30, "spr_back_red"}};
    for (auto [level, frame] : frames) EXPECT_EQ(ae::frame_sprite(level), frame) << level;
}

// The share of successes over many seeded rolls matches the table's limit.
TEST(AxeEnhancement, RollsSucceedAsOftenAsTheTableSays) {
    const std::tuple<int, int, double> bands[] = {{3, ae::Sam, 0.80}, {3, ae::Ad, 0.40}, {12, ae::Sam, 0.30},
                                                  {22, ae::Ad, 0.03}, {29, ae::Sam, 0.05}, {1, ae::Ad, 1.0}};
    GrowthWorld t;
    t.secure.set_int("Item1", 0);
    t.start();
    t.press("btn_enhance1");
    Cs_Inventory& inv = inventory(t);
    Cs_ItemInfo* item = inv.current();
    ASSERT_NE(item, nullptr);
    constexpr int kRolls = 6000;
    for (auto [level, type, share] : bands) {
        item->inLv = level;
        int wins = 0;
        for (int i = 0; i < kRolls; ++i) wins += inv.Calc_Probability(type) ? 1 : 0;
        EXPECT_NEAR(double(wins) / kRolls, share, 0.025) << "level " << level << " type " << type;
    }
}

TEST(AxeEnhancement, SamTriesFromZeroAlwaysSucceedAndAreSavedWithTheSamSpent) {
    GrowthWorld t;
    UImanager& ui = t.start();
    ui.iSamPoint = 160;
    t.press("btn_enhance1");
    Cs_Inventory& inv = inventory(t);
    ASSERT_TRUE(t.shown(inv.twScale_Info));
    for (int i = 1; i <= 3; ++i) {
        const int commits = t.secure.commits();
        t.press("Btn_Upgrade_Sam");
        t.press("Btn_Upgrade_Sam");  // within a second: ignored
        EXPECT_EQ(inv.current()->inLv, i);
        EXPECT_GT(t.secure.commits(), commits);
        EXPECT_EQ(t.secure.get_int("Item1", -1), i);
        EXPECT_EQ(t.secure.get_int("iDiaPoint", -1), 160 - 50 * i);
        t.frames(31);
    }
    EXPECT_TRUE(t.shown(inv.twAlpha_Result));
    EXPECT_EQ(t.text_of(inv.lbLv[1]), "+3");
    EXPECT_EQ(ui.iSamPoint, 10);
    // Ten Sam left: the shortage panel speaks of Sam and nothing changes.
    t.press("Btn_Upgrade_Sam");
    EXPECT_TRUE(t.shown(inv.twScale_Buy_Info));
    EXPECT_TRUE(inv.blGoShop);
    EXPECT_EQ(inv.current()->inLv, 3);
    EXPECT_EQ(ui.iSamPoint, 10);
}

TEST(AxeEnhancement, ProtectionKeepsTheLevelAndIsSpentWinOrLose) {
    GrowthWorld t;
    t.secure.set_int("Item1", 12);
    t.secure.set_int("protect", 2);
    UImanager& ui = t.start();
    t.press("btn_enhance1");
    Cs_Inventory& inv = inventory(t);
    Cs_ItemInfo* item = inv.current();
    ASSERT_EQ(item->inLv, 12);
    EXPECT_FALSE(inv.blProtect);  // off whenever the panel opens

    t.press("Btn_Protect");
    ASSERT_TRUE(inv.blProtect);
    inv.Upgrade(ae::Ad);
    EXPECT_EQ(ui.inProtectTicket, 1);
    EXPECT_EQ(t.secure.get_int("protect", -1), 1);
    EXPECT_EQ(item->inLv, inv.last_success ? 13 : 12);
    EXPECT_TRUE(inv.blProtect);  // a ticket is left

    // Without protection a failure takes one level off; the ticket stays.
    t.press("Btn_Protect");
    ASSERT_FALSE(inv.blProtect);
    bool failed = false;
    for (int i = 0; i < 60 && !failed; ++i) {
        const int before = item->inLv;
        inv.Upgrade(ae::Ad);
        failed = !inv.last_success;
        if (failed) {
            EXPECT_EQ(item->inLv, before - 1);
        }
    }
    ASSERT_TRUE(failed);
    EXPECT_EQ(ui.inProtectTicket, 1);
    EXPECT_EQ(t.secure.get_int("Item1", -1), item->inLv);

    // The last ticket: spent, and the switch goes off.
    t.press("Btn_Protect");
    const int level = item->inLv;
    inv.Upgrade(ae::Ad);
    EXPECT_EQ(ui.inProtectTicket, 0);
    EXPECT_FALSE(inv.blProtect);
    EXPECT_FALSE(inv.sprCheck.resolve()->active_self());
    EXPECT_EQ(item->inLv, inv.last_success ? level + 1 : level);
    // No ticket: the switch opens the shortage panel for tickets.
    t.press("Btn_Protect");
    EXPECT_FALSE(inv.blProtect);
    EXPECT_FALSE(inv.blGoShop);
    EXPECT_TRUE(t.shown(inv.twScale_Buy_Info));
}

TEST(AxeEnhancement, LuckOfTheWornAxeFollowsItsLevel) {
    GrowthWorld t;
    t.secure.set_int("iWeaponLevel", 10);
    t.secure.set_int("Show_Weapon", 5);
    t.secure.set_int("Item5", 10);
    t.secure.set_int("Item-2", 29);
    UImanager& ui = t.start();
    t.seconds(2.2f);  // the scene start reads the worn axe's luck after two seconds
    EXPECT_FLOAT_EQ(ui.LuckyPercent, 0.028f);
    EXPECT_FLOAT_EQ(inventory(t).Calc_Luck_Percent(-2), 0.176f);
    EXPECT_FLOAT_EQ(game_session(t.world).axe_luck(-2), 0.176f);
    EXPECT_FLOAT_EQ(inventory(t).Calc_Luck_Percent(0), 0.f);  // no such axe

    // Enhancing the worn axe moves the luck at once; another axe leaves it.
    t.press("btn_enhance5");
    Cs_Inventory& inv = inventory(t);
    inv.Btn_Protect();  // no ticket: stays off
    inv.Upgrade(ae::Sam);
    EXPECT_FLOAT_EQ(ui.LuckyPercent, ae::luck_percent(inv.current()->inLv));
    ui.btn_Exit(true);
    const float worn = ui.LuckyPercent;
    t.press("btn_enhance3");
    inv.Upgrade(ae::Sam);
    EXPECT_FLOAT_EQ(ui.LuckyPercent, worn);
}

TEST(AxeEnhancement, TheEndIsPlusThirtyAndUnreachedAxesStayShut) {
    GrowthWorld t;
    t.secure.set_int("Item1", 30);
    UImanager& ui = t.start();
    ui.iSamPoint = 500;
    t.press("btn_enhance1");
    t.press("Btn_Upgrade_Sam");
    t.press("Btn_Upgrade_Ad");
    Cs_Inventory& inv = inventory(t);
    EXPECT_EQ(inv.current()->inLv, 30);
    EXPECT_EQ(ui.iSamPoint, 500);
    EXPECT_EQ(t.platform.scripted.ads.rewarded_requests, 0);
    ui.btn_Exit(true);

    t.press("btn_enhance40");  // axe level 1: axe 40 is not reached
    EXPECT_FALSE(t.shown(inv.twScale_Info));
}

TEST(AxeEnhancement, AVideoPaysForOneTry) {
    GrowthWorld t;
    UImanager& ui = t.start();
    t.press("btn_enhance1");
    t.press("Btn_Upgrade_Ad");
    EXPECT_EQ(t.platform.scripted.ads.rewarded_requests, 1);
    t.frames(2);  // the answer comes through the pump
    Cs_Inventory& inv = inventory(t);
    EXPECT_EQ(inv.current()->inLv, 1);  // +0 always succeeds
    EXPECT_EQ(ui.ShowAd_count, 1);
    EXPECT_EQ(t.secure.get_int("Item1", -1), 1);
    EXPECT_FALSE(ui.pause_flag);
}

// The video pays the try of the axe it was started for, even when the panel closed
// meanwhile (the window minimised during the video closes every panel).
TEST(AxeEnhancement, AVideoPaysTheAxeChosenWhenItStartedThoughThePanelClosed) {
    GrowthWorld t;
    UImanager& ui = t.start();
    t.press("btn_enhance1");
    t.press("Btn_Upgrade_Ad");
    ui.btn_Exit(true);
    Cs_Inventory& inv = inventory(t);
    EXPECT_EQ(inv.current(), nullptr);
    t.frames(2);
    EXPECT_EQ(t.secure.get_int("Item1", -1), 1);
    EXPECT_TRUE(t.shown(inv.twAlpha_Result));
}

// The result closes with one OK, a level-up meanwhile waits behind it, and the
// enhancement panel is the one on top again.
TEST(AxeEnhancement, TheResultClosesWithOneOk) {
    GrowthWorld t;
    UImanager& ui = t.start();
    ui.iSamPoint = 100;
    t.press("btn_enhance1");
    Cs_Inventory& inv = inventory(t);
    t.press("Btn_Upgrade_Sam");
    ASSERT_TRUE(t.shown(inv.twAlpha_Result));
    ui.Enemy_Level_Up();
    t.frames(31);
    EXPECT_EQ(t.world.top_layer(), inv.twAlpha_Result.resolve());
    t.press("btnOK_Result");
    EXPECT_FALSE(t.shown(inv.twAlpha_Result));
    EXPECT_EQ(t.world.top_layer(), ui.enemy_reward_panel.resolve());
    ui.btn_Exit(false);
    t.frames(2);
    EXPECT_EQ(t.world.top_layer(), inv.twScale_Info.resolve());
}

TEST(AxeEnhancement, AnOlderVersionsPlainLevelMovesOver) {
    GrowthWorld t;
    t.secure.set_int("Security_Data", 1);
    t.plain.set_int("Item1", 5);
    t.start();
    EXPECT_FALSE(t.plain.has("Item1"));
    EXPECT_EQ(t.secure.get_int("Item1", -1), 5);
    t.press("btn_enhance1");
    EXPECT_EQ(inventory(t).current()->inLv, 5);
    EXPECT_EQ(t.text_of(inventory(t).lbLv[0]), "+5");
}

}  // namespace
}  // namespace tr::test

namespace tr::test {
namespace {

// Every reached axe carries its "+N" mark, +0 included, so an unenhanced axe shows
// what to tap; an axe not reached has none until it is bought.
TEST(AxeEnhancement, EveryReachedAxeShowsItsPlusMarkFromZero) {
    GrowthWorld t;
    t.secure.set_int("iWeaponLevel", 2);
    UImanager& ui = t.start();
    auto mark = [&](int id) {
        Node* e = ui.axe_entry(id);
        Node* l = e ? e->find("lbEnhanceLv") : nullptr;
        return l && l->active_self() ? static_cast<Label*>(l)->text() : std::string("(none)");
    };
    EXPECT_EQ(mark(1), "+0");
    EXPECT_EQ(mark(2), "+0");
    EXPECT_EQ(mark(3), "(none)");
    ui.iPoint = int64_t(1) << 60;
    ui.btn_ax_Upgrade();
    EXPECT_EQ(ui.iWeaponLevel, 3);
    EXPECT_EQ(mark(3), "+0");
    EXPECT_EQ(mark(4), "(none)");
}

}  // namespace
}  // namespace tr::test
