#pragma once
// The world of one running game: every node, behaviour, tween and routine, the time,
// the input and the services context. One frame (engine.h) walks it in fixed phases.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/context.h"
#include "engine/core/input.h"
#include "engine/core/node.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/core/trigger_contacts.h"
#include "engine/core/tween.h"
#include "engine/core/widgets.h"

namespace tr {

class Engine;

class World {
public:
    explicit World(Context ctx = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Context& ctx() { return ctx_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Input& input() { return input_; }
    // The engine running this world (scene loads); null for a bare world in tests.
    Engine* engine() const { return engine_; }
    void set_engine(Engine* e) { engine_ = e; }

    // --- nodes -----------------------------------------------------------------------
    // Creates a node (or widget) under `parent` (default: the scene root).
    template <class T = Node>
    T* create(std::string_view name, Node* parent = nullptr) {
        T* n = new T(*this);
        adopt(n, name, parent);
        return n;
    }
    Node* scene_root() const { return scene_root_; }
    Node* persistent_root() const { return persistent_root_; }
    Node* resolve(uint32_t index, uint32_t generation) const;
    // Topmost visible node whose path ends with `path_suffix` ("btn_Exit" or
    // "enemy_reward_panel/btn_Exit"); nullptr if none.
    Node* find_visible(std::string_view path_suffix) const;
    Node* find(std::string_view name) const;  // first active-or-not node with that name
    size_t node_count() const { return live_nodes_; }
    // Every scroll view alive, so the frame can step their springs without walking the tree.
    const std::vector<NodeHandle>& scroll_views() const { return scroll_views_; }
    // Every 2D trigger box alive and the pairs that touch (engine/core/trigger2d.h).
    TriggerContacts& triggers() { return triggers_; }
    void destroy_now_pending();               // the deferred-destroy phase (nothing to do: no cost)
    void replace_scene_root();                // scene switch: destroys the old root's tree

    // --- behaviours, routines, tweens (driven by the frame) ----------------------------
    void register_behaviour(Behaviour* b);
    // start() of behaviours that have not started; only those with a start() or an
    // update() of their own wait for it.
    void run_starts();
    // update() of active, enabled behaviours, in creation order; only behaviours with an
    // update() of their own are visited.
    void run_updates();
    size_t behaviour_count() const { return behaviours_.size() - dead_behaviours_; }
    size_t updating_count() const { return updating_.size() - dead_updating_; }  // visited each frame
    void run_routines(WaitKind phase);  // Scaled/Realtime/NextFrame together, or EndOfFrame
    void run_tweens();
    RoutineId start_routine(Node* owner, Behaviour* by, Routine r);
    void stop_routine(RoutineId id);
    void stop_routines_of(const Behaviour* by);
    size_t routine_count() const;
    void tween_started(Tween* t);
    void for_each_behaviour(const std::function<void(Behaviour&)>& fn);

    // --- UI ----------------------------------------------------------------------------
    // The button being clicked during its click handler; nullptr from code or timers.
    Button* current_button() const { return current_button_; }
    void set_current_button(Button* b) { current_button_ = b; }
    // The layer that owns input now: the topmost modal panel shown (the persistent
    // layer over the scene, then by depth and tree order, as drawn), or nullptr when
    // only the screen itself is shown. Walks the active nodes; asked on key presses,
    // new touches and rubbing, not every frame.
    Panel* top_layer() const;
    // Whether n belongs to the layer that owns input (everything does with none open).
    bool in_top_layer(const Node& n) const;

    // --- scenes ------------------------------------------------------------------------
    const std::string& scene_name() const { return scene_name_; }
    int scene_index() const { return scene_index_; }
    void set_scene_identity(std::string_view name, int index);

    // The game asks the application to close (it runs the quit handlers, then exits).
    void request_quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }

    // Listeners told when a node is destroyed (the renderer frees its textures).
    void on_node_destroyed(std::function<void(Node&)> fn) { destroyed_listeners_.push_back(std::move(fn)); }

private:
    friend class Node;
    struct Slot {
        Node* node = nullptr;
        uint32_t generation = 1;
    };
    struct RoutineEntry {
        Routine::Handle h;
        NodeHandle owner;
        const Behaviour* by;
        RoutineId id;
    };
    void adopt(Node* n, std::string_view name, Node* parent);
    void free_node(Node* n);  // recursive delete of a subtree
    void resume(RoutineEntry& e);
    void forget_behaviour(Behaviour* b);  // its places in the lists go empty
    void compact_behaviours();            // drops the empty places, renumbers the rest

    Context ctx_;
    Time time_;
    Input input_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_slots_;
    size_t live_nodes_ = 0;
    Node* scene_root_ = nullptr;
    Node* persistent_root_ = nullptr;
    std::vector<NodeHandle> destroy_queue_;
    std::vector<Behaviour*> behaviours_;  // creation order; null = removed
    std::vector<Behaviour*> starting_;    // not started yet, with a start() or update(); null = gone
    std::vector<Behaviour*> updating_;    // with an update() of their own, creation order; null = removed
    size_t dead_behaviours_ = 0, dead_starting_ = 0, dead_updating_ = 0;
    bool lists_dirty_ = false;            // a list has empty places to drop
    std::vector<Tween*> running_tweens_;
    std::vector<NodeHandle> scroll_views_;
    TriggerContacts triggers_;
    std::vector<RoutineEntry> routines_;
    RoutineId next_routine_ = 1;
    Button* current_button_ = nullptr;
    std::string scene_name_;
    int scene_index_ = -1;
    std::vector<std::function<void(Node&)>> destroyed_listeners_;
    bool tearing_down_ = false;
    bool quit_requested_ = false;
    Engine* engine_ = nullptr;
};

}  // namespace tr
