// The axe ladder: the price bands, the purchase and its refusals, the reward panel.
#include <gtest/gtest.h>

#include "axe_fixture.h"
#include "core/floating_numbers.h"
#include "growth/axe_list.h"
#include "ui/cs_scrollview_helper.h"

namespace tr::test {
namespace {

// The reference prices sit on the band edges, so a band starting one level early or
// late, or a band figured with the wrong power, shows here.
TEST(AxeLevels, PriceAtTheBandEdges) {
    const std::pair<int, int64_t> cases[] = {
        {1, 500},
        {2, 2'780},
        {3, 7'285},
        {30, 4'496'530},
        {50, 86'341'780},
        {89, 14'822'622'930LL},
        {123, 668'780'927'930LL},
        {127, 2'455'320'829'930LL},
        {166, 40'274'201'949'430LL},
    };
    for (auto [level, price] : cases) EXPECT_EQ(UImanager::axe_price_for(level), price) << "level " << level;

    const std::pair<int, int64_t> increments[] = {
        {29, 445LL * 29 * 29 + 500},       {30, 750LL * 30 * 30 + 500},       {39, 750LL * 39 * 39 + 500},
        {40, 900LL * 40 * 40 + 500},       {49, 900LL * 49 * 49 + 500},       {50, 445LL * 50 * 50 * 50 + 500},
        {69, 445LL * 69 * 69 * 69 + 500},  {70, 750LL * 70 * 70 * 70 + 500},  {79, 750LL * 79 * 79 * 79 + 500},
        {80, 900LL * 80 * 80 * 80 + 500},  {88, 900LL * 88 * 88 * 88 + 500},  {89, 7000LL * 89 * 89 * 89 + 500},
        {122, 7000LL * 122 * 122 * 122 + 500}, {123, 200000LL * 123 * 123 * 123 + 500},
        {126, 200000LL * 126 * 126 * 126 + 500}, {127, 300000LL * 127 * 127 * 127 + 500},
        {166, 300000LL * 166 * 166 * 166 + 500},
    };
    for (auto [level, inc] : increments) EXPECT_EQ(UImanager::axe_price_increment(level), inc) << "level " << level;
}

// The load-time correction must give the same prices as the ladder.
TEST(AxeLevels, LoadedPriceIsCorrectedOnlyInItsRanges) {
    for (int level : {90, 95, 103, 123, 126, 127}) {
        GrowthWorld t(false);
        t.secure.set_int("iWeaponLevel", level);
        t.secure.set_string("needPoint", "12345");
        UImanager& ui = t.start();
        EXPECT_EQ(ui.needIpoint, UImanager::axe_price_for(level)) << "level " << level;
    }
    GrowthWorld t(false);
    t.secure.set_int("iWeaponLevel", 110);
    t.secure.set_string("needPoint", "12345");
    EXPECT_EQ(t.start().needIpoint, 12345);
}

TEST(AxeLevels, PointsEqualToThePriceAreNotEnough) {
    GrowthWorld t;
    UImanager& ui = t.start();
    ui.iPoint = 500;
    t.press("btn_ax_Upgrade");
    EXPECT_EQ(ui.iWeaponLevel, 1);
    EXPECT_EQ(ui.iPoint, 500);
    EXPECT_EQ(t.toast->lbMessage->text(), t.loc.get("G_Not_Enough_Wood"));
    EXPECT_FALSE(t.shown(ui.ax_reward_panel));
}

TEST(AxeLevels, BuyingTheNextAxe) {
    GrowthWorld t;
    UImanager& ui = t.start();
    ui.summer_event_buy = 1;
    t.player->Show_Weapon = ui.Show_Weapon = -2;  // an event axe is worn
    ui.LuckyPercent = 7;
    ui.iPoint = 501;
    t.press("btn_ax_Upgrade");

    EXPECT_EQ(ui.iWeaponLevel, 2);
    EXPECT_EQ(ui.iPoint, 1);
    EXPECT_EQ(ui.needIpoint, 2'780);
    EXPECT_EQ(ui.Show_Weapon, 2);  // the new axe replaces the event axe
    EXPECT_EQ(t.player->Show_Weapon, 2);
    EXPECT_EQ(t.player->Weapon1->sprite(), "item2");
    EXPECT_FALSE(t.shown(ui.ICE_Effect));
    EXPECT_EQ(ui.LuckyPercent, 0);

    EXPECT_TRUE(ui.ax_level_up);
    EXPECT_TRUE(t.shown(ui.ax_reward_panel));
    EXPECT_EQ(t.text_of(ui.ax_Info_label), "Axe Lv. 2 obtained!");
    EXPECT_EQ(t.text_of(ui.next_label_1), "Current axe Lv. 2");
    EXPECT_EQ(t.text_of(ui.next_label_2), "Price: 2,780");

    EXPECT_EQ(axe_list::image_of(ui, 2)->color, kWhite);
    EXPECT_EQ(axe_list::wear_button_of(ui, 2)->color.a, 1.f);
    EXPECT_EQ(ui.CurrentNextAxe.resolve(), ui.axe_entry(3));
    EXPECT_EQ(t.secure.get_int("iWeaponLevel"), 2);  // saved at once
    EXPECT_EQ(t.secure.get_string("needPoint"), "2780");

    ASSERT_EQ(t.analytics.events.back().name, "btn_axe_upgrade");
    EXPECT_EQ(t.analytics.events.back().text, "2");
}

// Each purchase floats "- " and the price it paid up from the buy button, over the
// reward panel it opens; a refused press shows none, and opening the store hides it.
TEST(AxeLevels, EachPurchasePlaysThePaidPriceEffect) {
    GrowthWorld t;
    UImanager& ui = t.start();
    t.press("btn_Store");
    t.frames(1);
    Node* fx_node = ui.effect_manager.resolve();
    ASSERT_NE(fx_node, nullptr);
    auto* fx = fx_node->get<EffectManager>();
    ASSERT_NE(fx, nullptr);
    Label* price = fx->LabelEffect.resolve();
    ASSERT_NE(price, nullptr);
    EXPECT_FALSE(price->active());

    ui.iPoint = 500;
    t.press("btn_ax_Upgrade");
    EXPECT_FALSE(price->active()) << "a refused purchase pays nothing";

    ui.iPoint = 100'000;
    const int64_t paid[2] = {500, 2'780};
    for (int64_t p : paid) {
        t.press("btn_ax_Upgrade");
        EXPECT_TRUE(price->active());
        EXPECT_EQ(price->text(), p == 500 ? "- 500" : "- 2,780");
        Tween* rise = find_tween(price, TweenKind::Position);
        Tween* fade = find_tween(price, TweenKind::Alpha);
        ASSERT_TRUE(rise && fade);
        EXPECT_TRUE(rise->enabled());
        EXPECT_EQ(rise->factor(), 0.f) << "replayed from its start";
        EXPECT_TRUE(fade->enabled());
        t.frames(15);
        EXPECT_GT(price->position.y, rise->opt.from.y);
        EXPECT_EQ(price->alpha(), 1.f) << "fully shown for the first half second";
        // Drawn over the reward panel the purchase opened.
        EXPECT_GT(fx_node->depth, ui.ax_reward_panel.resolve()->depth);
        t.frames(20);
        EXPECT_LT(price->alpha(), 0.01f) << "faded out after a second";
        ui.btn_Exit(false);  // collect the reward
    }
    EXPECT_EQ(ui.iWeaponLevel, 3);

    ui.btn_Exit(true);
    t.press("btn_Store");
    EXPECT_FALSE(price->active_self()) << "opening the store hides the last effect";
}

TEST(AxeLevels, TopLevelShowsItsPriceAndNeverBuys) {
    GrowthWorld t(false);
    t.secure.set_int("iWeaponLevel", 166);
    t.secure.set_string("needPoint", "40274201949430");
    UImanager& ui = t.start();
    ui.iPoint = 9'000'000'000'000'000'000LL;
    t.press("btn_ax_Upgrade");
    EXPECT_EQ(ui.iWeaponLevel, 166);
    EXPECT_EQ(ui.iPoint, 9'000'000'000'000'000'000LL);
    EXPECT_FALSE(t.analytics.logged("btn_axe_upgrade"));
    ui.Update_Ax_Info();
    EXPECT_EQ(t.text_of(ui.next_label_2), "Price: 40,274,201,949,430");
    // At the top the list centres on its last entry.
    t.press("btn_Store");
    t.frames(1);
    EXPECT_EQ(ui.CurrentNextAxe.resolve(), ui.axe_entry(166));
}

}  // namespace
}  // namespace tr::test
