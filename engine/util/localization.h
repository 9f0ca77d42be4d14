#pragma once
// The localisation table: one text per key in each of the game's 12 languages, read
// from data/localization.csv (header "KEY" plus one column per language). Lookups
// return references into the table and never allocate, so labels can be refreshed
// every frame.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tr {

// "Lan_Code" as stored: 1 Korean … 12 Vietnamese; 0 means not chosen yet.
inline constexpr int kLanguageCount = 12;
inline constexpr int kLanguageNotChosen = 0;
inline constexpr int kLanguageKorean = 1;
inline constexpr int kLanguageEnglish = 2;

// The terms every language uses for the game's things, in data_dir/texts/.
inline constexpr const char* kGlossaryFile = "glossary.csv";

class Localization {
public:
    // Replaces the table with the CSV text. false (and the old table kept) when the text
    // does not parse or lacks the KEY column; the error is logged and kept in last_error().
    bool load_text(std::string_view csv_text, std::string_view source_name = "localization.csv");
    bool load_file(const std::string& path);
    // Adds the rows of another table (a feature's texts) to the loaded one. A key that
    // is already there keeps its first texts and is reported as an error.
    bool add_text(std::string_view csv_text, std::string_view source_name);
    bool add_file(const std::string& path);
    // The game's tables: data_dir/localization.csv, then every data_dir/texts/*.csv in
    // name order (one file per feature, so features add texts without touching others'),
    // except the glossary of terms (kGlossaryFile), which holds no texts.
    bool load_game_tables(const std::string& data_dir);
    static std::vector<std::string> game_table_paths(const std::string& data_dir);
    const std::string& last_error() const { return error_; }

    // Current language by "Lan_Code"; 0 and codes outside 1..12 select English.
    void set_language(int lan_code);
    // By column name ("Korean", "Chinese_Sim" …); false and no change for another name.
    bool set_language_by_name(std::string_view column);
    int language() const { return code_; }          // 1..12
    uint32_t revision() const { return revision_; }  // grows on every load or language change

    // Text of key in the current language. A missing key yields the key itself, logged
    // once and listed in missing_keys(). An empty cell falls back to English. The text
    // "-" means "no text" where a caller gives it that meaning (see is_no_text).
    const std::string& get(std::string_view key) const;
    const std::string& get_in(std::string_view key, int lan_code) const;
    bool has(std::string_view key) const;
    size_t key_count() const { return rows_.size(); }
    const std::vector<std::string>& missing_keys() const { return missing_; }
    static bool is_no_text(std::string_view text) { return text == "-"; }

    // Language names: the CSV column ("Korean"), the name in its own script ("한국어").
    static std::string_view column_name(int lan_code);   // "" outside 1..12
    static std::string_view native_name(int lan_code);   // "" outside 1..12
    static int code_from_column_name(std::string_view column);  // 0 when unknown

    // A locale or --lang code ("ko", "en_US.UTF-8", "zh-CN", "zh_TW", "zh-Hant", "pt-BR" …)
    // to its Lan_Code; 0 when the language is not one of the twelve.
    static int code_from_locale(std::string_view locale);
    // The device language from LC_ALL, LC_MESSAGES or LANG (first set wins); "" if none.
    static std::string system_locale();
    // The code chosen on a first start: the device language, English when not listed.
    static int first_start_code(std::string_view locale);

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Texts = std::array<std::string, kLanguageCount>;
    bool read(std::string_view csv_text, std::string_view source_name, bool add);
    bool read_file(const std::string& path, bool add);

    std::vector<Texts> rows_;
    std::unordered_map<std::string, size_t, Hash, std::equal_to<>> index_;
    int code_ = kLanguageEnglish;
    uint32_t revision_ = 0;
    std::string error_;
    // Missing keys are kept so the reference get() returns stays valid.
    mutable std::unordered_map<std::string, size_t, Hash, std::equal_to<>> missing_index_;
    mutable std::vector<std::string> missing_;
    mutable std::vector<std::unique_ptr<std::string>> missing_texts_;
};

}  // namespace tr
