// The world selector on a test screen: the unlock rule, the refusal pulse, the delayed
// switch behind the loading page, and the chosen world kept across a restart.
#include <gtest/gtest.h>

#include "tests/core/test_world.h"
#include "worlds/cs_planet.h"

namespace tr::test {
namespace {

// Fixture for a started game with the world selector at hand. The `planet` pointer is null until
// start() runs, because start() has to seed the save before the game comes up and reads it.
struct PlanetWorld : TestWorld {
    Cs_Planet* planet = nullptr;
    UImanager& start(int weapon_level) {
        secure.set_int("Security_Data", 1);  // a save of this version, not one to migrate
        secure.set_int("iWeaponLevel", weapon_level);
        UImanager& u = start_game();
        planet = Cs_Planet::Instance(world);
        return u;
    }
    // Scans the events recorded since the world was built, so a hit says that the event was sent,
    // not when.
    bool logged(std::string_view name) const {
        for (const auto& e : analytics.events)
            if (e.name == name) return true;
        return false;
    }
};

// One press of a world button: `world` is 1 for Water and 2 for Fire, the same numbers PlanetState
// holds after a switch.
struct LockCase {
    int world;
    int weapon_level;
    bool opens;
};

class PlanetUnlock : public ::testing::TestWithParam<LockCase> {};

TEST_P(PlanetUnlock, LockedWorldOnlyPulsesItsLabelOpenWorldSwitches) {
    const LockCase c = GetParam();
    PlanetWorld t;
    UImanager& ui = t.start(c.weapon_level);
    ASSERT_NE(t.planet, nullptr);
    ASSERT_EQ(ui.iWeaponLevel, c.weapon_level);
    t.planet->Btn_Planet();
    Label* info = c.world == 1 ? t.planet->LevelInfo_Water.resolve() : t.planet->LevelInfo_Fire.resolve();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->active(), !c.opens);
    t.secure.flush();
    // Taken before the press, so the refused branch can show that a locked world logs nothing.
    const size_t events = t.analytics.events.size();

    if (c.world == 1) t.planet->Btn_Move_Scene_Water();
    else t.planet->Btn_Move_Scene_Fire();
    t.frames(1);
    if (!c.opens) {
        EXPECT_EQ(info->color.r, 1.f);
        EXPECT_EQ(info->color.g, 0.f) << "the requirement pulses red";
        EXPECT_TRUE(find_tween(info, TweenKind::Scale)->enabled());
        // 0.85 s lies just past the 0.8 s pulse, so both the colour and the scale tween must have
        // ended.
        t.seconds(0.85f);
        EXPECT_EQ(info->color.g, 1.f) << "white again after 0.8 s";
        EXPECT_FALSE(find_tween(info, TweenKind::Scale)->enabled());
        EXPECT_EQ(int(t.planet->PlanetState), 0);
        EXPECT_EQ(ui.inPlanetState, 0);
        EXPECT_FALSE(t.secure.has("PlanetState"));
        EXPECT_EQ(t.analytics.events.size(), events);
        return;
    }
    EXPECT_EQ(int(t.planet->PlanetState), c.world);
    t.seconds(0.2f);
    EXPECT_EQ(ui.inPlanetState, 0) << "the switch waits 0.3 s";
    EXPECT_FALSE(t.node("goLoadingPage")->active());
    // One frame, 0.2 s and 0.1 s add up to just over the 0.3 s wait; the check above still fell
    // short of it.
    t.seconds(0.1f);
    EXPECT_EQ(ui.inPlanetState, c.world);
    EXPECT_TRUE(t.node("goLoadingPage")->active());
    // The default of -1 is no world's number, so a key that was not written fails here too.
    EXPECT_EQ(t.secure.get_int("PlanetState", -1), c.world);
    EXPECT_TRUE(t.logged(c.world == 1 ? "Btn_Move_Scene_Water" : "Btn_Move_Scene_Fire"));
    // The bar fills in about a third of a second, then page and panel close.
    t.seconds(0.25f);
    EXPECT_TRUE(t.node("goLoadingPage")->active());
    t.seconds(0.15f);
    EXPECT_FALSE(t.node("goLoadingPage")->active());
    EXPECT_FALSE(t.planet->goPnPlanet->active());
    EXPECT_FALSE(ui.newDialog);
}

// Two pairs that straddle the limits: Water opens at weapon level 100 and Fire at 130, and one
// level less is refused.
INSTANTIATE_TEST_SUITE_P(Worlds, PlanetUnlock,
                         ::testing::Values(LockCase{1, 99, false}, LockCase{1, 100, true}, LockCase{2, 129, false},
                                           LockCase{2, 130, true}));

TEST(Planet, PanelShowsLockedWorldsDimmedWithTheirRequirement) {
    PlanetWorld t;
    // Level 120 lies between the two limits, so a single panel shows an open world and a locked
    // one.
    t.start(120);
    t.planet->Btn_Planet();
    EXPECT_TRUE(t.planet->goPnPlanet->active());
    EXPECT_FLOAT_EQ(t.planet->SprPlanet_Water->color.a, 1.f);
    EXPECT_FALSE(t.planet->LevelInfo_Water->active());
    EXPECT_FLOAT_EQ(t.planet->SprPlanet_Fire->color.a, 0.5f);
    EXPECT_TRUE(t.planet->LevelInfo_Fire->active());
}

TEST(Planet, EachWorldKeepsItsOwnTreeAndEarthAgainRunsTheWholeSwitch) {
    PlanetWorld t;
    UImanager& ui = t.start(100);
    // Different levels for Earth and Water, so the label shows which world's value it reads.
    ui.iEnemyLevel = 7;
    ui.iEnemyLevel_Water = 3;
    ui.iHitCount_Water = 12;
    t.planet->Btn_Move_Scene_Water();
    t.seconds(1);
    EXPECT_EQ(ui.lbEnemyLv->text(), "3");
    EXPECT_FLOAT_EQ(ui.iEnemyLevel, 7) << "Earth's level is untouched";
    EXPECT_FLOAT_EQ(ui.iHitCount_Water, 12);
    EXPECT_TRUE(ui.Water_Enemy->active());

    t.planet->Btn_Move_Scene_Earth();
    // Past the 0.3 s wait but before the bar is full, so the next press arrives while the loading
    // page is still up.
    t.seconds(0.35f);
    EXPECT_TRUE(t.node("goLoadingPage")->active());
    EXPECT_EQ(ui.inPlanetState, 0);
    EXPECT_EQ(ui.lbEnemyLv->text(), "7");
    t.planet->Btn_Move_Scene_Earth();  // the current world: the whole switch again
    t.seconds(1);
    EXPECT_EQ(t.secure.get_int("PlanetState", -1), 0);
    EXPECT_FALSE(t.node("goLoadingPage")->active());
}

TEST(Planet, ChosenWorldSurvivesARestart) {
    int stored = -1;
    {
        // The inner scope ends the first game before the second is built; just the stored number
        // crosses over.
        PlanetWorld t;
        t.start(130);
        t.planet->Btn_Move_Scene_Fire();
        t.seconds(1);
        stored = t.secure.get_int("PlanetState", -1);
    }
    ASSERT_EQ(stored, 2);
    PlanetWorld t;
    // Put in the store before start(), since the restored world is read while the game starts.
    t.secure.set_int("PlanetState", stored);
    UImanager& ui = t.start(130);
    EXPECT_EQ(int(t.planet->PlanetState), 2);
    EXPECT_EQ(ui.inPlanetState, 2);
}

}  // namespace
}  // namespace tr::test
