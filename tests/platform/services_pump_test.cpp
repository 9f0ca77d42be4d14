/*
 * Drives the desktop and scripted services by hand and checks that their ad, purchase, sign-in and
 * push callbacks arrive from a pump, not from inside the call that asked for them. The argument of
 * pump() is the seconds that pass, so tests run through ad and confirmation times without waiting.
 * Purchases also go through a state file written by a worker, which is why flush() appears between
 * pumps. Building a new DesktopPurchases on the same path plays the next start of the game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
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

// The callbacks write into the caller's vector, not a copy, so it must outlive any pump that can
// still call them. It also lets a test clear the log between rounds and go on using it.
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
    q.post([&] { order.push_back(9); }, 1.0);
    EXPECT_TRUE(order.empty());
    // Both undelayed tasks run in posting order. The one posted from inside the first waits for
    // the next pump, even though it is due at once.
    q.pump(0);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    q.pump(0.5);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    // The two halves add up to exactly 1.0, so the delayed task is due in this pump and not
    // before.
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
    // The refusal goes through the queue like other answers, and the video already playing carries
    // on untouched.
    ads.show_rewarded(recorder(log));  // a second while one plays
    q.pump(0);
    EXPECT_EQ(log, std::vector<std::string>{"failed"});
    // 59 steps of 1/30 come to about 1.97 s, still short of 2 s. The 60th reaches 2 s only
    // nominally, since 1/30 has no exact binary form; the extra pump covers a sum that falls just
    // short.
    for (int i = 0; i < 59; ++i) q.pump(1.0 / 30);
    EXPECT_EQ(log, std::vector<std::string>{"failed"}) << "still playing before 2 s";
    q.pump(1.0 / 30);
    q.pump(1.0 / 30);
    EXPECT_EQ(log, (std::vector<std::string>{"failed", "rewarded", "completed", "closed"}));
    EXPECT_FALSE(ads.rewarded_playing());

    const std::pair<AdOutcome, std::vector<std::string>> steered[] = {
        {AdOutcome::Close, {"closed"}}, {AdOutcome::Fail, {"failed"}}, {AdOutcome::Complete, {"rewarded", "completed", "closed"}}};
    // A steered outcome is set anew before each showing and answered by the next pump(0), with
    // none of the two seconds to wait. Closing early gives no reward, and failing gives no closed
    // callback.
    for (auto& [outcome, expected] : steered) {
        log.clear();
        ads.set_next_outcome(outcome);
        ads.show_rewarded(recorder(log));
        EXPECT_TRUE(log.empty());
        q.pump(0);
        EXPECT_EQ(log, expected);
    }
}

// Three scopes share one state file: the first buys without consuming, the second gets the same
// transaction again and consumes it, the third must get nothing.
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
        // Half a second for the confirmation lets pump(0) show that a purchase is not handed over
        // before it is confirmed.
        TimedOverlayPresenter presenter(q, {.purchase_seconds = 0.5});
        DesktopPurchases p(q, presenter, {{"shop_sam_3300", "₩3,300"}}, state);
        // No listener exists yet, but the failure is queued and reaches the one set on the next
        // line. With the unknown product it makes the two failures counted below.
        p.purchase("shop_sam_3300");  // before initialise
        p.initialize(products, listener);
        EXPECT_EQ(p.price_text("shop_sam_3300"), "₩3,300");
        p.purchase("no_such_product");
        p.purchase("shop_sam_3300");
        q.pump(0);
        EXPECT_EQ(failed.size(), 2u);
        EXPECT_TRUE(got.empty()) << "waiting for the confirmation";
        q.pump(0.5);  // confirmed: written to the disk by the worker, then handed over
        // Waits for the worker's write. Without it the next pump could come before the purchase is
        // on disk, and nothing would be handed over yet.
        p.flush();
        q.pump(0);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].product_id, "shop_sam_3300");
        txn = got[0].transaction_id;
        EXPECT_FALSE(txn.empty());
        // The game stops here, before it delivered and consumed.
    }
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
        // No flush() follows, so the empty third run also relies on this write being finished by
        // the time p is destroyed.
        p.consume(txn);
        p.set_next_outcome(false);
        p.purchase("noads_5500");
        q.pump(0);
        // The failure list is not cleared between runs: two from the first scope and this one.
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

// All requests are started first and answered by a single pump, so one check can show that none of
// them answered early.
TEST(ScriptedPlatform, TestsSteerEveryAnswer) {
    auto p = make_scripted_platform();
    std::vector<std::string> log;
    p->steer_next_ad(AdOutcome::Close);
    p->ads().show_rewarded(recorder(log));
    // Starts as true so that the false seen later proves the callback ran.
    bool signed_in = true;
    p->steer_next_sign_in(false);
    p->game_services().sign_in([&](bool ok) { signed_in = ok; });
    std::vector<PurchaseDone> bought;
    p->purchases().initialize({"shop_sam_3300"}, {.purchased = [&](const PurchaseDone& d) { bought.push_back(d); }});
    p->purchases().purchase("shop_sam_3300");
    std::vector<PushMessage> pushed;
    p->push().set_listener([&](const PushMessage& m) {
        pushed.push_back(m);
        return true;
    });
    p->steer_push({"push-sender-0001", {{"sam", "100"}}});
    EXPECT_TRUE(log.empty() && signed_in && bought.empty() && pushed.empty()) << "nothing before the pump";
    p->pump(0);
    EXPECT_EQ(log, std::vector<std::string>{"closed"});
    EXPECT_FALSE(signed_in);
    ASSERT_EQ(bought.size(), 1u);
    // The test never consumes the purchase, so it must still be listed.
    EXPECT_EQ(p->scripted.purchases.unconsumed.count(bought[0].transaction_id), 1u);
    ASSERT_EQ(pushed.size(), 1u);

    // The scripted clock knows no time until a test sets one, and then answers directly, without a
    // pump.
    EXPECT_FALSE(p->network_time().query());
    p->scripted.time.set(UtcTime{std::chrono::milliseconds{1'700'000'000'000}});
    EXPECT_EQ(p->network_time().query()->time_since_epoch().count(), 1'700'000'000'000);
    // Sharing is observed through the clipboard, where the text ends up.
    EXPECT_TRUE(p->share().share_text("come chop"));
    EXPECT_EQ(p->clipboard().text(), "come chop");
}

namespace {

// One purchase through a fresh store on `state`, answered at once; the transaction id
// handed over ("" when it failed).
std::string buy_once(const std::string& state, std::vector<PurchaseFailure>* failures = nullptr) {
    CallbackQueue q;
    TimedOverlayPresenter presenter(q, {});
    DesktopPurchases p(q, presenter, {}, state);
    std::string txn;
    p.initialize({"shop_sam_3300"}, {.purchased = [&](const PurchaseDone& d) { txn = d.transaction_id; },
                                     .failed = [&](const PurchaseFailure& f) { if (failures) failures->push_back(f); }});
    q.pump(0);  // replays of what the file held come first; they are not this purchase
    txn.clear();
    p.set_next_outcome(true);
    p.purchase("shop_sam_3300");
    p.flush();
    q.pump(0);
    q.pump(0);
    if (!txn.empty()) p.consume(txn);
    // Waits for pending writes before returning, because callers go on to delete the state file or
    // read it back.
    p.flush();
    return txn;
}

std::vector<std::string> names_in(const std::string& dir) {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted to give the same result on
    // each run.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

TEST(DesktopPurchases, TransactionIdsNeverRepeatWhenTheFileIsLost) {
    test::TempFolder dir;
    const std::string state = dir.at("purchases.json");
    std::set<std::string> seen;
    // Each round starts without the file. A counter stored in it would begin again and repeat an
    // id, so the ids must be unique without help from the file.
    for (int i = 0; i < 4; ++i) {
        const std::string txn = buy_once(state);
        ASSERT_FALSE(txn.empty());
        EXPECT_TRUE(seen.insert(txn).second) << "id " << txn << " handed out twice";
        EXPECT_EQ(txn.rfind("desk-", 0), 0u);
        // The five characters of "desk-" are followed by 32 hex digits of 4 bits each, 37
        // characters in all.
        EXPECT_EQ(txn.size(), 5u + 32u) << "128 random bits in hex";
        std::filesystem::remove(state);  // the file is lost between runs
    }
}

TEST(DesktopPurchases, ADamagedFileIsSetAsideAndNeverWrittenOver) {
    const struct {
        const char* what;
        std::string bytes;
        size_t replayed;  // readable unconsumed purchases still handed over
    } cases[] = {
        {"not JSON", "{\"unconsumed\": {\"desk-000007\": \"shop_sam_3300\"", 0},
        {"no unconsumed list", "{\"next\": 8}", 0},
        {"one bad entry", R"({"next": 3, "unconsumed": {"desk-000001": "shop_sam_3300", "desk-000002": 5}})", 1},
        {"too large", std::string(2u << 20, ' '), 0},
    };
    // Each case gets its own folder, so a copy set aside by one cannot be mistaken for another's.
    // The oversized case is 2,097,152 spaces. In the case with one bad entry the text entry is
    // still replayed, while the entry holding the number 5 is not.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder dir;
        const std::string state = dir.at("purchases.json");
        dir.write("purchases.json", c.bytes);
        CallbackQueue q;
        TimedOverlayPresenter presenter(q, {});
        DesktopPurchases p(q, presenter, {}, state);
        std::vector<PurchaseDone> got;
        p.initialize({"shop_sam_3300"}, {.purchased = [&](const PurchaseDone& d) { got.push_back(d); }});
        // Any file work still pending is finished before the folder is listed.
        p.flush();
        q.pump(0);
        EXPECT_EQ(got.size(), c.replayed);
        const auto names = names_in(dir.path);
        std::string aside;
        for (auto& n : names)
            if (n.rfind("purchases.json.broken-", 0) == 0) aside = n;
        ASSERT_FALSE(aside.empty()) << "the damaged file is kept aside";
        // Binary mode keeps the comparison byte for byte.
        std::ifstream in(dir.at(aside), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.bytes) << "kept as it was";
        for (auto& d : got) EXPECT_EQ(d.transaction_id, "desk-000001") << "old ids are read as they are";
    }
    // A damaged file that cannot be moved aside (every name for its copy is taken) is
    // left alone, and a purchase then fails instead of being recorded over it.
    test::TempFolder dir;
    const std::string bytes = "{\"unconsumed\": {\"desk-000004\": \"shop_sam_3300\"";
    dir.write("purchases.json", bytes);
    // Copies are named by the second they are made, so the names are taken for the current second
    // and the three after it, as the clock moves on while these files are written. Each second
    // gets the plain name and the suffixes -1 to -99, 400 files in all.
    for (std::time_t t = std::time(nullptr), end = t + 4; t < end; ++t) {
        char stamp[32];
        std::tm tm{};
        // UTC, to agree with the Z in the stamp; local time would take the wrong names on a
        // machine in another zone.
        gmtime_r(&t, &tm);
        std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &tm);
        for (int n = 0; n < 100; ++n)
            dir.write("purchases.json.broken-" + std::string(stamp) + (n ? "-" + std::to_string(n) : ""), "");
    }
    std::vector<PurchaseFailure> failures;
    // The empty id means nothing was handed over. Exactly one failure must be reported, and the
    // damaged bytes must still be there afterwards.
    EXPECT_EQ(buy_once(dir.at("purchases.json"), &failures), "");
    EXPECT_EQ(failures.size(), 1u);
    std::ifstream in(dir.at("purchases.json"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
}
