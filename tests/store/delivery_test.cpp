// Delivery of the store's products: every row of the product table, the one-time
// package covers (also restored at the next load), the event axe, and exactly-once
// delivery by transaction id across replays and crashes.
#include <algorithm>

#include <gtest/gtest.h>

#include "store_fixture.h"
#include "engine/prefs/pref_store.h"

namespace tr::test {
namespace {

struct Goods {
    int sam = 0, tickets = 0, protect = 0, bbong = 0, autos = 0, helper = 0;
    int saw = 0, bill = 0;  // levels after (starting from 0)
    int total = 0;
    int starter = 0, full = 0, full2 = 0, pack30 = 0, no_ads = 0;
};

// What each product gives a fresh player (Sam 3, saw and bill level 0), by index.
const std::pair<const char*, Goods> kExpected[kProductCount] = {
    {"shop_sam_3300", {.sam = 500, .tickets = 2, .total = 3300}},
    {"shop_sam_5500", {.sam = 800, .total = 5500}},
    {"shop_sam_9900", {.sam = 1500, .total = 9900}},
    {"shop_sam_33000", {.sam = 5000, .total = 33000}},
    {"shop_sam_55000", {.sam = 8000, .total = 55000}},
    {"shop_spc_0", {.sam = 500, .bbong = 30, .autos = 20, .helper = 20, .total = 2200, .starter = 1}},
    {"shop_spc_1", {.saw = 9, .total = 5500}},
    {"shop_spc_2", {.bill = 9, .total = 5500}},
    {"shop_spc_3", {.sam = 3000, .saw = 9, .bill = 9, .total = 22000, .full = 1}},
    {"shop_ticket_1", {.tickets = 10, .total = 3300}},
    {"shop_ticket_2", {.tickets = 30, .total = 5500}},
    {"shop_spc_4", {.sam = 3000, .tickets = 5, .saw = 9, .bill = 9, .total = 11000}},
    {"shop_sam_1000", {.sam = 200, .tickets = 1, .total = 1100}},
    {"shop_spc_5", {.saw = 19, .total = 11000}},
    {"shop_spc_6", {.bill = 19, .total = 11000}},
    {"shop_spc_7", {.sam = 6000, .saw = 19, .bill = 19, .total = 44000, .full = 1, .full2 = 1}},
    {"shop_daily_pack", {.total = 5500, .pack30 = 1}},
    {"shop_protection_ticket_1", {.protect = 5, .total = 3300}},
    {"shop_protection_ticket_2", {.protect = 30, .total = 9900}},
    {"shop_protection_ticket_3", {.protect = 100, .total = 22000}},
    {"shop_protection_ticket_4", {.protect = 300, .total = 44000}},
    {"shop_ticket_3", {.tickets = 100, .total = 16000}},
    {"shop_ticket_4", {.tickets = 300, .total = 33000}},
    {"noads_5500", {.no_ads = 1}},
};

// Every product delivered onto balances at the top of their types: each stays at the
// top, none wraps (the sanitizer build stops on a wrap), and the save holds the top.
TEST(Delivery, GoodsOntoFullBalancesStopAtTheTop) {
    constexpr int32_t kTop = INT32_MAX;
    for (int i = 0; i < kProductCount; ++i) {
        SCOPED_TRACE(kExpected[i].first);
        StoreWorld t;
        t.secure.set_int("iSaw_level", 12);
        t.secure.set_int("iHelper_ad_bill_level", 12);
        UImanager& ui = t.start();
        for (int32_t* v : {&ui.iSamPoint, &ui.Buy_Ticket_Count, &ui.inProtectTicket, &ui.iBBong, &ui.iAuto, &ui.iHelper,
                           &ui.total_purchase})
            *v = kTop - 1;
        t.report(kExpected[i].first, "T" + std::to_string(i));
        const Goods& g = kExpected[i].second;
        EXPECT_EQ(ui.iSamPoint, g.sam || i == 11 ? kTop : kTop - 1);
        EXPECT_EQ(ui.Buy_Ticket_Count, g.tickets ? kTop : kTop - 1);
        EXPECT_EQ(ui.inProtectTicket, g.protect ? kTop : kTop - 1);
        EXPECT_EQ(ui.iBBong, g.bbong ? kTop : kTop - 1);
        EXPECT_EQ(ui.total_purchase, g.total ? kTop : kTop - 1);
        EXPECT_EQ(t.secure.get_int("iDiaPoint"), ui.iSamPoint);
    }
}

TEST(Delivery, EveryProductGivesItsRowOfTheTableAndIsSaved) {
    for (int i = 0; i < kProductCount; ++i) {
        SCOPED_TRACE(kExpected[i].first);
        StoreWorld t;
        UImanager& ui = t.start();
        ASSERT_EQ(product_index(kExpected[i].first), i);
        const Goods& g = kExpected[i].second;
        const int sam0 = ui.iSamPoint;
        t.report(kExpected[i].first, "T" + std::to_string(i));
        EXPECT_EQ(ui.iSamPoint - sam0, g.sam);
        EXPECT_EQ(ui.Buy_Ticket_Count, g.tickets);
        EXPECT_EQ(ui.inProtectTicket, g.protect);
        EXPECT_EQ(ui.iBBong, g.bbong);
        EXPECT_EQ(ui.iAuto, g.autos);
        EXPECT_EQ(ui.iHelper, g.helper);
        EXPECT_EQ(ui.iSaw_level, g.saw);
        EXPECT_EQ(ui.iHelper_ad_bill_level, g.bill);
        EXPECT_EQ(ui.total_purchase, g.total);
        EXPECT_EQ(ui.buy_once_IAP_starter_package, g.starter);
        EXPECT_EQ(ui.buy_once_IAP_full_package, g.full);
        EXPECT_EQ(ui.buy_once_IAP_full_package2, g.full2);
        EXPECT_EQ(ui.inPack30, g.pack30);
        EXPECT_EQ(t.iap()->inNoAds, g.no_ads);
        // All of it is in the store already, with the transaction, and consumed after.
        EXPECT_EQ(t.secure.get_int("iDiaPoint", -1), ui.iSamPoint);
        EXPECT_EQ(t.secure.get_int("total_purchase", -1), g.total);
        EXPECT_EQ(t.secure.get_int("Buy_Ticket_Count", -1), g.tickets);
        EXPECT_EQ(t.secure.get_int("protect", -1), g.protect);
        EXPECT_EQ(t.secure.get_int("no_ads", 0), g.no_ads);
        EXPECT_EQ(t.secure.has("Pack30Start"), g.pack30 == 1);
        EXPECT_EQ(t.secure.get_string(kDeliveredKey, ""), "T" + std::to_string(i));
        EXPECT_EQ(t.consumed, std::vector<std::string>{"T" + std::to_string(i)});
        EXPECT_NE(std::find(t.analytics.names.begin(), t.analytics.names.end(), std::string("IAP_SUC_") + kExpected[i].first), t.analytics.names.end());
    }
}

TEST(Delivery, EventPackageGivesSamForAnUpgradeAlreadyReached) {
    StoreWorld t;
    UImanager& ui = t.start();
    ui.iSaw_level = 12;
    ui.iHelper_ad_bill_level = 3;
    const int sam0 = ui.iSamPoint;
    t.report("shop_spc_4", "E1");
    EXPECT_EQ(ui.iSamPoint - sam0, 1000 + 3000);
    EXPECT_EQ(ui.iSaw_level, 12);
    EXPECT_EQ(ui.iHelper_ad_bill_level, 9);
    EXPECT_EQ(ui.Buy_Ticket_Count, 5);
}

// The covers of the shop, as nodes the cover operations switch on.
struct Covers {
    Node *starter, *full0, *full1, *saw0, *bill0, *saw1, *bill1, *hot;
    explicit Covers(World& w, UImanager& u) {
        auto make = [&](const char* n, Handle<Node>& h) {
            Node* x = w.create(n);
            x->set_active(false);
            h = x;
            return x;
        };
        starter = make("goColliderStarterPack", u.goColliderStarterPack);
        full0 = make("goColliderFullPack0", u.goColliderFullPack0);
        full1 = make("goColliderFullPack1", u.goColliderFullPack1);
        saw0 = make("goColliderSawUP0", u.goColliderSawUP0);
        bill0 = make("goColliderBillUP0", u.goColliderBillUP0);
        saw1 = make("goColliderSawUP1", u.goColliderSawUP1);
        bill1 = make("goColliderBillUP1", u.goColliderBillUP1);
        hot = make("goColliderHotItem", u.goColliderHotItem);
    }
    std::string state() const {
        std::string s;
        for (Node* n : {starter, full0, full1, saw0, bill0, saw1, bill1, hot}) s += n->active_self() ? '1' : '0';
        return s;
    }
};

TEST(Delivery, OneTimePackagesAreCoveredWhenBoughtAndAgainAtTheNextLoad) {
    // starter, full0, full1, saw0, bill0, saw1, bill1, hot item
    const struct {
        const char* product;
        const char* covers;
    } cases[] = {
        {"shop_spc_0", "10000001"},  // starter: its tile and the featured tile sell it
        {"shop_spc_3", "01011000"},  // set package 1 covers both first upgrades
        {"shop_spc_7", "01111110"},  // set package 2 covers set 1 too, and every upgrade
        {"shop_spc_1", "00010000"},
        {"shop_spc_6", "00001010"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.product);
        MemoryStore saved;
        {
            StoreWorld t;
            Covers* cv = nullptr;
            UImanager& ui = t.start([&](UImanager& u) { cv = new Covers(t.world, u); });
            std::unique_ptr<Covers> own(cv);
            EXPECT_EQ(cv->state(), "00000000");
            t.report(c.product, "C1");
            EXPECT_EQ(cv->state(), c.covers);
            (void)ui;
            for (auto& [k, v] : t.secure.entries()) saved.set_value(k, v);
        }
        // The next start: the one-time packages come back covered from the load (the saw
        // and bill covers follow the levels reached, which is the saw feature's rule).
        StoreWorld t;
        for (auto& [k, v] : saved.entries()) t.secure.set_value(k, v);
        Covers* cv = nullptr;
        t.start([&](UImanager& u) { cv = new Covers(t.world, u); });
        std::unique_ptr<Covers> own(cv);
        auto packages = [](std::string st) { return st.substr(0, 3) + st.substr(7, 1); };
        EXPECT_EQ(packages(cv->state()), packages(c.covers));
    }
}

TEST(Delivery, AnyPurchaseDuringAnEventUnlocksItsAxeAndShowsThePanelOnce) {
    StoreWorld t;
    UImanager& ui = t.start([](UImanager& u) { u.event_mode = 3; });
    Node* panel = t.world.create("Get_Ax_Panel");
    panel->set_active(false);
    ui.Get_Ax_Panel = panel;
    t.report("shop_ticket_1", "M1");
    EXPECT_TRUE(panel->active_self());
    EXPECT_EQ(ui.moon_event_buy, 1);
    EXPECT_EQ(t.plain.get_int("once_show_3", 0), 1);
    EXPECT_EQ(t.secure.get_int("moon_event_buy", 0), 1);
    panel->set_active(false);
    t.report("shop_sam_5500", "M2");
    EXPECT_FALSE(panel->active_self());
}

TEST(Delivery, ThePurchaseReportedIsDeliveredNotTheLastRequested) {
    StoreWorld t;
    UImanager& ui = t.start();
    EXPECT_TRUE(IAP_Manager::RequestBuyItem(0));
    EXPECT_TRUE(ui.pause_flag);
    EXPECT_EQ(t.asked, std::vector<std::string>{"shop_sam_3300"});
    // A late report of an earlier purchase arrives first.
    t.report("shop_ticket_2", "L1");
    EXPECT_EQ(ui.Buy_Ticket_Count, 30);
    EXPECT_EQ(ui.total_purchase, 5500);
    EXPECT_FALSE(ui.pause_flag);
    t.report("shop_sam_3300", "L2");
    EXPECT_EQ(ui.Buy_Ticket_Count, 32);
    EXPECT_EQ(ui.total_purchase, 5500 + 3300);
}

TEST(Delivery, ATransactionIsDeliveredOnceEvenWhenReportedAgain) {
    StoreWorld t;
    UImanager& ui = t.start();
    t.report("shop_sam_5500", "R1");
    const int sam = ui.iSamPoint;
    t.report("shop_sam_5500", "R1");  // the store says it again
    EXPECT_EQ(ui.iSamPoint, sam);
    EXPECT_EQ(ui.total_purchase, 5500);
    EXPECT_EQ(t.consumed, (std::vector<std::string>{"R1", "R1"}));
    // An unknown product is left with the store: nothing given, nothing consumed.
    t.report("shop_sam_999999", "R2");
    EXPECT_EQ(ui.iSamPoint, sam);
    EXPECT_EQ(t.consumed.size(), 2u);
}

TEST(Delivery, ACrashBetweenTheSaveAndTheConsumeGivesNothingTwice) {
    MemoryStore disk;
    {
        StoreWorld t;
        t.start();
        // The consume never reaches the store: the game stops right after the save.
        t.iap()->set_store({.consume = [](std::string_view) {}});
        t.report("shop_sam_9900", "X1");
        for (auto& [k, v] : t.secure.entries()) disk.set_value(k, v);
    }
    StoreWorld t;
    for (auto& [k, v] : disk.entries()) t.secure.set_value(k, v);
    UImanager& ui = t.start();
    EXPECT_EQ(ui.iSamPoint, 3 + 1500);
    t.report("shop_sam_9900", "X1");  // replayed at start: only consumed now
    EXPECT_EQ(ui.iSamPoint, 3 + 1500);
    EXPECT_EQ(ui.total_purchase, 9900);
    EXPECT_EQ(t.consumed, std::vector<std::string>{"X1"});
}

TEST(Delivery, APurchaseReportedBeforeTheGameSceneWaitsForIt) {
    StoreWorld t;
    UImanager& ui = t.start();
    UImanager::Instance = nullptr;  // as in a scene without the chopping screen
    t.report("shop_sam_1000", "P1");
    EXPECT_TRUE(t.consumed.empty());
    UImanager::Instance = &ui;
    t.frames(1);
    EXPECT_EQ(ui.iSamPoint, 3 + 200);
    EXPECT_EQ(t.consumed, std::vector<std::string>{"P1"});
}

TEST(Delivery, TheDeliveredListKeepsTheNewestIds) {
    StoreWorld t;
    t.start();
    for (size_t i = 0; i < kDeliveredKept + 5; ++i) t.report("shop_ticket_1", "N" + std::to_string(i));
    const auto kept = t.iap()->delivered();
    ASSERT_EQ(kept.size(), kDeliveredKept);
    EXPECT_EQ(kept.front(), "N5");
    EXPECT_EQ(kept.back(), "N" + std::to_string(kDeliveredKept + 4));
}

}  // namespace
}  // namespace tr::test

