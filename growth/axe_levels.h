#pragma once
// The axe ladder: 166 axes bought one after the other with wood points. The rules are
// UImanager operations (declared in core/ui_manager.h, defined in axe_levels.cpp):
//
//   axe_price_increment(L)  growth of the price on reaching level L, by band:
//                             2-29 445 L^2, 30-39 750 L^2, 40-49 900 L^2,
//                             50-69 445 L^3, 70-79 750 L^3, 80-88 900 L^3 (32-bit),
//                             89-122 7000 L^3, 123-126 200000 L^3, 127-166 300000 L^3
//                             (64-bit); every band adds 500.
//   axe_price_for(L)        500 plus the increments of levels 2..L (level 166:
//                             40,274,201,949,430, shown but never payable).
//   btn_ax_Upgrade()        buys the next axe: needs strictly more points than the
//                             price, pays it, opens the reward panel, wears the new axe,
//                             updates the list and saves.
//   Ax_Level_Up()           the axe reward panel (its closing pays 3 Sam).
//   Update_Ax_Info()        "G_Ax_Info_Label" + level, "G_Ax_Info_Price" + price in n0.
//   Update_Show_Weapon()    UImanager::Show_Weapon <- the lumberjack's, glows switched.
//
// The list side of a purchase (wear button, tint, gradient, centring) is axe_list.h.
