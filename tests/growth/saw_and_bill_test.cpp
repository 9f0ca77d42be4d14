#include <gtest/gtest.h>

#include "boost_fixture.h"
#include "growth/saw_and_bill.h"

namespace tr::test {
namespace {

// The saw and the bill side by side: their fields, and the buttons the player presses.
struct Side {
    const char* name;
    int UImanager::*level;
    int UImanager::*stack;
    bool UImanager::*active;
    bool UImanager::*retry;
    bool UImanager::*auto_on;
    float UImanager::*elapsed;
    const char* sam_button;
    const char* auto_button;
    const char* level_event;
    Handle<Node> UImanager::*up0;
};

const Side kSides[2] = {
    {"saw", &UImanager::iSaw_level, &UImanager::iSaw_Stack, &UImanager::bactive_Upgrade_Saw, &UImanager::blRetry,
     &UImanager::blSawUpAuto, &UImanager::fUpgrade_Saw_start_time, "Btn_Saw_UP_Sam", "Btn_Saw_UP_Auto",
     "saw_level_up_", &UImanager::goColliderSawUP0},
    {"bill", &UImanager::iHelper_ad_bill_level, &UImanager::iHelper_ad_bill_Stack, &UImanager::bHelper_ad_bill,
     &UImanager::blRetry_2, &UImanager::blBillUpAuto, &UImanager::fHelper_ad_bill_start_time, "Btn_Bill_UP_Sam",
     "Btn_Bill_UP_Auto", "bill_level_up_", &UImanager::goColliderBillUP0},
};

struct SawWorld : BoostWorld {
    UImanager* ui = nullptr;
    SawWorld() : BoostWorld(false) {
        ui = &start();
        // The store's covers of its level products (the store places them on its tiles).
        for (auto h : {&UImanager::goColliderSawUP0, &UImanager::goColliderSawUP1, &UImanager::goColliderBillUP0,
                       &UImanager::goColliderBillUP1}) {
            Node* n = world.create("Cover");
            n->set_active(false);
            ui->*h = n;
        }
    }
    bool covered(Handle<Node> UImanager::*h) { return (ui->*h)->active(); }
};

TEST(SawAndBill, StacksRaiseTheLevelAtEachRowsNeed) {
    for (const Side& s : kSides) {
        SCOPED_TRACE(s.name);
        SawWorld t;
        UImanager& ui = *t.ui;
        ui.iSamPoint = 1000;
        // Ten payments from level 1: level 2 with 0 stacks, the tenth restarts the run.
        for (int i = 0; i < 9; ++i) t.press(s.sam_button);
        EXPECT_EQ(ui.*s.level, 0);
        EXPECT_EQ(ui.*s.stack, 9);
        ui.*s.retry = false;
        t.press(s.sam_button);
        EXPECT_EQ(ui.*s.level, 1);
        EXPECT_EQ(ui.*s.stack, 0);
        EXPECT_TRUE(ui.*s.active);
        EXPECT_TRUE(ui.*s.retry);
        EXPECT_EQ(ui.iSamPoint, 950);
        EXPECT_EQ(t.analytics.count(std::string(s.level_event) + "0"), 1);

        // One short of a row's need, one payment more: the next row (index 9 covers the store's jump).
        struct Case { int index, need, expect_index; bool cover; };
        for (const Case c : {Case{8, 50, 9, true}, Case{13, 100, 14, false}, Case{18, 150, 19, false}}) {
            ui.*s.level = c.index;
            ui.*s.stack = c.need - 1;
            (ui.*s.up0)->set_active(false);
            t.press(s.sam_button);
            EXPECT_EQ(ui.*s.level, c.expect_index) << c.index;
            EXPECT_EQ(ui.*s.stack, 0) << c.index;
            EXPECT_EQ(t.covered(s.up0), c.cover) << c.index;
        }
        // At level 20 stacks stop counting; with no run a press still buys one.
        ui.*s.active = false;
        const int32_t sam = ui.iSamPoint;
        t.press(s.sam_button);
        EXPECT_EQ(ui.*s.level, 19);
        EXPECT_EQ(ui.*s.stack, 0);
        EXPECT_EQ(ui.iSamPoint, sam - 5);
        EXPECT_TRUE(ui.*s.active);
        // During a run a press at level 20 does nothing and costs nothing.
        ui.*s.retry = false;
        t.press(s.sam_button);
        EXPECT_EQ(ui.iSamPoint, sam - 5);
        EXPECT_FALSE(ui.*s.retry);
    }
}

TEST(SawAndBill, TopLevelRunLastsTwentyMinutes) {
    SawWorld t;
    UImanager& ui = *t.ui;
    ui.iSamPoint = 5;
    ui.iSaw_level = 19;
    t.press("Btn_Saw_UP_Sam");
    ASSERT_TRUE(ui.bactive_Upgrade_Saw);
    ui.fUpgrade_Saw_start_time = 1199.9f;
    t.frames(1);
    EXPECT_TRUE(ui.bactive_Upgrade_Saw);
    t.frames(2);
    EXPECT_FALSE(ui.bactive_Upgrade_Saw);
    EXPECT_FLOAT_EQ(ui.fUpgrade_Saw_start_time, 0);
    EXPECT_EQ(ui.Upgrade_Saw_Filter->fill(), 0.f);
}

TEST(SawAndBill, AutoRebuysAtTheEndOfARunUntilSamRunShortThenStopsSilently) {
    for (const Side& s : kSides) {
        SCOPED_TRACE(s.name);
        SawWorld t;
        UImanager& ui = *t.ui;
        ui.iSamPoint = 10;
        t.press(s.auto_button);  // no run yet: the switch buys the first one
        ASSERT_TRUE(ui.*s.auto_on);
        ASSERT_TRUE(ui.*s.active);
        EXPECT_EQ(ui.iSamPoint, 5);
        t.frames(1);

        // End of the first run: the last 5 Sam buy the next, which restarts from 0.
        ui.*s.elapsed = 59.99f;
        t.frames(1);
        EXPECT_EQ(ui.iSamPoint, 0);
        EXPECT_TRUE(ui.*s.active);
        t.frames(1);
        EXPECT_LT(ui.*s.elapsed, 0.1f);
        EXPECT_EQ(ui.*s.stack, 2);

        // End of the next: no Sam, the switch turns off without a toast, the run ends a frame later.
        ui.*s.elapsed = 59.99f;
        t.frames(1);
        EXPECT_FALSE(ui.*s.auto_on);
        EXPECT_FALSE(t.toast->blIng);
        t.frames(1);
        EXPECT_FALSE(ui.*s.active);
        EXPECT_EQ(ui.*s.stack, 2);
    }
}

TEST(SawAndBill, ShortOfSamADirectPressWarnsAndTheSwitchStaysOff) {
    for (const Side& s : kSides) {
        SCOPED_TRACE(s.name);
        SawWorld t;
        UImanager& ui = *t.ui;
        ui.iSamPoint = 4;
        t.press(s.auto_button);  // no run and 4 Sam: the switch cannot turn on
        EXPECT_FALSE(ui.*s.auto_on);
        EXPECT_FALSE(t.toast->blIng);
        t.press(s.sam_button);
        EXPECT_TRUE(t.toast->blIng);
        EXPECT_EQ(t.toast->lbMessage->text(), "Not enough Sam");
        EXPECT_FALSE(ui.*s.active);
        EXPECT_EQ(ui.iSamPoint, 4);
        EXPECT_EQ(ui.*s.stack, 0);
    }
}

TEST(SawAndBill, AnAdvertisementGivesAStackSavedBeforePlayGoesOn) {
    SawWorld t;
    UImanager& ui = *t.ui;
    ui.iSamPoint = 0;
    ui.iSaw_Stack = 9;
    t.press("Btn_Saw_UP_Ad");
    t.frames(1);  // the video ends through the platform's pump
    EXPECT_EQ(ui.iSaw_level, 1);
    EXPECT_EQ(ui.iSaw_Stack, 0);
    EXPECT_TRUE(ui.bactive_Upgrade_Saw);
    EXPECT_EQ(ui.ShowAd_count, 1);
    EXPECT_EQ(t.secure.get_int("iSaw_level", -1), 1);

    // A video that fails pays nothing and says so.
    t.platform.scripted.ads.next = AdOutcome::Fail;
    t.press("Btn_Bill_UP_Ad");
    t.frames(1);
    EXPECT_FALSE(ui.bHelper_ad_bill);
    EXPECT_EQ(ui.iHelper_ad_bill_Stack, 0);
    EXPECT_EQ(t.toast->lbMessage->text(), "No video available");
}

TEST(SawAndBill, PanelShowsTheLevelItsStacksAndTheNextRow) {
    SawWorld t;
    UImanager& ui = *t.ui;
    ui.iSaw_level = 2;
    ui.iSaw_Stack = 5;
    t.press("btn_Upgrade_Saw");
    ASSERT_TRUE(t.shown("Upgrade_Saw_Panel"));
    EXPECT_EQ(ui.pre_Saw_lv->text(), "Lv. 3");
    EXPECT_EQ(ui.bar_Saw_info->text(), "5 / 20");
    EXPECT_EQ(ui.info_Saw_1->text(), "G_Now_Hit_Count_Label3 / G_Duration_Label180''");
    EXPECT_EQ(ui.info_Saw_2->text(), "Lv.4 : G_Hit_Count_Label4 / G_Duration_Label240''");
    EXPECT_FLOAT_EQ(ui.sprSaw_UP_Gauge->fill(), 0.25f);
    ui.iSaw_level = 19;
    ui.Update_Upgrade_Saw_Panel_Label();
    EXPECT_EQ(ui.pre_Saw_lv->text(), "Lv. 20");
    EXPECT_EQ(ui.info_Saw_2->text(), " ");
    EXPECT_FLOAT_EQ(ui.sprSaw_UP_Gauge->fill(), 1.f);
    // The panel raises the second button bar.
    EXPECT_GT(ui.PnButtons2->depth, 2);
}

TEST(SawAndBill, StoreCoversFollowTheLoadedLevels) {
    struct Case { int saw, bill; bool saw_at_load, bill_at_load, saw_up1_in_store; };
    for (const Case c : {Case{9, 12, true, false, false}, Case{19, 8, false, false, true}}) {
        SawWorld t;
        UImanager& ui = *t.ui;
        ui.iSaw_level = c.saw;
        ui.iHelper_ad_bill_level = c.bill;
        game_events(t.world).load_rules_applied.emit();
        EXPECT_EQ(t.covered(&UImanager::goColliderSawUP0), c.saw_at_load) << c.saw;
        EXPECT_EQ(t.covered(&UImanager::goColliderBillUP0), c.bill_at_load) << c.bill;
        ui.Show_Upgrade_Store_Blockers();  // the store's free panel opens
        EXPECT_EQ(t.covered(&UImanager::goColliderSawUP0), c.saw > 8);
        EXPECT_EQ(t.covered(&UImanager::goColliderBillUP0), c.bill > 8);
        EXPECT_EQ(t.covered(&UImanager::goColliderSawUP1), c.saw_up1_in_store);
    }
}

TEST(SawAndBill, StoredLevelsAboveNineSurviveTheLoad) {
    TestWorld t;
    t.secure.set_int("iSaw_level", 15);
    t.secure.set_int("iHelper_ad_bill_level", 19);
    UImanager& ui = t.start_game();
    EXPECT_EQ(ui.iSaw_level, 15);
    EXPECT_EQ(ui.iHelper_ad_bill_level, 19);
}

}  // namespace
}  // namespace tr::test
