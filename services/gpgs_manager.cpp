/*
 * Signs the player in and out of the game services, opens their achievement and leaderboard
 * screens, and moves the progress record to and from the cloud slot. Saving and loading are chains
 * of callbacks: both open the slot and meet in SavedGameOpened, where mSaving picks the branch. A
 * save then reads the slot, compares play times and commits; a load reads the slot and writes the
 * record into the preference store. save_state, load_state and failure_key carry the progress to
 * the display, so each callback chain must end by setting its state to 0 or -1.
 */
#include "services/gpgs_manager.h"

#include <cstdio>

#include "core/cs_panel.h"
#include "core/game_session.h"
#include "core/save_rules.h"
#include "core/ui_manager.h"
#include "engine/prefs/pref_store.h"
#include "engine/util/analytics.h"
#include "engine/util/clock.h"
#include "engine/util/log.h"
#include "engine/util/settings.h"
#include "platform/platform.h"
#include "services/achievement_ladders.h"
#include "services/cloud_record.h"
#include "ui/cs_warning.h"

namespace tr {

GPGSManager* GPGSManager::Instance = nullptr;

namespace {
// While the sign-in dialog is up its blocker lies over every panel (under the loading
// page and the toast), in the lobby and in the chopping screen alike.
constexpr int kSignInBlockerDepth = 80;
bool in_lobby(World& w) { return w.scene_name() == "LobbyScene"; }
bool in_game(World& w) { return w.scene_name() == "GameScene"; }
}  // namespace

// Falls back to a search by node name while no instance is claimed. The result can be null, so
// callers have to test it.
GPGSManager* GPGSManager::get(World& world) {
    if (Instance) return Instance;
    Node* n = world.find("GPGSManager");
    GPGSManager* m = n ? n->get<GPGSManager>() : nullptr;
    if (!m) log_error("_instance == null");
    return m;
}

// The services' key in the load-time checks: the play time, up to a few thousand years.
constexpr SaveKeyRule kServicesRules[] = {
    {GPGSManager::kPlayTimeKey, SavedAs::Long, 0, 1e14, 0},
};

// The static local registers the rules once, however often this is called. Adding the component
// may already have run awake, so the claimed Instance is preferred over the new component.
GPGSManager* create_gpgs_manager(World& world) {
    static const bool registered = [] {
        add_save_key_rules(kServicesRules);
        return true;
    }();
    (void)registered;
    if (GPGSManager::Instance) return GPGSManager::Instance;
    Node* n = world.create("GPGSManager");
    GPGSManager* m = n->add<GPGSManager>();
    return GPGSManager::Instance ? GPGSManager::Instance : m;
}

// A second manager fails the claim and leaves before it is kept across scenes.
void GPGSManager::awake() {
    if (!claim_instance(Instance, this)) return;
    node().keep_across_scenes();
}

GPGSManager::~GPGSManager() {
    if (Instance == this) Instance = nullptr;
}

// The comparison matters when a duplicate is destroyed: it must not clear the pointer to the
// manager that holds the claim.
void GPGSManager::on_destroy() {
    if (Instance == this) Instance = nullptr;
}

// Null when there is no platform, so each user of the result tests it first.
GameServices* GPGSManager::services() const {
    return ctx().platform ? &ctx().platform->game_services() : nullptr;
}

bool GPGSManager::isFineToWork() const { return game_session(world()).play_services_usable; }

// The flag is stored before the event goes out, so a listener that asks isFineToWork already gets
// the new answer.
void GPGSManager::set_usable(bool on) {
    GameSession& s = game_session(world());
    s.play_services_usable = on;
    s.events.play_services_changed.emit(on);
}

// The numbers used here: 0 for a login while already usable, 1 for a logout while not usable, 2
// for a sign-in that worked, 3 for a finished logout, 4 for a sign-in that failed. Without a
// Warning node nothing is shown.
void GPGSManager::warn(int number) const {
    if (Node* n = world().find("Warning"))
        if (auto* w = n->get<Cs_Warning>()) w->Call_Warning(number);
}

void GPGSManager::LoginGPGS() {
    World& w = world();
    if (in_game(w) && UImanager::Instance) UImanager::Instance->pause_flag = true;
    if (isFineToWork() && in_lobby(w)) {
        warn(0);
        return;
    }
    // The desktop services always keep saved games.
    isSavedGamesAvailable = true;
    SignInToGooglePlay();
}

void GPGSManager::SignInToGooglePlay() {
    World& w = world();
    GameServices* gs = services();
    if (!gs) {
        log_warning("game services: none in this build");
        return;
    }
    if (in_lobby(w) && Cs_Panel::instance) {
        if (Node* b = Cs_Panel::instance->goBackCollider.resolve()) {
            b->set_active(true);
            b->depth = kSignInBlockerDepth;
        }
        Cs_Panel::instance->blPause = true;
    } else if (in_game(w) && UImanager::Instance) {
        if (Node* b = UImanager::Instance->goBackCollider.resolve()) {
            b->set_active(true);
            b->depth = kSignInBlockerDepth;
        }
    }
    if (gs->signed_in() && isFineToWork()) return;
    NodeHandle self = node().handle();
    // The answer may come after the manager is destroyed, so the handle is resolved before any
    // member is touched. The scene is asked for again, because it can have changed since the
    // request.
    gs->sign_in([this, self](bool ok) {
        if (!self.resolve()) return;  // the manager is gone (the run is ending)
        World& here = world();
        // Comes before the scene's panels are updated, so they find the session already marked
        // usable.
        if (ok) set_usable(true);
        if (in_lobby(here)) {
            if (Cs_Panel* p = Cs_Panel::instance) p->SetCollider();
            warn(ok ? 2 : 4);
        } else if (in_game(here)) {
            warn(ok ? 2 : 4);
            if (UImanager* ui = UImanager::Instance) {
                if (ok) ui->GPGS_Load();
                ui->Update_Label_GPGS();
                ui->SetCollider();
                ui->pause_flag = false;
            }
        }
        if (!ok) log_warning("game services: sign-in failed");
    });
}

// Two records of the sign-in are consulted, the session's flag and the services' own answer,
// because the services can drop the player without the flag changing.
void GPGSManager::LogoutGPGS() {
    World& w = world();
    if (!isFineToWork() && in_lobby(w)) {
        warn(1);
        return;
    }
    GameServices* gs = services();
    if (!gs || !gs->signed_in()) {
        if (isFineToWork()) set_usable(false);  // the services dropped the player already
        return;
    }
    gs->sign_out();
    set_usable(false);
    warn(3);
}

void GPGSManager::ShowGooglePlayAchievement() {
    GameServices* gs = services();
    if (!gs || !isFineToWork()) return;
    gs->show_achievements();
}

void GPGSManager::ShowLeaderboard() {
    GameServices* gs = services();
    if (!gs || !isFineToWork()) return;
    Context& c = ctx();
    std::string board = leaderboard_id(c.settings);
    // A missing key counts as 0 cleared stages. The score is reported before the board is opened.
    int cleared = c.prefs ? c.prefs->get_int("ClearStage_ToI", 0) : 0;
    gs->report_score(board, cleared);
    gs->show_leaderboard(board);
    if (c.analytics) c.analytics->event("btn_leaderboard_ToI");
}

}  // namespace tr

