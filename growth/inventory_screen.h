#pragma once
// The item-card screen: the card list with its four passive totals, the draws (one
// card for 30 Sam, ten for 250 Sam, one for a video at most every 30 minutes), the box
// that shakes its lock open and shows the drawn cards, and the first reward of a new
// card (5 Sam, 10 after a video). The card rules are growth/inventory_items.h.
//
// Cs_InventoryUI (node "Cs_InventoryUI") is the controller; each of the 172 card views
// carries a Cs_InventoryItem and is named "InvCard" + the id it shows ("InvCard37",
// "InvCard-5"; views a sorted list leaves empty are "InvCardSlot" + position); the box's
// views are "InvBoxCard0" ... "InvBoxCard9".
//
// Saved: "Inventory_Ad_Delay" (packed local date of the last video draw) and
// "Inventory_Box" (the ids of a box that was paid for and not granted yet, "12,-3,90").
// A box is decided the moment it is paid: the cards and the price go to disk in one
// commit, the cards are granted when the box closes, and a box left open by a crash is
// granted at the next start. A first reward is paid and marked done in one commit.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "growth/inventory_items.h"

namespace tr {

struct SceneBuild;

namespace inventory_screen {
inline constexpr int32_t kPriceOne = 30, kPriceTen = 250;
inline constexpr int kAdWaitSeconds = 1800;
inline constexpr int kBoxViews = 10;
inline constexpr int kColumns = 7;  // cards a row of the list
inline constexpr Vec2 kCell{108, 126};
inline constexpr Vec2 kListView{kCell.x * kColumns, 430};
inline constexpr const char* kAdDelayKey = "Inventory_Ad_Delay";
inline constexpr const char* kBoxKey = "Inventory_Box";
// The text of a decided box, and back; nothing for text that is not a list of
// distinct card ids (at most kBoxViews of them).
std::string box_text(const std::vector<InventoryRewardInfo>& cards);
bool parse_box(std::string_view text, std::vector<InventoryRewardInfo>& out);
std::string card_frame(int id);  // "Inventory_Class_C" ... "_S" by the id's class
}  // namespace inventory_screen

class Cs_InventoryItem : public Behaviour {
public:
    enum class E_State : int { INACTIVE = 0, ACTIVE = 1, SELECT = 2 };

    Handle<Label> Label_Lv;
    Handle<Sprite> Sprite_ItmeImg, Sprite_BGImg, Sprite_State;
    Handle<Node> goSignal;  // first-reward badge
    int32_t inIDX = 0, inLv = 0, inReward = 0;
    InventoryItemInfo::E_Class TempClass = InventoryItemInfo::E_Class::NONE;
    float flPassive = 0;
    InventoryItemInfo ThisInfo;
    E_State TempState = E_State::INACTIVE;
    int slot = 0;        // position in the list
    bool bound = false;  // shows a card (a sorted list leaves the rest empty)

    void Set(const InventoryItemInfo& info);  // binds the view to a card and refreshes it
    void Set_Passive();
    float Get_Passive_Value() const;  // level x class rate
    void Set_Item();
    void Set_State();
    void Set_Reward();
    void Change_State();  // SELECT -> ACTIVE
    void Complete_FirstReward();
    void OnClick();
};

class Cs_InventoryRewardInfo : public Behaviour {
public:
    Handle<Sprite> Sprite_Item, Sprite_BGImg;
    int32_t inIDX = 0;
    void Set(int32_t id);
};

class Cs_InventoryUI : public Behaviour {
public:
    static Cs_InventoryUI* Instance(World& w);  // the scene's controller, or null (logged)

    Handle<Node> goPnInventory, goPnInventoryInfo, goPnInventoryReward, goPnInventoryFirstReward;
    std::array<Handle<Label>, 4> Label_Passive;  // "Label_Passive0" ... "3": fever, muscle, helper, Auto
    Handle<Label> Label_CurPassive;
    Handle<Sprite> Sprite_CurPassive;
    Handle<Label> Label_Sort;
    Handle<tr::ScrollView> ScrollView;
    Handle<Node> Grid_Reward;
    std::vector<Handle<Node>> lstReward;  // the box's card views
    std::vector<InventoryRewardInfo> lstTemp;  // the cards of the open box
    Handle<Button> Btn_Close;
    Handle<Node> tfLock;
    Handle<Sprite> SprBox;
    Handle<Node> goEffect, goEffectBG;
    Handle<Node> goColliderAds;  // takes the place of the video draw button while it waits
    Handle<Node> goBtnAds;       // the video draw button
    Handle<Label> Label_Count_Ads;
    Handle<Node> goSignal;      // the video draw is available (on the draw button)
    Handle<Node> goSignalMenu;  // the same on the screen's inventory button
    std::vector<Handle<Node>> lstItem;  // the 172 card views by position
    Handle<Node> CurrentItem;           // the selected card view, or none
    Handle<Sprite> sprFirstRewardItem, sprFirstRewardFrame;

    void Btn_Inventory();
    void Btn_Get(Node* Btn);  // "Btn_Drawing_x1" or "Btn_Drawing_x10"
    void Btn_All();
    void Btn_Sort();
    void Btn_Info();
    void BtnClose();  // the box panel's close button
    void BtnClose_Box_Closed();         // the box panel closed (its button or the back key): grants it
    void BtnClose_FirstReward_Closed();  // the first-reward panel closed without a choice: 5 Sam
    void Set_Sort_Label();
    void Set_Signal(bool on);
    void Get_Item_Ads();                     // a video draw was watched
    void BtnClose_FirstReward(bool isDouble);  // 10 Sam after a video, else 5
    void Btn_First_Reward_Ads();   // the double reward's video, for the card shown now
    void First_Reward_Watched();   // that video ended watched: 10 Sam to that card
    void Update_Passive_Percent();
    void Update_CurItem_Passive();
    void FirstReward();  // the first-reward panel for CurrentItem
    int Check_Delay() const;  // seconds left of the video draw's wait
    void Delay();             // shows the wait and counts it down

    void bind_views();     // the card views from the model's order
    void cull_views();     // only the rows in sight are drawn
    void grant_pending();  // a box paid for earlier and not granted yet
    bool box_open() const { return !lstTemp.empty(); }
    bool box_shown() const { return box_shown_; }

    void start() override;

private:
    void open_box(Cs_InventoryData::E_RewardType type, int count, int32_t price);
    void grant_box();
    void pay_first_reward(Cs_InventoryItem* item, bool isDouble);
    Handle<Node> first_reward_video_;  // the card a running double-reward video pays
    Routine Open_Box();
    Routine Count_Down();
    Cs_InventoryItem* current() const;
    bool box_shown_ = false;
    bool binding_ = false;
    RoutineId box_routine_ = 0, count_routine_ = 0;
};

void build_inventory_screen(SceneBuild& b);
void wire_inventory_screen(SceneBuild& b);

}  // namespace tr
