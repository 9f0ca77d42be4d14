// The advertisements: every rewarded button pays its kind once on the frame after the
// video, into the store's own rewards or through ad_watched to the feature that owns
// it; the sound is silenced during a video and comes back as the options say; the
// one-minute cooldown survives a restart; banners go with their panels and stop, with
// interstitials, once ads are bought off.
#include <gtest/gtest.h>

#include "store_fixture.h"
#include "core/game_session.h"
#include "core/sound_manager.h"
#include "engine/prefs/pref_store.h"
#include "core/cs_delay.h"
#include "dungeon/dungeon_manager.h"
#include "store/ad_manager.h"
#include "ui/cs_warning.h"

namespace tr::test {
namespace {

// Starts the store's game and notes each kind announced through ad_watched, in order. The listener
// is attached after the start and writes into this object, so the connection is kept as a member
// beside the list it fills.
struct AdWorld : StoreWorld {
    std::vector<int> watched;
    Connections keep;
    UImanager& go() {
        UImanager& u = start();
        keep += game_events(world).ad_watched.connect([this](int k) { watched.push_back(k); });
        return u;
    }
    // Reads the instance at each call and follows it without a check, so go() must have started
    // the game first.
    static AdManager& ads() { return *AdManager::instance; }
};

// One row for each rewarded button, with the kinds numbered 1 to 18 in the order of the list. The
// Sam column assumes an enemy_reward_value of 20, so the enemy video's 80 is four times that
// reward. Kinds 15, 17 and 18 are announced like the others but do not add to the watched-ad
// count.
TEST(Ads, EveryRewardedButtonPaysItsKindOnceAfterTheVideo) {
    const struct {
        const char* button;
        int kind;
        int sam;       // added for a tree level-up reward of 20
        int counted;   // watched-ad count
        bool closes;   // closes the panel that offered it
        int cooldown;  // slot started, -1 none
    } cases[] = {
        {"btn_ad", 1, 5, 1, false, 0},
        {"btn_Item_ad", 2, 5, 1, false, 1},
        {"btn_show_bill_up", 3, 0, 1, true, 3},
        {"btn_showad_saw_up", 4, 0, 1, true, 2},
        {"enemy_showad_reward", 5, 80, 1, true, -1},
        {"ax_showad_reward", 6, 12, 1, true, -1},
        {"Btn_Enter_Dungeon_Ad0", 7, 0, 1, false, -1},
        {"Btn_Enter_Dungeon_Ad1", 8, 0, 1, false, -1},
        {"Btn_Enter_Dungeon_Ad2", 9, 0, 1, false, -1},
        {"Btn_Upgrade_Ad", 10, 0, 1, false, -1},
        {"Btn_Roll_Roulette_Ad", 11, 0, 1, false, -1},
        {"Btn_Roulette_Get_Ad", 12, 0, 1, true, -1},
        {"Btn_Reward_Scratch_Ad", 13, 0, 1, true, -1},
        {"Btn_Scratch_Ad", 14, 0, 1, false, -1},
        {"Btn_ToI_Reward", 15, 0, 0, false, -1},
        {"Btn_Enter_Ad_Infinite", 16, 0, 1, false, -1},
        {"Btn_First_Reward_Ads", 17, 0, 0, false, -1},
        {"Btn_Drawing_Ads", 18, 0, 0, false, -1},
    };
    // Ties the table to the controller's list: a button added there fails here until it has a row.
    ASSERT_EQ(std::size(cases), AdManager::kButtons.size());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // A new world for each row, so that cooldowns, balance and counts left by one button
        // cannot affect the next.
        AdWorld t;
        UImanager& ui = t.go();
        ui.enemy_reward_value = 20;
        ui.OpenPanel(ui.Check_Auto_Panel.resolve(), true);  // the panel that offers the video
        const int sam = ui.iSamPoint, shown = ui.ShowAd_count;
        t.ads().RewardviewAdshow(c.button, 2);
        EXPECT_EQ(int(t.ads().tempType), c.kind);
        EXPECT_TRUE(ui.pause_flag);
        EXPECT_TRUE(t.watched.empty());  // nothing before the service answers
        // The scripted service answers on the next frame, and the payment, the closing of the
        // panel and the lowered pause flag all belong to that same frame.
        t.frames(1);
        EXPECT_EQ(t.watched, std::vector<int>{c.kind});
        EXPECT_EQ(ui.iSamPoint - sam, c.sam);
        EXPECT_EQ(ui.ShowAd_count - shown, c.counted);
        // Checked both ways: a row that does not close its panel must find it still on top.
        EXPECT_EQ(ui.top_panel() == nullptr, c.closes);
        EXPECT_FALSE(ui.pause_flag);
        EXPECT_EQ(t.ads().tempType, AdManager::ads_type::none);
        // Goes through all the slots, not just the expected one, so a video that started a second
        // cooldown would fail. With -1 in the row no slot matches, and all of them must be at
        // rest.
        for (int s = 0; s < Cs_Delay::kSlots; ++s)
            EXPECT_EQ(Cs_Delay::isDelay(t.world.ctx(), Cs_Delay::kKeys[size_t(s)]) > 0, s == c.cooldown) << "slot " << s;
        // Paid once: the frames after pay nothing more, and the Sam is saved.
        t.frames(3);
        EXPECT_EQ(t.watched.size(), 1u);
        // The default of -1 makes a missing entry fail the comparison, even for a balance of zero.
        EXPECT_EQ(t.secure.get_int("iDiaPoint", -1), ui.iSamPoint);
    }
}

TEST(Ads, TheSawVideoRaisesItsStackAndLevelAndOnlyRunsAtTheTop) {
    AdWorld t;
    UImanager& ui = t.go();
    ui.iSaw_level = 8;
    // The video counts as one activation: 49 + 1 reaches the 50 that level 8 needs, so the level
    // goes to 9 and the stack starts again at 0.
    ui.iSaw_Stack = 49;  // level 8 needs 50 activations
    t.ads().RewardviewAdshow("btn_showad_saw_up");
    t.frames(1);
    EXPECT_EQ(ui.iSaw_level, 9);
    EXPECT_EQ(ui.iSaw_Stack, 0);
    EXPECT_TRUE(ui.bactive_Upgrade_Saw);
    EXPECT_TRUE(ui.goColliderSawUP0.resolve()->active_self());
    t.seconds(61);  // the cooldown of its slot
    // 19 is the top level. The video must leave both level and stack as they are and just start
    // the saw's run.
    ui.iSaw_level = 19;
    t.ads().RewardviewAdshow("btn_showad_saw_up");
    t.frames(1);
    EXPECT_EQ(ui.iSaw_Stack, 0);
    EXPECT_EQ(ui.iSaw_level, 19);
    // It was still running: the run starts over (the retry is taken on the next step).
    EXPECT_LT(ui.fUpgrade_Saw_start_time, 1.f);
}

TEST(Ads, AClosedOrFailedVideoPaysNothingAndTheSoundComesBackAsTheOptionsSay) {
    // Both settings of the effects switch are tried, since a video that simply turned the sound on
    // at its end would pass with the switch on and fail with it off.
    for (int effects_off : {0, 1}) {
        SCOPED_TRACE(effects_off);
        AdWorld t;
        // The stored 1 means effects off, and it has to be there before the game starts and reads
        // it.
        t.secure.set_int("Load_Effect_State", effects_off);
        UImanager& ui = t.go();
        SoundManager* sound = SoundManager::Instance;
        ASSERT_NE(sound, nullptr);
        const int sam = ui.iSamPoint;
        t.platform.scripted.ads.next = AdOutcome::Close;
        t.ads().RewardviewAdshow("btn_ad");
        // Checked before a frame has run, so the silence begins with the request and not with the
        // service's answer.
        EXPECT_FALSE(sound->Effect_State);  // silent while it plays
        t.frames(1);
        EXPECT_EQ(ui.iSamPoint, sam);
        EXPECT_TRUE(t.watched.empty());
        EXPECT_EQ(sound->Effect_State, effects_off == 0);
        t.platform.scripted.ads.next = AdOutcome::Fail;
        t.ads().RewardviewAdshow("btn_ad");
        t.frames(1);
        EXPECT_EQ(ui.iSamPoint, sam);
        EXPECT_TRUE(t.watched.empty());
        EXPECT_EQ(sound->Effect_State, effects_off == 0);
        EXPECT_FALSE(ui.pause_flag);
    }
}

TEST(Ads, TheEnhancementVideoIsRefusedForAnItemAtLevel30) {
    AdWorld t;
    t.go();
    // The refusal has to come before the platform is asked, which is why the request count is
    // checked as well as the missing reward.
    t.ads().inItemLevel = 30;
    t.ads().RewardviewAdshow("Btn_Upgrade_Ad");
    t.frames(1);
    EXPECT_TRUE(t.watched.empty());
    EXPECT_EQ(t.platform.scripted.ads.rewarded_requests, 0);
}

TEST(Ads, TheVideoCooldownsCoverTheirButtonsAndSurviveARestart) {
    // The shop's free Sam and the saw's stack: each video starts its own slot's minute.
    MemoryStore disk;
    {
        AdWorld t;
        t.go();
        t.ads().RewardviewAdshow("btn_ad");
        t.frames(1);
        t.ads().RewardviewAdshow("btn_showad_saw_up");
        t.frames(1);
        EXPECT_EQ(Cs_Delay::isDelay(t.world.ctx(), "Ad_Shop"), 60);
        EXPECT_EQ(Cs_Delay::isDelay(t.world.ctx(), "Ad_Saw_UP"), 60);
        EXPECT_EQ(Cs_Delay::isDelay(t.world.ctx(), "Ad_Bill_UP"), 0);
        // Copies all saved entries out before this world ends at the closing brace. The second
        // world is filled from the copy, which makes it the same player after a restart.
        for (auto& [k, v] : t.secure.entries()) disk.set_value(k, v);
    }
    AdWorld t;
    for (auto& [k, v] : disk.entries()) t.secure.set_value(k, v);
    // The clock moves on while no game is running, so the cooldown has to be worked out from
    // stored times and not from frames counted.
    t.clock.advance_seconds(25);
    t.go();
    Node* shop = t.world.find("AdPanel")->find_descendant("btn_ad")->find_descendant("DelayCollider");
    Node* saw = t.world.find("Btn_Saw_UP_Ad")->find_descendant("DelayCollider");
    Node* bill = t.world.find("Btn_Bill_UP_Ad")->find_descendant("DelayCollider");
    ASSERT_TRUE(shop && saw && bill);
    // The covers lie over the two buttons whose videos were watched; the bill's slot was never
    // started, so its button stays open.
    EXPECT_TRUE(shop->active_self());
    EXPECT_TRUE(saw->active_self());
    EXPECT_FALSE(bill->active_self());
    // Of the 60 seconds 25 passed while the game was closed, which leaves 35 at the start; the
    // timer already shows 34 when it is read here.
    EXPECT_EQ(static_cast<Label*>(saw->find_descendant("lbTimer"))->text(), "00:34");
    // 25 + 36 = 61 seconds, just past the minute. The frames have to run as well, so that the
    // buttons can take their covers away.
    t.clock.advance_seconds(36);
    t.seconds(36);
    EXPECT_FALSE(shop->active_self());
    EXPECT_FALSE(saw->active_self());
}

TEST(Ads, BannersShowWithTheirPanelsAndStopWithInterstitialsOnceAdsAreBought) {
    AdWorld t;
    UImanager& ui = t.go();
    // The panel's banner node and the platform's banner are checked together, as one without the
    // other would leave an empty frame or an advertisement with no place.
    Node* banner = t.ads().goBanner.resolve();
    ui.btn_Back_Lobby(false);  // the home panel carries the banner
    EXPECT_TRUE(t.platform.scripted.ads.banner);
    EXPECT_TRUE(banner->active_self());
    ui.btn_Exit(false);
    EXPECT_FALSE(t.platform.scripted.ads.banner);
    EXPECT_FALSE(banner->active_self());
    ui.btn_Item();  // a panel without one
    EXPECT_FALSE(t.platform.scripted.ads.banner);
    ui.btn_Exit(true);
    // One interstitial before the purchase sets the count that must still be 1 at the end.
    t.ads().interstitialAdshow("");
    t.frames(1);
    EXPECT_EQ(t.platform.scripted.ads.interstitials, 1);

    ui.btn_Back_Lobby(false);
    // The purchase arrives while the banner is on screen, and no frame runs before the check, so
    // it has to be taken down at once and not at the next panel change.
    t.report("noads_5500", "NA1");
    EXPECT_FALSE(t.platform.scripted.ads.banner);
    EXPECT_FALSE(banner->active_self());
    // Closing and reopening the same panel shows that the banner stays away for good and was not
    // just hidden once.
    ui.btn_Exit(true);
    ui.btn_Back_Lobby(false);
    EXPECT_FALSE(t.platform.scripted.ads.banner);
    t.ads().interstitialAdshow("");
    t.frames(1);
    EXPECT_EQ(t.platform.scripted.ads.interstitials, 1);
    // Rewarded videos stay.
    t.ads().RewardviewAdshow("btn_ad");
    t.frames(1);
    EXPECT_EQ(t.watched, std::vector<int>{1});
}

TEST(Ads, ASecondRequestWhileAVideoPlaysIsRefusedAndLeavesTheFirstRewardAlone) {
    AdWorld t;
    UImanager& ui = t.go();
    // Makes the two rewards easy to tell apart: 80 Sam if the second request had taken over the
    // first, 5 if the first was left alone.
    ui.enemy_reward_value = 20;
    const int sam = ui.iSamPoint;
    t.ads().RewardviewAdshow("btn_ad");
    t.ads().RewardviewAdshow("enemy_showad_reward");  // pressed while the first plays
    // The pending kind is what decides the payment when the video ends, so the refused request
    // must not overwrite it.
    EXPECT_EQ(t.ads().tempType, AdManager::ads_type::free_reward);
    EXPECT_EQ(t.platform.scripted.ads.rewarded_requests, 1);
    t.frames(2);
    EXPECT_EQ(t.watched, std::vector<int>{1});
    EXPECT_EQ(ui.iSamPoint - sam, 5);
    EXPECT_EQ(ui.ShowAd_count, 1);
}

// The dungeon's entry video: silent while it plays, counted once, a failure toast, and
// the pause flag back down whatever the ending, so a later pause opens the pause menu.
TEST(Ads, TheDungeonEntryVideoHasEveryDutyOfTheController) {
    AdWorld t;
    t.secure.set_int("Security_Data", 1);
    // The saved axe level and tickets are in place before the start, so the dungeon's entry works
    // from these values.
    t.secure.set_int("iWeaponLevel", 60);
    t.secure.set_int("Ticket_Count", 2);
    UImanager& ui = t.go();
    Cs_Warning* toast = t.add_toast();
    ASSERT_TRUE(toast && t.audio.music);
    // Both endings without a reward run in the same world, so what the first leaves behind would
    // show in the second.
    for (AdOutcome end : {AdOutcome::Fail, AdOutcome::Close}) {
        SCOPED_TRACE(int(end));
        t.platform.scripted.ads.next = end;
        // Emptied each round: the message from the failed video would otherwise still be there
        // after the closed one, where no such toast may appear.
        toast->lbMessage->set_text("");
        ui.enter_dungeon_ad(0);
        EXPECT_TRUE(ui.pause_flag);
        EXPECT_FALSE(t.audio.music);
        t.frames(1);
        EXPECT_EQ(toast->lbMessage->text() == t.loc.get("G_Not_Enough_Ad"), end == AdOutcome::Fail);
        EXPECT_FALSE(ui.pause_flag);
        EXPECT_TRUE(t.audio.music);
        // An entry that did not happen costs no ticket and is not counted as a watched video.
        EXPECT_EQ(ui.Ticket_Count, 2);
        EXPECT_EQ(ui.ShowAd_count, 0);
        // The pause menu opens only with the pause flag down, so this tests the flag by its
        // effect. The menu is closed again for the next round.
        ui.on_application_pause(true);
        EXPECT_TRUE(ui.HomePanel->active()) << "the pause menu opens";
        ui.btn_Exit(true);
    }
    // The completed video is announced as kind 7, the entry to dungeon 0, and takes one of the two
    // tickets.
    t.platform.scripted.ads.next = AdOutcome::Complete;
    ui.enter_dungeon_ad(0);
    t.frames(1);
    EXPECT_EQ(t.watched, std::vector<int>{7});
    EXPECT_EQ(ui.ShowAd_count, 1);
    EXPECT_EQ(ui.Ticket_Count, 1);
    EXPECT_TRUE(DungeonManager::Instance->blAdReward);
    EXPECT_TRUE(ui.blOnTime) << "the dungeon loads";
    EXPECT_FALSE(ui.pause_flag);
}

TEST(Ads, TheSkillPanelsVideoButtonPaysFiveSamAndRestsAMinute) {
    AdWorld t;
    UImanager& ui = t.go();
    ui.btn_Skill();
    // Looked up below the skill panel and not in the whole world, so that it is this panel's own
    // button and label that are tested.
    auto* b = dynamic_cast<Button*>(ui.SkillPanel->find_descendant("btn_Item_ad"));
    ASSERT_NE(b, nullptr);
    const int sam = ui.iSamPoint;
    b->on_click();
    t.frames(1);
    EXPECT_EQ(t.watched, std::vector<int>{int(AdReward::skill_reward)});
    EXPECT_EQ(ui.iSamPoint - sam, 5);
    // The panel's own figure has to follow the payment while it is open.
    EXPECT_EQ(static_cast<Label*>(ui.SkillPanel->find_descendant("lbSam"))->text(), std::to_string(sam + 5));
    EXPECT_EQ(Cs_Delay::isDelay(t.world.ctx(), "Ad_Skill"), 60);
    EXPECT_TRUE(b->find_descendant("DelayCollider")->active_self());
}

TEST(Ads, TheTenthAxesVideoAsksForARating) {
    AdWorld t;
    UImanager& ui = t.go();
    // The axe level has to be 10 before the video ends. The reward panel then closes and the
    // review panel takes its place on top.
    ui.iWeaponLevel = 10;
    ui.OpenPanel(ui.ax_reward_panel.resolve(), true);
    t.ads().RewardviewAdshow("ax_showad_reward");
    t.frames(1);
    EXPECT_FALSE(ui.ax_reward_panel->active());
    EXPECT_EQ(ui.top_panel(), ui.goPnReview.resolve());
}

TEST(Ads, AWatchedVideoReachesTheGameServicesLadderAtOnce) {
    AdWorld t;
    UImanager& ui = t.go();
    // Signs in at the service directly, and the frame lets its answer arrive. The session's flag
    // is raised by hand, because the lobby's sign-in button is not part of this world.
    t.platform.scripted.services.sign_in([](bool) {});
    t.frames(1);
    game_session(t.world).play_services_usable = true;
    // The video makes 49 + 1 = 50, which lands on the first step. Once that is reported,
    // GPGS_ShowAd moves on from 50 to the next step, 100.
    ui.ShowAd_count = 49;  // one short of the ladder's first step, 50 videos
    ui.GPGS_ShowAd = 50;
    t.ads().RewardviewAdshow("btn_ad");
    t.frames(1);
    EXPECT_EQ(ui.ShowAd_count, 50);
    EXPECT_EQ(ui.GPGS_ShowAd, 100) << "reported with the video, not at the next sign-in";
}

}  // namespace
}  // namespace tr::test