namespace tr::test {
namespace {

// Through the scripted store of the platform, as the game runs it.
TEST(DeliveryThroughTheStore, ABoughtProductArrivesOnTheNextFrameAndIsConsumed) {
    TestWorld t;
    UImanager& ui = t.start_game();
    ScriptedPurchases& store = t.platform.scripted.purchases;
    ASSERT_TRUE(store.initialized());
    EXPECT_TRUE(IAP_Manager::RequestBuyItem(0));
    EXPECT_EQ(store.requests, std::vector<std::string>{"shop_sam_3300"});
    t.frames(1);
    EXPECT_EQ(ui.iSamPoint, 3 + 500);
    EXPECT_TRUE(store.unconsumed.empty());
    // A refused purchase gives nothing and leaves the pause flag as the request set it.
    store.next_approve = false;
    EXPECT_TRUE(IAP_Manager::RequestBuyItem(1));
    t.frames(1);
    EXPECT_EQ(ui.iSamPoint, 3 + 500);
    EXPECT_TRUE(ui.pause_flag);
}

TEST(DeliveryThroughTheStore, AnUnconsumedPurchaseIsReplayedAtStartAndDeliveredOnce) {
    // Bought, then the game stopped before it heard of it: delivered at the next start.
    {
        TestWorld t;
        t.platform.scripted.purchases.unconsumed = {{"txn-7", "shop_ticket_2"}};
        UImanager& ui = t.start_game();
        t.frames(1);
        EXPECT_EQ(ui.Buy_Ticket_Count, 30);
        EXPECT_TRUE(t.platform.scripted.purchases.unconsumed.empty());
    }
    // Delivered and saved, then the game stopped before the consume: only consumed.
    TestWorld t;
    t.secure.set_string(kDeliveredKey, "txn-7");
    t.secure.set_int("Buy_Ticket_Count", 30);
    t.platform.scripted.purchases.unconsumed = {{"txn-7", "shop_ticket_2"}};
    UImanager& ui = t.start_game();
    t.frames(1);
    EXPECT_EQ(ui.Buy_Ticket_Count, 30);
    EXPECT_EQ(ui.total_purchase, 0);
    EXPECT_TRUE(t.platform.scripted.purchases.unconsumed.empty());
}

}  // namespace
}  // namespace tr::test
