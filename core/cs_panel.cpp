/*
 * Keeps the lobby's open panels in one list of handles, the last live one being the top, and
 * derives the dim blocker from it. OpenPanel and ClosePanel both end in SetCollider, which drops
 * dead handles and then fits the blocker to the new top. The back key, the application pause and
 * the cloud buttons go through these two methods. Service callbacks may be unset: a missing action
 * does nothing, and a missing signed_in counts as signed out.
 */
#include "core/cs_panel.h"

#include <algorithm>

#include "engine/util/settings.h"

namespace tr {

Cs_Panel* Cs_Panel::instance = nullptr;

Cs_Panel::~Cs_Panel() {
    // Clears only its own registration, so a newer stack that has taken the pointer stays
    // registered.
    if (instance == this) instance = nullptr;
}

void Cs_Panel::on_destroy() {
    if (instance == this) instance = nullptr;
}

void Cs_Panel::awake() { claim_instance(instance, this); }

void Cs_Panel::start() {
    std::string version = ctx().settings ? ctx().settings->get_string("version") : std::string();
    if (Label* l = lbVersion.resolve()) l->set_text("v." + version);
    // The desktop shows the Android group of buttons: its links are the ones we have.
    set_shown(goGoogle_Btns, true);
    set_shown(goIOS_Btns, false);
}

Node* Cs_Panel::top_panel() const {
    for (auto it = lstOpenPanel.rbegin(); it != lstOpenPanel.rend(); ++it)
        if (Node* n = it->resolve()) return n;
    return nullptr;
}

bool Cs_Panel::is_open(const Node* panel) const {
    return panel && std::find(lstOpenPanel.begin(), lstOpenPanel.end(), panel->handle()) != lstOpenPanel.end();
}

void Cs_Panel::OpenPanel(Node* panel) {
    if (!panel) return;
    if (on_open) on_open(*panel);
    panel->set_active(true);
    if (Tween* t = find_tween(panel, TweenKind::Scale)) {
        t->reset_to_beginning();
        t->play_forward();
    }
    // A panel opened again replays its tween but keeps its place in the list, so another may still
    // be on top.
    if (!is_open(panel)) lstOpenPanel.push_back(panel->handle());
    SetCollider();
}

void Cs_Panel::ClosePanel() {
    Node* top = top_panel();
    if (!top) {
        SetCollider();
        return;
    }
    if (on_close) on_close(*top);
    if (Tween* t = find_tween(top, TweenKind::Scale)) t->reset_to_beginning();
    top->set_active(false);
    std::erase(lstOpenPanel, top->handle());
    SetCollider();
}

void Cs_Panel::SetCollider() {
    std::erase_if(lstOpenPanel, [](const NodeHandle& h) { return h.resolve() == nullptr; });
    Node* blocker = goBackCollider.resolve();
    if (!blocker) return;
    if (Node* top = top_panel()) {
        blocker->set_active(true);
        blocker->depth = top->depth - 1;
    } else {
        blocker->set_active(false);
    }
}

void Cs_Panel::update() {
    if (!world().input().back_released()) return;
    if (Panel* layer = world().top_layer(); layer && layer != top_panel() && !is_open(layer)) return;  // an overlay owns it
    const float now = float(world().time().time);
    // An ignored press does not move flCurrentTime: after one handled at 10.0, a press at 10.2 is
    // dropped and one at 10.4 counts. Zero means none was handled yet, so an early first press
    // passes.
    if (now - flCurrentTime < kBackKeyGuard && flCurrentTime > 0) return;
    flCurrentTime = now;
    if (top_panel())
        ClosePanel();
    else
        OpenPanel(goPnExit.resolve());
}

void Cs_Panel::on_application_pause(bool paused) {
    if (!paused) return;
    if (blPause || (switching && switching())) return;
    Node* exit = goPnExit.resolve();
    if (exit && is_open(exit)) return;
    // Just the top panel closes; those below stay in the list under the quit dialog.
    if (top_panel()) ClosePanel();
    OpenPanel(exit);
}

void Cs_Panel::on_application_focus(bool focused) {
    if (focused) blPause = false;
}

void Cs_Panel::Btn_Login() {
    if (login) login();
}

void Cs_Panel::Cloud_Save() {
    bool in = signed_in && signed_in();
    OpenPanel(twScale_GPGS_Info[in ? 1 : 0].resolve());
}

void Cs_Panel::Btn_Save_Ok() {
    if (signed_in && signed_in()) {
        if (save_ok) save_ok();
    } else {
        OpenPanel(twScale_GPGS_Info[0].resolve());
    }
}

void Cs_Panel::Cloud_Load() {
    if (signed_in && signed_in()) {
        if (load) load();
    } else {
        OpenPanel(twScale_GPGS_Info[0].resolve());
    }
}

void Cs_Panel::Btn_Exit_Yes() { world().request_quit(); }

}  // namespace tr