// --- Cloud save ---------------------------------------------------------------------------------

namespace tr {

namespace {

const char* status_text(SlotStatus s) {
    switch (s) {
        case SlotStatus::Ok: return "ok";
        case SlotStatus::Empty: return "empty";
        case SlotStatus::Damaged: return "damaged";
        case SlotStatus::NotSignedIn: return "not signed in";
        case SlotStatus::NotOpen: return "not open";
        case SlotStatus::Failed: return "failed";
    }
    // Reached only by a value outside the enum. With no default case in the switch, the compiler
    // can warn when a new status is left out.
    return "unknown";
}

// An empty text, from missing settings, becomes code 0 when writing a record and 999999 when
// reading one.
std::string version_text(Context& c) { return c.settings ? c.settings->get_string("version") : std::string(); }

std::string local_time_text(Context& c) {
    if (!c.clock) return "";
    LocalDateTime t = c.clock->local_now();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  int(t.second));
    return buf;
}

}  // namespace

std::string GPGSManager::SaveDataForCloud() {
    Context& c = ctx();
    if (!c.prefs) return {};
    return cloud::build_record(*c.prefs, cloud::version_code_for_writing(version_text(c)));
}

// vcode_prev is kept even for a refused record, but the lobby's update flag changes only after a
// load that worked.
bool GPGSManager::LoadDataFromCloud(const std::string& strResData) {
    Context& c = ctx();
    if (!c.prefs) return false;
    GameSession& s = game_session(world());
    cloud::LoadResult r = cloud::load_record(*c.prefs, strResData, cloud::version_code_for_reading(version_text(c)),
                                             s.lobby_update_flag);
    vcode_prev = r.vcode_prev;
    if (!r.ok) {
        log_warning("cloud record refused, nothing loaded: " + r.error);
        return false;
    }
    s.lobby_update_flag = r.update_flag;
    log_info("cloud record of version " + std::to_string(r.vcode_prev) + " loaded: " + std::to_string(r.written) +
             " values");
    return true;
}

