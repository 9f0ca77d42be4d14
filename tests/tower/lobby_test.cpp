// The tower lobby in the game scene: tickets and their regeneration across restarts,
// the ad cooldown, locks and pages, entering a stage, and the payout of a battle.
#include <gtest/gtest.h>

#include "ui/cs_warning.h"

#include "core/game_session.h"
#include "core/stored_moment.h"
#include "tests/support/scene_check.h"
#include "tests/support/text_fit_check.h"
#include "tests/tower/tower_fixture.h"

namespace tr {
namespace {

using test::TowerGame;

// Ends the battle that entering started, as the tower scene would, and comes back.
void finish_battle(TowerGame& g, bool cleared, bool doubled = false) {
    // Stands in for the tower scene by setting the flags it would leave behind. The stage record
    // from the entry is left as it is, since the lobby takes the rewards from it. The flags must
    // be set before restart(), because the lobby pays while its scene starts.
    g.connect().blMoveScene = true;
    g.connect().blEnd = true;
    g.connect().blClear = cleared;
    g.connect().blDouble = doubled;
    g.restart();
}

// Walks through one whole round: open the panel, pay a ticket, win, get paid, and wait for the
// ticket to come back. A shown goBtnCollider_Ticket is the cover over a button that can't be used,
// so "shown" means locked here.
TEST(TowerLobby, NewPlayerEntersStageOneWithATicketAndIsPaidOnReturn) {
    TowerGame g;
    EXPECT_EQ(g.toi().inTicketCount, 100);
    EXPECT_FALSE(g.toi().blTicketTimer) << "a full purse has no timer";
    EXPECT_TRUE(g.shown(g.toi().goNewMark));
    g.toi().OpenPanel(false);
    EXPECT_EQ(g.services.secure.get_int("New_ToI", 0), 1);
    EXPECT_FALSE(g.shown(g.toi().goNewMark));
    EXPECT_FALSE(g.shown(g.entry(1).goBtnCollider_Ticket));
    EXPECT_TRUE(g.shown(g.entry(2).goBtnCollider_Ticket)) << "stage 2 opens once stage 1 is cleared";

    const int32_t sam = g.ui().iSamPoint;
    g.entry(1).Btn_Enter_Ticket();
    EXPECT_EQ(g.toi().inTicketCount, 99);
    // The stored count is read as well as the live one, so a program that stops in mid-battle
    // can't get the ticket back.
    EXPECT_EQ(g.services.secure.get_int("TicketCount_ToI", 0), 99) << "paid and on disk before the battle";
    ASSERT_TRUE(g.connect().CurrentStageInfo);
    EXPECT_EQ(g.connect().CurrentStageInfo->inLv, 1);
    EXPECT_EQ(g.connect().CurrentPlayerInfo->inPower, 3) << "axe 1, muscle 0";
    EXPECT_EQ(game_session(g.world()).tower_power, 3);
    EXPECT_TRUE(g.connect().blTicket);
    EXPECT_FALSE(g.connect().blRewardSub);
    EXPECT_TRUE(g.services.analytics.logged("btn_enter_ticket_ToI"));

    finish_battle(g, true);
    EXPECT_EQ(g.toi().inClearStage, 1);
    EXPECT_EQ(g.services.secure.get_int("ClearStage_ToI", 0), 1);
    EXPECT_EQ(g.ui().iSamPoint, sam + 5) << "first-clear Sam of stage 1";
    EXPECT_EQ(g.ui().iAuto, 1) << "first-clear Auto of stage 1";
    EXPECT_TRUE(g.shown(g.toi().goPnToI)) << "the lobby reopens";
    EXPECT_TRUE(g.toi().blTicketTimer) << "a 10-minute period starts after a ticket battle";
    // The period is 600 seconds, and the frames run since it began have already used up part of
    // the first one, so 599 whole seconds are left. Index 0 is the ticket timer and index 1 the ad
    // cooldown.
    EXPECT_EQ(g.toi().time_left(0), 599);
    EXPECT_FALSE(g.connect().blEnd || g.connect().blClear || g.connect().blTicket) << "the record is spent";
    EXPECT_FALSE(g.shown(g.entry(2).goBtnCollider_Ticket));
    EXPECT_TRUE(g.shown(g.entry(3).goBtnCollider_Ticket));
    // Stage 1 now shows its repeat rewards.
    EXPECT_EQ(g.entry(1).arr_stRewardImg, g.entry(1).ThisInfo.arr_stSubRewardImg);

    // Ten minutes on, the ticket is back and the purse is full again.
    g.seconds(600);
    EXPECT_EQ(g.toi().inTicketCount, 100);
    EXPECT_FALSE(g.toi().blTicketTimer);
    EXPECT_EQ(g.services.secure.get_string("Delay_Ticket", "x"), "");
}

// The catch-up of tickets when the game starts again later.
TEST(TowerLobby, TicketsCatchUpAcrossARestartWithoutCountingAPeriodTwice) {
    // One ticket comes back for every 10 minutes, up to 100. 25 minutes give 2 tickets (95 to 97)
    // with 5 minutes over, so 300 seconds of the running period are left. 120 minutes would give
    // 12, but 99 stops at 100. 3 minutes give none and leave 420 seconds. A week would give 1008,
    // and 40 still stops at 100.
    struct Case {
        int tickets;
        int minutes_ago;
        int want_tickets;
        int want_left;  // seconds of the running period, 0 = no timer
        const char* label;
    } cases[] = {
        {95, 25, 97, 300, "04:59"},
        {99, 120, 100, 0, ""},
        {90, 3, 90, 420, "06:59"},
        {40, 60 * 24 * 7, 100, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tickets) + " tickets, " + std::to_string(c.minutes_ago) + " min");
        // A new game for each case, so no stored value of one case reaches the next.
        TowerGame g;
        g.services.secure.set_int("TicketCount_ToI", c.tickets);
        // The stored moment is the start of the running period, so moving it back by some minutes
        // acts as if the game had been away that long.
        g.services.secure.set_string("Delay_Ticket",
                                     pack_unix_ms(g.services.clock.now_unix_ms() - c.minutes_ago * 60'000));
        g.new_run();
        EXPECT_EQ(g.toi().inTicketCount, c.want_tickets);
        EXPECT_EQ(g.services.secure.get_int("TicketCount_ToI", 0), c.want_tickets);
        EXPECT_EQ(g.toi().blTicketTimer, c.want_left > 0);
        // A full purse has no running period, so there is no time left or label to compare.
        if (c.want_left == 0) continue;
        // One less than the table says, for the fraction of a second that has passed since the
        // start.
        EXPECT_EQ(g.toi().time_left(0), c.want_left - 1);
        EXPECT_EQ(g.toi().arr_lbDelayTimer[0].resolve()->text(), c.label);
        // A second start a minute later grants nothing again and keeps the period.
        g.services.clock.advance_seconds(60);
        g.new_run();
        EXPECT_EQ(g.toi().inTicketCount, c.want_tickets);
        EXPECT_EQ(g.toi().time_left(0), c.want_left - 61);
    }
}

// A time must come back from its packed form to the same millisecond, and text that is not a whole
// number must give no time at all.
TEST(TowerLobby, PackedTimesReadBackAndDamagedOnesStartAFreshPeriod) {
    const int64_t t = 1'798'108'215'000;  // 2026-12-24T10:30:15Z
    const std::string packed = pack_unix_ms(t);
    EXPECT_EQ(packed.front(), '-') << "the local-kind bit is the sign bit";
    EXPECT_EQ(unpack_unix_ms(packed), t);
    EXPECT_FALSE(unpack_unix_ms(""));
    EXPECT_FALSE(unpack_unix_ms("12ab"));

    TowerGame g;
    // Half a purse with an unreadable period start: no tickets are granted for a time nobody
    // knows, and a full period of 600 seconds begins.
    g.services.secure.set_int("TicketCount_ToI", 50);
    g.services.secure.set_string("Delay_Ticket", "garbage");
    g.new_run();
    EXPECT_EQ(g.toi().inTicketCount, 50);
    EXPECT_TRUE(g.toi().blTicketTimer) << "a purse below 100 always fills";
    EXPECT_EQ(g.toi().time_left(0), 599);
}

TEST(TowerLobby, RepeatClearsPayTheSmallerRewardsAndDoublingPaysTwice) {
    TowerGame g;
    // With 12 stages cleared, entering stage 10 is a replay, so blRewardSub is set and the sub
    // rewards are paid.
    g.services.secure.set_int("ClearStage_ToI", 12);
    g.new_run();
    g.entry(10).Btn_Enter_Ticket();
    EXPECT_TRUE(g.connect().blRewardSub);
    EXPECT_TRUE(g.services.analytics.logged("btn_sub_enter_ticket_ToI"));
    // A copy, because the battle's end restarts the scene and the expected sums are worked out
    // from it afterwards.
    const ToIStageInfo stage10 = *g.connect().CurrentStageInfo;
    // The sums below take index 0 as the Sam reward, so the test stops here if the stage table has
    // another order.
    ASSERT_EQ(stage10.arr_stSubRewardImg[0], "ToI_Sam");
    const int32_t sam = g.ui().iSamPoint;
    const int32_t helper = g.ui().iHelper;
    finish_battle(g, true);
    EXPECT_EQ(g.toi().inClearStage, 12) << "a replay does not lower the progress";
    EXPECT_EQ(g.ui().iSamPoint, sam + stage10.arr_inSubRewardItemCount[0]);
    EXPECT_EQ(g.ui().iHelper, helper + stage10.arr_inSubRewardItemCount[1]);
    EXPECT_EQ(g.ui().Buy_Ticket_Count, 0) << "the first-clear dungeon ticket is not paid again";

    // A doubled first clear: every kind paid twice, kept on disk.
    ToIStageInfo s;
    // Stage 13 is the one after the 12 cleared, so this counts as progress. Doubled, the counts 3,
    // 2 and 4 pay 6, 4 and 8. The kind with an unknown name must not upset the payment of the
    // known ones.
    s.inLv = 13;
    s.arr_stRewardImg = {"ToI_Dungeon", "ToI_Protect", "Skill_BBong", "Unknown_Kind", ""};
    s.arr_inRewardItemCount = {3, 2, 4, 9, 9};
    s.inRewardCount = 5;
    g.connect().CurrentStageInfo = std::make_shared<const ToIStageInfo>(s);
    const int32_t bbong = g.ui().iBBong;
    // This replaces the stage record only, without entering, so no ticket is spent on it.
    finish_battle(g, true, true);
    EXPECT_EQ(g.ui().Buy_Ticket_Count, 6);
    EXPECT_EQ(g.services.secure.get_int("Buy_Ticket_Count", 0), 6);
    EXPECT_EQ(g.ui().inProtectTicket, 4);
    EXPECT_EQ(g.services.secure.get_int("protect", 0), 4);
    EXPECT_EQ(g.ui().iBBong, bbong + 8);
    EXPECT_EQ(g.toi().inClearStage, 13);
    // Starting the scene once more pays nothing again.
    g.restart();
    EXPECT_EQ(g.ui().Buy_Ticket_Count, 6);

    // Every part of a clear and the end of its record reach the disk in one commit
    // (each boost part asks for a flush of its own): a stop can never leave some parts
    // paid with the record still set, to be paid again at the next start.
    s.inLv = 14;
    s.arr_stRewardImg = {"Skill_BBong", "Skill_Auto", "Skill_Helper", "ToI_Sam", "ToI_Protect"};
    s.arr_inRewardItemCount = {1, 1, 1, 5, 1};
    g.connect().CurrentStageInfo = std::make_shared<const ToIStageInfo>(s);
    g.connect().blClear = true;
    g.connect().blDouble = false;
    // Writes the record that clearing stage 14 would leave, neither repeated nor doubled, so that
    // its removal can be checked along with the payment.
    write_pending_clear(g.services.secure, 14, false, false);
    const int commits = g.services.secure.commits();
    // Called directly and not through restart(), so that the count of commits covers the payout
    // alone. Five kinds of reward, the progress and the removal of the record must add just one.
    g.toi().ClearReward();
    EXPECT_EQ(g.services.secure.commits(), commits + 1);
    EXPECT_FALSE(g.services.secure.has(kToIPendingKey));
    EXPECT_EQ(g.services.secure.get_int("iAuto", 0), g.ui().iAuto);
}

// Stage 1 is cleared so that stage 2 can be entered. The ticket paid at the door is not given back
// after a defeat, which leaves 99.
TEST(TowerLobby, ALostBattlePaysNothingAndKeepsTheProgress) {
    TowerGame g;
    g.services.secure.set_int("ClearStage_ToI", 1);
    g.new_run();
    const int32_t sam = g.ui().iSamPoint;
    g.entry(2).Btn_Enter_Ticket();
    finish_battle(g, false);
    EXPECT_EQ(g.toi().inClearStage, 1);
    EXPECT_EQ(g.ui().iSamPoint, sam);
    EXPECT_EQ(g.toi().inTicketCount, 99);
}

// The buttons' methods are called directly, past the covers that would catch a touch. Entering
// must therefore check the tickets and the lock itself. The first half has an open stage and no
// tickets, the second has 100 tickets and a locked stage, so each check is tried alone.
TEST(TowerLobby, TooFewTicketsOrALockedStageEnterNothing) {
    TowerGame g;
    g.services.secure.set_int("TicketCount_ToI", 0);
    g.new_run();
    g.entry(1).Btn_Enter_Ticket();
    EXPECT_FALSE(g.connect().CurrentStageInfo);
    EXPECT_EQ(g.toi().inTicketCount, 0);
    g.services.secure.set_int("TicketCount_ToI", 100);
    g.new_run();
    g.entry(5).Btn_Enter_Ticket();
    EXPECT_FALSE(g.connect().CurrentStageInfo) << "covered stages are not entered";
    EXPECT_EQ(g.toi().inTicketCount, 100);
}

// Plays the ad entry twice, first with a failed video and then with a watched one.
TEST(TowerLobby, TheAdEntryPaysNoTicketAndStartsTheCooldownAfterTheBattle) {
    TowerGame g;
    g.toi().OpenPanel(false);
    // The panel has to be open by now, because a page builds its entries only while it is shown.
    Node* ad = g.entry(1).node().find("Btn_Enter_Ad_Infinite");
    ASSERT_TRUE(ad);
    g.services.platform->steer_next_ad(AdOutcome::Fail);
    static_cast<Button*>(ad)->on_click();
    g.frames(5);
    EXPECT_FALSE(g.connect().CurrentStageInfo);
    // A failed video has to tell the player why nothing happened and must also lift the pause set
    // around it, or the lobby would stay frozen.
    Cs_Warning* toast = g.world().find("Warning")->get<Cs_Warning>();
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->lbMessage->text(), g.services.loc.get("G_Not_Enough_Ad"));
    EXPECT_FALSE(g.ui().pause_flag);
    g.services.platform->steer_next_ad(AdOutcome::Complete);
    static_cast<Button*>(ad)->on_click();
    g.frames(5);
    EXPECT_EQ(g.ui().ShowAd_count, 1) << "the watched video is counted";
    ASSERT_TRUE(g.connect().CurrentStageInfo);
    EXPECT_TRUE(g.connect().blAd);
    EXPECT_FALSE(g.connect().blTicket);
    EXPECT_EQ(g.toi().inTicketCount, 100);
    EXPECT_FALSE(g.toi().blAdTimer) << "the cooldown waits for the end of the battle";
    finish_battle(g, true);
    EXPECT_TRUE(g.toi().blAdTimer);
    // The cooldown is 300 seconds, read just after it began.
    EXPECT_EQ(g.toi().time_left(1), 299);
    // The cooldown covers the ad button on stages of every sort: the cleared one, the next one,
    // and locked ones up to the last. The ticket button has a cover of its own, so stage 2 can
    // still be entered with a ticket.
    for (int stage : {1, 2, 51, 1000}) EXPECT_TRUE(g.shown(g.entry(stage).goBtnCollider_Ad)) << stage;
    EXPECT_FALSE(g.shown(g.entry(2).goBtnCollider_Ticket));
    g.seconds(300);
    EXPECT_FALSE(g.toi().blAdTimer);
    // When the cooldown ends, only the lock decides. Stage 1 is cleared, so stage 2 is open and
    // stage 3 is not.
    EXPECT_FALSE(g.shown(g.entry(2).goBtnCollider_Ad));
    EXPECT_TRUE(g.shown(g.entry(3).goBtnCollider_Ad)) << "a locked stage stays covered";
}

// A page holds its 50 entries only while it shows: none with the panel closed, one page
// whichever is turned to. A video watched for an entry still enters its stage when the
// panel (and the entry with it) went while it played.
TEST(TowerLobby, OnlyTheShownPageHoldsItsList) {
    TowerGame g;
    // Counts the pages whose entries exist at the moment.
    auto lists = [&] {
        int n = 0;
        for (const Cs_StageTab* t : g.toi().lstStageTab) n += t->built() ? 1 : 0;
        return n;
    };
    // The number of nodes with the panel closed; the end of the test must come back to exactly
    // this, which shows that no entry is left behind.
    const size_t closed_nodes = g.world().node_count();
    EXPECT_EQ(lists(), 0);
    g.toi().OpenPanel(false);
    g.frames(2);
    EXPECT_EQ(lists(), 1);
    EXPECT_TRUE(g.toi().lstStageTab[0]->built());
    // Three steps to the right lead from page 0 to page 3, and each must drop the list of the page
    // it leaves.
    for (int i = 0; i < 3; ++i) g.toi().Btn_SeletTab(g.world().find("Btn_Right_Page"));
    g.frames(2);
    EXPECT_EQ(lists(), 1);
    EXPECT_TRUE(g.toi().lstStageTab[3]->built());
    EXPECT_LT(g.world().node_count(), closed_nodes + 1200) << "one page's list, not twenty";
    // Three steps back, since the button needed next is on page 0.
    g.toi().Btn_SeletTab(g.world().find("Btn_Left_Page"));
    g.toi().Btn_SeletTab(g.world().find("Btn_Left_Page"));
    g.toi().Btn_SeletTab(g.world().find("Btn_Left_Page"));
    g.frames(2);
    // Entries are kept with the highest stage first, so index 49 of the first page is stage 1.
    auto* ad = static_cast<Button*>(g.toi().lstStageTab[0]->lstStage[49]->node().find("Btn_Enter_Ad_Infinite"));
    ASSERT_TRUE(ad);
    g.services.platform->steer_next_ad(AdOutcome::Complete);
    ad->on_click();
    // Closes the panel right after the video was started, which destroys the entry and its button.
    // The result comes in during the frames below, so entering the stage can't depend on either of
    // them still existing.
    g.ui().btn_Exit(true);
    g.frames(30);
    EXPECT_EQ(lists(), 0);
    EXPECT_EQ(g.world().node_count(), closed_nodes);
    ASSERT_TRUE(g.connect().CurrentStageInfo) << "the watched video enters the stage";
    EXPECT_EQ(g.connect().CurrentStageInfo->inLv, 1);
    EXPECT_TRUE(g.connect().blAd);
}

// Progress is held to the 1000 stages that exist and the purse to zero or more. A value of the
// wrong kind under Delay_Ad must count as no cooldown. New_ToI from the plain store has to end up
// in the secure one and be removed from the first.
TEST(TowerLobby, StoredValuesOutOfRangeOrOfTheWrongKindAreHeldToTheirRules) {
    TowerGame g;
    g.services.secure.set_int("ClearStage_ToI", 5000);
    g.services.secure.set_int("TicketCount_ToI", -5);
    g.services.secure.set_int("Delay_Ad", 12);  // a number where a date belongs
    g.services.plain.set_int("New_ToI", 1);     // an old plain save moves over
    g.new_run();
    EXPECT_EQ(g.toi().inClearStage, 1000);
    EXPECT_EQ(g.toi().inTicketCount, 0);
    EXPECT_FALSE(g.toi().blAdTimer);
    EXPECT_TRUE(g.toi().blTicketTimer) << "an empty purse fills";
    EXPECT_FALSE(g.shown(g.toi().goNewMark));
    EXPECT_FALSE(g.services.plain.has("New_ToI"));
    EXPECT_EQ(g.services.secure.get_int("New_ToI", 0), 1);
}

TEST(TowerLobby, StartPageAndPageButtons) {
    TowerGame g;
    Cs_ToI& t = g.toi();
    // Pairs of cleared stages and the page index to open on, at 50 stages a page. After 50 the
    // panel still opens on page 0, and 51 moves it to 1; 300 and 301 split the same way. 350 is an
    // edge of its own: it is on page 7 already, together with 400.
    const std::pair<int, int> table[] = {{0, 0},   {50, 0},  {51, 1},  {300, 5}, {301, 6}, {349, 6},
                                         {350, 7}, {400, 7}, {451, 9}, {499, 9}};
    for (auto [cleared, page] : table) {
        // Progress is set on the live object and not in the store, so each value is tried without
        // a new start.
        t.inClearStage = cleared;
        EXPECT_EQ(t.InitTabIndex(), page) << cleared;
    }
    // Any page other than the one 500 would lead to would do, as the point is that it is left
    // alone.
    t.inPageNumber = 3;
    t.inClearStage = 500;
    EXPECT_EQ(t.InitTabIndex(), 3) << "500 and above keep the page";

    t.inClearStage = 0;
    t.OpenPanel(false);
    Node* left = g.world().find("Btn_Left_Page");
    Node* right = g.world().find("Btn_Right_Page");
    // On the first page the left button must stay put and not go to -1 or round to the end.
    t.Btn_SeletTab(left);
    EXPECT_EQ(t.inPageNumber, 0);
    // More steps than there are pages. The index stops at 19, because 20 pages of 50 hold the 1000
    // stages, while the label counts from one and reads 20.
    for (int i = 0; i < 25; ++i) t.Btn_SeletTab(right);
    EXPECT_EQ(t.inPageNumber, 19);
    EXPECT_EQ(t.lbSelectPage.resolve()->text(), "20");
    EXPECT_TRUE(g.shown(t.arr_goPnSelect[19]));
    EXPECT_FALSE(g.shown(t.arr_goPnSelect[0]));
    EXPECT_EQ(g.entry(1000).lbLv.resolve()->text(), "LV.[ffff00]1000[-]");
    // Focus: the next stage to play, or a page's end.
    t.inClearStage = 120;
    // The index runs from the highest stage down. Stage 121 is the 21st of 101 to 150, which gives
    // 49 - 20 = 29. A page still ahead focuses on 49, its lowest stage, and a page already cleared
    // on 0, its highest.
    EXPECT_EQ(t.lstStageTab[2]->focus_index(), 49 - 20) << "stage 121 on page 3";
    EXPECT_EQ(t.lstStageTab[5]->focus_index(), 49);
    EXPECT_EQ(t.lstStageTab[0]->focus_index(), 0);
}

}  // namespace
}  // namespace tr

