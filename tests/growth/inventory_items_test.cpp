// Item cards: classes and rates by id, the class bands of each box kind (a seeded
// count over many draws), no card twice in a box, granting copies onto the passive
// totals, and the totals summed again from the save after a restart.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "axe_fixture.h"
#include "growth/inventory_items.h"

namespace tr::test {
namespace {

namespace ii = inventory_items;
using Class = InventoryItemInfo::E_Class;
using Reward = Cs_InventoryData::E_RewardType;

// Every test here that uses this calls t.start() first, so the lookup runs on a world that has
// already started.
Cs_InventoryData& model(GrowthWorld& t) {
    Cs_InventoryData* d = Cs_InventoryData::Instance(t.world);
    if (!d) ADD_FAILURE() << "no inventory model";
    return *d;
}

TEST(InventoryItems, ClassesAndRatesFollowTheId) {
    // Ids pair up across each class border: 80 and 81, 130 and 131, 150 and 151. The outer ends
    // are -5 and 166, which makes 172 ids; -6 and 167 just beyond them must give NONE.
    const std::pair<int, Class> cases[] = {{-5, Class::C_CLASS}, {-1, Class::C_CLASS}, {0, Class::C_CLASS},
                                           {80, Class::C_CLASS}, {81, Class::B_CLASS}, {130, Class::B_CLASS},
                                           {131, Class::A_CLASS}, {150, Class::A_CLASS}, {151, Class::S_CLASS},
                                           {166, Class::S_CLASS}, {167, Class::NONE},  {-6, Class::NONE}};
    for (auto [id, c] : cases) EXPECT_EQ(ii::class_of(id), c) << id;
    EXPECT_FLOAT_EQ(ii::rate_of(Class::C_CLASS), 0.01f);
    EXPECT_FLOAT_EQ(ii::rate_of(Class::B_CLASS), 0.01f);
    EXPECT_FLOAT_EQ(ii::rate_of(Class::A_CLASS), 0.025f);
    EXPECT_FLOAT_EQ(ii::rate_of(Class::S_CLASS), 0.025f);
    // The id goes into the key with its sign. The screen tests read such a reward key from the
    // secure store, so a changed format would no longer find the values in existing saves.
    EXPECT_EQ(ii::level_key(-5), "InvItem-5");
    EXPECT_EQ(ii::reward_key(37), "InvItem37Reward");
}

TEST(InventoryItems, DrawsFallIntoTheClassBandsOfTheirBox) {
    GrowthWorld t(false);
    t.start();
    Cs_InventoryData& d = model(t);
    // The four shares of each box add up to 1, so a draw has no remainder that could land in NONE.
    const std::pair<Reward, std::map<Class, double>> boxes[] = {
        {Reward::SAM, {{Class::S_CLASS, 0.01}, {Class::A_CLASS, 0.09}, {Class::B_CLASS, 0.35}, {Class::C_CLASS, 0.55}}},
        {Reward::ADS, {{Class::S_CLASS, 0.005}, {Class::A_CLASS, 0.045}, {Class::B_CLASS, 0.20}, {Class::C_CLASS, 0.75}}},
    };
    // The rarest share, 0.005, still expects 200 of these draws, enough to measure it.
    constexpr int kDraws = 40000;
    for (const auto& [kind, shares] : boxes) {
        std::map<Class, int> seen;
        std::set<int> ids;
        for (int i = 0; i < kDraws; ++i) {
            const int id = d.Pick_Inventory_Item(kind);
            ++seen[ii::class_of(id)];
            ids.insert(id);
        }
        EXPECT_EQ(seen[Class::NONE], 0);
        // The tolerance is 15 percent of the share plus a fixed 0.002 that keeps rare classes from
        // failing on noise. For 0.005 it is 0.00275, or 110 draws either way around 200.
        for (auto [c, share] : shares)
            EXPECT_NEAR(double(seen[c]) / kDraws, share, share * 0.15 + 0.002) << "box " << int(kind) << " class " << int(c);
        EXPECT_TRUE(ids.count(-5) && ids.count(80) && ids.count(81) && ids.count(130));  // every end of a band is drawn
    }
    // 0 is also the id of a C card, so the result alone does not tell an empty draw from that
    // card.
    EXPECT_EQ(d.Pick_Inventory_Item(Reward::NONE), 0);
}

TEST(InventoryItems, ABoxNeverHoldsTheSameCardTwice) {
    GrowthWorld t(false);
    t.start();
    Cs_InventoryData& d = model(t);
    for (int box = 0; box < 300; ++box) {
        const std::vector<InventoryRewardInfo> got = d.PickReward(box % 2 ? Reward::SAM : Reward::ADS, 10);
        ASSERT_EQ(got.size(), 10u);
        std::set<int> ids;
        for (const InventoryRewardInfo& r : got) ids.insert(r.inIDX);
        ASSERT_EQ(ids.size(), 10u) << "box " << box;
    }
    EXPECT_EQ(d.PickReward(Reward::SAM, 500).size(), size_t(ii::kCardCount));  // no endless draw for more than there are
}

TEST(InventoryItems, CopiesRaiseLevelsAndTotalsWhichAreSummedAgainAfterARestart) {
    // Both outlive the first world, which is gone before the second is built; nothing else carries
    // over between the two.
    std::vector<std::pair<std::string, PrefValue>> saved;
    InventoryPassives before;
    {
        GrowthWorld t(false);
        t.start();
        Cs_InventoryData& d = model(t);
        // A reference to the live totals, so each check below sees the latest grant; before = p
        // later takes a copy.
        InventoryPassives& p = game_session(t.world).passives;
        EXPECT_FLOAT_EQ(p.flBBong_Percent, 0.f);
        d.Reward(37);
        EXPECT_EQ(d.card(37)->inLv, 1);
        EXPECT_EQ(d.card(37)->inReward, 1);  // the first reward waits
        EXPECT_FLOAT_EQ(p.flBBong_Percent, 0.01f);
        d.Reward(37);
        EXPECT_EQ(d.card(37)->inLv, 2);
        EXPECT_FLOAT_EQ(p.flBBong_Percent, 0.02f);
        EXPECT_TRUE(t.analytics.logged("Get_Inventory_Item_37"));
        EXPECT_TRUE(t.analytics.logged("Inventory_Item_37_2"));
        // 90 adds 0.01 to Musle, the two copies of 140 add 0.025 each to Helper, and 160 adds
        // 0.025 to Auto. 0 and -1 lift BBong from 0.02 to 0.04.
        for (int id : {90, 140, 140, 160, 0, -1}) d.Reward(id);
        EXPECT_FLOAT_EQ(p.flMusle_Percent, 0.01f);
        EXPECT_FLOAT_EQ(p.flHelper_Percent, 0.05f);
        EXPECT_FLOAT_EQ(p.flAuto_Percent, 0.025f);
        EXPECT_FLOAT_EQ(p.flBBong_Percent, 0.04f);
        // Eight grants but six different ids: a second copy raises the level and adds no entry.
        ASSERT_EQ(d.lstActiveItem.size(), 6u);
        EXPECT_EQ(d.lstActiveItem.front().inIDX, -1);  // owned cards in id order
        EXPECT_EQ(d.lstActiveItem.back().inIDX, 160);
        // Clears the waiting reward of 37 while 140 keeps its own, so the restart has to bring
        // back both states.
        d.Change_First_Reward(37);
        d.Reward(999);  // no such card: nothing
        before = p;
        saved = t.secure.entries();
    }
    GrowthWorld t(false);
    // The entries must be in the store before start(), which loads the cards from it.
    for (auto& [key, value] : saved) t.secure.set_value(key, value);
    // A start that added to the old total would end at 5.04 instead of 0.04.
    game_session(t.world).passives.flBBong_Percent = 5;  // whatever was there: the start sums again
    t.start();
    const InventoryPassives& p = game_session(t.world).passives;
    EXPECT_FLOAT_EQ(p.flBBong_Percent, before.flBBong_Percent);
    EXPECT_FLOAT_EQ(p.flMusle_Percent, before.flMusle_Percent);
    EXPECT_FLOAT_EQ(p.flHelper_Percent, before.flHelper_Percent);
    EXPECT_FLOAT_EQ(p.flAuto_Percent, before.flAuto_Percent);
    Cs_InventoryData& d = model(t);
    EXPECT_EQ(d.card(37)->inLv, 2);
    EXPECT_EQ(d.card(37)->inReward, 0);
    EXPECT_EQ(d.card(140)->inReward, 1);
    EXPECT_EQ(d.lstActiveItem.size(), 6u);
}

}  // namespace
}  // namespace tr::test

