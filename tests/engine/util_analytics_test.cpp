/*
 * Checks the file-writing analytics by parsing the files it leaves, and the recording one by its
 * public fields. The writers go out of scope before their files are read, so everything they wrote
 * has been closed. A FixedClock makes the time stamp predictable, and the process id in the paths
 * keeps parallel runs apart.
 */
#include "engine/util/analytics.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/util/clock.h"

namespace tr {
namespace {

TEST(Analytics, WritesOneJsonLinePerEvent) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("tr_analytics_" + std::to_string(::getpid()) + ".jsonl")).string();
    // Lines left by an earlier run with the same process id would spoil the count of 4.
    std::filesystem::remove(path);
    FixedClock clock;
    clock.set_unix_ms(1'700'000'000'123);
    {
        JsonLinesAnalytics a(path, &clock);
        a.event("btn_start");
        a.event("axe_upgrade_success", "slevel", int64_t{31});
        // A raw newline would split the event over two lines, and a raw 0xff would make the JSON
        // parser throw.
        a.event("version_update", "svalue", std::string_view("4.70.00\"\n\xff"));  // quote, newline, bad UTF-8
        a.purchase("shop_sam_3300", "₩3,300", "KRW", "t-1");
    }
    std::ifstream in(path);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 4u);
    // Compares the whole object, so an event without a parameter must not carry empty extra
    // fields.
    EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"t":1700000000123,"event":"btn_start"})"));
    EXPECT_EQ(lines[1]["param"], "slevel");
    EXPECT_EQ(lines[1]["value"], 31);
    // Only the start is compared, which leaves open what the bad byte turns into.
    EXPECT_TRUE(lines[2]["value"].get<std::string>().starts_with("4.70.00\"\n"));
    EXPECT_EQ(lines[3]["product"], "shop_sam_3300");
    EXPECT_EQ(lines[3]["currency"], "KRW");
    std::filesystem::remove(path);
}

// Past the size limit the file moves to FILE.1 (and FILE.1 to FILE.2): the newest
// events are always in FILE, nothing between the kept files is lost, and no more than
// `keep` older files stay.
TEST(Analytics, FileIsRotatedAtItsSizeLimitKeepingTheLastFew) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tr_analytics_rot_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "analytics.jsonl").string();
    FixedClock clock;
    {
        // A line takes over 40 bytes, so three files of 400 hold fewer than 30 of these 40 events
        // and the oldest must be dropped.
        JsonLinesAnalytics a(path, &clock, 400, 2);
        for (int i = 0; i < 40; ++i) a.event("hit", "n", int64_t{i});
    }
    {
        // A writer that began its count at zero could push a nearly full file past 400 bytes.
        JsonLinesAnalytics again(path, &clock, 400, 2);  // a restart counts what is there
        again.event("hit", "n", int64_t{40});
    }
    auto values = [](const std::string& file) {
        std::vector<int> out;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line)["value"].get<int>());
        return out;
    };
    EXPECT_FALSE(std::filesystem::exists(path + ".3"));
    std::vector<int> all;
    // Read from oldest to newest, so the values should join into one rising run.
    for (const std::string& f : {path + ".2", path + ".1", path}) {
        ASSERT_TRUE(std::filesystem::exists(f)) << f;
        EXPECT_LE(std::filesystem::file_size(f), 400u) << f;
        for (int v : values(f)) all.push_back(v);
    }
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.back(), 40);
    // The first value is not checked, as it depends on how many lines fit in a file.
    for (size_t i = 1; i < all.size(); ++i) EXPECT_EQ(all[i], all[i - 1] + 1) << "a gap in the kept events";
    std::filesystem::remove_all(dir);
}

TEST(Analytics, RecorderKeepsNamesInOrder) {
    RecordingAnalytics rec;
    Analytics& a = rec;
    a.event("btn_achieve");
    a.event("dungeon_info_0", "slevel", int64_t{3});
    a.event("btn_achieve");
    // Repeats are kept, and names and events share their indexes: events[1] below is
    // dungeon_info_0.
    EXPECT_EQ(rec.names, (std::vector<std::string>{"btn_achieve", "dungeon_info_0", "btn_achieve"}));
    EXPECT_EQ(rec.count("btn_achieve"), 2);
    EXPECT_EQ(rec.events[1].value, 3);
    EXPECT_FALSE(rec.logged("btn_start"));
}

}  // namespace
}  // namespace tr
