// The scroll helper: centring on a child, culling far children, the keep-inside switch,
// the list held inside the view by its ends.
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "ui/cs_scrollview_helper.h"

namespace tr {
namespace {

// A horizontal list of ten items 100 apart in a 300-wide view.
struct List {
    // The engine has to stay declared ahead of w: members are initialised in declaration order,
    // and w binds to this engine's world.
    Engine engine;
    World& w = engine.world();
    ScrollView* view = nullptr;
    Node* content = nullptr;
    Cs_ScrollviewHelper* helper = nullptr;
    Node* items[10] = {};

    // The defaults leave minIndex and maxIndex both 0, which stands for no range at all, so a
    // caller that wants a limit must pass one.
    explicit List(bool wrap, int min_index = 0, int max_index = 0) {
        view = w.create<ScrollView>("View");
        view->set_position(40, 20);
        view->view_size = {300, 120};
        view->horizontal = true;
        view->vertical = false;
        content = w.create("Content", view);
        for (int i = 0; i < 10; ++i) {
            items[i] = w.create("Item" + std::to_string(i), content);
            items[i]->set_position(float(i) * 100, i == 5 ? 30.f : 0.f);  // item 5 sits higher
        }
        auto h = std::make_unique<Cs_ScrollviewHelper>();
        h->ItemSize = 100;
        h->Use_WrapContent = wrap;
        h->minIndex = min_index;
        h->maxIndex = max_index;
        // The helper hangs on content, the parent of the items, not on the view. After the move h
        // is empty, so the pointer returned by attach is the one to use.
        helper = content->attach(std::move(h));
    }
    // 120 steps of 1/30 s run four simulated seconds, enough for a spring to come to rest.
    void settle() {
        for (int i = 0; i < 120; ++i) engine.step(1.f / 30);
    }
};

TEST(ScrollViewHelper, CentresOnAChildAlongTheListOnly) {
    List l(false);
    bool finished = false;
    l.helper->onFinished = [&finished] { finished = true; };
    l.helper->CenterOn(l.items[5]);
    EXPECT_EQ(l.helper->mCenteredObject, l.items[5]->handle());
    EXPECT_TRUE(l.view->springing());
    l.settle();
    // Item 5 sits at x 500 inside content, so content has to slide to about -500 to bring it to
    // the view's centre. The half-unit tolerance allows for where the spring stops.
    EXPECT_NEAR(l.items[5]->world_position().x, l.view->world_position().x, 0.5f);
    EXPECT_EQ(l.content->position.y, 0);  // the item's height is not applied
    EXPECT_TRUE(finished);

    l.helper->CenterOn(2);
    l.settle();
    EXPECT_NEAR(l.items[2]->world_position().x, l.view->world_position().x, 0.5f);
}

TEST(ScrollViewHelper, UncollectedTargetMovesNothing) {
    List l(false);
    l.helper->CenterOn(l.items[3]);
    // A child of the view beside content, so it is not one of the list's items.
    Node* stranger = l.w.create("Stranger", l.view);
    const float x = l.content->position.x;
    l.helper->CenterOn(stranger);
    l.helper->CenterOn(l.items[3]->find("none"));
    EXPECT_EQ(l.helper->mCenteredObject, NodeHandle{});
    l.settle();
    EXPECT_NE(l.content->position.x, x);  // the earlier spring still runs ...
    // Position is read right after the call and again after four seconds; exact equality shows
    // that no new spring was started.
    l.helper->CenterOn(stranger);
    const float settled = l.content->position.x;
    l.settle();
    EXPECT_EQ(l.content->position.x, settled);  // ... but the stranger starts none
}

TEST(ScrollViewHelper, CullsOnlyWhenWrapContentIsOn) {
    for (bool wrap : {false, true}) {
        SCOPED_TRACE(wrap);
        List l(wrap);
        l.helper->CenterOn(l.items[5]);
        l.settle();
        // Visible: 150 to each side, plus one item's reach.
        for (int i = 0; i < 10; ++i) {
            // With item 5 centred at 500 the reach is 150 + 100 = 250 to each side, from 250 to
            // 750. Items 3 to 7, at 300 to 700, fall inside; item 2 at 200 does not.
            const bool near = i >= 3 && i <= 7;
            EXPECT_EQ(l.items[i]->active_self(), !wrap || near) << "item " << i;
        }
    }
}

TEST(ScrollViewHelper, StaysWithinItsEndsWithOrWithoutAnIndexRange) {
    List ranged(true, 0, 9);
    ranged.helper->CenterOn(ranged.items[9]);
    ranged.settle();
    EXPECT_TRUE(ranged.helper->keepInside);  // item 0 would wrap to index 10
    EXPECT_NEAR(ranged.view->content_min.x, -800, 1e-3f);  // the last item at the right edge
    EXPECT_NEAR(ranged.view->content_max.x, -100, 1e-3f);  // the first at the left edge
    ranged.view->drag_by({-5000, 0});
    EXPECT_NEAR(ranged.content->position.x, -800, 1e-3f);

    // No index range: nothing is ever out of range, and still drags, wheel notches
    // and key steps stop with the first or the last item at the view's edge;
    // centring on the last item goes as far as that.
    List open(true);
    open.helper->CenterOn(open.items[9]);
    open.settle();
    EXPECT_FALSE(open.helper->keepInside);
    open.view->drag_by({-5000, 0});
    EXPECT_NEAR(open.content->position.x, -800, 1e-3f);
    open.view->release();
    open.view->drag_by({5000, 0});
    EXPECT_NEAR(open.content->position.x, -100, 1e-3f);
    open.view->release();
    for (int i = 0; i < 30; ++i) open.view->scroll_by_steps(-1, 0);
    open.settle();
    EXPECT_NEAR(open.content->position.x, -100, 1e-3f);
    for (int i = 0; i < 30; ++i) open.view->scroll_by_steps(0, 1);
    open.settle();
    EXPECT_NEAR(open.content->position.x, -800, 1e-3f);
}

TEST(ScrollViewHelper, DragAmountShowsTheEnds) {
    List l(false);
    l.helper->SetDragAmount(0, 0);
    const float left = l.view->world_position().x - 150;
    // The view reaches 150 from its centre and an item 50 from its own, so the outer edges of the
    // end items must meet the view's edges. No step runs before either check, so the move has to
    // be immediate.
    EXPECT_NEAR(l.items[0]->world_position().x - 50, left, 1e-3f);
    l.helper->SetDragAmount(1, 0);
    EXPECT_NEAR(l.items[9]->world_position().x + 50, l.view->world_position().x + 150, 1e-3f);
    l.settle();  // not animated: it stays
    EXPECT_NEAR(l.items[9]->world_position().x + 50, l.view->world_position().x + 150, 1e-3f);
}

}  // namespace
}  // namespace tr
