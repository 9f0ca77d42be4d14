/*
 * Gives boxes canvas-space bounds and, on each step, compares the live ones pairwise to find
 * overlaps that were absent on the step before. A box joins the list in awake and leaves it in its
 * destructor, so the raw pointers in the pair lists do not outlive it. New contacts are collected
 * first and announced to both nodes' behaviours afterwards.
 */
#include "engine/core/trigger2d.h"

#include <algorithm>

#include "engine/core/trigger_contacts.h"
#include "engine/core/world.h"

namespace tr {

Trigger2D::~Trigger2D() {
    // A box that was never awakened is in no list.
    if (registered_) node().world().triggers().remove(this);
}

void Trigger2D::awake() {
    world().triggers().add(this);
    registered_ = true;
}

void Trigger2D::bounds(Vec2& lo, Vec2& hi) const {
    float m[6];
    node().world_matrix(m);
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    const float cx[4] = {-hx, hx, hx, -hx}, cy[4] = {-hy, -hy, hy, hy};
    // The four turned corners are bounded again: a 100 x 100 box turned by 45 degrees gives bounds
    // about 141 wide.
    for (int i = 0; i < 4; ++i) {
        const float x = m[0] * cx[i] + m[2] * cy[i] + m[4];
        const float y = m[1] * cx[i] + m[3] * cy[i] + m[5];
        if (i == 0) {
            lo = hi = {x, y};
        } else {
            lo = {std::min(lo.x, x), std::min(lo.y, y)};
            hi = {std::max(hi.x, x), std::max(hi.y, y)};
        }
    }
}

bool Trigger2D::overlaps(const Trigger2D& other) const {
    Vec2 a0, a1, b0, b1;
    bounds(a0, a1);
    other.bounds(b0, b1);
    // Strict comparisons: boxes that merely share an edge do not overlap.
    return a0.x < b1.x && b0.x < a1.x && a0.y < b1.y && b0.y < a1.y;
}

void TriggerContacts::add(Trigger2D* box) { boxes_.push_back(box); }

void TriggerContacts::remove(Trigger2D* box) {
    std::erase(boxes_, box);
    auto has = [box](const Pair& p) { return p.first == box || p.second == box; };
    std::erase_if(touching_, has);
    std::erase_if(now_, has);
    // step() may be walking this list when a listener removes a box.
    std::erase_if(entered_, has);
}

void TriggerContacts::step() {
    auto live = [](const Trigger2D* t) { return t->enabled() && t->node().active() && !t->node().destroying(); };
    now_.clear();
    entered_.clear();
    for (size_t i = 0; i < boxes_.size(); ++i) {
        Trigger2D* a = boxes_[i];
        if (!live(a)) continue;
        for (size_t j = i + 1; j < boxes_.size(); ++j) {
            Trigger2D* b = boxes_[j];
            if (!live(b) || &a->node() == &b->node() || !a->overlaps(*b)) continue;
            // Pairs follow the order of boxes_, which removal preserves, so the same two boxes
            // compare equal from step to step.
            const Pair p{a, b};
            now_.push_back(p);
            if (std::find(touching_.begin(), touching_.end(), p) == touching_.end()) entered_.push_back(p);
        }
    }
    touching_.swap(now_);
    // Listeners may destroy nodes (deferred) or add boxes; a box removed meanwhile
    // leaves the list, so the index walk stays valid.
    for (size_t k = 0; k < entered_.size(); ++k) {
        const Pair p = entered_[k];
        for (const auto& b : p.first->node().behaviours()) b->on_trigger_enter_2d(*p.second);
        // Checked before p.second is used, since the first node's listeners may have removed
        // either box.
        if (k >= entered_.size() || entered_[k] != p) continue;  // the pair went away
        for (const auto& b : p.second->node().behaviours()) b->on_trigger_enter_2d(*p.first);
    }
}

}  // namespace tr
