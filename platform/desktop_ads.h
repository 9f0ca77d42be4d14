#pragma once
// Ads on the desktop: the banner is a flag the game's UI draws, interstitials and
// rewarded videos are shown by an overlay presenter for the settings' seconds. A
// "next outcome" set by an automation script answers the next video at once instead.
#include <optional>

#include "platform/ads.h"

namespace tr {

class CallbackQueue;
class OverlayPresenter;

class DesktopAds final : public Ads {
public:
    struct Options {
        double rewarded_seconds = 5.0;      // how long a rewarded video plays
        double interstitial_seconds = 3.0;
    };
    DesktopAds(CallbackQueue& queue, OverlayPresenter& presenter, Options options);

    void show_banner() override { banner_ = true; }
    void hide_banner() override { banner_ = false; }
    bool banner_shown() const override { return banner_; }
    void show_interstitial(std::function<void(bool shown)> closed) override;
    void show_rewarded(RewardedCallbacks callbacks) override;
    bool rewarded_playing() const override { return playing_; }

    // The game's UI takes over the overlays (nullptr: back to the presenter given first).
    void set_presenter(OverlayPresenter* presenter);
    // The next rewarded video ends this way on the next pump, without an overlay.
    void set_next_outcome(AdOutcome outcome) { next_ = outcome; }

private:
    CallbackQueue& queue_;
    OverlayPresenter& default_presenter_;
    OverlayPresenter* presenter_;
    Options options_;
    bool banner_ = false;
    bool playing_ = false;
    std::optional<AdOutcome> next_;
};

}  // namespace tr
