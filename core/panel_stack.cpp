// The game scene's panel stack: opening and closing panels, the dim blocker right
// behind the top panel, what closing a panel pays, the home (pause) panel, the panel
// buttons and the loading page that switches to a side scene.
#include <algorithm>

#include "core/axe_wearing.h"
#include "core/game_session.h"
#include "core/player.h"
#include "core/ui_manager.h"
#include "engine/core/audio.h"
#include "engine/core/engine.h"
#include "engine/util/analytics.h"
#include "engine/util/log.h"
#include "ui/cs_warning.h"
#include "ui/panel_role.h"

namespace tr {

namespace {

constexpr int kButtonsDepth = 2;        // the two button bars normally
constexpr int kHomePausedDepth = 100;   // the home panel in front of everything after a pause

bool is(const Handle<Node>& h, const Node* n) { return n && h.resolve() == n; }

void log_event(Context& ctx, std::string_view name) {
    if (ctx.analytics) ctx.analytics->event(name);
}

}  // namespace

Node* UImanager::top_panel() const {
    for (auto it = lstOpenPanel.rbegin(); it != lstOpenPanel.rend(); ++it)
        if (Node* n = it->resolve()) return n;
    return nullptr;
}

bool UImanager::Check_Same_Panel(Node* panel) const {
    if (!panel) return false;
    return std::find(lstOpenPanel.begin(), lstOpenPanel.end(), panel->handle()) != lstOpenPanel.end();
}

namespace {

Node* raised_bar(UImanager& ui, const Node* top) {
    const PanelRoleOptions* role = panel_role(top);
    if (!role) return nullptr;
    if (role->raises == ButtonBar::Main) return ui.PnButtons.resolve();
    if (role->raises == ButtonBar::Second) return ui.PnButtons2.resolve();
    return nullptr;
}

}  // namespace

void UImanager::OpenPanel(Node* panel, bool NoEffect) {
    if (!panel) return;
    GameEvents& events = game_events(world());
    events.pop_outs_close.emit();
    std::erase_if(lstOpenPanel, [](const NodeHandle& h) { return h.resolve() == nullptr; });

    // Above every panel shown, the raised button bar included, with room for the
    // blocker between: the newest panel is the one on top, to the eye and to input.
    // Opening a panel that is already open brings it to the top.
    std::erase(lstOpenPanel, panel->handle());
    auto home = std::find_if(panel_home_depths_.begin(), panel_home_depths_.end(),
                             [&](const auto& e) { return e.first == panel->handle(); });
    if (home == panel_home_depths_.end()) {
        panel_home_depths_.push_back({panel->handle(), panel->depth});
        home = panel_home_depths_.end() - 1;
    }
    int above = INT32_MIN;
    for (const NodeHandle& h : lstOpenPanel)
        if (Node* n = h.resolve()) above = std::max(above, n->depth);
    if (Node* bar = raised_bar(*this, top_panel()); bar && above != INT32_MIN) above = std::max(above, bar->depth);
    panel->depth = above == INT32_MIN ? home->second : std::max(home->second, above + 2);

    if (const PanelRoleOptions* role = panel_role(panel); role && role->banner) events.banner_wanted.emit(true);

    panel->set_active(true);
    if (NoEffect) {
        panel->set_scale(1);
    } else if (Tween* t = find_tween(panel, TweenKind::Scale)) {
        t->play_forward();
    } else if (Tween* a = find_tween(panel, TweenKind::Alpha)) {
        a->play_forward();
    }
    lstOpenPanel.push_back(panel->handle());
    SetCollider();
}

void UImanager::open_popup(Node* panel) {
    if (!panel) return;
    const PanelRoleOptions* role = panel_role(top_panel());
    if (role && role->holds_popups && !Check_Same_Panel(panel)) {
        if (!popup_waiting(panel)) waiting_popups_.push_back(panel->handle());
        return;
    }
    OpenPanel(panel, false);
}

bool UImanager::popup_waiting(const Node* panel) const {
    return panel && std::find(waiting_popups_.begin(), waiting_popups_.end(), panel->handle()) != waiting_popups_.end();
}

void UImanager::open_waiting_popups() {
    while (!waiting_popups_.empty()) {
        const PanelRoleOptions* role = panel_role(top_panel());
        if (role && role->holds_popups) return;
        NodeHandle h = waiting_popups_.front();
        waiting_popups_.erase(waiting_popups_.begin());
        OpenPanel(h.resolve(), false);
    }
}

void UImanager::SetCollider() {
    // Panels destroyed while open leave the stack.
    std::erase_if(lstOpenPanel, [](const NodeHandle& h) { return h.resolve() == nullptr; });
    Node* blocker = goBackCollider.resolve();
    Node* top = top_panel();
    // A button bar stands over the top panel while that panel is one of its own, so the
    // player can switch straight to another; under any other panel it stays below the
    // blocker with the rest of the screen.
    Node* bar = raised_bar(*this, top);
    for (const Handle<Node>* h : {&PnButtons, &PnButtons2})
        if (Node* b = h->resolve()) b->depth = b == bar ? top->depth + 1 : kButtonsDepth;
    if (top) {
        newDialog = true;
        if (blocker) {
            blocker->set_active(true);
            blocker->depth = top->depth - 1;
        }
        return;
    }
    if (blocker) blocker->set_active(false);
    newDialog = false;
}

namespace {

// A closing panel gets back the depth it had before the stack raised it.
void restore_home_depth(Node* panel, std::vector<std::pair<NodeHandle, int>>& home_depths) {
    auto home = std::find_if(home_depths.begin(), home_depths.end(),
                             [&](const auto& e) { return e.first == panel->handle(); });
    if (home != home_depths.end()) {
        panel->depth = home->second;
        home_depths.erase(home);
    }
}

void close_one(Node* panel, std::vector<std::pair<NodeHandle, int>>& home_depths) {
    restore_home_depth(panel, home_depths);
    if (Tween* t = find_tween(panel, TweenKind::Scale))
        t->reset_to_beginning();
    else if (Tween* a = find_tween(panel, TweenKind::Alpha))
        a->reset_to_beginning();
    panel->set_active(false);
}

}  // namespace

void UImanager::btn_Exit(bool allClose) {
    if (Player* p = Player::Instance) OnOff_Axe_Effect(*p);

    // The panels to close are the ones open now: a panel opened by the payment below
    // (the review request after the tenth axe) stays open on top.
    std::erase_if(lstOpenPanel, [](const NodeHandle& h) { return h.resolve() == nullptr; });
    std::vector<NodeHandle> closing;
    if (!lstOpenPanel.empty()) {
        if (allClose)
            closing = lstOpenPanel;
        else
            closing.push_back(lstOpenPanel.back());
    }

    if (Node* top = top_panel()) {
        if (is(enemy_reward_panel, top) || is(ax_reward_panel, top)) Just_reward();
        if (const PanelRoleOptions* role = panel_role(top); role && role->banner)
            game_events(world()).banner_wanted.emit(false);
    }

    for (const NodeHandle& h : closing) {
        if (Node* panel = h.resolve()) {
            if (const PanelRoleOptions* role = panel_role(panel); role && role->on_close) role->on_close();
            close_one(panel, panel_home_depths_);
        }
        std::erase(lstOpenPanel, h);
    }
    std::erase_if(panel_home_depths_, [](const auto& e) { return e.first.resolve() == nullptr; });
    SetCollider();
    open_waiting_popups();

    Time& t = world().time();
    if (t.time_scale == 0) {
        t.time_scale = 1;
        if (AudioDevice* audio = ctx().audio) audio->resume_all();
    }
}

void UImanager::Planet_Panel_Close() {
    Node* panel = PlanetPanel.resolve();
    if (panel) std::erase(lstOpenPanel, panel->handle());
    if (lstOpenPanel.empty()) newDialog = false;
    if (panel) {
        restore_home_depth(panel, panel_home_depths_);  // its tween stays: it slides on its own
        panel->set_active(false);
    }
    SetCollider();
    open_waiting_popups();
}

void UImanager::btn_Back_Lobby(bool pause) {
    Node* home = HomePanel.resolve();
    if (!home || home->active()) return;
    if (newDialog) btn_Exit(true);
    if (pause) {
        home->depth = kHomePausedDepth;
        OpenPanel(home, true);
    } else {
        home->depth = home_panel_depth_;
        OpenPanel(home, false);
    }
}

void UImanager::open_by_button(Node* panel, const char* event) {
    if (!panel || panel->active()) return;
    if (newDialog) btn_Exit(true);
    if (const PanelRoleOptions* role = panel_role(panel); role && role->refresh) role->refresh();
    OpenPanel(panel, false);
    log_event(ctx(), event);
}

void UImanager::btn_Item() { open_by_button(ItemPanel.resolve(), "btn_upgrade"); }

void UImanager::btn_Skill() { open_by_button(SkillPanel.resolve(), "btn_skill"); }

void UImanager::btn_Check_Auto_Panel() {
    OpenPanel(Check_Auto_Panel.resolve(), false);
    log_event(ctx(), "check_auto");
}

void UImanager::OnChangeTab(Node* target) {
    if (!target || target->active()) return;
    if (ctx().analytics) ctx().analytics->event("btn_shop_tap_" + target->name());
}

// --- Loading page ------------------------------------------------------------------------

void UImanager::LoadingPage(int SceneIndex) {
    if (blOnTime) return;  // a switch is already running
    blOnTime = true;
    if (Node* page = goPnLoading.resolve()) page->set_active(true);
    start_routine(loading_routine(SceneIndex));
}

Routine UImanager::loading_routine(int scene_index) {
    co_await wait_seconds(1);
    Engine* engine = world().engine();
    async_operation = engine ? engine->load_scene_async(scene_index) : nullptr;
    if (!async_operation) {
        log_error("the loading page cannot load scene " + std::to_string(scene_index));
        blOnTime = false;
        if (Node* page = goPnLoading.resolve()) page->set_active(false);
        co_return;
    }
    for (;;) {
        const float fill = async_operation->progress;
        if (Sprite* bar = sprLoadingBar.resolve()) bar->set_fill(fill);
        if (Node* img = tfLoadingImg.resolve()) img->set_position(fill * 1100.f - 550.f, -165.f);
        if (async_operation->progress >= 0.9f) {
            blOnTime = false;
            async_operation->allow_scene_activation = true;
            co_return;
        }
        co_await next_frame();
    }
}

// --- Small routines used by other screens --------------------------------------------------

Routine UImanager::SetOff() {
    co_await wait_seconds(1);
    if (!share_event_objects.empty())
        if (Node* n = share_event_objects.front().resolve()) n->set_active(false);
}

Routine UImanager::Check_Effect() {
    co_await wait_seconds(0.2f);
    btn_Exit(false);
}

Cs_Warning* UImanager::warning() const {
    // The toast lives in the ui kit, below the controller, so the controller looks it
    // up by its name until a layout hands it over.
    Node* n = csWarning.resolve();
    if (!n) n = world().find("Warning");
    return n ? n->get<Cs_Warning>() : nullptr;
}

}  // namespace tr
