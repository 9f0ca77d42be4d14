/*
 * Checks gifts that arrive as push messages: key and text pairs are parsed into amounts, added to
 * the waiting gift in the secure store, listed on a panel and paid into the balances when OK is
 * pressed. The store is the shared state that ties the steps together: amounts are written there
 * on arrival and removed when paid. The tests therefore look at both the stored keys and the live
 * balances. The last test carries the waiting sum through several scenes.
 */
#include <gtest/gtest.h>

#include "../core/test_world.h"
#include "core/ui_manager.h"
#include "engine/prefs/memory_store.h"
#include "events/push_gifts.h"
#include "tests/shell/lobby_world.h"

namespace tr::test {
namespace {

constexpr const char* kSender = "push-sender-0001";

// Starts the game before reading MessageManager::Instance, then sets the accepted sender, without
// which kSender's pushes would not match. The balances 10 and 1000 are the baselines for the sums
// checked later, such as 10 + 25 = 35.
struct PushWorld : TestWorld {
    UImanager* u = nullptr;
    MessageManager* mm = nullptr;
    PushWorld() {
        u = &start_game();
        mm = MessageManager::Instance;
        mm->sender = kSender;
        u->iSamPoint = 10;
        u->iPoint = 1000;
    }
    // Runs one frame after the push so that the checks that follow see its effect.
    void push(std::string sender, std::map<std::string, std::string> data) {
        platform.steer_push({std::move(sender), std::move(data)});
        frames(1);
    }
    bool shown() { return mm->message_panel.resolve()->active(); }
    std::string list() { return mm->value_list_label->text(); }
};

TEST(PushGifts, AmountsParseWholeNumbersInRangeOnly) {
    // An empty want means the text is refused, which differs from 0, a valid amount. The limit
    // belongs to the call: 2147483648 is one past INT32_MAX and fails, while 5000000000 passes
    // under the points ceiling.
    struct Case { const char* text; int64_t max; std::optional<int64_t> want; };
    const Case cases[] = {
        {"100", INT32_MAX, 100},          {"0", INT32_MAX, 0},
        {"-5", INT32_MAX, std::nullopt},  {"abc", INT32_MAX, std::nullopt},
        {"12x", INT32_MAX, std::nullopt}, {" 12", INT32_MAX, std::nullopt},
        {"+12", INT32_MAX, std::nullopt}, {"", INT32_MAX, std::nullopt},
        {"2147483648", INT32_MAX, std::nullopt},
        {"5000000000", UImanager::kPointsCeiling, 5000000000},
        {"99999999999999999999", UImanager::kPointsCeiling, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(push_gifts::parse_amount(c.text, c.max), c.want) << c.text;
}

TEST(PushGifts, AGiftFromTheSenderShowsItsLinesAndOkAddsIt) {
    PushWorld t;
    UImanager& ui = *t.u;
    // Each entry is judged by itself: the unparsable bbong, the negative auto and the unknown
    // colour drop out without spoiling sam and wood.
    t.push(kSender, {{"sam", "25"}, {"wood", "5000000000"}, {"bbong", "lots"}, {"auto", "-3"}, {"colour", "red"}});
    ASSERT_TRUE(t.shown());
    EXPECT_EQ(t.list(), "G_Store_Kategorie_1 + 25\nG_Wood + 5000000000");
    // Recorded before the panel showed, so a crash now loses nothing.
    EXPECT_EQ(t.secure.get_long("push_gift_wood"), 5000000000);
    EXPECT_EQ(t.secure.get_int("push_gift_sam"), 25);
    EXPECT_EQ(ui.iSamPoint, 10);  // nothing paid before OK

    t.mm->btn_ok();
    EXPECT_EQ(ui.iSamPoint, 35);
    EXPECT_EQ(ui.iPoint, 1000 + 5000000000);
    EXPECT_EQ(ui.iBBong, 0);
    EXPECT_EQ(ui.iAuto, 0);
    EXPECT_FALSE(t.shown());
    EXPECT_FALSE(t.secure.has("push_gift_sam"));
    EXPECT_EQ(t.analytics.count("push_message_received"), 1);
    t.mm->btn_ok();  // a second OK pays nothing more
    EXPECT_EQ(ui.iSamPoint, 35);
}

TEST(PushGifts, OtherSendersAndEmptyGiftsShowNothing) {
    PushWorld t;
    t.push("someone-else", {{"sam", "1000"}});
    EXPECT_FALSE(t.shown());
    EXPECT_EQ(t.mm->isam, 0);
    // A zero and an unparsable amount leave no line to list, so the panel stays closed even for
    // the right sender.
    t.push(kSender, {{"sam", "0"}, {"helper", "x"}});
    EXPECT_FALSE(t.shown());
    t.push(kSender, {});
    EXPECT_FALSE(t.shown());
    EXPECT_EQ(t.u->iSamPoint, 10);
}

TEST(PushGifts, GiftsAddUpAndSumsSaturate) {
    PushWorld t;
    UImanager& ui = *t.u;
    t.push(kSender, {{"sam", "40"}, {"helper", "4"}});
    // The bad helper text leaves the earlier 4 as it was, while sam grows from 40 to 47.
    t.push(kSender, {{"sam", "7"}, {"helper", "x"}});
    EXPECT_EQ(t.list(), "G_Store_Kategorie_1 + 47\nG_Helper + 4") << "a second gift adds to the first";
    EXPECT_EQ(t.secure.get_int("push_gift_sam"), 47);
    // All 300 are queued before a single frame runs, and they carry no third field, so equal
    // contents are not taken for repeats: 47 + 300 = 347.
    for (int i = 0; i < 300; ++i) t.platform.steer_push({kSender, {{"sam", "1"}}});
    t.frames(1);
    EXPECT_EQ(t.secure.get_int("push_gift_sam"), 347);
    t.mm->btn_ok();
    EXPECT_EQ(ui.iSamPoint, 10 + 347);

    // Both balances start just under their limits, so paying must clamp as well as storing. Two
    // wood amounts of 9000000000000000000 also exceed what int64_t can hold, so a plain addition
    // would overflow before any comparison with the ceiling.
    ui.iSamPoint = INT32_MAX - 5;
    ui.iPoint = UImanager::kPointsCeiling - 1;
    t.push(kSender, {{"sam", "2147483647"}, {"wood", "9000000000000000000"}});
    t.push(kSender, {{"sam", "2147483647"}, {"wood", "9000000000000000000"}});
    EXPECT_EQ(t.secure.get_int("push_gift_sam"), INT32_MAX);
    EXPECT_EQ(t.secure.get_long("push_gift_wood"), UImanager::kPointsCeiling);
    t.mm->btn_ok();
    EXPECT_EQ(ui.iSamPoint, INT32_MAX);
    EXPECT_EQ(ui.iPoint, UImanager::kPointsCeiling);
}

// The same message handed over again (kept, then a crash before its file moved) adds
// nothing; a save that cannot be committed leaves the message waiting in the inbox.
TEST(PushGifts, AMessageKeptOnceIsNeverAddedTwice) {
    MemoryStore s;
    const PushMessage m{kSender, {{"sam", "40"}}, "00000000000000aa"};
    EXPECT_TRUE(push_gifts::keep_message(s, kSender, m));
    // The repeat also returns true although it adds nothing; the sum moves only for a new third
    // field, 40 + 2 = 42.
    EXPECT_TRUE(push_gifts::keep_message(s, kSender, m));
    EXPECT_EQ(push_gifts::waiting_gift(s).sam, 40);
    EXPECT_TRUE(push_gifts::keep_message(s, kSender, {kSender, {{"sam", "2"}}, "00000000000000bb"}));
    EXPECT_EQ(push_gifts::waiting_gift(s).sam, 42);
    // Another sender's message returns true too, yet leaves the sum at 42.
    EXPECT_TRUE(push_gifts::keep_message(s, kSender, {"someone-else", {{"sam", "9"}}, "cc"}));
    EXPECT_EQ(push_gifts::waiting_gift(s).sam, 42);
}

TEST(PushGifts, AGiftNotYetTakenShowsAgainAfterARestart) {
    PushWorld first;
    first.secure.set_int("push_gift_sam", 40);
    first.secure.set_long("push_gift_wood", -7);  // tampered: outside its rule
    first.secure.set_int("push_gift_bbong", 0);
    first.secure.set_int("push_gift_auto", 0);
    first.secure.set_int("push_gift_helper", 2);
    // Called by hand because the constructor has already started the game, before these keys were
    // written. Only amounts above zero get a line, so wood, bbong and auto are left out.
    first.mm->restore_waiting_gift();
    EXPECT_TRUE(first.shown());
    EXPECT_EQ(first.list(), "G_Store_Kategorie_1 + 40\nG_Helper + 2");
    first.mm->btn_ok();
    EXPECT_EQ(first.u->iSamPoint, 50);
}

}  // namespace
}  // namespace tr::test

namespace tr {
namespace {

// Gifts that arrive where no gift panel is (the title screen, a dungeon run) are kept in
// the save at once, so a quit there loses nothing; the chopping screen shows their sum.
TEST(PushGiftsAcrossScenes, AGiftOnTheTitleScreenOrInTheDungeonWaitsInTheSave) {
    test::LobbyWorld t;
    t.load("LobbyScene");
    t.services.platform->steer_push({test::kSender, {{"sam", "40"}}, "0000000000000001"});
    t.frames(1);
    EXPECT_EQ(t.services.secure.get_int("push_gift_sam"), 40);
    t.load("Dungeon");
    // The third field differs from the first push's, so this counts as a new gift and 40 + 7 = 47
    // waits in the save.
    t.services.platform->steer_push({test::kSender, {{"sam", "7"}}, "0000000000000002"});
    t.frames(1);
    EXPECT_EQ(t.services.secure.get_int("push_gift_sam"), 47);
    t.load("GameScene", 3);
    ASSERT_NE(MessageManager::Instance, nullptr);
    EXPECT_TRUE(t.shown("message_panel"));
    EXPECT_EQ(MessageManager::Instance->isam, 47);
    EXPECT_NE(MessageManager::Instance->value_list_label->text().find(" + 47"), std::string::npos);
}

}  // namespace
}  // namespace tr
