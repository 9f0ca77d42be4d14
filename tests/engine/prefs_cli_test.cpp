/*
 * Runs the save inspector's commands against a scratch folder and checks the exit status, both
 * output streams and the files left behind. Tests chain commands on one folder, or open the stores
 * directly to see the same data from the game's side. Status 0 is success, 1 an absent key or a
 * save that cannot be opened, and 2 arguments that are refused before anything is written.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/prefs/game_stores.h"
#include "engine/prefs/prefs_cli.h"
#include "prefs_test_util.h"

namespace tr {
namespace {

struct CliRun {
    int status;
    std::string out, err;
};

CliRun run(const std::string& dir, std::vector<std::string> args) {
    std::ostringstream out, err;
    int status = run_prefs_command(args, dir, out, err);
    return {status, out.str(), err.str()};
}

TEST(PrefsCli, SetGetDumpDeleteRoundTrip) {
    test::ScratchDir dir;
    EXPECT_EQ(run(dir.path, {"set", "iDiaPoint", "int", "5"}).status, 0);
    // The leading word prefs may be given or left out.
    EXPECT_EQ(run(dir.path, {"prefs", "set", "Point", "string", "1234"}).status, 0);
    EXPECT_EQ(run(dir.path, {"set", "HitdelayTime", "float", "2.15"}).status, 0);
    EXPECT_EQ(run(dir.path, {"set", "big", "long", "-9000000000000000000"}).status, 0);

    CliRun got = run(dir.path, {"get", "iDiaPoint"});
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.out, "{\"int\":5}\n");
    // Printed as the short 2.15, although the stored float widened to double is
    // 2.1500000953674316.
    EXPECT_EQ(run(dir.path, {"get", "HitdelayTime"}).out, "{\"float\":2.15}\n");

    CliRun dump = run(dir.path, {"dump"});
    ASSERT_EQ(dump.status, 0) << dump.err;
    auto j = nlohmann::json::parse(dump.out);
    EXPECT_EQ(j, nlohmann::json::parse(R"({"iDiaPoint": {"int": 5}, "Point": {"string": "1234"},
                                           "HitdelayTime": {"float": 2.15},
                                           "big": {"long": -9000000000000000000}})"));

    EXPECT_EQ(run(dir.path, {"delete", "Point"}).status, 0);
    CliRun absent = run(dir.path, {"get", "Point"});
    EXPECT_EQ(absent.status, 1);
    EXPECT_TRUE(absent.out.empty());
    EXPECT_NE(absent.err.find("Point"), std::string::npos);
    EXPECT_EQ(run(dir.path, {"delete", "Point"}).status, 1);

    // What the inspector wrote is what the game reads.
    auto stores = open_game_stores(dir.path);
    ASSERT_TRUE(stores.ok());
    EXPECT_EQ(stores.secure->get_int("iDiaPoint"), 5);
    EXPECT_EQ(stores.secure->get_float("HitdelayTime"), 2.15f);
}

TEST(PrefsCli, BadArgumentsExitTwoAndWriteNothing) {
    // Numbers are refused from just outside their range: 2147483648 is 2^31 and
    // 9223372036854775808 is 2^63, each one too many, and 1e99 exceeds float's limit of about
    // 3.4e38. The key with a zero byte is built with its length, because a plain literal would end
    // at the zero and become the valid key a.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"prefs"},
        {"list"},
        {"get"},
        {"get", "a", "b"},
        {"set", "k", "int"},
        {"set", "k", "bool", "1"},
        {"set", "k", "int", "12x"},
        {"set", "k", "int", ""},
        {"set", "k", "int", "2147483648"},
        {"set", "k", "int", "1.0"},
        {"set", "k", "long", "9223372036854775808"},
        {"set", "k", "float", "nan"},
        {"set", "k", "float", "inf"},
        {"set", "k", "float", "1e99"},
        {"set", "k", "float", " 1"},
        {"set", "", "int", "1"},
        {"set", std::string(300, 'k'), "int", "1"},
        {"set", std::string("a\0b", 3), "int", "1"},
        {"delete", ""},
    };
    for (const auto& args : cases) {
        // Each case gets a new folder, so a file found at the end was made by that case.
        test::ScratchDir dir;
        CliRun r = run(dir.path, args);
        std::string shown;
        for (auto& a : args) shown += "[" + a.substr(0, 20) + "]";
        EXPECT_EQ(r.status, 2) << shown;
        EXPECT_NE(r.err.find("usage"), std::string::npos) << shown;
        EXPECT_TRUE(r.out.empty()) << shown;
        EXPECT_TRUE(dir.names().empty()) << shown << " created files";
    }
}

TEST(PrefsCli, ReadingAFolderWithoutASaveCreatesNothing) {
    test::ScratchDir dir;
    // For dump a missing save is an empty one and succeeds, but get and delete name a key, and an
    // absent key is status 1.
    CliRun dump = run(dir.path, {"dump"});
    EXPECT_EQ(dump.status, 0);
    EXPECT_EQ(dump.out, "{}\n");
    EXPECT_EQ(run(dir.path, {"get", "x"}).status, 1);
    EXPECT_EQ(run(dir.path, {"delete", "x"}).status, 1);
    EXPECT_TRUE(dir.names().empty());
}

TEST(PrefsCli, ABrokenSaveIsReportedNotCrashedOn) {
    test::ScratchDir dir;
    ASSERT_EQ(run(dir.path, {"set", "a", "int", "1"}).status, 0);
    // The set above created the key file; cut to 3 bytes, it no longer opens the save.
    std::filesystem::resize_file(dir.file(kSaveKeyFile), 3);
    CliRun r = run(dir.path, {"dump"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("save.key"), std::string::npos) << r.err;
}

TEST(PrefsCli, NonUtf8TextIsDumpedReplacedNotThrown) {
    test::ScratchDir dir;
    {
        // The scope closes the store before the command opens the same folder.
        auto stores = open_game_stores(dir.path);
        stores.secure->set_string("raw", std::string("ok\xff\xfe", 4));
        ASSERT_TRUE(stores.secure->flush());
    }
    CliRun r = run(dir.path, {"dump"});
    EXPECT_EQ(r.status, 0);
    nlohmann::json j;
    EXPECT_NO_THROW(j = nlohmann::json::parse(r.out));
    // Just the ASCII start is compared, which leaves open what stands in for the two invalid
    // bytes.
    EXPECT_EQ(j["raw"]["string"].get<std::string>().substr(0, 2), "ok");
}

}  // namespace
}  // namespace tr
