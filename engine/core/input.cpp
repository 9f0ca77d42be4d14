/*
 * Queues finger events and counts key presses as they arrive, then begin_frame() turns them into
 * the state read during that frame. Each call replaces the previous frame's values, so a press is
 * visible for one frame, while touches carry over until they have shown Ended once. Events fed
 * after begin_frame() wait for the next call. clear() empties both the waiting and the current
 * side.
 */
#include "engine/core/input.h"

#include <algorithm>
#include <utility>

namespace tr {
namespace {
// Synthetic fingers of keyboard / gamepad taps use ids far from SDL's.
constexpr int64_t kActionFingerBase = -1000;
}  // namespace

void Input::finger_down(int64_t id, float x, float y) { pending_.push_back({Pending::Down, id, x, y}); }
void Input::finger_move(int64_t id, float x, float y) { pending_.push_back({Pending::Move, id, x, y}); }
void Input::finger_up(int64_t id, float x, float y) { pending_.push_back({Pending::Up, id, x, y}); }
void Input::back_down() { ++pending_back_down_; }
void Input::back_up() { ++pending_back_up_; }
void Input::action_tap() { ++pending_action_; }
void Input::text_input(std::string_view utf8) { pending_typed_.append(utf8); }
// Skips the pending stage: the composition is readable at once and stays until the next call
// replaces it or clear() empties it.
void Input::text_editing(std::string_view composition, int cursor) {
    composition_.assign(composition);
    composition_cursor_ = cursor;
}

void Input::begin_frame() {
    function_keys_ = std::exchange(pending_function_keys_, uint16_t{0});
    // Fingers that ended last frame are gone; the rest become stationary.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : touches_) t.phase = TouchPhase::Stationary;

    // Last frame's keyboard taps lift now, so a key tap is one frame down, one up.
    for (int i = 0; i < action_lift_; ++i)
        for (Touch& t : touches_)
            if (t.finger_id == kActionFingerBase - i) t.phase = TouchPhase::Ended;
    // Reset here because the count is set again below from this frame's taps.
    action_lift_ = 0;

    // A finger that goes down and up between two frames still shows as a tap: it
    // begins this frame and ends the next.
    std::vector<Pending> deferred;
    for (const Pending& p : pending_) {
        auto it = std::find_if(touches_.begin(), touches_.end(),
                               [&](const Touch& t) { return t.finger_id == p.id; });
        switch (p.kind) {
            case Pending::Down:
                // A repeated Down for a finger still in the list adds no second touch.
                if (it == touches_.end()) touches_.push_back({p.id, p.x, p.y, TouchPhase::Began});
                break;
            case Pending::Move:
                if (it != touches_.end() && it->phase != TouchPhase::Ended) {
                    it->x = p.x;
                    it->y = p.y;
                    // A new finger that also moves keeps Began, at its latest position, so the
                    // start of the touch is not lost.
                    if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
                }
                break;
            case Pending::Up:
                if (it != touches_.end()) {
                    if (it->phase == TouchPhase::Began) {
                        // Down and Up in one batch: this frame shows Began, the next replays the
                        // Up on a Stationary touch and shows Ended, and the one after erases it.
                        deferred.push_back(p);
                    } else {
                        it->x = p.x;
                        it->y = p.y;
                        it->phase = TouchPhase::Ended;
                    }
                }
                break;
        }
    }
    // Deferred lifts sit at the front of the queue, ahead of events still to come.
    pending_ = std::move(deferred);

    // Two taps get ids -1000 and -1001; action_lift_ = 2 makes the next call end both.
    for (int i = 0; i < pending_action_; ++i)
        touches_.push_back({kActionFingerBase - i, action_x_, action_y_, TouchPhase::Began});
    action_lift_ = pending_action_;
    action_taps_ = pending_action_;
    pending_action_ = 0;

    // Several presses within one frame read as a single one.
    back_pressed_ = pending_back_down_ > 0;
    back_released_ = pending_back_up_ > 0;
    pending_back_down_ = pending_back_up_ = 0;

    typed_.swap(pending_typed_);
    // After the swap this buffer holds last frame's text, which would otherwise be delivered
    // again.
    pending_typed_.clear();
    backspaces_ = pending_backspaces_;
    submits_ = pending_submits_;
    pending_backspaces_ = pending_submits_ = 0;
    confirms_ = std::exchange(pending_confirms_, 0);
    selects_ = std::exchange(pending_selects_, 0);
    focus_steps_ = std::exchange(pending_focus_steps_, 0);
    // Steps are the sum since the last frame, but the pointer data comes from the latest
    // scroll_steps() call.
    scroll_ = {pending_scroll_.x, pending_scroll_.y, pending_scroll_at_pointer_, pending_scroll_point_.x,
               pending_scroll_point_.y};
    pending_scroll_ = {};
    pending_scroll_at_pointer_ = false;
}

// Touches vanish without an Ended phase, so readers see no lift. The action point is kept.
void Input::clear() {
    pending_.clear();
    touches_.clear();
    pending_back_down_ = pending_back_up_ = pending_action_ = 0;
    pending_confirms_ = confirms_ = 0;
    pending_selects_ = selects_ = pending_focus_steps_ = focus_steps_ = 0;
    pending_scroll_ = {};
    scroll_ = {};
    back_pressed_ = back_released_ = false;
    pending_function_keys_ = function_keys_ = 0;
    action_taps_ = 0;
    action_lift_ = 0;
    pending_typed_.clear();
    typed_.clear();
    composition_.clear();
    pending_backspaces_ = pending_submits_ = backspaces_ = submits_ = 0;
}

}  // namespace tr
