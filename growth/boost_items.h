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
// One descriptor per boost (kBoosts below) drives all three. Run lengths get the
// inventory passives of the game in progress (core/game_session.h). The runs
// themselves are the fever timer of the game state, the Auto run (core/auto_run.h)
// and the bird (core/bird_helper.h); each one, when it ends with auto-use on, starts
// its option again.
#include <array>
#include <cstdint>
#include <string_view>

#include "core/game_events.h"
#include "engine/core/widgets.h"

namespace tr {

class UImanager;
class Sprite;
class Label;
class Button;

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

// --- The three boosts, one descriptor each ------------------------------------------------
// Everything that differs between BBong, Auto and Helper, for the rules above and for
// their parts on the screen (growth/boost_panels.cpp, growth/skill_panel.cpp).
struct BoostDescriptor {
    BoostKind kind;
    // Game state.
    int32_t UImanager::*count;             // units held (iBBong, ...)
    bool UImanager::*running;              // bax_up, burningMode, bBirdHelper
    bool UImanager::*auto_use;             // Auto_use_BBong, ...
    bool UImanager::*list_open;            // active_bbong_list, active_auto_list, Helper_list
    int UImanager::*type;                  // BBong_Type, Auto_Type, HelperType: the option last chosen
    Handle<Button> UImanager::*button;     // its button in the column
    Handle<Sprite> UImanager::*auto_switch;
    Handle<Label> UImanager::*auto_label;
    Handle<Label> UImanager::*count_label;
    Handle<Sprite> UImanager::*filter;     // the running gauge over the button
    std::array<Handle<Node> UImanager::*, 3> options;
    std::array<Handle<Node>, 3> UImanager::*blockers;
    const std::array<BoostOption, 3>* prices;
    int unit_sam;                          // Sam per unit bought
    bool clear_full_gauge_only;            // a bought unit clears the gauge only when it is full
    // Names: analytics events and the store key of the count.
    std::string_view auto_use_event, option_event_prefix, buy_event, count_key;
    std::array<std::string_view, 3> option_events;
    // Its operations by their game names: the button, the three options, buying one unit.
    void (UImanager::*press)();
    std::array<void (UImanager::*)(), 3> choose;
    void (UImanager::*buy)();
    // Screen parts.
    const char* button_name;               // "btn_BBong" in the column
    const char* icon;
    const char* option_piece;              // colour of its option cards
    const char* name_key;                  // localised name
    const char* info_key;                  // one line on the skill panel
    const char* list_name;
    std::string_view collider;             // blockers are named collider + 0, 1, 2
    std::array<const char*, 3> option_names;
    std::array<const char*, 3> length_keys;  // localised lengths (null: the helper's speed)
    std::array<const char*, 3> speed_texts;  // the helper's strike rates
    const char* buy_button;
};

extern const std::array<BoostDescriptor, 3> kBoosts;  // BBong, Auto, Helper
inline const BoostDescriptor& boost_of(BoostKind k) { return kBoosts[size_t(k)]; }

// Closes the three option lists (a panel opening over the chopping screen).
void close_boost_lists(UImanager& ui);

}  // namespace tr
