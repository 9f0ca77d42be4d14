/*
 * Builds the tower battle's node tree one part at a time and gives the battle controller its
 * references. The build functions create nodes in b.world and, apart from the effect pools, store
 * what they made in the Cs_ToIScene that toi_scene_being_built() points at, so that pointer must
 * be set before a part runs. Input returns through button callbacks that hold the controller's
 * pointer, while a watched reward video arrives as an event and looks the controller up afresh.
 */
#include "tower/toi_battle_parts.h"

#include <cmath>
#include <memory>
#include <string>

#include "core/effects.h"
#include "core/game_session.h"
#include "core/player.h"
#include "core/scene_module.h"
#include "tower/cs_toi_scene.h"
#include "ui/cs_warning.h"
#include "ui/layout.h"
#include "ui/ui_factory.h"

namespace tr {
namespace {

using namespace game_layout;

constexpr Vec2 kTreeFoot{110, -300};  // where the lumberjack of the game scene swings
constexpr Color kInk{0.36f, 0.25f, 0.18f, 1};

// Dereferences without a test, so call it only while a scene is being built. A callback that runs
// later must keep its own pointer instead.
Cs_ToIScene& scene() { return *toi_scene_being_built(); }

}  // namespace

// Returns a reference to one function-local static, so the same call reads the pointer and lets
// the builder set or clear it. There is a single slot, so the parts can serve one scene build at a
// time.
Cs_ToIScene*& toi_scene_being_built() {
    static Cs_ToIScene* s = nullptr;
    return s;
}

void build_toi_background(SceneBuild& b) {
    scene().TextureBG = ui::sprite(b.world, nullptr, "TextureBG", "GameBG/ToIBG", {0, 0}, {1280, 720}, kBackground);
}

void build_toi_tree(SceneBuild& b) {
    World& w = b.world;
    Node* root = w.create("MonsterRoot");
    root->set_position(kTreeFoot.x, kTreeFoot.y);
    ui::sprite(w, root, "MonsterShadow", "ui/shadow", {0, 0}, {}, 0);
    auto* tree = ui::sprite(w, root, "sprMonster", "ToI_Tree1", {0, 10}, {}, 2);
    // With the pivot at the bottom centre the picture stands on the root, and a taller one grows
    // upwards instead of sinking below the foot.
    tree->pivot = {0.5f, 0.0f};
    auto* bar_root = w.create("HealthBar", root);
    // The bar hangs from the root, not from the picture: it sits at y = -300 + 360 = 60 on the
    // canvas whatever the tree's height.
    bar_root->set_position(0, 360);
    ui::sprite(w, bar_root, "HealthTrough", "ui/bar_bg@320x30", {0, 0}, {}, 1);
    auto* fill = ui::sprite(w, bar_root, "sprHealthBar", "ui/bar_fill_green@300x20", {0, 0}, {}, 2);
    fill->fill_kind = FillKind::Horizontal;
    auto monster = std::make_unique<Cs_ToIMonster>();
    monster->sprThis = tree;
    monster->sprHealthBar = fill;
    // Take the raw pointer before the move, which leaves monster null. The node owns the object
    // from attach on and the object's address does not change, so this pointer is good for as long
    // as the node lives.
    scene().Monster = monster.get();
    root->attach(std::move(monster));
}

void build_toi_fighter(SceneBuild& b) {
    World& w = b.world;
    auto [root, body, axe] = build_lumberjack_figure(w, "sprThis", "sprWeapon");
    auto player = std::make_unique<Cs_ToIPlayer>();
    player->sprThis = body;
    player->sprWeapon = axe;
    scene().Player = player.get();
    root->attach(std::move(player));
}

void build_toi_effects(SceneBuild& b) {
    World& w = b.world;
    // With the foot at (110, -300) the first two anchors come out at (70, -70) and (110, 0), so
    // they follow the tree when kTreeFoot changes. The third stays at the canvas centre.
    const Vec2 at[3] = {{kTreeFoot.x - 40, kTreeFoot.y + 230}, {kTreeFoot.x, kTreeFoot.y + 300}, {0, 0}};
    std::array<Node*, 3> anchors{};
    for (int i = 0; i < 3; ++i) {
        auto* a = w.create<Panel>("EffectAnchor" + std::to_string(i));
        a->set_position(at[i].x, at[i].y);
        // One below the top bar's depth, so a rising effect does not cover the stage, the timer or
        // the pause button.
        a->depth = kHud - 1;
        anchors[size_t(i)] = a;
    }
    build_effect_pools(w, anchors, {.player_damage = 12, .helper_damage = 0, .reward = 0});
}

void build_toi_top_bar(SceneBuild& b) {
    World& w = b.world;
    Cs_ToIScene& s = scene();
    auto* bar = w.create<Panel>("TopBar");
    bar->depth = kHud;
    auto* plate = ui::sprite(w, bar, "StagePlate", "ui/panel_dark@230x64", {-505, 318}, {}, 1);
    ui::sprite(w, plate, "TowerIcon", "icon/tower", {-80, 0}, {}, 2)->set_scale(0.7f);
    s.lbLv = ui::label(w, plate, "lbLv", "LV.1", {20, 1}, {.size = 32, .color = {1, 0.86f, 0.45f, 1}, .box = {150, 44}}, 3);
    // The timer box, its warning ring and the pulse its parent plays at ten seconds.
    auto* timer = w.create("TimerBox", bar);
    timer->set_position(0, 312);
    // The pulse sits on the box's parent node, so background, ring and digits scale together. The
    // final false leaves it prepared but not running.
    play_tween(timer, {.kind = TweenKind::Scale, .from = {1, 1, 1}, .to = {1.15f, 1.15f, 1}, .seconds = 0.5f,
                       .style = TweenStyle::PingPong, .ease = Ease::EaseInOut},
               false);
    s.sprTimerBG = ui::sprite(w, timer, "sprTimerBG", "ToI_Timer0", {0, 0}, {}, 1);
    s.lbTimer = ui::label(w, timer, "lbTimer", "0", {20, 2}, {.size = 38, .box = {140, 50}}, 3);
    auto* ring = ui::sprite(w, timer, "sprWarning", "ToI_Warning", {0, -2}, {}, 4);
    ring->set_active(false);
    s.sprWarning = ring;
    auto* count = ui::sprite(w, bar, "CountPlate", "ui/panel_dark@170x64", {380, 318}, {}, 1);
    ui::sprite(w, count, "TreeIcon", "ToI_Tree1", {-54, -4}, {40, 50}, 2);
    s.lbMonsterCount = ui::label(w, count, "lbMonsterCount", "1/1", {16, 1}, {.size = 32, .box = {100, 44}}, 3);
    // The click comes after the build, when scene() has no controller to return, so the lambda
    // copies this pointer.
    Cs_ToIScene* sp = &s;
    ui::button(w, bar, "Btn_Pause", "icon/home", {598, 318},
               [sp] {
                   // Pause is refused once the battle has ended or while blnewDialog is set.
                   // goPnExit is resolved at the click, not here, because build_toi_panels may
                   // fill it in after the top bar is built.
                   if (!sp->blEnd && !sp->blnewDialog) sp->OpenPanel(sp->goPnExit.resolve());
               },
               {}, 2);
}

void build_toi_start_prompt(SceneBuild& b) {
    World& w = b.world;
    Cs_ToIScene& s = scene();
    auto* base = w.create<Panel>("goPnBase");
    base->depth = kPopup - 1;
    auto* dim = ui::sprite(w, base, "Dim", "ui/white@64x64", {0, 0}, {1280, 720}, 0);
    dim->color = {0.02f, 0.02f, 0.05f, 0.55f};
    base->set_active(false);
    s.goPnBase = base;
    // The prompt has its own root instead of hanging under goPnBase, so the dim layer and the text
    // can be switched separately. The dim layer lies one depth lower and never covers the text.
    auto* layer = w.create<Panel>("StartPrompt");
    layer->depth = kPopup;
    auto* prompt = ui::label(w, layer, "lbTabtoStart", ui::text(w, "UI_Tower_Start"), {0, 40},
                             {.size = 56, .color = {1, 0.92f, 0.5f, 1}, .outline = 3, .box = {1000, 80}}, 1);
    prompt->set_active(false);
    // Ignoring the time scale keeps the prompt pulsing even when game time is stopped.
    play_tween(prompt, {.kind = TweenKind::Scale, .from = {1, 1, 1}, .to = {1.08f, 1.08f, 1}, .seconds = 0.6f,
                        .style = TweenStyle::PingPong, .ease = Ease::EaseInOut, .ignore_time_scale = true});
    s.lbTabtoStart = prompt;
}

void build_toi_panels(SceneBuild& b) {
    World& w = b.world;
    Cs_ToIScene* s = &scene();
    // Pause: go on, give up, or see the maker's other games.
    auto* pause = ui::popup(w, nullptr, "goPnExit", kPopup + 2,
                            {.size = {620, 400}, .title = ui::text(w, "UI_Tower_Pause"), .close = [s] { s->ClosePanel(nullptr); }});
    pause->default_button = ui::button(w, pause, "Btn_Continue", "ui/button_green@260x80", {0, 60}, [s] { s->ClosePanel(nullptr); },
               {.caption = ui::text(w, "UI_Resume")});
    ui::button(w, pause, "Btn_Give_Up", "ui/button_red@260x80", {-140, -70}, [s] { s->Stage_Over(); },
               {.caption = ui::text(w, "UI_Tower_Give_Up")});
    ui::button(w, pause, "Btn_More_Game", "ui/button_blue@260x80", {140, -70}, [s] { s->Btn_More_Game(); },
               {.caption = ui::text(w, "UI_More_Games"), .caption_size = 24});
    s->goPnExit = pause;

    // Lost.
    auto* lost = ui::popup(w, nullptr, "goPnEnd", kPopup + 4, {.size = {640, 400}, .title = ui::text(w, "UI_Tower_Fail")});
    ui::sprite(w, lost, "Clock", "icon/clock", {0, 70}, {}, 1)->set_scale(1.6f);
    ui::label(w, lost, "lbLostInfo", ui::text(w, "UI_Tower_Lost_Info"), {0, -30},
              {.size = 26, .color = kInk, .outline = 0, .box = {560, 100}, .wrap = true}, 2);
    lost->default_button = ui::button(w, lost, "Btn_Return", "ui/button_green@260x80", {0, -130}, [s] { s->LoadingPage(); },
               {.caption = ui::text(w, "UI_Tower_Return")});
    s->goPnEnd = lost;

    // Cleared: the rewards, the offer to double them, and home.
    auto* clear = ui::popup(w, nullptr, "goPnClear", kPopup + 4, {.size = {700, 460}, .title = ui::text(w, "UI_Tower_Clear")});
    ui::sprite(w, clear, "Shine", "ui/coin_burst", {0, 70}, {}, 1)->set_scale(2.6f);
    auto* grid = w.create<Grid>("gridRewardItem", clear);
    grid->cell = {150, 0};
    grid->set_position(0, 70);
    // The three vectors run in parallel: index i names the slot, its picture and its count, so
    // push to all of them together. Valid indexes are 0 to 2. Slots start hidden, so an unused one
    // shows no placeholder.
    for (int i = 0; i < 3; ++i) {
        auto* slot = ui::sprite(w, grid, "goRewardItem" + std::to_string(i), "ui/card@130x130", {}, {}, 2);
        auto* img = ui::sprite(w, slot, "sprRewardImg", "ToI_Sam", {0, 10}, {}, 3);
        auto* count = ui::label(w, slot, "lbRewardCount", "0", {0, -46}, {.size = 28, .color = kInk, .outline = 0, .box = {120, 34}}, 4);
        slot->set_active(false);
        s->goRewardItem.push_back(slot);
        s->arr_sprRewardImg.push_back(img);
        s->arr_lbRewardCount.push_back(count);
    }
    s->gridRewardItem = grid;
    ui::button(w, clear, "Btn_ToI_Reward", "ui/button_blue@300x84", {-165, -150}, [s] { s->Btn_ToI_Reward(); },
               {.caption = ui::text(w, "UI_Double_Reward"), .caption_size = 22, .icon = "icon/ad", .icon_scale = 0.7f});
    clear->default_button = ui::button(w, clear, "Btn_Return", "ui/button_green@260x84", {170, -150}, [s] { s->LoadingPage(); },
               {.caption = ui::text(w, "UI_Tower_Return")});
    // Sparkles burst out of the rewards when the panel opens.
    for (int i = 0; i < 10; ++i) {
        // 0.628 is about a tenth of a full turn, so the ten sparkles spread evenly over an ellipse
        // around (0, 70). Sparkle 0 flies to (300, 70) and sparkle 5, at angle 3.14, to about
        // (-300, 70).
        const float a = float(i) * 0.628f;
        auto* p = ui::sprite(w, clear, "ptEffect" + std::to_string(i), "ui/sparkle", {0, 70}, {}, 6);
        play_tween(p, {.kind = TweenKind::Position, .from = {0, 70, 0},
                       .to = {300 * std::cos(a), 70 + 170 * std::sin(a), 0}, .seconds = 0.9f, .ease = Ease::EaseOut},
                   false);
        // The fade lasts 0.1 s longer than the flight, so a sparkle reaches its end point just
        // before it vanishes. Both tweens wait, like the hidden node, until the sparkle is
        // started.
        play_tween(p, {.kind = TweenKind::Alpha, .from = {1, 0, 0}, .to = {0, 0, 0}, .seconds = 1.0f}, false);
        p->set_active(false);
        s->ptEffect.push_back(p);
    }
    s->goPnClear = clear;
}

void build_toi_loading_page(SceneBuild& b) {
    World& w = b.world;
    Cs_ToIScene& s = scene();
    const ui::LoadingPage lp = ui::loading_page(w, kLoading);
    s.tfLoadingImg = lp.image;
    s.goPnLoading = lp.panel;
    s.sprLoadingBar = lp.bar;
}

void build_toi_toast(SceneBuild& b) {
    World& w = b.world;
    Panel* p = ui::toast_panel(w, kToast);
    scene().goWarning = p;
}

void wire_toi_panels(SceneBuild& b) {
    World* w = &b.world;
    // The signal carries every kind of watched video, including the tower entry one, so other
    // kinds are dropped first. The controller is looked up at the event instead of captured, so a
    // video that ends after the controller is gone does nothing.
    module_connections(b.world, "toi_panels") += game_events(b.world).ad_watched.connect([w](int kind) {
        if (kind != int(AdReward::toi_reward)) return;
        if (Cs_ToIScene* s = Cs_ToIScene::get(*w)) s->toi_reward_watched();
    });
}

}  // namespace tr
