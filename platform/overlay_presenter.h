#pragma once
// What stands for the phone's own ad and purchase screens on the desktop: the game's UI
// implements OverlayPresenter to draw an ad overlay with its countdown and a purchase
// confirmation the player accepts or cancels. Until it does, TimedOverlayPresenter
// answers by itself after a delay of real time, so ads and purchases work now.
#include <functional>
#include <string>

#include "platform/ads.h"

namespace tr {

class CallbackQueue;

enum class AdFormat { Interstitial, Rewarded };

class OverlayPresenter {
public:
    virtual ~OverlayPresenter() = default;
    // Shows an ad for at most `seconds`; calls done exactly once, on the main thread.
    virtual void present_ad(AdFormat format, double seconds, std::function<void(AdOutcome)> done) = 0;
    // Asks the player to confirm buying product_id at price_text; done(true) = accepted.
    virtual void present_purchase(const std::string& product_id, const std::string& price_text,
                                  std::function<void(bool accepted)> done) = 0;
};

class TimedOverlayPresenter final : public OverlayPresenter {
public:
    struct Options {
        double purchase_seconds = 1.0;  // time before the purchase is answered
        bool accept_purchases = true;   // the answer a desktop player gets without a dialog
    };
    TimedOverlayPresenter(CallbackQueue& queue, Options options) : queue_(queue), options_(options) {}
    void present_ad(AdFormat format, double seconds, std::function<void(AdOutcome)> done) override;
    void present_purchase(const std::string& product_id, const std::string& price_text,
                          std::function<void(bool accepted)> done) override;

private:
    CallbackQueue& queue_;
    Options options_;
};

}  // namespace tr
