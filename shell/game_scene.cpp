#include "shell/game_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "core/bird_helper.h"
#include "core/cs_delay.h"
#include "core/effects.h"
#include "core/game_session.h"
#include "core/lucky_touch.h"
#include "core/scene_module.h"
#include "core/player.h"
#include "core/sound_manager.h"
#include "core/ui_manager.h"
#include "growth/achievements.h"
#include "growth/boost_panels.h"
#include "growth/growth_panels.h"
#include "growth/saw_and_bill.h"
#include "events/coupons.h"
#include "events/push_gifts.h"
#include "growth/axe_enhancement.h"
#include "growth/costumes.h"
#include "growth/inventory_items.h"
#include "growth/inventory_screen.h"
#include "growth/skill_panel.h"
#include "hints/first_hint.h"
#include "ledger/play_stats.h"
#include "services/links.h"
#include "tower/toi_panel.h"
#include "events/attendance.h"
#include "events/daily_missions.h"
#include "events/packages.h"
#include "services/play_services_panels.h"
#include "shell/cs_simple_menu.h"
#include "events/scratch_card.h"
#include "events/roulette.h"
#include "store/shop_panel.h"
#include "dungeon/dungeon_panel.h"
#include "worlds/planet_panel.h"
#include "ui/cs_warning.h"
#include "engine/core/world.h"
#include "engine/util/settings.h"
#include "ui/layout.h"
#include "ui/ui_factory.h"

