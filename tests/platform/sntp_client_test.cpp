// The network-time client against servers on loopback: a real NTP server (chronyd,
// started by the test without touching the clock) and a responder of our own that
// plays each kind of reply the client must refuse.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <thread>

#include "platform/sntp_client.h"
#include "tests/support/sntp_responder.h"

#include <memory>
#include "temp_folder.h"

namespace tr::test {
namespace {

using namespace std::chrono;

TimeServer servers(std::initializer_list<const Responder*> rs) {
    TimeServer t;
    std::string text;
    for (const Responder* r : rs) text += (text.empty() ? "" : ",") + r->at();
    EXPECT_TRUE(parse_time_server(text, t)) << text;
    return t;
}

SntpOptions quick() {
    SntpOptions o;
    o.receive_timeout = milliseconds(300);
    return o;
}

int64_t unix_s(const std::optional<UtcTime>& t) { return duration_cast<seconds>(t->time_since_epoch()).count(); }

TEST(SntpReply, TransmitTimestampInMillisecondsAndTheRequestItAnswers) {
    const SntpPacket req = build_sntp_request(0x0102030405060708ull);
    EXPECT_EQ(req[0], 0x1B);
    for (size_t i = 1; i < 40; ++i) ASSERT_EQ(req[i], 0) << i;
    EXPECT_EQ(req[40], 0x01);
    EXPECT_EQ(req[47], 0x08);
    const SntpPacket r = good_reply(req.data(), 3'000'000'000u, 0x80000000u);
    EXPECT_EQ(parse_sntp_reply(r.data(), r.size(), 0x0102030405060708ull), 3'000'000'000'500ull);
    // 0xFFFFFFFF of a second is 999 ms after the shift.
    const SntpPacket r2 = good_reply(req.data(), 0x80000001u, 0xFFFFFFFFu);
    EXPECT_EQ(parse_sntp_reply(r2.data(), r2.size(), 0x0102030405060708ull), 0x80000001ull * 1000 + 999);
    // Past the wrap of February 2036 the seconds start again from 0: the next era.
    const SntpPacket r3 = good_reply(req.data(), 1000u, 0);
    EXPECT_EQ(parse_sntp_reply(r3.data(), r3.size(), 0x0102030405060708ull), ((1ull << 32) + 1000) * 1000);
    EXPECT_EQ(parse_sntp_reply(r.data(), r.size(), 0x0102030405060709ull), std::nullopt);
    EXPECT_EQ(parse_sntp_reply(nullptr, 0, 0), std::nullopt);
}

class SntpBadReply : public ::testing::TestWithParam<Play> {};

TEST_P(SntpBadReply, CountsAsNoTime) {
    Responder a, b;
    a.play = GetParam();
    b.play = GetParam();
    EXPECT_EQ(sntp_query(servers({&a, &b}), quick()), std::nullopt);
    EXPECT_GE(a.requests.load(), 1);
    EXPECT_GE(b.requests.load(), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, SntpBadReply,
                         ::testing::Values(Play::WrongMode, Play::Stratum0, Play::Stratum16, Play::Leap3,
                                           Play::WrongOrigin, Play::ZeroTransmit, Play::Short, Play::WrongPort,
                                           Play::Silent));

// What a set of servers says and the time the game takes from them (none: no time).
struct ServersCase {
    const char* name;
    std::vector<int64_t> says;  // each server's Unix seconds; INT64_MIN: silent
    int junk_first;
    std::optional<int64_t> last_good_at;  // a time known from before, Unix seconds
    std::optional<int64_t> takes;
};

class SntpServers : public ::testing::TestWithParam<ServersCase> {};

TEST_P(SntpServers, GiveTheRightTimeOrNoneNeverAWrongOne) {
    const ServersCase& c = GetParam();
    std::vector<std::unique_ptr<Responder>> rs;
    TimeServer t;
    std::string text;
    for (int64_t s : c.says) {
        rs.push_back(std::make_unique<Responder>(s == INT64_MIN ? kAt : s, c.junk_first));
        if (s == INT64_MIN) rs.back()->play = Play::Silent;
        text += (text.empty() ? "" : ",") + rs.back()->at();
    }
    ASSERT_TRUE(parse_time_server(text, t));
    SntpOptions o = quick();
    o.boot_clock = [] { return milliseconds(5'000); };
    std::optional<int64_t> last;
    if (c.last_good_at) last = *c.last_good_at * 1000 - 5'000;
    const auto before = steady_clock::now();
    auto got = sntp_query(t, o, last);
    EXPECT_LT(steady_clock::now() - before, milliseconds(1500)) << "bounded by the time-out";
    if (!c.takes) {
        EXPECT_EQ(got, std::nullopt) << unix_s(got);
        return;
    }
    ASSERT_TRUE(got);
    EXPECT_NEAR(double(unix_s(got)), double(*c.takes), 1.0);
}

constexpr int64_t kSilent = INT64_MIN;
constexpr int64_t kDay = 86'400;
constexpr int64_t k2037 = 2'130'000'000;  // 2037-06-30, past the 2036 wrap

INSTANTIATE_TEST_SUITE_P(
    Table, SntpServers,
    ::testing::Values(
        ServersCase{"silent", {kSilent, kSilent}, 0, std::nullopt, std::nullopt},
        ServersCase{"one_silent_one_good", {kSilent, kAt}, 0, std::nullopt, std::nullopt},
        ServersCase{"two_agree", {kAt, kAt}, 0, std::nullopt, kAt},
        ServersCase{"junk_first", {kAt, kAt}, 200, std::nullopt, kAt},
        ServersCase{"one_far_in_the_future", {kAt, kAt + 3650 * kDay}, 0, std::nullopt, std::nullopt},
        ServersCase{"far_future_outvoted", {kAt + 3650 * kDay, kAt, kAt}, 0, std::nullopt, kAt},
        ServersCase{"two_disagree", {kAt, kAt - kDay}, 0, std::nullopt, std::nullopt},
        ServersCase{"year_2001_alone", {978'307'200, kSilent}, 0, std::nullopt, std::nullopt},
        ServersCase{"past_2036", {k2037, k2037}, 0, std::nullopt, k2037},
        ServersCase{"one_agrees_with_the_last_good", {kAt}, 0, kAt, kAt},
        ServersCase{"one_against_the_last_good", {kAt + kDay}, 0, kAt, std::nullopt}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(SntpQuery, AnUnknownHostGivesNone) {
    Responder r;
    TimeServer t;
    ASSERT_TRUE(parse_time_server("no-such-host.invalid," + r.at(), t));
    EXPECT_EQ(sntp_query(t, quick()), std::nullopt);
}

// The boot clock counts sleep, the awake clock does not; tests move them by hand.
struct ManualClocks {
    std::atomic<int64_t> boot_ms{1'000'000}, awake_ms{900'000};
    void run(milliseconds d) {
        boot_ms += d.count();
        awake_ms += d.count();
    }
    void sleep(milliseconds d) { boot_ms += d.count(); }
    SntpOptions options() {
        SntpOptions o = quick();
        o.boot_clock = [this] { return milliseconds(boot_ms.load()); };
        o.awake_clock = [this] { return milliseconds(awake_ms.load()); };
        return o;
    }
};

// Waits (for real) until the worker has finished its asking.
void settle(SntpNetworkTime& t) {
    for (int i = 0; i < 800 && t.asking(); ++i) std::this_thread::sleep_for(milliseconds(5));
}

TEST(SntpNetworkTime, AsksOffTheCallersThreadAndThenAnswersFromTheBootClock) {
    Responder a, b;
    ManualClocks clocks;
    SntpOptions o = clocks.options();
    o.receive_timeout = milliseconds(1500);
    SntpNetworkTime time(servers({&a, &b}), o);
    a.play = Play::Silent;
    b.play = Play::Silent;
    const auto before = steady_clock::now();
    EXPECT_EQ(time.query(), std::nullopt);
    EXPECT_EQ(time.state(), NetworkTimeState::Asking);
    EXPECT_LT(steady_clock::now() - before, milliseconds(500)) << "the caller never waits for the servers";
    settle(time);
    EXPECT_EQ(time.state(), NetworkTimeState::Unavailable);
    // A failed asking is not repeated for a minute; then it is, and the answer stays.
    clocks.run(seconds(59));
    EXPECT_EQ(time.query(), std::nullopt);
    EXPECT_EQ(time.queries_sent(), 1);
    a.play = Play::Good;
    b.play = Play::Good;
    clocks.run(seconds(2));
    EXPECT_EQ(time.query(), std::nullopt);
    settle(time);
    auto first = time.query();
    ASSERT_TRUE(first);
    EXPECT_EQ(unix_s(first), kAt);
    EXPECT_EQ(time.queries_sent(), 2);
    const int asked = a.requests.load();
    clocks.run(minutes(90));
    auto later = time.query();
    ASSERT_TRUE(later);
    EXPECT_EQ(*later - *first, minutes(90));
    EXPECT_EQ(a.requests.load(), asked) << "nothing more is asked within a few hours";
    // Switched off, or without a host: no time and nothing sent.
    time.set_server({"", 123, true, {}});
    EXPECT_EQ(time.query(), std::nullopt);
    EXPECT_EQ(time.state(), NetworkTimeState::Unavailable);
    time.set_server({"", 123, false, {}});
    EXPECT_EQ(time.query(), std::nullopt);
    EXPECT_EQ(a.requests.load(), asked);
}

TEST(SntpNetworkTime, AsksAgainAfterSleepAndEveryFewHours) {
    Responder a, b;
    ManualClocks clocks;
    SntpNetworkTime time(servers({&a, &b}), clocks.options());
    time.query();
    settle(time);
    ASSERT_TRUE(time.query());
    EXPECT_EQ(time.queries_sent(), 1);
    // Ten hours asleep: the time the game sees has moved on by them at once, and the
    // servers are asked again.
    clocks.sleep(hours(10));
    a.seconds = b.seconds = uint32_t(kNtp1970 + kAt + 10 * 3600);
    auto woken = time.query();
    ASSERT_TRUE(woken);
    EXPECT_EQ(unix_s(woken), kAt + 10 * 3600);
    EXPECT_EQ(time.queries_sent(), 2);
    settle(time);
    EXPECT_EQ(time.state(), NetworkTimeState::Known);
    // Four hours awake: asked again.
    clocks.run(hours(4));
    a.seconds = b.seconds = uint32_t(kNtp1970 + kAt + 14 * 3600);
    time.query();
    EXPECT_EQ(time.queries_sent(), 3);
    settle(time);
    EXPECT_EQ(unix_s(time.query()), kAt + 14 * 3600);
}

TEST(SntpNetworkTime, GivesUpAtOnceWhenClosedMidAsking) {
    Responder a, b;
    a.play = Play::Silent;
    b.play = Play::Silent;
    SntpOptions o;  // the full 4 s time-out
    auto time = std::make_unique<SntpNetworkTime>(servers({&a, &b}), o);
    time->query();
    std::this_thread::sleep_for(milliseconds(50));
    const auto before = steady_clock::now();
    time.reset();
    EXPECT_LT(steady_clock::now() - before, milliseconds(500));
}

// chronyd serving on 127.0.0.1 at a free port, without touching the clock.
struct Chrony {
    TempFolder dir;
    pid_t pid = -1;
    uint16_t port = 0;
    std::string why;

    Chrony() {
        if (::access("/usr/sbin/chronyd", X_OK) != 0) {
            why = "chronyd is not installed (scripts/setup installs the chrony package)";
            return;
        }
        // The socket only finds a free port and must be closed before chronyd binds the same one.
        int fd = bound_udp(port);
        ::close(fd);
        // The stream is a temporary, so the file is written and closed before the fork. `local
        // stratum 10` lets chronyd serve its own clock with no upstream source.
        std::ofstream(dir.at("chrony.conf")) << "port " << port << "\nbindaddress 127.0.0.1\nallow 127.0.0.1\n"
                                             << "local stratum 10\ncmdport 0\npidfile " << dir.at("chronyd.pid")
                                             << "\ndriftfile " << dir.at("drift") << "\n";
        pid = ::fork();
        if (pid == 0) {
            // This is the child. With -d chronyd stays in the foreground, so `pid` is the server
            // itself and can be killed and waited for. execl returns only on failure, and _exit
            // then leaves without running the exit handlers inherited from the parent.
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            const std::string conf = dir.at("chrony.conf");
            ::execl("/usr/sbin/chronyd", "chronyd", "-x", "-d", "-f", conf.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~Chrony() {
        // Skipped when nothing was started or when running() has already reaped the child. The
        // folder is removed after this body, when the server has ended.
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            int st = 0;
            ::waitpid(pid, &st, 0);
        }
    }
    // Whether the server runs; chronyd stops at once when it cannot start as this user.
    bool running() {
        if (pid <= 0) return false;
        int st = 0;
        // With WNOHANG the call gives 0 while the child runs and its pid once it has ended. That
        // reaps it, so `pid` is cleared to keep the destructor from signalling a number that may
        // by then belong to another process.
        if (::waitpid(pid, &st, WNOHANG) == pid) {
            pid = -1;
            why = "chronyd could not start as the current user (exit " + std::to_string(WEXITSTATUS(st)) + ")";
            return false;
        }
        return true;
    }
};

TEST(SntpChrony, TwoRealServersOnLoopbackGiveTheSystemTime) {
    Chrony c, d;
    TimeServer both;
    ASSERT_TRUE(parse_time_server("127.0.0.1:" + std::to_string(c.port) + ",localhost:" + std::to_string(d.port), both));
    std::optional<UtcTime> t;
    // The servers need a moment to open their ports.
    for (int i = 0; i < 50 && !t; ++i) {
        if (!c.running() || !d.running()) break;
        t = sntp_query(both, quick());
        if (!t) std::this_thread::sleep_for(milliseconds(100));
    }
    if (!t && (!c.running() || !d.running())) GTEST_SKIP() << c.why << d.why;
    ASSERT_TRUE(t) << "chronyd on ports " << c.port << " and " << d.port << " did not answer";
    const auto now = time_point_cast<milliseconds>(system_clock::now());
    EXPECT_LT(std::chrono::abs(*t - now), milliseconds(1000));
    // Through the network time of the desktop, the host names resolved by the system.
    SntpNetworkTime time(both, quick());
    time.query();
    settle(time);
    auto via_name = time.query();
    ASSERT_TRUE(via_name);
    EXPECT_LT(std::chrono::abs(*via_name - time_point_cast<milliseconds>(system_clock::now())), milliseconds(1000));
}

}  // namespace
}  // namespace tr::test
