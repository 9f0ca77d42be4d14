/*
 * Runs the shop: tab switching, price labels, buy buttons, the featured tile, the event rows and
 * the start-up notices, all hooked to the game's events. Store purchases end in
 * IAP_Manager::RequestBuyItem with a product index, and the same indices pick price strings out of
 * munit, so a button and its label must agree on them. Opening goes through btn_Ad, which shows
 * the tab held in Cs_Shop::inCurrentPanel; a caller that wants a certain tab sets that field
 * first. What is on offer follows from event_mode, hot_Item_flag and the buy_once values, which
 * UImanager's methods share.
 */
#include "store/shop_panel.h"

#include <cstdio>
#include <memory>
#include <string>

#include "core/game_session.h"
#include "core/saturating.h"
#include "core/scene_module.h"
#include "core/ui_manager.h"
#include "engine/prefs/migrate.h"
#include "engine/prefs/pref_store.h"
#include "engine/util/analytics.h"
#include "engine/util/clock.h"
#include "engine/util/log.h"
#include "store/ad_manager.h"
#include "store/iap_manager.h"
#include "store/store_overlays.h"
#include "ui/cs_warning.h"

namespace tr {

Cs_Shop* Cs_Shop::instance = nullptr;

Cs_Shop::~Cs_Shop() {
    // A shop that never became the instance must leave the pointer alone when it dies, hence the
    // comparison.
    if (instance == this) instance = nullptr;
}

void Cs_Shop::awake() {
    // The first shop keeps the slot; a second one does not displace it.
    if (!instance) instance = this;
    // The panel starts hidden, so the no-ads cover is restored on creation.
    Context& c = ctx();
    int no_ads = 0;
    // Both stores are needed for the lookup. Without them no_ads stays 0 and the cover is not
    // raised here.
    if (c.prefs && c.plain) no_ads = migrate_int(*c.plain, *c.prefs, "no_ads", 0);
    if (no_ads == 1) SetCollider();
}

void Cs_Shop::Btn_Tap(std::string_view button) {
    // A name outside these four matches nothing and leaves the current tab as it is.
    if (button == "btn_store_sansam") SetPanel(0);
    else if (button == "btn_store_upgrade") SetPanel(1);
    else if (button == "btn_store_package") SetPanel(2);
    else if (button == "btn_store_ticket") SetPanel(3);
}

void Cs_Shop::SetPanel(int number) {
    // A bad number changes neither the nodes nor inCurrentPanel.
    if (number < 0 || number > 3) return;
    // All four slots are written, not just the new one: SetPanel(2) turns 0, 1 and 3 off and 2 on,
    // whatever showed before. That is why btn_Ad can call it with the current number to bring the
    // nodes into line.
    for (size_t i = 0; i < 4; ++i) {
        const bool on = int(i) == number;
        if (Node* n = sprSelect_Btn[i].resolve()) n->set_active(on);
        if (Node* n = goPanel[i].resolve()) n->set_active(on);
    }
    inCurrentPanel = number;
}

void Cs_Shop::SetCollider() {
    if (Node* n = goAlready_NoAds.resolve()) n->set_active(true);
    if (Node* n = goCollider_NoAds.resolve()) n->set_active(true);
}

void Cs_Shop::Btn_Buy_Protect_Ticket0() {
    UImanager* ui = UImanager::Instance;
    if (!ui) return;
    // Exactly 150 Sam is enough. With 149 this branch returns before anything is spent, granted or
    // stored.
    if (ui->iSamPoint < kProtectTicketSam) {
        // The enhancement's shortage panel, which leads to the Sam page; the toast only
        // in a build without the enhancement.
        Signal<>& shortage = game_events(world()).sam_shortage_wanted;
        if (shortage.listener_count() > 0)
            shortage.emit();
        else if (Cs_Warning* w = ui->warning())
            w->Call_Warning(5);
        return;
    }
    // The charge and the grant both come before the writes, so the stored ticket count and the
    // save that follows include this purchase.
    ui->Decrease_iSam(kProtectTicketSam);
    add_saturating(ui->inProtectTicket, 1);
    if (PrefStore* s = ctx().prefs) s->set_int("protect", ui->inProtectTicket);
    ui->Savefuc();
    if (Analytics* a = ctx().analytics) a->event("btn_buy_protect_ticket");
}

void Cs_Shop::Btn_Buy_Protect_Ticket(int n) {
    if (n >= 1 && n <= 4) IAP_Manager::RequestBuyItem(16 + n);
}

void Cs_Shop::Btn_Buy_Dungeon_Ticket(int n) {
    // These products are not numbered in one run, so a table replaces the offset used for
    // protection tickets: n = 2 buys product 21, whereas 9 + 2 would give 11, the event package.
    static constexpr int kIndex[4] = {9, 10, 21, 22};
    if (n >= 0 && n <= 3) IAP_Manager::RequestBuyItem(kIndex[n]);
}

// --- Purchase buttons --------------------------------------------------------------------

void UImanager::shop_sam_1100() { IAP_Manager::RequestBuyItem(12); }
// The figure in a method's name is not its index: shop_sam_3300 asks for product 0, shop_sam_1100
// for 12. The same indices stand in the lists of Update_Store_Panel_Label, so renumbering one side
// alone would show one price and sell another product.
void UImanager::shop_sam_3300() { IAP_Manager::RequestBuyItem(0); }
void UImanager::shop_sam_5500() { IAP_Manager::RequestBuyItem(1); }
void UImanager::shop_sam_9900() { IAP_Manager::RequestBuyItem(2); }
void UImanager::shop_sam_33000() { IAP_Manager::RequestBuyItem(3); }
void UImanager::shop_sam_55000() { IAP_Manager::RequestBuyItem(4); }
void UImanager::shop_sam_starter_package() { IAP_Manager::RequestBuyItem(5); }
void UImanager::shop_saw_package() { IAP_Manager::RequestBuyItem(6); }
void UImanager::shop_bill_up_package() { IAP_Manager::RequestBuyItem(7); }
void UImanager::shop_set_package() { IAP_Manager::RequestBuyItem(8); }
void UImanager::shop_spc_4() { IAP_Manager::RequestBuyItem(11); }
void UImanager::shop_saw_package2() { IAP_Manager::RequestBuyItem(13); }
void UImanager::shop_bill_up_package2() { IAP_Manager::RequestBuyItem(14); }
void UImanager::shop_set_package2() { IAP_Manager::RequestBuyItem(15); }
void UImanager::shop_no_ads() { IAP_Manager::RequestBuyItem(kNoAdsProduct); }
void UImanager::hotItem_Button() {
    // A running event wins over hot_Item_flag: with event_mode 3 and the flag at 1 the tile sells
    // 11, not 15. Update_Store_Panel_Label repeats this choice for the price and must change with
    // it.
    IAP_Manager::RequestBuyItem(event_mode != 0 ? 11 : hot_Item_flag == 1 ? 15 : 5);
}

// --- Product tile flip -------------------------------------------------------------------

void Cs_ShopInfo::OnClick() {
    // blInfo still holds the side shown before the tap. From false, the picture goes off, the
    // description comes on, and only then does the flag turn true.
    if (Node* n = goItemImage.resolve()) n->set_active(blInfo);
    if (Node* n = goItemLabel.resolve()) n->set_active(!blInfo);
    blInfo = !blInfo;
}

void Cs_ShopInfo::Reset() {
    // The flag is reset along with the nodes because OnClick works from the flag alone. Were it
    // left true, the next tap would show the picture again and seem to do nothing.
    blInfo = false;
    if (Node* n = goItemImage.resolve()) n->set_active(true);
    if (Node* n = goItemLabel.resolve()) n->set_active(false);
}

void Cs_ShopInfo::ChangeInfo() {
    // The first description is hidden before the handle moves on, since afterwards nothing here
    // could reach it. On a repeated call both handles name the same node and this step is skipped,
    // so btn_Ad may call ChangeInfo at each opening.
    if (Node* old = goItemLabel.resolve(); old && goItemLabel2.resolve() && old != goItemLabel2.resolve())
        old->set_active(false);
    if (goItemLabel2.resolve()) goItemLabel = goItemLabel2;
    // The new description takes over the current side: it shows at once if the tile was already
    // turned.
    if (Node* n = goItemLabel.resolve()) n->set_active(blInfo);
}

// --- The shop ------------------------------------------------------------------------------

namespace {

Cs_ShopInfo* hot_info(UImanager& ui) {
    // Gives null when the node is gone or carries no Cs_ShopInfo; callers test for it.
    Node* n = ui.HotItemInfo.resolve();
    return n ? n->get<Cs_ShopInfo>() : nullptr;
}

// Label i shows the price of product index[i], so the third upgrade label reads munit[6]. Both
// arrays share N, so lists of different length do not compile. A missing controller or an empty
// price gives the text in unknown.
template <size_t N>
void fill_prices(const std::array<Handle<Label>, N>& labels, const int (&index)[N], const IAP_Manager* iap,
                 const std::string& unknown) {
    for (size_t i = 0; i < N; ++i) {
        Label* l = labels[i].resolve();
        if (!l) continue;
        const std::string& t = iap ? iap->munit[size_t(index[i])] : unknown;
        l->set_text(t.empty() ? unknown : t);
    }
}

}  // namespace

void UImanager::btn_Ad() {
    Node* panel = AdPanel.resolve();
    // A request while the shop is already showing ends here, before tab, tiles or prices are
    // touched.
    if (!panel || panel->active()) return;
    blDontSetBtns = false;
    if (newDialog) btn_Exit(true);
    if (Cs_Shop::instance) Cs_Shop::instance->SetPanel(Cs_Shop::instance->inCurrentPanel);
    if (Analytics* a = ctx().analytics) a->event("btn_free");
    // These calls start at levels 9 and 19, the levels named in the captions of products 6, 7, 13
    // and 14. At level 20 both calls for that upgrade run.
    if (iSaw_level > 8) buy_InApp_Saw_Upgrade();
    if (iHelper_ad_bill_level > 8) buy_InApp_bill_Upgrade();
    if (iSaw_level > 18) buy_InApp_Saw_Upgrade2();
    if (iHelper_ad_bill_level > 18) buy_InApp_bill_Upgrade2();
    if (event_mode != 0) {
        if (Cs_ShopInfo* h = hot_info(*this)) h->ChangeInfo();
    }
    if (!IAP_Manager::me) log_debug("■■로비씬부터 시작할 것■■");
    else if (iWeaponLevel > 50) ChangeHotItem();
    Update_Store_Panel_Label();
    OpenPanel(panel, false);
}

void UImanager::Update_Store_Panel_Label() {
    IAP_Manager* iap = IAP_Manager::me;
    if (iap) iap->refresh_prices();
    // Before the store has answered, a dash stands for the price.
    const std::string unknown = "-";
    // Each list follows the order of its label array, not the product numbers. The ticket list,
    // for one, runs backwards through both ticket kinds: 20 down to 17, then 22, 21, 10, 9.
    fill_prices(arr_lbPrice_Sam, {12, 0, 1, 2, 3, 4, 23}, iap, unknown);
    fill_prices(arr_lbPrice_Upgrade, {13, 14, 6, 7}, iap, unknown);
    fill_prices(arr_lbPrice_Pack, {15, 8, 5}, iap, unknown);
    fill_prices(arr_lbPrice_Ticket, {20, 19, 18, 17, 22, 21, 10, 9}, iap, unknown);
    for (const Handle<Label>& h : lbPrice_EventPack)
        if (Label* l = h.resolve()) {
            const std::string& t = iap ? iap->munit[11] : unknown;
            l->set_text(t.empty() ? unknown : t);
        }
    if (Label* l = lbPrice_HotItem.resolve()) {
        // While an event runs the featured tile sells the event package.
        const int idx = event_mode != 0 ? 11 : hot_Item_flag == 1 ? 15 : 5;
        const std::string& t = iap ? iap->munit[size_t(idx)] : unknown;
        l->set_text(t.empty() ? unknown : t);
    }
}

void UImanager::ChangeHotItem() {
    // While an event runs the featured tile sells the event package, which is never
    // sold out: it keeps its own picture and is not covered.
    if (event_mode != 0) return;
    if (buy_once_IAP_full_package) return;
    if (Sprite* img = full_package_Image.resolve()) {
        img->size = {180, 130};
        img->set_sprite("package2");
    }
    // From here on hotItem_Button sells product 15 and the featured price follows it. The early
    // returns above leave the flag untouched.
    hot_Item_flag = 1;
    if (Cs_ShopInfo* h = hot_info(*this)) h->ChangeInfo();
    Gradient_InApp_hotItem(buy_once_IAP_full_package2 != 0);
}

void UImanager::refresh_package_item_list() {
    if (Label* l = txt_buy_once.resolve())
        l->set_text(text(event_mode <= 0 ? "G_Store_Hot_Item_Info" : "G_Store_Event_Item_Info"));
    // The position is event_mode - 1, so the order of this list carries meaning: mode 3 selects
    // the moon row. The bounds check keeps other modes from indexing past the array.
    Handle<Node>* events[5] = {&list_item_event_summer, &list_item_event_winter, &list_item_event_moon,
                               &list_item_event_year, &list_item_event_halloween};
    if (event_mode >= 1 && event_mode <= 5)
        if (Node* n = events[event_mode - 1]->resolve()) n->set_active(true);
    // Hidden as well as destroyed: the destroy comes at the end of the frame, and the
    // grid lays out only what still shows, so no row is left lying over another.
    auto remove = [](Handle<Node>& h) {
        if (Node* n = h.resolve()) {
            n->set_active(false);
            n->destroy();
        }
    };
    // With event_mode 2 the original package and every event row but winter go. With 0 the
    // original stays and all five event rows go.
    if (event_mode != 0) remove(list_item_original_package);
    for (int e = 1; e <= 5; ++e)
        if (e != event_mode) remove(*events[e - 1]);
    if (Grid* g = package_list_grid.resolve()) g->reposition();
}

void UImanager::setMoveUI() { refresh_package_item_list(); }

// --- Store notices -------------------------------------------------------------------------

namespace {
// Zero padding gives each part two digits, so 5 March 2024 becomes 240305, the layout
// ShowOrHide_InApp_Notice cuts up by position.
std::string yymmdd(const LocalDateTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d%02d%02d", t.year % 100, t.month, t.day);
    return buf;
}
}  // namespace

void UImanager::ShowOrHide_InApp_Notice() {
    if (!ctx().clock || !ctx().prefs) return;
    const LocalDateTime now = ctx().clock->local_now();
    std::string stored = ctx().prefs->get_string("date", "000000");
    // std::stoi throws on text without digits, so anything but six digits is replaced first. All
    // zeros lies before any real day, so the notice is then due.
    if (stored.size() != 6 || stored.find_first_not_of("0123456789") != std::string::npos) stored = "000000";
    const int y = std::stoi(stored.substr(0, 2)), m = std::stoi(stored.substr(2, 2)), d = std::stoi(stored.substr(4, 2));
    // For an earlier stored date at least one part is smaller: 240131 against 1 February 2024
    // fails on the day (31 < 1) but passes on the month (1 < 2). The same day passes none, and the
    // notice stays away.
    if (d < now.day || m < now.month || y < now.year % 100) Show_InApp_Notice();
}

void UImanager::Show_InApp_Notice() {
    const int lan = ctx().prefs ? ctx().prefs->get_int("Lan_Code", 0) : 0;
    if (lan != 1) return;  // the notices speak to Korean players only
    Node* panel = nullptr;
    // The first match wins: an event, then the starter package up to level 50, then the second set
    // from 51. At level 60 with the second set bought, the starter notice returns if that package
    // is still unbought. If nothing matches, no panel opens.
    if (event_mode != 0) panel = InApp_Event_Notice_Panel.resolve();
    else if (buy_once_IAP_starter_package == 0 && iWeaponLevel <= 50) panel = InApp_Notice_Panel.resolve();
    else if (buy_once_IAP_full_package2 == 0 && iWeaponLevel >= 51) panel = InApp_Notice_Panel_2.resolve();
    else if (buy_once_IAP_starter_package == 0 && buy_once_IAP_full_package2 == 1 && iWeaponLevel >= 51)
        panel = InApp_Notice_Panel.resolve();
    if (panel) OpenPanel(panel, false);
}

void UImanager::btn_Hide_InApp_Notice(Sprite* sprCheck) {
    if (ctx().prefs && ctx().clock) {
        // Storing today's date makes the comparison in ShowOrHide_InApp_Notice fail for the rest
        // of the day.
        ctx().prefs->set_string("date", yymmdd(ctx().clock->local_now()));
        ctx().prefs->flush();
    }
    if (sprCheck) sprCheck->set_active(true);
    // The pointer is passed as a parameter, not captured: parameters are copied into the
    // coroutine's frame, while the lambda object itself is gone before the wait ends. The short
    // wait leaves the check mark visible before the panel closes.
    start_routine([](UImanager* u) -> Routine {
        co_await wait_seconds(0.2f);
        u->btn_Exit(false);
    }(this));
}

void UImanager::Show_InApp_Event() {
    Node* panel = InApp_Event_Notice_Panel.resolve();
    if (panel && !panel->active()) OpenPanel(panel, false);
}

void UImanager::Buy_Starter_Package_InNotice(std::string_view button) {
    if (button != "buy_InApp_InNotice") return;
    // Raised before the request, so the flag already stands when a result arrives. The two methods
    // below keep the same order.
    Buy_Starter_InNotice = true;
    IAP_Manager::RequestBuyItem(5);
}

void UImanager::Buy_Set_Package_InNotice(std::string_view button) {
    if (button != "buy_InApp_InNotice_2") return;
    Buy_Set_Pack_InNotice = true;
    IAP_Manager::RequestBuyItem(15);
}

void UImanager::Buy_Event_Package_InNotice(std::string_view button) {
    if (button != "btn_buy_event_InNotice") return;
    Buy_Event_Item_InNotice = true;
    IAP_Manager::RequestBuyItem(11);
}

// --- The module (the nodes are laid out in store/shop_layout.cpp) -----------------------

void build_shop_nodes(SceneBuild& b);

void build_store(SceneBuild& b) {
    register_store_save_rules();
    // The purchase controller outlives the scene; the first scene with a store makes it.
    if (!IAP_Manager::me) b.world.create("IAP_Manager")->attach(std::make_unique<IAP_Manager>());
    if (b.ui) build_shop_nodes(b);
    build_ads(b);
    build_store_overlays(b);
}

void wire_store(SceneBuild& b) {
    wire_ads(b);
    UImanager* u = b.ui;
    // Ads are wired even without a UI manager; the handlers below all belong to the shop and most
    // use u.
    if (!u) return;
    GameEvents& ev = game_events(b.world);
    Connections& keep = module_connections(b.world, "store");
    keep += ev.load_rules_applied.connect([u] { u->restore_store_covers(); });
    // The "+" on the Sam plate opens the shop on its Sam tab.
    keep += ev.sam_offers_wanted.connect([u] {
        // The tab is set before btn_Ad, which reads it while opening.
        if (Cs_Shop::instance) Cs_Shop::instance->inCurrentPanel = 0;
        u->btn_Ad();
    });
    // A feature outside the shop asks for one of its tabs (the dungeon's and the
    // enhancement's ticket buttons, the enhancement's Sam shortage).
    keep += ev.shop_page_wanted.connect([u](int page) {
        // Checked before the assignment, because SetPanel would ignore a bad number but
        // inCurrentPanel would keep it.
        if (page < 0 || page > 3) return;
        if (Cs_Shop::instance) Cs_Shop::instance->inCurrentPanel = page;
        u->btn_Ad();
    });
    // Tapping an event axe not owned while its event runs offers the event package.
    keep += ev.event_package_wanted.connect([u] { u->Show_InApp_Event(); });
    // A buy button outside the shop (the thirty-day package) starts the same purchase.
    keep += ev.purchase_wanted.connect([](std::string_view id) {
        // An id that is not in the product list gives a negative index and starts no purchase.
        if (const int index = product_index(id); index >= 0) IAP_Manager::RequestBuyItem(index);
    });
    keep += ev.first_frame.connect([u] {
        u->refresh_package_item_list();
        // The daily notice comes once per run of the application.
        if (IAP_Manager::me && !IAP_Manager::me->notice_checked) {
            IAP_Manager::me->notice_checked = true;
            u->ShowOrHide_InApp_Notice();
        }
    });
}

}  // namespace tr
