#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"

using namespace tr;

namespace {

// Frame counts below follow from this step: 0.5 s is 15 frames, and a loop of 16 leaves one spare
// for float rounding.
constexpr float kDt = 1.0f / 30.0f;

struct Counter : Behaviour {
    int* resumed;
    explicit Counter(int* r) : resumed(r) {}
    // Never returns by itself: each resume counts one and begins a new wait of the same length, so
    // the count is the number of waits that ended.
    Routine tick(float seconds) {
        for (;;) {
            co_await wait_seconds(seconds);
            ++*resumed;
        }
    }
};

}  // namespace

TEST(Routines, ScaledWaitsFreezeAtTimeScaleZeroAndRealtimeWaitsDoNot) {
    Engine e;
    int scaled = 0, real = 0;
    Node* n = e.world().create("owner");
    auto* c = n->add<Counter>(&scaled);
    c->start_routine(c->tick(0.5f));
    // The lambda captures nothing and takes the pointer as a parameter: parameters are copied into
    // the coroutine's frame, while captures would live in the lambda object, a temporary that is
    // gone after this statement.
    c->start_routine([](int* r) -> Routine {
        for (;;) {
            co_await wait_realtime(0.5f);
            ++*r;
        }
    }(&real));
    for (int i = 0; i < 16; ++i) e.step(kDt);  // 0.533 s
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(real, 1);
    e.world().time().time_scale = 0;
    for (int i = 0; i < 60; ++i) e.step(kDt);
    EXPECT_EQ(scaled, 1) << "scaled waits must not advance while time is stopped";
    // Five waits of 15 frames take 75 of the 76, so a routine that lost one frame at each resume
    // would reach only 4.
    EXPECT_EQ(real, 5);  // 76 frames = 2.53 s of real time
    e.world().time().time_scale = 1;
    for (int i = 0; i < 15; ++i) e.step(kDt);
    EXPECT_EQ(scaled, 2);
}

TEST(Routines, WaitResumesOnFirstFrameAfterItsSpan) {
    Engine e;
    int hits = 0;
    Node* n = e.world().create("owner");
    auto* c = n->add<Counter>(&hits);
    c->start_routine(c->tick(0.15f));
    int frames_to_first = 0;
    while (hits == 0) {
        e.step(kDt);
        ++frames_to_first;
    }
    EXPECT_EQ(frames_to_first, 5);  // 4 frames = 0.133 s < 0.15 s
}

TEST(Routines, RoutineOfDestroyedNodeNeverResumes) {
    Engine e;
    int hits = 0;
    Node* n = e.world().create("owner");
    auto* c = n->add<Counter>(&hits);
    c->start_routine(c->tick(0.1f));
    NodeHandle h = n->handle();
    n->destroy();
    e.step(kDt);
    EXPECT_EQ(h.resolve(), nullptr);
    // One second is ten times the 0.1 s wait, so a routine that was still alive would have
    // counted.
    for (int i = 0; i < 30; ++i) e.step(kDt);
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(e.world().routine_count(), 0u);
}

TEST(Routines, NextFrameAndEndOfFrameOrder) {
    Engine e;
    std::vector<std::string> log;
    Node* n = e.world().create("owner");
    auto* c = n->add<Behaviour>();
    // start_routine runs the body up to its first co_await at once, which is why "start" is logged
    // before any step.
    c->start_routine([](std::vector<std::string>* l) -> Routine {
        l->push_back("start");
        co_await end_of_frame();
        l->push_back("end");
        co_await next_frame();
        l->push_back("next");
    }(&log));
    EXPECT_EQ(log, std::vector<std::string>{"start"});
    e.step(kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "end"}));
    e.step(kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "end", "next"}));
}

