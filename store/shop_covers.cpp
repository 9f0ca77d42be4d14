// Sold-out covers: a blocker laid over a product's button, usually with a sold-out
// mark, once a one-time product is bought; and their restoration at every load.
#include "core/ui_manager.h"

namespace tr {

namespace {
// Turns a node on or off through its handle; a handle that resolves to nothing is skipped, so the
// cover code also runs when the shop's nodes have not been built.
void show(const Handle<Node>& h, bool on = true) {
    if (Node* n = h.resolve()) n->set_active(on);
}
}  // namespace

void UImanager::buy_once_starter_package() {
    show(goColliderStarterPack);
    show(already_buy_starter_package);
    // With no event running and hot_Item_flag 0 the featured tile sells this same package, so it
    // is covered along with the package's own row.
    if (event_mode == 0 && hot_Item_flag == 0) Gradient_InApp_hotItem(true);
}

// The set packages are covered in every event mode: wherever their rows show, a bought
// one can never be bought again.
void UImanager::buy_once_full_package() {
    show(goColliderFullPack0);
    show(already_buy_set_package_inStore);
    buy_InApp_Saw_Upgrade();
    buy_InApp_bill_Upgrade();
}

void UImanager::buy_once_full_package2() {
    show(goColliderFullPack1);
    show(already_buy_set_package_inStore2);
    buy_InApp_Saw_Upgrade2();
    buy_InApp_bill_Upgrade2();
    if (hot_Item_flag == 1) Gradient_InApp_hotItem(true);
}

void UImanager::Gradient_InApp_hotItem(bool bActive) {
    show(goColliderHotItem, bActive);
    show(already_buy_set_package, bActive);
}

void UImanager::restore_store_covers() {
    // Set package 2 raises levels past those of set package 1, so owning it covers set 1 as well,
    // as its purchase does.
    if (buy_once_IAP_full_package == 1 || buy_once_IAP_full_package2 == 1) buy_once_full_package();
    if (buy_once_IAP_starter_package == 1) buy_once_starter_package();
    if (buy_once_IAP_full_package2 == 1) buy_once_full_package2();
    if (event_mode == 0) {
        if (hot_Item_flag == 0 && buy_once_IAP_starter_package == 1) Gradient_InApp_hotItem(true);
        if (hot_Item_flag == 1 && buy_once_IAP_full_package == 1) Gradient_InApp_hotItem(true);
    }
}

}  // namespace tr
