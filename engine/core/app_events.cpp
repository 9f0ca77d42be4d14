#include "engine/core/app_events.h"

#include "engine/core/engine.h"

namespace tr {

void deliver_window_events(Engine& engine, const WindowEvents& e, bool pause_on_focus_loss) {
    if (e.slept) {
        // Asleep and woken again: the pause has happened, the player is back.
        engine.app_pause();
        engine.app_focus();
    }
    const bool leave = e.hidden || (pause_on_focus_loss && e.focus_lost);
    const bool back = e.shown || (pause_on_focus_loss && e.focus_gained);
    if (leave && !back) {
        engine.app_pause();
    } else if (back && !leave) {
        engine.app_focus();
    } else if (leave && back) {
        // Both within one frame (minimised and restored at once): a pause and its return.
        engine.app_pause();
        engine.app_focus();
    }
    // Focus back without a pause (the player returns from a browser the game opened):
    // the handlers that pay for a visit still hear of it.
    if (e.focus_gained && !engine.paused() && !back) engine.app_focus_regained();
}

}  // namespace tr
