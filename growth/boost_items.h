#pragma once
// Boost items: the three consumables held as counts and spent to start a timed run —
// BBong (the fever: every hit critical and doubled), Auto (a hit on every frame) and
// Helper (the bird). The UImanager operations are declared with the game state
// (core/ui_manager.h, "Boosts") and defined in boost_items.cpp:
//
//   btn_ax_up / btn_auto / btn_helper   the boost buttons: close the open option list,
//                                       else toggle auto-use while the boost runs, else
//                                       open the list with its blockers by count
//   btn_bbong60 ... btn_helper3         the nine options: remember the option, start a run
//   use_BBong / use_Auto / use_Helper   start a run (too few units: auto-use goes off)
//   btn_buy_bbong / _auto / _helper     one unit for Sam (too little: "not enough Sam")
//   Mng_BBong / Mng_Auto / Mng_Helper   reward counts, written to the store at once
//   Increse_BBong_count / _Helper_count the lifetime use counters
//   Set_Skill / Check_Skill             the carry-over of running boosts, saw and bill
//                                       across a dungeon or tower visit
//
// Run lengths get the inventory passives of the game in progress (core/game_session.h). The runs themselves are
// the fever timer of the game state, the Auto run (core/auto_run.h) and the bird
// (core/bird_helper.h); each one, when it ends with auto-use on, starts its option again.
#include <array>
#include <string_view>

namespace tr {

class UImanager;
class Sprite;
class Label;

// --- Prices and options ---------------------------------------------------------------
inline constexpr int kBBongUnitSam = 1, kAutoUnitSam = 3, kHelperUnitSam = 2;  // Sam per unit

struct BoostOption {
    float seconds;  // run length before the passive (Helper: unused, its flight is fixed)
    int units;      // units spent
};
inline constexpr std::array<BoostOption, 3> kBBongOptions{{{60, 1}, {300, 5}, {900, 15}}};
inline constexpr std::array<BoostOption, 3> kAutoOptions{{{10, 1}, {60, 5}, {300, 20}}};
inline constexpr std::array<BoostOption, 3> kHelperOptions{{{0, 1}, {0, 2}, {0, 4}}};

// How many of a list's options `count` can pay for, checked in order and stopping at
// the first it cannot (the options' blockers hidden by count).
int affordable_options(const std::array<BoostOption, 3>& options, int count);

// --- Auto-use switch look (shared with the saw and bill upgrades) ------------------------
inline constexpr std::string_view kAutoUseOnSprite = "skill_on", kAutoUseOffSprite = "skill_off";
inline constexpr std::string_view kAutoUseOnText = "[00FF00FF]AUTO", kAutoUseOffText = "[B3B3B3FF]AUTO";
void set_auto_use_look(Sprite* switch_sprite, Label* label, bool on);  // either may be null

// --- Carry-over keys ---------------------------------------------------------------------
// Times are floats, types ints, the auto-use switches the string "true".
inline constexpr std::array<std::string_view, 15> kRemnantKeys{
    "remnant_bbong_time",       "remnant_bbong_end_time",   "remnant_bbong_auto",  "remnant_bbong_type",
    "remnant_auto_time",        "remnant_auto_end_time",    "remnant_auto_auto",   "remnant_auto_type",
    "remnant_helper_time",      "remnant_helper_type",      "remnant_helper_auto", "remnant_upgrade_saw_time",
    "remnant_upgrade_saw_auto", "remnant_upgrade_bill_time", "remnant_upgrade_bill_auto",
};

// Closes the three option lists (a panel opening over the chopping screen).
void close_boost_lists(UImanager& ui);

}  // namespace tr
