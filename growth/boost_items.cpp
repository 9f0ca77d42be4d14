#include "growth/boost_items.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "core/bird_helper.h"
#include "core/game_session.h"
#include "core/player.h"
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

// "btn_bbong_2" and the like, without building a string for the three real options.
void log_option_event(Context& c, const std::array<std::string_view, 3>& names, std::string_view prefix, int type) {
    if (!c.analytics) return;
    if (type >= 1 && type <= 3)
        c.analytics->event(names[size_t(type - 1)]);
    else
        c.analytics->event(std::string(prefix) + std::to_string(type));
}

constexpr std::array<std::string_view, 3> kBBongEvents{"btn_bbong_1", "btn_bbong_2", "btn_bbong_3"};
constexpr std::array<std::string_view, 3> kAutoEvents{"btn_auto_1", "btn_auto_2", "btn_auto_3"};
constexpr std::array<std::string_view, 3> kHelperEvents{"btn_helper_1", "btn_helper_2", "btn_helper_3"};

void write_count(const Handle<Label>& h, int32_t count) {
    Label* l = h.resolve();
    if (!l) return;
    char buf[16];
    const int n = std::snprintf(buf, sizeof buf, "%d", count);
    l->set_text(std::string_view(buf, size_t(n > 0 ? n : 0)));
}

int32_t saturate(int64_t v) {
    return int32_t(std::clamp<int64_t>(v, 0, std::numeric_limits<int32_t>::max()));
}

void show_all(const std::array<Handle<Node>, 3>& nodes) {
    for (const auto& h : nodes) set_shown(h, true);
}

void hide_affordable(const std::array<Handle<Node>, 3>& blockers, const std::array<BoostOption, 3>& options,
                     int count) {
    const int n = affordable_options(options, count);
    for (int i = 0; i < n; ++i) set_shown(blockers[size_t(i)], false);
}

// Auto-use toggled from the boost button while the boost runs; only switching it on
// is logged.
void toggle_auto_use(Context& c, bool& flag, const Handle<Sprite>& sw, const Handle<Label>& label,
                     std::string_view on_event) {
    flag = !flag;
    set_auto_use_look(sw.resolve(), label.resolve(), flag);
    if (flag) log_event(c, on_event);
}

void auto_use_off(bool& flag, const Handle<Sprite>& sw, const Handle<Label>& label) {
    flag = false;
    set_auto_use_look(sw.resolve(), label.resolve(), false);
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
    count = saturate(int64_t{count} + 1);
    return true;
}

