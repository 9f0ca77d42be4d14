#pragma once
// The order in which visible nodes are drawn, and so which one is on top for touches:
// panels (and the tree's root) form groups sorted by depth, then tree order; inside a
// group nodes sort by depth, then tree order. A scroll view clips its descendants.
// Reuses its buffers, so collecting every frame allocates nothing once warm.
#include <cstdint>
#include <vector>

namespace tr {

class Node;
class ScrollView;

struct DrawEntry {
    Node* node;
    const ScrollView* clip;  // nearest scroll view above, or nullptr
};

class DrawOrder {
public:
    void collect(Node* root);  // active nodes of the subtree, bottom first
    const std::vector<DrawEntry>& entries() const { return out_; }

private:
    struct Member {
        int depth;
        uint32_t order;
        DrawEntry entry;
    };
    struct Group {
        int depth;
        uint32_t order;
        uint32_t first, count;  // range in members_ after grouping
    };
    void walk(Node* n, int group, const ScrollView* clip);
    std::vector<Group> groups_, sorted_;
    std::vector<std::pair<int, Member>> raw_;  // (group, member)
    std::vector<Member> members_;
    std::vector<DrawEntry> out_;
    uint32_t counter_ = 0;
};

}  // namespace tr
