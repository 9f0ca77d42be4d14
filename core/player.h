#pragma once
// Player: the lumberjack of the chopping screen. Turns taps into hits (at most one a
// frame), swings on its own every delayTime seconds, switches between the idle and
// the hit pose, sprays candy or gift particles for the special axes, walks the fairy
// forward while the player taps and watches for tapping too fast to be human. Every
// hit goes through UImanager::PointAdd(true). While the Auto run (burning mode) is on,
// the frame hands over to SkillBruning.
//
// The layout sets Player1, Weapon1, fairyObj, base_eff_candy and base_eff_gift before
// attaching the behaviour. Fairy positions are local to the lumberjack's root node.
#include <array>
#include <string>

#include "engine/core/world.h"

namespace tr {

class Player : public Behaviour {
public:
    static Player* Instance;  // the lumberjack of the game scene, or null

    // Pose sprite names (idle, hit, Auto); the costume and language choices change them.
    static inline std::string lan_img_p1 = "p1_1";
    static inline std::string lan_img_p2 = "p1_2";
    static inline std::string lan_img_p3 = "p1_3";

    static constexpr int kParticleCopies = 30;
    static constexpr float kFairyY = -171, kFairyHome = -12, kFairyFar = 72;
    static constexpr float kFairyLevel = 15;  // the fairy comes above this Earth tree level
    static constexpr int kTooFastTaps = 72000;  // taps in one check window that look automatic

    // --- Attack cycle --------------------------------------------------------------
    float delayTime = 2;          // seconds between automatic swings
    bool bSwingFrameLock = false; // keep an automatic swing's hit pose through this frame
    int ItouchCount = 0;          // taps in the current check window
    float check_start = 0, check_end = 1900;
    int Show_Weapon = 1;          // worn axe id
    float Idle_x = 35, Idle_y = 71, Hit_x = 240, Hit_y = -10;  // axe placement per pose

    // --- Fairy ---------------------------------------------------------------------
    float localx = kFairyHome;
    float repos_start = 0, repos_end = 1;  // time since the last finger lifted, delay before walking back
    bool repos_flag = false;               // no finger is down: the return timer runs
    bool one_flag = false;                 // the fairy has been shown in this scene

    // --- Auto run (its frame, SkillBruning, comes with the Auto boost) ------------------
    float bruningTime = 0, bruningTimeEnd = 10;
    bool Auto_Sound_OnOff = false;
    float Auto_Sound_Start = 0, Auto_Sound_End = 1.2f;
    // One frame of the Auto run (SkillBruning of core/auto_run.h); the frame step calls
    // it only while UImanager::burningMode is set. Tests and benchmarks may count it.
    void (*auto_run_step)(Player& player) = nullptr;

    // --- Scene objects -------------------------------------------------------------
    Handle<Sprite> Player1, Weapon1, fairyObj;
    Handle<Node> base_eff_candy, base_eff_gift;  // particle template, or the node the copies go under
    std::array<Handle<Sprite>, kParticleCopies> eff_list_candy, eff_list_gift;

    // --- Operations ----------------------------------------------------------------
    void Update_delayTime();  // delayTime = UImanager::HitdelayTime
    void Idle_Motion();
    void Hit_Motion();
    void TextChange();        // the tap handler of one frame
    void CountHit(float DelayTime);  // starts the automatic swing; it reads delayTime itself
    void repos_delay();       // the fairy's walk back, one frame
    void check_automouse();   // the tap-rate check, one frame
    static bool isCandyAxe(int id);  // -4, 13, 29, 30, 31, 81, 82
    static bool isGiftAxe(int id);   // -5

    // --- Engine hooks --------------------------------------------------------------
    void awake() override;
    void start() override;
    void update() override;
    void on_destroy() override;
    ~Player() override;

private:
    Routine swing_routine();
    void strike();            // sound, hit pose, PointAdd(true), floating number
    void spray_particles();
    void build_particles(Handle<Node>& base, std::array<Handle<Sprite>, kParticleCopies>& out, bool candy);
    void place_fairy();
    bool claimed_ = false;
};

// The lumberjack's figure as every scene shows it: a root at the lumberjack's place
// with the shadow, the body in the idle pose standing on its feet and the worn axe in
// its hand, named as the scene's controller expects them.
struct LumberjackFigure {
    Node* root;
    Sprite* body;
    Sprite* axe;
};
LumberjackFigure build_lumberjack_figure(World& w, const char* body_name, const char* axe_name);

}  // namespace tr
