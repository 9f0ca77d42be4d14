/*
 * Runs the game frame by frame and changes scenes between frames. A load request just stores an
 * index in pending_, which the next begin_frame() consumes before it moves the clock; a background
 * load reaches the same index through end_frame(). The two are called in turn with drawing between
 * them, so deferred destroys run both before the picture is drawn and after the end-of-frame
 * routines. Application events go straight to the behaviours, outside these phases.
 */
#include "engine/core/engine.h"

#include <algorithm>

#include "engine/util/log.h"

namespace tr {

Engine::Engine(Context ctx) : world_(ctx) { world_.set_engine(this); }

void Engine::register_scene(std::string name, int build_index, SceneBuilder build) {
    scenes_.push_back({std::move(name), build_index, std::move(build)});
}

// When two scenes share a name, the one registered first is found.
const Engine::SceneDef* Engine::find_scene(std::string_view name) const {
    for (auto& s : scenes_)
        if (s.name == name) return &s;
    return nullptr;
}

const Engine::SceneDef* Engine::find_scene(int index) const {
    for (auto& s : scenes_)
        if (s.index == index) return &s;
    return nullptr;
}

bool Engine::has_scene(std::string_view name) const { return find_scene(name) != nullptr; }

bool Engine::load_scene(std::string_view name) {
    const SceneDef* d = find_scene(name);
    if (!d) {
        log_error("no scene named \"" + std::string(name) + "\"");
        return false;
    }
    // An index stays good if scenes_ grows, where a pointer would not. A later request overwrites
    // this one, while a failed lookup leaves it standing.
    pending_ = int(d - scenes_.data());
    return true;
}

bool Engine::load_scene(int build_index) {
    const SceneDef* d = find_scene(build_index);
    if (!d) {
        log_error("no scene with build index " + std::to_string(build_index));
        return false;
    }
    pending_ = int(d - scenes_.data());
    return true;
}

std::shared_ptr<AsyncLoad> Engine::load_scene_async(int build_index) {
    const SceneDef* d = find_scene(build_index);
    if (!d) {
        log_error("no scene with build index " + std::to_string(build_index));
        return nullptr;
    }
    async_ = std::make_shared<AsyncLoad>();
    async_scene_ = int(d - scenes_.data());
    return async_;
}

void Engine::switch_now(const SceneDef& def) {
    // Fingers of the old scene are dropped first, so none reaches the new one. The fresh root and
    // identity must be in place before build() runs, since it fills the world.
    world_.input().clear();
    world_.replace_scene_root();
    world_.set_scene_identity(def.name, def.index);
    log_info("scene \"" + def.name + "\" loaded");
    def.build(world_);
    if (on_scene_switched) on_scene_switched();
}

void Engine::begin_frame(float real_dt) {
    // Scene switch, requested during the previous frame.
    if (pending_ >= 0) {
        int p = pending_;
        // Reset before the switch, so a load requested by the scene builder itself survives and
        // takes effect next frame.
        pending_ = -1;
        switch_now(scenes_[size_t(p)]);
    }

    Time& t = world_.time();
    t.unscaled_delta = real_dt;
    t.delta = real_dt * t.time_scale;
    // The first frame seeds the average; later ones move it a fifth of the way. From 0.020 with a
    // delta of 0.030 it becomes 0.016 + 0.006 = 0.022.
    t.smooth_delta = t.frame == 0 ? t.delta : t.smooth_delta * 0.8f + t.delta * 0.2f;
    t.time += double(t.delta);
    t.unscaled_time += double(real_dt);
    ++t.frame;

    world_.input().begin_frame();
    ui_.process(world_);
    world_.run_starts();
    world_.run_updates();
    // Trigger contacts of what the updates moved; none start while the clock stands still.
    if (t.time_scale != 0) world_.triggers().step();
    // Routines resume after the updates: what a routine sets (the automatic swing's
    // hit pose) is what the next frame's update finds, and it is drawn in between.
    world_.run_routines(WaitKind::None);
    world_.run_tweens();
    // Takes the real delta, so lists keep scrolling while time_scale is 0.
    step_scroll_views(real_dt);
    world_.destroy_now_pending();
}

void Engine::end_frame() {
    world_.run_routines(WaitKind::EndOfFrame);
    world_.destroy_now_pending();

    // Background load: "loading" takes a few frames, then waits at 0.9 for activation.
    if (async_ && !async_->is_done) {
        if (async_->progress < 0.9f) {
            async_->progress = std::min(0.9f, async_->progress + 0.15f);
        } else if (async_->allow_scene_activation) {
            async_->progress = 1;
            async_->is_done = true;
            // The switch itself waits for the next begin_frame(), so is_done turns true shortly
            // before the new scene exists. The caller's shared pointer still sees the final values
            // after the reset.
            pending_ = async_scene_;
            async_.reset();
        }
    }
}

void Engine::step_scroll_views(float dt) {
    for (size_t i = 0; i < world_.scroll_views().size(); ++i) {
        Node* n = world_.scroll_views()[i].resolve();
        if (n && n->active() && !n->destroying()) static_cast<ScrollView*>(n)->step(dt);
    }
}

void Engine::app_pause() {
    if (paused_) return;
    paused_ = true;
    world_.input().clear();
    world_.for_each_behaviour([](Behaviour& b) {
        if (b.node().active()) b.on_application_pause(true);
    });
}

void Engine::app_focus() {
    if (!paused_) return;
    paused_ = false;
    world_.for_each_behaviour([](Behaviour& b) {
        if (b.node().active()) {
            b.on_application_pause(false);
            b.on_application_focus(true);
        }
    });
}

void Engine::app_focus_regained() {
    if (paused_) return;
    world_.for_each_behaviour([](Behaviour& b) {
        if (b.node().active()) b.on_application_focus(true);
    });
}

// Unlike the other events this one also reaches behaviours on inactive nodes.
void Engine::app_quit() {
    world_.for_each_behaviour([](Behaviour& b) { b.on_application_quit(); });
}

}  // namespace tr

