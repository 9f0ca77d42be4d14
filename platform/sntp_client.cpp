/*
 * Gets UTC from a time server with a UDP exchange and carries it forward on the monotonic clock.
 * SntpNetworkTime::query answers from its stored offset when it has one; otherwise it calls
 * sntp_query, which runs attempt for one address family and then the other until a time is found.
 * attempt sends the packet from build_sntp_request and hands the reply to parse_sntp_reply with
 * the same nonce, which ties reply to request. The exchange blocks the calling thread, and the
 * offset and failure time are kept without a lock, so calls on one object must not overlap.
 */
#include "platform/sntp_client.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "engine/util/log.h"

namespace tr {

namespace {

uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]); }
uint64_t be64(const uint8_t* p) { return uint64_t(be32(p)) << 32 | be32(p + 4); }

uint64_t system_nonce() {
    std::random_device rd;
    uint64_t v = 0;
    // Never zero: a zero origin would match a reply that echoes nothing.
    while (v == 0) v = uint64_t(rd()) << 32 | rd();
    return v;
}

// Closes the socket on every way out.
struct Socket {
    int fd = -1;
    ~Socket() {
        if (fd >= 0) ::close(fd);
    }
};

// Compares family, port and address, the last two still in network byte order. Whatever is not
// AF_INET is read as IPv6, so callers must pass only these two families.
bool same_peer(const sockaddr_storage& a, const sockaddr* b) {
    if (a.ss_family != b->sa_family) return false;
    if (a.ss_family == AF_INET) {
        auto* x = reinterpret_cast<const sockaddr_in*>(&a);
        auto* y = reinterpret_cast<const sockaddr_in*>(b);
        return x->sin_port == y->sin_port && x->sin_addr.s_addr == y->sin_addr.s_addr;
    }
    auto* x = reinterpret_cast<const sockaddr_in6*>(&a);
    auto* y = reinterpret_cast<const sockaddr_in6*>(b);
    return x->sin6_port == y->sin6_port && std::memcmp(&x->sin6_addr, &y->sin6_addr, sizeof x->sin6_addr) == 0;
}

// One attempt over one address family; the reason of a failure goes to `why`.
std::optional<uint64_t> attempt(int family, const std::string& host, uint16_t port, const SntpOptions& o,
                                std::string& why) {
    addrinfo hints{};
    hints.ai_family = family;
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_protocol = IPPROTO_UDP;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (int rc = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found); rc != 0 || !found) {
        why = std::string("name resolution: ") + ::gai_strerror(rc);
        return std::nullopt;
    }
    // The first address of the answer.
    sockaddr_storage peer{};
    // Copied out because freeaddrinfo releases the list that holds the address.
    std::memcpy(&peer, found->ai_addr, found->ai_addrlen);
    const socklen_t peer_len = found->ai_addrlen;
    ::freeaddrinfo(found);

    Socket s;
    s.fd = ::socket(family, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
    if (s.fd < 0) {
        why = std::string("socket: ") + std::strerror(errno);
        return std::nullopt;
    }
    const auto ms = o.receive_timeout.count();
    // Splits the milliseconds, so 2500 becomes 2 s and 500000 microseconds. The time-out must be
    // above zero, as a zero timeval means waiting without limit.
    timeval tv{time_t(ms / 1000), suseconds_t((ms % 1000) * 1000)};
    ::setsockopt(s.fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    // A connected socket only takes datagrams from the address and port asked.
    if (::connect(s.fd, reinterpret_cast<const sockaddr*>(&peer), peer_len) != 0) {
        why = std::string("connect: ") + std::strerror(errno);
        return std::nullopt;
    }
    const uint64_t nonce = o.nonce ? o.nonce() : system_nonce();
    const SntpPacket request = build_sntp_request(nonce);
    if (::send(s.fd, request.data(), request.size(), 0) != ssize_t(request.size())) {
        why = std::string("send: ") + std::strerror(errno);
        return std::nullopt;
    }
    uint8_t reply[512];
    sockaddr_storage from{};
    socklen_t from_len = sizeof from;
    const ssize_t n = ::recvfrom(s.fd, reply, sizeof reply, 0, reinterpret_cast<sockaddr*>(&from), &from_len);
    if (n < 0) {
        why = errno == EAGAIN || errno == EWOULDBLOCK ? "no reply within the time-out"
                                                      : std::string("receive: ") + std::strerror(errno);
        return std::nullopt;
    }
    if (!same_peer(from, reinterpret_cast<const sockaddr*>(&peer))) {
        why = "a reply from another address";
        return std::nullopt;
    }
    auto ms1900 = parse_sntp_reply(reply, size_t(n), nonce);
    if (!ms1900) why = "an unusable reply";
    return ms1900;
}

}  // namespace

