#pragma once
// The desktop network time: a simple-network-time client over UDP.
//
// One asking sends a 48-byte client request (mode 3, version 3, a random transmit
// timestamp) to each of up to four addresses of the time server's name (IPv6 and IPv4
// alternating, IPv6 first), then reads every datagram that arrives until the time-out.
// A datagram counts only when it is a server reply (mode 4) of stratum 1-15 without the
// alarm leap indicator, echoes its request's timestamp as origin, has a non-zero
// transmit timestamp and is at least 48 bytes long; anything else is skipped and the
// reading goes on. The time is taken only when two answers from different addresses
// agree within a second, or one answer agrees with the last good time: one bad server
// cannot move the day.
//
// SntpNetworkTime asks on a worker thread, so no frame ever waits. A good asking becomes
// an offset to a clock that keeps counting while the computer sleeps (CLOCK_BOOTTIME),
// which answers every query at once. It asks again every few hours and after the
// computer wakes from sleep (the boot clock ran ahead of the awake clock); an asking
// that got no time is repeated a minute later, not on every frame.
#include <sys/socket.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/network_time.h"

namespace tr {

inline constexpr size_t kSntpPacketSize = 48;
using SntpPacket = std::array<uint8_t, kSntpPacketSize>;

// The request: 0x1B in byte 0 (leap 0, version 3, mode 3) and `transmit` big-endian in
// bytes 40-47; zero elsewhere.
SntpPacket build_sntp_request(uint64_t transmit);

// Milliseconds since 1900-01-01 00:00 UTC of a reply's transmit timestamp (integer part
// x 1000 + (fraction x 1000) >> 32, unsigned 64-bit), or nothing when the reply is not
// one to trust for the request that carried `sent_transmit`. The 32-bit seconds wrap in
// February 2036: seconds with the top bit clear are read in the next era (2036-2104).
std::optional<uint64_t> parse_sntp_reply(const uint8_t* data, size_t size, uint64_t sent_transmit);

// 1900-01-01 in the Unix epoch's milliseconds.
inline constexpr int64_t kNtpEpochOffsetMs = 2'208'988'800'000LL;

// One address of the time server.
struct SntpPeer {
    sockaddr_storage address{};
    socklen_t length = 0;
    std::string text;  // "[2001:db8::1]:123", "192.0.2.1:123"
};
SntpPeer sntp_peer(const std::string& ip, uint16_t port);  // a numeric address (tests)

// One server's answer: its UTC time minus the boot clock when the reply came, in ms.
struct SntpAnswer {
    size_t peer = 0;
    int64_t offset_ms = 0;
};

// The offset the answers agree on: one within `within` of `last_good`, or else the
// middle of the first two answers of different addresses within `within` of each other.
std::optional<int64_t> agreed_offset(const std::vector<SntpAnswer>& answers, std::optional<int64_t> last_good,
                                     std::chrono::milliseconds within);

struct SntpOptions {
    std::chrono::milliseconds receive_timeout{4000};       // the whole reading of one asking
    std::chrono::seconds retry_after{60};                  // after an asking without time
    std::chrono::seconds refresh_after{std::chrono::hours(4)};
    std::chrono::milliseconds agree_within{1000};
    std::chrono::milliseconds wake_gap{5000};              // more sleep than this asks again
    size_t max_peers = 4;
    // The clock that counts sleep and the one that stops in it (tests move them by hand;
    // empty: CLOCK_BOOTTIME and CLOCK_MONOTONIC). Read on the worker thread too.
    std::function<std::chrono::milliseconds()> boot_clock;
    std::function<std::chrono::milliseconds()> awake_clock;
    // The random transmit timestamps of the requests (empty: the system's random source).
    std::function<uint64_t()> nonce;
    // The addresses of a host (empty: the system's resolver).
    std::function<std::vector<SntpPeer>(const std::string& host, uint16_t port)> resolve;
};

// The result of one asking, with what happened, for the debug log.
struct SntpResult {
    std::optional<int64_t> offset_ms;  // UTC minus the boot clock
    std::vector<std::string> log;
};

// One blocking asking of the server's addresses (at most the name resolution plus the
// time-out); `stop_fd` (readable: give up) may be -1.
SntpResult sntp_ask(const TimeServer& server, const SntpOptions& options, std::optional<int64_t> last_good,
                    int stop_fd = -1);
// The same as a UTC time; what happened goes to the debug log (main thread only).
std::optional<UtcTime> sntp_query(const TimeServer& server, const SntpOptions& options,
                                  std::optional<int64_t> last_good = std::nullopt);

class SntpNetworkTime final : public NetworkTime {
public:
    explicit SntpNetworkTime(TimeServer server, SntpOptions options = {});
    ~SntpNetworkTime() override;
    SntpNetworkTime(const SntpNetworkTime&) = delete;
    SntpNetworkTime& operator=(const SntpNetworkTime&) = delete;

    std::optional<UtcTime> query() override;
    NetworkTimeState state() const override;
    void set_server(TimeServer server) override;  // forgets the offset and the failure
    const TimeServer& server() const override { return server_; }
    int queries_sent() const { return queries_; }  // askings started so far
    bool asking() const;  // an asking is under way (also while a known time answers)

private:
    std::chrono::milliseconds boot_now() const;
    std::chrono::milliseconds awake_now() const;
    void collect() const;  // takes a finished asking's result (main thread)
    void stop_worker();

    TimeServer server_;
    SntpOptions options_;
    int stop_fd_ = -1;  // an eventfd that wakes the worker to give up
    std::thread worker_;
    mutable std::mutex mutex_;
    mutable bool busy_ = false;
    mutable std::optional<SntpResult> finished_;  // under mutex_
    // Main thread only.
    mutable std::optional<int64_t> offset_;  // UTC minus the boot clock
    mutable std::optional<std::chrono::milliseconds> good_at_, failed_at_;  // boot clock
    std::optional<std::chrono::milliseconds> slept_;  // boot minus awake clock at the last look
    bool wake_due_ = false;
    int queries_ = 0;
};

}  // namespace tr
