#pragma once
// A 2D trigger box on a node: an axis-aligned box in the node's own units, centred on
// it (turned and scaled with the node, then bounded again in canvas units), carrying a
// tag the other side can ask for. When two boxes of active nodes start to overlap,
// every behaviour of each node hears on_trigger_enter_2d with the other box, once per
// contact; while the game clock stands still (time scale 0) no contact starts.
//
//   node->add<Trigger2D>("Tree", Vec2{300, 500});
//   void on_trigger_enter_2d(Trigger2D& other) override { if (other.tag == "Ax") ... }
#include <string>

#include "engine/core/behaviour.h"

namespace tr {

class Trigger2D : public Behaviour {
public:
    Trigger2D(std::string tag_, Vec2 size_) : tag(std::move(tag_)), size(size_) {}
    ~Trigger2D() override;

    std::string tag;
    Vec2 size;

    void awake() override;
    // The box in canvas units: min and max corners.
    void bounds(Vec2& lo, Vec2& hi) const;
    bool overlaps(const Trigger2D& other) const;

private:
    bool registered_ = false;
};

}  // namespace tr
