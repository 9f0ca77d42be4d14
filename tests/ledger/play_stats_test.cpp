// The statistics page counts a played session exactly: taps, the automatic hits beside
// them, critical hits, wood, Sam in and out, trees felled, boosts, videos and cards, kept
// in the save across a restart; its texts fit in every language.
#include <gtest/gtest.h>

#include "core/game_session.h"
#include "core/ui_manager.h"
#include "ledger/play_stats.h"
#include "tests/core/real_scene.h"
#include "tests/support/scene_check.h"
#include "tests/support/text_fit_check.h"

namespace tr::test {
namespace {

// Looks the row's label up by number under the statistics panel. A missing panel or label gives
// "?", so the comparison fails with a readable value instead of dereferencing null.
std::string value(RealScene& s, int row) {
    Node* panel = s.world().find("Stats_Panel");
    Label* l = panel ? panel->find_as<Label>("lbStatValue" + std::to_string(row)) : nullptr;
    return l ? std::string(l->text()) : "?";
}

TEST(PlayStats, ASessionIsCountedExactlyAndKept) {
    MemoryStore kept;
    {
        RealScene s(2, [](RealScene& r) { r.secure.set_int("Security_Data", 1); });
        s.frames(5);
        UImanager* ui = UImanager::Instance;
        ASSERT_NE(ui, nullptr);
        const int64_t wood_before = ui->iPoint;
        int hits = 0, criticals = 0;
        int64_t wood = 0;
        // Tallies independently of the page: the handler runs for tapped and automatic hits alike,
        // and a critical adds 1 because the bool converts to int. It writes to the locals above by
        // reference, so they must outlive the connection.
        auto c = game_events(s.world()).hit_landed.connect([&](bool crit, int32_t points) {
            ++hits;
            criticals += crit;
            wood += points;
        });
        s.tap_tree(40);
        // Gains and spending are separate totals: the page must show 7 and 3, not the net 4.
        ui->Increse_iSam(7);
        ui->Decrease_iSam(3);
        // Emitting the events directly stands for a watched video and a draw. The video's argument
        // is 0 yet counts as one, while the draw's argument is the number of cards added.
        game_events(s.world()).ad_watched.emit(0);
        game_events(s.world()).cards_drawn.emit(10);
        s.frames(100);  // the lumberjack's own swings add automatic hits
        // Guarantees at least one automatic hit, so the row checked below cannot pass with a plain
        // zero; 47 hits, for example, would expect 7.
        ASSERT_GT(hits, 40);
        EXPECT_EQ(ui->iPoint - wood_before, wood) << "every hit's wood is the counter's growth";
        ui->OpenPanel(s.world().find("Stats_Panel"));
        s.frames(40);
        EXPECT_EQ(value(s, 2), "40") << "taps";
        EXPECT_EQ(value(s, 3), std::to_string(hits - 40)) << "automatic hits";
        EXPECT_EQ(value(s, 4), std::to_string(criticals));
        EXPECT_EQ(value(s, 6), "7");
        EXPECT_EQ(value(s, 7), "3");
        EXPECT_EQ(value(s, 14), "1") << "videos";
        EXPECT_EQ(value(s, 18), "10") << "cards";
        EXPECT_EQ(value(s, 8), std::to_string(int(ui->iEnemyLevel) - 1)) << "Earth trees felled";
        s.frames(100);  // the counts reach the store within a few seconds
        EXPECT_EQ(s.secure.get_long("Stat_Taps", -1), 40);
        EXPECT_EQ(s.secure.get_string("Stat_First_Start", ""), "2026-12-22");
        // The scene and its store end with this block, so the entries are copied out to seed the
        // second scene, where 40 stored taps plus 2 new ones give 42.
        for (auto& [k, v] : s.secure.entries()) kept.set_value(k, v);
    }
    RealScene again(2, [&](RealScene& r) {
        for (auto& [k, v] : kept.entries()) r.secure.set_value(k, v);
    });
    again.frames(5);
    again.tap_tree(2);
    UImanager::Instance->OpenPanel(again.world().find("Stats_Panel"));
    again.frames(40);
    EXPECT_EQ(value(again, 2), "42") << "counted on after a restart";
    EXPECT_EQ(value(again, 0), "2026-12-22") << "the first start stays";
}

class PlayStatsLanguages : public ::testing::TestWithParam<int> {};

TEST_P(PlayStatsLanguages, ThePageFitsWithTheLargestValues) {
    RealScene s(GetParam(), [](RealScene& r) {
        for (std::string_view k : kStatKeys) r.secure.set_long(k, 999'999'999'999LL);
        // 99,999 hours in milliseconds is 359,996,400,000, beyond 32 bits, hence the LL. Being set
        // after the loop, it replaces any value the loop gave this key.
        r.secure.set_long("Play_Time_ms", 99'999LL * 3'600'000);
    });
    s.frames(5);
    UImanager::Instance->OpenPanel(s.world().find("Stats_Panel"));
    s.frames(40);
    EXPECT_EQ(text_fit_problems(s.world()), std::vector<std::string>{});
    EXPECT_EQ(missing_text_keys(s.world()), std::vector<std::string>{});
    EXPECT_EQ(unknown_sprites(s.world()), std::vector<std::string>{});
}

// Range leaves out its end, so this runs languages 1 to 12.
INSTANTIATE_TEST_SUITE_P(AllLanguages, PlayStatsLanguages, ::testing::Range(1, 13));

}  // namespace
}  // namespace tr::test