// The state becomes 1 before any slot work, since the progress display only takes up a state of 1.
// The old failure_key is cleared so that an earlier reason does not appear under this result.
void GPGSManager::_Test_SaveToCloud() {
    save_state = 1;
    failure_key.clear();
    if (!isFineToWork()) return;
    SaveToCloud(stfileName, SaveDataForCloud());
    if (ctx().analytics) ctx().analytics->event("btn_cloud_save");
}

void GPGSManager::SaveToCloud(const std::string& filename, const std::string& data) {
    // Kept in a member because commit_save needs it only after the slot has been opened and read.
    // The record is therefore the store as it was when the save began.
    strSaveData = data;
    GameServices* gs = services();
    if (!gs || !gs->signed_in()) return;
    log_info("Saving progress to the cloud...");
    mSaving = true;
    NodeHandle self = node().handle();
    gs->open_slot(filename, [this, self](SlotStatus st) {
        if (self.resolve()) SavedGameOpened(st);
    });
}

void GPGSManager::_Test_LoadFromCloud() {
    load_state = 1;
    failure_key.clear();
    LoadFromCloud();
    if (ctx().analytics) ctx().analytics->event("btn_cloud_load");
}

void GPGSManager::LoadFromCloud() {
    GameServices* gs = services();
    // Must be set before the slot is opened: SavedGameOpened serves both directions and has only
    // this flag to tell them apart.
    mSaving = false;
    if (!gs || !gs->signed_in() || !isFineToWork()) return;
    log_info("Loading game progress from the cloud.");
    NodeHandle self = node().handle();
    gs->open_slot(stfileName, [this, self](SlotStatus st) {
        if (self.resolve()) SavedGameOpened(st);
    });
}

void GPGSManager::SavedGameOpened(SlotStatus status) {
    GameServices* gs = services();
    if (status != SlotStatus::Ok || !gs) {
        log_warning(std::string("Error opening game: ") + status_text(status));
        // Other failures leave failure_key empty, and the display then shows the outcome without a
        // reason.
        if (status == SlotStatus::Damaged && !mSaving) failure_key = "L_Cloud_Damaged";
        if (mSaving)
            save_state = -1;
        else
            load_state = -1;
        return;
    }
    NodeHandle self = node().handle();
    if (mSaving) {
        // The conflict rule: the slot keeps the game with the longer play time.
        int64_t ours = ctx().prefs ? ctx().prefs->get_long(kPlayTimeKey, 0) : 0;
        // ours is captured by value, so the play time compared here is the one commit_save writes.
        gs->read_slot([this, self, ours](SlotStatus st, const SavedGame& there) {
            if (!self.resolve()) return;
            // Only a strictly longer game in the slot blocks the save. With 3600000 ms on both
            // sides the save goes through; with 3600001 in the slot it is refused. An empty slot
            // has nothing to compare and is filled.
            if (st == SlotStatus::Ok && there.meta.played_ms > ours) {
                log_warning("Error saving game: the slot holds a longer game (" + std::to_string(there.meta.played_ms) +
                            " ms against " + std::to_string(ours) + " ms)");
                failure_key = "L_Cloud_Conflict";
                save_state = -1;
                return;
            }
            if (st == SlotStatus::Damaged) log_warning("the saved game in the slot is damaged; it is replaced");
            commit_save(ours);
        });
        return;
    }
    gs->read_slot([this, self](SlotStatus st, const SavedGame& game) {
        if (self.resolve()) SavedGameLoaded(st, game);
    });
}

