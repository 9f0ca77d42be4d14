#pragma once
// AdManager: the three kinds of advertisement. A banner shown only with the panels
// whose role carries one; interstitials between screens (never with no-ads); and the
// rewarded videos of 18 buttons, each setting a reward kind that is paid on the frame
// after the service reports the video watched, into the feature that owns it (through
// the ad_watched game event for the features outside the store). The game's sound is
// silenced while a video plays and restored from the saved switches afterwards.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/game_events.h"
#include "engine/core/engine.h"

namespace tr {

struct SceneBuild;

class AdManager : public Behaviour {
public:
    using ads_type = AdReward;
    struct ButtonKind {
        const char* button;
        ads_type type;
        const char* event;  // analytics, "" for none
    };
    static const std::array<ButtonKind, 18> kButtons;
    // Where the home panel's way back to the lobby leads first.
    static constexpr const char* kBackHomeScene = "Inhouse_Scene";
    static AdManager* instance;

    bool BackHome = false, ShowReward = false, CloseReward = false;
    bool blBannerUse = false, blBannerShow = false;
    int isNoAds = 0;
    ads_type tempType = ads_type::none;
    int scratch_button = -1;   // position of the scratch card whose video plays
    Handle<Node> goBanner;     // the banner's stand-in picture
    int inItemLevel = 0;       // level of the item under enhancement (the "Btn_Upgrade_Ad" check)

    ~AdManager() override;
    void awake() override;
    void start() override;
    void update() override;

    // A rewarded button by name; `position` is the scratch card's for "Btn_Scratch_Ad" and the
    // item's level for "Btn_Upgrade_Ad".
    void RewardviewAdshow(std::string_view button, int position = -1);
    void interstitialAdshow(std::string_view button);
    void Admob_Show_Banner();
    void Admob_Hide_Banner();
    void RewardEffect();
    void Change_Sound_State();
    void no_ads_bought();  // banners and interstitials stop at once

    static ads_type type_of(std::string_view button);  // none for a name not in the table

private:
    void silence();
    friend void wire_ads(SceneBuild& b);
    Handle<Node> simple_ui_;  // the simple-interface panel, which also carries the banner
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    float rehide_left_ = 0;  // the banner's re-hide watch, seconds of game time
    bool playing_ = false;
};

void build_ads(SceneBuild& b);
void wire_ads(SceneBuild& b);

}  // namespace tr
