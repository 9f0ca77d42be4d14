/*
 * Drives the three unit-paid boosts, fever (BBong), auto and helper, through their buttons and
 * handlers. While a boost is idle its main button opens or closes a list of three options; while
 * it runs, the same button switches auto-use. An option spends units and starts a run, and when a
 * run with auto-use ends, the same option is bought again or auto-use goes off. Units come from
 * Sam purchases or rewards. To reach the end of a long run, tests set its clock just short of the
 * end and step one frame of 1/30 s.
 */
#include <gtest/gtest.h>

#include "boost_fixture.h"
#include "growth/boost_items.h"

namespace tr::test {
namespace {

// One row of the table below. The count is a pointer to member, so a single loop can set the units
// of any of the three boosts; blocked[i] tells whether the blocker over option i stays visible.
struct BlockerCase {
    const char* button;
    const char* collider;
    int32_t UImanager::*count;
    int units;
    std::array<bool, 3> blocked;
};

// The list opens with every blocker shown, then hides those the count pays for, in
// order, stopping at the first it cannot.
TEST(BoostItems, ListBlocksOptionsTheCountCannotPay) {
    // The rows sit next to the price limits. The middle fever option costs 5, so 4 units free only
    // the first option and 5 free the second as well. In the same way 19 and 20 units lie on
    // either side of the last auto option, and 3 and 4 of the last helper option.
    const BlockerCase cases[] = {
        {"btn_BBong", "BBongCollider", &UImanager::iBBong, 0, {true, true, true}},
        {"btn_BBong", "BBongCollider", &UImanager::iBBong, 4, {false, true, true}},
        {"btn_BBong", "BBongCollider", &UImanager::iBBong, 5, {false, false, true}},
        {"btn_BBong", "BBongCollider", &UImanager::iBBong, 15, {false, false, false}},
        {"btn_Auto", "AutoCollider", &UImanager::iAuto, 1, {false, true, true}},
        {"btn_Auto", "AutoCollider", &UImanager::iAuto, 19, {false, false, true}},
        {"btn_Auto", "AutoCollider", &UImanager::iAuto, 20, {false, false, false}},
        {"btn_Helper", "HelperCollider", &UImanager::iHelper, 1, {false, true, true}},
        {"btn_Helper", "HelperCollider", &UImanager::iHelper, 3, {false, false, true}},
        {"btn_Helper", "HelperCollider", &UImanager::iHelper, 4, {false, false, false}},
    };
    for (const BlockerCase& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " with " + std::to_string(c.units));
        BoostWorld t;
        UImanager& ui = t.start();
        // The units are set before the press, because the blockers are worked out when the list
        // opens.
        ui.*c.count = c.units;
        t.press(c.button);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(t.shown(std::string(c.collider) + std::to_string(i)), c.blocked[size_t(i)]) << i;
        // A second press closes the list again.
        t.press(c.button);
        EXPECT_FALSE(t.shown(std::string(c.collider) + "0"));
    }
}

TEST(BoostItems, OptionStartsRunSpendsUnitsAndClosesList) {
    BoostWorld t;
    UImanager& ui = t.start();
    // Seven units pay for the middle option and leave 7 - 5 = 2, too few to pay for it again.
    ui.iBBong = 7;
    t.press("btn_BBong");
    ASSERT_TRUE(ui.active_bbong_list);
    t.press("BBong180");  // the middle option: 300 s for 5 units
    EXPECT_TRUE(ui.bax_up);
    EXPECT_EQ(ui.BBong_Type, 2);
    EXPECT_FLOAT_EQ(ui.ax_up_end, 300);
    EXPECT_EQ(ui.iBBong, 2);
    // This counts runs started, not units spent: one run for five units adds 1.
    EXPECT_EQ(ui.BBong_count, 1);
    EXPECT_EQ(ui.BBongLabel->text(), "2");
    EXPECT_FALSE(ui.active_bbong_list);
    EXPECT_FALSE(t.shown("BBong180"));
    EXPECT_TRUE(t.analytics.logged("btn_bbong_2"));

    // Starting again while it runs spends nothing and leaves the run as it is.
    ui.btn_bbong60();
    EXPECT_EQ(ui.iBBong, 2);
    EXPECT_FLOAT_EQ(ui.ax_up_end, 300);
    EXPECT_EQ(ui.BBong_count, 1);

    // Auto and Helper start the same way; the helper option sets the strike rate.
    ui.iAuto = 20;
    ui.btn_auto300();
    EXPECT_TRUE(ui.burningMode);
    // The auto run keeps its clock on the player, unlike the fever, whose times are fields of the
    // controller.
    EXPECT_FLOAT_EQ(t.player->bruningTimeEnd, 300);
    EXPECT_EQ(ui.iAuto, 0);
    ui.iHelper = 4;
    ui.btn_helper3();
    EXPECT_TRUE(ui.bBirdHelper);
    EXPECT_EQ(ui.HelperType, 3);
    EXPECT_EQ(ui.iHelper, 0);
    EXPECT_EQ(ui.Helper_count, 1);
}

// The passives add seconds, whatever their names say: a 10 s auto run with 4 lasts 14 s, and a 60
// s fever with 10 lasts 70 s, where ten percent would give 66.
TEST(BoostItems, RunLengthGetsTheInventoryPassive) {
    BoostWorld t;
    UImanager& ui = t.start();
    game_session(t.world).passives.flBBong_Percent = 10;
    game_session(t.world).passives.flAuto_Percent = 4;
    ui.iBBong = 1;
    ui.iAuto = 1;
    ui.btn_bbong60();
    ui.btn_auto10();
    EXPECT_FLOAT_EQ(t.player->bruningTimeEnd, 14);
    // The fever's length is measured by running it: still on at 69.9 s and over at 70.1 s, which
    // brackets the 70 s.
    t.seconds(69.9f);
    EXPECT_TRUE(ui.bax_up);
    t.seconds(0.2f);
    EXPECT_FALSE(ui.bax_up);
}

TEST(BoostItems, AutoUseSwitchTogglesOnlyWhileRunning) {
    BoostWorld t;
    UImanager& ui = t.start();
    ui.iHelper = 1;
    ui.btn_helper1();
    // The helper is already flying, so this press switches auto-use and does not open the list;
    // Helper_list is still false at the end.
    t.press("btn_Helper");
    EXPECT_TRUE(ui.Auto_use_Helper);
    EXPECT_EQ(ui.Auto_use_Helper_OnOff->sprite(), "skill_on");
    EXPECT_EQ(ui.Auto_use_Helper_Label_2->text(), "[00FF00FF]AUTO");
    EXPECT_EQ(t.analytics.count("btn_use_helper_auto"), 1);
    t.press("btn_Helper");
    EXPECT_FALSE(ui.Auto_use_Helper);
    EXPECT_EQ(ui.Auto_use_Helper_OnOff->sprite(), "skill_off");
    EXPECT_EQ(ui.Auto_use_Helper_Label_2->text(), "[B3B3B3FF]AUTO");
    EXPECT_EQ(t.analytics.count("btn_use_helper_auto"), 1);  // switching off logs nothing
    EXPECT_FALSE(ui.Helper_list);
}

TEST(BoostItems, FeverAutoUseRestartsInTheFrameItEndsAndStopsWhenUnitsRunOut) {
    BoostWorld t;
    UImanager& ui = t.start();
    ui.iBBong = 2;
    ui.btn_bbong60();
    ui.btn_ax_up();  // auto-use on
    ASSERT_TRUE(ui.Auto_use_BBong);

    // The next frame takes the clock to about 60.02, past the 60 s end.
    ui.ax_up_start = 59.99f;
    t.frames(1);  // the run ends and the next starts in this frame
    EXPECT_TRUE(ui.bax_up);
    EXPECT_EQ(ui.iBBong, 0);
    // A clock near zero shows a new run; the old one merely continuing would stand above 60.
    EXPECT_LT(ui.ax_up_start, 0.1f);
    EXPECT_EQ(ui.BBong_count, 2);

    ui.ax_up_start = 59.99f;
    t.frames(1);  // no unit left: the restart switches auto-use off
    EXPECT_FALSE(ui.bax_up);
    EXPECT_FALSE(ui.Auto_use_BBong);
    EXPECT_EQ(ui.Auto_use_BBong_Label_2->text(), "[B3B3B3FF]AUTO");
    EXPECT_EQ(ui.BBong_Filter->fill(), 0.f);
}

// Auto-use repeats the option last used and does not fall back to a cheaper one: 6 - 5 leaves 1
// unit, enough for the 60 s option but not for another run of option two. The unit is kept.
TEST(BoostItems, FeverRestartFailsWhenOneUnitIsLeftAfterOptionTwo) {
    BoostWorld t;
    UImanager& ui = t.start();
    ui.iBBong = 6;
    ui.btn_bbong180();
    ui.btn_ax_up();
    ui.ax_up_start = 299.99f;
    t.frames(1);
    EXPECT_FALSE(ui.bax_up);
    EXPECT_FALSE(ui.Auto_use_BBong);
    EXPECT_EQ(ui.iBBong, 1);
}

TEST(BoostItems, BuyingAUnitWithSam) {
    struct Case {
        void (UImanager::*buy)();
        const char* event;
        int32_t UImanager::*count;
        bool bought;
    };
    // One Sam pays for a fever unit, but not for a helper unit, which costs 2, nor for an auto
    // unit. A failed purchase must leave both the count and the Sam untouched and raise the toast.
    const Case cases[] = {
        {&UImanager::btn_buy_bbong, "btn_buy_bbong", &UImanager::iBBong, true},
        {&UImanager::btn_buy_helper, "btn_buy_helper", &UImanager::iHelper, false},
        {&UImanager::btn_buy_auto, "btn_buy_auto", &UImanager::iAuto, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        BoostWorld t;
        UImanager& ui = t.start();
        ui.iSamPoint = 1;
        (ui.*c.buy)();
        EXPECT_TRUE(t.analytics.logged(c.event));  // also when it fails
        EXPECT_EQ(ui.*c.count, c.bought ? 1 : 0);
        EXPECT_EQ(ui.iSamPoint, c.bought ? 0 : 1);
        EXPECT_EQ(t.toast->blIng, !c.bought);
        if (!c.bought) {
            EXPECT_EQ(t.toast->lbMessage->text(), "Not enough Sam");
        }
    }
}

TEST(BoostItems, BuyingResetsAFullGaugeAndTheSkillPanelShowsTheNewCount) {
    BoostWorld t;
    UImanager& ui = t.start();
    ui.iSamPoint = 10;
    // One gauge is exactly full and the other half full, so the two purchases show both outcomes
    // of the reset.
    ui.BBong_Filter->set_fill(1);
    ui.Helper_Filter->set_fill(0.5f);
    ui.btn_Skill();
    ASSERT_TRUE(ui.SkillPanel->active());
    t.press("btn_buy_bbong");
    t.press("btn_buy_helper");
    EXPECT_EQ(ui.BBong_Filter->fill(), 0.f);
    EXPECT_EQ(ui.Helper_Filter->fill(), 0.5f);  // only an exactly full gauge resets
    // One Sam for the fever unit and two for the helper unit: 10 - 1 - 2 = 7. The panel's label
    // has to follow without being reopened.
    EXPECT_EQ(ui.iSamPoint, 7);
    Node* panel = ui.SkillPanel.resolve();
    EXPECT_EQ(panel->find_descendant("lbSam")->kind(), NodeKind::Label);
    EXPECT_EQ(static_cast<Label*>(panel->find_descendant("lbSam"))->text(), "7");
    EXPECT_EQ(ui.BBongLabel->text(), "1");
}

TEST(BoostItems, RewardCountsAreStoredAtOnceAndNeverGoNegative) {
    BoostWorld t;
    UImanager& ui = t.start();
    ui.Mng_BBong(true, 12);
    EXPECT_EQ(ui.iBBong, 12);
    // The default of -1 tells a count that was never stored from a stored 0.
    EXPECT_EQ(t.secure.get_int("iBBong", -1), 12);
    EXPECT_EQ(ui.BBongLabel->text(), "12");
    ui.Mng_Auto(true, 3);
    // Taking 5 from 3 stops at 0, and the stored value has to stop there too.
    ui.Mng_Auto(false, 5);
    EXPECT_EQ(ui.iAuto, 0);
    EXPECT_EQ(t.secure.get_int("iAuto", -1), 0);
    ui.Mng_Helper(true, 2'000'000'000);
    // The sum of 4,000,000,000 does not fit in 32 bits, so the count stays at the largest value,
    // 2,147,483,647, and does not wrap to a negative one.
    ui.Mng_Helper(true, 2'000'000'000);
    EXPECT_EQ(ui.iHelper, INT32_MAX);
}

TEST(BoostItems, OpeningAPanelClosesTheOptionLists) {
    BoostWorld t;
    UImanager& ui = t.start();
    t.press("btn_BBong");
    t.press("btn_Auto");
    ASSERT_TRUE(t.shown("Auto60"));
    ui.btn_Skill();
    // The open flags and the option buttons are separate state, so both are checked: they have to
    // change together.
    EXPECT_FALSE(ui.active_bbong_list);
    EXPECT_FALSE(ui.active_auto_list);
    EXPECT_FALSE(t.shown("BBong60"));
    EXPECT_FALSE(t.shown("Auto60"));
}

}  // namespace
}  // namespace tr::test
