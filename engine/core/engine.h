#pragma once
// The engine: a world, its scenes, and the frame written once as ordered phases:
//   scene switch -> time -> input (touches, interface clicks) -> starts and per-frame
//   updates -> routines whose wait ended -> tweens and scroll springs -> deferred
//   destroys -> [draw, by the caller] -> end-of-frame routines.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ui_input.h"
#include "engine/core/world.h"

namespace tr {

// A scene loading in the background: progress stops at 0.9 until activation is allowed.
struct AsyncLoad {
    float progress = 0;
    bool allow_scene_activation = false;
    bool is_done = false;
};

class Engine {
public:
    using SceneBuilder = std::function<void(World&)>;

    explicit Engine(Context ctx = {});
    World& world() { return world_; }
    UiInput& ui() { return ui_; }

    // --- scenes ------------------------------------------------------------------------
    void register_scene(std::string name, int build_index, SceneBuilder build);
    // The switch happens at the start of the next frame (never in the middle of one).
    bool load_scene(std::string_view name);
    bool load_scene(int build_index);
    std::shared_ptr<AsyncLoad> load_scene_async(int build_index);
    bool has_scene(std::string_view name) const;
    bool switch_pending() const { return pending_ >= 0; }

    // --- frames ------------------------------------------------------------------------
    void begin_frame(float real_dt);  // scene switch, time, input, updates, routines, tweens, destroys
    void end_frame();                 // end-of-frame routines
    void step(float real_dt) {
        begin_frame(real_dt);
        end_frame();
    }

    // --- application events --------------------------------------------------------------
    void app_pause();      // sent to the background (window minimised or hidden)
    void app_focus();      // back in front: resume, then focus regained
    void app_focus_regained();  // focus back without having been paused (see app_events.h)
    void app_quit();       // quit handlers (the save)
    void request_quit() { world_.request_quit(); }
    bool quit_requested() const { return world_.quit_requested(); }
    bool paused() const { return paused_; }

    // Called after the scene is switched (the renderer drops its per-scene caches).
    std::function<void()> on_scene_switched;

private:
    struct SceneDef {
        std::string name;
        int index;
        SceneBuilder build;
    };
    const SceneDef* find_scene(std::string_view name) const;
    const SceneDef* find_scene(int index) const;
    void switch_now(const SceneDef& def);
    void step_scroll_views(float dt);

    World world_;
    UiInput ui_;
    std::vector<SceneDef> scenes_;
    int pending_ = -1;  // index into scenes_
    std::shared_ptr<AsyncLoad> async_;
    int async_scene_ = -1;
    bool paused_ = false;
};

}  // namespace tr
