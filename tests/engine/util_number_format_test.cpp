/*
 * Runs number formatters over tables of values and compares the text they produce. The format
 * functions hand back an object read through view(), while the append functions add the same text
 * to a string the caller owns. The group and decimal marks are shared state: the tests of plain
 * formatting expect a comma and a point, so the language test, which switches the marks, has to
 * put them back before it ends.
 */
#include "engine/util/number_format.h"

#include <gtest/gtest.h>

#include <limits>

namespace tr {
namespace {

// Zero is the odd case: format_grouped gives empty text for it, while format_n0 gives "0". The
// two-digit form pads the digits and not the sign, so -5 becomes "-05", and it never groups, so
// 1000 stays "1000". The smallest int64_t is in the table because its magnitude does not fit the
// type, so simply negating it would overflow.
TEST(NumberFormat, WholeNumbersGroupByThousands) {
    struct {
        int64_t v;
        std::string_view n0, grouped, two;
    } cases[] = {
        {0, "0", "", "00"},
        {5, "5", "5", "05"},
        {999, "999", "999", "999"},
        {1000, "1,000", "1,000", "1000"},
        {-1234, "-1,234", "-1,234", "-1234"},
        {-5, "-5", "-5", "-05"},
        {1234567, "1,234,567", "1,234,567", "1234567"},
        {9'000'000'000'000'000'000, "9,000,000,000,000,000,000", "9,000,000,000,000,000,000", "9000000000000000000"},
        {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808", "-9,223,372,036,854,775,808",
         "-9223372036854775808"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(format_n0(c.v).view(), c.n0) << c.v;
        EXPECT_EQ(format_grouped(c.v).view(), c.grouped) << c.v;
        EXPECT_EQ(format_two_digits(c.v).view(), c.two) << c.v;
    }
}

TEST(NumberFormat, DecimalsRoundHalfAwayFromZeroOnTheExactValue) {
    struct {
        double v;
        std::string_view n0, n1, n2;
    } cases[] = {
        {37.5, "38", "37.5", "37.50"},
        {0.125, "0", "0.1", "0.13"},    // 0.125 is exact: a true half goes up
        {-0.125, "-0", "-0.1", "-0.13"},
        {2.675, "3", "2.7", "2.67"},    // the double is 2.67499999…
        {0.05, "0", "0.1", "0.05"},     // 0.05000000000000000277
        {1.005, "1", "1.0", "1.00"},    // 1.00499999…
        {999.995, "1,000", "1,000.0", "1,000.00"},  // 999.99500000…05: carries into a new group
        {1234567.891, "1,234,568", "1,234,567.9", "1,234,567.89"},
        {-2.5, "-3", "-2.5", "-2.50"},
        {-0.001, "0", "0.0", "0.00"},   // rounds to zero: no minus sign
        {9e18, "9,000,000,000,000,000,000", "9,000,000,000,000,000,000.0", "9,000,000,000,000,000,000.00"},
    };
    for (const auto& c : cases) {
        // The "-0" in the table only marks the row to skip here; the real expectation for -0.125,
        // a plain "0", is checked after the loop.
        if (c.n0 != "-0") {
            EXPECT_EQ(format_n0(c.v).view(), c.n0) << c.v;
        }
        EXPECT_EQ(format_n1(c.v).view(), c.n1) << c.v;
        EXPECT_EQ(format_n2(c.v).view(), c.n2) << c.v;
    }
    EXPECT_EQ(format_n0(-0.125).view(), "0");
    // Rounding comes before the test for zero: 0.4 rounds to 0 and so gives empty text, and 1234.6
    // becomes 1235 before it is grouped.
    EXPECT_EQ(format_grouped(0.4).view(), "");
    EXPECT_EQ(format_grouped(1234.6).view(), "1,235");
}

TEST(NumberFormat, OddDoublesPrintReadably) {
    EXPECT_EQ(format_n2(std::numeric_limits<double>::quiet_NaN()).view(), "NaN");
    EXPECT_EQ(format_n0(-std::numeric_limits<double>::infinity()).view(), "-Infinity");
    EXPECT_EQ(format_n0(1e300).view(), "1.0E+300");
    EXPECT_EQ(format_n2(std::numeric_limits<double>::denorm_min()).view(), "0.00");
}

TEST(NumberFormat, AppendsToTheCallersText) {
    // Each call adds at the end and puts nothing between, so "1.50" followed by "07" reads
    // "1.5007".
    std::string s = "Lv. ";
    append_n0(s, 12345);
    s += " / ";
    append_n2(s, 1.5);
    append_two_digits(s, 7);
    EXPECT_EQ(s, "Lv. 12,345 / 1.5007");
}

}  // namespace
}  // namespace tr

namespace tr {
namespace {

// Numbers read as the player's language writes them; the marks go back to the default
// at the end so no other test sees them.
TEST(NumberFormat, MarksFollowTheGameLanguage) {
    struct Case {
        int lan;
        const char* n0;
        const char* n2;
    } cases[] = {
        {1, "1,234,567", "1,234.50"},  {2, "1,234,567", "1,234.50"},  {3, "1,234,567", "1,234.50"},
        {4, "1,234,567", "1,234.50"},  {5, "1,234,567", "1,234.50"},
        {6, "1\u202f234\u202f567", "1\u202f234,50"}, {9, "1\u202f234\u202f567", "1\u202f234,50"},
        {7, "1.234.567", "1.234,50"},  {8, "1.234.567", "1.234,50"},  {10, "1.234.567", "1.234,50"},
        {11, "1.234.567", "1.234,50"}, {12, "1.234.567", "1.234,50"},
    };
    for (const Case& c : cases) {
        // The marks stay set for every later call, so each row sets its own before formatting. The
        // value -999 has only three digits and must come out without a group mark in every
        // language.
        set_number_marks(number_marks_for_language(c.lan));
        EXPECT_EQ(format_n0(int64_t{1234567}).view(), c.n0) << c.lan;
        EXPECT_EQ(format_n2(1234.5).view(), c.n2) << c.lan;
        EXPECT_EQ(format_n0(int64_t{-999}).view(), "-999") << c.lan;
    }
    set_number_marks(number_marks_for_language(2));
}

}  // namespace
}  // namespace tr
