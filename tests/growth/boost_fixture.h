#pragma once
// The chopping screen with the boosts on it, for the boost, Auto run and bird tests:
// the shared test world (the real screen, boosts, bird, pools and toast included)
// with the lumberjack attached unless a test does without his swings.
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

    // The real screen has the column, the boosts, the skill panel, the bird, the
    // effect pools, the sound player and the toast.
    UImanager& start() {
        UImanager& u = start_game();
        if (with_player_) build_player();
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

    void build_player() { player = add_player(); }
    void build_toast(UImanager&) { toast = add_toast(); }
};

}  // namespace tr::test
