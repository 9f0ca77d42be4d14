/*
 * Adds a press pulse to a node and, if it is a button, wraps its click handler so the pulse starts
 * first.
 */
#include "ui/cs_button.h"

namespace tr {

void Cs_Button::awake() {
    if (!find_tween(&node(), TweenKind::Scale)) {
        const Vec3 s = node().scale;
        // Real time, so buttons of the pause panel (time scale 0) still answer.
        play_tween(&node(),
                   {.kind = TweenKind::Scale, .from = s, .to = {s.x * 1.1f, s.y * 1.1f, s.z}, .seconds = 0.1f,
                    .ignore_time_scale = true},
                   false);
    }
    if (node().kind() != NodeKind::Button) return;
    auto& button = static_cast<Button&>(node());
    // The old handler moves into the new one, so a handler assigned later would replace both.
    auto inner = std::move(button.on_click);
    button.on_click = [this, inner = std::move(inner)] {
        OnClick();
        if (inner) inner();
    };
}

void Cs_Button::OnClick() {
    if (Tween* t = find_tween(&node(), TweenKind::Scale)) t->play_forward();
    start_routine(settle());
}

Routine Cs_Button::settle() {
    co_await wait_realtime(0.1f);
    // Looked up again, since the tween may have gone during the wait.
    if (Tween* t = find_tween(&node(), TweenKind::Scale)) t->play_reverse();
}

}  // namespace tr
