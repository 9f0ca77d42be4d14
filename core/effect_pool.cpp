/*
 * Lends out named effect nodes and takes them back, so that a shown effect seldom needs a new
 * node. awake fills each pool; SetOn takes the longest idle node through hand_out and PopFromPool,
 * places it and shows it. SetOff rewinds its tweens and gives it back through PushToPool, which
 * finds the pool by the node's name. Idle nodes are held as handles in a ring, and the pool at
 * index i belongs with the anchor at index i.
 */
#include "core/effect_pool.h"

#include <algorithm>
#include <cassert>
#include <charconv>

#include "engine/util/log.h"

namespace tr {

Cs_ObjectPool* Cs_ObjectPool::instance = nullptr;

// --- IdleList ----------------------------------------------------------------------

void IdleList::push_back(NodeHandle h) {
    if (count_ == ring_.size()) {
        // Growing copies the entries oldest first to the front: with 8 slots and head 3, slots
        // 3..7 then 0..2 land in 0..7, and the new entry goes to 8. A ring with no slots yet
        // starts at 8.
        std::vector<NodeHandle> bigger(std::max<size_t>(8, ring_.size() * 2));
        for (size_t i = 0; i < count_; ++i) bigger[i] = ring_[(head_ + i) % ring_.size()];
        ring_.swap(bigger);
        head_ = 0;
    }
    // The write position wraps: head 6 with 3 entries in 8 slots writes to slot 1.
    ring_[(head_ + count_) % ring_.size()] = h;
    ++count_;
}

// The caller must check that the list isn't empty, as PopFromPool does; the assert is gone in
// builds with NDEBUG.
NodeHandle IdleList::pop_front() {
    assert(count_ > 0 && "pop from an empty idle list");
    NodeHandle h = ring_[head_];
    head_ = (head_ + 1) % ring_.size();
    --count_;
    return h;
}

bool IdleList::contains(NodeHandle h) const {
    for (size_t i = 0; i < count_; ++i)
        if (ring_[(head_ + i) % ring_.size()] == h) return true;
    return false;
}

// --- Cs_ObjectPool -----------------------------------------------------------------

namespace {

// Searches depth first, the node itself before its children, and returns the first label found.
Label* label_of(Node* n) {
    if (!n) return nullptr;
    if (n->kind() == NodeKind::Label) return static_cast<Label*>(n);
    for (Node* c : n->children())
        if (Label* l = label_of(c)) return l;
    return nullptr;
}

}  // namespace

Cs_ObjectPool::~Cs_ObjectPool() {
    if (instance == this) instance = nullptr;
}

void Cs_ObjectPool::on_destroy() {
    if (instance == this) instance = nullptr;
}

Node* Cs_ObjectPool::anchor(size_t i) const { return i < tfEffect.size() ? tfEffect[i].resolve() : nullptr; }

void Cs_ObjectPool::awake() {
    instance = this;
    for (ObjcectPool& pool : lstObjectPool) {
        Node* home = home_of(pool);
        for (int i = 0; i < pool.inPoolCount; ++i)
            if (Node* n = make_object(pool, home)) pool.lstPool.push_back(n->handle());
    }
}

// The index comes from the address, so the argument must be an element of lstObjectPool itself,
// never a copy. Without a living anchor the pool's own node is the home.
Node* Cs_ObjectPool::home_of(const ObjcectPool& pool) {
    size_t i = size_t(&pool - lstObjectPool.data());
    Node* a = anchor(i);
    return a ? a : &node();
}

Node* Cs_ObjectPool::make_object(ObjcectPool& pool, Node* parent) {
    if (!pool.Template) {
        Log::once(LogLevel::Error, "pool without template " + pool.stPoolItemName,
                  "effect pool \"" + pool.stPoolItemName + "\" has no template");
        return nullptr;
    }
    Node* n = pool.Template(world(), parent, pool.stPoolItemName);
    if (!n) return nullptr;
    // SetOff looks the pool up by this name, so a node renamed while in use can't find its way
    // back.
    n->set_name(pool.stPoolItemName);
    n->set_active(false);
    return n;
}

// The result points into lstObjectPool; don't keep it across a change to that list.
ObjcectPool* Cs_ObjectPool::GetPoolItem(std::string_view itemName) {
    for (ObjcectPool& p : lstObjectPool)
        if (p.stPoolItemName == itemName) return &p;
    log_warning("No Item!");
    return nullptr;
}

// The parent applies only to a newly grown object; an idle one comes out under the parent it
// already has.
Node* Cs_ObjectPool::PopFromPool(std::string_view itemName, Node* parent) {
    ObjcectPool* pool = GetPoolItem(itemName);
    if (!pool) return nullptr;
    // Idle objects destroyed with their anchor are skipped; an empty pool grows.
    while (!pool->lstPool.empty())
        if (Node* n = pool->lstPool.pop_front().resolve(); n && !n->destroying()) return n;
    // A grown object lives where its pool's objects live unless told otherwise, so
    // its tweens (local coordinates) show it in the same place as the others.
    return make_object(*pool, parent ? parent : home_of(*pool));
}

bool Cs_ObjectPool::PushToPool(std::string_view itemName, Node* item, Node* parent) {
    ObjcectPool* pool = GetPoolItem(itemName);
    if (!pool || !item) return false;
    // Without a parent the item moves under the pool's own node, not back to its anchor.
    item->set_parent(parent ? parent : &node());
    item->set_active(false);
    // Given back twice, an object would later be handed out twice at once.
    if (!pool->lstPool.contains(item->handle())) pool->lstPool.push_back(item->handle());
    return true;
}

Node* Cs_ObjectPool::hand_out(std::string_view st, Node* parent) {
    Node* n = PopFromPool(st, parent);
    if (!n) return nullptr;
    // The previous use may have left another scale or rotation behind.
    n->set_scale(1);
    n->rotation = {};
    return n;
}

Node* Cs_ObjectPool::SetOn(std::string_view st, Node* tf) { return SetOn(st, nullptr, tf); }

Node* Cs_ObjectPool::SetOn(std::string_view st, Node* parent, Node* tf) {
    Node* n = hand_out(st, parent);
    if (!n) return nullptr;
    // Placed before it is activated; with no target it keeps the position it had. The overload
    // with a count uses the world origin instead.
    if (tf) n->set_world_position(tf->world_position());
    n->set_active(true);
    return n;
}

Node* Cs_ObjectPool::SetOn(std::string_view st, Node* parent, int64_t count, Node* tf) {
    Node* n = hand_out(st, parent);
    if (!n) return nullptr;
    n->set_world_position(tf ? tf->world_position() : Vec2{});
    if (Label* l = label_of(n)) {
        // 24 bytes hold the plus sign and the longest int64_t, 20 characters with its minus. 250
        // becomes "+250"; no terminator is needed, as the length is passed along.
        char buf[24] = {'+'};
        auto end = std::to_chars(buf + 1, buf + sizeof buf, count).ptr;
        l->set_text(std::string_view(buf, size_t(end - buf)));
    }
    n->set_active(true);
    return n;
}

void Cs_ObjectPool::SetOff(Node* go, Node* tf) {
    if (!go) return;
    // The tweens sit on the object itself or, for a holder, on its label.
    Node* moving = find_tween(go, TweenKind::Position) || find_tween(go, TweenKind::Alpha) ? go : label_of(go);
    if (moving) {
        // Rewinding here lets the next use begin from the tween's start instead of where this one
        // ended.
        if (Tween* t = find_tween(moving, TweenKind::Position)) t->reset_to_beginning();
        if (Tween* t = find_tween(moving, TweenKind::Alpha)) t->reset_to_beginning();
    }
    // If no pool has this name, PushToPool returns before hiding anything, and the object stays
    // active where it is.
    PushToPool(go->name(), go, tf);
}

}  // namespace tr
