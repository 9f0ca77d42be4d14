/*
 * Folds two button menus and slides the whole interface off screen and back. Each of the three
 * states is a flag that its own handler flips, so a handler reads the old value to pick its
 * branch. Btn_Show_or_Hide only opens the confirmation panel; Btn_Hide, called from that panel,
 * does the sliding.
 */
#include "shell/cs_simple_menu.h"

#include "core/game_session.h"
#include "core/ui_manager.h"
#include "engine/util/analytics.h"
#include "engine/util/localization.h"

namespace tr {

Cs_SimpleMenu* Cs_SimpleMenu::Instance = nullptr;

namespace {

// Asks for the node's own flag, so a badge whose parent button is folded away still counts as
// shown. An unresolved handle counts as not shown.
bool shown(const Handle<Node>& h) {
    Node* n = h.resolve();
    return n && n->active_self();
}

void set_all(const std::vector<Handle<Node>>& nodes, bool on) {
    for (const auto& h : nodes) set_shown(h, on);
}

// Places a menu toggle; `turned` mirrors it (180 degrees about the vertical axis).
void place_toggle(const Handle<Node>& h, float x, float y, bool turned) {
    Node* n = h.resolve();
    if (!n) return;
    n->set_position(x, y);
    n->rotation = {0, turned ? 180.f : 0.f, 0};
}

// Runs the position tween already attached to each node, forward to leave and in reverse to
// return; nodes without one stay put.
void slide(const std::vector<Handle<Node>>& nodes, bool away) {
    for (const auto& h : nodes) {
        Tween* t = find_tween(h.resolve(), TweenKind::Position);
        if (!t) continue;
        if (away)
            t->play_forward();
        else
            t->play_reverse();
    }
}

}  // namespace

void Cs_SimpleMenu::awake() { claim_instance(Instance, this); }

// Clears the pointer only if it is still ours, so a menu that has since taken the slot keeps it.
Cs_SimpleMenu::~Cs_SimpleMenu() {
    if (Instance == this) Instance = nullptr;
}

void Cs_SimpleMenu::BtnMenu0() {
    Analytics* a = ctx().analytics;
    if (blOpenMenu0) {
        set_all(lstSimpleBtn0, false);
        place_toggle(tfBtnSimple0, 495, 155, true);
        if (a) a->event("btn_simple_ui_right_hide");
    } else {
        set_all(lstSimpleBtn0, true);
        place_toggle(tfBtnSimple0, 180, 155, false);
        if (a) a->event("btn_simple_ui_right_show");
    }
    // Flip before the badge update, which reads the new state.
    blOpenMenu0 = !blOpenMenu0;
    SimpleMenu0_Signal();
}

void Cs_SimpleMenu::SimpleMenu0_Signal() {
    const bool inside = shown(tower_new_mark) || shown(pack7_warning) || shown(inventory_ad_signal);
    if (blOpenMenu0) {
        // The open menu shows its own badges; the toggle's copy goes.
        if (shown(goSimple0_Signal) || inside) set_shown(goSimple0_Signal, false);
    } else if (shown(roulette_signal) || inside) {
        // This branch only raises the badge; opening the menu is what clears it.
        set_shown(goSimple0_Signal, true);
    }
}

void Cs_SimpleMenu::BtnMenu1() {
    Analytics* a = ctx().analytics;
    UImanager* ui = UImanager::Instance;
    if (blOpenMenu1) {
        set_all(lstSimpleBtn1, false);
        // Under a root at x -500, the toggle moves from 250 (750 - 500) when open to -140 (360 -
        // 500) when folded.
        place_toggle(tfBtnSimple1, 360, 0, false);
        if (ui && (shown(ui->Signal[2]) || shown(ui->Signal[3]))) set_shown(ui->Signal[4], true);
        if (a) a->event("btn_simple_ui_bottom_hide");
    } else {
        set_all(lstSimpleBtn1, true);
        place_toggle(tfBtnSimple1, 750, 0, true);
        if (ui) set_shown(ui->Signal[4], false);
        if (a) a->event("btn_simple_ui_bottom_show");
    }
    blOpenMenu1 = !blOpenMenu1;
}

void Cs_SimpleMenu::Btn_Show_or_Hide() {
    if (Label* l = lbSimpleUI_Info.resolve())
        if (Localization* loc = ctx().loc) l->set_text(loc->get(blHide ? "G_Simple_UI_Off" : "G_Simple_UI_On"));
    UImanager* ui = UImanager::Instance;
    if (ui) {
        ui->OpenPanel(goPnSimpleUI.resolve(), false);
    }
    if (Analytics* a = ctx().analytics) a->event(blHide ? "btn_open_panel_simple_ui_off" : "btn_open_panel_simple_ui");
}

void Cs_SimpleMenu::Btn_Hide() {
    UImanager* ui = UImanager::Instance;
    const char* event;
    if (blHide) {
        slide(lstObjBtns, false);
        if (Sprite* s = sprBtn.resolve()) s->set_sprite("Btn_Simple_Hide");
        event = "btn_simple_ui_show";
    } else {
        Hide_Menu0();
        game_events(world()).pop_outs_close.emit();
        slide(lstObjBtns, true);
        if (Sprite* s = sprBtn.resolve()) s->set_sprite("Btn_Simple_Show");
        event = "btn_simple_ui_hide";
    }
    // Flipped last, since the branches above and the panel's text depend on the state before the
    // press.
    blHide = !blHide;
    if (ui) ui->btn_Exit(false);
    if (Analytics* a = ctx().analytics) a->event(event);
}

void Cs_SimpleMenu::Hide_Menu0() {
    // BtnMenu0 is a toggle, so without this check a close request would open a closed menu.
    if (blOpenMenu0) BtnMenu0();
}

}  // namespace tr
