// The game scene's controller: creation, the routine before the first frame, and the
// frame step (autosave clock, fever timer, back key, saw and bill timers).
#include <cstdio>
#include <string>

#include "core/player.h"
#include "core/game_session.h"
#include "core/ui_manager.h"
#include "engine/core/audio.h"
#include "engine/util/number_format.h"

namespace tr {

UImanager* UImanager::Instance = nullptr;
int UImanager::buy_ticket_bonus = 0;

namespace {

// One row per saw/bill level: gauge bonus per hit, activations to the next row, seconds
// of running time. The last row needs 999 activations, so it is never left.
constexpr int kUpgradeRows[20][3] = {
    {1, 10, 60},    {2, 15, 120},   {3, 20, 180},   {4, 25, 240},   {5, 30, 300},
    {6, 35, 360},   {7, 40, 420},   {8, 45, 480},   {9, 50, 540},   {10, 60, 600},
    {11, 70, 660},  {12, 80, 720},  {13, 90, 780},  {14, 100, 840}, {15, 110, 900},
    {16, 120, 960}, {17, 130, 1020}, {18, 140, 1080}, {19, 150, 1140}, {20, 999, 1200},
};


}  // namespace

UImanager::~UImanager() {
    if (Instance == this) Instance = nullptr;
}

void UImanager::build_upgrade_tables() {
    for (size_t r = 0; r < 20; ++r)
        for (size_t c = 0; c < 3; ++c) {
            Upgrade_Saw_Array[r][c] = kUpgradeRows[r][c];
            Helper_Ad_array[r][c] = kUpgradeRows[r][c];
        }
}

void UImanager::awake() {
    if (!claim_instance(Instance, this)) return;
    build_upgrade_tables();
    if (Node* home = HomePanel.resolve()) home_panel_depth_ = home->depth;

    Time& t = world().time();
    if (t.target_fps != 30) t.target_fps = 30;
    Loadfuc();
    CheckWeaponList();
    // The desktop has no screen sleep timeout to turn off.
    game_events(world()).save_loaded.emit();
    if (t.time_scale == 0) t.time_scale = 1;
    StartState();
    Update_Label();
    WoodPoint();
    UP_Possible_Count();
}

void UImanager::start() {
    if (Instance != this) return;
    start_routine(before_first_frame());
}

Routine UImanager::before_first_frame() {
    co_await next_frame();
    LoadState();
    if (Player::Instance) Player::Instance->Update_delayTime();
    // Side-mode payouts and the badges of other features hear of this moment.
    GameEvents& events = game_events(world());
    events.first_frame.emit();
    // Landscape both ways is the only orientation a desktop window has.
    Check_Skill();
    Point_Signal();
    Sam_Signal();
    events.achievement_progress.emit();
    events.dungeon_state_changed.emit();
    co_await wait_seconds(2);
    LuckyPercent = game_session(world()).axe_luck(Show_Weapon);
}

void UImanager::update() {
    if (Instance != this) return;
    const float dt = world().time().delta;

    // Autosave on running game time: a paused game (time scale 0) writes nothing new.
    Savetime += dt;
    if (Savetime > end_Savetime) {
        Savefuc(SaveWait::Background);  // the frame never waits on the disk
        Savetime = 0;
    }
    if (bax_up) run_fever_timer(dt);
    run_back_key();
    if (bactive_Upgrade_Saw) run_saw_timer(dt);
    if (bHelper_ad_bill) run_bill_timer(dt);
}

void UImanager::run_fever_timer(float dt) {
    ax_up_start += dt;
    if (Sprite* f = BBong_Filter.resolve()) f->set_fill(ax_up_start / ax_up_end);
    if (!(ax_up_start > ax_up_end)) return;
    bax_up = false;
    ax_up_start = 0;
    if (Sprite* f = BBong_Filter.resolve()) f->set_fill(0);
    if (!Auto_use_BBong) return;
    switch (BBong_Type) {
        case 1: use_BBong(1, 60, 1); break;
        case 2: use_BBong(2, 300, 5); break;
        case 3: use_BBong(3, 900, 15); break;
        default: break;
    }
}

void UImanager::run_back_key() {
    if (!world().input().back_released()) return;
    // An overlay over the panels (the video, the purchase dialog) owns the key.
    if (Panel* layer = world().top_layer(); layer && layer != top_panel() && !Check_Same_Panel(layer)) return;
    const float now = float(world().time().time);
    if (now - flCurrentTime < kBackKeyGuard) return;
    if (newDialog)
        btn_Exit(false);
    else
        btn_Back_Lobby(false);
    flCurrentTime = now;
}

namespace {

// One frame of a timed upgrade run (saw or bill). At the end of its time the run buys
// the next one when automatic restart is on and its feature listens, else stops.
struct TimedRun {
    bool& active;
    bool& retry;
    float& elapsed;
    const Handle<Sprite>& gauge;
    bool auto_restart;
    Signal<>& restart;
};

void step_timed_run(TimedRun r, float seconds, float dt) {
    if (r.retry) {
        r.elapsed = 0;
        r.retry = false;
    }
    r.elapsed += dt;
    if (Sprite* g = r.gauge.resolve()) g->set_fill(seconds > 0 ? r.elapsed / seconds : 1.f);
    if (r.elapsed < seconds) return;
    if (r.auto_restart && r.restart.listener_count() > 0) {
        r.restart.emit();  // buys the next run; nothing else happens this frame
        return;
    }
    r.elapsed = 0;
    if (Sprite* g = r.gauge.resolve()) g->set_fill(0);
    r.active = false;
}

int row_seconds(const std::array<std::array<int, 3>, 20>& table, int row) {
    if (row < 0) row = 0;
    if (row > 19) row = 19;
    return table[size_t(row)][2];
}

}  // namespace

void UImanager::run_saw_timer(float dt) {
    step_timed_run({bactive_Upgrade_Saw, blRetry, fUpgrade_Saw_start_time, Upgrade_Saw_Filter, blSawUpAuto,
                    game_events(world()).saw_run_due},
                   float(row_seconds(Upgrade_Saw_Array, iSaw_level)), dt);
}

void UImanager::run_bill_timer(float dt) {
    step_timed_run({bHelper_ad_bill, blRetry_2, fHelper_ad_bill_start_time, Upgrade_Bill_Filter, blBillUpAuto,
                    game_events(world()).bill_run_due},
                   float(row_seconds(Helper_Ad_array, iHelper_ad_bill_level)), dt);
}

void UImanager::StartState() {
    constexpr std::string_view kOff = "[B3B3B3FF]AUTO";
    set_text(Auto_use_BBong_Label_2, kOff);
    set_text(Auto_use_Auto_Label_2, kOff);
    set_text(Auto_use_Helper_Label_2, kOff);
}

void UImanager::Update_Label() {
    show_points_label();
    set_text(UiDiaPontLabelObj, format_n0(iSamPoint).view());
    char buf[16];
    auto plain = [&buf](int32_t v) {
        int n = std::snprintf(buf, sizeof buf, "%d", v);
        return std::string_view(buf, size_t(n > 0 ? n : 0));
    };
    set_text(BBongLabel, plain(iBBong));
    set_text(AutoLabel, plain(iAuto));
    set_text(HelperLabel, plain(iHelper));
}

}  // namespace tr
