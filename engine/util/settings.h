#pragma once
// What a build is given by role (version text, ad and game-service ids, coupon codes,
// link targets, time server, event mode): data/settings.json, then the user's
// $XDG_CONFIG_HOME/timberline-rush/settings.json (default ~/.config/…) overriding it
// key by key. A file that does not parse is reported and ignored; a key whose value has
// another type than the built-in one is reported and ignored alone. Never throws.
//
// Keys are paths of object members joined by '.': "achievements.enemy_0".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace tr {

struct SettingsLimits {
    size_t max_file_bytes = 1u << 20;
    int max_depth = 16;
};

class Settings {
public:
    // Loads the defaults, then the user file if it exists. false when the defaults are
    // missing or bad (the game still runs on the getters' defaults).
    bool load(const std::string& defaults_path, const std::string& user_path);
    // Merges one JSON text over what is loaded; the first text sets the known types.
    // source names the text in messages. false (nothing changed) if it does not parse.
    bool merge_text(std::string_view text, std::string_view source);
    bool merge_file(const std::string& path, bool must_exist);

    bool has(std::string_view key) const;
    std::string get_string(std::string_view key, std::string_view fallback = {}) const;
    int64_t get_int(std::string_view key, int64_t fallback = 0) const;
    double get_double(std::string_view key, double fallback = 0.0) const;  // integers too
    bool get_bool(std::string_view key, bool fallback = false) const;
    std::vector<std::string> get_string_list(std::string_view key) const;  // non-strings skipped

    const nlohmann::json& root() const { return root_; }
    const std::vector<std::string>& problems() const { return problems_; }  // every reported issue

    // $XDG_CONFIG_HOME/timberline-rush/settings.json, else $HOME/.config/…; "" without either.
    static std::string user_settings_path();

    SettingsLimits limits;

private:
    const nlohmann::json* find(std::string_view key) const;
    void merge(nlohmann::json& into, const nlohmann::json& from, const std::string& path, std::string_view source);
    void report(std::string message) const;

    nlohmann::json root_ = nlohmann::json::object();
    bool have_defaults_ = false;
    mutable std::vector<std::string> problems_;
};

}  // namespace tr
