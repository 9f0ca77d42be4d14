#include "growth/boost_panels.h"

#include <array>
#include <memory>
#include <string>

#include "core/auto_run.h"
#include "core/bird_helper.h"
#include "core/ui_manager.h"
#include "engine/util/number_format.h"
#include "growth/boost_items.h"
#include "ui/layout.h"
#include "ui/ui_factory.h"

namespace tr {

namespace {

using namespace game_layout;

// Layers: the option lists float just over the boost column; the skill panel is a
// pop-up like the others.
constexpr int kListsDepth = 21;
constexpr int kSkillPanelDepth = 43;

// The boost column's buttons (96 x 96 at x -578) and the lists beside them.
constexpr float kListCentreX = -324;  // plate from -520 to -128, clear of the button
constexpr Vec2 kListPlate{392, 112};
constexpr Vec2 kOptionSize{116, 96};
constexpr float kOptionStep = 128;

constexpr Color kInk{0.36f, 0.25f, 0.18f, 1};     // dark brown text on light cards
constexpr Color kBlockerTint{1, 1, 1, 0.86f};

// One boost as the screen shows it: its button in the column, its list and its row
// on the skill panel.
struct BoostLook {
    const char* button;        // name in the column
    const char* icon;
    const char* option_piece;  // colour of its option cards
    const char* name_key;      // localised name
    const char* info_key;      // one line on the skill panel
    const char* list_name;
    std::string_view collider;                 // blockers are named collider + 0, 1, 2
    std::array<const char*, 3> options;        // option objects, by the game state's names
    std::array<const char*, 3> length_keys;    // localised lengths (null: the helper's speed)
    std::array<const char*, 3> speed_texts;    // the helper's strike rates
    const std::array<BoostOption, 3>* prices;
    int unit_sam;
    const char* buy_button;
};

const BoostLook kLooks[3] = {
    {"btn_BBong", "icon/bbong", "ui/button_orange", "UI_BBong", "UI_BBong_Info", "BBongList", "BBongCollider",
     {"BBong60", "BBong180", "BBong300"},
     {"UI_Boost_Option_1", "UI_Boost_Option_2", "UI_Boost_Option_3"},
     {nullptr, nullptr, nullptr}, &kBBongOptions, kBBongUnitSam, "btn_buy_bbong"},
    {"btn_Auto", "icon/auto", "ui/button_green", "UI_Auto", "UI_Auto_Info", "AutoList", "AutoCollider",
     {"Auto10", "Auto60", "Auto300"},
     {"UI_Boost_Option_10s", "UI_Boost_Option_1", "UI_Boost_Option_2"},
     {nullptr, nullptr, nullptr}, &kAutoOptions, kAutoUnitSam, "btn_buy_auto"},
    {"btn_Helper", "icon/helper", "ui/button_purple", "UI_Helper", "UI_Helper_Info", "HelperList", "HelperCollider",
     {"Helper1", "Helper2", "Helper3"},
     {nullptr, nullptr, nullptr},
     {"\xC3\x97" "1", "\xC3\x97" "2", "\xC3\x97" "4"}, &kHelperOptions, kHelperUnitSam, "btn_buy_helper"},
};

std::string times(int n) { return "\xC3\x97" + std::to_string(n); }  // "×5"

// What each boost's parts are in the game state, in the order of kLooks.
struct BoostFields {
    Handle<Button>* button;
    Handle<Sprite>* auto_switch;
    Handle<Label>* auto_label;
    std::array<Handle<Node>*, 3> options;
    std::array<Handle<Node>, 3>* blockers;
    void (UImanager::*press)();
    std::array<void (UImanager::*)(), 3> choose;
    void (UImanager::*buy)();
    int32_t UImanager::*count;
};

std::array<BoostFields, 3> fields_of(UImanager& ui) {
    return {{
        {&ui.BBong, &ui.Auto_use_BBong_OnOff, &ui.Auto_use_BBong_Label_2, {&ui.BBong60, &ui.BBong180, &ui.BBong300},
         &ui.BBongCollider, &UImanager::btn_ax_up,
         {&UImanager::btn_bbong60, &UImanager::btn_bbong180, &UImanager::btn_bbong300}, &UImanager::btn_buy_bbong,
         &UImanager::iBBong},
        {&ui.Auto, &ui.Auto_use_Auto_OnOff, &ui.Auto_use_Auto_Label_2, {&ui.Auto10, &ui.Auto60, &ui.Auto300},
         &ui.AutoCollider, &UImanager::btn_auto,
         {&UImanager::btn_auto10, &UImanager::btn_auto60, &UImanager::btn_auto300}, &UImanager::btn_buy_auto,
         &UImanager::iAuto},
        {&ui.sprHelper, &ui.Auto_use_Helper_OnOff, &ui.Auto_use_Helper_Label_2, {&ui.Helper1, &ui.Helper2, &ui.Helper3},
         &ui.HelperCollider, &UImanager::btn_helper,
         {&UImanager::btn_helper1, &UImanager::btn_helper2, &UImanager::btn_helper3}, &UImanager::btn_buy_helper,
         &UImanager::iHelper},
    }};
}

// --- The boost column ----------------------------------------------------------------------

void wire_column(World& w, UImanager& ui, const BoostLook& look, BoostFields& f) {
    Node* column = w.find("BoostColumn");
    auto* b = column ? dynamic_cast<Button*>(column->find_descendant(look.button)) : nullptr;
    if (!b) return;
    UImanager* u = &ui;
    auto press = f.press;
    b->on_click = [u, press] { (u->*press)(); };
    *f.button = b;
    // The auto-use switch sits under the "AUTO" label, over the button's foot.
    Vec2 at{0, -60};
    if (Label* l = f.auto_label->resolve()) at = {l->position.x, l->position.y};
    auto* sw = ui::sprite(w, b, std::string(look.button) + "_AutoSwitch", kAutoUseOffSprite, at, {}, 4);
    sw->set_scale(0.75f);
    *f.auto_switch = sw;
}

// --- Option lists --------------------------------------------------------------------------------

void build_option(World& w, UImanager& ui, Node* list, const BoostLook& look, BoostFields& f, int i, Vec2 at) {
    UImanager* u = &ui;
    auto choose = f.choose[size_t(i)];
    auto* card = ui::button(w, list, look.options[size_t(i)], ui::sized(look.option_piece, kOptionSize), at,
                            [u, choose] { (u->*choose)(); }, {}, 1);
    card->set_active(false);
    *f.options[size_t(i)] = card;

    // Number badge, length (or the bird's speed), and the units it costs.
    auto* badge = ui::sprite(w, card, "Number", "ui/badge", {-kOptionSize.x / 2 + 20, kOptionSize.y / 2 - 20}, {}, 2);
    badge->color = {0.25f, 0.2f, 0.15f, 1};
    ui::label(w, badge, "lbNumber", std::to_string(i + 1), {0, 1}, {.size = 20, .outline = 1.5f}, 3);
    if (const char* key = look.length_keys[size_t(i)]) {
        ui::label(w, card, "lbLength", ui::text(w, key), {6, 16}, {.size = 25, .max_width = kOptionSize.x - 30}, 3);
    } else {
        ui::sprite(w, card, "SpeedIcon", "icon/speed", {-22, 16}, {}, 2)->set_scale(0.5f);
        ui::label(w, card, "lbSpeed", look.speed_texts[size_t(i)], {18, 16}, {.size = 26}, 3);
    }
    ui::sprite(w, card, "CostIcon", look.icon, {-20, -24}, {}, 2)->set_scale(0.48f);
    ui::label(w, card, "lbCost", times((*look.prices)[size_t(i)].units), {18, -24}, {.size = 24}, 3);

    // The blocker covers the card (and takes its touches) while the count cannot pay.
    auto* blocker = ui::button(w, card, std::string(look.collider) + std::to_string(i), ui::sized("ui/button_grey", kOptionSize),
                               {0, 0}, nullptr, {}, 6);
    blocker->color = kBlockerTint;
    ui::sprite(w, blocker, "Lock", "icon/lock", {0, 4}, {}, 7)->set_scale(0.7f);
    (*f.blockers)[size_t(i)] = blocker;
}

void build_option_lists(World& w, UImanager& ui, std::array<BoostFields, 3>& fields) {
    auto* lists = w.create<Panel>("BoostLists");
    lists->depth = kListsDepth;
    const float ys[3] = {170, 45, -80};
    for (size_t k = 0; k < 3; ++k) {
        Node* list = w.create(kLooks[k].list_name, lists);
        list->set_position(kListCentreX, ys[k]);
        for (int i = 0; i < 3; ++i)
            build_option(w, ui, list, kLooks[k], fields[k], i, {float(i - 1) * kOptionStep, 0});
        // The middle option carries the plate behind all three, so it shows with them.
        ui::sprite(w, fields[k].options[1]->resolve(), "Plate", ui::sized("ui/panel_dark", kListPlate), {0, 0}, {}, 0);
    }
}

// --- Skill panel -----------------------------------------------------------------------------------

struct SkillPanelView {
    std::array<Handle<Label>, 3> owned;
    Handle<Label> sam;
};

void refresh_skill_panel(const SkillPanelView& v, const UImanager& ui) {
    const int32_t counts[3] = {ui.iBBong, ui.iAuto, ui.iHelper};
    for (size_t k = 0; k < 3; ++k)
        if (Label* l = v.owned[k].resolve()) l->set_text(times(counts[k]));
    if (Label* l = v.sam.resolve()) l->set_text(format_n0(ui.iSamPoint).view());
}

void build_skill_panel(World& w, UImanager& ui, std::array<BoostFields, 3>& fields) {
    UImanager* u = &ui;
    const Vec2 size{880, 560};
    auto* p = ui::popup(w, nullptr, "SkillPanel", kSkillPanelDepth,
                        {.size = size, .title = ui::text(w, "UI_Skill"), .close = [u] { u->btn_Exit(false); }});
    auto view = std::make_shared<SkillPanelView>();

    // The Sam the player holds, top left.
    auto* wallet = ui::sprite(w, p, "SamPlate", "ui/card@200x54", {-300, 205}, {}, 1);
    ui::sprite(w, wallet, "SamIcon", "icon/sam", {-66, 1}, {}, 2)->set_scale(0.7f);
    view->sam = ui::label(w, wallet, "lbSam", "0", {14, 1}, {.size = 28, .color = kInk, .outline = 0}, 3);

    for (size_t k = 0; k < 3; ++k) {
        const BoostLook& look = kLooks[k];
        const float y = 95 - float(k) * 140;
        auto* row = ui::sprite(w, p, std::string("Row_") + look.name_key, "ui/card@800x124", {0, y}, {}, 1);
        ui::sprite(w, row, "Icon", look.icon, {-340, 0}, {}, 2)->set_scale(1.3f);
        ui::label(w, row, "lbName", ui::text(w, look.name_key), {-280, 28},
                  {.size = 32, .align = TextAlign::Left, .color = kInk, .outline = 0}, 2);
        ui::label(w, row, "lbInfo", ui::text(w, look.info_key), {-280, -22},
                  {.size = 22, .align = TextAlign::Left, .color = {0.45f, 0.36f, 0.28f, 1}, .max_width = 380, .outline = 0},
                  2);
        // Units held.
        auto* held = ui::sprite(w, row, "OwnedPlate", "ui/panel_dark@120x56", {160, 0}, {}, 2);
        ui::sprite(w, held, "OwnedIcon", look.icon, {-32, 1}, {}, 3)->set_scale(0.5f);
        view->owned[k] = ui::label(w, held, "lbOwned", "\xC3\x97" "0", {16, 1}, {.size = 26}, 4);
        // One unit for Sam.
        auto buy = fields[k].buy;
        std::weak_ptr<SkillPanelView> weak = view;
        ui::button(w, row, look.buy_button, "ui/button_green@170x80", {298, 0},
                   [u, buy, weak] {
                       (u->*buy)();
                       if (auto v = weak.lock()) refresh_skill_panel(*v, *u);
                   },
                   {.caption = std::to_string(look.unit_sam), .caption_size = 32, .icon = "icon/sam", .icon_scale = 0.8f},
                   3);
    }
    ui.SkillPanel = p;
    // The view lives as long as the link that refreshes it (the controller's).
    ui.links.refresh_skill_panel = [view, u] { refresh_skill_panel(*view, *u); };
}

void build_skill_button(World& w, UImanager& ui) {
    Node* bar = ui.PnButtons.resolve();
    if (!bar) return;
    UImanager* u = &ui;
    auto* b = ui::button(w, bar, "btn_Skill", "ui/button_blue@180x80", {kBottomSlotX[2], kBottomBarY},
                         [u] { u->btn_Skill(); },
                         {.caption = ui::text(w, "UI_Skill"), .caption_size = 26, .icon = "icon/skill", .icon_scale = 0.75f},
                         2);
    // Badge 2 (Sam held: something to spend here) on the button's corner.
    if (Node* badge = ui.Signal[2].resolve())
        badge->set_position(b->position.x + 78, b->position.y + 30);
}

}  // namespace

void build_boost_panels(World& w, UImanager& ui) {
    auto fields = fields_of(ui);
    for (size_t k = 0; k < 3; ++k) wire_column(w, ui, kLooks[k], fields[k]);
    build_option_lists(w, ui, fields);
    build_skill_panel(w, ui, fields);
    build_skill_button(w, ui);
    build_bird_helper(w);

    UImanager* u = &ui;
    ui.links.use_BBong = [u](int type, float seconds, int units) { u->use_BBong(type, seconds, units); };
    ui.links.Check_Skill = [u] { u->Check_Skill(); };
    ui.links.close_boost_lists = [u] { close_boost_lists(*u); };
}

}  // namespace tr
