#pragma once
// The save inspector behind `timberline-rush prefs ...`, and the value parsing and
// JSON form it shares with the automation scripts.
//   prefs dump                          every key: {"Point": {"string": "1234"}, "iDiaPoint": {"int": 5}}
//   prefs get KEY                       {"int": 5}; exit 1 and a message when absent
//   prefs set KEY int|long|float|string VALUE
//   prefs delete KEY                    exit 1 and a message when absent
// Exit status 0 on success, 1 when the key is absent or the save cannot be opened or
// written, 2 on bad arguments (then nothing is opened or written). set and delete are
// refused (status 1) while a game holds the save's lock; get and dump still read.
// "--" ends the options, so a value such as "-inf" can follow it.
#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/pref_store.h"

namespace tr {

inline constexpr size_t kMaxPrefKeyBytes = 256;
inline constexpr size_t kMaxPrefStringBytes = 1 << 20;

// args are the words after "prefs" (a leading "prefs" is skipped).
int run_prefs_command(const std::vector<std::string>& args, const std::string& data_dir, std::ostream& out,
                      std::ostream& err);

// Typed text to a value: the whole text must parse, int within 32 bits, float finite.
std::optional<PrefValue> parse_pref_value(std::string_view kind, std::string_view text, std::string& error);
bool valid_pref_key(std::string_view key, std::string& error);  // non-empty, bounded, no NUL
std::string value_json(const PrefValue& v);                     // {"int":5}
std::string dump_prefs_json(PrefStore& store);                  // the dump object, indented, with newline

}  // namespace tr
