#pragma once
// The network time as the game sees it: a query that answers at once with the UTC time
// the time servers gave, or with nothing (no network, no server, unusable or disagreeing
// replies, or the servers are still being asked; the caller then treats the day as
// unknown). state() tells which of these it is, so a panel can say why a daily reward
// waits and a start sequence can wait for the first answer without holding a frame.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/util/clock.h"

namespace tr {

using UtcTime = std::chrono::sys_time<std::chrono::milliseconds>;

struct TimeServer {
    std::string host;      // empty: none configured
    uint16_t port = 123;
    bool off = false;      // the player's run has no network time at all
    // Further servers asked with the first, each with its port (a pool name needs none:
    // its addresses are the servers; tests list loopback servers here).
    std::vector<std::pair<std::string, uint16_t>> more;
};

enum class NetworkTimeState : uint8_t {
    Known,        // query() answers with a time
    Asking,       // no time yet: the servers are being asked
    Unavailable,  // no time: switched off, no server, or the last asking got none
};

class NetworkTime {
public:
    virtual ~NetworkTime() = default;
    // Never blocks. A time source that has to ask starts asking here.
    virtual std::optional<UtcTime> query() = 0;
    virtual NetworkTimeState state() const = 0;
    virtual void set_server(TimeServer server) = 0;
    virtual const TimeServer& server() const = 0;
};

// "HOST:PORT", "HOST" (port 123), up to four of those separated by commas, or "off";
// false for anything else (bad port, spaces).
bool parse_time_server(const std::string& text, TimeServer& out);

// Until the time client is built: a time source that never has a time, so every daily
// feature waits, as it would without a network.
class NoNetworkTime final : public NetworkTime {
public:
    explicit NoNetworkTime(TimeServer server) : server_(std::move(server)) {}
    std::optional<UtcTime> query() override { return std::nullopt; }
    NetworkTimeState state() const override { return NetworkTimeState::Unavailable; }
    void set_server(TimeServer server) override { server_ = std::move(server); }
    const TimeServer& server() const override { return server_; }

private:
    TimeServer server_;
};

// Automation runs: the network answers with the run's own clock, so a script's `clock`
// line moves the day the daily features see (set by `ntp clock`).
class ClockNetworkTime final : public NetworkTime {
public:
    explicit ClockNetworkTime(const DeviceClock& clock) : clock_(clock) {}
    std::optional<UtcTime> query() override {
        if (server_.off) return std::nullopt;
        return UtcTime{std::chrono::milliseconds{clock_.now_unix_ms()}};
    }
    NetworkTimeState state() const override {
        return server_.off ? NetworkTimeState::Unavailable : NetworkTimeState::Known;
    }
    void set_server(TimeServer server) override { server_ = std::move(server); }
    const TimeServer& server() const override { return server_; }

private:
    const DeviceClock& clock_;
    TimeServer server_;
};

}  // namespace tr
