#include "growth/boost_items.h"

#include "core/save_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "core/bird_helper.h"
#include "core/game_session.h"
#include "core/player.h"
#include "core/saturating.h"
#include "core/ui_manager.h"
#include "engine/prefs/migrate.h"
#include "engine/prefs/pref_store.h"
#include "engine/util/analytics.h"
#include "engine/util/log.h"
#include "ui/cs_warning.h"

namespace tr {

namespace {

constexpr int kNotEnoughSam = 5;  // warning toast "G_Not_Enough_Ginseng"

void log_event(Context& c, std::string_view name) {
    if (c.analytics) c.analytics->event(name);
}

void write_count(const Handle<Label>& h, int32_t count) {
    Label* l = h.resolve();
    if (!l) return;
    char buf[16];
    const int n = std::snprintf(buf, sizeof buf, "%d", count);
    l->set_text(std::string_view(buf, size_t(n > 0 ? n : 0)));
}


void hide_affordable(const std::array<Handle<Node>, 3>& blockers, const std::array<BoostOption, 3>& options,
                     int count) {
    const int n = affordable_options(options, count);
    for (int i = 0; i < n; ++i) set_shown(blockers[size_t(i)], false);
}

// One bought unit: "not enough Sam" below the price, else the price is paid and the
// count rises; the button takes touches again.
bool buy_unit(UImanager& ui, int32_t& count, int price, const Handle<Button>& button) {
    if (ui.iSamPoint < price) {
        if (Cs_Warning* w = ui.warning()) w->Call_Warning(kNotEnoughSam);
        return false;
    }
    if (Button* b = button.resolve()) b->enabled = true;
    ui.Decrease_iSam(price);
    add_saturating(count, 1);
    return true;
}

// A reward's change of a count, written to the store at once so that a reward is
// never lost to a crash before the next autosave. The count never goes below 0.
void manage_count(UImanager& ui, int32_t& count, bool plus, int value, std::string_view key,
                  const Handle<Label>& label) {
    add_saturating(count, plus ? int64_t{value} : -int64_t{value});
    count = std::max(count, 0);  // units are never owed
    write_count(label, count);
    if (PrefStore* s = ui.ctx().prefs) {
        s->set_int(key, count);
        s->flush();
    }
}

// Reads a carry-over key through the per-key move out of the old plain store.
struct RemnantReader {
    PrefStore* secure;
    PrefStore* plain;
    float time(std::string_view key, float def = 0) const {
        return plain ? migrate_float(*plain, *secure, key, def) : secure->get_float(key, def);
    }
    int integer(std::string_view key, int def) const {
        return plain ? migrate_int(*plain, *secure, key, def) : secure->get_int(key, def);
    }
    bool on(std::string_view key) const {
        return (plain ? migrate_string(*plain, *secure, key, "") : secure->get_string(key, "")) == "true";
    }
};

// Only a time the game could have written resumes a run: zero means nothing ran, and a
// negative or non-finite value cannot come from a run.
bool resumable(float t) { return std::isfinite(t) && t > 0; }

}  // namespace

int affordable_options(const std::array<BoostOption, 3>& options, int count) {
    int n = 0;
    for (const BoostOption& o : options) {
        if (count < o.units) break;
        ++n;
    }
    return n;
}

void set_auto_use_look(Sprite* switch_sprite, Label* label, bool on) {
    if (switch_sprite) switch_sprite->set_sprite(on ? kAutoUseOnSprite : kAutoUseOffSprite);
    if (label) label->set_text(on ? kAutoUseOnText : kAutoUseOffText);
}

// --- The descriptors ---------------------------------------------------------------------------

const std::array<BoostDescriptor, 3> kBoosts{{
    {BoostKind::BBong, &UImanager::iBBong, &UImanager::bax_up, &UImanager::Auto_use_BBong,
     &UImanager::active_bbong_list, &UImanager::BBong_Type, &UImanager::BBong, &UImanager::Auto_use_BBong_OnOff,
     &UImanager::Auto_use_BBong_Label_2, &UImanager::BBongLabel, &UImanager::BBong_Filter,
     {&UImanager::BBong60, &UImanager::BBong180, &UImanager::BBong300}, &UImanager::BBongCollider, &kBBongOptions,
     kBBongUnitSam, true, "btn_use_bbong_auto", "btn_bbong_", "btn_buy_bbong", "iBBong",
     {"btn_bbong_1", "btn_bbong_2", "btn_bbong_3"}, &UImanager::btn_ax_up,
     {&UImanager::btn_bbong60, &UImanager::btn_bbong180, &UImanager::btn_bbong300}, &UImanager::btn_buy_bbong,
     "btn_BBong", "icon/bbong", "ui/button_orange", "UI_BBong", "UI_BBong_Info", "BBongList", "BBongCollider",
     {"BBong60", "BBong180", "BBong300"}, {"UI_Boost_Option_1", "UI_Boost_Option_2", "UI_Boost_Option_3"},
     {nullptr, nullptr, nullptr}, "btn_buy_bbong"},
    {BoostKind::Auto, &UImanager::iAuto, &UImanager::burningMode, &UImanager::Auto_use_Auto,
     &UImanager::active_auto_list, &UImanager::Auto_Type, &UImanager::Auto, &UImanager::Auto_use_Auto_OnOff,
     &UImanager::Auto_use_Auto_Label_2, &UImanager::AutoLabel, &UImanager::Auto_Filter,
     {&UImanager::Auto10, &UImanager::Auto60, &UImanager::Auto300}, &UImanager::AutoCollider, &kAutoOptions,
     kAutoUnitSam, false, "btn_use_auto_auto", "btn_auto_", "btn_buy_auto", "iAuto",
     {"btn_auto_1", "btn_auto_2", "btn_auto_3"}, &UImanager::btn_auto,
     {&UImanager::btn_auto10, &UImanager::btn_auto60, &UImanager::btn_auto300}, &UImanager::btn_buy_auto,
     "btn_Auto", "icon/auto", "ui/button_green", "UI_Auto", "UI_Auto_Info", "AutoList", "AutoCollider",
     {"Auto10", "Auto60", "Auto300"}, {"UI_Boost_Option_10s", "UI_Boost_Option_1", "UI_Boost_Option_2"},
     {nullptr, nullptr, nullptr}, "btn_buy_auto"},
    {BoostKind::Helper, &UImanager::iHelper, &UImanager::bBirdHelper, &UImanager::Auto_use_Helper,
     &UImanager::Helper_list, &UImanager::HelperType, &UImanager::sprHelper, &UImanager::Auto_use_Helper_OnOff,
     &UImanager::Auto_use_Helper_Label_2, &UImanager::HelperLabel, &UImanager::Helper_Filter,
     {&UImanager::Helper1, &UImanager::Helper2, &UImanager::Helper3}, &UImanager::HelperCollider, &kHelperOptions,
     kHelperUnitSam, true, "btn_use_helper_auto", "btn_helper_", "btn_buy_helper", "iHelper",
     {"btn_helper_1", "btn_helper_2", "btn_helper_3"}, &UImanager::btn_helper,
     {&UImanager::btn_helper1, &UImanager::btn_helper2, &UImanager::btn_helper3}, &UImanager::btn_buy_helper,
     "btn_Helper", "icon/helper", "ui/button_purple", "UI_Helper", "UI_Helper_Info", "HelperList", "HelperCollider",
     {"Helper1", "Helper2", "Helper3"}, {nullptr, nullptr, nullptr},
     {"\xC3\x97" "1", "\xC3\x97" "2", "\xC3\x97" "4"}, "btn_buy_helper"},
}};

namespace {

const BoostDescriptor& kBBong = kBoosts[0];
const BoostDescriptor& kAuto = kBoosts[1];
const BoostDescriptor& kHelper = kBoosts[2];

void show_list(UImanager& ui, const BoostDescriptor& d, bool on) {
    for (auto option : d.options) set_shown(ui.*option, on);
}

void hide_list(UImanager& ui, const BoostDescriptor& d) {
    show_list(ui, d, false);
    ui.*d.list_open = false;
}

// The boost button: closes its open list, else toggles auto-use while the boost runs
// (only switching it on is logged), else opens the list with its blockers by count.
void press(UImanager& ui, const BoostDescriptor& d) {
    if (ui.*d.list_open) {
        hide_list(ui, d);
        return;
    }
    if (ui.*d.running) {
        bool& flag = ui.*d.auto_use;
        flag = !flag;
        set_auto_use_look((ui.*d.auto_switch).resolve(), (ui.*d.auto_label).resolve(), flag);
        if (flag) log_event(ui.ctx(), d.auto_use_event);
        return;
    }
    ui.*d.list_open = true;
    show_list(ui, d, true);
    for (const auto& h : ui.*d.blockers) set_shown(h, true);
    hide_affordable(ui.*d.blockers, *d.prices, ui.*d.count);
}

void choose(UImanager& ui, const BoostDescriptor& d, int option) {
    ui.*d.type = option;
    const BoostOption& o = (*d.prices)[size_t(option - 1)];
    switch (d.kind) {
        case BoostKind::BBong: ui.use_BBong(option, o.seconds, o.units); break;
        case BoostKind::Auto: ui.use_Auto(option, o.seconds, o.units); break;
        case BoostKind::Helper: ui.use_Helper(option, o.units); break;
    }
}

// A run starts when the units pay for it and the boost is not running: `begin` sets
// the run going (false: it cannot start). Too few units switch auto-use off. The
// elapsed time is not reset here: every run end resets it, and a carried-over run
// resumes from it.
template <class Begin>
void use(UImanager& ui, const BoostDescriptor& d, int type, int units, Begin begin) {
    int32_t& count = ui.*d.count;
    if (count < units) {
        ui.*d.auto_use = false;
        set_auto_use_look((ui.*d.auto_switch).resolve(), (ui.*d.auto_label).resolve(), false);
    } else if (!(ui.*d.running) && begin()) {
        if (Analytics* a = ui.ctx().analytics) {
            if (type >= 1 && type <= 3)
                a->event(d.option_events[size_t(type - 1)]);
            else
                a->event(std::string(d.option_event_prefix) + std::to_string(type));
        }
        ui.*d.running = true;
        if (d.kind == BoostKind::BBong) ui.Increse_BBong_count();
        if (d.kind == BoostKind::Helper) ui.Increse_Helper_count();
        count -= units;
        hide_list(ui, d);
        game_events(ui.world()).boost_started.emit(d.kind, type);
    }
    write_count(ui.*d.count_label, count);
}

void buy(UImanager& ui, const BoostDescriptor& d) {
    log_event(ui.ctx(), d.buy_event);
    if (!buy_unit(ui, ui.*d.count, d.unit_sam, ui.*d.button)) return;
    if (Sprite* f = (ui.*d.filter).resolve(); f && (!d.clear_full_gauge_only || f->fill() == 1.f)) f->set_fill(0);
    write_count(ui.*d.count_label, ui.*d.count);
}

void manage(UImanager& ui, const BoostDescriptor& d, bool plus, int value) {
    manage_count(ui, ui.*d.count, plus, value, d.count_key, ui.*d.count_label);
}

}  // namespace

void close_boost_lists(UImanager& ui) {
    for (const BoostDescriptor& d : kBoosts)
        if (ui.*d.list_open) hide_list(ui, d);
}

// --- Boost buttons and lists ------------------------------------------------------------------

void UImanager::btn_ax_up() { press(*this, kBBong); }
void UImanager::btn_auto() { press(*this, kAuto); }
void UImanager::btn_helper() { press(*this, kHelper); }
void UImanager::show_bbong_list(bool on) { show_list(*this, kBBong, on); }
void UImanager::show_auto_list(bool on) { show_list(*this, kAuto, on); }
void UImanager::btn_helper_list(bool on) { show_list(*this, kHelper, on); }
void UImanager::Update_BBong_Gradient() { hide_affordable(BBongCollider, kBBongOptions, iBBong); }
void UImanager::Update_Auto_Gradient() { hide_affordable(AutoCollider, kAutoOptions, iAuto); }
void UImanager::Update_Helper_Gradient() { hide_affordable(HelperCollider, kHelperOptions, iHelper); }

// --- Options ---------------------------------------------------------------------------------
// The BBong buttons keep their historic names: the middle option lasts 300 s, the last 900 s.

void UImanager::btn_bbong60() { choose(*this, kBBong, 1); }
void UImanager::btn_bbong180() { choose(*this, kBBong, 2); }
void UImanager::btn_bbong300() { choose(*this, kBBong, 3); }
void UImanager::btn_auto10() { choose(*this, kAuto, 1); }
void UImanager::btn_auto60() { choose(*this, kAuto, 2); }
void UImanager::btn_auto300() { choose(*this, kAuto, 3); }
void UImanager::btn_helper1() { choose(*this, kHelper, 1); }
void UImanager::btn_helper2() { choose(*this, kHelper, 2); }
void UImanager::btn_helper3() { choose(*this, kHelper, 3); }

// --- Starting a run ----------------------------------------------------------------------------

void UImanager::use_BBong(int Type, float endTime, int needBBong) {
    use(*this, kBBong, Type, needBBong, [&] {
        ax_up_end = endTime + game_session(world()).passives.flBBong_Percent;
        return true;
    });
}

void UImanager::use_Auto(int Type, float endTime, int needAuto) {
    use(*this, kAuto, Type, needAuto, [&] {
        Player* player = Player::Instance;
        if (!player) {
            // The run is the lumberjack's: without one nothing would ever end it.
            Log::once(LogLevel::Warning, "auto_run_no_player", "Auto run refused: the scene has no lumberjack");
            return false;
        }
        player->bruningTimeEnd = endTime + game_session(world()).passives.flAuto_Percent;
        return true;
    });
}

void UImanager::use_Helper(int Type, int needHelper) {
    use(*this, kHelper, Type, needHelper, [] { return true; });
}

// --- Use counters --------------------------------------------------------------------------------
// At GPGS_BBong / GPGS_Helper the game services hear of the count (growth/achievements.cpp).

void UImanager::Increse_BBong_count() {
    add_saturating(BBong_count, 1);
    game_events(world()).achievement_progress.emit();
    if (BBong_count == GPGS_BBong) Check_GPGS_Load_bbong(BBong_count, false);
}

void UImanager::Increse_Helper_count() {
    add_saturating(Helper_count, 1);
    game_events(world()).achievement_progress.emit();
    if (Helper_count == GPGS_Helper) Check_GPGS_Load_helper_call(Helper_count, false);
}

// --- Buying with Sam and counts from rewards ------------------------------------------------------

void UImanager::btn_buy_bbong() { buy(*this, kBBong); }
void UImanager::btn_buy_auto() { buy(*this, kAuto); }
void UImanager::btn_buy_helper() { buy(*this, kHelper); }
void UImanager::Mng_BBong(bool plus, int value) { manage(*this, kBBong, plus, value); }
void UImanager::Mng_Auto(bool plus, int value) { manage(*this, kAuto, plus, value); }
void UImanager::Mng_Helper(bool plus, int value) { manage(*this, kHelper, plus, value); }

// --- Carry-over ------------------------------------------------------------------------------------

void UImanager::Set_Skill(bool reset) {
    PrefStore* s = ctx().prefs;
    if (!s) return;
    for (std::string_view key : kRemnantKeys) s->remove(key);
    if (!reset) {
        if (bax_up) {
            s->set_float("remnant_bbong_time", ax_up_start);
            s->set_float("remnant_bbong_end_time", ax_up_end);
            if (Auto_use_BBong) {
                s->set_string("remnant_bbong_auto", "true");
                s->set_int("remnant_bbong_type", BBong_Type);
            }
        }
        if (burningMode) {
            if (const Player* p = Player::Instance) {
                s->set_float("remnant_auto_time", p->bruningTime);
                s->set_float("remnant_auto_end_time", p->bruningTimeEnd);
                if (Auto_use_Auto) {
                    s->set_string("remnant_auto_auto", "true");
                    s->set_int("remnant_auto_type", Auto_Type);
                }
            }
        }
        if (bBirdHelper) {
            s->set_float("remnant_helper_time", Helper::BirdAttackTime);
            s->set_int("remnant_helper_type", HelperType);
            if (Auto_use_Helper) s->set_string("remnant_helper_auto", "true");
        }
        if (bactive_Upgrade_Saw) {
            s->set_float("remnant_upgrade_saw_time", fUpgrade_Saw_start_time);
            if (blSawUpAuto) s->set_string("remnant_upgrade_saw_auto", "true");
        }
        if (bHelper_ad_bill) {
            s->set_float("remnant_upgrade_bill_time", fHelper_ad_bill_start_time);
            if (blBillUpAuto) s->set_string("remnant_upgrade_bill_auto", "true");
        }
    }
    s->flush();
}

// The carry-over keys' rules (core/save_rules.h): times are seconds of a run, types
// one of the three lengths of a boost (1..3; 0 none).
constexpr SaveKeyRule kRemnantRules[] = {
    {"remnant_bbong_time", SavedAs::Float, 0, 86400, 0},   {"remnant_bbong_end_time", SavedAs::Float, 0, 86400, 0},
    {"remnant_bbong_auto", SavedAs::Flag},                  {"remnant_bbong_type", SavedAs::Int, 0, 3, 0},
    {"remnant_auto_time", SavedAs::Float, 0, 86400, 0},    {"remnant_auto_end_time", SavedAs::Float, 0, 86400, 0},
    {"remnant_auto_auto", SavedAs::Flag},                   {"remnant_auto_type", SavedAs::Int, 0, 3, 0},
    {"remnant_helper_time", SavedAs::Float, 0, 86400, 0},  {"remnant_helper_type", SavedAs::Int, 0, 3, 0},
    {"remnant_helper_auto", SavedAs::Flag},                 {"remnant_upgrade_saw_time", SavedAs::Float, 0, 86400, 0},
    {"remnant_upgrade_saw_auto", SavedAs::Flag},            {"remnant_upgrade_bill_time", SavedAs::Float, 0, 86400, 0},
    {"remnant_upgrade_bill_auto", SavedAs::Flag},
};
static_assert(std::size(kRemnantRules) == kRemnantKeys.size(), "every carry-over key has its rule");

static void register_boost_save_rules() { add_save_key_rules(kRemnantRules); }

void UImanager::Check_Skill() {
    PrefStore* secure = ctx().prefs;
    if (!secure) return;
    register_boost_save_rules();
    validate_saved_values(*secure);
    if (ctx().plain) validate_saved_values(*ctx().plain);
    const RemnantReader r{secure, ctx().plain};

    // The boosts' auto-use comes back by pressing the boost button once while the run
    // is set, as the player would (the button toggles auto-use of a running boost).
    if (const float t = r.time("remnant_bbong_time"); resumable(t)) {
        ax_up_start = t;
        ax_up_end = r.time("remnant_bbong_end_time", ax_up_end);
        bax_up = true;
        if (r.on("remnant_bbong_auto")) {
            BBong_Type = r.integer("remnant_bbong_type", BBong_Type);
            close_boost_lists(*this);
            if (!Auto_use_BBong) btn_ax_up();
        }
    }
    bool auto_waits = false;  // an Auto run with no lumberjack yet to give it to stays stored
    if (const float t = r.time("remnant_auto_time"); resumable(t)) {
        auto_waits = Player::Instance == nullptr;
        if (Player* p = Player::Instance) {
            p->bruningTime = t;
            p->bruningTimeEnd = r.time("remnant_auto_end_time", p->bruningTimeEnd);
            burningMode = true;
            if (r.on("remnant_auto_auto")) {
                Auto_Type = r.integer("remnant_auto_type", Auto_Type);
                close_boost_lists(*this);
                if (!Auto_use_Auto) btn_auto();
            }
        }
    }
    if (const float t = r.time("remnant_helper_time"); resumable(t)) {
        Helper::BirdAttackTime = t;
        HelperType = r.integer("remnant_helper_type", HelperType);
        bBirdHelper = true;
        if (r.on("remnant_helper_auto")) {
            close_boost_lists(*this);
            if (!Auto_use_Helper) btn_helper();
        }
    }
    // The saw and bill switches show their look from these flags when their panel
    // is drawn.
    if (const float t = r.time("remnant_upgrade_saw_time"); resumable(t)) {
        fUpgrade_Saw_start_time = t;
        bactive_Upgrade_Saw = true;
        if (r.on("remnant_upgrade_saw_auto")) blSawUpAuto = true;
    }
    if (const float t = r.time("remnant_upgrade_bill_time"); resumable(t)) {
        fHelper_ad_bill_start_time = t;
        bHelper_ad_bill = true;
        if (r.on("remnant_upgrade_bill_auto")) blBillUpAuto = true;
    }
    // Restored once: the keys are used up, so a later start never grants the same run
    // again (the old copies go only once the encrypting store holds the change).
    for (std::string_view key : kRemnantKeys) {
        if (auto_waits && key.substr(0, 13) == "remnant_auto_") continue;
        secure->remove(key);
        if (ctx().plain) ctx().plain->remove(key);
    }
    if (secure->flush() && ctx().plain) ctx().plain->flush();
}

}  // namespace tr
