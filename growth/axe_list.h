#pragma once
// The axe list of the axe store: one entry per axe ("Item" + id, holding the picture
// "Img" + id and the wear button "btn_wear" + id). The layout brings the entries of the
// event axes and of axe 1 and the entry template `list_item_weapon`; CheckWeaponList
// makes the entries of axes 2..166 (UImanager::lstAxe). Reached axes are in colour with
// the gradient look and a wear button; the others are black silhouettes showing their
// price. The list is centred on the axe after the current one.
//
// UImanager operations of this feature (core/ui_manager.h): CheckWeaponList,
// LoadSetting, dd, btn_right, btn_left, btn_Store, Open_Get_Ax, Close_Get_Ax,
// axe_entry. The helpers below are shared with the purchase (axe_levels.cpp).
#include "core/ui_manager.h"

namespace tr {

class Cs_ScrollviewHelper;

namespace axe_list {

inline constexpr float kArrowStep = 0.05f;  // one arrow press moves the list this much of 0..1

Sprite* image_of(const UImanager& ui, int id);   // "Img" + id
Button* wear_button_of(const UImanager& ui, int id);  // "btn_wear" + id
// Shows or hides the wear button's sprite and caption; a hidden button shows the
// axe's price in its place. The button itself keeps taking presses (wearing refuses
// a locked axe).
void show_wear_button(const UImanager& ui, int id, bool on);
// The gradient look of a reached axe: an entry gets its warm backing, an image full colour.
void set_gradient(Node* entry_or_image, bool on);
// The wear captions: "worn" on the worn axe's button, "wear" on the others.
void refresh_worn_marks(const UImanager& ui);
// CurrentNextAxe = lstAxe[min(level, size) - 1], and the list springs to it.
void center_on_next_axe(UImanager& ui);
Cs_ScrollviewHelper* scroll_helper(const UImanager& ui);

// The event axes the store shows: the bought flag, the event selling it and the names
// of its buy button ("btn_wear_ICE" ...) and info label in the layout.
struct EventAxe {
    int id;
    int UImanager::*bought;
    int event;
    const char* button;
    const char* info;
};
const EventAxe* event_axes(int& count);
int event_axe_of(int event_mode);  // the axe an event grants (0: none)

}  // namespace axe_list
}  // namespace tr
