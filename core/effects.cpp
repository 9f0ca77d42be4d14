#include "core/effects.h"

namespace tr {

namespace {

// Fully visible for the first half, then fading out by the end of the 1 s move.
constexpr TweenOptions kFade{.kind = TweenKind::Alpha, .from = {1, 0, 0}, .to = {0, 0, 0},
                             .seconds = 0.5f, .delay = 0.5f};

Label* number_label(World& world, Node* parent, std::string_view name, float font_size) {
    Label* l = world.create<Label>(name, parent);
    l->set_font_size(font_size);
    l->set_outline(3);
    l->depth = 20;
    play_tween(l, {.kind = TweenKind::Position, .seconds = PooledNumber::kShowSeconds}, false);
    play_tween(l, kFade, false);
    return l;
}

template <class Number>
Node* with_number(Label* l) {
    l->add<Number>()->DamageText = l;
    return l;
}

}  // namespace

Node* make_hit_number(World& world, Node* parent, std::string_view name) {
    return with_number<Effect>(number_label(world, parent, name, 40));
}

// The strike's number is a holder that the pool places at the anchor it is shown at,
// with the moving label inside it, so its rise is measured from that anchor wherever
// the pool keeps its idle numbers.
Node* make_helper_number(World& world, Node* parent, std::string_view name) {
    Node* holder = world.create(name, parent);
    Label* l = number_label(world, holder, "DamageText", 40);
    holder->add<HelperDamage>()->DamageText = l;
    return holder;
}

Node* make_reward_number(World& world, Node* parent, std::string_view name) {
    Label* l = number_label(world, parent, name, 36);
    l->pivot = {0, 0.5f};  // the text starts right of the icon whatever its length
    l->set_align(TextAlign::Left);
    Sprite* icon = world.create<Sprite>("icon", l);
    icon->set_sprite("icon/sam");
    icon->size = {40, 40};
    icon->position = {-26, 0, 0};
    return with_number<RewardEffect>(l);
}

Cs_ObjectPool* build_effect_pools(World& world, std::array<Node*, 3> anchors, const EffectPoolCounts& counts) {
    Node* n = world.create("Cs_ObjectPool");
    auto pool = std::make_unique<Cs_ObjectPool>();
    for (Node* a : anchors) pool->tfEffect.emplace_back(a);
    pool->lstObjectPool.resize(3);
    pool->lstObjectPool[0] = {std::string(kPlayerDamage), &make_hit_number, counts.player_damage, {}};
    pool->lstObjectPool[1] = {std::string(kHelperDamage), &make_helper_number, counts.helper_damage, {}};
    pool->lstObjectPool[2] = {std::string(kRewardEffect), &make_reward_number, counts.reward, {}};
    return n->attach(std::move(pool));
}

}  // namespace tr
