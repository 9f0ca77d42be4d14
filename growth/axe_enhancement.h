#pragma once
// Axe enhancement: every reached axe (event axes too) goes from +0 to +30. One try
// costs 50 Sam or one rewarded video and succeeds with a chance that falls as the
// level rises; a failure takes one level off unless a protection ticket is switched
// on (it is spent, win or lose). The level of the worn axe is its luck: a bonus to the
// lucky-touch chance of every tap (GameSession::axe_luck, read into LuckyPercent).
//
// Each entry of the axe list carries a Cs_ItemInfo (its level, "+N" label, frame and
// the enhancement button "btn_enhance" + id over its picture); Cs_Inventory (node
// "Cs_Inventory") is the controller with the enhancement panel, its result panel and
// the shortage panel. Saved: the level under the entry's name ("Item" + id) and the
// tickets under "protect", each written and flushed at every change.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"

namespace tr {

struct SceneBuild;

namespace axe_enhancement {
inline constexpr int kMaxLevel = 30;
inline constexpr int32_t kSamPrice = 50;
enum Pay : int { Sam = 0, Ad = 1 };
int shown_luck(int level);          // the luck shown for a level (0 … 100)
float luck_percent(int level);      // the lucky-touch bonus of a level (0 … 0.196)
int success_limit(int level, int type);  // a roll of 1 … 100 at most this succeeds; 0 for level 30 or another type
std::string frame_sprite(int level);     // "" for +0, then green, blue, purple, red
}  // namespace axe_enhancement

// A snapshot of one entry.
struct AxeInfo {
    int index = 0;
    int inLv = 0;
    std::string stSpriteName, stBackName;
};

class Cs_ItemInfo : public Behaviour {
public:
    int index = 0;  // axe id, from the entry's name "Item" + id
    int inLv = 0;
    Handle<Label> lbLv;
    Handle<Sprite> sprItem, sprBack;
    AxeInfo thisInfo;

    void Load();               // id from the name, level from the save (old plain value moved over)
    void Btn_Info();           // the enhancement button: opens the panel for this axe
    void Upgrade(bool success);  // level ±1, written and flushed, everything refreshed
    void Refresh();            // "+N", frame, snapshot
};

class Cs_Inventory : public Behaviour {
public:
    static Cs_Inventory* instance(World& w);  // the scene's controller, or null (logged)

    std::vector<Handle<Node>> lstItem;  // every loaded entry, in load order
    std::vector<AxeInfo> lstAxe;        // the snapshots made at load
    Handle<Node> currentItem;
    AxeInfo currentAxe;
    bool blProtect = false;
    bool blGoShop = false;  // the shortage panel speaks of Sam (true) or tickets (false)
    std::array<Handle<Sprite>, 2> sprItem, sprBack;  // slot 0 the panel, slot 1 the result
    std::array<Handle<Label>, 2> lbLv, lbUpgradeInfo;
    Handle<Sprite> sprCheck, sprResult_Effect, sprArrow;
    Handle<Label> lbResult_Title, lbProtectTicket, lbBuy_Info, lbBtn_Info;
    Handle<Node> twScale_Info, twScale_Buy_Info, twAlpha_Result;
    Handle<Button> btnOK_Result;
    double currentTime = -1e9;  // game time of the last Sam press
    bool blOnce = false;
    bool last_success = false;  // what the result panel shows

    void Load_All();  // every entry of the axe list, after the save is read
    void Open_Panel(Cs_ItemInfo* item);
    void Label_Update();
    void Update_Null_Data();  // the panel closed: nothing current, result slots emptied
    void Btn_Upgrade_Sam();
    void Btn_Upgrade_Ad();    // one rewarded video, then Upgrade(Ad); refused at +30
    void Upgrade(int type);
    void Upgrade_After_Video();  // the video ended watched: the try for the axe chosen when it started
    bool Calc_Probability(int type);
    void Open_Result(bool success);
    void Btn_Protect();
    void Buy_Info_Panel();
    void Btn_Go_Shop();
    float Calc_Luck_Percent(int index) const;
    static int Return_Luck(int lv) { return axe_enhancement::shown_luck(lv); }
    Cs_ItemInfo* current() const;
    Cs_ItemInfo* entry_of(int index) const;

private:
    Routine enable_result_button();
    Handle<Node> video_item_;  // the axe a running enhancement video pays a try for
};

void build_axe_enhancement(SceneBuild& b);
void wire_axe_enhancement(SceneBuild& b);

}  // namespace tr
