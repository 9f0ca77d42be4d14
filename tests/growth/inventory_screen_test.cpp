// The item-card screen: the draws for Sam (price, shortage, ten distinct cards, the
// box that cannot close before its cards show), a box that survives the game stopping
// between the payment and the close (granted once at the next start), the video draw's
// 30-minute wait across a restart, the first reward paid once, the card list's
// selection and sort, and every panel's texts in all twelve languages.
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "axe_fixture.h"
#include "engine/util/localization.h"
#include "growth/inventory_items.h"
#include "growth/inventory_screen.h"
#include "tests/core/real_scene.h"
#include "tests/support/text_fit_check.h"

namespace tr::test {
namespace {

namespace is = inventory_screen;
using Saved = std::vector<std::pair<std::string, PrefValue>>;

struct CardWorld : GrowthWorld {
    CardWorld() : GrowthWorld(false) {}
    explicit CardWorld(const Saved& save) : GrowthWorld(false) {
        for (auto& [key, value] : save) secure.set_value(key, value);
    }
    Cs_InventoryUI& screen() { return *Cs_InventoryUI::Instance(world); }
    Cs_InventoryData& model() { return *Cs_InventoryData::Instance(world); }
    int level(int id) { return model().card(id)->inLv; }
    int owned() { return int(model().lstActiveItem.size()); }
    // A node by name, or by "name/child/..." below the first node of that name.
    Node* lookup(std::string_view path) {
        const size_t slash = path.find('/');
        Node* n = world.find(path.substr(0, slash));
        return n && slash != std::string_view::npos ? n->find(path.substr(slash + 1)) : n;
    }
    bool on(std::string_view name) {
        Node* n = lookup(name);
        return n && n->active();
    }
    bool switched_on(std::string_view name) {  // its own switch (its panel may be closed)
        Node* n = lookup(name);
        return n && n->active_self();
    }
    std::string label(std::string_view name) {
        Node* n = lookup(name);
        return n && n->kind() == NodeKind::Label ? static_cast<Label*>(n)->text() : "<none>";
    }
    std::string sprite(std::string_view name) {
        Node* n = lookup(name);
        return n && (n->kind() == NodeKind::Sprite || n->kind() == NodeKind::Button) ? static_cast<Sprite*>(n)->sprite()
                                                                                      : "<none>";
    }
};

// A tree level-up while the box is open waits behind it: one Collect closes the box
// and grants its card, then the tree's reward shows on top and one Collect pays it.
TEST(InventoryScreen, ALevelUpWaitsBehindTheBoxAndEachClosesWithOneCollect) {
    CardWorld t;
    UImanager& ui = t.start();
    ui.iSamPoint = 30;
    t.press("btn_Inventory");
    t.frames(2);
    t.press("Btn_Drawing_x1");
    t.seconds(2);
    ASSERT_TRUE(t.on("goPnInventoryReward"));
    ui.Enemy_Level_Up();
    t.frames(2);
    EXPECT_FALSE(t.on("enemy_reward_panel"));
    EXPECT_EQ(t.world.top_layer(), t.lookup("goPnInventoryReward"));
    t.press("Btn_Close");
    t.frames(2);
    EXPECT_FALSE(t.on("goPnInventoryReward"));
    EXPECT_EQ(t.owned(), 1);
    ASSERT_TRUE(t.on("enemy_reward_panel"));
    EXPECT_EQ(t.world.top_layer(), t.lookup("enemy_reward_panel"));
    const int32_t sam = ui.iSamPoint;
    t.world.input().confirm();  // Enter: its Collect
    t.frames(2);
    EXPECT_FALSE(t.on("enemy_reward_panel"));
    EXPECT_EQ(ui.iSamPoint, sam + ui.enemy_reward_value);
    EXPECT_TRUE(t.on("goPnInventory"));
}

TEST(InventoryScreen, SamDrawsPayTheirPriceAndTheBoxGrantsItsCardsWhenClosed) {
    const struct {
        const char* button;
        int32_t sam, sam_after;
        int cards;
    } cases[] = {
        {"Btn_Drawing_x1", 30, 0, 1},
        {"Btn_Drawing_x10", 250, 0, 10},   // exactly the price
        {"Btn_Drawing_x10", 249, 249, 0},  // one short: a toast, nothing spent
        {"Btn_Drawing_x1", 29, 29, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " with " + std::to_string(c.sam));
        CardWorld t;
        UImanager& ui = t.start();
        ui.iSamPoint = c.sam;
        t.press("btn_Inventory");
        t.frames(2);
        ASSERT_TRUE(t.on("goPnInventory"));
        t.press(c.button);
        EXPECT_EQ(ui.iSamPoint, c.sam_after);
        if (c.cards == 0) {
            EXPECT_EQ(t.toasts(), 1);
            EXPECT_FALSE(t.on("goPnInventoryReward"));
            EXPECT_FALSE(t.secure.has(is::kBoxKey));
            continue;
        }
        // Decided and on disk with the payment, before anything shows.
        EXPECT_EQ(t.secure.pending_changes(), 0u);
        EXPECT_EQ(t.secure.get_int("iDiaPoint", -1), c.sam_after);
        std::vector<InventoryRewardInfo> box;
        ASSERT_TRUE(is::parse_box(t.secure.get_string(is::kBoxKey, ""), box));
        ASSERT_EQ(box.size(), size_t(c.cards));
        std::set<int> ids;
        for (const InventoryRewardInfo& r : box) ids.insert(r.inIDX);
        EXPECT_EQ(ids.size(), box.size()) << "a card twice in one box";

        // The lock shakes; the box cannot close before its cards show.
        EXPECT_TRUE(t.on("goPnInventoryReward"));
        EXPECT_TRUE(t.on("tfLock"));
        EXPECT_FALSE(t.on("InvBoxCard0"));
        t.press("Btn_Close");
        t.frames(1);
        EXPECT_TRUE(t.on("goPnInventoryReward"));
        t.seconds(0.6f);
        EXPECT_EQ(t.sprite("SprBox"), "Box2");
        t.seconds(1.1f);
        EXPECT_FALSE(t.on("tfLock"));
        EXPECT_EQ(t.sprite("SprBox"), "Box4");
        EXPECT_TRUE(t.on("goEffect"));
        for (int i = 0; i < is::kBoxViews; ++i) {
            const std::string view = "InvBoxCard" + std::to_string(i);
            EXPECT_EQ(t.on(view), i < c.cards) << view;
            if (i >= c.cards) continue;
            EXPECT_EQ(t.sprite(view), is::card_frame(box[size_t(i)].inIDX));
            EXPECT_EQ(t.sprite(view + "/Sprite_Item"), "item" + std::to_string(box[size_t(i)].inIDX));
        }
        EXPECT_EQ(t.owned(), 0);  // granted on closing, not before
        t.press("Btn_Close");
        t.frames(2);
        EXPECT_FALSE(t.on("goPnInventoryReward"));
        EXPECT_TRUE(t.on("goPnInventory"));
        EXPECT_EQ(t.owned(), c.cards);
        for (const InventoryRewardInfo& r : box) EXPECT_EQ(t.level(r.inIDX), 1);
        EXPECT_FALSE(t.secure.has(is::kBoxKey));
        EXPECT_EQ(t.secure.pending_changes(), 0u);
        EXPECT_TRUE(t.analytics.logged(c.cards == 1 ? "Btn_Invenory_Open_Box_1" : "Btn_Invenory_Open_Box_10"));
        // The list shows the new cards as owned, with their first-reward badge.
        const std::string card = "InvCard" + std::to_string(box[0].inIDX);
        EXPECT_EQ(t.sprite(card), is::card_frame(box[0].inIDX));
        EXPECT_EQ(t.label(card + "/Label_Lv"), "+1");
    }
}

// The game stops (a crash, a kill) while a paid box is still open: what was on disk
// at that moment is all the next start has. The cards arrive then, once, and the Sam
// stay spent.
TEST(InventoryScreen, ABoxLeftOpenByAStoppedGameIsGrantedOnceAtTheNextStart) {
    Saved on_disk;
    std::vector<InventoryRewardInfo> box;
    {
        CardWorld t;
        UImanager& ui = t.start();
        ui.iSamPoint = 300;
        ui.Savefuc();
        t.press("btn_Inventory");
        t.press("Btn_Drawing_x10");
        t.seconds(0.4f);  // the lock is still shaking
        ASSERT_EQ(t.secure.pending_changes(), 0u);
        ASSERT_TRUE(is::parse_box(t.secure.get_string(is::kBoxKey, ""), box));
        on_disk = t.secure.entries();
    }
    Saved after;
    {
        CardWorld t(on_disk);
        UImanager& ui = t.start();
        EXPECT_EQ(ui.iSamPoint, 50);
        EXPECT_EQ(t.owned(), 10);
        for (const InventoryRewardInfo& r : box) EXPECT_EQ(t.level(r.inIDX), 1) << r.inIDX;
        EXPECT_FALSE(t.secure.has(is::kBoxKey));
        EXPECT_EQ(t.secure.pending_changes(), 0u);
        after = t.secure.entries();
    }
    CardWorld t(after);
    UImanager& ui = t.start();
    EXPECT_EQ(ui.iSamPoint, 50);
    for (const InventoryRewardInfo& r : box) EXPECT_EQ(t.level(r.inIDX), 1) << "granted twice: " << r.inIDX;

    // A record that is not a list of cards is dropped, not granted.
    for (const char* bad : {"", "12,,3", "12,12", "999", "1,2,3,4,5,6,7,8,9,10,11", "abc", "5,"}) {
        std::vector<InventoryRewardInfo> out;
        EXPECT_FALSE(is::parse_box(bad, out)) << bad;
    }
}

TEST(InventoryScreen, TheVideoDrawWaitsThirtyMinutesAcrossARestart) {
    Saved on_disk;
    {
        CardWorld t;
        t.clock.set_local({2026, 12, 28, 12, 0, 0});
        t.start();
        EXPECT_TRUE(t.on("Inventory_Ad_Signal"));  // available: the badge on the screen's button
        t.press("btn_Inventory");
        t.press("Btn_Drawing_Ads");
        t.frames(3);  // the video, then its reward on the next frame
        EXPECT_TRUE(t.on("goPnInventoryReward"));
        EXPECT_TRUE(t.secure.has(is::kAdDelayKey));
        EXPECT_EQ(t.secure.get_string(is::kAdDelayKey, "").front(), '-');  // the packed local form
        EXPECT_TRUE(t.on("goColliderAds"));
        EXPECT_FALSE(t.on("Inventory_Ad_Signal"));
        EXPECT_EQ(t.label("Label_Count_Ads"), "30:00");
        EXPECT_EQ(t.screen().Check_Delay(), 1800);
        t.seconds(1.7f);
        EXPECT_TRUE(t.on("InvBoxCard0"));
        EXPECT_FALSE(t.on("InvBoxCard1"));
        t.press("Btn_Close");
        t.frames(2);
        EXPECT_EQ(t.owned(), 1);
        EXPECT_TRUE(t.analytics.logged("Btn_Invenory_Open_Box_Ads"));
        on_disk = t.secure.entries();
    }
    const struct {
        int minutes_later;
        int left;
        const char* first, *next;
    } cases[] = {
        {10, 1200, "20:00", "19:59"},
        {29, 60, "01:00", "00:59"},
        {31, 0, nullptr, nullptr},
        {-60, 0, nullptr, nullptr},  // the clock was set back: no endless wait
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minutes_later);
        CardWorld t(on_disk);
        t.clock.set_local({2026, 12, 28, 12, 0, 0});
        t.clock.advance_seconds(c.minutes_later * 60.0);
        t.start();
        EXPECT_EQ(t.screen().Check_Delay(), c.left);
        EXPECT_EQ(t.switched_on("goColliderAds"), c.left > 0);
        EXPECT_EQ(t.on("Inventory_Ad_Signal"), c.left == 0);
        if (!c.first) continue;
        EXPECT_EQ(t.label("Label_Count_Ads"), c.first);
        t.seconds(1.f);
        EXPECT_EQ(t.label("Label_Count_Ads"), c.next);
    }
}

TEST(InventoryScreen, AFirstRewardIsPaidOnceAndItsBadgeStaysGoneAfterARestart) {
    Saved on_disk;
    {
        CardWorld t;
        UImanager& ui = t.start();
        t.model().Reward(3);
        t.model().Reward(9);
        t.press("btn_Inventory");
        t.frames(1);
        EXPECT_TRUE(t.on("InvCard3/goSignal"));
        ui.iSamPoint = 0;
        t.press("InvCard3");
        t.frames(1);
        EXPECT_TRUE(t.on("goPnInventoryFirstReward"));
        EXPECT_EQ(t.sprite("sprFirstRewardItem"), "item3");
        t.press("Btn_First_Reward");
        t.frames(1);
        EXPECT_EQ(ui.iSamPoint, 5);
        EXPECT_FALSE(t.on("goPnInventoryFirstReward"));
        EXPECT_FALSE(t.on("InvCard3/goSignal"));
        EXPECT_EQ(t.secure.get_int("InvItem3Reward", -1), 0);
        EXPECT_EQ(t.secure.get_int("iDiaPoint", -1), 5);  // paid and marked in one commit
        EXPECT_EQ(t.secure.pending_changes(), 0u);
        // Again: the card is selected now, no second reward.
        t.press("InvCard3");
        t.frames(1);
        EXPECT_FALSE(t.on("goPnInventoryFirstReward"));
        EXPECT_EQ(ui.iSamPoint, 5);
        EXPECT_EQ(t.sprite("InvCard3/Sprite_State"), "Inventory_Select");
        EXPECT_EQ(t.label("Label_CurPassive"), "+0.01''");
        // The second card's reward after the video: 10 Sam, the panel closes; the back
        // key on a reward already paid pays nothing more.
        t.press("InvCard9");
        t.frames(1);
        EXPECT_FALSE(t.on("InvCard3/Sprite_State"));  // the selection moved to the new card's reward
        t.press("Btn_First_Reward_Ads");
        t.frames(3);
        EXPECT_EQ(ui.iSamPoint, 15);
        EXPECT_FALSE(t.on("goPnInventoryFirstReward"));
        t.back_key();
        EXPECT_EQ(ui.iSamPoint, 15);
        EXPECT_TRUE(t.analytics.logged("Btn_Inventory_First_Ads_Reward"));
        EXPECT_TRUE(t.analytics.logged("Btn_Inventory_First_Just_Reward"));
        on_disk = t.secure.entries();
    }
    CardWorld t(on_disk);
    UImanager& ui = t.start();
    EXPECT_EQ(ui.iSamPoint, 15);
    t.press("btn_Inventory");
    t.frames(1);
    EXPECT_FALSE(t.on("InvCard3/goSignal"));
    EXPECT_FALSE(t.on("InvCard9/goSignal"));
    t.press("InvCard3");
    t.frames(1);
    EXPECT_FALSE(t.on("goPnInventoryFirstReward"));
}

// Every panel closed while the double reward's video runs (the window minimised): the
// video still pays that card its 10 Sam, once.
TEST(InventoryScreen, AFirstRewardVideoPaysItsCardThoughThePanelClosed) {
    CardWorld t;
    UImanager& ui = t.start();
    t.model().Reward(4);
    t.press("btn_Inventory");
    t.frames(1);
    ui.iSamPoint = 0;
    t.press("InvCard4");
    t.frames(1);
    ASSERT_TRUE(t.on("goPnInventoryFirstReward"));
    t.press("Btn_First_Reward_Ads");
    ui.btn_Exit(true);
    EXPECT_EQ(ui.iSamPoint, 0);  // nothing yet: the video decides
    t.frames(3);
    EXPECT_EQ(ui.iSamPoint, 10);
    EXPECT_EQ(t.secure.get_int("InvItem4Reward", -1), 0);
    t.press("btn_Inventory");
    t.frames(1);
    t.press("InvCard4");
    t.frames(1);
    EXPECT_FALSE(t.on("goPnInventoryFirstReward"));
    EXPECT_EQ(ui.iSamPoint, 10);
}

TEST(InventoryScreen, TheListSortsOwnedCardsAndKeepsTheSelectionOnItsCard) {
    CardWorld t;
    t.start();
    Cs_InventoryData& d = t.model();
    for (int id : {140, 3, 90, 90, 90, 3}) d.Reward(id);
    for (int id : {140, 3, 90}) d.Change_First_Reward(id);
    t.press("btn_Inventory");
    t.frames(1);
    EXPECT_EQ(t.label("Btn_Sort/Label"), "Order");
    EXPECT_TRUE(t.on("InvCard-5"));  // all 172 cards, not owned ones veiled
    EXPECT_EQ(t.sprite("InvCard-5/Sprite_State"), "Inventory_Inactive");
    t.press("InvCard3");
    t.frames(1);
    EXPECT_EQ(t.sprite("InvCard3/Sprite_State"), "Inventory_Select");
    const struct {
        std::vector<int> order;
        const char* caption;
    } presses[] = {
        {{3, 90, 140}, "Rank"},
        {{140, 90, 3}, "Level"},
        {{90, 3, 140}, "Order"},
        {{3, 90, 140}, "Rank"},
    };
    for (const auto& p : presses) {
        t.press("Btn_Sort");
        t.frames(1);
        std::vector<int> shown;
        for (const Handle<Node>& h : t.screen().lstItem) {
            auto* v = h.resolve()->get<Cs_InventoryItem>();
            if (v->bound) shown.push_back(v->inIDX);
        }
        EXPECT_EQ(shown, p.order);
        EXPECT_EQ(t.label("Btn_Sort/Label"), p.caption);
        EXPECT_FALSE(t.on("InvCard-5"));
        Node* cur = t.screen().CurrentItem.resolve();
        ASSERT_NE(cur, nullptr);
        EXPECT_EQ(cur->get<Cs_InventoryItem>()->inIDX, 3);  // the selection follows its card
    }
    // A new card while sorted by id: it takes its place at once.
    d.Reward(50);
    t.frames(1);
    EXPECT_TRUE(t.on("InvCard50"));
    EXPECT_EQ(t.screen().lstItem[1].resolve()->get<Cs_InventoryItem>()->inIDX, 50);
    t.press("Btn_All");
    t.frames(1);
    EXPECT_TRUE(t.on("InvCard-5"));
    EXPECT_EQ(t.label("Btn_Sort/Label"), "Order");
}

class InventoryTexts : public ::testing::TestWithParam<int> {};

// The card panel with a full box over it, the first-reward panel, the help panel and
// the video draw's countdown, on the real screen in each language, with the largest
// Sam a save can hold.
TEST_P(InventoryTexts, EveryPanelFits) {
    RealScene s(GetParam(), [](RealScene& r) { r.secure.set_int("iDiaPoint", std::numeric_limits<int32_t>::max()); });
    World& w = s.world();
    UImanager* ui = UImanager::Instance;
    ASSERT_NE(ui, nullptr);
    auto press = [&](std::string_view name) {
        Node* n = w.find(name);
        ASSERT_TRUE(n && n->kind() == NodeKind::Button) << name;
        w.set_current_button(static_cast<Button*>(n));
        static_cast<Button*>(n)->on_click();
        w.set_current_button(nullptr);
        s.frames(2);
    };
    const TextFitCheck check{.free_text_under = {"EffectAnchor0", "EffectAnchor1", "EffectAnchor2"}};
    auto fits = [&](const char* moment) {
        EXPECT_EQ(text_fit_problems(w, check), std::vector<std::string>{}) << moment;
    };
    press("btn_Inventory");
    fits("the card panel");
    press("Btn_Drawing_x10");
    s.frames(60);
    fits("the open box");
    press("Btn_Close");
    press("Btn_Sort");
    Cs_InventoryUI* screen = Cs_InventoryUI::Instance(w);
    ASSERT_NE(screen, nullptr);
    press(screen->lstItem[0].resolve()->name());
    fits("the first reward");
    press("Btn_First_Reward");
    press(screen->lstItem[0].resolve()->name());
    fits("a card chosen");
    press("Btn_Info");
    fits("the help");
    ui->btn_Exit(false);
    screen->Get_Item_Ads();  // what the watched video calls
    s.frames(60);
    press("Btn_Close");
    EXPECT_TRUE(w.find("goColliderAds")->active());
    fits("the countdown");
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, InventoryTexts, ::testing::Range(1, 13));

}  // namespace
}  // namespace tr::test
