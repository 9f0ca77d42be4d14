/*
 * Takes the player out of the game to web pages, shares a text about the game, and builds the
 * cross-promotion scene. The link handlers end in links::open_setting, which turns a settings key
 * into an address and asks the platform to open it. Store and social links pass through leave_for,
 * which first sets the UImanager state the return bonus depends on. Share prepares its text in
 * awake, so a press has just the sending and the toast left to do. Both build functions wire their
 * buttons to a script first and give that script to a node last.
 */
#include "services/links.h"

#include <memory>
#include <string>

#include "core/scene_module.h"
#include "core/ui_manager.h"
#include "engine/core/engine.h"
#include "engine/prefs/pref_store.h"
#include "engine/util/analytics.h"
#include "engine/util/localization.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "engine/util/settings.h"
#include "platform/platform.h"
#include "ui/cs_warning.h"
#include "ui/ui_factory.h"

namespace tr {

namespace {

// Without analytics the event is dropped, so callers need no check of their own.
void log_event(Context& c, std::string_view name) {
    if (c.analytics) c.analytics->event(name);
}

// A store-page link: the analytics event, what the return bonus will look at, then
// the page. The flags are set before the page opens, as the focus comes back after it.
void leave_for(UImanager& ui, std::string_view event, int check_idx, std::string_view setting) {
    log_event(ui.ctx(), event);
    // 0 is a real index (the social page), hence the test for >= 0; -1 leaves the value of an
    // earlier link in place.
    if (check_idx >= 0) ui.check_idx = check_idx;
    ui.pause_flag = true;
    // Taking the flag back keeps a later change of focus from passing for a return from a page
    // that did not open.
    if (!links::open_setting(ui.world(), setting)) ui.pause_flag = false;  // nobody left the game
}

}  // namespace

namespace links {

// Code 1 gives the Korean text and any other code, the default 0 included, the English one. An
// empty link leaves the text ending in the two line breaks.
std::string share_text(int lan_code, std::string_view share_link) {
    std::string text = lan_code == 1 ? "동네친구들 전부 '팀버라인 러시'에 빠졌다고! 어서 드루와~!"
                                     : "FOMO, All your friends hook into 'Timberline Rush'~! Jump on now!";
    text += "\n\n";
    text += share_link;
    return text;
}

bool open_setting(World& world, std::string_view setting_key) {
    Context& c = world.ctx();
    const std::string url = c.settings ? c.settings->get_string(setting_key) : std::string();
    if (url.empty()) {
        // The log key carries the setting's name, so each missing address is reported once,
        // however often its button is pressed. An address the platform refuses gives false without
        // a line here.
        Log::once(LogLevel::Warning, "link " + std::string(setting_key), "no address for " + std::string(setting_key));
        return false;
    }
    return c.platform && c.platform->links().open(url);
}

}  // namespace links

// --- The link operations ---------------------------------------------------------------------

void UImanager::btn_facebook() { leave_for(*this, "btn_facebook", 0, "links.social_page"); }
void UImanager::onClick_inhouse0() { leave_for(*this, "btn_shop_inhouse_download0", 1, "links.inhouse.shadowpin"); }
void UImanager::onClick_inhouse1() { leave_for(*this, "btn_shop_inhouse_download", 1, "links.inhouse.shadowpin"); }
// This handler and the next two differ from onClick_inhouse1 just in their trailing underscores,
// so a miscounted name can bind a button to another link.
void UImanager::onClick_inhouse1_____________________() {
    leave_for(*this, "btn_shop_inhouse_brickjaw", 1, "links.inhouse.brickjaw");
}
void UImanager::onClick_inhouse1________________() {
    leave_for(*this, "btn_shop_inhouse_shadowpin", 1, "links.inhouse.shadowpin");
}
void UImanager::onClick_inhouse1______() { leave_for(*this, "btn_shop_inhouse_copperleaf", 1, "links.inhouse.copperleaf"); }
void UImanager::onClick_inhouse2() { leave_for(*this, "btn_shop_inhouse_download", 2, "links.inhouse.stackbloom"); }

// Goes straight to open_setting instead of leave_for: pause_flag and check_idx stay as they are,
// so this visit does not prepare a return bonus.
void UImanager::btn_link_cafe() {
    log_event(ctx(), "btn_link_cafe");
    links::open_setting(world(), "links.community_page");
}

void UImanager::Btn_More_Game() { leave_for(*this, "btn_more_game_in_exit_game", -1, "links.developer_page"); }

void UImanager::Set_Review() { OpenPanel(goPnReview.resolve(), false); }

// Fills the second in-house package tile. If the tile is not there, the title is left alone too;
// without localisation the title shows its key.
void UImanager::Init_PackageSprite() {
    Sprite* tile = store_package_inhouse_2.resolve();
    if (!tile) return;
    if (Settings* s = ctx().settings) tile->set_sprite(s->get_string("links.humtrail_picture", "inh_humtrail"));
    if (Label* l = store_package_inhouse_title2.resolve())
        l->set_text(ctx().loc ? std::string(ctx().loc->get("G_Store_inh_Humtrail")) : "G_Store_inh_Humtrail");
}

// --- Sharing -------------------------------------------------------------------------------------

void Share::awake() {
    Context& c = ctx();
    const int lan = c.prefs ? c.prefs->get_int("Lan_Code", 0) : 0;
    link_ = links::share_text(lan, c.settings ? c.settings->get_string("share_link") : std::string());
}

void Share::ShareApp() {
    Context& c = ctx();
    const Button* pressed = world().current_button();
    // Called with no current button, the name is empty and matches none of the events below; the
    // sharing itself still goes ahead.
    const std::string_view name = pressed ? std::string_view(pressed->name()) : std::string_view();
    if (name == "btn_Share") log_event(c, "btn_share");
    if (name == "Btn_Wear_Share") log_event(c, "btn_wear_share");
    if (name == "Btn_Share_Lobby") log_event(c, "btn_wear_share_lobby");
    start_routine(flag_pause_at_end_of_frame());
    // The desktop's share: the text goes to the clipboard, and the toast says so.
    const bool shared = c.platform && c.platform->share().share_text(link_);
    if (UImanager* ui = UImanager::Instance)
        if (Cs_Warning* w = ui->warning()) w->Call_Warning_Key(shared ? "G_Share_Copied" : "G_Share_Failed");
}

// The scene and the UImanager are looked up after the wait, not before it, so a scene change
// within the frame cannot leave an old pointer in use. The flag does not depend on whether the
// share succeeded.
Routine Share::flag_pause_at_end_of_frame() {
    co_await end_of_frame();
    // The player went to the share chooser; coming back pays nothing.
    if (world().scene_name() == "GameScene")
        if (UImanager* ui = UImanager::Instance) ui->pause_flag = true;
}

// --- The cross-promotion scene ------------------------------------------------------------------

void Inhouse_Scene::start() {
    Random* r = ctx().random;
    // Without a random source picture 0 is shown, the one the poster was built with. The number is
    // kept because btn_Inhouse reports it: picture 2 is "inh_2" and its click ends in "glowen2",
    // which ties the click to the picture seen.
    rand_ = r ? r->range(0, 4) : 0;
    if (Sprite* s = Inhose_Image.resolve()) s->set_sprite("inh_" + std::to_string(rand_));
}

void Inhouse_Scene::btn_Inhouse() {
    log_event(ctx(), "btn_back_lobby_inhouse_glowen" + std::to_string(rand_));
    links::open_setting(world(), "links.inhouse.glowen");
}

void Inhouse_Scene::Back_Lobby() {
    if (Engine* e = world().engine()) e->load_scene("LobbyScene");
}

void build_inhouse_scene(World& w) {
    auto* back = ui::sprite(w, nullptr, "InhouseBack", "ui/white@64x64", {0, 0}, {1280, 720}, 0);
    back->color = {0.09f, 0.08f, 0.16f, 1};
    // The button callbacks need the script before a node owns it, so they capture the raw pointer
    // s. Moving the unique_ptr into attach at the end does not move the object, and s stays valid.
    auto scene = std::make_unique<Inhouse_Scene>();
    Inhouse_Scene* s = scene.get();
    // "inh_0" is just the first picture; start replaces it through the handle set below. The
    // poster and the green button run the same handler.
    auto* poster = ui::button(w, nullptr, "Inhose_Image", "inh_0", {0, 40}, [s] { s->btn_Inhouse(); }, {}, 1);
    s->Inhose_Image = poster;
    ui::label(w, nullptr, "lbInhouse", ui::text(w, "UI_Inhouse_Offer"), {0, -250},
              ui::fitted({.size = 30}, {1000, 50}), 2);
    ui::button(w, nullptr, "btn_Inhouse", "ui/button_green@260x80", {-160, -315}, [s] { s->btn_Inhouse(); },
               {.caption = ui::text(w, "UI_Inhouse_Get"), .caption_size = 26}, 2);
    ui::button(w, nullptr, "btn_Back_Lobby", "ui/button_grey@260x80", {160, -315}, [s] { s->Back_Lobby(); },
               {.caption = ui::text(w, "UI_Inhouse_Later"), .caption_size = 26}, 2);
    w.create("Inhouse_Scene")->attach(std::move(scene));
}

// --- The home panel's link buttons -------------------------------------------------------------

void build_links(SceneBuild& b) {
    UImanager* u = b.ui;
    Node* home = u ? u->HomePanel.resolve() : nullptr;
    // Without a UImanager or a home panel there is nowhere to hang the row, and nothing is built.
    if (!home) return;
    World& w = b.world;
    Node* row = w.create("LinkButtons", home);
    row->set_position(0, -188);
    struct Link {
        const char* name;
        const char* icon;
        std::function<void()> click;
    };
    // The share button captures sh, while attach hands the Share to the row that also carries the
    // buttons, so it stays alive as long as they do.
    auto share = std::make_unique<Share>();
    Share* sh = share.get();
    const Link links[] = {
        {"btn_Share", "icon/share", [sh] { sh->ShareApp(); }},
        {"btn_facebook", "icon/star", [u] { u->btn_facebook(); }},
        {"btn_link_cafe", "icon/info", [u] { u->btn_link_cafe(); }},
        {"Btn_More_Game", "icon/gift", [u] { u->Btn_More_Game(); }},
    };
    // The offset centres four buttons spaced 84 apart: they sit at -126, -42, 42 and 126. A fifth
    // entry would need -168 to stay centred.
    for (size_t i = 0; i < std::size(links); ++i)
        ui::button(w, row, links[i].name, "ui/button_blue@64x64", {float(i) * 84 - 126, 0}, links[i].click,
                   {.icon = links[i].icon, .icon_scale = 0.6f}, 3);
    row->attach(std::move(share));
}

}  // namespace tr
