// The real chopping screen, built as the game builds it: every sprite it asks for is
// painted and every text it shows has a translation, with each panel opened once.
#include <gtest/gtest.h>

#include "core/player.h"
#include "core/ui_manager.h"
#include "engine/core/audio.h"
#include "engine/core/engine.h"
#include "engine/prefs/memory_store.h"
#include "engine/util/analytics.h"
#include "engine/util/clock.h"
#include "engine/util/localization.h"
#include "engine/util/random.h"
#include "engine/util/resources.h"
#include "engine/util/settings.h"
#include "render/art/art.h"
#include "shell/cs_simple_menu.h"
#include "shell/game_scene.h"
#include "shell/scenes.h"
#include "tests/support/scene_check.h"
#include "tests/support/test_services.h"

namespace tr {
namespace {

struct RealScene {
    test::TestServices services{{.seed = 3,
                                 .time = LocalDateTime{2026, 12, 22, 10, 0, 0},
                                 .game_data = true,
                                 .resources_dir = TR_SOURCE_DATA_DIR}};
    Localization& loc = services.loc;
    std::unique_ptr<Engine> engine;

    explicit RealScene(int lan_code) {
        services.resources.set_texture_lookup([](std::string_view path) { return art::is_known(path); });
        services.resources.set_size_lookup(&art::size_lookup);
        EXPECT_TRUE(services.game_data_loaded) << loc.last_error();
        loc.set_language(lan_code);
        engine = std::make_unique<Engine>(services.context());
        register_scenes(*engine);
        engine->load_scene("GameScene");
        frames(3);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->step(1.f / 30);
    }
};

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
