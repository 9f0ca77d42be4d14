/*
 * Turns one table row into a stage record, or into nothing as soon as a needed cell is missing or
 * has the wrong type. The three counts are read and bounded first because they decide how many
 * numbered columns are read afterwards.
 */
#include "tower/toi_stage_data.h"

namespace tr {
namespace {

constexpr int kMaxListed = 64;

std::optional<int> whole(const CsvRow& row, const std::string& column) {
    const CsvValue* v = row.find(column);
    if (!v || !v->is_int()) return std::nullopt;
    return v->i;
}

std::optional<std::string> text_of(const CsvRow& row, const std::string& column) {
    const CsvValue* v = row.find(column);
    if (!v) return std::nullopt;
    // Accepts a cell of whatever type, so a name made of digits still comes back as text.
    return v->text_form();
}

// Zero is valid and gives an empty list; a missing value, a negative one or 65 fails.
bool listed_count(const std::optional<int>& n) { return n && *n >= 0 && *n <= kMaxListed; }

// Kinds and amounts of one reward list ("REWARD_TYPE_i" / "REWARD_COUNT_i").
bool read_rewards(const CsvRow& row, const std::string& prefix, int count, std::vector<std::string>& kinds,
                  std::vector<int>& amounts) {
    for (int i = 0; i < count; ++i) {
        // With prefix "SUB_REWARD_" and i = 1 this reads SUB_REWARD_TYPE_1 and SUB_REWARD_COUNT_1.
        auto kind = text_of(row, prefix + "TYPE_" + std::to_string(i));
        auto amount = whole(row, prefix + "COUNT_" + std::to_string(i));
        // May leave the lists partly filled; the caller then drops the whole record.
        if (!kind || !amount) return false;
        kinds.push_back(std::move(*kind));
        amounts.push_back(*amount);
    }
    return true;
}

}  // namespace

std::optional<ToIStageInfo> build_stage_info(const CsvRow& row) {
    const auto monsters = whole(row, "MONSTER_COUNT");
    const auto rewards = whole(row, "REWARD_COUNT");
    const auto sub_rewards = whole(row, "SUB_REWARD_COUNT");
    // Has to precede the dereferences and loops below.
    if (!listed_count(monsters) || !listed_count(rewards) || !listed_count(sub_rewards)) return std::nullopt;
    ToIStageInfo s;
    s.inMonsterCount = *monsters;
    s.inRewardCount = *rewards;
    s.inSubRewardCount = *sub_rewards;
    if (!read_rewards(row, "REWARD_", s.inRewardCount, s.arr_stRewardImg, s.arr_inRewardItemCount)) return std::nullopt;
    if (!read_rewards(row, "SUB_REWARD_", s.inSubRewardCount, s.arr_stSubRewardImg, s.arr_inSubRewardItemCount))
        return std::nullopt;
    for (int i = 0; i < s.inMonsterCount; ++i) {
        auto hp = text_of(row, "HP_" + std::to_string(i));
        auto tree = text_of(row, "TREE_" + std::to_string(i));
        if (!hp || !tree) return std::nullopt;
        // Health goes through text because whole() yields only an int. Text that does not parse
        // becomes 0 and does not reject the row.
        s.lstMonsterInfo.push_back({Cs_CSVReader::parse_int64(*hp).value_or(0), std::move(*tree)});
    }
    const auto lv = whole(row, "LV"), time = whole(row, "TIME"), key = whole(row, "KEY"),
               difficulty = whole(row, "DIFFICULTY");
    auto bg = text_of(row, "BG");
    if (!lv || !time || !key || !difficulty || !bg) return std::nullopt;
    s.inLv = *lv;
    s.inTime = *time;
    s.inTicketCount = *key;
    s.inDifficulty = *difficulty;
    s.stBGSpriteName = std::move(*bg);
    return s;
}

}  // namespace tr
