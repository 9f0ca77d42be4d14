// 2D trigger boxes: a contact is heard once by both sides when it starts, again only
// after the boxes parted; inactive nodes, a stopped clock and destroyed boxes start none;
// a turned or scaled node's box follows it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/trigger2d.h"

using namespace tr;

namespace {

constexpr float kDt = 1.0f / 30.0f;

struct Ear : Behaviour {
    std::vector<std::string>* heard;
    explicit Ear(std::vector<std::string>* h) : heard(h) {}
    void on_trigger_enter_2d(Trigger2D& other) override { heard->push_back(node().name() + "<" + other.tag); }
};

struct Pair {
    Engine e;
    std::vector<std::string> heard;
    Node* tree;
    Node* axe;
    Pair() {
        tree = e.world().create("tree");
        tree->add<Trigger2D>("Tree", Vec2{100, 100});
        tree->add<Ear>(&heard);
        axe = e.world().create("axe");
        axe->add<Trigger2D>("Ax", Vec2{20, 20});
        axe->add<Ear>(&heard);
        axe->set_position(-300, 0);
    }
    void step() { e.step(kDt); }
};

TEST(Trigger2D, ContactStartsOnceForBothSidesAndAgainAfterParting) {
    Pair p;
    p.step();
    EXPECT_TRUE(p.heard.empty());
    p.axe->set_position(-55, 0);  // edges 5 apart... inside: -65..-45 against -50..50
    p.step();
    EXPECT_EQ(p.heard, (std::vector<std::string>{"tree<Ax", "axe<Tree"}));
    p.axe->set_position(0, 0);
    p.step();
    p.step();
    EXPECT_EQ(p.heard.size(), 2u) << "still touching: no new contact";
    p.axe->set_position(200, 0);
    p.step();
    p.axe->set_position(10, 10);
    p.step();
    EXPECT_EQ(p.heard.size(), 4u);
}

TEST(Trigger2D, TouchingEdgesInactiveNodesAndAStoppedClockStartNone) {
    Pair p;
    p.axe->set_position(-60, 0);  // exactly edge to edge
    p.step();
    EXPECT_TRUE(p.heard.empty());
    p.axe->set_active(false);
    p.axe->set_position(0, 0);
    p.step();
    EXPECT_TRUE(p.heard.empty());
    p.axe->set_active(true);
    p.e.world().time().time_scale = 0;
    p.step();
    EXPECT_TRUE(p.heard.empty());
    p.e.world().time().time_scale = 1;
    p.step();
    EXPECT_EQ(p.heard.size(), 2u);
}

TEST(Trigger2D, BoxFollowsTheNodesScaleAndTurnAndParents) {
    Pair p;
    Node* holder = p.e.world().create("holder");
    holder->set_position(400, 0);
    p.axe->set_parent(holder);
    p.axe->set_position(-300, 0);  // canvas x 100: right of the tree's box
    p.step();
    EXPECT_TRUE(p.heard.empty());
    p.tree->set_scale(2.2f);  // the tree's box now reaches x 110
    p.step();
    EXPECT_EQ(p.heard.size(), 2u);

    Pair q;
    q.axe->add<Trigger2D>("Long", Vec2{0, 0});  // a second box on a node is fine
    auto* stick = q.e.world().create("stick");
    stick->add<Trigger2D>("Stick", Vec2{10, 200});
    stick->add<Ear>(&q.heard);
    stick->set_position(0, 160);  // upright: y 60..260, clear of the tree (up to 50)
    q.step();
    EXPECT_TRUE(q.heard.empty());
    stick->rotation.z = 90;  // lying: a box 200 wide and 10 high around y 160
    stick->set_position(0, 56);
    q.step();
    EXPECT_TRUE(q.heard.empty());
    stick->set_position(0, 52);  // y 47..57 crosses the tree's top at 50
    stick->rotation.z = 90;
    q.step();
    EXPECT_EQ(q.heard, (std::vector<std::string>{"tree<Stick", "stick<Tree"}));
}

TEST(Trigger2D, DestroyedBoxLeavesItsContactsBehind) {
    Pair p;
    p.axe->set_position(0, 0);
    p.step();
    ASSERT_EQ(p.heard.size(), 2u);
    p.axe->destroy();
    p.step();
    EXPECT_EQ(p.e.world().triggers().size(), 1u);
    Node* again = p.e.world().create("axe2");
    again->add<Trigger2D>("Ax", Vec2{20, 20});
    p.step();
    EXPECT_EQ(p.heard.back(), "tree<Ax") << "a new box touching from its first frame";
}

}  // namespace
