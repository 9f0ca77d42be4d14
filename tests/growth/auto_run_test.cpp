#include <gtest/gtest.h>

#include "boost_fixture.h"
#include "core/auto_run.h"

namespace tr::test {
namespace {

// At Earth level 1 every hit adds 1 to the gauge counter (1000 needed), so the
// counter counts the hits.
struct AutoRunWorld : BoostWorld {
    UImanager* ui = nullptr;
    AutoRunWorld() {
        // He wears the first costume (the "p1_" pictures).
        secure.set_int("custom_purchase0", 1);
        secure.set_int("custom_wearing", 0);
        ui = &start();
        ui->iHitCount = 0;
    }
    void start_run(int units, void (UImanager::*option)()) {
        ui->iAuto = units;
        (ui->*option)();
        ASSERT_TRUE(ui->burningMode);
    }
};

TEST(AutoRun, OneHitPerFrameInTheAttackPose) {
    AutoRunWorld t;
    UImanager& ui = *t.ui;
    t.start_run(1, &UImanager::btn_auto10);
    for (int i = 1; i <= 30; ++i) {
        t.frames(1);
        ASSERT_FLOAT_EQ(ui.iHitCount, float(i)) << "frame " << i;
    }
    EXPECT_EQ(t.player->Player1->sprite(), "p1_3");
    EXPECT_FLOAT_EQ(t.player->Player1->position.x, kAutoRunStance.x);
    EXPECT_FLOAT_EQ(t.player->Player1->position.y, kAutoRunStance.y);
    EXPECT_FALSE(t.player->Weapon1->active_self());
}

TEST(AutoRun, EndsAfterItsLengthWithTheGaugeBackAtZero) {
    AutoRunWorld t;
    UImanager& ui = *t.ui;
    t.start_run(1, &UImanager::btn_auto10);
    float last_fill = 0;
    int frames = 0;
    while (ui.burningMode && frames < 400) {
        last_fill = ui.Auto_Filter->fill();
        t.frames(1);
        ++frames;
    }
    // About 300 hits for 10 s at 30 frames a second, one on each frame of the run.
    EXPECT_NEAR(frames, 300, 1);
    // The lumberjack's own swing (every 2 s from his first frame) has its wait end on
    // the run's last frame too. Routines resume after the frame's updates, when the run
    // is already over, so that swing hits as well: one more hit, in the hit pose.
    EXPECT_FLOAT_EQ(ui.iHitCount, float(frames + 1));
    EXPECT_EQ(t.player->Player1->sprite(), "p1_2");
    EXPECT_GT(last_fill, 0.99f);
    EXPECT_EQ(ui.Auto_Filter->fill(), 0.f);
    EXPECT_FLOAT_EQ(t.player->bruningTime, 0);
    EXPECT_FLOAT_EQ(t.player->Player1->position.x, kAutoRestStance.x);
    EXPECT_FLOAT_EQ(t.player->Player1->position.y, kAutoRestStance.y);
    EXPECT_TRUE(t.player->Weapon1->active_self());
}

TEST(AutoRun, FrozenWhileTheTimeScaleIsZero) {
    AutoRunWorld t;
    UImanager& ui = *t.ui;
    t.start_run(1, &UImanager::btn_auto10);
    t.frames(3);
    const float time = t.player->bruningTime;
    t.world.time().time_scale = 0;
    t.frames(30);
    EXPECT_FLOAT_EQ(ui.iHitCount, 3);
    EXPECT_FLOAT_EQ(t.player->bruningTime, time);
}

TEST(AutoRun, RunningSawAddsItsBonusOnEveryFrame) {
    AutoRunWorld t;
    UImanager& ui = *t.ui;
    ui.bactive_Upgrade_Saw = true;
    ui.iSaw_level = 4;  // row 4: +5
    t.start_run(1, &UImanager::btn_auto10);
    t.frames(10);
    EXPECT_FLOAT_EQ(ui.iHitCount, 10 * (1 + 5));
}

TEST(AutoRun, SoundPlaysOncePerCycle) {
    AutoRunWorld t;
    t.start_run(5, &UImanager::btn_auto60);
    const int before = t.audio.plays;
    t.seconds(6);  // five 1.2 s cycles
    EXPECT_EQ(t.audio.plays - before, 5);
}

TEST(AutoRun, AutoUseBuysTheNextRunInTheFrameItEnds) {
    AutoRunWorld t;
    UImanager& ui = *t.ui;
    t.start_run(6, &UImanager::btn_auto60);  // 1 unit left
    ui.btn_auto();  // auto-use on
    ASSERT_TRUE(ui.Auto_use_Auto);
    ui.iAuto = 5;   // enough for another 60 s run
    t.player->bruningTime = 59.99f;
    t.frames(1);
    EXPECT_TRUE(ui.burningMode);
    EXPECT_EQ(ui.iAuto, 0);
    EXPECT_FLOAT_EQ(t.player->bruningTimeEnd, 60);
    EXPECT_FLOAT_EQ(t.player->bruningTime, 0);
    const float hits = ui.iHitCount;
    t.frames(1);  // the next run already hits
    EXPECT_FLOAT_EQ(ui.iHitCount, hits + 1);

    t.player->bruningTime = 59.99f;
    t.frames(1);  // nothing left: auto-use goes off and the run stops
    EXPECT_FALSE(ui.burningMode);
    EXPECT_FALSE(ui.Auto_use_Auto);
    EXPECT_EQ(ui.Auto_use_Auto_OnOff->sprite(), "skill_off");
}

TEST(AutoRun, NoRunStartsWithoutALumberjack) {
    BoostWorld t(false);
    UImanager& ui = t.start();
    ui.iAuto = 1;
    ui.btn_auto10();
    EXPECT_FALSE(ui.burningMode);
    EXPECT_EQ(ui.iAuto, 1);
}

}  // namespace
}  // namespace tr::test
