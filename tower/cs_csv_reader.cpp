/*
 * Parses comma-separated text in stages: Read fetches the resource, Parse cuts it into lines and
 * fields, and parse_cell gives a cell its kind. The splitting functions return views into the
 * caller's text, which must outlive them, while the finished cells own copies. The rows of one
 * table share a single column index. Bad input raises no error: it ends as an empty table, an
 * absent cell or a text cell.
 */
#include "tower/cs_csv_reader.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/util/resources.h"

namespace tr {
namespace {

// A fixed ASCII set, independent of the locale and well defined for negative char values, which
// std::isspace is not.
bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool digit(char c) { return c >= '0' && c <= '9'; }

std::string_view trim_blanks(std::string_view s) {
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// A real number: optional sign, digits with thousands commas, an optional decimal
// part, an optional exponent; at least one digit before the exponent.
std::optional<float> parse_real(std::string_view s) {
    s = trim_blanks(s);
    std::string plain;
    plain.reserve(s.size());
    size_t p = 0;
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) plain += s[p++];
    size_t digits = 0;
    // Commas are dropped once a digit has been seen, wherever they stand: "1,234.5e2" becomes
    // "1234.5e2" and reads as 123450, while ",5" is refused.
    while (p < s.size() && (digit(s[p]) || (s[p] == ',' && digits > 0))) {
        if (s[p] != ',') {
            plain += s[p];
            ++digits;
        }
        ++p;
    }
    if (p < s.size() && s[p] == '.') {
        plain += s[p++];
        while (p < s.size() && digit(s[p])) {
            plain += s[p++];
            ++digits;
        }
    }
    // Digits on either side of the point count, so "5." and ".5" are numbers but "." is not.
    if (digits == 0) return std::nullopt;
    if (p < s.size() && (s[p] == 'e' || s[p] == 'E')) {
        plain += s[p++];
        if (p < s.size() && (s[p] == '+' || s[p] == '-')) plain += s[p++];
        size_t exp_digits = 0;
        while (p < s.size() && digit(s[p])) {
            plain += s[p++];
            ++exp_digits;
        }
        if (exp_digits == 0) return std::nullopt;
    }
    // Anything left over refuses the whole string, so "12abc" stays text instead of reading as 12.
    if (p != s.size()) return std::nullopt;
    errno = 0;
    return std::strtof(plain.c_str(), nullptr);  // out of range: +-inf or 0, as a float reads
}

}  // namespace

std::string CsvValue::text_form() const {
    return kind == Kind::Int ? std::to_string(i) : text;
}

// Without columns the row has no slots: find() gives null and set() drops its value.
CsvRow::CsvRow(std::shared_ptr<const CsvColumns> columns) : columns_(std::move(columns)) {
    if (columns_) values_.resize(columns_->names.size());
}

const CsvValue* CsvRow::find(std::string_view column) const {
    if (!columns_) return nullptr;
    auto it = columns_->slot_of.find(std::string(column));
    if (it == columns_->slot_of.end() || it->second >= values_.size()) return nullptr;
    const auto& v = values_[it->second];
    return v ? &*v : nullptr;
}

// Counts filled cells, not columns, so a short line gives less than the header's width.
size_t CsvRow::size() const {
    size_t n = 0;
    for (const auto& v : values_) n += v.has_value();
    return n;
}

void CsvRow::set(size_t column, CsvValue v) {
    if (column < values_.size()) values_[column] = std::move(v);
}

// Quotes are not looked at, so a line break inside a quoted cell still ends the line. "a\r\nb\n"
// gives "a", "b" and an empty last line; an empty text gives one empty line.
std::vector<std::string_view> Cs_CSVReader::split_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        // CR LF and LF CR are one line end each; a lone CR or LF is one too.
        if (i + 1 < text.size() && text[i + 1] != c && (text[i + 1] == '\r' || text[i + 1] == '\n')) ++i;
        start = i + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

// In a,"b,c",d the commas have 2, 1 and 0 quotes ahead, so the first and last split and the middle
// one stays. The quotes remain in the piece for parse_cell to strip.
std::vector<std::string_view> Cs_CSVReader::split_fields(std::string_view line) {
    // A comma splits when the quotes after it, up to the end of the line, are even in
    // number: count them all once, then walk the line keeping the count of those ahead.
    size_t quotes_ahead = 0;
    for (char c : line) quotes_ahead += c == '"';
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') {
            --quotes_ahead;
        } else if (line[i] == ',' && quotes_ahead % 2 == 0) {
            pieces.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    pieces.push_back(line.substr(start));
    return pieces;
}

std::optional<int64_t> Cs_CSVReader::parse_int64(std::string_view s) {
    s = trim_blanks(s);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    // Accumulate towards the negative side so INT64_MIN reads too.
    int64_t v = 0;
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    for (char c : s) {
        if (!digit(c)) return std::nullopt;
        const int d = c - '0';
        // Tests for overflow before it happens. Division truncates towards zero, so for the last
        // digit of INT64_MIN, 8, the lowest v allowed is -922337203685477580, and for a 9 it is
        // one higher.
        if (v < (kMin + d) / 10) return std::nullopt;
        v = v * 10 - d;
    }
    if (!negative) {
        // 9223372036854775808 without a minus sign has no positive int64_t to hold it.
        if (v == kMin) return std::nullopt;
        v = -v;
    }
    return v;
}

CsvValue Cs_CSVReader::parse_cell(std::string_view piece) {
    while (!piece.empty() && piece.front() == '"') piece.remove_prefix(1);
    while (!piece.empty() && piece.back() == '"') piece.remove_suffix(1);
    CsvValue v;
    v.text.reserve(piece.size());
    for (char c : piece)
        if (c != '\\') v.text += c;
    // The kind is decided after stripping, so a quoted "12" is an integer. A whole number beyond
    // 32 bits, or one with thousands commas, goes on to parse_real and becomes a float; an empty
    // cell stays text.
    if (auto n = parse_int64(v.text);
        n && *n >= std::numeric_limits<int32_t>::min() && *n <= std::numeric_limits<int32_t>::max()) {
        v.kind = CsvValue::Kind::Int;
        v.i = int32_t(*n);
    } else if (auto f = parse_real(v.text)) {
        v.kind = CsvValue::Kind::Float;
        v.f = *f;
    }
    return v;
}

CsvTable Cs_CSVReader::Parse(std::string_view text) {
    CsvTable table;
    const std::vector<std::string_view> lines = split_lines(text);
    if (lines.size() < 2) return table;
    auto columns = std::make_shared<CsvColumns>();
    // Header names are taken as they stand, quotes and blanks included, and find() must be given
    // the same spelling.
    for (std::string_view name : split_fields(lines[0])) columns->names.emplace_back(name);
    for (size_t j = 0; j < columns->names.size(); ++j) columns->slot_of[columns->names[j]] = j;
    std::shared_ptr<const CsvColumns> shared = columns;
    for (size_t l = 1; l < lines.size(); ++l) {
        const std::vector<std::string_view> pieces = split_fields(lines[l]);
        // Skips blank lines and lines that begin with a comma. Skipped lines leave no gap, so a
        // row's index can be lower than its line in the text suggests.
        if (pieces.empty() || pieces.front().empty()) continue;
        CsvRow row(shared);
        // Surplus cells are dropped, and columns beyond a short line stay absent.
        const size_t n = std::min(pieces.size(), shared->names.size());
        for (size_t j = 0; j < n; ++j) {
            // A later column of the same name replaces the earlier: write it to the
            // slot that holds the name.
            row.set(shared->slot_of.at(shared->names[j]), parse_cell(pieces[j]));
        }
        table.push_back(std::move(row));
    }
    return table;
}

CsvTable Cs_CSVReader::Read(Resources& resources, std::string_view file) {
    const std::string* text = resources.text(file);
    return text ? Parse(*text) : CsvTable{};
}

}  // namespace tr
