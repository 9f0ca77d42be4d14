#pragma once
// The effect pool: named pools of reusable screen objects (floating hit numbers,
// reward fly-ins) so that a hit never creates or destroys a node while the pool has
// idle ones. An object is either idle (hidden, in its pool's list) or out (shown and
// driven by its own behaviour, which gives it back with SetOff after 1 s).
//
// Pool i lives at anchor i: its objects are made under tfEffect[i] and return there.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"

namespace tr {

// Makes one pooled object under `parent`, named `name`, with its behaviour attached
// (the object is shown when made; the pool hides it).
using PoolTemplate = Node* (*)(World& world, Node* parent, std::string_view name);

// The idle objects of one pool, first out first. A ring over a vector that only
// grows, so handing objects out and back never allocates once warm.
class IdleList {
public:
    void push_back(NodeHandle h);
    NodeHandle pop_front();  // requires !empty()
    bool contains(NodeHandle h) const;
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

private:
    std::vector<NodeHandle> ring_;
    size_t head_ = 0, count_ = 0;
};

// One named pool. Every object it makes carries stPoolItemName as its node name.
struct ObjcectPool {
    std::string stPoolItemName;
    PoolTemplate Template = nullptr;
    int inPoolCount = 0;  // objects made in advance, when the pool manager is created
    IdleList lstPool;
};

class Cs_ObjectPool : public Behaviour {
public:
    static Cs_ObjectPool* instance;  // the live pool manager of the scene, or null

    std::vector<ObjcectPool> lstObjectPool;
    std::vector<Handle<Node>> tfEffect;  // anchors; pool i makes its objects under anchor i
    // The floating number shown last (it is drawn over the others, which fade under it)
    // and the draw depth the next one gets.
    Handle<Label> newest_number;
    int next_number_depth = kFirstNumberDepth;
    static constexpr int kFirstNumberDepth = 20;

    Node* anchor(size_t i) const;  // tfEffect[i], or null when absent

    // Takes an object from pool `st`, places it at the world position of `tf` (when
    // given), scale 1, and shows it. Returns it, or null when no pool is named `st`.
    Node* SetOn(std::string_view st, Node* tf);
    // The same; a missing object is made under `parent`.
    Node* SetOn(std::string_view st, Node* parent, Node* tf);
    // The same, placed at tf (or the world origin without it), its label reading "+count".
    Node* SetOn(std::string_view st, Node* parent, int64_t count, Node* tf);
    // Gives `go` back: its position and alpha tweens (or those of its label, for a
    // holder) return to their start, then it joins the pool named like the object,
    // under `tf`.
    void SetOff(Node* go, Node* tf);

    // A missing `parent` means the pool's own anchor (or this manager without one).
    Node* PopFromPool(std::string_view itemName, Node* parent);
    // False (and logged) when no pool has that name. A missing parent means this manager.
    bool PushToPool(std::string_view itemName, Node* item, Node* parent);
    // The first pool with that name; logs "No Item!" and gives null when none has it.
    ObjcectPool* GetPoolItem(std::string_view itemName);

    void awake() override;  // makes inPoolCount objects per pool, hidden
    void on_destroy() override;
    ~Cs_ObjectPool() override;

private:
    Node* make_object(ObjcectPool& pool, Node* parent);
    Node* home_of(const ObjcectPool& pool);
    Node* hand_out(std::string_view st, Node* parent);
};

}  // namespace tr
