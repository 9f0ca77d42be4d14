#pragma once
// The tower battle ("ToIScene"): the lumberjack of the game scene, with its costume and
// axe and a fixed power per swing, fells the stage's trees one after another against
// the clock. Cs_ToIScene runs the start prompt, the countdown with its warning in the
// last ten seconds, the clear, lost and pause panels and the way back to the game
// scene; Cs_ToIPlayer turns each new touch into one swing (at most one a frame) and
// Cs_ToIMonster is the standing tree with its health bar.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "tower/toi_stage_data.h"

namespace tr {

class Cs_Warning;
class Cs_ToIMonster;
struct AsyncLoad;

class Cs_ToIMonster : public Behaviour {
public:
    int64_t loHealth = 0, loTempHealth = 0;
    std::string stSpriteName;
    Handle<Sprite> sprThis, sprHealthBar;
    bool blOnce = false;  // a hit wobble runs

    void Set(const ToIMonster& info);
    void Damage(float power);

private:
    Routine Effect();
};

class Cs_ToIPlayer : public Behaviour {
public:
    // Idle and swing pictures of the 14 costumes.
    static constexpr std::array<std::array<const char*, 2>, 14> stCustom{{
        {"p1_1", "p1_2"}, {"p2_1", "p2_2"}, {"p4_1", "p4_2"}, {"p5_1", "p5_2"}, {"p3_1", "p3_2"},
        {"p6_1", "p6_2"}, {"p7_1", "p7_2"}, {"p8_1", "p8_2"}, {"p9_1", "p9_2"}, {"p10_1", "p10_2"},
        {"p11_1", "p11_2"}, {"p12_1", "p12_2"}, {"p13_1", "p13_2"}, {"p14_1", "p14_2"},
    }};
    int inPlayerCustom = 0;
    int inWeapon = 1;
    float inPower = 0;
    float flHit_x = 0, flHit_y = 0, flIdle_x = 0, flIdle_y = 0;
    Handle<Sprite> sprThis, sprWeapon;
    Cs_ToIMonster* Monster = nullptr;

    void Set(const ToIPlayer& info);
    void Attack();
    void Idle_Motion();
    void Hit_Motion();
    void Set_Weapon_Image_Idle();
    void Set_Weapon_Image_Hit();
    void update() override;

private:
    Routine Hit();
};

class Cs_ToIScene : public Behaviour {
public:
    static Cs_ToIScene* Instance;
    static Cs_ToIScene* get(World& world);
    ~Cs_ToIScene() override;

    int inLv = 0, inTime = 0, inMonsterCount = 0, inDeathCount = 0;
    std::string stBGSpriteName;
    std::vector<ToIMonster> lstMosnterInfo;
    bool blWait = false, blnewDialog = false, blEnd = false, blDontPause = false, blOnce = false;
    double flCurrentTime = -1;
    Cs_ToIPlayer* Player = nullptr;
    Cs_ToIMonster* Monster = nullptr;
    Handle<Node> goWarning;  // the node of this scene's toast

    Handle<Label> lbLv, lbTimer, lbTabtoStart, lbMonsterCount;
    Handle<Sprite> TextureBG, sprTimerBG, sprWarning;
    Handle<Node> goPnBase, goPnExit, goPnEnd, goPnClear, goPnCurrent;
    std::vector<Handle<Node>> goRewardItem;  // the clear panel's reward slots
    std::vector<Handle<Sprite>> arr_sprRewardImg;
    std::vector<Handle<Label>> arr_lbRewardCount;
    Handle<Grid> gridRewardItem;
    std::vector<Handle<Node>> ptEffect;  // the clear panel's sparkles
    Handle<Node> goPnLoading, tfLoadingImg;
    Handle<Sprite> sprLoadingBar;

    void isWait(bool wait);
    void Respawn();
    void Stage_Clear();
    void Stage_Over();
    void OpenPanel(Node* panel);
    void ClosePanel(Node* panel);
    void LoadingPage();
    void Btn_More_Game();
    void Btn_ToI_Reward();  // the reward video of the clear panel
    void toi_reward_watched();  // its video was watched: the rewards double, home we go
    Cs_Warning* warning() const;

    void awake() override;
    void start() override;
    void update() override;
    void on_application_pause(bool paused) override;
    void on_application_focus(bool focused) override;
    void on_application_quit() override;

private:
    Routine Timer();
    Routine Warning();
    Routine turnOff_Particle();
    Routine loading();
    bool shown(const Handle<Node>& h) const;
    void set_time_scale(float s);
    std::shared_ptr<AsyncLoad> async_;
};

// The fifteen carry-over keys of the boosts written when the game scene was left.
inline constexpr const char* kToIRemnantKeys[] = {
    "remnant_bbong_time",  "remnant_bbong_end_time", "remnant_bbong_auto", "remnant_bbong_type",
    "remnant_auto_time",   "remnant_auto_end_time",  "remnant_auto_auto",  "remnant_auto_type",
    "remnant_helper_time", "remnant_helper_type",    "remnant_helper_auto", "remnant_upgrade_saw_time",
    "remnant_upgrade_saw_auto", "remnant_upgrade_bill_time", "remnant_upgrade_bill_auto",
};

}  // namespace tr
