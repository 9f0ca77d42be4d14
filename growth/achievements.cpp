/*
 * Runs eight in-game goals that pay Sam, and separately reports stepped achievements to the
 * platform's game services. For the goals, Update_Achieve_Data copies the progress out of
 * UImanager, Label_Update draws it, and btn_reward pays one step and moves the goal on. The goals
 * themselves live in UImanager, where the badge compares them with live values while the rows use
 * the copy. Reports travel from game events through the Check_GPGS_Load methods to report and
 * unlock, and stop early unless the services are usable. The builders create the panels and the
 * manager, and wire_achievements connects the events.
 */
#include "growth/achievements.h"

#include <algorithm>
#include <string>

#include "core/game_session.h"
#include "core/scene_module.h"
#include "core/ui_manager.h"
#include "engine/prefs/pref_store.h"
#include "engine/util/analytics.h"
#include "engine/util/localization.h"
#include "engine/util/log.h"
#include "engine/util/settings.h"
#include "platform/platform.h"
#include "ui/cs_warning.h"
#include "ui/layout.h"
#include "ui/ui_factory.h"

namespace tr {

AchieveManager* AchieveManager::Instance = nullptr;

namespace {

using game_layout::kBottomBarY;
using game_layout::kBottomSlotX;

// The services panel lies above the achievements panel because btn_GPGS_achieve opens it while the
// other one is still open.
constexpr int kPanelDepth = 44;
constexpr int kServicesDepth = 47;
constexpr Color kInk{0.36f, 0.25f, 0.18f, 1};
constexpr Color kSoftInk{0.52f, 0.40f, 0.30f, 1};

// Shared by the ladders whose step is 0 and by the in-game count goals. Such a ladder may not have
// a count above 5, or step_value reads past the array.
constexpr int kCountSteps[5] = {50, 100, 200, 500, 1000};
constexpr int kCountDone = 999'999'999;  // the threshold once every step was reported

struct Goal {
    const char* icon;
    const char* name_key;
};
// The row index is the goal number that value_of, goal_field, sam_of and the pre arrays also use.
// Reordering the rows here alone would put the wrong icon and name on a goal.
constexpr Goal kGoals[AchieveManager::kGoals] = {
    {"icon/earth", "UI_Achieve_Goal_0"},  {"icon/axe", "UI_Achieve_Goal_1"},
    {"icon/critical", "UI_Achieve_Goal_2"}, {"icon/muscle", "UI_Achieve_Goal_3"},
    {"icon/clock", "UI_Achieve_Goal_4"},  {"icon/bbong", "UI_Achieve_Goal_5"},
    {"icon/helper", "UI_Achieve_Goal_6"}, {"icon/ad", "UI_Achieve_Goal_7"},
};

// --- Game-services ladders -----------------------------------------------------------------

// A family of game-services achievements: ids "<family>_<k>" whose k-th step is
// first + k * step (levels), or kCountSteps[k] (counts).
struct Ladder {
    const char* family;
    int first, step, count;  // step 0: the count steps
};
// The last steps follow from first + (count - 1) * step: enemy ends at 17, weapon at 110, muscle
// at 600, helper at 540 and critical at 25. The in-game goals have their own ends in is_final.
constexpr Ladder kEnemy{"enemy", 2, 1, 16}, kWeapon{"weapon", 10, 10, 11}, kMuscle{"muscle", 10, 10, 60},
    kHelperTime{"helper", 10, 10, 54}, kCritical{"critical", 5, 5, 5}, kBBong{"bbong", 0, 0, 5},
    kHelperCall{"helper_call", 0, 0, 5}, kShowAd{"showad", 0, 0, 5};

// For weapon, k = 3 gives 10 + 3 * 10 = 40; for bbong, k = 2 gives 200 from the table. k must stay
// below the ladder's count.
int step_value(const Ladder& l, int k) { return l.step ? l.first + k * l.step : kCountSteps[k]; }

// Needs both the session's flag and a live sign-in. The flag is set on the first frame and after a
// sign-in, and cleared on a sign-out.
bool services_usable(UImanager& ui) {
    Platform* p = ui.ctx().platform;
    return game_session(ui.world()).play_services_usable && p && p->game_services().signed_in();
}

// Builds the settings key from family and index, so weapon step 3 is looked up as
// game_services.achievements.weapon_3. A step without an id is skipped, with one warning per name
// instead of one per attempt.
void unlock(UImanager& ui, const Ladder& l, int k) {
    Settings* s = ui.ctx().settings;
    Platform* p = ui.ctx().platform;
    if (!s || !p) return;
    const std::string name = std::string(l.family) + "_" + std::to_string(k);
    const std::string id = s->get_string("game_services.achievements." + name);
    if (id.empty()) {
        Log::once(LogLevel::Warning, "achievement id " + name, "no game-services id for achievement " + name);
        return;
    }
    p->game_services().unlock_achievement(id);
}

// Reports one step (bLoad false: the step equal to value) or every step at or below
// value (true). Returns the index after the last step reported, or -1 for none.
int report(UImanager& ui, const Ladder& l, int value, bool bLoad) {
    // -1 also tells report_count to leave its threshold alone, so a count reached while signed out
    // is not marked as reported.
    if (!services_usable(ui)) return -1;
    int last = -1;
    for (int k = 0; k < l.count; ++k) {
        const int v = step_value(l, k);
        // With bLoad true, a weapon level of 35 reports the steps 10, 20 and 30 and returns 3.
        // With false, 35 matches no step and gives -1, while 40 reports step 3 alone and returns
        // 4.
        if (bLoad ? v <= value : v == value) {
            unlock(ui, l, k);
            last = k;
        }
    }
    return last < 0 ? -1 : last + 1;
}

// Counts move their threshold to the step after the one reported.
void report_count(UImanager& ui, const Ladder& l, int count, bool bLoad, int& threshold) {
    // The result doubles as the index of the next step. A count of 200 is step 2, so after is 3
    // and the threshold becomes 500; at 1000 after is 5, past the end, and kCountDone is stored.
    // This reads kCountSteps directly, so it fits the ladders with step 0 and not the level
    // ladders.
    const int after = report(ui, l, count, bLoad);
    if (after < 0) return;
    threshold = after < l.count ? kCountSteps[after] : kCountDone;
}

}  // namespace

// --- Goal rules ----------------------------------------------------------------------------------

namespace achievements {

// Reads the live progress of a goal; a number outside 0 to 7 gives 0.
int value_of(const UImanager& ui, int goal) {
    switch (goal) {
        case 0: return int(ui.iEnemyLevel);
        case 1: return ui.iWeaponLevel;
        case 2: return ui.critical_level;
        case 3: return ui.muscleLevel;
        case 4: return ui.htulevel;
        case 5: return ui.BBong_count;
        case 6: return ui.Helper_count;
        case 7: return ui.ShowAd_count;
        default: return 0;
    }
}

// Hands out the address of the field inside UImanager, so callers change the goal in place. They
// dereference the result without a check, which holds while each number below kGoals has a case
// here; add the case before raising kGoals.
int* goal_field(UImanager& ui, int goal) {
    switch (goal) {
        case 0: return &ui.goal_Enemy_level;
        case 1: return &ui.goal_Weapon_level;
        case 2: return &ui.goal_Critical_level;
        case 3: return &ui.goal_Muscle_level;
        case 4: return &ui.goal_HTU_level;
        case 5: return &ui.goal_BBong_count;
        case 6: return &ui.goal_Helper_count;
        case 7: return &ui.goal_ShowAd_count;
        default: return nullptr;
    }
}

// Both the payment in btn_reward and the number printed on the button come from here: 5 for goal
// 0, 1 for goals 1 to 4, 30 for the counts.
int sam_of(int goal) { return goal == 0 ? 5 : goal <= 4 ? 1 : 30; }

// Tells whether a goal lies past its last payable step. For critical, 25 can still be claimed,
// next_goal then makes it 30, and 30 is final. A limit changed here has to fit the step size in
// next_goal.
bool is_final(int goal, int g) {
    if (g >= AchieveManager::kFinal) return true;
    switch (goal) {
        case 0: return g > 17;
        case 1: return g >= 150;
        case 2: return g >= 30;
        case 3: return g >= 610;
        case 4: return g >= 550;
        default: return g > 1000;
    }
}

// The comparison is strict, so a count standing exactly on a step moves on: 50 gives 100, 120
// gives 200, and 1000 gives kCountDone.
int next_count_step(int count) {
    for (int s : kCountSteps)
        if (s > count) return s;
    return kCountDone;
}

// Past the last step this returns a number that is_final recognises, not kFinal itself;
// Label_Update makes that replacement. For the counts, 200 leads to 500, and 1000 leads to 1001,
// the first value above their limit.
int next_goal(int goal, int g) {
    switch (goal) {
        case 0: return g + 1;
        case 1: return g + 10;
        case 2: return g + 5;
        case 3:
        case 4: return g + 10;
        default: return g >= 1000 ? 1001 : next_count_step(g);
    }
}

}  // namespace achievements

// --- The in-game panel -------------------------------------------------------------------------

AchieveManager* AchieveManager::get() {
    // Logs a missing manager but still returns null, so callers have to test the result. Reading
    // Instance directly skips the log.
    if (!Instance) log_error("_instance == null");
    return Instance;
}

// Compares before clearing, so destroying a second manager does not unregister the first.
AchieveManager::~AchieveManager() {
    if (Instance == this) Instance = nullptr;
}

// The first manager to wake keeps the place; a later one leaves it unchanged.
void AchieveManager::awake() {
    if (!Instance) Instance = this;
}

// Takes the snapshot that the rows and btn_reward work from, then redraws. Progress made
// afterwards does not count for a claim until this runs again.
void AchieveManager::Update_Achieve_Data() {
    UImanager* ui = UImanager::Instance;
    if (!ui) return;
    // The order of the addresses must follow the goal numbers of value_of, and the same order is
    // repeated in Label_Update and btn_reward.
    int* pre[kGoals] = {&pre_Enemy_level, &pre_Weapon_level, &pre_Critical_level, &pre_Muscle_level,
                        &pre_HTU_level,   &pre_BBong_count,  &pre_Helper_count,   &pre_ShowAd_count};
    for (int g = 0; g < kGoals; ++g) *pre[g] = achievements::value_of(*ui, g);
    Label_Update();
}

void AchieveManager::Label_Update() {
    UImanager* ui = UImanager::Instance;
    if (!ui) return;
    const int pre[kGoals] = {pre_Enemy_level, pre_Weapon_level, pre_Critical_level, pre_Muscle_level,
                             pre_HTU_level,   pre_BBong_count,  pre_Helper_count,   pre_ShowAd_count};
    for (int g = 0; g < kGoals; ++g) {
        int& goal = *achievements::goal_field(*ui, g);
        std::string text = std::to_string(pre[g]) + " / ";
        if (achievements::is_final(g, goal)) {
            // Drawing also normalises the goal, and this has to happen before Achieve_Signal
            // below, which tests for kFinal alone. With a goal of 1001 and a count of 1200, the
            // badge would otherwise light up for a row that says MAX.
            goal = kFinal;
            text += "MAX";
        } else {
            text += std::to_string(goal);
        }
        if (Label* l = reward_label[size_t(g)].resolve()) l->set_text(text);
        // A goal that can be claimed looks so; the others are greyed.
        if (Button* b = reward_button[size_t(g)].resolve()) {
            // This affects the colour and nothing more: a grey button still calls btn_reward,
            // which makes its own check.
            const bool ready = goal != kFinal && pre[g] >= goal;
            b->color = ready ? kWhite : Color{0.6f, 0.6f, 0.6f, 1};
        }
    }
    ui->Achieve_Signal();
}

// Pays one step per press. With a weapon level of 35 and a goal of 10, three presses pay for 10,
// 20 and 30; the goal is then 40 and a fourth press returns without paying.
void AchieveManager::btn_reward(int g) {
    UImanager* ui = UImanager::Instance;
    if (!ui || g < 0 || g >= kGoals) return;
    const int pre[kGoals] = {pre_Enemy_level, pre_Weapon_level, pre_Critical_level, pre_Muscle_level,
                             pre_HTU_level,   pre_BBong_count,  pre_Helper_count,   pre_ShowAd_count};
    int& goal = *achievements::goal_field(*ui, g);
    if (pre[g] < goal || achievements::is_final(g, goal)) return;
    const int sam = achievements::sam_of(g);
    ui->start_routine(ui->GetEffect(sam));
    // The Sam and the goal's next step reach the disk in one commit: a goal pays once.
    PrefBatch batch(ctx().prefs);
    // goal is a reference into UImanager, so this assignment is what stops the next press from
    // claiming the same step again.
    goal = achievements::next_goal(g, goal);
    ui->Increse_iSam(sam);
    // Comes before Savefuc so that a goal which has just passed its end is already kFinal when the
    // save is made.
    Label_Update();
    ui->Savefuc();
    // A failed commit does not take back the Sam or the goal in memory; play goes on with the new
    // values.
    if (!batch.commit()) log_warning("achievements: the claim could not be written yet; the next save retries");
    if (Analytics* a = ctx().analytics) a->event("btn_achieve_reward", "slevel", int64_t{g});
}

void AchieveManager::btn_GPGS_achieve() {
    UImanager* ui = UImanager::Instance;
    Platform* p = ctx().platform;
    if (!ui || !p) return;
    // When signed in, the request goes out as an event, with false for the achievements and true
    // for the leaderboard. Otherwise the sign-in panel opens on top of this one.
    if (p->game_services().signed_in())
        game_events(world()).services_screen_wanted.emit(false);  // the services show it
    else
        ui->Open_GPGS(true);
}

// --- UImanager: badge, reports, the services panel --------------------------------------------

void UImanager::btn_Achieve() {
    Node* panel = AchievePanel.resolve();
    if (!panel || panel->active()) return;
    // An open dialog is closed first, and the rows are refreshed before the panel appears so that
    // it does not show an old snapshot.
    if (newDialog) btn_Exit(true);
    if (AchieveManager* m = AchieveManager::get()) m->Update_Achieve_Data();
    OpenPanel(panel, false);
    if (ctx().analytics) ctx().analytics->event("btn_achieve");
}

// Reads live values and not the manager's snapshot, so the badge can light up during play while
// the panel is closed.
void UImanager::Achieve_Signal() {
    bool any = false;
    for (int g = 0; g < AchieveManager::kGoals && !any; ++g) {
        const int goal = *achievements::goal_field(*this, g);
        // any is assigned and not accumulated, so the loop has to stop at the first hit; otherwise
        // a later goal that is not ready would overwrite it.
        any = goal != AchieveManager::kFinal && achievements::value_of(*this, g) >= goal;
    }
    set_shown(Signal[3], any);
}

// The level ladders ignore the result of report. The count ladders below pass a threshold that
// report_count moves on.
void UImanager::Check_GPGS_Load_enemy(int value, bool bLoad) { report(*this, kEnemy, value, bLoad); }
void UImanager::Check_GPGS_Load_weapon(int value, bool bLoad) { report(*this, kWeapon, value, bLoad); }
void UImanager::Check_GPGS_Load_muscle(int value, bool bLoad) { report(*this, kMuscle, value, bLoad); }
void UImanager::Check_GPGS_Load_helper(int value, bool bLoad) { report(*this, kHelperTime, value, bLoad); }
void UImanager::Check_GPGS_Load_critical(int value, bool bLoad) { report(*this, kCritical, value, bLoad); }
void UImanager::Check_GPGS_Load_bbong(int count, bool bLoad) { report_count(*this, kBBong, count, bLoad, GPGS_BBong); }
void UImanager::Check_GPGS_Load_helper_call(int count, bool bLoad) {
    report_count(*this, kHelperCall, count, bLoad, GPGS_Helper);
}
void UImanager::Check_GPGS_Load_showad(int count, bool bLoad) {
    report_count(*this, kShowAd, count, bLoad, GPGS_ShowAd);
}

// Catches up after a sign-in: it sets the next level thresholds from the current progress, then
// reports each step already reached. The level thresholds are set even if the services refuse the
// reports.
void UImanager::GPGS_Load() {
    const int tree = int(iEnemyLevel);
    GPGS_iEnemy_level = tree + 1;
    // Integer division drops the units: level 37 gives 30 + 10 = 40. Level 40 gives 50, because
    // step 40 itself is reported by the calls below.
    GPGS_iWeaponLevel = iWeaponLevel / 10 * 10 + 10;
    GPGS_muscleLevel = muscleLevel / 10 * 10 + 10;
    GPGS_HTU_level = htulevel / 10 * 10 + 10;
    // The same rounding with steps of 5: level 7 gives 7 - 2 + 5 = 10, and level 10 gives 15.
    GPGS_criticalLevel = critical_level - critical_level % 5 + 5;
    Check_GPGS_Load_enemy(tree, true);
    Check_GPGS_Load_weapon(iWeaponLevel, true);
    Check_GPGS_Load_muscle(muscleLevel, true);
    Check_GPGS_Load_helper(htulevel, true);
    Check_GPGS_Load_bbong(BBong_count, true);
    Check_GPGS_Load_helper_call(Helper_count, true);
    Check_GPGS_Load_showad(ShowAd_count, true);
    Check_GPGS_Load_critical(critical_level, true);
}

void UImanager::Update_Label_GPGS() {
    Platform* p = ctx().platform;
    Localization* loc = ctx().loc;
    const bool in = p && p->game_services().signed_in();
    // Without a Localization the key itself becomes the text, so the label is never left empty for
    // that reason.
    auto text = [loc](const char* key) { return loc ? std::string(loc->get(key)) : std::string(key); };
    if (Label* l = lbGPGS_Info.resolve()) l->set_text(text(in ? "L_Warning_0" : "L_Warning_1"));
    if (Label* l = lbGPGS_Button.resolve()) l->set_text(text(in ? "L_Option_Btn_Logout" : "L_Option_Btn_Login"));
}

void UImanager::Open_GPGS(bool btn_achieve) {
    Node* panel = GPGS_Panel.resolve();
    if (!panel || panel->active()) return;
    // From the achievements panel btn_achieve is true and that panel stays open underneath; other
    // callers pass false and have the current dialog closed first.
    if (!btn_achieve && newDialog) btn_Exit(false);
    Update_Label_GPGS();
    OpenPanel(panel, false);
}

// One button for both directions. Signing out finishes here at once, while signing in finishes in
// the callback, which sets the flag, the warning and the labels.
void UImanager::Btn_GPGS() {
    Platform* p = ctx().platform;
    if (!p) return;
    GameServices& gs = p->game_services();
    GameSession& session = game_session(world());
    if (gs.signed_in()) {
        gs.sign_out();
        // From here on services_usable refuses, so later events report nothing until a new
        // sign-in.
        session.play_services_usable = false;
        if (Cs_Warning* w = warning()) w->Call_Warning(3);  // "L_Option_Btn_Logout"
        Update_Label_GPGS();
        return;
    }
    pause_flag = true;  // the sign-in leaves the game for the platform's screen
    // The callback may run after the scene and this object are gone. It therefore holds a handle
    // and not this, and returns if the node or its UImanager no longer exists.
    NodeHandle self = node().handle();
    gs.sign_in([self](bool ok) {
        Node* n = self.resolve();
        UImanager* ui = n ? n->get<UImanager>() : nullptr;
        if (!ui) return;
        // Must be set before GPGS_Load, whose reports pass through services_usable; with the flag
        // still false the whole catch-up would be dropped.
        game_session(ui->world()).play_services_usable = ok;
        if (Cs_Warning* w = ui->warning()) w->Call_Warning(ok ? 2 : 4);
        if (ok) ui->GPGS_Load();
        ui->Update_Label_GPGS();
    });
}

void UImanager::btn_GPGS_Leaderboard() {
    Platform* p = ctx().platform;
    Settings* s = ctx().settings;
    if (!p) return;
    (void)s;
    if (p->game_services().signed_in())
        game_events(world()).services_screen_wanted.emit(true);  // the services report and show it
    else
        Open_GPGS(true);
}

// --- Scene module ----------------------------------------------------------------------------------

namespace {

void build_panel(World& w, UImanager& ui) {
    UImanager* u = &ui;
    // The panel raises the bottom bar over the screen: it stands above the bar and its
    // badges (from y -256 down), its title ribbon still under the screen's top.
    auto* p = ui::popup(w, nullptr, "AchievePanel", kPanelDepth,
                        {.size = {1000, 580},
                         .title = ui::text(w, "UI_Achieve_Title"),
                         .close = [u] { u->btn_Exit(false); },
                         .role = {.raises = ButtonBar::Main, .refresh = [] {
                                      if (AchieveManager* m = AchieveManager::Instance) m->Update_Achieve_Data();
                                  }}});
    // Created before the rows because their buttons capture its address. The unique_ptr is handed
    // to the panel at the end; the object itself stays where it is, so m remains valid in the
    // callbacks while the manager lives.
    auto manager = std::make_unique<AchieveManager>();
    AchieveManager* m = manager.get();
    for (int g = 0; g < AchieveManager::kGoals; ++g) {
        // Two columns of four, filled downwards. Goal 5 goes to the right column in row 1: x =
        // 235, y = 175 - 106 = 69.
        const float x = g < 4 ? -235 : 235, y = 175 - float(g % 4) * 106;
        Node* row = w.create("Goal" + std::to_string(g), p);
        row->set_position(x, y);
        ui::sprite(w, row, "Back", "ui/card@450x100", {0, 0}, {}, 1);
        ui::sprite(w, row, "IconBack", "ui/frame@76x76", {-175, 0}, {}, 2);
        ui::sprite(w, row, "Icon", kGoals[g].icon, {-175, 0}, {}, 3)->set_scale(0.9f);
        ui::label(w, row, "Name", ui::text(w, kGoals[g].name_key), {-125, 20},
                  ui::fitted({.size = 24, .align = TextAlign::Left, .color = kInk, .outline = 0}, {200, 36}), 3);
        m->reward_label[size_t(g)] = ui::label(
            w, row, "reward_" + std::to_string(g) + "_label", "", {-125, -20},
            ui::fitted({.size = 22, .align = TextAlign::Left, .color = kSoftInk, .outline = 0}, {200, 32}), 3);
        // The caption is written once, here, which works because sam_of depends on the goal number
        // and not on the step reached.
        m->reward_button[size_t(g)] = ui::button(
            w, row, "btn_reward_" + std::to_string(g), "ui/button_green@130x70", {150, 0},
            [m, g] { m->btn_reward(g); },
            {.caption = std::to_string(achievements::sam_of(g)), .caption_size = 26, .icon = "icon/sam", .icon_scale = 0.6f},
            3);
    }
    // The platform's screens and the services panel.
    ui::button(w, p, "btn_GPGS_achieve", "ui/button_blue@260x70", {-150, -235}, [m] { m->btn_GPGS_achieve(); },
               {.caption = ui::text(w, "UI_GPGS_Achievements"), .caption_size = 22, .icon = "icon/achieve",
                .icon_scale = 0.55f},
               3);
    ui::button(w, p, "btn_GPGS_Leaderboard", "ui/button_blue@260x70", {150, -235}, [u] { u->btn_GPGS_Leaderboard(); },
               {.caption = ui::text(w, "UI_GPGS_Leaderboard"), .caption_size = 22, .icon = "icon/leaderboard",
                .icon_scale = 0.55f},
               3);
    p->set_position(0, 30);
    p->attach(std::move(manager));
    ui.AchievePanel = p;
}

void build_services_panel(World& w, UImanager& ui) {
    UImanager* u = &ui;
    auto* p = ui::popup(w, nullptr, "GPGS_Panel", kServicesDepth,
                        {.size = {620, 360}, .title = ui::text(w, "UI_GPGS_Title"), .close = [u] { u->btn_Exit(false); }});
    // Starts empty, since Open_GPGS fills in this text and the button's caption for the current
    // sign-in state before showing the panel.
    ui.lbGPGS_Info = ui::label(w, p, "lbGPGS_Info", "", {0, 40},
                               ui::fitted({.size = 26, .color = kInk, .outline = 0}, {540, 110}, true), 2);
    auto* b = ui::button(w, p, "btn_GPGS", "ui/button_green@300x80", {0, -100}, [u] { u->Btn_GPGS(); },
                         {.caption = ui::text(w, "L_Option_Btn_Login"), .caption_size = 26, .icon = "icon/cloud",
                          .icon_scale = 0.6f},
                         2);
    // Finds the caption by the child's name and casts it unchecked, so the button's child called
    // "Label" really has to be a Label.
    ui.lbGPGS_Button = static_cast<Label*>(b->find_descendant("Label"));
    ui.GPGS_Panel = p;
}

void build_button(World& w, UImanager& ui) {
    Node* bar = ui.PnButtons.resolve();
    if (!bar) return;
    UImanager* u = &ui;
    auto* b = ui::button(w, bar, "btn_Achieve", "ui/button_blue@180x80", {kBottomSlotX[3], kBottomBarY},
                         [u] { u->btn_Achieve(); },
                         {.caption = ui::text(w, "UI_Achieve"), .caption_size = 24, .icon = "icon/achieve",
                          .icon_scale = 0.7f},
                         2);
    // The badge exists already and is just moved to its offset from the new button; Achieve_Signal
    // decides whether it shows.
    if (Node* badge = ui.Signal[3].resolve()) badge->set_position(b->position.x + game_layout::kBottomBadge.x, b->position.y + game_layout::kBottomBadge.y);
}

}  // namespace

void build_achievements(SceneBuild& b) {
    if (!b.ui) return;
    build_panel(b.world, *b.ui);
    build_services_panel(b.world, *b.ui);
    build_button(b.world, *b.ui);
}

// Events report with bLoad false, one exact step at a time, and leave the catch-up to GPGS_Load.
// The handlers capture the UImanager as a plain pointer, so the connections must not outlive it.
void wire_achievements(SceneBuild& b) {
    UImanager* u = b.ui;
    if (!u) return;
    GameEvents& e = game_events(b.world);
    Connections& c = module_connections(b.world, "achievements");
    c += e.achievement_progress.connect([u] { u->Achieve_Signal(); });
    c += e.first_frame.connect([u] {
        // Whoever signed in before this scene (the lobby) may report from here on.
        Platform* p = u->ctx().platform;
        game_session(u->world()).play_services_usable = p && p->game_services().signed_in();
        u->Achieve_Signal();
    });
    c += e.tree_achievement.connect([u](int level) { u->Check_GPGS_Load_enemy(level, false); });
    c += e.stat_achievement.connect([u](AchievementStat s, int level) {
        switch (s) {
            case AchievementStat::Critical: u->Check_GPGS_Load_critical(level, false); break;
            case AchievementStat::Muscle: u->Check_GPGS_Load_muscle(level, false); break;
            case AchievementStat::Helper: u->Check_GPGS_Load_helper(level, false); break;
            case AchievementStat::Weapon: u->Check_GPGS_Load_weapon(level, false); break;
        }
    });
    c += e.sam_achievement.connect([u](float progress) {
        Platform* p = u->ctx().platform;
        Settings* s = u->ctx().settings;
        if (!p || !s || !p->game_services().signed_in()) return;
        // Keeps the percentage within 0 to 100: a progress of 130 is sent as 100.
        p->game_services().report_achievement(s->get_string("game_services.achievements.achievement_4"),
                                              std::clamp(double(progress), 0.0, 100.0));
    });
}

}  // namespace tr
