#pragma once
// The bird helper: while the Helper boost runs (UImanager::bBirdHelper) a bird flies
// across the top of the tree and strikes it on its own. Each strike is a hit through
// PointAdd(false) (points and gauge, never a lucky touch), adds the bill bonus to the
// tree gauge while the bill upgrade runs, and shows a "HelperDamage" number. Strikes
// come one interval plus one frame apart: the strike pose ("enemy2") holds for the
// interval, the rest pose ("enemy1") for one frame, then the next strike.
//
// The flight lasts HelperTimeEnd + HelperUp + the helper passive; its gauge is scaled
// to HelperTimeEnd + HelperUp only, so with a passive it is full before the flight
// ends. At the end the flight is bought again by HelperType while auto-use is on.
// Nothing advances while the time scale is 0.
#include "engine/core/world.h"

namespace tr {

class UImanager;

class Helper : public Behaviour {
public:
    Handle<Sprite> BirdHelper;     // "enemy1" at rest, "enemy2" while striking; hidden between flights
    float BirdAniTime = 0;         // seconds since the current strike pose began
    float BirdAniTimeEnd = 0.2f;   // strike interval, from HelperType every frame
    bool AttackAni = false;        // the strike pose shows: no new strike until it ends
    // Seconds the current flight has lasted. Carried over a side-scene visit by the
    // "remnant_helper_time" key; a new game scene starts it at 0 (see awake).
    static inline float BirdAttackTime = 0;

    static float strike_interval(int helper_type);  // 1: 0.2 s, 2: 0.1 s, other: 0.05 s
    static float flight_length(const UImanager& ui);  // HelperTimeEnd + HelperUp + passive
    static float gauge_length(const UImanager& ui);   // HelperTimeEnd + HelperUp

    void StartEventBridHelper();  // one frame of a flight

    void awake() override;
    void start() override;   // hides the bird
    void update() override;  // interval from HelperType; a flight frame while bBirdHelper

private:
    void strike(UImanager& ui);
    void end_flight(UImanager& ui);
    void fly(float dt);  // the look only: the path across the crown and the facing
    float path_phase_ = 0;
};

// Makes the bird ("HelperBird" with the sprite "BirdHelper", hidden) under `parent`
// (the scene root when null) and attaches its Helper behaviour.
Helper* build_bird_helper(World& world, Node* parent = nullptr);

}  // namespace tr
