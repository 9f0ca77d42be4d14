// The axe list of the axe store, the store's opening and the event-axe panel.
#include "growth/axe_list.h"

#include <algorithm>
#include <string>

#include "core/axe_wearing.h"
#include "core/floating_numbers.h"
#include "core/player.h"
#include "engine/util/analytics.h"
#include "engine/util/localization.h"
#include "engine/util/number_format.h"
#include "ui/cs_scrollview_helper.h"

namespace tr {
namespace axe_list {
namespace {

// The event axes of the store. The gift axe comes only with the year event's package
// (its purchase sets year_event_buy), so the store treats it like the seasonal ones.
constexpr EventAxe kEventAxes[] = {
    {-2, &UImanager::summer_event_buy, 1, "btn_wear_ICE", "Ice_ax_info"},
    {-3, &UImanager::moon_event_buy, 3, "btn_wear_ax3", "ax3_info"},
    {-4, &UImanager::halloween_event_buy, 5, "btn_wear_ax4", "ax4_info"},
    {-5, &UImanager::year_event_buy, 4, "btn_wear_gift", "gift_ax_info"},
};

// Negative ids keep their sign, so event axe -2 gives "item-2".
std::string named(std::string_view base, int id) { return std::string(base) + std::to_string(id); }

}  // namespace

// Returns the static table itself and writes its length to count; the caller must not free it.
const EventAxe* event_axes(int& count) {
    count = int(std::size(kEventAxes));
    return kEventAxes;
}

// Modes 2 and 5 both give axe -4; 0 means that the mode has no event axe, and callers must test
// for it.
int event_axe_of(int event_mode) {
    switch (event_mode) {
        case 1: return -2;
        case 2: return -4;
        case 3: return -3;
        case 4: return -5;
        case 5: return -4;
        default: return 0;
    }
}

// Finds the picture by its numbered name, which CheckWeaponList gives to list entries; null when
// the entry or picture is absent.
Sprite* image_of(const UImanager& ui, int id) {
    Node* e = ui.axe_entry(id);
    return e ? e->find_as<Sprite>(named("Img", id)) : nullptr;
}

// Searches the whole subtree, since the button need not be a direct child, and checks the node
// kind before the cast.
Button* wear_button_of(const UImanager& ui, int id) {
    Node* e = ui.axe_entry(id);
    Node* b = e ? e->find_descendant(named("btn_wear", id)) : nullptr;
    return b && b->kind() == NodeKind::Button ? static_cast<Button*>(b) : nullptr;
}

// The button is hidden through its alpha and stays active, while its caption is switched off. The
// price is switched the opposite way, so an entry shows either the price or the wear button.
void show_wear_button(const UImanager& ui, int id, bool on) {
    Button* b = wear_button_of(ui, id);
    if (!b) return;
    b->color.a = on ? 1.f : 0.f;
    if (Node* caption = b->find("Label")) caption->set_active(on);
    if (Node* e = ui.axe_entry(id))
        if (Node* price = e->find("lbPrice")) price->set_active(!on);
}

// A "Gradient" child is switched both ways. Without one, switching on whitens the node itself and
// switching off changes nothing.
void set_gradient(Node* n, bool on) {
    if (!n) return;
    if (Node* g = n->find("Gradient")) {
        g->set_active(on);
        return;
    }
    if (on) n->color = kWhite;
}

// The player's weapon decides when there is a player, otherwise the UI's copy. Only owned ladder
// axes are visited, so with an event axe such as -3 worn no id matches and every owned entry found
// turns green with the wear caption.
void refresh_worn_marks(const UImanager& ui) {
    const int worn = Player::Instance ? Player::Instance->Show_Weapon : ui.Show_Weapon;
    const std::string& wear = ui.text("UI_Wear");
    const std::string& worn_text = ui.text("UI_Worn");
    for (int id = 1; id <= ui.iWeaponLevel && id <= UImanager::META_AXE_COUNT; ++id) {
        Button* b = wear_button_of(ui, id);
        if (!b) continue;
        const bool is_worn = id == worn;
        b->set_sprite(is_worn ? "ui/button_orange@120x46" : "ui/button_green@120x46");
        if (Label* l = b->find_as<Label>("Label")) l->set_text(is_worn ? worn_text : wear);
    }
}

Cs_ScrollviewHelper* scroll_helper(const UImanager& ui) {
    Grid* g = ui.refreshAxeList2.resolve();
    return g ? g->get<Cs_ScrollviewHelper>() : nullptr;
}

void center_on_next_axe(UImanager& ui) {
    // An empty list must leave here, because the clamp below needs an upper bound of at least 1.
    if (ui.lstAxe.empty()) return;
    // The list starts at axe 2, so index level - 1 is the next axe: level 5 gives index 4, which
    // is axe 6. With a full list the top level is clamped to the last entry, and level 0 is
    // treated as 1.
    const size_t at = size_t(std::clamp<int>(ui.iWeaponLevel, 1, int(ui.lstAxe.size()))) - 1;
    ui.CurrentNextAxe = ui.lstAxe[at].resolve();
    if (Cs_ScrollviewHelper* h = scroll_helper(ui)) h->CenterOn(ui.CurrentNextAxe.resolve());
}

}  // namespace axe_list

using namespace axe_list;

Node* UImanager::axe_entry(int id) const {
    // Axe id sits at index id - 2, which avoids a search by name. Axe 1, event axes and ids not
    // yet in the list fall through to the world lookup.
    if (id >= 2 && size_t(id - 2) < lstAxe.size()) return lstAxe[size_t(id - 2)].resolve();
    if (id < META_AXE_MIN || id > META_AXE_COUNT) return nullptr;
    return world().find(named("Item", id));
}

// Fills the list from the entry factory, starting with axe 2. The new names matter: image_of,
// wear_button_of and axe_entry later find the nodes by them.
void UImanager::CheckWeaponList() {
    Grid* grid = refreshAxeList2.resolve();
    if (!grid || !list_item_weapon || !lstAxe.empty()) return;  // once per scene
    lstAxe.reserve(size_t(META_AXE_COUNT - 1));
    for (int i = 2; i <= META_AXE_COUNT; ++i) {
        Node* entry = list_item_weapon(grid);
        if (!entry) return;
        entry->set_scale(1);
        entry->set_name(named("Item", i));
        if (Sprite* img = entry->find_as<Sprite>("Img")) {
            img->set_sprite(named("item", i));
            img->set_name(named("Img", i));
        }
        if (Label* name = entry->find_as<Label>("Name")) name->set_text(text(named("Weapon_", i)));
        // Entry i shows the price paid while owning axe i - 1, so axe 2 shows axe_price_for(1).
        if (Label* price = entry->find_as<Label>("lbPrice/Value")) price->set_text(format_n0(axe_price_for(i - 1)).view());
        if (Node* b = entry->find_descendant("btn_wear")) b->set_name(named("btn_wear", i));
        // Stored before the wear button is hidden, so that axe_entry can already reach this entry
        // by index.
        lstAxe.push_back(entry);
        if (i > iWeaponLevel) show_wear_button(*this, i, false);
    }
}

// Brings the list in line with the owned level: wear buttons and gradients for owned axes, black
// pictures for the rest. Blackening happens once, guarded by ax_block; btn_ax_Upgrade whitens each
// picture as its axe is bought.
void UImanager::LoadSetting() {
    for (int id = 1; id <= iWeaponLevel && id <= META_AXE_COUNT; ++id) show_wear_button(*this, id, true);
    if (!ax_block) {
        // Starts at 2 at the lowest, so axe 1 is never blackened, even at level 0.
        for (int id = std::max(iWeaponLevel + 1, 2); id <= META_AXE_COUNT; ++id)
            if (Sprite* img = image_of(*this, id)) img->color = kBlack;
        ax_block = true;
    }
    for (int id = 2; id <= iWeaponLevel && id <= META_AXE_COUNT; ++id) {
        set_gradient(axe_entry(id), true);
        set_gradient(image_of(*this, id), true);
    }
    refresh_worn_marks(*this);
}

// Started by btn_Store and resumed on the next frame. The order matters: activate, lay out, let
// the scroll helper sort and wrap, and centre last, when the entries have their final places.
Routine UImanager::dd() {
    co_await next_frame();
    Grid* grid = refreshAxeList2.resolve();
    if (!grid) co_return;
    // Culled entries are inactive and a grid skips those: show them all for the layout.
    for (Node* c : grid->children()) c->set_active(true);
    grid->reposition();
    if (Cs_ScrollviewHelper* h = scroll_helper(*this)) {
        h->SortBasedOnScrollMovement();
        h->WrapContent();
    }
    center_on_next_axe(*this);
}

void UImanager::btn_right() {
    // The scroll position stays within 0 to 1, so presses at the end have no further effect.
    ax_scroll_value = std::min(1.f, ax_scroll_value + kArrowStep);
    if (Cs_ScrollviewHelper* h = scroll_helper(*this)) h->SetDragAmount(ax_scroll_value, 0);
}

void UImanager::btn_left() {
    ax_scroll_value = std::max(0.f, ax_scroll_value - kArrowStep);
    if (Cs_ScrollviewHelper* h = scroll_helper(*this)) h->SetDragAmount(ax_scroll_value, 0);
}

// Does nothing when the store is already open. Otherwise it closes an open dialog, settles the
// event-axe buttons, opens the panel, refreshes the list and leaves layout to dd.
void UImanager::btn_Store() {
    Node* store = StorePanel.resolve();
    if (!store || store->active()) return;
    blDontSetBtns = false;
    if (newDialog) btn_Exit(true);

    int count = 0;
    const EventAxe* axes = event_axes(count);
    for (int i = 0; i < count; ++i) {
        const EventAxe& a = axes[i];
        Node* button = world().find(a.button);
        if (!button || button->destroying()) continue;
        Label* caption = button->find_as<Label>("Label");
        // Reads the purchase flag through the table's member pointer. Ownership is tested before
        // the event, so a bought axe can be equipped in any mode.
        if (this->*a.bought == 1) {
            if (Node* info = world().find(a.info)) info->set_active(false);
            if (caption) caption->set_text(text("G_Ax_Btn_Equipment"));
        } else if (event_mode == a.event) {
            if (caption) caption->set_text(text("G_Store_Btn_Buy"));
        } else if (HideForNotAvailable) {
            // The whole entry is destroyed, not hidden, so a later opening no longer finds its
            // button and skips it. With HideForNotAvailable off, the entry stays as it was.
            Node* entry = button->parent();
            if (entry) entry->destroy();
        }
    }

    Update_Ax_Info();
    OpenPanel(store, false);
    // A price effect left from the last purchase does not show again on opening.
    if (Node* n = effect_manager.resolve())
        if (EffectManager* fx = n->get<EffectManager>())
            if (Label* l = fx->LabelEffect.resolve()) l->set_active(false);
    LoadSetting();
    if (Analytics* an = ctx().analytics) an->event("btn_store");
    start_routine(dd());
}

// Shows the event axe of the current mode and already assigns it to the player; the visible weapon
// is refreshed in Close_Get_Ax. Without an event axe the bare "item" and "Weapon_" keys are used.
void UImanager::Open_Get_Ax() {
    btn_Exit(false);
    Node* panel = Get_Ax_Panel.resolve();
    if (panel) panel->set_active(true);
    const int id = event_axe_of(event_mode);
    if (id != 0 && Player::Instance) Player::Instance->Show_Weapon = id;
    const std::string sprite = id != 0 ? named("item", id) : std::string("item");
    const std::string key = id != 0 ? named("Weapon_", id) : std::string("Weapon_");
    if (Sprite* img = Get_Ax_Image.resolve()) img->set_sprite(sprite);
    if (Label* l = Get_Ax_Label.resolve()) l->set_text(text(key));
}

void UImanager::Close_Get_Ax() {
    if (Node* panel = Get_Ax_Panel.resolve()) panel->set_active(false);
    Player* p = Player::Instance;
    // Modes 1 to 4 assign the axe again. Mode 5 is left out and relies on the value Open_Get_Ax
    // gave the player.
    if (event_mode >= 1 && event_mode <= 4) {
        if (p)
            p->Show_Weapon = event_axe_of(event_mode);
        else
            Show_Weapon = event_axe_of(event_mode);  // no lumberjack in this scene
    }
    // Comes after the assignment, since it copies the player's weapon to the UI; with no player it
    // changes nothing and the value set above stands.
    Update_Show_Weapon();
    if (p) {
        WeaponChange(*p);
        Set_Weapon_Image_Idle(*p);
        Set_Weapon_Image_Hit(*p);
    }
    refresh_worn_marks(*this);
}

}  // namespace tr