namespace tr {
namespace {

// The parameter is the number of the language, as in the battle's panel test.
class TowerLobbyLanguages : public ::testing::TestWithParam<int> {};

TEST_P(TowerLobbyLanguages, ThePanelHasItsPicturesAndTexts) {
    test::TowerGame g;
    g.services.loc.set_language(GetParam());
    // The scene is started again after the language is set, so that its texts are made in that
    // language.
    g.restart();
    g.toi().OpenPanel(false);
    g.toi().Delay(1, 0);
    g.frames(10);
    EXPECT_EQ(unknown_sprites(g.world()), std::vector<std::string>{});
    EXPECT_EQ(missing_text_keys(g.world()), std::vector<std::string>{});
    const TextFitCheck check{.free_text_under = {"EffectAnchor0", "EffectAnchor1", "EffectAnchor2"}};
    EXPECT_EQ(text_fit_problems(g.world(), check), std::vector<std::string>{});
    // The largest purse and a late page.
    g.toi().Mng_ToI_Ticket(true, 999'900);
    // Nothing is cleared, so the panel opened on page 0, and 19 steps lead to the last page. Its
    // stages 951 to 1000 have the longest numbers.
    for (int i = 0; i < 19; ++i) g.toi().Btn_SeletTab(g.world().find("Btn_Right_Page"));
    g.frames(10);
    EXPECT_EQ(text_fit_problems(g.world(), check), std::vector<std::string>{});
}

// Range leaves out its end, so this runs for languages 1 to 12.
INSTANTIATE_TEST_SUITE_P(AllLanguages, TowerLobbyLanguages, ::testing::Range(1, 13));

}  // namespace
}  // namespace tr
