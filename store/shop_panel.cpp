#include "store/shop_panel.h"

#include <memory>
#include <string>

#include "core/game_session.h"
#include "core/scene_module.h"
#include "core/ui_manager.h"
#include "engine/prefs/migrate.h"
#include "engine/prefs/pref_store.h"
#include "engine/util/analytics.h"
#include "store/iap_manager.h"
#include "ui/cs_warning.h"

namespace tr {

Cs_Shop* Cs_Shop::instance = nullptr;

Cs_Shop::~Cs_Shop() {
    if (instance == this) instance = nullptr;
}

void Cs_Shop::awake() {
    if (!instance) instance = this;
}

void Cs_Shop::start() {
    Context& c = ctx();
    int no_ads = 0;
    if (c.prefs && c.plain) no_ads = migrate_int(*c.plain, *c.prefs, "no_ads", 0);
    if (no_ads == 1) SetCollider();
}

void Cs_Shop::Btn_Tap(std::string_view button) {
    if (button == "btn_store_sansam") SetPanel(0);
    else if (button == "btn_store_upgrade") SetPanel(1);
    else if (button == "btn_store_package") SetPanel(2);
    else if (button == "btn_store_ticket") SetPanel(3);
}

void Cs_Shop::SetPanel(int number) {
    if (number < 0 || number > 3) return;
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
    if (ui->iSamPoint < kProtectTicketSam) {
        // The enhancement's shortage panel comes with the enhancement; until then the toast.
        if (Cs_Warning* w = ui->warning()) w->Call_Warning(5);
        return;
    }
    ui->Decrease_iSam(kProtectTicketSam);
    ui->inProtectTicket += 1;
    if (PrefStore* s = ctx().prefs) s->set_int("protect", ui->inProtectTicket);
    ui->Savefuc();
    if (Analytics* a = ctx().analytics) a->event("btn_buy_protect_ticket");
}

void Cs_Shop::Btn_Buy_Protect_Ticket(int n) {
    if (n >= 1 && n <= 4) IAP_Manager::RequestBuyItem(16 + n);
}

void Cs_Shop::Btn_Buy_Dungeon_Ticket(int n) {
    static constexpr int kIndex[4] = {9, 10, 21, 22};
    if (n >= 0 && n <= 3) IAP_Manager::RequestBuyItem(kIndex[n]);
}

// --- Purchase buttons --------------------------------------------------------------------

void UImanager::shop_sam_1100() { IAP_Manager::RequestBuyItem(12); }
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
    IAP_Manager::RequestBuyItem(event_mode != 0 ? 11 : hot_Item_flag == 1 ? 15 : 5);
}

// --- The module --------------------------------------------------------------------------

void build_store(SceneBuild& b) {
    register_store_save_rules();
    // The purchase controller outlives the scene; the first scene with a store makes it.
    if (!IAP_Manager::me) b.world.create("IAP_Manager")->attach(std::make_unique<IAP_Manager>());
}

void wire_store(SceneBuild& b) {
    UImanager* u = b.ui;
    if (!u) return;
    module_connections(b.world, "store") +=
        game_events(b.world).load_rules_applied.connect([u] { u->restore_store_covers(); });
}

}  // namespace tr
