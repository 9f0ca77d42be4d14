/*
 * Builds the world selector's nodes and hands them to one Cs_Planet component. The entry point at
 * the end attaches that component first, then passes it to three builders for the panel, the
 * loading page and the HUD button. Each builder creates its nodes, and the first two store
 * pointers to the ones Cs_Planet needs in its fields. Presses go the other way, through callbacks
 * that call Cs_Planet or UImanager methods.
 */
#include "worlds/planet_panel.h"

#include <memory>
#include <string>

#include "core/scene_module.h"
#include "core/ui_manager.h"
#include "engine/util/localization.h"
#include "ui/layout.h"
#include "ui/ui_factory.h"
#include "worlds/cs_planet.h"

namespace tr {

namespace {

using namespace game_layout;

constexpr int kPlanetPanelDepth = kPopup + 4;
constexpr Color kInk{0.36f, 0.25f, 0.18f, 1};

// "Axe Lv. 100 needed" in the player's language.
std::string requirement(World& w, int level) {
    std::string t = ui::text(w, "UI_World_Need_Axe");
    // The 3 is the length of "{0}". Only the first placeholder is replaced, and a translation
    // without one is returned unchanged.
    if (auto at = t.find("{0}"); at != std::string::npos) t.replace(at, 3, std::to_string(level));
    return t;
}

void build_panel(World& w, UImanager& ui, Cs_Planet& planet) {
    // The callbacks run after this function has returned, so they capture these pointers by value.
    // Both objects must outlive the panel.
    UImanager* u = &ui;
    Cs_Planet* c = &planet;
    auto* p = ui::popup(w, nullptr, "PlanetPanel", kPlanetPanelDepth,
                        {.size = {900, 470},
                         .title = ui::text(w, "UI_Worlds"),
                         .close = [u] { u->btn_Exit(false); },
                         .role = {.raises = ButtonBar::Main}});
    struct World3 {
        const char* button;
        const char* icon;
        const char* name_key;
        void (Cs_Planet::*press)();
        // Axe level shown on the card; 0 means no requirement label and no lock.
        int need;
    };
    // Order matters: the loop below treats index 1 as Water and index 2 as Fire when it fills
    // Cs_Planet's fields.
    const World3 worlds[3] = {
        {"Btn_Move_Scene_Earth", "icon/earth", "UI_World_Earth", &Cs_Planet::Btn_Move_Scene_Earth, 0},
        {"Btn_Move_Scene_Water", "icon/water", "UI_World_Water", &Cs_Planet::Btn_Move_Scene_Water, Cs_Planet::kWaterAxeLevel},
        {"Btn_Move_Scene_Fire", "icon/fire", "UI_World_Fire", &Cs_Planet::Btn_Move_Scene_Fire, Cs_Planet::kFireAxeLevel},
    };
    for (int i = 0; i < 3; ++i) {
        const World3& d = worlds[i];
        // Centres the row on the middle card: i = 0, 1, 2 gives x = -280, 0, 280.
        const float x = float(i - 1) * 280;
        auto* card = ui::sprite(w, p, std::string("Card_") + d.name_key, "ui/card@250x330", {x, -10}, {}, 1);
        // Copied because d refers to the local array, which is gone by the time the button is
        // pressed.
        auto press = d.press;
        auto* b = ui::button(w, card, d.button, "ui/button_blue@200x200", {0, 40}, [c, press] { (c->*press)(); }, {}, 2);
        auto* pic = ui::sprite(w, b, "Picture", d.icon, {0, 0}, {}, 3);
        pic->set_scale(2.6f);
        ui::label(w, card, "lbName", ui::text(w, d.name_key), {0, -95}, {.size = 30, .color = kInk, .max_width = 230, .outline = 0}, 2);
        if (i == 1) planet.SprPlanet_Water = pic;
        if (i == 2) planet.SprPlanet_Fire = pic;
        if (d.need > 0) {
            // The requirement pill under the button, pulsing red when a locked world is pressed.
            auto* info = ui::label(w, card, i == 1 ? "LevelInfo_Water" : "LevelInfo_Fire", requirement(w, d.need), {0, -140},
                                   {.size = 22, .max_width = 230, .outline = 2.5f}, 4);
            play_tween(info, {.kind = TweenKind::Scale, .from = {1, 1, 1}, .to = {1.2f, 1.2f, 1}, .seconds = 0.2f,
                              .style = TweenStyle::PingPong, .ease = Ease::EaseInOut},
                       false);
            // The lock over the button hides with the requirement once the world opens.
            ui::sprite(w, info, "Lock", "icon/lock", {80, 250}, {}, 4)->set_scale(0.6f);
            if (i == 1) planet.LevelInfo_Water = info;
            if (i == 2) planet.LevelInfo_Fire = info;
        }
    }
    // Both objects point at the same panel node.
    ui.PlanetPanel = p;
    planet.goPnPlanet = p;
}

void build_loading_page(World& w, Cs_Planet& planet) {
    auto* page = w.create<Panel>("goLoadingPage");
    page->depth = kLoading;
    auto* back = ui::button(w, page, "LoadingBack", "ui/white@64x64", {0, 0}, nullptr);
    // Stretches the small white image over the 1280x720 layout; the button has no press action.
    back->size = {1280, 720};
    back->color = {0.06f, 0.09f, 0.14f, 1};
    ui::sprite(w, page, "WorldIcon", "icon/world", {0, 90}, {}, 1)->set_scale(2.5f);
    ui::label(w, page, "lbLoading", ui::text(w, "UI_Loading"), {0, -60}, {.size = 30, .box = {600, 44}}, 2);
    ui::sprite(w, page, "LoadingTrough", "ui/bar_bg@820x30", {0, -120}, {}, 2);
    auto* bar = ui::sprite(w, page, "SprLoading_Bar", "ui/bar_fill_blue@800x22", {0, -120}, {}, 3);
    bar->fill_kind = FillKind::Horizontal;
    bar->set_fill(0);
    // Built up front but left inactive with an empty bar, so it stays hidden until it is activated
    // through goLoadingPage.
    page->set_active(false);
    planet.goLoadingPage = page;
    planet.SprLoading_Bar = bar;
}

// A round button on the right edge, mirroring the boost column.
void build_button(World& w, Cs_Planet& planet) {
    auto* col = w.create<Panel>("PlanetButton");
    col->depth = kHud;
    Cs_Planet* c = &planet;
    ui::button(w, col, "btn_Planet", "ui/button_blue@96x96", {578, 170}, [c] { c->Btn_Planet(); },
               {.icon = "icon/world"}, 1);
    ui::label(w, col, "lbPlanet", ui::text(w, "UI_Worlds"), {578, 110}, {.size = 20, .outline = 2, .box = {124, 28}}, 2);
}

}  // namespace

void build_planet_panel(SceneBuild& b) {
    // Without a UI manager nothing is created, not even the Cs_Planet node.
    if (!b.ui) return;
    Node* holder = b.world.create("Cs_Planet");
    // The holder node takes ownership; the raw pointer is what the builders fill in and capture.
    Cs_Planet* planet = holder->attach(std::make_unique<Cs_Planet>());
    build_panel(b.world, *b.ui, *planet);
    build_loading_page(b.world, *planet);
    build_button(b.world, *planet);
}

}  // namespace tr
