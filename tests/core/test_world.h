#pragma once
// A game world for tests: an engine with the services of test_services.h (in-memory
// encrypting and plain store, seeded random, fixed clock, recording analytics, a small
// localisation table, silent audio, settings with the version, the scripted platform,
// pumped before every frame); and the real chopping screen built by the scene's own
// modules (plus the nodes of features still to come), with the controller attached
// and the lumberjack left unattached unless add_player() is called.
//
//   TestWorld t;                        // services, no screen yet
//   t.secure.set_string("Point", "10"); // seed the store before the load
//   UImanager& ui = t.start_game();     // the screen, creation (load) and the first frame
//   t.frames(30);                       // one second at 30 frames per second
#include <functional>
#include <string>
#include <string_view>

#include "core/game_session.h"
#include "core/ui_manager.h"
#include "engine/core/audio.h"
#include "engine/core/engine.h"
#include "engine/prefs/memory_store.h"
#include "engine/util/analytics.h"
#include "engine/util/clock.h"
#include "engine/util/localization.h"
#include "engine/util/random.h"
#include "engine/util/resources.h"
#include "engine/util/settings.h"
#include "tests/support/test_services.h"
#include "ui/panel_role.h"

namespace tr {
class Player;
class Cs_Warning;
}  // namespace tr

namespace tr::test {

inline constexpr float kFrame = 1.f / 30.f;

// Localisation rows every test table holds: key, then the English text (all twelve
// columns carry it).
std::string test_localization_csv();

struct TestWorld {
    TestServices services;
    MemoryStore& secure = services.secure;
    MemoryStore& plain = services.plain;
    Random& random = services.random;
    FixedClock& clock = services.clock;
    RecordingAnalytics& analytics = services.analytics;
    Localization& loc = services.loc;
    SilentAudio& audio = services.audio;
    Settings& settings = services.settings;
    Resources& resources = services.resources;
    ScriptedPlatform& platform = *services.platform;
    Engine engine;
    World& world;
    UImanager* ui = nullptr;

    explicit TestWorld(std::string_view scene = "GameScene");
    ~TestWorld();

    // Creates the controller on the screen (its creation step loads the store) and
    // runs two frames, so the work before play (derived prices, badges) is done.
    // `build_more` adds a fixture's parts of the screen before the controller starts, as
    // the scene's modules do.
    UImanager& start_game(const std::function<void(UImanager&)>& build_more = {});
    // Runs frames of kFrame real seconds (scaled by the world's time scale).
    void frames(int n);
    void seconds(float s) { frames(int(s * 30.f + 0.5f)); }
    // The back key goes down and up before the next frame, which then runs.
    void back_key();
    Node* node(std::string_view name) const { return world.find(name); }
    // The lumberjack (body standing on his feet, axe in hand) and the warning toast,
    // for tests that need them; call after start_game().
    Player* add_player();
    Cs_Warning* add_toast();
};

}  // namespace tr::test
