#pragma once
// The candy and gift particles the special axes spray on every hit: each flies one
// sine arch to the right of the hand, spinning, then hides itself 0.4 s after landing.
// The lumberjack keeps 30 copies of each kind and shows the hidden ones.
#include <cstdint>

#include "engine/core/world.h"

namespace tr {

class move_eff : public Behaviour {
public:
    enum class E_EffectType : uint8_t { CANDY = 0, GIFT = 1 };
    static constexpr float MAX_DIST = 6.5f;   // height share + width share of the arch
    static constexpr float kUnit = 70.f;      // canvas units per share
    static constexpr float kHideDelay = 0.4f; // seconds on the ground before hiding

    E_EffectType EffectType = E_EffectType::CANDY;

    // Drawn each time the particle is shown.
    float spin = 0;    // degrees per second, -550..550
    float speed = 0;   // arch progress per second, 1.2..2
    float height = 0;  // height share, 1..5.5 (the width share is MAX_DIST - height)
    float progress = 0;  // 0..1 along the arch

    void on_enable() override;
    void update() override;

private:
    double hide_at_ = -1;  // game time the particle hides at, once landed
};

// A hidden particle sprite of that kind under `parent`, with its move_eff.
Sprite* make_particle(World& world, Node* parent, move_eff::E_EffectType type);

}  // namespace tr
