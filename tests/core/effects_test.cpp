/*
 * Runs the effect pool and the arching particle in a real engine with fixed 1/30 s steps, so a
 * lifetime in seconds becomes an exact number of frames. The fixture builds a world with three
 * anchor nodes and a pool whose idle objects are made in advance. The tests take objects out with
 * SetOn, step the engine until they return by themselves or hand them back with SetOff, and then
 * check visibility, depth, alpha and position. Node counts show whether the pool reused an object
 * or made a new one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/effects.h"
#include "engine/core/engine.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "tests/support/test_services.h"

using namespace tr;

namespace {

// Thirty steps make one second, so 15 frames are 0.5 s and 29 frames stop just short of a
// one-second life.
constexpr float kDt = 1.f / 30.f;

// The member order matters, because members are initialised as declared: the engine needs the
// context of the services, the world reference needs the engine, and the anchors are created in
// that world. Moving one up would use an object before it is constructed.
struct PoolFixture {
    test::TestServices services{{.seed = 7}};
    Random& random = services.random;
    Engine engine{services.context()};
    World& world = engine.world();
    Node* anchors[3] = {world.create("EffectAnchor0"), world.create("EffectAnchor1"), world.create("EffectAnchor2")};
    Cs_ObjectPool* pool = nullptr;

    // The first count is the number of PlayerDamage objects made in advance. The third anchor
    // keeps its default position.
    explicit PoolFixture(EffectPoolCounts counts = {2, 2, 1}) {
        anchors[0]->set_position(110, 60);
        anchors[1]->set_position(260, 150);
        world.set_scene_identity("GameScene", 1);
        pool = build_effect_pools(world, {anchors[0], anchors[1], anchors[2]}, counts);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kDt);
    }
    // Counts direct children by their own active flag, which adds 0 or 1. Idle pooled objects stay
    // under the anchor but hidden, so they don't count.
    int shown_under(Node* parent) const {
        int n = 0;
        for (Node* c : parent->children()) n += c->active_self();
        return n;
    }
};

}  // namespace

TEST(EffectPool, GrowsWhenEmptyAndEveryObjectComesBackAfterOneSecond) {
    PoolFixture f;
    ASSERT_EQ(Cs_ObjectPool::instance, f.pool);
    ObjcectPool* hits = f.pool->GetPoolItem(kPlayerDamage);
    ASSERT_NE(hits, nullptr);
    EXPECT_EQ(hits->lstPool.size(), 2u);
    EXPECT_EQ(f.anchors[0]->children().size(), 2u) << "made in advance under anchor 0";
    EXPECT_EQ(f.shown_under(f.anchors[0]), 0) << "made hidden";

    // A set drops duplicates, so a size of 3 proves that no node was handed out twice. Two objects
    // were made in advance, which means the third call had to grow the pool.
    std::set<Node*> out;
    for (int i = 0; i < 3; ++i) out.insert(f.pool->SetOn(kPlayerDamage, f.pool->anchor(0)));
    EXPECT_EQ(out.size(), 3u);
    EXPECT_EQ(out.count(nullptr), 0u);
    for (Node* n : out) {
        EXPECT_EQ(n->name(), "PlayerDamage");
        EXPECT_EQ(n->parent(), f.anchors[0]) << "a grown object lives with the pool's others";
    }
    EXPECT_EQ(f.shown_under(f.anchors[0]), 3);

    // 29 frames are about 0.97 s and 31 are about 1.03 s. Checking on both sides of frame 30 keeps
    // the result independent of how the float sum of the steps rounds at exactly 1 s.
    f.frames(29);
    EXPECT_EQ(f.shown_under(f.anchors[0]), 3) << "still showing before 1 s";
    f.frames(2);
    EXPECT_EQ(f.shown_under(f.anchors[0]), 0);
    EXPECT_EQ(hits->lstPool.size(), 3u) << "the grown object joined the pool";

    size_t nodes = f.world.node_count();
    for (int i = 0; i < 3; ++i) f.pool->SetOn(kPlayerDamage, f.pool->anchor(0));
    EXPECT_EQ(f.world.node_count(), nodes) << "no object made while the pool has idle ones";
}

// One number a frame (the Auto run): the newest is drawn over the others at full
// strength and every older one has faded to a faint copy under it.
TEST(EffectPool, NewestNumberIsOnTopAndOlderOnesFadeUnderIt) {
    PoolFixture f({30, 2, 1});
    Node* newest = nullptr;
    // The twelve frames last 0.4 s, so no number has reached the end of its second: eleven older
    // ones must still show beside the newest. The 30 objects made in advance mean the pool needn't
    // grow.
    for (int i = 0; i < 12; ++i) {
        newest = f.pool->SetOn(kPlayerDamage, f.pool->anchor(0));
        f.frames(1);
    }
    ASSERT_NE(newest, nullptr);
    int shown = 0;
    for (Node* c : f.anchors[0]->children()) {
        if (!c->active_self() || c == newest) continue;
        ++shown;
        EXPECT_LT(c->depth, newest->depth);
        // This also holds for the number shown just one frame before the newest, so the fade comes
        // from being covered by a newer number and not from age alone.
        EXPECT_LE(c->alpha(), 0.36f);
    }
    EXPECT_EQ(shown, 11);
    EXPECT_FLOAT_EQ(newest->alpha(), 1);
    f.frames(31);  // the last one still rises and fades as ever, then goes back
    EXPECT_FALSE(newest->active_self());
}

TEST(EffectPool, UnknownNameLogsNoItemAndShowsNothing) {
    PoolFixture f;
    std::vector<std::string> lines;
    // The callback writes to the local vector by reference, so it has to be unsubscribed before
    // the vector goes out of scope. SetOn and PushToPool each add one line, which gives the two
    // expected below.
    int sub = Log::subscribe([&](LogLevel, std::string_view m) { lines.emplace_back(m); });
    size_t nodes = f.world.node_count();
    EXPECT_EQ(f.pool->SetOn("BossDamage", f.pool->anchor(0)), nullptr);
    EXPECT_FALSE(f.pool->PushToPool("BossDamage", f.anchors[0]->children().front(), nullptr));
    Log::unsubscribe(sub);
    EXPECT_EQ(f.world.node_count(), nodes);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "No Item!");
}

TEST(EffectPool, ObjectGivenBackTwiceIsHandedOutOnce) {
    // With a single object in the pool, a duplicate entry left by the second SetOff would make
    // both later SetOn calls return the same node. Instead the second of them has to grow the
    // pool.
    PoolFixture f({1, 0, 0});
    Node* a = f.pool->SetOn(kPlayerDamage, nullptr);
    f.pool->SetOff(a, f.anchors[0]);
    f.pool->SetOff(a, f.anchors[0]);
    Node* b = f.pool->SetOn(kPlayerDamage, nullptr);
    Node* c = f.pool->SetOn(kPlayerDamage, nullptr);
    EXPECT_EQ(b, a);
    EXPECT_NE(c, a) << "a second SetOn must not take the object already out";
}

TEST(EffectPool, RewardNumberReadsPlusCountAndRisesFiftyFromWhereItWasPlaced) {
    PoolFixture f;
    Node* at = f.world.create("button");
    at->set_position(-300, -200);
    Node* n = f.pool->SetOn(kRewardEffect, nullptr, 25, at);
    ASSERT_NE(n, nullptr);
    ASSERT_EQ(n->kind(), NodeKind::Label);
    EXPECT_EQ(static_cast<Label*>(n)->text(), "+25");
    ASSERT_NE(n->find("icon"), nullptr);
    EXPECT_EQ(static_cast<Sprite*>(n->find("icon"))->sprite(), "icon/sam");
    Vec2 start = n->world_position();
    EXPECT_FLOAT_EQ(start.x, -300);
    EXPECT_FLOAT_EQ(start.y, -200);
    // 15 frames are 0.5 s, so half of the 50 units is done: -200 + 25 = -175. Alpha is still full
    // here and nearly gone by frame 29, so the fade falls in the second half.
    f.frames(15);
    EXPECT_NEAR(n->world_position().y, -175, 0.5f) << "halfway up the 50-unit rise";
    EXPECT_FLOAT_EQ(n->alpha(), 1);
    f.frames(14);
    EXPECT_LT(n->alpha(), 0.1f);
    f.frames(2);
    EXPECT_FALSE(n->active_self());

    // Without an anchor it shows at the world origin.
    Node* m = f.pool->SetOn(kRewardEffect, nullptr, 3, nullptr);
    EXPECT_FLOAT_EQ(m->world_position().x, 0);
    EXPECT_FLOAT_EQ(m->world_position().y, 0);
}

TEST(Particles, ArchLandsRightOfTheHandThenHidesAfterPointFourSeconds) {
    PoolFixture f;
    Sprite* s = make_particle(f.world, f.anchors[2], move_eff::E_EffectType::GIFT);
    s->set_active(true);
    auto* m = s->get<move_eff>();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that leaves the rest of the sprite name open.
    EXPECT_EQ(s->sprite().rfind("gift_0", 0), 0u);
    EXPECT_GE(m->speed, 1.2f);
    EXPECT_LE(m->speed, 2.f);
    float peak = 0;
    int frames = 0;
    while (m->progress < 1) {
        f.frames(1);
        peak = std::max(peak, s->position.y);
        ++frames;
    }
    // The height is in units of 70. The peak is sampled once a frame and can miss the true top of
    // the arch, hence the 5% tolerance.
    EXPECT_NEAR(peak, m->height * 70, m->height * 70 * 0.05f);
    // A higher throw lands nearer: a height of 2 would end at (6.5 - 2) * 70 = 315.
    EXPECT_NEAR(s->position.x, (6.5f - m->height) * 70, 0.01f);
    EXPECT_NEAR(s->position.y, 0, 0.01f);
    f.frames(12);  // 0.4 s on the ground
    EXPECT_TRUE(s->active_self());
    f.frames(2);
    EXPECT_FALSE(s->active_self());

    // Shown again it starts over from the hand.
    s->set_active(true);
    // No frame has run since the activation, so showing the particle must itself reset the
    // progress and position.
    EXPECT_EQ(m->progress, 0);
    EXPECT_EQ(s->position.x, 0);
}
