#pragma once
// The simplified interface of the chopping screen: two collapsible button menus (the
// right-hand one starts closed, the bottom one open), their badges, and hiding the
// whole interface behind a confirmation panel.
#include <vector>

#include "engine/core/world.h"

namespace tr {

class Cs_SimpleMenu : public Behaviour {
public:
    static Cs_SimpleMenu* Instance;  // the scene's menu, or null

    // Right-hand menu.
    std::vector<Handle<Node>> lstSimpleBtn0;
    Handle<Node> tfBtnSimple0;  // its toggle button
    bool blOpenMenu0 = false;
    Handle<Node> goSimple0_Signal;  // badge on the right-hand toggle
    // Bottom menu.
    std::vector<Handle<Node>> lstSimpleBtn1;
    Handle<Node> tfBtnSimple1;
    bool blOpenMenu1 = true;
    // Nodes whose position tweens slide the interface away.
    std::vector<Handle<Node>> lstObjBtns;
    bool blHide = false;
    Handle<Sprite> sprBtn;         // the show/hide button
    Handle<Node> goPnSimpleUI;     // the confirmation panel ("Panel_Simple_UI")
    Handle<Label> lbSimpleUI_Info;
    // Badges of features inside the right-hand menu, shown on its toggle while closed.
    Handle<Node> roulette_signal, tower_new_mark, pack7_warning, inventory_ad_signal;

    void BtnMenu0();
    void BtnMenu1();
    void Btn_Show_or_Hide();
    void Btn_Hide();
    void Hide_Menu0();
    void SimpleMenu0_Signal();

    void awake() override;
    ~Cs_SimpleMenu() override;
};

}  // namespace tr
