// The real chopping screen, built as the game builds it: every sprite it asks for is
// painted and every text it shows has a translation, with each panel opened once.
#include <gtest/gtest.h>

#include <cmath>

#include "core/player.h"
#include "core/ui_manager.h"
#include "engine/core/app_events.h"
#include "shell/cs_simple_menu.h"
#include "tests/core/real_scene.h"
#include "tests/support/scene_check.h"

namespace tr {
namespace {

class GameSceneLanguages : public ::testing::TestWithParam<int> {};

TEST_P(GameSceneLanguages, EveryPanelHasItsPicturesAndTexts) {
    RealScene s(GetParam());
    UImanager* ui = UImanager::Instance;
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(Player::Instance, nullptr);
    ASSERT_NE(Cs_SimpleMenu::Instance, nullptr);
    ui->iPoint = 1'000'000;
    ui->iSamPoint = 500;
    // Each panel once, the way its button opens it, and the rewards.
    const std::function<void()> opens[] = {
        [&] { ui->btn_Item(); }, [&] { ui->btn_Skill(); }, [&] { ui->btn_Back_Lobby(false); },
        [&] { ui->btn_Check_Auto_Panel(); }, [&] { ui->Enemy_Level_Up(); },
        [&] { Cs_SimpleMenu::Instance->Btn_Show_or_Hide(); },
    };
    for (const auto& open : opens) {
        open();
        s.frames(10);
        ui->btn_Exit(true);
        s.frames(2);
    }
    if (Node* store = s.engine->world().find_visible("btn_Store")) {
        static_cast<Button*>(store)->on_click();
        s.frames(10);
        ui->btn_Exit(true);
    }
    for (int i = 0; i < 40; ++i) ui->PointAdd(true);  // floating numbers and labels
    s.frames(10);

    EXPECT_EQ(unknown_sprites(s.engine->world()), std::vector<std::string>{});
    EXPECT_EQ(missing_text_keys(s.engine->world()), std::vector<std::string>{});
}

// Another window taking the keyboard leaves the game running; minimising it opens
// the pause menu with the clock stopped, and the house button's panel says the game
// goes on behind it.
TEST(GameScenePause, FocusLossKeepsEarningMinimisingPausesHomePanelSaysWhich) {
    RealScene s(2);
    UImanager* ui = UImanager::Instance;
    ASSERT_NE(ui, nullptr);
    World& w = s.world();
    auto title = [&] { return w.find("HomePanel")->find_as<Label>("TitleRibbon/Title")->text(); };
    auto first_button = [&] { return w.find("HomePanel")->find_as<Label>("btn_Resume/Label")->text(); };

    deliver_window_events(*s.engine, {.focus_lost = true}, false);
    s.frames(30);
    EXPECT_EQ(w.time().time_scale, 1);
    EXPECT_FALSE(w.find("HomePanel")->active());

    deliver_window_events(*s.engine, {.hidden = true}, false);
    s.frames(2);
    EXPECT_EQ(w.time().time_scale, 0);
    ASSERT_TRUE(w.find("HomePanel")->active());
    EXPECT_EQ(title(), "Paused");
    EXPECT_EQ(first_button(), "Resume");
    deliver_window_events(*s.engine, {.shown = true}, false);
    s.frames(2);
    EXPECT_EQ(w.time().time_scale, 0);  // the menu waits for the player
    static_cast<Button*>(w.find("HomePanel")->find("btn_Resume"))->on_click();
    s.frames(2);
    EXPECT_EQ(w.time().time_scale, 1);

    static_cast<Button*>(w.find_visible("btn_Home"))->on_click();
    s.frames(2);
    ASSERT_TRUE(w.find("HomePanel")->active());
    EXPECT_EQ(w.time().time_scale, 1);
    EXPECT_EQ(title(), "Leave the game");
    EXPECT_EQ(first_button(), "Keep playing");
}

// A press on a locked boost option says why, next to the option; a price beyond the
// wood held greys its button until the wood is there.
TEST(GameSceneHints, LockedOptionSaysWhyNearItAndShortPricesLookSo) {
    RealScene s(2);
    UImanager* ui = UImanager::Instance;
    ASSERT_NE(ui, nullptr);
    World& w = s.world();
    ui->btn_ax_up();  // the fever's option list, all locked without units
    s.frames(5);
    auto* locked = dynamic_cast<Button*>(w.find_visible("BBongCollider0"));
    ASSERT_NE(locked, nullptr);
    ASSERT_TRUE(locked->on_click);
    w.set_current_button(locked);
    locked->on_click();
    w.set_current_button(nullptr);
    s.frames(10);
    Node* toast = w.find("Warning");
    EXPECT_EQ(toast->find_as<Label>("lbMessage")->text(), s.loc.get("G_Boost_Option_Locked"));
    Vec2 at = toast->world_position(), near = locked->world_position();
    EXPECT_GT(at.y, near.y);
    EXPECT_LT(at.y - near.y, 120);
    EXPECT_LT(std::abs(at.x - near.x), 400);
    ui->btn_Exit(true);

    ui->iPoint = 0;
    ui->btn_Item();
    s.frames(3);
    auto* buy = w.find_visible("btn_CreticalUp");
    ASSERT_NE(buy, nullptr);
    EXPECT_LT(buy->color.r, 0.8f);
    ui->iPoint = 1'000'000;
    s.frames(2);
    EXPECT_FLOAT_EQ(buy->color.r, 1);
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, GameSceneLanguages, ::testing::Range(1, 13));

}  // namespace
}  // namespace tr

