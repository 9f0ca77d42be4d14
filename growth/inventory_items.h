#pragma once
// Item cards: one card for every axe id from -5 to 166. A card not owned has level 0;
// its first copy gives level 1 (and a first reward to claim once), every further
// copy one level more. The card's class follows its id (C up to 80, B 81-130, A
// 131-150, S 151-166) and every owned level adds its class's rate to one passive
// total: C the fever seconds, B the muscle percent, A the helper seconds, S the Auto
// seconds. The totals live in GameSession::passives and are summed again at every
// start from the saved levels.
//
// Cs_InventoryData (node "Cs_InventoryData") is the model: it loads the cards after
// the save is read, draws card ids for boxes and grants drawn cards. Saved:
// "InvItem" + id (level) and "InvItem" + id + "Reward" (1 while the first reward waits).
#include <cstdint>
#include <string>
#include <vector>

#include "core/game_session.h"
#include "core/signal.h"
#include "engine/core/world.h"

namespace tr {

class Random;
struct SceneBuild;

struct InventoryItemInfo {
    enum class E_Class : int { NONE = 0, C_CLASS = 1, B_CLASS = 2, A_CLASS = 3, S_CLASS = 4, SS_CLASS = 5 };
    int32_t inIDX = 0;
    int32_t inLv = 0;
    int32_t inReward = 0;
    E_Class e_Class = E_Class::NONE;
};

struct InventoryRewardInfo {
    int32_t inIDX = 0;
};

namespace inventory_items {
inline constexpr int kFirstId = -5, kLastId = 166, kCardCount = kLastId - kFirstId + 1;  // 172
InventoryItemInfo::E_Class class_of(int id);        // NONE outside -5..166
float rate_of(InventoryItemInfo::E_Class c);        // one level's passive: 0.01, 0.01, 0.025, 0.025
float* total_of(InventoryPassives& p, InventoryItemInfo::E_Class c);  // the total a class raises
std::string level_key(int id);   // "InvItem" + id
std::string reward_key(int id);  // "InvItem" + id + "Reward"
}  // namespace inventory_items

class Cs_InventoryData : public Behaviour {
public:
    enum class E_RewardType : int { NONE = 0, SAM = 1, ADS = 2 };
    // NONE: the screen shows all cards in id order. Otherwise only the owned cards, and
    // TempSort names the order the next press of the sort button applies.
    enum class E_Sort : int { NONE = 0, INDEX = 1, RANK = 2, LEVEL = 3 };

    static Cs_InventoryData* Instance(World& w);  // the scene's model, or null (logged)

    std::vector<InventoryItemInfo> lstAllItem;     // all 172 cards, id k at k + 5
    std::vector<InventoryItemInfo> lstActiveItem;  // the owned cards, in the shown order
    E_Sort TempSort = E_Sort::NONE;
    // Emitted after the cards or their order changed (the screen binds its card views).
    Signal<> view_changed{"inventory_view_changed"};

    void Load();  // reads every card and sums the totals again
    std::vector<InventoryRewardInfo> PickReward(E_RewardType rewardType, int count);
    int Pick_Inventory_Item(E_RewardType rewardType);
    static bool Check_List(const std::vector<InventoryRewardInfo>& list, int TempIDX);
    void Reward(int IDX);              // one copy of card IDX, saved
    void PassivePercent(InventoryItemInfo::E_Class Class);  // one level's rate onto its total
    void Change_First_Reward(int IDX);  // the first reward of IDX was paid
    void Sort_Active_List();  // applies the order TempSort names to the owned cards, names the next
    void All_List();          // back to all cards in id order
    E_Sort shown_order() const;  // the order the owned cards have now (NONE: all cards shown)
    // INDEX id ascending, RANK id descending, LEVEL level descending then id ascending.
    static void sort_cards(std::vector<InventoryItemInfo>& cards, E_Sort order);
    static InventoryItemInfo::E_Class GetClass(int index) { return inventory_items::class_of(index); }
    const InventoryItemInfo* card(int id) const;

private:
    void save_card(const InventoryItemInfo& c);
};

void build_inventory_items(SceneBuild& b);
void wire_inventory_items(SceneBuild& b);

}  // namespace tr
