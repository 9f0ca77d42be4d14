#pragma once
// The advertisement service as the game sees it: a banner shown or hidden, an
// interstitial between screens and rewarded videos. Every answer reaches the game
// through the platform's pump on the main thread, never from inside the request.
#include <functional>
#include <string>
#include <string_view>

namespace tr {

// How a rewarded video ends.
enum class AdOutcome {
    Complete,  // watched to the end: rewarded, then completed, then closed
    Close,     // closed early: closed only, no reward
    Fail,      // nothing shown (no fill, no network): failed only
};

struct RewardedCallbacks {
    std::function<void()> rewarded;                  // pay the reward
    std::function<void()> completed;                 // the video played to its end
    std::function<void()> closed;                    // the ad went away (after a reward or not)
    std::function<void(std::string_view)> failed;    // why nothing was shown
};

class Ads {
public:
    virtual ~Ads() = default;
    virtual void show_banner() = 0;
    virtual void hide_banner() = 0;
    virtual bool banner_shown() const = 0;
    // closed(true) once the interstitial was shown and dismissed, closed(false) if none.
    virtual void show_interstitial(std::function<void(bool shown)> closed) = 0;
    // One video at a time: a request while one plays fails at once (through the pump).
    virtual void show_rewarded(RewardedCallbacks callbacks) = 0;
    virtual bool rewarded_playing() const = 0;
};

// Runs the callbacks of one outcome in their order; used by every implementation.
void deliver_ad_outcome(const RewardedCallbacks& cb, AdOutcome outcome, std::string_view fail_reason);

}  // namespace tr
