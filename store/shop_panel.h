#pragma once
// The shop panel (AdPanel) of the chopping screen: four tabs (Sam, upgrades, packages,
// tickets) with the store's price labels, the featured hot item, the package list of
// the running event, sold-out covers over what is bought, the protection ticket sold
// for Sam and the free-Sam video; and the store module that puts the purchase
// controller, the shop and its notices into the scene.
#include <array>
#include <string_view>

#include "engine/core/engine.h"

namespace tr {

struct SceneBuild;

class Cs_Shop : public Behaviour {
public:
    static Cs_Shop* instance;
    static constexpr int kProtectTicketSam = 150;  // one protection ticket for Sam

    int inCurrentPanel = 0;
    std::array<Handle<Node>, 4> sprSelect_Btn, goPanel;
    Handle<Node> goAlready_NoAds, goCollider_NoAds;

    ~Cs_Shop() override;
    void awake() override;

    void Btn_Tap(std::string_view button);  // a tab button by name
    void SetPanel(int number);
    void SetCollider();                     // the no-ads tile is sold out
    void Btn_Buy_Protect_Ticket0();         // one protection ticket for 150 Sam
    static void Btn_Buy_Protect_Ticket(int n);  // 1..4: products 17..20
    static void Btn_Buy_Dungeon_Ticket(int n);  // 0..3: products 9, 10, 21, 22
};

// A product tile that flips between its picture and its description on each tap.
class Cs_ShopInfo : public Behaviour {
public:
    bool blInfo = false;
    Handle<Node> goItemImage, goItemLabel, goItemLabel2;
    void OnClick();
    void Reset();
    void ChangeInfo();  // from now on the second description serves
};

void build_store(SceneBuild& b);
void wire_store(SceneBuild& b);

}  // namespace tr
