// The item-card screen's nodes: the button on the bottom bar, the card panel with its
// totals, draw buttons and scrolled list, the help panel, the box panel and the
// first-reward panel; and the wiring to the card model, the videos and the start.
#include <memory>
#include <string>

#include "core/game_events.h"
#include "core/game_session.h"
#include "core/save_rules.h"
#include "core/scene_module.h"
#include "core/ui_manager.h"
#include "growth/inventory_screen.h"
#include "ui/scroll_bar.h"
#include "ui/layout.h"
#include "ui/panel_role.h"
#include "ui/ui_factory.h"

namespace tr {
namespace {

using namespace game_layout;
namespace is = inventory_screen;
namespace ii = inventory_items;

// The help, box and first-reward popups have higher depths than the card panel at 42, so each of
// them stands in front of the list it was opened from. Keep this order when a popup is added.
constexpr int kPanelDepth = 42, kInfoDepth = 52, kBoxDepth = 54, kFirstRewardDepth = 56;
constexpr Vec2 kListAt{205, -52};
constexpr Color kInk{0.36f, 0.25f, 0.18f, 1};
constexpr Color kGold{1, 0.86f, 0.45f, 1};

// open_box writes both keys as text: the wait as the digits of a packed date, the box as card ids
// joined by commas, negative ids included. A change to either format has to fit the rules here.
constexpr SaveKeyRule kScreenRules[] = {
    {is::kAdDelayKey, SavedAs::Text, 0, 24, 0},
    {is::kBoxKey, SavedAs::Text, 0, 64, 0},
};

// One card of the list: the class frame (the button), the axe picture, the level,
// the state veil and the first-reward badge.
Node* build_card(World& w, Node* content, int slot) {
    // A slot's place is fixed: the column is the remainder and the row the quotient by kColumns,
    // counted from the top left corner of the view, with the centre half a cell in. Slot 0 sits in
    // the corner and slot kColumns directly below it. Sorting never moves these nodes; bind_views
    // gives them other cards instead.
    const int col = slot % is::kColumns, row = slot / is::kColumns;
    const Vec2 at{-is::kListView.x / 2 + is::kCell.x / 2 + float(col) * is::kCell.x,
                  is::kListView.y / 2 - is::kCell.y / 2 - float(row) * is::kCell.y};
    // Slot 0 starts as card -5 and slot 171 as card 166. This holds only until the first Set,
    // which renames the node and changes its picture to the card bound to the slot.
    const int id = slot + ii::kFirstId;
    auto* card = ui::button(w, content, "InvCard" + std::to_string(id), "Inventory_Class_None", at, nullptr, {}, 3);
    auto view = std::make_unique<Cs_InventoryItem>();
    // The plain pointer is taken before the view is moved into the card node below. The click
    // handler may keep it because the view is then attached to the same node that holds the
    // handler.
    Cs_InventoryItem* v = view.get();
    v->slot = slot;
    v->Sprite_BGImg = card;
    auto* img = ui::sprite(w, card, "Sprite_ItmeImg", "item" + std::to_string(id), {0, 8}, {}, 4);
    img->set_scale(0.43f);
    v->Sprite_ItmeImg = img;
    v->Sprite_State = ui::sprite(w, card, "Sprite_State", "Inventory_Inactive", {0, 0}, {}, 5);
    v->Label_Lv = ui::label(w, card, "Label_Lv", "+0", {0, -45}, {.size = 20, .outline = 2.5f, .box = {80, 24}, .min_size = 9}, 7);
    auto* badge = ui::sprite(w, card, "goSignal", "ui/badge", {38, 47}, {}, 8);
    badge->set_scale(0.7f);
    // Hidden until Set_Reward finds an owned card whose first reward still waits.
    badge->set_active(false);
    v->goSignal = badge;
    card->on_click = [v] { v->OnClick(); };
    card->attach(std::move(view));
    return card;
}

// The left column: the four totals, the selected card's passive and the draws.
void build_totals(World& w, Panel* p, Cs_InventoryUI& c) {
    ui::sprite(w, p, "TotalsBack", "ui/panel_dark@370x520", {-395, -22}, {}, 1);
    ui::label(w, p, "lbPassiveTitle", ui::text(w, "Inventory_Passive_Title"), {-395, 210},
              {.size = 24, .color = kGold, .box = {340, 34}, .min_size = 12}, 2);
    // The order is C, B, A, S: fever, muscle, helper, Auto. Update_Passive_Percent fills
    // Label_Passive by the same index, so rows, icons and its array of totals must be reordered
    // together.
    const char* icons[4] = {"BBong_Time_Up", "Muscle_Up", "Helper_Time_Up", "Auto_Time_Up"};
    const char* keys[4] = {"Inventory_Passive_BBong", "Inventory_Passive_Muscle", "Inventory_Passive_Helper",
                           "Inventory_Passive_Auto"};
    for (int i = 0; i < 4; ++i) {
        // Rows go down in steps of 50 from 166, so the four stand at 166, 116, 66 and 16, above
        // the selected card's box at -50.
        const float y = 166.f - float(i) * 50.f;
        ui::sprite(w, p, std::string("PassiveIcon") + std::to_string(i), icons[i], {-545, y}, {}, 2)->set_scale(0.62f);
        ui::label(w, p, std::string("lbPassiveName") + std::to_string(i), ui::text(w, keys[i]), {-508, y},
                  {.size = 20, .align = TextAlign::Left, .box = {170, 30}, .min_size = 10}, 2);
        c.Label_Passive[size_t(i)] =
            ui::label(w, p, "Label_Passive" + std::to_string(i), "+0.00''", {-270, y},
                      {.size = 22, .color = {0.6f, 1, 0.5f, 1}, .box = {104, 30}, .min_size = 11}, 2);
    }
    // The selected card's own passive.
    ui::sprite(w, p, "CurPassiveBack", "ui/card@340x74", {-395, -50}, {}, 2);
    ui::label(w, p, "lbCurPassiveTitle", ui::text(w, "Inventory_Selected"), {-395, -28},
              {.size = 18, .color = kInk, .outline = 0, .box = {320, 24}, .min_size = 9}, 3);
    auto* cur = ui::sprite(w, p, "Sprite_CurPassive", "BBong_Time_Up", {-450, -60}, {}, 3);
    cur->set_scale(0.5f);
    // Update_CurItem_Passive switches it on with the first selection. Until then the label beside
    // it shows a plain dash.
    cur->set_active(false);  // until a card is chosen
    c.Sprite_CurPassive = cur;
    c.Label_CurPassive = ui::label(w, p, "Label_CurPassive", "-", {-370, -60},
                                   {.size = 24, .color = kInk, .outline = 0, .box = {160, 30}, .min_size = 12}, 3);

    // Click handlers run long after this function has returned, so they capture these pointers by
    // value and not the reference parameters.
    Cs_InventoryUI* self = &c;
    World* wp = &w;
    // Makes one paid draw button with its price beside it. The lambda itself may capture by
    // reference because it is only called within this function; the click handler it installs
    // copies what it needs.
    auto draw = [&](const char* name, const char* key, float y, const char* price) {
        auto* b = ui::button(w, p, name, "ui/button_green@220x56", {-450, y}, nullptr,
                             {.caption = ui::text(w, key), .caption_size = 22}, 3);
        // Set after creation because the handler passes the button itself, which does not exist
        // yet while the factory call is being made.
        b->on_click = [self, b] { self->Btn_Get(b); };
        if (price) {
            ui::sprite(w, p, std::string(name) + "_Sam", "icon/sam", {-305, y}, {}, 3)->set_scale(0.55f);
            ui::label(w, p, std::string(name) + "_Price", price, {-250, y},
                      {.size = 26, .color = kGold, .box = {70, 36}, .min_size = 12}, 3);
        }
        return b;
    };
    // Btn_Get tells the two draws apart by these node names, so renaming a button here makes its
    // press do nothing. The prices here are only display text; the amount charged comes from
    // kPriceOne and kPriceTen and has to be changed along with them.
    draw("Btn_Drawing_x1", "Inventory_Draw_1", -122, "30");
    draw("Btn_Drawing_x10", "Inventory_Draw_10", -184, "250");
    // The press only asks for a video. The box opens later, when ad_watched arrives with
    // inv_get_item and runs Get_Item_Ads, so a video that is not finished draws nothing and starts
    // no wait.
    auto* ad = ui::button(w, p, "Btn_Drawing_Ads", "ui/button_blue@330x56", {-395, -248},
                          [wp] { game_events(*wp).ad_requested.emit("Btn_Drawing_Ads", -1); },
                          {.caption = ui::text(w, "Inventory_Draw_Ad"), .caption_size = 22, .icon = "icon/ad", .icon_scale = 0.6f}, 3);
    c.goBtnAds = ad;
    // As a child of the video button this badge disappears with it during the wait. Its twin on
    // the bottom bar has no such parent and is switched separately by Set_Signal.
    auto* badge = ui::sprite(w, ad, "goSignal", "ui/badge", {150, 24}, {}, 6);
    badge->set_active(false);
    c.goSignal = badge;
    // While the wait runs, a cover takes the touches and shows the time left.
    auto* cover = ui::button(w, p, "goColliderAds", "ui/button_grey@330x56", {-395, -248}, nullptr, {}, 7);
    // Same place and size as the video button but at depth 7 against 3, and without a click
    // handler, so a press during the wait lands here and has no effect.
    cover->color = {1, 1, 1, 0.92f};
    ui::sprite(w, cover, "Clock", "icon/clock", {-120, 0}, {}, 8)->set_scale(0.55f);
    cover->set_active(false);
    c.goColliderAds = cover;
    auto* count = ui::label(w, cover, "Label_Count_Ads", "30:00", {20, 1}, {.size = 28, .box = {150, 40}}, 8);
    c.Label_Count_Ads = count;
}

void build_list(World& w, Panel* p, Cs_InventoryUI& c) {
    Cs_InventoryUI* self = &c;
    ui::button(w, p, "Btn_All", "ui/button_blue@150x54", {-90, 220}, [self] { self->Btn_All(); },
               {.caption = ui::text(w, "Inventory_All"), .caption_size = 22}, 3);
    auto* sort = ui::button(w, p, "Btn_Sort", "ui/button_orange@150x54", {75, 220}, [self] { self->Btn_Sort(); },
                            {.caption = ui::text(w, "Inventory_Sort_Index"), .caption_size = 22}, 3);
    // The caption is found by its node name so that Set_Sort_Label can change it to the order the
    // next press applies.
    c.Label_Sort = static_cast<Label*>(sort->find_descendant("Label"));
    ui::button(w, p, "Btn_Info", "icon/info", {540, 220}, [self] { self->Btn_Info(); }, {}, 3);
    ui::sprite(w, p, "ListBack", ui::sized("ui/panel_dark", {is::kListView.x + 16, is::kListView.y + 12}), kListAt, {}, 1);
    auto* view = w.create<ScrollView>("ScrollView", p);
    view->set_position(kListAt.x, kListAt.y);
    view->view_size = is::kListView;
    view->horizontal = false;
    view->vertical = true;
    // One scroll step is one row of cards.
    view->scroll_step = is::kCell.y;
    view->depth = 2;
    Node* content = w.create("CardList", view);
    // Every card view is created once, here, and reused for each order. The index in lstItem must
    // equal the slot, since bind_views puts the k-th card of the shown list into the k-th view and
    // relies on the slot's position for the layout.
    for (int slot = 0; slot < ii::kCardCount; ++slot) c.lstItem.push_back(build_card(w, content, slot));
    add_scroll_bar(w, *view);
    // Views outside the visible area are switched off, so each scroll movement has to decide again
    // which ones are on.
    view->on_moved = [self] { self->cull_views(); };
    c.ScrollView = view;
}

void build_panel(World& w, UImanager& ui, Cs_InventoryUI& c) {
    UImanager* u = &ui;
    auto* p = ui::popup(w, nullptr, "goPnInventory", kPanelDepth,
                        {.size = {1200, 620}, .title = ui::text(w, "UI_Inventory"), .close = [u] { u->btn_Exit(false); },
                         });
    c.goPnInventory = p;
    build_totals(w, p, c);
    build_list(w, p, c);
}

void build_info_panel(World& w, UImanager& ui, Cs_InventoryUI& c) {
    UImanager* u = &ui;
    auto* p = ui::popup(w, nullptr, "goPnInventoryInfo", kInfoDepth,
                        {.size = {760, 520}, .title = ui::text(w, "Inventory_Info_Title"), .close = [u] { u->btn_Exit(false); }});
    ui::label(w, p, "lbInventoryInfo", ui::text(w, "Inventory_Info_Text"), {-340, 20},
              ui::fitted({.size = 22, .align = TextAlign::Left, .color = kInk, .outline = 0, .min_size = 11}, {680, 380}, true), 2);
    // The same exit as the panel's close button, and also the panel's default button.
    p->default_button = ui::button(w, p, "btn_Ok", "ui/button_green@200x64", {0, -205}, [u] { u->btn_Exit(false); },
                                   {.caption = ui::text(w, "UI_Ok")}, 2);
    c.goPnInventoryInfo = p;
}

void build_box_panel(World& w, Cs_InventoryUI& c) {
    Cs_InventoryUI* self = &c;
    // The box is granted from on_close, so the cards arrive whichever way the panel is closed. No
    // close handler is passed here, unlike the other popups; the player's way out is Btn_Close,
    // which works only after the cards are shown.
    auto* p = ui::popup(w, nullptr, "goPnInventoryReward", kBoxDepth,
                        {.size = {860, 640}, .title = ui::text(w, "Inventory_Box_Title"),
                         .role = {.on_close = [self] { self->BtnClose_Box_Closed(); }, .holds_popups = true}});
    auto* glow = ui::sprite(w, p, "goEffectBG", "Inventory_Box_Glow", {0, 160}, {}, 1);
    glow->set_scale(0.8f);
    glow->set_active(false);
    c.goEffectBG = glow;
    c.SprBox = ui::sprite(w, p, "SprBox", "Box2", {0, 150}, {}, 2);
    auto* rays = ui::sprite(w, p, "goEffect", "Inventory_Box_Light", {0, 170}, {}, 1);
    rays->set_active(false);
    c.goEffect = rays;
    auto* lock = ui::sprite(w, p, "tfLock", "Inventory_Lock", {0, 120}, {}, 4);
    lock->pivot = {0.5f, 0.85f};  // it swings from its shackle
    c.tfLock = lock;
    auto* grid = w.create<Grid>("Grid_Reward", p);
    grid->cell = {128, 140};
    // Five per line, so a draw of ten fills two lines and a single card takes the first cell.
    grid->per_line = 5;
    grid->horizontal = true;
    grid->set_position(-256, -15);
    c.Grid_Reward = grid;
    // A fixed pool of views: Open_Box fills as many as there are drawn cards and hides the rest.
    // kBoxViews therefore limits the size of a draw, and parse_box refuses a saved box that is
    // longer.
    for (int i = 0; i < is::kBoxViews; ++i) {
        auto* frame = ui::sprite(w, grid, "InvBoxCard" + std::to_string(i), "Inventory_Class_C", {}, {}, 5);
        frame->set_scale(1.05f);
        auto view = std::make_unique<Cs_InventoryRewardInfo>();
        view->Sprite_BGImg = frame;
        auto* img = ui::sprite(w, frame, "Sprite_Item", "item1", {0, 4}, {}, 6);
        img->set_scale(0.46f);
        view->Sprite_Item = img;
        frame->attach(std::move(view));
        frame->set_active(false);
        c.lstReward.push_back(frame);
    }
    grid->reposition();
    auto* close = ui::button(w, p, "Btn_Close", "ui/button_green@240x70", {0, -270}, [self] { self->BtnClose(); },
                             {.caption = ui::text(w, "UI_Collect")}, 6);
    p->default_button = close;
    c.Btn_Close = close;
    c.goPnInventoryReward = p;
}

void build_first_reward_panel(World& w, Cs_InventoryUI& c) {
    Cs_InventoryUI* self = &c;
    // The close button and the green button both take the single reward. Closing by another route
    // reaches on_close, which pays it too. pay_first_reward checks the card's flag, so these paths
    // together still pay once.
    auto* p = ui::popup(w, nullptr, "goPnInventoryFirstReward", kFirstRewardDepth,
                        {.size = {640, 480}, .title = ui::text(w, "Inventory_First_Title"),
                         .close = [self] { self->BtnClose_FirstReward(false); },
                         .role = {.on_close = [self] { self->BtnClose_FirstReward_Closed(); }, .holds_popups = true}});
    ui::sprite(w, p, "Shine", "ui/coin_burst", {0, 100}, {}, 1)->set_scale(1.6f);
    auto* frame = ui::sprite(w, p, "sprFirstRewardFrame", "Inventory_Class_C", {0, 100}, {}, 2);
    frame->set_scale(1.2f);
    c.sprFirstRewardFrame = frame;
    auto* img = ui::sprite(w, frame, "sprFirstRewardItem", "item1", {0, 4}, {}, 3);
    img->set_scale(0.46f);
    c.sprFirstRewardItem = img;
    ui::label(w, p, "lbFirstRewardInfo", ui::text(w, "Inventory_First_Info"), {0, -40},
              ui::fitted({.size = 24, .color = kInk, .outline = 0, .min_size = 12}, {560, 90}, true), 2);
    auto* just = ui::button(w, p, "Btn_First_Reward", "ui/button_green@250x76", {-140, -160},
                            [self] { self->BtnClose_FirstReward(false); },
                            {.caption = ui::text(w, "Inventory_First_Collect"), .caption_size = 24, .icon = "icon/sam",
                             .icon_scale = 0.6f}, 3);
    p->default_button = just;
    // Only asks for the video; the panel stays open and First_Reward_Watched pays and closes it
    // afterwards.
    ui::button(w, p, "Btn_First_Reward_Ads", "ui/button_blue@250x76", {140, -160},
               [self] { self->Btn_First_Reward_Ads(); },
               {.caption = ui::text(w, "Inventory_First_Double"), .caption_size = 24, .icon = "icon/ad", .icon_scale = 0.6f}, 3);
    c.goPnInventoryFirstReward = p;
}

void build_button(World& w, UImanager& ui, Cs_InventoryUI& c) {
    Node* bar = ui.PnButtons.resolve();
    if (!bar) return;
    Cs_InventoryUI* self = &c;
    // Right of the bottom menu's fold arrow: it stays when the menu folds.
    auto* b = ui::button(w, bar, "btn_Inventory", "ui/button_blue@180x80", {440, kBottomBarY}, [self] { self->Btn_Inventory(); },
                         {.caption = ui::text(w, "Inventory_Button"), .caption_size = 24, .icon = "icon/inventory",
                          .icon_scale = 0.7f},
                         2);
    // Lit by Set_Signal together with the badge on the video button, so the player sees a free
    // draw without opening the panel.
    auto* badge = ui::sprite(w, b, "Inventory_Ad_Signal", "ui/badge", game_layout::kBottomBadge, {}, 10);
    badge->set_active(false);
    c.goSignalMenu = badge;
}

}  // namespace

void build_inventory_screen(SceneBuild& b) {
    // Registered before the test for a UI, so the rules for both keys exist even in a scene built
    // without one.
    add_save_key_rules(kScreenRules);
    if (!b.ui) return;
    // Cs_InventoryUI::Instance and wire_inventory_screen find the controller by this node name. It
    // is attached before the panels are built because their handlers capture its pointer and the
    // builders store their nodes in it.
    Node* holder = b.world.create("Cs_InventoryUI");
    Cs_InventoryUI* c = holder->attach(std::make_unique<Cs_InventoryUI>());
    build_panel(b.world, *b.ui, *c);
    build_info_panel(b.world, *b.ui, *c);
    build_box_panel(b.world, *c);
    build_first_reward_panel(b.world, *c);
    build_button(b.world, *b.ui, *c);
}

void wire_inventory_screen(SceneBuild& b) {
    World* w = &b.world;
    Node* holder = w->find("Cs_InventoryUI");
    Cs_InventoryUI* c = holder ? holder->get<Cs_InventoryUI>() : nullptr;
    // No controller exists when the scene was built without a UI; then nothing is connected.
    if (!c) return;
    GameEvents& ev = game_events(b.world);
    Connections& keep = module_connections(b.world, "inventory_screen");
    // Any change of the cards or of their order in the model reaches the screen through this one
    // connection, so code that alters cards does not call the views itself.
    if (Node* m = w->find("Cs_InventoryData"))
        if (auto* d = m->get<Cs_InventoryData>()) keep += d->view_changed.connect([c] { c->bind_views(); });
    // A box paid for before the game stopped is granted once the cards are loaded.
    keep += ev.first_frame.connect([c] { c->grant_pending(); });
    // The event reports every kind of watched video, so the two kinds that belong to this screen
    // are picked out by number and the others pass by.
    keep += ev.ad_watched.connect([c](int kind) {
        if (kind == int(AdReward::inv_get_item)) c->Get_Item_Ads();
        if (kind == int(AdReward::inv_first_reward)) c->First_Reward_Watched();
    });
}

}  // namespace tr
