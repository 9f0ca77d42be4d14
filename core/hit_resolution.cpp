// One hit on the tree (PointAdd), the two currencies, the top bar's numbers, the
// badges that depend on them and the lucky-touch roll.
//
// The hit arithmetic is 32-bit integer and 32-bit float in the order written, with
// truncation toward zero: stored progress and the tuning of the whole game rest on
// these exact values (Earth level 5 with axe level 1 earns 5, not 6).
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/game_session.h"
#include "core/saturating.h"
#include "core/ui_manager.h"
#include "engine/util/number_format.h"
#include "engine/util/random.h"

namespace tr {

namespace {

// Float to int32 truncating toward zero, saturating instead of overflowing (a huge
// inventory passive must not make the conversion undefined).
int32_t trunc_i32(float v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.f) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.f) return std::numeric_limits<int32_t>::min();
    return int32_t(v);
}

int32_t clamp_i32(int64_t v) {
    return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Gauge levels from which a world's tree fills by the ten-hit chain.
int chain_from_level(int world) {
    switch (world) {
        case 0: return 20;
        case 1: return 7;
        case 2: return 5;
        default: return 0;
    }
}

// Steps 1-3 of a hit: the points before the muscle bonus.
int32_t base_points(int32_t add_point, int32_t weapon_level, float earth_level) {
    const int32_t a = clamp_i32(int64_t{add_point} * weapon_level);
    const int32_t e = trunc_i32(earth_level * ((float(a) / 100.f) * 20.f));
    return clamp_i32(int64_t{a} * weapon_level + e);
}

}  // namespace

int32_t UImanager::hit_base_points(int32_t weapon_level, float earth_level) {
    return base_points(3, weapon_level, earth_level);
}

void UImanager::PointAdd(bool player) {
    // Damage: always from the Earth tree level, whatever world is played.
    const int32_t base = base_points(AddPoint, iWeaponLevel, iEnemyLevel);
    DumpAddPoint = base;
    const float m = game_session(world()).passives.flMusle_Percent;
    const float bonus = ((float(base) / 100.f) * (m + 2.5f)) * float(muscleLevel);
    Temp2 = bonus;
    DumpAddPoint = clamp_i32(int64_t{base} + trunc_i32(bonus));

    // Critical roll, 1..99; the flag stays set until the hit's number has shown it.
    if (Random* rnd = ctx().random) {
        if (rnd->range(1, 100) < Criticalpercent) bCretical = true;
    }
    // The fever makes every hit critical; a hit is doubled at most once.
    if (bax_up) bCretical = true;
    if (bCretical) DumpAddPoint = clamp_i32(int64_t{DumpAddPoint} * 2);

    Point(true, DumpAddPoint);

    // Gauge of the current world.
    if (float* level = level_of(inPlanetState)) {
        float* counter = counter_of(inPlanetState);
        if (*level < float(chain_from_level(inPlanetState))) {
            *counter += 1;
        } else if (++iHitchain >= 10) {
            iHitchain = 0;
            *counter += 10;
        }
    }
    EnemyLevel(inPlanetState);
    WoodPoint();
    game_session(world()).events.hit_landed.emit(bCretical, DumpAddPoint);
    if (player) Touch_Event();
}

void UImanager::Point(bool plus, int64_t value) {
    int64_t next;
    if (plus) {
        next = iPoint;
        add_saturating(next, value, kPointsCeiling);
    } else if (__builtin_sub_overflow(iPoint, value, &next)) {
        next = value > 0 ? INT64_MIN : INT64_MAX;
    }
    iPoint = next;
    show_points_label();
    Point_Signal();
}

void UImanager::show_points_label() {
    Label* l = UiPointLabelObj.resolve();
    if (!l || shown_points_ == iPoint) return;
    l->set_text(format_n0(iPoint).view());
    shown_points_ = iPoint;
}

void UImanager::show_percent_label() {
    Label* l = UiExpLabelObj.resolve();
    if (!l || shown_percent_ == HitPercent) return;
    percent_text_.clear();
    append_n2(percent_text_, double(HitPercent));
    percent_text_ += '%';
    l->set_text(percent_text_);
    shown_percent_ = HitPercent;
}

void UImanager::WoodPoint() {
    if (iPoint != 0) show_points_label();
    HitPercent = gauge_fill_of(inPlanetState) * 100.f;
    show_percent_label();
}

void UImanager::Increse_iSam(int32_t count) {
    add_saturating(iSamPoint, count);
    if (Label* l = UiDiaPontLabelObj.resolve()) l->set_text(format_n0(iSamPoint).view());
    UP_Possible_Count();
    GameSession& session = game_session(world());
    session.events.sam_moved.emit(count);
    session.events.sam_changed.emit(iSamPoint);
    if (session.play_services_usable && iSamPoint >= GPGS_iSam) {
        session.events.sam_achievement.emit(GPGS_iSam_progress);
        add_saturating(GPGS_iSam, 10);
        GPGS_iSam_progress += 20;
    }
    Sam_Signal();
}

void UImanager::Decrease_iSam(int32_t count) {
    iSamPoint = clamp_i32(int64_t{iSamPoint} - count);
    if (Label* l = UiDiaPontLabelObj.resolve()) l->set_text(format_n0(iSamPoint).view());
    UP_Possible_Count();
    game_session(world()).events.sam_moved.emit(-count);
    Sam_Signal();
}

void UImanager::UP_Possible_Count() {
    const int32_t n = iSamPoint / 5;
    if (n == shown_possible_) return;
    const NumberText text = format_n0(n);
    if (Label* l = lbPossibleSaw.resolve()) l->set_text(text.view());
    if (Label* l = lbPossibleBill.resolve()) l->set_text(text.view());
    shown_possible_ = n;
}

void UImanager::Point_Signal() {
    if (Node* b = Signal[0].resolve()) b->set_active(iPoint >= needIpoint);
    if (Node* b = Signal[1].resolve()) {
        const bool any = (iPoint >= critical_cost && critical_level != kCriticalCap) ||
                         (iPoint >= muscle_cost && muscleLevel != kMuscleCap) ||
                         (iPoint >= asu_cost && asulevel != kAsuCap) || (iPoint >= htu_cost && htulevel != kHtuCap);
        b->set_active(any);
    }
}

void UImanager::Sam_Signal() {
    if (Node* b = Signal[2].resolve()) b->set_active(iSamPoint > 0);
}

void UImanager::Touch_Event() {
    Random* rnd = ctx().random;
    if (!rnd) return;
    const float r = rnd->range(0.f, 100.f);
    int kind;
    if (r <= LuckyPercent + 0.03f)
        kind = kLuckyTicket;
    else if (r <= LuckyPercent + 0.1f)
        kind = kLuckySam;
    else
        return;
    // One slot is drawn; when it is already showing a bubble no other slot is tried.
    const int slot = rnd->range(0, 3);
    Node* bubble = touchEvent[size_t(slot)].resolve();
    if (!bubble || bubble->active_self()) return;
    game_events(world()).lucky_touch_opened.emit(slot, kind);
}

void UImanager::Btn_Plus_Sam() {
    game_events(world()).sam_offers_wanted.emit();
}

}  // namespace tr
