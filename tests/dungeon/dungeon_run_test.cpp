// The dungeon run in its real scene: tap to start, a 61 s countdown, axes thrown per
// new touch that hit the tree through trigger contacts, three trees whose fall makes
// new axes stronger, the result panel, pause and leaving early, quitting, and the way
// back to the chopping screen, which pays the points.
#include <gtest/gtest.h>

#include "core/ui_manager.h"
#include "dungeon/dungeon_manager.h"
#include "dungeon/dungeon_run.h"
#include "engine/util/localization.h"
#include "tests/core/real_scene.h"
#include "tests/support/scene_check.h"
#include "tests/support/text_fit_check.h"

namespace tr::test {
namespace {

// Puts one dungeon run on screen for a test. Results depend on what the constructor places in
// DungeonManager before the scene loads, so a test picks difficulty, damage and video bonus
// through the arguments and then drives the run by frames.
struct DungeonRun {
    RealScene s;
    explicit DungeonRun(DungeonType type = DungeonType::above_average, int64_t damage = 1000, bool ad = false,
                        int lan = kLanguageEnglish)
        : s(lan, [](RealScene& r) {
              r.secure.set_int("Security_Data", 1);
              r.secure.set_int("iWeaponLevel", 60);
              r.secure.set_int("Show_Weapon", 7);
          }) {
        // The manager outlives the scene change and carries the run's inputs in, so its fields are
        // filled before load_scene. Clearing loReward lets tests compare the total exactly.
        DungeonManager& dm = DungeonManager::ensure(s.world());
        dm.dungeonTpye = type;
        dm.loDamage = damage;
        dm.blAdReward = ad;
        dm.loReward = 0;
        dm.inShowWeapon = 7;
        s.engine->load_scene("Dungeon");
        s.frames(2);
    }
    World& w() { return s.world(); }
    // Dereferences the instance unchecked, so call it only while the dungeon scene is up. The
    // tests that go home stop using it before they wait for GameScene.
    Cs_Dungeon& run() { return *Cs_Dungeon::instance; }
    DungeonManager& dm() { return *DungeonManager::Instance; }
    DungeonTree& tree() { return *w().find("MonsterObject")->get<DungeonTree>(); }
    // All fingers go down before one frame runs, so their touches begin together. The release gets
    // a frame of its own, so the next tap with the same ids counts as new touches. A tap therefore
    // costs two frames.
    void tap(int fingers = 1) {
        for (int f = 0; f < fingers; ++f) w().input().finger_down(f + 1, -300.f + 40.f * float(f), -250);
        s.frames(1);
        for (int f = 0; f < fingers; ++f) w().input().finger_up(f + 1, -300.f + 40.f * float(f), -250);
        s.frames(1);
    }
    // Throws one axe and lets it reach the tree.
    void throw_and_hit() {
        tap();
        // 12 frames are 0.4 s, enough for the axe's flight; reward and tree health change only on
        // contact.
        s.frames(12);
    }
    // Converts to frames at 30 per second, rounded to nearest: 61.5 s is 1845 frames.
    void seconds(float t) { s.frames(int(t * 30 + 0.5f)); }
};

TEST(DungeonRun, TapStartsTheCountdownAndTheResultOpens61SecondsLater) {
    DungeonRun d;
    ASSERT_EQ(d.w().scene_name(), "Dungeon");
    ASSERT_NE(Cs_Dungeon::instance, nullptr);
    EXPECT_EQ(d.run().lbTimer->text(), d.s.loc.get("UI_Dungeon_Start"));
    EXPECT_TRUE(d.run().blWait);
    EXPECT_EQ(d.tree().loHealth, 200'000'000);
    d.tap();
    EXPECT_FALSE(d.run().blWait);
    EXPECT_EQ(d.run().lbTimer->text(), "60");
    EXPECT_EQ(d.run().inHitCount, 0) << "the starting tap throws nothing";
    d.throw_and_hit();
    EXPECT_EQ(d.run().inHitCount, 1);
    EXPECT_EQ(d.dm().loReward, 10'000) << "ten times the axe's damage per hit";
    EXPECT_EQ(d.tree().loHealth, 200'000'000 - 1000);
    // The starting tap and the throw took 2 + 14 frames, so this reaches frame 1786, or 59.5 s.
    // The 45 frames that follow end at 1831, just past the 1830 that make 61 s.
    d.seconds(59.0f);
    EXPECT_FALSE(d.run().goClearPanel->active());
    d.seconds(1.5f);
    EXPECT_TRUE(d.run().goClearPanel->active());
    EXPECT_TRUE(d.run().blDungeonEnd);
    EXPECT_TRUE(d.dm().blReward);
    const std::string want = d.s.loc.get("G_DG_Clear_Info_1") + "10,000\n\n" + d.s.loc.get("G_DG_Clear_Info_2") + "1";
    EXPECT_EQ(d.run().lbResult->text(), want);
    d.tap();
    EXPECT_EQ(d.run().inHitCount, 1) << "no throws after the end";
}

TEST(DungeonRun, EachFelledTreeAddsTwentyPercentAndTheThirdEndsTheRun) {
    // 10,000,000 a hit: 20 hits fell the first tree (200,000,000).
    DungeonRun d(DungeonType::above_average, 10'000'000, true);
    d.tap();
    // Exactly 20 throws, then a pause for the last ones to land: no axe of the old strength is
    // left over to strike the next tree, which keeps the sums below exact.
    for (int i = 0; i < 20; ++i) d.tap();
    d.s.frames(12);
    EXPECT_EQ(d.run().inDeathCount, 1);
    EXPECT_EQ(d.run().loDamage, 12'000'000);
    EXPECT_EQ(d.tree().loHealth, 800'000'000);
    // 20 hits at 20 times 10,000,000 make 4,000,000,000, more than 32 bits hold, hence the LL.
    EXPECT_EQ(d.dm().loReward, 20 * 20 * 10'000'000LL) << "twenty times with the video";
    // The second tree: 800,000,000 at 12,000,000 takes 67 hits.
    for (int i = 0; i < 67; ++i) d.tap();
    d.s.frames(12);
    EXPECT_EQ(d.run().inDeathCount, 2);
    // Each step adds 20% of the starting damage, not of the current one: 10, 12, then 14 million,
    // where compounding would give 14.4.
    EXPECT_EQ(d.run().loDamage, 14'000'000);
    // The third: 2,400,000,000 at 14,000,000 is 172 hits; a few more stay in flight.
    for (int i = 0; i < 175; ++i) d.tap();
    d.s.frames(12);
    EXPECT_TRUE(d.run().blDungeonEnd);
    EXPECT_TRUE(d.run().goClearPanel->active());
    // Every landed hit pays its full damage, even the one that overshoots: 67 hits of 12,000,000
    // pay for 804,000,000 on a tree of 800,000,000. Of the 175 last throws only 172 count.
    const int64_t expected = 20 * (20 * 10'000'000LL + 67 * 12'000'000LL + 172 * 14'000'000LL);
    EXPECT_EQ(d.dm().loReward, expected) << "axes landing after the end add nothing";
}

TEST(DungeonRun, FingersOfOneFrameThrowOneAxeEach) {
    DungeonRun d;
    d.tap();
    d.tap(2);
    // inHitCount goes up at the throw, before either axe has landed; the reward needs the flight
    // time below.
    EXPECT_EQ(d.run().inHitCount, 2);
    d.s.frames(12);
    EXPECT_EQ(d.dm().loReward, 20'000);
}

TEST(DungeonRun, PauseStopsTheClockAndLeavingKeepsThePoints) {
    DungeonRun d;
    d.tap();
    d.throw_and_hit();
    d.run().on_application_pause(true);
    EXPECT_TRUE(d.run().goExitPanel->active());
    EXPECT_EQ(d.w().time().time_scale, 0.f);
    const std::string shown = d.run().lbTimer->text();
    // Frames keep running here, 150 of them, but at time scale 0 they add no game time.
    d.seconds(5);
    EXPECT_EQ(d.run().lbTimer->text(), shown) << "the countdown stands still";
    d.tap();
    EXPECT_EQ(d.run().inHitCount, 1) << "no throws behind a panel";
    d.run().ExitDungeon();
    EXPECT_TRUE(d.run().goClearPanel->active());
    EXPECT_FALSE(d.run().goExitPanel->active());
    EXPECT_EQ(d.dm().loReward, 10'000);
    EXPECT_TRUE(d.dm().blReward);
}

TEST(DungeonRun, BackKeyOpensThePausePanelAndItsButtonCloses) {
    DungeonRun d;
    d.tap();
    d.seconds(0.5f);  // the guard counts from the game clock's start
    d.w().input().back_down();
    d.w().input().back_up();
    d.s.frames(1);
    EXPECT_TRUE(d.run().goExitPanel->active());
    // No game time has passed since the first press, so this one is ignored and ClosePanel has to
    // close the panel and restart the clock.
    d.w().input().back_down();
    d.w().input().back_up();
    d.s.frames(1);
    EXPECT_TRUE(d.run().goExitPanel->active()) << "the clock stands still: the guard holds";
    d.run().ClosePanel();
    EXPECT_FALSE(d.run().goExitPanel->active());
    EXPECT_EQ(d.w().time().time_scale, 1.f);
}

TEST(DungeonRun, QuitDeletesTheCarryOverOfTheBoosts) {
    DungeonRun d;
    // Written after the scene has loaded, so only the quit handler can account for their removal.
    d.s.secure.set_float("remnant_bbong_time", 12);
    d.s.secure.set_int("remnant_upgrade_bill_auto", 1);
    d.run().on_application_quit();
    EXPECT_FALSE(d.s.secure.has("remnant_bbong_time"));
    EXPECT_FALSE(d.s.secure.has("remnant_upgrade_bill_auto"));
}

TEST(DungeonRun, UnknownDifficultyRunsOnTheFirstRow) {
    DungeonRun d(DungeonType::none);
    // Row 0 has the same 200,000,000 tree that the above_average runs start with.
    EXPECT_EQ(d.run().inDungeonLevel, 0);
    EXPECT_EQ(d.tree().loHealth, 200'000'000);
}

TEST(DungeonRun, ResultGoesBackThroughTheLoadingPageAndIsPaid) {
    DungeonRun d(DungeonType::average, 1000);
    d.tap();
    d.throw_and_hit();
    d.run().ExitDungeon();
    d.run().Go_GameScene();
    EXPECT_TRUE(d.run().goPnLoading->active());
    // The scene changes some frames after the loading page opens. The limit of 60 frames makes a
    // load that never finishes fail at the assert instead of hanging the test.
    for (int i = 0; i < 60 && d.w().scene_name() != "GameScene"; ++i) d.s.frames(1);
    ASSERT_EQ(d.w().scene_name(), "GameScene");
    d.s.frames(3);
    ASSERT_NE(UImanager::Instance, nullptr);
    EXPECT_EQ(UImanager::Instance->iPoint, 10'000);
    EXPECT_EQ(d.s.secure.get_string("Point"), "10000");
    // The flag is cleared once the points are paid, so a later arrival on this screen does not pay
    // them again.
    EXPECT_FALSE(DungeonManager::Instance->blReward);
    EXPECT_EQ(d.w().time().time_scale, 1.f);
}

// The back key on the result cannot lose it: it leads home like the result's own
// button (which Enter presses), where the points are paid.
TEST(DungeonRun, BackKeyOrEnterOnTheResultGoesHomeWithThePointsPaid) {
    for (bool back : {true, false}) {
        SCOPED_TRACE(back ? "back key" : "Enter");
        DungeonRun d(DungeonType::average, 1000);
        d.tap();
        d.throw_and_hit();
        // Lets the countdown run out, so the result opens by itself and not through ExitDungeon.
        d.seconds(61.5f);
        ASSERT_TRUE(d.run().goClearPanel->active());
        if (back) {
            d.w().input().back_down();
            d.w().input().back_up();
        } else {
            // Enter presses the default button of the topmost open dialog, here the result panel.
            d.w().input().confirm();
        }
        d.s.frames(1);
        EXPECT_TRUE(d.run().goPnLoading->active());
        for (int i = 0; i < 60 && d.w().scene_name() != "GameScene"; ++i) d.s.frames(1);
        ASSERT_EQ(d.w().scene_name(), "GameScene");
        d.s.frames(3);
        ASSERT_NE(UImanager::Instance, nullptr);
        EXPECT_EQ(UImanager::Instance->iPoint, 10'000);
    }
}

class DungeonRunLanguages : public ::testing::TestWithParam<int> {};

TEST_P(DungeonRunLanguages, ScreenAndPanelsHaveTheirPicturesAndTexts) {
    DungeonRun d(DungeonType::below_average, 1000, false, GetParam());
    // Texts under the effect anchors are exempt from the fit check; the same exemption serves all
    // three states.
    const TextFitCheck fit{.free_text_under = {"EffectAnchor0", "EffectAnchor1", "EffectAnchor2"}};
    EXPECT_EQ(text_fit_problems(d.w(), fit), std::vector<std::string>{}) << "waiting for the first tap";
    d.tap();
    d.throw_and_hit();
    d.run().OpenPanel(d.run().goExitPanel.resolve());
    d.s.frames(2);
    EXPECT_EQ(text_fit_problems(d.w(), fit), std::vector<std::string>{}) << "paused";
    d.run().ExitDungeon();
    d.s.frames(2);
    EXPECT_EQ(text_fit_problems(d.w(), fit), std::vector<std::string>{}) << "the result";
    EXPECT_EQ(unknown_sprites(d.w()), std::vector<std::string>{});
    EXPECT_EQ(missing_text_keys(d.w()), std::vector<std::string>{});
}

// The end of Range is exclusive, so this runs languages 1 to 12.
INSTANTIATE_TEST_SUITE_P(AllLanguages, DungeonRunLanguages, ::testing::Range(1, 13));

}  // namespace
}  // namespace tr::test
