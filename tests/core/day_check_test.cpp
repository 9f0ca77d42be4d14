// The network day checks and the advertisement cooldowns on a fixed device clock and a
// scripted network time: the packed date form as it is stored, new days across local
// midnight, the seven-day package's offer-then-claim, the thirty-day expiry, and the
// seven one-minute slots.
#include <gtest/gtest.h>

#include "core/cs_delay.h"
#include "core/x_network_time.h"
#include "test_world.h"
#include "tests/support/sntp_responder.h"

#include <atomic>
#include <thread>

namespace tr::test {
namespace {

using namespace std::chrono;
constexpr int kSeoul = 9 * 3600;  // local time 9 h east of UTC: local and UTC days differ

struct DayWorld : TestWorld {
    DayWorld() {
        clock.set_utc_offset(kSeoul);
        start_game();
    }
    Context& c() { return world.ctx(); }
    // The network answers with this local time (the device's zone).
    void network_at(const LocalDateTime& local) {
        platform.scripted.time.set(UtcTime{milliseconds((to_seconds(local) - kSeoul) * 1000)});
    }
    void no_network() { platform.scripted.time.set(std::nullopt); }
};

TEST(PackedDate, LocalKindIsTheUtcTicksWithBit63AndReadsBackInLocalTime) {
    // 2000-01-01 00:00:00 UTC is 630822816000000000 ticks since 0001-01-01.
    const int64_t utc_ticks = 630'822'816'000'000'000LL;
    EXPECT_EQ(std::to_string(pack_local_date(utc_ticks)), "-8592549220854775808");
    EXPECT_EQ(unpack_date(pack_local_date(utc_ticks), kSeoul), (LocalDateTime{2000, 1, 1, 9, 0, 0}));
    // UTC (1) and unspecified (0) kinds are taken as their ticks stand.
    EXPECT_EQ(unpack_date(int64_t(uint64_t(utc_ticks) | (uint64_t(1) << 62)), kSeoul), (LocalDateTime{2000, 1, 1, 0, 0, 0}));
    EXPECT_EQ(unpack_date(utc_ticks, kSeoul), (LocalDateTime{2000, 1, 1, 0, 0, 0}));
    // A mark that does not parse reads as 0, that is 0001-01-01.
    EXPECT_EQ(parse_packed_date("12ab"), 0);
    EXPECT_EQ(unpack_date(parse_packed_date(""), 0), (LocalDateTime{1, 1, 1, 0, 0, 0}));
    EXPECT_EQ(parse_packed_date("-8592549220854775808"), pack_local_date(utc_ticks));
}

TEST(DayCheck, NewLocalDayAcrossMidnightOnceADay) {
    DayWorld t;
    t.network_at({2026, 12, 24, 23, 59, 0});
    EXPECT_TRUE(xNetworkTime::isDateUpdated(t.c(), "attendance")) << "no mark yet";
    const std::string mark = t.secure.get_string("sysString_attendance");
    ASSERT_FALSE(mark.empty());
    EXPECT_EQ(mark[0], '-');
    EXPECT_EQ(unpack_date(parse_packed_date(mark), kSeoul), (LocalDateTime{2026, 12, 24, 23, 59, 0}));
    EXPECT_FALSE(xNetworkTime::isDateUpdated(t.c(), "attendance"));
    t.network_at({2026, 12, 25, 0, 1, 0});
    EXPECT_TRUE(xNetworkTime::isDateUpdated(t.c(), "attendance"));
    t.network_at({2026, 12, 25, 22, 0, 0});
    EXPECT_FALSE(xNetworkTime::isDateUpdated(t.c(), "attendance"));
    // Each feature and the dungeon's key without an id count apart.
    EXPECT_TRUE(xNetworkTime::isDateUpdated(t.c(), "DailyMisson"));
    EXPECT_TRUE(xNetworkTime::isDateUpdated(t.c()));
    EXPECT_FALSE(xNetworkTime::isDateUpdated(t.c()));
    EXPECT_TRUE(t.secure.has("sysString"));
    // A mark later than today (a zone change) gives no new day until the calendar passes it.
    t.secure.set_string("sysString_later", std::to_string(pack_local_date(kUnixEpochTicks + int64_t(1'900'000'000) * kTicksPerSecond)));
    EXPECT_FALSE(xNetworkTime::isDateUpdated(t.c(), "later"));
}

TEST(DayCheck, NoTimeOrATimeBefore2000AnswersFalseAndWritesNothing) {
    DayWorld t;
    t.no_network();
    EXPECT_FALSE(xNetworkTime::isDateUpdated(t.c(), "attendance"));
    EXPECT_FALSE(xNetworkTime::isDateUpdated_Pack30(t.c()));
    EXPECT_EQ(xNetworkTime::GetNetworkTime(t.c()), (LocalDateTime{1, 1, 1, 0, 0, 0}));
    t.platform.scripted.time.set(UtcTime{milliseconds(-2'208'988'800'000LL)});  // a reply of zeros: 1900
    EXPECT_FALSE(xNetworkTime::isDateUpdated(t.c()));
    EXPECT_FALSE(t.secure.has("sysString_attendance"));
    EXPECT_FALSE(t.secure.has("sysString"));
    EXPECT_FALSE(t.secure.has("Pack30"));
}

TEST(DayCheck, OldPlainMarkMovesIntoTheEncryptingStore) {
    DayWorld t;
    t.network_at({2026, 12, 24, 10, 0, 0});
    t.plain.set_string("sysString_attendance", std::to_string(pack_local_date(kUnixEpochTicks + int64_t(1'798'070'400) * kTicksPerSecond)));
    EXPECT_FALSE(xNetworkTime::isDateUpdated(t.c(), "attendance")) << "the moved mark is of today";
    EXPECT_FALSE(t.plain.has("sysString_attendance"));
    EXPECT_TRUE(t.secure.has("sysString_attendance"));
}

TEST(DayCheck, SevenDayPackageFirstOffersThenTheClaimWritesTheMark) {
    DayWorld t;
    t.network_at({2026, 12, 24, 10, 0, 0});
    EXPECT_TRUE(xNetworkTime::isDateUpdated(t.c(), "Pack7"));
    EXPECT_FALSE(t.secure.has("sysString_Pack7")) << "the offer writes nothing";
    EXPECT_TRUE(xNetworkTime::isDateUpdated(t.c(), "Pack7"));
    EXPECT_TRUE(t.secure.has("sysString_Pack7"));
    EXPECT_FALSE(xNetworkTime::isDateUpdated(t.c(), "Pack7"));
}

TEST(DayCheck, ThirtyDayPackageCountsDaysAndEndsOnTheThirtieth) {
    DayWorld t;
    t.ui->inPack30 = 1;
    const LocalDateTime start{2026, 12, 1, 20, 0, 0};
    t.secure.set_string("Pack30Start", std::to_string(pack_local_date(kUnixEpochTicks + (to_seconds(start) - kSeoul) * kTicksPerSecond)));
    t.network_at(start);
    EXPECT_TRUE(xNetworkTime::isDateUpdated_Pack30(t.c())) << "first check: no mark yet";
    for (const char* k : {"buy_Pack30", "Pack30Buy", "Pack30Once"}) t.secure.set_int(k, 1);

    t.network_at({2026, 12, 2, 8, 0, 0});
    EXPECT_TRUE(xNetworkTime::isDateUpdated_Pack30(t.c()));
    EXPECT_EQ(xNetworkTime::EndTime, days(1));
    EXPECT_EQ(t.secure.get_int("Pack30Once", -1), 0);

    t.network_at({2026, 12, 30, 8, 0, 0});
    EXPECT_TRUE(xNetworkTime::isDateUpdated_Pack30(t.c()));
    EXPECT_EQ(xNetworkTime::EndTime, days(29));
    xNetworkTime::EndTime = days(-1);
    EXPECT_FALSE(xNetworkTime::isDateUpdated_Pack30(t.c())) << "the same day again";
    EXPECT_EQ(xNetworkTime::EndTime, days(29)) << "but the days are refreshed";

    t.network_at({2026, 12, 31, 0, 30, 0});
    EXPECT_FALSE(xNetworkTime::isDateUpdated_Pack30(t.c()));
    EXPECT_EQ(t.ui->inPack30, 0);
    for (const char* k : {"buy_Pack30", "Pack30Buy", "Pack30Once"}) EXPECT_EQ(t.secure.get_int(k, -1), 0) << k;
    EXPECT_EQ(xNetworkTime::EndTime, days(0));
}

TEST(Cooldown, OneMinuteFromTheStoredStart) {
    DayWorld t;
    t.clock.set_local({2024, 5, 1, 12, 0, 0});
    Cs_Delay* d = Cs_Delay::Instance(t.world);
    ASSERT_NE(d, nullptr);
    d->BtnClick(4);
    EXPECT_FALSE(t.secure.get_string("Ad_Dungeon_Lv1").empty());
    t.clock.advance_seconds(59.5);
    EXPECT_EQ(Cs_Delay::isDelay(t.c(), "Ad_Dungeon_Lv1"), 1);
    t.clock.advance_seconds(0.5);
    EXPECT_EQ(Cs_Delay::isDelay(t.c(), "Ad_Dungeon_Lv1"), 0);
    EXPECT_EQ(Cs_Delay::isDelay(t.c(), "Ad_Shop"), 0) << "nothing stored";
    t.secure.set_string("Ad_Shop", "yesterday");
    EXPECT_EQ(Cs_Delay::isDelay(t.c(), "Ad_Shop"), 0) << "unreadable: no cooldown";
    // The clock set back past the start: the cooldown is over, not held until the
    // clock catches up.
    t.clock.advance_seconds(-65.5);
    EXPECT_EQ(Cs_Delay::isDelay(t.c(), "Ad_Dungeon_Lv1"), 0);
}

TEST(Cooldown, ResumedAtSceneStartWithItsBlockerAndLabel) {
    TestWorld t;
    t.secure.set_string("Ad_Dungeon_Lv2", "2024-05-01T11:59:35.000");  // 25 s before the clock
    Node* blocker = nullptr;
    Label* label = nullptr;
    t.start_game([&](UImanager&) {
        blocker = t.world.create("blocker5");
        label = t.world.create<Label>("timer5", blocker);
        Cs_Delay::Instance(t.world)->set_slot(5, blocker, label);
    });
    // The scene started during the two frames, 1/15 s later.
    EXPECT_TRUE(blocker->active());
    EXPECT_EQ(label->text(), "00:34");
    t.clock.advance_seconds(10);
    t.seconds(10);
    EXPECT_EQ(label->text(), "00:24");
    t.clock.advance_seconds(26);
    t.seconds(26);
    EXPECT_FALSE(blocker->active());
    // A fresh press shows 00:59 at once.
    Cs_Delay::Instance(t.world)->BtnClick(5);
    EXPECT_TRUE(blocker->active());
    EXPECT_EQ(label->text(), "00:59");
}

TEST(VisitBonus, StoreLinksPayFiftySamOnceADayEachGroup) {
    DayWorld t;
    UImanager& ui = *t.ui;
    const int sam = ui.iSamPoint;
    auto come_back = [&](int idx) {
        ui.check_idx = idx;
        ui.pause_flag = true;
        t.engine.app_pause();
        t.engine.app_focus();
    };
    t.no_network();
    come_back(1);
    EXPECT_EQ(ui.iSamPoint, sam) << "no time: nothing paid";
    EXPECT_EQ(ui.check_idx, 1) << "and the link is kept";
    t.network_at({2026, 12, 24, 10, 0, 0});
    come_back(1);
    EXPECT_EQ(ui.iSamPoint, sam + 50);
    EXPECT_EQ(ui.check_idx, -1);
    EXPECT_EQ(t.secure.get_int("iDiaPoint", -1), sam + 50) << "stored with the day mark";
    come_back(1);
    EXPECT_EQ(ui.iSamPoint, sam + 50) << "once a day for the group";
    EXPECT_EQ(ui.check_idx, 1);
    come_back(2);
    EXPECT_EQ(ui.iSamPoint, sam + 100) << "the second group counts its own day";
    t.network_at({2026, 12, 25, 0, 5, 0});
    come_back(1);
    EXPECT_EQ(ui.iSamPoint, sam + 150);
}

}  // namespace
}  // namespace tr::test

namespace tr::test {
namespace {

// The desktop's time client against two loopback servers, with a boot clock (counts
// sleep) and an awake clock (does not) moved by hand.
struct SleepyClocks {
    std::atomic<int64_t> boot_ms{1'000'000}, awake_ms{900'000};
};

TEST(DayCheck, TenHoursAsleepAcrossMidnightGiveTheNewDayWithoutARestart) {
    DayWorld t;
    // 2027-01-15 22:30 in Seoul.
    const int64_t before_ms = (to_seconds({2027, 1, 15, 22, 30, 0}) - kSeoul) * 1000;
    Responder a(before_ms / 1000), b(before_ms / 1000);
    SleepyClocks clocks;
    SntpOptions o;
    o.receive_timeout = milliseconds(300);
    o.boot_clock = [&] { return milliseconds(clocks.boot_ms.load()); };
    o.awake_clock = [&] { return milliseconds(clocks.awake_ms.load()); };
    TimeServer both;
    ASSERT_TRUE(parse_time_server(a.at() + "," + b.at(), both));
    SntpNetworkTime time(both, o);
    t.platform.use_network_time(&time);
    const auto settle = [&] {
        for (int i = 0; i < 400 && time.asking(); ++i) std::this_thread::sleep_for(milliseconds(5));
    };
    EXPECT_FALSE(xNetworkTime::isDateUpdated(t.c(), "attendance")) << "asked, not answered yet";
    EXPECT_EQ(xNetworkTime::state(t.c()), NetworkTimeState::Asking);
    settle();
    EXPECT_TRUE(xNetworkTime::isDateUpdated(t.c(), "attendance"));
    EXPECT_FALSE(xNetworkTime::isDateUpdated(t.c(), "attendance"));
    // The lid closes for ten hours: 08:30 the next morning when it opens. The servers
    // are silent at first (the network comes back later): the day is new all the same.
    a.play = Play::Silent;
    b.play = Play::Silent;
    clocks.boot_ms += 10 * 3'600'000LL;
    EXPECT_TRUE(xNetworkTime::isDateUpdated(t.c(), "attendance"));
    EXPECT_EQ(xNetworkTime::GetNetworkTime(t.c()), (LocalDateTime{2027, 1, 16, 8, 30, 0}));
    EXPECT_EQ(time.queries_sent(), 2) << "asked again after the sleep";
    settle();
    EXPECT_EQ(xNetworkTime::state(t.c()), NetworkTimeState::Known) << "a failed asking keeps the time it had";
    t.platform.use_network_time(nullptr);
}

}  // namespace
}  // namespace tr::test
