#pragma once
// What the desktop window's events mean to the game. On a phone the application is
// paused when it leaves the screen; on the desktop that is the window being
// minimised or hidden, or the machine sleeping, not the keyboard focus moving to
// another window (an idle game keeps earning beside a browser). Focus loss pauses
// too only when the player asks for it (setting "pause_on_focus_loss", command line
// --pause-on-focus-loss).
namespace tr {

class Engine;

struct WindowEvents {
    bool hidden = false;        // minimised, hidden, or the app sent to the background
    bool shown = false;         // restored, shown, or back in the foreground
    bool focus_lost = false;    // another window has the keyboard
    bool focus_gained = false;
    bool slept = false;         // the frame loop stood still for long (the machine slept)
};

// Calls the engine's pause and resume (and focus) in the order a phone would.
void deliver_window_events(Engine& engine, const WindowEvents& events, bool pause_on_focus_loss);

}  // namespace tr
