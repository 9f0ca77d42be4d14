// Only the top layer takes input: every pop-up panel of the chopping screen, found by
// walking the scene (so a panel a feature adds is checked without naming it here), is
// opened, then something is opened over it as the game does it (a tree level-up, the
// video overlay, a toast). The newest is drawn on top with its blocker right under it;
// a tap, a drag, Escape and Enter reach only it; closing it hands input back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/ui_manager.h"
#include "engine/core/ui_input.h"
#include "growth/boost_items.h"
#include "store/store_overlays.h"
#include "tests/core/real_scene.h"
#include "ui/cs_warning.h"
#include "ui/layout.h"
#include "ui/panel_role.h"

namespace tr {
namespace {

bool inside(const Node* n, const Node* root) {
    for (const Node* p = n; p; p = p->parent())
        if (p == root) return true;
    return false;
}

// The buttons of a panel a player could press, at most `limit` of them.
std::vector<Button*> buttons_of(Node& panel, size_t limit = 6) {
    std::vector<Button*> out;
    std::vector<Node*> todo{&panel};
    while (!todo.empty() && out.size() < limit) {
        Node* n = todo.back();
        todo.pop_back();
        if (!n->active()) continue;
        if (n->kind() == NodeKind::Button && static_cast<Button*>(n)->on_click) out.push_back(static_cast<Button*>(n));
        for (Node* c : n->children()) todo.push_back(c);
    }
    return out;
}

bool has_default_button(Node& n, int& best) {
    if (n.kind() == NodeKind::Panel)
        if (Button* b = static_cast<Panel&>(n).default_button.resolve(); b && b->active()) return true;
    for (Node* c : n.children())
        if (c->active() && has_default_button(*c, best)) return true;
    return false;
}

ScrollView* list_of(Node& panel) {
    std::vector<Node*> todo{&panel};
    while (!todo.empty()) {
        Node* n = todo.back();
        todo.pop_back();
        if (!n->active()) continue;
        if (n->kind() == NodeKind::ScrollView) return static_cast<ScrollView*>(n);
        for (Node* c : n->children()) todo.push_back(c);
    }
    return nullptr;
}

struct Walk {
    RealScene s{2};
    UImanager* ui = UImanager::Instance;
    World& w = s.world();

