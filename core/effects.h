#pragma once
// The chopping screen's effect pools, assembled: the pool manager with its three
// pools and their templates. Pool names and the anchor each lives at:
//   "PlayerDamage"  anchor 0  the lumberjack's hit numbers (Effect)
//   "HelperDamage"  anchor 1  the bird's strike numbers (HelperDamage), shown at anchor 0
//   "RewardEffect"  anchor 2  reward fly-ins "+N" beside the Sam icon (RewardEffect)
#include <array>
#include <string_view>

#include "core/effect_pool.h"
#include "core/floating_numbers.h"
#include "core/particles.h"

namespace tr {

inline constexpr std::string_view kPlayerDamage = "PlayerDamage";
inline constexpr std::string_view kHelperDamage = "HelperDamage";
inline constexpr std::string_view kRewardEffect = "RewardEffect";

struct EffectPoolCounts {
    int player_damage = 30;  // the Auto run asks for one a frame, each lives 1 s
    int helper_damage = 20;  // up to 15 strikes a second
    int reward = 5;
};

// Makes node "Cs_ObjectPool" under the scene root with the three pools, each with
// its objects made in advance under its anchor, and registers the instance.
Cs_ObjectPool* build_effect_pools(World& world, std::array<Node*, 3> anchors, const EffectPoolCounts& counts = {});

// The templates (PoolTemplate): a label of font 40 with an outline, a 1 s position
// tween and a fading alpha tween, and its number behaviour. The helper's number is a
// holder node with that label inside it, named "DamageText".
Node* make_hit_number(World& world, Node* parent, std::string_view name);
Node* make_helper_number(World& world, Node* parent, std::string_view name);
// "+N" with the "icon/sam" sprite on its left.
Node* make_reward_number(World& world, Node* parent, std::string_view name);

}  // namespace tr
