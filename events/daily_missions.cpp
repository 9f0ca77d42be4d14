/*
 * Runs six daily missions, from counting and storing their progress to paying Sam, and builds
 * their panel and reward pop-up. A mission kind is an index shared by the kMissions table, the
 * member accessors and the panel rows, so their orders must agree. start loads the stored counts
 * or resets them for a new network day; after that play_time counts seconds and game events arrive
 * through Mission. UpdateLabel then refreshes the texts, lifts the blockers of reached goals and
 * sets the badge. Btn_Complete pays a reached goal and stores its done mark in the same commit.
 * build_daily_missions has to come before wire_daily_missions, which needs the component's
 * instance.
 */
#include "events/daily_missions.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "core/network_time_note.h"
#include "core/game_events.h"
#include "core/game_session.h"
#include "core/saturating.h"
#include "core/save_rules.h"
#include "core/ui_manager.h"
#include "core/x_network_time.h"
#include "engine/prefs/migrate.h"
#include "engine/prefs/pref_store.h"
#include "engine/util/analytics.h"
#include "engine/util/log.h"
#include "ui/layout.h"
#include "ui/ui_factory.h"

namespace tr {

namespace daily_missions {

namespace {
// Indexed by kind, so the rows keep the order login, play time, BBong, Auto, Helper, dungeon. The
// third text is both the button's node name and what Btn_Complete looks a press up by; the last
// two numbers are the goal and the Sam paid.
constexpr MissionInfo kMissions[kCount] = {
    {"daily_login", "complete_daily_login", "Btn_Reward_Login", "UI_Mission_Login", "icon/calendar",
     "btn_daily_get_login", 1, 50},
    {"daily_play_time", "complete_daily_play_time", "Btn_Reward_Play", "UI_Mission_Play_Time", "icon/clock",
     "btn_daily_get_play", Cs_DailyMission::inGoal_Play_Time, 50},
    {"daily_bbong", "complete_daily_bbong", "Btn_Reward_BBong", "UI_Mission_BBong", "icon/bbong",
     "btn_daily_get_bbong", Cs_DailyMission::inGoal_BBong, 20},
    {"daily_auto", "complete_daily_auto", "Btn_Reward_Auto", "UI_Mission_Auto", "icon/auto", "btn_daily_get_auto",
     Cs_DailyMission::inGoal_Auto, 50},
    {"daily_helper", "complete_daily_helper", "Btn_Reward_Helper", "UI_Mission_Helper", "icon/helper",
     "btn_daily_get_helper", Cs_DailyMission::inGoal_Helper, 30},
    {"daily_dungeon", "complete_daily_dungeon", "Btn_Reward_Dungeon", "UI_Mission_Dungeon", "icon/dungeon",
     "btn_daily_get_dungeon", Cs_DailyMission::inGoal_Dungeon, 100},
};
}  // namespace

// A kind out of range reads the first row instead of memory outside the table. The member
// accessors below have no such fallback.
const MissionInfo& info(int kind) { return kMissions[kind >= 0 && kind < kCount ? kind : 0]; }

std::string progress_text(int kind, int progress) {
    const MissionInfo& m = info(kind);
    // Play time is kept in seconds and shown in whole minutes, rounded down: 125 seconds shows as
    // 2.
    if (kind == PlayTime) return std::to_string(progress / 60) + " / " + std::to_string(m.goal / 60);
    return std::to_string(progress) + " / " + std::to_string(m.goal);
}

}  // namespace daily_missions

using namespace daily_missions;

Cs_DailyMission* Cs_DailyMission::instance = nullptr;

namespace {

using namespace game_layout;
constexpr Color kInk{0.36f, 0.25f, 0.18f, 1};
constexpr std::string_view kDayMarkId = "DailyMisson";
// The id above with "sysString_" before it. start reads this mark after the day check, and Reset
// copies it into the reset mark, so the two are equal once a reset is complete.
constexpr std::string_view kDayMarkKey = "sysString_DailyMisson";
// The day mark the stored missions belong to, written with every reset: a day mark
// that moved on without a reset reaching the disk (a stop between the two commits)
// is found at the next start and the reset is done then.
constexpr std::string_view kResetMarkKey = "daily_mission_day";

// The counters' upper limits are the same goal constants as in kMissions, so a changed goal
// reaches both. Login ends in 1, the value Load also falls back to, because being here is enough
// to reach it.
constexpr SaveKeyRule kDailyMissionRules[] = {
    {"daily_login", SavedAs::Int, 0, 1, 1},
    {"daily_play_time", SavedAs::Int, 0, Cs_DailyMission::inGoal_Play_Time, 0},
    {"daily_bbong", SavedAs::Int, 0, Cs_DailyMission::inGoal_BBong, 0},
    {"daily_auto", SavedAs::Int, 0, Cs_DailyMission::inGoal_Auto, 0},
    {"daily_helper", SavedAs::Int, 0, Cs_DailyMission::inGoal_Helper, 0},
    {"daily_dungeon", SavedAs::Int, 0, Cs_DailyMission::inGoal_Dungeon, 0},
    {"complete_daily_login", SavedAs::Flag},
    {"complete_daily_play_time", SavedAs::Flag},
    {"complete_daily_bbong", SavedAs::Flag},
    {"complete_daily_auto", SavedAs::Flag},
    {"complete_daily_helper", SavedAs::Flag},
    {"complete_daily_dungeon", SavedAs::Flag},
    {"daily_mission_day", SavedAs::Text, 0, 24, 0},
};

void log_event(Context& c, std::string_view name) {
    if (c.analytics) c.analytics->event(name);
}

// Per-key move from the old plain store, then the encrypting store with its default.
int read_int(Context& c, std::string_view key, int def) {
    // Without a store the missions still run on their defaults, in memory only.
    if (!c.prefs) return def;
    return c.plain ? migrate_int(*c.plain, *c.prefs, key, def) : c.prefs->get_int(key, def);
}
std::string read_text(Context& c, std::string_view key, std::string_view def) {
    if (!c.prefs) return std::string(def);
    return c.plain ? migrate_string(*c.plain, *c.prefs, key, def) : c.prefs->get_string(key, def);
}

}  // namespace

// Turns a kind into the member that holds it, so loops can treat the missions alike. The kind is
// not checked: it must lie in 0 to kCount - 1, and the list must keep the order of kMissions. The
// four accessors below work the same way.
int& Cs_DailyMission::progress(int kind) {
    static constexpr int Cs_DailyMission::* kFields[kCount] = {
        &Cs_DailyMission::inPre_Login,  &Cs_DailyMission::inPre_Play_Time, &Cs_DailyMission::inPre_BBong,
        &Cs_DailyMission::inPre_Auto,   &Cs_DailyMission::inPre_Helper,    &Cs_DailyMission::inPre_Dungeon};
    return this->*kFields[kind];
}

bool& Cs_DailyMission::done(int kind) {
    static constexpr bool Cs_DailyMission::* kFields[kCount] = {
        &Cs_DailyMission::blLogin, &Cs_DailyMission::blPlay_Time, &Cs_DailyMission::blBBong,
        &Cs_DailyMission::blAuto,  &Cs_DailyMission::blHelper,    &Cs_DailyMission::blDungeon};
    return this->*kFields[kind];
}

Handle<Label>& Cs_DailyMission::label(int kind) {
    static constexpr Handle<Label> Cs_DailyMission::* kFields[kCount] = {
        &Cs_DailyMission::lbLogin, &Cs_DailyMission::lbPlay_Time, &Cs_DailyMission::lbBBong,
        &Cs_DailyMission::lbAuto,  &Cs_DailyMission::lbHelper,    &Cs_DailyMission::lbDungeon};
    return this->*kFields[kind];
}

Handle<Button>& Cs_DailyMission::button(int kind) {
    static constexpr Handle<Button> Cs_DailyMission::* kFields[kCount] = {
        &Cs_DailyMission::btnLogin, &Cs_DailyMission::btnPlay_Time, &Cs_DailyMission::btnBBong,
        &Cs_DailyMission::btnAuto,  &Cs_DailyMission::btnHelper,    &Cs_DailyMission::btnDungeon};
    return this->*kFields[kind];
}

Handle<Node>& Cs_DailyMission::collider(int kind) {
    static constexpr Handle<Node> Cs_DailyMission::* kFields[kCount] = {
        &Cs_DailyMission::goColliderLogin, &Cs_DailyMission::goColliderPlay_Time, &Cs_DailyMission::goColliderBBong,
        &Cs_DailyMission::goColliderAuto,  &Cs_DailyMission::goColliderHelper,    &Cs_DailyMission::goColliderDungeon};
    return this->*kFields[kind];
}

void Cs_DailyMission::awake() { instance = this; }

// The pointer is cleared only while it still names this object, so the late end of an old
// component does not wipe out a newer one that has already set itself in awake.
Cs_DailyMission::~Cs_DailyMission() {
    if (instance == this) instance = nullptr;
}

void Cs_DailyMission::on_destroy() {
    if (instance == this) instance = nullptr;
}

// Chooses between Load and Reset, then starts the play time count. The choice comes first because
// play_time goes on from inPre_Play_Time and inUpdateTime, which both of them set.
void Cs_DailyMission::start() {
    Context& c = ctx();
    if (xNetworkTime::state(c) == NetworkTimeState::Asking) {
        // Today's missions as stored; the day is checked again once the servers answer.
        Load();
        start_routine(day_after_time());
    } else if (xNetworkTime::isDateUpdated(c, kDayMarkId)) {
        Reset();
    } else {
        const std::string mark = read_text(c, kDayMarkKey, "");
        const std::string reset_for = c.prefs ? c.prefs->get_string(kResetMarkKey, "") : std::string();
        // Both marks must be present to be compared. A save that has no reset mark yet is
        // therefore loaded as it is and not taken for a missed reset.
        if (!mark.empty() && !reset_for.empty() && mark != reset_for) {
            log_warning("daily missions: the day began without its reset reaching the save; the missions start over now");
            Reset();
        } else {
            Load();
        }
    }
    start_routine(play_time());
    UpdateLabel();
}

Routine Cs_DailyMission::day_after_time() {
    // Bounded in wall time (an asking ends by its own time-out long before): frames of a
    // headless run may go faster than the clock.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (xNetworkTime::state(ctx()) == NetworkTimeState::Asking && std::chrono::steady_clock::now() < until)
        co_await next_frame();
    // start has already loaded the stored counts, so only a new day needs work here. UpdateLabel
    // is called again because the one in start showed the old counts.
    if (xNetworkTime::isDateUpdated(ctx(), kDayMarkId)) {
        Reset();
        UpdateLabel();
    }
}

// Writes to the store without flushing, and the caller decides about the disk: Reset flushes at
// once, Mission asks for a flush in the background, play_time leaves it to a later save.
void Cs_DailyMission::store_progress(int kind) {
    if (PrefStore* s = ctx().prefs) s->set_int(info(kind).progress_key, progress(kind));
}

void Cs_DailyMission::Reset() {
    Context& c = ctx();
    // Login is left out because its fresh value is 1, not 0; it is set on its own below, which
    // makes its reward collectable from the start of the day.
    for (int k : {BBong, Auto, Helper, Dungeon, PlayTime}) {
        progress(k) = 0;
        store_progress(k);
    }
    inPre_Login = 1;
    // The first minute boundary for a play time of 0, as Load would compute it.
    inUpdateTime = 60;
    for (int k = 0; k < kCount; ++k) {
        done(k) = false;
        // A missing done key reads as not collected, so removing it is enough.
        if (c.prefs) c.prefs->remove(info(k).done_key);
    }
    if (!c.prefs) return;
    // An old plain copy would come back at the next read: the reset removes those too.
    if (c.plain)
        for (int k = 0; k < kCount; ++k) {
            c.plain->remove(info(k).progress_key);
            c.plain->remove(info(k).done_key);
        }
    // Goes out in the same flush as the cleared counters. If the game stops before that, the old
    // reset mark is still on disk, differs from the day mark, and start does the reset again.
    c.prefs->set_string(kResetMarkKey, c.prefs->get_string(kDayMarkKey, ""));
    // The old store is flushed only after the new one has been written, so its copies do not leave
    // the disk before the reset is there.
    if (!c.prefs->flush()) log_warning("daily missions: the new day's reset could not be written yet; the next save retries");
    else if (c.plain) c.plain->flush();
}

void Cs_DailyMission::Load() {
    Context& c = ctx();
    for (int k = 0; k < kCount; ++k) {
        const int def = k == Login ? 1 : 0;
        // Counters stop at their goals; a stored value beyond one is read as the goal.
        progress(k) = std::clamp(read_int(c, info(k).progress_key, def), 0, info(k).goal);
    }
    // The next full minute after the stored time, when the label is due again: 125 gives 125 - 5 +
    // 60 = 180, and exactly 120 also gives 180.
    inUpdateTime = inPre_Play_Time - inPre_Play_Time % 60 + 60;
    for (int k = 0; k < kCount; ++k) {
        // Only the exact text "True", as Btn_Complete writes it, counts as collected.
        done(k) = read_text(c, info(k).done_key, "false") == "True";
        if (!done(k)) continue;
        if (Node* mark = goComlpeteLabel[size_t(k)].resolve()) mark->set_active(true);
        if (Button* b = button(k).resolve()) b->set_active(false);  // under its mark
    }
}

Routine Cs_DailyMission::play_time() {
    // Seconds of running game time (the pause stops them). The count goes to the store
    // at once and to the disk with the next autosave, a few seconds later at most.
    while (inPre_Play_Time < inGoal_Play_Time) {
        co_await wait_seconds(1);
        add_saturating(inPre_Play_Time, 1);
        store_progress(PlayTime);
        // Redraws once a minute instead of every second, since the text shows only minutes. At 180
        // the label is updated and the next boundary becomes 240.
        if (inPre_Play_Time >= inUpdateTime) {
            UpdateLabel();
            inUpdateTime = inPre_Play_Time - inPre_Play_Time % 60 + 60;
        }
    }
}

void Cs_DailyMission::Mission(int type) {
    // Types 0 to 3 stand for BBong, Auto, Helper and dungeon, so these four kinds must stay
    // consecutive: type 2 gives BBong + 2, the helper mission. Another type changes no count.
    if (type >= 0 && type <= 3) {
        const int kind = BBong + type;
        int& count = progress(kind);
        // The count stops at the goal, so further boosts or dungeon visits cost no write, and the
        // equality tests on the goal keep holding.
        if (count < info(kind).goal) {
            ++count;
            store_progress(kind);
            if (PrefStore* s = ctx().prefs) s->flush_async();
        }
    }
    UpdateLabel();
}

void Cs_DailyMission::UpdateLabel() {
    // Texts are written only while the panel is open; OpenPanel calls this again on opening, so
    // changes made meanwhile are caught up. The badge is on the screen outside the panel and is
    // refreshed either way.
    if (Node* panel = goPanel.resolve(); panel && panel->active())
        for (int k = 0; k < kCount; ++k)
            if (Label* l = label(k).resolve()) l->set_text(progress_text(k, progress(k)));
    Enalbe_New_Label();
}

void Cs_DailyMission::Enalbe_New_Label() {
    const bool waiting = Check_Daily_Mission();
    if (Node* n = goNew.resolve()) n->set_active(waiting);
}

// Tells whether a reward is waiting and, as a side effect, takes the blocker off each such button.
// It must not return at the first hit, or the later rows would stay locked.
bool Cs_DailyMission::Check_Daily_Mission() {
    bool any = false;
    for (int k = 0; k < kCount; ++k) {
        // Equality is enough because no counter passes its goal: Load clamps to it, and Mission
        // and play_time stop there.
        if (done(k) || progress(k) != info(k).goal) continue;
        if (Node* n = collider(k).resolve()) n->set_active(false);
        any = true;
    }
    return any;
}

void Cs_DailyMission::Btn_Complete(Node* go) {
    Context& c = ctx();
    // The mission is found by the pressed node's name, so renaming a button in build_row without
    // kMissions would end in the branch below.
    int kind = -1;
    if (go)
        for (int k = 0; k < kCount; ++k)
            if (go->name() == info(k).button) kind = k;
    if (kind < 0) {
        log_debug("Btn == null");
        log_event(c, "btn_daily_get == null");
        UpdateLabel();
        return;
    }
    const MissionInfo& m = info(kind);
    UImanager* ui = UImanager::Instance;
    // Paid once a day, and only for a reached goal (a call from code has no blocker).
    if (done(kind) || progress(kind) != m.goal || !ui || !c.prefs) {
        log_warning("daily missions: " + std::string(m.button) + " pressed with nothing to collect");
        UpdateLabel();
        return;
    }
    // The done mark and the Sam are committed together, waiting for the disk, before the
    // reward shows as paid. Should the commit fail, both stay pending together in the
    // store for the next save (the save toast tells the player): never one without the
    // other, so a crash neither pays the mission twice nor keeps it done unpaid.
    done(kind) = true;
    c.prefs->set_string(m.done_key, "True");
    // The amount comes from the table, the same number the row showed. Setting the done mark first
    // means a second call is refused by the check above.
    ui->Increse_iSam(m.sam);
    if (!ui->Savefuc(UImanager::SaveWait::Commit))
        log_warning("daily missions: the collected reward could not be written yet; the next save retries");

    if (Node* mark = goComlpeteLabel[size_t(kind)].resolve()) mark->set_active(true);
    // The blocker goes back over the button. Check_Daily_Mission skips collected missions, so it
    // does not lift it again.
    if (Node* n = collider(kind).resolve()) n->set_active(true);
    if (Button* b = button(kind).resolve()) b->set_active(false);
    // Set before the pop-up opens, which otherwise still shows the amount of the last reward.
    if (Label* l = lbRewardCount.resolve()) l->set_text("x" + std::to_string(m.sam));
    ui->OpenPanel(goPnReward.resolve());
    log_event(c, m.event);
    UpdateLabel();
}

void Cs_DailyMission::OpenPanel() {
    Node* panel = goPanel.resolve();
    UImanager* ui = UImanager::Instance;
    // A press while the panel is open does nothing; it does not close it.
    if (!panel || !ui || panel->active()) return;
    ui->blDontSetBtns = false;
    if (ui->newDialog) ui->btn_Exit(true);
    ui->OpenPanel(panel);
    // Has to follow the opening, since UpdateLabel skips the texts of an inactive panel.
    UpdateLabel();
}

// --- The module ---------------------------------------------------------------------------------

namespace {

// The panel raises the bottom bar: it stands above the bar and its badges (y -256).
constexpr Vec2 kPanelSize{940, 580};
constexpr float kPanelY = 30;
// Row k sits at 200 - 78 * k, so the last one (k = 5) is at -190. Rows are 68 high, which leaves
// 10 between them, and the last ends at -224, just above the reset note's box at -235. A seventh
// row would need a new layout.
constexpr float kFirstRowY = 200, kRowStep = 78;
constexpr Vec2 kRowSize{880, 68};
constexpr float kRewardX = 345;
constexpr Vec2 kRewardSize{156, 58};

void build_row(World& w, Node* panel, Cs_DailyMission& dm, int kind) {
    const MissionInfo& m = info(kind);
    Cs_DailyMission* d = &dm;
    auto* row = ui::sprite(w, panel, "MissionRow" + std::to_string(kind), ui::sized("ui/card", kRowSize),
                           {0, kFirstRowY - float(kind) * kRowStep}, {}, 1);
    ui::sprite(w, row, "Icon", m.icon, {-400, 0}, {}, 2)->set_scale(0.78f);
    ui::label(w, row, "lbName", ui::text(w, m.text_key), {-362, 0},
              {.size = 26, .align = TextAlign::Left, .color = kInk, .outline = 0, .box = {350, 44}, .min_size = 14,
               .wrap = true},
              2);
    auto* plate = ui::sprite(w, row, "ProgressPlate", "ui/panel_dark@128x46", {70, 0}, {}, 2);
    // Starts with the values of a fresh day (login 1, the others 0) until UpdateLabel writes the
    // real ones.
    auto* progress = ui::label(w, plate, "lbProgress", progress_text(kind, kind == Login ? 1 : 0), {0, 1},
                               {.size = 26, .outline = 1.5f, .box = {118, 40}, .min_size = 14}, 3);
    ui::sprite(w, row, "SamIcon", "icon/sam", {168, 0}, {}, 2)->set_scale(0.6f);
    ui::label(w, row, "lbSam", "x" + std::to_string(m.sam), {190, 0},
              {.size = 24, .align = TextAlign::Left, .color = kInk, .outline = 0, .box = {66, 34}, .min_size = 14}, 2);

    auto* btn = ui::button(w, row, m.button, ui::sized("ui/button_green", kRewardSize), {kRewardX, 0}, nullptr,
                           {.caption = ui::text(w, "UI_Collect"), .caption_size = 24}, 3);
    // Set after creation because the callback needs the button itself, whose name Btn_Complete
    // looks up. The blocker's name below takes the same text from its 12th character on:
    // "Btn_Reward_Login" gives "goColliderLogin".
    btn->on_click = [d, btn] { d->Btn_Complete(btn); };
    // The blocker lies over the button and takes its touches until the goal is reached.
    auto* blocker = ui::button(w, row, "goCollider" + std::string(m.button.substr(11)),
                               ui::sized("ui/button_grey", kRewardSize), {kRewardX, 0}, nullptr,
                               {.icon = "icon/lock", .icon_scale = 0.6f}, 5);
    // Collected today: the done stamp in the button's place.
    auto* mark = ui::sprite(w, row, "goComlpeteLabel" + std::to_string(kind), ui::sized("ui/card", kRewardSize),
                            {kRewardX, 0}, {}, 6);
    ui::sprite(w, mark, "Check", "icon/check", {-52, 0}, {}, 7)->set_scale(0.55f);
    ui::label(w, mark, "lbDone", ui::text(w, "UI_Mission_Done"), {16, 1},
              {.size = 24, .color = {0.18f, 0.5f, 0.16f, 1}, .outline = 0, .box = {100, 40}, .min_size = 12}, 8);
    mark->set_active(false);

    // Fills the members that label(), button() and collider() return. A kind without a case here
    // would keep empty handles, and its row would neither update nor unlock.
    switch (kind) {
        case Login: dm.lbLogin = progress, dm.btnLogin = btn, dm.goColliderLogin = blocker; break;
        case PlayTime: dm.lbPlay_Time = progress, dm.btnPlay_Time = btn, dm.goColliderPlay_Time = blocker; break;
        case BBong: dm.lbBBong = progress, dm.btnBBong = btn, dm.goColliderBBong = blocker; break;
        case Auto: dm.lbAuto = progress, dm.btnAuto = btn, dm.goColliderAuto = blocker; break;
        case Helper: dm.lbHelper = progress, dm.btnHelper = btn, dm.goColliderHelper = blocker; break;
        case Dungeon: dm.lbDungeon = progress, dm.btnDungeon = btn, dm.goColliderDungeon = blocker; break;
    }
    dm.goComlpeteLabel[size_t(kind)] = mark;
}

}  // namespace

void build_daily_missions(SceneBuild& b) {
    if (!b.ui) return;
    add_save_key_rules(kDailyMissionRules);  // before the controller reads the save
    World& w = b.world;
    UImanager* u = b.ui;
    auto component = std::make_unique<Cs_DailyMission>();
    // Stays valid after the unique_ptr is moved at the end, because the move hands over the
    // pointer and leaves the object in place.
    Cs_DailyMission& dm = *component;

    auto* p = ui::popup(w, nullptr, "DailyMission_Panel", kPopup + 10,
                        {.size = kPanelSize,
                         .title = ui::text(w, "UI_Daily_Mission"),
                         .close = [u] { u->btn_Exit(false); },
                         .role = {.raises = ButtonBar::Main}});  // as wide as the screen: no room for a banner
    for (int k = 0; k < kCount; ++k) build_row(w, p, dm, k);
    p->set_position(0, kPanelY);
    ui::label(w, p, "lbResets", ui::text(w, "UI_Mission_Resets"), {0, -252},
              {.size = 22, .color = kInk, .outline = 0, .box = {820, 34}, .min_size = 12}, 2);
    add_network_time_note(w, p, {0, 250}, {820, 30});
    dm.goPanel = p;

    // The pop-up of a collected reward.
    auto* r = ui::popup(w, nullptr, "DailyMission_Reward", kPopup + 12,
                        {.size = {520, 380}, .title = ui::text(w, "UI_Reward"), .close = [u] { u->btn_Exit(false); }});
    ui::sprite(w, r, "Shine", "ui/coin_burst", {0, 60}, {}, 1)->set_scale(1.8f);
    ui::sprite(w, r, "RewardSam", "icon/sam", {0, 60}, {}, 2)->set_scale(1.3f);
    // "x50" is only a first text; Btn_Complete replaces it before each opening.
    dm.lbRewardCount = ui::label(w, r, "lbRewardCount", "x50", {0, -22},
                                 {.size = 40, .color = {1, 0.85f, 0.2f, 1}, .box = {300, 56}}, 3);
    ui::label(w, r, "lbRewardInfo", ui::text(w, "UI_Mission_Reward_Info"), {0, -72},
              {.size = 22, .color = kInk, .outline = 0, .box = {460, 34}, .min_size = 12}, 3);
    r->default_button = ui::button(w, r, "btn_Reward_Ok", "ui/button_green@200x70", {0, -135},
                                   [u] { u->btn_Exit(false); }, {.caption = ui::text(w, "UI_Ok")}, 3);
    dm.goPnReward = r;

    // The panel's button, in the second column right of the boosts (it slides away with them).
    Node* col = w.find("BoostColumn");
    // Without the boost column the button gets a panel of its own at HUD depth, so the missions
    // can still be reached.
    if (!col) {
        auto* own = w.create<Panel>("DailyMissionButton");
        own->depth = kHud;
        col = own;
    }
    Cs_DailyMission* d = &dm;
    auto* btn = ui::button(w, col, "btn_DailyMission", "ui/button_blue@96x96", {-462, 45}, [d] { d->OpenPanel(); },
                           {.icon = "icon/mission"}, 1);
    auto* badge = ui::sprite(w, btn, "goNew", "ui/new", {34, 34}, {}, 5);
    badge->set_active(false);
    dm.goNew = badge;
    ui::label(w, col, "lbDailyMission", ui::text(w, "UI_Missions_Short"), {-462, -15},
              {.size = 20, .outline = 2, .box = {110, 28}, .min_size = 11}, 6);

    // Attached last, when the panels, rows and badge are already in the component's handles for
    // its later calls to find.
    w.create("Cs_DailyMission")->attach(std::move(component));
}

void wire_daily_missions(SceneBuild& b) {
    // Set by awake, so the component must be in the world by now; without it no event is
    // connected.
    Cs_DailyMission* dm = Cs_DailyMission::instance;
    if (!dm || !b.ui) return;
    GameEvents& ev = game_events(b.world);
    Connections& keep = module_connections(b.world, "daily_missions");
    // The callbacks keep a handle, not the pointer. If the node is gone when an event comes, the
    // handle resolves to null and the event is dropped.
    NodeHandle h = dm->node().handle();
    auto mission = [h](int type) {
        Node* n = h.resolve();
        if (Cs_DailyMission* d = n ? n->get<Cs_DailyMission>() : nullptr) d->Mission(type);
    };
    // The boost kinds are the mission types 0 BBong, 1 Auto, 2 Helper.
    keep += ev.boost_started.connect([mission](BoostKind kind, int) { mission(int(kind)); });
    // Type 3 is the dungeon mission. The event's own number is ignored, so entering any dungeon
    // counts as one.
    keep += ev.dungeon_entered.connect([mission](int) { mission(3); });
}

}  // namespace tr
