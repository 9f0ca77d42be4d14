/*
 * Builds the title screen by running an ordered table of builders over one World. Each module adds
 * its widgets, and many store handles to them in a LobbyManager that is not attached yet, reached
 * through g_lobby. build_lobby_scene owns that controller throughout and attaches it once the
 * modules have finished. Clicks arrive later, when g_lobby is null again, so they look up
 * LobbyManager::Instance or go to the panel stack. Cs_Panel is shared in the same way: the first
 * module creates it, and later ones write their panels and labels into it.
 */
#include "shell/lobby_scene.h"

#include <memory>
#include <string>

#include "core/cs_panel.h"
#include "core/game_session.h"
#include "core/sound_manager.h"
#include "events/push_gifts.h"
#include "engine/core/engine.h"
#include "engine/util/localization.h"
#include "engine/util/settings.h"
#include "ledger/save_transfer_panel.h"
#include "platform/platform.h"
#include "services/cloud_save_panel.h"
#include "services/play_services_panels.h"
#include "shell/lobby_manager.h"
#include "ui/scroll_bar.h"
#include "ui/cs_warning.h"
#include "ui/layout.h"
#include "ui/localized_text.h"
#include "ui/ui_factory.h"

namespace tr {
namespace {

using namespace game_layout;

constexpr Color kInk{0.36f, 0.25f, 0.18f, 1};

// The lobby's controller, filled by the modules and attached after them.
thread_local LobbyManager* g_lobby = nullptr;

// Dereferences the instance with no check, so it may be used only once build_panel_stack has run.
// build_options and build_exit_dialog call it while building; the click handlers call it later,
// when a button is pressed.
Cs_Panel& stack() { return *Cs_Panel::instance; }

// The caption is created as a single blank and then bound to its key, so the words come from the
// localisation table and not from the caller. The handler is moved into the button.
Button* text_button(World& w, Node* parent, const char* name, const char* sprite, Vec2 at, const char* key,
                    std::function<void()> click, float caption = 28) {
    auto* b = ui::button(w, parent, name, sprite, at, std::move(click), {.caption = " ", .caption_size = caption});
    ui::localize_caption(b, key);
    return b;
}

// The frame's own close button goes through the panel stack instead of hiding the panel directly,
// so the stack's record of what is open stays in step. The title starts blank and is bound to its
// key, as in text_button.
Panel* lobby_popup(World& w, const char* name, int depth, Vec2 size, const char* title_key) {
    auto* p = ui::popup(w, nullptr, name, depth, {.size = size, .title = " ", .close = [] { stack().ClosePanel(); }});
    ui::localize_title(p, title_key);
    return p;
}

// Creates the stack that the later builders reach through stack(), and so has to come before them
// in the module table.
void build_panel_stack(SceneBuild& b) {
    World& w = b.world;
    // The blocker behind the top panel; a tap on it does nothing.
    auto* blocker = w.create<Panel>("BackCollider");
    // One below kPopup, the depth of the help, option and language panels. The update notice,
    // privacy policy and quit dialog sit higher still, at kPopup + 2, + 4 and + 6.
    blocker->depth = kPopup - 1;
    auto* dim = ui::button(w, blocker, "Blocker", "ui/white@64x64", {0, 0}, nullptr);
    // The 64x64 white sprite is stretched over the full 1280x720 canvas, so no point beside a
    // popup is left uncovered.
    dim->size = {1280, 720};
    dim->color = {0.02f, 0.02f, 0.05f, 0.62f};
    blocker->set_active(false);
    auto panel = std::make_unique<Cs_Panel>();
    panel->goBackCollider = blocker;
    w.create("Cs_Panel")->attach(std::move(panel));
}

void build_title(SceneBuild& b) {
    World& w = b.world;
    LobbyManager& m = *g_lobby;
    // Starting pictures only. The controller keeps handles to both sprites because the language
    // and the worn costume can call for others.
    m.bg = ui::sprite(w, nullptr, "bg", "title_bg_en", {0, 0}, {1280, 720}, kBackground);
    m.Logo_Image = ui::sprite(w, nullptr, "Logo_Image", "Logo_elseVersion", {0, 150}, {}, 2);
    auto* hud = w.create<Panel>("LobbyButtons");
    hud->depth = kHud;
    auto* start = text_button(w, hud, "btn_Start", "ui/button_green@340x110", {0, -120}, "UI_Play",
                              [] { if (LobbyManager* l = LobbyManager::Instance) l->btn_Start(); }, 46);
    (void)start;
    // Holding the click as a pointer to member lets one loop build the four right-hand buttons.
    // They stand at x 500, 100 units apart, from y 250 down to -50.
    struct Side {
        const char* name;
        const char* icon;
        const char* key;
        float y;
        void (LobbyManager::*click)();
    };
    const Side side[] = {
        {"btn_Option", "icon/settings", "UI_Settings", 250, &LobbyManager::btn_Option},
        {"btn_Help", "icon/info", "UI_Help", 150, &LobbyManager::btn_Help},
        {"btn_Language", "icon/world", "UI_Language", 50, &LobbyManager::btn_Language},
        {"btn_Save", "icon/cloud", "UI_Cloud_Save", -50, &LobbyManager::btn_Save},
    };
    for (const Side& s : side) {
        // Copied out because the handler outlives this function: side is a local array, and
        // capturing s by reference would leave the button with a dangling reference.
        auto click = s.click;
        auto* btn = ui::button(w, hud, s.name, "ui/button_blue@250x80", {500, s.y},
                               [click] { if (LobbyManager* l = LobbyManager::Instance) (l->*click)(); },
                               {.caption = " ", .caption_size = 22, .icon = s.icon, .icon_scale = 0.7f});
        ui::localize_caption(btn, s.key);
    }
    // The promoted game's card, bottom left, and the store and review links.
    auto* promo = ui::button(w, hud, "btn_ad_inhouse", "inh_banner", {-490, -280},
                             [] { if (LobbyManager* l = LobbyManager::Instance) l->btn_ad_inhouse(); });
    (void)promo;
    text_button(w, hud, "Btn_More_Game", "ui/button_orange@220x64", {-230, -300}, "UI_More_Games",
                [] { if (LobbyManager* l = LobbyManager::Instance) l->btn_More_Game(false); }, 24);
    text_button(w, hud, "Btn_Review", "ui/button_orange@220x64", {0, -300}, "UI_Rate",
                [] { if (LobbyManager* l = LobbyManager::Instance) l->Btn_Review(); }, 24);
    m.Version_Mark = ui::label(w, hud, "Version_Mark", "v.", {600, -330}, {.size = 20, .align = TextAlign::Right, .box = {200, 30}}, 1);
}

void build_help(SceneBuild& b) {
    World& w = b.world;
    auto* p = lobby_popup(w, "Panel_Help", kPopup, {900, 560}, "UI_Help");
    ui::localize(ui::label(w, p, "lbHelp", " ", {0, 10}, {.size = 24, .color = kInk, .max_width = 820, .outline = 0}, 2),
                 "L_Help_Text");
    // OK and the frame's close button do the same thing here, since reading the help leaves
    // nothing to save.
    p->default_button = text_button(w, p, "btn_Help_Ok", "ui/button_green@220x76", {0, -225}, "UI_Ok", [] { stack().ClosePanel(); });
    g_lobby->HelpCanvas = p;
}

// Fills two owners: the controller gets the switches, the sign-in label and the panel itself,
// while the panel stack gets the version label and the two link groups.
void build_options(SceneBuild& b) {
    World& w = b.world;
    LobbyManager& m = *g_lobby;
    auto* p = lobby_popup(w, "Panel_Option", kPopup, {900, 600}, "UI_Settings");
    auto row_label = [&](const char* name, const char* key, float y) {
        ui::localize(ui::label(w, p, name, " ", {-300, y}, {.size = 28, .align = TextAlign::Left, .color = kInk,
                                                            .max_width = 250, .outline = 0}, 2), key);
    };
    // Turns a LobbyManager method into a click handler. The method pointer is captured by value,
    // so the handler stays valid after this function returns, and a click does nothing while
    // Instance is null.
    auto lobby_call = [](void (LobbyManager::*f)()) {
        return [f] { if (LobbyManager* l = LobbyManager::Instance) (l->*f)(); };
    };
    row_label("lbMusic", "UI_Music", 190);
    // On and Off are two separate buttons side by side, at x 90 and x 260, not one that flips. The
    // controller holds both so that show_switches can set them from the sound player's state.
    m.btn_BGSound_On = text_button(w, p, "btn_BGSound_On", "ui/button_green@150x64", {90, 190}, "L_Switch_On",
                                   lobby_call(&LobbyManager::bg_On), 24);
    m.btn_BGSound_Off = text_button(w, p, "btn_BGSound_Off", "ui/button_grey@150x64", {260, 190}, "L_Switch_Off",
                                    lobby_call(&LobbyManager::bg_Off), 24);
    row_label("lbSound", "UI_Sound", 110);
    m.btn_EffectSound_On = text_button(w, p, "btn_EffectSound_On", "ui/button_green@150x64", {90, 110}, "L_Switch_On",
                                       lobby_call(&LobbyManager::e_On), 24);
    m.btn_EffectSound_Off = text_button(w, p, "btn_EffectSound_Off", "ui/button_grey@150x64", {260, 110}, "L_Switch_Off",
                                        lobby_call(&LobbyManager::e_Off), 24);
    // Sign-in and the services' screens (their clicks come with the services module).
    auto* login = ui::button(w, p, "btn_Login", "ui/button_blue@300x70", {-200, 20}, [] { stack().Btn_Login(); },
                             {.caption = " ", .caption_size = 24});
    // This caption is not bound to a key as its neighbours are. The controller takes the button's
    // child label instead, because the text depends on whether the player is connected.
    m.lbConnect = login->find_as<Label>("Label");
    text_button(w, p, "btn_PrivacyPolicy", "ui/button_grey@300x70", {200, 20}, "UI_Privacy_Policy",
                lobby_call(&LobbyManager::Link_PrivacyPolicy), 24);
    // The maker's pages, with the Android group of links (the desktop's).
    auto* google = w.create("goGoogle_Btns", p);
    text_button(w, google, "Link_Naver_Cafe", "ui/button_orange@250x64", {-270, -150}, "L_Link_Community",
                lobby_call(&LobbyManager::Link_Naver_Cafe), 22);
    text_button(w, google, "Link_FaceBook", "ui/button_orange@250x64", {0, -150}, "L_Link_Social",
                lobby_call(&LobbyManager::Link_FaceBook), 22);
    text_button(w, google, "Link_Twitter", "ui/button_orange@250x64", {270, -150}, "L_Link_Maker",
                lobby_call(&LobbyManager::Link_Twitter), 22);
    // Created empty and inactive, so the stack's goIOS_Btns refers to a real node even though no
    // links are placed under it.
    auto* ios = w.create("goIOS_Btns", p);
    ios->set_active(false);
    auto* version = ui::label(w, p, "lbOptionVersion", "v.", {380, -260}, {.size = 20, .align = TextAlign::Right, .color = kInk, .outline = 0, .box = {200, 30}}, 2);
    stack().lbVersion = version;
    stack().goGoogle_Btns = google;
    stack().goIOS_Btns = ios;
    m.OptionCanvas = p;
}

void build_language(SceneBuild& b) {
    World& w = b.world;
    LobbyManager& m = *g_lobby;
    auto* p = lobby_popup(w, "Panel_Language", kPopup, {900, 560}, "UI_Language");
    // The chooser is a component of the panel that also parents the toggles. The handlers below
    // can therefore hold a raw pointer to it: the buttons and the chooser belong to the same
    // panel.
    auto* chooser = p->add<SetLanguage>();
    for (size_t i = 0; i < lobby::kLanguages.size(); ++i) {
        const lobby::Language& l = lobby::kLanguages[i];
        // Lays the twelve toggles out in three columns and four rows. Both i % 3 and i / 3 are
        // integer operations, done before the conversion to float. For i = 7 they give column 1
        // and row 2, so x = -290 + 290 = 0 and y = 170 - 190 = -20.
        float x = -290.f + float(i % 3) * 290.f, y = 170.f - float(i / 3) * 95.f;
        std::string name = l.toggle;
        // The table's toggle name serves both as the node's name and as the argument to
        // ToggleLanguage, so it must stay exactly as the table spells it, blank included. A press
        // passes true: these buttons choose a language and never switch one off.
        auto* t = ui::button(w, p, name, "ui/button_grey@250x70", {x, y},
                             [chooser, name] { chooser->ToggleLanguage(name, true); },
                             {.caption = std::string(Localization::native_name(l.code)), .caption_size = 26});
        // language_toggles is indexed by code - 1, so this relies on kLanguages being listed in
        // code order.
        m.language_toggles[i] = t;
    }
    // OK lets the chooser finish before the stack closes the panel. The frame's close button skips
    // the chooser and only closes the panel.
    p->default_button = text_button(w, p, "btn_Language_Ok", "ui/button_green@240x76", {0, -225}, "UI_Ok", [chooser] {
        chooser->Close_Language_Panel();
        stack().ClosePanel();
    });
    m.Language_Panel = p;
}

void build_update_notice(SceneBuild& b) {
    World& w = b.world;
    LobbyManager& m = *g_lobby;
    auto* p = lobby_popup(w, "Update_Notice_Panel", kPopup + 2, {820, 520}, "UI_Update_Title");
    // Without a settings store the version is an empty string and the notice is still built. With
    // version 1.2.0, the text handed over beside the key is "- Ver 1.2.0 ".
    std::string version = w.ctx().settings ? w.ctx().settings->get_string("version") : std::string();
    m.Notice_title_label = ui::localize(
        ui::label(w, p, "Notice_title_label", " ", {0, 150}, {.size = 30, .color = kInk, .max_width = 740, .outline = 0}, 2),
        "L_Update_Label", "- Ver " + version + " ", " -");
    m.txt_target_update_notice = ui::localize(
        ui::label(w, p, "txt_target_update_notice", " ", {0, 10}, {.size = 24, .color = kInk, .max_width = 720, .outline = 0}, 2),
        "L_Update_Notice_Text");
    // Goes through the controller's btn_close, unlike the frame's close button, which calls the
    // stack directly.
    p->default_button = text_button(w, p, "btn_close", "ui/button_green@220x76", {0, -200}, "UI_Ok",
                [] { if (LobbyManager* l = LobbyManager::Instance) l->btn_close(); });
    m.Update_Notice_Panel = p;
}

void build_privacy(SceneBuild& b) {
    World& w = b.world;
    LobbyManager& m = *g_lobby;
    auto* p = lobby_popup(w, "goPnPrivacyPolicy", kPopup + 4, {1000, 640}, "UI_Privacy_Policy");
    auto* view = w.create<ScrollView>("PrivacyScroll", p);
    view->view_size = {920, 500};
    view->horizontal = false;
    view->vertical = true;
    view->set_position(0, -20);
    auto* content = w.create("PrivacyContent", view);
    auto* text = ui::label(w, content, "lbPrivacyPolicy", "", {0, 0}, {.size = 20, .color = kInk, .max_width = 880, .outline = 0}, 2);
    // The pivot at the top centre makes the text grow downwards from the content node. That node
    // is placed at y 250, half the view's height of 500, so the first line starts at the view's
    // top edge.
    text->pivot = {0.5f, 1.0f};
    content->set_position(0, 250);
    // The view scrolls down to the last line of the text shown, however long it is.
    view->content_min = {0, 250};
    // Equal limits leave no room to scroll by themselves. The range comes from the scroll bar
    // below, which is given the label to measure and the same top of 250.
    view->content_max = {0, 250};
    add_scroll_bar(w, *view, {.fit_label = text, .fit_top = 250});
    m.lbPrivacyPolicy = text;
    m.goPnPrivacyPolicy = p;
}

void build_exit_dialog(SceneBuild& b) {
    World& w = b.world;
    // wire_panel_stack compares against this exact name to show and hide the banner, so the two
    // must change together.
    auto* p = lobby_popup(w, "Panel_Exit_Info", kPopup + 6, {640, 380}, "UI_Quit");
    ui::localize(ui::label(w, p, "lbExitInfo", " ", {0, 60}, {.size = 28, .color = kInk, .max_width = 560, .outline = 0}, 2),
                 "UI_Quit_Info");
    // Escape then Enter leaves the game; Escape twice keeps playing.
    p->default_button = text_button(w, p, "btn_Exit_Yes", "ui/button_red@180x72", {-200, -110}, "UI_Yes", [] { stack().Btn_Exit_Yes(); }, 26);
    text_button(w, p, "btn_Exit_No", "ui/button_grey@180x72", {0, -110}, "UI_No", [] { stack().ClosePanel(); }, 26);
    // True tells btn_More_Game that the call comes from the quit dialog; the title screen's button
    // passes false.
    text_button(w, p, "Btn_More_Game_Exit", "ui/button_orange@180x72", {200, -110}, "UI_More_Games",
                [] { if (LobbyManager* l = LobbyManager::Instance) l->btn_More_Game(true); }, 22);
    stack().goPnExit = p;
}

void build_loading(SceneBuild& b) {
    World& w = b.world;
    LobbyManager& m = *g_lobby;
    const ui::LoadingPage lp = ui::loading_page(w, kLoading);
    ui::localize(lp.label, "UI_Loading");  // the lobby re-texts it when the language changes
    m.tfLoadingImg = lp.image;
    m.sprLoadingBar = lp.bar;
    m.goPnLoading = lp.panel;
}

void build_toast(SceneBuild& b) {
    World& w = b.world;
    Panel* p = ui::toast_panel(w, kToast);
    g_lobby->Warning = p;
}

void wire_panel_stack(SceneBuild& b) {
    // The callbacks outlive the SceneBuild, which is a local of build_lobby_scene, so they capture
    // a pointer to the world and not b itself.
    World* w = &b.world;
    Cs_Panel& s = stack();
    // The quit dialog shows the banner while it is open; the options show the sign-in state.
    s.on_open = [w](Node& panel) {
        Context& c = w->ctx();
        if (panel.name() == "Panel_Exit_Info" && c.platform) c.platform->ads().show_banner();
    };
    s.on_close = [w](Node& panel) {
        Context& c = w->ctx();
        if (panel.name() == "Panel_Exit_Info" && c.platform) c.platform->ads().hide_banner();
    };
    // True while either the controller's blOnce is set or the engine has a scene switch pending. A
    // missing controller or engine counts as not switching.
    s.switching = [w] {
        Engine* e = w->engine();
        return (LobbyManager::Instance && LobbyManager::Instance->blOnce) || (e && e->switch_pending());
    };
}

// Order matters: panel_stack comes first because later builders write into the stack. The optional
// third function is the module's wiring step.
const SceneModule kLobbySceneModules[] = {
    {"panel_stack", build_panel_stack, wire_panel_stack},
    {"sound", [](SceneBuild& b) { create_sound_manager(b.world); }},
    {"title", build_title},
    {"help", build_help},
    {"options", build_options},
    {"save_transfer", build_lobby_save_transfer},
    {"language", build_language},
    {"update_notice", build_update_notice},
    {"privacy_policy", build_privacy},
    {"exit_dialog", build_exit_dialog},
    {"play_services", build_lobby_play_services, wire_lobby_play_services},
    {"cloud_save", build_lobby_cloud_save, wire_lobby_cloud_save},
    {"loading_page", build_loading},
    {"toast", build_toast},
    {"push_gifts", build_push_gift_keeper},
};

}  // namespace

std::span<const SceneModule> lobby_scene_modules() { return kLobbySceneModules; }

// The controller stays owned here while g_lobby lends it to the modules, and it is attached last,
// so it joins the world with its handles already filled. Clearing g_lobby first keeps the loan
// from outlasting the build.
void build_lobby_scene(World& w) {
    game_session(w);
    auto controller = std::make_unique<LobbyManager>();
    g_lobby = controller.get();
    SceneBuild b{w, nullptr};
    build_scene(b, kLobbySceneModules);
    g_lobby = nullptr;
    w.create("LobbyManager")->attach(std::move(controller));
}

}  // namespace tr
