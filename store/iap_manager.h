#pragma once
// The purchase controller (IAP_Manager): the 24 products of the store, the purchase
// request, and the delivery of the goods. A persistent object, made by the store
// module when the first scene with a store starts, that outlives scene loads.
//
// Paid goods reach the player exactly once. The store reports each purchase with its
// product id and a transaction id; the goods are those of the reported product (never
// of the last request), the transaction id is written with the goods in one save, the
// store is told the purchase is consumed only after that save, and a transaction id
// already delivered is consumed again without giving anything. So a purchase the
// store hands over again at start-up — after a quit or a crash during the dialog, or
// between the save and the consume — is neither lost nor paid twice.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"

namespace tr {

class UImanager;
class PrefStore;

inline constexpr int kProductCount = 24;
inline constexpr int kNoAdsProduct = 23;

// One product: its id and list price (what it adds to total_purchase), and its
// plain goods; the packages' further effects are in give_product_goods.
struct StoreProduct {
    const char* id;
    int list_price;
    int sam = 0;      // straight into iSamPoint
    int tickets = 0;  // bought dungeon tickets (Buy_Ticket_Count)
    int protect = 0;  // protection tickets
};
extern const std::array<StoreProduct, kProductCount> kProducts;

int product_index(std::string_view product_id);  // -1 for an id not sold here

// The rules of the keys the store, the advertisements and their cooldowns keep
// (core/save_rules.h), registered before the first load of a scene with a store.
void register_store_save_rules();
inline constexpr const char* kDeliveredKey = "iap_delivered";  // recent transaction ids delivered
inline constexpr size_t kDeliveredKept = 32;  // more than the store can ever hold unconsumed

// Gives the goods of product `index` to the game state with the package covers, and
// adds its list price to total_purchase (nothing for no-ads). No save, no event.
void give_product_goods(UImanager& ui, int index);

class IAP_Manager : public Behaviour {
public:
    static IAP_Manager* me;       // the first instance; only it talks to the store
    static int cur_product_id;    // index of the most recent request, -1 before any

    std::array<std::string, kProductCount> munit;  // the store's price texts by index
    int inNoAds = 0;
    bool notice_checked = false;  // the daily store notice was considered in this run

    // What the manager asks of the store; wired to the platform's purchase service.
    struct Store {
        std::function<bool(std::string_view product_id)> purchase;  // false: not started
        std::function<void(std::string_view transaction_id)> consume;
        std::function<std::string(std::string_view product_id)> price_text;
    };
    void set_store(Store s) { store_ = std::move(s); }

    ~IAP_Manager() override;
    void awake() override;
    void start() override;  // connects to the platform's store and registers the products
    void update() override;

    // Starts buying product `index`; false when the store is not ready or it could not start.
    static bool RequestBuyItem(int index);
    // The store reports a purchase (also a replay of one never consumed).
    void purchase_reported(std::string_view product_id, std::string_view transaction_id);
    void purchase_failed(std::string_view product_id, std::string_view reason);
    void refresh_prices();  // munit from the store's price texts, in the language's currency
    std::string currency() const;  // of the price texts, for the analytics
    uint32_t prices_revision_ = 0;  // the localisation revision the prices were read at
    // Transaction ids delivered lately, as kept in the save.
    std::vector<std::string> delivered() const;
    void Send_FireBase(int i);

private:
    // Delivers one purchase into the running game: not now (no game scene: it waits),
    // saved (consume it) or given but not yet on the disk (leave it unconsumed).
    enum class Delivery { NotNow, Saved, Unsaved };
    Delivery deliver(int index, std::string_view transaction_id);

    struct Pending {
        std::string product, transaction;
    };
    std::vector<Pending> pending_;  // reported while no game scene could take them
    Store store_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tr
