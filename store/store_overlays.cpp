#include "store/store_overlays.h"

#include <cmath>
#include <memory>

#include "core/scene_module.h"
#include "engine/core/world.h"
#include "platform/platform.h"
#include "store/iap_manager.h"
#include "ui/layout.h"
#include "ui/ui_factory.h"

namespace tr {

StoreOverlays* StoreOverlays::instance = nullptr;

namespace {

constexpr Color kInk{0.36f, 0.25f, 0.18f, 1};

// What the confirmation names: the product's caption in the player's language.
std::string product_caption(World& w, std::string_view id) {
    const int i = product_index(id);
    // An id that is not in the product list is shown as it is, so the dialog still names
    // something.
    if (i < 0) return std::string(id);
    const StoreProduct& p = kProducts[size_t(i)];
    auto t = [&w](const char* k) -> const std::string& { return ui::text(w, k); };
    switch (i) {
    case 5: return t("G_Shop_Starter");
    // One caption serves two products and the index picks the level: 6 gives Lv. 9, 13 gives Lv.
    // 19. The bill upgrade below works alike with 7 and 14.
    case 6: case 13: return t("G_Shop_Saw_Up") + (i == 6 ? " Lv. 9" : " Lv. 19");
    case 7: case 14: return t("G_Shop_Bill_Up") + (i == 7 ? " Lv. 9" : " Lv. 19");
    case 8: return t("G_Shop_Set1");
    case 11: return t("G_Shop_Event_Pack");
    case 15: return t("G_Shop_Set2");
    case 16: return t("UI_Package_30");
    case kNoAdsProduct: return t("G_Shop_No_Ads");
    default: break;
    }
    // Products without a caption of their own are described by the first amount that is not zero,
    // protection tickets before Sam. What is left counts as dungeon tickets.
    if (p.protect) return t("G_Shop_Protect") + " \xC3\x97" + std::to_string(p.protect);
    if (p.sam) return t("UI_Sam") + " \xC3\x97" + std::to_string(p.sam);
    return t("UI_Dungeon_Ticket") + " \xC3\x97" + std::to_string(p.tickets);
}

}  // namespace

StoreOverlays::~StoreOverlays() {
    // If a newer overlay has already taken the pointer in awake, the old one must not clear it.
    if (instance == this) instance = nullptr;
}

void StoreOverlays::awake() {
    instance = this;
    if (Platform* p = ctx().platform) {
        p->set_overlay_presenter(this);
        // Remembered so that on_destroy withdraws the presenter only if this object put it there.
        registered_ = true;
    }
}

void StoreOverlays::on_destroy() {
    // Leaving the scene mid-dialog: the purchase is cancelled and the ad counts as closed.
    if (purchase_done_) finish_purchase(false);
    if (ad_done_) finish_ad(AdOutcome::Close);
    if (registered_)
        if (Platform* p = ctx().platform) p->set_overlay_presenter(nullptr);
    registered_ = false;
}

void StoreOverlays::update() {
    // Without a stored callback no ad is open, and the countdown stands still.
    if (!ad_done_) return;
    // Real time: the ad runs on while the game's time is frozen.
    ad_left_ -= world().time().unscaled_delta;
    if (ad_left_ <= 0) {
        finish_ad(AdOutcome::Complete);
        return;
    }
    show_seconds();
}

void StoreOverlays::show_seconds() {
    // Rounded up, so a running ad never reads 0: with 4.7 seconds left the label says 5, and it
    // turns to 4 once 4.0 is reached. At zero update finishes the ad before getting here.
    const int s = int(std::ceil(ad_left_));
    if (s == shown_seconds_) return;  // the label changes once a second
    shown_seconds_ = s;
    if (Label* l = lbAdSeconds.resolve()) l->set_text(std::to_string(s));
}

void StoreOverlays::present_ad(AdFormat format, double seconds, std::function<void(AdOutcome)> done) {
    // The newcomer is refused at once through its own callback, and the running ad keeps its
    // callback and its remaining time.
    if (ad_done_) {  // one at a time
        done(AdOutcome::Fail);
        return;
    }
    ad_done_ = std::move(done);
    ad_left_ = seconds;
    // No countdown value equals -1, so the first show_seconds writes the label even when the new
    // ad starts at the number the last one ended on.
    shown_seconds_ = -1;
    if (Label* l = lbAdKind.resolve())
        l->set_text(text(format == AdFormat::Rewarded ? "G_Ad_Kind_Rewarded" : "G_Ad_Kind_Interstitial"));
    show_seconds();
    if (Node* n = goAd.resolve()) n->set_active(true);
}

void StoreOverlays::present_purchase(const std::string& product_id, const std::string& price_text,
                                     std::function<void(bool)> done) {
    // A second request is answered as declined; the dialog on screen keeps its product and price.
    if (purchase_done_) {
        done(false);
        return;
    }
    purchase_done_ = std::move(done);
    if (Label* l = lbProduct.resolve()) l->set_text(product_caption(world(), product_id));
    if (Label* l = lbPrice.resolve()) l->set_text(price_text);
    if (Node* n = goPurchase.resolve()) n->set_active(true);
}

void StoreOverlays::Btn_Accept() { finish_purchase(true); }
void StoreOverlays::Btn_Cancel() { finish_purchase(false); }
// Closing while time remains reports Close, not Complete: with 2 seconds left the ad does not
// count as watched to the end.
void StoreOverlays::Btn_Close_Ad() { finish_ad(ad_left_ <= 0 ? AdOutcome::Complete : AdOutcome::Close); }

void StoreOverlays::finish_ad(AdOutcome o) {
    if (Node* n = goAd.resolve()) n->set_active(false);
    // The callback is taken out and the member cleared before the call, because the callback may
    // ask for another ad straight away and present_ad would refuse it while ad_done_ is set. The
    // explicit nullptr is needed since a moved-from std::function has no guaranteed state.
    // finish_purchase follows the same order.
    auto done = std::move(ad_done_);
    ad_done_ = nullptr;
    if (done) done(o);
}

void StoreOverlays::finish_purchase(bool accepted) {
    if (Node* n = goPurchase.resolve()) n->set_active(false);
    auto done = std::move(purchase_done_);
    purchase_done_ = nullptr;
    if (done) done(accepted);
}

// --- The nodes ---------------------------------------------------------------------------

void build_store_overlays(SceneBuild& b) {
    World& w = b.world;
    auto* root = w.create<Panel>("StoreOverlays");
    root->depth = game_layout::kToast - 2;  // above every panel and the loading page
    auto ov = std::make_unique<StoreOverlays>();
    // A raw pointer for the button handlers. It stays valid after the unique_ptr is moved into
    // root, since the object itself does not move.
    StoreOverlays* o = ov.get();

    // The purchase confirmation.
    // Both are modal layers over every panel: while one shows, nothing under it takes a
    // touch, a key or the back key.
    auto* pc = w.create<Panel>("goPurchase", root);
    pc->depth = root->depth;
    pc->modal = true;
    // A button with an empty handler across the whole 1280 by 720 screen: a tap beside the box
    // lands here and does nothing, so it cannot dismiss the dialog by accident.
    auto* dim = ui::button(w, pc, "Dim", "ui/white@64x64", {0, 0}, [] {}, {}, 0);
    dim->size = {1280, 720};
    dim->color = {0.02f, 0.02f, 0.05f, 0.7f};
    auto* box = ui::sprite(w, pc, "Box", "ui/panel@640x400", {0, 0}, {}, 1);
    ui::sprite(w, box, "TitleBar", "ui/button_orange@400x64", {0, 175}, {}, 2);
    ui::label(w, box, "lbTitle", ui::text(w, "G_Store_Confirm_Title"), {0, 177}, {.size = 28, .max_width = 380}, 3);
    ui::sprite(w, box, "Icon", "icon/store", {0, 85}, {}, 2)->set_scale(1.2f);
    o->lbProduct = ui::label(w, box, "lbProduct", "", {0, 20}, {.size = 30, .color = kInk, .max_width = 560, .outline = 0}, 2);
    o->lbPrice = ui::label(w, box, "lbPrice", "", {0, -25}, {.size = 34, .color = {0.85f, 0.2f, 0.25f, 1}, .outline = 0}, 2);
    ui::label(w, box, "lbNote", ui::text(w, "G_Store_Confirm_Note"), {0, -70},
              {.size = 18, .color = {0.45f, 0.36f, 0.28f, 1}, .max_width = 560, .outline = 0}, 2);
    // Accept is also the panel's default button; cancel has to be chosen explicitly.
    pc->default_button = ui::button(w, box, "btn_Purchase_Accept", "ui/button_green@230x76", {-130, -140}, [o] { o->Btn_Accept(); },
               {.caption = ui::text(w, "G_Store_Btn_Buy")}, 3);
    ui::button(w, box, "btn_Purchase_Cancel", "ui/button_grey@230x76", {130, -140}, [o] { o->Btn_Cancel(); },
               {.caption = ui::text(w, "UI_Cancel")}, 3);
    pc->set_active(false);

    // The advertisement placeholder: the whole screen, a countdown and a close button.
    auto* ad = w.create<Panel>("goAd", root);
    ad->depth = root->depth;
    ad->modal = true;
    auto* back = ui::button(w, ad, "AdBack", "ui/white@64x64", {0, 0}, [] {}, {}, 0);
    back->size = {1280, 720};
    back->color = {0.08f, 0.06f, 0.16f, 0.97f};
    auto* frame = ui::sprite(w, ad, "AdFrame", "ui/panel_dark@900x420", {0, 10}, {}, 1);
    ui::sprite(w, frame, "AdIcon", "icon/ad", {0, 120}, {}, 2)->set_scale(2.0f);
    o->lbAdKind = ui::label(w, frame, "lbAdKind", "", {0, 30}, {.size = 24, .color = {0.8f, 0.75f, 1, 1}, .max_width = 820}, 2);
    ui::label(w, frame, "lbAdPlaceholder", ui::text(w, "G_Ad_Placeholder"), {0, -40}, {.size = 34, .max_width = 820}, 2);
    auto* clock = ui::sprite(w, frame, "AdClock", "icon/clock", {-30, -140}, {}, 2);
    clock->set_scale(0.8f);
    // The 5 is only a first text; present_ad writes the real number before the panel shows.
    o->lbAdSeconds = ui::label(w, frame, "lbAdSeconds", "5", {30, -140}, {.size = 40}, 2);
    ui::button(w, ad, "btn_Close_Ad", "icon/close", {590, 310}, [o] { o->Btn_Close_Ad(); }, {}, 3);
    ad->set_active(false);

    // The handles are filled before the component is attached, so it never runs without its
    // panels.
    o->goPurchase = pc;
    o->goAd = ad;
    root->attach(std::move(ov));
}

}  // namespace tr
