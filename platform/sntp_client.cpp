/*
 * Turns UDP time replies into an offset between UTC and the boot clock, then answers time queries
 * by adding that offset to the clock. An asking resolves the hosts, sends one request per address,
 * polls the sockets until the answers agree, and returns its log lines with the result. The worker
 * thread leaves that result under the mutex, and the owner's next call to query, state or asking
 * collects it. The offset and the failure and wake bookkeeping belong to the main thread, so a
 * worker gets copies of the server and offset. It must be joined before that state is reset or the
 * stop descriptor closed.
 */
#include "platform/sntp_client.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "engine/util/log.h"

namespace tr {

namespace {

using namespace std::chrono;

uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]); }
uint64_t be64(const uint8_t* p) { return uint64_t(be32(p)) << 32 | be32(p + 4); }

// Two 32-bit draws fill the 64-bit value.
uint64_t system_nonce() {
    std::random_device rd;
    uint64_t v = 0;
    // Never zero: a zero origin would match a reply that echoes nothing.
    while (v == 0) v = uint64_t(rd()) << 32 | rd();
    return v;
}

// Whole milliseconds, rounded down: 12 s and 345,678,901 ns give 12345.
milliseconds clock_ms(clockid_t id) {
    timespec ts{};
    ::clock_gettime(id, &ts);
    return milliseconds(int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000);
}

// The text also serves as the address's identity when system_resolve drops repeats. Brackets keep
// the colons of an IPv6 address apart from the port.
std::string address_text(const sockaddr* a) {
    char buf[INET6_ADDRSTRLEN] = "?";
    if (a->sa_family == AF_INET6) {
        auto* x = reinterpret_cast<const sockaddr_in6*>(a);
        ::inet_ntop(AF_INET6, &x->sin6_addr, buf, sizeof buf);
        return "[" + std::string(buf) + "]:" + std::to_string(ntohs(x->sin6_port));
    }
    auto* x = reinterpret_cast<const sockaddr_in*>(a);
    ::inet_ntop(AF_INET, &x->sin_addr, buf, sizeof buf);
    return std::string(buf) + ":" + std::to_string(ntohs(x->sin_port));
}

// Every address of the name, IPv6 and IPv4 alternating (IPv6 first), without repeats.
std::vector<SntpPeer> system_resolve(const std::string& host, uint16_t port, std::string& why) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Fixing the socket type keeps the resolver from listing an address once per type.
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_protocol = IPPROTO_UDP;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (int rc = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found); rc != 0 || !found) {
        why = std::string("name resolution: ") + ::gai_strerror(rc);
        return {};
    }
    std::vector<SntpPeer> v6, v4;
    for (addrinfo* a = found; a; a = a->ai_next) {
        // The length check keeps the copy below inside sockaddr_storage.
        if ((a->ai_family != AF_INET6 && a->ai_family != AF_INET) || a->ai_addrlen > sizeof(sockaddr_storage)) continue;
        SntpPeer p;
        std::memcpy(&p.address, a->ai_addr, a->ai_addrlen);
        p.length = a->ai_addrlen;
        p.text = address_text(a->ai_addr);
        auto& list = a->ai_family == AF_INET6 ? v6 : v4;
        bool seen = false;
        for (const auto& q : list) seen = seen || q.text == p.text;
        if (!seen) list.push_back(std::move(p));
    }
    ::freeaddrinfo(found);
    std::vector<SntpPeer> out;
    // Takes one from each list per round: IPv6 {A, B} and IPv4 {C} come out as A, C, B. A longer
    // list simply runs on alone.
    for (size_t i = 0; i < std::max(v6.size(), v4.size()); ++i) {
        if (i < v6.size()) out.push_back(std::move(v6[i]));
        if (i < v4.size()) out.push_back(std::move(v4[i]));
    }
    return out;
}

// Closes the socket on every way out.
struct Socket {
    int fd = -1;
    Socket() = default;
    // The source gives up its descriptor, so a single destructor closes it when an entry moves
    // into or within the vector.
    Socket(Socket&& o) noexcept : fd(o.fd) { o.fd = -1; }
    Socket& operator=(Socket&& o) noexcept {
        if (this != &o) {
            if (fd >= 0) ::close(fd);
            fd = o.fd;
            o.fd = -1;
        }
        return *this;
    }
    ~Socket() {
        if (fd >= 0) ::close(fd);
    }
};

