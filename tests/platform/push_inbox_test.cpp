/*
 * Drops files into a temporary inbox folder and checks when each becomes a message, stays where it
 * is, or moves to done/ or rejected/. With the worker off, scan_now() reads the folder on the
 * test's own thread and returns how many messages it took. After collect(), a pump of the
 * CallbackQueue calls the listener, whose true or false says whether the game kept the message. A
 * later scan acts on that answer, so the order scan, collect, pump, scan matters throughout.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/util/log.h"
#include "platform/callback_queue.h"
#include "platform/desktop_push_inbox.h"
#include "temp_folder.h"

using namespace tr;
namespace fs = std::filesystem;

TEST(PushInbox, GoodFilesArriveThroughThePumpAndBadOnesAreSetAside) {
    test::TempFolder dir;
    CallbackQueue queue;
    // The limit of 256 bytes is what refuses 4.json: it is well-formed JSON, but its value alone
    // has 300 characters.
    DesktopPushInbox inbox(queue, dir.path, /*start_worker=*/false, {.max_file_bytes = 256});
    std::vector<PushMessage> got;
    inbox.set_listener([&](const PushMessage& m) {
        got.push_back(m);
        return true;
    });

    dir.write("1.json", R"({"from": "push-sender-0001", "data": {"sam": "100", "wood": "5"}})");
    dir.write("2.json", R"({"from": "push-sender-0001", "data": {"sam": 100}})");      // not a string
    dir.write("3.json", "{\"from\": \"x\", \"data\": {");                              // cut short
    dir.write("4.json", R"({"from": "a", "data": {"k": ")" + std::string(300, 'v') + "\"}}");  // too large
    dir.write("5.json", R"({"data": {"sam": "1"}})");                                  // no sender
    // The content would parse, so only the .tmp ending keeps this file from being read.
    dir.write("6.json.tmp", R"({"from": "a", "data": {}})");                           // still being written

    std::vector<std::string> lines;
    // The subscription spans just the first scan, so the count of four below stands for 2.json to
    // 5.json and no later log line can change it.
    int sub = Log::subscribe([&](LogLevel, std::string_view m) { lines.emplace_back(m); });
    EXPECT_EQ(inbox.scan_now(), 1);
    Log::unsubscribe(sub);

    EXPECT_TRUE(got.empty()) << "nothing before the pump";
    inbox.collect();
    queue.pump(0);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].sender, "push-sender-0001");
    EXPECT_EQ(got[0].data, (std::map<std::string, std::string>{{"sam", "100"}, {"wood", "5"}}));

    EXPECT_FALSE(got[0].receipt.empty());
    EXPECT_TRUE(fs::exists(dir.at("1.json"))) << "a message's file stays until the game's answer is acted on";
    // This second scan is also what moves 1.json to done/, so the check that the file is still in
    // place has to come before it.
    EXPECT_EQ(inbox.scan_now(), 0) << "nor is it read again meanwhile";
    EXPECT_TRUE(fs::exists(dir.at("done/1.json")));
    for (const char* bad : {"2.json", "3.json", "4.json", "5.json"}) {
        EXPECT_TRUE(fs::exists(dir.at(std::string("rejected/") + bad))) << bad;
        EXPECT_FALSE(fs::exists(dir.at(bad))) << bad;
    }
    EXPECT_TRUE(fs::exists(dir.at("6.json.tmp")));
    EXPECT_EQ(lines.size(), 4u) << "one log line per file set aside";

    EXPECT_EQ(inbox.scan_now(), 0) << "a file is read once";
}

TEST(PushInbox, MessagesWaitForTheListener) {
    test::TempFolder dir;
    CallbackQueue queue;
    DesktopPushInbox inbox(queue, dir.path, false);
    // A pump without a listener must not lose the message. Setting the listener does not call it
    // either; the next pump does.
    inbox.deliver({"s", {{"auto", "3"}}});
    queue.pump(0);
    std::vector<PushMessage> got;
    inbox.set_listener([&](const PushMessage& m) {
        got.push_back(m);
        return true;
    });
    EXPECT_TRUE(got.empty());
    queue.pump(0);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].data.at("auto"), "3");
}

