// Costumes: the free first costume by language, buying and wearing (Sam spent and the
// costume on disk before it shows), keys of an older version moved from the plain
// store, and everything as it was after a restart.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "axe_fixture.h"
#include "growth/costumes.h"

namespace tr::test {
namespace {

// Looks the controller up in the scene, so it is of use only after start(). The reference belongs
// to the world and must not outlive it.
Cs_Custom& controller(GrowthWorld& t) {
    Node* n = t.node("Cs_Custom");
    Cs_Custom* c = n ? n->get<Cs_Custom>() : nullptr;
    if (!c) ADD_FAILURE() << "no costume controller";
    return *c;
}

// The text for a missing player or sprite matches no costume, so a comparison fails with a
// readable message and nothing is dereferenced.
std::string body_sprite(GrowthWorld& t) {
    Sprite* s = t.player ? t.player->Player1.resolve() : nullptr;
    return s ? s->sprite() : "<none>";
}

// Adds up the stored values and does not count keys, so it equals the number of owned costumes
// only while each value is 0 or 1; a stored 7 would add seven.
int owned_count(PrefStore& s) {
    int n = 0;
    for (int i = 0; i < kCostumeCount; ++i) n += s.get_int(costumes::purchase_key(i), 0);
    return n;
}

TEST(Costumes, FirstStartOwnsAndWearsTheCostumeOfItsLanguage) {
    // Pairs of language code and expected costume. Codes 4 and 5 share costume 1, while 2, 9 and a
    // missing code all end at costume 4.
    const std::pair<int, int> cases[] = {{1, 0}, {3, 2}, {4, 1}, {5, 1}, {12, 3}, {2, 4}, {9, 4}, {0, 4}};
    for (auto [lan, costume] : cases) {
        GrowthWorld t;
        if (lan != 0) t.secure.set_int("Lan_Code", lan);  // 0: not stored, the table's language (English)
        t.start();
        SCOPED_TRACE("Lan_Code " + std::to_string(lan));
        // Costume 0 is a valid choice, so the default for a missing key has to be -1.
        EXPECT_EQ(t.secure.get_int("custom_wearing", -1), costume);
        EXPECT_EQ(t.secure.get_int(costumes::purchase_key(costume), 0), 1);
        EXPECT_EQ(owned_count(t.secure), 1);
        Cs_Custom& c = controller(t);
        EXPECT_EQ(c.inCurrentPlayer, costume);
        ASSERT_NE(c.item(costume), nullptr);
        EXPECT_EQ(c.item(costume)->state(), 2);
        // The sprite name is static and keeps its value from the case before, so every start has
        // to set it anew.
        EXPECT_EQ(Player::lan_img_p1, kCostumePreview[size_t(costume)]);
        EXPECT_EQ(body_sprite(t), kCostumePreview[size_t(costume)]);
    }
}

TEST(Costumes, StoredCostumeIsWornAndNoFreeOneIsGranted) {
    GrowthWorld t;
    t.secure.set_int("Lan_Code", 1);
    t.secure.set_int("custom_wearing", 7);
    t.secure.set_int("custom_purchase7", 1);
    t.start();
    EXPECT_EQ(owned_count(t.secure), 1);  // not the Korean costume 0 as well
    EXPECT_EQ(controller(t).inCurrentPlayer, 7);
    // Sprite numbers are not the costume index: costume 7 uses p8 and costume 6 p7, but costume 4
    // uses p3.
    EXPECT_EQ(Player::lan_img_p2, "p8_2");
    // An item's state is 0 when not owned, 1 when owned but not worn, and 2 when worn.
    EXPECT_EQ(controller(t).item(0)->state(), 0);
    EXPECT_EQ(controller(t).item(7)->state(), 2);
}

TEST(Costumes, KeysOfAnOlderVersionMoveFromThePlainStore) {
    GrowthWorld t;
    // With this mark set, the costume keys still have to move; they cannot depend on the move of
    // the other keys.
    t.secure.set_int("Security_Data", 1);  // the game's own keys moved long ago
    t.plain.set_int("custom_purchase9", 1);
    t.plain.set_int("custom_purchase2", 1);
    t.plain.set_int("custom_wearing", 9);
    t.start();
    // The keys are moved, not copied: nothing may stay behind in the plain store.
    EXPECT_FALSE(t.plain.has("custom_purchase9"));
    EXPECT_FALSE(t.plain.has("custom_wearing"));
    EXPECT_EQ(t.secure.get_int("custom_purchase9", 0), 1);
    EXPECT_EQ(t.secure.get_int("custom_purchase2", 0), 1);
    // Only costumes 9 and 2 count. The move has to come before the check for a free costume, or
    // the missing wearing key would grant costume 4 and make it three.
    EXPECT_EQ(owned_count(t.secure), 2);  // no free costume on top
    EXPECT_EQ(controller(t).inCurrentPlayer, 9);
    EXPECT_EQ(controller(t).item(2)->state(), 1);
}

TEST(Costumes, OutOfRangeSavedValuesAreNotWorn) {
    GrowthWorld t;
    // With 14 costumes the highest index is 13, so 40 cannot be worn and costume 0 takes its
    // place. A purchase value of 7 still counts as owned.
    t.secure.set_int("custom_wearing", 40);
    t.secure.set_int("custom_purchase3", 7);
    t.start();
    EXPECT_EQ(controller(t).inCurrentPlayer, 0);
    EXPECT_EQ(controller(t).item(3)->state(), 1);
}

TEST(Costumes, BuyingSpendsSamSavesAndWearsAndAllOfItSurvivesARestart) {
    std::vector<std::pair<std::string, PrefValue>> saved;
    {
        GrowthWorld t;
        UImanager& ui = t.start();
        Cs_Custom& c = controller(t);
        // No language is stored, so the free costume is 4; the later checks on item 4 rest on
        // this.
        ASSERT_EQ(c.inCurrentPlayer, 4);

        ui.iSamPoint = 499;  // one short: a toast, nothing bought
        t.press("btn_purchase_custom6");
        EXPECT_EQ(t.toasts(), 1);
        EXPECT_EQ(ui.iSamPoint, 499);
        EXPECT_EQ(c.item(6)->state(), 0);

        ui.iSamPoint = 500;
        // Taken just before the purchase, so that any commit counted after it belongs to the
        // purchase.
        const int commits = t.secure.commits();
        t.press("btn_purchase_custom6");
        EXPECT_EQ(ui.iSamPoint, 0);
        EXPECT_GT(t.secure.commits(), commits);  // on disk before it shows
        // The Sam balance is stored under this key, and the new balance must be saved together
        // with the costume.
        EXPECT_EQ(t.secure.get_int("iDiaPoint", -1), 0);
        EXPECT_EQ(t.secure.get_int("custom_purchase6", 0), 1);
        EXPECT_EQ(t.secure.get_int("custom_wearing", -1), 6);
        EXPECT_EQ(c.item(6)->state(), 2);
        EXPECT_EQ(c.item(4)->state(), 1);  // the costume worn before offers its wear button again
        EXPECT_EQ(body_sprite(t), "p7_1");
        EXPECT_TRUE(t.analytics.logged("btn_purchase_custom_6"));

        t.press("btn_purchase_custom6");  // owned: nothing happens
        EXPECT_EQ(ui.iSamPoint, 0);

        // Back to the free costume, by its wear button.
        t.press("btn_wear_custom4");
        EXPECT_EQ(c.inCurrentPlayer, 4);
        EXPECT_EQ(c.item(6)->state(), 1);
        EXPECT_EQ(body_sprite(t), "p3_1");
        // Costume 6 is put on again, so the saved state wears the bought costume and not the free
        // one, and the restart can tell them apart.
        t.press("btn_wear_custom6");
        // The entries are copied out here because the first world and its store end with this
        // block.
        saved = t.secure.entries();
    }
    GrowthWorld t;
    // The store is filled before start(), which reads the Sam balance and the costumes from it.
    for (auto& [key, value] : saved) t.secure.set_value(key, value);
    UImanager& ui = t.start();
    EXPECT_EQ(ui.iSamPoint, 0);
    EXPECT_EQ(controller(t).inCurrentPlayer, 6);
    EXPECT_EQ(controller(t).item(6)->state(), 2);
    EXPECT_EQ(controller(t).item(4)->state(), 1);
    EXPECT_EQ(body_sprite(t), "p7_1");
    // Costumes 4 and 6: the restart neither loses one nor grants another.
    EXPECT_EQ(owned_count(t.secure), 2);
}

TEST(Costumes, ButtonOpensThePanelWithFourteenViewsInOrder) {
    GrowthWorld t;
    t.start();
    Cs_Custom& c = controller(t);
    // An ASSERT, since the loop below relies on one view for each costume index.
    ASSERT_EQ(c.lstCustom.size(), size_t(kCostumeCount));
    for (int i = 0; i < kCostumeCount; ++i) {
        ASSERT_NE(c.item(i), nullptr);
        EXPECT_EQ(c.item(i)->inIndex, i);
        EXPECT_EQ(c.item(i)->sprCustom.resolve()->sprite(), kCostumePreview[size_t(i)]);
    }
    t.press("btn_Custom");
    EXPECT_TRUE(t.shown(c.goPnCustom));
    EXPECT_TRUE(t.analytics.logged("btn_open_panel_custom"));
}

}  // namespace
}  // namespace tr::test
