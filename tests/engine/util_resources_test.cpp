/*
 * Checks the loader for text files and the test for texture names. Texts are looked up by bare
 * name in the "text" folder under the root given to the constructor, and the result is a pointer,
 * null when the text is refused or absent. Textures are not looked up on disk here: the answer
 * comes from a callback that must be registered first. The tests that write files use a temporary
 * folder of their own and delete it at the end.
 */
#include "engine/util/resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace tr {
namespace {

namespace fs = std::filesystem;

TEST(Resources, TextsAreReadOnceAndNamesCannotLeaveTheFolder) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    const fs::path dir = fs::temp_directory_path() / ("tr_res_" + std::to_string(::getpid()));
    fs::create_directories(dir / "text");
    std::ofstream(dir / "text" / "Note_1.txt", std::ios::binary) << "\xEF\xBB\xBFhello";
    std::ofstream(dir / "secret.txt") << "outside";

    Resources res(dir.string());
    const std::string* note = res.text("Note_1");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(*note, "hello");  // byte-order mark removed
    fs::remove(dir / "text" / "Note_1.txt");
    // Compares the pointers, not the text: the address handed out first must stay valid and be
    // handed out again, even though the file is gone.
    EXPECT_EQ(res.text("Note_1"), note);  // cached: the same text without reading again
    EXPECT_EQ(res.text("Missing"), nullptr);
    for (std::string_view bad : {"../secret", "text/../../secret", "/etc/passwd", "", "a.b", "a b", "Note-1",
                                 "x\0y"}) {
        EXPECT_EQ(res.text(bad), nullptr) << bad;
    }
    EXPECT_EQ(res.text(std::string(65, 'a')), nullptr);
    fs::remove_all(dir);
}

// A text is read whole however many pieces it takes, holding the room it needs; one
// over 16 MiB is refused rather than cut.
TEST(Resources, TextsAreReadWholeAndOversizedOnesAreRefused) {
    const fs::path dir = fs::temp_directory_path() / ("tr_res_big_" + std::to_string(::getpid()));
    fs::create_directories(dir / "text");
    std::string table;
    // Numbered rows make every part of the text different, so a piece lost, repeated or out of
    // order while reading shows up in the comparison.
    for (int row = 0; table.size() < 300'000; ++row) table += "row " + std::to_string(row) + ",1,2,3\n";
    std::ofstream(dir / "text" / "Table.txt", std::ios::binary) << table;
    // 16 << 20 is 16,777,216 bytes, so this file is exactly one byte over the limit.
    std::ofstream(dir / "text" / "Huge.txt", std::ios::binary) << std::string((16u << 20) + 1, 'x');

    Resources res(dir.string());
    const std::string* got = res.text("Table");
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(*got, table);
    // Spare room must stay under 64 KiB; a buffer that grew by doubling could hold far more than
    // the text needs.
    EXPECT_LT(got->capacity(), table.size() + 64 * 1024);
    EXPECT_EQ(res.text("Huge"), nullptr);
    fs::remove_all(dir);
}

TEST(Resources, ShippedPrivacyTextsExist) {
    Resources res(TR_SOURCE_DATA_DIR);
    for (const char* name : {"PrivacyPolicy0", "PrivacyPolicy1"}) {
        const std::string* t = res.text(name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_GT(t->size(), 500u) << name;
    }
}

TEST(Resources, TextureCheckGoesThroughTheRegisteredLookup) {
    Resources res("/nowhere");
    EXPECT_FALSE(res.has_texture("GameBG/GameBG0"));  // no painter registered yet
    // The folder "/nowhere" plays no part: from here on the callback alone decides which valid
    // paths exist.
    res.set_texture_lookup([](std::string_view p) { return p == "GameBG/GameBG0"; });
    EXPECT_TRUE(res.has_texture("GameBG/GameBG0"));
    EXPECT_FALSE(res.has_texture("GameBG/GameBG9"));
    for (std::string_view bad : {"../GameBG0", "GameBG//x", "/GameBG0", "GameBG/", "a/./b", ""})
        EXPECT_FALSE(Resources::valid_texture_path(bad)) << bad;
    // A path needs no folder part, and a hyphen is allowed in it.
    EXPECT_TRUE(Resources::valid_texture_path("item-2"));
}

}  // namespace
}  // namespace tr
