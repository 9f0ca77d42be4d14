#pragma once
// The phone services the game reaches through Context::platform, in one object:
//
//   ctx.platform->ads().show_rewarded({.rewarded = ..., .closed = ...});
//   ctx.platform->pump(real_dt);   // once a frame, before the game's update: every
//                                  // service callback runs here, on the main thread
//
// make_desktop_platform() builds the desktop services (files in the data folder, the
// overlay presenter, xdg-open); make_scripted_platform() (scripted_platform.h) the
// stand-ins tests steer. The steer_* calls let an automation script decide how the next
// ad, purchase or sign-in ends on either.
#include <memory>
#include <string>

#include "platform/ads.h"
#include "platform/callback_queue.h"
#include "platform/clipboard.h"
#include "platform/game_services.h"
#include "platform/link_opener.h"
#include "platform/network_time.h"
#include "platform/purchases.h"
#include "platform/push_inbox.h"
#include "platform/share.h"

namespace tr {

class Settings;
class OverlayPresenter;

class Platform {
public:
    virtual ~Platform() = default;
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    Ads& ads() { return *ads_; }
    Purchases& purchases() { return *purchases_; }
    GameServices& game_services() { return *game_services_; }
    PushInbox& push() { return *push_; }
    NetworkTime& network_time() { return *network_time_; }
    LinkOpener& links() { return *links_; }
    ShareSheet& share() { return *share_; }
    Clipboard& clipboard() { return *clipboard_; }
    // The player's data folder, where files the player handles by hand go (exports/);
    // empty where there is none (the scripted platform of tests).
    const std::string& data_folder() const { return data_folder_; }

    // Runs every callback that is due; real_seconds is the frame's unscaled time (a
    // paused game still sees its ads end). Never call it from inside a callback.
    void pump(double real_seconds);
    CallbackQueue& queue() { return queue_; }

    // How the next rewarded video, purchase and sign-in end, and a push message as if it
    // arrived (automation scripts and tests).
    virtual void steer_next_ad(AdOutcome outcome) = 0;
    virtual void steer_next_purchase(bool approve) = 0;
    virtual void steer_next_sign_in(bool ok) = 0;
    // The network time follows `clock` from now on (automation scripts); nullptr: the
    // platform's own time source again.
    void steer_network_time(const DeviceClock* clock) {
        if (!own_network_time_) own_network_time_ = network_time_;
        clock_time_.reset();
        if (clock) clock_time_ = std::make_unique<ClockNetworkTime>(*clock);
        network_time_ = clock_time_ ? clock_time_.get() : own_network_time_;
    }
    void steer_push(PushMessage message) { push_->deliver(std::move(message)); }
    // The game's UI draws the ad and purchase overlays from now on (nullptr: the timed
    // stand-in again). Ignored by the scripted platform.
    virtual void set_overlay_presenter(OverlayPresenter* presenter) { (void)presenter; }

protected:
    Platform() = default;
    virtual void before_pump() {}

    CallbackQueue queue_;  // first member: outlives every service of a derived class
    Ads* ads_ = nullptr;
    Purchases* purchases_ = nullptr;
    GameServices* game_services_ = nullptr;
    PushInbox* push_ = nullptr;
    NetworkTime* network_time_ = nullptr;
    LinkOpener* links_ = nullptr;
    ShareSheet* share_ = nullptr;
    Clipboard* clipboard_ = nullptr;
    NetworkTime* own_network_time_ = nullptr;
    std::string data_folder_;
    std::unique_ptr<NetworkTime> clock_time_;
};

struct DesktopPlatformOptions {
    std::string data_dir;                 // the player's data folder
    const Settings* settings = nullptr;   // required
    Clipboard* clipboard = nullptr;       // the system's; nullptr = one in memory
    bool watch_inbox = true;              // a worker reads the push inbox folder
};

// The settings read (all optional): "ads.rewarded_seconds", "ads.interstitial_seconds",
// "purchases.confirm_seconds", "purchases.desktop_accept", "purchases.price_texts",
// "game_services.slot_folder" and "push.inbox_folder" (absolute, or inside the data
// folder; "" = the default), "links.allowed_hosts", "time_server".
std::unique_ptr<Platform> make_desktop_platform(const DesktopPlatformOptions& options);

}  // namespace tr
