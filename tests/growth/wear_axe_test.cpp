// Wearing axes: the wear button, the placement tables, the glows, the wear popup and
// its review button, and the pose sets by costume and by language.
#include <gtest/gtest.h>

#include "axe_fixture.h"
#include "core/axe_wearing.h"

namespace tr::test {
namespace {

TEST(WearAxe, PlacementTables) {
    // Each row gives the expected idle, hit and popup position for one axe number. Neighbouring
    // numbers pin down where a table changes: from 127 to 128 the idle x goes from 35 to 30 and
    // the popup x from -70 to -75. Axe -2 shows that negative event numbers get a position too.
    struct Case {
        int axe;
        AxeSpot idle, hit, popup;
    };
    const Case cases[] = {
        {1, {35, 71}, {240, -5}, {-70, 32}},     {7, {30, 71}, {240, -5}, {-75, 32}},
        {9, {40, 71}, {240, -10}, {-65, 32}},    {15, {35, 71}, {240, -15}, {-70, 32}},
        {26, {35, 85}, {250, -15}, {-65, 32}},   {27, {20, 76}, {250, 0}, {-75, 32}},
        {28, {40, 71}, {230, -10}, {-60, 24}},   {79, {30, 71}, {250, 0}, {-75, 32}},
        {104, {30, 71}, {240, -10}, {-75, 32}},  {111, {30, 71}, {240, -5}, {-75, 32}},
        {119, {35, 71}, {240, -10}, {-70, 32}},  {123, {40, 71}, {240, -10}, {-65, 32}},
        {127, {35, 71}, {240, -10}, {-70, 32}},  {128, {30, 71}, {240, -10}, {-75, 32}},
        {166, {30, 71}, {240, -10}, {-75, 32}},  {-2, {35, 71}, {240, -10}, {-70, 32}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.axe);
        const AxeSpot idle = axe_wearing::idle_spot(c.axe), hit = axe_wearing::hit_spot(c.axe),
                      popup = axe_wearing::wear_popup_spot(c.axe);
        EXPECT_EQ(idle.x, c.idle.x);
        EXPECT_EQ(idle.y, c.idle.y);
        EXPECT_EQ(hit.x, c.hit.x);
        EXPECT_EQ(hit.y, c.hit.y);
        EXPECT_EQ(popup.x, c.popup.x);
        EXPECT_EQ(popup.y, c.popup.y);
    }
}

TEST(WearAxe, WearingAnUnlockedAxe) {
    GrowthWorld t;
    // Stored before start so that it is loaded with the save. Level 30 unlocks axe 27 here, and
    // axe 3 further down.
    t.secure.set_int("iWeaponLevel", 30);
    UImanager& ui = t.start();
    // Every axe gets its own luck, its number divided by 10, so 2.7 can only have come from axe
    // 27.
    for (int axe = UImanager::META_AXE_MIN; axe <= UImanager::META_AXE_COUNT; ++axe)
        game_session(t.world).set_axe_luck(axe, float(axe) / 10);
    t.press("btn_wear27");

    // The worn axe is kept twice, in the player and in the UImanager, and the two must agree after
    // a press.
    EXPECT_EQ(t.player->Show_Weapon, 27);
    EXPECT_EQ(ui.Show_Weapon, 27);
    EXPECT_FLOAT_EQ(ui.LuckyPercent, 2.7f);
    // These are the values of row 27 in PlacementTables: idle 20, 76, hit 250, 0 and popup x -75.
    EXPECT_EQ(t.player->Idle_x, 20);
    EXPECT_EQ(t.player->Idle_y, 76);
    EXPECT_EQ(t.player->Hit_x, 250);
    EXPECT_EQ(t.player->Hit_y, 0);
    EXPECT_EQ(ui.Weapon_Image->position.x, -75);
    EXPECT_EQ(ui.Weapon_Image->sprite(), "item27");
    EXPECT_EQ(t.player->Weapon1->sprite(), "item27");
    // "G_Wear_Info_0" is "-" in English and is left out.
    EXPECT_EQ(t.text_of(ui.ax_name_label), "'" + t.loc.get("Weapon_27") + "'" + t.loc.get("G_Wear_Info_1"));
    EXPECT_TRUE(t.shown(ui.Ax_Wear_Panel));
    EXPECT_TRUE(ui.active_review_panel);
    EXPECT_FALSE(t.shown(ui.Ax_Wear_Panel_btn_CloseOver));
    ASSERT_EQ(t.analytics.events.back().name, "btn_axe_wear");
    EXPECT_EQ(t.analytics.events.back().value, 27);

    // French puts "G_Wear_Info_0" first.
    t.loc.set_language(6);
    // The label is put together on each wearing, so the new language shows with the next press.
    t.press("btn_wear3");
    EXPECT_EQ(t.text_of(ui.ax_name_label),
              t.loc.get("G_Wear_Info_0") + "'" + t.loc.get("Weapon_3") + "'" + t.loc.get("G_Wear_Info_1"));
}

TEST(WearAxe, LockedAxeChangesNothing) {
    GrowthWorld t;
    t.secure.set_int("iWeaponLevel", 5);
    UImanager& ui = t.start();
    // Axe 6 is the first one above the stored level of 5. The refusal must leave axe 1 on in both
    // places, open no popup and log no event.
    t.press("btn_wear6");
    EXPECT_EQ(ui.Show_Weapon, 1);
    EXPECT_EQ(t.player->Show_Weapon, 1);
    EXPECT_FALSE(t.shown(ui.Ax_Wear_Panel));
    EXPECT_FALSE(t.analytics.logged("btn_axe_wear"));
}

TEST(WearAxe, GlowsFollowTheWornAxe) {
    GrowthWorld t;
    UImanager& ui = t.start();
    // Marks both event axes as bought; otherwise the presses below would not change the worn axe.
    ui.summer_event_buy = ui.moon_event_buy = 1;
    t.press("btn_wear-2");
    EXPECT_TRUE(t.shown(ui.ICE_Effect));
    EXPECT_FALSE(t.shown(ui.Fire_Effect));
    EXPECT_FALSE(t.shown(ui.Terrible_Effect));
    // Going straight from one glowing axe to the other must switch the old glow off as well as the
    // new one on.
    t.press("btn_wear-3");
    EXPECT_FALSE(t.shown(ui.ICE_Effect));
    EXPECT_TRUE(t.shown(ui.Fire_Effect));
    ui.btn_Exit(true);
    t.press("btn_wear1");
    EXPECT_FALSE(t.shown(ui.ICE_Effect));
    EXPECT_FALSE(t.shown(ui.Fire_Effect));
}

TEST(WearAxe, EventAxesMustBeOwned) {
    GrowthWorld t;
    UImanager& ui = t.start();
    int offers = 0;
    Connection c = game_events(t.world).event_package_wanted.connect([&offers] { ++offers; });
    // An event axe has three cases, taken in turn: not bought with no event does nothing, not
    // bought during its event raises the offer, and bought puts the axe on.
    t.press("btn_wear-2");  // not bought, no event: nothing at all
    EXPECT_EQ(ui.Show_Weapon, 1);
    EXPECT_EQ(offers, 0);

    ui.event_mode = 1;  // its event runs: the offer opens instead
    t.press("btn_wear-2");
    EXPECT_EQ(ui.Show_Weapon, 1);
    EXPECT_EQ(offers, 1);
    EXPECT_TRUE(t.analytics.logged("btn_buy_event_ice_axe"));

    // event_mode is still 1 here, so a running event is not enough for axe -5; year_event_buy
    // decides.
    t.press("btn_wear-5");  // the gift axe comes only with the year package
    EXPECT_EQ(ui.Show_Weapon, 1);
    ui.year_event_buy = 1;
    t.press("btn_wear-5");
    EXPECT_EQ(ui.Show_Weapon, -5);
}

TEST(WearAxe, ReviewButtonAndTheExtraClose) {
    GrowthWorld t;
    UImanager& ui = t.start();
    t.secure.set_int("review_count", 2);
    // An address the link opener refuses (a host not allowed) is not opened.
    t.settings.merge_text(R"({"links": {"store_page": "https://example.test/store"}})", "test");
    // The count and the analytics event are recorded even though the opener refuses the address.
    // The pause flag follows the opening of the page, so it stays false.
    t.press("btn_review");
    EXPECT_EQ(t.secure.get_int("review_count"), 3);
    EXPECT_TRUE(t.analytics.logged("btn_wear_ok_review"));
    EXPECT_TRUE(t.services.platform->scripted.links.opened.empty());
    EXPECT_FALSE(ui.pause_flag);

    // The store page of the settings goes to the browser through the opener.
    t.settings.merge_text(R"({"links": {"store_page": "https://timberlinerush.example/store/timberline-rush"}})", "test");
    // The link is read at the press, so the merged setting takes effect without a restart.
    t.press("btn_wear1");
    t.press("btn_review");
    EXPECT_EQ(t.services.platform->scripted.links.opened,
              std::vector<std::string>{"https://timberlinerush.example/store/timberline-rush"});
    EXPECT_TRUE(ui.pause_flag);

    t.press("btn_wear1");
    // WearingAnUnlockedAxe sees this extra close button hidden in a new game; here it appears once
    // the review button has been used with a stored count of 2.
    EXPECT_TRUE(t.shown(ui.Ax_Wear_Panel_btn_CloseOver));
}

TEST(WearAxe, PoseSetsByCostumeAndLanguage) {
    // The index is the costume and the value its pose set. It is index + 1 except for costumes 2,
    // 3 and 4, which map to sets 4, 5 and 3.
    const int costume_sets[14] = {1, 2, 4, 5, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    for (int type = 0; type < 14; ++type) EXPECT_EQ(axe_wearing::pose_set_of_costume(type), costume_sets[type]);
    const std::pair<int, int> languages[] = {{1, 1}, {2, 3}, {3, 4}, {4, 2}, {5, 2}, {6, 3}, {12, 5}, {0, 3}};
    for (auto [code, set] : languages) EXPECT_EQ(axe_wearing::pose_set_of_language(code), set) << code;

    // The pose names are static members of Player, shared by all worlds, so without a reset they
    // would carry over into later tests.
    GrowthWorld t;  // resets the pose names when done
    // Costume 4 uses set 3, and the set number becomes the prefix of the three names: p3_1, p3_2
    // and p3_3.
    WearingPlayer(4);
    EXPECT_EQ(Player::lan_img_p1, "p3_1");
    EXPECT_EQ(Player::lan_img_p2, "p3_2");
    EXPECT_EQ(Player::lan_img_p3, "p3_3");
    // Costumes run from 0 to 13, so 14 and -1 are the nearest values outside and must leave the
    // names as they are.
    WearingPlayer(14);  // no such costume: ignored
    WearingPlayer(-1);
    EXPECT_EQ(Player::lan_img_p1, "p3_1");
    // This takes a language code, not a costume: code 12 maps to set 5 and replaces the names the
    // costume had set.
    Change_CharImage(12);
    EXPECT_EQ(Player::lan_img_p3, "p5_3");
}

}  // namespace
}  // namespace tr::test
