/*
 * Turns a saved game into one line of text and back, and stores that text in files. export_text
 * writes the store's entries as JSON, encodes them in base64, and puts a format number in front
 * and a digest behind. read_export_text undoes this in reverse and yields a SaveRecord only if
 * every check passes; it changes no store, so a record can be summarized before apply_record puts
 * it in place of the current save. Failures come back as an empty result or false, with the reason
 * in the caller's string.
 */
#include "ledger/save_transfer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "core/save_rules.h"
#include "engine/prefs/memory_store.h"
#include "engine/prefs/prefs_cli.h"
#include "engine/prefs/transfer_text.h"
#include "engine/util/number_format.h"
#include "engine/util/private_files.h"

namespace tr::ledger {
namespace {

constexpr std::string_view kPrefix = "TRSAVE";
constexpr const char* kGameName = "timberline-rush";

// The kind is stored beside the value because a JSON number alone cannot tell an Int from a Long:
// a Long of 5 becomes {"long": 5} and is read back as a Long. Widening a float to double is exact,
// so it narrows back to the same float.
nlohmann::json value_to_json(const PrefValue& v) {
    switch (v.kind) {
        case PrefKind::Int: return {{"int", v.i}};
        case PrefKind::Long: return {{"long", v.i}};
        case PrefKind::Float: return {{"float", double(v.f)}};
        case PrefKind::String: return {{"string", v.s}};
    }
    // Reached only for a kind outside the four above; the resulting null is refused by
    // value_from_json.
    return {};
}

// One {"kind": value} object as a stored value, checked as the inspector checks a typed
// value: 32-bit ints, finite floats, bounded strings.
std::optional<PrefValue> value_from_json(const nlohmann::json& j, std::string& why) {
    // The size check comes before begin() is used, since an empty object has no first entry.
    if (!j.is_object() || j.size() != 1) {
        why = "a value is not one {\"kind\": value} pair";
        return std::nullopt;
    }
    const std::string kind = j.begin().key();
    const nlohmann::json& value = j.begin().value();
    PrefValue v;
    if (kind == "int" || kind == "long") {
        if (!value.is_number_integer()) {
            why = "an " + kind + " value is not a whole number";
            return std::nullopt;
        }
        const int64_t n = value.get<int64_t>();
        // The same number can pass under one kind and fail under the other: 2147483648 is refused
        // as an int and accepted as a long.
        if (kind == "int" && (n < INT32_MIN || n > INT32_MAX)) {
            why = "an int value does not fit in 32 bits";
            return std::nullopt;
        }
        v.kind = kind == "int" ? PrefKind::Int : PrefKind::Long;
        v.i = n;
    } else if (kind == "float") {
        if (!value.is_number()) {
            why = "a float value is not a number";
            return std::nullopt;
        }
        const double d = value.get<double>();
        // The limit is the largest finite float written as a double. It is tested before the cast,
        // because converting a double beyond a float's range is undefined.
        if (!std::isfinite(d) || std::fabs(d) > 3.4028234663852886e38) {
            why = "a float value is not a finite float";
            return std::nullopt;
        }
        v.kind = PrefKind::Float;
        v.f = float(d);
    } else if (kind == "string") {
        if (!value.is_string() || value.get_ref<const std::string&>().size() > kMaxPrefStringBytes) {
            why = "a string value is not a string of a save's size";
            return std::nullopt;
        }
        v.kind = PrefKind::String;
        v.s = value.get<std::string>();
    } else {
        why = "a value has the unknown kind \"" + kind + "\"";
        return std::nullopt;
    }
    return v;
}

// The first key whose value the load-time rules would have to correct, or empty.
std::string first_key_the_rules_correct(const std::vector<std::pair<std::string, PrefValue>>& keys) {
    // The rules run on a copy in memory, so the record keeps its own values and can be refused
    // rather than silently corrected.
    MemoryStore copy;
    for (const auto& [k, v] : keys) copy.set_value(k, v);
    if (validate_saved_values(copy) == 0) return {};
    for (const auto& [k, v] : keys) {
        std::optional<PrefValue> now = copy.find(k);
        if (!now || !same_value(*now, v)) return k;
    }
    // The rules reported a correction but no listed key differs. The result must still be
    // non-empty, because the caller takes an empty string as success.
    return "?";
}

// Shared by the store and the record, so both summaries are made alike. A key that is missing or
// of another kind leaves its field at the default.
SaveSummary summary_of(const std::vector<std::pair<std::string, PrefValue>>& keys) {
    SaveSummary s;
    s.keys = keys.size();
    for (const auto& [k, v] : keys) {
        if (k == "Play_Time_ms" && v.kind == PrefKind::Long) s.play_ms = v.i;
        if (k == "iEnemyLevel" && v.kind == PrefKind::Float) s.tree_level = v.f;
        if (k == "iWeaponLevel" && v.kind == PrefKind::Int) s.axe_level = int(v.i);
        if (k == "iDiaPoint" && v.kind == PrefKind::Int) s.sam = int(v.i);
    }
    return s;
}

}  // namespace

std::string export_text(PrefStore& store, std::string_view game_version, std::string_view exported_utc) {
    nlohmann::json keys = nlohmann::json::object();
    for (const auto& [k, v] : store.entries()) keys[k] = value_to_json(v);
    const nlohmann::json record = {{"game", kGameName},
                                   {"format", kTransferFormat},
                                   {"version", game_version},
                                   {"exported", exported_utc},
                                   {"keys", std::move(keys)}};
    // The digest covers the base64 text, not the JSON, so a reader can check it before decoding
    // anything. Base64 has no dot in its alphabet, which lets dots separate the three parts.
    const std::string body = to_base64(record.dump());
    return std::string(kPrefix) + std::to_string(kTransferFormat) + "." + body + "." + digest_hex(body);
}

std::optional<SaveRecord> read_export_text(std::string_view text, std::string& why) {
    // Blanks and line breaks around the text are what a clipboard or an editor adds.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // Measured after trimming and before any decoding or parsing, so an oversized paste costs
    // little.
    if (text.size() > kMaxTransferBytes) {
        why = "the text is far larger than any saved game";
        return std::nullopt;
    }
    if (text.substr(0, kPrefix.size()) != kPrefix) {
        why = "this is not a Timberline Rush save export";
        return std::nullopt;
    }
    // The prefix has no dot, so dot1 lies at or after its end and the subtraction below cannot
    // wrap. A text with a single dot gives dot1 == dot2 and is refused. With dots at 7 and 11, the
    // format is character 6 and the body is characters 8 to 10.
    const size_t dot1 = text.find('.'), dot2 = text.rfind('.');
    if (dot1 == std::string_view::npos || dot2 == dot1) {
        why = "the text is cut short";
        return std::nullopt;
    }
    const std::string_view format = text.substr(kPrefix.size(), dot1 - kPrefix.size());
    if (format != std::to_string(kTransferFormat)) {
        why = "the export is of another format (" + std::string(format) + "), from a newer or older game";
        return std::nullopt;
    }
    const std::string_view body = text.substr(dot1 + 1, dot2 - dot1 - 1);
    if (digest_hex(body) != text.substr(dot2 + 1)) {
        why = "the text is damaged or cut (its check does not match)";
        return std::nullopt;
    }
    std::optional<std::string> json_text = from_base64(body);
    if (!json_text) {
        why = "the text is damaged (not base64)";
        return std::nullopt;
    }
    // With false as the last argument a syntax error gives a discarded value instead of an
    // exception. The object test has to precede value(), which throws on anything but an object.
    nlohmann::json j = nlohmann::json::parse(*json_text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || j.value("game", "") != kGameName) {
        why = "the export was not written by Timberline Rush";
        return std::nullopt;
    }
    // The number inside the JSON has to agree with the one in the prefix, which was already
    // matched against kTransferFormat.
    if (!j.contains("format") || !j["format"].is_number_integer() || j["format"].get<int>() != kTransferFormat) {
        why = "the export's format does not match its name";
        return std::nullopt;
    }
    // An empty set of keys is refused here because apply_record would remove every key of the
    // store for it.
    if (!j.contains("keys") || !j["keys"].is_object() || j["keys"].empty()) {
        why = "the export holds no saved keys";
        return std::nullopt;
    }
    SaveRecord r;
    r.version = j.value("version", "");
    r.exported = j.value("exported", "");
    for (const auto& [key, value] : j["keys"].items()) {
        std::string key_why;
        if (!valid_pref_key(key, key_why)) {
            why = "a key is not a save key: " + key_why;
            return std::nullopt;
        }
        std::optional<PrefValue> v = value_from_json(value, key_why);
        if (!v) {
            why = key + ": " + key_why;
            return std::nullopt;
        }
        r.keys.emplace_back(key, std::move(*v));
    }
    // Runs once all keys are gathered, so the rules see the save as a whole.
    if (std::string bad = first_key_the_rules_correct(r.keys); !bad.empty()) {
        why = "the value of " + bad + " is not one a game can have (the export was edited)";
        return std::nullopt;
    }
    return r;
}

SaveSummary summarize(PrefStore& store) { return summary_of(store.entries()); }
SaveSummary summarize(const SaveRecord& record) { return summary_of(record.keys); }

std::string summary_line(const SaveSummary& s) {
    // Whole minutes, rounded down: 5,430,000 ms is 90 minutes and reads "1 h 30 min".
    const int64_t minutes = s.play_ms / 60000;
    char tree[32];
    std::snprintf(tree, sizeof tree, "%.0f", double(s.tree_level));
    return "play time " + std::to_string(minutes / 60) + " h " + std::to_string(minutes % 60) + " min, tree level " +
           tree + ", axe level " + std::to_string(s.axe_level) + ", " + format_n0(int64_t{s.sam}).str() + " Sam (" +
           std::to_string(s.keys) + " keys)";
}

// Replaces rather than merges: keys absent from the record are removed, then the record's are set.
// False means that the flush failed; the store object has already taken the new keys by then.
bool apply_record(PrefStore& store, const SaveRecord& record, std::string& why) {
    for (const auto& [k, v] : store.entries()) {
        // The record's keys are sorted (they come from a JSON object).
        auto at = std::lower_bound(record.keys.begin(), record.keys.end(), k,
                                   [](const auto& e, const std::string& key) { return e.first < key; });
        // lower_bound gives the first key not less than k, which may be a later one, so equality
        // still needs its own test.
        if (at == record.keys.end() || at->first != k) store.remove(k);
    }
    for (const auto& [k, v] : record.keys) store.set_value(k, v);
    if (store.flush()) return true;
    why = "the save could not be written";
    return false;
}

std::string utc_now_text() {
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    // Fills the caller's own tm, whereas gmtime would return a buffer shared between calls.
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

std::string export_file_name(std::string_view exported_utc) {
    // "2027-01-04T06:30:00Z" -> "2027-01-04-063000"
    std::string stamp;
    // Nineteen characters end with the seconds, which drops the Z. Two exports stamped with the
    // same second get the same name.
    for (char c : exported_utc.substr(0, 19)) {
        if (c == 'T') stamp += '-';
        else if (c != ':') stamp += c;
    }
    return std::string(kGameName) + "-" + stamp + ".trsave";
}

// Returns the bare file name, not the path, or an empty string with the reason in error. The line
// break added at the end is trimmed again by read_export_text.
std::string write_export_file(const std::string& data_dir, std::string_view text, std::string_view exported_utc,
                              std::string& error) {
    const std::string dir = data_dir + "/exports";
    if (!make_private_dir(dir, error)) return {};
    const std::string name = export_file_name(exported_utc);
    if (!write_file_atomically(dir + "/" + name, std::string(text) + "\n", error)) return {};
    return name;
}

std::optional<std::string> read_export_file(const std::string& path, std::string& why) {
    bool too_large = false;
    std::optional<std::string> text =
        read_small_file(path, ReadLimits{.max_bytes = kMaxTransferBytes, .follow_link = true}, &too_large, &why);
    // Replaces whatever reason the reader gave with one that names the file and the cause.
    if (too_large) why = path + " is far larger than any saved game";
    return text;
}

}  // namespace tr::ledger
