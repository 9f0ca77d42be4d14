/*
 * Builds the pop-up where boost units are bought for Sam, and its button on the bottom bar.
 * build_panel lays out the wallet, the video button and one row per boost, and keeps handles to
 * the labels that change in a shared SkillPanelView. UImanager holds the real numbers; refresh
 * copies them to the labels when the panel's role asks or a buy button has run, and a sam_changed
 * listener updates the wallet alone. The role's callback owns the view, while the other callbacks
 * hold weak references and do nothing once it is gone.
 */
#include "growth/skill_panel.h"

#include <array>
#include <memory>
#include <string>

#include "core/cs_delay.h"
#include "core/game_session.h"
#include "core/scene_module.h"
#include "core/ui_manager.h"
#include "engine/util/number_format.h"
#include "growth/boost_items.h"
#include "ui/layout.h"
#include "ui/price_look.h"
#include "ui/ui_factory.h"

namespace tr {

namespace {

using namespace game_layout;

constexpr int kSkillPanelDepth = 43;              // a pop-up like the others
constexpr Color kInk{0.36f, 0.25f, 0.18f, 1};     // dark brown text on light cards

std::string times(int n) { return "\xC3\x97" + std::to_string(n); }  // "×5"

// The labels are kept as handles that are resolved at each use, so one that no longer resolves is
// skipped. Entry k of owned belongs to row k.
struct SkillPanelView {
    std::array<Handle<Label>, 3> owned;
    Handle<Label> sam;
};

void refresh(const SkillPanelView& v, const UImanager& ui) {
    // The order must match kBoosts: build_panel makes the label of row k from kBoosts[k], and this
    // loop fills it from counts[k]. Reordering only one of them would show one boost's stock
    // beside another's name.
    const int32_t counts[3] = {ui.iBBong, ui.iAuto, ui.iHelper};
    for (size_t k = 0; k < 3; ++k)
        if (Label* l = v.owned[k].resolve()) l->set_text(times(counts[k]));
    if (Label* l = v.sam.resolve()) l->set_text(format_n0(ui.iSamPoint).view());
}

void build_panel(World& w, UImanager& ui) {
    UImanager* u = &ui;
    const Vec2 size{880, 560};
    auto view = std::make_shared<SkillPanelView>();
    auto* p = ui::popup(w, nullptr, "SkillPanel", kSkillPanelDepth,
                        {.size = size,
                         .title = ui::text(w, "UI_Skill"),
                         .close = [u] { u->btn_Exit(false); },
                         // The view lives as long as the panel's role, which refreshes it.
                         .role = {.raises = ButtonBar::Main, .refresh = [view, u] { refresh(*view, *u); }}});

    // The Sam the player holds, top left.
    auto* wallet = ui::sprite(w, p, "SamPlate", "ui/card@200x54", {-300, 205}, {}, 1);
    ui::sprite(w, wallet, "SamIcon", "icon/sam", {-66, 1}, {}, 2)->set_scale(0.7f);
    view->sam = ui::label(w, wallet, "lbSam", "0", {16, 1}, {.size = 28, .color = kInk, .outline = 0, .box = {138, 44}, .min_size = 10}, 3);

    // Five Sam for a video, top right; its one-minute cooldown ("Ad_Skill") covers it.
    auto* gift = ui::sprite(w, p, "FreeSamPlate", "ui/card@110x54", {148, 205}, {}, 1);
    ui::sprite(w, gift, "SamIcon", "icon/sam", {-24, 1}, {}, 2)->set_scale(0.6f);
    ui::label(w, gift, "lbFreeSam", "+5", {22, 1}, {.size = 26, .color = kInk, .outline = 0, .box = {56, 40}}, 3);
    World* world = &w;
    // The click only emits a request and adds no Sam itself; the wallet label moves when
    // sam_changed fires.
    auto* video = ui::button(w, p, "btn_Item_ad", "ui/button_orange@200x54", {310, 205},
                             [world] { game_events(*world).ad_requested.emit("btn_Item_ad", -1); },
                             {.caption = ui::text(w, "UI_Watch_Ad"), .caption_size = 20, .icon = "icon/ad", .icon_scale = 0.45f},
                             3);
    // The size repeats that of the button's 200x54 sprite, so the two have to change together.
    // Without a Cs_Delay the button simply gets no cover.
    if (Cs_Delay* d = Cs_Delay::Instance(w)) d->cover(1, video, {200, 54});

    for (size_t k = 0; k < 3; ++k) {
        const BoostDescriptor& look = kBoosts[k];
        // The row centres come out at 95, -45 and -185; cards 124 high at a step of 140 leave gaps
        // of 16.
        const float y = 95 - float(k) * 140;
        auto* row = ui::sprite(w, p, std::string("Row_") + look.name_key, "ui/card@800x124", {0, y}, {}, 1);
        ui::sprite(w, row, "Icon", look.icon, {-340, 0}, {}, 2)->set_scale(1.3f);
        ui::label(w, row, "lbName", ui::text(w, look.name_key), {-280, 31},
                  {.size = 32, .align = TextAlign::Left, .color = kInk, .outline = 0, .box = {370, 42}}, 2);
        ui::label(w, row, "lbInfo", ui::text(w, look.info_key), {-280, -24},
                  {.size = 22, .align = TextAlign::Left, .color = {0.45f, 0.36f, 0.28f, 1}, .max_width = 370, .outline = 0,
                   .box = {370, 62}},
                  2);
        // Units held.
        auto* held = ui::sprite(w, row, "OwnedPlate", "ui/panel_dark@120x56", {160, 0}, {}, 2);
        ui::sprite(w, held, "OwnedIcon", look.icon, {-32, 1}, {}, 3)->set_scale(0.5f);
        // The literal is in two pieces because a hex escape swallows every hex digit after it, so
        // a joined 0 would be read as part of \x97. The text equals times(0) and stands until the
        // first refresh.
        view->owned[k] = ui::label(w, held, "lbOwned", "\xC3\x97" "0", {18, 1}, {.size = 26, .box = {78, 44}, .min_size = 9}, 4);
        // One unit for Sam.
        auto buy = look.buy;
        std::weak_ptr<SkillPanelView> weak = view;
        auto* b = ui::button(w, row, look.buy_button, "ui/button_green@170x80", {298, 0},
                             [u, buy, weak] {
                                 (u->*buy)();
                                 // Reads every number anew after the purchase call, so the labels
                                 // are right whether or not a unit was bought.
                                 if (auto v = weak.lock()) refresh(*v, *u);
                             },
                             {.caption = std::to_string(look.unit_sam), .caption_size = 32, .icon = "icon/sam",
                              .icon_scale = 0.8f},
                             3);
        // The price is copied into the check while the balance is read at each call; holding
        // exactly the price counts as enough.
        const int price = look.unit_sam;
        ui::show_affordability(b, [u, price] { return u->iSamPoint >= price; });
    }
    ui.SkillPanel = p;
    // The wallet follows the Sam the video (or anything else) pays while the panel is open.
    std::weak_ptr<SkillPanelView> weak = view;
    // Uses the amount the event carries and leaves the unit counts alone, since those are
    // refreshed by the role and the buy buttons.
    module_connections(w, "skill_panel") += game_events(w).sam_changed.connect([weak](int32_t sam) {
        if (auto v = weak.lock())
            if (Label* l = v->sam.resolve()) l->set_text(format_n0(sam).view());
    });
}

void build_button(World& w, UImanager& ui) {
    // Without the bottom bar there is no button to place, but the panel built just before stays
    // registered in ui.SkillPanel.
    Node* bar = ui.PnButtons.resolve();
    if (!bar) return;
    UImanager* u = &ui;
    auto* b = ui::button(w, bar, "btn_Skill", "ui/button_blue@180x80", {kBottomSlotX[2], kBottomBarY},
                         [u] { u->btn_Skill(); },
                         {.caption = ui::text(w, "UI_Skill"), .caption_size = 26, .icon = "icon/skill", .icon_scale = 0.75f},
                         2);
    // Badge 2 (Sam held: something to spend here) on the button's corner.
    if (Node* badge = ui.Signal[2].resolve())
        badge->set_position(b->position.x + game_layout::kBottomBadge.x, b->position.y + game_layout::kBottomBadge.y);
}

}  // namespace

void build_skill_panel(SceneBuild& b) {
    if (!b.ui) return;
    build_panel(b.world, *b.ui);
    build_button(b.world, *b.ui);
}

}  // namespace tr
