/*
 * Checks the text table on three levels: lookups and fallbacks on a small CSV built in memory, the
 * mapping from system locales to language codes, and the real tables in the source data folder. A
 * language code is also a column number, with the key in column 0, so the shipped-table test can
 * index a row by code. small_table hands out a freshly loaded object, so a switched language or a
 * recorded miss stays inside one test.
 */
#include "engine/util/localization.h"

#include <gtest/gtest.h>

#include "engine/util/csv.h"
#include "engine/util/log.h"

#include <fstream>
#include <set>
#include <sstream>

namespace tr {
namespace {

// The columns stand in code order: Korean is 1, English 2, Russian 9, Vietnamese 12. The closing
// newline lets rows be appended directly.
constexpr std::string_view kHeader =
    "KEY,Korean,English,Japanese,Chinese_Sim,Chinese_Tra,French,Indonesian,Spanish,Russian,German,Portuguese,"
    "Vietnamese\n";

// Uses EXPECT because the ASSERT macros only compile in functions that return void.
Localization small_table() {
    Localization loc;
    std::string csv(kHeader);
    csv += "G_Wood,나무,Wood,木,木头,木頭,Bois,Kayu,Madera,Дерево,Holz,Madeira,Gỗ\n";
    csv += "G_Gap,가,,あ,,,,,,,,,\n";  // empty cells fall back to English (also empty here)
    // The quotes keep the comma inside one cell; without them the row would have 14 cells instead
    // of 13. A lone dash is the mark that is_no_text recognises.
    csv += "G_Dash,-,\"Arrived, at last\",-,-,-,-,-,-,-,-,-,-\n";
    EXPECT_TRUE(loc.load_text(csv));
    return loc;
}

TEST(Localization, LooksUpByLanguageCode) {
    Localization loc = small_table();
    EXPECT_EQ(loc.language(), kLanguageEnglish);
    EXPECT_EQ(loc.get("G_Wood"), "Wood");
    // Taken before the switch, because the test asks only that the number grows, not by how much.
    const uint32_t rev = loc.revision();
    loc.set_language(1);
    EXPECT_EQ(loc.get("G_Wood"), "나무");
    EXPECT_GT(loc.revision(), rev);
    loc.set_language(9);
    EXPECT_EQ(loc.get("G_Wood"), "Дерево");
    EXPECT_TRUE(loc.set_language_by_name("Vietnamese"));
    EXPECT_EQ(loc.get("G_Wood"), "Gỗ");
    // An unknown name is refused and leaves the language alone, so the code is still 12.
    EXPECT_FALSE(loc.set_language_by_name("Klingon"));
    EXPECT_EQ(loc.language(), 12);
    // These lie outside 1 to 12 on both sides. Lookups then read English, not the Vietnamese
    // chosen before.
    for (int not_chosen : {0, -3, 13}) {
        loc.set_language(not_chosen);
        EXPECT_EQ(loc.get("G_Wood"), "Wood") << not_chosen;
    }
    // The loop ended on code 13, so this reads the English cell, with its comma kept and its
    // quotes gone.
    EXPECT_EQ(loc.get("G_Dash"), "Arrived, at last");
    // get_in names its language itself, so the current one plays no part.
    EXPECT_TRUE(Localization::is_no_text(loc.get_in("G_Dash", 1)));
    EXPECT_EQ(loc.get_in("G_Gap", 3), "あ");
    // French and English are both empty here. The result is an empty text, not the key, because
    // the row does exist.
    EXPECT_EQ(loc.get_in("G_Gap", 6), "");
}

TEST(Localization, MissingKeyReturnsTheKeyAndIsLoggedOnce) {
    // Clears the memory of once-only messages, so a warning from an earlier test cannot hide this
    // one.
    Log::reset_once();
    int warnings = 0;
    // Counts only messages that name G_Nope, so the later miss of G_Other does not disturb the
    // total.
    int id = Log::subscribe([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Warning && m.find("G_Nope") != std::string_view::npos) ++warnings;
    });
    Localization loc = small_table();
    const std::string& first = loc.get("G_Nope");
    EXPECT_EQ(first, "G_Nope");
    EXPECT_EQ(&loc.get("G_Nope"), &first);  // the same stored text, no new allocation
    loc.get("G_Other");
    EXPECT_EQ(&loc.get("G_Nope"), &first);  // still valid after more misses
    // The callback holds a reference to warnings, so it has to go before that local does.
    Log::unsubscribe(id);
    EXPECT_EQ(warnings, 1);
    // Three misses of G_Nope give one entry, and the list keeps the order of first misses.
    EXPECT_EQ(loc.missing_keys(), (std::vector<std::string>{"G_Nope", "G_Other"}));
    EXPECT_FALSE(loc.has("G_Nope"));
    EXPECT_TRUE(loc.has("G_Wood"));
}

TEST(Localization, ABrokenTableKeepsTheOldOne) {
    Localization loc = small_table();
    // The quote opened on the second line never closes, so parsing fails and the error names that
    // line.
    EXPECT_FALSE(loc.load_text("KEY,English\nG_Wood,\"unclosed\n"));
    EXPECT_NE(loc.last_error().find("line 2"), std::string::npos) << loc.last_error();
    // This text is well-formed CSV, but its header does not begin with KEY.
    EXPECT_FALSE(loc.load_text("English,Korean\nWood,나무\n"));
    EXPECT_EQ(loc.get("G_Wood"), "Wood");
}

// Region, encoding and @ suffixes are ignored, and so is letter case. Chinese is split by script
// or region: zh_SG gives 4, zh-Hant-HK gives 5, and a bare zh gives 4. The language part must
// match whole, so kor is not taken for ko.
TEST(Localization, MapsLocalesToLanguageCodes) {
    struct {
        std::string_view locale;
        int code;
    } cases[] = {
        {"ko", 1}, {"ko_KR.UTF-8", 1}, {"en_US.UTF-8", 2}, {"ja_JP", 3}, {"zh-CN", 4}, {"zh_CN.utf8", 4},
        {"zh-Hans", 4}, {"zh", 4}, {"zh_SG", 4}, {"zh-TW", 5}, {"zh_TW", 5}, {"zh-Hant", 5}, {"zh_HK", 5},
        {"zh-Hant-HK", 5}, {"FR_fr", 6}, {"id_ID", 7}, {"in", 7}, {"es_MX", 8}, {"ru_RU.KOI8-R", 9},
        {"de_AT@euro", 10}, {"pt_BR", 11}, {"vi_VN", 12}, {"it_IT", 0}, {"C", 0}, {"POSIX", 0}, {"", 0},
        {"kor", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Localization::code_from_locale(c.locale), c.code) << c.locale;
    // An unsupported locale maps to 0, which first_start_code turns into English.
    EXPECT_EQ(Localization::first_start_code("it_IT.UTF-8"), kLanguageEnglish);
    EXPECT_EQ(Localization::first_start_code("ja_JP.UTF-8"), 3);
    EXPECT_EQ(Localization::column_name(4), "Chinese_Sim");
    EXPECT_EQ(Localization::code_from_column_name("Chinese_Tra"), 5);
    EXPECT_EQ(Localization::native_name(1), "한국어");
    EXPECT_EQ(Localization::column_name(0), "");
}

// The shipped tables (the main one and each feature's in data/texts/): every row has
// a key, no key is in two tables, and every text exists in all twelve languages, so
// no player ever sees a raw key or an empty label.
TEST(Localization, ShippedTablesAreCompleteInEveryLanguage) {
    // Shared by all the tables, so a key repeated in another file fails just like one repeated in
    // its own.
    std::set<std::string> keys;
    for (const std::string& path : Localization::game_table_paths(TR_SOURCE_DATA_DIR)) {
        SCOPED_TRACE(path);
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << path;
        std::ostringstream text;
        text << in.rdbuf();
        CsvResult csv = parse_csv(text.str());
        ASSERT_TRUE(csv.ok) << csv.error;
        ASSERT_FALSE(csv.rows.empty());
        // One key column and twelve languages. It is an ASSERT because the loops below index cells
        // by code.
        ASSERT_EQ(csv.rows[0].size(), 13u);
        EXPECT_EQ(csv.rows[0][0], "KEY");
        for (int code = 1; code <= kLanguageCount; ++code)
            EXPECT_EQ(csv.rows[0][size_t(code)], Localization::column_name(code));
        for (size_t r = 1; r < csv.rows.size(); ++r) {
            const CsvRow& row = csv.rows[r];
            ASSERT_EQ(row.size(), 13u) << "row " << r << " (" << (row.empty() ? "" : row[0]) << ")";
            EXPECT_TRUE(keys.insert(row[0]).second) << "duplicate key " << row[0];
            for (size_t c = 1; c < row.size(); ++c)
                EXPECT_FALSE(row[c].empty()) << row[0] << " has no " << csv.rows[0][c] << " text";
        }
    }

    // So far only the CSV parser has seen the tables; now they go through Localization itself.
    Localization loc;
    ASSERT_TRUE(loc.load_game_tables(TR_SOURCE_DATA_DIR));
    // Keys the game reads by name, including every axe name.
    for (int id = 1; id <= 166; ++id) EXPECT_TRUE(loc.has("Weapon_" + std::to_string(id))) << id;
    for (int id = -5; id <= -2; ++id) EXPECT_TRUE(loc.has("Weapon_" + std::to_string(id))) << id;
    for (const char* key : {"L_Warning_0", "L_Warning_1", "L_Option_Btn_Login", "L_Option_Btn_Logout",
                            "L_Option_Login_Fail", "G_Not_Enough_Ginseng", "G_Not_Enough_Dungeon_Ticket",
                            "G_Not_Enough_Ad", "G_Not_Enough_Wood", "G_ToI_Lack_Ticket", "G_Reward_Tree",
                            "G_Reward_Arrival_Tree", "UI_Home_Info", "UI_Boost_Option_3"})
        EXPECT_TRUE(loc.has(key)) << key;
}

// A feature's table adds its keys; a key another table already has keeps its first
// text, so one feature cannot silently change another's.
TEST(Localization, AddedTablesJoinWithoutOverwriting) {
    Localization loc;
    const std::string header = "KEY,Korean,English,Japanese,Chinese_Sim,Chinese_Tra,French,Indonesian,Spanish,"
                               "Russian,German,Portuguese,Vietnamese\n";
    // Repeats one text in all twelve language columns, so the checks do not depend on the current
    // language.
    auto row = [](const char* key, const char* text) {
        std::string r = key;
        for (int i = 0; i < kLanguageCount; ++i) r += std::string(",") + text;
        return r + "\n";
    };
    ASSERT_TRUE(loc.load_text(header + row("A", "first"), "main"));
    // The clash on A does not make the call fail: B joins and A keeps its first text.
    ASSERT_TRUE(loc.add_text(header + row("B", "bee") + row("A", "second"), "feature"));
    EXPECT_EQ(loc.get("A"), "first");
    EXPECT_EQ(loc.get("B"), "bee");
    EXPECT_FALSE(loc.add_text("not,a\n\"table", "broken"));
    EXPECT_EQ(loc.get("B"), "bee") << "a broken table leaves the loaded texts";
}

}  // namespace
}  // namespace tr
