#pragma once
// The world selector (Cs_Planet): the panel with one button per world, the unlock rule
// for Water (axe level 100) and Fire (130), the red pulse of a locked world's
// requirement label, the switch 0.3 s after a press behind a short loading page, and
// the chosen world kept under "PlanetState". Applying a world's tree, background and
// gauge is UImanager::Set_Planet_Data; this component decides when to call it.
#include <cstdint>

#include "engine/core/world.h"

namespace tr {

enum class E_Planet : int32_t { EARTH = 0, WATER = 1, FIRE = 2 };

// The one key this feature stores, "PlanetState" (0..2), is a key of the game's own
// save with its rule in core/save_rules.cpp.

class Cs_Planet : public Behaviour {
public:
    static constexpr int kWaterAxeLevel = 100, kFireAxeLevel = 130;
    static constexpr float kSwitchDelay = 0.3f, kRefusalSeconds = 0.8f;

    // The scene's selector: the recorded one, else the one found in the scene; null
    // (and logged) when the scene has none.
    static Cs_Planet* Instance(World& world);
    static bool is_open(int world, int32_t weapon_level);  // the unlock rule

    E_Planet PlanetState = E_Planet::EARTH;
    float flLoad_Speed = 3.0f;  // loading-bar lengths per second
    Handle<Node> goLoadingPage;
    Handle<Sprite> SprLoading_Bar;
    Handle<Sprite> SprPlanet_Water, SprPlanet_Fire;
    Handle<Label> LevelInfo_Water, LevelInfo_Fire;  // each carries a scale tween
    Handle<Node> goPnPlanet;

    void Btn_Planet();
    void Btn_Move_Scene_Earth();
    void Btn_Move_Scene_Water();
    void Btn_Move_Scene_Fire();
    void Set_Planet();

    Routine yield();
    Routine Loading();
    Routine Label_Effect(Handle<Label> LabelObject);

    bool loading() const { return loading_; }  // the loading page is filling

    void awake() override;
    void on_destroy() override;
    ~Cs_Planet() override;

private:
    static Cs_Planet* instance_;
    void move_to(E_Planet world, const char* event);
    void log(const char* event);
    bool loading_ = false;
};

}  // namespace tr
