#pragma once
// Turns the frame's touches into interface actions: the topmost touch area under a
// finger takes it (so a blocker covers what lies below), a release on the same button
// clicks it (with the world's current button set during the handler), a drag that
// starts inside a scroll view scrolls it, toggles flip, sliders follow the finger and
// input fields take focus.
#include <vector>

#include "engine/core/draw_order.h"
#include "engine/core/node.h"

namespace tr {

class World;
class InputField;

class UiInput {
public:
    void process(World& world);
    // Topmost node under canvas point p that takes touches (nullptr: none).
    Node* hit_test(World& world, Vec2 p);
    InputField* focused() const;

private:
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
};

// Whether canvas point p lies inside the node's touch area (in its own space).
bool touch_area_contains(const Node& n, Vec2 p);

}  // namespace tr
