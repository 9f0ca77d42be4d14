// The four stat purchases of the upgrade panel and the panel's labels.
#include "growth/stat_upgrades.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "core/game_session.h"
#include "core/player.h"
#include "core/ui_manager.h"
#include "engine/util/analytics.h"
#include "engine/util/number_format.h"
#include "ui/cs_warning.h"

namespace tr {
namespace stat_upgrades {

// L is the level just reached, not the one being left. From the starting price of 500, level 1
// gives 500 + 1400 = 1900 and level 2 gives 1900 + 2800 = 4700.
int32_t critical_increment(int32_t L) { return 1400 * L; }
// For L = 1 this is 100 * 1 * 8 + 500 = 1300, which takes the price from 500 to 1800.
int32_t muscle_increment(int32_t L) { return 100 * L * (L + 7) + 500; }
int32_t asu_increment(int32_t L) { return 10000 * L + 500; }
int32_t htu_increment(int32_t L) { return 5500 * L + 500; }

// The Stat value is the index into both arrays, so the enum order must match theirs. A missing
// node is skipped without affecting the other.
void show_blockers(UImanager& ui, Stat stat) {
    const auto i = size_t(stat);
    if (Node* n = ui.goPassive_Panel_Collider[i].resolve()) n->set_active(true);
    if (Node* n = ui.goPassive_Btn_Collider[i].resolve()) n->set_active(true);
}

void append_shortest(std::string& out, float value) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    // to_chars writes no terminating zero, so the length comes from r.ptr. The shortest form of a
    // float fits well within 32 characters.
    out.append(buf, r.ptr);
}

}  // namespace stat_upgrades

namespace {

using namespace stat_upgrades;

// What differs between the four purchases; the steps themselves are shared.
struct StatRule {
    Stat stat;
    int32_t cap;
    const char* event;
    bool achievement;  // refreshes the badge and reports achievements (not attack speed)
};

void log_level(UImanager& ui, const char* event, int32_t level) {
    if (Analytics* a = ui.ctx().analytics) a->event(event, "slevel", int64_t{level});
}

// Steps 1-2 of every purchase: capped stats ignore the press; short points warn.
bool can_buy(UImanager& ui, int32_t level, int32_t cap, int64_t price) {
    // This test must come first: a capped stat has price 0, which the points test below would let
    // through.
    if (level >= cap) return false;
    if (ui.iPoint < price) {
        if (Cs_Warning* w = ui.warning()) w->Call_Warning(8);  // "G_Not_Enough_Wood"
        return false;
    }
    return true;
}

// Steps 3-7: the level rises, the badge, the covers at the cap, analytics, achievements.
void raise_level(UImanager& ui, int32_t& level, const StatRule& r, int& threshold, int threshold_step,
                 AchievementStat reported) {
    // level refers to the caller's own field, so the caller's cap test and next price already use
    // the new level.
    ++level;
    GameSession& session = game_session(ui.world());
    if (r.achievement) session.events.achievement_progress.emit();
    if (level == r.cap) show_blockers(ui, r.stat);
    log_level(ui, r.event, level);
    if (!r.achievement) return;
    // With a threshold of 5 and a step of 5, level 5 is reported and the next report waits for
    // level 10.
    if (session.play_services_usable && level == threshold) {
        session.events.stat_achievement.emit(reported, level);
        threshold += threshold_step;
    }
}


}  // namespace


// Checks first, then raises the level, applies the effect, passes the price to Point and works out
// the next price. The labels come last because they show the results of those steps. The other
// three purchases follow the same order.
void UImanager::btn_CreticalUp() {
    const int32_t price = critical_cost;
    if (!can_buy(*this, critical_level, kCriticalCap, price)) return;
    raise_level(*this, critical_level, {kCritical, kCriticalCap, "btn_creticalup", true}, GPGS_criticalLevel, 5,
                AchievementStat::Critical);
    Criticalpercent += 2;
    Point(false, price);
    critical_cost = critical_level == kCriticalCap ? 0 : critical_cost + critical_increment(critical_level);
    Update_Passive_Panel_Label();
}

