#pragma once
// The world's 2D trigger boxes (engine/core/trigger2d.h) and which pairs touch: the
// frame steps it after the updates, and every pair that starts to overlap tells both
// nodes' behaviours once (Behaviour::on_trigger_enter_2d). Nothing is allocated in a
// steady frame: the pair lists keep their capacity.
#include <utility>
#include <vector>

namespace tr {

class Trigger2D;

class TriggerContacts {
public:
    void add(Trigger2D* box);
    void remove(Trigger2D* box);  // also forgets its contacts
    void step();                  // the contact phase of a frame
    size_t size() const { return boxes_.size(); }

private:
    using Pair = std::pair<Trigger2D*, Trigger2D*>;
    std::vector<Trigger2D*> boxes_;
    std::vector<Pair> touching_, now_, entered_;
};

}  // namespace tr
