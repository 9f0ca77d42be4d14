#pragma once
// RFC 4180 comma-separated text: quoted fields, doubled quotes inside them, CR LF or
// LF line ends, line breaks inside quotes, a leading UTF-8 byte-order mark skipped.
// Used for the localisation table and any other table the game ships.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tr {

using CsvRow = std::vector<std::string>;

struct CsvOptions {
    char separator = ',';
    bool skip_empty_lines = true;       // a line with nothing on it yields no row
    size_t max_bytes = 64u << 20;       // refuse larger inputs instead of growing without bound
    size_t max_fields_per_row = 4096;
};

struct CsvResult {
    std::vector<CsvRow> rows;
    bool ok = true;
    std::string error;   // when !ok: what went wrong and on which line (1-based)
    int error_line = 0;
};

// Parses the whole text. On an error (unterminated quote, stray text after a closing
// quote, limits exceeded) ok is false, error names the line and rows holds the rows
// completed before it.
CsvResult parse_csv(std::string_view text, const CsvOptions& options = {});

}  // namespace tr
