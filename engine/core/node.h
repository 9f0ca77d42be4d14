#pragma once
// Scene objects: a tree of named nodes with transform, colour, depth and activity.
// Widgets (widgets.h) are nodes too. Nodes are owned by the World; code that keeps a
// node across frames holds a NodeHandle / Handle<T>, which resolves to nullptr once
// the node is destroyed.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/types.h"

namespace tr {

class World;
class Node;
class Behaviour;
class Tween;
struct Context;

enum class NodeKind : uint8_t {
    Node, Sprite, Label, Button, Panel, Grid, ScrollView, Slider, Toggle, InputField
};
const char* kind_name(NodeKind kind);

struct NodeHandle {
    World* world = nullptr;
    uint32_t index = 0;
    uint32_t generation = 0;
    Node* resolve() const;
    bool operator==(const NodeHandle&) const = default;
};

// A typed handle; T is Node or a widget class.
template <class T>
struct Handle {
    NodeHandle h;
    Handle() = default;
    Handle(T* node);  // NOLINT: implicit from a live node is the point
    T* resolve() const { return static_cast<T*>(h.resolve()); }
    T* operator->() const { return resolve(); }
    explicit operator bool() const { return h.resolve() != nullptr; }
};

class Node {
public:
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    NodeKind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    void set_name(std::string_view name) { name_ = name; }
    World& world() const { return *world_; }
    Context& ctx() const;
    NodeHandle handle() const { return handle_; }

    // --- hierarchy ---------------------------------------------------------------
    Node* parent() const { return parent_; }
    const std::vector<Node*>& children() const { return children_; }
    void set_parent(Node* parent);            // keeps local position
    int sibling_index() const;
    // Child by relative path "a/b/c" (exact names).
    Node* find(std::string_view path) const;
    // First descendant (depth-first, this node excluded) with that exact name.
    Node* find_descendant(std::string_view name) const;
    template <class T> T* find_as(std::string_view path) const;
    std::string path() const;                 // "Root/Panel/Button"

    // --- activity ------------------------------------------------------------------
    bool active_self() const { return active_self_; }
    bool active() const { return active_in_hierarchy_; }  // self and every parent
    void set_active(bool on);

    // --- transform and look (local; canvas units, y up, degrees) --------------------
    Vec3 position;
    Vec3 rotation;
    Vec3 scale{1, 1, 1};
    Color color;
    int depth = 0;  // draw order among siblings of the same panel; panels order subtrees
    float alpha() const { return color.a; }
    void set_alpha(float a) { color.a = a; }
    void set_position(float x, float y, float z = 0) { position = {x, y, z}; }
    void set_scale(float s) { scale = {s, s, s}; }
    // World (canvas) transform through the hierarchy.
    Vec2 world_position() const;
    void set_world_position(Vec2 p);
    void world_matrix(float m[6]) const;  // 2D affine: x' = m0 x + m2 y + m4, y' = m1 x + m3 y + m5
    float world_alpha() const;            // product of alphas up the tree

    // --- behaviours and tweens --------------------------------------------------------
    template <class B, class... Args> B* add(Args&&... args);
    template <class B> B* get() const;
    // Attaches a behaviour made (and configured) by the caller; awake() runs now.
    template <class B> B* attach(std::unique_ptr<B> b);
    const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }
    Tween* add_tween(std::unique_ptr<Tween> tween);
    const std::vector<std::unique_ptr<Tween>>& tweens() const { return tweens_; }

    // --- lifetime ------------------------------------------------------------------------
    void destroy();  // deferred to the end of the frame's update phases
    bool destroying() const { return destroying_; }
    // Survives scene loads (moves the node under the world's persistent root).
    void keep_across_scenes();

protected:
    Node(World& world, NodeKind kind);
    explicit Node(World& world) : Node(world, NodeKind::Node) {}

private:
    friend class World;
    void refresh_active(bool parent_active);
    void attach_behaviour(std::unique_ptr<Behaviour> b);

    World* world_;
    NodeKind kind_;
    std::string name_;
    NodeHandle handle_;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    bool active_self_ = true;
    bool active_in_hierarchy_ = true;
    bool destroying_ = false;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
    std::vector<std::unique_ptr<Tween>> tweens_;
};

template <class T>
Handle<T>::Handle(T* node) {
    if (node) h = node->handle();
}

// Shows or hides the node behind a handle; a node that is gone is skipped, as the game
// treats every missing scene object.
template <class T>
void set_shown(const Handle<T>& h, bool on) {
    if (T* n = h.resolve()) n->set_active(on);
}

template <class T>
T* Node::find_as(std::string_view path) const {
    return dynamic_cast<T*>(find(path));
}

}  // namespace tr
