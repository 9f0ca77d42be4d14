/*
 * Owns the nodes of a running game and steps their behaviours, coroutines and tweens. Nodes sit in
 * numbered slots, and a handle pairs a slot index with a generation, so a stale handle resolves to
 * null. The behaviour, routine and tween lists are walked by index while game code runs, so a
 * removal there empties a place and a later sweep drops it. A behaviour must pass through
 * run_starts() before run_updates() will call it. A routine runs to its first wait in
 * start_routine(), and run_routines() resumes it once that wait is due.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <cassert>

#include "engine/core/draw_order.h"
#include "engine/util/localization.h"

namespace tr {

World::World(Context ctx) : ctx_(ctx) {
    slots_.push_back({});  // index 0 is never used, so a zero handle never resolves
    // scene_root_ is still null during both create() calls, so adopt() finds no default parent and
    // neither root ends up under the other.
    persistent_root_ = create<Node>("Persistent");
    persistent_root_->set_parent(nullptr);
    scene_root_ = create<Node>("Scene");
    scene_root_->set_parent(nullptr);
}

World::~World() {
    // With this set, free_node() skips on_disable(), on_destroy() and the destroy listeners while
    // the world comes apart.
    tearing_down_ = true;
    free_node(scene_root_);
    free_node(persistent_root_);
    for (auto& r : routines_)
        if (r.h) r.h.destroy();
}

void World::adopt(Node* n, std::string_view name, Node* parent) {
    n->name_ = name;
    uint32_t index;
    if (!free_slots_.empty()) {
        index = free_slots_.back();
        free_slots_.pop_back();
    } else {
        index = uint32_t(slots_.size());
        slots_.push_back({});
    }
    slots_[index].node = n;
    n->handle_ = {this, index, slots_[index].generation};
    ++live_nodes_;
    if (n->kind_ == NodeKind::ScrollView) scroll_views_.push_back(n->handle_);
    Node* p = parent ? parent : scene_root_;
    if (p) {
        n->parent_ = p;
        p->children_.push_back(n);
        n->active_in_hierarchy_ = p->active_in_hierarchy_;
    }
}

// Freeing a node raises its slot's generation. A handle {5, 1} then meets slot 5 at generation 2
// and gives null, even if a new node already sits in slot 5.
Node* World::resolve(uint32_t index, uint32_t generation) const {
    if (index == 0 || index >= slots_.size()) return nullptr;
    const Slot& s = slots_[index];
    return s.generation == generation ? s.node : nullptr;
}

void World::free_node(Node* n) {
    if (!n) return;
    // Children first, so a parent's behaviours still see their children in on_destroy.
    while (!n->children_.empty()) {
        Node* c = n->children_.back();
        // The child erases itself from this node's children_ on its way out, which is what ends
        // the loop.
        free_node(c);
    }
    if (n->parent_) std::erase(n->parent_->children_, n);
    n->parent_ = nullptr;
    for (auto& b : n->behaviours_) {
        // A behaviour that is enabled on an active node gets on_disable() before on_destroy(); one
        // that is already off gets on_destroy() alone.
        if (!tearing_down_ && n->active_in_hierarchy_ && b->enabled_) b->on_disable();
        if (!tearing_down_) b->on_destroy();
        forget_behaviour(b.get());
    }
    if (!n->tweens_.empty()) {
        // The tweens die with the node. Their places go null instead of being erased, because
        // run_tweens() may be partway through the list and erasing would shift its indices.
        for (auto& t : n->tweens_) std::replace(running_tweens_.begin(), running_tweens_.end(), t.get(), (Tween*)nullptr);
        lists_dirty_ = true;
    }
    for (auto& r : routines_)
        if (r.h && r.owner == n->handle_) {
            r.h.destroy();
            r.h = {};
        }
    if (!tearing_down_)
        for (auto& fn : destroyed_listeners_) fn(*n);
    if (current_button_ == n) current_button_ = nullptr;
    if (n->kind_ == NodeKind::ScrollView) std::erase(scroll_views_, n->handle_);
    Slot& s = slots_[n->handle_.index];
    s.node = nullptr;
    ++s.generation;
    free_slots_.push_back(n->handle_.index);
    --live_nodes_;
    delete n;
}

void World::destroy_now_pending() {
    if (destroy_queue_.empty() && !lists_dirty_) return;  // the usual frame: nothing waits
    // Destroying may queue more (on_destroy handlers); loop until quiet.
    while (!destroy_queue_.empty()) {
        std::vector<NodeHandle> batch;
        batch.swap(destroy_queue_);
        // A handle that no longer resolves was freed with an earlier subtree.
        for (NodeHandle h : batch)
            if (Node* n = h.resolve()) free_node(n);
    }
    compact_behaviours();
    std::erase(running_tweens_, nullptr);
    std::erase_if(routines_, [](const RoutineEntry& e) { return !e.h; });
    lists_dirty_ = false;
}

void World::replace_scene_root() {
    free_node(scene_root_);
    // Cleared first because adopt() takes scene_root_ as the default parent; otherwise the new
    // root would be attached to the node just deleted.
    scene_root_ = nullptr;
    scene_root_ = create<Node>("Scene");
    current_button_ = nullptr;
    destroy_queue_.clear();
    compact_behaviours();
    std::erase(running_tweens_, nullptr);
    std::erase_if(routines_, [](const RoutineEntry& e) { return !e.h; });
    lists_dirty_ = false;
}

Node* World::find(std::string_view name) const {
    for (const Slot& s : slots_)
        if (s.node && s.node->name_ == name) return s.node;
    return nullptr;
}

Node* World::find_visible(std::string_view suffix) const {
    static thread_local DrawOrder order;
    Node* best = nullptr;
    for (Node* root : {scene_root_, persistent_root_}) {
        order.collect(root);
        for (const DrawEntry& e : order.entries()) {
            Node* n = e.node;
            if (n->world_alpha() <= 0.001f) continue;
            std::string p = n->path();
            // The suffix must begin at a whole path segment. For "btn_Exit" (8 characters),
            // "menu/btn_Exit" has '/' at index 13 - 8 - 1 = 4 and matches, while
            // "menu/my_btn_Exit" has '_' at index 7 and does not.
            if (p.size() >= suffix.size() && p.compare(p.size() - suffix.size(), suffix.size(), suffix) == 0 &&
                (p.size() == suffix.size() || p[p.size() - suffix.size() - 1] == '/'))
                best = n;  // later in draw order = on top
        }
    }
    return best;
}

namespace {

// The last modal panel of the subtree in drawing order: highest depth, then latest in
// tree order (a later sibling of the same depth is drawn over an earlier one).
void top_modal(Node* n, Panel*& best, uint32_t& order, uint32_t& best_order) {
    for (Node* c : n->children()) {
        if (!c->active_self() || c->destroying()) continue;
        ++order;
        if (c->kind() == NodeKind::Panel && static_cast<Panel*>(c)->modal &&
            (!best || c->depth > best->depth || (c->depth == best->depth && order > best_order))) {
            best = static_cast<Panel*>(c);
            best_order = order;
        }
        top_modal(c, best, order, best_order);
    }
}

}  // namespace

Panel* World::top_layer() const {
    // The persistent tree is asked first and a modal panel there ends the search, so one of depth
    // 1 in it beats one of depth 50 in the scene.
    for (Node* root : {persistent_root_, scene_root_}) {
        if (!root || !root->active()) continue;
        Panel* best = nullptr;
        uint32_t order = 0, best_order = 0;
        top_modal(root, best, order, best_order);
        if (best) return best;
    }
    return nullptr;
}

bool World::in_top_layer(const Node& n) const {
    const Panel* top = top_layer();
    if (!top) return true;
    for (const Node* p = &n; p; p = p->parent())
        if (p == top) return true;
    return false;
}

void World::register_behaviour(Behaviour* b) {
    b->all_slot_ = uint32_t(behaviours_.size());
    behaviours_.push_back(b);
    // A behaviour with only an update() also queues here, because run_updates() skips it until
    // run_starts() has set started_.
    if (b->wants_start_ || b->wants_update_) {
        b->start_slot_ = uint32_t(starting_.size());
        starting_.push_back(b);
    }
    if (b->wants_update_) {
        b->update_slot_ = uint32_t(updating_.size());
        updating_.push_back(b);
    }
}

void World::forget_behaviour(Behaviour* b) {
    if (b->all_slot_ != Behaviour::kNoSlot) {
        behaviours_[b->all_slot_] = nullptr;
        ++dead_behaviours_;
    }
    if (b->start_slot_ != Behaviour::kNoSlot) {
        starting_[b->start_slot_] = nullptr;
        ++dead_starting_;
    }
    if (b->update_slot_ != Behaviour::kNoSlot) {
        updating_[b->update_slot_] = nullptr;
        ++dead_updating_;
    }
    b->all_slot_ = b->start_slot_ = b->update_slot_ = Behaviour::kNoSlot;
    lists_dirty_ = true;
}

// Packs each list in place and keeps its order: [A, null, B, null, C] becomes [A, B, C], and B's
// slot goes from 2 to 1. It must not run while one of these lists is being walked by index, since
// places move and the list shrinks.
void World::compact_behaviours() {
    auto compact = [](std::vector<Behaviour*>& list, size_t& dead, uint32_t Behaviour::*slot) {
        if (dead == 0) return;
        size_t out = 0;
        for (Behaviour* b : list)
            if (b) {
                b->*slot = uint32_t(out);
                list[out++] = b;
            }
        list.resize(out);
        dead = 0;
    };
    compact(behaviours_, dead_behaviours_, &Behaviour::all_slot_);
    compact(starting_, dead_starting_, &Behaviour::start_slot_);
    compact(updating_, dead_updating_, &Behaviour::update_slot_);
}

void World::run_starts() {
    // A start() may create behaviours; those wait in the same list and start in this pass.
    for (size_t i = 0; i < starting_.size(); ++i) {
        Behaviour* b = starting_[i];
        if (!b || !b->enabled_) continue;
        Node& n = b->node();
        if (!n.active() || n.destroying()) continue;
        // The place is emptied before start() runs, so a behaviour freed from inside its own
        // start() no longer refers to this list.
        starting_[i] = nullptr;
        b->start_slot_ = Behaviour::kNoSlot;
        ++dead_starting_;
        lists_dirty_ = true;
        b->started_ = true;
        b->start();
    }
}

void World::run_updates() {
    size_t count = updating_.size();  // behaviours added this frame update next frame
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = updating_[i];
        if (!b || !b->started_ || !b->enabled_) continue;
        Node& n = b->node();
        if (!n.active() || n.destroying()) continue;
        b->update();
    }
}

void World::for_each_behaviour(const std::function<void(Behaviour&)>& fn) {
    size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i)
        if (Behaviour* b = behaviours_[i]) fn(*b);
}

RoutineId World::start_routine(Node* owner, Behaviour* by, Routine r) {
    Routine::Handle h = r.release();
    if (!h) return 0;
    // release() has handed over the coroutine frame, so this early exit must destroy it. Real ids
    // begin at 1, so 0 means nothing was started.
    if (!owner || owner->destroying()) {
        h.destroy();
        return 0;
    }
    h.promise().world = this;
    RoutineId id = next_routine_++;
    routines_.push_back({h, owner->handle(), by, id});
    // Run at once to the first wait, like a direct call.
    RoutineEntry& e = routines_.back();
    resume(e);
    return id;
}

void World::resume(RoutineEntry& e) {
    // e may refer into routines_, and a routine that starts another can make that vector
    // reallocate, so only this copied handle is used after the resume.
    Routine::Handle h = e.h;
    h.promise().wait = WaitKind::None;
    h.resume();
    if (h.done()) {
        // The entry may have moved if the routine started others; find it by id.
        for (auto& r : routines_)
            if (r.h == h) {
                r.h = {};
                break;
            }
        h.destroy();
    }
}

void World::run_routines(WaitKind phase) {
    // Routines started during the pass have already run to their first wait in start_routine();
    // the fixed count leaves them for a later pass.
    size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        if (!routines_[i].h) continue;
        Routine::promise_type& p = routines_[i].h.promise();
        bool due = false;
        if (phase == WaitKind::EndOfFrame) {
            due = p.wait == WaitKind::EndOfFrame;
        } else {
            // A scaled wait of 0.5 seconds begun at time 10.0 has until = 10.5 and is due in the
            // first pass at 10.5 or later. A NextFrame wait begun in frame 7 is due from frame 8,
            // not again within frame 7.
            switch (p.wait) {
                case WaitKind::Scaled: due = time_.time >= p.until; break;
                case WaitKind::Realtime: due = time_.unscaled_time >= p.until; break;
                case WaitKind::NextFrame: due = time_.frame > p.frame; break;
                default: break;
            }
        }
        if (!due) continue;
        Node* owner = routines_[i].owner.resolve();
        // Only the owner's existence is checked here: a routine goes on while its node is inactive
        // or its behaviour is disabled.
        if (!owner || owner->destroying()) continue;
        RoutineEntry copy = routines_[i];
        resume(copy);  // clears the entry itself when the routine finishes
    }
    std::erase_if(routines_, [](const RoutineEntry& e) { return !e.h; });
}

void World::stop_routine(RoutineId id) {
    for (auto& r : routines_)
        if (r.id == id && r.h) {
            r.h.destroy();
            r.h = {};
        }
}

void World::stop_routines_of(const Behaviour* by) {
    for (auto& r : routines_)
        if (r.by == by && r.h) {
            r.h.destroy();
            r.h = {};
        }
}

size_t World::routine_count() const {
    size_t n = 0;
    for (auto& r : routines_) n += r.h ? 1 : 0;
    return n;
}

// A tween listed twice would advance twice per frame.
void World::tween_started(Tween* t) {
    if (std::find(running_tweens_.begin(), running_tweens_.end(), t) == running_tweens_.end())
        running_tweens_.push_back(t);
}

void World::run_tweens() {
    size_t count = running_tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        Tween* t = running_tweens_[i];
        if (!t) continue;
        if (!t->enabled()) {
            running_tweens_[i] = nullptr;
            continue;
        }
        Node* n = t->node();
        if (!n || !n->active()) continue;  // a hidden node's tween waits, as it would
        float dt = t->opt.ignore_time_scale ? time_.unscaled_delta : time_.delta;
        if (t->advance(dt)) {
            // Cleared before on_finished() so that the callback may start the same tween again:
            // tween_started() then finds no entry and appends one past count, which first advances
            // in the next pass.
            running_tweens_[i] = nullptr;
            if (t->on_finished) t->on_finished();
        }
    }
    std::erase(running_tweens_, nullptr);
}

void World::set_scene_identity(std::string_view name, int index) {
    scene_name_ = name;
    scene_index_ = index;
}

// --- Routine awaiters and Behaviour helpers --------------------------------------------

void WaitAwaiter::await_suspend(Routine::Handle h) const noexcept {
    Routine::promise_type& p = h.promise();
    p.wait = kind;
    World* w = p.world;
    // Each timed wait stores its deadline on the same clock that run_routines() compares it with.
    // EndOfFrame needs no data, as its kind alone decides.
    switch (kind) {
        case WaitKind::Scaled: p.until = w->time().time + double(seconds); break;
        case WaitKind::Realtime: p.until = w->time().unscaled_time + double(seconds); break;
        case WaitKind::NextFrame: p.frame = w->time().frame; break;
        default: break;
    }
}

const std::string& Behaviour::text(std::string_view key) const {
    static const std::string empty;
    Localization* loc = node_->ctx().loc;
    return loc ? loc->get(key) : empty;
}

RoutineId Behaviour::start_routine(Routine r) { return world().start_routine(node_, this, std::move(r)); }
void Behaviour::stop_routine(RoutineId id) { world().stop_routine(id); }
void Behaviour::stop_all_routines() { world().stop_routines_of(this); }

void Behaviour::set_enabled(bool on) {
    if (enabled_ == on) return;
    // Stored before the hook runs, so the hook sees the new state. On an inactive node the change
    // is kept but no hook runs.
    enabled_ = on;
    if (!node_->active()) return;
    if (on)
        on_enable();
    else
        on_disable();
}

}  // namespace tr
