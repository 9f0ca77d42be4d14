#include "hints/first_hint.h"

#include <cmath>

#include "core/game_session.h"
#include "core/save_rules.h"
#include "core/ui_manager.h"
#include "engine/prefs/pref_store.h"
#include "ui/layout.h"
#include "ui/localized_text.h"
#include "ui/ui_factory.h"

namespace tr {
namespace {

using game_layout::kHud;

enum Step : int { kTapTree = 0, kUpgrade = 1, kDone = 2 };
constexpr const char* kStepKey = "Hint_Step";
constexpr SaveKeyRule kHintRules[] = {{kStepKey, SavedAs::Int, kTapTree, kDone, kTapTree}};
constexpr Vec2 kTreeSpot{110, -20};  // where a tap chops the tree

// A save that has been played: a grown tree, a better axe or wood in the counter.
bool has_progress(PrefStore& p) {
    const std::string points = p.get_string("Point", "0");
    return p.get_float("iEnemyLevel", 1) > 1 || p.get_int("iWeaponLevel", 1) > 1 || (!points.empty() && points != "0");
}

class FirstHint : public Behaviour {
public:
    Handle<Node> root;
    Handle<Sprite> hand;
    Handle<Label> tap_label, upgrade_label;

    void start() override {
        PrefStore* p = ctx().prefs;
        if (!p) return finish(false);
        if (!p->has(kStepKey) && has_progress(*p)) return finish(true);
        step_ = p->get_int(kStepKey, kTapTree);
        if (step_ == kDone) return finish(false);
        if (UImanager* ui = UImanager::Instance; ui && ui->PnButtons) upgrade_button = ui->PnButtons->find("btn_Item");
        refresh();
    }

    // A tap swung the axe at the tree.
    void on_tap() {
        if (step_ == kTapTree && ++taps_ >= kHintTaps) store(kUpgrade);
    }

    void update() override {
        if (step_ == kUpgrade) watch_upgrade();
        if (step_ == kDone) return;
        refresh();
        pulse_ += world().time().unscaled_delta;
        if (Sprite* h = hand.resolve()) h->set_scale(1.5f + 0.15f * std::sin(pulse_ * 6.f));
    }

private:
    int step_ = kDone;
    int taps_ = 0;
    float pulse_ = 0;
    Handle<Node> upgrade_button;  // the bottom bar's Upgrade, found once

    void watch_upgrade() {
        UImanager* ui = UImanager::Instance;
        if (ui && ui->ItemPanel && ui->ItemPanel->active()) finish(true);
    }

    // Where the hand points now, or false when nothing is to be shown this frame.
    bool target(Vec2& at) const {
        if (step_ == kTapTree) {
            at = kTreeSpot;
            return true;
        }
        UImanager* ui = UImanager::Instance;
        if (step_ != kUpgrade || !ui || !ui->Signal[1] || !ui->Signal[1]->active()) return false;
        Node* button = upgrade_button.resolve();
        if (!button || !button->active()) return false;
        at = button->world_position();
        at.y += 40;
        return true;
    }

    void refresh() {
        Node* r = root.resolve();
        if (!r) return;
        Vec2 at;
        const bool show = step_ != kDone && target(at);
        r->set_active(show);
        if (!show) return;
        r->set_position(at.x, at.y);
        set_shown(tap_label, step_ == kTapTree);
        set_shown(upgrade_label, step_ == kUpgrade);
    }

    void store(int step) {
        step_ = step;
        if (PrefStore* p = ctx().prefs) {
            p->set_int(kStepKey, step);
            p->flush_async();
        }
    }

    void finish(bool save) {
        if (save) store(kDone);
        step_ = kDone;
        if (Node* r = root.resolve()) r->set_active(false);
        set_enabled(false);  // nothing more to do in any frame
    }
};

}  // namespace

void build_first_hint(SceneBuild& b) {
    World& w = b.world;
    add_save_key_rules(kHintRules);
    auto* layer = w.create<Panel>("FirstHint");
    layer->depth = kHud + 3;  // over the buttons, under every panel
    Node* root = w.create("HintRoot", layer);
    auto hint = std::make_unique<FirstHint>();
    FirstHint* h = hint.get();
    h->root = root;
    // The fingertip is the sprite's bottom centre, at the spot it shows.
    Sprite* hand = ui::sprite(w, root, "HintHand", "icon/hand", {0, 48}, {}, 1);
    h->hand = hand;
    const ui::LabelOptions look = ui::fitted({.size = 30, .outline = 3}, {420, 44});
    h->tap_label = ui::localize(ui::label(w, root, "lbHintTap", " ", {0, 130}, look, 2), "L_Hint_Tap_Tree");
    h->upgrade_label = ui::localize(ui::label(w, root, "lbHintUpgrade", " ", {150, 130}, look, 2), "L_Hint_Upgrade");
    root->set_active(false);
    w.create("FirstHintController")->attach(std::move(hint));
    module_connections(w, "first_hint") += game_events(w).tree_tapped.connect([h] { h->on_tap(); });
}

}  // namespace tr
