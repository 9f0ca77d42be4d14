// Desktop keys and the wheel: Enter presses the default button of the topmost open
// dialog (and chops when none is open); wheel notches and arrow keys step the list
// under the pointer, or the list on the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

namespace {

// A panel over a list covers it from the wheel as it does from a finger.
TEST(Wheel, ACoveringDialogKeepsTheListUnderItStill) {
    Engine e;
    World& w = e.world();
    auto* list = w.create<ScrollView>("List");
    list->view_size = {400, 200};
    list->content_min = {-450, 0};
    list->content_max = {0, 0};
    Node* content = w.create("Content", list);
    auto* dialog = w.create<Panel>("Dialog");
    dialog->depth = 10;
    dialog->modal = true;
    auto* cover = w.create<Button>("Cover", dialog);
    cover->size = {1280, 720};
    cover->on_click = [] {};
    w.input().scroll_steps(0, 1, true, 50, 20);
    w.input().scroll_steps(1, 0, false);
    for (int i = 0; i < 30; ++i) e.step(kDt);
    EXPECT_EQ(content->position.x, 0);
}

// Tab and Shift+Tab walk the top dialog's buttons in reading order with a visible
// ring; Enter and Space press the one it is on; the arrows move it in a grid.
TEST(FocusRing, TabWalksTheTopDialogAndEnterOrSpacePressesTheFocusedButton) {
    Engine e;
    World& w = e.world();
    std::vector<std::string> pressed;
    auto button = [&](Node* parent, const char* name, Vec2 at) {
        auto* b = w.create<Button>(name, parent);
        b->size = {100, 50};
        b->set_position(at.x, at.y);
        b->on_click = [&pressed, name] { pressed.push_back(name); };
        return b;
    };
    button(nullptr, "Under", {0, 0});  // on the screen under the dialog: never reached
    auto* dialog = w.create<Panel>("Dialog");
    dialog->depth = 10;
    dialog->modal = true;
    auto* grid = w.create<Grid>("Grid", dialog);
    button(grid, "A", {-150, 100});
    button(grid, "B", {0, 100});
    button(grid, "C", {-150, -100});
    button(dialog, "Ok", {150, 100});
    auto key = [&](auto send) {
        send(w.input());
        e.step(kDt);
    };
    auto focused = [&] {
        Button* b = e.ui().focused_button();
        return b ? b->name() : std::string("none");
    };
    key([](Input& in) { in.focus_step(1); });
    EXPECT_EQ(focused(), "A");
    Node* ring = w.find("FocusRing");
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->active());
    EXPECT_EQ(w.find("Ring")->world_position().x, -150);
    key([](Input& in) { in.focus_step(1); });
    key([](Input& in) { in.focus_step(1); });
    EXPECT_EQ(focused(), "Ok");  // the top row, left to right
    key([](Input& in) { in.focus_step(1); });
    EXPECT_EQ(focused(), "C");
    key([](Input& in) { in.focus_step(1); });
    EXPECT_EQ(focused(), "A");  // round again
    key([](Input& in) { in.focus_step(-1); });
    EXPECT_EQ(focused(), "C");
    key([](Input& in) { in.scroll_steps(0, -1, false); });  // up, in the grid
    EXPECT_EQ(focused(), "A");
    key([](Input& in) { in.scroll_steps(1, 0, false); });
    EXPECT_EQ(focused(), "B");
    key([](Input& in) { in.scroll_steps(1, 0, false); });  // the grid's edge: it stays
    EXPECT_EQ(focused(), "B");
    key([](Input& in) { in.confirm(); });
    key([](Input& in) { in.select(); });
    EXPECT_EQ(pressed, (std::vector<std::string>{"B", "B"}));
    EXPECT_EQ(w.input().action_taps(), 0);  // Space pressed the button, it did not chop

    dialog->set_active(false);  // its buttons went: the ring goes with them
    e.step(kDt);
    EXPECT_EQ(focused(), "none");
    EXPECT_FALSE(ring->active());
}

}  // namespace