// The sign is printed for positive values too: 1500 gives "+1.500 s".
std::string seconds_text(int64_t ms) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%+.3f s", double(ms) / 1000.0);
    return buf;
}

}  // namespace

SntpPacket build_sntp_request(uint64_t transmit) {
    SntpPacket p{};
    p[0] = 0x1B;
    // The top byte goes first: i = 0 shifts by 56 into byte 40, i = 7 shifts by 0 into byte 47.
    for (int i = 0; i < 8; ++i) p[size_t(40 + i)] = uint8_t(transmit >> (56 - 8 * i));
    return p;
}

std::optional<uint64_t> parse_sntp_reply(const uint8_t* data, size_t size, uint64_t sent_transmit) {
    if (!data || size < kSntpPacketSize) return std::nullopt;
    // Byte 0 packs leap (2 bits), version (3) and mode (3): 0x1C is leap 0, version 3, mode 4 and
    // passes. The version is not checked.
    const int leap = data[0] >> 6;
    const int mode = data[0] & 7;
    const int stratum = data[1];
    if (mode != 4 || leap == 3 || stratum < 1 || stratum > 15) return std::nullopt;
    if (be64(data + 24) != sent_transmit) return std::nullopt;  // the origin echoes our request
    // Held in 64 bits so that adding 2^32 for the next era below does not wrap.
    uint64_t seconds = be32(data + 40);
    const uint64_t fraction = be32(data + 44);
    if (seconds == 0 && fraction == 0) return std::nullopt;
    // Era 0 runs 1900-2036; with the top bit clear the seconds are past the 2036 wrap
    // (a time before 1968 is no answer this game can get).
    if ((seconds & 0x8000'0000u) == 0) seconds += uint64_t(1) << 32;
    // The fraction counts 1/2^32 of a second: 0x80000000 x 1000 >> 32 is 500 ms. The product stays
    // below 2^42, so it cannot overflow.
    return seconds * 1000 + ((fraction * 1000) >> 32);
}

SntpPeer sntp_peer(const std::string& ip, uint16_t port) {
    SntpPeer p;
    // A colon occurs only in IPv6 text, so it picks the address family.
    if (ip.find(':') != std::string::npos) {
        auto* a = reinterpret_cast<sockaddr_in6*>(&p.address);
        a->sin6_family = AF_INET6;
        a->sin6_port = htons(port);
        ::inet_pton(AF_INET6, ip.c_str(), &a->sin6_addr);
        p.length = sizeof(sockaddr_in6);
    } else {
        auto* a = reinterpret_cast<sockaddr_in*>(&p.address);
        a->sin_family = AF_INET;
        a->sin_port = htons(port);
        ::inet_pton(AF_INET, ip.c_str(), &a->sin_addr);
        p.length = sizeof(sockaddr_in);
    }
    p.text = address_text(reinterpret_cast<const sockaddr*>(&p.address));
    return p;
}

// With a last good offset, one answer near it is enough, and that answer is returned rather than
// the old value, so the offset follows slow clock drift. If none is near, the answers must confirm
// each other.
std::optional<int64_t> agreed_offset(const std::vector<SntpAnswer>& answers, std::optional<int64_t> last_good,
                                     milliseconds within) {
    const int64_t w = within.count();
    if (last_good)
        for (const auto& a : answers)
            if (std::abs(a.offset_ms - *last_good) <= w) return a.offset_ms;
    // Pairs are tried in order of arrival. With a limit of 1000, offsets 0, 5000 and 5400 from
    // different peers fail as first-second and first-third, then second-third gives 5200.
    // Comparing peers stops one address from confirming itself.
    for (size_t i = 0; i < answers.size(); ++i)
        for (size_t j = i + 1; j < answers.size(); ++j)
            if (answers[i].peer != answers[j].peer && std::abs(answers[i].offset_ms - answers[j].offset_ms) <= w)
                return answers[i].offset_ms + (answers[j].offset_ms - answers[i].offset_ms) / 2;
    return std::nullopt;
}

SntpResult sntp_ask(const TimeServer& server, const SntpOptions& o, std::optional<int64_t> last_good, int stop_fd) {
    SntpResult r;
    std::vector<std::pair<std::string, uint16_t>> hosts{{server.host, server.port}};
    hosts.insert(hosts.end(), server.more.begin(), server.more.end());
    std::string name, why;
    // The addresses of every server, taken in turn so each server is asked.
    std::vector<std::vector<SntpPeer>> each;
    for (const auto& [host, port] : hosts) {
        name += (name.empty() ? "" : ",") + host + ":" + std::to_string(port);
        std::string w;
        each.push_back(o.resolve ? o.resolve(host, port) : system_resolve(host, port, w));
        if (!w.empty()) why += (why.empty() ? "" : "; ") + host + ": " + w;
    }
    std::vector<SntpPeer> peers;
    // Round i takes the i-th address of each list. With a limit of 4, lists of 3, 1 and 2
    // addresses give three in the first round and one more from the first list.
    for (size_t i = 0; peers.size() < o.max_peers; ++i) {
        bool any = false;
        for (auto& list : each)
            if (i < list.size() && peers.size() < o.max_peers) {
                peers.push_back(std::move(list[i]));
                any = true;
            }
        // Ends the loop when the lists run out before max_peers is reached.
        if (!any) break;
    }
    if (peers.empty()) {
        r.log.push_back("network time from " + name + " failed (" + (why.empty() ? "no address" : why) + ")");
        return r;
    }
    const auto boot = [&] { return o.boot_clock ? o.boot_clock() : clock_ms(CLOCK_BOOTTIME); };

    struct Asked {
        Socket s;
        uint64_t nonce = 0;
        size_t peer = 0;
        bool answered = false;
    };
    std::vector<Asked> asked;
    std::vector<std::string> trouble;
    for (size_t i = 0; i < peers.size(); ++i) {
        const SntpPeer& p = peers[i];
        Asked a;
        a.peer = i;
        // Non-blocking, because the reading loop below calls recv until nothing is waiting.
        a.s.fd = ::socket(p.address.ss_family, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, IPPROTO_UDP);
        // A connected socket only takes datagrams from the address and port asked.
        if (a.s.fd < 0 || ::connect(a.s.fd, reinterpret_cast<const sockaddr*>(&p.address), p.length) != 0) {
            trouble.push_back(p.text + ": " + std::strerror(errno));
            // One unreachable address, such as IPv6 without a route, does not end the asking. The
            // local socket closes as it goes out of scope.
            continue;
        }
        // A fresh value per address ties a reply to the request sent on that socket.
        a.nonce = o.nonce ? o.nonce() : system_nonce();
        const SntpPacket request = build_sntp_request(a.nonce);
        if (::send(a.s.fd, request.data(), request.size(), 0) != ssize_t(request.size())) {
            trouble.push_back(p.text + ": send: " + std::strerror(errno));
            continue;
        }
        asked.push_back(std::move(a));
    }

    std::vector<SntpAnswer> answers;
    int skipped = 0;
    // Fixed once for the whole reading, so junk datagrams cannot prolong it. The steady clock is
    // immune to changes of the system time.
    const auto deadline = steady_clock::now() + o.receive_timeout;
    bool stopped = false;
    // Agreement is checked again after each poll round, so a good asking ends without waiting for
    // the slower servers.
    while (!asked.empty() && !agreed_offset(answers, last_good, o.agree_within) && !stopped) {
        const auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
        if (left <= 0) break;
        std::vector<pollfd> fds;
        // fds[k] belongs to asked[k], and the stop descriptor goes last. The loop below relies on
        // this order.
        for (const auto& a : asked) fds.push_back({a.s.fd, POLLIN, 0});
        if (stop_fd >= 0) fds.push_back({stop_fd, POLLIN, 0});
        const int n = ::poll(fds.data(), nfds_t(fds.size()), int(left));
        if (n < 0 && errno != EINTR) break;
        if (n <= 0) continue;
        // The event is left unread here; stop_worker drains it after the join. Replies from this
        // same round are still read, and an agreement among them still counts.
        if (stop_fd >= 0 && (fds.back().revents & POLLIN)) stopped = true;
        for (size_t k = 0; k < asked.size(); ++k) {
            // POLLERR is let through so that recv can report the socket's pending error.
            if (!(fds[k].revents & (POLLIN | POLLERR))) continue;
            Asked& a = asked[k];
            // Read every datagram waiting: junk is skipped, the reading goes on.
            for (;;) {
                uint8_t reply[512];
                const ssize_t got = ::recv(a.s.fd, reply, sizeof reply, 0);
                if (got < 0) {
                    // EAGAIN means the queue is empty and the socket stays in use. Other errors
                    // retire it.
                    if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
                        trouble.push_back(peers[a.peer].text + ": " + std::strerror(errno));
                        ::close(a.s.fd);
                        // Marks the entry for removal below and keeps the destructor from closing
                        // the same number twice.
                        a.s.fd = -1;
                    }
                    break;
                }
                const auto ms1900 = parse_sntp_reply(reply, size_t(got), a.nonce);
                // A second valid reply from one peer counts as skipped, so a peer adds at most one
                // answer.
                if (!ms1900 || a.answered) {
                    ++skipped;
                    continue;
                }
                a.answered = true;
                const int64_t utc = int64_t(*ms1900) - kNtpEpochOffsetMs;
                // With UTC at 1,000,000 ms and the boot clock at 400,000 the offset is 600,000;
                // adding a later boot reading gives the UTC of that moment.
                answers.push_back({a.peer, utc - boot().count()});
            }
        }
        // Removed only after the loop, since erasing earlier would shift asked against fds.
        std::erase_if(asked, [](const Asked& a) { return a.s.fd < 0; });
    }

    r.offset_ms = agreed_offset(answers, last_good, o.agree_within);
    std::string told;
    for (const auto& a : answers) {
        // The offset is applied to the present boot clock, so the logged times are those of now,
        // not of each reply's arrival.
        const int64_t utc = a.offset_ms + boot().count();
        const auto t = floor<seconds>(sys_time<milliseconds>(milliseconds(utc)));
        const auto day = floor<days>(t);
        const year_month_day ymd{day};
        const hh_mm_ss hms{t - day};
        char when[48];
        std::snprintf(when, sizeof when, "%04d-%02u-%02uT%02ld:%02ld:%02ldZ", int(ymd.year()), unsigned(ymd.month()),
                      unsigned(ymd.day()), long(hms.hours().count()), long(hms.minutes().count()),
                      long(hms.seconds().count()));
        told += (told.empty() ? "" : ", ") + peers[a.peer].text + " " + when;
    }
    if (r.offset_ms) {
        r.log.push_back("network time from " + name + ": " + told +
                        (last_good && answers.size() == 1 ? " (agrees with the last good time)" : " (agree)"));
    } else if (stopped) {
        r.log.push_back("network time from " + name + ": given up");
    } else {
        std::string detail = answers.empty() ? "no answer within the time-out" : "answers do not agree: " + told;
        // Last good minus first answer: 5000 against 2000 is logged as "+3.000 s".
        if (last_good && !answers.empty())
            detail += " (last good offset " + seconds_text(*last_good - answers.front().offset_ms) + " away)";
        if (skipped) detail += "; " + std::to_string(skipped) + " unusable datagrams skipped";
        for (const auto& t : trouble) detail += "; " + t;
        r.log.push_back("network time from " + name + " failed (" + std::to_string(peers.size()) +
                        " addresses asked: " + detail + ")");
    }
    return r;
}

std::optional<UtcTime> sntp_query(const TimeServer& server, const SntpOptions& options,
                                  std::optional<int64_t> last_good) {
    SntpResult r = sntp_ask(server, options, last_good);
    for (const auto& line : r.log) log_info(line);
    if (!r.offset_ms) return std::nullopt;
    // Read again after the blocking call, so the time returned is current at the return.
    const milliseconds boot = options.boot_clock ? options.boot_clock() : clock_ms(CLOCK_BOOTTIME);
    return UtcTime{boot + milliseconds(*r.offset_ms)};
}

SntpNetworkTime::SntpNetworkTime(TimeServer server, SntpOptions options)
    : server_(std::move(server)), options_(std::move(options)), stop_fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

// The worker polls stop_fd_, so it is joined before the descriptor closes.
SntpNetworkTime::~SntpNetworkTime() {
    stop_worker();
    if (stop_fd_ >= 0) ::close(stop_fd_);
}

milliseconds SntpNetworkTime::boot_now() const {
    return options_.boot_clock ? options_.boot_clock() : clock_ms(CLOCK_BOOTTIME);
}

milliseconds SntpNetworkTime::awake_now() const {
    return options_.awake_clock ? options_.awake_clock() : clock_ms(CLOCK_MONOTONIC);
}

// Wakes the worker's poll and waits for it to end. A name resolution in progress is not
// interrupted, so the join can last that long. Any result is dropped.
void SntpNetworkTime::stop_worker() {
    if (!worker_.joinable()) return;
    const uint64_t one = 1;
    if (stop_fd_ >= 0) (void)!::write(stop_fd_, &one, sizeof one);
    worker_.join();
    // Drained after the join: a count left behind would make the next asking give up at once.
    uint64_t drained = 0;
    if (stop_fd_ >= 0) (void)!::read(stop_fd_, &drained, sizeof drained);
    std::lock_guard lock(mutex_);
    busy_ = false;
    // Dropped so that a former server's answer cannot be collected after set_server.
    finished_.reset();
}

void SntpNetworkTime::set_server(TimeServer server) {
    stop_worker();
    server_ = std::move(server);
    // With the failure time cleared as well, the next query may ask the new server at once.
    offset_.reset();
    good_at_.reset();
    failed_at_.reset();
    wake_due_ = false;
}

void SntpNetworkTime::collect() const {
    std::optional<SntpResult> r;
    {
        std::lock_guard lock(mutex_);
        if (!finished_) return;
        r = std::move(finished_);
        // Moving from an optional leaves it engaged, so without the reset the next call would
        // collect an emptied result.
        finished_.reset();
        // Cleared here and not by the worker, so busy_ stays true until the result has been taken.
        busy_ = false;
    }
    for (const auto& line : r->log) log_info(line);
    if (r->offset_ms) {
        offset_ = r->offset_ms;
        good_at_ = boot_now();
        failed_at_.reset();
    } else {
        // The old offset is kept: a failed refresh delays the next asking but does not take the
        // known time away.
        failed_at_ = boot_now();
    }
}

bool SntpNetworkTime::asking() const {
    // Must come before the lock, since collect takes the same non-recursive mutex.
    collect();
    std::lock_guard lock(mutex_);
    return busy_;
}

NetworkTimeState SntpNetworkTime::state() const {
    collect();
    if (server_.off || server_.host.empty()) return NetworkTimeState::Unavailable;
    // A known offset wins over a running refresh, so the state does not fall back to Asking.
    if (offset_) return NetworkTimeState::Known;
    std::lock_guard lock(mutex_);
    return busy_ ? NetworkTimeState::Asking : NetworkTimeState::Unavailable;
}

// Answers from the stored offset without waiting for the network, and starts an asking in the
// background when one is due. The first call therefore returns nothing.
std::optional<UtcTime> SntpNetworkTime::query() {
    if (server_.off || server_.host.empty()) return std::nullopt;
    collect();
    const milliseconds boot = boot_now();
    // Time spent asleep: the boot clock counts it, the awake clock does not.
    const milliseconds slept = boot - awake_now();
    // Sleep growing from 20,000 to 27,000 ms exceeds the default gap of 5000. The first call only
    // records a baseline. The flag lasts until an asking starts, so a wake during the retry pause
    // is not lost.
    if (slept_ && slept - *slept_ > options_.wake_gap) wake_due_ = true;
    slept_ = slept;

    // good_at_ is set together with offset_, so it holds a value whenever the last test is
    // reached.
    const bool stale = !offset_ || wake_due_ || boot - *good_at_ >= options_.refresh_after;
    // The pause also holds after a wake: with the default 60 s, a failure at 100 s blocks askings
    // until 160 s.
    const bool may = !failed_at_ || boot - *failed_at_ >= options_.retry_after;
    bool busy = false;
    {
        std::lock_guard lock(mutex_);
        busy = busy_;
    }
    if (stale && may && !busy) {
        // Assigning to a thread that is still joinable would terminate the program.
        if (worker_.joinable()) worker_.join();  // the last asking ended (its result was collected)
        wake_due_ = false;
        ++queries_;
        std::string names = server_.host + ":" + std::to_string(server_.port);
        for (const auto& [host, port] : server_.more) names += "," + host + ":" + std::to_string(port);
        log_info("network time: asking " + names);
        {
            std::lock_guard lock(mutex_);
            // Set before the thread starts, so a quick result cannot be collected first and then
            // leave the flag stuck at true.
            busy_ = true;
        }
        // The server and last offset are captured by value because the main thread may change its
        // own. options_ is read through this and must stay unchanged while a worker runs.
        worker_ = std::thread([this, server = server_, last = offset_] {
            SntpResult r = sntp_ask(server, options_, last, stop_fd_);
            std::lock_guard lock(mutex_);
            finished_ = std::move(r);
        });
    }
    if (!offset_) return std::nullopt;
    // While a refresh runs or after it fails, the previous offset goes on answering.
    return UtcTime{boot + milliseconds(*offset_)};
}

}  // namespace tr
