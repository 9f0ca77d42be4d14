// The dungeon on the chopping screen: how tickets pay (free first, one free topped up
// with bought ones), the axe levels of the difficulties, entry with tickets or through
// a rewarded video, the damage a run starts with, the daily free tickets, the badge
// and the payout when the screen is back.
#include <gtest/gtest.h>

#include "core/cs_delay.h"
#include "dungeon/dungeon_manager.h"
#include "dungeon/dungeon_reward_store.h"
#include "tests/core/test_world.h"
#include "ui/cs_warning.h"

namespace tr::test {
namespace {

using namespace std::chrono;

// A test world that starts with a chosen axe level and ticket counts. The save keys are written
// before start_game because the controller reads the store while it is being created; later
// changes go straight to its fields.
struct DungeonWorld : TestWorld {
    UImanager* u = nullptr;
    Cs_Warning* toast = nullptr;
    UImanager& start(int weapon_level, int free = 0, int bought = 0) {
        secure.set_int("Security_Data", 1);
        secure.set_int("iWeaponLevel", weapon_level);
        secure.set_int("Ticket_Count", free);
        secure.set_int("Buy_Ticket_Count", bought);
        u = &start_game();
        toast = add_toast();
        return *u;
    }
    // False when there is no toast, its label is gone or nothing has been written yet, so an empty
    // label can't pass for a match.
    bool toast_says(std::string_view key) {
        Label* l = toast ? toast->lbMessage.resolve() : nullptr;
        return l && !l->text().empty() && l->text() == loc.get(key);
    }
};

// Tickets held, the price, and what must be left. When `ok` is false the counts after equal those
// before.
struct PayCase {
    int free, bought, need;
    bool ok;
    int free_after, bought_after;
};

class TicketPayment : public ::testing::TestWithParam<PayCase> {};

// Checks the fields, the store and the toast after one payment; the toast must speak exactly when
// the payment is refused. The store is read with -1 as default, which can't be mistaken for a
// ticket count.
TEST_P(TicketPayment, FreeFirstAndOneFreeToppedUpWithBought) {
    const PayCase c = GetParam();
    DungeonWorld t;
    UImanager& ui = t.start(100, c.free, c.bought);
    EXPECT_EQ(ui.DungeonTicket(c.need), c.ok);
    EXPECT_EQ(ui.Ticket_Count, c.free_after);
    EXPECT_EQ(ui.Buy_Ticket_Count, c.bought_after);
    EXPECT_EQ(t.secure.get_int("Ticket_Count", -1), c.free_after) << "stored at once";
    EXPECT_EQ(t.secure.get_int("Buy_Ticket_Count", -1), c.bought_after);
    EXPECT_EQ(t.toast_says("G_Not_Enough_Dungeon_Ticket"), !c.ok);
}

// {1, 3, 2} takes the free ticket and one bought, leaving 0 and 2. {2, 5, 2} is covered by free
// tickets, so the five bought stay. {0, 1, 2} falls one short and must not take the ticket that is
// there.
INSTANTIATE_TEST_SUITE_P(Table, TicketPayment,
                         ::testing::Values(PayCase{1, 0, 1, true, 0, 0}, PayCase{1, 0, 2, false, 1, 0},
                                           PayCase{1, 3, 2, true, 0, 2}, PayCase{3, 0, 2, true, 1, 0},
                                           PayCase{2, 5, 2, true, 0, 5}, PayCase{0, 2, 2, true, 0, 0},
                                           PayCase{0, 1, 2, false, 0, 1}, PayCase{0, 0, 1, false, 0, 0}));

// Level 89 is just too low for row 2. Both kinds of ticket are held, so a wrong charge would show
// in either count, and the video entry must stop before it requests a video.
TEST(DungeonEntry, AxeLevelBelowTheRowShowsItsWarningAndSpendsNothing) {
    DungeonWorld t;
    UImanager& ui = t.start(89, 2, 5);
    ui.enter_dungeon(2);
    EXPECT_TRUE(ui.Warning_Dungeon_Panel->active());
    EXPECT_EQ(ui.lbWarning_Info->text(), t.loc.get("L_Dungeon_warning2"));
    ui.enter_dungeon_ad(2);
    EXPECT_EQ(t.platform.scripted.ads.rewarded_requests, 0);
    EXPECT_EQ(ui.Ticket_Count, 2);
    EXPECT_EQ(ui.Buy_Ticket_Count, 5);
    EXPECT_FALSE(ui.blOnTime) << "no scene load";
}

TEST(DungeonEntry, TicketEntryPreparesTheRunAndLoadsTheDungeon) {
    DungeonWorld t;
    UImanager& ui = t.start(70, 1, 3);
    ui.Show_Weapon = 42;
    // The pressed button names the row.
    auto* b = static_cast<Button*>(t.world.find("Btn_Enter_Dungeon1"));
    ASSERT_NE(b, nullptr);
    ui.Panel_on();
    // Btn_Enter_Dungeon takes no argument and reads the row from the current button, so this has
    // to be set before the call. It is cleared afterwards so that no later step sees a stale
    // press.
    t.world.set_current_button(b);
    ui.Btn_Enter_Dungeon();
    t.world.set_current_button(nullptr);
    DungeonManager* dm = DungeonManager::Instance;
    ASSERT_NE(dm, nullptr);
    EXPECT_EQ(dm->dungeonTpye, DungeonType::average);
    EXPECT_EQ(dm->loDamage, int64_t(ui.Calc_Dungeon_Damage() * 3 / 2));
    EXPECT_EQ(dm->inShowWeapon, 42);
    EXPECT_FALSE(dm->blAdReward);
    // Row 1 costs two tickets: the free one and one of the three bought, which leaves 0 and 2.
    EXPECT_EQ(ui.Ticket_Count, 0);
    EXPECT_EQ(ui.Buy_Ticket_Count, 2);
    EXPECT_TRUE(ui.blOnTime) << "the loading page loads the dungeon scene";
    EXPECT_EQ(game_session(t.world).dungeon_damage, dm->loDamage);
}

TEST(DungeonEntry, VideoEntryAsksForTicketsFirstAndPaysAfterTheVideo) {
    DungeonWorld t;
    UImanager& ui = t.start(100, 0, 1);
    ui.enter_dungeon_ad(1);  // two tickets, one held
    EXPECT_EQ(t.platform.scripted.ads.rewarded_requests, 0);
    EXPECT_TRUE(t.toast_says("G_Not_Enough_Dungeon_Ticket"));

    // The counts are set on the controller directly, now enough for the price of two, so the same
    // call gets past the ticket check.
    ui.Buy_Ticket_Count = 3;
    ui.Ticket_Count = 1;
    // The outcome is scripted before the request; the frames after the call let the platform
    // deliver it.
    t.platform.scripted.ads.next = AdOutcome::Close;
    ui.enter_dungeon_ad(1);
    t.frames(3);
    EXPECT_EQ(ui.Buy_Ticket_Count, 3) << "a video closed early pays nothing";
    EXPECT_FALSE(ui.blOnTime);
    // The row stays chosen although the closed video gave no entry.
    EXPECT_EQ(DungeonManager::Instance->dungeonTpye, DungeonType::average);

    // Read after the closed video, so the one added below belongs to the completed video alone.
    const int watched = ui.ShowAd_count;
    t.platform.scripted.ads.next = AdOutcome::Complete;
    ui.enter_dungeon_ad(1);
    t.frames(3);
    EXPECT_EQ(ui.Ticket_Count, 0);
    EXPECT_EQ(ui.Buy_Ticket_Count, 2);
    EXPECT_EQ(ui.ShowAd_count, watched + 1);
    EXPECT_TRUE(DungeonManager::Instance->blAdReward);
    EXPECT_TRUE(ui.blOnTime);
}

// `base` is the axe damage before the difficulty; row0 to row2 are what a run on that row starts
// with.
struct DamageCase {
    int weapon, muscle;
    float earth;
    int32_t base;
    int64_t row0, row1, row2;
};

class DungeonDamage : public ::testing::TestWithParam<DamageCase> {};

// The rows multiply the base by 1, 1.5 and 2 in whole numbers, dropping the fraction: 13545 * 3 /
// 2 gives 20317, not 20317.5.
TEST_P(DungeonDamage, AxeDamageAndTheDifficultyMultiplier) {
    const DamageCase c = GetParam();
    DungeonWorld t;
    UImanager& ui = t.start(c.weapon);
    ui.muscleLevel = c.muscle;
    ui.iEnemyLevel = c.earth;
    EXPECT_EQ(ui.Calc_Dungeon_Damage(), c.base);
    DungeonManager& dm = DungeonManager::ensure(t.world);
    const int64_t expected[3] = {c.row0, c.row1, c.row2};
    for (int r = 0; r < 3; ++r) {
        // The enum value is the row plus one, since `none` stands apart from the rows: row 1 is
        // `average`.
        dm.dungeonTpye = DungeonType(r + 1);
        dm.Init_Damage();
        EXPECT_EQ(dm.loDamage, expected[r]) << "row " << r;
    }
    // Must follow the loop: the value compared is the one its last turn left, 21672 in the first
    // case.
    dm.dungeonTpye = DungeonType::none;
    dm.Init_Damage();
    EXPECT_EQ(dm.loDamage, expected[2]) << "an unknown row keeps the damage";
}

INSTANTIATE_TEST_SUITE_P(Table, DungeonDamage,
                         ::testing::Values(DamageCase{60, 0, 1, 10836, 10836, 16254, 21672},
                                           // muscle 10: bonus 108.36 x 2.5 x 10 = 2709 (single precision)
                                           DamageCase{60, 10, 1, 13545, 13545, 20317, 27090},
                                           DamageCase{61, 0, 7, 11419, 11419, 17128, 22838}));

// The panel is opened three times on one day, and the steps build on each other. Opening it
// refills the free tickets to two and leaves the four bought alone. A picture at alpha 1 is a
// ticket held, at 0.5 one already used.
TEST(DungeonPanel, NewDayRefillsTheFreeTicketsOnce) {
    DungeonWorld t;
    t.clock.set_utc_offset(0);
    UImanager& ui = t.start(60, 0, 4);
    t.platform.scripted.time.set(UtcTime{milliseconds(int64_t(1'798'113'600) * 1000)});  // 2026-12-24 12:00 UTC
    ui.Panel_on();
    EXPECT_TRUE(ui.In_Dungeon_Panel->active());
    EXPECT_EQ(ui.Ticket_Count, 2);
    EXPECT_EQ(t.secure.get_int("Ticket_Count", -1), 2);
    EXPECT_FLOAT_EQ(ui.coupon_Image_1->color.a, 1.f);
    EXPECT_FLOAT_EQ(ui.coupon_Image_2->color.a, 1.f);
    EXPECT_EQ(ui.Purchased_Ticket->text(), "4");
    ui.btn_Exit(true);
    ui.Ticket_Count = 1;
    ui.Panel_on();  // the same day: no refill
    EXPECT_EQ(ui.Ticket_Count, 1);
    EXPECT_FLOAT_EQ(ui.coupon_Image_2->color.a, 0.5f);
    EXPECT_FLOAT_EQ(ui.coupon_Image_1->color.a, 1.f);
    ui.btn_Exit(true);
    ui.Ticket_Count = 3;  // more than a day's worth leaves the pictures as they were
    ui.Panel_on();
    // The 0.5 is left from the opening before, when one ticket was held; a redraw for three
    // tickets would have made it 1.
    EXPECT_FLOAT_EQ(ui.coupon_Image_2->color.a, 0.5f);
}

TEST(DungeonPanel, BadgeNeedsAxeLevel60AndATicket) {
    DungeonWorld t;
    UImanager& ui = t.start(59, 2, 0);
    Node* dot = ui.Signal[5].resolve();
    EXPECT_FALSE(dot->active_self());
    ui.iWeaponLevel = 60;
    // Writing the field alone tells nobody, so the event is sent by hand to have the badge worked
    // out again.
    game_events(t.world).axe_level_up.emit(60);
    EXPECT_TRUE(dot->active_self());
    // With no bought tickets, paying two empties both counts while the axe level still qualifies,
    // so the tickets alone turn the badge off.
    ui.DungeonTicket(2);
    EXPECT_FALSE(dot->active_self()) << "the last tickets spent";
}

// Sets up by hand what a finished video run leaves behind, in the manager and in the store.
// `above_average` is row 0, hence the cooldown key ending in 1 and the button ending in 0.
TEST(DungeonPayout, FinishedRunIsPaidOnceWithTheVideoButtonsCooldown) {
    DungeonWorld t;
    UImanager& ui = t.start(60);
    DungeonManager& dm = DungeonManager::ensure(t.world);
    dm.dungeonTpye = DungeonType::above_average;
    dm.blAdReward = true;
    dm.loReward = 123'456;
    dm.blReward = true;
    write_pending_dungeon_reward(t.secure, {dm.loReward, 1, true});
    const int64_t before = ui.iPoint;
    ui.DungeonReward();
    EXPECT_EQ(ui.iPoint, before + 123'456);
    EXPECT_EQ(t.secure.get_string("Point"), std::to_string(before + 123'456));
    // The stored copy has to go along with the payment, because a start pays whatever it finds
    // under this key.
    EXPECT_FALSE(t.secure.has(kPendingRewardKey));
    EXPECT_FALSE(dm.blReward);
    EXPECT_EQ(dm.dungeonTpye, DungeonType::none);
    EXPECT_FALSE(dm.blAdReward);
    EXPECT_EQ(Cs_Delay::isDelay(t.world.ctx(), "Ad_Dungeon_Lv1"), 60);
    EXPECT_TRUE(t.world.find("Btn_Enter_Dungeon_Ad0")->find("DelayCollider")->active_self());
    ui.DungeonReward();
    EXPECT_EQ(ui.iPoint, before + 123'456) << "paid once";
}

// Nothing is set in the manager here; the store alone carries the result, as after a restart. It
// is written before start(), and 1000 + 700 gives 1700.
TEST(DungeonPayout, ResultKeptInTheStoreIsPaidAtTheNextStart) {
    DungeonWorld t;
    t.secure.set_string("Point", "1000");
    write_pending_dungeon_reward(t.secure, {700, 2, false});
    UImanager& ui = t.start(70);
    EXPECT_EQ(ui.iPoint, 1700);
    EXPECT_FALSE(t.secure.has(kPendingRewardKey));
    EXPECT_EQ(Cs_Delay::isDelay(t.world.ctx(), "Ad_Dungeon_Lv2"), 0) << "a ticket run starts no cooldown";
}

}  // namespace
}  // namespace tr::test
