#pragma once
// A component attached to a node: the game's controllers and widgets' logic. The
// world calls the lifecycle hooks in a fixed order (see world.h).
#include <cstdint>
#include <memory>
#include <type_traits>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/node.h"
#include "engine/core/routine.h"

namespace tr {

class Trigger2D;

class Behaviour {
public:
    virtual ~Behaviour() = default;

    Node& node() const { return *node_; }
    World& world() const { return node_->world(); }
    Context& ctx() const { return node_->ctx(); }
    // The localised text of `key` in the world's table; empty when there is no table.
    const std::string& text(std::string_view key) const;
    bool enabled() const { return enabled_; }
    void set_enabled(bool on);

    virtual void awake() {}       // when added (the node's creation)
    virtual void on_enable() {}   // became active and enabled
    virtual void start() {}       // before its first update
    virtual void update() {}      // every frame while active and enabled
    virtual void on_disable() {}  // became inactive, disabled, or is being destroyed
    virtual void on_destroy() {}
    virtual void on_application_pause(bool /*paused*/) {}
    virtual void on_application_focus(bool /*focused*/) {}
    virtual void on_application_quit() {}
    // Its node's 2D trigger box started to overlap `other` (engine/core/trigger2d.h).
    virtual void on_trigger_enter_2d(Trigger2D& /*other*/) {}

    // Starts a routine owned by this behaviour's node; it runs at once to its first wait.
    RoutineId start_routine(Routine r);
    void stop_routine(RoutineId id);
    void stop_all_routines();

private:
    friend class Node;
    friend class World;
    static constexpr uint32_t kNoSlot = UINT32_MAX;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool started_ = false;
    bool awake_done_ = false;
    // Whether the class has its own start() / update(): only those are scanned by the
    // frame (a scene holds thousands of behaviours that only react to events).
    bool wants_start_ = true, wants_update_ = true;
    // Places in the world's lists (behaviours, waiting to start, updating); kNoSlot = none.
    uint32_t all_slot_ = kNoSlot, start_slot_ = kNoSlot, update_slot_ = kNoSlot;
};

// True unless B is known to inherit Behaviour's empty hook (an override that cannot be
// named from here counts as one, so it is never skipped).
template <class B>
constexpr bool has_own_start() {
    return !requires { requires std::is_same_v<decltype(&B::start), void (Behaviour::*)()>; };
}
template <class B>
constexpr bool has_own_update() {
    return !requires { requires std::is_same_v<decltype(&B::update), void (Behaviour::*)()>; };
}

template <class B, class... Args>
B* Node::add(Args&&... args) {
    return attach(std::make_unique<B>(std::forward<Args>(args)...));
}

template <class B>
B* Node::attach(std::unique_ptr<B> b) {
    B* raw = b.get();
    raw->wants_start_ = has_own_start<B>();
    raw->wants_update_ = has_own_update<B>();
    attach_behaviour(std::move(b));
    return raw;
}

template <class B>
B* Node::get() const {
    for (auto& b : behaviours_)
        if (auto* p = dynamic_cast<B*>(b.get())) return p;
    return nullptr;
}

// The game's singleton rule: the first instance registers; a later one destroys
// its own node. Returns false when `self` lost and is being destroyed.
template <class T>
bool claim_instance(T*& slot, T* self) {
    if (slot == nullptr || slot == self) {
        slot = self;
        return true;
    }
    self->node().destroy();
    return false;
}

}  // namespace tr
