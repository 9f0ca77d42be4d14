/*
 * Runs one inspector command against the save in a data folder and returns its exit status.
 * Arguments are checked first, then the stores are opened with rights that depend on the verb, and
 * the command works on the encrypting store alone. Results go to out and messages to err, so the
 * output stays clean JSON. The parsing and JSON helpers work without an open save, which lets
 * other callers share them.
 */
#include "engine/prefs/prefs_cli.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>

#include "engine/prefs/game_stores.h"

namespace tr {
namespace {

using nlohmann::json;

constexpr const char* kUsage =
    "usage: prefs dump | prefs get KEY | prefs set KEY int|long|float|string VALUE | prefs delete KEY";

// Succeeds only when the number uses up the whole text: "12x" stops at the x and fails, as do an
// empty text, a leading space or plus sign, and a number out of range for T.
template <typename T>
bool parse_whole(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// The shortest decimal that reads back as the same float, so 2.15f shows as 2.15.
json float_json(float f) {
    // JSON has no infinity or NaN, so those are shown as null.
    if (!std::isfinite(f)) return nullptr;
    char buf[32];
    // Goes through text because widening 2.15f straight to double would give 2.1500000953674316.
    // Written as a float it is "2.15", and reading that back as a double keeps the short form.
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    double d = 0;
    std::from_chars(buf, res.ptr, d);
    return d;
}

// The result has one member, named after the kind, so an int 5 and a long 5 stay distinguishable.
json to_json(const PrefValue& v) {
    json j = json::object();
    switch (v.kind) {
        case PrefKind::Int:
        case PrefKind::Long: j[kind_name(v.kind)] = v.i; break;
        case PrefKind::Float: j["float"] = float_json(v.f); break;
        case PrefKind::String: j["string"] = v.s; break;
    }
    return j;
}

// Saved strings are bytes: anything that is not UTF-8 is shown replaced, never thrown on.
std::string text(const json& j, int indent) { return j.dump(indent, ' ', false, json::error_handler_t::replace); }

// Returns the status for bad arguments, so callers can report and leave in one statement.
int usage_error(std::ostream& err, const std::string& why) {
    err << "prefs: " << why << "\n" << kUsage << "\n";
    return 2;
}

}  // namespace

// The limit counts bytes, not characters, and a key of exactly kMaxPrefKeyBytes passes. error is
// written only on failure.
bool valid_pref_key(std::string_view key, std::string& error) {
    if (key.empty()) error = "the key is empty";
    else if (key.size() > kMaxPrefKeyBytes) error = "the key is longer than " + std::to_string(kMaxPrefKeyBytes) + " bytes";
    else if (key.find('\0') != std::string_view::npos) error = "the key holds a NUL character";
    else return true;
    return false;
}

std::optional<PrefValue> parse_pref_value(std::string_view kind, std::string_view value, std::string& error) {
    std::optional<PrefKind> k = parse_kind(kind);
    if (!k) {
        error = "unknown kind \"" + std::string(kind) + "\" (int, long, float or string)";
        return std::nullopt;
    }
    PrefValue v{.kind = *k};
    switch (*k) {
        case PrefKind::Int: {
            int32_t n = 0;
            // The type of n sets the range: 2147483647 parses, 2147483648 does not.
            if (!parse_whole(value, n)) {
                error = "\"" + std::string(value) + "\" is not a 32-bit integer";
                return std::nullopt;
            }
            v.i = n;
            break;
        }
        case PrefKind::Long:
            if (!parse_whole(value, v.i)) {
                error = "\"" + std::string(value) + "\" is not a 64-bit integer";
                return std::nullopt;
            }
            break;
        case PrefKind::Float:
            // from_chars accepts "inf" and "nan" as floats, so the finite check is needed besides
            // the parse.
            if (!parse_whole(value, v.f) || !std::isfinite(v.f)) {
                error = "\"" + std::string(value) + "\" is not a finite float";
                return std::nullopt;
            }
            break;
        case PrefKind::String:
            if (value.size() > kMaxPrefStringBytes) {
                error = "the text is longer than " + std::to_string(kMaxPrefStringBytes) + " bytes";
                return std::nullopt;
            }
            v.s = std::string(value);
            break;
    }
    return v;
}

// An indent of -1 puts the JSON on one line.
std::string value_json(const PrefValue& v) { return text(to_json(v), -1); }

std::string dump_prefs_json(PrefStore& store) {
    json all = json::object();
    for (auto& [key, v] : store.entries()) all[key] = to_json(v);
    return text(all, 2) + "\n";
}

int run_prefs_command(const std::vector<std::string>& args_in, const std::string& data_dir, std::ostream& out,
                      std::ostream& err) {
    // The views point into args_in, which outlives them. Only the first "--" is dropped below, so
    // a second one can still be a value.
    std::vector<std::string_view> args(args_in.begin(), args_in.end());
    if (!args.empty() && args[0] == "prefs") args.erase(args.begin());
    // "--" ends the options: it is dropped, and a value after it such as "-inf" is a value.
    if (auto dash = std::find(args.begin(), args.end(), "--"); dash != args.end()) args.erase(dash);
    if (args.empty()) return usage_error(err, "no command given");

    // Every argument is checked before the save is touched.
    const std::string_view verb = args[0];
    // The expected count includes the verb itself: set, KEY, kind and VALUE make 4. Zero marks an
    // unknown verb.
    const size_t want = verb == "dump" ? 1 : verb == "get" || verb == "delete" ? 2 : verb == "set" ? 4 : 0;
    if (want == 0) return usage_error(err, "unknown command \"" + std::string(verb) + "\"");
    if (args.size() != want)
        return usage_error(err, "\"" + std::string(verb) + "\" takes " + std::to_string(want - 1) + " argument(s)");
    std::string why;
    std::string key;
    std::optional<PrefValue> value;
    if (want > 1) {
        if (!valid_pref_key(args[1], why)) return usage_error(err, why);
        key = std::string(args[1]);
    }
    if (verb == "set" && !(value = parse_pref_value(args[2], args[3], why))) return usage_error(err, why);
    if (data_dir.empty()) return usage_error(err, "no data folder (--data-dir DIR)");

    // Only set may create a save; delete in a folder without one fails and leaves no new files
    // behind.
    const bool writes = verb == "set" || verb == "delete";
    // Writes take the folder's lock, so they never race a running game (which keeps
    // its own copy of every value and would write over them); reads need no lock.
    GameStores stores = open_game_stores(data_dir, {.create = verb == "set", .open_plain = false, .lock = writes});
    if (!stores.ok()) {
        // For a dump, a folder without a save counts as an empty one; the other verbs report it as
        // an error.
        if (stores.no_save && verb == "dump") {
            out << "{}\n";
            return 0;
        }
        err << "prefs: " << stores.error << "\n";
        return 1;
    }
    // stores stays alive until the return, so a lock taken for a write is held past the flush.
    EncryptedStore& store = *stores.secure;

    if (verb == "dump") {
        out << dump_prefs_json(store);
        return 0;
    }
    std::optional<PrefValue> found = store.find(key);
    if (verb == "get") {
        if (!found) {
            err << "prefs: no key \"" << key << "\" in the save\n";
            return 1;
        }
        out << value_json(*found) << "\n";
        return 0;
    }
    if (verb == "delete") {
        // find() does not return a row the store could not read, so this second test lets such a
        // row be deleted as well.
        if (!found && !store.has_unreadable_row(key)) {
            err << "prefs: no key \"" << key << "\" in the save\n";
            return 1;
        }
        store.remove(key);
    } else {
        store.set_value(key, *value);
    }
    // The change so far is in memory only, so success is reported only after the flush.
    if (writes && !store.flush()) {
        err << "prefs: writing the save in " << data_dir << " failed: " << trouble_text(store.trouble()) << "\n";
        return 1;
    }
    return 0;
}

}  // namespace tr