// One frame: input, starts and updates, routines whose wait ended, tweens, deferred
// destroys, (draw), end-of-frame routines. What a routine sets is what the next
// frame's update finds first.
TEST(Routines, FramePhasesRunInTheGamesOrder) {
    struct Logger : Behaviour {
        std::vector<std::string>* log = nullptr;
        std::string seen = "none";  // what the routine left, read by the next update
        void start() override { log->push_back("start"); }
        void update() override { log->push_back("update saw " + seen); }
    };
    Engine e;
    std::vector<std::string> log;
    Node* n = e.world().create("owner");
    auto* b = n->add<Logger>();
    b->log = &log;
    Node* doomed = e.world().create("doomed");
    NodeHandle doomed_h = doomed->handle();
    Node* slider = e.world().create("slider");
    Tween* tw = play_tween(slider, {.kind = TweenKind::Position, .from = {}, .to = {30, 0, 0}, .seconds = 1.f}, false);
    b->start_routine([](Logger* l, Node* d, Tween* t, NodeHandle dh) -> Routine {
        co_await next_frame();  // started before the first frame: resumes in it
        l->log->push_back("routine");
        l->seen = "routine";
        t->play_forward();
        // The destroy is carried out before the end_of_frame resume, so from there on the node may
        // be asked about through the handle only, not through d.
        d->destroy();
        co_await end_of_frame();
        l->log->push_back(std::string("end, doomed ") + (dh.resolve() ? "alive" : "gone"));
    }(b, doomed, tw, doomed_h));
    e.step(kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "update saw none", "routine", "end, doomed gone"}));
    EXPECT_GT(slider->position.x, 0.f) << "a tween played by a routine moves in that frame";
    log.clear();
    e.step(kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"update saw routine"}));
}

// Only behaviours with an update() of their own are visited each frame; the rest (most
// of a scene: they only react to events) cost the frame nothing. An update-only
// behaviour still waits for its first frame, a hidden one starts when it shows, and a
// destroyed one leaves every list, in creation order for the rest.
TEST(Behaviours, TheFrameVisitsOnlyBehavioursWithAStartOrUpdate) {
    struct Quiet : Behaviour {
        int* enabled;
        explicit Quiet(int* e) : enabled(e) {}
        void on_enable() override { ++*enabled; }
    };
    struct Ticker : Behaviour {
        std::vector<std::string>* log;
        std::string name;
        Ticker(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
        void update() override { log->push_back(name); }
    };
    struct Starter : Ticker {
        using Ticker::Ticker;
        void start() override { log->push_back(name + " start"); }
    };
    Engine e;
    World& w = e.world();
    int enabled = 0;
    std::vector<std::string> log;
    for (int i = 0; i < 100; ++i) w.create("quiet" + std::to_string(i))->add<Quiet>(&enabled);
    w.create("a")->add<Ticker>(&log, "a");
    Node* hidden = w.create("b");
    hidden->set_active(false);
    hidden->add<Starter>(&log, "b");  // inherits its update from Ticker
    Node* c = w.create("c");
    c->add<Ticker>(&log, "c");
    EXPECT_EQ(enabled, 100);
    EXPECT_EQ(w.behaviour_count(), 103u);
    EXPECT_EQ(w.updating_count(), 3u);
    e.step(kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
    log.clear();
    hidden->set_active(true);
    c->destroy();
    e.step(kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"b start", "a", "b"})) << "c is destroyed at the end of this frame";
    log.clear();
    e.step(kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(w.behaviour_count(), 102u);
    EXPECT_EQ(w.updating_count(), 2u);
}

TEST(Tweens, PlayForwardReverseResetAndTimeScale) {
    Engine e;
    Node* n = e.world().create("n");
    bool finished = false;
    Tween* t = play_tween(n, {.kind = TweenKind::Scale, .from = {1, 1, 1}, .to = {2, 2, 2}, .seconds = 0.5f});
    t->on_finished = [&] { finished = true; };
    e.world().time().time_scale = 0;
    for (int i = 0; i < 30; ++i) e.step(kDt);
    EXPECT_FLOAT_EQ(n->scale.x, 1) << "scaled tweens freeze at time scale 0";
    e.world().time().time_scale = 1;
    for (int i = 0; i < 16; ++i) e.step(kDt);
    EXPECT_TRUE(finished);
    EXPECT_FLOAT_EQ(n->scale.x, 2);
    t->play_reverse();
    for (int i = 0; i < 16; ++i) e.step(kDt);
    EXPECT_FLOAT_EQ(n->scale.x, 1);
    t->play_forward();
    // One step moves the scale off 1, so the reset below has something to undo. The reset takes
    // effect at once, without a step.
    e.step(kDt);
    t->reset_to_beginning();
    EXPECT_FLOAT_EQ(n->scale.x, 1);
}

TEST(Nodes, HandlesStopResolvingAndSlotsAreReused) {
    Engine e;
    Node* a = e.world().create("a");
    Node* child = e.world().create<Label>("child", a);
    Handle<Label> hc(static_cast<Label*>(child));
    NodeHandle ha = a->handle();
    // Only the parent is destroyed here; hc must go empty as well, because the subtree goes with
    // it.
    a->destroy();
    EXPECT_NE(ha.resolve(), nullptr) << "destroy is deferred to the end of the frame";
    e.step(kDt);
    EXPECT_EQ(ha.resolve(), nullptr);
    EXPECT_FALSE(hc);
    Node* b = e.world().create("b");
    EXPECT_EQ(ha.resolve(), nullptr) << "a reused slot has a new generation";
    EXPECT_EQ(b->path(), "Scene/b");
}

TEST(Nodes, ActiveInHierarchyFollowsParentsAndCallsEnableHooks) {
    struct Hooks : Behaviour {
        int en = 0, dis = 0;
        void on_enable() override { ++en; }
        void on_disable() override { ++dis; }
    };
    Engine e;
    Node* p = e.world().create("p");
    Node* c = e.world().create("c", p);
    auto* h = c->add<Hooks>();
    EXPECT_EQ(h->en, 1);
    // Switching off the parent leaves the child's own flag set. active() also takes the ancestors
    // into account, and the hooks follow that combined value, within the call and without a step.
    p->set_active(false);
    EXPECT_FALSE(c->active());
    EXPECT_TRUE(c->active_self());
    EXPECT_EQ(h->dis, 1);
    p->set_active(true);
    EXPECT_EQ(h->en, 2);
}

TEST(Input, TapsAndHoldsHaveThePhasesTheGameReads) {
    Input in;
    in.finger_down(1, 10, 20);
    in.finger_down(2, 30, 40);
    in.begin_frame();
    ASSERT_EQ(in.touches().size(), 2u);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);
    in.begin_frame();
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Stationary);
    in.finger_up(1, 10, 20);
    in.begin_frame();
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
    // An ended touch is shown for one frame and then dropped. Finger 2 is still down and stays
    // first in the list, which is why later checks read back().
    in.begin_frame();
    EXPECT_EQ(in.touches().size(), 1u);
    // Down and up between two frames still begins in one frame and ends in the next.
    in.finger_down(3, 0, 0);
    in.finger_up(3, 0, 0);
    // The release is held back a frame, so code that polls the touches once a frame misses neither
    // the start nor the end of a very short tap.
    in.begin_frame();
    EXPECT_EQ(in.touches().back().phase, TouchPhase::Began);
    in.begin_frame();
    EXPECT_EQ(in.touches().back().phase, TouchPhase::Ended);
    // A keyboard tap is a finger at the action point for one frame.
    in.set_action_point(5, 6);
    in.action_tap();
    in.begin_frame();
    EXPECT_EQ(in.touches().back().phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(in.touches().back().x, 5);
}

