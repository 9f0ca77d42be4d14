/*
 * Converts between calendar date-times and counts of days or seconds since 1970, and builds the
 * two clocks on that arithmetic. A date-time splits into a day count and a time of day, and the
 * day count is worked out within 400-year eras, after which the calendar repeats. FixedClock keeps
 * one UTC count and applies its offset on the way in and out, while SystemClock asks the platform.
 */
#include "engine/util/clock.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace tr {
namespace {

// Rounds down where C++ division rounds towards zero: floor_div(-1, 86400) is -1, not 0. Moments
// before 1970 thus fall in the day before, with a remainder that is not negative.
int64_t floor_div(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

bool read_fixed(std::string_view s, size_t pos, size_t len, int& out) {
    if (pos + len > s.size()) return false;
    for (size_t i = pos; i < pos + len; ++i)
        if (s[i] < '0' || s[i] > '9') return false;  // no signs, no blanks
    auto [p, ec] = std::from_chars(s.data() + pos, s.data() + pos + len, out);
    return ec == std::errc() && p == s.data() + pos + len;
}

}  // namespace

int64_t days_from_civil(int year, int month, int day) {
    // Howard Hinnant's days_from_civil: eras of 400 years from 0000-03-01.
    const int64_t y = int64_t(year) - (month <= 2);
    const int64_t era = floor_div(y, 400);
    const int64_t yoe = y - era * 400;
    // Months count from March (0) to February (11), so a leap day is the last day of its year and
    // shifts no other date.
    const int64_t mp = (month + 9) % 12;
    // (153 * mp + 2) / 5 is the number of days before month mp: 0 for March, 31 for April, 61 for
    // May, 92 for June.
    const int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01. For
    // 1970-01-01 itself era is 4 and doe is 135080, so 584388 + 135080 - 719468 gives 0.
    return era * 146097 + doe - 719468;
}

LocalDateTime civil_from_days(int64_t z) {
    z += 719468;
    const int64_t era = floor_div(z, 146097);
    const int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. On the last day of an era, doe 146096, this
    // is (146096 - 100 + 4 - 1) / 365 = 399; without the last term it would be 400, a year past
    // the era.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    LocalDateTime t;
    // January and February close the March-based year, so they belong to the next calendar year.
    t.year = int(yoe + era * 400 + (m <= 2));
    t.month = int(m);
    t.day = int(d);
    return t;
}

int64_t to_seconds(const LocalDateTime& t) {
    return days_from_civil(t.year, t.month, t.day) * 86400 + int64_t(t.hour) * 3600 + int64_t(t.minute) * 60 +
           t.second;
}

LocalDateTime from_seconds(int64_t seconds) {
    const int64_t days = floor_div(seconds, 86400);
    // Lies in 0..86399 for negative input too: -1 second gives day -1 and rest 86399, which is
    // 1969-12-31T23:59:59.
    const int64_t rest = seconds - days * 86400;
    LocalDateTime t = civil_from_days(days);
    t.hour = int(rest / 3600);
    t.minute = int(rest / 60 % 60);
    t.second = int(rest % 60);
    return t;
}

int64_t day_number(const LocalDateTime& t) { return days_from_civil(t.year, t.month, t.day); }

int days_in_month(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

bool is_valid(const LocalDateTime& t) {
    return t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
           t.day <= days_in_month(t.year, t.month) && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 &&
           t.minute <= 59 && t.second >= 0 && t.second <= 59;
}

bool parse_local_date_time(std::string_view s, LocalDateTime& out) {
    // The length is tested first, since the fixed positions after it are indexed without further
    // checks.
    if (s.size() != 19 || s[4] != '-' || s[7] != '-' || (s[10] != 'T' && s[10] != ' ') || s[13] != ':' ||
        s[16] != ':')
        return false;
    LocalDateTime t;
    if (!read_fixed(s, 0, 4, t.year) || !read_fixed(s, 5, 2, t.month) || !read_fixed(s, 8, 2, t.day) ||
        !read_fixed(s, 11, 2, t.hour) || !read_fixed(s, 14, 2, t.minute) || !read_fixed(s, 17, 2, t.second))
        return false;
    if (!is_valid(t)) return false;
    out = t;
    return true;
}

std::string format_local_date_time(const LocalDateTime& t) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return buf;
}

int64_t SystemClock::now_unix_ms() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

LocalDateTime SystemClock::local_now() const {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    // Without a local conversion the time is given in UTC.
    if (!localtime_r(&now, &tm)) return from_seconds(int64_t(now));
    // A leap second (tm_sec 60) is shown as :59 so the result is always a valid time.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec > 59 ? 59 : tm.tm_sec};
}

// The offset must be in place before set_local, which subtracts it.
FixedClock::FixedClock(const LocalDateTime& local, int utc_offset_seconds) : utc_offset_s_(utc_offset_seconds) {
    set_local(local);
}

// A millisecond is 3000 units; a part of one is rounded down, before 1970 as well.
int64_t FixedClock::now_unix_ms() const { return floor_div(units_, kUnitsPerSecond / 1000); }

LocalDateTime FixedClock::local_now() const {
    return from_seconds(floor_div(units_, kUnitsPerSecond) + utc_offset_s_);
}

// With an offset of 3600, 12:00 local is stored as 11:00 UTC. A later change of offset therefore
// moves the local time and leaves the UTC time alone.
void FixedClock::set_local(const LocalDateTime& local) {
    units_ = (to_seconds(local) - utc_offset_s_) * kUnitsPerSecond;
}

bool FixedClock::set_from_text(std::string_view text) {
    LocalDateTime t;
    if (!parse_local_date_time(text, t)) return false;
    set_local(t);
    return true;
}

void FixedClock::set_unix_ms(int64_t ms) { units_ = ms * (kUnitsPerSecond / 1000); }

void FixedClock::advance_seconds(double seconds) {
    if (!std::isfinite(seconds)) return;
    // One step is bounded to about ±30,000 years so the count cannot overflow.
    if (seconds > 1e12) seconds = 1e12;
    if (seconds < -1e12) seconds = -1e12;
    // Rounding to whole units removes the error of the double: 1/30 s becomes exactly 100,000
    // units, and 30 such steps make 3,000,000.
    units_ += std::llround(seconds * double(kUnitsPerSecond));
}

}  // namespace tr
