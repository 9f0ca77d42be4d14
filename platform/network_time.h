#pragma once
// The network time as the game sees it: a synchronous query that answers with the UTC
// time a time server gave, or with nothing (no network, no server, an unusable reply;
// the caller then treats the day as unknown). How long it may block and whether it keeps
// an offset to the device clock between queries is the implementation's choice.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/util/clock.h"

namespace tr {

using UtcTime = std::chrono::sys_time<std::chrono::milliseconds>;

struct TimeServer {
    std::string host;      // empty: none configured
    uint16_t port = 123;
    bool off = false;      // the player's run has no network time at all
};

class NetworkTime {
public:
    virtual ~NetworkTime() = default;
    virtual std::optional<UtcTime> query() = 0;
    virtual void set_server(TimeServer server) = 0;
    virtual const TimeServer& server() const = 0;
};

// "HOST:PORT", "HOST" (port 123) or "off"; false for anything else (bad port, spaces).
bool parse_time_server(const std::string& text, TimeServer& out);

// Until the time client is built: a time source that never has a time, so every daily
// feature waits, as it would without a network.
class NoNetworkTime final : public NetworkTime {
public:
    explicit NoNetworkTime(TimeServer server) : server_(std::move(server)) {}
    std::optional<UtcTime> query() override { return std::nullopt; }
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
    void set_server(TimeServer server) override { server_ = std::move(server); }
    const TimeServer& server() const override { return server_; }

private:
    const DeviceClock& clock_;
    TimeServer server_;
};

}  // namespace tr