// Builds the slot's content from the text kept by SaveToCloud. The cover picture is optional:
// without a capture hook, or with an empty result, the save goes on without one.
void GPGSManager::commit_save(int64_t played_ms) {
    GameServices* gs = services();
    if (!gs) {
        save_state = -1;
        return;
    }
    Context& c = ctx();
    SavedGame g;
    g.data = strSaveData;
    GameSession& s = game_session(world());
    if (s.capture_cover_png) g.cover_png = s.capture_cover_png();
    if (g.cover_png.empty()) log_info("No image avail");
    g.meta.played_ms = played_ms;
    g.meta.description = "Saved Game at " + local_time_text(c);
    NodeHandle self = node().handle();
    // Copied for the callback, as g is local to this method and may be gone when the answer
    // arrives.
    std::string description = g.meta.description;
    gs->commit_slot(g, [this, self, description](SlotStatus st) {
        if (self.resolve()) SavedGameWritten(st, description);
    });
}

void GPGSManager::SavedGameWritten(SlotStatus status, const std::string& description) {
    if (status == SlotStatus::Ok) {
        log_info("Game " + description + " written");
        save_state = 0;
    } else {
        log_warning(std::string("Error saving game: ") + status_text(status));
        save_state = -1;
    }
}

// Empty and damaged slots get a reason the player can read; other errors are only logged. On Ok,
// ProcessCloudData takes over and sets load_state itself.
void GPGSManager::SavedGameLoaded(SlotStatus status, const SavedGame& game) {
    if (status == SlotStatus::Ok) {
        log_info("SaveGameLoaded, success=true");
        ProcessCloudData(game);
        return;
    }
    if (status == SlotStatus::Empty) {
        log_info("No data saved to the cloud yet…");
        failure_key = "L_Cloud_Empty";
    } else {
        log_warning(std::string("Error reading game: ") + status_text(status));
        if (status == SlotStatus::Damaged) failure_key = "L_Cloud_Damaged";
    }
    load_state = -1;
}

void GPGSManager::ProcessCloudData(const SavedGame& game) {
    // A slot can read as Ok and still hold no text. That counts as an empty slot, not as damage,
    // which is what load_record's refusal of an empty text would turn it into.
    if (game.data.empty()) {
        log_info("No data saved to the cloud yet…");
        failure_key = "L_Cloud_Empty";
        load_state = -1;
        return;
    }
    if (!LoadDataFromCloud(game.data)) {
        failure_key = "L_Cloud_Damaged";
        load_state = -1;
        return;
    }
    // The play time travels with the slot, so the next save from here is the longer game.
    if (PrefStore* p = ctx().prefs) {
        // The play time is only ever raised: 5000000 ms here and 7200000 in the slot gives
        // 7200000, while a longer local time stays.
        if (game.meta.played_ms > p->get_long(kPlayTimeKey, 0)) p->set_long(kPlayTimeKey, game.meta.played_ms);
        // load_record flushed before the play time was set, so this value needs a flush of its
        // own.
        p->flush();
    }
    // Set last, so the display reports success only once the record and the play time are in the
    // store.
    load_state = 0;
}

}  // namespace tr
