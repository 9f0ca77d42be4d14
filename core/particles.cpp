/*
 * Flies reusable candy and gift sprites along a random arch and hides them after landing. Showing
 * a hidden sprite draws a new picture and flight, update then moves it, and hiding it makes it
 * free for the next spray. Sprites are therefore made once and never destroyed here.
 */
#include "core/particles.h"

#include <algorithm>
#include <cmath>

#include "engine/util/random.h"

namespace tr {

namespace {
constexpr const char* kCandy[9] = {"candy_01", "candy_02", "candy_03", "candy_04", "candy_05",
                                   "candy_06", "candy_07", "candy_08", "candy_09"};
constexpr const char* kGift[6] = {"gift_01", "gift_02", "gift_03", "gift_04", "gift_05", "gift_06"};
constexpr float kPi = 3.14159265358979f;
}  // namespace

void move_eff::on_enable() {
    Random& r = *ctx().random;
    if (node().kind() == NodeKind::Sprite || node().kind() == NodeKind::Button) {
        auto& s = static_cast<Sprite&>(node());
        // The upper bound is exclusive: 1 to 9 less one covers the nine candies, 1 to 6 less one
        // the six gifts.
        s.set_sprite(EffectType == E_EffectType::CANDY ? kCandy[r.range(1, 10) - 1] : kGift[r.range(1, 7) - 1]);
    }
    node().color = kWhite;
    node().position = {};
    node().rotation = {};
    spin = r.range(-550.f, 550.f);
    speed = r.range(1.2f, 2.f);
    height = r.range(1.f, 5.5f);
    progress = 0;
    // Without this reset a reused particle would keep its old, past hiding time and vanish as soon
    // as it landed.
    hide_at_ = -1;
}

void move_eff::update() {
    const Time& t = world().time();
    if (progress < 1) {
        progress += t.delta * speed;
        node().rotation.z += spin * t.delta;
        // The last step may overshoot 1; the arch still ends on the ground.
        float c = std::min(progress, 1.f);
        // Height 3 leaves width 3.5: the peak is 210 units up at half way and the landing 245 to
        // the right.
        node().position = {(MAX_DIST - height) * kUnit * c, height * kUnit * std::sin(kPi * c), 0};
        return;
    }
    if (hide_at_ < 0) {
        hide_at_ = t.time + double(kHideDelay);
        return;
    }
    if (t.time >= hide_at_) node().set_active(false);
}

Sprite* make_particle(World& world, Node* parent, move_eff::E_EffectType type) {
    const char* name = type == move_eff::E_EffectType::CANDY ? "eff_candy" : "eff_gift";
    Sprite* s = world.create<Sprite>(name, parent);
    s->set_sprite(type == move_eff::E_EffectType::CANDY ? kCandy[0] : kGift[0]);
    s->set_active(false);
    s->add<move_eff>()->EffectType = type;
    s->depth = 5;
    return s;
}

}  // namespace tr
