/*
 * Checks how the trees of the three worlds (0 Earth, 1 Water, 2 Fire) gain levels, what a level-up
 * pays and what it changes on screen. Most tests write the level straight into UImanager, refresh
 * the hit points with Decide_Enemy_Hp or Set_Planet_Data, fill the hit counter from them and call
 * EnemyLevel. That order matters, since the counter is measured against the current Enemy_Hp.
 * Rewards wait behind a panel, and closing it pays them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "test_world.h"

using namespace tr;
using tr::test::TestWorld;

// Entry i of a table belongs to level i + 1. Earth's table ends at level 21 and level 30 still
// gives its last value, while a world outside 0 to 2 gives 0. Exact comparison works because float
// holds each of these whole numbers exactly, even 16800000, which lies above 2^24 but is even.
TEST(EnemyLevels, HitPointsPerWorldAndLevel) {
    const std::vector<float> earth = {1000,    2000,    3000,    4000,    7500,    12000,    21000,
                                      40000,   90000,   150000,  220000,  360000,  650000,   1400000,
                                      3000000, 4800000, 6800000, 9000000, 11400000, 14000000, 16800000};
    const std::vector<float> water = {50000, 200000, 300000, 800000, 1500000, 2400000, 3500000, 16800000};
    const std::vector<float> fire = {100000, 400000, 900000, 1600000, 16800000};
    const std::vector<float>* tables[3] = {&earth, &water, &fire};
    for (int w = 0; w < 3; ++w)
        for (size_t i = 0; i < tables[w]->size(); ++i)
            EXPECT_EQ(UImanager::enemy_hp_for(w, float(i + 1)), (*tables[w])[i]) << "world " << w << " level " << i + 1;
    EXPECT_EQ(UImanager::enemy_hp_for(0, 30), 16800000.f);
    EXPECT_EQ(UImanager::enemy_hp_for(3, 1), 0.f);
}

// A new game starts at Earth level 1 with 1000 hit points. 999.95 / 1000 = 0.99995 is within
// 0.0001 of full and levels up, but 999.8 / 1000 = 0.9998 is not.
TEST(EnemyLevels, GaugeWithinOneTenThousandthLevelsUp) {
    struct Case {
        float counter;
        bool levels;
    };
    for (Case c : {Case{999.95f, true}, Case{1000, true}, Case{999.8f, false}}) {
        TestWorld t;
        UImanager& ui = t.start_game();
        ui.iHitCount = c.counter;
        ui.EnemyLevel(0);
        EXPECT_EQ(ui.iEnemyLevel, c.levels ? 2.f : 1.f) << c.counter;
        EXPECT_EQ(ui.iHitCount, c.levels ? 0.f : c.counter) << "a level-up leaves the counter at 0";
        if (c.levels) {
            EXPECT_EQ(ui.Enemy_Hp, 2000);
            EXPECT_EQ(static_cast<Label*>(t.node("lbEnemyLv"))->text(), "2");
        }
    }
}

TEST(EnemyLevels, TopLevelsFillPastFullWithoutLevellingUp) {
    for (int w = 0; w < 3; ++w) {
        TestWorld t;
        UImanager& ui = t.start_game();
        const float top = float(UImanager::top_level_of(w));
        *ui.level_of(w) = top;
        // Loads the hit points for the level just written. It has to come before the counter is
        // set, which is three times that value, so an uncapped gauge would show 300%.
        ui.Set_Planet_Data(w);
        *ui.counter_of(w) = ui.Enemy_Hp * 3;
        ui.EnemyLevel(w);
        EXPECT_EQ(*ui.level_of(w), top) << "world " << w;
        EXPECT_EQ(static_cast<Sprite*>(t.node("sprExpGauge"))->fill(), 1.f);
        ui.WoodPoint();
        EXPECT_EQ(static_cast<Label*>(t.node("UiExpLabelObj"))->text(), "100.00%");
    }
}

// The reward follows the level just reached: 3 + (level - 1) / 5 in whole numbers. Level 10 gives
// 3 + 9 / 5 = 4 and level 11 gives 3 + 10 / 5 = 5. The label offers five times the reward, so "x
// 20" at level 6.
TEST(EnemyLevels, EarthRewardGrowsEveryFiveLevelsAndIsPaidOnClose) {
    const int rewards[][2] = {{2, 3}, {5, 3}, {6, 4}, {7, 4}, {10, 4}, {11, 5}, {16, 6}, {21, 7}, {26, 8}, {30, 8}};
    for (auto [level, reward] : rewards) {
        TestWorld t;
        UImanager& ui = t.start_game();
        // Starts one level lower, so that the level-up lands on the level in the table. The hit
        // points must be refreshed before the counter copies them.
        ui.iEnemyLevel = float(level - 1);
        ui.Decide_Enemy_Hp(0);
        ui.iHitCount = ui.Enemy_Hp;
        // Taken before the level-up, so a reward paid both at the level-up and on closing would
        // show as a double amount.
        const int sam = ui.iSamPoint;
        ui.EnemyLevel(0);
        ASSERT_EQ(ui.iEnemyLevel, float(level));
        EXPECT_EQ(ui.enemy_reward_value, reward) << "level " << level;
        EXPECT_TRUE(t.node("enemy_reward_panel")->active());
        EXPECT_EQ(static_cast<Label*>(t.node("enemy_showad_label"))->text(), "x " + std::to_string(5 * reward));
        ui.btn_Exit(false);
        EXPECT_EQ(ui.iSamPoint, sam + reward) << "level " << level;
        EXPECT_FALSE(ui.enemy_level_up);
    }
}

TEST(EnemyLevels, SecondLevelUpWhileTheRewardIsOpenPaysAtOnce) {
    TestWorld t;
    UImanager& ui = t.start_game();
    const int sam = ui.iSamPoint;
    // Each level-up refreshes Enemy_Hp, so the second pass fills the counter to 2000 and not 1000.
    // Levels 2 and 3 both pay 3: one payment arrives during the loop and the other when the panel
    // closes, 6 in all. The panel must not be stacked twice, but its text moves on to level 3.
    for (int i = 0; i < 2; ++i) {
        ui.iHitCount = ui.Enemy_Hp;
        ui.EnemyLevel(0);
    }
    EXPECT_EQ(ui.iEnemyLevel, 3);
    EXPECT_EQ(ui.iSamPoint, sam + 3) << "the second reward is paid at once";
    EXPECT_EQ(ui.lstOpenPanel.size(), 1u);
    EXPECT_EQ(static_cast<Label*>(t.node("enemy_Info_label"))->text(), "Tree level 3 reached!");
    ui.btn_Exit(false);
    EXPECT_EQ(ui.iSamPoint, sam + 6);
}

TEST(EnemyLevels, AnalyticsNamesOfLevelUps) {
    TestWorld t;
    UImanager& ui = t.start_game();
    // Going from level 2 to 3 logs tree_upgrade_4. Water and Fire go from 1 to 2 and log 2, so the
    // extra one applies to Earth alone. Analytics names have to keep this difference.
    ui.iEnemyLevel = 2;
    ui.Decide_Enemy_Hp(0);
    ui.iHitCount = ui.Enemy_Hp;
    ui.EnemyLevel(0);
    EXPECT_TRUE(t.analytics.logged("tree_upgrade_4")) << "Earth names the new level plus one";
    for (int w : {1, 2}) {
        // Switching the world also loads its hit points, 50000 for Water and 100000 for Fire at
        // level 1, which the counter then copies.
        ui.Set_Planet_Data(w);
        *ui.counter_of(w) = ui.Enemy_Hp;
        ui.EnemyLevel(w);
    }
    EXPECT_TRUE(t.analytics.logged("water_tree_upgrade_2"));
    EXPECT_TRUE(t.analytics.logged("fire_tree_upgrade_2"));
}

TEST(EnemyLevels, TreeSpriteAndBackgroundFollowWorldAndLevel) {
    TestWorld t;
    UImanager& ui = t.start_game();
    auto* enemy = static_cast<Sprite*>(t.node("Enemy"));
    auto* enemy2 = static_cast<Sprite*>(t.node("Enemy2"));
    auto* water = static_cast<Sprite*>(t.node("Water_Enemy"));
    auto* fire = static_cast<Sprite*>(t.node("Fire_Enemy"));
    auto* bg = static_cast<Sprite*>(t.node("BGTexture"));

    // Begins at 19 so that EnemyLevel itself crosses into level 20, where Earth changes from the
    // Enemy node to Enemy2. No Set_Planet_Data call is made here, so the level-up alone must swap
    // the nodes and the background.
    ui.iEnemyLevel = 19;
    ui.Decide_Enemy_Hp(0);
    ui.iHitCount = ui.Enemy_Hp;
    ui.EnemyLevel(0);
    EXPECT_EQ(ui.iEnemyLevel, 20);
    EXPECT_FALSE(enemy->active_self());
    EXPECT_TRUE(enemy2->active_self());
    EXPECT_EQ(enemy2->sprite(), "20");
    EXPECT_EQ(enemy2->depth, 3);
    EXPECT_EQ(bg->sprite(), "GameBG/GameBG3");

    ui.iEnemyLevel_Fire = 8;
    ui.Set_Planet_Data(2);
    EXPECT_TRUE(fire->active_self());
    EXPECT_FALSE(enemy2->active_self());
    EXPECT_EQ(fire->sprite(), "Fire_Enemy8");
    EXPECT_EQ(bg->sprite(), "GameBG/GameBG_Fire2");

    ui.Set_Planet_Data(1);
    EXPECT_TRUE(water->active_self());
    EXPECT_EQ(water->sprite(), "Water_Enemy1");
    EXPECT_FALSE(fire->active_self()) << "only one world's tree stands";
    EXPECT_EQ(bg->sprite(), "GameBG/GameBG_Water1");

    // Lowering Earth from 20 to 10 checks the way back: the first node must be shown again with
    // the sprite, scale and position of its level.
    ui.iEnemyLevel = 10;
    ui.Set_Planet_Data(0);
    EXPECT_TRUE(enemy->active_self());
    EXPECT_FALSE(water->active_self());
    EXPECT_EQ(enemy->sprite(), "10");
    EXPECT_FLOAT_EQ(enemy->scale.x, 0.95f);
    EXPECT_EQ(enemy->position.x, -80);

    // World 0 was selected just before, so an ignored call leaves the state at 0.
    ui.Set_Planet_Data(5);
    EXPECT_EQ(ui.inPlanetState, 0) << "an unknown world is ignored";
}

TEST(EnemyLevels, AxeRewardPaysThreeAndTheTenthAxeAsksForAReview) {
    TestWorld t;
    UImanager& ui = t.start_game();
    const int sam = ui.iSamPoint;
    // The waiting reward is set up by hand with the flag, the axe level and the open panel,
    // without buying an axe. Level 10 is what brings up the review request during the payment.
    ui.ax_level_up = true;
    ui.iWeaponLevel = 10;
    ui.OpenPanel(t.node("ax_reward_panel"));
    t.seconds(0.5f);  // past the back key's guard since the start
    t.back_key();
    EXPECT_EQ(ui.iSamPoint, sam + 3);
    EXPECT_FALSE(t.node("ax_reward_panel")->active());
    EXPECT_TRUE(t.node("goPnReview")->active()) << "the review request opened by the payment stays";
    // A direct second call shows that closing the panel used up the waiting reward, so it can't be
    // paid twice.
    ui.Just_reward();
    EXPECT_EQ(ui.iSamPoint, sam + 3) << "nothing is waiting any more";
}
