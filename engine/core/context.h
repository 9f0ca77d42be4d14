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
struct GameSession;  // the game in progress; defined by the game (core/), carried here only
class Platform;  // platform/platform.h: the game's layer, never included here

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
    GameSession* session = nullptr;  // null: the game makes one per world on first use
    Platform* platform = nullptr; // ads, purchases, game services, push, time, links
};

}  // namespace tr
