#pragma once
// The warning toast: one localised message that slides in, stays about a second and
// fades out. A repeated warning while it shows restarts the slide and extends the
// display by another second. One toast per scene; at start it registers itself with
// the game scene's controller, so the toast's node stays active (made invisible by its
// alpha tween's start value) for it to start.
#include "engine/core/world.h"

namespace tr {

class Cs_Warning : public Behaviour {
public:
    // Message numbers 0..9 and their localisation keys.
    static constexpr int kMessageCount = 10;
    static const char* message_key(int number);  // nullptr outside 0..9

    Handle<Label> lbMessage;
    Tween* twAlpha = nullptr;  // fade; defaults to the alpha tween of this node
    Tween* twPos = nullptr;    // slide; defaults to the position tween of this node
    bool blIng = false;        // showing
    float flShowTime = 0;      // seconds shown since the last call
    bool blOnce = false;       // the hide routine runs

    void Call_Warning(int number);

    void awake() override;
    void start() override;

private:
    Routine hide_routine();
};

}  // namespace tr
