/*
 * Builds the dungeon button, the dungeon panel and its warning and info popups, then ties them to
 * the game's events. Nodes whose content changes later are stored in fields of the UImanager, and
 * clicks go back to its methods through a captured raw pointer, so the UImanager has to outlive
 * these buttons and connections. build_dungeon_panel creates the nodes and wire_dungeon_panel adds
 * the event handlers; both do nothing when the scene has no UImanager.
 */
#include "dungeon/dungeon_panel.h"

#include <string>

#include "core/network_time_note.h"
#include "core/cs_delay.h"
#include "core/game_session.h"
#include "core/scene_module.h"
#include "core/ui_manager.h"
#include "dungeon/dungeon_manager.h"
#include "ui/layout.h"
#include "ui/ui_factory.h"

namespace tr {

namespace {

using namespace game_layout;

// The warning and info popups take this depth plus 2, so they lie over the panel when both are
// open.
constexpr int kDungeonPanelDepth = kPopup + 4;
constexpr Color kInk{0.36f, 0.25f, 0.18f, 1};
constexpr Color kSoftInk{0.45f, 0.36f, 0.28f, 1};

// Replaces the first {0} only, and a text without the placeholder comes back unchanged. For
// example "Level {0}" with 15 becomes "Level 15".
std::string with_number(World& w, const char* key, int n) {
    std::string t = ui::text(w, key);
    if (auto at = t.find("{0}"); at != std::string::npos) t.replace(at, 3, std::to_string(n));
    return t;
}

// The three cards bind the same handlers, which receive no row number. What differs from card to
// card is the button's node name and the cooldown slot from kDungeonRows, so those table entries
// have to stay distinct.
void build_rows(World& w, UImanager& ui, Node* panel) {
    UImanager* u = &ui;
    for (int r = 0; r < 3; ++r) {
        const DungeonRow& row = kDungeonRows[r];
        // Gives 72, -54 and -180 for the three rows. A step of 126 with cards 116 high leaves a
        // gap of 10.
        const float y = 72 - float(r) * 126;
        auto* card = ui::sprite(w, panel, std::string("Row") + std::to_string(r), "ui/card@920x116", {0, y}, {}, 1);
        auto* tree = ui::sprite(w, card, "Tree", row.tree_sprite, {-395, -52}, {}, 2);
        // With the pivot at the foot, the scaled picture stands on y -52, just inside the card's
        // lower edge at -58, whatever the height of the sprite.
        tree->pivot = {0.5f, 0.0f};
        tree->set_scale(0.2f);
        ui::label(w, card, "lbName", ui::text(w, row.name_key), {-320, 26},
                  {.size = 30, .align = TextAlign::Left, .color = kInk, .outline = 0, .box = {225, 40}}, 2);
        auto* need = ui::label(w, card, "lbNeed", with_number(w, "UI_Dungeon_Need", row.min_axe_level), {-320, -22},
                               {.size = 22, .align = TextAlign::Left, .color = kSoftInk, .outline = 0, .box = {180, 30}}, 2);
        (void)need;
        // The price in tickets.
        ui::sprite(w, card, "TicketIcon", "icon/ticket", {-122, -22}, {}, 2)->set_scale(0.5f);
        ui::label(w, card, "lbTickets", "\xC3\x97" + std::to_string(row.tickets), {-102, -22},
                  {.size = 22, .align = TextAlign::Left, .color = kInk, .outline = 0, .box = {40, 30}}, 2);
        ui::button(w, card, row.info_button, "ui/button_grey@64x64", {-40, 0}, [u] { u->Btn_Info(); },
                   {.icon = "icon/info", .icon_scale = 0.7f}, 2);
        ui::button(w, card, row.ticket_button, "ui/button_green@200x84", {110, 0}, [u] { u->Btn_Enter_Dungeon(); },
                   {.caption = ui::text(w, "UI_Dungeon_Enter"), .caption_size = 26, .icon = "icon/ticket", .icon_scale = 0.6f}, 2);
        // The button is kept in a variable because the cooldown cover below is laid over it; the
        // cover's 220x84 has to match the button's sprite size.
        auto* ad = ui::button(w, card, row.ad_button, "ui/button_purple@220x84", {340, 0}, [u] { u->Btn_Enter_Dungeon_Ad(); },
                              {.caption = ui::text(w, "UI_Dungeon_Ad_Bonus"), .caption_size = 24, .icon = "icon/ad", .icon_scale = 0.6f},
                              2);
        // The video button's one-minute cooldown.
        if (Cs_Delay* d = Cs_Delay::Instance(w)) d->cover(row.cooldown_slot, ad, {220, 84});
    }
}

// Creates three separate root popups. Their close actions and OK buttons call btn_Exit(false), so
// closing goes through one method whichever popup is in front.
void build_panel(World& w, UImanager& ui) {
    UImanager* u = &ui;
    // Only this popup raises the main button bar; the two smaller ones open without that role.
    auto* p = ui::popup(w, nullptr, "In_Dungeon_Panel", kDungeonPanelDepth,
                        {.size = {1000, 540},
                         .title = ui::text(w, "UI_Dungeon"),
                         .close = [u] { u->btn_Exit(false); },
                         .role = {.raises = ButtonBar::Main}});
    // Tickets: the two free ones of the day, then the bought ones.
    auto* strip = ui::sprite(w, p, "TicketStrip", "ui/panel_dark@920x76", {0, 185}, {}, 1);
    ui::label(w, strip, "lbFree", ui::text(w, "UI_Dungeon_Free_Tickets"), {-440, 0},
              {.size = 24, .align = TextAlign::Left, .max_width = 230, .outline = 1.5f}, 2);
    // The two free-ticket pictures are stored one by one, so that each can be changed on its own
    // as the day's tickets are used.
    ui.coupon_Image_1 = ui::sprite(w, strip, "coupon_Image_1", "icon/ticket", {-150, 0}, {}, 2);
    ui.coupon_Image_2 = ui::sprite(w, strip, "coupon_Image_2", "icon/ticket", {-80, 0}, {}, 2);
    ui::label(w, strip, "lbBought", ui::text(w, "UI_Dungeon_Ticket"), {40, 0},
              {.size = 24, .align = TextAlign::Left, .max_width = 250, .outline = 1.5f}, 2);
    ui::sprite(w, strip, "BoughtIcon", "icon/ticket", {300, 0}, {}, 2)->set_scale(0.7f);
    // The "0" is a starting value; the stored handle is how the real count gets in.
    ui.Purchased_Ticket = ui::label(w, strip, "Purchased_Ticket", "0", {335, 0},
                                    {.size = 28, .align = TextAlign::Left, .outline = 1.5f, .box = {72, 40}}, 3);
    // More tickets: the shop's ticket tab.
    ui::button(w, strip, "Btn_Buy_Ticket", "icon/plus", {428, 0}, [u] { u->Btn_Buy_Ticket(); }, {}, 3)->set_scale(0.75f);
    build_rows(w, ui, p);
    // A time that comes while the panel is open gives the day's free tickets at once.
    add_network_time_note(w, p, {180, 133}, {560, 30}, [u] { u->Panel_on(); });
    ui.In_Dungeon_Panel = p;

    // The message label starts empty and has to be filled through lbWarning_Info before the popup
    // is shown, since one popup serves every row.
    auto* warn = ui::popup(w, nullptr, "Warning_Dungeon_Panel", kDungeonPanelDepth + 2,
                           {.size = {620, 320}, .title = ui::text(w, "UI_Dungeon"), .close = [u] { u->btn_Exit(false); }});
    ui::sprite(w, warn, "Lock", "icon/lock", {0, 60}, {}, 1);
    ui.lbWarning_Info = ui::label(w, warn, "lbWarning_Info", "", {0, -10},
                                  {.size = 26, .color = kInk, .max_width = 540, .outline = 0}, 1);
    ui::button(w, warn, "btn_Ok", "ui/button_green@200x76", {0, -100}, [u] { u->btn_Exit(false); },
               {.caption = ui::text(w, "UI_Ok")});
    ui.Warning_Dungeon_Panel = warn;

    // One info popup serves the three rows as well. The axe picture, name, damage and description
    // built here are starting values, replaced through the handles stored in ui.
    auto* info = ui::popup(w, nullptr, "goDungeonInfo", kDungeonPanelDepth + 2,
                           {.size = {680, 470}, .title = ui::text(w, "UI_Help"), .close = [u] { u->btn_Exit(false); }});
    auto* axe = ui::sprite(w, info, "sprAxe_Dungeon_Info", "item1", {-200, 95}, {}, 1);
    axe->set_scale(0.7f);
    ui.sprAxe_Dungeon_Info = axe;
    ui.lbAxeName_Dungeon_Info = ui::label(w, info, "lbAxeName_Dungeon_Info", "", {-100, 130},
                                          {.size = 28, .align = TextAlign::Left, .color = kInk, .max_width = 380, .outline = 0}, 1);
    ui::label(w, info, "lbDamageCaption", ui::text(w, "UI_Dungeon_Damage"), {-100, 80},
              {.size = 22, .align = TextAlign::Left, .color = kSoftInk, .max_width = 380, .outline = 0}, 1);
    ui.lbAxe_Damage = ui::label(w, info, "lbAxe_Damage", "0", {-100, 45},
                                {.size = 30, .align = TextAlign::Left, .color = {0.85f, 0.33f, 0.1f, 1}, .outline = 0, .box = {380, 40}}, 1);
    ui.lbInfo_Dungeon_Info = ui::label(w, info, "lbInfo_Dungeon_Info", "", {0, -55},
                                       {.size = 22, .color = kInk, .max_width = 600, .outline = 0}, 1);
    ui::button(w, info, "btn_Ok", "ui/button_green@200x76", {0, -170}, [u] { u->btn_Exit(false); },
               {.caption = ui::text(w, "UI_Ok")});
    ui.goDungeonInfo = info;
}

// The button has a HUD panel of its own at kHud depth, apart from the popups, so it does not
// depend on whether the dungeon panel is open.
void build_button(World& w, UImanager& ui) {
    auto* col = w.create<Panel>("DungeonButton");
    col->depth = kHud;
    UImanager* u = &ui;
    auto* b = ui::button(w, col, "btn_Dungeon", "ui/button_purple@96x96", {578, -95}, [u] { u->Panel_on(); },
                         {.icon = "icon/dungeon"}, 1);
    ui::label(w, col, "lbDungeon", ui::text(w, "UI_Dungeon"), {578, -155}, {.size = 20, .outline = 2, .box = {124, 28}}, 2);
    // Badge 5 (a run can be entered) on the button's corner.
    if (Node* badge = ui.Signal[5].resolve()) {
        // The parent is set first because the position counts from the button's centre. On a 96x96
        // button the edge is at 48, so 36 puts the badge's centre 12 units inside the corner.
        badge->set_parent(b);
        badge->set_position(36, 36);
    }
}

}  // namespace

// The save rules and the DungeonManager are set up before any node is made, so a click or event
// handler finds the manager in place.
void build_dungeon_panel(SceneBuild& b) {
    if (!b.ui) return;
    add_save_key_rules(kDungeonSaveRules);
    DungeonManager::ensure(b.world);
    build_panel(b.world, *b.ui);
    build_button(b.world, *b.ui);
}

// The connections are collected under the module's own name, and the handlers hold the raw
// UImanager pointer.
void wire_dungeon_panel(SceneBuild& b) {
    UImanager* u = b.ui;
    if (!u) return;
    GameEvents& e = game_events(b.world);
    Connections& c = module_connections(b.world, "dungeon_panel");
    // The state is loaded: pay a finished run, then show whether a run can be entered.
    c += e.first_frame.connect([u] {
        u->DungeonReward();
        u->Dungeon_Signal();
    });
    // Both events can change the badge's answer: a dungeon state change, and a new axe level,
    // because each row asks for a minimum level.
    c += e.dungeon_state_changed.connect([u] { u->Dungeon_Signal(); });
    c += e.axe_level_up.connect([u](int32_t) { u->Dungeon_Signal(); });
    // The entry videos of the three rows, played by the ad controller.
    c += e.ad_watched.connect([u](int kind) {
        // Relies on the three dungeon rewards being consecutive enum values. Dungeon_reward0 plus
        // 2 gives row 2, while the kinds of other videos fall outside 0..2 and are ignored.
        const int row = kind - int(AdReward::Dungeon_reward0);
        if (row >= 0 && row <= 2) u->dungeon_video_watched(row);
    });
}

}  // namespace tr
