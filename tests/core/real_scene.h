#pragma once
// The real chopping screen built as the game builds it (the scene list of the app),
// on the test services, whose stores a test may fill before the scene loads.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "render/art/art.h"
#include "shell/scenes.h"
#include "tests/support/test_services.h"

namespace tr {

struct RealScene {
    test::TestServices services{{.seed = 3,
                                 .time = LocalDateTime{2026, 12, 22, 10, 0, 0},
                                 .game_data = true,
                                 .resources_dir = TR_SOURCE_DATA_DIR}};
    Localization& loc = services.loc;
    MemoryStore& secure = services.secure;
    MemoryStore& plain = services.plain;
    std::unique_ptr<Engine> engine;

    // `before_load` may fill the stores (a save) before the scene reads them.
    explicit RealScene(int lan_code, const std::function<void(RealScene&)>& before_load = {}) {
        services.resources.set_texture_lookup([](std::string_view path) { return art::is_known(path); });
        services.resources.set_size_lookup(&art::size_lookup);
        loc.set_language(lan_code);
        if (before_load) before_load(*this);
        engine = std::make_unique<Engine>(services.context());
        register_scenes(*engine);
        engine->load_scene("GameScene");
        frames(3);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->step(1.f / 30);
    }
    World& world() { return engine->world(); }
    // Taps the tree `times` times where a player chops it, `gap` frames apart.
    void tap_tree(int times, int gap = 1) {
        Input& in = world().input();
        for (int i = 0; i < times; ++i) {
            in.finger_down(1, 110, 0);
            frames(1);
            in.finger_up(1, 110, 0);
            frames(gap);
        }
    }
};

}  // namespace tr
