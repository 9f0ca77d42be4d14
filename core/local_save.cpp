// The game state's keys in the encrypting store: the load (with the one-time move of
// old unencrypted data), the save, the values derived after loading, and what the
// controller does when the application is paused, regains focus, is left or quits.
#include <algorithm>
#include <charconv>
#include <span>
#include <string>
#include <string_view>

#include "core/axe_wearing.h"
#include "core/game_session.h"
#include "core/player.h"
#include "core/saturating.h"
#include "core/save_rules.h"
#include "core/ui_manager.h"
#include "core/x_network_time.h"
#include "engine/core/audio.h"
#include "engine/prefs/migrate.h"
#include "engine/prefs/pref_store.h"
#include "engine/util/log.h"
#include "engine/util/settings.h"
#include "ui/cs_warning.h"

namespace tr {

namespace {

// How a key's value is kept in the store.
enum class Form : uint8_t {
    Int,        // int
    Float,      // float
    Text,       // string
    Points,     // string: decimal text of a 64-bit value, plus an older int key added once
    FlagTitle,  // string "True" / "False"
    FlagLower,  // string "true" / "false"
};

struct Key {
    const char* name;
    Form form;
    bool saved = true;   // written at every save (else read only)
    bool in_old = true;  // old unencrypted data has it
    int32_t UImanager::*i = nullptr;
    float UImanager::*f = nullptr;
    std::string UImanager::*s = nullptr;  // Text; Points: the text as read
    bool UImanager::*b = nullptr;
    int64_t UImanager::*l = nullptr;      // Points
    double def = 0;
    const char* def_text = nullptr;       // Text, Points, flags; null = the application's version
    const char* old_key = nullptr;        // Points: the older int form

