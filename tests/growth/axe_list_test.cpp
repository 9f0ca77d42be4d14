// The axe list and the axe store: entries, silhouettes, gradients, arrows, centring,
// the event axes of the store and the event-axe panel.
#include <cmath>

#include <gtest/gtest.h>

#include "axe_fixture.h"
#include "growth/axe_list.h"
#include "ui/cs_scrollview_helper.h"

namespace tr::test {
namespace {

// Both halves must hold: the button's own colour is not fully transparent and its Label child is
// switched on. A missing button counts as not shown.
bool wear_shown(const UImanager& ui, int id) {
    Button* b = axe_list::wear_button_of(ui, id);
    return b && b->color.a > 0 && b->find("Label")->active_self();
}

// Axe 1 has no entry in lstAxe, so ids 2 to 166 give 165 entries. At level 4 the wear button shows
// for ids 2, 3 and 4 only.
TEST(AxeList, EntriesForEveryAxe) {
    GrowthWorld t(false);
    t.secure.set_int("iWeaponLevel", 4);
    UImanager& ui = t.start();
    ASSERT_EQ(ui.lstAxe.size(), 165u);
    for (int id = 2; id <= 166; ++id) {
        // Entries are stored in id order from id 2: id 2 is at index 0 and id 166 at index 164.
        Node* e = ui.lstAxe[size_t(id - 2)].resolve();
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(e->name(), "Item" + std::to_string(id));
        ASSERT_EQ(axe_list::image_of(ui, id)->sprite(), "item" + std::to_string(id));
        // Axes not yet reached have a wear button too. Only its visibility follows the level, so
        // existence and visibility are checked apart.
        ASSERT_NE(axe_list::wear_button_of(ui, id), nullptr) << id;
        ASSERT_EQ(wear_shown(ui, id), id <= 4) << id;
    }
    for (int id : {1, -2, -3, -4, -5}) EXPECT_NE(axe_list::wear_button_of(ui, id), nullptr) << id;
    // A repeated call must add nothing; a list filled again would hold 330 entries.
    ui.CheckWeaponList();  // once per scene
    EXPECT_EQ(ui.lstAxe.size(), 165u);
}

TEST(AxeList, StoreShowsReachedAxesInColourAndTheRestAsSilhouettes) {
    GrowthWorld t(false);
    t.secure.set_int("iWeaponLevel", 5);
    UImanager& ui = t.start();
    t.press("btn_Store");
    EXPECT_TRUE(t.shown(ui.StorePanel));
    EXPECT_TRUE(ui.ax_block);
    for (int id = 2; id <= 166; ++id) {
        const bool reached = id <= 5;
        // With level 5, entries 2 to 5 are drawn in white and 6 to 166 in black. The gradient and
        // the wear button follow the same limit.
        ASSERT_EQ(axe_list::image_of(ui, id)->color, reached ? kWhite : kBlack) << id;
        ASSERT_EQ(ui.axe_entry(id)->find("Gradient")->active_self(), reached) << id;
        ASSERT_EQ(wear_shown(ui, id), reached) << id;
    }
    EXPECT_EQ(axe_list::wear_button_of(ui, 1)->find_as<Label>("Label")->text(), t.loc.get("UI_Worn"));

    // Silhouettes are painted once per scene: a second opening leaves the images alone.
    axe_list::image_of(ui, 100)->color = {0.5f, 0.5f, 0.5f, 1};
    // The grey set above is neither of the two colours the store paints with, so a repaint at the
    // second opening would overwrite it and show up here.
    ui.btn_Exit(true);
    t.press("btn_Store");
    EXPECT_EQ(axe_list::image_of(ui, 100)->color, (Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST(AxeList, StoreCentresOnTheNextAxe) {
    GrowthWorld t(false);
    t.secure.set_int("iWeaponLevel", 40);
    UImanager& ui = t.start();
    t.press("btn_Store");
    t.frames(1);
    // The next axe is the level plus one, 40 + 1 = 41. This is an ASSERT because the positions
    // below mean nothing if another entry is the target.
    ASSERT_EQ(ui.CurrentNextAxe.resolve(), ui.axe_entry(41));
    // Centring takes a number of frames, so the list gets time to come to rest before it is
    // measured.
    t.frames(90);
    Vec2 at = ui.axe_entry(41)->world_position();
    Vec2 centre = ui.axe_scroll->world_position();
    EXPECT_NEAR(at.x, centre.x, 1.f);
    EXPECT_TRUE(ui.axe_entry(41)->active());
    EXPECT_FALSE(ui.axe_entry(120)->active());  // far outside the view: culled
}

TEST(AxeList, ArrowsStopAtBothEnds) {
    GrowthWorld t(false);
    UImanager& ui = t.start();
    t.press("btn_Store");
    // Opening centres the list by itself; that movement must be over before the arrows are tested,
    // or it would mix with theirs.
    t.frames(60);
    t.press("btn_left");
    EXPECT_EQ(ui.ax_scroll_value, 0.f);
    // Positions are centres: 75 is half an entry's width and 500 half the view's, which turns both
    // centres into left edges.
    Node* first = ui.refreshAxeList2->children().front();
    // Amount 0: the first entry's left edge on the view's left edge.
    EXPECT_NEAR(first->world_position().x - 75, ui.axe_scroll->world_position().x - 500, 1.f);
    // One press moves the value by 0.05, so 20 presses go from 0 to 1 and the other five check
    // that it stays there.
    for (int i = 0; i < 25; ++i) t.press("btn_right");
    EXPECT_EQ(ui.ax_scroll_value, 1.f);
    Node* last = ui.refreshAxeList2->children().back();
    EXPECT_NEAR(last->world_position().x + 75, ui.axe_scroll->world_position().x + 500, 1.f);
    t.press("btn_left");
    EXPECT_NEAR(ui.ax_scroll_value, 0.95f, 1e-5f);
    ui.axe_scroll->drag_by({300, 0});  // dragging by hand moves the list, not the arrows' value
    EXPECT_NEAR(ui.ax_scroll_value, 0.95f, 1e-5f);
}

TEST(AxeList, StoreKeepsOnlyTheEventAxesOnOffer) {
    GrowthWorld t(false);
    UImanager& ui = t.start();
    // The event state is set before the store opens, because the opening decides which event axes
    // stay and what their buttons say.
    ui.event_mode = 3;        // the moon event runs
    ui.summer_event_buy = 1;  // the summer axe was bought in its time
    ui.HideForNotAvailable = true;
    t.press("btn_Store");
    t.frames(1);
    EXPECT_EQ(t.node("btn_wear_ICE")->find_as<Label>("Label")->text(), t.loc.get("G_Ax_Btn_Equipment"));
    EXPECT_FALSE(t.node("Ice_ax_info")->active_self());
    EXPECT_EQ(t.node("btn_wear_ax3")->find_as<Label>("Label")->text(), t.loc.get("G_Store_Btn_Buy"));
    // Axes neither bought nor on offer are gone from the scene, not just hidden: the lookup by
    // name finds nothing.
    EXPECT_EQ(t.node("Item-4"), nullptr);
    EXPECT_EQ(t.node("Item-5"), nullptr);
    // Axe 1, the two event axes that stay, and the 165 entries of lstAxe: 168 children.
    EXPECT_EQ(ui.refreshAxeList2->children().size(), 1u + 2u + 165u);
}

TEST(AxeList, EventAxePanel) {
    struct Case {
        int event;
        int axe;
        const char* glow;
    };
    // Axe ids do not follow the event numbers: event 3 gives axe -3, but event 2 gives -4. Each
    // case has its own world, since the axe worn at the end of one would carry into the next.
    for (Case c : {Case{1, -2, "ICE_Effect"}, Case{3, -3, "Fire_Effect"}, Case{2, -4, "Terrible_Effect"}}) {
        GrowthWorld t;
        UImanager& ui = t.start();
        ui.event_mode = c.event;
        ui.Open_Get_Ax();
        EXPECT_TRUE(t.shown(ui.Get_Ax_Panel));
        EXPECT_EQ(ui.Get_Ax_Image->sprite(), "item" + std::to_string(c.axe));
        EXPECT_EQ(t.text_of(ui.Get_Ax_Label), t.loc.get("Weapon_" + std::to_string(c.axe)));
        t.press("btn_Close_Get_Ax");
        EXPECT_FALSE(t.shown(ui.Get_Ax_Panel));
        EXPECT_EQ(ui.Show_Weapon, c.axe);
        EXPECT_EQ(t.player->Weapon1->sprite(), "item" + std::to_string(c.axe));
        EXPECT_TRUE(t.node(c.glow)->active_self()) << c.glow;
    }
    GrowthWorld t;  // no event: the panel shows the bare names and changes nothing
    UImanager& ui = t.start();
    ui.Open_Get_Ax();
    // The sprite name is "item" followed by the axe id; without an event there is no id to append.
    EXPECT_EQ(ui.Get_Ax_Image->sprite(), "item");
    ui.Close_Get_Ax();
    EXPECT_EQ(ui.Show_Weapon, 1);
}

}  // namespace
}  // namespace tr::test
