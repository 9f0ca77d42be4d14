// The shipped stage table: every one of its 1,000 rows builds, in stage order, 50 a page,
// with trees, rewards and backgrounds the game can show and pay.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/util/resources.h"
#include "render/art/art.h"
#include "tower/cs_csv_reader.h"
#include "tower/toi_stage_data.h"

namespace tr {
namespace {

TEST(StageTable, EveryRowBuildsAStageThatCanBeShownFoughtAndPaid) {
    Resources res(TR_SOURCE_DATA_DIR);
    const CsvTable table = Cs_CSVReader::Read(res, "ToI_DB");
    ASSERT_EQ(table.size(), size_t(kToIPages * kToIStagesPerPage));
    const auto pays = [](const std::string& kind) {
        return std::find(std::begin(kToIRewardKinds), std::end(kToIRewardKinds), kind) != std::end(kToIRewardKinds);
    };
    int64_t last_total = 0;
    for (size_t r = 0; r < table.size(); ++r) {
        const auto s = build_stage_info(table[r]);
        ASSERT_TRUE(s) << "row " << r;
        SCOPED_TRACE("stage " + std::to_string(s->inLv));
        EXPECT_EQ(s->inLv, int(r) + 1);
        EXPECT_GE(s->inTime, 20);
        EXPECT_LE(s->inTime, 120);
        EXPECT_GE(s->inTicketCount, 1);
        EXPECT_LE(s->inTicketCount, 10) << "a price the 100-ticket purse can pay often";
        ASSERT_EQ(int(s->lstMonsterInfo.size()), s->inMonsterCount);
        EXPECT_GE(s->inMonsterCount, 1);
        int64_t total = 0;
        for (const ToIMonster& m : s->lstMonsterInfo) {
            EXPECT_GT(m.loHealth, 0);
            EXPECT_TRUE(art::is_known(m.stSpriteName)) << m.stSpriteName;
            total += m.loHealth;
        }
        // Within a page the stages only get harder.
        if (r % kToIStagesPerPage != 0 && s->inLv % 10 != 1) {
            EXPECT_GE(total * 10, last_total * 9);
        }
        last_total = total;
        EXPECT_TRUE(art::is_known("GameBG/" + s->stBGSpriteName)) << s->stBGSpriteName;
        // Up to three rewards of the paying kinds, first clear and repeat alike.
        for (const auto* kinds : {&s->arr_stRewardImg, &s->arr_stSubRewardImg}) {
            EXPECT_GE(kinds->size(), 1u);
            EXPECT_LE(kinds->size(), 3u);
            for (const std::string& k : *kinds) EXPECT_TRUE(pays(k)) << k;
        }
        for (int n : s->arr_inRewardItemCount) EXPECT_GT(n, 0);
        for (int n : s->arr_inSubRewardItemCount) EXPECT_GT(n, 0);
    }
}

}  // namespace
}  // namespace tr
