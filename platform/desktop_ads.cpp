/*
 * Shows ads through an overlay presenter and sends each outcome through the callback queue, so the
 * game's callbacks run from the pump and not inside the call that asked for the ad. A rewarded
 * video holds playing_ from the request until its queued answer runs, and a second request in that
 * time is refused; interstitials leave the flag alone.
 */
#include "platform/desktop_ads.h"

#include <memory>

#include "engine/util/log.h"
#include "platform/callback_queue.h"
#include "platform/overlay_presenter.h"

namespace tr {

DesktopAds::DesktopAds(CallbackQueue& queue, OverlayPresenter& presenter, Options options)
    : queue_(queue), default_presenter_(presenter), presenter_(&presenter), options_(options) {}

void DesktopAds::set_presenter(OverlayPresenter* presenter) {
    presenter_ = presenter ? presenter : &default_presenter_;
}

void DesktopAds::show_interstitial(std::function<void(bool shown)> closed) {
    auto cb = std::make_shared<std::function<void(bool)>>(std::move(closed));
    presenter_->present_ad(AdFormat::Interstitial, options_.interstitial_seconds, [this, cb](AdOutcome o) {
        // The presenter may answer from anywhere; the game hears it from the pump.
        queue_.post([cb, o] {
            if (*cb) (*cb)(o != AdOutcome::Fail);
        });
    });
}

void DesktopAds::show_rewarded(RewardedCallbacks callbacks) {
    auto cb = std::make_shared<RewardedCallbacks>(std::move(callbacks));
    if (playing_) {
        log_warning("ads: a rewarded video was asked for while one plays");
        queue_.post([cb] { deliver_ad_outcome(*cb, AdOutcome::Fail, "a video is already playing"); });
        return;
    }
    playing_ = true;
    auto finish = [this, cb](AdOutcome o) {
        queue_.post([this, cb, o] {
            // Cleared in the pump just before the callbacks, so a callback may ask for the next
            // video at once.
            playing_ = false;
            if (o == AdOutcome::Fail) log_warning("ads: the rewarded video failed to show");
            deliver_ad_outcome(*cb, o, "no video available");
        });
    };
    // Reached only past the playing_ check, so a refused request does not use up the scripted
    // outcome.
    if (next_) {
        AdOutcome o = *next_;
        next_.reset();
        finish(o);
        return;
    }
    presenter_->present_ad(AdFormat::Rewarded, options_.rewarded_seconds, finish);
}

}  // namespace tr