// A reward's change of a count, written to the store at once so that a reward is
// never lost to a crash before the next autosave. The count never goes below 0.
void manage_count(UImanager& ui, int32_t& count, bool plus, int value, std::string_view key,
                  const Handle<Label>& label) {
    count = saturate(plus ? int64_t{count} + value : int64_t{count} - value);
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

void close_boost_lists(UImanager& ui) {
    if (ui.active_bbong_list) {
        ui.show_bbong_list(false);
        ui.active_bbong_list = false;
    }
    if (ui.active_auto_list) {
        ui.show_auto_list(false);
        ui.active_auto_list = false;
    }
    if (ui.Helper_list) {
        ui.btn_helper_list(false);
        ui.Helper_list = false;
    }
}

// --- Boost buttons ------------------------------------------------------------------------

void UImanager::btn_ax_up() {
    if (active_bbong_list) {
        show_bbong_list(false);
        active_bbong_list = false;
        return;
    }
    if (bax_up) {
        toggle_auto_use(ctx(), Auto_use_BBong, Auto_use_BBong_OnOff, Auto_use_BBong_Label_2, "btn_use_bbong_auto");
        return;
    }
    active_bbong_list = true;
    show_bbong_list(true);
    show_all(BBongCollider);
    Update_BBong_Gradient();
}

void UImanager::btn_auto() {
    if (active_auto_list) {
        show_auto_list(false);
        active_auto_list = false;
        return;
    }
    if (burningMode) {
        toggle_auto_use(ctx(), Auto_use_Auto, Auto_use_Auto_OnOff, Auto_use_Auto_Label_2, "btn_use_auto_auto");
        return;
    }
    active_auto_list = true;
    show_auto_list(true);
    show_all(AutoCollider);
    Update_Auto_Gradient();
}

void UImanager::btn_helper() {
    if (Helper_list) {
        btn_helper_list(false);
        Helper_list = false;
        return;
    }
    if (bBirdHelper) {
        toggle_auto_use(ctx(), Auto_use_Helper, Auto_use_Helper_OnOff, Auto_use_Helper_Label_2,
                        "btn_use_helper_auto");
        return;
    }
    Helper_list = true;
    btn_helper_list(true);
    show_all(HelperCollider);
    Update_Helper_Gradient();
}

void UImanager::show_bbong_list(bool on) {
    set_shown(BBong60, on);
    set_shown(BBong180, on);
    set_shown(BBong300, on);
}

void UImanager::show_auto_list(bool on) {
    set_shown(Auto10, on);
    set_shown(Auto60, on);
    set_shown(Auto300, on);
}

void UImanager::btn_helper_list(bool on) {
    set_shown(Helper1, on);
    set_shown(Helper2, on);
    set_shown(Helper3, on);
}

void UImanager::Update_BBong_Gradient() { hide_affordable(BBongCollider, kBBongOptions, iBBong); }
void UImanager::Update_Auto_Gradient() { hide_affordable(AutoCollider, kAutoOptions, iAuto); }
void UImanager::Update_Helper_Gradient() { hide_affordable(HelperCollider, kHelperOptions, iHelper); }

// --- Options ---------------------------------------------------------------------------------
// The BBong buttons keep their historic names: the middle option lasts 300 s, the last 900 s.

void UImanager::btn_bbong60() { BBong_Type = 1; use_BBong(1, kBBongOptions[0].seconds, kBBongOptions[0].units); }
void UImanager::btn_bbong180() { BBong_Type = 2; use_BBong(2, kBBongOptions[1].seconds, kBBongOptions[1].units); }
void UImanager::btn_bbong300() { BBong_Type = 3; use_BBong(3, kBBongOptions[2].seconds, kBBongOptions[2].units); }
void UImanager::btn_auto10() { Auto_Type = 1; use_Auto(1, kAutoOptions[0].seconds, kAutoOptions[0].units); }
void UImanager::btn_auto60() { Auto_Type = 2; use_Auto(2, kAutoOptions[1].seconds, kAutoOptions[1].units); }
void UImanager::btn_auto300() { Auto_Type = 3; use_Auto(3, kAutoOptions[2].seconds, kAutoOptions[2].units); }
void UImanager::btn_helper1() { HelperType = 1; use_Helper(1, kHelperOptions[0].units); }
void UImanager::btn_helper2() { HelperType = 2; use_Helper(2, kHelperOptions[1].units); }
void UImanager::btn_helper3() { HelperType = 3; use_Helper(3, kHelperOptions[2].units); }

// --- Starting a run ----------------------------------------------------------------------------
// The elapsed time is not reset here: every run end resets it, and a carried-over run
// resumes from it. The daily missions count these starts once they exist.

void UImanager::use_BBong(int Type, float endTime, int needBBong) {
    if (iBBong < needBBong) {
        auto_use_off(Auto_use_BBong, Auto_use_BBong_OnOff, Auto_use_BBong_Label_2);
    } else if (!bax_up) {
        log_option_event(ctx(), kBBongEvents, "btn_bbong_", Type);
        ax_up_end = endTime + game_session(world()).passives.flBBong_Percent;
        bax_up = true;
        Increse_BBong_count();
        iBBong -= needBBong;
        show_bbong_list(false);
        active_bbong_list = false;
    }
    write_count(BBongLabel, iBBong);
}

void UImanager::use_Auto(int Type, float endTime, int needAuto) {
    if (iAuto < needAuto) {
        auto_use_off(Auto_use_Auto, Auto_use_Auto_OnOff, Auto_use_Auto_Label_2);
    } else if (!burningMode) {
        Player* player = Player::Instance;
        if (!player) {
            // The run is the lumberjack's: without one nothing would ever end it.
            Log::once(LogLevel::Warning, "auto_run_no_player", "Auto run refused: the scene has no lumberjack");
        } else {
            log_option_event(ctx(), kAutoEvents, "btn_auto_", Type);
            player->bruningTimeEnd = endTime + game_session(world()).passives.flAuto_Percent;
            burningMode = true;
            iAuto -= needAuto;
            show_auto_list(false);
            active_auto_list = false;
        }
    }
    write_count(AutoLabel, iAuto);
}

void UImanager::use_Helper(int Type, int needHelper) {
    if (iHelper < needHelper) {
        auto_use_off(Auto_use_Helper, Auto_use_Helper_OnOff, Auto_use_Helper_Label_2);
    } else if (!bBirdHelper) {
        log_option_event(ctx(), kHelperEvents, "btn_helper_", Type);
        bBirdHelper = true;
        Increse_Helper_count();
        iHelper -= needHelper;
        btn_helper_list(false);
        Helper_list = false;
    }
    write_count(HelperLabel, iHelper);
}

// --- Use counters --------------------------------------------------------------------------------
// The achievement reports at GPGS_BBong / GPGS_Helper come with the achievements.

void UImanager::Increse_BBong_count() {
    BBong_count = saturate(int64_t{BBong_count} + 1);
    if (links.Achieve_Signal) links.Achieve_Signal();
}

void UImanager::Increse_Helper_count() {
    Helper_count = saturate(int64_t{Helper_count} + 1);
    if (links.Achieve_Signal) links.Achieve_Signal();
}

// --- Buying with Sam -------------------------------------------------------------------------------

void UImanager::btn_buy_bbong() {
    log_event(ctx(), "btn_buy_bbong");
    if (!buy_unit(*this, iBBong, kBBongUnitSam, BBong)) return;
    if (Sprite* f = BBong_Filter.resolve(); f && f->fill() == 1.f) f->set_fill(0);
    write_count(BBongLabel, iBBong);
}

void UImanager::btn_buy_auto() {
    log_event(ctx(), "btn_buy_auto");
    if (!buy_unit(*this, iAuto, kAutoUnitSam, Auto)) return;
    if (Sprite* f = Auto_Filter.resolve()) f->set_fill(0);
    write_count(AutoLabel, iAuto);
}

void UImanager::btn_buy_helper() {
    log_event(ctx(), "btn_buy_helper");
    if (!buy_unit(*this, iHelper, kHelperUnitSam, sprHelper)) return;
    if (Sprite* f = Helper_Filter.resolve(); f && f->fill() == 1.f) f->set_fill(0);
    write_count(HelperLabel, iHelper);
}

// --- Counts from rewards -------------------------------------------------------------------------

void UImanager::Mng_BBong(bool plus, int value) { manage_count(*this, iBBong, plus, value, "iBBong", BBongLabel); }
void UImanager::Mng_Auto(bool plus, int value) { manage_count(*this, iAuto, plus, value, "iAuto", AutoLabel); }
void UImanager::Mng_Helper(bool plus, int value) {
    manage_count(*this, iHelper, plus, value, "iHelper", HelperLabel);
}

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

void UImanager::Check_Skill() {
    PrefStore* secure = ctx().prefs;
    if (!secure) return;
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
    if (const float t = r.time("remnant_auto_time"); resumable(t)) {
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
}

}  // namespace tr
