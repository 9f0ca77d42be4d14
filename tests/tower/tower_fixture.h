#pragma once
// The game as the player meets it, for the tower's tests: the real scenes with the
// game's texts, settings and stage table, the scripted phone services and a fixed clock.
// restart() loads the game scene again in the same run (the run record survives);
// new_run() ends the program and starts it again on the same save.
#include <memory>

#include "core/cs_connect.h"
#include "core/ui_manager.h"
#include "engine/core/engine.h"
#include "render/art/art.h"
#include "shell/scenes.h"
#include "tests/support/test_services.h"
#include "tower/cs_toi.h"

namespace tr::test {

struct TowerGame {
    TestServices services{{.time = {2026, 12, 24, 10, 0, 0}, .game_data = true, .resources_dir = TR_SOURCE_DATA_DIR}};
    std::unique_ptr<Engine> engine;

    TowerGame() {
        services.resources.set_texture_lookup([](std::string_view path) { return art::is_known(path); });
        services.resources.set_size_lookup(&art::size_lookup);
        new_run();
    }
    void new_run() {
        engine.reset();
        engine = std::make_unique<Engine>(services.context());
        register_scenes(*engine);
        engine->load_scene("GameScene");
        frames(3);
    }
    void load(const char* scene) {
        engine->load_scene(scene);
        frames(3);
    }
    void restart() { load("GameScene"); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            services.platform->pump(1.0 / 30);
            engine->step(1.f / 30);
        }
    }
    // Seconds of play, with the device clock moving along.
    void seconds(int s) {
        for (int i = 0; i < s; ++i) {
            services.clock.advance_seconds(1);
            frames(30);
        }
    }
    World& world() { return engine->world(); }
    Cs_ToI& toi() { return *Cs_ToI::Instance; }
    UImanager& ui() { return *UImanager::Instance; }
    Cs_Connect& connect() { return *Cs_Connect::instance; }
    Cs_StageInfo& entry(int stage) { return *toi().entry_of(stage); }  // its page's list built for it
    bool shown(const Handle<Node>& h) {
        Node* n = h.resolve();
        return n && n->active_self();
    }
};

}  // namespace tr::test
