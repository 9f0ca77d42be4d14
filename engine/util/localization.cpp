/*
 * Turns CSV tables into rows of texts, one slot per language, and answers key lookups from them.
 * Loading from text or from a file ends in read(), which builds rows and index in locals and moves
 * them in together, because the index holds positions in the rows. Lookups take the slot of the
 * current language, then the English one. A key that is not found is recorded in mutable members
 * without a lock, so even const lookups must not run on several threads at once.
 */
#include "engine/util/localization.h"

#include <cctype>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/util/csv.h"
#include "engine/util/number_format.h"
#include "engine/util/log.h"

namespace tr {
namespace {

// A name's position is its language code minus one. The order must match kNativeNames and the
// codes in code_from_locale(), or texts and names land under the wrong language.
constexpr std::array<std::string_view, kLanguageCount> kColumns = {
    "Korean", "English", "Japanese", "Chinese_Sim", "Chinese_Tra", "French",
    "Indonesian", "Spanish", "Russian", "German", "Portuguese", "Vietnamese"};

constexpr std::array<std::string_view, kLanguageCount> kNativeNames = {
    "한국어", "English", "日本語", "简体中文", "繁體中文", "Français",
    "Bahasa Indonesia", "Español", "Русский", "Deutsch", "Português", "Tiếng Việt"};

constexpr size_t kMaxTableBytes = 16u << 20;

bool valid_code(int code) { return code >= 1 && code <= kLanguageCount; }

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char can hold for non-ASCII bytes.
std::string lower_ascii(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

bool Localization::load_text(std::string_view csv_text, std::string_view source_name) {
    return read(csv_text, source_name, false);
}

bool Localization::add_text(std::string_view csv_text, std::string_view source_name) {
    return read(csv_text, source_name, true);
}

// Each failure returns before rows_ and index_ are touched, so the loaded table stays usable. With
// add, the new table starts as a full copy of the current one.
bool Localization::read(std::string_view csv_text, std::string_view source_name, bool add) {
    CsvResult parsed = parse_csv(csv_text, {.max_bytes = kMaxTableBytes});
    auto fail = [&](std::string why) {
        error_ = std::string(source_name) + ": " + why;
        log_error("localisation table not loaded: " + error_);
        return false;
    };
    if (!parsed.ok) return fail(parsed.error);
    if (parsed.rows.empty()) return fail("empty table");

    // Columns are found by header name so their order in the file does not matter.
    const CsvRow& header = parsed.rows.front();
    // -1 marks a column that was not found. If a header name occurs twice, the later column wins.
    int key_col = -1;
    std::array<int, kLanguageCount> lang_col;
    lang_col.fill(-1);
    for (size_t c = 0; c < header.size(); ++c) {
        if (header[c] == "KEY") key_col = int(c);
        // Codes start at 1 and slots at 0: "Japanese" is code 3 and fills slot 2. Code 0 is a
        // header that names no language, and that column is ignored.
        if (int code = code_from_column_name(header[c]); code) lang_col[size_t(code - 1)] = int(c);
    }
    if (key_col < 0) return fail("no KEY column in the header");
    for (int code = 1; code <= kLanguageCount; ++code)
        if (lang_col[size_t(code - 1)] < 0)
            log_warning(std::string(source_name) + ": no column " + std::string(column_name(code)) +
                        "; English is shown instead");

    std::vector<Texts> rows;
    std::unordered_map<std::string, size_t, Hash, std::equal_to<>> index;
    if (add) {
        rows = rows_;
        index = index_;
    }
    // Separates rows of earlier tables from those of this one. With 100 rows loaded, a repeated
    // key at position 40 is an earlier table's and keeps its text, while one at 105 came from this
    // table and is overwritten. A plain load starts at 0, so there a repeat is always within the
    // same table.
    const size_t first_new = rows.size();
    rows.reserve(rows.size() + parsed.rows.size());
    for (size_t r = 1; r < parsed.rows.size(); ++r) {
        CsvRow& row = parsed.rows[r];
        // Rows too short to reach the key column, or with an empty key, are skipped without a
        // message.
        if (size_t(key_col) >= row.size() || row[size_t(key_col)].empty()) continue;
        Texts texts;
        for (int i = 0; i < kLanguageCount; ++i) {
            int c = lang_col[size_t(i)];
            // Moving the cell out leaves the key intact for the lookup below, since "KEY" is not a
            // language column. A row shorter than the header leaves its remaining texts empty.
            if (c >= 0 && size_t(c) < row.size()) texts[size_t(i)] = std::move(row[size_t(c)]);
        }
        // rows.size() is the position this row takes if it is appended. An existing entry keeps
        // its old position, so the index stays in step with the rows.
        auto [it, inserted] = index.try_emplace(row[size_t(key_col)], rows.size());
        if (!inserted && it->second < first_new) {
            log_error(std::string(source_name) + ": key " + it->first + " is defined by an earlier table; it keeps that text");
            continue;
        }
        if (!inserted) {
            log_warning(std::string(source_name) + ": key " + it->first + " appears twice; the later row is used");
            rows[it->second] = std::move(texts);
            continue;
        }
        rows.push_back(std::move(texts));
    }
    // References that get() returned into the old rows dangle from here on; the raised revision_
    // tells holders to look their texts up again.
    rows_ = std::move(rows);
    index_ = std::move(index);
    error_.clear();
    ++revision_;
    return true;
}

bool Localization::load_file(const std::string& path) { return read_file(path, false); }

bool Localization::add_file(const std::string& path) { return read_file(path, true); }

std::vector<std::string> Localization::game_table_paths(const std::string& data_dir) {
    std::vector<std::string> paths{data_dir + "/localization.csv"};
    std::vector<std::string> more;
    std::error_code ec;
    // The error_code overload makes a missing texts folder yield no entries instead of throwing.
    for (const auto& e : std::filesystem::directory_iterator(data_dir + "/texts", ec))
        // The glossary (texts/glossary.csv) is the translators' list of terms, not texts.
        if (e.is_regular_file(ec) && e.path().extension() == ".csv" && e.path().filename() != kGlossaryFile)
            more.push_back(e.path().string());
    // Directory order is unspecified, and the order decides which table keeps a key that two of
    // them define.
    std::sort(more.begin(), more.end());
    paths.insert(paths.end(), more.begin(), more.end());
    return paths;
}

bool Localization::load_game_tables(const std::string& data_dir) {
    const std::vector<std::string> paths = game_table_paths(data_dir);
    bool ok = load_file(paths.front());
    // add_file() stands left of && so that the remaining tables are still loaded after one has
    // failed.
    for (size_t i = 1; i < paths.size(); ++i) ok = add_file(paths[i]) && ok;
    return ok;
}

bool Localization::read_file(const std::string& path, bool add) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error_ = path + ": cannot be opened";
        log_error("localisation table not loaded: " + error_);
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return read(text.view(), path, add);
}

void Localization::set_language(int lan_code) {
    int code = valid_code(lan_code) ? lan_code : kLanguageEnglish;
    // Only a real change raises revision_, but the number marks are set on every call because they
    // are shared by the whole process.
    if (code != code_) {
        code_ = code;
        ++revision_;
    }
    set_number_marks(number_marks_for_language(code));
}

bool Localization::set_language_by_name(std::string_view column) {
    int code = code_from_column_name(column);
    if (!code) return false;
    set_language(code);
    return true;
}

const std::string& Localization::get(std::string_view key) const { return get_in(key, code_); }

const std::string& Localization::get_in(std::string_view key, int lan_code) const {
    if (auto it = index_.find(key); it != index_.end()) {
        const Texts& texts = rows_[it->second];
        // An invalid code such as 0 reads the English slot, index 1.
        const std::string& text = texts[size_t((valid_code(lan_code) ? lan_code : kLanguageEnglish) - 1)];
        return text.empty() ? texts[size_t(kLanguageEnglish - 1)] : text;
    }
    if (auto it = missing_index_.find(key); it != missing_index_.end()) return *missing_texts_[it->second];
    // First miss of this key: remember it (stable storage for the returned reference).
    missing_index_.emplace(std::string(key), missing_texts_.size());
    // The vector may move its pointers when it grows, but the strings stay where they are, so
    // references handed out earlier remain valid.
    missing_texts_.push_back(std::make_unique<std::string>(key));
    missing_.emplace_back(key);
    // missing_index_ already stops repeats within this object; once() also stops them across other
    // Localization objects.
    Log::once(LogLevel::Warning, "localisation key " + std::string(key),
              "missing localisation key \"" + std::string(key) + "\"");
    return *missing_texts_.back();
}

bool Localization::has(std::string_view key) const { return index_.find(key) != index_.end(); }

std::string_view Localization::column_name(int lan_code) {
    return valid_code(lan_code) ? kColumns[size_t(lan_code - 1)] : std::string_view{};
}

std::string_view Localization::native_name(int lan_code) {
    return valid_code(lan_code) ? kNativeNames[size_t(lan_code - 1)] : std::string_view{};
}

int Localization::code_from_column_name(std::string_view column) {
    for (int i = 0; i < kLanguageCount; ++i)
        if (kColumns[size_t(i)] == column) return i + 1;
    return 0;
}

// For example, "pt_BR.UTF-8" is cut to "pt_BR", lowered to "pt_br" and split into "pt" and "br",
// which gives 11. "C" matches no language and gives 0.
int Localization::code_from_locale(std::string_view locale) {
    // "ll[_-]Region[.charset][@modifier]", compared without case.
    if (size_t cut = locale.find_first_of(".@"); cut != std::string_view::npos) locale = locale.substr(0, cut);
    if (locale.size() > 32) return 0;
    const std::string s = lower_ascii(locale);
    const std::string_view v = s;
    const size_t sep = v.find_first_of("_-");
    const std::string_view lang = v.substr(0, sep);
    const std::string_view rest = sep == std::string_view::npos ? std::string_view{} : v.substr(sep + 1);

    if (lang == "zh") {
        // Script first (zh-Hant-HK), then region: Taiwan, Hong Kong and Macau write
        // traditional characters; the mainland, Singapore and a bare "zh" simplified.
        if (rest.starts_with("hant")) return 5;
        if (rest.starts_with("hans")) return 4;
        if (rest == "tw" || rest == "hk" || rest == "mo") return 5;
        return 4;
    }
    struct Pair { std::string_view lang; int code; };
    static constexpr Pair kPairs[] = {
        {"ko", 1}, {"en", 2}, {"ja", 3}, {"fr", 6}, {"id", 7}, {"in", 7},  // "in": old code of Indonesian
        {"es", 8}, {"ru", 9}, {"de", 10}, {"pt", 11}, {"vi", 12},
    };
    for (const Pair& p : kPairs)
        if (lang == p.lang) return p.code;
    return 0;
}

std::string Localization::system_locale() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        // A variable that is set but empty counts as unset, and the next one is tried.
        if (value && *value) return value;
    }
    return {};
}

// Never returns 0, so the result can go straight to set_language().
int Localization::first_start_code(std::string_view locale) {
    int code = code_from_locale(locale);
    return code ? code : kLanguageEnglish;
}

}  // namespace tr
