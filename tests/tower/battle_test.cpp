// The tower battle: the start prompt and the countdown with its warning, one swing a
// frame against the trees in turn, the clear and lost panels, pause, the way back and
// the carry-over keys on quit.
#include <gtest/gtest.h>

#include "core/effect_pool.h"
#include "growth/boost_items.h"
#include "tests/support/scene_check.h"
#include "tests/support/text_fit_check.h"
#include "tests/tower/tower_fixture.h"
#include "tower/cs_toi_scene.h"
#include "ui/cs_warning.h"

namespace tr {
namespace {

using test::TowerGame;

// Builds the stage record the battle reads. The tree count follows from the list of healths, so
// the two can't disagree. The rewards are fixed and later checks count on them: a first clear pays
// 7 of ToI_Sam and 2 of Skill_BBong, a repeat pays 1 of ToI_Sam.
ToIStageInfo stage_of(int lv, int time, std::vector<int64_t> healths) {
    ToIStageInfo s;
    s.inLv = lv;
    s.inTime = time;
    s.inMonsterCount = int(healths.size());
    for (int64_t h : healths) s.lstMonsterInfo.push_back({h, "ToI_Tree2"});
    s.arr_stRewardImg = {"ToI_Sam", "Skill_BBong"};
    s.arr_inRewardItemCount = {7, 2};
    s.inRewardCount = 2;
    s.arr_stSubRewardImg = {"ToI_Sam"};
    s.arr_inSubRewardItemCount = {1};
    s.inSubRewardCount = 1;
    s.stBGSpriteName = "ToIBG";
    return s;
}

// Fills the carried records before loading ToIScene, since the scene takes its trees, time limit,
// rewards and fighter from them; records set after load() would come too late. The weapon 12 and
// costume 2 are fixed here and checked by the fighter test near the end.
struct Battle : TowerGame {
    explicit Battle(const ToIStageInfo& stage, int power = 400, bool again = false) {
        connect().CurrentStageInfo = std::make_shared<const ToIStageInfo>(stage);
        connect().CurrentPlayerInfo = std::make_shared<const ToIPlayer>(ToIPlayer{12, 2, power});
        connect().blRewardSub = again;
        load("ToIScene");
    }
    // Valid only while ToIScene is the loaded scene. Instance is read afresh on each call, and
    // after the way back the tests go through toi() and ui() instead.
    Cs_ToIScene& s() { return *Cs_ToIScene::Instance; }
    // Puts the fingers down together, so they all land in one frame, and lifts them before the
    // second frame. Each call therefore moves the game on by two frames, which the timing checks
    // must allow for. The first call of a battle only ends the start prompt; swings begin with the
    // second.
    void touch(int fingers = 1) {
        for (int f = 0; f < fingers; ++f) world().input().finger_down(f + 1, 120, -100);
        frames(1);
        for (int f = 0; f < fingers; ++f) world().input().finger_up(f + 1, 120, -100);
        frames(1);
    }
    const std::string& timer_text() { return s().lbTimer.resolve()->text(); }
    bool open(const Handle<Node>& h) { return shown(h); }
};

// Follows one battle of 60 seconds from the prompt to the lost panel. The tree has 1,000,000
// health, so nothing but the clock can end it. Game time runs at 30 frames a second, so every wait
// below is a number of seconds times 30.
TEST(TowerBattle, TheClockWaitsForTheFirstTouchAndWarnsAtTenSeconds) {
    Battle b(stage_of(7, 60, {1'000'000}));
    EXPECT_EQ(b.world().scene_name(), "ToIScene");
    EXPECT_TRUE(b.s().blWait);
    EXPECT_TRUE(b.open(b.s().goPnBase));
    EXPECT_EQ(b.world().time().time_scale, 0.f);
    // Three seconds' worth of frames at time scale 0, which must leave the limit whole.
    b.frames(90);
    EXPECT_EQ(b.timer_text(), "01:00") << "the limit until the first touch, in the running clock's form";
    EXPECT_TRUE(b.connect().blMoveScene);
    b.touch();
    EXPECT_FALSE(b.s().blWait);
    EXPECT_EQ(b.s().Monster->loHealth, 1'000'000) << "the first touch only starts";
    b.frames(29);
    EXPECT_EQ(b.timer_text(), "00:59");
    // 48 seconds take the clock from 00:59 to 00:11, the last second before the warning. The plain
    // timer picture and the hidden ring are checked here so that the change one second later is
    // known to happen at 00:10.
    b.frames(30 * 48);
    EXPECT_EQ(b.timer_text(), "00:11");
    EXPECT_FALSE(b.s().sprWarning.resolve()->active_self());
    EXPECT_EQ(b.s().sprTimerBG.resolve()->sprite(), "ToI_Timer0");
    b.frames(30);
    EXPECT_EQ(b.timer_text(), "00:10");
    EXPECT_EQ(b.s().sprTimerBG.resolve()->sprite(), "ToI_Timer1");
    Sprite* ring = b.s().sprWarning.resolve();
    EXPECT_TRUE(ring->active_self());
    // Counts the frames in which the alpha rises through 0.5. The ring is already lit when `last`
    // is first read, so the first blink has no rise left to count and three blinks give 2. The 100
    // frames cover the three seconds of the warning with a few to spare.
    int blinks = 0;
    float last = ring->alpha();
    for (int i = 0; i < 100; ++i) {
        b.frames(1);
        if (ring->alpha() > 0.5f && last < 0.5f) ++blinks;
        last = ring->alpha();
    }
    EXPECT_EQ(blinks, 2) << "three blinks: on at once, then twice more";
    EXPECT_FALSE(ring->active_self()) << "hidden after three seconds";

    // With the 100 frames of the loop this makes 310, just past the 300 that the last ten seconds
    // take.
    b.frames(30 * 7);
    EXPECT_TRUE(b.open(b.s().goPnEnd)) << "time is up";
    EXPECT_EQ(b.timer_text(), "00:00");
    EXPECT_TRUE(b.s().blEnd);
    EXPECT_TRUE(b.connect().blEnd);
    EXPECT_FALSE(b.connect().blClear);
    EXPECT_EQ(b.world().time().time_scale, 0.f);
    EXPECT_TRUE(b.services.analytics.logged("stage_failed_7_ToI"));
    b.touch();
    EXPECT_EQ(b.s().Monster->loHealth, 1'000'000) << "no swing on the lost panel";
}

// Swings of 400 against trees of 1000, 1000 and 400. The numbers make the first two trees fall
// with damage to spare and the last one fall exactly, so both ways for health to run out are
// covered.
TEST(TowerBattle, OneSwingAFrameFellsTheTreesInTurnAndClears) {
    Battle b(stage_of(3, 60, {1000, 1000, 400}));
    b.touch();  // starts
    b.touch(2);
    EXPECT_EQ(b.s().Monster->loHealth, 600) << "two fingers in one frame swing once";
    EXPECT_FLOAT_EQ(b.s().Monster->sprHealthBar.resolve()->fill(), 0.6f);
    b.touch();
    EXPECT_EQ(b.s().Monster->loHealth, 200);
    // The third swing meets 200 health and has 200 to spare. The next tree still stands at its
    // full 1000, so the surplus is not carried over.
    b.touch();
    EXPECT_EQ(b.s().lbMonsterCount.resolve()->text(), "2/3") << "1,000 falls on the third swing of 400";
    EXPECT_EQ(b.s().Monster->loHealth, 1000);
    EXPECT_TRUE(b.services.analytics.logged("respawn_monster_3_1_ToI"));
    // The second tree goes 1000, 600, 200 and falls, which makes two deaths and brings up the
    // third tree. The stage must stay open until that one falls too.
    for (int i = 0; i < 3; ++i) b.touch();
    EXPECT_EQ(b.s().lbMonsterCount.resolve()->text(), "3/3");
    EXPECT_EQ(b.s().inDeathCount, 2);
    EXPECT_FALSE(b.open(b.s().goPnClear));
    // 400 against 400 leaves exactly zero, which has to count as felled.
    b.touch();
    EXPECT_TRUE(b.open(b.s().goPnClear));
    EXPECT_TRUE(b.connect().blClear);
    EXPECT_TRUE(b.connect().blEnd);
    EXPECT_EQ(b.world().time().time_scale, 1.f) << "the clear panel lets time run";
    EXPECT_TRUE(b.services.analytics.logged("stage_clear_3_ToI"));
    // The scene has more reward slots than this stage has rewards. Slots 0 and 1 match
    // inRewardCount of 2, and slot 2 must stay hidden.
    EXPECT_TRUE(b.s().goRewardItem[0].resolve()->active_self());
    EXPECT_TRUE(b.s().goRewardItem[1].resolve()->active_self());
    EXPECT_FALSE(b.s().goRewardItem[2].resolve()->active_self());
    EXPECT_EQ(b.s().arr_sprRewardImg[1].resolve()->sprite(), "Skill_BBong");
    EXPECT_EQ(b.s().arr_lbRewardCount[0].resolve()->text(), "7");
    EXPECT_TRUE(b.s().ptEffect[0].resolve()->active_self());
    // 31 frames are just over one second. This works only because the clear panel leaves the time
    // scale at 1.
    b.frames(31);
    EXPECT_FALSE(b.s().ptEffect[0].resolve()->active_self()) << "the sparkles go after a second";
    // A touch on the clear panel must not swing again, or the count of deaths would pass the
    // number of trees.
    const std::string shown_count = b.s().lbMonsterCount.resolve()->text();
    b.touch();
    EXPECT_EQ(b.s().lbMonsterCount.resolve()->text(), shown_count);
    EXPECT_EQ(b.s().inDeathCount, 3);
    EXPECT_EQ(unknown_sprites(b.world()), std::vector<std::string>{});
    EXPECT_EQ(missing_text_keys(b.world()), std::vector<std::string>{});

    // Home through the loading page; the lobby pays on arrival.
    b.s().LoadingPage();
    EXPECT_TRUE(b.open(b.s().goPnLoading));
    // The loading page needs this many frames before the game scene is in place; the few frames
    // after it let the lobby settle before the payout is read.
    b.frames(45);
    EXPECT_EQ(b.world().scene_name(), "GameScene");
    b.frames(3);
    EXPECT_EQ(b.toi().inClearStage, 3);
    EXPECT_EQ(b.ui().iBBong, 2);
}

// One tree of 10 health falls to a single swing, so the second touch clears. With blRewardSub set,
// the panel reads the sub reward arrays: one slot with a count of 1, where a first clear would
// fill two slots and show 7.
TEST(TowerBattle, AReplayShowsTheRepeatRewards) {
    Battle b(stage_of(4, 60, {10}), 400, true);
    b.touch();
    b.touch();
    ASSERT_TRUE(b.open(b.s().goPnClear));
    EXPECT_TRUE(b.services.analytics.logged("sub_stage_clear_4_ToI"));
    EXPECT_TRUE(b.s().goRewardItem[0].resolve()->active_self());
    EXPECT_FALSE(b.s().goRewardItem[1].resolve()->active_self());
    EXPECT_EQ(b.s().arr_lbRewardCount[0].resolve()->text(), "1");
}

// The outcome of a video is set before the button is pressed, because steer_next_ad applies to the
// next one shown. A failed video leaves both flags unset so the button works a second time. A
// completed one doubles the reward and starts the way back by itself, with no call to
// LoadingPage().
TEST(TowerBattle, TheRewardVideoDoublesAndReturns) {
    Battle b(stage_of(5, 60, {10}));
    b.touch();
    b.touch();
    ASSERT_TRUE(b.open(b.s().goPnClear));
    b.services.platform->steer_next_ad(AdOutcome::Fail);
    b.s().Btn_ToI_Reward();
    b.frames(3);
    EXPECT_FALSE(b.connect().blDouble);
    EXPECT_FALSE(b.s().blOnce) << "no video: the player can still go back";
    b.services.platform->steer_next_ad(AdOutcome::Complete);
    b.s().Btn_ToI_Reward();
    b.frames(3);
    EXPECT_TRUE(b.connect().blDouble);
    EXPECT_TRUE(b.s().blOnce);
    EXPECT_TRUE(b.services.analytics.logged("btn_rew_toi"));
    b.frames(45);
    b.frames(3);
    ASSERT_EQ(b.world().scene_name(), "GameScene");
    EXPECT_EQ(b.ui().iBBong, 4) << "2 doubled";
}

// Opens the pause panel by both of its routes. The back key goes through the input, while the
// system's pause is called directly on the scene.
TEST(TowerBattle, PauseByBackKeyOrByTheSystemAndGivingUp) {
    Battle b(stage_of(6, 60, {1'000'000}));
    b.touch();
    b.frames(30);
    b.world().input().back_down();
    b.frames(1);
    b.world().input().back_up();
    b.frames(1);
    EXPECT_TRUE(b.open(b.s().goPnExit));
    EXPECT_EQ(b.world().time().time_scale, 0.f);
    EXPECT_TRUE(b.services.platform->ads().banner_shown());
    const std::string frozen = b.timer_text();
    // Three seconds of frames with the time scale at 0 must not move the clock.
    b.frames(90);
    EXPECT_EQ(b.timer_text(), frozen);
    b.s().ClosePanel(nullptr);  // continue
    EXPECT_FALSE(b.open(b.s().goPnExit));
    EXPECT_EQ(b.world().time().time_scale, 1.f);
    EXPECT_FALSE(b.services.platform->ads().banner_shown());
    b.s().on_application_pause(true);
    EXPECT_TRUE(b.open(b.s().goPnExit));
    // Giving up from the pause panel has to close it as well as open the lost panel, or the two
    // would lie on each other.
    b.s().Stage_Over();  // give up
    EXPECT_FALSE(b.open(b.s().goPnExit));
    EXPECT_TRUE(b.open(b.s().goPnEnd));
    EXPECT_TRUE(b.connect().blEnd);
    b.s().on_application_pause(true);
    EXPECT_FALSE(b.open(b.s().goPnExit)) << "no pause over the lost panel";
}

TEST(TowerBattle, AClearSurvivesTheProgramEndingBeforeTheWayBack) {
    // Stage 10 of the shipped table, cleared and doubled, then the program ends.
    TowerGame g;
    g.entry(1).Btn_Enter_Ticket();  // a real entry fills the record
    // With stage 9 cleared, stage 10 is the next one to play. It is open to enter and counts as a
    // first clear, which pays the full rewards.
    g.services.secure.set_int("ClearStage_ToI", 9);
    g.new_run();
    g.entry(10).Btn_Enter_Ticket();
    // Taken by value, because the expected payout is worked out after new_run() has replaced the
    // running game.
    const ToIStageInfo stage10 = *g.connect().CurrentStageInfo;
    g.frames(45);
    ASSERT_EQ(g.world().scene_name(), "ToIScene");
    Cs_ToIScene& s = *Cs_ToIScene::Instance;
    // Ends the start prompt without a touch, so that no swing mixes with the damage dealt below.
    s.isWait(false);
    for (size_t i = 0; i < stage10.lstMonsterInfo.size(); ++i) s.Monster->Damage(1e12f);
    ASSERT_TRUE(g.shown(s.goPnClear));
    // The record is written as soon as the stage is cleared, not on the way back. Its first value
    // is the stage, and the last one turns to 1 once the video has doubled the reward.
    EXPECT_EQ(g.services.secure.get_string(kToIPendingKey), "10,0,0");
    g.services.platform->steer_next_ad(AdOutcome::Complete);
    s.Btn_ToI_Reward();
    g.frames(2);
    EXPECT_EQ(g.services.secure.get_string(kToIPendingKey), "10,0,1");

    // Starts the program again on the same stored values. The lobby now has only the record to pay
    // from, and must remove it when it has paid.
    g.new_run();  // the program ended on the loading page
    EXPECT_EQ(g.toi().inClearStage, 10);
    EXPECT_EQ(g.ui().Buy_Ticket_Count, 2 * stage10.arr_inRewardItemCount[1]) << "the doubled dungeon tickets";
    EXPECT_FALSE(g.services.secure.has(kToIPendingKey));
    const int tickets = g.ui().Buy_Ticket_Count;
    g.new_run();
    EXPECT_EQ(g.ui().Buy_Ticket_Count, tickets) << "paid once";
    // A damaged record pays nothing and goes.
    g.services.secure.set_string(kToIPendingKey, "9999,x,1");
    g.new_run();
    EXPECT_EQ(g.ui().Buy_Ticket_Count, tickets);
    EXPECT_FALSE(g.services.secure.has(kToIPendingKey));
}

// The values are stored first, so the check proves a deletion and not just that the keys were
// never there.
TEST(TowerBattle, QuittingDeletesTheCarryOverKeys) {
    Battle b(stage_of(8, 60, {100}));
    for (const char* k : kToIRemnantKeys) b.services.secure.set_float(k, 3);
    b.s().on_application_quit();
    for (const char* k : kToIRemnantKeys) EXPECT_FALSE(b.services.secure.has(k)) << k;
    // The same fifteen keys the boosts write when the game scene is left.
    ASSERT_EQ(std::size(kToIRemnantKeys), kRemnantKeys.size());
    // The lengths are compared with ASSERT before this loop, so neither list is read past its end.
    // The order must match as well as the names.
    for (size_t i = 0; i < kRemnantKeys.size(); ++i) EXPECT_EQ(kToIRemnantKeys[i], kRemnantKeys[i]);
}

// Power 55 replaces the default of 400 and weapon and costume come from the fixture, so each value
// can be traced from the record to the fighter.
TEST(TowerBattle, TheFighterWearsTheCostumeAndTheAxeOfTheGameScene) {
    Battle b(stage_of(9, 60, {100}), 55);
    Cs_ToIPlayer& p = *b.s().Player;
    EXPECT_EQ(p.inWeapon, 12);
    EXPECT_EQ(p.sprWeapon.resolve()->sprite(), "item12");
    EXPECT_EQ(p.sprThis.resolve()->sprite(), "p4_1") << "costume 2";
    EXPECT_FLOAT_EQ(p.inPower, 55);
    EXPECT_EQ(b.s().TextureBG.resolve()->sprite(), "GameBG/ToIBG");
    // The first touch starts the battle and the second swings. The swing pose outlasts the two
    // frames of that touch and is gone four frames later.
    b.touch();
    b.touch();
    EXPECT_EQ(p.sprThis.resolve()->sprite(), "p4_2") << "the swing pose";
    b.frames(4);
    EXPECT_EQ(p.sprThis.resolve()->sprite(), "p4_1");
}

// The parameter is the number of the language.
class TowerBattleLanguages : public ::testing::TestWithParam<int> {};

// Every panel of the battle, in every language, with the largest numbers a stage has.
TEST_P(TowerBattleLanguages, EveryPanelFitsAndHasItsPicturesAndTexts) {
    TowerGame g;
    g.services.loc.set_language(GetParam());
    // Two weak trees are enough: felling the first shows the change of trees while the battle goes
    // on, and felling the second opens the clear panel. The rewards fill three slots with the
    // largest 32-bit number, the widest text a count can have.
    ToIStageInfo s = stage_of(1000, 120, {10, 10});
    s.arr_stRewardImg = {"ToI_Sam", "ToI_Dungeon", "ToI_Protect"};
    s.arr_inRewardItemCount = {2147483647, 2147483647, 2147483647};
    g.connect().CurrentStageInfo = std::make_shared<const ToIStageInfo>(s);
    g.connect().CurrentPlayerInfo = std::make_shared<const ToIPlayer>(ToIPlayer{166, 13, 2147483647});
    g.load("ToIScene");
    Cs_ToIScene& b = *Cs_ToIScene::Instance;
    const TextFitCheck check{.free_text_under = {"EffectAnchor0", "EffectAnchor1", "EffectAnchor2"}};
    std::vector<std::string> problems;
    // Gathers problems and tags them with the moment instead of failing at once, so one run lists
    // everything wrong in a language.
    auto look = [&](const char* moment) {
        for (const std::string& p : text_fit_problems(g.world(), check)) problems.push_back(p + " (" + moment + ")");
        for (const std::string& p : unknown_sprites(g.world())) problems.push_back("sprite " + p + " (" + moment + ")");
        for (const std::string& p : missing_text_keys(g.world())) problems.push_back("text " + p + " (" + moment + ")");
    };
    g.frames(10);
    look("start prompt");
    b.isWait(false);
    b.OpenPanel(b.goPnExit.resolve());
    g.frames(10);
    look("pause");
    b.ClosePanel(nullptr);
    b.warning()->Call_Warning(7);
    b.Monster->Damage(1e12f);
    g.frames(5);
    look("toast and a felled tree");
    b.Monster->Damage(1e12f);
    g.frames(40);  // the sparkles of the opening have flown off
    look("clear");
    b.ClosePanel(nullptr);
    // The clear has already ended this battle. Taking the end flag back lets the same scene show
    // the lost panel too.
    b.blEnd = false;
    b.Stage_Over();
    g.frames(10);
    look("lost");
    b.LoadingPage();
    // Fewer frames than the 45 the way back takes elsewhere, so the loading page is still up when
    // it is looked at.
    g.frames(10);
    look("loading");
    EXPECT_EQ(problems, std::vector<std::string>{});
}

// Range leaves out its end, so the languages are 1 to 12.
INSTANTIATE_TEST_SUITE_P(AllLanguages, TowerBattleLanguages, ::testing::Range(1, 13));

}  // namespace
}  // namespace tr
