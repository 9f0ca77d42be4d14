#pragma once
// The running application: services, the engine with the game's scenes, and either
// the window loop or a headless run (optionally driven by an automation script).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tr {

struct AppOptions {
    std::string data_dir;            // the player's data (save, logs, analytics)
    std::string lang;                // --lang code, empty = stored choice or system
    bool fullscreen = false;
    bool windowed = false;
    std::optional<uint64_t> seed;
    bool headless = false;
    std::string script;              // --script FILE (headless)
    std::string first_scene;         // empty = the game's own first scene
    bool debug_console = false;      // --debug-console: the on-screen log (also the setting "debug_console")
    bool pause_on_focus_loss = false;  // --pause-on-focus-loss (or the setting of that name)
};

class GameApp {
public:
    explicit GameApp(AppOptions options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    int run();  // process exit status

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tr
