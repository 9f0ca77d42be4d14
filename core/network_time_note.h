#pragma once
// The short line on a panel whose daily reward rests on the network time (attendance,
// the seven- and thirty-day packages, the daily missions, the dungeon's free tickets):
// while the game has no network time it says why ("checking the time online", or "no
// network time: daily rewards wait for a connection"); once the time is known it hides.
// It looks at the time source twice a second while its panel is open, and sets its text
// only when the state changes.
#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/node.h"
#include "engine/core/types.h"
#include "platform/network_time.h"

namespace tr {

class Label;
class Node;
class World;

class NetworkTimeNote final : public Behaviour {
public:
    void on_enable() override;
    void update() override;
    void show_state();  // takes the state now

    Handle<Label> line;
    // Called when the time becomes known while the panel is open (its check runs again).
    std::function<void()> on_known;

private:
    float wait_ = 0;
    int shown_ = -1;  // the NetworkTimeState shown, -1 before the first look
};

// Adds the line to `panel` at `pos`, within `box` (shrinking to fit; a box of two lines'
// height wraps at words).
Label* add_network_time_note(World& w, Node* panel, Vec2 pos, Vec2 box, std::function<void()> on_known = {},
                             int depth = 5);

}  // namespace tr
