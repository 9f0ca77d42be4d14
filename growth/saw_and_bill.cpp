/*
 * Sells two timed upgrades, the saw and the bill, for Sam or for a rewarded video, and builds
 * their panels and screen buttons. Both share one set of helpers, which reach the UImanager fields
 * through the member pointers in kSaw or kBill; the UImanager methods are thin entries that pick
 * one of the two. A purchase below the top level adds a stack, and enough stacks raise the level
 * and empty the count, while the active and retry flags ask for the run itself. When a run ends
 * with the auto switch on, an event connected in wire_saw_and_bill comes back into the same
 * payment code.
 */
#include "growth/saw_and_bill.h"

#include <algorithm>
#include <string>

#include "core/cs_delay.h"
#include "core/game_events.h"
#include "core/game_session.h"
#include "core/saturating.h"
#include "core/ui_manager.h"
#include "engine/util/analytics.h"
#include "engine/util/number_format.h"
#include "ui/cs_warning.h"
#include "ui/layout.h"
#include "ui/price_look.h"
#include "ui/ui_factory.h"

namespace tr {

using namespace saw_and_bill;

namespace {

constexpr int kNotEnoughSam = 5;  // warning toast "G_Not_Enough_Ginseng"
constexpr int kPanelDepth = 44;
constexpr int kSawCooldown = 2, kBillCooldown = 3;  // the videos' slots of the cooldowns
constexpr Color kInk{0.36f, 0.25f, 0.18f, 1};
constexpr std::string_view kAutoOff = "[B3B3B3FF]AUTO", kAutoOn = "[00FF00FF]AUTO";

using Table = std::array<std::array<int, 3>, 20>;

// Everything that tells the saw from the bill: their fields, names and events.
struct Upgrade {
    // Picks the few paths that differ: the order of steps in pay, and which public method redraws
    // the panel or shows the cover.
    bool saw;
    // One row per level index. The columns, as rewrite prints them, are the hit count, the stacks
    // needed to leave the level, and the duration.
    Table UImanager::*table;
    int UImanager::*level;
    int UImanager::*stack;
    bool UImanager::*active;
    bool UImanager::*retry;
    bool UImanager::*auto_on;
    Handle<Sprite> UImanager::*auto_sprite;
    Handle<Label> UImanager::*auto_label;
    // Neighbouring fields share a type here and in the name strings below, and kSaw and kBill are
    // filled by position. Two swapped entries would still compile and write to the wrong label, so
    // a new field must go into the same place in both tables.
    Handle<Label> UImanager::*lv, UImanager::*bar, UImanager::*info1, UImanager::*info2;
    Handle<Sprite> UImanager::*gauge;
    Handle<Node> UImanager::*up0;
    Handle<Node> UImanager::*up1;
    Handle<Node> UImanager::*panel;
    const char* sam_button;
    const char* ad_button;
    const char* auto_button;
    const char* pay_event;
    const char* auto_event;
    const char* open_event;
    const char* level_event;  // + the index before the rise
    const char* title_key;
    const char* info_key;
    const char* icon;
};

const Upgrade kSaw{true,
                   &UImanager::Upgrade_Saw_Array, &UImanager::iSaw_level, &UImanager::iSaw_Stack,
                   &UImanager::bactive_Upgrade_Saw, &UImanager::blRetry, &UImanager::blSawUpAuto,
                   &UImanager::sprSawUpAuto, &UImanager::lbSawUpAuto,
                   &UImanager::pre_Saw_lv, &UImanager::bar_Saw_info, &UImanager::info_Saw_1, &UImanager::info_Saw_2,
                   &UImanager::sprSaw_UP_Gauge, &UImanager::goColliderSawUP0, &UImanager::goColliderSawUP1,
                   &UImanager::Upgrade_Saw_Panel,
                   "Btn_Saw_UP_Sam", "Btn_Saw_UP_Ad", "Btn_Saw_UP_Auto",
                   "btn_saw_up_sansam", "btn_saw_up_auto", "btn_upgrade_saw", "saw_level_up_",
                   "UI_Saw", "UI_Saw_Info", "icon/saw"};

const Upgrade kBill{false,
                    &UImanager::Helper_Ad_array, &UImanager::iHelper_ad_bill_level, &UImanager::iHelper_ad_bill_Stack,
                    &UImanager::bHelper_ad_bill, &UImanager::blRetry_2, &UImanager::blBillUpAuto,
                    &UImanager::sprBillUpAuto, &UImanager::lbBillUpAuto,
                    &UImanager::pre_bill_lv, &UImanager::bar_bill_info, &UImanager::info_bill_1, &UImanager::info_bill_2,
                    &UImanager::sprBill_UP_Gauge, &UImanager::goColliderBillUP0, &UImanager::goColliderBillUP1,
                    &UImanager::UIhelper_Panel,
                    "Btn_Bill_UP_Sam", "Btn_Bill_UP_Ad", "Btn_Bill_UP_Auto",
                    "btn_billup_sansam", "btn_bill_up_auto", "btn_helper_ad", "bill_level_up_",
                    "UI_Bill", "UI_Bill_Info", "icon/bill"};

// Without an analytics service the event is dropped and the purchase goes on.
void log_event(UImanager& ui, std::string_view name) {
    if (Analytics* a = ui.ctx().analytics) a->event(name);
}

void warn(UImanager& ui, int message) {
    if (Cs_Warning* w = ui.warning()) w->Call_Warning(message);
}

// The level as a valid row index: a stored -1 reads row 0, and a value past the end reads the top
// row. The tables have 20 rows, so kTopIndex must not exceed 19.
int row_of(const UImanager& ui, const Upgrade& u) { return std::clamp(ui.*u.level, 0, kTopIndex); }
// Returns a reference into the manager's own table, not a copy, so it is valid only as long as the
// manager is.
const std::array<int, 3>& row(const UImanager& ui, const Upgrade& u, int index) {
    return (ui.*u.table)[size_t(std::clamp(index, 0, kTopIndex))];
}

void show(const Handle<Node>& h) {
    if (Node* n = h.resolve()) n->set_active(true);
}

// Draws the switch from the flag, so a caller changes auto_on first and calls this afterwards.
void show_switch(UImanager& ui, const Upgrade& u) {
    const bool on = ui.*u.auto_on;
    if (Sprite* s = (ui.*u.auto_sprite).resolve()) s->set_sprite(on ? "skill_on" : "skill_off");
    set_text(ui.*u.auto_label, on ? kAutoOn : kAutoOff);
}

void switch_auto_off(UImanager& ui, const Upgrade& u) {
    ui.*u.auto_on = false;
    show_switch(ui, u);
}

// True when the stacks reached the need of the current level; logs the level-up.
bool stacks_reached(UImanager& ui, const Upgrade& u) {
    // The index is read before level_check raises the level, so the event carries the level being
    // left: a rise from index 3 to 4 logs "saw_level_up_3" for the saw. Nothing is reset here, so
    // a second call with the same stacks logs again.
    const int index = row_of(ui, u);
    if (ui.*u.stack < row(ui, u, index)[1]) return false;
    log_event(ui, u.level_event + std::to_string(index));
    return true;
}

void show_level_blocker(UImanager& ui, const Upgrade& u) {
    if (u.saw)
        ui.buy_InApp_Saw_Upgrade();
    else
        ui.buy_InApp_bill_Upgrade();
}

// Stacks reached: back to 0 and one level up; reaching index 9 covers the store's jump.
void level_check(UImanager& ui, const Upgrade& u) {
    if (!stacks_reached(ui, u)) return;
    // Stacks beyond the need are not carried over. With a need of 10, the tenth stack at index 8
    // leaves stack 0 and index 9.
    ui.*u.stack = 0;
    ui.*u.level = std::min(row_of(ui, u) + 1, kTopIndex);
    // An equality test, so the cover is raised by the one step that lands on kBlockerIndex and not
    // by later level-ups.
    if (ui.*u.level == kBlockerIndex) show_level_blocker(ui, u);
}

// Redraws the whole panel from the manager's fields. It changes no game state, so it can be called
// at any time, but it has to follow a change of stack or level for the panel to show it.
void rewrite(UImanager& ui, const Upgrade& u) {
    World& w = ui.world();
    const int index = row_of(ui, u);
    const auto& now = row(ui, u, index);
    // Levels are stored from 0 and shown from 1: index 3 reads "Lv. 4", and the preview line below
    // then reads "Lv.5".
    set_text(ui.*u.lv, "Lv. " + std::to_string(index + 1));
    set_text(ui.*u.bar, std::to_string(ui.*u.stack) + " / " + std::to_string(now[1]));
    set_text(ui.*u.info1, ui::text(w, "G_Now_Hit_Count_Label") + std::to_string(now[0]) + " / " +
                              ui::text(w, "G_Duration_Label") + std::to_string(now[2]) + "''");
    // The top level has no next row, so the preview is blanked; without this test the clamp in row
    // would show the top row again as a further level.
    if (index < kTopIndex) {
        const auto& next = row(ui, u, index + 1);
        set_text(ui.*u.info2, "Lv." + std::to_string(index + 2) + " : " + ui::text(w, "G_Hit_Count_Label") +
                                  std::to_string(next[0]) + " / " + ui::text(w, "G_Duration_Label") +
                                  std::to_string(next[2]) + "''");
    } else {
        set_text(ui.*u.info2, " ");
    }
    // 3 stacks of a needed 10 fill 0.3 of the gauge. The lower bound of 1 keeps a need of 0 from
    // dividing by zero, the upper bound holds the gauge at full, and the top level is drawn full
    // whatever its stacks.
    if (Sprite* g = (ui.*u.gauge).resolve())
        g->set_fill(index < kTopIndex ? std::min(1.f, float(ui.*u.stack) / float(std::max(1, now[1]))) : 1.f);
    show_switch(ui, u);
}

void rewrite_of(UImanager& ui, const Upgrade& u) {
    if (u.saw)
        ui.Update_Upgrade_Saw_Panel_Label();
    else
        ui.Update_Upgrade_bill_Panel_Label();
}

// Buys one run and, below the top level, one stack. direct is true for a press on the button and
// false for the auto switch, which gets no warning toast. Holding exactly kPrice is enough. The
// saw finishes inside the branches, while the bill goes on to the shared check at the end.
void pay(UImanager& ui, const Upgrade& u, bool direct) {
    const bool short_of_sam = ui.iSamPoint < kPrice;
    if (short_of_sam) {
        if (direct) warn(ui, kNotEnoughSam);
        if (ui.*u.auto_on) switch_auto_off(ui, u);  // the run then ends on the next frame
        if (u.saw) return;
    } else {
        // At the top level a press during a run would buy no stack, so it is refused before any
        // Sam is taken. An automatic payment passes, as does a press while no run is active.
        if (direct && ui.*u.level >= kTopIndex && ui.*u.active) return;  // nothing left to buy
        log_event(ui, u.pay_event);
        ui.Decrease_iSam(kPrice);
        // The stack has to be counted before level_check, or the payment that completes a level
        // would not raise it until the next one.
        if (ui.*u.level < kTopIndex) ++(ui.*u.stack);
        if (u.saw) {
            if (ui.*u.level < kTopIndex) level_check(ui, u);
            rewrite_of(ui, u);
            // A payment during a run restarts it from 0 on the next frame.
            if (ui.*u.active)
                ui.*u.retry = true;
            else
                ui.*u.active = true;
            return;
        }
        // Unlike the saw, the bill raises both flags whether or not a run was already active.
        ui.*u.active = true;
        ui.*u.retry = true;
    }
    // The bill checks its level after the payment, also when Sam were short.
    if (ui.*u.level < kTopIndex) {
        // When Sam were short no stack was added, so this raises the level only if the stacks had
        // already reached the need.
        level_check(ui, u);
        rewrite_of(ui, u);
    }
}

// The video's counterpart of pay: no Sam are checked or taken and no payment event is logged. A
// run in progress is asked to restart, otherwise one begins. At the top level the video still
// gives the run, but no stack.
void ad_reward(UImanager& ui, const Upgrade& u) {
    if (ui.*u.active)
        ui.*u.retry = true;
    else
        ui.*u.active = true;
    if (ui.*u.level < kTopIndex) {
        ++(ui.*u.stack);
        level_check(ui, u);
    }
    rewrite_of(ui, u);
}

void toggle_auto(UImanager& ui, const Upgrade& u) {
    // With no run active and too few Sam the switch does not react, since it could not buy a first
    // run.
    if (!(ui.*u.active) && ui.iSamPoint < kPrice) return;
    if (ui.*u.auto_on) {
        switch_auto_off(ui, u);
        return;
    }
    // Turning the switch on buys a run at once only when none is active. During a run just the
    // flag is set, and the next payment waits for the event sent when that run ends.
    if (ui.iSamPoint >= kPrice && !(ui.*u.active)) pay(ui, u, false);
    ui.*u.auto_on = true;
    show_switch(ui, u);
    log_event(ui, u.auto_event);
}

void open(UImanager& ui, const Upgrade& u) {
    Node* p = (ui.*u.panel).resolve();
    // A panel already open is left alone, so a repeated press neither redraws it nor logs a second
    // open event.
    if (!p || p->active()) return;
    // An open dialog is closed first, and the labels are rewritten before the panel appears, so it
    // does not show old values.
    if (ui.newDialog) ui.btn_Exit(true);
    rewrite_of(ui, u);
    ui.OpenPanel(p, false);
    log_event(ui, u.open_event);
}

// One rewarded video for one stack, played by the ad controller, which pays the stack
// through Saw_Ad_Reward / Bill_Ad_Reward, starts the button's cooldown and saves.
void watch_ad(UImanager& ui, bool saw) {
    game_events(ui.world()).ad_requested.emit(saw ? "btn_showad_saw_up" : "btn_show_bill_up", -1);
}

// --- Screen ----------------------------------------------------------------------------

void build_panel(World& w, UImanager& ui, const Upgrade& u) {
    // The callbacks below keep this raw pointer, so the manager must outlive the panel and its
    // buttons.
    UImanager* m = &ui;
    const bool saw = u.saw;
    auto* p = ui::popup(w, nullptr, saw ? "Upgrade_Saw_Panel" : "UIhelper_Panel", kPanelDepth,
                        {.size = {880, 540},
                         .title = ui::text(w, u.title_key),
                         .close = [m] { m->btn_Exit(false); },
                         .role = {.raises = ButtonBar::Second, .refresh = [m, saw] { rewrite_of(*m, saw ? kSaw : kBill); }}});
    ui.*u.panel = p;

    // The upgrade's picture and level, left.
    auto* card = ui::sprite(w, p, "IconCard", "ui/card@220x250", {-310, 60}, {}, 1);
    ui::sprite(w, card, "Icon", u.icon, {0, 30}, {}, 2)->set_scale(2.2f);
    ui.*u.lv = ui::label(w, card, saw ? "pre_Saw_lv" : "pre_bill_lv", "Lv. 1", {0, -85},
                         {.size = 34, .color = kInk, .outline = 0, .box = {200, 48}}, 2);

    // What it does, its stack gauge and the bonus now and at the next level.
    ui::label(w, p, "lbInfo", ui::text(w, u.info_key), {100, 150},
              {.size = 24, .color = kInk, .outline = 0, .box = {600, 66}, .min_size = 12, .wrap = true}, 1);
    ui::sprite(w, p, "GaugeTrough", "ui/bar_bg@560x38", {100, 80}, {}, 1);
    auto* fill = ui::sprite(w, p, saw ? "sprSaw_UP_Gauge" : "sprBill_UP_Gauge", "ui/bar_fill_green@560x38", {100, 80}, {}, 2);
    fill->fill_kind = FillKind::Horizontal;
    // The empty gauge and the "0 / 10" text are placeholders until rewrite puts in the real
    // numbers; open calls it before showing the panel.
    fill->set_fill(0);
    ui.*u.gauge = fill;
    ui.*u.bar = ui::label(w, p, saw ? "bar_Saw_info" : "bar_bill_info", "0 / 10", {100, 81},
                          {.size = 24, .box = {540, 34}}, 3);
    ui.*u.info1 = ui::label(w, p, saw ? "info_Saw_1" : "info_bill_1", "", {100, 20},
                            {.size = 24, .color = kInk, .outline = 0, .box = {600, 40}, .min_size = 11}, 1);
    ui.*u.info2 = ui::label(w, p, saw ? "info_Saw_2" : "info_bill_2", "", {100, -30},
                            {.size = 22, .color = {0.45f, 0.36f, 0.28f, 1}, .outline = 0, .box = {600, 40}, .min_size = 10},
                            1);

    // How many payments the Sam held cover.
    auto* plate = ui::sprite(w, p, "PossiblePlate", "ui/panel_dark@300x44", {-250, -100}, {}, 1);
    ui::label(w, plate, "lbPossibleCaption", ui::text(w, "UI_Upgrade_Possible"), {-30, 1},
              {.size = 20, .box = {220, 38}, .min_size = 9}, 2);
    auto* possible = ui::label(w, plate, saw ? "lbPossibleSaw" : "lbPossibleBill", "0", {112, 1},
                               {.size = 24, .color = {1, 0.85f, 0.2f, 1}, .box = {60, 38}, .min_size = 10}, 2);
    (saw ? ui.lbPossibleSaw : ui.lbPossibleBill) = possible;

    // Pay with Sam, with a video, and the automatic re-buy.
    auto* sam = ui::button(w, p, u.sam_button, "ui/button_green@230x84", {-250, -180},
                           [m, saw] {
                               if (saw)
                                   m->btn_Upgrade_Saw_Sansam(true);
                               else
                                   m->btn_helper_billup_sansam(true);
                           },
                           {.caption = std::to_string(kPrice), .caption_size = 32, .icon = "icon/sam", .icon_scale = 0.8f},
                           2);
    // Uses the same comparison as pay, so the button's look agrees with whether a press can be
    // paid.
    ui::show_affordability(sam, [m] { return m->iSamPoint >= kPrice; });
    auto* ad = ui::button(w, p, u.ad_button, "ui/button_blue@230x84", {0, -180}, [m, saw] { watch_ad(*m, saw); },
                          {.caption = ui::text(w, "UI_Free"), .caption_size = 28, .icon = "icon/ad", .icon_scale = 0.8f}, 2);
    // The cover is given the video button's own size, 230 by 84; the two should be changed
    // together.
    if (Cs_Delay* d = Cs_Delay::Instance(w)) d->cover(saw ? kSawCooldown : kBillCooldown, ad, {230, 84});
    auto* sw = ui::button(w, p, u.auto_button, "skill_off", {250, -170},
                          [m, saw] {
                              if (saw)
                                  m->Btn_Saw_UP_Auto();
                              else
                                  m->Btn_Bill_UP_Auto();
                          },
                          {.touch_size = {150, 90}}, 2);
    // The button is its own on/off picture: show_switch swaps the sprite of this same node.
    ui.*u.auto_sprite = sw;
    ui.*u.auto_label = ui::label(w, p, saw ? "lbSawUpAuto" : "lbBillUpAuto", kAutoOff, {250, -215},
                                 {.size = 22, .box = {140, 30}}, 2);
}

// The two buttons on the right edge of the chopping screen (the tower's sits between
// them): the share of the run so
// far darkens each, like the boosts on the left.
void build_buttons(World& w, UImanager& ui) {
    Node* bar = ui.PnButtons2.resolve();
    if (!bar) return;
    UImanager* m = &ui;
    // The two buttons differ only in this data. The member pointers say where each filter is
    // stored and which method a click calls.
    const struct {
        const char* name;
        const char* filter_name;
        const char* icon;
        float y;
        Handle<Sprite> UImanager::*filter;
        void (UImanager::*open)();
    } slots[2] = {
        {"btn_Upgrade_Saw", "Upgrade_Saw_Filter", "icon/saw", 170, &UImanager::Upgrade_Saw_Filter, &UImanager::Set_Upgrade_Saw},
        {"btn_Upgrade_Bill", "Upgrade_Bill_Filter", "icon/bill", 45, &UImanager::Upgrade_Bill_Filter, &UImanager::btn_game_helper_bill_up},
    };
    for (const auto& s : slots) {
        // Copied so that the click callback holds the method pointer itself; the slots array is
        // gone once this function returns.
        auto open_fn = s.open;
        // The inner column of the right edge (worlds, tower and dungeon take the outer one).
        auto* b = ui::button(w, bar, s.name, "ui/button_blue@96x96", {462, s.y}, [m, open_fn] { (m->*open_fn)(); },
                             {.icon = s.icon}, 1);
        auto* f = ui::sprite(w, b, s.filter_name, "ui/button_mask@96x96", {0, 0}, {}, 4);
        f->color = {0.05f, 0.05f, 0.12f, 0.62f};
        f->fill_kind = FillKind::Radial;
        // Starts clear. The mask lies above the button's icon, so a growing fill darkens it.
        f->set_fill(0);
        ui.*s.filter = f;
    }
}

}  // namespace

// --- Operations ----------------------------------------------------------------------------

void UImanager::Set_Upgrade_Saw() { open(*this, kSaw); }
void UImanager::btn_game_helper_bill_up() { open(*this, kBill); }
void UImanager::btn_Upgrade_Saw_Sansam(bool direct) { pay(*this, kSaw, direct); }
void UImanager::btn_helper_billup_sansam(bool direct) { pay(*this, kBill, direct); }
void UImanager::Btn_Saw_UP_Auto() { toggle_auto(*this, kSaw); }
void UImanager::Btn_Bill_UP_Auto() { toggle_auto(*this, kBill); }
void UImanager::Saw_Ad_Reward() { ad_reward(*this, kSaw); }
void UImanager::Bill_Ad_Reward() { ad_reward(*this, kBill); }
// Not a plain query: a true result also logs the level-up event, although the level itself is left
// unchanged.
bool UImanager::Saw_Stack() { return stacks_reached(*this, kSaw); }
bool UImanager::Helper_ad() { return stacks_reached(*this, kBill); }
void UImanager::Update_Upgrade_Saw_Panel_Label() { rewrite(*this, kSaw); }
void UImanager::Update_Upgrade_bill_Panel_Label() { rewrite(*this, kBill); }
void UImanager::buy_InApp_Saw_Upgrade() { show(goColliderSawUP0); }
void UImanager::buy_InApp_Saw_Upgrade2() { show(goColliderSawUP1); }
void UImanager::buy_InApp_bill_Upgrade() { show(goColliderBillUP0); }
void UImanager::buy_InApp_bill_Upgrade2() { show(goColliderBillUP1); }

// Each test means "at or past" the index, so a level at kTopIndex shows both covers of its
// upgrade. The covers are only ever shown here, not hidden again.
void UImanager::Show_Upgrade_Store_Blockers() {
    if (iSaw_level > kBlockerIndex - 1) buy_InApp_Saw_Upgrade();
    if (iSaw_level > kTopIndex - 1) buy_InApp_Saw_Upgrade2();
    if (iHelper_ad_bill_level > kBlockerIndex - 1) buy_InApp_bill_Upgrade();
    if (iHelper_ad_bill_level > kTopIndex - 1) buy_InApp_bill_Upgrade2();
}

void UImanager::Increse_ShowAd_count() {
    add_saturating(ShowAd_count, 1);
    Achieve_Signal();
    // Compared after the increment and for equality, so counts past GPGS_ShowAd do not repeat the
    // call.
    if (game_session(world()).play_services_usable && ShowAd_count == GPGS_ShowAd)
        Check_GPGS_Load_showad(ShowAd_count, false);
}

// --- Scene module ----------------------------------------------------------------------------

void build_saw_and_bill(SceneBuild& b) {
    if (!b.ui) return;
    build_panel(b.world, *b.ui, kSaw);
    build_panel(b.world, *b.ui, kBill);
    build_buttons(b.world, *b.ui);
}

void wire_saw_and_bill(SceneBuild& b) {
    if (!b.ui) return;
    UImanager* u = b.ui;
    GameEvents& events = game_events(b.world);
    // The connections are kept under this module's name, outside this function, because the events
    // fire long after it has returned.
    Connections& keep = module_connections(b.world, "saw_and_bill");
    // A run ended with the auto switch on: buy the next one (or switch off, silently).
    keep += events.saw_run_due.connect([u] { u->btn_Upgrade_Saw_Sansam(false); });
    keep += events.bill_run_due.connect([u] { u->btn_helper_billup_sansam(false); });
    // A save at exactly index 9 was bought up to the store's jump: cover it.
    keep += events.load_rules_applied.connect([u] {
        if (u->iSaw_level == kBlockerIndex) u->buy_InApp_Saw_Upgrade();
        if (u->iHelper_ad_bill_level == kBlockerIndex) u->buy_InApp_bill_Upgrade();
    });
}

}  // namespace tr
