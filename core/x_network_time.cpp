#include "core/x_network_time.h"

#include <charconv>
#include <string>

#include "core/game_session.h"
#include "core/ui_manager.h"
#include "engine/core/context.h"
#include "engine/prefs/migrate.h"
#include "platform/platform.h"

namespace tr {

std::chrono::days xNetworkTime::EndTime{0};

namespace {

constexpr uint64_t kTicksMask = (uint64_t(1) << 62) - 1;
constexpr uint64_t kLocalKind = uint64_t(1) << 63;
constexpr int kMinNetworkYear = 2000;

// Rounds down for a positive `b`, where plain division rounds towards zero: floor_div(-1, 1000) is
// -1, not 0. Times before 1970 thus fall into the right second.
int64_t floor_div(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// A day mark, moved from the plain store first when it is still there.
std::string read_mark(Context& ctx, std::string_view key) {
    if (!ctx.prefs) return {};
    if (ctx.plain) return migrate_string(*ctx.plain, *ctx.prefs, key, "");
    return ctx.prefs->get_string(key, "");
}

// The mark is only set here: it reaches the disk in the caller's commit, with what it
// gates (the reward, the reset, the free tickets). A mark committed on its own would,
// after a stop before the reward's commit, have spent the day without paying it.
void write_mark(Context& ctx, std::string_view key, int64_t utc_ticks) {
    if (!ctx.prefs) return;
    ctx.prefs->set_string(key, std::to_string(pack_local_date(utc_ticks)));
}

// Whole days from the calendar date of `then` to that of `now`.
int64_t days_between(const LocalDateTime& then, const LocalDateTime& now) { return day_number(now) - day_number(then); }

// Steps 1-3 of a day check: the network time as local date-time, or nothing when there
// is none (or it lies before 2000: a reply that decoded to nothing sensible).
struct Now {
    int64_t utc_ticks;
    LocalDateTime local;
};
std::optional<Now> network_now(Context& ctx) {
    auto ticks = xNetworkTime::network_ticks(ctx);
    if (!ticks) return std::nullopt;
    Now n{*ticks, date_time_from_ticks(*ticks + int64_t(xNetworkTime::utc_offset(ctx)) * kTicksPerSecond)};
    if (n.local.year < kMinNetworkYear) return std::nullopt;
    return n;
}

// Dates are compared, not elapsed hours, so 23:59 to 00:01 is a new day. A mark that does not
// parse reads as 0001-01-01 and also counts as one; a mark dated after today gives false.
bool new_day_since(Context& ctx, const std::string& mark, const Now& now) {
    if (mark.empty()) return true;
    const LocalDateTime last = unpack_date(parse_packed_date(mark), xNetworkTime::utc_offset(ctx));
    return days_between(last, now.local) > 0;
}

bool day_check(Context& ctx, const std::string& key, bool pack7) {
    auto now = network_now(ctx);
    if (!now) return false;
    if (!new_day_since(ctx, read_mark(ctx, key), *now)) return false;
    // Without a session there is no flag to hold the offer, so Pack7 then writes its mark on the
    // first positive check.
    if (pack7 && ctx.session && !ctx.session->pack7_blCheck) {
        ctx.session->pack7_blCheck = true;  // offered; the claim's check writes the mark
        return true;
    }
    write_mark(ctx, key, now->utc_ticks);
    return true;
}

}  // namespace

// The mask clears the old kind bits, so setting bit 63 leaves exactly kind 2, the one unpack_date
// shifts to local time.
int64_t pack_local_date(int64_t utc_ticks) { return int64_t((uint64_t(utc_ticks) & kTicksMask) | kLocalKind); }

LocalDateTime date_time_from_ticks(int64_t ticks) {
    return from_seconds(floor_div(ticks - kUnixEpochTicks, kTicksPerSecond));
}

LocalDateTime unpack_date(int64_t packed, int utc_offset_seconds) {
    const uint64_t bits = uint64_t(packed);
    int64_t ticks = int64_t(bits & kTicksMask);
    if ((bits >> 62) == 2) ticks += int64_t(utc_offset_seconds) * kTicksPerSecond;
    return date_time_from_ticks(ticks);
}

int64_t parse_packed_date(std::string_view text) {
    int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be a number: "12x" gives 0, not 12.
    if (ec != std::errc() || end != text.data() + text.size()) return 0;
    return v;
}

int xNetworkTime::utc_offset(const Context& ctx) {
    if (!ctx.clock) return 0;
    const int64_t utc_s = floor_div(ctx.clock->now_unix_ms(), 1000);
    // Local wall-clock seconds minus UTC seconds: a zone nine hours ahead gives 32400.
    return int(to_seconds(ctx.clock->local_now()) - utc_s);
}

std::optional<int64_t> xNetworkTime::network_ticks(Context& ctx) {
    if (!ctx.platform) return std::nullopt;
    auto t = ctx.platform->network_time().query();
    if (!t) return std::nullopt;
    // One millisecond is 10,000 ticks.
    return kUnixEpochTicks + int64_t(t->time_since_epoch().count()) * (kTicksPerSecond / 1000);
}

NetworkTimeState xNetworkTime::state(Context& ctx) {
    if (!ctx.platform) return NetworkTimeState::Unavailable;
    (void)ctx.platform->network_time().query();  // starts the asking when it is due
    return ctx.platform->network_time().state();
}

LocalDateTime xNetworkTime::GetNetworkTime(Context& ctx) {
    auto ticks = network_ticks(ctx);
    if (!ticks) return LocalDateTime{1, 1, 1, 0, 0, 0};
    return date_time_from_ticks(*ticks + int64_t(utc_offset(ctx)) * kTicksPerSecond);
}

bool xNetworkTime::isDateUpdated(Context& ctx, std::string_view dtid) {
    return day_check(ctx, "sysString_" + std::string(dtid), dtid == "Pack7");
}

bool xNetworkTime::isDateUpdated(Context& ctx) { return day_check(ctx, "sysString", false); }

bool xNetworkTime::isDateUpdated_Pack30(Context& ctx) {
    auto now = network_now(ctx);
    if (!now || !ctx.prefs) return false;
    const std::string mark = read_mark(ctx, "Pack30");
    if (mark.empty()) {
        ctx.prefs->set_int("Pack30Once", 0);
        write_mark(ctx, "Pack30", now->utc_ticks);
        ctx.prefs->flush();
        return true;
    }
    const int offset = utc_offset(ctx);
    const LocalDateTime last = unpack_date(parse_packed_date(mark), offset);
    const LocalDateTime start = unpack_date(parse_packed_date(read_mark(ctx, "Pack30Start")), offset);
    EndTime = std::chrono::days(days_between(start, now->local));
    if (days_between(last, now->local) <= 0) return false;
    if (EndTime >= std::chrono::days(30)) {
        if (UImanager* ui = UImanager::Instance) ui->inPack30 = 0;
        for (const char* key : {"buy_Pack30", "Pack30Buy", "Pack30Once"}) ctx.prefs->set_int(key, 0);
        write_mark(ctx, "Pack30", now->utc_ticks);
        EndTime = std::chrono::days(0);
        ctx.prefs->flush();  // the end of the package and its mark in one commit
        return false;
    }
    if (ctx.session) ctx.session->events.pack30_residual_due.emit();
    ctx.prefs->set_int("Pack30Once", 0);
    write_mark(ctx, "Pack30", now->utc_ticks);
    ctx.prefs->flush();  // today's claim made possible, with its mark
    return true;
}

}  // namespace tr
