/*
 * Runs node animations as a factor between 0 and 1 that is eased and then blended between two
 * values. Playing or enabling a tween reports it to the world; advance then moves the factor by
 * elapsed time and writes the result to the node through sample. The style decides what happens at
 * the ends: stop, wrap round or turn back.
 */
#include "engine/core/tween.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/world.h"

namespace tr {
namespace {

float ease(Ease e, float t) {
    switch (e) {
        case Ease::Linear: return t;
        case Ease::EaseIn: return t * t;
        case Ease::EaseOut: return 1 - (1 - t) * (1 - t);
        case Ease::EaseInOut: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::BackOut: {
            const float c1 = 1.70158f, c3 = c1 + 1;
            float u = t - 1;
            return 1 + c3 * u * u * u + c1 * u * u;
        }
        case Ease::Spring: return 1 - std::cos(t * 3.14159265f * 2.5f) * std::exp(-5 * t);
    }
    return t;
}

Vec3 lerp(Vec3 a, Vec3 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t}; }

}  // namespace

void Tween::sample(float f) {
    if (!node_) return;
    // Only the input is clamped; the eased weight may leave 0..1, which is how a value overshoots
    // `to`.
    float e = ease(opt.ease, std::clamp(f, 0.f, 1.f));
    switch (opt.kind) {
        case TweenKind::Position: node_->position = lerp(opt.from, opt.to, e); break;
        case TweenKind::Scale: node_->scale = lerp(opt.from, opt.to, e); break;
        case TweenKind::Rotation: node_->rotation = lerp(opt.from, opt.to, e); break;
        case TweenKind::Alpha: node_->color.a = opt.from.x + (opt.to.x - opt.from.x) * e; break;
    }
}

void Tween::play(int dir) {
    direction_ = dir;
    enabled_ = true;
    delay_left_ = opt.delay;
    // Playing from the far end restarts, as a button's press effect expects.
    if (dir > 0 && factor_ >= 1 && opt.style == TweenStyle::Once) factor_ = 0;
    // The mirror case: a Once tween still at 0 and played in reverse starts from `to`.
    if (dir < 0 && factor_ <= 0 && opt.style == TweenStyle::Once) factor_ = 1;
    if (node_) node_->world().tween_started(this);
}

void Tween::reset_to_beginning() {
    // The start depends on the direction: a reversed tween goes back to factor 1.
    factor_ = direction_ > 0 ? 0.f : 1.f;
    delay_left_ = opt.delay;
    sample(factor_);
}

void Tween::set_enabled(bool on) {
    enabled_ = on;
    if (on && node_) node_->world().tween_started(this);
}

bool Tween::advance(float dt) {
    if (delay_left_ > 0) {
        delay_left_ -= dt;
        if (delay_left_ > 0) return false;
        // Time left over from the delay counts as movement: a delay of 0.1 and a dt of 0.25 move
        // the tween by 0.15 s.
        dt = -delay_left_;
    }
    // A duration of zero covers the whole range in one step.
    float step = opt.seconds > 0 ? dt / opt.seconds : 1.f;
    factor_ += step * float(direction_);
    bool finished = false;
    if (opt.style == TweenStyle::Once) {
        if ((direction_ > 0 && factor_ >= 1) || (direction_ < 0 && factor_ <= 0)) {
            factor_ = std::clamp(factor_, 0.f, 1.f);
            enabled_ = false;
            finished = true;
        }
    } else if (opt.style == TweenStyle::Loop) {
        // Wraps both ways: 1.25 becomes 0.25, and -0.25 in reverse becomes 0.75.
        factor_ -= std::floor(factor_);
    } else {  // PingPong
        if (factor_ > 1) {
            // The overshoot is reflected: 1.2 becomes 0.8, now heading back.
            factor_ = 2 - factor_;
            direction_ = -1;
        } else if (factor_ < 0) {
            factor_ = -factor_;
            direction_ = 1;
        }
    }
    sample(factor_);
    return finished;
}

Tween* play_tween(Node* node, const TweenOptions& options, bool play) {
    if (!node) return nullptr;
    Tween* t = node->add_tween(std::make_unique<Tween>(options));
    // Must follow add_tween, as sample does nothing without a node. It shows `from` at once, even
    // while a delay is pending.
    t->sample(0);
    if (play) t->play_forward();
    return t;
}

Tween* find_tween(const Node* node, TweenKind kind) {
    if (!node) return nullptr;
    for (auto& t : node->tweens())
        if (t->opt.kind == kind) return t.get();
    return nullptr;
}

}  // namespace tr
