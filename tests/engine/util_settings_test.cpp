/*
 * Checks the layered settings: defaults are merged first, then a user text on top, and typed
 * getters read the result through dotted paths. A fault never stops the caller; it is recorded in
 * problems() while the earlier values stay in force. The last two tests use real files and the
 * environment, and clean up after themselves.
 */
#include "engine/util/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace tr {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDefaults = R"({
  "version": "4.70.00",
  "event_mode": 0,
  "HideForNotAvailable": false,
  "time_server": "time.example",
  "coupon_codes": ["AAAA", "BBBB"],
  "game_services": {"achievements": {"enemy_0": "id-e0", "weapon_0": "id-w0"}},
  "scale": 1.5
})";

Settings with_defaults() {
    Settings s;
    EXPECT_TRUE(s.merge_text(kDefaults, "defaults"));
    return s;
}

TEST(Settings, UserFileOverridesKeyByKey) {
    // Merging goes down into nested objects, so replacing enemy_0 leaves weapon_0 beside it.
    Settings s = with_defaults();
    // Right types override; a wrong type is reported and that key alone keeps its value.
    EXPECT_TRUE(s.merge_text(R"({"time_server": "pool.example", "event_mode": "two",
        "HideForNotAvailable": true, "game_services": {"achievements": {"enemy_0": "mine"}},
        "scale": 2, "extra": 7})", "user"));
    EXPECT_EQ(s.get_string("time_server"), "pool.example");
    // The string "two" was refused, so the default 0 answers. A result of -1 would mean that the
    // key had been lost.
    EXPECT_EQ(s.get_int("event_mode", -1), 0);
    EXPECT_TRUE(s.get_bool("HideForNotAvailable"));
    EXPECT_EQ(s.get_string("game_services.achievements.enemy_0"), "mine");
    EXPECT_EQ(s.get_string("game_services.achievements.weapon_0"), "id-w0");  // sibling kept
    // A whole number may replace a fraction, since both are numbers.
    EXPECT_DOUBLE_EQ(s.get_double("scale"), 2.0);
    // A key that the defaults do not know is still taken over.
    EXPECT_EQ(s.get_int("extra"), 7);
    ASSERT_EQ(s.problems().size(), 1u);
    EXPECT_NE(s.problems()[0].find("event_mode"), std::string::npos) << s.problems()[0];
}

TEST(Settings, BadTextsAreIgnoredWhole) {
    Settings s = with_defaults();
    // The brackets balance, so only the nesting depth is at fault.
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    const std::string_view bad[] = {"{\"version\": \"9\"", "[1,2]", "\"text\"", deep, "{\"a\":1} trailing"};
    for (std::string_view text : bad) EXPECT_FALSE(s.merge_text(text, "user")) << text;
    // The first bad text carried a version of 9 before it broke off; none of it was merged.
    EXPECT_EQ(s.get_string("version"), "4.70.00");
    // Each kind of fault is reported (once: a repeated fault is not listed again).
    ASSERT_EQ(s.problems().size(), 3u);
    EXPECT_NE(s.problems()[0].find("not valid JSON"), std::string::npos);
    EXPECT_NE(s.problems()[1].find("not an object"), std::string::npos);
    EXPECT_NE(s.problems()[2].find("deeper"), std::string::npos);
}

TEST(Settings, GettersFallBackOnAbsentOrMistypedKeys) {
    Settings s = with_defaults();
    EXPECT_EQ(s.get_string("nope", "dflt"), "dflt");
    // The version is a string and is not converted, so the fallback comes back.
    EXPECT_EQ(s.get_int("version", 42), 42);
    EXPECT_FALSE(s.get_bool("time_server", false));
    // The path runs through enemy_0, which is a string and has nothing below it.
    EXPECT_EQ(s.get_string("game_services.achievements.enemy_0.deeper", "x"), "x");
    EXPECT_EQ(s.get_string_list("coupon_codes"), (std::vector<std::string>{"AAAA", "BBBB"}));
    // A single string is not treated as a list of one.
    EXPECT_TRUE(s.get_string_list("version").empty());
    EXPECT_TRUE(s.has("game_services.achievements"));
}

TEST(Settings, LoadsTheShippedDefaultsAndAUserFile) {
    const fs::path dir = fs::temp_directory_path() / ("tr_settings_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path user = dir / "settings.json";
    std::ofstream(user) << R"({"time_server": "ntp.example", "event_mode": 2})";

    Settings s;
    EXPECT_TRUE(s.load(std::string(TR_SOURCE_DATA_DIR) + "/settings.json", user.string()));
    EXPECT_EQ(s.get_string("version"), "4.70.00");
    EXPECT_EQ(s.get_string("time_server"), "ntp.example");
    EXPECT_EQ(s.get_int("event_mode"), 2);
    EXPECT_EQ(s.get_string_list("coupon_codes").size(), 13u);
    // A merge of the shipped file with a user file of the right types must leave no complaint.
    EXPECT_TRUE(s.problems().empty());

    Settings missing_user;  // no user file is normal, not a problem
    EXPECT_TRUE(missing_user.load(std::string(TR_SOURCE_DATA_DIR) + "/settings.json", (dir / "none.json").string()));
    EXPECT_TRUE(missing_user.problems().empty());
    fs::remove_all(dir);
}

TEST(Settings, UserPathFollowsXdgRules) {
    const char* old_xdg = std::getenv("XDG_CONFIG_HOME");
    // Copied at once, because a later setenv may invalidate the pointer from getenv. The pointer
    // itself is afterwards only tested for null.
    const std::string saved = old_xdg ? old_xdg : "";
    ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(Settings::user_settings_path(), "/cfg/timberline-rush/settings.json");
    ::setenv("XDG_CONFIG_HOME", "relative/dir", 1);  // not absolute: ignored
    ::setenv("HOME", std::getenv("HOME") ? std::getenv("HOME") : "/home/x", 1);
    // Compares only the ending, since the home folder differs between machines.
    EXPECT_TRUE(Settings::user_settings_path().ends_with("/.config/timberline-rush/settings.json"));
    // The environment belongs to the whole process, so later tests would see the change. A
    // variable that was absent is removed, not set to empty.
    if (old_xdg) ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else ::unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace tr
