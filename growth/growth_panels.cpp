// Layout of the growth screens and their wiring to the controller.
#include "growth/growth_panels.h"

#include <string>

#include "core/axe_wearing.h"
#include "core/floating_numbers.h"
#include "core/player.h"
#include "core/scene_module.h"
#include "core/ui_manager.h"
#include "engine/util/number_format.h"
#include "growth/axe_list.h"
#include "ui/scroll_bar.h"
#include "ui/cs_scrollview_helper.h"
#include "ui/layout.h"
#include "ui/price_look.h"
#include "ui/ui_factory.h"

namespace tr {
namespace {

using game_layout::kBottomBarY;
using game_layout::kBottomSlotX;
using game_layout::kBottomBadge;

// Depths of the growth panels among the scene's pop-ups (the reward panels sit at 44).
constexpr int kStoreDepth = 40;
// Higher depth draws on top: the wear popup covers the store and upgrade panels at 40 but stays
// under the reward panels. The event-axe panel at 48 lies over all of these, the rising price at
// 45 included.
constexpr int kWearDepth = 43;
constexpr int kGetAxeDepth = 48;
constexpr int kPriceEffectDepth = 45;  // over the axe reward panel the purchase opens

constexpr Color kInk{0.36f, 0.25f, 0.18f, 1};     // text on the parchment panels
constexpr Color kSoftInk{0.52f, 0.40f, 0.30f, 1};

// Shared by the grid's cell, the grid's start offset and the scroll helper's ItemSize, which have
// to agree. The cards are drawn 140 wide, so a step of 150 leaves a gap of 10 between them.
constexpr float kEntryWidth = 150;  // one axe of the list
constexpr Vec2 kListView{1000, 300};

// Shared click handler of the wear buttons in the list. It gets no axe id; an entry's id is
// carried by its node names instead. The marks are refreshed after btn_wear so that they reflect
// the axe worn after the press, and the refresh also runs when there is no player.
void wear_pressed(UImanager* u) {
    if (Player* p = Player::Instance) btn_wear(*p);
    axe_list::refresh_worn_marks(*u);
}

// --- Bottom bar ---------------------------------------------------------------------------

void build_bottom_buttons(World& w, UImanager& ui) {
    Node* bar = ui.PnButtons.resolve();
    UImanager* u = &ui;
    struct Slot {
        const char* name;
        const char* icon;
        const char* caption;
        size_t badge;
        std::function<void()> click;
    };
    const Slot slots[2] = {
        {"btn_Item", "icon/upgrade", "UI_Upgrade", 1, [u] { u->btn_Item(); }},
        {"btn_Store", "icon/axe", "UI_Axes", 0, [u] { u->btn_Store(); }},
    };
    for (size_t i = 0; i < 2; ++i) {
        const Slot& s = slots[i];
        ui::button(w, bar, s.name, "ui/button_orange@184x76", {kBottomSlotX[i], kBottomBarY}, s.click,
                   {.caption = ui::text(w, s.caption), .caption_size = 24, .icon = s.icon, .icon_scale = 0.75f}, 2);
        // The badges exist already and are only moved here, onto the corner of their button. A
        // badge that does not resolve is skipped and its button still works.
        if (Node* badge = ui.Signal[s.badge].resolve()) badge->set_position(kBottomSlotX[i] + kBottomBadge.x, kBottomBarY + kBottomBadge.y);
    }
}

// --- Upgrade panel --------------------------------------------------------------------------

struct StatRow {
    const char* icon;
    const char* title;
    const char* button;  // named after the purchase it runs
    const char* level_label;
    const char* price_label;
    // Pointers to UImanager members let build_stat_row fill the right label fields and call the
    // right purchase for each row without a branch per stat.
    Handle<Label> UImanager::*level;
    Handle<Label> UImanager::*price;
    void (UImanager::*buy)();
};

// The row order is a contract: the same index picks the cost in stat_price and the slot in the two
// goPassive collider arrays. Moving a row here means moving its case there too.
constexpr StatRow kStatRows[4] = {
    {"icon/critical", "UI_Critical", "btn_CreticalUp", "critical_up_label", "lbCost_Critical",
     &UImanager::critical_up_label, &UImanager::lbCost_Critical, &UImanager::btn_CreticalUp},
    {"icon/muscle", "UI_Muscle", "btn_MusCleUp", "muscle_up_label", "lbCost_Muscle", &UImanager::muscle_up_label,
     &UImanager::lbCost_Muscle, &UImanager::btn_MusCleUp},
    {"icon/speed", "UI_Attack_Speed", "btn_attack_speed_up", "attack_speed_up_label", "lbCost_Asu",
     &UImanager::attack_speed_up_label, &UImanager::lbCost_Asu, &UImanager::btn_attack_speed_up},
    {"icon/clock", "UI_Helper_Time", "btn_HelperTimeUp", "helper_time_up_label", "lbCost_Htu",
     &UImanager::helper_time_up_label, &UImanager::lbCost_Htu, &UImanager::btn_HelperTimeUp},
};

// The wood the next level of stat row i costs.
int64_t stat_price(const UImanager& u, size_t i) {
    // The costs are read at the moment of the call, so a caller that keeps only the index sees the
    // current price. Row 3 is handled by default, as is any index beyond it.
    switch (i) {
        case 0: return u.critical_cost;
        case 1: return u.muscle_cost;
        case 2: return u.asu_cost;
        default: return u.htu_cost;
    }
}

void build_stat_row(World& w, UImanager& ui, Node* panel, size_t i) {
    const StatRow& r = kStatRows[i];
    UImanager* u = &ui;
    // The rows land at 165, 55, -55 and -165, centred on the panel. Cards 100 high on a step of
    // 110 leave a gap of 10.
    const float y = 165 - float(i) * 110;
    Node* row = w.create("StatRow" + std::to_string(i), panel);
    row->set_position(0, y);

    ui::sprite(w, row, "Back", "ui/card@820x100", {0, 0}, {}, 1);
    ui::sprite(w, row, "IconBack", "ui/frame@76x76", {-355, 0}, {}, 2);
    ui::sprite(w, row, "Icon", r.icon, {-355, 0}, {}, 3);
    ui::label(w, row, "Title", ui::text(w, r.title), {-300, 19},
              {.size = 28, .align = TextAlign::Left, .color = kInk, .outline = 0, .box = {430, 40}}, 3);
    ui.*r.level = ui::label(w, row, r.level_label, "", {-300, -20},
                            {.size = 23, .align = TextAlign::Left, .color = kSoftInk, .outline = 0, .box = {430, 34}}, 3);

    // The closure copies the member pointer and the controller pointer, so it holds no reference
    // to this function's locals. The caption "500" is a placeholder that makes the button create
    // the label taken over below.
    auto* buy = ui::button(w, row, r.button, "ui/button_green@250x74", {265, 0}, [u, f = r.buy] { (u->*f)(); },
                           {.caption = "500", .caption_size = 26, .icon = "icon/wood", .icon_scale = 0.6f}, 3);
    // The button's own caption becomes the price label: it is renamed and its handle goes to the
    // controller. The rename has to come before show_affordability, which is given the new name.
    // If no "Label" is found, the controller's price field stays unset.
    if (Label* price = buy->find_as<Label>("Label")) {
        price->set_name(r.price_label);
        ui.*r.price = price;
    }
    // The test compares live values each time it is called. Having exactly the price is enough
    // here: 500 wood against a cost of 500 passes.
    ui::show_affordability(buy, [u, i] { return u->iPoint >= stat_price(*u, i); }, r.price_label);

    // Covers of a capped stat: the whole row greys out and the button turns into "MAX".
    auto* row_cover = ui::button(w, row, "goPassive_Panel_Collider", "ui/white@820x100", {0, 0}, nullptr, {}, 6);
    // Layer 6 puts the tint over the row's contents and its buy button on layer 3; at 0.45 alpha
    // the texts stay readable through it.
    row_cover->color = {0.35f, 0.33f, 0.32f, 0.45f};
    row_cover->set_active(false);
    auto* btn_cover = ui::button(w, row, "goPassive_Btn_Collider", "ui/button_grey@250x74", {265, 0}, nullptr,
                                 {.caption = "MAX", .caption_size = 30}, 7);
    btn_cover->set_active(false);
    // Both covers start hidden and are stored under the row's index. They are separate nodes, so a
    // capped stat needs both switched on, and clearing that state needs both switched off.
    ui.goPassive_Panel_Collider[i] = row_cover;
    ui.goPassive_Btn_Collider[i] = btn_cover;
}

void build_upgrade_panel(World& w, UImanager& ui) {
    UImanager* u = &ui;
    auto* p = ui::popup(w, nullptr, "ItemPanel", kStoreDepth,
                        {.size = {900, 560},
                         .title = ui::text(w, "UI_Upgrade"),
                         .close = [u] { u->btn_Exit(false); },
                         .role = {.raises = ButtonBar::Main, .refresh = [u] { u->Update_Passive_Panel_Label(); }}});
    // The rows are children of the popup, so they take its coordinates and are shown and hidden
    // with it.
    for (size_t i = 0; i < 4; ++i) build_stat_row(w, ui, p, i);
    ui.ItemPanel = p;
}

// --- Axe list entries -------------------------------------------------------------------------

// One entry of the list; `event` is set for the entries of the event axes, whose
// button both buys (while the event runs) and wears.
Node* make_entry(World& w, UImanager* u, Node* parent, const axe_list::EventAxe* event) {
    // The entry is built with generic names ("list_item_weapon", "Img", "btn_wear") that
    // name_entry later looks up and replaces with names carrying the axe id.
    Node* e = w.create("list_item_weapon", parent);
    ui::sprite(w, e, "Back", "ui/card@140x284", {0, 0}, {}, 1);
    auto* glow = ui::sprite(w, e, "Gradient", "ui/white@128x272", {0, 0}, {}, 2);
    glow->color = {1.0f, 0.82f, 0.36f, 0.30f};
    glow->set_active(false);
    auto* img = ui::sprite(w, e, "Img", "item1", {0, 46}, {}, 3);
    img->set_scale(0.64f);
    ui::label(w, e, "Name", "", {0, -58}, {.size = 16, .color = kInk, .max_width = 132, .outline = 0, .box = {132, 44}}, 4);

    if (!event) {
        Node* price = w.create("lbPrice", e);
        price->set_position(0, -110);
        ui::sprite(w, price, "Icon", "icon/wood", {-48, 0}, {}, 4)->set_scale(0.38f);
        ui::label(w, price, "Value", "", {-34, 0}, {.size = 16, .align = TextAlign::Left, .color = kSoftInk, .outline = 0, .box = {100, 26}, .min_size = 7}, 4);
        // The price and the wear button below share the same place at the card's foot. The price
        // starts hidden, so whatever shows it has to hide the button as well, or the two overlap.
        price->set_active(false);
        ui::button(w, e, "btn_wear", "ui/button_green@120x46", {0, -110}, [u] { wear_pressed(u); },
                   {.caption = ui::text(w, "UI_Wear"), .caption_size = 22}, 4);
        return e;
    }
    ui::label(w, e, event->info, ui::text(w, "UI_Event_Axe"), {0, 118},
              {.size = 17, .color = {0.55f, 0.25f, 0.75f, 1}, .max_width = 130, .outline = 0, .box = {130, 44}}, 4);
    // The store relabels the holder's caption; the touch goes to the wear button inside it.
    auto* holder = ui::sprite(w, e, event->button, "ui/button_purple@120x46", {0, -110}, {}, 4);
    ui::label(w, holder, "Label", ui::text(w, "UI_Wear"), {0, 2}, ui::fitted({.size = 22, .min_size = 10}, {108, 38}, true), 6);
    // The id goes into this button's name right away, unlike the ordinary entries, whose plain
    // "btn_wear" is renamed by name_entry. The layers stack holder 4, button 5, caption 6, and the
    // touch area is set to the holder's 120 x 46.
    auto* b = ui::button(w, holder, "btn_wear" + std::to_string(event->id), "", {0, 0}, [u] { wear_pressed(u); }, {}, 5);
    b->touch_size = {120, 46};
    return e;
}

// Turns a fresh entry into the one for an axe id: id 1 gives node "Item1", picture "item1" on
// "Img1", text key "Weapon_1" and button "btn_wear1". Call it once per entry: the lookups need the
// generic names, so a second call would change the node name and the text but miss the picture and
// the button.
void name_entry(World& w, Node* e, int id) {
    const std::string n = std::to_string(id);
    e->set_name("Item" + n);
    if (Sprite* img = e->find_as<Sprite>("Img")) {
        img->set_sprite("item" + n);
        img->set_name("Img" + n);
    }
    if (Label* name = e->find_as<Label>("Name")) name->set_text(ui::text(w, "Weapon_" + n));
    if (Node* b = e->find("btn_wear")) b->set_name("btn_wear" + n);
}

// --- Axe store ----------------------------------------------------------------------------------

void build_axe_list(World& w, UImanager& ui, Node* panel) {
    UImanager* u = &ui;
    ui::sprite(w, panel, "ListBack", "ui/panel_dark@1012x312", {0, 60}, {}, 1);
    auto* view = w.create<ScrollView>("AxeScroll", panel);
    view->set_position(0, 60);
    view->view_size = kListView;
    view->horizontal = true;
    view->vertical = false;
    view->depth = 2;
    auto* grid = w.create<Grid>("refreshAxeList2", view);
    grid->cell = {kEntryWidth, 0};
    grid->horizontal = true;
    // The grid starts at the centre of its first cell: -500 + 75 = -425, which puts that cell's
    // left edge on the view's left edge. The view shows 1000 / 150, a little over six and a half
    // entries.
    grid->set_position(-kListView.x / 2 + kEntryWidth / 2, 0);
    add_scroll_bar(w, *view);

    // The layout's own entries: the event axes, then the first axe.
    int count = 0;
    const axe_list::EventAxe* events = axe_list::event_axes(count);
    for (int i = 0; i < count; ++i) name_entry(w, make_entry(w, u, grid, &events[i]), events[i].id);
    name_entry(w, make_entry(w, u, grid, nullptr), 1);
    // Cells are laid out in child order, so this has to follow the creation of the entries.
    grid->reposition();

    ui.refreshAxeList2 = grid;
    ui.axe_scroll = view;
    // Factory for further ordinary entries. The result still has its generic names and needs
    // naming by the caller. The world is captured by reference and must outlive this function
    // object.
    ui.list_item_weapon = [&w, u](Node* parent) { return make_entry(w, u, parent, nullptr); };

    auto helper = std::make_unique<Cs_ScrollviewHelper>();
    helper->ItemSize = int(kEntryWidth);
    helper->Use_WrapContent = true;
    helper->minIndex = 0;
    // Indices are zero-based and inclusive: with 3 event axes and 20 ladder axes, for example,
    // they run from 0 to 22. The settings are made before attach, since the move leaves `helper`
    // empty.
    helper->maxIndex = count + UImanager::META_AXE_COUNT - 1;
    grid->attach(std::move(helper));

    auto arrow = [&](const char* name, const char* icon, float x, void (UImanager::*f)()) {
        auto* b = ui::button(w, panel, name, "ui/button_blue@64x120", {x, 60}, [u, f] { (u->*f)(); },
                             {.icon = icon, .icon_scale = 0.8f}, 3);
        // The touch area reaches 8 units past the picture at each side and 10 at top and bottom.
        // At x = 530 the picture spans 498 to 562, within the panel's half width of 570.
        b->touch_size = {80, 140};
    };
    // Beside the list, resting on the panel's face rather than across its border.
    arrow("btn_left", "icon/arrow_left", -530, &UImanager::btn_left);
    arrow("btn_right", "icon/arrow_right", 530, &UImanager::btn_right);
}

void build_next_axe_box(World& w, UImanager& ui, Node* panel) {
    UImanager* u = &ui;
    ui::sprite(w, panel, "NextAxeBack", "ui/card@620x128", {-170, -198}, {}, 1);
    ui::sprite(w, panel, "NextAxeIcon", "icon/axe", {-430, -198}, {}, 2);
    // Both labels start at -385 and are 515 wide, so they end at 130, just inside the card's right
    // edge at 140. The buy button begins at 170.
    ui.next_label_1 = ui::label(w, panel, "next_label_1", "", {-385, -176},
                                {.size = 28, .align = TextAlign::Left, .color = kInk, .outline = 0, .box = {515, 40}}, 2);
    ui.next_label_2 = ui::label(w, panel, "next_label_2", "", {-385, -220},
                                {.size = 26, .align = TextAlign::Left, .color = kSoftInk, .outline = 0, .box = {515, 38}, .min_size = 10}, 2);
    auto* buy = ui::button(w, panel, "btn_ax_Upgrade", "ui/button_green@300x104", {320, -198}, [u] { u->btn_ax_Upgrade(); },
                           {.caption = ui::text(w, "UI_Buy"), .caption_size = 34, .icon = "icon/upgrade"}, 2);
    // The purchase asks for more than the price (see btn_ax_Upgrade).
    ui::show_affordability(buy, [u] { return u->iPoint > u->needIpoint; });

    // The price just paid rises from the buy button's right half (clear of the reward
    // panel that opens with the purchase) and fades.
    auto* layer = w.create<Panel>("EffectManager", panel);
    // A panel of its own gives the label a depth apart from the store's 40, while as a child of
    // the store panel it still uses that panel's coordinates.
    layer->depth = kPriceEffectDepth;
    auto* price = ui::label(w, layer, "LabelEffect", "", {400, -150}, {.size = 34, .color = {1, 0.35f, 0.25f, 1}, .outline = 3});
    play_tween(price, {.kind = TweenKind::Position, .from = {400, -150, 0}, .to = {400, -90, 0}, .seconds = 1.f,
                       .ease = Ease::EaseOut},
               false);
    // The label stays opaque for the first half second and then fades over the second half, so the
    // fade ends together with the one-second rise of 60 units.
    play_tween(price, {.kind = TweenKind::Alpha, .from = {1, 0, 0}, .to = {0, 0, 0}, .seconds = 0.5f, .delay = 0.5f}, false);
    // Hidden until a purchase shows it; the EffectManager attached below holds the handle to it.
    price->set_active(false);
    layer->attach(std::make_unique<EffectManager>())->LabelEffect = price;
    ui.effect_manager = layer->handle();
}

void build_store_panel(World& w, UImanager& ui) {
    UImanager* u = &ui;
    auto* p = ui::popup(w, nullptr, "StorePanel", kStoreDepth,
                        {.size = {1140, 620},
                         .title = ui::text(w, "UI_Axes"),
                         .close = [u] { u->btn_Exit(false); },
                         .role = {.raises = ButtonBar::Main}});
    build_axe_list(w, ui, p);
    build_next_axe_box(w, ui, p);
    ui.StorePanel = p;
}

// --- Event-axe panel and wear popup -------------------------------------------------------------

void build_get_axe_panel(World& w, UImanager& ui) {
    UImanager* u = &ui;
    auto* p = ui::popup(w, nullptr, "Get_Ax_Panel", kGetAxeDepth,
                        {.size = {560, 440}, .title = ui::text(w, "UI_Event_Axe"), .close = [u] { u->Close_Get_Ax(); }});
    ui::sprite(w, p, "Shine", "ui/coin_burst", {0, 60}, {}, 1)->set_scale(2.2f);
    auto* img = ui::sprite(w, p, "Get_Ax_Image", "item-2", {0, 60}, {}, 2);
    img->set_scale(0.8f);
    ui.Get_Ax_Image = img;
    ui.Get_Ax_Label = ui::label(w, p, "Get_Ax_Label", "", {0, -80}, {.size = 30, .color = kInk, .max_width = 480, .outline = 0, .box = {480, 80}}, 2);
    // The OK button and the popup's own close run the same Close_Get_Ax, so both ways out do the
    // same work.
    p->default_button = ui::button(w, p, "btn_Close_Get_Ax", "ui/button_green@220x76", {0, -160},
                                   [u] { u->Close_Get_Ax(); }, {.caption = ui::text(w, "UI_Ok")}, 2);
    ui.Get_Ax_Panel = p;
}

void build_wear_panel(World& w, UImanager& ui) {
    UImanager* u = &ui;
    auto* p = ui::popup(w, nullptr, "Ax_Wear_Panel", kWearDepth,
                        {.size = {680, 440}, .title = ui::text(w, "G_Wear_Label"), .close = [u] { u->btn_Exit(false); }});
    ui::sprite(w, p, "FigureBack", "ui/card@250x300", {-190, 0}, {}, 1);
    // The figure is drawn like the lumberjack on the screen (feet pivot, axe at the hand);
    // the anchor turns the popup's own placement numbers into that hand position.
    Node* figure = w.create("WearFigure", p);
    figure->set_position(-190, -130);
    figure->set_scale(0.85f);
    auto* body = ui::sprite(w, figure, "Wear_Character_Image", Player::lan_img_p1, {0, 0}, {}, 2);
    body->pivot = {0.5f, 0.0f};
    Node* anchor = w.create("WeaponAnchor", figure);
    anchor->set_position(105, 39);
    // Worked through: anchor (105, 39) plus (-70, 32) is (35, 71) in the figure, times 0.85 is
    // about (30, 60), plus the figure's (-190, -130) is about (-160, -70) in the popup.
    auto* axe = ui::sprite(w, anchor, "Weapon_Image", "item1", {-70, 32}, {}, 3);
    axe->set_scale(0.55f);
    axe->pivot = {0.5f, 0.1f};
    // Half a turn about the vertical axis mirrors the picture left to right. The pivot near its
    // lower end makes that point, rather than the middle, sit at the position above.
    axe->rotation = {0, 180, 0};
    ui.Wear_Character_Image = body;
    ui.Weapon_Image = axe;

    ui.ax_name_label = ui::label(w, p, "ax_name_label", "", {120, 92},
                                  {.size = 28, .color = kInk, .max_width = 360, .outline = 0, .box = {360, 76}}, 2);
    ui::label(w, p, "lbReviewInfo", ui::text(w, "UI_Review_Info"), {120, 0},
              {.size = 21, .color = kSoftInk, .max_width = 360, .outline = 0, .box = {360, 96}}, 2);
    ui::button(w, p, "btn_review", "ui/button_blue@240x76", {120, -100},
               [] {
                   // The player is looked up at the press and not when the panel is built, so the
                   // button does not depend on the player existing yet and does nothing without
                   // one.
                   if (Player* pl = Player::Instance) btn_review(*pl);
               },
               {.caption = ui::text(w, "UI_Rate"), .caption_size = 28, .icon = "icon/star", .icon_scale = 0.7f}, 2);
    auto* close_over = ui::button(w, p, "Ax_Wear_Panel_btn_CloseOver", "ui/button_grey@200x60", {120, -176},
                                  [u] { u->btn_Exit(false); }, {.caption = ui::text(w, "UI_Close"), .caption_size = 24}, 2);
    // An extra close button that starts hidden; it runs the same btn_Exit(false) as the popup's
    // close, and its handle lets the controller show it.
    close_over->set_active(false);
    ui.Ax_Wear_Panel = p;
    ui.Ax_Wear_Panel_btn_CloseOver = close_over;
}

// The glows of the event axes ride on the lumberjack's axe, behind its picture.
void build_axe_glows(World& w, UImanager& ui) {
    Node* weapon = w.find("Weapon1");
    // Without the lumberjack's axe no glow is made and the three effect fields stay unset, so
    // users of those handles must cope with them not resolving.
    if (!weapon) return;
    struct Glow {
        const char* name;
        Color tint;
        Handle<Node> UImanager::*field;
    };
    const Glow glows[3] = {
        {"ICE_Effect", {0.45f, 0.85f, 1.0f, 0.9f}, &UImanager::ICE_Effect},
        {"Fire_Effect", {1.0f, 0.55f, 0.15f, 0.9f}, &UImanager::Fire_Effect},
        {"Terrible_Effect", {0.65f, 0.3f, 0.95f, 0.9f}, &UImanager::Terrible_Effect},
    };
    for (const Glow& g : glows) {
        // The three glows share one picture and one place and differ only in tint. As children of
        // the axe they follow its movement.
        auto* s = ui::sprite(w, weapon, g.name, "Axe_Glow_Event", {0, 120}, {}, weapon->depth - 1);
        s->color = g.tint;
        s->set_scale(1.3f);
        s->set_active(false);
        ui.*g.field = s;
    }
}

}  // namespace

void build_growth_panels(SceneBuild& b) {
    if (!b.ui) return;
    World& w = b.world;
    UImanager& ui = *b.ui;
    build_bottom_buttons(w, ui);
    build_upgrade_panel(w, ui);
    build_store_panel(w, ui);
    build_get_axe_panel(w, ui);
    build_wear_panel(w, ui);
    build_axe_glows(w, ui);
}

void wire_growth_panels(SceneBuild& b) {
    UImanager* ui = b.ui;
    if (!ui) return;
    // The axe reward panel belongs to the scene; its text is the axe ladder's.
    if (Node* reward = ui->ax_reward_panel.resolve())
        if (Label* info = reward->find_as<Label>("ax_Info_label")) ui->ax_Info_label = info;
}

}  // namespace tr