void UImanager::btn_MusCleUp() {
    const int64_t price = muscle_cost;
    if (!can_buy(*this, muscleLevel, kMuscleCap, price)) return;
    raise_level(*this, muscleLevel, {kMuscle, kMuscleCap, "btn_muscleup", true}, GPGS_muscleLevel, 10,
                AchievementStat::Muscle);
    Point(false, price);
    muscle_cost = muscleLevel == kMuscleCap ? 0 : muscle_cost + muscle_increment(muscleLevel);
    Update_Passive_Panel_Label();
}

void UImanager::btn_attack_speed_up() {
    const int32_t price = asu_cost;
    if (!can_buy(*this, asulevel, kAsuCap, price)) return;
    // raise_level takes the threshold by reference, so a variable is needed; with achievement
    // false it returns before touching it.
    int unused_threshold = 0;
    raise_level(*this, asulevel, {kAttackSpeed, kAsuCap, "btn_attack_speed_up", false}, unused_threshold, 0,
                AchievementStat::Critical);  // attack speed has no ladder: nothing is reported
    // The two fields move in opposite directions by the same step; the label shows delayTimeUp as
    // the time taken off.
    HitdelayTime -= 0.1f;
    delayTimeUp += 0.1f;
    if (Player* p = Player::Instance) p->Update_delayTime();
    Point(false, price);
    asu_cost = asulevel == kAsuCap ? 0 : asu_cost + asu_increment(asulevel);
    Update_Passive_Panel_Label();
}

void UImanager::btn_HelperTimeUp() {
    const int64_t price = htu_cost;
    if (!can_buy(*this, htulevel, kHtuCap, price)) return;
    raise_level(*this, htulevel, {kHelperTime, kHtuCap, "btn_helpertimeup", true}, GPGS_HTU_level, 10,
                AchievementStat::Helper);
    // Steps of 0.5 are exact in a float, so append_shortest can print clean text such as 1.5.
    HelperUp += 0.5f;
    Point(false, price);
    htu_cost = htulevel == kHtuCap ? 0 : htu_cost + htu_increment(htulevel);
    Update_Passive_Panel_Label();
}

void UImanager::Update_Passive_Panel_Label() {
    // Runs on a purchase or when the panel opens, never per frame.
    std::string t;
    t = "LV. " + std::to_string(critical_level) + "  (+" + std::to_string(Criticalpercent) + "%)";
    set_text(critical_up_label, t);

    t = "LV. " + std::to_string(muscleLevel) + "  (+";
    // The bonus is worked out here from the level: level 3 gives 7.5, and a flMusle_Percent of 5
    // makes the total 12.5.
    append_n1(t, double(float(muscleLevel) * 2.5f + game_session(world()).passives.flMusle_Percent));
    t += "%)";
    set_text(muscle_up_label, t);

    t = "LV. " + std::to_string(asulevel) + "  (-";
    append_n1(t, double(delayTimeUp));
    t += "'')";
    set_text(attack_speed_up_label, t);

    t = "LV. " + std::to_string(htulevel) + "  (+";
    append_shortest(t, HelperUp);
    t += "'')";
    set_text(helper_time_up_label, t);

    // MAX depends on the level having reached its cap, not on the price being 0.
    auto price = [](int64_t cost, bool capped) { return capped ? std::string("MAX") : format_n0(cost).str(); };
    set_text(lbCost_Critical, price(critical_cost, critical_level >= kCriticalCap));
    set_text(lbCost_Muscle, price(muscle_cost, muscleLevel >= kMuscleCap));
    set_text(lbCost_Asu, price(asu_cost, asulevel >= kAsuCap));
    set_text(lbCost_Htu, price(htu_cost, htulevel >= kHtuCap));
}

}  // namespace tr