TEST(UiInput, TopmostTouchAreaTakesTheTapAndCurrentButtonIsSet) {
    Engine e;
    World& w = e.world();
    std::string clicked;
    auto* under = w.create<Button>("under");
    under->size = {200, 100};
    // The name is read inside the callback, while the click is being delivered; after the step
    // current_button is null.
    under->on_click = [&] { clicked = w.current_button()->name(); };
    auto* panel = w.create<Panel>("panel");
    panel->depth = 5;
    // The blocker has no on_click and still takes the tap: picking goes by what lies on top, not
    // by who listens.
    auto* blocker = w.create<Button>("blocker", panel);
    blocker->size = {1280, 720};
    // Press and release get a step each, so the button sees the touch begin in one frame and end
    // in a later one.
    auto tap = [&](float x, float y) {
        w.input().finger_down(1, x, y);
        e.step(kDt);
        w.input().finger_up(1, x, y);
        e.step(kDt);
    };
    tap(0, 0);
    EXPECT_EQ(clicked, "") << "the blocker covers the button";
    EXPECT_EQ(w.current_button(), nullptr);
    panel->set_active(false);
    tap(0, 0);
    EXPECT_EQ(clicked, "under");
    clicked.clear();
    tap(300, 0);
    EXPECT_EQ(clicked, "");
}

TEST(Scenes, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
    Engine e;
    int built = 0;
    e.register_scene("GameScene", 1, [&](World& w) {
        ++built;
        w.create("Controller");
    });
    auto op = e.load_scene_async(1);
    ASSERT_TRUE(op);
    // Activation stays off until it is set, so after a full second the load still waits and the
    // builder has not been called.
    for (int i = 0; i < 30; ++i) e.step(kDt);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_EQ(built, 0);
    op->allow_scene_activation = true;
    e.step(kDt);
    e.step(kDt);
    EXPECT_TRUE(op->is_done);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(e.world().scene_name(), "GameScene");
    EXPECT_EQ(e.world().scene_index(), 1);
    EXPECT_FALSE(e.load_scene("Nope"));
}

