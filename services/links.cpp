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
    const int before = ui.check_idx;
    if (check_idx >= 0) ui.check_idx = check_idx;
    ui.pause_flag = true;
    if (!links::open_setting(ui.world(), setting)) {
        // Nobody left the game: nothing to wait for, and a later return (from a
        // video or a purchase) must not pay this link's bonus.
        ui.pause_flag = false;
        ui.check_idx = before;
    }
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
        Log::once(LogLevel::Warning, "link " + std::string(setting_key), "no address for " + std::string(setting_key));
        return false;
    }
    if (!c.platform) return false;
    LinkOpener& opener = c.platform->links();
    if (opener.open(url)) return true;
    // Nothing on this machine can show the page: the player hears it from the scene's
    // toast (the lobby's, the chopping screen's), not only the log.
    if (opener.launcher_missing())
        if (Node* n = world.find("Warning"))
            if (Cs_Warning* toast = n->get<Cs_Warning>()) toast->Call_Warning_Key("G_Link_No_Browser");
    return false;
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

void UImanager::Btn_Review() {
    btn_Exit(false);  // the review request closes first
    pause_flag = true;
    if (!links::open_setting(world(), "links.store_page")) pause_flag = false;
    log_event(ctx(), "Btn_Review_Panel_Ax_Level_10");
}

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

