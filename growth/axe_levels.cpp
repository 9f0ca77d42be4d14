// The axe ladder: the price rule, buying the next axe and its reward panel.
#include "growth/axe_levels.h"
#include "core/game_session.h"

#include <string>

#include "core/axe_wearing.h"
#include "core/floating_numbers.h"
#include "core/player.h"
#include "core/saturating.h"
#include "core/ui_manager.h"
#include "engine/util/analytics.h"
#include "engine/util/localization.h"
#include "engine/util/number_format.h"
#include "growth/axe_list.h"
#include "ui/cs_scrollview_helper.h"
#include "ui/cs_warning.h"

namespace tr {

// Both refusals come before anything changes, so a refused press costs nothing. The price is
// tested first: at the top level a player short of points still gets the warning, while one with
// enough gets no response.
void UImanager::btn_ax_Upgrade() {
    if (!(iPoint > needIpoint)) {
        if (Cs_Warning* w = warning()) w->Call_Warning(8);  // "G_Not_Enough_Wood"
        return;
    }
    if (iWeaponLevel >= META_AXE_COUNT) return;
    const int32_t level = iWeaponLevel + 1;
    if (Analytics* a = ctx().analytics) a->event("btn_axe_upgrade", "slevel", std::to_string(level));
    // Raised before the events go out, so a handler reading iWeaponLevel sees the new axe; the
    // price is still unpaid at that moment.
    iWeaponLevel = level;
    GameSession& session = game_session(world());
    session.events.axe_level_up.emit(level);
    session.events.achievement_progress.emit();
    session.events.dungeon_state_changed.emit();
    Point(false, needIpoint);
    // The price just paid floats up from the buy button (before the price grows).
    if (Node* n = effect_manager.resolve())
        if (EffectManager* fx = n->get<EffectManager>()) fx->CreateLabelEffect();
    Ax_Level_Up();

    // The new axe is worn at once, even over an event axe.
    if (Player* p = Player::Instance) {
        // The lumberjack's field must be set first, because Update_Show_Weapon copies it into the
        // UImanager one.
        p->Show_Weapon = level;
        Update_Show_Weapon();
        WeaponChange(*p);
        Set_Weapon_Image_Idle(*p);
        Set_Weapon_Image_Hit(*p);
    } else {
        // Update_Show_Weapon returns early without a lumberjack, so the field is set directly.
        Show_Weapon = level;
    }
    if (Sprite* img = axe_list::image_of(*this, level)) img->color = kWhite;

    // Only an exact match reports, then the mark moves ten levels on, for example from 20 to 30.
    if (session.play_services_usable && level == GPGS_iWeaponLevel) {
        session.events.stat_achievement.emit(AchievementStat::Weapon, level);
        add_saturating(GPGS_iWeaponLevel, 10);
    }
    // Must follow the payment, which needs the old price. By the table in axe_levels.h, reaching
    // level 2 adds 445 * 4 + 500 = 2280, taking 500 to 2780.
    needIpoint += axe_price_increment(level);
    Update_Ax_Info();

    axe_list::show_wear_button(*this, level, true);
    axe_list::set_gradient(axe_entry(level), true);
    axe_list::set_gradient(axe_list::image_of(*this, level), true);
    axe_list::refresh_worn_marks(*this);
    LuckyPercent = 0;
    // lstAxe starts at axe 2, so level 5 picks index 4, which is axe 6.
    axe_list::center_on_next_axe(*this);
    // Comes last so that the save follows the new level, balance and price.
    Savefuc();
}

void UImanager::Ax_Level_Up() {
    // Set even when the panel cannot be resolved.
    ax_level_up = true;
    Node* panel = ax_reward_panel.resolve();
    if (!panel) return;
    open_popup(panel);
    currentAxeLevelUP = panel;
    std::string t;
    const std::string& lead = text("G_Reward_Axe");
    // A lead text of "-" means none, so the sentence then starts with the level number.
    if (lead != "-") t += lead;
    t += std::to_string(iWeaponLevel);
    t += text("G_Reward_Arrival_Ax");
    if (Label* l = ax_Info_label.resolve()) l->set_text(t);
    // The panel shows the axe just reached.
    if (Sprite* pic = panel->find_as<Sprite>("AxeImage")) pic->set_sprite("item" + std::to_string(iWeaponLevel));
}

void UImanager::Update_Ax_Info() {
    if (Label* l = next_label_1.resolve()) l->set_text(text("G_Ax_Info_Label") + std::to_string(iWeaponLevel));
    if (Label* l = next_label_2.resolve()) {
        std::string t = text("G_Ax_Info_Price");
        append_n0(t, needIpoint);
        l->set_text(t);
    }
}

void UImanager::Update_Show_Weapon() {
    Player* p = Player::Instance;
    if (!p) return;
    Show_Weapon = p->Show_Weapon;
    OnOff_Axe_Effect(*p);
}

}  // namespace tr
