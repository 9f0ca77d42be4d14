#include "engine/core/draw_order.h"

#include <algorithm>

#include "engine/core/widgets.h"

namespace tr {

void DrawOrder::collect(Node* root) {
    groups_.clear();
    raw_.clear();
    members_.clear();
    out_.clear();
    counter_ = 0;
    if (!root || !root->active()) return;
    groups_.push_back({root->depth, counter_++, 0, 0});
    walk(root, 0, nullptr);

    // Every node and group has its own tree-order number, so these keys never tie and a
    // plain sort gives the stable order without the buffer a stable sort allocates each
    // call (this runs for every drawn frame and every touch).
    std::sort(raw_.begin(), raw_.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        if (a.second.depth != b.second.depth) return a.second.depth < b.second.depth;
        return a.second.order < b.second.order;
    });
    for (size_t i = 0; i < raw_.size(); ++i) {
        Group& g = groups_[size_t(raw_[i].first)];
        if (g.count == 0) g.first = uint32_t(i);
        ++g.count;
    }
    sorted_.assign(groups_.begin(), groups_.end());
    std::sort(sorted_.begin(), sorted_.end(), [](const Group& a, const Group& b) {
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.order < b.order;
    });
    for (const Group& g : sorted_)
        for (uint32_t i = 0; i < g.count; ++i) out_.push_back(raw_[g.first + i].second.entry);
}

void DrawOrder::walk(Node* n, int group, const ScrollView* clip) {
    for (Node* c : n->children()) {
        if (!c->active_self()) continue;
        int g = group;
        if (c->kind() == NodeKind::Panel) {
            g = int(groups_.size());
            groups_.push_back({c->depth, counter_++, 0, 0});
        }
        raw_.push_back({g, {c->depth, counter_++, {c, clip}}});
        const ScrollView* child_clip =
            c->kind() == NodeKind::ScrollView ? static_cast<const ScrollView*>(c) : clip;
        walk(c, g, child_clip);
    }
}

}  // namespace tr
