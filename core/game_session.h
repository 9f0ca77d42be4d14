#pragma once
// GameSession: the game in progress beyond the named singletons — what outlives one
// scene and is not a stored field of the controller: the passive totals of the owned
// item cards, the luck of each axe, the values the side modes show, whether play
// services can be used, and the game events. One per running game, reached through
// the context (`game_session(world)`), so every test gets a fresh one.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/game_events.h"

namespace tr {

class World;

// The passive bonuses of the owned item cards, summed over every card. All 0 until
// cards can be owned.
struct InventoryPassives {
    float flBBong_Percent = 0;   // seconds added to every fever run
    float flMusle_Percent = 0;   // percent added to each muscle level's 2.5 %
    float flHelper_Percent = 0;  // seconds added to every helper flight
    float flAuto_Percent = 0;    // seconds added to every Auto run
};

// The pop-ups of the chopping screen's first start in a run, in this order. A feature
// fills its slot in its scene wiring (resolving what it needs when called); an empty
// slot is skipped. Attendance runs the sequence once a run.
enum class StartPopup : int { StoreNotice = 0, Pack30 = 1, Attendance = 2, Pack7 = 3 };
inline constexpr int kStartPopupCount = 4;

struct GameSession {
    static constexpr int kAxeMin = -5, kAxeMax = 166;

    GameEvents events;
    InventoryPassives passives;
    // What the side scenes' floating numbers show, set by the dungeon run and the tower.
    int64_t dungeon_damage = 0;       // loDamage of the dungeon run
    bool dungeon_ad_reward = false;   // the advertisement reward doubles it (x20, else x10)
    int64_t tower_power = 0;          // inPower of the current tower fighter
    // The seven-day package's offer of the day was made in this game scene (its claim
    // then writes the day mark); cleared whenever a game scene is built.
    bool pack7_blCheck = false;
    // Signed in to the game services and fine to report to them.
    bool play_services_usable = false;
    // The lobby showed the update notice to an updating player in this run (a cloud
    // load then leaves the coupon switches of the record alone).
    bool lobby_update_flag = false;
    // A PNG of the screen as it is now (the cloud save's cover), set by the application;
    // empty when there is no picture.
    std::function<std::string()> capture_cover_png;
    std::array<std::function<void()>, kStartPopupCount> start_popups;

    // Lucky-touch bonus of an axe (from its enhancement), 0 for unknown ids.
    float axe_luck(int axe) const {
        return axe >= kAxeMin && axe <= kAxeMax ? axe_luck_[size_t(axe - kAxeMin)] : 0.f;
    }
    void set_axe_luck(int axe, float luck) {
        if (axe >= kAxeMin && axe <= kAxeMax) axe_luck_[size_t(axe - kAxeMin)] = luck;
    }

private:
    std::array<float, size_t(kAxeMax - kAxeMin + 1)> axe_luck_{};
};

// The world's game in progress: the context's session when the application gave one,
// else one made for this world on first use (kept on a persistent node, so it lives
// across scene loads like the application's).
GameSession& game_session(World& world);
inline GameEvents& game_events(World& world) { return game_session(world).events; }

}  // namespace tr
