#pragma once
// The desktop network time: a simple-network-time client over UDP. One 48-byte client
// request (mode 3, version 3) carries a random transmit timestamp; a reply counts only
// when it is a server reply (mode 4) of stratum 1-15 without the alarm leap indicator,
// echoes that timestamp as its origin, has a non-zero transmit timestamp, is at least
// 48 bytes long and comes from the address and port asked. The host is tried over IPv6
// first, then over IPv4, each with a receive time-out (4000 ms by default).
//
// SntpNetworkTime asks once: a good answer becomes an offset to the monotonic clock that
// answers every later query of the run at once, and a failed one is not repeated for
// 60 s (queries in between get no time at once), so a frame never waits twice.
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/network_time.h"

namespace tr {

inline constexpr size_t kSntpPacketSize = 48;
using SntpPacket = std::array<uint8_t, kSntpPacketSize>;

// The request: 0x1B in byte 0 (leap 0, version 3, mode 3) and `transmit` big-endian in
// bytes 40-47; zero elsewhere.
SntpPacket build_sntp_request(uint64_t transmit);

// Milliseconds since 1900-01-01 00:00 UTC of a reply's transmit timestamp (integer part
// x 1000 + (fraction x 1000) >> 32, unsigned 64-bit), or nothing when the reply is not
// one to trust for the request that carried `sent_transmit`.
std::optional<uint64_t> parse_sntp_reply(const uint8_t* data, size_t size, uint64_t sent_transmit);

// 1900-01-01 in the Unix epoch's milliseconds.
inline constexpr int64_t kNtpEpochOffsetMs = 2'208'988'800'000LL;

struct SntpOptions {
    std::chrono::milliseconds receive_timeout{4000};
    std::chrono::seconds retry_after{60};
    // The monotonic clock the offset is kept against (tests move it by hand).
    std::function<std::chrono::steady_clock::time_point()> monotonic = [] { return std::chrono::steady_clock::now(); };
    // The random transmit timestamps of the requests.
    std::function<uint64_t()> nonce;  // empty: from the system's random source
};

// One query of `host`:`port` (IPv6, then IPv4), blocking for at most the name resolution
// plus the time-out of each attempt. Failures are written to the debug log.
std::optional<UtcTime> sntp_query(const std::string& host, uint16_t port, const SntpOptions& options);

class SntpNetworkTime final : public NetworkTime {
public:
    explicit SntpNetworkTime(TimeServer server, SntpOptions options = {});
    std::optional<UtcTime> query() override;
    void set_server(TimeServer server) override;  // forgets the offset and the failure
    const TimeServer& server() const override { return server_; }
    int queries_sent() const { return queries_; }  // real queries made so far

private:
    TimeServer server_;
    SntpOptions options_;
    std::optional<std::chrono::milliseconds> offset_;  // UTC minus the monotonic clock
    std::optional<std::chrono::steady_clock::time_point> failed_at_;
    int queries_ = 0;
};

}  // namespace tr
