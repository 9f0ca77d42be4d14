#pragma once
// Tweens of position, scale, alpha and rotation, owned by their node. Played forward
// (from -> to) or in reverse, reset to the start, and reporting when they finish.
//
//   play_tween(node, {.kind = TweenKind::Scale, .from = {1,1,1}, .to = {1.2f,1.2f,1}, .seconds = 0.15f});
#include <functional>

#include "engine/core/types.h"

namespace tr {

class Node;

enum class TweenKind : uint8_t { Position, Scale, Alpha, Rotation };
enum class TweenStyle : uint8_t { Once, Loop, PingPong };
enum class Ease : uint8_t { Linear, EaseIn, EaseOut, EaseInOut, BackOut, Spring };

struct TweenOptions {
    TweenKind kind = TweenKind::Position;
    Vec3 from;                 // alpha tweens use from.x / to.x
    Vec3 to;
    float seconds = 0.3f;
    float delay = 0;
    TweenStyle style = TweenStyle::Once;
    Ease ease = Ease::Linear;
    bool ignore_time_scale = false;  // runs on unscaled time (pause menus)
};

class Tween {
public:
    explicit Tween(const TweenOptions& o) : opt(o) {}
    TweenOptions opt;
    std::function<void()> on_finished;

    void play_forward() { play(+1); }
    void play_reverse() { play(-1); }
    // Back to the start value (factor 0), stopped.
    void reset_to_beginning();
    void set_enabled(bool on);
    bool enabled() const { return enabled_; }
    float factor() const { return factor_; }
    int direction() const { return direction_; }
    void sample(float factor);  // apply the value at factor 0..1 to the node
    // Advances by dt seconds; returns true when a Once tween just finished.
    bool advance(float dt);
    Node* node() const { return node_; }

private:
    friend class Node;
    void play(int dir);
    Node* node_ = nullptr;
    float factor_ = 0;
    float delay_left_ = 0;
    int direction_ = 1;
    bool enabled_ = false;
};

// Adds a tween to the node and plays it forward at once (unless `play` is false).
Tween* play_tween(Node* node, const TweenOptions& options, bool play = true);
// First tween of that kind on the node, or nullptr.
Tween* find_tween(const Node* node, TweenKind kind);

}  // namespace tr
