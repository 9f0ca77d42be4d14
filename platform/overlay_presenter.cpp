/*
 * Answers ad and purchase screens without drawing anything: a request logs one line and posts its
 * answer to the callback queue with a delay, and deliver_ad_outcome() turns an ad's outcome into
 * the game's callbacks.
 */
#include "platform/overlay_presenter.h"

#include <cstdio>

#include "engine/util/log.h"
#include "platform/callback_queue.h"

namespace tr {

// A finished video calls rewarded, completed and closed in that order, so the reward arrives
// before the game hears that the ad is gone. Close brings no reward, and Fail calls failed without
// closed.
void deliver_ad_outcome(const RewardedCallbacks& cb, AdOutcome outcome, std::string_view fail_reason) {
    switch (outcome) {
    case AdOutcome::Complete:
        if (cb.rewarded) cb.rewarded();
        if (cb.completed) cb.completed();
        if (cb.closed) cb.closed();
        break;
    case AdOutcome::Close:
        if (cb.closed) cb.closed();
        break;
    case AdOutcome::Fail:
        if (cb.failed) cb.failed(fail_reason);
        break;
    }
}

void TimedOverlayPresenter::present_ad(AdFormat format, double seconds, std::function<void(AdOutcome)> done) {
    char line[96];
    std::snprintf(line, sizeof line, "ads: showing %s for %.1f s",
                  format == AdFormat::Rewarded ? "a rewarded video" : "an interstitial", seconds);
    log_info(line);
    queue_.post([done = std::move(done)] { done(AdOutcome::Complete); }, seconds);
}

void TimedOverlayPresenter::present_purchase(const std::string& product_id, const std::string& price_text,
                                             std::function<void(bool)> done) {
    log_info("purchases: confirming " + product_id + " (" + price_text + ")" +
             (options_.accept_purchases ? "" : " - declined by the desktop setting"));
    queue_.post([done = std::move(done), ok = options_.accept_purchases] { done(ok); }, options_.purchase_seconds);
}

}  // namespace tr
