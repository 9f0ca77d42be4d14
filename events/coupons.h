#pragma once
// Coupons: the player types a code into the coupon panel; a code of the build (the
// settings' "coupon_codes", in code order) that this device has not used yet gives its
// gift once and is marked in `coupon_switch` ("0" unused, "1" used, one character a
// code). Latin letters are compared in upper case; Korean words are typed through the
// IME into the panel's field. The operations are UImanager's (core/ui_manager.h,
// "Coupons"), defined in coupons.cpp with the entry and result panels.
#include <string>
#include <string_view>

#include "core/scene_module.h"

namespace tr {

namespace coupons {
// The typed code as it is compared: surrounding spaces dropped, a-z raised to A-Z.
std::string normalized(std::string_view typed);
}  // namespace coupons

void build_coupons(SceneBuild& b);

}  // namespace tr