    constexpr Key read_only() const {
        Key k = *this;
        k.saved = false;
        return k;
    }
    constexpr Key new_key() const {  // old data does not have it
        Key k = *this;
        k.in_old = false;
        return k;
    }
};

using U = UImanager;

constexpr Key I(const char* name, int32_t U::*field, double def = 0) {
    Key k{name, Form::Int};
    k.i = field;
    k.def = def;
    return k;
}
constexpr Key F(const char* name, float U::*field, double def = 0) {
    Key k{name, Form::Float};
    k.f = field;
    k.def = def;
    return k;
}
constexpr Key T(const char* name, std::string U::*field, const char* def) {
    Key k{name, Form::Text};
    k.s = field;
    k.def_text = def;
    return k;
}
constexpr Key P(const char* name, int64_t U::*value, std::string U::*text, const char* def, const char* old_key) {
    Key k{name, Form::Points};
    k.l = value;
    k.s = text;
    k.def_text = def;
    k.old_key = old_key;
    return k;
}
constexpr Key B(const char* name, Form form, bool U::*field) {
    Key k{name, form};
    k.b = field;
    k.def_text = "false";
    return k;
}

// Read in this order: the tree is prepared between the levels and the counters.
const Key kBeforeTree[] = {
    T("VersionCode", &U::VersionCode, nullptr),
    P("Point", &U::iPoint, &U::iPoint_value, "0", "iPoint"),
    I("iWeaponLevel", &U::iWeaponLevel, 1),
    I("iDiaPoint", &U::iSamPoint, 3),
    I("weapon_no", &U::weapon_no),
    I("iBBong", &U::iBBong),
    I("iAuto", &U::iAuto),
    I("iHelper", &U::iHelper),
    I("critical_level", &U::critical_level),
    I("muscleLevel", &U::muscleLevel),
    I("asulevel", &U::asulevel),
    I("htulevel", &U::htulevel),
    I("Criticalpercent", &U::Criticalpercent),
    I("BBong_count", &U::BBong_count),
    I("Helper_count", &U::Helper_count),
    I("ShowAd_count", &U::ShowAd_count),
    P("needPoint", &U::needIpoint, &U::needIpoint_value, "500", "needIpoint"),
    I("critical_cost", &U::critical_cost, 500),
    I("asu_cost", &U::asu_cost, 500),
    I("PlanetState", &U::inPlanetState).read_only().new_key(),
    F("iEnemyLevel", &U::iEnemyLevel, 1),
    F("iEnemyLevel_Water", &U::iEnemyLevel_Water, 1).new_key(),
    F("iEnemyLevel_Fire", &U::iEnemyLevel_Fire, 1).new_key(),
};

const Key kCounters[] = {
    F("iHitCount", &U::iHitCount),
    F("iHitCount_Water", &U::iHitCount_Water).new_key(),
    F("iHitCount_Fire", &U::iHitCount_Fire).new_key(),
};

const Key kAfterCounters[] = {
    F("delayTimeUp", &U::delayTimeUp),
    F("HelperUp", &U::HelperUp),
    F("HitdelayTime", &U::HitdelayTime, double(2.15f)),
    B("face_book_flag", Form::FlagTitle, &U::face_book_flag),
    I("Show_Weapon", &U::Show_Weapon, 1),
    I("GPGS_iWeaponLevel", &U::GPGS_iWeaponLevel, 10),
    I("GPGS_muscleLevel", &U::GPGS_muscleLevel, 10),
    I("GPGS_iSam", &U::GPGS_iSam, 10),
    I("GPGS_criticalLevel", &U::GPGS_criticalLevel, 5),
    I("GPGS_BBong", &U::GPGS_BBong, 3),
    I("GPGS_Helper", &U::GPGS_Helper, 3),
    F("GPGS_iWeaponLevel_progress", &U::GPGS_iWeaponLevel_progress, 10),
    F("GPGS_muscleLevel_progress", &U::GPGS_muscleLevel_progress, 10),
    F("GPGS_BBong_progress", &U::GPGS_BBong_progress, 10),
    F("GPGS_Helper_progress", &U::GPGS_Helper_progress, 10),
    F("GPGS_Critical_progress", &U::GPGS_Critical_progress, 20),
    F("GPGS_iSam_progress", &U::GPGS_iSam_progress, 20),
    I("goal_Weapon_level", &U::goal_Weapon_level, 10),
    I("goal_Muscle_level", &U::goal_Muscle_level, 10),
    I("goal_Dia", &U::goal_Dia, 10),
    I("goal_HTU_level", &U::goal_HTU_level, 10),
    I("goal_Critical_level", &U::goal_Critical_level, 5),
    I("goal_Enemy_level", &U::goal_Enemy_level, 2),
    I("goal_Helper_count", &U::goal_Helper_count, 50),
    I("goal_BBong_count", &U::goal_BBong_count, 50),
    I("goal_ShowAd_count", &U::goal_ShowAd_count, 50),
    I("iSaw_level", &U::iSaw_level),
    I("iSaw_Stack", &U::iSaw_Stack),
    I("iHelper_ad_bill_level", &U::iHelper_ad_bill_level),
    I("iHelper_ad_bill_Stack", &U::iHelper_ad_bill_Stack),
    T("coupon_switch", &U::coupon_switch, "000000000000"),
    I("buy_once_IAP_full_package", &U::buy_once_IAP_full_package),
    I("buy_once_IAP_full_package2", &U::buy_once_IAP_full_package2),
    I("buy_once_IAP_starter_package", &U::buy_once_IAP_starter_package),
    I("total_purchase", &U::total_purchase),
    I("summer_event_buy", &U::summer_event_buy),
    I("winter_event_buy", &U::winter_event_buy),
    I("moon_event_buy", &U::moon_event_buy),
    I("year_event_buy", &U::year_event_buy),
    I("halloween_event_buy", &U::halloween_event_buy),
    I("Ticket_Count", &U::Ticket_Count),
    I("Buy_Ticket_Count", &U::Buy_Ticket_Count),
    B("inhouse_download_copperleaf_flag", Form::FlagLower, &U::inhouse_download_copperleaf_flag),
    B("inhouse_download_stackbloom_flag", Form::FlagLower, &U::inhouse_download_stackbloom_flag),
    B("inhouse_download_shadowpin_flag", Form::FlagLower, &U::inhouse_download_shadowpin_flag),
    B("inhouse_download_brickjaw_flag", Form::FlagLower, &U::inhouse_download_brickjaw_flag),
    B("inhouse_download_skyvane_flag", Form::FlagLower, &U::inhouse_download_skyvane_flag),
    I("Pack30Buy", &U::inPack30),
    I("protect", &U::inProtectTicket).read_only(),
};

constexpr size_t kCouponCount = 13;             // entries of the coupon list
constexpr const char* kOldCouponDefault = "0000000000000";
constexpr const char* kVersionFallback = "4.70.00";  // when the settings give none

bool equals_true(std::string_view s) {
    if (s.size() != 4) return false;
    const char* t = "true";
    for (size_t k = 0; k < 4; ++k)
        if ((s[k] | 0x20) != t[k]) return false;
    return true;
}

// The whole text must be a decimal 64-bit integer; anything else keeps the default.
int64_t parse_points(std::string_view key, const std::string& text, int64_t fallback) {
    int64_t v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (ec == std::errc{} && ptr == end && !text.empty()) return v;
    Log::write(LogLevel::Warning, "stored \"" + std::string(key) + "\" is not a whole number (" +
                                      std::to_string(text.size()) + " characters); keeping " +
                                      std::to_string(fallback));
    return fallback;
}

int64_t add_capped(int64_t a, int64_t b) {
    add_saturating(a, b, UImanager::kPointsCeiling);
    return a;
}

// Reads keys either from the encrypting store or, once, from the old plain store
// (each value moved into the encrypting store and deleted from the plain one).
class KeyReader {
public:
    KeyReader(UImanager& ui, PrefStore& secure, PrefStore* plain, std::string version)
        : ui_(ui), secure_(secure), plain_(plain), version_(std::move(version)) {}