namespace tr {
namespace {

using namespace game_layout;

struct Layout {
    Node* root = nullptr;
    UImanager* ui = nullptr;
};

void build_background(World& w, UImanager& ui) {
    auto* bg = ui::sprite(w, nullptr, "BGTexture", "GameBG/GameBG0", {0, 0}, {1280, 720}, kBackground);
    ui.BGTexture = bg;
}

void build_trees(World& w, UImanager& ui) {
    Node* root = w.create("EnemyRoot");
    root->set_position(kEnemyRoot.x, kEnemyRoot.y);
    ui::sprite(w, root, "EnemyShadow", "ui/shadow", {10, 0}, {}, 0);
    auto tree = [&](const char* name, const char* sprite, int depth) {
        auto* s = ui::sprite(w, root, name, sprite, {10, 70}, {}, depth);
        s->pivot = {0.5f, 0.0f};
        s->set_active(false);
        return s;
    };
    ui.Enemy = tree("Enemy", "1", 2);
    ui.Enemy2 = tree("Enemy2", "20", 3);
    ui.Water_Enemy = tree("Water_Enemy", "Water_Enemy1", 2);
    ui.Fire_Enemy = tree("Fire_Enemy", "Fire_Enemy1", 2);
    ui.Enemy->set_active(true);
}

Node* build_player(World& w) {
    const LumberjackFigure f = build_lumberjack_figure(w, "Player1", "Weapon1");
    Node* root = f.root;
    Sprite* body = f.body;
    w.create("base_eff_candy", body)->set_position(60, 150);
    w.create("base_eff_gift", body)->set_position(60, 150);
    auto* fairy = ui::sprite(w, root, "fairyObj", "fairy", {-12, -171}, {}, 6);
    fairy->set_active(false);
    return root;
}

}  // namespace

// The lumberjack reads the game state at creation, so he joins after the controller.
Player* attach_lumberjack(World& w) {
    Node* root = w.find("PlayerRoot");
    if (!root) return nullptr;
    auto player = std::make_unique<Player>();
    player->Player1 = root->find_as<Sprite>("Player1");
    player->Weapon1 = root->find_as<Sprite>("Player1/Weapon1");
    player->fairyObj = root->find_as<Sprite>("fairyObj");
    player->base_eff_candy = root->find("Player1/base_eff_candy");
    player->base_eff_gift = root->find("Player1/base_eff_gift");
    return root->attach(std::move(player));
}

namespace {

void build_effects(World& w) {
    const Vec2 at[3] = {kHitAnchor, kHelperAnchor, {0, 0}};
    std::array<Node*, 3> anchors{};
    for (int i = 0; i < 3; ++i) {
        // Numbers float above the world but under the bars and the panels.
        auto* a = w.create<Panel>("EffectAnchor" + std::to_string(i));
        a->set_position(at[i].x, at[i].y);
        a->depth = kHud - 1;
        anchors[size_t(i)] = a;
    }
    build_effect_pools(w, anchors);
}

void build_top_bar(World& w, UImanager& ui) {
    auto* bar = w.create<Panel>("TopBar");
    bar->depth = kHud;
    ui::sprite(w, bar, "TopBarBack", "ui/panel_dark@1280x78", {0, 321}, {}, 0);

    ui::sprite(w, bar, "WoodPlate", "ui/card@330x58", {-455, 322}, {}, 1);
    ui::sprite(w, bar, "WoodIcon", "icon/wood", {-590, 322}, {}, 2)->set_scale(0.8f);
    ui.UiPointLabelObj = ui::label(w, bar, "UiPointLabelObj", "0", {-550, 322},
                                   {.size = 32, .align = TextAlign::Left, .box = {252, 50}, .min_size = 12}, 3);

    ui::sprite(w, bar, "SamPlate", "ui/card@230x58", {-140, 322}, {}, 1);
    ui::sprite(w, bar, "SamIcon", "icon/sam", {-225, 322}, {}, 2)->set_scale(0.8f);
    // The count ends before the shop's + at the plate's right end (placed by the store
    // module at the plate's x + 95, 36 units wide), so ten digits shrink instead of
    // running under it.
    ui.UiDiaPontLabelObj = ui::label(w, bar, "UiDiaPontLabelObj", "3", {-190, 322},
                                     {.size = 32, .align = TextAlign::Left, .box = {122, 50}, .min_size = 12}, 3);

    auto* plate = ui::sprite(w, bar, "LevelPlate", "ui/level_plate", {90, 322}, {}, 1);
    ui::label(w, plate, "lbLevelCaption", "LV", {-36, 1}, {.size = 22, .color = {1, 0.86f, 0.45f, 1}, .box = {40, 32}}, 2);
    ui.lbEnemyLv = ui::label(w, plate, "lbEnemyLv", "1", {20, 1}, {.size = 30, .box = {68, 42}, .min_size = 12}, 2);

    // The tree's gauge, under the bar.
    auto* gauge = w.create("Gauge", bar);
    gauge->set_position(90, 256);
    ui::sprite(w, gauge, "GaugeTrough", "ui/bar_bg@500x34", {0, 0}, {}, 1);
    auto* fill = ui::sprite(w, gauge, "sprExpGauge", "ui/bar_fill_green@500x34", {0, 0}, {}, 2);
    fill->fill_kind = FillKind::Horizontal;
    fill->set_fill(0);
    ui.sprExpGauge = fill;
    ui::sprite(w, gauge, "GaugeFrame", "ui/gauge_frame", {0, 0}, {}, 3);
    ui.UiExpLabelObj = ui::label(w, gauge, "UiExpLabelObj", "0.00%", {0, 1}, {.size = 24, .box = {480, 32}}, 4);

    UImanager* u = &ui;
    ui::button(w, bar, "btn_Home", "icon/home", {598, 322}, [u] { u->btn_Back_Lobby(false); }, {}, 2);
}

// The time a running boost has left, on its button ("0:59", "14:59"); hidden while
// the boost does not run. Rewritten only when the shown second changes.
struct BoostTimeLeft : Behaviour {
    enum Boost { Fever, Auto, Bird } boost = Fever;
    Handle<Label> label;
    int shown = -2;