    // The scene's dialogs: hidden top-level modal panels under the loading layer.
    std::vector<Panel*> dialogs() {
        std::vector<Panel*> out;
        for (Node* top : w.scene_root()->children())
            if (top->kind() == NodeKind::Panel && !top->active_self() && static_cast<Panel*>(top)->modal &&
                top->depth < game_layout::kLoading)
                out.push_back(static_cast<Panel*>(top));
        return out;
    }
    void close_all() {
        ui->btn_Exit(true);
        close_boost_lists(*ui);
        s.frames(3);
    }
    void back() {
        w.input().back_down();
        s.frames(1);
        w.input().back_up();
        s.frames(2);
    }
    void enter() {
        w.input().confirm();
        s.frames(2);
    }
    void wheel_and_drag(ScrollView& sv) {
        Vec2 c = sv.world_position();
        w.input().scroll_steps(0, 2, true, c.x, c.y);
        s.frames(1);
        w.input().finger_down(7, c.x, c.y);
        s.frames(1);
        w.input().finger_move(7, c.x - 120, c.y - 120);
        s.frames(1);
        w.input().finger_up(7, c.x - 120, c.y - 120);
        s.frames(20);
    }
    bool own_bar(const Node* top, const Node* bar) const {
        const PanelRoleOptions* role = panel_role(top);
        if (!role) return false;
        return (role->raises == ButtonBar::Main && bar == ui->PnButtons.resolve()) ||
               (role->raises == ButtonBar::Second && bar == ui->PnButtons2.resolve());
    }
    // `top` is drawn over every other panel of the stack and the screen, with the
    // blocker between them, and owns input.
    void expect_on_top(Node* top, const std::string& what) {
        EXPECT_EQ(w.top_layer(), top) << what;
        Node* blocker = ui->goBackCollider.resolve();
        ASSERT_NE(blocker, nullptr);
        EXPECT_TRUE(blocker->active()) << what;
        EXPECT_EQ(blocker->depth, top->depth - 1) << what;
        for (Node* n : w.scene_root()->children()) {
            if (n == top || n == blocker || !n->active() || n->kind() != NodeKind::Panel) continue;
            if (n->depth >= game_layout::kLoading || n->name() == "BannerAd") continue;  // the overlays' layer
            if (own_bar(top, n)) {  // a panel's own button bar stands over it, to switch panels
                EXPECT_EQ(n->depth, top->depth + 1) << what;
                continue;
            }
            EXPECT_LT(n->depth, blocker->depth) << what << ": " << n->name() << " is over the blocker";
        }
    }
    // Nothing of `under` takes a finger: the hit lands on the top layer or the blocker.
    void expect_covered(Node& under, Node* top, const std::string& what) {
        Node* blocker = ui->goBackCollider.resolve();
        for (Button* b : buttons_of(under)) {
            Node* hit = w.engine()->ui().hit_test(w, b->world_position());
            EXPECT_TRUE(hit && (inside(hit, top) || inside(hit, blocker)))
                << what << ": " << b->path() << " takes the tap (" << (hit ? hit->path() : "nothing") << ")";
        }
    }
};

TEST(TopLayer, EveryPanelLiesUnderWhatOpensOverItAndKeepsNoInput) {
    Walk t;
    ASSERT_NE(t.ui, nullptr);
    Node* reward = t.ui->enemy_reward_panel.resolve();
    ASSERT_NE(reward, nullptr);
    const std::vector<Panel*> dialogs = t.dialogs();
    ASSERT_GE(dialogs.size(), 30u);
    for (Panel* first : dialogs) {
        if (first == reward) continue;
        const std::string name = first->name();
        t.ui->OpenPanel(first, false);
        t.s.frames(3);
        ASSERT_EQ(t.w.top_layer(), first) << name;
        int best = INT32_MIN;
        EXPECT_TRUE(has_default_button(*first, best)) << name << ": Enter has nothing to press";
        const int first_depth = first->depth;
        ScrollView* list = list_of(*first);
        const Vec3 list_at = list && list->content() ? list->content()->position : Vec3{};

        // A tree level-up meanwhile: its reward panel opens over the panel, or waits
        // behind a result the player is reading and opens when it closes.
        t.ui->Enemy_Level_Up();
        t.s.frames(3);
        const PanelRoleOptions* role = panel_role(first);
        if (role && role->holds_popups) {
            EXPECT_TRUE(t.ui->popup_waiting(reward)) << name;
            EXPECT_EQ(t.w.top_layer(), first) << name;
            t.back();
            EXPECT_FALSE(first->active_self()) << name << ": one Escape closes the result";
            t.s.frames(3);
            t.expect_on_top(reward, name + ", after it closed");
            t.close_all();
            continue;
        }
        t.expect_on_top(reward, name + " under the level-up");
        t.expect_covered(*first, reward, name + " under the level-up");
        if (list) {
            t.wheel_and_drag(*list);
            EXPECT_EQ(list->content()->position.x, list_at.x) << name << ": its list moved under the level-up";
            EXPECT_EQ(list->content()->position.y, list_at.y) << name << ": its list moved under the level-up";
        }

        // Escape closes the level-up only; the panel under it has input back.
        t.back();
        EXPECT_FALSE(reward->active_self()) << name;
        EXPECT_TRUE(first->active_self()) << name << ": Escape went through the level-up";
        EXPECT_EQ(first->depth, first_depth) << name;
        t.expect_on_top(first, name + " after the level-up closed");

        // Enter presses the level-up's own default button (Collect), nothing under it.
        t.ui->Enemy_Level_Up();
        t.s.frames(3);
        t.enter();
        EXPECT_FALSE(reward->active_self()) << name << ": Enter did not answer the level-up";
        EXPECT_TRUE(first->active_self()) << name << ": Enter went through the level-up";

        // The desktop video over the panel: nothing under it takes a key or a tap.
        StoreOverlays* overlays = StoreOverlays::instance;
        ASSERT_NE(overlays, nullptr);
        overlays->present_ad(AdFormat::Rewarded, 30, [](AdOutcome) {});
        t.s.frames(2);
        Node* video = t.w.top_layer();
        ASSERT_NE(video, nullptr);
        EXPECT_EQ(video->name(), "goAd") << name;
        t.back();
        t.enter();
        EXPECT_TRUE(first->active_self()) << name << ": a key went through the video";
        t.expect_covered(*first, video, name + " under the video");
        if (list) {
            t.wheel_and_drag(*list);
            EXPECT_EQ(list->content()->position.y, list_at.y) << name << ": its list moved under the video";
            EXPECT_EQ(list->content()->position.x, list_at.x) << name << ": its list moved under the video";
        }
        overlays->Btn_Close_Ad();
        t.s.frames(2);
        EXPECT_EQ(t.w.top_layer(), first) << name;

        // Escape now reaches the panel itself.
        t.back();
        EXPECT_FALSE(first->active_self()) << name << ": Escape did not close it";
        t.close_all();
    }
}

// Banners stand with the home panel and the Simple View question only; every list
// of a panel stays within its content at both ends, whatever the wheel, the arrow
// keys or a finger do, with a row in view.
TEST(TopLayer, BannersOnlyWhereTheyBelongAndEveryListStopsAtItsEnds) {
    Walk t;
    const std::set<std::string> with_banner{"HomePanel", "Panel_Simple_UI"};
    for (Panel* dialog : t.dialogs()) {
        const std::string name = dialog->name();
        t.ui->OpenPanel(dialog, false);
        t.s.frames(12);
        EXPECT_EQ(t.s.services.platform->scripted.ads.banner, with_banner.count(name) == 1) << name;
        if (ScrollView* sv = list_of(*dialog)) {
            const bool vertical = sv->vertical && !sv->horizontal;
            const float lo = vertical ? sv->content_min.y : sv->content_min.x;
            const float hi = vertical ? sv->content_max.y : sv->content_max.x;
            EXPECT_GT(lo, -1e8f) << name << ": its list has no first end";
            EXPECT_LT(hi, 1e8f) << name << ": its list has no last end";
            const Vec2 c = sv->world_position();
            auto row_in_view = [&] {
                for (Button* b : buttons_of(*sv, 400))
                    if (touch_area_contains(*sv, b->world_position())) return true;
                return false;
            };
            for (float notches : {-60.f, 120.f}) {
                t.w.input().scroll_steps(0, notches, true, c.x, c.y);
                t.s.frames(40);
                const Vec3 p = sv->content()->position;
                EXPECT_GE(vertical ? p.y : p.x, lo - 0.5f) << name;
                EXPECT_LE(vertical ? p.y : p.x, hi + 0.5f) << name;
                EXPECT_TRUE(row_in_view()) << name << ": an empty page after " << notches << " notches";
                t.wheel_and_drag(*sv);
                for (int i = 0; i < 30; ++i) t.w.input().scroll_steps(notches > 0 ? 1.f : -1.f, notches > 0 ? 1.f : -1.f, false);
                t.s.frames(40);
                const Vec3 q = sv->content()->position;
                EXPECT_GE(vertical ? q.y : q.x, lo - 0.5f) << name;
                EXPECT_LE(vertical ? q.y : q.x, hi + 0.5f) << name;
                EXPECT_TRUE(row_in_view()) << name << ": an empty page after a drag and keys";
            }
        }
        t.close_all();
        EXPECT_FALSE(t.s.services.platform->scripted.ads.banner) << name << ": the banner stayed";
    }
}

// A toast over a dialog never hides the dialog's buttons, the one it is about least.
TEST(TopLayer, ToastKeepsClearOfTheDialogsButtons) {
    Walk t;
    for (Panel* dialog : t.dialogs()) {
        t.ui->OpenPanel(dialog, false);
        t.s.frames(12);
        std::vector<Button*> buttons = buttons_of(*dialog, 64);
        if (buttons.empty()) {
            t.close_all();
            continue;
        }
        t.w.set_current_button(buttons.front());
        t.ui->warning()->Call_Warning(5);
        t.w.set_current_button(nullptr);
        t.s.frames(12);
        Node* toast = t.w.find("Warning");
        const Vec2 at = toast->world_position();
        for (Button* b : buttons) {
            const Vec2 c = b->world_position();
            const Vec2 area = b->touch_area();
            const bool hidden = std::fabs(c.x - at.x) < area.x / 2 + 300 && std::fabs(c.y - at.y) < area.y / 2 + 40;
            EXPECT_FALSE(hidden) << dialog->name() << ": the toast hides " << b->path();
        }
        t.s.frames(60);
        t.close_all();
    }
}

}  // namespace
}  // namespace tr
