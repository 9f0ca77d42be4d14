/*
 * Answers the game's service requests from fields a test sets. For ads, purchases, sign-in and
 * slots the outcome is fixed at the call and the callback is posted to the shared queue, so
 * changing a field afterwards affects later requests only. Several posted callbacks keep a pointer
 * to their service, so the queue must not run once the services are gone. ScriptedPlatform owns
 * the services and points the base class's interfaces at them.
 */
#include "platform/scripted_platform.h"

#include <memory>

namespace tr {

void ScriptedAds::show_interstitial(std::function<void(bool shown)> closed) {
    ++interstitials;
    queue_.post([closed = std::move(closed), ok = interstitial_available] {
        if (closed) closed(ok);
    });
}

void ScriptedAds::show_rewarded(RewardedCallbacks callbacks) {
    ++rewarded_requests;
    auto cb = std::make_shared<RewardedCallbacks>(std::move(callbacks));
    // A second request fails through the queue and leaves playing_ alone, since the flag belongs
    // to the first video.
    if (playing_) {
        queue_.post([cb] { deliver_ad_outcome(*cb, AdOutcome::Fail, "a video is already playing"); });
        return;
    }
    playing_ = true;
    queue_.post([this, cb, o = next] {
        // Cleared before the outcome is delivered, so a callback can start the next video at once.
        playing_ = false;
        deliver_ad_outcome(*cb, o, "scripted failure");
    });
}

void ScriptedPurchases::initialize(const std::vector<std::string>& product_ids, PurchaseListener listener) {
    products_ = {product_ids.begin(), product_ids.end()};
    listener_ = std::move(listener);
    initialized_ = true;
    // The map goes from transaction to product, while PurchaseDone takes the product first.
    // Entries stay in the map until consume() erases them, so another initialize() replays them
    // again.
    for (auto& [txn, product] : unconsumed)
        queue_.post([this, d = PurchaseDone{product, txn}] {
            if (listener_.purchased) listener_.purchased(d);
        });
}

std::string ScriptedPurchases::price_text(std::string_view product_id) const {
    if (!initialized_ || !products_.count(product_id)) return {};
    auto it = prices.find(std::string(product_id));
    return it == prices.end() ? std::string() : it->second;
}

void ScriptedPurchases::purchase(std::string_view product_id) {
    std::string id(product_id);
    requests.push_back(id);
    // Refusals are posted as well: the listener is never called from inside purchase().
    auto fail = [this](std::string pid, std::string why) {
        queue_.post([this, f = PurchaseFailure{std::move(pid), std::move(why)}] {
            if (listener_.failed) listener_.failed(f);
        });
    };
    if (!initialized_ || !products_.count(id)) return fail(id, "unknown product");
    if (running_) return fail(id, "another purchase is running");
    running_ = true;
    bool ok = next_approve;
    // The number is used up even when the purchase is then declined: after a declined "scripted-1"
    // the next one is "scripted-2".
    std::string txn = "scripted-" + std::to_string(next_txn_++);
    queue_.post([this, id, txn, ok] {
        running_ = false;
        if (!ok) {
            if (listener_.failed) listener_.failed({id, "scripted failure"});
            return;
        }
        // Recorded before the listener hears of it, so a consume() made inside the callback finds
        // the transaction to erase.
        unconsumed[txn] = id;
        if (listener_.purchased) listener_.purchased({id, txn});
    });
}

void ScriptedGameServices::sign_in(std::function<void(bool ok)> done) {
    // signed_in_ changes only when the callback runs; a slot opened between this call and the pump
    // still answers NotSignedIn.
    queue_.post([this, ok = next_sign_in, done = std::move(done)] {
        signed_in_ = ok;
        if (done) done(ok);
    });
}

void ScriptedGameServices::report_achievement(std::string_view id, double percent) {
    if (!signed_in_) return;
    double& have = achievements[std::string(id)];
    // Progress never falls and stops at 100: reports of 40, 30 and 150 leave 40, 40 and 100.
    if (percent > have) have = percent > 100 ? 100 : percent;
}

void ScriptedGameServices::report_score(std::string_view leaderboard_id, int64_t score) {
    if (signed_in_) scores[std::string(leaderboard_id)].push_back(score);
}

void ScriptedGameServices::open_slot(std::string_view name, std::function<void(SlotStatus)> done) {
    SlotStatus s = !signed_in_ ? SlotStatus::NotSignedIn : !valid_slot_name(name) ? SlotStatus::Failed : slot_failure;
    // Set at the call, so a read or commit can follow without waiting for a pump. A failed open
    // also closes a slot opened earlier.
    open_ = s == SlotStatus::Ok;
    queue_.post([s, done = std::move(done)] {
        if (done) done(s);
    });
}

void ScriptedGameServices::read_slot(std::function<void(SlotStatus, const SavedGame&)> done) {
    SlotStatus s = !signed_in_ ? SlotStatus::NotSignedIn
                   : !open_    ? SlotStatus::NotOpen
                   : slot_failure != SlotStatus::Ok ? slot_failure
                   : slot      ? SlotStatus::Ok
                               : SlotStatus::Empty;
    // The copy is taken now, so a commit made before the pump does not change what this read hands
    // over.
    auto copy = std::make_shared<SavedGame>(s == SlotStatus::Ok ? *slot : SavedGame{});
    queue_.post([s, copy, done = std::move(done)] {
        if (done) done(s, *copy);
    });
}

void ScriptedGameServices::commit_slot(const SavedGame& game, std::function<void(SlotStatus)> done) {
    SlotStatus s = !signed_in_ ? SlotStatus::NotSignedIn : !open_ ? SlotStatus::NotOpen : slot_failure;
    if (s == SlotStatus::Ok) {
        // The slot is written at once; only the answer waits for the pump.
        slot = game;
        ++commits;
    }
    queue_.post([s, done = std::move(done)] {
        if (done) done(s);
    });
}

void ScriptedPushInbox::set_listener(PushListener listener) {
    listener_ = std::move(listener);
    // Clearing the listener keeps the waiting messages. A new one gets them through deliver(), so
    // from the queue and not inside this call.
    if (!listener_) return;
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& m : waiting) deliver(std::move(m));
}

void ScriptedPushInbox::deliver(PushMessage message) {
    // The listener is looked up when the callback runs, so one set after deliver() but before the
    // pump still gets the message.
    queue_.post([this, m = std::move(message)]() mutable {
        // A scripted message has no file: one not kept is not handed over again.
        if (listener_) (void)listener_(m);
        else waiting_.push_back(std::move(m));
    });
}

ScriptedServices::ScriptedServices(CallbackQueue& queue, std::vector<std::string> hosts)
    : ads(queue), purchases(queue), services(queue), inbox(queue), links(std::move(hosts)), share(clipboard) {}

// queue_ belongs to the base class and therefore exists before the services that take a reference
// to it.
ScriptedPlatform::ScriptedPlatform(std::vector<std::string> hosts) : scripted(queue_, std::move(hosts)) {
    ads_ = &scripted.ads;
    purchases_ = &scripted.purchases;
    game_services_ = &scripted.services;
    push_ = &scripted.inbox;
    network_time_ = &scripted.time;
    links_ = &scripted.links;
    share_ = &scripted.share;
    clipboard_ = &scripted.clipboard;
}

std::unique_ptr<ScriptedPlatform> make_scripted_platform(std::vector<std::string> allowed_hosts) {
    return std::make_unique<ScriptedPlatform>(std::move(allowed_hosts));
}

}  // namespace tr
