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

#include "engine/core/engine.h"

namespace tr {

struct SceneBuild;

// The one-minute cooldowns of the advertisement buttons: seven slots whose start time
// is kept in the save, so a cooldown survives a restart. A small stand-in kept with
// the advertisements until the game's cooldown feature exists.
class AdCooldowns : public Behaviour {
public:
    static AdCooldowns* instance;
    static constexpr int kSlots = 7;
    static constexpr int kSeconds = 60;
    static constexpr std::array<const char*, kSlots> kKeys = {
        "Ad_Shop", "Ad_Skill", "Ad_Saw_UP", "Ad_Bill_UP", "Ad_Dungeon_Lv1", "Ad_Dungeon_Lv2", "Ad_Dungeon_Lv3"};

    std::array<Handle<Node>, kSlots> arr_goDelayCollider;  // blocker over the slot's button
    std::array<Handle<Label>, kSlots> arr_lbTimer;

    ~AdCooldowns() override;
    void awake() override;
    void start() override;  // blockers of the cooldowns still running
    void update() override;

    void BtnClick(int index);      // starts slot index now
    int isDelay(int index) const;  // seconds left, 0 when idle

private:
    std::array<int, kSlots> shown_{};  // last label value per slot
};

class AdManager : public Behaviour {
public:
    enum class ads_type : int32_t {
        none = 0, free_reward = 1, skill_reward = 2, helperup_reward = 3, sawup_reward = 4, enemy_reward = 5,
        ax_reward = 6, Dungeon_reward0 = 7, Dungeon_reward1 = 8, Dungeon_reward2 = 9, ax_Upgrade = 10,
        roll_roulette = 11, roulette_reward = 12, scratch_reward = 13, scratch_ad = 14, toi_reward = 15,
        toi_enter_ad = 16, inv_first_reward = 17, inv_get_item = 18,
    };
    struct ButtonKind {
        const char* button;
        ads_type type;
        const char* event;  // analytics, "" for none
    };
    static const std::array<ButtonKind, 18> kButtons;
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

    // A rewarded button by name; `position` is the scratch card's for "Btn_Scratch_Ad".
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
