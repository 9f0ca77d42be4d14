#pragma once
// Cs_CSVReader: turns the comma-separated text resources of the tower (the stage table
// "ToI_DB") into rows of named cells. Lines end in CR LF, LF CR, LF or CR; a comma
// separates two cells only when an even number of double quotes follows it on its
// line, so commas inside a quoted section stay in the cell. Each cell is an integer
// (32-bit), a float, or text, and keeps its own text beside the parsed value, so a
// number beyond 32 bits (a tree's health) is still read by its digits.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tr {

class Resources;

struct CsvValue {
    enum class Kind : uint8_t { Int, Float, Text };
    Kind kind = Kind::Text;
    int32_t i = 0;     // when Int
    float f = 0;       // when Float
    std::string text;  // the cell as written, without its outer quotes and backslashes

    bool is_int() const { return kind == Kind::Int; }
    // The integer's decimal digits, the text of a text cell, and for a float the cell's
    // own text (so 3200000000 stays 3200000000 instead of a float's rounding).
    std::string text_form() const;
};

// Column names of a table, mapped to the slot of each row that holds the column (a
// later column of the same name takes the name over).
struct CsvColumns {
    std::vector<std::string> names;                    // the header pieces in order
    std::unordered_map<std::string, size_t> slot_of;   // name -> last column with it
};

class CsvRow {
public:
    CsvRow() = default;
    explicit CsvRow(std::shared_ptr<const CsvColumns> columns);
    // The cell of a column, or null when the row has no such column or the line was short.
    const CsvValue* find(std::string_view column) const;
    size_t size() const;  // cells present
    void set(size_t column, CsvValue v);

private:
    std::shared_ptr<const CsvColumns> columns_;
    std::vector<std::optional<CsvValue>> values_;  // by column position
};

using CsvTable = std::vector<CsvRow>;

class Cs_CSVReader {
public:
    // Loads the text resource `file` and parses it; empty when it is missing.
    static CsvTable Read(Resources& resources, std::string_view file);
    // The whole parse: header line, then one row per data line whose first cell is not
    // empty. Fewer than two lines give an empty table.
    static CsvTable Parse(std::string_view text);

    // The lines of a text (blank lines kept as empty lines).
    static std::vector<std::string_view> split_lines(std::string_view text);
    // The pieces of one line at its splitting commas (always at least one piece).
    static std::vector<std::string_view> split_fields(std::string_view line);
    // One cell: outer quotes stripped, backslashes removed, then integer, float or text.
    static CsvValue parse_cell(std::string_view piece);
    // A whole number of the cell's kind: optional blanks, optional sign, decimal digits.
    static std::optional<int64_t> parse_int64(std::string_view s);
};

}  // namespace tr
