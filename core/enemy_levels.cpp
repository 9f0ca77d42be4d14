// The trees of the three worlds: hit points per level, the gauge and the level-up, the
// tree and background shown per level, the world switch and the Earth level-up reward.
#include <algorithm>
#include <string>

#include "core/effect_pool.h"
#include "core/effects.h"
#include "core/game_session.h"
#include "core/saturating.h"
#include "core/ui_manager.h"
#include "engine/util/analytics.h"
#include "engine/util/localization.h"
#include "engine/util/log.h"
#include "engine/util/number_format.h"
#include "engine/util/resources.h"

namespace tr {

namespace {

bool known_world(int world) { return world >= 0 && world <= 2; }

// Levels are floats, but sprite names and labels need the bare whole number: 7.0 gives "7", where
// std::to_string on the float would give "7.000000".
std::string whole(float level) { return std::to_string(int(level)); }


}  // namespace

// The pointer leads to the controller's own field, so writing through it changes the level itself.
// Null marks an unknown world, and callers use it as their range check.
float* UImanager::level_of(int world) {
    switch (world) {
        case 0: return &iEnemyLevel;
        case 1: return &iEnemyLevel_Water;
        case 2: return &iEnemyLevel_Fire;
        default: return nullptr;
    }
}

float* UImanager::counter_of(int world) {
    switch (world) {
        case 0: return &iHitCount;
        case 1: return &iHitCount_Water;
        case 2: return &iHitCount_Fire;
        default: return nullptr;
    }
}

int UImanager::top_level_of(int world) {
    switch (world) {
        case 0: return META_WOOD_COUNT;
        case 1: return META_WOOD_COUNT_WATER;
        case 2: return META_WOOD_COUNT_FIRE;
        default: return 0;
    }
}

// The tests run in ascending order, so each formula covers just the levels the earlier ones let
// through. On Earth level 7 gives 1000 * 7 * 3 = 21,000, level 8 gives 5000 * 8 * 1 = 40,000 and
// level 20 gives 100,000 * 20 * 7 = 14,000,000; from 21 on the value is flat. Moving a boundary
// also changes which factor applies: (L - 7) would be zero at level 7.
float UImanager::enemy_hp_for(int world, float L) {
    switch (world) {
        case 0:
            if (L < 5) return 1000.f * L;
            if (L == 5) return 7500.f;
            if (L < 8) return 1000.f * L * (L - 4);
            if (L < 11) return 5000.f * L * (L - 7);
            if (L < 13) return 10000.f * L * (L - 9);
            if (L < 15) return 50000.f * L * (L - 12);
            if (L < 21) return 100000.f * L * (L - 13);
            return 16800000.f;
        case 1:
            if (L < 3) return 50000.f * L * L;
            if (L < 8) return 100000.f * L * (L - 2);
            return 16800000.f;
        case 2:
            if (L < 5) return 100000.f * L * L;
            return 16800000.f;
        default: return 0;
    }
}

const char* UImanager::background_for(int world, float level) {
    switch (world) {
        case 0:
            if (level <= 5) return "GameBG/GameBG0";
            if (level <= 10) return "GameBG/GameBG1";
            if (level <= 15) return "GameBG/GameBG2";
            return "GameBG/GameBG3";
        case 1: return level <= 7 ? "GameBG/GameBG_Water1" : "GameBG/GameBG_Water2";
        case 2: return level <= 7 ? "GameBG/GameBG_Fire1" : "GameBG/GameBG_Fire2";
        default: return nullptr;
    }
}

float UImanager::gauge_fill_of(int world) const {
    // With a gauge sprite the shown fill is the answer whatever `world` is, so the gauge must be
    // set for that world first, as show_gauge_of does. The counters serve only when there is no
    // sprite.
    if (const Sprite* g = sprExpGauge.resolve()) return g->fill();  // already clamped
    float counter = 0;
    switch (world) {
        case 0: counter = iHitCount; break;
        case 1: counter = iHitCount_Water; break;
        case 2: counter = iHitCount_Fire; break;
        default: return 0;
    }
    return Enemy_Hp > 0 ? std::clamp(counter / Enemy_Hp, 0.f, 1.f) : 0.f;
}

void UImanager::Decide_Enemy_Hp(int Index) {
    // An unknown world leaves the previous hit points in place.
    if (float* level = level_of(Index)) Enemy_Hp = enemy_hp_for(Index, *level);
}

// Shows one world's tree and hides the others. `idx` counts for Earth alone, where it picks
// between the two Earth sprites; Water and Fire read their own level fields, so callers can pass
// the Earth level for any world.
void UImanager::setEnemy(int idx, int Index) {
    switch (Index) {
        case 2:
            set_shown(Enemy2, false);
            set_shown(Enemy, false);
            set_shown(Water_Enemy, false);
            if (Sprite* s = Fire_Enemy.resolve()) {
                s->set_sprite("Fire_Enemy" + whole(iEnemyLevel_Fire));
                s->set_active(true);
            }
            break;
        case 1:
            set_shown(Enemy2, false);
            set_shown(Enemy, false);
            // Coming from Fire, its tree would otherwise stay beside the Water one.
            set_shown(Fire_Enemy, false);
            if (Sprite* s = Water_Enemy.resolve()) {
                s->set_sprite("Water_Enemy" + whole(iEnemyLevel_Water));
                s->set_active(true);
            }
            break;
        case 0:
            set_shown(Water_Enemy, false);
            set_shown(Fire_Enemy, false);
            // Below 20 the sprite Enemy is used and Set_Enemy_Position places it; from 20 on
            // Enemy2 takes over with the fixed depth and position given here.
            if (idx < 20) {
                set_shown(Enemy2, false);
                if (Sprite* s = Enemy.resolve()) {
                    s->set_sprite(whole(iEnemyLevel));
                    s->set_active(true);
                }
            } else {
                if (Sprite* s = Enemy2.resolve()) {
                    s->set_sprite(std::to_string(idx));
                    s->depth = 3;
                    s->set_position(10, 70);
                    s->set_active(true);
                }
                set_shown(Enemy, false);
            }
            break;
        default: break;
    }
}

void UImanager::Set_Enemy_Position(int Index) {
    if (Index != 0) return;
    Sprite* s = Enemy.resolve();
    if (!s) return;
    const int L = int(iEnemyLevel);
    if (L == 9) {
        s->set_position(30, 60);  // scale unchanged
    } else if (L == 10) {
        // The scale stays on the sprite between levels, so the branches after this one set it back
        // to 1 or to 0.95 explicitly.
        s->set_scale(0.95f);
        s->set_position(-80, 70);
    } else if (L == 11 || L == 12) {
        s->set_scale(1);
        s->set_position(-15, 70);
    } else if (L >= 13 && L <= 15) {
        s->set_scale(0.95f);
        s->set_position(10, 70);
    } else {
        s->set_scale(1);
        s->set_position(10, 70);
    }
}

void UImanager::Set_InGame_BG(int Index) {
    Sprite* bg = BGTexture.resolve();
    float* level = level_of(Index);
    if (!bg || !level) return;
    // The path cannot be null here: level_of has already turned away the worlds for which
    // background_for has none.
    const char* path = background_for(Index, *level);
    Resources* res = ctx().resources;
    if (res && !res->has_texture(path)) {
        Log::once(LogLevel::Warning, std::string("missing background ") + path,
                  std::string("background texture \"") + path + "\" is missing");
        bg->set_sprite("");
        return;
    }
    bg->set_sprite(path);
}

// Fills the gauge from the world's hit counter and raises the level by at most one per call.
// Enemy_Hp must already hold the hit points of world `Index`, since the counter is divided by it;
// Set_Planet_Data calls Decide_Enemy_Hp first for this reason.
void UImanager::EnemyLevel(int Index) {
    float* level = level_of(Index);
    if (!level) return;
    float& L = *level;
    // counter_of knows the same three worlds as level_of, so the null check above covers this
    // dereference too.
    float& C = *counter_of(Index);
    const int T = top_level_of(Index);
    if (L > float(T)) return;

    Sprite* gauge = sprExpGauge.resolve();
    const float raw = Enemy_Hp > 0 ? C / Enemy_Hp : 0.f;
    if (gauge) gauge->set_fill(raw);
    // The top level keeps filling its gauge but never levels up.
    if (L > float(T - 1)) return;
    // Full when the counter reaches the hit points, or within 1/10,000 of them.
    const float fill = gauge ? gauge->fill() : std::clamp(raw, 0.f, 1.f);
    // Without the test on Enemy_Hp, a counter of 0 against 0 hit points would count as full. With
    // 40,000 hit points a counter of 39,997 is enough, as its fill is 0.999925.
    const bool full = Enemy_Hp > 0 && (C >= Enemy_Hp || fill >= 0.9999f);
    if (!full) return;

    if (gauge) gauge->set_fill(0);
    L += 1;
    GameSession& session = game_session(world());
    // Listeners run with the new level, but the counter and Enemy_Hp are still those of the old
    // one until the lines below.
    session.events.tree_level_up.emit(Index, int(L));
    if (Index == 0) session.events.achievement_progress.emit();
    if (Label* l = lbEnemyLv.resolve()) l->set_text(whole(L));
    if (Index == 0) {
        Enemy_Level_Up();
        // GPGS_iEnemy_level is the next level to report; it moves on by one with the report, so
        // the same level is not sent twice.
        if (session.play_services_usable && int(L) == GPGS_iEnemy_level) {
            session.events.tree_achievement.emit(int(L));
            add_saturating(GPGS_iEnemy_level, 1);
        }
    }
    if (Analytics* a = ctx().analytics) {
        switch (Index) {
            case 0: a->event("tree_upgrade_" + std::to_string(int(L) + 1)); break;
            case 1: a->event("water_tree_upgrade_" + whole(L)); break;
            default: a->event("fire_tree_upgrade_" + whole(L)); break;
        }
    }
    C = 0;  // hits beyond the hit points are not carried over
    // The redraw follows the world on screen, inPlanetState, which need not be `Index`.
    if (!known_world(inPlanetState)) return;
    Decide_Enemy_Hp(inPlanetState);
    Set_Enemy_Position(inPlanetState);
    Set_InGame_BG(inPlanetState);
    setEnemy(int(iEnemyLevel), inPlanetState);
}

void UImanager::Enemy_Level_Up() {
    const int L = int(iEnemyLevel);
    // Integer division raises the reward by one every five levels: levels 1 to 5 give 3, 6 to 10
    // give 4, 11 to 15 give 5. The advertisement label shows five times that, 20 at level 6.
    const int R = L <= 5 ? 3 : (L - 1) / 5 + 3;
    enemy_reward_value = R;
    enemy_level_up = true;
    if (Label* l = enemy_just_label.resolve()) l->set_text("x " + std::to_string(R));
    if (Label* l = enemy_showad_label.resolve()) l->set_text("x " + std::to_string(5 * R));
    // A reward panel still open (or waiting behind a result) from an earlier level-up:
    // this reward is paid now and the panel goes on to show it.
    Node* panel = enemy_reward_panel.resolve();
    // A single flag and value hold the pending reward, and this level-up has already overwritten
    // them. Paying R here keeps two payments for two level-ups once the panel is claimed.
    if (panel && (Check_Same_Panel(panel) || popup_waiting(panel))) Increse_iSam(R);
    open_popup(panel);
    currentEnemyLevelUP = panel ? panel->handle() : NodeHandle{};
    if (Label* l = enemy_Info_label.resolve()) {
        std::string text;
        if (Localization* loc = ctx().loc) {
            text = loc->get("G_Reward_Tree") + std::to_string(L);
            const std::string& arrival = loc->get("G_Reward_Arrival_Tree");
            if (!Localization::is_no_text(arrival)) text += arrival;
        } else {
            text = "G_Reward_Tree" + std::to_string(L);
        }
        l->set_text(text);
    }
}

void UImanager::Just_reward() {
    if (enemy_level_up) {
        // The flag is cleared before paying, so a second call does not pay the same reward again.
        // One call settles one reward, the tree's before the axe's.
        enemy_level_up = false;
        Increse_iSam(enemy_reward_value);
    } else if (ax_level_up) {
        ax_level_up = false;
        Increse_iSam(3);
        if (iWeaponLevel == 10) OpenPanel(goPnReview.resolve(), false);
    }
}

void UImanager::Set_Planet_Data(int Index) {
    float* level = level_of(Index);
    if (!level) return;
    inPlanetState = Index;
    // The hit points come before EnemyLevel, which divides by them. If the stored counter is
    // already full, that call levels the tree up at once.
    Decide_Enemy_Hp(Index);
    setEnemy(int(iEnemyLevel), Index);
    if (Index == 0) Set_Enemy_Position(0);
    Set_InGame_BG(Index);
    EnemyLevel(Index);

    // Written after EnemyLevel because the level may just have risen; EnemyLevel sets the label
    // only when it does.
    if (Label* l = lbEnemyLv.resolve()) l->set_text(whole(*level));
    show_gauge_of(Index);
}

void UImanager::show_gauge_of(int world) {
    const float* counter = counter_of(world);
    if (!counter) return;
    if (Sprite* g = sprExpGauge.resolve()) g->set_fill(Enemy_Hp > 0 ? *counter / Enemy_Hp : 0.f);
    // Read back after set_fill so that the percentage matches the clamped gauge: 10,000 hits of
    // 40,000 give 25.
    HitPercent = gauge_fill_of(world) * 100.f;
    show_percent_label();
}

Routine UImanager::GetEffect(int count) {
    co_await end_of_frame();
    co_await wait_seconds(0.35f);
    // The pool is looked up after the waits, so if no manager is registered by then the effect is
    // skipped. With no target node the number is placed at the world origin.
    if (Cs_ObjectPool* pool = Cs_ObjectPool::instance) pool->SetOn(kRewardEffect, pool->anchor(2), count, nullptr);
}

}  // namespace tr
