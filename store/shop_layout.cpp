// The nodes of the shop: its button on the top bar, the "+" on the Sam plate, the
// panel with its four tab pages of product tiles and their sold-out covers, the
// featured tile and the package list, and the three store notices.
#include <memory>
#include <string>

#include "core/scene_module.h"
#include "core/ui_manager.h"
#include "engine/util/number_format.h"
#include "store/iap_manager.h"
#include "store/shop_panel.h"
#include "ui/layout.h"
#include "ui/ui_factory.h"

namespace tr {

namespace {

using namespace game_layout;

// Larger depths are drawn over smaller ones, so a notice (+12) lies four levels above the shop
// panel (+8).
constexpr int kShopDepth = kPopup + 8;
constexpr int kNoticeDepth = kPopup + 12;
constexpr Color kInk{0.36f, 0.25f, 0.18f, 1};
constexpr Color kGold{1, 0.85f, 0.2f, 1};
// The default tile size. The Sam page steps tiles by 270 across and 225 down, which leaves gaps of
// 30 and 25, so a larger tile needs larger steps there.
constexpr Vec2 kTile{240, 200};

// What tile() hands back to the page builders: the node, so that covers and marks can be hung on
// it, and the label on its buy button, which they store in the UImanager for the store's price
// text.
struct Tile {
    Node* node;
    Handle<Label> price;
};

// A sold-out cover: a dim blocker over the whole tile that swallows taps, and a stamp.
Node* cover(World& w, Node* tile, const std::string& name, Vec2 size, bool stamp = true) {
    // The blocker is a button with an empty action: it takes the tap and does nothing. Its depth
    // of 20 puts it above the buy button (4), which would otherwise still start a purchase.
    auto* c = ui::button(w, tile, name, "ui/white@64x64", {0, 0}, [] {}, {}, 20);
    c->size = size;
    c->color = {0.1f, 0.08f, 0.06f, 0.55f};
    if (stamp) ui::sprite(w, c, "SoldOut", "ui/sold_out", {0, 10}, {}, 21);
    // Covers are built hidden and switched on when the product is bought or the save is restored.
    c->set_active(false);
    return c;
}

// One product tile: picture, caption, amount and the buy button showing its price.
Tile tile(World& w, Node* page, const std::string& name, Vec2 at, const std::string& icon, float icon_scale,
          const std::string& caption, const std::string& amount, std::function<void()> buy, Vec2 size = kTile) {
    // Heights are measured from the tile's edges, so taller tiles work too. At 200 high, top is
    // 100 and bottom -100: picture at 48, caption at 6, amount at -28, button at -68. At 300 high
    // they move to 98, -44, -78 and -118.
    auto* t = ui::sprite(w, page, name, ui::sized("ui/card", size), at, {}, 2);
    const float top = size.y * 0.5f, bottom = -size.y * 0.5f;
    auto* pic = ui::sprite(w, t, "Picture", icon, {0, top - 52}, {}, 3);
    pic->set_scale(icon_scale);
    // Caption and amount keep to one line each (a long caption shrinks), clear of each other.
    ui::label(w, t, "lbCaption", caption, {0, bottom + 106},
              {.size = 20, .color = kInk, .outline = 0, .box = {size.x - 20, 32}, .min_size = 11}, 3);
    // A product without a countable amount, such as the no-advertisements tile, passes an empty
    // text and gets no label.
    if (!amount.empty())
        ui::label(w, t, "lbAmount", amount, {0, bottom + 72},
                  {.size = 24, .color = {0.85f, 0.2f, 0.25f, 1}, .outline = 0, .box = {size.x - 20, 32}, .min_size = 12}, 3);
    // The button is 40 narrower than the tile: 200 on a 240 tile, 156 on a 196 one. The "-" stands
    // there until a price is written.
    auto* b = ui::button(w, t, "btn_buy", ui::sized("ui/button_green", {size.x - 40, 50}), {0, bottom + 32},
                         std::move(buy), {.caption = "-", .caption_size = 24}, 4);
    Label* price = b->find_as<Label>("Label");
    return {t, price};
}

std::string amount_of(int n) { return "\xC3\x97" + std::string(format_n0(n).view()); }  // "×1,500"

// The four pages lie on the same spot, 40 below the panel's centre, and only page 0 starts active,
// in step with the tab highlight set in build_shop_panel.
Node* page_of(World& w, Node* panel, int i) {
    Node* p = w.create("Page" + std::to_string(i), panel);
    p->set_position(0, -40);
    p->set_active(i == 0);
    return p;
}

// Six Sam tiles come from a table; the no-advertisements tile and the free Sam tile then fill the
// last two places of the second row.
void build_sam_page(World& w, UImanager& ui, Node* page, Cs_Shop* shop) {
    UImanager* u = &ui;
    struct Row {
        const char* name;
        int product;
        void (UImanager::*buy)();
    };
    // Rows run by rising price, so the row number is not the product index: row 0 is product 12
    // (list price 1100), row 1 is product 0. Each row pairs a product with the method that buys
    // it, and the two must name the same product.
    const Row rows[] = {{"shop_sam_1100", 12, &UImanager::shop_sam_1100}, {"shop_sam_3300", 0, &UImanager::shop_sam_3300},
                        {"shop_sam_5500", 1, &UImanager::shop_sam_5500},  {"shop_sam_9900", 2, &UImanager::shop_sam_9900},
                        {"shop_sam_33000", 3, &UImanager::shop_sam_33000}, {"shop_sam_55000", 4, &UImanager::shop_sam_55000}};
    for (size_t i = 0; i < std::size(rows); ++i) {
        // The amounts shown are read from the table that give_product_goods pays from, so a
        // changed entry changes both.
        const StoreProduct& p = kProducts[size_t(rows[i].product)];
        // "Sam + Tickets ×1": the count with the game's unit sign, never read as a ticket's number.
        std::string extra = p.tickets ? " + " + ui::text(w, "G_Shop_Ticket_Short") + " ×" + std::to_string(p.tickets) : "";
        // Four tiles to a line; i / 4 is a whole-number division. Row 0 lands at (-405, 110) and
        // row 5 at (-135, -115), which leaves x = 135 and 405 on the second line for the two tiles
        // below.
        const Vec2 at{-405 + float(i % 4) * 270, 110 - float(i / 4) * 225};
        // Copied out because the button's action outlives the local table; only the method pointer
        // and the UImanager pointer are captured.
        auto buy = rows[i].buy;
        Tile t = tile(w, page, rows[i].name, at, "icon/sam", 0.9f + 0.06f * float(i), ui::text(w, "UI_Sam") + extra,
                      amount_of(p.sam), [u, buy] { (u->*buy)(); });
        // Labels are stored by row, not by product index, so whatever fills arr_lbPrice_Sam has to
        // follow the order of the table above.
        ui.arr_lbPrice_Sam[i] = t.price;
    }
    // No advertisements: the seventh price label.
    Tile na = tile(w, page, "shop_no_ads", {135, -115}, "icon/ad", 1.0f, ui::text(w, "G_Shop_No_Ads"), "",
                   [u] { u->shop_no_ads(); });
    ui::sprite(w, na.node, "NoAdsCross", "icon/close", {30, 64}, {}, 4)->set_scale(0.7f);
    ui.arr_lbPrice_Sam[6] = na.price;
    // Built without a stamp: the sold-out mark is a node of its own at depth 22, above the cover's
    // 20, so Cs_Shop holds a handle to each of them.
    shop->goCollider_NoAds = cover(w, na.node, "goCollider_NoAds", kTile, false);
    auto* mark = ui::sprite(w, na.node, "goAlready_NoAds", "ui/sold_out", {0, 10}, {}, 22);
    mark->set_active(false);
    shop->goAlready_NoAds = mark;
    // Free Sam for a video (its cooldown and reward come with the advertisements).
    auto* free = ui::sprite(w, page, "FreeSam", ui::sized("ui/card", kTile), {405, -115}, {}, 2);
    // This tile is built by hand, with the same heights that tile() works out for a 200-high tile
    // (48, 6, -28, -68), so it lines up with its neighbours. Change them together.
    ui::sprite(w, free, "Picture", "icon/gift", {0, 48}, {}, 3)->set_scale(1.1f);
    ui::label(w, free, "lbCaption", ui::text(w, "G_Shop_Free_Sam"), {0, 6}, {.size = 20, .color = kInk, .max_width = 220, .outline = 0}, 3);
    ui::label(w, free, "lbAmount", amount_of(5), {0, -28}, {.size = 24, .color = {0.85f, 0.2f, 0.25f, 1}, .max_width = 220, .outline = 0}, 3);
    ui::button(w, free, "btn_ad", "ui/button_orange@200x50", {0, -68}, nullptr,
               {.caption = ui::text(w, "UI_Watch_Ad"), .caption_size = 18}, 4);
}

// Four one-time upgrades in one line. Each tile gets a stamped cover, and the handle to it goes
// into the UImanager field that the table names.
void build_upgrade_page(World& w, UImanager& ui, Node* page) {
    UImanager* u = &ui;
    struct Row {
        const char* name;
        const char* icon;
        const char* caption;
        // Only the text on the tile. The level really given is set in give_product_goods: 9 for
        // products 6 and 7, 19 for 13 and 14.
        int level;
        void (UImanager::*buy)();
        Handle<Node> UImanager::*cov;
    };
    // The level 19 pair comes first. The order also fixes the price labels: 0 and 1 are saw and
    // bill at 19, 2 and 3 are saw and bill at 9.
    const Row rows[] = {
        {"shop_saw_package2", "icon/saw", "G_Shop_Saw_Up", 19, &UImanager::shop_saw_package2, &UImanager::goColliderSawUP1},
        {"shop_bill_up_package2", "icon/bill", "G_Shop_Bill_Up", 19, &UImanager::shop_bill_up_package2, &UImanager::goColliderBillUP1},
        {"shop_saw_package", "icon/saw", "G_Shop_Saw_Up", 9, &UImanager::shop_saw_package, &UImanager::goColliderSawUP0},
        {"shop_bill_up_package", "icon/bill", "G_Shop_Bill_Up", 9, &UImanager::shop_bill_up_package, &UImanager::goColliderBillUP0},
    };
    for (size_t i = 0; i < 4; ++i) {
        const Vec2 size{250, 300};
        auto buy = rows[i].buy;
        Tile t = tile(w, page, rows[i].name, {-405 + float(i) * 270, 0}, rows[i].icon, 1.5f, ui::text(w, rows[i].caption),
                      "Lv. " + std::to_string(rows[i].level), [u, buy] { (u->*buy)(); }, size);
        ui.arr_lbPrice_Upgrade[i] = t.price;
        // cov is a pointer to a member, so this writes the cover's handle into the field itself,
        // for example goColliderSawUP1 for row 0. A wrong field in the table would cover another
        // product's tile.
        ui.*rows[i].cov = cover(w, t.node, std::string("Cover_") + rows[i].name, size);
    }
    ui::label(w, page, "lbUpgradeInfo", ui::text(w, "G_Shop_Upgrade_Info"), {0, -200},
              {.size = 22, .color = kInk, .max_width = 1040, .outline = 0}, 2);
}

// A row of the package list: picture, name, contents and the buy button.
Node* package_row(World& w, Node* parent, const std::string& name, const std::string& picture, const std::string& title,
                  const std::string& contents, std::function<void()> buy, Handle<Label>* price) {
    // Across the 600 of the row, the picture ends at -165, the texts run from -150 to 120 and the
    // button from 140 to 290. A wider text box would run under the button.
    auto* r = ui::sprite(w, parent, name, "ui/card@600x130", {0, 0}, {}, 2);
    ui::sprite(w, r, "Picture", picture, {-225, 0}, {120, 87}, 3);
    // The name on one line at the top, the contents in up to three lines under it, each
    // shrinking to keep inside the row.
    ui::label(w, r, "lbName", title, {-150, 40},
              {.size = 24, .align = TextAlign::Left, .color = kInk, .outline = 0, .box = {270, 32}, .min_size = 12}, 3);
    ui::label(w, r, "lbContents", contents, {-150, -14},
              {.size = 18, .align = TextAlign::Left, .color = {0.45f, 0.36f, 0.28f, 1}, .outline = 0, .box = {270, 72},
               .min_size = 10, .wrap = true}, 3);
    auto* b = ui::button(w, r, "btn_buy", "ui/button_green@150x60", {215, 0}, std::move(buy), {.caption = "-", .caption_size = 22}, 4);
    // Written straight into the caller's field; a caller that needs no price label may pass null.
    if (price) *price = b->find_as<Label>("Label");
    return r;
}

// The left half holds one featured tile, the right half a grid with one group of three ordinary
// packages and five event entries. event_mode is read while building, so it must be set before; a
// later change does not alter the pictures and texts chosen here.
void build_package_page(World& w, UImanager& ui, Node* page) {
    UImanager* u = &ui;
    // The featured tile, left: starter package (or set package 2, or the event package).
    auto* hot = ui::sprite(w, page, "HotItem", "ui/card@380x400", {-350, -10}, {}, 2);
    ui::sprite(w, hot, "HotRibbon", "ui/button_red@200x44", {0, 175}, {}, 3);
    ui::label(w, hot, "lbHot", ui::text(w, "G_Shop_Hot"), {0, 176}, {.size = 22, .max_width = 190}, 4);
    auto* img = ui::sprite(w, hot, "full_package_Image", ui.event_mode != 0 ? "package_event" : "package1", {0, 60}, {180, 130}, 3);
    ui.full_package_Image = img;
    auto* info_holder = w.create("HotItemInfo", hot);
    auto* shop_info = info_holder->add<Cs_ShopInfo>();
    shop_info->goItemImage = img;
    // Both descriptions start hidden and sit at (0, 60), the same place as the picture, so only
    // one of the three should show at a time. In an event both carry the event text.
    auto desc = [&](const char* name, const char* key) {
        auto* l = ui::label(w, hot, name, ui::text(w, key), {0, 60}, {.size = 18, .color = kInk, .max_width = 330, .outline = 0}, 3);
        l->set_active(false);
        return l;
    };
    shop_info->goItemLabel = desc("goItemLabel", ui.event_mode != 0 ? "G_Shop_Event_Pack_Info" : "G_Shop_Starter_Info");
    shop_info->goItemLabel2 = desc("goItemLabel2", ui.event_mode != 0 ? "G_Shop_Event_Pack_Info" : "G_Shop_Set2_Info");
    ui.HotItemInfo = info_holder;
    ui::button(w, hot, "btn_hot_info", "icon/info", {150, 120}, [shop_info] { shop_info->OnClick(); }, {}, 5)->set_scale(0.7f);
    ui::label(w, hot, "lbHotName", ui::text(w, ui.event_mode != 0 ? "G_Shop_Event_Pack" : "G_Shop_Hot_Pack"), {0, -40},
              {.size = 26, .color = kInk, .max_width = 340, .outline = 0}, 3);
    // The action passes no product: which package the featured tile sells is decided in the
    // UImanager when it is tapped.
    auto* hb = ui::button(w, hot, "hotItem_Button", "ui/button_green@260x70", {0, -140}, [u] { u->hotItem_Button(); },
                          {.caption = "-", .caption_size = 26}, 4);
    ui.lbPrice_HotItem = hb->find_as<Label>("Label");
    // No stamp of its own, because the larger mark below has a separate handle.
    // Gradient_InApp_hotItem switches the two together, on or off.
    ui.goColliderHotItem = cover(w, hot, "goColliderHotItem", {380, 400}, false);
    auto* sold = ui::sprite(w, hot, "already_buy_set_package", "ui/sold_out", {0, 0}, {}, 22);
    sold->set_scale(1.4f);
    sold->set_active(false);
    ui.already_buy_set_package = sold;

    // The package list, right, under its caption.
    // One line above the list: a long caption shrinks rather than run into the first row.
    ui.txt_buy_once = ui::label(w, page, "txt_buy_once", "", {200, 196},
                                {.size = 22, .color = kInk, .outline = 0, .box = {600, 30}, .min_size = 12}, 2);
    auto* grid = w.create<Grid>("PackageList", page);
    // Three rows, the last clear of the bottom bar the shop raises over itself.
    grid->set_position(200, 110);
    // The cell size concerns the grid's direct children, which are the group of ordinary packages
    // and the event entries. The three rows inside the group are spaced by hand further down.
    grid->cell = {600, 132};
    grid->per_line = 1;
    grid->horizontal = true;
    ui.package_list_grid = grid;
    // The original list: set package 2, set package 1, starter package.
    auto* original = w.create("list_item_original_package", grid);
    // The group is a single child of the grid, so its three rows are shown or hidden at once.
    ui.list_item_original_package = original;
    struct Row {
        const char* name;
        const char* pic;
        const char* title;
        const char* contents;
        void (UImanager::*buy)();
        Handle<Node> UImanager::*cov;
        Handle<Node> UImanager::*mark;
    };
    // The order decides the place in the list and the price label: arr_lbPrice_Pack holds set
    // package 2, set package 1, then the starter package.
    const Row rows[] = {
        {"shop_set_package2", "package2", "G_Shop_Set2", "G_Shop_Set2_Info", &UImanager::shop_set_package2,
         &UImanager::goColliderFullPack1, &UImanager::already_buy_set_package_inStore2},
        {"shop_set_package", "package2", "G_Shop_Set1", "G_Shop_Set1_Info", &UImanager::shop_set_package,
         &UImanager::goColliderFullPack0, &UImanager::already_buy_set_package_inStore},
        {"shop_sam_starter_package", "package1", "G_Shop_Starter", "G_Shop_Starter_Info", &UImanager::shop_sam_starter_package,
         &UImanager::goColliderStarterPack, &UImanager::already_buy_starter_package},
    };
    for (size_t i = 0; i < 3; ++i) {
        auto buy = rows[i].buy;
        Node* r = package_row(w, original, rows[i].name, rows[i].pic, ui::text(w, rows[i].title), ui::text(w, rows[i].contents),
                              [u, buy] { (u->*buy)(); }, &ui.arr_lbPrice_Pack[i]);
        // Rows sit at 0, -138 and -276 within the group; at 130 high they leave 8 between them.
        r->set_position(0, -float(i) * 138);
        // Cover and mark are two handles here, since the buy_once_ methods in shop_covers.cpp show
        // both. The mark is moved to x = 60, between the middle of the row and the buy button.
        ui.*rows[i].cov = cover(w, r, std::string("Cover_") + rows[i].name, {600, 130}, false);
        auto* mark = ui::sprite(w, r, std::string("Sold_") + rows[i].name, "ui/sold_out", {60, 0}, {}, 22);
        mark->set_active(false);
        ui.*rows[i].mark = mark;
    }
    // One entry per event: the event package (inactive until the list is refreshed).
    Handle<Node> UImanager::*events[5] = {&UImanager::list_item_event_summer, &UImanager::list_item_event_winter,
                                          &UImanager::list_item_event_moon, &UImanager::list_item_event_year,
                                          &UImanager::list_item_event_halloween};
    // Parallel to the array above, and in the order of the flags in IAP_Manager::deliver, where
    // event_mode 1 is summer and 5 is halloween. Keep all of them, and lbPrice_EventPack, in step.
    const char* names[5] = {"list_item_event_summer", "list_item_event_winter", "list_item_event_moon",
                            "list_item_event_year", "list_item_event_halloween"};
    for (int e = 0; e < 5; ++e) {
        auto* entry = w.create(names[e], grid);
        // All five entries sell the same product through the same method; only the entry node and
        // the price label differ.
        package_row(w, entry, "shop_spc_4", "package_event", ui::text(w, "G_Shop_Event_Pack"), ui::text(w, "G_Shop_Event_Pack_Info"),
                    [u] { u->shop_spc_4(); }, &ui.lbPrice_EventPack[size_t(e)]);
        entry->set_active(false);
        ui.*events[e] = entry;
    }
    // Run once all six children exist, so that none is left out of the first layout.
    grid->reposition();
}

// Two lines of tickets bought with money, with one tile paid in Sam at the end of the upper line.
// Labels 0 to 7 of arr_lbPrice_Ticket follow the tiles from left to right, upper line first.
void build_ticket_page(World& w, UImanager& ui, Node* page, Cs_Shop* shop) {
    const Vec2 size{196, 200};
    // Protection tickets: 300, 100, 30, 5 (labels 0..3), then one for Sam.
    const int protect_products[4] = {20, 19, 18, 17};
    for (int i = 0; i < 4; ++i) {
        // The button passes this number, not a product index, while the amount shown comes from
        // the list above. For i = 0, n is 4 and the product 20, showing ×300. The meaning Cs_Shop
        // gives to n must match that list.
        const int n = 4 - i;  // Btn_Buy_Protect_Ticket4 .. 1
        Tile t = tile(w, page, "Btn_Buy_Protect_Ticket" + std::to_string(n), {-440 + float(i) * 220, 110}, "icon/protect_ticket",
                      1.0f, ui::text(w, "G_Shop_Protect"), amount_of(kProducts[size_t(protect_products[i])].protect),
                      [n] { Cs_Shop::Btn_Buy_Protect_Ticket(n); }, size);
        ui.arr_lbPrice_Ticket[size_t(i)] = t.price;
    }
    // The fifth place of the line (-440 + 4 * 220 = 440). It does not go through tile() because
    // its button shows a fixed number of Sam with an icon instead of a store price.
    auto* sam_tile = ui::sprite(w, page, "Btn_Buy_Protect_Ticket0", ui::sized("ui/card", size), {440, 110}, {}, 2);
    ui::sprite(w, sam_tile, "Picture", "icon/protect_ticket", {0, 48}, {}, 3);
    ui::label(w, sam_tile, "lbCaption", ui::text(w, "G_Shop_Protect"), {0, 6}, {.size = 20, .color = kInk, .max_width = 176, .outline = 0}, 3);
    ui::label(w, sam_tile, "lbAmount", amount_of(1), {0, -28}, {.size = 24, .color = {0.85f, 0.2f, 0.25f, 1}, .max_width = 176, .outline = 0}, 3);
    ui::button(w, sam_tile, "btn_buy", "ui/button_blue@156x50", {0, -68}, [shop] { shop->Btn_Buy_Protect_Ticket0(); },
               {.caption = std::to_string(Cs_Shop::kProtectTicketSam), .caption_size = 24, .icon = "icon/sam", .icon_scale = 0.5f}, 4);
    // Dungeon tickets: 300, 100, 30, 10 (labels 4..7).
    const int ticket_products[4] = {22, 21, 10, 9};
    for (int i = 0; i < 4; ++i) {
        // These numbers run from 3 down to 0, one lower than for protection tickets: i = 0 gives n
        // = 3 and product 22 (×300), i = 3 gives n = 0 and product 9 (×10).
        const int n = 3 - i;  // Btn_Buy_Dungeon_Ticket3 .. 0
        Tile t = tile(w, page, "Btn_Buy_Dungeon_Ticket" + std::to_string(n), {-330 + float(i) * 220, -115}, "icon/ticket", 1.0f,
                      ui::text(w, "UI_Dungeon_Ticket"), amount_of(kProducts[size_t(ticket_products[i])].tickets),
                      [n] { Cs_Shop::Btn_Buy_Dungeon_Ticket(n); }, size);
        ui.arr_lbPrice_Ticket[size_t(4 + i)] = t.price;
    }
}

// Builds the popup, then tabs and empty pages in one loop, then the contents of the pages, and
// last hands the Cs_Shop to the panel. The page builders need the handles that the loop stores.
void build_shop_panel(World& w, UImanager& ui) {
    UImanager* u = &ui;
    auto* p = ui::popup(w, nullptr, "AdPanel", kShopDepth,
                        {.size = {1180, 640},
                         .title = ui::text(w, "G_Shop_Title"),
                         .close = [u] { u->btn_Exit(false); },
                         .role = {.raises = ButtonBar::Main, .refresh = [u] { u->Update_Store_Panel_Label(); }}});
    // Owned here until attach() takes it over. The plain pointer stays good across the move, since
    // only ownership passes, so the buttons' actions can keep it.
    auto shop_owned = std::make_unique<Cs_Shop>();
    Cs_Shop* shop = shop_owned.get();
    // The position in this table is the index used for the highlight, the page and the builder
    // calls below: 0 Sam, 1 upgrades, 2 packages, 3 tickets.
    const char* tabs[4][2] = {{"btn_store_sansam", "UI_Store_Tab_Sam"},
                              {"btn_store_upgrade", "UI_Store_Tab_Upgrade"},
                              {"btn_store_package", "UI_Store_Tab_Package"},
                              {"btn_store_ticket", "UI_Store_Tab_Ticket"}};
    for (size_t i = 0; i < 4; ++i) {
        // Btn_Tap is given the button's name, not its index, so renaming a tab here also affects
        // what it has to recognise. The action keeps its own copy of the text.
        const std::string name = tabs[i][0];
        auto* b = ui::button(w, p, name, "ui/button_grey@230x64", {-375 + float(i) * 250, 225},
                             [shop, name] { shop->Btn_Tap(name); },
                             {.caption = ui::text(w, tabs[i][1]), .caption_size = 24}, 3);
        auto* sel = ui::sprite(w, b, "Select", "ui/button_orange@230x64", {0, 0}, {}, 4);
        sel->set_active(i == 0);
        // The highlight covers the whole button at depth 4, so the caption is lifted to 6 to stay
        // readable on the selected tab.
        if (Label* l = b->find_as<Label>("Label")) l->depth = 6;
        shop->sprSelect_Btn[i] = sel;
        shop->goPanel[i] = page_of(w, p, int(i));
    }
    build_sam_page(w, ui, shop->goPanel[0].resolve(), shop);
    build_upgrade_page(w, ui, shop->goPanel[1].resolve());
    build_package_page(w, ui, shop->goPanel[2].resolve());
    build_ticket_page(w, ui, shop->goPanel[3].resolve(), shop);
    // By now the tab highlights, the pages and the no-advertisements handles of the Cs_Shop are
    // all filled in.
    p->attach(std::move(shop_owned));
    ui.AdPanel = p;
}

// A store notice: the package's picture, what it holds, buy and "not today".
Node* build_notice(World& w, UImanager& ui, const char* name, const char* title, const char* picture, const char* info,
                   const char* buy_name, void (UImanager::*buy)(std::string_view)) {
    // One builder serves all three notices; they differ in texts, picture and the method that
    // buys. Closing goes through btn_Exit(false), the same call notice_bought makes after a
    // purchase from a notice.
    UImanager* u = &ui;
    auto* p = ui::popup(w, nullptr, name, kNoticeDepth,
                        {.size = {760, 520}, .title = ui::text(w, title), .close = [u] { u->btn_Exit(false); }});
    ui::sprite(w, p, "ui_shine", "ui/coin_burst", {-200, 40}, {}, 1)->set_scale(2.4f);
    ui::sprite(w, p, "Picture", picture, {-200, 40}, {220, 160}, 2);
    ui::label(w, p, "lbInfo", ui::text(w, info), {130, 50}, {.size = 22, .color = kInk, .max_width = 380, .outline = 0}, 2);
    // An owned copy, captured by the action: the buy method takes a string_view, and the text
    // behind it must last through the call.
    const std::string bn = buy_name;
    ui::button(w, p, bn, "ui/button_green@260x76", {130, -120}, [u, buy, bn] { (u->*buy)(bn); },
               {.caption = ui::text(w, "G_Store_Btn_Buy"), .caption_size = 28}, 3);
    // Made without an action, because the action needs the tick, which is created below as a child
    // of this button. The spaces before the caption make room for the check box.
    auto* hide = ui::button(w, p, "btn_Hide_InApp_Notice", "ui/button_grey@300x56", {-200, -170}, nullptr,
                            {.caption = "    " + ui::text(w, "G_Shop_Not_Today"), .caption_size = 20}, 3);
    auto* box = ui::sprite(w, hide, "CheckBox", "ui/white@30x30", {-125, 0}, {}, 4);
    box->color = {1, 1, 1, 0.9f};
    auto* tick = ui::sprite(w, box, "sprCheck", "icon/check", {0, 0}, {}, 5);
    tick->set_scale(0.5f);
    tick->set_active(false);
    // The tick is passed along so that the one shared method works on the check box of the notice
    // that was tapped.
    hide->on_click = [u, tick] { u->btn_Hide_InApp_Notice(tick); };
    return p;
}

void build_buttons(World& w, UImanager& ui) {
    UImanager* u = &ui;
    // Without a top bar no shop buttons are made, but the panel and the notices are still built.
    Node* bar = w.find("TopBar");
    if (!bar) return;
    ui::button(w, bar, "btn_Ad", "ui/button_orange@180x60", {262, 322}, [u] { u->btn_Ad(); },
               {.caption = ui::text(w, "G_Shop_Title"), .caption_size = 20, .icon = "icon/store", .icon_scale = 0.5f}, 2);
    // The "+" hangs on the bar, not on the plate, and takes its place from the plate: 95 to the
    // right at the same height. Without a plate it is left out.
    if (Node* plate = bar->find("SamPlate"))
        ui::button(w, bar, "btn_Plus_Sam", "icon/plus", {plate->position.x + 95, plate->position.y}, [u] { u->Btn_Plus_Sam(); }, {}, 3)
            ->set_scale(0.75f);
}

}  // namespace

// The entry point for a scene with a store; b.ui must be set. It has to run before
// restore_store_covers, because show() silently skips a handle that does not resolve, and a bought
// package would then stay uncovered.
void build_shop_nodes(SceneBuild& b) {
    World& w = b.world;
    UImanager& ui = *b.ui;
    build_buttons(w, ui);
    build_shop_panel(w, ui);
    ui.InApp_Notice_Panel = build_notice(w, ui, "InApp_Notice_Panel", "G_Shop_Starter", "package1", "G_Shop_Starter_Info",
                                         "buy_InApp_InNotice", &UImanager::Buy_Starter_Package_InNotice);
    ui.InApp_Notice_Panel_2 = build_notice(w, ui, "InApp_Notice_Panel_2", "G_Shop_Set2", "package2", "G_Shop_Set2_Info",
                                           "buy_InApp_InNotice_2", &UImanager::Buy_Set_Package_InNotice);
    // Built whatever event_mode is, unlike the featured tile, whose look depends on it.
    ui.InApp_Event_Notice_Panel = build_notice(w, ui, "InApp_Event_Notice_Panel", "G_Shop_Event_Pack", "package_event",
                                               "G_Shop_Event_Pack_Info", "btn_buy_event_InNotice",
                                               &UImanager::Buy_Event_Package_InNotice);
}

}  // namespace tr
