#pragma once
// Axe wearing and the lumberjack's look: which axe he wears (any axe up to his axe
// level, plus the event axes he owns), where the axe picture sits in the idle pose, the
// hit pose and the wear popup, the glows of the event axes, and the three pose
// pictures chosen by costume or, before any costume, by language.
//
// These are the lumberjack's operations; they take the `Player` they act on (call them
// with *Player::Instance). The worn axe lives in Player::Show_Weapon, copied into
// UImanager::Show_Weapon. The wear popup and the glow objects are referenced from
// UImanager (Ax_Wear_Panel, Weapon_Image, ax_name_label, ICE_Effect, ...).
#include <functional>
#include <string_view>

namespace tr {

class Player;

struct AxeSpot {
    float x, y;  // local position of the axe picture
};

namespace axe_wearing {
AxeSpot idle_spot(int axe);        // Idle_x, Idle_y
AxeSpot hit_spot(int axe);         // Hit_x, Hit_y
AxeSpot wear_popup_spot(int axe);  // the wear popup's picture
// Where an axe spot of the idle or hit pose lands in the lumberjack's own pictures:
// the default spot of each pose is his hand, and an axe's own spot moves it from
// there by half the difference (the tables were drawn for a larger figure).
AxeSpot in_hand(AxeSpot spot, bool hit);
int pose_set_of_costume(int type);    // 1..14; 0 when the type is not a costume (ignored)
int pose_set_of_language(int lan_code);  // 1..14
void use_pose_set(int set);           // lan_img_p1..p3 <- "pN_1", "pN_2", "pN_3"
}  // namespace axe_wearing

void btn_wear(Player& p);                    // the pressed "btn_wear" + id decides the axe
void WeaponChange(Player& p);                // Weapon1 shows "item" + Show_Weapon
void Set_Weapon_Image_Idle(Player& p);
void Set_Weapon_Image_Hit(Player& p);
void Set_Weapon_Image_InWearPanel(Player& p);
void OnOff_Axe_Effect(Player& p);            // ice glow for -2, fire for -3, terrible for -4
void WearingPlayer(int type);                // costume type 0..13; others ignored
void Change_CharImage(int _lan_code);        // lobby language code
void btn_review(Player& p);                  // "review_count" + 1, then the store page

}  // namespace tr
