#pragma once
// Achievements, twice over. In the game: the achievement panel (AchievePanel) lists
// eight goals — tree level, axe level, critical, muscle and helper-time levels, BBong
// and Helper uses, advertisements watched; a reached goal is claimed for Sam and then
// moves up its ladder, to " / MAX" at its end; the badge Signal[3] on the panel's
// button shows that something can be claimed. On the game services: one achievement
// for every step of the same ladders (ids are settings "game_services.achievements.*"),
// unlocked when a value reaches it while the services are usable, and in bulk after
// every sign-in (GPGS_Load). Also the game-services panel (sign in and out) and the
// buttons that show the platform's achievement and leaderboard screens.
//
// The UImanager operations (core/ui_manager.h, "Achievements") are defined in
// achievements.cpp. A scene module: the bottom bar (PnButtons, Signal[3]) must exist.
#include <array>
#include <cstdint>

#include "engine/core/world.h"

namespace tr {

struct SceneBuild;
class UImanager;

class AchieveManager : public Behaviour {
public:
    static AchieveManager* Instance;  // the scene's panel; a missing one is logged on use
    static AchieveManager* get();     // Instance, or logs "_instance == null"
    ~AchieveManager() override;
    void awake() override;

    static constexpr int kGoals = 8;
    static constexpr int kFinal = 9999;  // a goal past its ladder's end
    int pre_Enemy_level = 0, pre_Weapon_level = 0, pre_Critical_level = 0, pre_Muscle_level = 0,
        pre_HTU_level = 0, pre_BBong_count = 0, pre_Helper_count = 0, pre_ShowAd_count = 0;
    std::array<Handle<Label>, kGoals> reward_label;  // reward_0_label ... reward_7_label
    std::array<Handle<Button>, kGoals> reward_button;

    void Update_Achieve_Data();  // snapshot the eight values, then Label_Update
    void Label_Update();         // "value / goal" or "value / MAX", then the badge
    void btn_reward(int goal);   // btn_reward_0 ... btn_reward_7
    void btn_reward_0() { btn_reward(0); }
    void btn_reward_1() { btn_reward(1); }
    void btn_reward_2() { btn_reward(2); }
    void btn_reward_3() { btn_reward(3); }
    void btn_reward_4() { btn_reward(4); }
    void btn_reward_5() { btn_reward(5); }
    void btn_reward_6() { btn_reward(6); }
    void btn_reward_7() { btn_reward(7); }
    void btn_GPGS_achieve();     // the platform's achievement screen, or the services panel
};

namespace achievements {

// The rules of one goal, shared by the panel, the badge and the tests.
int value_of(const UImanager& ui, int goal);           // the value the goal compares
int* goal_field(UImanager& ui, int goal);              // goal_Enemy_level, ...
int sam_of(int goal);                                  // 5, 1 or 30
bool is_final(int goal, int goal_value);               // the label shows MAX
int next_goal(int goal, int goal_value);               // after a claim
int next_count_step(int count);                        // 50 -> 100 -> 200 -> 500 -> 1000 -> 999999999

}  // namespace achievements

void build_achievements(SceneBuild& b);
void wire_achievements(SceneBuild& b);

}  // namespace tr
