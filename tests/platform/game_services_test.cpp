/*
 * Runs the desktop game services against a temporary folder: sign-in, one saved-game slot,
 * achievements and scores. Requests do not return their result; they answer through a callback
 * that waits in a CallbackQueue. A caller therefore makes the request, calls flush so the work
 * gets done, and then pumps the queue to receive the answer. The slot also needs an order of
 * calls: sign in, open, then read or commit. Restarts are played by building a second service on
 * the same folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/callback_queue.h"
#include "platform/desktop_game_services.h"
#include "temp_folder.h"

using namespace tr;

namespace {

// The order of the members counts: gs uses the queue and the folder, so it is built last and
// destroyed first.
struct Services {
    test::TempFolder dir;
    CallbackQueue queue;
    DesktopGameServices gs{queue, dir.at("slots")};

    void sign_in() {
        gs.sign_in([](bool) {});
        gs.flush();
        queue.pump(0);
    }
    SlotStatus open() {
        // Failed is the starting value, so a callback that never ran cannot pass for success. The
        // callback writes to this local by reference and so must run before the return, which
        // flush and pump see to. commit and read work the same way.
        SlotStatus s = SlotStatus::Failed;
        gs.open_slot("save_data", [&](SlotStatus r) { s = r; });
        gs.flush();
        queue.pump(0);
        return s;
    }
    SlotStatus commit(const SavedGame& g) {
        SlotStatus s = SlotStatus::Failed;
        gs.commit_slot(g, [&](SlotStatus r) { s = r; });
        gs.flush();
        queue.pump(0);
        return s;
    }
    std::pair<SlotStatus, SavedGame> read() {
        std::pair<SlotStatus, SavedGame> out{SlotStatus::Failed, {}};
        gs.read_slot([&](SlotStatus s, const SavedGame& g) { out = {s, g}; });
        gs.flush();
        queue.pump(0);
        return out;
    }
};

SavedGame sample() {
    SavedGame g;
    // The zero byte and 0xff show that the data is binary and not text. "end" is a separate
    // literal because its e would otherwise be read as part of the hex escape.
    g.data = std::string("1:2:3:") + std::string(1, '\0') + "\xff" + "end";
    g.meta.description = "Earth level 12";
    g.meta.played_ms = 3'600'000;
    g.cover_png = std::string("\x89PNG\r\n\x1a\n", 8) + "pixels";
    return g;
}

}  // namespace

TEST(SavedGameSlot, CommitReadsBackWholeAndLeavesNoTemporaryFile) {
    Services s;
    // The calls walk through the states in order: signed out gives NotSignedIn, signed in but not
    // opened gives NotOpen, and open with nothing stored gives Empty.
    EXPECT_EQ(s.open(), SlotStatus::NotSignedIn);
    s.sign_in();
    ASSERT_TRUE(s.gs.signed_in());
    EXPECT_EQ(s.read().first, SlotStatus::NotOpen);
    ASSERT_EQ(s.open(), SlotStatus::Ok);
    EXPECT_EQ(s.read().first, SlotStatus::Empty);

    ASSERT_EQ(s.commit(sample()), SlotStatus::Ok);
    // A second commit over an existing file must replace it, so the read below has to return the
    // newer data.
    SavedGame second = sample();
    second.data = "newer";
    ASSERT_EQ(s.commit(second), SlotStatus::Ok);

    auto [status, got] = s.read();
    ASSERT_EQ(status, SlotStatus::Ok);
    EXPECT_EQ(got.data, "newer");
    EXPECT_EQ(got.cover_png, sample().cover_png);
    EXPECT_EQ(got.meta.description, "Earth level 12");
    EXPECT_EQ(got.meta.played_ms, 3'600'000);
    EXPECT_GT(got.meta.saved_unix_ms, 0) << "stamped on commit";
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(s.dir.at("slots"))) names.push_back(e.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"save_data.slot"});
}

TEST(SavedGameSlot, DamagedFileIsReportedAndNothingHandedOver) {
    const std::string good = DesktopGameServices::encode_slot(sample());
    std::string flipped = good;
    // This turns the e of "pixels" into E. The length stays right, so the damage can be found only
    // by checking the content.
    flipped[flipped.size() - 3] ^= 0x20;  // one byte of the cover
    const std::string damaged[] = {
        flipped,
        good.substr(0, good.size() - 1),            // cut short
        good + "x",                                 // longer than its header says
        "TRSLOT1\n{\"data_bytes\": 3}\nabc",          // header incomplete
        "not a slot at all",
        "",
    };
    SavedGame out;
    // The good slot fills out first, so the empty data after the first damaged one shows that
    // decode_slot clears what was there.
    EXPECT_EQ(DesktopGameServices::decode_slot(good, out), SlotStatus::Ok);
    for (const std::string& bytes : damaged) {
        EXPECT_EQ(DesktopGameServices::decode_slot(bytes, out), SlotStatus::Damaged) << bytes.size();
        EXPECT_TRUE(out.data.empty());
    }

    Services s;
    s.sign_in();
    ASSERT_EQ(s.open(), SlotStatus::Ok);
    ASSERT_EQ(s.commit(sample()), SlotStatus::Ok);
    // Writes over the stored file behind the service's back. The temporary stream closes at the
    // end of the statement, so the bytes are in the file before the read.
    std::ofstream(s.dir.at("slots/save_data.slot"), std::ios::binary) << flipped;
    auto [status, got] = s.read();
    EXPECT_EQ(status, SlotStatus::Damaged);
    EXPECT_TRUE(got.data.empty());
}

TEST(GameServices, AchievementsAndScoresOnlyRiseAndSurviveARestart) {
    test::TempFolder dir;
    CallbackQueue queue;
    {
        DesktopGameServices gs(queue, dir.path);
        gs.report_achievement("ach", 50);  // signed out: not kept
        EXPECT_EQ(gs.achievement("ach"), 0);
        bool answered = false;
        gs.sign_in([&](bool ok) { answered = ok; });
        gs.flush();
        queue.pump(0);
        ASSERT_TRUE(answered);
        gs.report_achievement("ach", 40);
        // The lower value comes second on purpose: 20 after 40, and 10 after 30 for the score,
        // must not replace the better one.
        gs.report_achievement("ach", 20);
        gs.unlock_achievement("done");
        gs.report_score("board", 30);
        gs.report_score("board", 10);
    }
    // The first service is destroyed by now, so these values can come only from the folder. An
    // unlocked achievement reads as 100.
    DesktopGameServices again(queue, dir.path);
    EXPECT_EQ(again.achievement("ach"), 40);
    EXPECT_EQ(again.achievement("done"), 100);
    EXPECT_EQ(again.best_score("board"), 30);
    EXPECT_FALSE(again.signed_in()) << "each start signs in anew";
}

TEST(GameServices, SignInFailureIsAnswered) {
    test::TempFolder dir;
    CallbackQueue queue;
    DesktopGameServices gs(queue, dir.path);
    gs.set_next_sign_in(false);
    int answers = 0;
    // Starts as true so that the false checked below must have come from the callback.
    bool result = true;
    gs.sign_in([&](bool ok) { ++answers, result = ok; });
    gs.flush();
    EXPECT_EQ(answers, 0) << "never from inside the request, nor from the worker";
    queue.pump(0);
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(result);
    EXPECT_FALSE(gs.signed_in());
}
