#include "engine/util/number_format.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace tr {
namespace {

void put(NumberText& t, char c) {
    if (t.size < NumberText::kCapacity) t.data[t.size++] = c;
}
void put(NumberText& t, std::string_view s) {
    for (char c : s) put(t, c);
}

// The marks of the game's language; the formats are read on the main thread only.
NumberMarks g_marks{",", '.'};

// Writes the digits of an integer part with the grouping mark every three digits from
// the right.
void put_grouped_digits(NumberText& t, std::string_view digits) {
    size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        put(t, digits[i]);
        size_t left = n - 1 - i;
        if (left > 0 && left % 3 == 0) put(t, g_marks.grouping);
    }
}

// Decimal digits of |value| (no sign), exact for every int64 including the minimum.
std::string_view magnitude_digits(int64_t value, char (&buf)[24]) {
    uint64_t m = value < 0 ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    size_t pos = sizeof buf;
    do {
        buf[--pos] = char('0' + m % 10);
        m /= 10;
    } while (m);
    return {buf + pos, sizeof buf - pos};
}

bool put_special(NumberText& t, double value) {
    if (std::isnan(value)) {
        put(t, "NaN");
        return true;
    }
    if (std::isinf(value)) {
        put(t, value < 0 ? "-Infinity" : "Infinity");
        return true;
    }
    if (std::fabs(value) >= 1e30) {
        char buf[40];
        int n = std::snprintf(buf, sizeof buf, "%.1E", value);
        if (n > 0) put(t, std::string_view(buf, size_t(n)));
        return true;
    }
    return false;
}

// Rounds |value| to `decimals` places, half away from zero, on the exact decimal
// expansion of the double (glibc prints it exactly). Returns integer and fraction
// digits; `zero` tells whether the rounded result is zero.
struct Rounded {
    char digits[96];   // integer digits then fraction digits, no point
    size_t int_len = 0;
    size_t len = 0;
    bool zero = true;
};

Rounded round_exact(double magnitude, int decimals) {
    // |value| < 1e30: at most 30 integer digits; 60 fraction digits cover every double
    // of magnitude 2^-8 or more exactly, and smaller ones round to zero whatever follows.
    char buf[128];
    int n = std::snprintf(buf, sizeof buf, "%.60f", magnitude);
    Rounded r;
    if (n <= 0 || size_t(n) >= sizeof buf) return r;
    const char* dot = std::strchr(buf, '.');
    size_t int_len = dot ? size_t(dot - buf) : size_t(n);
    // One spare leading digit for a carry (999.995 -> 1000.00).
    r.digits[0] = '0';
    std::memcpy(r.digits + 1, buf, int_len);
    size_t len = 1 + int_len;
    const char* frac = dot ? dot + 1 : "";
    for (int i = 0; i < decimals; ++i) r.digits[len++] = frac[i] ? frac[i] : '0';
    const char next = (dot && std::strlen(frac) > size_t(decimals)) ? frac[decimals] : '0';
    if (next >= '5') {
        size_t i = len;
        while (i > 0) {
            --i;
            if (r.digits[i] == '9') {
                r.digits[i] = '0';
            } else {
                ++r.digits[i];
                break;
            }
        }
    }
    // Drop the spare digit unless the carry reached it; keep at least one integer digit.
    size_t skip = 0;
    size_t integer = 1 + int_len;
    while (skip + 1 < integer && r.digits[skip] == '0') ++skip;
    std::memmove(r.digits, r.digits + skip, len - skip);
    r.len = len - skip;
    r.int_len = integer - skip;
    for (size_t i = 0; i < r.len; ++i)
        if (r.digits[i] != '0') r.zero = false;
    return r;
}

void put_fixed(NumberText& t, double value, int decimals, bool empty_zero) {
    if (put_special(t, value)) return;
    if (decimals < 0) decimals = 0;
    if (decimals > 6) decimals = 6;
    Rounded r = round_exact(std::fabs(value), decimals);
    if (r.zero && empty_zero) return;
    if (value < 0 && !r.zero) put(t, '-');
    put_grouped_digits(t, std::string_view(r.digits, r.int_len));
    if (decimals > 0) {
        put(t, g_marks.decimal);
        put(t, std::string_view(r.digits + r.int_len, r.len - r.int_len));
    }
}

void put_int_grouped(NumberText& t, int64_t value) {
    char buf[24];
    if (value < 0) put(t, '-');
    put_grouped_digits(t, magnitude_digits(value, buf));
}

}  // namespace

NumberText format_n0(int64_t value) {
    NumberText t;
    put_int_grouped(t, value);
    return t;
}

NumberText format_n0(double value) { return format_fixed(value, 0); }
NumberText format_n1(double value) { return format_fixed(value, 1); }
NumberText format_n2(double value) { return format_fixed(value, 2); }

NumberText format_fixed(double value, int decimals) {
    NumberText t;
    put_fixed(t, value, decimals, false);
    return t;
}

NumberText format_grouped(int64_t value) {
    NumberText t;
    if (value != 0) put_int_grouped(t, value);
    return t;
}

NumberText format_grouped(double value) {
    NumberText t;
    put_fixed(t, value, 0, true);
    return t;
}

NumberText format_two_digits(int64_t value) {
    NumberText t;
    char buf[24];
    std::string_view digits = magnitude_digits(value, buf);
    if (value < 0) put(t, '-');
    if (digits.size() < 2) put(t, '0');
    put(t, digits);
    return t;
}

void append_n0(std::string& out, int64_t value) { out += format_n0(value).view(); }
void append_n0(std::string& out, double value) { out += format_n0(value).view(); }
void append_n1(std::string& out, double value) { out += format_n1(value).view(); }
void append_n2(std::string& out, double value) { out += format_n2(value).view(); }
void append_grouped(std::string& out, int64_t value) { out += format_grouped(value).view(); }
void append_two_digits(std::string& out, int64_t value) { out += format_two_digits(value).view(); }

NumberMarks number_marks_for_language(int lan_code) {
    switch (lan_code) {
        case 6:   // French
        case 9:   // Russian
            return {"\xE2\x80\xAF", ','};  // narrow no-break space
        case 7:   // Indonesian
        case 8:   // Spanish
        case 10:  // German
        case 11:  // Portuguese
        case 12:  // Vietnamese
            return {".", ','};
        default:  // Korean, English, Japanese, both Chinese
            return {",", '.'};
    }
}

void set_number_marks(const NumberMarks& marks) { g_marks = marks; }
const NumberMarks& number_marks() { return g_marks; }

}  // namespace tr
