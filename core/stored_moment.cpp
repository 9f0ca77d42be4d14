/*
 * Turns Unix milliseconds into the decimal text of a packed date and back, and reads stored
 * moments in that form. Each read first runs the one-time rewrite of old local values, which
 * returns early once its flag is stored.
 */
#include "core/stored_moment.h"

#include <charconv>

#include "core/x_network_time.h"
#include "engine/core/context.h"
#include "engine/prefs/migrate.h"
#include "engine/util/log.h"

namespace tr {

namespace {

constexpr uint64_t kTicksMask = (uint64_t(1) << 62) - 1;
constexpr int64_t kTicksPerMs = kTicksPerSecond / 1000;

// Rounds down for negative values too: floor_div(-7, 2) gives -4, where plain division gives -3.
int64_t floor_div(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

std::string read_raw(Context& ctx, std::string_view key) {
    if (!ctx.prefs) return {};
    return ctx.plain ? migrate_string(*ctx.plain, *ctx.prefs, key, "") : ctx.prefs->get_string(key, "");
}

}  // namespace

std::string pack_unix_ms(int64_t unix_ms) { return std::to_string(pack_local_date(kUnixEpochTicks + unix_ms * kTicksPerMs)); }

std::string pack_device_now(const Context& ctx) { return ctx.clock ? pack_unix_ms(ctx.clock->now_unix_ms()) : std::string(); }

std::optional<int64_t> unpack_unix_ms(std::string_view packed) {
    int64_t v = 0;
    auto [end, ec] = std::from_chars(packed.data(), packed.data() + packed.size(), v);
    // Parsing stops at the first non-digit, so the end check refuses text such as "12x"; an
    // overflowing number fails through ec.
    if (packed.empty() || ec != std::errc() || end != packed.data() + packed.size()) return std::nullopt;
    // A value with its top bit set parses as negative; the mask drops the two high bits and leaves
    // the ticks.
    return floor_div(int64_t(uint64_t(v) & kTicksMask) - kUnixEpochTicks, kTicksPerMs);
}

void migrate_local_moments(Context& ctx) {
    if (!ctx.prefs || ctx.prefs->get_int(kMomentsUtcKey, 0) == 1) return;
    // The old values hold local ticks: the zone the device is in now is the best guess
    // of the zone they were written in.
    const int64_t offset_ms = int64_t(xNetworkTime::utc_offset(ctx)) * 1000;
    int moved = 0;
    for (const char* key : {"Delay_Ticket", "Delay_Ad", "Scratch_Ad_Delay0", "Scratch_Ad_Delay1", "Scratch_Ad_Delay2"}) {
        const std::string old = read_raw(ctx, key);
        const auto local_ms = unpack_unix_ms(old);
        if (!local_ms) continue;
        // At an offset of 7200 seconds, local 10:00 is stored as 08:00.
        ctx.prefs->set_string(key, pack_unix_ms(*local_ms - offset_ms));
        ++moved;
    }
    // Set even when nothing moved, otherwise a later run would shift moments already written in
    // UTC.
    ctx.prefs->set_int(kMomentsUtcKey, 1);
    if (moved) log_info("stored moments: " + std::to_string(moved) + " cooldown starts moved from local to UTC ticks");
}

std::optional<int64_t> read_moment(Context& ctx, std::string_view key) {
    migrate_local_moments(ctx);
    return unpack_unix_ms(read_raw(ctx, key));
}

}  // namespace tr
