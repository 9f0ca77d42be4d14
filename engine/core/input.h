#pragma once
// Touches, the back key and text input for one frame. Backends and automation
// scripts feed events between frames; begin_frame() turns them into the phases the
// game reads during the frame. Coordinates are canvas units: 1280 x 720, origin at
// the centre, y up.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tr {

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended };

struct Touch {
    int64_t finger_id = 0;
    float x = 0, y = 0;
    TouchPhase phase = TouchPhase::Began;
    bool over_ui = false;  // began on a touch area of the interface (set by the UI pass)
};

class Input {
public:
    // --- fed between frames (window backend, scripts, tests) -----------------------
    void finger_down(int64_t id, float x, float y);
    void finger_move(int64_t id, float x, float y);
    void finger_up(int64_t id, float x, float y);
    void back_down();
    void back_up();
    // Space, Enter or a gamepad's A: a tap at the centre of the tree (auto-repeat is
    // filtered by the backend). The game decides where the tree is.
    void action_tap();
    void set_action_point(float x, float y) { action_x_ = x; action_y_ = y; }
    void text_input(std::string_view utf8);                  // committed text
    void text_editing(std::string_view composition, int cursor);  // IME preedit
    void edit_backspace() { ++pending_backspaces_; }  // Backspace while a field has the keyboard
    void edit_submit() { ++pending_submits_; }        // Enter while a field has the keyboard
    void function_key(int n) {                        // F1..F12 went down (no auto-repeat)
        if (n >= 1 && n <= 12) pending_function_keys_ |= uint16_t(1u << n);
    }
    // Enter: presses the button the keyboard's focus ring is on, else the default
    // button of the top dialog; with no dialog open it chops.
    void confirm() { ++pending_confirms_; }
    // Space: presses the focused button, or chops when the ring is on none.
    void select() { ++pending_selects_; }
    // Tab (+1) and Shift+Tab (-1): the focus ring moves through the top layer's buttons.
    void focus_step(int direction) { pending_focus_steps_ += direction; }
    // A list scroll of whole steps (mouse wheel notches, arrow keys): +x shows what is
    // further right, +y what is further down. `at` is the pointer, or none for keys.
    void scroll_steps(float dx, float dy, bool at_pointer, float x = 0, float y = 0) {
        pending_scroll_ = {pending_scroll_.x + dx, pending_scroll_.y + dy};
        pending_scroll_at_pointer_ = at_pointer;
        pending_scroll_point_ = {x, y};
    }

    // --- per frame -----------------------------------------------------------------
    void begin_frame();  // called once at the start of the input phase
    const std::vector<Touch>& touches() const { return touches_; }
    std::vector<Touch>& touches_mut() { return touches_; }
    bool any_touch() const { return !touches_.empty(); }
    bool back_pressed() const { return back_pressed_; }
    bool back_released() const { return back_released_; }
    int action_taps() const { return action_taps_; }        // this frame
    const std::string& typed_text() const { return typed_; } // this frame
    const std::string& composition() const { return composition_; }
    int backspaces() const { return backspaces_; }  // this frame
    int submits() const { return submits_; }        // this frame
    int composition_cursor() const { return composition_cursor_; }
    bool function_key_pressed(int n) const { return n >= 1 && n <= 12 && (function_keys_ >> n) & 1u; }  // this frame
    // A tool drawn over the game (the log console) took this frame's back key: the
    // game does not see it.
    void consume_back() { back_pressed_ = back_released_ = false; }
    int confirms() const { return confirms_; }                 // this frame
    int selects() const { return selects_; }                   // this frame
    int focus_steps() const { return focus_steps_; }           // this frame, signed
    struct Scroll {
        float x = 0, y = 0;     // steps
        bool at_pointer = false;
        float px = 0, py = 0;   // canvas point of the pointer
    };
    const Scroll& scroll() const { return scroll_; }          // this frame
    void clear();  // drop every finger and pending event (scene switch, focus loss)

private:
    struct Pending {
        enum Kind : uint8_t { Down, Move, Up } kind;
        int64_t id;
        float x, y;
    };
    std::vector<Pending> pending_;
    std::vector<Touch> touches_;
    int pending_back_down_ = 0, pending_back_up_ = 0, pending_action_ = 0;
    bool back_pressed_ = false, back_released_ = false;
    int action_taps_ = 0;
    std::string pending_typed_, typed_, composition_;
    int composition_cursor_ = 0;
    float action_x_ = 0, action_y_ = 0;
    int pending_backspaces_ = 0, pending_submits_ = 0, backspaces_ = 0, submits_ = 0;
    int action_lift_ = 0;  // synthetic action fingers to lift next frame
    uint16_t pending_function_keys_ = 0, function_keys_ = 0;  // bit n: Fn
    int pending_confirms_ = 0, confirms_ = 0;
    int pending_selects_ = 0, selects_ = 0, pending_focus_steps_ = 0, focus_steps_ = 0;
    struct {
        float x = 0, y = 0;
    } pending_scroll_;
    bool pending_scroll_at_pointer_ = false;
    struct {
        float x = 0, y = 0;
    } pending_scroll_point_;
    Scroll scroll_;
};

}  // namespace tr