TEST(Scenes, PersistentNodesSurviveLoads) {
    Engine e;
    e.register_scene("A", 1, [](World& w) { w.create("inA"); });
    Node* keep = e.world().create("keep");
    keep->keep_across_scenes();
    Node* lose = e.world().create("lose");
    NodeHandle hk = keep->handle(), hl = lose->handle();
    e.load_scene("A");
    e.step(kDt);
    EXPECT_NE(hk.resolve(), nullptr);
    EXPECT_EQ(hl.resolve(), nullptr);
    EXPECT_NE(e.world().find("inA"), nullptr);
}

TEST(UiInput, FocusedFieldTakesTypingImeBackspaceAndSubmit) {
    Engine e;
    World& w = e.world();
    auto* f = w.create<InputField>("coupon");
    f->max_length = 8;
    std::string submitted;
    f->on_submit = [&](const std::string& t) { submitted = t; };
    w.input().text_input("ignored");  // nothing has focus yet
    e.step(kDt);
    EXPECT_EQ(f->text, "");
    w.input().finger_down(1, 0, 0);
    e.step(kDt);
    w.input().finger_up(1, 0, 0);
    e.step(kDt);
    ASSERT_TRUE(f->focused);
    w.input().text_input("AB\xea\xb0\x80");  // "AB" + a Hangul syllable (3 bytes)
    w.input().text_editing("\xe3\x85\x8e", 1);  // a jamo still being composed
    e.step(kDt);
    EXPECT_EQ(f->text, "AB\xea\xb0\x80");
    EXPECT_EQ(f->composition, "\xe3\x85\x8e");
    // AB is 2 bytes and the syllable 3, so 3 of the 8 are left: CDE goes in and FG is cut.
    w.input().text_input("CDEFG");  // only what fits in 8 bytes is kept
    e.step(kDt);
    // The literal is split because a hex escape takes every hex digit that follows it, and C, D
    // and E are hex digits.
    EXPECT_EQ(f->text, "AB\xea\xb0\x80" "CDE");
    // These three take E, D and C. The fourth, further down, removes all 3 bytes of the syllable
    // and leaves AB.
    w.input().edit_backspace();
    w.input().edit_backspace();
    w.input().edit_backspace();
    e.step(kDt);
    EXPECT_EQ(f->text, "AB\xea\xb0\x80") << "backspace removes whole characters";
    w.input().edit_backspace();
    // Queued behind the backspace in the same frame and handled in that order, so the submitted
    // text is already the shortened one.
    w.input().edit_submit();
    e.step(kDt);
    EXPECT_EQ(submitted, "AB");
    EXPECT_FALSE(f->focused);
}

TEST(DrawOrder, PanelsSortByDepthAndTiesKeepTreeOrder) {
    Engine e;
    World& w = e.world();
    // Siblings at equal depth draw in tree order; a panel's subtree draws by the
    // panel's depth wherever it sits in the tree; a lower panel depth draws first.
    auto* a = w.create("a");
    auto* b = w.create("b");
    auto* top = w.create<Panel>("top");
    top->depth = 10;
    auto* in_top = w.create("in_top", top);
    auto* low = w.create<Panel>("low", in_top);  // nested, yet below its parent panel
    low->depth = 5;
    auto* in_low = w.create("in_low", low);
    auto* front = w.create("front");
    front->depth = 1;  // in the root group: over a and b, under every panel
    auto* mid1 = w.create<Panel>("mid1");
    auto* mid2 = w.create<Panel>("mid2");
    mid1->depth = mid2->depth = 5;  // equal panel depths keep tree order
    // Children are added in the opposite order to their panels, so sorting by creation would give
    // a different result from tree order.
    w.create("in_mid2", mid2);
    w.create("in_mid1", mid1);
    DrawOrder order;
    // The groups come out as root (a, b, front), then the three panels of depth 5 (low, mid1,
    // mid2), then top at 10. low leads its three because top, which holds it, stands before mid1
    // in the tree.
    order.collect(w.scene_root());
    std::vector<std::string> names;
    for (const DrawEntry& d : order.entries()) names.push_back(d.node->name());
    // Inside a group widgets sort by their own depth, not by nesting: a panel node (which
    // draws nothing itself) carries its depth into its group and so comes after its
    // depth-0 children.
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "front", "in_low", "low", "in_mid1", "mid1", "in_mid2",
                                               "mid2", "in_top", "top"}));
    (void)a, (void)b, (void)in_low;
}
