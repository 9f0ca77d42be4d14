/*
 * Runs the non-null build steps before the first wire step, so wiring can look up nodes of modules
 * later in the list.
 */
#include "core/scene_module.h"

#include <string>

namespace tr {

namespace {

struct ModuleListeners : Behaviour {
    Connections connections;
};

}  // namespace

void build_scene(SceneBuild& b, std::span<const SceneModule> modules) {
    for (const SceneModule& m : modules)
        if (m.build) m.build(b);
    for (const SceneModule& m : modules)
        if (m.wire) m.wire(b);
}

// A repeated call with the same name finds the existing node and behaviour, so connections add up.
Connections& module_connections(World& world, std::string_view module) {
    const std::string name = std::string(module) + "_listeners";
    Node* n = world.find(name);
    if (!n) n = world.create(name);
    ModuleListeners* l = n->get<ModuleListeners>();
    if (!l) l = n->add<ModuleListeners>();
    return l->connections;
}

}  // namespace tr
