#pragma once
// The warning toast: one localised message that slides in, stays about a second and
// fades out. A repeated warning while it shows restarts the slide and extends the
// display by another second. One toast per scene, on a node named "Warning" where
// the scene's controller finds it; the node stays active (made invisible by its
// alpha tween's start value).
#include "engine/core/world.h"

namespace tr {

class Cs_Warning : public Behaviour {
public:
    // Message numbers 0..14 and their localisation keys.
    static constexpr int kMessageCount = 15;
    static const char* message_key(int number);  // nullptr outside 0..14

    Handle<Label> lbMessage;
    Tween* twAlpha = nullptr;  // fade; defaults to the alpha tween of this node
    Tween* twPos = nullptr;    // slide; defaults to the position tween of this node
    bool blIng = false;        // showing
    float flShowTime = 0;      // seconds shown since the last call
    bool blOnce = false;       // the hide routine runs

    void Call_Warning(int number);
    // The same toast with any localised message (a locked option says why).
    void Call_Warning_Key(std::string_view key);

    void awake() override;

private:
    Routine hide_routine();
    void show(std::string_view text);
    // The toast slides in where it hides no button of the layer that owns input, the
    // pressed one least of all: above or below the pressed button, else the top, the
    // bottom or the middle of the screen, whichever covers least.
    void place_clear_of_buttons();
};

}  // namespace tr
