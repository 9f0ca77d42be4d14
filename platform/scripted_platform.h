#pragma once
// The platform stand-ins tests steer: every request is answered at the next pump the
// way the test set beforehand, and what the game asked for is recorded.
//
//   auto p = make_scripted_platform();
//   p->scripted.ads.next = AdOutcome::Close;       // the next rewarded video is closed early
//   p->scripted.purchases.next_approve = false;    // the next purchase fails
//   p->steer_push({"push-sender-0001", {{"sam", "100"}}});
//   p->scripted.time.set(UtcTime{...});            // or set(std::nullopt): no time
//   p->pump(0);                              // the answers reach the game
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace tr {

class ScriptedAds final : public Ads {
public:
    explicit ScriptedAds(CallbackQueue& q) : queue_(q) {}
    void show_banner() override { banner = true; }
    void hide_banner() override { banner = false; }
    bool banner_shown() const override { return banner; }
    void show_interstitial(std::function<void(bool shown)> closed) override;
    void show_rewarded(RewardedCallbacks callbacks) override;
    bool rewarded_playing() const override { return playing_; }

    AdOutcome next = AdOutcome::Complete;  // how every following video ends
    bool interstitial_available = true;
    bool banner = false;
    int rewarded_requests = 0, interstitials = 0;

private:
    CallbackQueue& queue_;
    bool playing_ = false;
};

class ScriptedPurchases final : public Purchases {
public:
    explicit ScriptedPurchases(CallbackQueue& q) : queue_(q) {}
    void initialize(const std::vector<std::string>& product_ids, PurchaseListener listener) override;
    bool initialized() const override { return initialized_; }
    std::string price_text(std::string_view product_id) const override;
    void purchase(std::string_view product_id) override;
    // Removes just this entry, and an unknown id changes nothing. A purchase that is never
    // consumed stays in the map for the replay.
    void consume(std::string_view transaction_id) override { unconsumed.erase(std::string(transaction_id)); }
    bool purchase_running() const override { return running_; }

    bool next_approve = true;
    std::map<std::string, std::string> prices;       // product id -> text
    std::map<std::string, std::string> unconsumed;   // transaction -> product (replayed at initialize)
    std::vector<std::string> requests;               // product ids asked for

private:
    CallbackQueue& queue_;
    PurchaseListener listener_;
    std::set<std::string, std::less<>> products_;
    bool initialized_ = false, running_ = false;
    int next_txn_ = 1;
};

class ScriptedGameServices final : public GameServices {
public:
    explicit ScriptedGameServices(CallbackQueue& q) : queue_(q) {}
    void sign_in(std::function<void(bool ok)> done) override;
    // Only the flag drops: the achievements, scores and slot stay as they are, so a test can still
    // inspect them afterwards.
    void sign_out() override { signed_in_ = false; }
    bool signed_in() const override { return signed_in_; }
    void report_achievement(std::string_view id, double percent) override;
    void show_achievements() override { ++shown_achievements; }
    void report_score(std::string_view leaderboard_id, int64_t score) override;
    // Builds an owned string from the view, so the record stays valid after the caller's text is
    // gone; repeats are kept, in call order.
    void show_leaderboard(std::string_view leaderboard_id) override { shown_leaderboards.emplace_back(leaderboard_id); }
    // Uses find because operator[] would insert an entry and cannot be called on a const map. An
    // id never reported reads as 0.0, the same as one reported at zero.
    double achievement_percent(std::string_view id) const override {
        auto it = achievements.find(std::string(id));
        return it == achievements.end() ? 0.0 : it->second;
    }
    std::optional<int64_t> best_score(std::string_view leaderboard_id) const override {
        auto it = scores.find(std::string(leaderboard_id));
        if (it == scores.end() || it->second.empty()) return std::nullopt;
        // Starts from the first score rather than from zero so that negative scores count: {-9,
        // -5} gives -5. The empty check above has to come first, since front() on an empty vector
        // is undefined.
        int64_t best = it->second.front();
        for (int64_t s : it->second) best = std::max(best, s);
        return best;
    }
    void open_slot(std::string_view name, std::function<void(SlotStatus)> done) override;
    void read_slot(std::function<void(SlotStatus, const SavedGame&)> done) override;
    void commit_slot(const SavedGame& game, std::function<void(SlotStatus)> done) override;

    bool next_sign_in = true;                 // every following sign-in
    std::optional<SavedGame> slot;            // what the slot holds (nullopt: empty)
    SlotStatus slot_failure = SlotStatus::Ok; // anything else: open/read/commit answer it
    std::map<std::string, double> achievements;
    std::map<std::string, std::vector<int64_t>> scores;  // every score reported
    int shown_achievements = 0;
    std::vector<std::string> shown_leaderboards;
    int commits = 0;

private:
    CallbackQueue& queue_;
    bool signed_in_ = false;
    bool open_ = false;
};

class ScriptedPushInbox final : public PushInbox {
public:
    explicit ScriptedPushInbox(CallbackQueue& q) : queue_(q) {}
    void set_listener(PushListener listener) override;
    void deliver(PushMessage message) override;

private:
    CallbackQueue& queue_;
    PushListener listener_;
    std::vector<PushMessage> waiting_;
};

class ScriptedNetworkTime final : public NetworkTime {
public:
    std::optional<UtcTime> query() override {
        ++queries;
        if (asking) return std::nullopt;
        return server_.off ? std::nullopt : time_;
    }
    NetworkTimeState state() const override {
        if (asking) return NetworkTimeState::Asking;
        return server_.off || !time_ ? NetworkTimeState::Unavailable : NetworkTimeState::Known;
    }
    void set_server(TimeServer server) override { server_ = std::move(server); }
    const TimeServer& server() const override { return server_; }
    void set(std::optional<UtcTime> t) { time_ = t; }
    void advance(std::chrono::milliseconds d) {
        if (time_) *time_ += d;
    }
    int queries = 0;
    bool asking = false;  // a test plays the servers still being asked (query() gives nothing)

private:
    std::optional<UtcTime> time_;  // starts with no time
    TimeServer server_;
};

// The concrete stand-ins, reached as platform.scripted.ads and so on.
struct ScriptedServices {
    ScriptedServices(CallbackQueue& queue, std::vector<std::string> allowed_hosts);
    ScriptedAds ads;
    ScriptedPurchases purchases;
    ScriptedGameServices services;
    ScriptedPushInbox inbox;
    ScriptedNetworkTime time;
    ScriptedLinkOpener links;
    MemoryClipboard clipboard;
    // Holds a reference to a Clipboard. Members are destroyed in reverse order, so keeping it
    // after clipboard means a reference to that member stays valid for the share's whole life.
    ClipboardShare share;
};

class ScriptedPlatform final : public Platform {
public:
    explicit ScriptedPlatform(std::vector<std::string> allowed_hosts);
    void steer_next_ad(AdOutcome outcome) override { scripted.ads.next = outcome; }
    void steer_next_purchase(bool approve) override { scripted.purchases.next_approve = approve; }
    void steer_next_sign_in(bool ok) override { scripted.services.next_sign_in = ok; }
    // A test asks a time source of its own (a real client against loopback servers);
    // nullptr: the scripted one again.
    void use_network_time(NetworkTime* time) { network_time_ = time ? time : &scripted.time; }

    ScriptedServices scripted;
};

// allowed_hosts: the link allow-list (default: the game's own site).
std::unique_ptr<ScriptedPlatform> make_scripted_platform(
    std::vector<std::string> allowed_hosts = {"timberlinerush.example"});

}  // namespace tr
