// The advertisements' nodes: the controller, the banner's stand-in
// picture, the free-Sam video button of the shop with its cooldown blocker, and the
// "watch for more" buttons of the tree and axe reward panels.
#include <memory>
#include <string>

#include "core/cs_delay.h"
#include "core/game_session.h"
#include "core/scene_module.h"
#include "core/ui_manager.h"
#include "store/ad_manager.h"
#include "store/iap_manager.h"
#include "ui/layout.h"
#include "ui/ui_factory.h"

namespace tr {

namespace {

using namespace game_layout;

// "Watch for more" on a reward panel, beside its collect button.
void reward_video_button(World& w, AdManager* ads, const char* panel, const char* name) {
    Node* p = w.find(panel);
    if (!p) return;
    if (Node* collect = p->find_descendant("btn_Collect")) collect->set_position(-130, collect->position.y);
    const std::string n = name;
    ui::button(w, p, n, "ui/button_orange@240x80", {130, -168}, [ads, n] { ads->RewardviewAdshow(n); },
               {.caption = ui::text(w, "UI_Watch_Ad"), .caption_size = 24, .icon = "icon/ad", .icon_scale = 0.55f}, 4);
}

}  // namespace

void build_ads(SceneBuild& b) {
    World& w = b.world;
    Node* holder = w.create("AdManager");
    auto* ads = holder->add<AdManager>();

    // The banner: a medium rectangle at the left edge, a sixth of the spare height down.
    auto* banner = w.create<Panel>("BannerAd");
    banner->depth = kPopup + 30;
    const float top = 720.f / 2 - float((720 - 250) / 6);
    banner->set_position(-640 + 150, top - 125);
    auto* back = ui::sprite(w, banner, "BannerFill", "ui/white@64x64", {0, 0}, {292, 242}, 0);
    back->color = {0.16f, 0.1f, 0.3f, 1};
    ui::sprite(w, banner, "BannerBack", "ui/panel_dark@300x250", {0, 0}, {}, 0);
    ui::sprite(w, banner, "BannerIcon", "icon/ad", {0, 40}, {}, 1)->set_scale(1.4f);
    ui::label(w, banner, "lbBanner", ui::text(w, "G_Ad_Banner"), {0, -50}, {.size = 22, .max_width = 270}, 1);
    banner->set_active(false);
    ads->goBanner = banner;

    // The shop's free Sam, one minute apart.
    if (Node* shop = w.find("AdPanel"))
        if (auto* btn = dynamic_cast<Button*>(shop->find_descendant("btn_ad"))) {
            btn->on_click = [ads] { ads->RewardviewAdshow("btn_ad"); };
            if (Cs_Delay* d = Cs_Delay::Instance(w)) d->cover(0, btn, {200, 50});
        }
    reward_video_button(w, ads, "enemy_reward_panel", "enemy_showad_reward");
    reward_video_button(w, ads, "ax_reward_panel", "ax_showad_reward");
}

// The home panel's way back to the lobby: the progress is saved, then the
// back-to-lobby interstitial plays while the scene changes (AdManager::BackHome).
void UImanager::ShowAdmoborHeyjap() {
    Savefuc();
    if (AdManager* ads = AdManager::instance) ads->interstitialAdshow("btn_Back_Lobby");
}

void wire_ads(SceneBuild& b) {
    AdManager* ads = AdManager::instance;
    if (!ads) return;
    if (Node* simple = b.world.find("Panel_Simple_UI")) ads->simple_ui_ = simple;
    GameEvents& ev = game_events(b.world);
    Connections& keep = module_connections(b.world, "ads");
    keep += ev.banner_wanted.connect([ads](bool on) {
        if (on) ads->Admob_Show_Banner();
        else ads->Admob_Hide_Banner();
    });
    // Buttons of other features ask for their videos by name.
    keep += ev.ad_requested.connect([ads](std::string_view button, int position) { ads->RewardviewAdshow(button, position); });
    keep += ev.interstitial_wanted.connect([ads](std::string_view moment) { ads->interstitialAdshow(moment); });
    keep += ev.purchase_delivered.connect([ads](std::string_view id) {
        if (id == kProducts[size_t(kNoAdsProduct)].id) ads->no_ads_bought();
    });
}

}  // namespace tr
