// The remembered window: what is saved comes back, and a file that is not a
// placement this game wrote opens the window at its default place.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/window_memory.h"

namespace tr {
namespace {

std::string temp_file(const char* name) { return std::string(::testing::TempDir()) + name; }

TEST(WindowMemory, SavedPlacementComesBackAndBadFilesAreIgnored) {
    const std::string path = temp_file("window.json");
    render::WindowPlacement p{.x = 120, .y = 80, .width = 1600, .height = 900, .fullscreen = true};
    ASSERT_TRUE(save_window_placement(path, p));
    std::optional<render::WindowPlacement> back = load_window_placement(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, p);

    struct Case {
        const char* text;
        bool loads;
    } cases[] = {
        {"not json", false},
        {"[1, 2]", false},
        {R"({"width": 100, "height": 900})", false},        // below the smallest window
        {R"({"width": 1280, "height": 99999})", false},
        {R"({"width": "1280", "height": 720})", false},
        {R"({"width": 1280, "height": 720})", true},        // no position: centred
    };
    for (const Case& c : cases) {
        std::ofstream(path, std::ios::trunc) << c.text;
        std::optional<render::WindowPlacement> got = load_window_placement(path);
        EXPECT_EQ(got.has_value(), c.loads) << c.text;
        if (got) {
            EXPECT_EQ(got->x, render::WindowPlacement::kCentred) << c.text;
        }
    }
    std::remove(path.c_str());
    EXPECT_FALSE(load_window_placement(path));
}

// window.json is written owner-only and never through a link, and whatever stands in
// its place (a pipe included) is read as no placement at once.
TEST(WindowMemory, TheFileIsOwnerOnlyAndNothingInItsPlaceIsFollowedOrWaitedOn) {
    const std::string dir = temp_file("window_links");
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/window.json", outside = dir + "/outside";
    std::ofstream(outside) << "not ours";
    std::filesystem::create_symlink(outside, path + ".tmp");
    std::filesystem::create_symlink(outside, path);
    EXPECT_FALSE(load_window_placement(path)) << "a link is not read";
    render::WindowPlacement p{.x = 1, .y = 2, .width = 1280, .height = 720, .fullscreen = false};
    ASSERT_TRUE(save_window_placement(path, p));
    struct stat st {};
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    std::ifstream in(outside);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "not ours");
    EXPECT_EQ(load_window_placement(path), p);

    std::filesystem::remove(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    EXPECT_FALSE(load_window_placement(path));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tr
