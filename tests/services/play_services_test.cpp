// Sign-in and sign-out from the lobby and the chopping screen, the achievement
// reports, the catch-up after a sign-in, and the two screens a player can look at.
#include <gtest/gtest.h>

#include "core/game_session.h"
#include "core/ui_manager.h"
#include "services/achievement_ladders.h"
#include "services/gpgs_manager.h"
#include "tests/shell/lobby_world.h"
#include "ui/cs_warning.h"

namespace tr {
namespace {

using test::LobbyWorld;

std::string toast(LobbyWorld& t) { return t.text_of("Warning/lbMessage"); }

// step_at gives the index of the step a value lands on exactly, and -1 for a value that is no
// step. Tree 2 is step 0 and 17 is step 15, while 18 gives -1; axe level 15 lies between steps and
// also gives -1.
TEST(AchievementLadders, StepsAndIds) {
    struct Case {
        Ladder ladder;
        int value, step;
    };
    const Case cases[] = {{Ladder::Tree, 2, 0},      {Ladder::Tree, 17, 15},   {Ladder::Tree, 18, -1},
                          {Ladder::Axe, 110, 10},    {Ladder::Axe, 120, -1},   {Ladder::Axe, 15, -1},
                          {Ladder::Muscle, 600, 59}, {Ladder::HelperTime, 540, 53}, {Ladder::Critical, 25, 4},
                          {Ladder::BBongUses, 200, 2}, {Ladder::AdsWatched, 1000, 4}, {Ladder::HelperCalls, 49, -1}};
    for (const Case& c : cases) EXPECT_EQ(step_at(c.ladder, c.value), c.step) << int(c.ladder) << " " << c.value;
    // Only weapon_2 has an id in these settings, so the lookup for step 3 has to fall back.
    Settings s;
    s.merge_text(R"({"game_services": {"achievements": {"weapon_2": "gs-w-2"}}})", "test");
    EXPECT_EQ(achievement_id(&s, Ladder::Axe, 2), "gs-w-2");
    EXPECT_EQ(achievement_id(&s, Ladder::Axe, 3), "weapon_3");  // unset: the constant's name
}

TEST(PlayServices, LobbySignInAndOutShowTheirWarningsAndRelabelTheButton) {
    LobbyWorld t;
    t.load("LobbyScene");
    // The sign-in button belongs to the options panel, which therefore has to be open before the
    // button is clicked.
    t.click("btn_Option");
    EXPECT_EQ(t.text_of("btn_Login/Label"), "Sign in");
    // Scripts the answer to the next request, so it must be set before the click; the two frames
    // after the click let the answer arrive and the warning show.
    t.services.platform->scripted.services.next_sign_in = false;
    t.click("btn_Login");
    t.frames(2);
    EXPECT_FALSE(game_session(t.world()).play_services_usable);
    EXPECT_EQ(toast(t), t.services.loc.get("L_Option_Login_Fail"));
    EXPECT_EQ(t.text_of("btn_Login/Label"), "Sign in");
    // The blocker may be up only while the options panel is. A failed sign-in that left it alone
    // on the screen would cover the lobby.
    EXPECT_FALSE(t.shown("BackCollider/Blocker") && !t.shown("Panel_Option"));

    t.services.platform->scripted.services.next_sign_in = true;
    t.click("btn_Login");
    t.frames(2);
    EXPECT_TRUE(game_session(t.world()).play_services_usable);
    EXPECT_EQ(toast(t), t.services.loc.get("L_Option_Btn_Login"));
    EXPECT_EQ(t.text_of("btn_Login/Label"), t.services.loc.get("L_Option_Btn_Logout"));

    // The same button does both jobs, chosen by play_services_usable, which the sign-in above has
    // just set.
    t.click("btn_Login");  // signed in: signs out
    t.frames(1);
    EXPECT_FALSE(game_session(t.world()).play_services_usable);
    EXPECT_FALSE(t.services.platform->scripted.services.signed_in());
    EXPECT_EQ(toast(t), t.services.loc.get("L_Option_Btn_Logout"));
    EXPECT_EQ(t.text_of("btn_Login/Label"), "Sign in");
}

TEST(PlayServices, AnApplicationRunStartsSignedOutEvenWhenTheServicesRememberThePlayer) {
    LobbyWorld t;
    t.load("LobbyScene");
    EXPECT_FALSE(game_session(t.world()).play_services_usable);
    // The pointer is kept across the scene change and compared with the one found afterwards, so a
    // manager built anew for the chopping screen would fail the test.
    GPGSManager* m = GPGSManager::get(t.world());
    ASSERT_NE(m, nullptr);
    t.load("GameScene", 3);
    EXPECT_EQ(GPGSManager::get(t.world()), m);  // one manager across scenes
}

TEST(PlayServices, TheChoppingScreenShowsTheServicesScreensItsButtonsAskFor) {
    LobbyWorld t;
    // Saved values are put in place before the scene loads, so the game starts from them. Axe
    // level 37 has passed three of the eleven axe steps, hence "3 / 11" below, and the tower floor
    // 7 becomes the score.
    t.services.secure.set_int("iWeaponLevel", 37);
    t.services.secure.set_int("ClearStage_ToI", 7);
    t.load("GameScene", 3);
    UImanager* ui = UImanager::Instance;
    ASSERT_NE(ui, nullptr);
    auto& gs = t.services.platform->scripted.services;
    // Signing in has to finish first: the catch-up that reports the steps already reached runs
    // with it, and the count on the achievements screen depends on that.
    ui->Btn_GPGS();  // the achievements feature's sign-in
    t.frames(2);
    ASSERT_TRUE(game_session(t.world()).play_services_usable);
    ui->btn_Achieve();
    t.frames(1);
    t.click("btn_GPGS_achieve");
    EXPECT_TRUE(t.shown("Panel_Achievements"));
    EXPECT_EQ(gs.shown_achievements, 1);
    EXPECT_EQ(t.text_of("AchRow1Count"), "3 / 11");  // weapon_0..2 from the catch-up
    // Closes the achievements screen before the leaderboard is asked for.
    ui->btn_Exit(false);
    t.frames(1);
    t.click("btn_GPGS_Leaderboard");
    EXPECT_TRUE(t.shown("Panel_Leaderboard"));
    // The size is asserted before the element is read, and it also proves that the floor was
    // reported once, not twice.
    ASSERT_EQ(gs.scores["gs-lb-infinity-tower"].size(), 1u);
    EXPECT_EQ(gs.scores["gs-lb-infinity-tower"][0], 7);
    EXPECT_EQ(t.text_of("lbBoardBest"), "Best score: 7");
}

TEST(PlayServices, TheLeaderboardReportsTheTowerFloorAndShowsTheBest) {
    LobbyWorld t;
    t.services.secure.set_int("ClearStage_ToI", 42);
    t.load("LobbyScene");
    t.click("btn_Option");
    t.click("btn_Login");
    t.frames(2);
    // Opening the board from the lobby sends the saved floor 42 as a score. Both lines on the
    // panel then show 42, the service's best and the player's own highest stage.
    t.click("btn_Leaderboard");
    auto& gs = t.services.platform->scripted.services;
    ASSERT_EQ(gs.scores["gs-lb-infinity-tower"].size(), 1u);
    EXPECT_EQ(gs.scores["gs-lb-infinity-tower"][0], 42);
    EXPECT_TRUE(t.shown("Panel_Leaderboard"));
    EXPECT_EQ(t.text_of("lbBoardBest"), "Best score: 42");
    EXPECT_EQ(t.text_of("lbBoardMine"), "My highest stage: 42");
}

}  // namespace
}  // namespace tr
