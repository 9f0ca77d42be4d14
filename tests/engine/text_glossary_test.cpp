// One name per thing in every language: the glossary (data/texts/glossary.csv) gives
// each boost, currency and mode its term per language and the other words players
// met for it; no text of the game may call the thing by one of those other words.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/util/csv.h"
#include "engine/util/localization.h"

namespace tr {
namespace {

std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> split_words(const std::string& cell) {
    std::vector<std::string> out;
    std::string word;
    std::istringstream in(cell);
    while (std::getline(in, word, '|'))
        if (!word.empty()) out.push_back(word);
    return out;
}

// Which letters make one word together: Latin (Vietnamese included) and Cyrillic
// letters and digits, or Katakana. Hangul and Han (0) form no words to keep whole.
int word_class(char32_t c) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0x24F) ||
        (c >= 0x1E00 && c <= 0x1EFF) || (c >= 0x400 && c <= 0x4FF) || (c >= 0x300 && c <= 0x36F))
        return 1;
    if (c >= 0x30A0 && c <= 0x30FF) return 2;
    return 0;
}

char32_t decode_at(const std::string& s, size_t at) {
    auto b = [&](size_t i) { return char32_t((unsigned char)s[i]); };
    char32_t c = b(at);
    int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    c &= more == 3 ? 0x07 : more == 2 ? 0x0F : more == 1 ? 0x1F : 0x7F;
    for (int i = 1; i <= more && at + size_t(i) < s.size(); ++i) c = (c << 6) | (b(at + size_t(i)) & 0x3F);
    return c;
}

size_t start_of_previous(const std::string& s, size_t at) {
    do --at;
    while (at > 0 && ((unsigned char)s[at] & 0xC0) == 0x80);
    return at;
}

// Whether the text holds the word as a word of its own: "Сам" is not found in
// "Самый", nor "ポン" in "クーポン"; a Hangul or Han word is found anywhere.
bool names(const std::string& text, const std::string& word) {
    if (word.empty()) return false;
    const int first = word_class(decode_at(word, 0)), last = word_class(decode_at(word, start_of_previous(word, word.size())));
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const size_t end = at + word.size();
        bool starts = first == 0 || at == 0 || word_class(decode_at(text, start_of_previous(text, at))) != first;
        bool ends = last == 0 || end >= text.size() || word_class(decode_at(text, end)) != last;
        if (starts && ends) return true;
    }
    return false;
}

// The texts with every occurrence of the thing's own term taken out, so that "삼"
// is looked for outside "산삼" and "video" outside "vídeo".
std::string without(std::string text, const std::string& term) {
    if (term.empty()) return text;
    for (size_t at = text.find(term); at != std::string::npos; at = text.find(term, at)) text.replace(at, term.size(), "\x01");
    return text;
}

struct Entry {
    std::string thing;
    std::vector<std::string> term, other;  // per language 1..12 (index code - 1)
};

std::vector<Entry> glossary() {
    CsvResult csv = parse_csv(read(std::string(TR_SOURCE_DATA_DIR) + "/texts/" + kGlossaryFile));
    EXPECT_TRUE(csv.ok) << csv.error;
    std::vector<Entry> out;
    if (!csv.ok || csv.rows.empty()) return out;
    const CsvRow& header = csv.rows[0];
    EXPECT_EQ(header.size(), 14u);
    EXPECT_EQ(header[0], "TERM");
    EXPECT_EQ(header[1], "USE");
    std::map<std::string, size_t> at;
    for (size_t r = 1; r < csv.rows.size(); ++r) {
        const CsvRow& row = csv.rows[r];
        if (row.size() != 14) {
            ADD_FAILURE() << "glossary row " << r << " has " << row.size() << " cells";
            continue;
        }
        auto [it, fresh] = at.emplace(row[0], out.size());
        if (fresh) out.push_back({row[0], std::vector<std::string>(12), std::vector<std::string>(12)});
        Entry& e = out[it->second];
        for (int code = 1; code <= kLanguageCount; ++code) {
            const std::string& column = std::string(Localization::column_name(code));
            size_t c = 0;
            while (c < header.size() && header[c] != column) ++c;
            if (c == header.size()) {
                ADD_FAILURE() << "the glossary has no " << column << " column";
                continue;
            }
            if (row[1] == "term") e.term[size_t(code - 1)] = row[c];
            else if (row[1] == "not") e.other[size_t(code - 1)] = row[c];
            else ADD_FAILURE() << "glossary row " << r << ": USE is term or not, not " << row[1];
        }
    }
    return out;
}

// Every text of the game in each language, with its key.
std::vector<std::vector<std::pair<std::string, std::string>>> texts_by_language() {
    std::vector<std::vector<std::pair<std::string, std::string>>> out(12);
    for (const std::string& path : Localization::game_table_paths(TR_SOURCE_DATA_DIR)) {
        CsvResult csv = parse_csv(read(path));
        if (!csv.ok || csv.rows.empty()) continue;
        const CsvRow& header = csv.rows[0];
        for (size_t r = 1; r < csv.rows.size(); ++r)
            for (size_t c = 1; c < header.size() && c < csv.rows[r].size(); ++c)
                if (int code = Localization::code_from_column_name(header[c]))
                    out[size_t(code - 1)].emplace_back(csv.rows[r][0], csv.rows[r][c]);
    }
    return out;
}

TEST(TextGlossary, NoTextCallsAThingByAnotherWord) {
    const std::vector<Entry> entries = glossary();
    ASSERT_GE(entries.size(), 16u);
    const auto texts = texts_by_language();
    for (const Entry& e : entries)
        for (int code = 1; code <= kLanguageCount; ++code) {
            const std::string& term = e.term[size_t(code - 1)];
            const std::string lang(Localization::column_name(code));
            EXPECT_FALSE(term.empty()) << e.thing << " has no " << lang << " term";
            bool used = false;
            for (const auto& [key, text] : texts[size_t(code - 1)]) {
                used = used || text.find(term) != std::string::npos;
                const std::string rest = without(text, term);
                for (const std::string& other : split_words(e.other[size_t(code - 1)]))
                    EXPECT_FALSE(names(rest, other))
                        << key << " (" << lang << ") calls " << e.thing << " \"" << other << "\", not \"" << term
                        << "\": " << text;
            }
            // A term no text uses is a glossary gone stale.
            EXPECT_TRUE(used) << e.thing << ": no " << lang << " text uses its term \"" << term << "\"";
        }
}

// The check itself: whole words in spaced scripts, anywhere in Hangul and Han, and
// the thing's own term is no match for a shorter other word inside it.
TEST(TextGlossary, MatchesWholeWordsAndSkipsTheTermItself) {
    EXPECT_TRUE(names("Недостаточно Сам!", "Сам"));
    EXPECT_FALSE(names("Самый быстрый", "Сам"));
    EXPECT_TRUE(names("Tiempo fiebre", "fiebre"));
    EXPECT_FALSE(names("Ver un vídeo", "video"));
    EXPECT_FALSE(names("クーポンコード", "ポン"));
    EXPECT_TRUE(names("ポン使用回数", "ポン"));
    EXPECT_TRUE(names("보유한 삼", "삼"));
    EXPECT_FALSE(names(without("보유한 산삼", "산삼"), "삼"));
    EXPECT_TRUE(names(without("使用人参", "山参"), "人参"));
}

}  // namespace
}  // namespace tr
