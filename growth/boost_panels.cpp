#include "growth/boost_panels.h"

#include <array>
#include <string>

#include "core/bird_helper.h"
#include "core/game_session.h"
#include "core/scene_module.h"
#include "core/ui_manager.h"
#include "growth/boost_items.h"
#include "ui/layout.h"
#include "ui/cs_warning.h"
#include "ui/ui_factory.h"

namespace tr {

namespace {

using namespace game_layout;

// Layers: the option lists float just over the boost column.
constexpr int kListsDepth = 21;

// The boost column's buttons (96 x 96 at x -578) and the lists beside them.
constexpr float kListCentreX = -324;  // plate from -520 to -128, clear of the button
constexpr Vec2 kListPlate{392, 112};
constexpr Vec2 kOptionSize{116, 96};
constexpr float kOptionStep = 128;

constexpr Color kBlockerTint{1, 1, 1, 0.86f};

std::string times(int n) { return "\xC3\x97" + std::to_string(n); }  // "×5"

// --- The boost column ----------------------------------------------------------------------

void wire_column(World& w, UImanager& ui, const BoostDescriptor& d) {
    Node* column = w.find("BoostColumn");
    auto* b = column ? dynamic_cast<Button*>(column->find_descendant(d.button_name)) : nullptr;
    if (!b) return;
    UImanager* u = &ui;
    auto press = d.press;
    b->on_click = [u, press] { (u->*press)(); };
    ui.*d.button = b;
    // The auto-use switch sits under the "AUTO" label, over the button's foot.
    Node* foot = b;
    Vec2 at{0, -60};
    if (Label* l = (ui.*d.auto_label).resolve(); l && l->parent()) {
        foot = l->parent();
        at = {l->position.x, l->position.y};
    }
    // It is a control too: a click on it is a press of the boost button (while the boost
    // runs that switches auto-use; otherwise its option list opens).
    auto* sw = ui::button(w, foot, std::string(d.button_name) + "_AutoSwitch", kAutoUseOffSprite, at,
                          [u, press] { (u->*press)(); }, {}, 4);
    sw->set_scale(0.75f);
    ui.*d.auto_switch = sw;
}

// --- Option lists --------------------------------------------------------------------------------

void build_option(World& w, UImanager& ui, Node* list, const BoostDescriptor& d, int i, Vec2 at) {
    UImanager* u = &ui;
    auto choose = d.choose[size_t(i)];
    auto* card = ui::button(w, list, d.option_names[size_t(i)], ui::sized(d.option_piece, kOptionSize), at,
                            [u, choose] { (u->*choose)(); }, {}, 1);
    card->set_active(false);
    ui.*d.options[size_t(i)] = card;

    // Number badge, length (or the bird's speed), and the units it costs.
    auto* badge = ui::sprite(w, card, "Number", "ui/badge", {-kOptionSize.x / 2 + 20, kOptionSize.y / 2 - 20}, {}, 2);
    badge->color = {0.25f, 0.2f, 0.15f, 1};
    ui::label(w, badge, "lbNumber", std::to_string(i + 1), {0, 1}, {.size = 20, .outline = 1.5f, .box = {30, 28}}, 3);
    if (const char* key = d.length_keys[size_t(i)]) {
        // Right of the number badge, over the cost.
        ui::label(w, card, "lbLength", ui::text(w, key), {17, 10}, ui::fitted({.size = 25, .min_size = 11}, {74, 34}, true), 3);
    } else {
        ui::sprite(w, card, "SpeedIcon", "icon/speed", {-16, 10}, {}, 2)->set_scale(0.5f);
        ui::label(w, card, "lbSpeed", d.speed_texts[size_t(i)], {22, 10}, {.size = 26, .box = {56, 34}}, 3);
    }
    ui::sprite(w, card, "CostIcon", d.icon, {-20, -24}, {}, 2)->set_scale(0.48f);
    ui::label(w, card, "lbCost", times((*d.prices)[size_t(i)].units), {18, -24}, {.size = 24, .box = {70, 32}}, 3);

    // The blocker covers the card (and takes its touches) while the count cannot pay.
    auto* blocker = ui::button(w, card, std::string(d.collider) + std::to_string(i), ui::sized("ui/button_grey", kOptionSize),
                               {0, 0}, nullptr, {}, 6);
    blocker->color = kBlockerTint;
    // A press on a locked option says why, next to it.
    blocker->on_click = [u] {
        if (Cs_Warning* warn = u->warning()) warn->Call_Warning_Key("G_Boost_Option_Locked");
    };
    ui::sprite(w, blocker, "Lock", "icon/lock", {0, 4}, {}, 7)->set_scale(0.7f);
    (ui.*d.blockers)[size_t(i)] = blocker;
}

void build_option_lists(World& w, UImanager& ui) {
    auto* lists = w.create<Panel>("BoostLists");
    lists->depth = kListsDepth;
    const float ys[3] = {170, 45, -80};
    for (size_t k = 0; k < 3; ++k) {
        const BoostDescriptor& d = kBoosts[k];
        Node* list = w.create(d.list_name, lists);
        list->set_position(kListCentreX, ys[k]);
        for (int i = 0; i < 3; ++i) build_option(w, ui, list, d, i, {float(i - 1) * kOptionStep, 0});
        // The middle option carries the plate behind all three, so it shows with them.
        ui::sprite(w, (ui.*d.options[1]).resolve(), "Plate", ui::sized("ui/panel_dark", kListPlate), {0, 0}, {}, 0);
    }
}

}  // namespace

void build_boosts(SceneBuild& b) {
    if (!b.ui) return;
    for (const BoostDescriptor& d : kBoosts) wire_column(b.world, *b.ui, d);
    build_option_lists(b.world, *b.ui);
}

void wire_boosts(SceneBuild& b) {
    UImanager* u = b.ui;
    if (!u) return;
    module_connections(b.world, "boosts") += game_events(b.world).pop_outs_close.connect([u] { close_boost_lists(*u); });
}

}  // namespace tr
