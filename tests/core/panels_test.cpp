/*
 * Runs the panel stack, the loading page, the warning toast, the simple menu, the button press
 * effect and the connect record inside a started game. Panels go through the controller's open and
 * exit calls, and the tests then read the stack, the node depths and newDialog, which have to
 * agree after each step. The toast and menu tests first remove the scene's own node and build a
 * replacement with known timing or contents. Two tests set the time scale to zero to show that an
 * effect runs on unscaled time.
 */
#include <gtest/gtest.h>

#include "ui/cs_button.h"
#include "core/cs_connect.h"
#include "shell/cs_simple_menu.h"
#include "ui/cs_warning.h"
#include "test_world.h"

using namespace tr;
using tr::test::TestWorld;

TEST(Panels, StackKeepsEachPanelOnceWithTheBlockerBehindTheTop) {
    TestWorld t;
    UImanager& ui = t.start_game();
    Node* store = t.node("StorePanel");
    Node* check = t.node("Check_Auto_Panel");
    Node* blocker = t.node("BackCollider");
    ui.OpenPanel(store);
    ui.OpenPanel(store);
    EXPECT_EQ(ui.lstOpenPanel.size(), 1u);
    EXPECT_TRUE(ui.newDialog);
    EXPECT_TRUE(blocker->active());
    // The blocker sits exactly one depth below the top panel, so it covers whatever lies under
    // that panel and moves whenever the top changes. With an empty stack it is switched off and
    // the bottom bar goes back to depth 2.
    EXPECT_EQ(blocker->depth, store->depth - 1);
    EXPECT_GT(t.node("PnButtons")->depth, blocker->depth) << "the store raises the bottom bar over the blocker";

    ui.OpenPanel(check, true);
    EXPECT_EQ(check->scale.x, 1) << "no effect: full size at once";
    EXPECT_EQ(blocker->depth, check->depth - 1);
    ui.btn_Exit(false);
    EXPECT_FALSE(check->active());
    // Closing has to rewind the tween even though this panel was opened without the effect,
    // otherwise a later opening would start from the finished scale.
    EXPECT_EQ(find_tween(check, TweenKind::Scale)->factor(), 0) << "its tween is back at the start";
    EXPECT_EQ(blocker->depth, store->depth - 1);
    ui.btn_Exit(false);
    EXPECT_FALSE(ui.newDialog);
    EXPECT_FALSE(blocker->active());
    EXPECT_EQ(t.node("PnButtons")->depth, 2);
}

TEST(Panels, BackKeyIsGuardedForThreeTenthsOfASecond) {
    TestWorld t;
    UImanager& ui = t.start_game();
    ui.OpenPanel(t.node("StorePanel"));
    ui.OpenPanel(t.node("Check_Auto_Panel"));
    t.seconds(0.5f);
    t.back_key();
    t.seconds(0.2f);
    t.back_key();
    // The first release closes the top panel and the second falls inside the guard. The third
    // comes about 0.4 s after the accepted release but only 0.2 s after the ignored one, so an
    // ignored release must not restart the guard.
    EXPECT_EQ(ui.lstOpenPanel.size(), 1u) << "two releases 0.2 s apart close one panel";
    t.seconds(0.2f);
    t.back_key();
    EXPECT_TRUE(ui.lstOpenPanel.empty());

    t.seconds(0.5f);
    t.back_key();
    EXPECT_TRUE(t.node("HomePanel")->active()) << "with nothing open the back key opens the home panel";
    EXPECT_EQ(t.node("HomePanel")->depth, 42) << "its own depth outside a pause";
}

TEST(Panels, CloseAllPaysOnlyWhatTheTopPanelAnnounces) {
    TestWorld t;
    UImanager& ui = t.start_game();
    const int sam = ui.iSamPoint;
    ui.enemy_level_up = true;
    // A reward of 4 is waiting, but its panel lies at the bottom of the stack. Closing everything
    // must neither add the 4 nor clear enemy_level_up, so the reward stays available.
    ui.enemy_reward_value = 4;
    ui.OpenPanel(t.node("enemy_reward_panel"));
    ui.OpenPanel(t.node("StorePanel"));
    ui.OpenPanel(t.node("ItemPanel"));
    // True closes the whole stack, while false, as used in the stack test, closes only the top
    // panel.
    ui.btn_Exit(true);
    EXPECT_TRUE(ui.lstOpenPanel.empty());
    EXPECT_FALSE(t.node("enemy_reward_panel")->active());
    EXPECT_EQ(ui.iSamPoint, sam) << "the tree reward was not the top panel";
    EXPECT_TRUE(ui.enemy_level_up);
}