TEST(PushInbox, AMessageLeavesTheInboxOnlyOnceTheGameHasKeptIt) {
    test::TempFolder dir;
    dir.write("1.json", R"({"from": "s", "data": {"sam": "40"}})");
    std::vector<std::string> receipts;
    {
        // No listener yet (the title screen before the game listens), then the run ends.
        CallbackQueue queue;
        DesktopPushInbox inbox(queue, dir.path, false);
        EXPECT_EQ(inbox.scan_now(), 1);
        inbox.collect();
        queue.pump(0);
        // The message is still unanswered, so the same inbox does not offer it twice.
        EXPECT_EQ(inbox.scan_now(), 0);
    }
    EXPECT_TRUE(fs::exists(dir.at("1.json"))) << "a message nobody kept survives the end of the run";
    CallbackQueue queue;
    // A new inbox on the same folder stands for the next run and reads the file afresh.
    DesktopPushInbox inbox(queue, dir.path, false);
    bool keep = false;
    inbox.set_listener([&](const PushMessage& m) {
        receipts.push_back(m.receipt);
        return keep;
    });
    // The listener sees keep by reference. After false the next scan returns 1 again, so the
    // message is offered a second time; after true the scan returns 0 and the file goes to done/.
    for (bool answer : {false, true}) {
        keep = answer;  // the save could not be committed, then it could
        EXPECT_EQ(inbox.scan_now(), 1);
        inbox.collect();
        queue.pump(0);
    }
    EXPECT_EQ(inbox.scan_now(), 0);
    EXPECT_TRUE(fs::exists(dir.at("done/1.json")));
    ASSERT_EQ(receipts.size(), 2u);
    EXPECT_EQ(receipts[0], receipts[1]) << "the same file keeps its receipt";
    // Same name but 41 instead of 40: the receipt must differ, so it cannot rest on the file name
    // alone.
    dir.write("1.json", R"({"from": "s", "data": {"sam": "41"}})");  // a new message under the same name
    EXPECT_EQ(inbox.scan_now(), 1);
    inbox.collect();
    queue.pump(0);
    ASSERT_EQ(receipts.size(), 3u);
    EXPECT_NE(receipts[2], receipts[0]);
}

// A pipe, a link, or a link in the place of the inbox or of its done/ folder: the scan
// never waits, never reads through a link, and moves nothing out of the inbox.
TEST(PushInbox, PipesAndLinksAreNeverFollowedOrWaitedOn) {
    test::TempFolder dir, elsewhere;
    const std::string good = R"({"from": "push-sender-0001", "data": {"sam": "1"}})";
    elsewhere.write("outside.json", good);
    fs::create_directories(dir.at("inbox"));
    // Opening a pipe for reading normally blocks until someone writes, and nobody does here, so a
    // scan that waited would hang the test.
    ASSERT_EQ(::mkfifo(dir.at("inbox/pipe.json").c_str(), 0600), 0);
    fs::create_symlink(elsewhere.at("outside.json"), dir.at("inbox/linked.json"));
    CallbackQueue queue;
    DesktopPushInbox inbox(queue, dir.at("inbox"), /*start_worker=*/false);
    // The link points at a well-formed message, so reading through it would have returned 1.
    EXPECT_EQ(inbox.scan_now(), 0);
    EXPECT_TRUE(fs::is_symlink(dir.at("inbox/rejected/linked.json"))) << "the link itself is set aside";
    EXPECT_TRUE(fs::exists(dir.at("inbox/pipe.json"))) << "the pipe is left alone";

    fs::create_symlink(elsewhere.path, dir.at("inbox/done"));
    dir.write("inbox/gift.json", good);
    EXPECT_EQ(inbox.scan_now(), 1);
    EXPECT_FALSE(fs::exists(elsewhere.at("gift.json"))) << "nothing is moved through a linked done/";

    // Here the inbox folder itself is a link. The target holds a good message, yet the scan takes
    // nothing and creates no rejected/ folder there.
    fs::create_symlink(elsewhere.path, dir.at("linked_inbox"));
    DesktopPushInbox linked(queue, dir.at("linked_inbox"), /*start_worker=*/false);
    EXPECT_EQ(linked.scan_now(), 0);
    EXPECT_TRUE(fs::exists(elsewhere.at("outside.json")));
    EXPECT_FALSE(fs::exists(elsewhere.at("rejected")));
}
