#include "platform/desktop_purchases.h"

#include <sys/stat.h>

#include <random>

#include <nlohmann/json.hpp>

#include "engine/prefs/save_files.h"
#include "engine/util/log.h"
#include "platform/atomic_file.h"
#include "platform/callback_queue.h"
#include "platform/overlay_presenter.h"

namespace tr {
namespace {

constexpr size_t kMaxStateBytes = 1u << 20;

// "desk-" and 128 random bits in hex. The ids are unique for the life of the save
// without any counter, so a lost or replaced purchases file can never hand out an id
// the save already holds as delivered (older files carry "desk-000001" and the like,
// which stay valid ids).
std::string new_transaction_id() {
    std::random_device rd;
    std::string id = "desk-";
    static constexpr char kHex[] = "0123456789abcdef";
    for (int word = 0; word < 4; ++word) {
        const uint32_t r = rd();
        for (int nibble = 7; nibble >= 0; --nibble) id += kHex[(r >> (nibble * 4)) & 0xF];
    }
    return id;
}

}  // namespace

DesktopPurchases::DesktopPurchases(CallbackQueue& queue, OverlayPresenter& presenter,
                                   std::map<std::string, std::string> price_texts, std::string state_path)
    : queue_(queue),
      default_presenter_(presenter),
      presenter_(&presenter),
      prices_(std::move(price_texts)),
      path_(std::move(state_path)) {
    load();
}

void DesktopPurchases::set_presenter(OverlayPresenter* presenter) {
    presenter_ = presenter ? presenter : &default_presenter_;
}

void DesktopPurchases::load() {
    bool too_large = false;
    std::string why;
    auto text = read_small_file(path_, kMaxStateBytes, &too_large, &why);
    if (!text) {
        // A file in the way (too large, a pipe, a link, damaged) is kept aside as it is;
        // a missing one is a first start.
        if (too_large || why != "missing") {
            log_error("purchases: " + (too_large ? path_ + " is too large" : why));
            set_aside(too_large ? "is too large" : "cannot be read");
        }
        return;
    }
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object() || !j.contains("unconsumed") || !j["unconsumed"].is_object()) {
        set_aside("is damaged");
        return;
    }
    bool damaged = false;
    for (auto& [txn, product] : j["unconsumed"].items()) {
        if (product.is_string() && !txn.empty()) unconsumed_[txn] = product.get<std::string>();
        else damaged = true;
    }
    if (!damaged) return;
    // The readable purchases are kept and written again beside the damaged copy.
    set_aside("holds damaged entries");
    if (!blocked_ && !unconsumed_.empty()) store(nullptr);
}

void DesktopPurchases::set_aside(const char* why) {
    std::string error;
    const std::string aside = set_file_aside(path_, error);
    if (!aside.empty()) {
        log_error("purchases: " + path_ + " " + why + "; kept as " + aside);
        return;
    }
    // It may still hold purchases not yet delivered: never write over it.
    blocked_ = true;
    log_error("purchases: " + path_ + " " + why + " and " + error + "; no purchase can be recorded");
}

void DesktopPurchases::store(std::function<void(bool ok)> after) {
    if (blocked_) {
        log_error("purchases: " + path_ + " could not be set aside; it is left as it is");
        if (after) queue_.post([after] { after(false); });
        return;
    }
    nlohmann::json j;
    j["unconsumed"] = nlohmann::json::object();
    for (auto& [txn, product] : unconsumed_) j["unconsumed"][txn] = product;
    worker_.run([q = &queue_, path = path_, text = j.dump(1), after = std::move(after)] {
        std::string error;
        bool ok = write_file_atomically(path, text, error);
        if (!ok) log_error("purchases: " + error);
        if (after) q->post([after, ok] { after(ok); });
    });
}