    float seconds_left() const {
        const UImanager* ui = UImanager::Instance;
        if (!ui) return -1;
        switch (boost) {
            case Fever: return ui->bax_up ? ui->ax_up_end - ui->ax_up_start : -1;
            case Auto:
                if (!ui->burningMode || !Player::Instance) return -1;
                return Player::Instance->bruningTimeEnd - Player::Instance->bruningTime;
            case Bird: return ui->bBirdHelper ? Helper::gauge_length(*ui) - Helper::BirdAttackTime : -1;
        }
        return -1;
    }
    void update() override {
        const float left = seconds_left();
        const int secs = left < 0 ? -1 : int(std::ceil(left));
        if (secs == shown) return;
        shown = secs;
        Label* l = label.resolve();
        if (!l) return;
        l->set_active(secs >= 0);
        if (secs < 0) return;
        char buf[24];
        int n = std::snprintf(buf, sizeof buf, "%d:%02d", secs / 60, secs % 60);
        l->set_text(std::string_view(buf, size_t(std::max(0, n))));
    }
};

// The three boost buttons down the left side: count, running gauge and its time
// left, and the automatic re-use switch label. What they do comes with the boosts.
void build_boost_column(World& w, UImanager& ui) {
    auto* col = w.create<Panel>("BoostColumn");
    col->depth = kHud;
    struct Slot {
        const char* button;
        const char* icon;
        float y;
        Handle<Label>* count;
        Handle<Sprite>* filter;
        Handle<Label>* auto_label;
        BoostTimeLeft::Boost boost;
    };
    Slot slots[3] = {
        {"btn_BBong", "icon/bbong", 170, &ui.BBongLabel, &ui.BBong_Filter, &ui.Auto_use_BBong_Label_2, BoostTimeLeft::Fever},
        {"btn_Auto", "icon/auto", 45, &ui.AutoLabel, &ui.Auto_Filter, &ui.Auto_use_Auto_Label_2, BoostTimeLeft::Auto},
        {"btn_Helper", "icon/helper", -80, &ui.HelperLabel, &ui.Helper_Filter, &ui.Auto_use_Helper_Label_2,
         BoostTimeLeft::Bird},
    };
    for (const Slot& s : slots) {
        auto* b = ui::button(w, col, s.button, "ui/button_blue@96x96", {-578, s.y}, nullptr, {.icon = s.icon}, 1);
        // The share run so far darkens the button, clipped to its shape.
        auto* f = ui::sprite(w, b, std::string(s.button) + "_Filter", "ui/button_mask@96x96", {0, 0}, {}, 4);
        f->color = {0.05f, 0.05f, 0.12f, 0.62f};
        f->fill_kind = FillKind::Radial;
        f->set_fill(0);
        *s.filter = f;
        auto* left = ui::label(w, b, std::string(s.button) + "_TimeLeft", "", {0, 6},
                               {.size = 26, .outline = 2.5f, .box = {88, 36}, .min_size = 14}, 5);
        left->set_active(false);
        auto timer = std::make_unique<BoostTimeLeft>();
        timer->boost = s.boost;
        timer->label = left;
        b->attach(std::move(timer));
        // A pill wide enough for four digits: units pile up from rewards.
        auto* pill = ui::sprite(w, b, "CountBack", "ui/panel_dark@62x30", {30, -36}, {}, 5);
        *s.count = ui::label(w, pill, std::string(s.button) + "_Count", "0", {0, 1},
                             {.size = 20, .outline = 1.5f, .box = {58, 28}, .min_size = 7}, 6);
        // The foot of the button, under it: the AUTO label and its switch.
        Node* foot = w.create("Foot", b);
        foot->set_position(0, -60);
        *s.auto_label = ui::label(w, foot, std::string(s.button) + "_AutoLabel", "[B3B3B3FF]AUTO", {0, 0},
                                  {.size = 18, .box = {92, 26}}, 6);
    }
}

void build_bottom_bar(World& w, UImanager& ui) {
    auto* bar = w.create<Panel>("PnButtons");
    bar->depth = 2;
    ui::sprite(w, bar, "BottomBarBack", "ui/panel_dark@1280x92", {0, kBottomBarY}, {}, 0);
    ui.PnButtons = bar;
    auto* bar2 = w.create<Panel>("PnButtons2");
    bar2->depth = 2;
    ui.PnButtons2 = bar2;
    // Badges sit on the buttons they belong to; features move them onto their button.
    for (size_t i = 0; i < ui.Signal.size(); ++i) {
        auto* b = ui::sprite(w, bar, "Signal" + std::to_string(i), "ui/badge",
                             {kBottomSlotX[i] + kBottomBadge.x, kBottomBarY + kBottomBadge.y}, {}, 10);
        b->set_active(false);
        ui.Signal[i] = b;
    }
}

void build_blocker(World& w, UImanager& ui) {
    auto* p = w.create<Panel>("BackCollider");
    p->depth = kPopup - 1;
    auto* dim = ui::button(w, p, "Blocker", "ui/white@64x64", {0, 0}, nullptr);
    dim->size = {1280, 720};
    dim->color = {0.02f, 0.02f, 0.05f, 0.62f};
    p->set_active(false);
    ui.goBackCollider = p;
}

// The home panel is two things: opened by the house button or the back key it asks
// whether to leave while the game goes on behind it; opened because the application
// was paused it is the pause menu, with the game clock stopped until it closes. Its
// title, text and first button say which one it is, read from the clock each frame.
struct HomePanelLook : Behaviour {
    Handle<Label> title, info, resume;
    int shown = -1;  // 1 = paused look, 0 = leave look
    void on_enable() override {
        shown = -1;
        update();
    }
    void update() override {
        const int paused = node().world().time().time_scale == 0 ? 1 : 0;
        if (paused == shown) return;
        shown = paused;
        World& w = node().world();
        set_text(title, ui::text(w, paused ? "UI_Pause_Title" : "UI_Leave_Title"));
        set_text(info, ui::text(w, paused ? "UI_Pause_Info" : "UI_Home_Info"));
        set_text(resume, ui::text(w, paused ? "UI_Resume" : "UI_Keep_Playing"));
    }
};

void build_home_panel(World& w, UImanager& ui) {
    UImanager* u = &ui;
    auto* p = ui::popup(w, nullptr, "HomePanel", kPopup + 2,
                        {.size = {660, 470},  // room for the link buttons under the three choices
                         .title = ui::text(w, "UI_Leave_Title"),
                         .close = [u] { u->btn_Exit(false); },
                         .role = {.raises = ButtonBar::Main, .banner = true}});
    auto* info = ui::label(w, p, "lbInfo", ui::text(w, "UI_Home_Info"), {0, 40},
                           {.size = 28, .color = {0.36f, 0.25f, 0.18f, 1}, .max_width = 580, .outline = 0, .box = {580, 190}});
    auto* resume = ui::button(w, p, "btn_Resume", "ui/button_green@200x80", {-210, -105}, [u] { u->btn_Exit(false); },
                              {.caption = ui::text(w, "UI_Keep_Playing")});
    // Back to the title screen (its cloud save, language and settings), the way the
    // back-to-lobby interstitial knows by this button's name.
    ui::button(w, p, "btn_Back_Lobby", "ui/button_blue@200x80", {0, -105}, [u] { u->ShowAdmoborHeyjap(); },
               {.caption = ui::text(w, "UI_Back_Lobby")});
    auto look = std::make_unique<HomePanelLook>();
    look->title = p->find_as<Label>("TitleRibbon/Title");
    look->info = info;
    look->resume = resume->find_as<Label>("Label");
    p->default_button = resume;  // Enter stays in the game; Escape closes the panel too
    p->attach(std::move(look));
    ui::button(w, p, "btn_Quit", "ui/button_red@200x80", {210, -105},
               [&w, u] {
                   u->Savefuc();
                   w.request_quit();
               },
               {.caption = ui::text(w, "UI_Quit")});
    ui.HomePanel = p;
}

// The reward panels show the tree or the axe just reached whenever they open.
struct RewardPicture : Behaviour {
    bool axe = false;
    void on_enable() override {
        UImanager* ui = UImanager::Instance;
        auto* pic = static_cast<Sprite*>(&node());
        if (!ui) return;
        pic->set_sprite(axe ? "item" + std::to_string(ui->iWeaponLevel)
                            : std::to_string(int(ui->iEnemyLevel)));
    }
};

void build_reward_panel(World& w, UImanager& ui, bool axe) {
    UImanager* u = &ui;
    const char* name = axe ? "ax_reward_panel" : "enemy_reward_panel";
    // Tall enough that the collect and video buttons at -168 rest on the face.
    auto* p = ui::popup(w, nullptr, name, kPopup + 4,
                        {.size = {620, 460},
                         .title = ui::text(w, axe ? "UI_Axe_Level" : "UI_Tree_Level"),
                         .close = [u] { u->btn_Exit(false); }});
    ui::sprite(w, p, "Shine", "ui/coin_burst", {0, 70}, {}, 1)->set_scale(2.2f);
    auto* pic = ui::sprite(w, p, axe ? "AxeImage" : "TreeImage", axe ? "item2" : "2", {0, 75}, {}, 2);
    pic->set_scale(axe ? 0.7f : 0.42f);
    pic->add<RewardPicture>()->axe = axe;
    auto* info = ui::label(w, p, axe ? "ax_Info_label" : "enemy_Info_label", "", {0, -40},
                           {.size = 26, .color = {0.36f, 0.25f, 0.18f, 1}, .max_width = 560, .outline = 0, .box = {560, 70}}, 3);
    ui::sprite(w, p, "RewardSam", "icon/sam", {-40, -100}, {}, 3);
    auto* just = ui::label(w, p, axe ? "ax_just_label" : "enemy_just_label", "x 3", {20, -100},
                           {.size = 34, .align = TextAlign::Left, .color = {1, 0.85f, 0.2f, 1}, .box = {220, 48}}, 3);
    p->default_button = ui::button(w, p, "btn_Collect", "ui/button_green@240x80", {0, -168}, [u] { u->btn_Exit(false); },
                                   {.caption = ui::text(w, "UI_Collect")});
    if (axe) {
        ui.ax_reward_panel = p;
    } else {
        ui.enemy_reward_panel = p;
        ui.enemy_Info_label = info;
        ui.enemy_just_label = just;
    }
}

void build_check_auto_panel(World& w, UImanager& ui) {
    UImanager* u = &ui;
    auto* p = ui::popup(w, nullptr, "Check_Auto_Panel", kPopup + 6,
                        {.size = {620, 380}, .title = ui::text(w, "UI_Check_Auto_Title"), .close = [u] { u->btn_Exit(false); }});
    ui::label(w, p, "lbInfo", ui::text(w, "UI_Check_Auto_Info"), {0, 30},
              {.size = 26, .color = {0.36f, 0.25f, 0.18f, 1}, .max_width = 540, .outline = 0, .box = {540, 190}});
    p->default_button = ui::button(w, p, "btn_Ok", "ui/button_green@220x80", {0, -110}, [u] { u->btn_Exit(false); },
                                   {.caption = ui::text(w, "UI_Ok")});
    ui.Check_Auto_Panel = p;
}

void build_loading_page(World& w, UImanager& ui) {
    const ui::LoadingPage lp = ui::loading_page(w, kLoading);
    ui.goPnLoading = lp.panel;
    ui.sprLoadingBar = lp.bar;
    ui.tfLoadingImg = lp.image;
}

// The warning toast stays active (invisible at alpha 0) so it can register itself.
void build_toast(World& w) {
    ui::toast_panel(w, kToast);
}

// The simplified interface: the bottom buttons fold behind a toggle, and an eye
// button slides the bars away (after a confirmation) to leave only the tree.
void build_simple_menu(World& w, UImanager& ui) {
    auto menu = std::make_unique<Cs_SimpleMenu>();
    Cs_SimpleMenu* m = menu.get();
    Node* bar = ui.PnButtons.resolve();
    // Each bottom button carries its own badge, so folding the menu hides both.
    const std::pair<const char*, size_t> buttons[] = {
        {"btn_Item", 1}, {"btn_Store", 0}, {"btn_Skill", 2}, {"btn_Achieve", 3}};
    for (auto [name, badge] : buttons) {
        Node* b = bar ? bar->find(name) : nullptr;
        if (!b) continue;
        m->lstSimpleBtn1.push_back(b);
        if (Node* sig = ui.Signal[badge].resolve(); sig && sig->parent() == bar) {
            Vec2 at = sig->world_position();
            sig->set_parent(b);
            sig->set_world_position(at);
        }
    }
    // The menu's own coordinates: open, the toggle stands right of the buttons.
    Node* root = w.create("SimpleMenu1Root", bar);
    root->set_position(-500, kBottomBarY);
    auto* toggle = ui::button(w, root, "btn_SimpleMenu1", "ui/button_blue@64x64", {750, 0}, [m] { m->BtnMenu1(); },
                              {.icon = "icon/arrow_right", .icon_scale = 0.7f}, 3);
    toggle->rotation.y = 180;
    m->tfBtnSimple1 = toggle;
    if (Node* collapsed = ui.Signal[4].resolve()) {
        collapsed->set_parent(toggle);
        collapsed->set_position(24, 24);
    }

    auto* eye_panel = w.create<Panel>("SimpleUIButton");
    eye_panel->depth = kHud + 1;
    m->sprBtn = ui::button(w, eye_panel, "btn_Simple_UI", "Btn_Simple_Hide", {528, 322}, [m] { m->Btn_Show_or_Hide(); });

    UImanager* u = &ui;
    auto* p = ui::popup(w, nullptr, "Panel_Simple_UI", kPopup + 6,
                        {.size = {600, 340},
                         .title = ui::text(w, "UI_Simple_UI"),
                         .close = [u] { u->btn_Exit(false); },
                         .role = {.banner = true}});
    m->lbSimpleUI_Info = ui::label(w, p, "lbSimpleUI_Info", "", {0, 30},
                                   {.size = 28, .color = {0.36f, 0.25f, 0.18f, 1}, .max_width = 520, .outline = 0, .box = {520, 160}});
    p->default_button =
        ui::button(w, p, "btn_Hide", "ui/button_green@210x76", {-120, -95}, [m] { m->Btn_Hide(); }, {.caption = ui::text(w, "UI_Ok")});
    ui::button(w, p, "btn_Cancel", "ui/button_grey@210x76", {120, -95}, [u] { u->btn_Exit(false); },
               {.caption = ui::text(w, "UI_Cancel")});
    m->goPnSimpleUI = p;

    Node* holder = w.create("Cs_SimpleMenu");
    holder->attach(std::move(menu));
    module_connections(w, "simple_menu") += game_events(w).side_menu_close.connect([m] { m->Hide_Menu0(); });
}

// Simple View leaves only the lumberjack, the tree and its own eye button: every bar
// and column of buttons on the screen, whichever feature built it, slides off the
// nearest edge (the top bar up, the bottom bar down, the side columns sideways).
void wire_simple_menu(SceneBuild& b) {
    World& w = b.world;
    Cs_SimpleMenu* m = Cs_SimpleMenu::Instance;
    if (!m) return;
    for (Node* n : w.scene_root()->children()) {
        // Dialogs and the blocker are not part of the screen; a column hidden for now
        // (a package not on sale yet) still goes with the rest when it shows.
        if (n->kind() != NodeKind::Panel || static_cast<Panel*>(n)->modal || n->depth <= 0 || n->depth >= kPopup) continue;
        if (n->name() == "SimpleUIButton" || n == b.ui->goBackCollider.resolve()) continue;
        float sx = 0, sy = 0;
        int count = 0;
        std::vector<Node*> todo{n};
        while (!todo.empty()) {
            Node* c = todo.back();
            todo.pop_back();
            if (c->kind() == NodeKind::Button) {
                const Vec2 p = c->world_position();
                sx += p.x;
                sy += p.y;
                ++count;
            }
            for (Node* k : c->children()) todo.push_back(k);
        }
        if (count == 0) continue;  // numbers and effects stay
        const float x = sx / float(count), y = sy / float(count);
        Vec3 by{x < 0 ? -720.f : 720.f, 0, 0};
        if (y > 240) by = {0, 260, 0};
        if (y < -240) by = {0, -260, 0};
        const Vec3 to{n->position.x + by.x, n->position.y + by.y, n->position.z};
        play_tween(n, {.kind = TweenKind::Position, .from = n->position, .to = to, .seconds = 0.35f, .ease = Ease::EaseInOut},
                   false);
        m->lstObjBtns.push_back(n);
    }
}

// The chopping screen, module by module, in the order the parts are built (later
// parts find earlier ones by name; draw order follows depth, then this order). A new
// feature joins with one line here.
const SceneModule kGameSceneModules[] = {
    {"background", [](SceneBuild& b) { build_background(b.world, *b.ui); }},
    {"trees", [](SceneBuild& b) { build_trees(b.world, *b.ui); }},
    {"lucky_touches", build_lucky_touches, wire_lucky_touches},
    {"lumberjack", [](SceneBuild& b) { build_player(b.world); }},
    {"effects", [](SceneBuild& b) { build_effects(b.world); }},
    {"top_bar", [](SceneBuild& b) { build_top_bar(b.world, *b.ui); }},
    {"boost_column", [](SceneBuild& b) { build_boost_column(b.world, *b.ui); }},
    {"bottom_bar", [](SceneBuild& b) { build_bottom_bar(b.world, *b.ui); }},
    {"cooldowns", build_cooldowns},
    {"boosts", build_boosts, wire_boosts},
    {"skill_panel", build_skill_panel},
    {"saw_and_bill", build_saw_and_bill, wire_saw_and_bill},
    {"coupons", build_coupons},
    {"push_gifts", build_push_gifts, wire_push_gifts},
    {"inventory_items", build_inventory_items, wire_inventory_items},
    {"costumes", build_costumes, wire_costumes},
    {"axe_enhancement", build_axe_enhancement, wire_axe_enhancement},
    {"bird", [](SceneBuild& b) { build_bird_helper(b.world); }},
    {"blocker", [](SceneBuild& b) { build_blocker(b.world, *b.ui); }},
    {"home_panel", [](SceneBuild& b) { build_home_panel(b.world, *b.ui); }},
    {"links", build_links},
    {"tree_reward", [](SceneBuild& b) { build_reward_panel(b.world, *b.ui, false); }},
    {"axe_reward", [](SceneBuild& b) { build_reward_panel(b.world, *b.ui, true); }},
    {"check_auto", [](SceneBuild& b) { build_check_auto_panel(b.world, *b.ui); }},
    {"loading_page", [](SceneBuild& b) { build_loading_page(b.world, *b.ui); }},
    {"toast", [](SceneBuild& b) { build_toast(b.world); }},
    {"growth", build_growth_panels, wire_growth_panels},
    {"achievements", build_achievements, wire_achievements},
    {"toi_panel", build_toi_panel, wire_toi_panel},
    {"store", build_store, wire_store},
    {"scratch", build_scratch, wire_scratch},
    {"roulette", build_roulette, wire_roulette},
    {"worlds", build_planet_panel},
    {"dungeon_panel", build_dungeon_panel, wire_dungeon_panel},
    {"inventory_screen", build_inventory_screen, wire_inventory_screen},
    {"simple_menu", [](SceneBuild& b) { build_simple_menu(b.world, *b.ui); }, wire_simple_menu},
    {"play_services", build_game_play_services, wire_game_play_services},
    {"packages", build_packages, wire_packages},
    {"attendance", build_attendance, wire_attendance},
    {"daily_missions", build_daily_missions, wire_daily_missions},
    {"first_hint", build_first_hint},
    {"play_stats", build_play_stats, wire_play_stats},
    {"sound", [](SceneBuild& b) { create_sound_manager(b.world); }},
};

}  // namespace

std::span<const SceneModule> game_scene_modules() { return kGameSceneModules; }

void build_game_scene(World& w) {
    game_session(w);  // the game in progress exists before any part hears of it
    auto controller = std::make_unique<UImanager>();
    UImanager& ui = *controller;
    // What a build is given by role: the running event and whether the store hides
    // the event axes of other events.
    if (Settings* s = w.ctx().settings) {
        ui.event_mode = int(s->get_int("event_mode", 0));
        ui.HideForNotAvailable = s->get_bool("HideForNotAvailable", ui.HideForNotAvailable);
    }
    SceneBuild b{w, &ui};
    build_scene(b, kGameSceneModules);

    // Space, Enter and a gamepad's A chop at the middle of the tree.
    w.input().set_action_point(kEnemyRoot.x + 10, kEnemyRoot.y + 250);
    // The controller, then the lumberjack, who reads the game state at creation.
    w.create("UImanager")->attach(std::move(controller));
    attach_lumberjack(w);
}

}  // namespace tr
