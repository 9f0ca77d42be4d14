// The world panel and its loading page on the real chopping screen, in every language:
// every picture painted, every text translated.
#include <gtest/gtest.h>

#include "core/ui_manager.h"
#include "tests/core/real_scene.h"
#include "tests/support/scene_check.h"
#include "worlds/cs_planet.h"

namespace tr::test {
namespace {

class PlanetSceneLanguages : public ::testing::TestWithParam<int> {};

TEST_P(PlanetSceneLanguages, PanelAndLoadingPageHaveTheirPicturesAndTexts) {
    RealScene s(GetParam(), [](RealScene& r) {
        r.secure.set_int("Security_Data", 1);
        r.secure.set_int("iWeaponLevel", 100);
    });
    Cs_Planet* planet = Cs_Planet::Instance(s.world());
    ASSERT_NE(planet, nullptr);
    planet->Btn_Planet();
    s.frames(10);
    EXPECT_TRUE(planet->LevelInfo_Fire->active());
    planet->Btn_Move_Scene_Water();
    s.frames(12);  // the loading page is up
    EXPECT_TRUE(planet->goLoadingPage->active());
    EXPECT_EQ(unknown_sprites(s.world()), std::vector<std::string>{});
    EXPECT_EQ(missing_text_keys(s.world()), std::vector<std::string>{});
    s.frames(20);
    EXPECT_EQ(UImanager::Instance->inPlanetState, 1);
    EXPECT_FALSE(planet->goLoadingPage->active());
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, PlanetSceneLanguages, ::testing::Range(1, 13));

}  // namespace
}  // namespace tr::test
