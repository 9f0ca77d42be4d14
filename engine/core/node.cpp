/*
 * Implements the node tree: linking, lookup by name, activity, transforms and the attaching of
 * behaviours and tweens. Activity is cached in each node and pushed down by refresh_active() when
 * a flag or parent changes, whereas matrices and alpha are worked out on demand by walking up the
 * parents. Child pointers do not own; destroy() merely marks a node and queues its handle with the
 * world, so it can still be reached until the queue is processed.
 */
#include "engine/core/node.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/behaviour.h"
#include "engine/core/tween.h"
#include "engine/core/world.h"

namespace tr {

const char* kind_name(NodeKind kind) {
    switch (kind) {
        case NodeKind::Node: return "node";
        case NodeKind::Sprite: return "sprite";
        case NodeKind::Label: return "label";
        case NodeKind::Button: return "button";
        case NodeKind::Panel: return "panel";
        case NodeKind::Grid: return "grid";
        case NodeKind::ScrollView: return "scroll_view";
        case NodeKind::Slider: return "slider";
        case NodeKind::Toggle: return "toggle";
        case NodeKind::InputField: return "input_field";
    }
    return "node";
}

// Red lands in the top byte and alpha in the lowest. Channels are clamped and rounded: 0.5 gives
// 127.5, hence 128, so (1, 0.5, 0, 1) becomes 0xFF8000FF.
uint32_t Color::to_rgba8() const {
    auto c = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return (c(r) << 24) | (c(g) << 16) | (c(b) << 8) | c(a);
}

Node* NodeHandle::resolve() const { return world ? world->resolve(index, generation) : nullptr; }

Node::Node(World& world, NodeKind kind) : world_(&world), kind_(kind) {}
// Defined here because the owned behaviours and tweens need their full types to be deleted.
Node::~Node() = default;

Context& Node::ctx() const { return world_->ctx(); }

void Node::set_parent(Node* parent) {
    assert(parent != this && "a node cannot be its own parent");
    if (parent_ == parent) return;
    // A cycle would make the upward walks endless. This check also holds in builds where assert is
    // compiled out, and leaves the tree as it was.
    for (Node* p = parent; p; p = p->parent_)
        if (p == this) {
            assert(false && "reparenting under a descendant");
            return;
        }
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // A node without a parent counts as having an active one. Enable and disable callbacks may run
    // from here.
    refresh_active(parent_ ? parent_->active_in_hierarchy_ : true);
}

int Node::sibling_index() const {
    if (!parent_) return 0;
    auto& c = parent_->children_;
    return int(std::find(c.begin(), c.end(), this) - c.begin());
}

// Takes one name per step: "a/b" looks for a among the children, then b below it. A missing part
// gives nullptr, as does an empty path; among equal names the first child wins.
Node* Node::find(std::string_view path) const {
    const Node* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (Node* c : cur->children_)
            if (c->name_ == part) {
                next = c;
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(cur == this ? nullptr : cur);
}

Node* Node::find_descendant(std::string_view name) const {
    // A child's whole subtree is searched before its next sibling.
    for (Node* c : children_) {
        if (c->name_ == name) return c;
        if (Node* d = c->find_descendant(name)) return d;
    }
    return nullptr;
}

std::string Node::path() const {
    if (!parent_) return name_;
    std::string p = parent_->path();
    p += '/';
    p += name_;
    return p;
}

void Node::set_active(bool on) {
    if (active_self_ == on) return;
    active_self_ = on;
    // Under an inactive parent the flag is just stored: the effective state does not change, so no
    // callback runs until the parent is activated.
    refresh_active(parent_ ? parent_->active_in_hierarchy_ : true);
}

void Node::refresh_active(bool parent_active) {
    bool now = parent_active && active_self_;
    bool changed = now != active_in_hierarchy_;
    // Written before the callbacks, so a behaviour that asks active() in on_enable() gets the new
    // state. Parents are notified before their children.
    active_in_hierarchy_ = now;
    if (changed) {
        for (auto& b : behaviours_) {
            if (!b->enabled_) continue;
            if (now)
                b->on_enable();
            else
                b->on_disable();
        }
    }
    // Children re-evaluate even when this node did not change (a reparent may differ).
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->refresh_active(now);
}

Vec2 Node::world_position() const {
    float m[6];
    world_matrix(m);
    return {m[4], m[5]};
}

void Node::set_world_position(Vec2 p) {
    if (!parent_) {
        position.x = p.x;
        position.y = p.y;
        return;
    }
    float m[6];
    parent_->world_matrix(m);
    // Inverts the parent's 2x2 part. With the parent at (100, 0) and scale 2, a target of (140, 0)
    // gives dx = 40, det = 4 and a local x of 2 * 40 / 4 = 20.
    float det = m[0] * m[3] - m[2] * m[1];
    // A parent squashed to no area cannot be inverted, so the node stays where it is.
    if (std::fabs(det) < 1e-12f) return;
    float dx = p.x - m[4], dy = p.y - m[5];
    position.x = (m[3] * dx - m[2] * dy) / det;
    position.y = (-m[1] * dx + m[0] * dy) / det;
}

namespace {
// Local 2D affine of a node: translate * projected rotation (Euler Z, then X, then Y) * scale.
void local_matrix(const Node& n, float m[6]) {
    constexpr float kDeg = 3.14159265358979f / 180.f;
    float cx = std::cos(n.rotation.x * kDeg), sx = std::sin(n.rotation.x * kDeg);
    float cy = std::cos(n.rotation.y * kDeg), sy = std::sin(n.rotation.y * kDeg);
    float cz = std::cos(n.rotation.z * kDeg), sz = std::sin(n.rotation.z * kDeg);
    // Just the x and y rows of the 3D rotation are kept, without perspective. Turning 60 degrees
    // about Y therefore halves the width, and 90 degrees brings it to about zero.
    float a = cy * cz + sy * sx * sz, b = -cy * sz + sy * sx * cz;
    float c = cx * sz, d = cx * cz;
    m[0] = a * n.scale.x;
    m[1] = c * n.scale.x;
    m[2] = b * n.scale.y;
    m[3] = d * n.scale.y;
    m[4] = n.position.x;
    m[5] = n.position.y;
}
}  // namespace

void Node::world_matrix(float m[6]) const {
    local_matrix(*this, m);
    for (const Node* p = parent_; p; p = p->parent_) {
        float q[6];
        local_matrix(*p, q);
        // The parent's matrix goes on the left, so the child's transform applies first. The result
        // needs its own array because m is read throughout.
        float r[6] = {q[0] * m[0] + q[2] * m[1], q[1] * m[0] + q[3] * m[1],
                      q[0] * m[2] + q[2] * m[3], q[1] * m[2] + q[3] * m[3],
                      q[0] * m[4] + q[2] * m[5] + q[4], q[1] * m[4] + q[3] * m[5] + q[5]};
        std::copy(r, r + 6, m);
    }
}

float Node::world_alpha() const {
    float a = color.a;
    for (const Node* p = parent_; p; p = p->parent_) a *= p->color.a;
    return a;
}

void Node::attach_behaviour(std::unique_ptr<Behaviour> b) {
    Behaviour* raw = b.get();
    // The node is set and ownership taken before awake(), which may already use both. The enable
    // test comes after it because awake() can change those flags.
    raw->node_ = this;
    behaviours_.push_back(std::move(b));
    world_->register_behaviour(raw);
    raw->awake_done_ = true;
    raw->awake();
    if (active_in_hierarchy_ && raw->enabled_ && !destroying_) raw->on_enable();
}

Tween* Node::add_tween(std::unique_ptr<Tween> tween) {
    tween->node_ = this;
    tweens_.push_back(std::move(tween));
    return tweens_.back().get();
}

void Node::destroy() {
    // Repeated calls queue the node once.
    if (destroying_) return;
    destroying_ = true;
    world_->destroy_queue_.push_back(handle_);
}

void Node::keep_across_scenes() {
    // Does nothing without a persistent root. The local position is kept, so the node may shift if
    // its old parent was moved or scaled.
    if (world_->persistent_root_ && parent_ != world_->persistent_root_) set_parent(world_->persistent_root_);
}

}  // namespace tr
