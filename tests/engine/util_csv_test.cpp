/*
 * Feeds literal text to parse_csv() and compares the rows, the ok flag and the error position in
 * its result. Accepted forms and broken quoting each have a table of cases, and the limits are set
 * through the options argument. A fault is reported in the result, next to the rows read before
 * it.
 */
#include "engine/util/csv.h"

#include <gtest/gtest.h>

namespace tr {
namespace {

using Rows = std::vector<CsvRow>;

struct CsvCase {
    const char* what;
    std::string_view text;
    Rows rows;
};

TEST(Csv, ParsesTheFormsATableCanTake) {
    // Two quotes inside a quoted field stand for one. Two separators make three empty fields,
    // while a blank line makes no row at all.
    const CsvCase cases[] = {
        {"plain LF", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
        {"CR LF and no final line end", "a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"quoted separator", "\"a,b\",c", {{"a,b", "c"}}},
        {"doubled quotes", "\"say \"\"hi\"\"\",x", {{"say \"hi\"", "x"}}},
        {"newline inside quotes", "k,\"line1\nline2\"\nn,m", {{"k", "line1\nline2"}, {"n", "m"}}},
        {"CR LF inside quotes kept", "k,\"a\r\nb\"", {{"k", "a\r\nb"}}},
        {"empty fields", ",,\n", {{"", "", ""}}},
        {"empty quoted field", "\"\",x", {{"", "x"}}},
        {"trailing separator", "a,\n", {{"a", ""}}},
        {"BOM skipped", "\xEF\xBB\xBFKEY,English\n", {{"KEY", "English"}}},
        {"blank lines skipped", "a\n\n\r\nb\n", {{"a"}, {"b"}}},
        {"quote inside an unquoted field is text", "a\"b,c", {{"a\"b", "c"}}},
        {"UTF-8 passes through", "ko,\"나무, 도끼\"", {{"ko", "나무, 도끼"}}},
        {"empty text", "", {}},
    };
    for (const CsvCase& c : cases) {
        CsvResult r = parse_csv(c.text);
        EXPECT_TRUE(r.ok) << c.what << ": " << r.error;
        EXPECT_EQ(r.rows, c.rows) << c.what;
    }
}

TEST(Csv, ReportsBrokenQuotingWithItsLineAndStopsThere) {
    struct Bad {
        std::string_view text;
        int line;
    } cases[] = {
        {"a,b\nc,\"never closed\nmore", 2},
        {"\"", 1},
        {"a\nb\n\"x\"y,z", 3},  // text after the closing quote
    };
    for (const Bad& c : cases) {
        CsvResult r = parse_csv(c.text);
        EXPECT_FALSE(r.ok) << c.text;
        EXPECT_EQ(r.error_line, c.line) << c.text;
        // The message must name the line as well, for callers that show only the text.
        EXPECT_NE(r.error.find("line " + std::to_string(c.line)), std::string::npos) << r.error;
    }
    CsvResult r = parse_csv("a,b\nc,\"open");
    ASSERT_EQ(r.rows.size(), 1u);  // rows before the fault are kept
    EXPECT_EQ(r.rows[0], (CsvRow{"a", "b"}));
}

TEST(Csv, RefusesInputBeyondItsLimits) {
    EXPECT_FALSE(parse_csv(std::string(100, 'x'), {.max_bytes = 50}).ok);
    // The limit itself is allowed: with a maximum of 3, four fields fail and three pass.
    EXPECT_FALSE(parse_csv("a,b,c,d", {.max_fields_per_row = 3}).ok);
    EXPECT_TRUE(parse_csv("a,b,c", {.max_fields_per_row = 3}).ok);
}

}  // namespace
}  // namespace tr
