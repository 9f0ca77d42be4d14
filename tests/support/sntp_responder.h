#pragma once
// Loopback time servers for tests: a responder on 127.0.0.1 that answers each request as
// told (a good reply, or one of the replies a client must refuse, or silence), with
// junk datagrams before each reply when asked. Nothing leaves the machine.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include "platform/sntp_client.h"

namespace tr::test {

inline int bound_udp(uint16_t& port) {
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
inline SntpPacket good_reply(const uint8_t* req, uint32_t seconds, uint32_t fraction) {
    SntpPacket r{};
    r[0] = 0x24;  // leap 0, version 4, mode 4
    r[1] = 2;
    std::memcpy(r.data() + 24, req + 40, 8);
    for (int i = 0; i < 4; ++i) {
        r[size_t(40 + i)] = uint8_t(seconds >> (24 - 8 * i));
        r[size_t(44 + i)] = uint8_t(fraction >> (24 - 8 * i));
    }
    return r;
}

enum class Play { Good, WrongMode, Stratum0, Stratum16, Leap3, WrongOrigin, ZeroTransmit, Short, WrongPort, Silent };

inline constexpr uint32_t kNtp1970 = 2208988800u;
inline constexpr int64_t kAt = 1'800'000'000;  // 2027-01-15 08:00:00 UTC, the servers' usual time

// A loopback responder answering each request as told; counts the requests. `junk`
// unusable datagrams go out before each reply.
struct Responder {
    int fd = -1, other = -1;
    uint16_t port = 0, other_port = 0;
    std::atomic<Play> play{Play::Good};
    std::atomic<int> requests{0};
    std::atomic<bool> stop{false};
    std::atomic<uint32_t> seconds{uint32_t(kNtp1970 + kAt)};
    int junk = 0;
    std::thread thread;

    explicit Responder(int64_t unix_seconds = kAt, int junk_first = 0)
        : seconds(uint32_t(uint64_t(unix_seconds) + kNtp1970)), junk(junk_first) {
        fd = bound_udp(port);
        other = bound_udp(other_port);
        thread = std::thread([this] { run(); });
    }
    ~Responder() {
        stop = true;
        thread.join();
        ::close(fd);
        ::close(other);
    }
    std::string at() const { return "127.0.0.1:" + std::to_string(port); }
    void run() {
        while (!stop) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            uint8_t req[128];
            sockaddr_in from{};
            socklen_t len = sizeof from;
            const ssize_t n = ::recvfrom(fd, req, sizeof req, 0, reinterpret_cast<sockaddr*>(&from), &len);
            if (n < 48) continue;
            ++requests;
            SntpPacket r = good_reply(req, seconds, 0x80000000u);
            for (int i = 0; i < junk; ++i) {
                SntpPacket j = r;
                j[i % 2 ? 31 : 0] ^= uint8_t(1 + i % 7);  // a wrong origin or a wrong mode
                ::sendto(fd, j.data(), 20 + size_t(i % 29), 0, reinterpret_cast<sockaddr*>(&from), len);
            }
            size_t size = r.size();
            int via = fd;
            switch (play.load()) {
                case Play::Good: break;
                case Play::WrongMode: r[0] = 0x23; break;  // a client packet
                case Play::Stratum0: r[1] = 0; break;
                case Play::Stratum16: r[1] = 16; break;
                case Play::Leap3: r[0] = 0xE4; break;
                case Play::WrongOrigin: r[31] ^= 1; break;
                case Play::ZeroTransmit: std::memset(r.data() + 40, 0, 8); break;
                case Play::Short: size = 47; break;
                case Play::WrongPort: via = other; break;
                case Play::Silent: continue;
            }
            ::sendto(via, r.data(), size, 0, reinterpret_cast<sockaddr*>(&from), len);
        }
    }
};


}  // namespace tr::test