TEST(Panels, PanelButtonsCloseOthersRefreshAndLog) {
    TestWorld t;
    UImanager& ui = t.start_game();
    int refreshed = 0;
    // Gives the panel a role whose refresh only counts, so the test can tell a real opening from a
    // call that finds the panel already shown.
    set_panel_role(*t.node("ItemPanel"), {.raises = ButtonBar::Main, .refresh = [&] { ++refreshed; }});
    ui.OpenPanel(t.node("StorePanel"));
    ui.btn_Item();
    EXPECT_FALSE(t.node("StorePanel")->active());
    EXPECT_TRUE(t.node("ItemPanel")->active());
    EXPECT_EQ(refreshed, 1);
    ui.btn_Item();
    EXPECT_EQ(refreshed, 1) << "already shown: nothing";
    // Logging follows the same rule as the refresh: two presses, one entry.
    EXPECT_EQ(t.analytics.count("btn_upgrade"), 1);
    ui.btn_Check_Auto_Panel();
    EXPECT_TRUE(t.analytics.logged("check_auto"));
    EXPECT_EQ(ui.top_panel(), t.node("Check_Auto_Panel"));
}

TEST(Panels, PlanetPanelCloseEmptiesTheStack) {
    TestWorld t;
    UImanager& ui = t.start_game();
    ui.OpenPanel(t.node("PlanetPanel"));
    ui.Planet_Panel_Close();
    EXPECT_FALSE(ui.newDialog);
    EXPECT_FALSE(t.node("PlanetPanel")->active());
    EXPECT_FALSE(t.node("BackCollider")->active());
}

TEST(Panels, LoadingPageSwitchesSceneOnceAtNineTenths) {
    TestWorld t;
    bool built = false;
    t.engine.register_scene("Dungeon", 2, [&](World&) { built = true; });
    UImanager& ui = t.start_game();
    ui.LoadingPage(2);
    ui.LoadingPage(2);  // refused while running
    EXPECT_TRUE(t.node("goPnLoading")->active());
    t.seconds(1.1f);
    auto* bar = static_cast<Sprite*>(t.node("sprLoadingBar"));
    EXPECT_GT(bar->fill(), 0);
    // The image follows the end of the bar across 1100 units centred on zero: fill 0 puts it at
    // -550, fill 0.5 at 0 and fill 0.9 at 440.
    EXPECT_FLOAT_EQ(t.node("tfLoadingImg")->position.x, bar->fill() * 1100.f - 550.f);
    t.frames(15);
    EXPECT_TRUE(built);
    EXPECT_EQ(t.world.scene_name(), "Dungeon");
}

namespace {

// A toast of the test's own timing in place of the scene's.
Cs_Warning* make_toast(TestWorld& t) {
    // The scene's toast has to be gone before the new node takes the same name, because the tests
    // look the toast up by name.
    if (Node* scene_toast = t.node("Warning")) scene_toast->destroy();
    t.frames(1);
    Node* n = t.world.create("Warning");
    n->set_alpha(0);
    // The fade and the slide last 0.1 s each, short enough not to blur the display times measured
    // by the tests.
    play_tween(n, {.kind = TweenKind::Alpha, .from = {0, 0, 0}, .to = {1, 0, 0}, .seconds = 0.1f}, false);
    play_tween(n, {.kind = TweenKind::Position, .from = {0, -50, 0}, .to = {0, 0, 0}, .seconds = 0.1f}, false);
    auto toast = std::make_unique<Cs_Warning>();
    toast->lbMessage = t.world.create<Label>("lbMessage", n);
    return n->attach(std::move(toast));
}

}  // namespace

TEST(Warning, RepeatedWarningExtendsTheDisplay) {
    TestWorld t;
    UImanager& ui = t.start_game();
    Cs_Warning* toast = make_toast(t);
    t.frames(1);
    EXPECT_EQ(ui.warning(), toast) << "registered with the game scene";
    toast->Call_Warning(8);
    EXPECT_EQ(static_cast<Label*>(t.node("lbMessage"))->text(), "Not enough wood");
    t.seconds(0.7f);
    toast->Call_Warning(5);
    EXPECT_EQ(static_cast<Label*>(t.node("lbMessage"))->text(), "Not enough Sam");
    // This is 1.6 s after the first call and 0.9 s after the second. The final check, at 1.4 s
    // after the second call, finds the toast gone, so a display counted from the first call would
    // already have ended here.
    t.seconds(0.9f);
    EXPECT_TRUE(toast->blIng) << "a second after the second call it still shows";
    EXPECT_GT(t.node("Warning")->alpha(), 0.9f);
    t.seconds(0.5f);
    EXPECT_FALSE(toast->blIng);
    EXPECT_LT(t.node("Warning")->alpha(), 0.01f);

    toast->Call_Warning(42);  // unknown: nothing shown
    EXPECT_FALSE(toast->blIng);
}

TEST(Warning, DisappearsWhileTheGameIsPaused) {
    TestWorld t;
    t.start_game();
    Cs_Warning* toast = make_toast(t);
    // Scaled time stands still from here on, so the toast can only disappear if its wait and its
    // fade use unscaled time.
    t.world.time().time_scale = 0;
    toast->Call_Warning(0);
    t.seconds(1.5f);
    EXPECT_FALSE(toast->blIng);
}

