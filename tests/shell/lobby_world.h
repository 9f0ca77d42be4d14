/*
 * Drives a real engine by hand for the shell tests: construction registers the scenes, load()
 * enters one, and the other methods press controls, advance time and read nodes back by name. They
 * all act on the one world the engine owns, so a scene is loaded before anything is clicked or
 * read. Both back() and click() end with one stepped frame, so a check right after them sees what
 * that frame did.
 */
#pragma once
// The real boot and lobby scenes built as the game builds them, on the test services
// (the game's own texts and settings, the painter's sprite sizes), with a chosen
// desktop locale.
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "render/art/art.h"
#include "shell/scenes.h"
#include "tests/support/test_services.h"

namespace tr::test {

struct LobbyWorld {
    TestServices services{{.seed = 5, .time = LocalDateTime{2026, 12, 22, 10, 0, 0}, .game_data = true,
                           .resources_dir = TR_SOURCE_DATA_DIR}};
    // Declared after services so that it is destroyed first, while the context it was built from
    // still exists.
    std::unique_ptr<Engine> engine;

    explicit LobbyWorld(const char* locale = "en_US.UTF-8") {
        ::setenv("LC_ALL", locale, 1);
        services.resources.set_texture_lookup([](std::string_view path) { return art::is_known(path); });
        services.resources.set_size_lookup(&art::size_lookup);
        engine = std::make_unique<Engine>(services.context());
        register_scenes(*engine);
    }
    ~LobbyWorld() { ::unsetenv("LC_ALL"); }
    World& world() { return engine->world(); }
    void load(const char* scene, int frames_after = 2) {
        engine->load_scene(scene);
        frames(frames_after);
    }
    // The platform is pumped before the engine steps, so what it reports reaches the same frame;
    // 30 frames make one second.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            services.platform->pump(1.0 / 30);
            engine->step(1.f / 30);
        }
    }
    void back() {
        world().input().back_down();
        world().input().back_up();
        frames(1);
    }
    // A failed ASSERT leaves only this method, and the calling test goes on.
    void click(std::string_view name) {
        Node* n = world().find_visible(name);
        ASSERT_NE(n, nullptr) << name;
        ASSERT_EQ(n->kind(), NodeKind::Button) << name;
        auto* b = static_cast<Button*>(n);
        // The button is current only while its handler runs, so a handler can tell which one was
        // pressed.
        world().set_current_button(b);
        if (b->on_click) b->on_click();
        world().set_current_button(nullptr);
        frames(1);
    }
    bool shown(std::string_view name) { return world().find_visible(name) != nullptr; }
    // Finds hidden nodes too, and the name must belong to a Sprite because the cast is unchecked.
    std::string sprite_of(std::string_view name) {
        Node* n = world().find(name);
        return n ? static_cast<Sprite*>(n)->sprite() : std::string();
    }
    // Prefers a visible node over a hidden one of the same name; a missing node and one that is
    // not a label both give an empty string.
    std::string text_of(std::string_view name) {
        Node* n = world().find_visible(name);
        if (!n) n = world().find(name);
        return n && n->kind() == NodeKind::Label ? static_cast<Label*>(n)->text() : std::string();
    }
};

}  // namespace tr::test
