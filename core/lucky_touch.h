#pragma once
// Lucky touches: a hit of the lumberjack may pop up one of three bonus bubbles around
// the tree's crown (the roll is UImanager::Touch_Event). A bubble offers 1-3 Sam or
// 1-2 dungeon tickets for six seconds: a ring drains and a label counts down; a tap
// collects the prize (tickets join the bought ones), then an interstitial follows
// unless advertisements were removed by purchase. An untouched bubble closes by
// itself and pays nothing.
//
// A scene module: the bubbles are built on the slots of `touchEvent` (the "trees"
// module's EnemyRoot must exist), and the wiring opens a slot when core's
// `lucky_touch_opened` event names it.
#include <string>

#include "engine/core/world.h"

namespace tr {

struct SceneBuild;

class Cs_TouchEvent : public Behaviour {
public:
    enum class EventType : int { none = 0, Sam = 1, Ticket = 2 };
    static constexpr float kOpenSeconds = 6;

    EventType eventType = EventType::none;
    int inItemCount = 0;       // Sam or tickets offered
    int inTime = 0;            // whole seconds left, shown on lbTimer
    bool blOpen = false;
    std::string stFirebaseLog; // analytics prefix of the last collection
    Handle<Label> lbItemCount, lbTimer;
    Handle<Sprite> sprTimer, sprSam, sprTicket;
    Tween* twScale = nullptr;     // pop-in
    Tween* twBtnScale = nullptr;  // pulse while open (on the icon holder)
    Tween* twRotation = nullptr;  // sway while open (on the ring)

    void Open_Panel();   // show the bubble for eventType (the roll sets it, only on a closed slot)
    void Btn_Get();      // a tap on the bubble: collect
    void Close_Panel();
    void SetItem();      // choose the prize count and icon

private:
    Routine count_down();
    Routine drain_ring();
    RoutineId label_routine_ = 0, ring_routine_ = 0;
};

void build_lucky_touches(SceneBuild& b);
void wire_lucky_touches(SceneBuild& b);

}  // namespace tr
