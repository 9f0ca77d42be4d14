/*
 * Plays the achievement rules on the started game: tests write counters and goals straight into
 * UImanager, press the panel's or the game's own handlers, then read back the Sam total, the
 * labels, the store and the scripted game services. Claiming and reporting are separate paths:
 * claims move the goal_ fields and pay Sam, while reports move the GPGS_ thresholds and need a
 * sign-in. The step tables are also checked directly, without a world.
 */
#include <gtest/gtest.h>

#include <string>

#include "../core/test_world.h"
#include "growth/achievements.h"

namespace tr::test {
namespace {

struct AchieveWorld : TestWorld {
    UImanager* u = nullptr;
    AchieveWorld() {
        settings.load(std::string(TR_SOURCE_DATA_DIR) + "/settings.json", "");
        u = &start_game();
    }
    AchieveManager& panel() { return *AchieveManager::Instance; }
    ScriptedGameServices& gs() { return services.platform->scripted.services; }
    // Looks the service id up in the settings, so they must be loaded first; an empty id reads as
    // locked, and progress below 100 does not count.
    bool unlocked(const std::string& name) {
        const std::string id = settings.get_string("game_services.achievements." + name);
        auto it = gs().achievements.find(id);
        return !id.empty() && it != gs().achievements.end() && it->second >= 100;
    }
    // Btn_GPGS is a toggle, so call this only while signed out; a second press signs out again.
    void sign_in() {
        u->Btn_GPGS();
        frames(2);  // the answer arrives through the platform's pump
    }
    std::string label(int goal) { return panel().reward_label[size_t(goal)]->text(); }
};

TEST(Achievements, ClaimingPaysOnceMovesTheGoalAndEndsAtMax) {
    AchieveWorld t;
    UImanager& ui = *t.u;
    ui.iEnemyLevel = 17;
    ui.goal_Enemy_level = 17;
    ui.BBong_count = 1000;
    ui.goal_BBong_count = 1000;
    ui.iWeaponLevel = 9;  // below its goal of 10
    ui.btn_Achieve();
    EXPECT_TRUE(t.node("AchievePanel")->active());
    EXPECT_TRUE(t.node("Signal3")->active_self()) << "something can be claimed";

    const int sam = ui.iSamPoint;
    t.panel().btn_reward_1();
    EXPECT_EQ(ui.iSamPoint, sam) << "below the goal nothing is paid";
    t.panel().btn_reward_0();
    EXPECT_EQ(ui.iSamPoint, sam + 5);
    EXPECT_EQ(t.label(0), "17 / MAX");
    EXPECT_EQ(ui.goal_Enemy_level, AchieveManager::kFinal);
    EXPECT_EQ(t.secure.get_int("goal_Enemy_level", 0), AchieveManager::kFinal) << "the claim is saved at once";
    t.panel().btn_reward_0();
    EXPECT_EQ(ui.iSamPoint, sam + 5) << "a final goal pays no more";

    // Goal 5 is met exactly (1000 of 1000) and pays 30 on top of the earlier 5, hence sam + 35.
    t.panel().btn_reward_5();
    EXPECT_EQ(ui.iSamPoint, sam + 35);
    EXPECT_EQ(t.label(5), "1000 / MAX");
    EXPECT_FALSE(t.node("Signal3")->active_self()) << "nothing left to claim";
}

TEST(Achievements, LaddersMoveUpTheirSteps) {
    struct Case {
        int goal, from, to;
    };
    const Case cases[] = {{0, 2, 3}, {1, 10, 20}, {2, 5, 10}, {3, 10, 20}, {4, 540, 550},
                          {5, 50, 100}, {6, 200, 500}, {7, 500, 1000}, {7, 1000, 1001}};
    for (const Case& c : cases) EXPECT_EQ(achievements::next_goal(c.goal, c.from), c.to) << c.goal << " " << c.from;
    EXPECT_TRUE(achievements::is_final(1, 150));
    EXPECT_FALSE(achievements::is_final(1, 140));
    EXPECT_TRUE(achievements::is_final(3, 610));
    // 1000 is the last goal of this ladder that can still be claimed, so it is not final yet.
    EXPECT_FALSE(achievements::is_final(5, 1000));
}

TEST(Achievements, CountsReportOnlyWhileSignedInAndTheCatchUpUnlocksWhatWasReached) {
    AchieveWorld t;
    UImanager& ui = *t.u;
    EXPECT_EQ(ui.GPGS_BBong, 3) << "a fresh save's threshold";
    ui.BBong_count = 49;
    ui.Increse_BBong_count();  // the 50th use, signed out: nothing reported
    EXPECT_FALSE(t.unlocked("bbong_0"));

    // Set before signing in, because the catch-up runs then: 37 lies below the next threshold of
    // 40, so weapon_3 stays locked.
    ui.iWeaponLevel = 37;
    t.sign_in();
    EXPECT_TRUE(t.unlocked("bbong_0"));
    EXPECT_EQ(ui.GPGS_BBong, 100);
    EXPECT_TRUE(t.unlocked("weapon_0") && t.unlocked("weapon_1") && t.unlocked("weapon_2"));
    EXPECT_FALSE(t.unlocked("weapon_3"));
    EXPECT_EQ(ui.GPGS_iWeaponLevel, 40);
    EXPECT_TRUE(t.unlocked("enemy_0") == (ui.iEnemyLevel >= 2));

    ui.BBong_count = 199;
    ui.GPGS_BBong = 200;
    ui.Increse_BBong_count();
    EXPECT_TRUE(t.unlocked("bbong_2"));
    EXPECT_EQ(ui.GPGS_BBong, 500);

    ui.Btn_GPGS();  // signs out
    // The next use reaches 500, the current threshold, so only being signed out holds the report
    // back.
    ui.BBong_count = 499;
    ui.Increse_BBong_count();
    EXPECT_FALSE(t.unlocked("bbong_3")) << "nothing is reported while signed out";
}

}  // namespace
}  // namespace tr::test
