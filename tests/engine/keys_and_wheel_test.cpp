// Desktop keys and the wheel: Enter presses the default button of the topmost open
// dialog (and chops when none is open); wheel notches and arrow keys step the list
// under the pointer, or the list on the screen.
#include <gtest/gtest.h>

#include "engine/core/engine.h"

using namespace tr;

namespace {

constexpr float kDt = 1.f / 30;

Button* dialog_with_default(World& w, const char* name, int depth, int* pressed) {
    auto* p = w.create<Panel>(name);
    p->depth = depth;
    p->modal = true;
    auto* b = w.create<Button>("btn_Ok", p);
    b->size = {100, 50};
    b->on_click = [pressed] { ++*pressed; };
    p->default_button = b;
    return b;
}

TEST(Keys, EnterPressesTheTopmostDialogsDefaultButtonElseChops) {
    Engine e;
    World& w = e.world();
    int low = 0, high = 0;
    dialog_with_default(w, "Low", 10, &low);
    Button* top = dialog_with_default(w, "High", 40, &high);
    e.world().input().confirm();
    e.step(kDt);
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 0);

    // A dialog on top without a default button: Enter goes to nothing under it.
    auto* bare = w.create<Panel>("Bare");
    bare->depth = 50;
    bare->modal = true;
    w.input().confirm();
    e.step(kDt);
    EXPECT_EQ(high + low, 1);
    bare->set_active(false);

    top->parent()->set_active(false);  // closed: the dialog under it takes Enter
    w.input().confirm();
    e.step(kDt);
    EXPECT_EQ(low, 1);

    w.find("Low")->set_active(false);  // none open: Enter is a chop at the action point
    w.input().set_action_point(0, 0);
    w.input().confirm();
    e.step(kDt);
    e.step(kDt);
    EXPECT_EQ(w.input().action_taps(), 1);
    EXPECT_EQ(low + high, 2);
}

TEST(Wheel, StepsTheListUnderThePointerWithinItsLimits) {
    Engine e;
    World& w = e.world();
    auto* list = w.create<ScrollView>("List");
    list->view_size = {400, 200};
    list->horizontal = true;
    list->content_min = {-450, 0};
    list->content_max = {0, 0};
    Node* content = w.create("Content", list);
    auto settle = [&] {
        for (int i = 0; i < 60; ++i) e.step(kDt);
    };

    w.input().scroll_steps(0, 1, true, 300, 0);  // outside the list: nothing
    settle();
    EXPECT_EQ(content->position.x, 0);

    w.input().scroll_steps(0, 1, true, 50, 20);  // a wheel notch down turns the sideways list
    settle();
    EXPECT_FLOAT_EQ(content->position.x, -150);

    w.input().scroll_steps(1, 0, false);  // arrow right, twice: stops at the end
    e.step(kDt);
    w.input().scroll_steps(1, 0, false);
    w.input().scroll_steps(1, 0, false);
    settle();
    EXPECT_FLOAT_EQ(content->position.x, -450);

    w.input().scroll_steps(-1, 0, false);
    settle();
    EXPECT_FLOAT_EQ(content->position.x, -300);
}

}  // namespace
