// The shop panel's rules: tabs by button name, price labels, the featured tile's switch
// to set package 2, the no-ads cover after a restart, the daily notice (Korean players
// only, hidden for the rest of the day) and the protection ticket sold for Sam.
#include <gtest/gtest.h>

#include "store_fixture.h"
#include <map>
#include <set>

#include "engine/prefs/pref_store.h"

namespace tr::test {
namespace {

// The tap goes to Btn_Tap by name, and the index of the tab it opened is then read back. AdPanel
// is first opened after the taps, so its tab must come from the shop's own state.
TEST(Shop, TabsOpenByTheirButtonNameAndTheShopReopensTheLastOne) {
    StoreWorld t;
    UImanager& ui = t.start();
    Cs_Shop* shop = Cs_Shop::instance;
    ASSERT_NE(shop, nullptr);
    // The order here is the panel order: entry i must open goPanel[i], so btn_store_ticket is
    // index 3, the value the checks after the loop rely on.
    const char* names[] = {"btn_store_sansam", "btn_store_upgrade", "btn_store_package", "btn_store_ticket"};
    for (int i = 0; i < 4; ++i) {
        shop->Btn_Tap(names[i]);
        // All four panels and highlights are checked after each tap, so a tab that opens without
        // closing the previous one fails too.
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(shop->goPanel[size_t(k)].resolve()->active_self(), k == i);
            EXPECT_EQ(shop->sprSelect_Btn[size_t(k)].resolve()->active_self(), k == i);
        }
    }
    // A name that matches no tab must leave the selection alone. The loop ended on i = 3, so the
    // index stays 3.
    shop->Btn_Tap("btn_somewhere_else");
    EXPECT_EQ(shop->inCurrentPanel, 3);
    ui.btn_Ad();
    EXPECT_TRUE(ui.AdPanel.resolve()->active());
    EXPECT_TRUE(shop->goPanel[3].resolve()->active_self());
}

TEST(Shop, PriceLabelsShowTheStoresTextsByProduct) {
    StoreWorld t;
    UImanager& ui = t.start();
    // The fixture installs its price_text only after start_game has returned, so the labels are
    // refreshed here to take its texts. It answers "$" plus the product id, which makes each label
    // name the product it is bound to. Label order is not product table order: arr_lbPrice_Sam[0]
    // shows shop_sam_1000, which is index 12 in that table.
    ui.Update_Store_Panel_Label();
    EXPECT_EQ(ui.arr_lbPrice_Sam[0].resolve()->text(), "$shop_sam_1000");
    EXPECT_EQ(ui.arr_lbPrice_Sam[6].resolve()->text(), "$noads_5500");
    EXPECT_EQ(ui.arr_lbPrice_Upgrade[0].resolve()->text(), "$shop_spc_5");
    EXPECT_EQ(ui.arr_lbPrice_Pack[2].resolve()->text(), "$shop_spc_0");
    EXPECT_EQ(ui.arr_lbPrice_Ticket[0].resolve()->text(), "$shop_protection_ticket_4");
    EXPECT_EQ(ui.arr_lbPrice_Ticket[7].resolve()->text(), "$shop_ticket_1");
    EXPECT_EQ(ui.lbPrice_HotItem.resolve()->text(), "$shop_spc_0");
}

// Owning set package 1 decides first: with set1 = 1 the tile sells the starter package whatever
// set2 is. With set1 = 0 it keeps offering set package 2 even when that is owned, but covered.
TEST(Shop, AtAxeLevel51TheFeaturedTileSellsSetPackage2UnlessSet1WasBought) {
    for (int set1 : {0, 1}) {
        for (int set2 : {0, 1}) {
            SCOPED_TRACE(std::to_string(set1) + std::to_string(set2));
            StoreWorld t;
            t.secure.set_int("iWeaponLevel", 51);
            t.secure.set_int("buy_once_IAP_full_package", set1);
            t.secure.set_int("buy_once_IAP_full_package2", set2);
            UImanager& ui = t.start();
            ui.btn_Ad();
            EXPECT_EQ(ui.hot_Item_flag, set1 ? 0 : 1);
            if (!set1) {
                EXPECT_EQ(ui.full_package_Image.resolve()->sprite(), "package2");
                EXPECT_EQ(ui.goColliderHotItem.resolve()->active_self(), set2 == 1);
                EXPECT_EQ(ui.lbPrice_HotItem.resolve()->text(), "$shop_spc_7");
            }
            // The handler is called directly, past any cover. With set1 = 0 and set2 = 1 it
            // therefore still asks for shop_spc_7: the cover over the tile is what stops a second
            // purchase, not the handler.
            ui.hotItem_Button();
            EXPECT_EQ(t.asked.back(), set1 ? "shop_spc_0" : "shop_spc_7");
        }
    }
}

TEST(Shop, NoAdsStaysCoveredAfterARestart) {
    // Declared outside the block so that the saved entries outlive the first world, whose
    // destruction plays the shutdown.
    MemoryStore disk;
    {
        StoreWorld t;
        t.start();
        t.report("noads_5500", "A1");
        EXPECT_TRUE(Cs_Shop::instance->goCollider_NoAds.resolve()->active_self());
        for (auto& [k, v] : t.secure.entries()) disk.set_value(k, v);
    }
    StoreWorld t;
    // The entries must be in place before start(), since the cover and inNoAds are restored while
    // the game loads.
    for (auto& [k, v] : disk.entries()) t.secure.set_value(k, v);
    t.start();
    EXPECT_TRUE(Cs_Shop::instance->goCollider_NoAds.resolve()->active_self());
    EXPECT_TRUE(Cs_Shop::instance->goAlready_NoAds.resolve()->active_self());
    EXPECT_EQ(t.iap()->inNoAds, 1);
}

// The rows show the order of choice. At weapon 51 the second notice opens until set package 2 is
// owned, then the first one takes over until the starter package is owned too, and after that
// nothing opens. A running event opens its own notice even though the starter package is owned.
TEST(Shop, TheDailyNoticeSpeaksKoreanOnlyAndStaysHiddenForTheDay) {
    const struct {
        int lan, weapon, starter, set2, event;
        const char* opens;  // "" = none
    } cases[] = {
        {2, 1, 0, 0, 0, ""},
        {1, 1, 0, 0, 0, "InApp_Notice_Panel"},
        {1, 51, 0, 0, 0, "InApp_Notice_Panel_2"},
        {1, 51, 0, 1, 0, "InApp_Notice_Panel"},
        {1, 51, 1, 1, 0, ""},
        {1, 1, 1, 0, 2, "InApp_Event_Notice_Panel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opens);
        StoreWorld t;
        t.secure.set_int("Lan_Code", c.lan);
        t.secure.set_int("iWeaponLevel", c.weapon);
        t.secure.set_int("buy_once_IAP_starter_package", c.starter);
        t.secure.set_int("buy_once_IAP_full_package2", c.set2);
        // The notice is chosen during the start, so the saved values go in before it and
        // event_mode is set in the callback.
        UImanager& ui = t.start([&](UImanager& u) { u.event_mode = c.event; });
        Node* top = ui.top_panel();
        EXPECT_EQ(top ? top->name() : std::string(), c.opens);
    }
    // Hidden today: not again today, back tomorrow.
    StoreWorld t;
    t.secure.set_int("Lan_Code", 1);
    UImanager& ui = t.start();
    ASSERT_EQ(ui.top_panel(), ui.InApp_Notice_Panel.resolve());
    // Hiding stores the current day under "date". Calling ShowOrHide_InApp_Notice again on that
    // day must open nothing.
    t.press_hide();
    t.seconds(0.5f);
    EXPECT_EQ(ui.top_panel(), nullptr);
    EXPECT_EQ(t.secure.get_string("date", ""), "240501");
    ui.ShowOrHide_InApp_Notice();
    EXPECT_EQ(ui.top_panel(), nullptr);
    // A full 24 hours reaches the next calendar day whatever the hour was, so the stored day no
    // longer matches and the notice returns without a restart.
    t.clock.advance_seconds(24 * 3600);
    ui.ShowOrHide_InApp_Notice();
    EXPECT_EQ(ui.top_panel(), ui.InApp_Notice_Panel.resolve());
}

// Both sides of the limit are tried: 149 changes nothing, while 150 is enough and leaves exactly
// 0, so a player may spend the whole balance.
TEST(Shop, TheProtectionTicketForSamNeeds150) {
    StoreWorld t;
    UImanager& ui = t.start();
    ui.iSamPoint = 149;
    Cs_Shop::instance->Btn_Buy_Protect_Ticket0();
    EXPECT_EQ(ui.iSamPoint, 149);
    EXPECT_EQ(ui.inProtectTicket, 0);
    // Short of Sam: the enhancement's shortage panel, which leads to the Sam page.
    Node* shortage = ui.top_panel();
    ASSERT_NE(shortage, nullptr);
    EXPECT_EQ(shortage->name(), "AxeUpgradeShortage");
    ui.btn_Exit(true);
    ui.iSamPoint = 150;
    Cs_Shop::instance->Btn_Buy_Protect_Ticket0();
    EXPECT_EQ(ui.iSamPoint, 0);
    EXPECT_EQ(ui.inProtectTicket, 1);
    EXPECT_EQ(t.secure.get_int("protect", 0), 1);
}

TEST(Shop, TheSamPlusOpensTheSamTabAndAnUnownedEventAxeTheEventNotice) {
    StoreWorld t;
    UImanager& ui = t.start();
    // Starts from another tab, so that index 0 afterwards can only come from Btn_Plus_Sam.
    Cs_Shop::instance->SetPanel(2);
    ui.Btn_Plus_Sam();
    EXPECT_EQ(ui.top_panel(), ui.AdPanel.resolve());
    EXPECT_EQ(Cs_Shop::instance->inCurrentPanel, 0);
    ui.btn_Exit(true);
    // The signal is emitted by hand in place of the axe screen, so the notice must come from a
    // listener already connected by the start.
    game_events(t.world).event_package_wanted.emit();
    EXPECT_EQ(ui.top_panel(), ui.InApp_Event_Notice_Panel.resolve());
}

}  // namespace
}  // namespace tr::test

