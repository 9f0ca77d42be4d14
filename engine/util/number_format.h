#pragma once
// The number formats the player sees, one module for the whole game:
//   "n0"    1,234,567 (thousands separators, no decimals; -1,234; marks by language, below)
//   "n1"    1,234.5   (one decimal)      "n2"  37.50 (two decimals)
//   "#,###" 1,234     (grouping; zero prints as an empty text)
//   "0#"    05        (at least two digits)
// Doubles round half away from zero on their exact binary value (0.125 -> "0.13",
// 2.675 -> "2.67" because the double is just below 2.675). A value that rounds to zero
// prints without a minus sign. NaN prints "NaN", infinities "Infinity"/"-Infinity";
// magnitudes of 1e30 and more print in exponent form ("1.0E+30").
//
// Every format returns a NumberText by value (no allocation) or appends to a string
// the caller keeps, so per-frame label updates need no heap.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tr {

// A formatted number in its own small buffer. Its view points into it: keep the
// NumberText alive while the view is used (passing format_n0(x).view() straight to a
// setter is fine; storing the view of a temporary is not).
struct NumberText {
    static constexpr size_t kCapacity = 64;
    char data[kCapacity] = {};
    uint8_t size = 0;
    std::string_view view() const { return {data, size}; }
    std::string str() const { return std::string(view()); }
};

// The grouping and decimal marks numbers are shown with: the game language's, set when
// the language is chosen ("1,234.5" in ko, en, ja, zh; "1.234,5" in de, id, es, pt, vi;
// "1 234,5" with a narrow no-break space in fr and ru). Only what the player reads
// follows them: stored values, the cloud record and exports have forms of their own.
struct NumberMarks {
    std::string_view grouping;  // UTF-8, one character
    char decimal;
};
NumberMarks number_marks_for_language(int lan_code);  // the table's language codes, 1..12
void set_number_marks(const NumberMarks& marks);
const NumberMarks& number_marks();

NumberText format_n0(int64_t value);
NumberText format_n0(double value);
NumberText format_n1(double value);
NumberText format_n2(double value);
NumberText format_grouped(int64_t value);   // "#,###"
NumberText format_grouped(double value);    // "#,###", rounded to a whole number first
NumberText format_two_digits(int64_t value);  // "0#"
// Fixed decimals (0..6) with thousands separators: the general form behind n0/n1/n2.
NumberText format_fixed(double value, int decimals);

void append_n0(std::string& out, int64_t value);
void append_n0(std::string& out, double value);
void append_n1(std::string& out, double value);
void append_n2(std::string& out, double value);
void append_grouped(std::string& out, int64_t value);
void append_two_digits(std::string& out, int64_t value);

// Plain int arguments would be ambiguous between the int64_t and double forms.
inline NumberText format_n0(int value) { return format_n0(int64_t{value}); }
inline NumberText format_grouped(int value) { return format_grouped(int64_t{value}); }
inline void append_n0(std::string& out, int value) { append_n0(out, int64_t{value}); }

}  // namespace tr