    void read(const Key* keys, size_t count) {
        for (size_t k = 0; k < count; ++k) {
            if (plain_ && !keys[k].in_old) continue;
            read_one(keys[k]);
        }
    }

private:
    static constexpr MigrateOptions kBatch{.flush = false};

    int32_t get_int(const char* key, int32_t def) {
        return plain_ ? migrate_int(*plain_, secure_, key, def, kBatch) : secure_.get_int(key, def);
    }
    float get_float(const char* key, float def) {
        return plain_ ? migrate_float(*plain_, secure_, key, def, kBatch) : secure_.get_float(key, def);
    }
    std::string get_string(const char* key, std::string_view def) {
        return plain_ ? migrate_string(*plain_, secure_, key, def, kBatch) : secure_.get_string(key, def);
    }

    void read_one(const Key& k) {
        switch (k.form) {
            case Form::Int: ui_.*k.i = get_int(k.name, int32_t(k.def)); break;
            case Form::Float: ui_.*k.f = get_float(k.name, float(k.def)); break;
            case Form::Text: {
                std::string_view def = k.def_text ? std::string_view(k.def_text) : std::string_view(version_);
                if (plain_ && k.s == &U::coupon_switch) def = kOldCouponDefault;
                ui_.*k.s = get_string(k.name, def);
                break;
            }
            case Form::FlagTitle:
            case Form::FlagLower: ui_.*k.b = equals_true(get_string(k.name, k.def_text)); break;
            case Form::Points: read_points(k); break;
        }
    }

    // The older int form is added exactly once: it is deleted as it is read, and the
    // sum is written back under the new key in the same commit, so a stop before the
    // next save neither loses nor doubles it.
    void read_points(const Key& k) {
        std::string text = get_string(k.name, k.def_text);
        int64_t value = parse_points(k.name, text, parse_points(k.name, k.def_text, 0));
        PrefStore& old_store = plain_ ? *plain_ : secure_;
        const int32_t older = old_store.get_int(k.old_key, 0);
        const bool had_older = old_store.has(k.old_key);
        old_store.remove(k.old_key);
        value = add_capped(value, older);
        if (had_older) secure_.set_string(k.name, std::to_string(value));
        ui_.*k.l = value;
        ui_.*k.s = std::move(text);
    }