namespace tr::test {
namespace {

// A finger taps the canvas point at the centre of `n` (its touch area is centred).
void tap_centre_of(StoreWorld& t, const Node& n) {
    // Elements 4 and 5 of the matrix are its translation, used as the touch point. Press and
    // release fall in different frames and go through the input system, so a cover lying over the
    // button can take the tap, which a direct call to the handler would not show.
    float m[6];
    n.world_matrix(m);
    t.world.input().finger_down(1, m[4], m[5]);
    t.frames(1);
    t.world.input().finger_up(1, m[4], m[5]);
    t.frames(2);
}

// Every row of the package list, in every event mode, buys its own product when its
// button is tapped where it is drawn, and a one-time package once bought is covered
// there (the tap buys nothing). The featured tile likewise.
TEST(Shop, EveryPackageRowBuysItsOwnProductWhereItIsDrawnInEveryEventMode) {
    // Keyed by the row's node name, which differs from the product id except for the event
    // package. The lookup uses at(), so a row without an entry here throws.
    const std::map<std::string, std::string> product_of = {{"shop_set_package2", "shop_spc_7"},
                                                           {"shop_set_package", "shop_spc_3"},
                                                           {"shop_sam_starter_package", "shop_spc_0"},
                                                           {"shop_spc_4", "shop_spc_4"}};
    // shop_spc_4 is left out because it can be bought again: its row must still ask the store in
    // the "all bought" runs.
    const std::set<std::string> one_time = {"shop_spc_7", "shop_spc_3", "shop_spc_0"};
    for (int mode = 0; mode <= 5; ++mode) {
        for (bool bought : {false, true}) {
            SCOPED_TRACE("event_mode " + std::to_string(mode) + (bought ? ", all bought" : ""));
            StoreWorld t;
            t.secure.set_int("iWeaponLevel", 60);  // the featured tile offers set package 2 without an event
            for (const char* key : {"buy_once_IAP_starter_package", "buy_once_IAP_full_package", "buy_once_IAP_full_package2"})
                t.secure.set_int(key, bought ? 1 : 0);
            UImanager& ui = t.start([&](UImanager& u) { u.event_mode = mode; });
            // Closes a notice the start may have opened, so that it does not take the taps meant
            // for the shop.
            ui.btn_Exit(true);
            ui.btn_Ad();
            Cs_Shop::instance->SetPanel(2);
            t.frames(2);
            // During an event the handle must resolve to null, so merely hiding the original list
            // entry would not pass.
            EXPECT_EQ(ui.list_item_original_package.resolve() != nullptr, mode == 0);

            Grid* grid = ui.package_list_grid.resolve();
            ASSERT_NE(grid, nullptr);
            std::vector<std::string> rows;
            for (Node* entry : grid->children()) {
                if (!entry->active()) continue;
                for (Node* row : entry->children()) {
                    Node* buy = row->find("btn_buy");
                    if (!buy || !buy->active()) continue;
                    // Names are collected for the comparison after the loops. Without it, a
                    // missing row or an empty grid would pass unnoticed.
                    rows.push_back(row->name());
                    t.asked.clear();
                    tap_centre_of(t, *buy);
                    const std::string& product = product_of.at(row->name());
                    if (bought && one_time.count(product))
                        EXPECT_TRUE(t.asked.empty()) << row->name() << " is bought and not covered";
                    else
                        EXPECT_EQ(t.asked, std::vector<std::string>{product}) << row->name();
                    // The price is checked on covered rows as well, since a bought package stays
                    // in the list.
                    Label* price = buy->find_as<Label>("Label");
                    ASSERT_NE(price, nullptr);
                    EXPECT_EQ(price->text(), "$" + product) << row->name() << " shows another price";
                }
            }
            const std::vector<std::string> expected =
                mode == 0 ? std::vector<std::string>{"shop_set_package2", "shop_set_package", "shop_sam_starter_package"}
                          : std::vector<std::string>{"shop_spc_4"};
            EXPECT_EQ(rows, expected);

            // The featured tile: the event package while an event runs (never sold out),
            // else set package 2 at this axe level unless set package 1 was bought.
            t.asked.clear();
            tap_centre_of(t, *ui.world().find("hotItem_Button"));
            // The event comes first: the tile sells shop_spc_4 whether or not the other packages
            // are owned.
            if (mode != 0) {
                // With everything bought, set package 1 is owned too, so the tile falls back to
                // the starter package, which is also owned and therefore covered.
                EXPECT_EQ(t.asked, std::vector<std::string>{"shop_spc_4"});
            } else if (bought) {
                EXPECT_TRUE(t.asked.empty()) << "the bought package on the featured tile is not covered";
            } else {
                EXPECT_EQ(t.asked, std::vector<std::string>{"shop_spc_7"});
            }
        }
    }
}

}  // namespace
}  // namespace tr::test
