#pragma once
// The device clock: wall time and the local calendar date-time, behind an interface so
// tests and automation scripts run on a clock they set. Plus the calendar arithmetic
// (proleptic Gregorian, days since 1970-01-01) that date checks compare with.
#include <cstdint>
#include <string>
#include <string_view>

namespace tr {

struct LocalDateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    bool operator==(const LocalDateTime&) const = default;
};

class DeviceClock {
public:
    virtual ~DeviceClock() = default;
    virtual int64_t now_unix_ms() const = 0;        // UTC milliseconds since 1970
    virtual LocalDateTime local_now() const = 0;    // the device's local time zone
};

// The machine's clock and time zone (localtime_r).
class SystemClock final : public DeviceClock {
public:
    int64_t now_unix_ms() const override;
    LocalDateTime local_now() const override;
};

// A clock that stands still until set or advanced. Local time is UTC plus a fixed
// offset (0 by default). It counts thirds of a microsecond, so frames of exactly 1/30 s
// add up to whole seconds without drift.
class FixedClock final : public DeviceClock {
public:
    FixedClock() = default;
    explicit FixedClock(const LocalDateTime& local, int utc_offset_seconds = 0);

    int64_t now_unix_ms() const override;
    LocalDateTime local_now() const override;

    void set_local(const LocalDateTime& local);  // assumes a valid date-time
    bool set_from_text(std::string_view text);    // "YYYY-MM-DDTHH:MM:SS"; false, unchanged, if bad
    void set_unix_ms(int64_t ms);
    void advance_seconds(double seconds);         // negative values move back
    void set_utc_offset(int seconds) { utc_offset_s_ = seconds; }
    int utc_offset() const { return utc_offset_s_; }

private:
    static constexpr int64_t kUnitsPerSecond = 3'000'000;
    int64_t units_ = 0;  // since 1970-01-01T00:00:00 UTC
    int utc_offset_s_ = 0;
};

// Calendar arithmetic on plain date-times (no time zone involved).
int64_t days_from_civil(int year, int month, int day);     // 1970-01-01 is 0
LocalDateTime civil_from_days(int64_t days);                // time of day 00:00:00
int64_t to_seconds(const LocalDateTime& t);                 // seconds since 1970-01-01T00:00:00
LocalDateTime from_seconds(int64_t seconds);
int64_t day_number(const LocalDateTime& t);                 // days_from_civil of its date
int days_in_month(int year, int month);                     // 0 for a month outside 1..12
bool is_valid(const LocalDateTime& t);                      // year 1..9999, fields in range

// "YYYY-MM-DDTHH:MM:SS" (a space for the T is accepted). false for any other form or
// an impossible date (2023-02-29, 24:00:00); out is then unchanged.
bool parse_local_date_time(std::string_view text, LocalDateTime& out);
std::string format_local_date_time(const LocalDateTime& t);  // "YYYY-MM-DDTHH:MM:SS"

}  // namespace tr
