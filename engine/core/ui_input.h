#pragma once
// Turns the frame's touches and keys into interface actions: the topmost touch area
// under a finger takes it (so a blocker covers what lies below), a release on the same
// button clicks it (with the world's current button set during the handler), a drag
// that starts inside a scroll view scrolls it, toggles flip, sliders follow the finger
// and input fields take focus. Keys reach only the layer that owns input
// (World::top_layer): Enter presses its focused or default button, the wheel moves the
// list under the pointer when nothing covers it, Tab and Shift+Tab move a focus ring
// through its buttons and the arrow keys move the ring inside a list or a grid.
#include <vector>

#include "engine/core/draw_order.h"
#include "engine/core/node.h"

namespace tr {

class World;
class InputField;
class Button;

class UiInput {
public:
    void process(World& world);
    // Topmost node under canvas point p that takes touches (nullptr: none).
    Node* hit_test(World& world, Vec2 p);
    InputField* focused() const;
    Button* focused_button() const;  // the button the keyboard's ring is on, or nullptr
    // The buttons Tab walks, in reading order (rows top to bottom, then left to right).
    std::vector<Button*> focus_order(World& world);

private:
    void step_focus(World& world, int direction);
    bool move_focus_in_list(float dx, float dy);
    void place_ring(World& world);
    bool focus_usable(World& world, Button* b);

    struct Press {
        int64_t finger;
        NodeHandle target;
        NodeHandle scroll;
        Vec2 start, last;
        bool dragging;
    };
    std::vector<Press> presses_;
    DrawOrder order_;
    NodeHandle focused_;
    NodeHandle focus_button_, ring_;
    int ring_w_ = 0, ring_h_ = 0;
};

// Whether canvas point p lies inside the node's touch area (in its own space).
bool touch_area_contains(const Node& n, Vec2 p);

}  // namespace tr
