// The dungeon's panels on the real chopping screen, in every language: every picture
// painted, every text translated.
#include <gtest/gtest.h>

#include "core/ui_manager.h"
#include "tests/core/real_scene.h"
#include "tests/support/scene_check.h"

namespace tr::test {
namespace {

// Runs once per language number, 1 to 12; the end of the range, 13, is not included.
class DungeonPanelLanguages : public ::testing::TestWithParam<int> {};

// Axe level 65 is chosen to lie between two limits: enough for the badge, which needs 60, yet too
// low for row 1, so one save shows both the badge and the warning.
TEST_P(DungeonPanelLanguages, PanelWarningAndInfoHaveTheirPicturesAndTexts) {
    RealScene s(GetParam(), [](RealScene& r) {
        r.secure.set_int("Security_Data", 1);
        r.secure.set_int("iWeaponLevel", 65);
        r.secure.set_int("Ticket_Count", 1);
    });
    UImanager* ui = UImanager::Instance;
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->Signal[5]->active()) << "axe level 60 and a ticket";
    ui->Panel_on();
    s.frames(10);
    EXPECT_TRUE(ui->In_Dungeon_Panel->active());
    ui->enter_dungeon(1);  // axe level too low
    s.frames(10);
    EXPECT_TRUE(ui->Warning_Dungeon_Panel->active());
    ui->btn_Exit(false);
    ui->Set_Dungen_Info(2);
    s.frames(10);
    EXPECT_TRUE(ui->goDungeonInfo->active());
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // offending names.
    EXPECT_EQ(unknown_sprites(s.world()), std::vector<std::string>{});
    EXPECT_EQ(missing_text_keys(s.world()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, DungeonPanelLanguages, ::testing::Range(1, 13));

}  // namespace
}  // namespace tr::test
