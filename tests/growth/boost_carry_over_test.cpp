/*
 * Takes running boosts through a scene change: Set_Skill(false) writes the time, type and auto-use
 * of what is running to the secure store, and Check_Skill resumes from those keys and deletes
 * them. A run is therefore granted once per save, and Set_Skill(true) only deletes. start()
 * resumes too, so a test that sets keys before it has them read there, while one that sets them
 * later must call Check_Skill itself. A new scene is played either by a second world with a copied
 * store or by clearing the run's fields by hand.
 */
#include <limits>
#include <gtest/gtest.h>

#include "boost_fixture.h"
#include "growth/boost_items.h"

namespace tr::test {
namespace {

// The store as a new game scene finds it after a side-scene visit.
void copy_store(MemoryStore& from, MemoryStore& to) {
    for (const auto& [key, value] : from.entries()) to.set_value(key, value);
}

// Fever, auto and helper are started through their handlers and the saw is set by hand, while the
// bill boost stays off to show that an idle boost leaves no key.
TEST(BoostCarryOver, RunningBoostsResumeWithTheirTimesAndAutoUse) {
    MemoryStore saved;
    {
        BoostWorld t;
        UImanager& ui = t.start();
        // The counts are exactly the prices of the options used below: 5 for the middle fever, 1
        // for the short auto run and 2 for the second helper. All three end at 0.
        ui.iBBong = 5;
        ui.iAuto = 1;
        ui.iHelper = 2;
        ui.btn_bbong180();
        ui.btn_ax_up();  // fever auto-use on
        ui.btn_auto10();
        ui.btn_helper2();
        // The runs need some time on their clocks, because a saved time of zero restores nothing.
        t.seconds(2);
        ui.bactive_Upgrade_Saw = true;
        ui.fUpgrade_Saw_start_time = 12.5f;
        ui.blSawUpAuto = true;
        // The argument chooses between saving (false) and deleting every key (true).
        ui.Set_Skill(false);
        EXPECT_FLOAT_EQ(t.secure.get_float("remnant_bbong_time"), ui.ax_up_start);
        EXPECT_EQ(t.secure.get_int("remnant_bbong_type"), 2);
        EXPECT_EQ(t.secure.get_string("remnant_bbong_auto"), "true");
        EXPECT_FALSE(t.secure.has("remnant_auto_auto"));  // no auto-use: no auto key, no type key
        EXPECT_FALSE(t.secure.has("remnant_auto_type"));
        EXPECT_EQ(t.secure.get_int("remnant_helper_type"), 2);  // the helper's type always goes with its time
        EXPECT_FALSE(t.secure.has("remnant_upgrade_bill_time"));
        copy_store(t.secure, saved);
    }

    // The fixture builds the lumberjack and the bird after the controller's first
    // frame, so the keys arrive once every part is there, as in the real scene.
    BoostWorld t;
    UImanager& ui = t.start();
    copy_store(saved, t.secure);
    ui.Check_Skill();
    // No frame runs between Check_Skill and the checks, so the times may differ by rounding only,
    // far less than a frame of 1/30 s.
    constexpr float kFrame = 1e-4f;
    EXPECT_TRUE(ui.bax_up);
    EXPECT_NEAR(ui.ax_up_start, saved.get_float("remnant_bbong_time"), kFrame);
    EXPECT_FLOAT_EQ(ui.ax_up_end, 300);
    EXPECT_TRUE(ui.Auto_use_BBong);
    EXPECT_EQ(ui.BBong_Type, 2);
    EXPECT_EQ(ui.Auto_use_BBong_OnOff->sprite(), "skill_on");
    // This world's log starts empty, so the entry comes from the resume: switching auto-use back
    // on logs it just as a press does.
    EXPECT_TRUE(t.analytics.logged("btn_use_bbong_auto"));
    EXPECT_TRUE(ui.burningMode);
    EXPECT_NEAR(t.player->bruningTime, saved.get_float("remnant_auto_time"), kFrame);
    EXPECT_FLOAT_EQ(t.player->bruningTimeEnd, 10);
    EXPECT_FALSE(ui.Auto_use_Auto);
    EXPECT_TRUE(ui.bBirdHelper);
    EXPECT_EQ(ui.HelperType, 2);
    EXPECT_NEAR(Helper::BirdAttackTime, saved.get_float("remnant_helper_time"), kFrame);
    EXPECT_TRUE(ui.bactive_Upgrade_Saw);
    EXPECT_NEAR(ui.fUpgrade_Saw_start_time, 12.5f, kFrame);
    EXPECT_TRUE(ui.blSawUpAuto);
    EXPECT_FALSE(ui.bHelper_ad_bill);
    // Resuming spends nothing.
    EXPECT_EQ(ui.iBBong + ui.iAuto + ui.iHelper, 0);
}

TEST(BoostCarryOver, AZeroTimeRestoresNothing) {
    BoostWorld t;
    // The end time and the auto-use flags are valid on purpose: the time alone decides, and with
    // zero neither the run nor its auto-use may come back. Both start() and the explicit call have
    // to ignore these keys.
    t.secure.set_float("remnant_bbong_time", 0);
    t.secure.set_float("remnant_bbong_end_time", 60);
    t.secure.set_string("remnant_bbong_auto", "true");
    t.secure.set_float("remnant_helper_time", 0);
    t.secure.set_string("remnant_helper_auto", "true");
    t.secure.set_float("remnant_upgrade_bill_time", 0);
    UImanager& ui = t.start();
    ui.Check_Skill();
    EXPECT_FALSE(ui.bax_up);
    EXPECT_FALSE(ui.Auto_use_BBong);
    EXPECT_FALSE(ui.bBirdHelper);
    EXPECT_FALSE(ui.Auto_use_Helper);
    EXPECT_FALSE(ui.bHelper_ad_bill);
}

TEST(BoostCarryOver, AnEndedRunIsNotRestoredAfterALaterVisitWithoutIt) {
    BoostWorld t;
    UImanager& ui = t.start();
    ui.iBBong = 1;
    ui.btn_bbong60();
    t.seconds(1);
    ui.Set_Skill(false);  // into the dungeon with the fever
    // The same controller plays the new scene, so its run is cleared by hand; otherwise the check
    // after Check_Skill would pass without any resume.
    ui.bax_up = false;
    ui.ax_up_start = 0;
    ui.Check_Skill();     // back: it resumes
    ASSERT_TRUE(ui.bax_up);
    // One frame adds 1/30 s, so 59.99 becomes about 60.02 and passes the 60 s end.
    ui.ax_up_start = 59.99f;
    t.frames(1);          // and ends
    ASSERT_FALSE(ui.bax_up);
    ui.Set_Skill(false);  // into the tower without a fever
    ui.Check_Skill();
    EXPECT_FALSE(ui.bax_up);
    for (std::string_view key : kRemnantKeys) EXPECT_FALSE(t.secure.has(key)) << key;
}

TEST(BoostCarryOver, ResetDeletesEveryKey) {
    BoostWorld t;
    UImanager& ui = t.start();
    // Every key gets the same text, even those that normally hold numbers, as only their presence
    // matters here.
    for (std::string_view key : kRemnantKeys) t.secure.set_string(key, "true");
    ui.bax_up = true;  // running boosts do not matter to a reset
    ui.Set_Skill(true);
    for (std::string_view key : kRemnantKeys) EXPECT_FALSE(t.secure.has(key)) << key;
}

TEST(BoostCarryOver, KeysLeftInTheOldPlainStoreAreReadAndUsedUp) {
    BoostWorld t;
    t.plain.set_float("remnant_upgrade_bill_time", 30);
    t.plain.set_string("remnant_upgrade_bill_auto", "true");
    UImanager& ui = t.start();  // resumed before the first frame
    EXPECT_TRUE(ui.bHelper_ad_bill);
    // start() runs one frame after the resume, so the clock may already be 1/30 s past the stored
    // 30.
    EXPECT_NEAR(ui.fHelper_ad_bill_start_time, 30, 1.f / 30 + 1e-4f);
    EXPECT_TRUE(ui.blBillUpAuto);
    EXPECT_FALSE(t.plain.has("remnant_upgrade_bill_time"));
    EXPECT_FALSE(t.secure.has("remnant_upgrade_bill_time")) << "restored once, then used up";
}

TEST(BoostCarryOver, ARestoredRunIsUsedUpSoALaterStartDoesNotGrantItAgain) {
    BoostWorld t;
    UImanager& ui = t.start();
    t.secure.set_float("remnant_bbong_time", 10);
    t.secure.set_float("remnant_bbong_end_time", 60);
    ui.Check_Skill();
    EXPECT_TRUE(ui.bax_up);
    for (std::string_view key : kRemnantKeys) EXPECT_FALSE(t.secure.has(key)) << key;
    // If the deletion stayed pending, a game closed at this point would find the keys again and
    // grant the run twice.
    EXPECT_EQ(t.secure.pending_changes(), 0u) << "the use is saved at once";
    ui.bax_up = false;
    ui.Check_Skill();  // the next start
    EXPECT_FALSE(ui.bax_up);
}

TEST(BoostCarryOver, CarryOverValuesAreCheckedBeforeTheyAreUsed) {
    BoostWorld t;
    UImanager& ui = t.start();
    // NaN compares false with everything, so a plain test for a time of zero or less would let it
    // through.
    t.secure.set_float("remnant_bbong_time", std::numeric_limits<float>::quiet_NaN());
    t.secure.set_float("remnant_helper_time", 5);
    // The time is good and only the type is out of range: the flight resumes, with its type held
    // to 3 at most.
    t.secure.set_int("remnant_helper_type", 99);
    ui.Check_Skill();
    EXPECT_FALSE(ui.bax_up) << "a NaN time restores nothing";
    EXPECT_TRUE(ui.bBirdHelper);
    EXPECT_LE(ui.HelperType, 3);
}

}  // namespace
}  // namespace tr::test
