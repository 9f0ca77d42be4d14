#pragma once
// The in-app purchase service as the game sees it: consumable products registered once,
// their price texts, a purchase request answered by a purchase or a failure callback,
// and the consume acknowledgement the game sends once the goods are delivered and
// saved. A purchase that was never acknowledged (the game stopped before delivering)
// is handed over again after the next start's initialise.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tr {

struct PurchaseDone {
    std::string product_id;
    std::string transaction_id;  // unique; give it back to consume()
};

struct PurchaseFailure {
    std::string product_id;
    std::string reason;  // for the log; never shown as is
};

struct PurchaseListener {
    std::function<void(const PurchaseDone&)> purchased;
    std::function<void(const PurchaseFailure&)> failed;
};

class Purchases {
public:
    virtual ~Purchases() = default;
    // Registers the products (consumables) and the listener. Unconsumed purchases of a
    // registered product are replayed to `purchased` from the next pumps.
    virtual void initialize(const std::vector<std::string>& product_ids, PurchaseListener listener) = 0;
    virtual bool initialized() const = 0;
    // The localised price text ("₩3,300"); "" for an unknown product or before initialise.
    virtual std::string price_text(std::string_view product_id) const = 0;
    // The player's language by its localisation column ("English"). A store that
    // localises its prices by it (the desktop stand-in) answers price_text() and
    // price_currency() in the currency of that language from then on; the phone's store
    // localises by the player's account and ignores it.
    virtual void set_price_language(std::string_view /*column*/) {}
    // The currency of the price texts ("USD"); "" = the build's setting.
    virtual std::string price_currency() const { return {}; }
    // Starts a purchase; the answer arrives through the pump. An unknown product, a
    // purchase before initialise or while another runs fails.
    virtual void purchase(std::string_view product_id) = 0;
    // The goods of this transaction are delivered and saved: forget it.
    virtual void consume(std::string_view transaction_id) = 0;
    virtual bool purchase_running() const = 0;
};

}  // namespace tr