SntpPacket build_sntp_request(uint64_t transmit) {
    SntpPacket p{};
    p[0] = 0x1B;
    // The highest byte goes first: i = 0 shifts by 56 into byte 40, i = 7 shifts by 0 into byte
    // 47. parse_sntp_reply reads the echo in the same byte order.
    for (int i = 0; i < 8; ++i) p[size_t(40 + i)] = uint8_t(transmit >> (56 - 8 * i));
    return p;
}

std::optional<uint64_t> parse_sntp_reply(const uint8_t* data, size_t size, uint64_t sent_transmit) {
    if (!data || size < kSntpPacketSize) return std::nullopt;
    // Leap is the top two bits and mode the low three: 0x1C gives leap 0 and mode 4 and passes,
    // while 0xDC gives leap 3 and is refused.
    const int leap = data[0] >> 6;
    const int mode = data[0] & 7;
    const int stratum = data[1];
    if (mode != 4 || leap == 3 || stratum < 1 || stratum > 15) return std::nullopt;
    if (be64(data + 24) != sent_transmit) return std::nullopt;  // the origin echoes our request
    const uint64_t seconds = be32(data + 40);
    const uint64_t fraction = be32(data + 44);
    if (seconds == 0 && fraction == 0) return std::nullopt;
    // Multiplying before the shift keeps the fraction: 0x80000000 x 1000 >> 32 is 500. Both values
    // are held in 64 bits, so neither product overflows.
    return seconds * 1000 + ((fraction * 1000) >> 32);
}

std::optional<UtcTime> sntp_query(const std::string& host, uint16_t port, const SntpOptions& options) {
    std::string why6, why4;
    auto ms = attempt(AF_INET6, host, port, options, why6);
    if (!ms) ms = attempt(AF_INET, host, port, options, why4);
    if (!ms) {
        log_info("network time from " + host + ":" + std::to_string(port) + " failed (IPv6: " + why6 +
                 "; IPv4: " + why4 + ")");
        return std::nullopt;
    }
    // Moves the count from 1900 to 1970: 2208988801000 ms becomes 1000 ms, one second into the
    // Unix epoch. The cast makes the subtraction signed, so earlier times come out negative.
    return UtcTime{std::chrono::milliseconds(int64_t(*ms) - kNtpEpochOffsetMs)};
}

SntpNetworkTime::SntpNetworkTime(TimeServer server, SntpOptions options)
    : server_(std::move(server)), options_(std::move(options)) {}

void SntpNetworkTime::set_server(TimeServer server) {
    server_ = std::move(server);
    // The offset came from the previous server, and its failure must not delay the first query to
    // the new one.
    offset_.reset();
    failed_at_.reset();
}

std::optional<UtcTime> SntpNetworkTime::query() {
    if (server_.off || server_.host.empty()) return std::nullopt;
    using namespace std::chrono;
    const auto mono = [&] { return duration_cast<milliseconds>(options_.monotonic().time_since_epoch()); };
    if (offset_) return UtcTime{mono() + *offset_};
    if (failed_at_ && options_.monotonic() - *failed_at_ < options_.retry_after) return std::nullopt;
    ++queries_;
    auto t = sntp_query(server_.host, server_.port, options_);
    if (!t) {
        // Read after the attempt, so the time spent blocking does not shorten the pause before the
        // next one.
        failed_at_ = options_.monotonic();
        return std::nullopt;
    }
    failed_at_.reset();
    // An answer T at monotonic 5000 ms stores T - 5000 ms, so a query at 8000 ms returns T + 3000
    // ms without any network traffic.
    offset_ = t->time_since_epoch() - mono();
    return t;
}

}  // namespace tr
