#pragma once
// Scene modules: each feature contributes one module to a scene — a build step that
// makes its nodes and a wiring step that connects them once every module has built
// (listeners of game events, references to other modules' nodes by name). A scene is
// its list of modules; build_scene runs every build in list order, then every wiring
// in list order, so the order of assembly lives in that one list.
//
//   const SceneModule kModules[] = {{"boosts", build_boosts, wire_boosts}, ...};
//   SceneBuild b{world, controller.get()};
//   build_scene(b, kModules);
//   // then attach the scene's controller
#include <span>
#include <string_view>

#include "core/signal.h"
#include "engine/core/world.h"

namespace tr {

class UImanager;

struct SceneBuild {
    World& world;
    UImanager* ui = nullptr;  // the chopping screen's controller, filled but not attached yet; null elsewhere
};

struct SceneModule {
    std::string_view name;
    void (*build)(SceneBuild&) = nullptr;
    void (*wire)(SceneBuild&) = nullptr;
};

void build_scene(SceneBuild& b, std::span<const SceneModule> modules);

// The connections a module keeps to game events for as long as its scene lives (held
// by a node named after the module, destroyed with the scene).
Connections& module_connections(World& world, std::string_view module);

}  // namespace tr
