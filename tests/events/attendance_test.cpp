// Attendance: the calendar, the day check by network time across midnight and
// without a network, the start sequence's order and once-a-run rule, and a decided
// reward that survives a crash.
#include <gtest/gtest.h>

#include <chrono>

#include "core/cs_connect.h"
#include "core/game_session.h"
#include "core/ui_manager.h"
#include "core/x_network_time.h"
#include "engine/prefs/memory_store.h"
#include "events/attendance.h"
#include "tests/shell/lobby_world.h"
#include "tests/support/scene_check.h"
#include "tests/support/text_fit_check.h"

namespace tr {
namespace {

using test::LobbyWorld;
using namespace std::chrono;

// Dividing the days since 1970 by one millisecond gives a count of milliseconds, to which the time
// of day is added. For 2024-05-01 12:00 that is 19,844 days, or 1,714,521,600,000 ms, plus
// 43,200,000 ms, which makes 1,714,564,800,000. The LL suffix keeps the sum in 64 bits.
int64_t unix_ms(int y, int mo, int d, int h, int mi) {
    return sys_days{year{y} / mo / d}.time_since_epoch() / milliseconds(1) + (h * 3600LL + mi * 60LL) * 1000;
}
UtcTime at(int y, int mo, int d, int h, int mi) { return UtcTime{milliseconds{unix_ms(y, mo, d, h, mi)}}; }

// Each day pays either tickets or Sam, never both, so the two sums together cover all 28 days: 8
// ticket days and 20 Sam days. A change to one day's amount shows in a total even where that day
// has no check of its own.
TEST(AttendanceRules, TheCalendar) {
    int sam = 0, tickets = 0;
    for (int day = 1; day <= 28; ++day) {
        auto r = attendance::reward_of_day(day);
        (r.tickets ? tickets : sam) += r.amount;
        const bool ticket_day = day == 3 || day == 7 || day == 10 || day == 14 || day == 17 || day == 21 || day == 24 ||
                                day == 28;
        EXPECT_EQ(r.tickets, ticket_day) << day;
    }
    EXPECT_EQ(sam, 2900);
    EXPECT_EQ(tickets, 53);
    EXPECT_EQ(attendance::reward_of_day(28).amount, 15);
    EXPECT_EQ(attendance::reward_of_day(27).amount, 300);
}

struct AttendanceScene : LobbyWorld {
    // A reference into the platform the base class owns, so setting or advancing it changes the
    // time the game sees. The base is built first, which is why it can be bound here.
    ScriptedNetworkTime& time = services.platform->scripted.time;
    AttendanceScene() { time.set(at(2024, 5, 1, 12, 0)); }
    void start_game(bool new_run = false) {
        // The flag outlives a scene load and marks the start sequence as done. Clearing it
        // imitates a new run without restarting the process; the null check covers a first start,
        // before the instance exists.
        if (new_run && Cs_Connect::instance) Cs_Connect::instance->isShowNotice = false;
        load("GameScene", 3);
    }
};

TEST(Attendance, ADaysSamOntoAFullBalanceStopsAtTheTop) {
    AttendanceScene t;
    // The sum would pass the top of a 32-bit int by 50. The balance must stop at the maximum, in
    // memory and in the store, instead of wrapping to a negative number, and the day still counts
    // as paid.
    t.services.secure.set_int("iDiaPoint", INT32_MAX - 50);  // day one pays 100
    t.start_game();
    ASSERT_NE(UImanager::Instance, nullptr);
    EXPECT_EQ(UImanager::Instance->iSamPoint, INT32_MAX);
    EXPECT_EQ(t.services.secure.get_int("iDiaPoint"), INT32_MAX);
    EXPECT_EQ(t.services.secure.get_int("attendance"), 1);
}

TEST(Attendance, AFreshInstallPaysDayOneAndOpensThePanel) {
    AttendanceScene t;
    t.start_game();
    UImanager* ui = UImanager::Instance;
    ASSERT_NE(ui, nullptr);
    // A fresh balance is 3 and day one adds 100, which gives the 103 seen throughout these tests.
    EXPECT_EQ(ui->iSamPoint, 103);
    EXPECT_EQ(t.services.secure.get_int("attendance"), 1);
    EXPECT_EQ(t.services.secure.get_int("iDiaPoint"), 103);
    // The pending mark exists only between deciding a reward and paying it, so it must be gone
    // after a normal start.
    EXPECT_FALSE(t.services.secure.has("attendance_pending"));
    // The event names count from zero: day 1 is attendance_0 and day 28 is attendance_27.
    EXPECT_EQ(t.services.analytics.count("attendance_0"), 1);
    EXPECT_TRUE(t.shown("Attendance_Panel"));
    EXPECT_TRUE(t.shown("Day1Stamp"));
    EXPECT_FALSE(t.shown("Day2Stamp"));
    EXPECT_EQ(t.sprite_of("sprLogo"), "popup_login_event_logo_en");
    EXPECT_EQ(unknown_sprites(t.world()), std::vector<std::string>{});
    EXPECT_EQ(text_fit_problems(t.world(), {.free_text_under = {"EffectAnchor0", "EffectAnchor1", "EffectAnchor2"}}),
              std::vector<std::string>{});

    t.start_game();  // the same run (back from a side scene): no pop-ups
    EXPECT_FALSE(t.shown("Attendance_Panel"));
    t.start_game(true);  // a new run on the same day: nothing
    EXPECT_FALSE(t.shown("Attendance_Panel"));
    EXPECT_EQ(UImanager::Instance->iSamPoint, 103);
    t.time.advance(hours(24));
    t.start_game(true);  // the next day pays day 2 once
    EXPECT_EQ(UImanager::Instance->iSamPoint, 203);
    EXPECT_TRUE(t.shown("Day2Stamp"));
    t.start_game(true);
    EXPECT_EQ(UImanager::Instance->iSamPoint, 203);
}

TEST(Attendance, TheCalendarStartsAgainAfterDay28AndTicketDaysPayTickets) {
    AttendanceScene t;
    // 27 days are already paid and no last date is stored, so this start pays day 28: 15 tickets
    // on top of 1 make 16, and Sam stays at 3.
    t.services.secure.set_int("attendance", 27);
    t.services.secure.set_int("Buy_Ticket_Count", 1);
    t.start_game();
    EXPECT_EQ(UImanager::Instance->Buy_Ticket_Count, 16);
    EXPECT_EQ(UImanager::Instance->iSamPoint, 3);
    EXPECT_EQ(t.services.secure.get_int("attendance"), 28);
    t.time.advance(hours(24));
    t.start_game(true);
    EXPECT_EQ(UImanager::Instance->iSamPoint, 103);
    // The stored day goes from 28 back to 1, not on to 29, and pays day one's 100 Sam again.
    EXPECT_EQ(t.services.secure.get_int("attendance"), 1);
    EXPECT_EQ(t.services.analytics.count("attendance_0"), 1);
    EXPECT_EQ(t.services.analytics.count("attendance_27"), 1);
}

TEST(Attendance, WhileTheServersAreAskedTheStartWaitsForTheirAnswerWithoutHoldingFrames) {
    AttendanceScene t;
    // Asking is a state of its own, different from having no time: the start sequence must hold
    // its place while frames keep running, and go on once the answer is in.
    t.time.asking = true;
    t.start_game();
    EXPECT_FALSE(t.shown("Attendance_Panel"));
    t.frames(30);  // a second of frames goes by
    EXPECT_FALSE(t.shown("Attendance_Panel"));
    EXPECT_EQ(UImanager::Instance->iSamPoint, 3);
    t.time.asking = false;  // the answer comes
    t.frames(6);
    EXPECT_TRUE(t.shown("Attendance_Panel"));
    EXPECT_EQ(UImanager::Instance->iSamPoint, 103);
    t.start_game();  // the same run: the sequence ran once
    EXPECT_FALSE(t.shown("Attendance_Panel"));
}

TEST(Attendance, NoNetworkTimeNoRewardUntilATimeComes) {
    AttendanceScene t;
    t.time.set(std::nullopt);
    t.start_game();
    t.frames(90);
    EXPECT_FALSE(t.shown("Attendance_Panel"));
    EXPECT_EQ(UImanager::Instance->iSamPoint, 3);
    // Without a time nothing may be written, or the day would count as used before it was paid.
    EXPECT_FALSE(t.services.secure.has("attendance"));
    // The network comes back later in the run: the day is paid then, once.
    t.time.set(at(2024, 5, 1, 12, 0));
    t.frames(40);
    EXPECT_TRUE(t.shown("Attendance_Panel"));
    EXPECT_EQ(UImanager::Instance->iSamPoint, 103);
    t.start_game();  // the same run
    t.frames(40);
    EXPECT_EQ(UImanager::Instance->iSamPoint, 103);
}

TEST(Attendance, TheStartSequenceRunsInItsOrderOnceARun) {
    AttendanceScene t;
    // Each slot records its number when it runs. The numbers follow the expected order, so the
    // list must read 0, 1, 2, 3 whatever order the slots were filled in.
    std::vector<int> order;
    GameSession& s = game_session(t.world());
    // The other features' places, as they fill them when they land.
    auto fill = [&] {
        s.start_popups[size_t(StartPopup::StoreNotice)] = [&] { order.push_back(0); };
        s.start_popups[size_t(StartPopup::Pack30)] = [&] { order.push_back(1); };
        s.start_popups[size_t(StartPopup::Pack7)] = [&] { order.push_back(3); };
    };
    t.engine->load_scene("GameScene");
    t.frames(1);  // built and wired; the first frame's sequence runs on the next one
    fill();
    // The real slot is copied before it is replaced, and the wrapper calls the copy. Without that
    // the order would be recorded but the reward, checked as 103 below, would never be paid.
    auto attendance_slot = s.start_popups[size_t(StartPopup::Attendance)];
    s.start_popups[size_t(StartPopup::Attendance)] = [&, attendance_slot] {
        order.push_back(2);
        attendance_slot();
    };
    t.frames(3);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(UImanager::Instance->iSamPoint, 103);
    t.load("GameScene", 3);
    EXPECT_EQ(order.size(), 4u);
}

TEST(Attendance, ADecidedRewardIsPaidOnceAfterACrash) {
    AttendanceScene t;
    // A run that stopped between writing the decided day and paying it.
    t.services.secure.set_int("attendance", 5);
    t.services.secure.set_int("attendance_pending", 5);
    t.services.secure.set_string("sysString_attendance",
                                 std::to_string(pack_local_date(kUnixEpochTicks + unix_ms(2024, 5, 1, 8, 0) * 10000)));
    t.start_game();
    EXPECT_EQ(UImanager::Instance->iSamPoint, 203);  // day 5: 200 Sam, once
    EXPECT_FALSE(t.services.secure.has("attendance_pending"));
    EXPECT_EQ(t.services.secure.get_int("iDiaPoint"), 203);
    EXPECT_FALSE(t.shown("Attendance_Panel"));  // the same day: no new reward
    // With the pending mark gone, another run on the same day has nothing left to pay, so the 200
    // cannot be added twice.
    t.start_game(true);
    EXPECT_EQ(UImanager::Instance->iSamPoint, 203);
}

TEST(Attendance, TheButtonOpensThePanelClosingOthers) {
    AttendanceScene t;
    // Without a network time the panel does not open by itself, so when it shows later the button
    // must have opened it.
    t.time.set(std::nullopt);
    t.start_game();
    UImanager* ui = UImanager::Instance;
    ui->btn_Skill();
    t.frames(1);
    ASSERT_TRUE(ui->newDialog);
    t.click("btn_Attendance");
    EXPECT_TRUE(t.shown("Attendance_Panel"));
    // One entry is left in the list: opening this panel took out the one btn_Skill had put there,
    // rather than stacking on top of it.
    EXPECT_EQ(ui->lstOpenPanel.size(), 1u);
}

}  // namespace
}  // namespace tr
