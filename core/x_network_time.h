#pragma once
// The network day check (xNetworkTime): whether a new local calendar day has begun for
// a feature since it last counted one, by the network time only (changing the device
// clock gives no extra daily rewards); and the daily check of the thirty-day package
// with its expiry.
//
// Day marks are stored as the signed decimal text of a packed 64-bit date: bits 0-61
// count 100 ns ticks since 0001-01-01 00:00, bits 62-63 give the kind (0 unspecified,
// 1 UTC, 2 local: the ticks are UTC and read back in local time). The network time is
// written with kind 2, so every mark is a negative number. The same text travels in the
// cloud save, so the form is kept exactly.
//
// A day check that answers true sets its mark without committing it: the caller commits
// the mark together with what it gates (attendance's day, the free tickets, the reset),
// so a stop in between neither spends a day unpaid nor pays it twice.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/util/clock.h"
#include "platform/network_time.h"

namespace tr {

struct Context;

inline constexpr int64_t kTicksPerSecond = 10'000'000;
inline constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000LL;  // 1970-01-01 in ticks since 0001-01-01

// Packs UTC ticks since 0001-01-01 as a local-kind date (bit 63 set).
int64_t pack_local_date(int64_t utc_ticks);
// Reads a packed date as a date-time: kind 2 in the local time `utc_offset_seconds` east
// of UTC, kinds 0 and 1 as their ticks stand.
LocalDateTime unpack_date(int64_t packed, int utc_offset_seconds);
// The decimal text of a stored mark as a number; 0 (0001-01-01) when it does not parse.
int64_t parse_packed_date(std::string_view text);
LocalDateTime date_time_from_ticks(int64_t ticks);

class xNetworkTime {
public:
    // Whole days from the thirty-day package's start day to today, set by
    // isDateUpdated_Pack30 (the package panel shows the days left from it).
    static std::chrono::days EndTime;

    // The network time in the device's local time; 0001-01-01 00:00 without one.
    static LocalDateTime GetNetworkTime(Context& ctx);
    // The same as UTC ticks since 0001-01-01, or nothing.
    static std::optional<int64_t> network_ticks(Context& ctx);
    // Whether the day checks can answer now: Known, Asking (the servers are being asked:
    // a start sequence waits for the answer, frames go on) or Unavailable (a panel says
    // why its daily reward waits). Starts the asking when it is due.
    static NetworkTimeState state(Context& ctx);
    // The device's local time zone, seconds east of UTC.
    static int utc_offset(const Context& ctx);

    // True once per local calendar day for the feature `dtid` ("sysString_" + dtid). The
    // first positive check of "Pack7" in a game scene only offers the claim (nothing
    // stored); the next positive one, the claim's, writes the mark.
    static bool isDateUpdated(Context& ctx, std::string_view dtid);
    // The same for the daily free dungeon tickets ("sysString"), without special ids.
    static bool isDateUpdated(Context& ctx);
    // The thirty-day package's daily check; ends the package on its 30th day.
    static bool isDateUpdated_Pack30(Context& ctx);
};

}  // namespace tr
