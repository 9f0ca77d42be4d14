/*
 * Opens a lucky bubble in a running game through the game event, taps it or lets it run out, and
 * then compares the balances, the saved values and the advertisement count. LuckyWorld starts the
 * game in its constructor, so each test begins with the controller loaded and reads its starting
 * balances from it. The prize size varies, so the tests take it from the bubble before tapping and
 * work out the expected balance from that.
 */
#include <gtest/gtest.h>

#include "core/lucky_touch.h"
#include "test_world.h"

namespace tr::test {
namespace {

struct LuckyWorld : TestWorld {
    UImanager* u = nullptr;
    LuckyWorld() { u = &start_game(); }
    Cs_TouchEvent* open(int slot, int kind) {
        // Emitting the event is the whole request to open. The controller's handle for the slot is
        // resolved afterwards and gives null when no live node stands behind it.
        game_events(world).lucky_touch_opened.emit(slot, kind);
        Node* n = u->touchEvent[size_t(slot)].resolve();
        return n ? n->get<Cs_TouchEvent>() : nullptr;
    }
    void tap(Cs_TouchEvent* t) {
        auto* b = static_cast<Button*>(&t->node());
        // The button counts as the current one only during the direct on_click call. It is cleared
        // before the frame runs, so later code in that frame sees no leftover press.
        world.set_current_button(b);
        b->on_click();
        world.set_current_button(nullptr);
        frames(1);
    }
    int interstitials() const { return services.platform->scripted.ads.interstitials; }
};

TEST(LuckyTouchBubble, SamIsPaidOnceSavedAndFollowedByAnInterstitial) {
    LuckyWorld t;
    const int sam = t.u->iSamPoint;
    Cs_TouchEvent* b = t.open(1, UImanager::kLuckySam);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->blOpen);
    EXPECT_TRUE(b->node().active_self());
    EXPECT_GE(b->inItemCount, 1);
    EXPECT_LE(b->inItemCount, 3);
    EXPECT_TRUE(b->sprSam->active_self());
    EXPECT_FALSE(b->sprTicket->active_self());
    EXPECT_EQ(b->lbTimer->text(), "5") << "the countdown shows at once";
    const int prize = b->inItemCount;

    t.tap(b);
    EXPECT_EQ(t.u->iSamPoint, sam + prize);
    // iDiaPoint is the save key under which the iSamPoint balance is stored.
    EXPECT_EQ(t.secure.get_int("iDiaPoint", 0), sam + prize) << "on disk before the advertisement";
    EXPECT_TRUE(t.analytics.logged("get_sam_" + std::to_string(prize)));
    EXPECT_FALSE(b->blOpen);
    EXPECT_EQ(t.interstitials(), 1);
    t.tap(b);  // a second tap on the closing bubble pays nothing
    EXPECT_EQ(t.u->iSamPoint, sam + prize);
}

TEST(LuckyTouchBubble, TicketsJoinTheBoughtOnesAndNoAdsMeansNoInterstitial) {
    LuckyWorld t;
    // The constructor has already started the game, so the move into the encrypted save checked
    // below has to happen during the opening or the tap, not at load.
    t.plain.set_int("no_ads", 1);  // removed by a purchase in an older version
    const int free_tickets = t.u->Ticket_Count, bought = t.u->Buy_Ticket_Count;
    Cs_TouchEvent* b = t.open(0, UImanager::kLuckyTicket);
    ASSERT_NE(b, nullptr);
    EXPECT_LE(b->inItemCount, 2);
    EXPECT_TRUE(b->sprTicket->active_self());
    const int prize = b->inItemCount;
    t.tap(b);
    EXPECT_EQ(t.u->Buy_Ticket_Count, bought + prize);
    EXPECT_EQ(t.u->Ticket_Count, free_tickets);
    EXPECT_EQ(t.interstitials(), 0);
    EXPECT_EQ(t.secure.get_int("no_ads", 0), 1) << "the flag moved into the encrypted save";
    EXPECT_FALSE(t.plain.has("no_ads"));
}

TEST(LuckyTouchBubble, AnUntouchedBubbleCountsDownAndClosesAfterSixSeconds) {
    LuckyWorld t;
    const int sam = t.u->iSamPoint;
    Cs_TouchEvent* b = t.open(2, UImanager::kLuckySam);
    ASSERT_NE(b, nullptr);
    // The countdown starts at 5, so three whole seconds leave 2. The next wait brings the total to
    // 6.3 s, past the closing time, and the last half second covers the shrinking.
    t.seconds(3.1f);
    EXPECT_EQ(b->lbTimer->text(), "2");
    EXPECT_TRUE(b->blOpen);
    t.seconds(3.2f);
    EXPECT_FALSE(b->blOpen);
    t.seconds(0.5f);
    EXPECT_FALSE(b->node().active_self()) << "shrunk away";
    EXPECT_EQ(t.u->iSamPoint, sam);
    EXPECT_EQ(t.interstitials(), 0);
    // The slot can open again.
    EXPECT_EQ(t.open(2, UImanager::kLuckyTicket), b);
    EXPECT_TRUE(b->blOpen);
}

}  // namespace
}  // namespace tr::test
