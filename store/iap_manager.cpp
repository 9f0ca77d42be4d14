#include "store/iap_manager.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/game_session.h"
#include "core/saturating.h"
#include "core/save_rules.h"
#include "core/ui_manager.h"
#include "core/x_network_time.h"
#include "engine/prefs/migrate.h"
#include "engine/prefs/pref_store.h"
#include "engine/util/analytics.h"
#include "engine/util/clock.h"
#include "engine/util/localization.h"
#include "engine/util/log.h"
#include "engine/util/settings.h"
#include "platform/platform.h"
#include "store/shop_panel.h"

namespace tr {

// Index order is what the buttons ask for; the number in each id is its list price.
const std::array<StoreProduct, kProductCount> kProducts = {{
    {"shop_sam_3300", 3300, 500, 2},
    {"shop_sam_5500", 5500, 800},
    {"shop_sam_9900", 9900, 1500},
    {"shop_sam_33000", 33000, 5000},
    {"shop_sam_55000", 55000, 8000},
    {"shop_spc_0", 2200, 500},           // starter package (+ boosts below)
    {"shop_spc_1", 5500},                // saw upgrade
    {"shop_spc_2", 5500},                // bill upgrade
    {"shop_spc_3", 22000, 3000},         // set package 1
    {"shop_ticket_1", 3300, 0, 10},
    {"shop_ticket_2", 5500, 0, 30},
    {"shop_spc_4", 11000, 3000, 5},      // event package (+ saw and bill below)
    {"shop_sam_1000", 1100, 200, 1},
    {"shop_spc_5", 11000},               // saw upgrade 2
    {"shop_spc_6", 11000},               // bill upgrade 2
    {"shop_spc_7", 44000, 6000},         // set package 2
    {"shop_daily_pack", 5500},           // thirty-day package
    {"shop_protection_ticket_1", 3300, 0, 0, 5},
    {"shop_protection_ticket_2", 9900, 0, 0, 30},
    {"shop_protection_ticket_3", 22000, 0, 0, 100},
    {"shop_protection_ticket_4", 44000, 0, 0, 300},
    {"shop_ticket_3", 16000, 0, 100},
    {"shop_ticket_4", 33000, 0, 300},
    {"noads_5500", 0},                   // no advertisements
}};

namespace {
// Cooldown starts are local date-times as text; the delivered list holds at most
// kDeliveredKept ids. ("Pack30Start" is a day mark: its rule is the game's own.)
constexpr SaveKeyRule kStoreRules[] = {
    {"no_ads", SavedAs::Int, 0, 1, 0},
    {kDeliveredKey, SavedAs::Text, 0, 4096, 0},
    {"date", SavedAs::WholeText, 0, 999999, 0},  // the day the store notice was hidden
    {"once_show_1", SavedAs::Int, 0, 1, 0}, {"once_show_2", SavedAs::Int, 0, 1, 0},
    {"once_show_3", SavedAs::Int, 0, 1, 0}, {"once_show_4", SavedAs::Int, 0, 1, 0},
    {"once_show_5", SavedAs::Int, 0, 1, 0},
    {"Ad_Shop", SavedAs::Text, 0, 32, 0}, {"Ad_Skill", SavedAs::Text, 0, 32, 0},
    {"Ad_Saw_UP", SavedAs::Text, 0, 32, 0}, {"Ad_Bill_UP", SavedAs::Text, 0, 32, 0},
    {"Ad_Dungeon_Lv1", SavedAs::Text, 0, 32, 0}, {"Ad_Dungeon_Lv2", SavedAs::Text, 0, 32, 0},
    {"Ad_Dungeon_Lv3", SavedAs::Text, 0, 32, 0},
};
}  // namespace

void register_store_save_rules() {
    static bool done = false;
    if (done) return;
    done = true;
    add_save_key_rules(kStoreRules);
}

IAP_Manager* IAP_Manager::me = nullptr;
int IAP_Manager::cur_product_id = -1;

int product_index(std::string_view product_id) {
    for (int i = 0; i < kProductCount; ++i)
        if (product_id == kProducts[size_t(i)].id) return i;
    return -1;
}

namespace {

// The thirty-day package's start as the day marks store it: the decimal text of a
// local-kind packed date, so its days count in the player's own calendar. It is the
// network time, as for every daily check, else (no usable answer) the device's clock.
std::string pack30_start(Context& ctx) {
    std::optional<int64_t> ticks = xNetworkTime::network_ticks(ctx);
    if (ticks && date_time_from_ticks(*ticks).year < 2000) ticks.reset();
    if (!ticks && ctx.clock) ticks = kUnixEpochTicks + ctx.clock->now_unix_ms() * (kTicksPerSecond / 1000);
    return ticks ? std::to_string(pack_local_date(*ticks)) : std::string();
}

void raise_saw(UImanager& ui, int level) {
    ui.iSaw_level = level;
    ui.buy_InApp_Saw_Upgrade();
}
void raise_bill(UImanager& ui, int level) {
    ui.iHelper_ad_bill_level = level;
    ui.buy_InApp_bill_Upgrade();
}

// "IAP_SUC_shop_spc_0_p" and the like: the package was bought from its notice, which closes.
void notice_bought(UImanager& ui, bool from_notice, const char* event) {
    if (!from_notice) return;
    ui.btn_Exit(false);
    if (Analytics* a = ui.ctx().analytics) a->event(event);
}

}  // namespace

void give_product_goods(UImanager& ui, int index) {
    if (index < 0 || index >= kProductCount) return;
    const StoreProduct& p = kProducts[size_t(index)];
    add_saturating(ui.iSamPoint, p.sam);
    add_saturating(ui.Buy_Ticket_Count, p.tickets);
    add_saturating(ui.inProtectTicket, p.protect);
    switch (index) {
    case 5:
        add_saturating(ui.iBBong, 30);
        add_saturating(ui.iAuto, 20);
        add_saturating(ui.iHelper, 20);
        ui.buy_once_starter_package();
        ui.buy_once_IAP_starter_package = 1;
        notice_bought(ui, ui.Buy_Starter_InNotice, "IAP_SUC_shop_spc_0_p");
        break;
    case 6: raise_saw(ui, 9); break;
    case 7: raise_bill(ui, 9); break;
    case 8:
        ui.iSaw_level = 9;
        ui.iHelper_ad_bill_level = 9;
        ui.buy_once_full_package();
        ui.buy_once_IAP_full_package = 1;
        break;
    case 11:
        // The event package: an upgrade not yet reached is raised to 9, one already
        // reached pays 1000 Sam instead.
        if (ui.iSaw_level < 9) raise_saw(ui, 9);
        else add_saturating(ui.iSamPoint, 1000);
        if (ui.iHelper_ad_bill_level < 9) raise_bill(ui, 9);
        else add_saturating(ui.iSamPoint, 1000);
        notice_bought(ui, ui.Buy_Event_Item_InNotice, "IAP_SUC_shop_spc_4_p");
        break;
    case 13:
        ui.iSaw_level = 19;
        ui.buy_InApp_Saw_Upgrade();
        ui.buy_InApp_Saw_Upgrade2();
        break;
    case 14:
        ui.iHelper_ad_bill_level = 19;
        ui.buy_InApp_bill_Upgrade();
        ui.buy_InApp_bill_Upgrade2();
        break;
    case 15:
        ui.iSaw_level = 19;
        ui.iHelper_ad_bill_level = 19;
        ui.buy_once_full_package();
        ui.buy_once_full_package2();
        notice_bought(ui, ui.Buy_Set_Pack_InNotice, "IAP_SUC_shop_spc_7_p");
        ui.buy_once_IAP_full_package = 1;
        ui.buy_once_IAP_full_package2 = 1;
        break;
    case 16:
        ui.inPack30 = 1;
        if (PrefStore* s = ui.ctx().prefs)
            if (std::string start = pack30_start(ui.ctx()); !start.empty()) s->set_string("Pack30Start", start);
        break;
    case kNoAdsProduct:
        if (IAP_Manager::me) IAP_Manager::me->inNoAds = 1;
        if (PrefStore* s = ui.ctx().prefs) s->set_int("no_ads", 1);
        if (Cs_Shop::instance) Cs_Shop::instance->SetCollider();
        break;
    default: break;
    }
    if (index != kNoAdsProduct) add_saturating(ui.total_purchase, p.list_price);
}

// --- The controller ----------------------------------------------------------------------

IAP_Manager::~IAP_Manager() {
    if (me == this) me = nullptr;
}

void IAP_Manager::awake() {
    if (me && me != this) {
        node().destroy();
        return;
    }
    me = this;
    node().keep_across_scenes();
    Context& c = ctx();
    if (c.prefs && c.plain) inNoAds = migrate_int(*c.plain, *c.prefs, "no_ads", 0);
    else if (c.prefs) inNoAds = c.prefs->get_int("no_ads", 0);
}

void IAP_Manager::start() {
    Platform* platform = ctx().platform;
    if (!platform) return;
    Purchases& p = platform->purchases();
    if (!store_.purchase) {
        store_ = {.purchase = [&p](std::string_view id) {
                      if (!p.initialized() || p.purchase_running()) return false;
                      p.purchase(id);
                      return true;
                  },
                  .consume = [&p](std::string_view t) { p.consume(t); },
                  .price_text = [&p](std::string_view id) { return p.price_text(id); }};
    }
    if (p.initialized()) {
        refresh_prices();
        return;
    }
    std::vector<std::string> ids;
    for (const StoreProduct& sp : kProducts) ids.emplace_back(sp.id);
    // The store may outlive this object (tests, a scene reload): the answers reach it
    // only while it lives.
    std::weak_ptr<bool> alive = alive_;
    IAP_Manager* self = this;
    p.initialize(ids, {.purchased =
                           [alive, self](const PurchaseDone& d) {
                               if (alive.expired()) return;
                               Context& c = self->ctx();
                               if (c.analytics)
                                   c.analytics->purchase(d.product_id, c.platform->purchases().price_text(d.product_id),
                                                         self->currency(), d.transaction_id);
                               self->purchase_reported(d.product_id, d.transaction_id);
                           },
                       .failed =
                           [alive, self](const PurchaseFailure& f) {
                               if (!alive.expired()) self->purchase_failed(f.product_id, f.reason);
                           }});
    refresh_prices();
}

void IAP_Manager::update() {
    // A new language (chosen in the lobby) brings the prices of its currency.
    if (Localization* loc = ctx().loc; loc && loc->revision() != prices_revision_) refresh_prices();
    if (pending_.empty() || !UImanager::Instance) return;
    std::vector<Pending> waiting;
    waiting.swap(pending_);
    for (const Pending& p : waiting) purchase_reported(p.product, p.transaction);
}

bool IAP_Manager::RequestBuyItem(int index) {
    log_info("구매 인덱스 : " + std::to_string(index));
    cur_product_id = index;
    if (UImanager::Instance) UImanager::Instance->pause_flag = true;
    if (!me || index < 0 || index >= kProductCount || !me->store_.purchase) return false;
    return me->store_.purchase(kProducts[size_t(index)].id);
}

std::string IAP_Manager::currency() const {
    Context& c = ctx();
    std::string local = c.platform ? c.platform->purchases().price_currency() : std::string();
    if (!local.empty()) return local;
    return c.settings ? c.settings->get_string("purchases.currency", "KRW") : std::string("KRW");
}

void IAP_Manager::refresh_prices() {
    Context& c = ctx();
    if (c.loc) {
        prices_revision_ = c.loc->revision();
        if (c.platform) c.platform->purchases().set_price_language(Localization::column_name(c.loc->language()));
    }
    if (!store_.price_text) return;
    for (int i = 0; i < kProductCount; ++i) munit[size_t(i)] = store_.price_text(kProducts[size_t(i)].id);
}

std::vector<std::string> IAP_Manager::delivered() const {
    std::vector<std::string> out;
    PrefStore* s = ctx().prefs;
    if (!s) return out;
    const std::string all = s->get_string(kDeliveredKey, "");
    size_t at = 0;
    while (at < all.size()) {
        size_t comma = all.find(',', at);
        if (comma == std::string::npos) comma = all.size();
        if (comma > at) out.push_back(all.substr(at, comma - at));
        at = comma + 1;
    }
    return out;
}

void IAP_Manager::purchase_reported(std::string_view product_id, std::string_view transaction_id) {
    const std::vector<std::string> done = delivered();
    if (!transaction_id.empty() && std::find(done.begin(), done.end(), transaction_id) != done.end()) {
        // Delivered and saved before; only the consume was missing.
        log_info("purchase " + std::string(transaction_id) + " already delivered; consumed again");
        if (store_.consume) store_.consume(transaction_id);
        return;
    }
    const int index = product_index(product_id);
    if (index < 0 || transaction_id.empty()) {
        // Not a product of this game: left with the store, nothing given.
        log_warning("purchase of unknown product \"" + std::string(product_id) + "\" ignored");
        return;
    }
    switch (deliver(index, transaction_id)) {
    case Delivery::NotNow: pending_.push_back({std::string(product_id), std::string(transaction_id)}); break;
    case Delivery::Saved:
        if (store_.consume) store_.consume(transaction_id);
        break;
    case Delivery::Unsaved:
        // The goods and the id wait in the store's next flush; until a start finds the
        // id saved, the purchase stays unconsumed (a replay then only consumes it).
        log_error("purchase " + std::string(transaction_id) + " given but not yet saved; kept unconsumed");
        break;
    }
}

void IAP_Manager::purchase_failed(std::string_view product_id, std::string_view reason) {
    log_info("상품 구매 실패 " + std::string(product_id) + ": " + std::string(reason));
}

IAP_Manager::Delivery IAP_Manager::deliver(int index, std::string_view transaction_id) {
    UImanager* ui = UImanager::Instance;
    PrefStore* store = ctx().prefs;
    if (!ui || !store) return Delivery::NotNow;
    give_product_goods(*ui, index);

    // The event of this build: any purchase unlocks its axe, the panel shows once.
    if (ui->event_mode > 0 && ui->event_mode <= 5) {
        const std::string key = "once_show_" + std::to_string(ui->event_mode);
        PrefStore* plain = ctx().plain;
        if (plain && plain->get_int(key, 0) == 0) ui->Open_Get_Ax();
        if (plain) {
            plain->set_int(key, 1);
            plain->flush();
        }
        int* flags[] = {&ui->summer_event_buy, &ui->winter_event_buy, &ui->moon_event_buy,
                        &ui->year_event_buy, &ui->halloween_event_buy};
        *flags[ui->event_mode - 1] = 1;
    }

    // The transaction id goes into the same save as the goods.
    std::vector<std::string> done = delivered();
    done.emplace_back(transaction_id);
    if (done.size() > kDeliveredKept) done.erase(done.begin(), done.end() - long(kDeliveredKept));
    std::string joined;
    for (const std::string& t : done) joined += (joined.empty() ? "" : ",") + t;
    store->set_string(kDeliveredKey, joined);
    store->set_int("protect", ui->inProtectTicket);

    ui->Update_Label();
    ui->UP_Possible_Count();
    const bool saved = ui->Savefuc();  // waits for the disk
    game_session(world()).events.dungeon_state_changed.emit();
    game_session(world()).events.sam_changed.emit(ui->iSamPoint);
    ui->pause_flag = false;
    Send_FireBase(index);
    game_session(world()).events.purchase_delivered.emit(kProducts[size_t(index)].id);
    return saved ? Delivery::Saved : Delivery::Unsaved;
}

void IAP_Manager::Send_FireBase(int i) {
    if (i < 0 || i >= kProductCount) return;
    const std::string name = std::string("IAP_SUC_") + kProducts[size_t(i)].id;
    if (Analytics* a = ctx().analytics) a->event(name);
    log_debug(name);
}

}  // namespace tr
