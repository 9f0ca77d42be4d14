#pragma once
// Load-time validation of every stored value: one table of rules beside the save
// keys. Before the game reads its keys, each stored value is checked against its
// rule: a value of the wrong kind is logged once and read as the default, a float
// that is not finite is replaced by the default, and a number outside its range is
// clamped into it (or replaced by the default) with one log line. Values arrive from
// the encrypting store and, once, from the old plain store; both are checked.
//
// Adding a key: every new save key gets its rule. The game's own keys are listed in
// core/save_rules.cpp; a feature that stores keys of its own lists them in its own
// file and hands them over once, before the first load, e.g.
//
//     constexpr SaveKeyRule kMyRules[] = {
//         {"dungeon_floor", SavedAs::Int, 1, 200, 1},
//         {"dungeon_timer", SavedAs::Float, 0, 3600, 0},
//     };
//     add_save_key_rules(kMyRules);   // in the feature's build or registration function
//
// A second rule for a key already listed replaces nothing (the first one stays) and
// is logged, so two features cannot silently disagree about a key.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/saturating.h"
#include "engine/prefs/pref_store.h"

namespace tr {

enum class SavedAs : uint8_t {
    Int,        // int within [min, max]
    Long,       // long within [min, max]
    Float,      // finite float within [min, max]
    WholeText,  // string: the decimal text of a whole number within [min, max]
    Flag,       // string "true"/"false" (any case): kind checked only
    Text,       // string of at most max bytes
};

enum class OutOfRange : uint8_t { Clamp, UseDefault };

struct SaveKeyRule {
    std::string_view key;
    SavedAs as;
    double min = 0, max = 0;  // inclusive (Text: max is the length in bytes)
    double def = 0;           // the value read when the stored one cannot be used
    OutOfRange fix = OutOfRange::Clamp;
};

// Registers rules (see above). The table is read on the main thread only.
void add_save_key_rules(std::span<const SaveKeyRule> rules);
const std::vector<SaveKeyRule>& save_key_rules();
const SaveKeyRule* find_save_key_rule(std::string_view key);

// Checks every value of store that has a rule and writes back what it fixed (to be
// committed with the next save). Returns the number of values fixed.
int validate_saved_values(PrefStore& store);

}  // namespace tr
