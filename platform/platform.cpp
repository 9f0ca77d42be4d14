/*
 * Builds the desktop platform: reads the settings, constructs the services from them and points
 * the base class's interface pointers at those members. The ads, purchases, game services and push
 * inbox share the callback queue that pump() runs, and ads and purchases also share a presenter.
 * The helpers in front turn absent or unusable settings into defaults or empty tables, so a bad
 * value does not stop the start.
 */
#include "platform/platform.h"

#include <filesystem>
#include <map>

#include "engine/util/settings.h"
#include "platform/desktop_ads.h"
#include "platform/desktop_game_services.h"
#include "platform/desktop_purchases.h"
#include "platform/desktop_push_inbox.h"
#include "platform/overlay_presenter.h"
#include "platform/sntp_client.h"

namespace tr {

void Platform::pump(double real_seconds) {
    // The hook comes first: the desktop platform collects from its push inbox here, before this
    // frame's callbacks run.
    before_pump();
    queue_.pump(real_seconds);
}

namespace {

// A folder setting: absolute as given, relative inside the data folder, "" = fallback.
std::string folder_setting(const Settings& s, const char* key, const std::string& data_dir, const char* fallback) {
    std::string v = s.get_string(key);
    if (v.empty()) v = fallback;
    std::filesystem::path p(v);
    // With data folder /d and fallback "inbox", an empty value gives /d/inbox, "mail" gives
    // /d/mail, and /srv/mail stays as it is.
    return p.is_absolute() ? p.string() : (std::filesystem::path(data_dir) / p).string();
}

// A span of seconds from the settings: outside 0..600 (or not a number) is the default.
double seconds_setting(const Settings& s, const char* key, double fallback) {
    double v = s.get_double(key, fallback);
    // NaN fails both comparisons and so ends at the fallback too; 0 and 600 are kept, -1 and 601
    // are not.
    return v >= 0 && v <= 600 ? v : fallback;
}

std::map<std::string, std::string> price_texts(const Settings& s) {
    std::map<std::string, std::string> out;
    const auto& root = s.root();
    // root is const, so indexing must not meet a missing key: contains() has to come before each
    // read. A missing or mistyped level gives an empty map.
    if (!root.contains("purchases") || !root["purchases"].is_object()) return out;
    const auto& p = root["purchases"];
    if (!p.contains("price_texts") || !p["price_texts"].is_object()) return out;
    for (auto& [k, v] : p["price_texts"].items())
        if (v.is_string()) out[k] = v.get<std::string>();
    return out;
}

// "purchases.local_prices": {"English": {"currency": "USD", "by_won": {"3300": "$2.99"}}}
std::map<std::string, DesktopPurchases::LocalPrices, std::less<>> local_prices(const Settings& s) {
    std::map<std::string, DesktopPurchases::LocalPrices, std::less<>> out;
    const auto& root = s.root();
    if (!root.contains("purchases") || !root["purchases"].is_object()) return out;
    const auto& p = root["purchases"];
    if (!p.contains("local_prices") || !p["local_prices"].is_object()) return out;
    for (auto& [language, table] : p["local_prices"].items()) {
        // A language whose value is no object is left out; one with an unusable currency or by_won
        // keeps its entry, with that part at its default.
        if (!table.is_object()) continue;
        DesktopPurchases::LocalPrices prices;
        if (table.contains("currency") && table["currency"].is_string()) prices.currency = table["currency"].get<std::string>();
        if (table.contains("by_won") && table["by_won"].is_object())
            for (auto& [won, text] : table["by_won"].items())
                if (text.is_string()) prices.by_won[won] = text.get<std::string>();
        out[language] = std::move(prices);
    }
    return out;
}

class DesktopPlatform final : public Platform {
public:
    // Members are initialised in the order they are declared at the end of the class, whatever the
    // order here. The settings pointer is dereferenced at once, so it must not be null.
    explicit DesktopPlatform(const DesktopPlatformOptions& o)
        : presenter_(queue_, {.purchase_seconds = seconds_setting(*o.settings, "purchases.confirm_seconds", 1.0),
                              .accept_purchases = o.settings->get_bool("purchases.desktop_accept", true)}),
          ads_impl_(queue_, presenter_,
                    {.rewarded_seconds = seconds_setting(*o.settings, "ads.rewarded_seconds", 5.0),
                     .interstitial_seconds = seconds_setting(*o.settings, "ads.interstitial_seconds", 3.0)}),
          purchases_impl_(queue_, presenter_, price_texts(*o.settings), o.data_dir + "/purchases.json"),
          services_impl_(queue_, folder_setting(*o.settings, "game_services.slot_folder", o.data_dir, "saved_games")),
          push_impl_(queue_, folder_setting(*o.settings, "push.inbox_folder", o.data_dir, "inbox"), o.watch_inbox),
          time_impl_(time_server(*o.settings)),
          links_impl_(o.settings->get_string_list("links.allowed_hosts")),
          share_impl_(o.clipboard ? *o.clipboard : memory_clipboard_) {
        purchases_impl_.set_local_prices(local_prices(*o.settings));
        ads_ = &ads_impl_;
        purchases_ = &purchases_impl_;
        game_services_ = &services_impl_;
        push_ = &push_impl_;
        network_time_ = &time_impl_;
        links_ = &links_impl_;
        share_ = &share_impl_;
        // The same choice as for share_impl_, so clipboard() and sharing work on one object.
        clipboard_ = o.clipboard ? o.clipboard : &memory_clipboard_;
        data_folder_ = o.data_dir;
    }

    void steer_next_ad(AdOutcome outcome) override { ads_impl_.set_next_outcome(outcome); }
    void steer_next_purchase(bool approve) override { purchases_impl_.set_next_outcome(approve); }
    void steer_next_sign_in(bool ok) override { services_impl_.set_next_sign_in(ok); }
    void set_overlay_presenter(OverlayPresenter* presenter) override {
        // Both services must be switched together, or ads and purchases would be drawn by
        // different presenters.
        ads_impl_.set_presenter(presenter);
        purchases_impl_.set_presenter(presenter);
    }

protected:
    void before_pump() override { push_impl_.collect(); }

private:
    static TimeServer time_server(const Settings& s) {
        TimeServer t;
        // A text that does not parse gives the default TimeServer, whose empty host means that
        // none is configured.
        if (!parse_time_server(s.get_string("time_server"), t)) t = {};
        return t;
    }

    // Declaration order matters: the presenter must exist before the ads and purchases that take
    // it, and the memory clipboard before the share service that may refer to it. Destruction runs
    // in reverse, so the users go first.
    MemoryClipboard memory_clipboard_;
    TimedOverlayPresenter presenter_;
    DesktopAds ads_impl_;
    DesktopPurchases purchases_impl_;
    DesktopGameServices services_impl_;
    DesktopPushInbox push_impl_;
    SntpNetworkTime time_impl_;
    DesktopLinkOpener links_impl_;
    ClipboardShare share_impl_;
};

}  // namespace

// The settings are read during construction; a clipboard passed in is kept by pointer and must
// outlive the platform.
std::unique_ptr<Platform> make_desktop_platform(const DesktopPlatformOptions& options) {
    return std::make_unique<DesktopPlatform>(options);
}

}  // namespace tr
