#pragma once
// Stat upgrades: the four permanent stats bought for wood points on the upgrade panel
// (critical chance, muscle, attack speed, helper time). The purchases, the prices and
// the panel texts are UImanager operations (declared in core/ui_manager.h, defined in
// stat_upgrades.cpp); this header gives the rules they share, so tests and the save
// can use the same arithmetic.
//
// Price rule: every stat starts at level 0 with price 500; on reaching level L the
// price grows by an increment computed in 32-bit signed arithmetic. At the cap the
// price is 0 and the label reads "MAX".
#include <cstdint>
#include <string>

namespace tr {

class UImanager;

namespace stat_upgrades {

enum Stat : int { kCritical = 0, kMuscle = 1, kAttackSpeed = 2, kHelperTime = 3 };  // blocker index

int32_t critical_increment(int32_t new_level);  // 1400 L
int32_t muscle_increment(int32_t new_level);    // 100 L (L + 7) + 500
int32_t asu_increment(int32_t new_level);       // 10000 L + 500
int32_t htu_increment(int32_t new_level);       // 5500 L + 500

// Shows both covers of a capped stat's buy button (nothing ever hides them again).
void show_blockers(UImanager& ui, Stat stat);

// Shortest decimal text that reads back as the same float (0.5 -> "0.5", 12 -> "12").
void append_shortest(std::string& out, float value);

}  // namespace stat_upgrades
}  // namespace tr
