#pragma once
// Moments of the device clock that features store (cooldown starts, ticket periods): in
// the one packed date form every stored moment of the game uses, UTC ticks with the
// local-kind bit (see x_network_time.h), so a save read in another time zone, or on
// another device through the cloud, sees the same instant.
//
// Older versions stored the tower's "Delay_Ticket"/"Delay_Ad" and the scratch card's
// "Scratch_Ad_Delay0..2" with the device's local ticks under the same bits. Those are
// rewritten once, taking them in the zone the device is in when it first runs this
// version; the integer key "Moments_UTC" = 1 records that it was done.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tr {

struct Context;

inline constexpr std::string_view kMomentsUtcKey = "Moments_UTC";

// The packed decimal text of a UTC instant, in milliseconds since 1970.
std::string pack_unix_ms(int64_t unix_ms);
// The device clock's now in that form ("" without a clock).
std::string pack_device_now(const Context& ctx);
// The instant a stored packed text holds, in milliseconds since 1970; nothing for an
// empty or unparsable text.
std::optional<int64_t> unpack_unix_ms(std::string_view packed);

// Reads a stored moment of `key` (moved from the plain store first, old local ticks
// rewritten first): its instant, or nothing when none is stored.
std::optional<int64_t> read_moment(Context& ctx, std::string_view key);

// Rewrites the old local-tick keys once (see above); the caller's next commit stores it.
void migrate_local_moments(Context& ctx);

}  // namespace tr
