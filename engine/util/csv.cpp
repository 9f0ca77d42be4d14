/*
 * Splits separated text into rows in a single pass over its bytes. Characters gather in field,
 * end_field moves it into row, and end_row moves the row into the result. An error leaves through
 * fail, which carries along the rows finished so far.
 */
#include "engine/util/csv.h"

namespace tr {
namespace {

CsvResult fail(CsvResult r, int line, std::string what) {
    r.ok = false;
    r.error_line = line;
    r.error = "line " + std::to_string(line) + ": " + what;
    return r;
}

}  // namespace

CsvResult parse_csv(std::string_view text, const CsvOptions& options) {
    CsvResult result;
    if (text.size() > options.max_bytes)
        return fail(std::move(result), 1, "text too large (" + std::to_string(text.size()) + " bytes)");
    // Left in place, the mark would become part of the first field, and a header name there would
    // no longer match.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    const char sep = options.separator;
    const size_t n = text.size();
    size_t i = 0;
    int line = 1;

    CsvRow row;
    std::string field;
    bool row_has_content = false;  // tells an empty line apart from a row of one empty field

    auto end_field = [&]() -> bool {
        if (row.size() >= options.max_fields_per_row) return false;
        row.push_back(std::move(field));
        field.clear();
        return true;
    };
    auto end_row = [&]() {
        if (row_has_content || !options.skip_empty_lines) result.rows.push_back(std::move(row));
        row.clear();
        row_has_content = false;
    };

    while (i < n) {
        char c = text[i];
        // A quote opens a quoted field only at the start of a field; in ab"c it is an ordinary
        // character.
        if (c == '"' && field.empty()) {
            // Quoted field: runs to the next quote that is not doubled.
            const int start_line = line;
            row_has_content = true;
            ++i;
            bool closed = false;
            while (i < n) {
                char q = text[i];
                if (q == '"') {
                    // A doubled quote stands for one: "a""b" yields a"b.
                    if (i + 1 < n && text[i + 1] == '"') {
                        field.push_back('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                if (q == '\n') ++line;
                field.push_back(q);
                ++i;
            }
            if (!closed) return fail(std::move(result), start_line, "unterminated quoted field");
            // After the closing quote only a separator or a line end may follow.
            if (i < n && text[i] != sep && text[i] != '\n' && text[i] != '\r')
                return fail(std::move(result), line, "unexpected text after a closing quote");
            // The field is not ended here; the separator, line end or end of text that follows
            // does that.
            continue;
        }
        if (c == sep) {
            // Marks the row as begun, so that "a," still gets its empty second field at the line
            // end.
            row_has_content = true;
            if (!end_field()) return fail(std::move(result), line, "too many fields in a row");
            ++i;
            continue;
        }
        if (c == '\r' || c == '\n') {
            // CR LF counts as one line end; a CR alone ends a line too.
            if (c == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
            ++i;
            // An empty line adds no field, so with skip_empty_lines off it yields a row of zero
            // fields.
            if (row_has_content || !field.empty()) {
                if (!end_field()) return fail(std::move(result), line, "too many fields in a row");
                row_has_content = true;
            }
            end_row();
            ++line;
            continue;
        }
        row_has_content = true;
        field.push_back(c);
        ++i;
    }
    // Finishes a last line that has no line end. Text that does end in one adds no extra row.
    if (row_has_content || !field.empty()) {
        if (!end_field()) return fail(std::move(result), line, "too many fields in a row");
        row_has_content = true;
        end_row();
    }
    return result;
}

}  // namespace tr
