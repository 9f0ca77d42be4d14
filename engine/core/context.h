#pragma once
// The services a scene's code reaches: one context per running game, so every test
// builds a fresh world. Pointers are never null once the engine is set up (tests
// fill them with in-memory or scripted stand-ins).
namespace tr {

class PrefStore;
class Random;
class DeviceClock;
class Localization;
class Resources;
class Analytics;
class AudioDevice;
class Settings;

struct Context {
    PrefStore* prefs = nullptr;   // the encrypting store: all progress
    PrefStore* plain = nullptr;   // the old unencrypted store (migration only)
    Random* random = nullptr;
    DeviceClock* clock = nullptr;
    Localization* loc = nullptr;
    Resources* resources = nullptr;
    Analytics* analytics = nullptr;
    AudioDevice* audio = nullptr;
    Settings* settings = nullptr;
};

}  // namespace tr
