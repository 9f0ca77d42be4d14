#pragma once
// The dungeon run: one minute of throwing copies of the axe worn at entry at three
// trees of fixed health, one after another. Each hit earns ten times the axe's damage
// (twenty when the run was entered through a video); each felled tree makes new axes
// 20 % of the entry damage stronger. The run ends when the countdown ends, when the
// third tree falls or when the player leaves from the pause panel; the result panel
// shows the points and the throws, and the way back goes through the loading page to
// the chopping screen, which pays the points.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/world.h"

namespace tr {

struct SceneBuild;
class Trigger2D;

// One tree: its row of the health table, its full health and its picture.
struct Monster {
    int inLv = 0;
    int64_t loHealth = 0;
    std::string stSpriteName;
};

class DungeonAx : public Behaviour {
public:
    Vec3 Right{0, 0, -25};       // turn per frame
    Vec3 Start_Position, End_Position;
    bool Collision = false;      // touched the tree: stops and fades
    bool Collisiontree = false;  // counted by the tree
    int64_t loDamage = 0;

    void start() override;
    void update() override;
    void on_trigger_enter_2d(Trigger2D& other) override;
};

class DungeonTree : public Behaviour {
public:
    int64_t loHealth = 0, loTempHealth = 0;
    Handle<Sprite> sprThis, sprHelthBar;
    Handle<Node> currentAxe;
    bool blOnce = false;  // a shake runs

    void Set(const Monster& info);
    void on_trigger_enter_2d(Trigger2D& other) override;
    Routine Effect();
};

class DungeonGun : public Behaviour {
public:
    Handle<Node> Ax;    // the axe template (hidden)
    Handle<Node> Gun;   // launch point and parent of the thrown axes
    Handle<Node> Tree;  // the target

    void update() override { Shoot_Ax(); }
    void Shoot_Ax();
};

class Cs_Dungeon : public Behaviour {
public:
    static Cs_Dungeon* instance;
    static constexpr int kRunSeconds = 61;
    static constexpr float kBackGuard = 0.3f;
    // Tree health by [level, tree].
    static constexpr std::array<std::array<int64_t, 3>, 3> arr_MonsterHealth = {{
        {200'000'000, 800'000'000, 2'400'000'000},
        {400'000'000, 1'200'000'000, 3'600'000'000},
        {3'200'000'000, 4'000'000'000, 4'800'000'000},
    }};
    static constexpr std::array<const char*, 3> arr_SpriteName = {"above_average", "average", "below_average"};

    int inTime = kRunSeconds;
    int inDungeonLevel = 0;
    int inDeathCount = 0;
    int inHitCount = 0;
    int64_t loDamage = 0;
    bool blnewDialog = false, blWait = true, blDungeonEnd = false, blClickBtn = false, blDontPause = false;
    float flCurrentTime = 0;
    bool blOnce = false, blLoading = false;

    Handle<Sprite> sprBG;
    Handle<Label> lbPoint, lbTimer, lbResult;
    Handle<Node> goExitPanel, goClearPanel, goCollider, goCurrentPanel, MonsterObject;
    Handle<Node> goPnLoading, tfLoadingImg;
    Handle<Sprite> sprLoadingBar;

    void initialize();
    Routine Timer();
    void Add_Point();
    void MonsterDeath();
    double Calc_Damage() const;
    void ClearPanel();
    void OpenPanel(Node* go);
    void ClosePanel();
    void ExitDungeon();
    void Go_GameScene();
    void LoadingPage();
    void Btn_More_Game();
    bool timer_running() const { return timer_ != 0; }

    void awake() override;
    void update() override;
    void on_application_pause(bool paused) override;
    void on_application_focus(bool focused) override;
    void on_application_quit() override;
    ~Cs_Dungeon() override;

private:
    void set_tree(int index);
    Routine loading();
    RoutineId timer_ = 0;
};

// Scene module: the run's screen (background, points and countdown, the launch point
// with the axe template, the tree with its health bar, the pause and result panels,
// the loading page). The scene attaches make_cs_dungeon's controller after it.
void build_dungeon_run(SceneBuild& b);
std::unique_ptr<Cs_Dungeon> make_cs_dungeon(World& world);

}  // namespace tr
