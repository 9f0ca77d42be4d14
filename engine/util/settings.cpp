/*
 * Builds one JSON tree from a defaults file and an optional user file laid over it, then answers
 * typed lookups by dotted key. Loading runs from merge_file through merge_text, where the first
 * accepted document becomes the tree and later ones go to merge. The getters reach the tree
 * through find, and a value that does not fit gives the caller's fallback, or an empty list for
 * string lists. Loading and most getters record problems through report, and parsing errors do not
 * throw.
 */
#include "engine/util/settings.h"

#include <cstdlib>
#include <limits>

#include "engine/util/log.h"
#include "engine/util/private_files.h"

namespace tr {
namespace {

using nlohmann::json;

// Types that may replace each other in an override: any number for a number.
bool same_kind(const json& a, const json& b) {
    // The JSON library keeps signed, unsigned and floating numbers as separate types: 5 parses as
    // unsigned and 5.0 as floating, so comparing type() alone would refuse 5.0 over 5.
    if (a.is_number() && b.is_number()) return true;
    return a.type() == b.type();
}

}  // namespace

// Whole texts are compared, so the same mistake in two files is listed twice, as each message
// names its source.
void Settings::report(std::string message) const {
    // Getters may run every frame: each distinct problem is logged and listed once.
    for (const std::string& known : problems_)
        if (known == message) return;
    log_warning("settings: " + message);
    problems_.push_back(std::move(message));
}

// The defaults must come first, because the first accepted document becomes the base. The result
// speaks for the defaults alone. A second call merges over the present tree and does not start
// afresh.
bool Settings::load(const std::string& defaults_path, const std::string& user_path) {
    const bool ok = merge_file(defaults_path, true);
    if (!user_path.empty()) merge_file(user_path, false);
    return ok;
}

bool Settings::merge_file(const std::string& path, bool must_exist) {
    // A pipe or device in the file's place would block the start (or never end):
    // only a regular file is read, checked on the open file. A link is followed here
    // alone: the player's settings (and an installed game's) are often kept as one.
    bool too_large = false;
    std::string why;
    std::optional<std::string> text =
        read_small_file(path, ReadLimits{.max_bytes = limits.max_file_bytes, .follow_link = true}, &too_large, &why);
    if (!text) {
        // Tested first because why is filled for a file that is too large as well, and one message
        // is enough.
        if (too_large) report(path + ": larger than " + std::to_string(limits.max_file_bytes) + " bytes, ignored");
        else if (why != "missing") report(why + ", ignored");
        else if (must_exist) report(path + ": cannot be opened");
        return false;
    }
    return merge_text(*text, path);
}

bool Settings::merge_text(std::string_view text, std::string_view source) {
    if (text.size() > limits.max_file_bytes) {
        report(std::string(source) + ": too large, ignored");
        return false;
    }
    bool too_deep = false;
    const int max_depth = limits.max_depth;
    json parsed = json::parse(
        text.begin(), text.end(),
        [&](int depth, json::parse_event_t, json&) {
            if (depth > max_depth) too_deep = true;
            return !too_deep;  // drop everything once the limit is passed
        },
        /*allow_exceptions=*/false, /*ignore_comments=*/false);
    // Checked before is_discarded, since dropping everything may also leave a discarded value,
    // which would then be reported as invalid JSON.
    if (too_deep) {
        report(std::string(source) + ": nested deeper than " + std::to_string(max_depth) + " levels, ignored");
        return false;
    }
    if (parsed.is_discarded()) {
        report(std::string(source) + ": not valid JSON, ignored");
        return false;
    }
    if (!parsed.is_object()) {
        report(std::string(source) + ": the top level is not an object, ignored");
        return false;
    }
    if (!have_defaults_) {
        root_ = std::move(parsed);
        have_defaults_ = true;
        return true;
    }
    merge(root_, parsed, "", source);
    return true;
}

// The depth limit in merge_text also bounds this recursion. path serves the messages only:
// "volume" inside "audio" is reported as "audio.volume".
void Settings::merge(json& into, const json& from, const std::string& path, std::string_view source) {
    for (auto it = from.begin(); it != from.end(); ++it) {
        const std::string key = path.empty() ? it.key() : path + "." + it.key();
        auto existing = into.find(it.key());
        if (existing == into.end()) {
            into[it.key()] = it.value();  // a key the defaults lack is taken as given
            continue;
        }
        // Objects merge key by key: {"a":{"x":2}} over {"a":{"x":1,"y":3}} sets x to 2 and keeps
        // y. Arrays are not joined but replaced whole.
        if (existing->is_object() && it->is_object()) {
            merge(*existing, *it, key, source);
            continue;
        }
        if (!same_kind(*existing, *it)) {
            report(std::string(source) + ": \"" + key + "\" should be " + existing->type_name() + ", not " +
                   it->type_name() + "; the default is kept");
            continue;
        }
        *existing = *it;
    }
}

// For "audio.volume" the first pass finds "audio" and the second "volume" inside it. The pointer
// leads into root_, so it should not be kept across a later merge.
const json* Settings::find(std::string_view key) const {
    const json* node = &root_;
    while (true) {
        const size_t dot = key.find('.');
        const std::string_view part = key.substr(0, dot);
        if (!node->is_object()) return nullptr;
        auto it = node->find(part);
        if (it == node->end()) return nullptr;
        node = &*it;
        if (dot == std::string_view::npos) return node;
        key.remove_prefix(dot + 1);
    }
}

bool Settings::has(std::string_view key) const { return find(key) != nullptr; }

std::string Settings::get_string(std::string_view key, std::string_view fallback) const {
    const json* v = find(key);
    if (v && v->is_string()) return v->get<std::string>();
    if (v) report("\"" + std::string(key) + "\" is not a text; using the built-in value");
    return std::string(fallback);
}

int64_t Settings::get_int(std::string_view key, int64_t fallback) const {
    const json* v = find(key);
    if (!v) return fallback;
    // is_number_integer is true for unsigned values too, so those are split off and checked
    // against the int64_t maximum: 9223372036854775808 would not fit and gives the fallback. 3.0
    // is a floating number and gives it too.
    if (v->is_number_integer() && !v->is_number_unsigned()) return v->get<int64_t>();
    if (v->is_number_unsigned() && v->get<uint64_t>() <= uint64_t(std::numeric_limits<int64_t>::max()))
        return int64_t(v->get<uint64_t>());
    report("\"" + std::string(key) + "\" is not a whole number in range; using the built-in value");
    return fallback;
}

double Settings::get_double(std::string_view key, double fallback) const {
    const json* v = find(key);
    if (!v) return fallback;
    // Whole numbers are accepted as well; beyond 2^53 they may be rounded.
    if (v->is_number()) return v->get<double>();
    report("\"" + std::string(key) + "\" is not a number; using the built-in value");
    return fallback;
}

bool Settings::get_bool(std::string_view key, bool fallback) const {
    const json* v = find(key);
    if (!v) return fallback;
    if (v->is_boolean()) return v->get<bool>();
    report("\"" + std::string(key) + "\" is not true or false; using the built-in value");
    return fallback;
}

// Nothing is reported here: items that are not strings are left out, so ["a", 1, "b"] gives "a"
// and "b".
std::vector<std::string> Settings::get_string_list(std::string_view key) const {
    std::vector<std::string> out;
    const json* v = find(key);
    if (!v || !v->is_array()) return out;
    for (const json& item : *v)
        if (item.is_string()) out.push_back(item.get<std::string>());
    return out;
}

// An empty result means there is no place for a user file, and load skips that step for an empty
// path.
std::string Settings::user_settings_path() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is invalid by the XDG rules and is ignored.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/timberline-rush/settings.json";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.config/timberline-rush/settings.json";
    return {};
}

}  // namespace tr
