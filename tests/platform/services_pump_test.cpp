/*
 * Checks that the desktop ads, the desktop purchases and the scripted platform run their callbacks
 * only from a pump, in a fixed order. The number given to each pump moves time forward, so videos
 * and confirmations need no real waiting. The purchase test starts three instances in turn on one
 * state file, as three runs of the game would, and follows one transaction from confirmation
 * through replay to consumption.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/callback_queue.h"
#include "platform/desktop_ads.h"
#include "platform/desktop_purchases.h"
#include "platform/overlay_presenter.h"
#include "platform/scripted_platform.h"
#include "temp_folder.h"

using namespace tr;

namespace {

// The lambdas hold a reference to the log, which must outlive each callback still waiting in a
// queue. The failure text is dropped, so tests compare only which callbacks ran and in what order.
RewardedCallbacks recorder(std::vector<std::string>& log) {
    return {.rewarded = [&] { log.push_back("rewarded"); },
            .completed = [&] { log.push_back("completed"); },
            .closed = [&] { log.push_back("closed"); },
            .failed = [&](std::string_view) { log.push_back("failed"); }};
}

}  // namespace

TEST(CallbackQueue, RunsOnlyFromThePumpAndNeverNested) {
    CallbackQueue q;
    std::vector<int> order;
    q.post([&] {
        order.push_back(1);
        q.post([&] { order.push_back(3); });  // posted while pumping: next pump
    });
    q.post([&] { order.push_back(2); });
    // Due after one second of pumped time: the pumps below add 0, 0.5 and 0.5, so it runs in the
    // third one.
    q.post([&] { order.push_back(9); }, 1.0);
    EXPECT_TRUE(order.empty());
    q.pump(0);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    q.pump(0.5);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    q.pump(0.5);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 9}));
}

TEST(DesktopAds, RewardedVideoEndsAfterItsSecondsInOrderFromThePump) {
    CallbackQueue q;
    TimedOverlayPresenter presenter(q, {});
    DesktopAds ads(q, presenter, {.rewarded_seconds = 2.0});
    std::vector<std::string> log;
    ads.show_rewarded(recorder(log));
    EXPECT_TRUE(ads.rewarded_playing());
    ads.show_rewarded(recorder(log));  // a second while one plays
    q.pump(0);
    EXPECT_EQ(log, std::vector<std::string>{"failed"});
    // 59 steps of 1/30 s add up to about 1.97 s, short of the 2.0 s. The 60th step lands on 2.0
    // only up to rounding, so a 61st is pumped before the end is checked.
    for (int i = 0; i < 59; ++i) q.pump(1.0 / 30);
    EXPECT_EQ(log, std::vector<std::string>{"failed"}) << "still playing before 2 s";
    q.pump(1.0 / 30);
    q.pump(1.0 / 30);
    EXPECT_EQ(log, (std::vector<std::string>{"failed", "rewarded", "completed", "closed"}));
    EXPECT_FALSE(ads.rewarded_playing());

    const std::pair<AdOutcome, std::vector<std::string>> steered[] = {
        {AdOutcome::Close, {"closed"}}, {AdOutcome::Fail, {"failed"}}, {AdOutcome::Complete, {"rewarded", "completed", "closed"}}};
    for (auto& [outcome, expected] : steered) {
        log.clear();
        // The outcome must be set before the show it steers. A steered ad ends on a pump of zero
        // seconds, without the two seconds of play.
        ads.set_next_outcome(outcome);
        ads.show_rewarded(recorder(log));
        EXPECT_TRUE(log.empty());
        q.pump(0);
        EXPECT_EQ(log, expected);
    }
}

TEST(DesktopPurchases, UnconsumedPurchaseIsReplayedAtTheNextStartUntilConsumed) {
    test::TempFolder dir;
    const std::string state = dir.at("purchases.json");
    const std::vector<std::string> products = {"shop_sam_3300", "noads_5500"};
    std::vector<PurchaseDone> got;
    std::vector<PurchaseFailure> failed;
    PurchaseListener listener{.purchased = [&](const PurchaseDone& d) { got.push_back(d); },
                              .failed = [&](const PurchaseFailure& f) { failed.push_back(f); }};
    std::string txn;
    {
        CallbackQueue q;
        TimedOverlayPresenter presenter(q, {.purchase_seconds = 0.5});
        DesktopPurchases p(q, presenter, {{"shop_sam_3300", "₩3,300"}}, state);
        // Its failure still reaches the listener set on the next line: it and the unknown product
        // make up the two failures counted after the first pump.
        p.purchase("shop_sam_3300");  // before initialise
        p.initialize(products, listener);
        EXPECT_EQ(p.price_text("shop_sam_3300"), "₩3,300");
        p.purchase("no_such_product");
        p.purchase("shop_sam_3300");
        q.pump(0);
        EXPECT_EQ(failed.size(), 2u);
        EXPECT_TRUE(got.empty()) << "waiting for the confirmation";
        q.pump(0.5);  // confirmed: written to the disk by the worker, then handed over
        // Without this the next pump could come before the worker is done, and the count below
        // would depend on thread timing.
        p.flush();
        q.pump(0);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].product_id, "shop_sam_3300");
        txn = got[0].transaction_id;
        EXPECT_FALSE(txn.empty());
        // The game stops here, before it delivered and consumed.
    }
    // Only the purchases are cleared. The failures keep adding up, so the 3 checked below are the
    // two from the first run and the steered one.
    got.clear();
    {
        CallbackQueue q;
        TimedOverlayPresenter presenter(q, {});
        DesktopPurchases p(q, presenter, {}, state);
        p.initialize(products, listener);
        EXPECT_TRUE(got.empty()) << "replayed from the pump";
        q.pump(0);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].transaction_id, txn);
        // No flush follows, so the consumption must be on disk by the time this instance is
        // destroyed, or the third one would replay it.
        p.consume(txn);
        p.set_next_outcome(false);
        p.purchase("noads_5500");
        q.pump(0);
        EXPECT_EQ(failed.size(), 3u);
    }
    got.clear();
    CallbackQueue q;
    TimedOverlayPresenter presenter(q, {});
    DesktopPurchases p(q, presenter, {}, state);
    p.initialize(products, listener);
    q.pump(0);
    EXPECT_TRUE(got.empty()) << "consumed: never handed over again";
    EXPECT_TRUE(p.unconsumed().empty());
}

TEST(ScriptedPlatform, TestsSteerEveryAnswer) {
    auto p = make_scripted_platform();
    std::vector<std::string> log;
    p->steer_next_ad(AdOutcome::Close);
    p->ads().show_rewarded(recorder(log));
    // Starts as the opposite of the steered answer, so the change to false proves that the
    // callback ran.
    bool signed_in = true;
    p->steer_next_sign_in(false);
    p->game_services().sign_in([&](bool ok) { signed_in = ok; });
    std::vector<PurchaseDone> bought;
    p->purchases().initialize({"shop_sam_3300"}, {.purchased = [&](const PurchaseDone& d) { bought.push_back(d); }});
    p->purchases().purchase("shop_sam_3300");
    std::vector<PushMessage> pushed;
    p->push().set_listener([&](const PushMessage& m) { pushed.push_back(m); });
    p->steer_push({"push-sender-0001", {{"sam", "100"}}});
    EXPECT_TRUE(log.empty() && signed_in && bought.empty() && pushed.empty()) << "nothing before the pump";
    p->pump(0);
    EXPECT_EQ(log, std::vector<std::string>{"closed"});
    EXPECT_FALSE(signed_in);
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(p->scripted.purchases.unconsumed.count(bought[0].transaction_id), 1u);
    ASSERT_EQ(pushed.size(), 1u);

    // Time, sharing and clipboard answer directly, with no pump in between. There is no time until
    // the script sets one.
    EXPECT_FALSE(p->network_time().query());
    p->scripted.time.set(UtcTime{std::chrono::milliseconds{1'700'000'000'000}});
    EXPECT_EQ(p->network_time().query()->time_since_epoch().count(), 1'700'000'000'000);
    EXPECT_TRUE(p->share().share_text("come chop"));
    EXPECT_EQ(p->clipboard().text(), "come chop");
}
