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
#include "temp_folder.h"

namespace tr::test {
namespace {

using namespace std::chrono;

// Binding to port 0 lets the kernel pick a free port, which getsockname then reads back into
// `port`. On a failed bind the result is -1 and `port` keeps its old value.
int bound_udp(uint16_t& port) {
    int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return -1;
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    return fd;
}

// A good reply to `req`: server mode, stratum 2, the request's timestamp as origin.
SntpPacket good_reply(const uint8_t* req, uint32_t seconds, uint32_t fraction) {
    SntpPacket r{};
    r[0] = 0x24;  // leap 0, version 4, mode 4
    r[1] = 2;
    // Bytes 40 to 47 of the request are its transmit timestamp, and the reply returns them as
    // origin in bytes 24 to 31. The client matches a reply to its request by them.
    std::memcpy(r.data() + 24, req + 40, 8);
    for (int i = 0; i < 4; ++i) {
        r[size_t(40 + i)] = uint8_t(seconds >> (24 - 8 * i));
        r[size_t(44 + i)] = uint8_t(fraction >> (24 - 8 * i));
    }
    return r;
}

enum class Play { Good, WrongMode, Stratum0, Stratum16, Leap3, WrongOrigin, ZeroTransmit, Short, WrongPort, Silent };

// A loopback responder answering each request as told; counts the requests.
struct Responder {
    int fd = -1, other = -1;
    uint16_t port = 0, other_port = 0;
    std::atomic<Play> play{Play::Good};
    std::atomic<int> requests{0};
    std::atomic<bool> stop{false};
    std::thread thread;
    // NTP counts from 1900, hence the added offset to 1970. The sum, 4,008,988,800, still fits in
    // 32 bits.
    uint32_t seconds = uint32_t(2208988800u + 1'800'000'000u);  // 2027-01-15 08:00:00 UTC

    Responder() {
        fd = bound_udp(port);
        other = bound_udp(other_port);
        thread = std::thread([this] { run(); });
    }
    ~Responder() {
        // The poll timeout of 20 ms lets run() see the flag even when no request comes. The
        // sockets are closed only after the join, so the thread never uses a closed descriptor.
        stop = true;
        thread.join();
        ::close(fd);
        ::close(other);
    }
    void run() {
        while (!stop) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            uint8_t req[128];
            sockaddr_in from{};
            socklen_t len = sizeof from;
            const ssize_t n = ::recvfrom(fd, req, sizeof req, 0, reinterpret_cast<sockaddr*>(&from), &len);
            if (n < 48) continue;
            // Counted before the play is chosen, so a request that gets no answer counts too; the
            // tests with a silent server rely on it.
            ++requests;
            SntpPacket r = good_reply(req, seconds, 0x80000000u);
            size_t size = r.size();
            int via = fd;
            // Each bad play spoils one thing in an exchange that is otherwise good. 0x23 is mode 3
            // in place of 4, 0xE4 sets both leap bits, and byte 31 is the last of the origin, so
            // that timestamp differs in its lowest bit. Short is one byte below the 48 of a full
            // packet.
            switch (play.load()) {
                case Play::Good: break;
                case Play::WrongMode: r[0] = 0x23; break;  // a client packet
                case Play::Stratum0: r[1] = 0; break;
                case Play::Stratum16: r[1] = 16; break;
                case Play::Leap3: r[0] = 0xE4; break;
                case Play::WrongOrigin: r[31] ^= 1; break;
                case Play::ZeroTransmit: std::memset(r.data() + 40, 0, 8); break;
                case Play::Short: size = 47; break;
                // The bytes are right but come from another source port than the one asked.
                case Play::WrongPort: via = other; break;
                case Play::Silent: continue;
            }
            ::sendto(via, r.data(), size, 0, reinterpret_cast<sockaddr*>(&from), len);
        }
    }
};

SntpOptions quick() {
    SntpOptions o;
    o.receive_timeout = milliseconds(300);
    return o;
}

TEST(SntpReply, TransmitTimestampInMillisecondsAndTheRequestItAnswers) {
    const SntpPacket req = build_sntp_request(0x0102030405060708ull);
    EXPECT_EQ(req[0], 0x1B);
    for (size_t i = 1; i < 40; ++i) ASSERT_EQ(req[i], 0) << i;
    EXPECT_EQ(req[40], 0x01);
    EXPECT_EQ(req[47], 0x08);
    const SntpPacket r = good_reply(req.data(), 3'000'000'000u, 0x80000000u);
    // The result still counts from 1900: 3,000,000,000 s times 1000, and the half second of
    // 0x80000000 adds 500.
    EXPECT_EQ(parse_sntp_reply(r.data(), r.size(), 0x0102030405060708ull), 3'000'000'000'500ull);
    // 0xFFFFFFFF of a second is 999 ms after the shift.
    const SntpPacket r2 = good_reply(req.data(), 1, 0xFFFFFFFFu);
    EXPECT_EQ(parse_sntp_reply(r2.data(), r2.size(), 0x0102030405060708ull), 1999ull);
    EXPECT_EQ(parse_sntp_reply(r.data(), r.size(), 0x0102030405060709ull), std::nullopt);
    EXPECT_EQ(parse_sntp_reply(nullptr, 0, 0), std::nullopt);
}

class SntpBadReply : public ::testing::TestWithParam<Play> {};

TEST_P(SntpBadReply, CountsAsNoTime) {
    Responder r;
    r.play = GetParam();
    EXPECT_EQ(sntp_query("127.0.0.1", r.port, quick()), std::nullopt);
    // Shows that the request arrived, so the missing time comes from a refused reply or from
    // silence, and not from a query never sent.
    EXPECT_GE(r.requests.load(), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, SntpBadReply,
                         ::testing::Values(Play::WrongMode, Play::Stratum0, Play::Stratum16, Play::Leap3,
                                           Play::WrongOrigin, Play::ZeroTransmit, Play::Short, Play::WrongPort,
                                           Play::Silent));

TEST(SntpQuery, GoodReplyGivesItsTimeAndAnUnknownHostNone) {
    Responder r;
    auto t = sntp_query("127.0.0.1", r.port, quick());
    ASSERT_TRUE(t);
    EXPECT_EQ(t->time_since_epoch().count(), 1'800'000'000'500LL);
    EXPECT_EQ(sntp_query("no-such-host.invalid", r.port, quick()), std::nullopt);
}

// Time moves only when a test adds to `now`, so passing a minute costs no real waiting.
struct ManualClock {
    steady_clock::time_point now{seconds(1000)};
};

TEST(SntpNetworkTime, OneGoodQueryAnswersTheRestOfTheRunFromTheMonotonicClock) {
    Responder r;
    ManualClock mono;
    SntpOptions o = quick();
    o.monotonic = [&] { return mono.now; };
    SntpNetworkTime time({"127.0.0.1", r.port, false}, o);
    auto first = time.query();
    ASSERT_TRUE(first);
    r.play = Play::Silent;  // the server goes away: nothing more is asked
    mono.now += seconds(90);
    auto later = time.query();
    ASSERT_TRUE(later);
    EXPECT_EQ(*later - *first, seconds(90));
    EXPECT_EQ(r.requests.load(), 1);
    EXPECT_EQ(time.queries_sent(), 1);
}

TEST(SntpNetworkTime, FailedQueryIsNotRepeatedForAMinute) {
    Responder r;
    r.play = Play::Silent;
    ManualClock mono;
    SntpOptions o = quick();
    o.monotonic = [&] { return mono.now; };
    SntpNetworkTime time({"127.0.0.1", r.port, false}, o);
    EXPECT_EQ(time.query(), std::nullopt);
    // 59 s is inside the minute, and the 2 s added later make 61, past it.
    mono.now += seconds(59);
    const auto before = steady_clock::now();
    EXPECT_EQ(time.query(), std::nullopt);
    // A real query to the silent server would use up the 300 ms timeout, so an answer in under 100
    // ms means that none was made.
    EXPECT_LT(steady_clock::now() - before, milliseconds(100)) << "no time at once, without a wait";
    EXPECT_EQ(time.queries_sent(), 1);
    r.play = Play::Good;
    mono.now += seconds(2);
    EXPECT_TRUE(time.query());
    EXPECT_EQ(time.queries_sent(), 2);
    // Switched off, or without a host: no time and nothing sent.
    time.set_server({"", 123, true});
    EXPECT_EQ(time.query(), std::nullopt);
    time.set_server({"", 123, false});
    EXPECT_EQ(time.query(), std::nullopt);
    EXPECT_EQ(r.requests.load(), 2);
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

TEST(SntpChrony, RealServerOnLoopbackGivesTheSystemTime) {
    Chrony c;
    std::optional<UtcTime> t;
    // The server needs a moment to open its port.
    for (int i = 0; i < 50 && !t; ++i) {
        if (!c.running()) break;
        t = sntp_query("127.0.0.1", c.port, quick());
        if (!t) std::this_thread::sleep_for(milliseconds(100));
    }
    // A server that could not start skips the test; one that runs without answering fails it
    // below.
    if (!t && !c.running()) GTEST_SKIP() << c.why;
    ASSERT_TRUE(t) << "chronyd on port " << c.port << " did not answer";
    const auto now = time_point_cast<milliseconds>(system_clock::now());
    EXPECT_LT(std::chrono::abs(*t - now), milliseconds(1000));
    // Through the network time of the desktop, with the host as a setting gives it.
    SntpNetworkTime time({"localhost", c.port, false}, quick());
    auto via_name = time.query();
    ASSERT_TRUE(via_name) << "IPv6 first (::1 is not served), then IPv4";
    EXPECT_LT(std::chrono::abs(*via_name - time_point_cast<milliseconds>(system_clock::now())), milliseconds(1000));
}

}  // namespace
}  // namespace tr::test
