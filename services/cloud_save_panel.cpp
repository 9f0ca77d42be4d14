/*
 * Puts the lobby's cloud save on screen and joins its buttons to the manager that does the work.
 * Building creates the save-and-load panel, two notices and two hidden progress panels; wiring
 * then hands Cs_Panel the two callbacks that start a save or a load. A confirmed click runs
 * through Cs_Panel into such a callback, which starts the manager and then asks CloudProgress to
 * look at its state. From there a routine polls that state every half second until it is no longer
 * 1, shows the outcome and hides its panel again.
 */
#include "services/cloud_save_panel.h"

#include <string>

#include "core/cs_panel.h"
#include "engine/util/localization.h"
#include "services/gpgs_manager.h"
#include "ui/layout.h"
#include "ui/localized_text.h"
#include "ui/ui_factory.h"

namespace tr {
namespace {

using namespace game_layout;
constexpr Color kInk{0.36f, 0.25f, 0.18f, 1};
constexpr int kProgressDepth = 85;  // over every lobby panel, under the loading page

// Looked up at each use instead of being kept, and it may be null, so every caller tests it first.
Cs_Panel* stack() { return Cs_Panel::instance; }

Button* text_button(World& w, Node* parent, const char* name, const char* sprite, Vec2 at, const char* key,
                    std::function<void()> click) {
    auto* b = ui::button(w, parent, name, sprite, at, std::move(click), {.caption = " ", .caption_size = 26});
    ui::localize_caption(b, key);
    return b;
}

// The frame both notices share; the caller adds the buttons. At kPopup + 8 it lies above the
// save-and-load panel, which is built at kPopup.
Panel* notice(World& w, const char* name, const char* text_key) {
    auto* p = ui::popup(w, nullptr, name, kPopup + 8,
                        {.size = {640, 360}, .title = " ", .close = [] { if (stack()) stack()->ClosePanel(); }});
    ui::localize_title(p, "UI_Cloud_Save");
    ui::localize(ui::label(w, p, "lbNotice", " ", {0, 50}, {.size = 26, .color = kInk, .max_width = 560, .outline = 0}, 2),
                 text_key);
    return p;
}

// The progress of a save (the cloud with its arrow up) or a load (arrow down).
Panel* progress_panel(World& w, const char* name, const char* icon, Handle<Label>& state, Handle<Label>& reason) {
    auto* p = w.create<Panel>(name);
    p->depth = kProgressDepth;
    p->modal = true;  // the save or load under way: nothing under it takes a key
    auto* dim = ui::button(w, p, "Dim", "ui/white@64x64", {0, 0}, nullptr);
    dim->size = {1280, 720};
    dim->color = {0.02f, 0.02f, 0.05f, 0.55f};
    ui::sprite(w, p, "Back", "ui/panel@620x260", {0, 0}, {}, 1);
    ui::sprite(w, p, "Cloud", icon, {0, 60}, {}, 2)->set_scale(1.4f);
    // Both labels go back through the reference parameters, so the display can write to them
    // later. Their names come from the panel's: "Saving_Panel" gives "Saving_Panel_state" and
    // "Saving_Panel_reason".
    state = ui::label(w, p, std::string(name) + "_state", "", {0, -20}, {.size = 32, .color = kInk, .max_width = 560, .outline = 0}, 2);
    reason = ui::label(w, p, std::string(name) + "_reason", "", {0, -80}, {.size = 22, .color = {0.7f, 0.2f, 0.15f, 1},
                                                                       .max_width = 560, .outline = 0}, 2);
    p->set_active(false);
    return p;
}

}  // namespace

// Call this after the manager has begun, because only a state of 1 brings a panel up. The saving_
// and loading_ marks keep a repeated call from starting a second routine on the same labels; each
// routine clears its own mark when it ends.
void CloudProgress::Active_SaveandLoad_Panel() {
    GPGSManager* m = GPGSManager::get(world());
    if (!m) return;
    if (m->save_state == 1 && !saving_) {
        set_shown(Saving_Panel, true);
        saving_ = true;
        start_routine(Update_saving_label());
    }
    if (m->load_state == 1 && !loading_) {
        set_shown(loading_Panel, true);
        loading_ = true;
        start_routine(Update_loading_label());
    }
}

namespace {

// One display: dots while the state is 1, then the outcome blinked twice.
Routine run_display(World& w, bool saving, Handle<Label> label, Handle<Label> reason, Handle<Node> panel, bool* running,
                    bool* complete) {
    Localization* loc = w.ctx().loc;
    // Without a localization the key itself is shown.
    auto text = [loc](const char* key) { return loc ? std::string(loc->get(key)) : std::string(key); };
    const char* k0 = saving ? "L_Save_Label_0" : "L_Load_Label_0";
    const char* k1 = saving ? "L_Save_Label_1" : "L_Load_Label_1";
    const char* k2 = saving ? "L_Save_Label_2" : "L_Load_Label_2";
    // The label is reused by every run, so the reason of an earlier failure has to go first.
    if (Label* r = reason.resolve()) r->set_text("");
    int dots = 0;
    for (;;) {
        GPGSManager* m = GPGSManager::get(w);
        // A missing manager counts as failed (-1), which ends the loop instead of leaving the
        // modal panel up for good.
        int state = m ? (saving ? m->save_state : m->load_state) : -1;
        if (state != 1) {
            const std::string outcome = text(state == 0 ? k1 : k0);
            if (state != 0 && m && !m->failure_key.empty())
                if (Label* r = reason.resolve()) r->set_text(text(m->failure_key.c_str()));
            // Steps 0 and 2 show the text, 1 and 3 blank it: four waits of 0.5 s, so the outcome
            // takes two seconds. The label is resolved anew each time, as it may be gone after a
            // wait.
            for (int i = 0; i < 4; ++i) {
                if (Label* l = label.resolve()) l->set_text(i % 2 == 0 ? outcome : std::string());
                co_await wait_realtime(CloudProgress::kStep);
            }
            set_shown(panel, false);
            // A save that worked closes the lobby panel under it (the confirmation).
            if (saving && state == 0 && Cs_Panel::instance) Cs_Panel::instance->ClosePanel();
            *complete = true;
            *running = false;
            co_return;
        }
        // Runs 1, 2, 3, then 3 % 3 + 1 = 1 again, so at least one dot is always there.
        dots = dots % 3 + 1;
        if (Label* l = label.resolve()) l->set_text(text(k2) + std::string(size_t(dots), '.'));
        co_await wait_realtime(CloudProgress::kStep);
    }
}

}  // namespace

// The routine keeps plain pointers to this object's members and writes through them at its end, so
// it must not outlive the object.
Routine CloudProgress::Update_saving_label() {
    return run_display(world(), true, Saving_state_Label, lbSaving_Reason, Saving_Panel, &saving_, &blComplete);
}

Routine CloudProgress::Update_loading_label() {
    return run_display(world(), false, loading_state_Label, lbLoading_Reason, loading_Panel, &loading_, &blComplete);
}

void build_lobby_cloud_save(SceneBuild& b) {
    World& w = b.world;
    auto* save = ui::popup(w, nullptr, "Save_Info_Panel", kPopup,
                           {.size = {760, 440}, .title = " ", .close = [] { if (stack()) stack()->ClosePanel(); }});
    ui::localize_title(save, "UI_Cloud_Save");
    ui::localize(ui::label(w, save, "lbCloudInfo", " ", {0, 70}, {.size = 24, .color = kInk, .max_width = 660, .outline = 0}, 2),
                 "L_Cloud_Info");
    text_button(w, save, "btn_Cloud_Save", "ui/button_green@280x80", {-160, -110}, "UI_Cloud_Save",
                [] { if (stack()) stack()->Cloud_Save(); });
    text_button(w, save, "btn_Cloud_Load", "ui/button_blue@280x80", {160, -110}, "UI_Cloud_Load",
                [] { if (stack()) stack()->Cloud_Load(); });

    auto* out = notice(w, "GPGS_Info_SignedOut", "L_Cloud_Need_Login");
    out->default_button = text_button(w, out, "btn_Notice_Ok", "ui/button_green@200x72", {0, -110}, "UI_Ok",
                [] { if (stack()) stack()->ClosePanel(); });
    auto* in = notice(w, "GPGS_Info_SignedIn", "L_Cloud_Save_Confirm");
    in->default_button = text_button(w, in, "btn_Save_Ok", "ui/button_green@200x72", {-120, -110}, "UI_Yes",
                [] { if (stack()) stack()->Btn_Save_Ok(); });
    text_button(w, in, "btn_Save_No", "ui/button_grey@200x72", {120, -110}, "UI_No",
                [] { if (stack()) stack()->ClosePanel(); });
    if (Cs_Panel* p = stack()) {
        // The index carries the meaning: 0 is the notice for a signed-out player, 1 the question
        // before a save.
        p->twScale_GPGS_Info[0] = out;
        p->twScale_GPGS_Info[1] = in;
    }

    auto display = std::make_unique<CloudProgress>();
    display->Saving_Panel = progress_panel(w, "Saving_Panel", "icon/cloud", display->Saving_state_Label, display->lbSaving_Reason);
    display->loading_Panel = progress_panel(w, "loading_Panel", "icon/cloud_down", display->loading_state_Label, display->lbLoading_Reason);
    // The node takes ownership, so the handles are filled in before the move. Wiring finds the
    // display again by this node name.
    w.create("CloudProgress")->attach(std::move(display));
}

void wire_lobby_cloud_save(SceneBuild& b) {
    World* w = &b.world;
    Cs_Panel* p = stack();
    if (!p) return;
    // Searches at click time and gives null when the node or its component is absent; the save or
    // load then still runs, just without a display.
    auto display = [w]() -> CloudProgress* {
        Node* n = w->find("CloudProgress");
        return n ? n->get<CloudProgress>() : nullptr;
    };
    p->save_ok = [w, display] {
        GPGSManager* m = GPGSManager::get(*w);
        if (!m) return;
        // The start comes before the display call: the other way round, the display would still
        // see the state left by the previous run.
        m->_Test_SaveToCloud();
        if (CloudProgress* d = display()) d->Active_SaveandLoad_Panel();
    };
    p->load = [w, display] {
        GPGSManager* m = GPGSManager::get(*w);
        if (!m) return;
        m->_Test_LoadFromCloud();
        if (CloudProgress* d = display()) d->Active_SaveandLoad_Panel();
    };
}

}  // namespace tr
