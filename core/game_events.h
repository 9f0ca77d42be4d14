#pragma once
// The moments of the game that features hear of each other through: one multi-listener
// signal per moment (core/signal.h). Features connect in their scene module's wiring
// and keep the connections for as long as their nodes live; the controllers emit.
// A feature that is not in the running build simply has no listener.
#include <cstdint>
#include <string_view>

#include "core/signal.h"

namespace tr {

// The three consumable boosts.
enum class BoostKind : int { BBong = 0, Auto = 1, Helper = 2 };
// What a completed rewarded video pays for, by the ad controller's kinds. The owner of
// a kind hears `ad_watched` with it; the values are those the analytics and the
// controller's button table use.
enum class AdReward : int32_t {
    none = 0, free_reward = 1, skill_reward = 2, helperup_reward = 3, sawup_reward = 4, enemy_reward = 5,
    ax_reward = 6, Dungeon_reward0 = 7, Dungeon_reward1 = 8, Dungeon_reward2 = 9, ax_Upgrade = 10,
    roll_roulette = 11, roulette_reward = 12, scratch_reward = 13, scratch_ad = 14, toi_reward = 15,
    toi_enter_ad = 16, inv_first_reward = 17, inv_get_item = 18,
};
// The stats whose levels feed the game-services achievements.
enum class AchievementStat : int { Critical = 0, Muscle = 1, Helper = 2, Weapon = 3 };

struct GameEvents {
    // --- the game scene's life ------------------------------------------------------------
    Signal<std::string_view> scene_entered{"scene_entered"};  // scene name, once its controller started
    Signal<> save_loaded{"save_loaded"};        // the controller read the save (store tiles refresh)
    Signal<> load_rules_applied{"load_rules_applied"};  // one-time covers and corrections of the load
    Signal<> first_frame{"first_frame"};        // the work before play is done (side-mode payouts, badges)
    Signal<> pop_outs_close{"pop_outs_close"};  // a panel opens or the interface hides: pop-out lists close
    Signal<bool> banner_wanted{"banner_wanted"};  // a panel with a banner opened (true) or closed (false)
    Signal<> side_menu_close{"side_menu_close"};  // the right-hand slide-out menu folds (a world switch ended)

    // --- progress ---------------------------------------------------------------------------
    Signal<int, int> tree_level_up{"tree_level_up"};  // world, new level
    Signal<int32_t> sam_changed{"sam_changed"};       // new balance
    Signal<int32_t> sam_moved{"sam_moved"};           // Sam earned (> 0) or spent (< 0) through the wallet
    Signal<> tree_tapped{"tree_tapped"};              // a tap swung the lumberjack's axe at the tree
    Signal<bool, int32_t> hit_landed{"hit_landed"};   // one hit on the tree: critical, wood points
    Signal<int64_t> dungeon_paid{"dungeon_paid"};     // a dungeon run's points were paid
    Signal<int> cards_drawn{"cards_drawn"};           // cards of a box joined the collection
    Signal<int32_t> axe_level_up{"axe_level_up"};     // new axe level
    Signal<> achievement_progress{"achievement_progress"};  // a counter the in-game goals watch moved
    Signal<> dungeon_state_changed{"dungeon_state_changed"};  // what the dungeon badge depends on moved
    Signal<int> dungeon_entered{"dungeon_entered"};            // a run starts (difficulty 1..3): daily missions count it

    // --- game-services reports (only emitted while play services are usable) ----------------
    Signal<float> sam_achievement{"sam_achievement"};        // progress of the Sam ladder
    Signal<int> tree_achievement{"tree_achievement"};        // Earth tree level reached
    Signal<AchievementStat, int> stat_achievement{"stat_achievement"};  // stat, level reached
    Signal<bool> play_services_changed{"play_services_changed"};  // signed in (true) or out
    // The player asked for the services' achievements (false) or leaderboard (true) screen.
    Signal<bool> services_screen_wanted{"services_screen_wanted"};

    // --- boosts and timed upgrades ------------------------------------------------------------
    Signal<BoostKind, int> boost_started{"boost_started"};  // kind, option type 1..3
    Signal<> saw_run_due{"saw_run_due"};    // a saw run ended with automatic restart on
    Signal<> bill_run_due{"bill_run_due"};  // a bill run ended with automatic restart on

    // --- offers and rewards ---------------------------------------------------------------
    Signal<> sam_offers_wanted{"sam_offers_wanted"};          // the "+" on the Sam plate
    Signal<int> shop_page_wanted{"shop_page_wanted"};         // open the shop on a page (0 Sam, 3 protection tickets)
    Signal<> sam_shortage_wanted{"sam_shortage_wanted"};      // a Sam price was short: the enhancement's shortage panel
    Signal<> event_package_wanted{"event_package_wanted"};    // the event-package offer after wearing
    Signal<int, int> lucky_touch_opened{"lucky_touch_opened"};  // slot 0..2, kind (UImanager::kLucky*)
    Signal<int> ad_watched{"ad_watched"};                      // int(AdReward) of a completed video
    Signal<std::string_view, int> ad_requested{"ad_requested"};  // a rewarded button by name, card position or -1
    Signal<std::string_view> interstitial_wanted{"interstitial_wanted"};  // a full-screen ad after the named moment
    Signal<std::string_view> purchase_delivered{"purchase_delivered"};  // product id
    Signal<std::string_view> purchase_wanted{"purchase_wanted"};  // a feature's buy button: start buying this product id
    Signal<> day_changed{"day_changed"};                       // the network day check saw a new day
    Signal<> pack30_residual_due{"pack30_residual_due"};       // the thirty-day package counted a day: show the days left
};

}  // namespace tr
