// The real chopping screen, built as the game builds it: every sprite it asks for is
// painted and every text it shows has a translation, with each panel opened once.
#include <gtest/gtest.h>

#include "core/player.h"
#include "core/ui_manager.h"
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

INSTANTIATE_TEST_SUITE_P(AllLanguages, GameSceneLanguages, ::testing::Range(1, 13));

}  // namespace
}  // namespace tr
