#pragma once
// Test helper: every service a Context points to, made for tests and benchmarks: an
// in-memory encrypting and plain store, a seeded random, a fixed clock, recording
// analytics, a localisation table, silent audio, settings and the scripted platform.
//
//   test::TestServices s({.seed = 7});
//   Engine engine{s.context()};                       // all services
//   Engine other{s.context({.audio = &my_audio})};    // one of them replaced
//   s.platform->scripted.ads.next = AdOutcome::Close; // steer the phone services
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/audio.h"
#include "engine/core/context.h"
#include "engine/prefs/memory_store.h"
#include "engine/util/analytics.h"
#include "engine/util/clock.h"
#include "engine/util/localization.h"
#include "engine/util/random.h"
#include "engine/util/resources.h"
#include "engine/util/settings.h"
#include "platform/scripted_platform.h"

namespace tr::test {

struct TestServicesOptions {
    uint64_t seed = 12345;
    LocalDateTime time{2024, 5, 1, 12, 0, 0};  // the fixed clock's local time (UTC)
    // true: the game's own localisation table and settings from data/; false: an empty
    // table and settings holding only the version.
    bool game_data = false;
    std::string resources_dir;  // "" = no resource files; every texture counts as present
};

struct TestServices {
    explicit TestServices(TestServicesOptions options = {});

    // Every service; a pointer set in `replace` is used instead of the helper's own.
    Context context(const Context& replace = {});

    MemoryStore secure;
    MemoryStore plain;
    Random random;
    FixedClock clock;
    RecordingAnalytics analytics;
    Localization loc;
    SilentAudio audio;
    Settings settings;
    Resources resources;
    std::unique_ptr<ScriptedPlatform> platform;
    bool game_data_loaded = false;  // game_data: the table and the settings both read
};

}  // namespace tr::test
