#pragma once
// The chopping screen with the boosts on it, for the boost, Auto run and bird tests:
// the shared test world, a boost column like the game's, the lumberjack, the effect
// pools, a toast, and the boosts built on top by build_boost_panels.
//
//   BoostWorld t;
//   UImanager& ui = t.start();
//   ui.iBBong = 5; t.press("btn_BBong");
#include <array>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "../core/test_world.h"
#include "core/bird_helper.h"
#include "core/effects.h"
#include "core/game_session.h"
#include "core/player.h"
#include "core/sound_manager.h"
#include "core/ui_manager.h"
#include "core/scene_module.h"
#include "growth/boost_panels.h"
#include "growth/skill_panel.h"
#include "ui/cs_warning.h"

namespace tr::test {

struct BoostWorld : TestWorld {
    Player* player = nullptr;
    Helper* bird = nullptr;
    Cs_Warning* toast = nullptr;
    int lucky_touches = 0;

    explicit BoostWorld(bool with_player = true) : with_player_(with_player) {
        Helper::BirdAttackTime = 0;
    }
    ~BoostWorld() {
        Helper::BirdAttackTime = 0;
    }

    UImanager& start() {
        // The boosts' own parts come before the controller starts, as in the scene.
        UImanager& u = start_game([this](UImanager& c) {
            build_column(c);
            SceneBuild b{world, &c};
            build_boosts(b);
            build_skill_panel(b);
            wire_boosts(b);
        });
        build_effect_pools(world, {world.find("Anchor0"), world.find("Anchor1"), world.find("Anchor2")});
        if (with_player_) build_player();
        create_sound_manager(world);
        build_bird_helper(world);
        build_toast(u);
        bird = world.find("HelperBird")->get<Helper>();
        lucky_ = game_events(world).lucky_touch_opened.connect([this](int, int) { ++lucky_touches; });
        frames(1);  // the new behaviours start
        return u;
    }

    // Clicks a button by name as the player would (its handler, with it as the current button).
    void press(std::string_view name) {
        auto* b = dynamic_cast<Button*>(world.find(name));
        ASSERT_NE(b, nullptr) << name;
        world.set_current_button(b);
        if (b->on_click) b->on_click();
        world.set_current_button(nullptr);
    }
    bool shown(std::string_view name) const {
        Node* n = world.find(name);
        return n && n->active();
    }
    // Runs frames of `dt` game seconds each.
    void frames_of(float dt, int n) {
        for (int i = 0; i < n; ++i) engine.step(dt);
    }

private:
    bool with_player_;
    Connection lucky_;  // counts the lucky touches the hits open

    void build_column(UImanager& u) {
        auto* col = world.create<Panel>("BoostColumn");
        const char* names[3] = {"btn_BBong", "btn_Auto", "btn_Helper"};
        Handle<Label>* autos[3] = {&u.Auto_use_BBong_Label_2, &u.Auto_use_Auto_Label_2, &u.Auto_use_Helper_Label_2};
        for (int i = 0; i < 3; ++i) {
            auto* b = world.create<Button>(names[i], col);
            if (Label* l = autos[i]->resolve()) {
                l->set_parent(b);
                l->set_position(0, -60);
            }
        }
        for (int i = 0; i < 3; ++i) world.create(("Anchor" + std::to_string(i)).c_str());
    }
    void build_player() { player = add_player(); }
    void build_toast(UImanager&) { toast = add_toast(); }
};

}  // namespace tr::test