TEST(SimpleMenu, TogglesMenusAndHidesTheInterface) {
    TestWorld t;
    UImanager& ui = t.start_game();
    // A menu over nodes of the test's own in place of the scene's.
    t.node("Cs_SimpleMenu")->destroy();
    t.frames(1);
    auto menu = std::make_unique<Cs_SimpleMenu>();
    Node* right_btn = t.world.create("RightBtn");
    // Menu 0 starts closed with its button hidden, so the first BtnMenu0 call opens it. Menu 1
    // starts open, and its first call collapses it.
    right_btn->set_active(false);
    Node* toggle0 = t.world.create("Toggle0");
    Node* bottom_btn = t.world.create("BottomBtn");
    Node* toggle1 = t.world.create("Toggle1");
    Node* slider = t.world.create("Slider");
    play_tween(slider, {.kind = TweenKind::Position, .from = {0, 0, 0}, .to = {0, -200, 0}, .seconds = 0.2f}, false);
    menu->lstSimpleBtn0 = {right_btn};
    menu->tfBtnSimple0 = toggle0;
    menu->lstSimpleBtn1 = {bottom_btn};
    menu->tfBtnSimple1 = toggle1;
    menu->lstObjBtns = {slider};
    menu->goPnSimpleUI = t.node("StorePanel");
    Cs_SimpleMenu* m = t.world.create("SimpleMenu")->attach(std::move(menu));
    EXPECT_EQ(Cs_SimpleMenu::Instance, m);

    m->BtnMenu0();
    EXPECT_TRUE(m->blOpenMenu0);
    EXPECT_TRUE(right_btn->active_self());
    EXPECT_EQ(toggle0->position.x, 180);
    m->Hide_Menu0();
    EXPECT_FALSE(right_btn->active_self());
    EXPECT_EQ(toggle0->rotation.y, 180);
    EXPECT_TRUE(t.analytics.logged("btn_simple_ui_right_hide"));

    // A badge is lit inside the menu about to collapse. Signal4 has to take over while the menu is
    // closed and go out again when it reopens.
    t.node("Signal2")->set_active(true);
    m->BtnMenu1();
    EXPECT_FALSE(bottom_btn->active_self());
    EXPECT_TRUE(t.node("Signal4")->active_self()) << "the collapsed badge stands for the hidden ones";
    m->BtnMenu1();
    EXPECT_FALSE(t.node("Signal4")->active_self());

    // This call only opens the confirmation, for which StorePanel is used here. The interface is
    // hidden by Btn_Hide, which also has to take the confirmation off the stack so that newDialog
    // drops.
    m->Btn_Show_or_Hide();
    EXPECT_TRUE(ui.newDialog);
    m->Btn_Hide();
    EXPECT_TRUE(m->blHide);
    EXPECT_FALSE(ui.newDialog) << "the confirmation closes";
    // Longer than the slider's 0.2 s tween, so the slider has reached its end position.
    t.seconds(0.3f);
    EXPECT_EQ(slider->position.y, -200);
    EXPECT_TRUE(t.analytics.logged("btn_simple_ui_hide"));
}

TEST(PressEffect, ScalesUpAndBackAlsoWhilePaused) {
    TestWorld t;
    auto* button = t.world.create<Button>("btn");
    int clicks = 0;
    button->on_click = [&] { ++clicks; };
    // The handler is in place before the component is attached. One direct on_click call then has
    // to run that handler once and start the scaling as well.
    button->attach(std::make_unique<Cs_Button>());
    t.world.time().time_scale = 0;
    button->on_click();
    EXPECT_EQ(clicks, 1);
    t.frames(2);
    EXPECT_GT(button->scale.x, 1.05f);
    // Nine frames after the click the whole effect is over, and the scale must be back at 1 so
    // that repeated presses don't add up.
    t.frames(7);
    EXPECT_NEAR(button->scale.x, 1.f, 1e-4);
}

TEST(Connect, OneRecordSurvivesAndResetKeepsTheSceneFlags) {
    TestWorld t;
    Cs_Connect* c = t.world.create("Cs_Connect")->attach(std::make_unique<Cs_Connect>());
    Node* second = t.world.create("Cs_Connect2");
    second->attach(std::make_unique<Cs_Connect>());
    // The second copy removes itself during this frame, so the lookup by name is only meaningful
    // afterwards.
    t.frames(1);
    EXPECT_EQ(Cs_Connect::get(t.world), c);
    EXPECT_EQ(t.world.find("Cs_Connect2"), nullptr) << "a second copy destroys itself";
    // All five flags are raised first, so the checks below show both what Reset clears and what it
    // has to leave for the next scene.
    c->blClear = c->blDouble = c->blAd = c->blMoveScene = c->isShowNotice = true;
    c->Reset();
    EXPECT_FALSE(c->blClear || c->blDouble || c->blAd);
    EXPECT_TRUE(c->blMoveScene && c->isShowNotice);
}