void DesktopPurchases::initialize(const std::vector<std::string>& product_ids, PurchaseListener listener) {
    products_ = {product_ids.begin(), product_ids.end()};
    listener_ = std::move(listener);
    // A repeated call replaces the products and the listener but hands nothing over, since that
    // would deliver the same transactions twice.
    const bool again = initialized_;
    initialized_ = true;
    if (again) return;  // the unconsumed ones were handed over once this run already
    for (auto& [txn, product] : unconsumed_) {
        // An unknown product is passed over but stays in the list, so it is kept on disk and can
        // be handed over in a later run that knows the product.
        if (!products_.count(product)) {
            log_warning("purchases: unconsumed " + txn + " is for the unknown product " + product);
            continue;
        }
        log_info("purchases: handing over unconsumed " + txn + " (" + product + ")");
        // The listener is looked up when the pump runs, so one set by a later initialize gets the
        // purchase.
        queue_.post([this, done = PurchaseDone{product, txn}] {
            if (listener_.purchased) listener_.purchased(done);
        });
    }
}

std::string DesktopPurchases::price_text(std::string_view product_id) const {
    if (!initialized_ || !products_.count(product_id)) return {};
    auto it = prices_.find(std::string(product_id));
    if (it == prices_.end()) return {};
    // The same product in the language's currency: its table's text for the won price
    // (the digits of "₩3,300"); the won text when the table has none.
    auto local = local_.find(language_);
    if (local == local_.end()) return it->second;
    std::string won;
    for (char c : it->second)
        if (c >= '0' && c <= '9') won += c;
    auto text = local->second.by_won.find(won);
    return text == local->second.by_won.end() ? it->second : text->second;
}

std::string DesktopPurchases::price_currency() const {
    auto local = local_.find(language_);
    return local == local_.end() ? std::string() : local->second.currency;
}

void DesktopPurchases::fail(const std::string& product_id, const std::string& reason) {
    log_warning("purchases: " + product_id + " failed: " + reason);
    queue_.post([this, f = PurchaseFailure{product_id, reason}] {
        if (listener_.failed) listener_.failed(f);
    });
}

void DesktopPurchases::purchase(std::string_view product_id_view) {
    // An own copy, because the presenter's answer can come long after the caller's view has gone.
    std::string product_id(product_id_view);
    if (!initialized_) return fail(product_id, "the store is not initialised");
    if (!products_.count(product_id)) return fail(product_id, "unknown product");
    if (running_) return fail(product_id, "another purchase is running");
    running_ = true;
    // Past the refusals above, so a refused purchase leaves the scripted answer for the next one.
    if (next_) {
        bool ok = *next_;
        next_.reset();
        // Answered as if the player had confirmed at once; the game hears it from the pump.
        finish(product_id, ok);
        return;
    }
    presenter_->present_purchase(product_id, price_text(product_id),
                                 [this, product_id](bool ok) { finish(product_id, ok); });
}

void DesktopPurchases::finish(const std::string& product_id, bool accepted) {
    running_ = false;
    if (!accepted) return fail(product_id, "cancelled by the player");
    std::string txn = new_transaction_id();
    while (unconsumed_.count(txn)) txn = new_transaction_id();
    unconsumed_[txn] = product_id;
    // Kept on disk before the game hears of it: a crash now replays it at the next start.
    store([this, done = PurchaseDone{product_id, txn}](bool ok) {
        if (!ok) {
            unconsumed_.erase(done.transaction_id);
            log_warning("purchases: " + done.product_id + " failed: the purchase could not be recorded");
            if (listener_.failed) listener_.failed({done.product_id, "the purchase could not be recorded"});
            return;
        }
        if (listener_.purchased) listener_.purchased(done);
    });
}

void DesktopPurchases::consume(std::string_view transaction_id) {
    auto it = unconsumed_.find(std::string(transaction_id));
    if (it == unconsumed_.end()) {
        log_warning("purchases: consume of an unknown transaction " + std::string(transaction_id));
        return;
    }
    // Taken out of memory at once, so a second consume of the same id ends in the warning above.
    // The write has no callback; a failure is only logged by store.
    unconsumed_.erase(it);
    store(nullptr);
}

}  // namespace tr