    UImanager& ui_;
    PrefStore& secure_;
    PrefStore* plain_;
    std::string version_;
};

void write_keys(UImanager& ui, PrefStore& store, const Key* keys, size_t count, std::string_view version) {
    for (size_t n = 0; n < count; ++n) {
        const Key& k = keys[n];
        if (!k.saved) continue;
        switch (k.form) {
            case Form::Int: store.set_int(k.name, ui.*k.i); break;
            case Form::Float: store.set_float(k.name, ui.*k.f); break;
            case Form::Text: store.set_string(k.name, k.def_text ? std::string_view(ui.*k.s) : version); break;
            case Form::FlagTitle: store.set_string(k.name, ui.*k.b ? "True" : "False"); break;
            case Form::FlagLower: store.set_string(k.name, ui.*k.b ? "true" : "false"); break;
            case Form::Points: store.set_string(k.name, std::to_string(ui.*k.l)); break;
        }
    }
}

// A move from the old store that was stopped after the encrypting store had taken
// every value (and "Security_Data") but before the old copies were deleted leaves
// them behind for good: no later start reads the old store again. They are deleted
// now; a value the move left on purpose (stored as another kind) stays.
void remove_moved_leftovers(PrefStore& plain) {
    int removed = 0;
    auto drop = [&](const char* name, PrefKind kind) {
        std::optional<PrefValue> v = plain.find(name);
        if (!v || v->kind != kind) return;
        plain.remove(name);
        ++removed;
    };
    for (std::span<const Key> keys : {std::span<const Key>(kBeforeTree), std::span<const Key>(kCounters),
                                      std::span<const Key>(kAfterCounters)}) {
        for (const Key& k : keys) {
            if (!k.in_old) continue;
            drop(k.name, k.form == Form::Int ? PrefKind::Int : k.form == Form::Float ? PrefKind::Float : PrefKind::String);
            if (k.old_key) drop(k.old_key, PrefKind::Int);
        }
    }
    if (removed > 0)
        log_info("finishing an interrupted move of old progress: " + std::to_string(removed) +
                 " value(s) already in the encrypted store were removed from the old store");
}

std::string app_version(const Context& ctx) {
    return ctx.settings ? ctx.settings->get_string("version", kVersionFallback) : std::string(kVersionFallback);
}

}  // namespace

// --- Load -------------------------------------------------------------------------------

void UImanager::Loadfuc() {
    PrefStore* secure = ctx().prefs;
    if (!secure) {
        log_error("no preference store: the game starts from a fresh state and cannot save");
        return;
    }
    // Every stored value is checked against its rule before anything reads it.
    validate_saved_values(*secure);
    if (secure->get_int("Security_Data", 0) != 0 || !ctx().plain) {
        load_from_secure();
        if (ctx().plain) remove_moved_leftovers(*ctx().plain);
    } else {
        validate_saved_values(*ctx().plain);
        migrate_from_plain();
    }
    apply_load_rules();
    if (secure->flush() && ctx().plain) ctx().plain->flush();  // the old copies go once the new ones are on disk
}

void UImanager::prepare_current_tree(int planet) {
    if (world().scene_name() != "GameScene") return;
    Decide_Enemy_Hp(planet);
    setEnemy(int(iEnemyLevel), planet);
    Set_Enemy_Position(planet);
    Set_InGame_BG(planet);
    EnemyLevel(planet);
}

void UImanager::load_from_secure() {
    KeyReader reader(*this, *ctx().prefs, nullptr, app_version(ctx()));
    reader.read(kBeforeTree, std::size(kBeforeTree));
    if (!level_of(inPlanetState)) {
        log_warning("stored world " + std::to_string(inPlanetState) + " is unknown; starting on Earth");
        inPlanetState = 0;
    }
    if (Label* l = lbEnemyLv.resolve()) l->set_text(std::to_string(int(*level_of(inPlanetState))));
    prepare_current_tree(inPlanetState);
    reader.read(kCounters, std::size(kCounters));
    if (world().scene_name() == "GameScene") {
        show_gauge_of(inPlanetState);
        WoodPoint();
    }
    reader.read(kAfterCounters, std::size(kAfterCounters));
}

void UImanager::migrate_from_plain() {
    if (!ctx().plain->entries().empty()) log_info("moving saved progress into the encrypted store");
    KeyReader reader(*this, *ctx().prefs, ctx().plain, app_version(ctx()));
    reader.read(kBeforeTree, std::size(kBeforeTree));
    inPlanetState = 0;  // old data knows only Earth
    if (Label* l = lbEnemyLv.resolve()) l->set_text(std::to_string(int(iEnemyLevel)));
    prepare_current_tree(0);
    reader.read(kCounters, std::size(kCounters));
    if (world().scene_name() == "GameScene") {
        show_gauge_of(0);
        WoodPoint();
    }
    reader.read(kAfterCounters, std::size(kAfterCounters));
    ctx().prefs->set_int("Security_Data", 1);
}

void UImanager::apply_load_rules() {
    check_loaded_prices();
    check_worn_axe();
    if (iSamPoint < 0) iSamPoint = 0;
    if (iHelper < 0) iHelper = 0;
    if (critical_level >= kCriticalCap) critical_cost = 0;
    if (asulevel >= kAsuCap) asu_cost = 0;
    if (htulevel > 999) {
        htulevel = kHtuCap;
        HelperUp = 500;
        htu_cost = 0;
    }
    goal_Helper_count = std::max(goal_Helper_count, 50);
    goal_BBong_count = std::max(goal_BBong_count, 50);
    if (coupon_switch.size() < kCouponCount) coupon_switch.append(kCouponCount - coupon_switch.size(), '0');
    if (buy_ticket_bonus > 0) {
        add_saturating(Buy_Ticket_Count, buy_ticket_bonus);
        buy_ticket_bonus = 0;
    }
}

// Prices kept in the save that the rules can rebuild from the levels: a price no
// level of its ladder has is replaced by the one of the stored level (one log line).
void UImanager::check_loaded_prices() {
    auto rebuild = [](const char* what, auto& price, auto lowest, auto highest, auto rebuilt) {
        if (price == 0 || (price >= lowest && price <= highest)) return;  // 0: the ladder is done
        Log::write(LogLevel::Warning, std::string("stored ") + what + " " + std::to_string(price) +
                                          " is no price of its ladder; it is rebuilt from the level as " +
                                          std::to_string(rebuilt));
        price = rebuilt;
    };
    rebuild("needPoint", needIpoint, axe_price_for(1), axe_price_for(META_AXE_COUNT), axe_price_for(iWeaponLevel));
    rebuild("critical_cost", critical_cost, critical_price_for(0), critical_price_for(kCriticalCap - 1),
            critical_level >= kCriticalCap ? 0 : critical_price_for(critical_level));
    rebuild("asu_cost", asu_cost, asu_price_for(0), asu_price_for(kAsuCap - 1),
            asulevel >= kAsuCap ? 0 : asu_price_for(asulevel));
}

// The worn axe must be one the player owns: an axe up to the axe level, or a
// seasonal axe whose purchase is stored. Anything else wears the best owned axe.
void UImanager::check_worn_axe() {
    bool owned = false;
    switch (Show_Weapon) {
        case -2: owned = summer_event_buy != 0; break;
        case -3: owned = moon_event_buy != 0; break;
        case -4: owned = halloween_event_buy != 0; break;
        case -5: owned = year_event_buy != 0; break;
        default: owned = Show_Weapon >= 1 && Show_Weapon <= iWeaponLevel; break;
    }
    if (owned) return;
    Log::write(LogLevel::Warning, "stored worn axe " + std::to_string(Show_Weapon) +
                                      " is not owned; the best owned axe " + std::to_string(iWeaponLevel) +
                                      " is worn");
    Show_Weapon = iWeaponLevel;
}

// --- Save -------------------------------------------------------------------------------

bool UImanager::Savefuc(SaveWait wait) {
    PrefStore* store = ctx().prefs;
    if (!store) return false;
    const std::string version = app_version(ctx());
    write_keys(*this, *store, kBeforeTree, std::size(kBeforeTree), version);
    write_keys(*this, *store, kCounters, std::size(kCounters), version);
    write_keys(*this, *store, kAfterCounters, std::size(kAfterCounters), version);
    if (Show_Weapon < -1)
        if (Player* p = Player::Instance) OnOff_Axe_Effect(*p);
    const bool ok = wait == SaveWait::Commit ? store->flush() : store->flush_async();
    report_save(ok, store->trouble());
    return ok;
}

// Toast numbers of the save troubles (ui/cs_warning.cpp lists their texts).
constexpr int kToastSaveReadOnly = 10, kToastSaveFull = 11, kToastSaveIoError = 12, kToastSaveFailed = 13,
              kToastSaveResumed = 14;
constexpr double kSaveToastEvery = 30;  // seconds between reminders while saving keeps failing

// A failing save is told at once, again when its cause changes and every half
// minute while it lasts, and once more when saving works again.
void UImanager::report_save(bool ok, SaveTrouble trouble) {
    if (ok) trouble = SaveTrouble::None;
    else if (trouble == SaveTrouble::None) trouble = SaveTrouble::Other;
    const double now = world().time().unscaled_time;
    const bool changed = trouble != save_trouble_;
    const SaveTrouble before = save_trouble_;
    save_trouble_ = trouble;
    Cs_Warning* toast = warning();
    if (!toast) return;
    if (trouble == SaveTrouble::None) {
        if (before != SaveTrouble::None) toast->Call_Warning(kToastSaveResumed);
        return;
    }
    if (!changed && now - save_toast_at_ < kSaveToastEvery) return;
    save_toast_at_ = now;
    switch (trouble) {
        case SaveTrouble::ReadOnly: toast->Call_Warning(kToastSaveReadOnly); break;
        case SaveTrouble::Full: toast->Call_Warning(kToastSaveFull); break;
        case SaveTrouble::IoError: toast->Call_Warning(kToastSaveIoError); break;
        default: toast->Call_Warning(kToastSaveFailed); break;
    }
}

// --- Derived values ----------------------------------------------------------------------

// Saves of axe levels 90-103 and 123-127 may hold a wrong price; the ladder's own
// price for the level replaces it (the rule lives with the ladder).
int64_t UImanager::corrected_axe_price(int32_t W, int64_t stored) {
    if ((W >= 90 && W <= 103) || (W >= 123 && W <= 127)) return axe_price_for(W);
    return stored;
}

void UImanager::LoadState() {
    muscle_cost = muscle_price_for(muscleLevel);
    htu_cost = htu_price_for(htulevel);

    auto block = [this](size_t stat) {
        if (Node* n = goPassive_Panel_Collider[stat].resolve()) n->set_active(true);
        if (Node* n = goPassive_Btn_Collider[stat].resolve()) n->set_active(true);
    };
    if (critical_level >= kCriticalCap) critical_cost = 0, block(0);
    if (muscleLevel >= kMuscleCap) muscle_cost = 0, block(1);
    if (asulevel >= kAsuCap) asu_cost = 0, block(2);
    if (htulevel >= kHtuCap) htu_cost = 0, block(3);

    // Store covers of what is already bought (saw and bill level 9, one-time packages).
    game_events(world()).load_rules_applied.emit();

    needIpoint = corrected_axe_price(iWeaponLevel, needIpoint);
}

// --- Application events ------------------------------------------------------------------

void UImanager::on_application_pause(bool paused) {
    if (!paused || Instance != this) return;
    if (pause_flag) return;  // the game itself sent the player out
    btn_Back_Lobby(true);
    if (AudioDevice* audio = ctx().audio) audio->pause_all();
    world().time().time_scale = 0;
}

void UImanager::on_application_focus(bool focused) {
    if (!focused || Instance != this || !pause_flag) return;
    pause_flag = false;
    pay_visit_reward();
}

void UImanager::pay_visit_reward() {
    switch (check_idx) {
        case 0:
            if (face_book_flag) return;
            face_book_flag = true;
            break;
        // The store links pay once per local calendar day by network time, each group
        // on its own day mark; a day already paid (or no time) keeps the link.
        case 1:
            if (!xNetworkTime::isDateUpdated(ctx(), "btn_down_rev_test_1")) return;
            break;
        case 2:
            if (!xNetworkTime::isDateUpdated(ctx(), "btn_down_rev_test_2")) return;
            break;
        default: return;
    }
    Increse_iSam(50);
    start_routine(GetEffect(50));
    check_idx = -1;
    // The day mark is stored already: the Sam is stored with it before it is shown.
    Savefuc();
}

void UImanager::on_disable() {
    if (Instance == this) Savefuc();
}

void UImanager::on_destroy() {
    if (Instance == this) Instance = nullptr;
}

void UImanager::on_application_quit() {
    if (Instance == this) Savefuc();
}

}  // namespace tr
