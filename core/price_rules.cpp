// The price ladders of the stats and the axes as closed rules of their level. They
// are tuning of the game state, so the purchases (growth/) and the load-time price
// correction of the save (core/local_save.cpp) read the same arithmetic.
#include <algorithm>

#include "core/ui_manager.h"

namespace tr {

int32_t UImanager::critical_price_for(int32_t L) { return 500 + 700 * L * (L + 1); }

int32_t UImanager::asu_price_for(int32_t L) { return 500 + 500 * L + 5000 * L * (L + 1); }

int64_t UImanager::muscle_price_for(int32_t level) {
    const int64_t L = std::clamp<int64_t>(level, 0, kMuscleCap);
    // 500 + sum over j = 1..L of (100 j (j + 7) + 500)
    const int64_t squares = L * (L + 1) * (2 * L + 1) / 6;
    const int64_t linear = L * (L + 1) / 2;
    return 500 + 100 * (squares + 7 * linear) + 500 * L;
}

int64_t UImanager::htu_price_for(int32_t level) {
    const int64_t L = std::clamp<int64_t>(level, 0, kHtuCap);
    return 500 + 500 * L + 2750 * L * (L + 1);
}

namespace {

// The bands up to level 88 are figured in 32 bits, as the ladder always was; none of
// them comes near the limit (the largest, 900 * 88^3 + 500, is 613,325,300).
int32_t small_band(int32_t L) {
    if (L < 30) return 445 * L * L + 500;
    if (L < 40) return 750 * L * L + 500;
    if (L < 50) return 900 * L * L + 500;
    if (L < 70) return 445 * L * L * L + 500;
    if (L < 80) return 750 * L * L * L + 500;
    return 900 * L * L * L + 500;
}

}  // namespace

int64_t UImanager::axe_price_increment(int32_t L) {
    if (L < 2 || L > META_AXE_COUNT) return 0;
    if (L <= 88) return small_band(L);
    const int64_t cube = int64_t{L} * L * L;
    if (L <= 122) return 7000 * cube + 500;
    if (L <= 126) return 200000 * cube + 500;
    return 300000 * cube + 500;
}

int64_t UImanager::axe_price_for(int32_t level) {
    int64_t price = 500;
    for (int32_t L = 2; L <= level && L <= META_AXE_COUNT; ++L) price += axe_price_increment(L);
    return price;
}

}  // namespace tr