namespace tr {
namespace {

// Simple View leaves only the lumberjack, the tree and the eye that brings the rest
// back: every other button of the screen is off the canvas, and all return.
TEST(SimpleView, HidesEveryButtonButTheEyeAndBringsThemBack) {
    RealScene s(2);
    World& w = s.world();
    Cs_SimpleMenu* m = Cs_SimpleMenu::Instance;
    ASSERT_NE(m, nullptr);
    auto on_canvas = [&] {
        std::vector<std::string> out;
        std::vector<Node*> todo;
        for (Node* top : w.scene_root()->children())
            if (top->active() && top->kind() == NodeKind::Panel && !static_cast<Panel*>(top)->modal) todo.push_back(top);
        while (!todo.empty()) {
            Node* n = todo.back();
            todo.pop_back();
            if (!n->active()) continue;
            if (n->kind() == NodeKind::Button && static_cast<Button*>(n)->on_click) {
                const Vec2 p = n->world_position();
                if (std::fabs(p.x) < 640 && std::fabs(p.y) < 360) out.push_back(n->path());
            }
            for (Node* c : n->children()) todo.push_back(c);
        }
        return out;
    };
    const size_t before = on_canvas().size();
    m->Btn_Show_or_Hide();
    s.frames(2);
    m->Btn_Hide();
    s.frames(30);
    EXPECT_EQ(on_canvas(), std::vector<std::string>{"Scene/SimpleUIButton/btn_Simple_UI"});
    m->Btn_Show_or_Hide();
    s.frames(2);
    m->Btn_Hide();
    s.frames(30);
    EXPECT_EQ(on_canvas().size(), before);
}

// The AUTO switch under a boost button is a control: a click on it switches the
// running boost's auto-use, as a press of the running boost does.
TEST(BoostAutoSwitch, AClickOnItTogglesTheRunningBoostsAutoUse) {
    RealScene s(2);
    UImanager* ui = UImanager::Instance;
    World& w = s.world();
    ui->iBBong = 100;
    ui->btn_bbong300();
    s.frames(2);
    ASSERT_TRUE(ui->bax_up);
    Node* sw = w.find("btn_BBong_AutoSwitch");
    ASSERT_NE(sw, nullptr);
    for (bool want : {true, false}) {
        const Vec2 at = sw->world_position();
        ASSERT_EQ(w.engine()->ui().hit_test(w, at), sw);
        w.input().finger_down(3, at.x, at.y);
        s.frames(1);
        w.input().finger_up(3, at.x, at.y);
        s.frames(2);
        EXPECT_EQ(ui->Auto_use_BBong, want);
    }
}

}  // namespace
}  // namespace tr
