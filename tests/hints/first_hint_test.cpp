// The newcomer's hint on the real chopping screen: it points at the tree until the
// first taps, then at the Upgrade button once an upgrade is affordable, until its panel
// opens; it is never shown again after a restart nor to a save with progress, takes no
// touches, and its texts fit in every language.
#include <gtest/gtest.h>

#include "core/ui_manager.h"
#include "tests/core/real_scene.h"
#include "tests/support/scene_check.h"
#include "tests/support/text_fit_check.h"

namespace tr::test {
namespace {

bool hint_shown(RealScene& s) { return s.world().find_visible("FirstHint/HintRoot/HintHand") != nullptr; }

TEST(FirstHint, PointsAtTheTreeThenAtTheUpgradeButtonOnce) {
    MemoryStore kept;
    {
        RealScene s(2);
        s.frames(5);
        ASSERT_TRUE(hint_shown(s)) << "a new player is shown the tree";
        EXPECT_TRUE(s.world().find_visible("lbHintTap"));
        // The hint takes no touch: a tap on its hand chops the tree.
        Node* hand = s.world().find_visible("HintHand");
        ASSERT_NE(hand, nullptr);
        EXPECT_EQ(s.engine->ui().hit_test(s.world(), hand->world_position()), nullptr);
        s.tap_tree(3, 6);
        EXPECT_FALSE(hint_shown(s)) << "gone after the first taps; nothing is affordable yet";
        EXPECT_EQ(s.secure.get_int("Hint_Step", -1), 1);
        UImanager* ui = UImanager::Instance;
        ui->Signal[1]->set_active(true);  // a stat upgrade became affordable
        s.frames(2);
        ASSERT_TRUE(hint_shown(s));
        EXPECT_TRUE(s.world().find_visible("lbHintUpgrade"));
        ui->btn_Item();
        s.frames(5);
        EXPECT_FALSE(hint_shown(s));
        EXPECT_EQ(s.secure.get_int("Hint_Step", -1), 2);
        for (auto& [k, v] : s.secure.entries()) kept.set_value(k, v);
    }
    RealScene again(2, [&](RealScene& r) {
        for (auto& [k, v] : kept.entries()) r.secure.set_value(k, v);
    });
    again.frames(5);
    EXPECT_FALSE(hint_shown(again)) << "never back after a restart";
}

TEST(FirstHint, ASaveWithProgressIsNeverShownIt) {
    RealScene s(2, [](RealScene& r) { r.secure.set_float("iEnemyLevel", 4); });
    s.frames(5);
    EXPECT_FALSE(hint_shown(s));
    EXPECT_EQ(s.secure.get_int("Hint_Step", -1), 2);
}

class FirstHintLanguages : public ::testing::TestWithParam<int> {};

TEST_P(FirstHintLanguages, BothTextsFit) {
    RealScene s(GetParam());
    s.frames(5);
    std::vector<std::string> problems = text_fit_problems(s.world());
    Node* up = s.world().find("lbHintUpgrade");
    ASSERT_NE(up, nullptr);
    up->set_active(true);
    s.frames(1);
    for (const std::string& p : text_fit_problems(s.world())) problems.push_back(p);
    EXPECT_EQ(problems, std::vector<std::string>{});
    EXPECT_EQ(unknown_sprites(s.world()), std::vector<std::string>{});
    EXPECT_EQ(missing_text_keys(s.world()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, FirstHintLanguages, ::testing::Range(1, 13));

}  // namespace
}  // namespace tr::test