namespace tr::test {
namespace {

std::vector<int> ids_of(const std::vector<InventoryItemInfo>& cards) {
    std::vector<int> v;
    for (const InventoryItemInfo& c : cards) v.push_back(c.inIDX);
    return v;
}

TEST(InventoryItems, SortPressesCycleAndACardDrawnIntoASortedViewKeepsItsOrder) {
    GrowthWorld t(false);
    t.start();
    Cs_InventoryData& d = *Cs_InventoryData::Instance(t.world);
    // Levels afterwards: 150 has 3, 0 has 2, -1 and 20 have 1.
    for (int id : {20, 0, -1, 0, 150, 150, 150}) d.Reward(id);
    using S = Cs_InventoryData::E_Sort;
    // Each pair holds the list after a press and the order the next press will use. Rank puts the
    // A card first, then the C cards from the highest id down; level breaks ties by ascending id,
    // so -1 comes before 20.
    const std::pair<std::vector<int>, S> presses[] = {
        {{-1, 0, 20, 150}, S::RANK}, {{150, 20, 0, -1}, S::LEVEL}, {{150, 0, -1, 20}, S::INDEX}, {{-1, 0, 20, 150}, S::RANK}};
    for (const auto& [order, next] : presses) {
        d.Sort_Active_List();
        EXPECT_EQ(ids_of(d.lstActiveItem), order);
        EXPECT_EQ(d.TempSort, next);
    }
    d.Sort_Active_List();
    d.Sort_Active_List();  // level order shown
    // A baseline, so the later check measures only the two copies of 140, 0.025 each.
    const float helper = game_session(t.world).passives.flHelper_Percent;
    d.Reward(140);
    d.Reward(140);
    // 140 reaches level 2, ties with 0 and follows it by id.
    EXPECT_EQ(ids_of(d.lstActiveItem), (std::vector<int>{150, 0, 140, -1, 20}));
    EXPECT_EQ(d.TempSort, S::INDEX);  // the order it had, not the next press's
    EXPECT_FLOAT_EQ(game_session(t.world).passives.flHelper_Percent, helper + 0.05f);
    d.All_List();
    EXPECT_EQ(d.TempSort, S::NONE);
    EXPECT_EQ(ids_of(d.lstActiveItem), (std::vector<int>{-1, 0, 20, 140, 150}));
}

}  // namespace
}  // namespace tr::test
