#pragma once
// The tower's plain records: one stage of the table (ToIStageInfo with its trees,
// ToIMonster), the fighter handed to a battle (ToIPlayer), and the building of a stage
// from one row of the stage table. A row with a column missing, or with a real or a
// text where a whole number belongs, does not build.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tower/cs_csv_reader.h"

namespace tr {

struct ToIMonster {
    int64_t loHealth = 0;      // full health
    std::string stSpriteName;  // the tree's picture
};

struct ToIPlayer {
    int inWeapon = 1;  // axe id shown on the lumberjack
    int inPlayer = 0;  // costume index 0..13
    int inPower = 0;   // damage of one swing
};

struct ToIStageInfo {
    int inLv = 0;
    int inTime = 0;
    int inMonsterCount = 0;
    int inTicketCount = 0;  // tower tickets to enter
    int inRewardCount = 0;
    std::vector<int> arr_inRewardItemCount;
    std::vector<std::string> arr_stRewardImg;  // reward kinds, also their pictures
    int inSubRewardCount = 0;
    std::vector<int> arr_inSubRewardItemCount;
    std::vector<std::string> arr_stSubRewardImg;
    std::vector<ToIMonster> lstMonsterInfo;
    std::string stBGSpriteName;
    int inDifficulty = 0;
};

// The reward kinds that pay something; any other kind is shown and pays nothing.
inline constexpr const char* kToIRewardKinds[] = {"Skill_BBong", "Skill_Auto", "Skill_Helper",
                                                  "ToI_Sam",     "ToI_Protect", "ToI_Dungeon"};

// Stages per page of the stage list and pages of the list.
inline constexpr int kToIStagesPerPage = 50;
inline constexpr int kToIPages = 20;

// Builds the stage of one table row; nullopt when the row does not build. Counts are
// bounded (trees and rewards at most 64 each) so a damaged row cannot ask for more.
std::optional<ToIStageInfo> build_stage_info(const CsvRow& row);

}  // namespace tr