void Inhouse_Scene::update() {
    // The back key takes the same way on as the "later" button.
    if (world().input().back_pressed()) Back_Lobby();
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

// --- The review request and the makers' games ---------------------------------------------------

namespace {

constexpr Color kInk{0.36f, 0.25f, 0.18f, 1};
constexpr int kReviewDepth = 48;   // above the axe reward panel that pays for it
constexpr int kInhouseDepth = 46;  // above the home panel that opens it

// Opened after the tenth axe: a rating in the store, or later.
void build_review_panel(World& w, UImanager& ui) {
    UImanager* u = &ui;
    auto* p = ui::popup(w, nullptr, "goPnReview", kReviewDepth,
                        {.size = {620, 400}, .title = ui::text(w, "UI_Review_Title"), .close = [u] { u->btn_Exit(false); }});
    ui::sprite(w, p, "ReviewIcon", "icon/review", {0, 85}, {}, 2)->set_scale(1.4f);
    ui::label(w, p, "lbReviewInfo", ui::text(w, "UI_Review_Info"), {0, -10},
              ui::fitted({.size = 26, .color = kInk, .outline = 0}, {540, 90}, true), 2);
    p->default_button = ui::button(w, p, "Btn_Review", "ui/button_green@230x80", {-130, -130}, [u] { u->Btn_Review(); },
                                   {.caption = ui::text(w, "UI_Rate"), .icon = "icon/star", .icon_scale = 0.6f}, 3);
    ui::button(w, p, "btn_Review_Later", "ui/button_grey@230x80", {130, -130}, [u] { u->btn_Exit(false); },
               {.caption = ui::text(w, "UI_Inhouse_Later")}, 3);
    ui.goPnReview = p;
}

// The makers' other games, each a store page whose visit pays the daily link bonus
// when the player comes back: shadowpin, brickjaw and copperleaf share the first
// group's day, stackbloom has a day of its own. The featured game (shadowpin) is
// reached from its picture and from its button.
Panel* build_inhouse_panel(World& w, UImanager& ui) {
    UImanager* u = &ui;
    auto* p = ui::popup(w, nullptr, "Panel_Inhouse", kInhouseDepth,
                        {.size = {760, 540}, .title = ui::text(w, "UI_More_Games"), .close = [u] { u->btn_Exit(false); }});
    p->set_position(50, 0);  // clear of the banner on the left edge
    Settings* settings = w.ctx().settings;
    auto name_of = [settings](const char* game) {
        std::string fallback = game;
        fallback[0] = char(fallback[0] - 'a' + 'A');
        return settings ? settings->get_string(std::string("links.inhouse_names.") + game, fallback) : fallback;
    };
    // The featured game.
    auto* pic = ui::button(w, p, "onClick_inhouse1", "ui/card@320x170", {-180, 110}, [u] { u->onClick_inhouse1(); }, {}, 2);
    ui::sprite(w, pic, "Picture", "icon/gift", {0, 10}, {}, 3)->set_scale(1.6f);
    ui::label(w, p, "lbFeatured", name_of("shadowpin"), {175, 168},
              ui::fitted({.size = 34, .color = kInk, .outline = 0}, {350, 48}), 2);
    ui::label(w, p, "lbInhouseDaily", ui::text(w, "UI_Inhouse_Daily"), {175, 108},
              ui::fitted({.size = 22, .color = kInk, .outline = 0}, {350, 64}, true), 2);
    ui::button(w, p, "onClick_inhouse0", "ui/button_green@240x66", {175, 38}, [u] { u->onClick_inhouse0(); },
               {.caption = ui::text(w, "UI_Inhouse_Get"), .caption_size = 26}, 3);
    // One tile a game.
    struct Tile {
        const char* game;
        const char* button;
        const char* icon;
        void (UImanager::*open)();
    };
    const Tile tiles[] = {
        {"shadowpin", "onClick_inhouse1________________", "icon/star", &UImanager::onClick_inhouse1________________},
        {"brickjaw", "onClick_inhouse1_____________________", "icon/store", &UImanager::onClick_inhouse1_____________________},
        {"copperleaf", "onClick_inhouse1______", "icon/world", &UImanager::onClick_inhouse1______},
        {"stackbloom", "onClick_inhouse2", "icon/gift", &UImanager::onClick_inhouse2},
    };
    for (size_t i = 0; i < std::size(tiles); ++i) {
        const Tile& t = tiles[i];
        const float x = -270 + float(i) * 180;
        auto* card = ui::sprite(w, p, std::string("Tile_") + t.game, "ui/card@170x220", {x, -140}, {}, 1);
        ui::sprite(w, card, "Icon", t.icon, {0, 50}, {}, 2)->set_scale(1.1f);
        ui::label(w, card, "lbName", name_of(t.game), {0, -10}, ui::fitted({.size = 24, .color = kInk, .outline = 0}, {150, 36}), 2);
        auto open = t.open;
        ui::button(w, card, t.button, "ui/button_blue@150x60", {0, -70}, [u, open] { (u->*open)(); },
                   {.caption = ui::text(w, "UI_Inhouse_Get"), .caption_size = 22}, 3);
    }
    return p;
}

}  // namespace

// --- The home panel's link buttons -------------------------------------------------------------

void build_links(SceneBuild& b) {
    UImanager* u = b.ui;
    Node* home = u ? u->HomePanel.resolve() : nullptr;
    if (!home) return;
    World& w = b.world;
    build_review_panel(w, *u);
    Panel* inhouse = build_inhouse_panel(w, *u);
    NodeHandle inhouse_h = inhouse->handle();
    Node* row = w.create("LinkButtons", home);
    row->set_position(0, -188);
    struct Link {
        const char* name;
        const char* icon;
        std::function<void()> click;
    };
    auto share = std::make_unique<Share>();
    Share* sh = share.get();
    const Link links[] = {
        {"btn_Share", "icon/share", [sh] { sh->ShareApp(); }},
        {"btn_facebook", "icon/star", [u] { u->btn_facebook(); }},
        {"btn_link_cafe", "icon/info", [u] { u->btn_link_cafe(); }},
        {"Btn_More_Game", "icon/gift", [u] { u->Btn_More_Game(); }},
        // The makers' games over the home panel (which stays open under it).
        {"btn_Inhouse", "icon/store", [u, inhouse_h] { u->OpenPanel(inhouse_h.resolve(), false); }},
    };
    for (size_t i = 0; i < std::size(links); ++i)
        ui::button(w, row, links[i].name, "ui/button_blue@64x64", {float(i) * 84 - 168, 0}, links[i].click,
                   {.icon = links[i].icon, .icon_scale = 0.6f}, 3);
    row->attach(std::move(share));
}

}  // namespace tr
