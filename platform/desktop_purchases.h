#pragma once
// Purchases on the desktop: nothing is charged. The overlay presenter asks the player to
// confirm; an accepted purchase gets a transaction id and is written to
// "purchases.json" in the data folder before the game hears of it, and stays there until
// the game consumes it, so a crash between payment and delivery loses nothing. A file
// that cannot be read is set aside as "purchases.json.broken-TIME" and never written
// over; when it cannot be moved, no purchase is recorded (each fails) rather than
// lose what it holds. Transaction ids are random 128-bit numbers. The
// file is written by a worker thread (the frame never waits on the disk); the game hears
// of the purchase once it is on the disk. Price texts come from the settings
// ("purchases.price_texts", in won), and for the other languages from their tables
// ("purchases.local_prices": each language's currency and its text for every won price),
// as the real store gives a player the prices of their own currency.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/io_worker.h"
#include "platform/purchases.h"

namespace tr {

class CallbackQueue;
class OverlayPresenter;

class DesktopPurchases final : public Purchases {
public:
    // price_texts: product id -> text; state_path: the file of unconsumed purchases.
    DesktopPurchases(CallbackQueue& queue, OverlayPresenter& presenter, std::map<std::string, std::string> price_texts,
                     std::string state_path);

    void initialize(const std::vector<std::string>& product_ids, PurchaseListener listener) override;
    bool initialized() const override { return initialized_; }
    std::string price_text(std::string_view product_id) const override;
    // A language's price table: its currency and its text by the won price ("3300").
    struct LocalPrices {
        std::string currency;
        std::map<std::string, std::string> by_won;
    };
    void set_local_prices(std::map<std::string, LocalPrices, std::less<>> tables) { local_ = std::move(tables); }
    void set_price_language(std::string_view column) override { language_ = column; }
    std::string price_currency() const override;
    void purchase(std::string_view product_id) override;
    void consume(std::string_view transaction_id) override;
    bool purchase_running() const override { return running_; }

    void set_presenter(OverlayPresenter* presenter);
    // The next purchase is answered this way on the next pump, without the presenter.
    void set_next_outcome(bool approve) { next_ = approve; }
    // Transactions bought and not yet consumed (product id by transaction id).
    const std::map<std::string, std::string>& unconsumed() const { return unconsumed_; }
    // Waits for the file writes given so far (tests); their answers come with the pump.
    void flush() { worker_.wait_idle(); }

private:
    std::map<std::string, LocalPrices, std::less<>> local_;  // by localisation column
    std::string language_;
    void finish(const std::string& product_id, bool accepted);
    void fail(const std::string& product_id, const std::string& reason);
    void load();
    void set_aside(const char* why);  // the file cannot be used: move it aside (or block)
    // Writes the unconsumed list as it is now; after(ok) runs from a later pump.
    void store(std::function<void(bool ok)> after);

    CallbackQueue& queue_;
    OverlayPresenter& default_presenter_;
    OverlayPresenter* presenter_;
    std::map<std::string, std::string> prices_;
    std::string path_;
    std::set<std::string, std::less<>> products_;
    PurchaseListener listener_;
    std::map<std::string, std::string> unconsumed_;
    bool blocked_ = false;  // a damaged file could not be moved aside: never write over it
    bool initialized_ = false;
    bool running_ = false;
    std::optional<bool> next_;
    IoWorker worker_;  // last: finishes its writes before the rest goes
};

}  // namespace tr
