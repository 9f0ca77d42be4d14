#include "test_world.h"

#include <memory>

#include "core/player.h"
#include "engine/util/log.h"
#include "ui/cs_warning.h"

namespace tr::test {

namespace {

constexpr const char* kTexts[][2] = {
    {"L_Warning_0", "Warning zero"},
    {"L_Warning_1", "Warning one"},
    {"L_Option_Btn_Login", "Signed in"},
    {"L_Option_Btn_Logout", "Signed out"},
    {"L_Option_Login_Fail", "Sign-in failed"},
    {"G_Not_Enough_Ginseng", "Not enough Sam"},
    {"G_Not_Enough_Dungeon_Ticket", "Not enough tickets"},
    {"G_Not_Enough_Ad", "No video available"},
    {"G_Not_Enough_Wood", "Not enough wood"},
    {"G_ToI_Lack_Ticket", "Not enough tower tickets"},
    {"G_Reward_Tree", "Tree level "},
    {"G_Reward_Arrival_Tree", " reached!"},
    {"G_Simple_UI_On", "Hide the interface?"},
    {"G_Simple_UI_Off", "Show the interface?"},
};

Sprite* sprite(World& w, const char* name, Node* parent = nullptr) { return w.create<Sprite>(name, parent); }
Label* label(World& w, const char* name, Node* parent = nullptr) { return w.create<Label>(name, parent); }

Panel* popup(World& w, const char* name, int depth, ButtonBar raises = ButtonBar::None) {
    auto* p = w.create<Panel>(name);
    if (raises != ButtonBar::None) set_panel_role(*p, {.raises = raises});
    p->depth = depth;
    play_tween(p, {.kind = TweenKind::Scale, .from = {0.6f, 0.6f, 1}, .to = {1, 1, 1}, .seconds = 0.2f}, false);
    p->set_active(false);
    return p;
}

void build_screen(World& w, UImanager& ui) {
    ui.UiPointLabelObj = label(w, "UiPointLabelObj");
    ui.UiDiaPontLabelObj = label(w, "UiDiaPontLabelObj");
    ui.UiExpLabelObj = label(w, "UiExpLabelObj");
    ui.lbEnemyLv = label(w, "lbEnemyLv");
    auto* gauge = sprite(w, "sprExpGauge");
    gauge->fill_kind = FillKind::Horizontal;
    gauge->set_fill(0);
    ui.sprExpGauge = gauge;
    ui.BBongLabel = label(w, "BBongLabel");
    ui.AutoLabel = label(w, "AutoLabel");
    ui.HelperLabel = label(w, "HelperLabel");
    ui.BBong_Filter = sprite(w, "BBong_Filter");
    ui.Auto_Filter = sprite(w, "Auto_Filter");
    ui.Helper_Filter = sprite(w, "Helper_Filter");
    ui.Upgrade_Saw_Filter = sprite(w, "Upgrade_Saw_Filter");
    ui.Upgrade_Bill_Filter = sprite(w, "Upgrade_Bill_Filter");
    ui.Auto_use_BBong_Label_2 = label(w, "Auto_use_BBong_Label_2");
    ui.Auto_use_Auto_Label_2 = label(w, "Auto_use_Auto_Label_2");
    ui.Auto_use_Helper_Label_2 = label(w, "Auto_use_Helper_Label_2");
    ui.Enemy = sprite(w, "Enemy");
    ui.Enemy2 = sprite(w, "Enemy2");
    ui.Water_Enemy = sprite(w, "Water_Enemy");
    ui.Fire_Enemy = sprite(w, "Fire_Enemy");
    ui.Enemy2->set_active(false);
    ui.Water_Enemy->set_active(false);
    ui.Fire_Enemy->set_active(false);
    ui.BGTexture = sprite(w, "BGTexture");
    for (size_t i = 0; i < ui.Signal.size(); ++i) {
        auto* b = w.create(("Signal" + std::to_string(i)).c_str());
        b->set_active(false);
        ui.Signal[i] = b;
    }
    for (size_t i = 0; i < ui.touchEvent.size(); ++i) {
        auto* s = w.create(("touchEvent" + std::to_string(i)).c_str());
        s->set_active(false);
        ui.touchEvent[i] = s;
    }
    ui.lbPossibleSaw = label(w, "lbPossibleSaw");
    ui.lbPossibleBill = label(w, "lbPossibleBill");

    auto* buttons = w.create<Panel>("PnButtons");
    buttons->depth = 2;
    ui.PnButtons = buttons;
    auto* buttons2 = w.create<Panel>("PnButtons2");
    buttons2->depth = 2;
    ui.PnButtons2 = buttons2;
    auto* blocker = w.create<Panel>("BackCollider");
    blocker->set_active(false);
    ui.goBackCollider = blocker;

    ui.HomePanel = popup(w, "HomePanel", 42, ButtonBar::Main);
    ui.StorePanel = popup(w, "StorePanel", 44, ButtonBar::Main);
    ui.SkillPanel = popup(w, "SkillPanel", 44, ButtonBar::Main);
    ui.ItemPanel = popup(w, "ItemPanel", 44, ButtonBar::Main);
    ui.Upgrade_Saw_Panel = popup(w, "Upgrade_Saw_Panel", 44, ButtonBar::Second);
    ui.PlanetPanel = popup(w, "PlanetPanel", 44);
    ui.Check_Auto_Panel = popup(w, "Check_Auto_Panel", 46);
    ui.goPnReview = popup(w, "goPnReview", 48);
    Panel* tree_reward = popup(w, "enemy_reward_panel", 44);
    ui.enemy_reward_panel = tree_reward;
    ui.enemy_Info_label = label(w, "enemy_Info_label", tree_reward);
    ui.enemy_just_label = label(w, "enemy_just_label", tree_reward);
    ui.enemy_showad_label = label(w, "enemy_showad_label", tree_reward);
    ui.ax_reward_panel = popup(w, "ax_reward_panel", 44);

    auto* loading = w.create<Panel>("goPnLoading");
    loading->set_active(false);
    ui.goPnLoading = loading;
    auto* bar = sprite(w, "sprLoadingBar", loading);
    bar->fill_kind = FillKind::Horizontal;
    bar->set_fill(0);
    ui.sprLoadingBar = bar;
    ui.tfLoadingImg = sprite(w, "tfLoadingImg", loading);
}

}  // namespace

std::string test_localization_csv() {
    std::string csv = "KEY,Korean,English,Japanese,Chinese_Sim,Chinese_Tra,French,Indonesian,Spanish,Russian,"
                      "German,Portuguese,Vietnamese\n";
    for (const auto& row : kTexts) {
        csv += row[0];
        for (int i = 0; i < kLanguageCount; ++i) csv += std::string(",\"") + row[1] + "\"";
        csv += '\n';
    }
    return csv;
}

TestWorld::TestWorld(std::string_view scene)
    : engine(services.context()), world(engine.world()) {
    loc.load_text(test_localization_csv(), "test");
    loc.set_language(kLanguageEnglish);
    world.set_scene_identity(scene, scene == "GameScene" ? 1 : -1);
    UImanager::buy_ticket_bonus = 0;
}

TestWorld::~TestWorld() { UImanager::buy_ticket_bonus = 0; }

UImanager& TestWorld::start_game(const std::function<void(UImanager&)>& build_more) {
    auto controller = std::make_unique<UImanager>();
    build_screen(world, *controller);
    if (build_more) build_more(*controller);
    ui = world.create("UImanager")->attach(std::move(controller));
    frames(2);
    return *ui;
}

void TestWorld::frames(int n) {
    for (int i = 0; i < n; ++i) {
        platform.pump(kFrame);  // as the program does: service answers before the frame
        engine.step(kFrame);
    }
}

void TestWorld::back_key() {
    world.input().back_down();
    world.input().back_up();
    frames(1);
}

Player* TestWorld::add_player() {
    Node* root = world.create("PlayerRoot");
    auto* body = world.create<Sprite>("Player1", root);
    body->set_position(0, -232);
    auto* axe = world.create<Sprite>("Weapon1", body);
    auto p = std::make_unique<Player>();
    p->Player1 = body;
    p->Weapon1 = axe;
    return root->attach(std::move(p));
}

Cs_Warning* TestWorld::add_toast() {
    Node* n = world.create("Toast");
    auto w = std::make_unique<Cs_Warning>();
    w->lbMessage = world.create<Label>("lbMessage", n);
    Cs_Warning* toast = n->attach(std::move(w));
    if (ui) ui->csWarning = n->handle();
    return toast;
}

}  // namespace tr::test
