#pragma once
// The chopping screen with the growth panels on it, for the stat-upgrade, axe, wear and
// scroll tests: the shared test world (the real screen) with the game's real texts and,
// optionally, the lumberjack attached.
//
//   GrowthWorld t;
//   UImanager& ui = t.start();
//   ui.iPoint = 600; t.press("btn_ax_Upgrade");
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "../core/test_world.h"
#include "core/player.h"
#include "core/ui_manager.h"
#include "core/scene_module.h"
#include "growth/growth_panels.h"
#include "ui/cs_warning.h"

namespace tr::test {

struct GrowthWorld : TestWorld {
    Player* player = nullptr;
    Cs_Warning* toast = nullptr;

    explicit GrowthWorld(bool with_player = true) : with_player_(with_player) {
        loc.load_game_tables(TR_SOURCE_DATA_DIR);
        loc.set_language(kLanguageEnglish);
        Player::lan_img_p1 = "p1_1", Player::lan_img_p2 = "p1_2", Player::lan_img_p3 = "p1_3";
    }
    ~GrowthWorld() { Player::lan_img_p1 = "p1_1", Player::lan_img_p2 = "p1_2", Player::lan_img_p3 = "p1_3"; }

    // Seed the store first; start() loads it, then builds the panels and the axe list.
    UImanager& start() {
        UImanager& u = start_game();
        if (with_player_) build_player();
        build_toast(u);
        frames(1);
        return u;
    }

    // Clicks a button as the player would: its handler runs with it as the current button.
    void press(std::string_view name) {
        Node* n = world.find(name);
        auto* b = n && n->kind() == NodeKind::Button ? static_cast<Button*>(n) : nullptr;
        ASSERT_NE(b, nullptr) << name;
        world.set_current_button(b);
        if (b->on_click) b->on_click();
        world.set_current_button(nullptr);
    }
    // The button found under `panel` (the fixture's own screen has panels of the same name).
    void press_in(const Handle<Node>& panel, std::string_view name) {
        Node* p = panel.resolve();
        ASSERT_NE(p, nullptr);
        Node* n = p->find_descendant(name);
        auto* b = n && n->kind() == NodeKind::Button ? static_cast<Button*>(n) : nullptr;
        ASSERT_NE(b, nullptr) << name;
        world.set_current_button(b);
        if (b->on_click) b->on_click();
        world.set_current_button(nullptr);
    }
    // Switched on itself (its panel may be closed).
    bool shown(const Handle<Node>& h) const {
        Node* n = h.resolve();
        return n && n->active_self();
    }
    std::string text_of(const Handle<Label>& h) const {
        Label* l = h.resolve();
        return l ? l->text() : std::string("<none>");
    }
    int toasts() const { return toast && toast->blIng ? 1 : 0; }

private:
    bool with_player_;

    void build_player() { player = add_player(); }
    void build_toast(UImanager&) { toast = add_toast(); }
};

}  // namespace tr::test
