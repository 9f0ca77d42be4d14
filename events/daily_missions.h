#pragma once
// Daily missions: six small goals that start over every local calendar day (by the
// network time): log in, play ten minutes, use BBong five times, Auto three times, the
// Helper three times and enter the dungeon twice. A reached goal unlocks its reward
// button in the mission panel; collecting it pays Sam once and marks the mission done
// for the day. The panel's button carries a "new" mark while a reward waits.
//
// The counters hear the boosts and the dungeon through the game events, stop at their
// goals and live in the save; play time counts seconds of running game time and is
// committed with the autosave (a few seconds at most are lost in a crash). A collected
// reward's done mark and its Sam are committed together, waiting for the disk, before
// the reward is shown as paid, so a crash can neither pay it twice nor lose it.
// Without network time the day is not known: the previous state stays.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/scene_module.h"
#include "engine/core/world.h"

namespace tr {

namespace daily_missions {

// In table order, which is also the order of the panel's rows and done marks.
enum Kind : int { Login = 0, PlayTime, BBong, Auto, Helper, Dungeon, kCount };

struct MissionInfo {
    std::string_view progress_key;  // int: the count (seconds for play time)
    std::string_view done_key;      // text: "True" once collected today
    std::string_view button;        // the reward button's name
    std::string_view text_key;      // the mission's line in the panel
    std::string_view icon;
    std::string_view event;         // analytics of a collected reward
    int goal;
    int sam;
};
const MissionInfo& info(int kind);  // kind 0..5

// The label of a mission's progress: "3 / 5"; play time in whole minutes, "7 / 10".
std::string progress_text(int kind, int progress);

}  // namespace daily_missions

class Cs_DailyMission : public Behaviour {
public:
    static Cs_DailyMission* instance;

    static constexpr int inGoal_Play_Time = 600;
    static constexpr int inGoal_BBong = 5;
    static constexpr int inGoal_Auto = 3;
    static constexpr int inGoal_Helper = 3;
    static constexpr int inGoal_Dungeon = 2;

    int inPre_Login = 1;
    int inPre_Play_Time = 0;  // seconds
    int inPre_BBong = 0;
    int inPre_Auto = 0;
    int inPre_Helper = 0;
    int inPre_Dungeon = 0;
    int inUpdateTime = 60;  // the play time (s) at which the labels next refresh

    bool blLogin = false, blPlay_Time = false, blBBong = false, blAuto = false, blHelper = false, blDungeon = false;

    Handle<Node> goPanel;
    Handle<Label> lbLogin, lbPlay_Time, lbBBong, lbAuto, lbHelper, lbDungeon;
    Handle<Button> btnLogin, btnPlay_Time, btnBBong, btnAuto, btnHelper, btnDungeon;
    Handle<Node> goColliderLogin, goColliderPlay_Time, goColliderBBong, goColliderAuto, goColliderHelper,
        goColliderDungeon;
    std::array<Handle<Node>, daily_missions::kCount> goComlpeteLabel;
    Handle<Node> goPnReward;
    Handle<Label> lbRewardCount;
    Handle<Node> goNew;

    // One event of type 0 BBong, 1 Auto, 2 Helper, 3 dungeon; any other type only refreshes.
    void Mission(int type);
    void OpenPanel();
    // A reward button: `go` is the pressed button (its name picks the mission).
    void Btn_Complete(Node* go);
    void UpdateLabel();
    void Enalbe_New_Label();
    bool Check_Daily_Mission();  // unblocks every reached, uncollected reward; true if any
    void Reset();
    void Load();

    // By mission kind (daily_missions::Kind).
    int& progress(int kind);
    bool& done(int kind);

    void awake() override;
    void start() override;
    void on_destroy() override;
    ~Cs_DailyMission() override;

private:
    Routine play_time();
    Routine day_after_time();  // the day check once the time servers have answered
    Handle<Label>& label(int kind);
    Handle<Button>& button(int kind);
    Handle<Node>& collider(int kind);
    void store_progress(int kind);
};

void build_daily_missions(SceneBuild& b);
void wire_daily_missions(SceneBuild& b);

}  // namespace tr
