// Additions to currencies and counters at the limits of their types: the sum stops at
// the limit (the sanitizer build fails on any wrap that slips through).
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/saturating.h"
#include "core/ui_manager.h"

namespace tr {
namespace {

constexpr int32_t kI32Max = std::numeric_limits<int32_t>::max(), kI32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t kI64Max = std::numeric_limits<int64_t>::max(), kI64Min = std::numeric_limits<int64_t>::min();

TEST(Saturating, SumsStopAtTheLimitsOfTheirType) {
    const struct {
        int32_t balance;
        int64_t amount;
        int32_t expected;
    } sam[] = {
        {kI32Max - 100, 52, kI32Max - 48},  // within reach: added whole
        {kI32Max - 50, 100, kI32Max},       // attendance's 100 Sam near the top
        {kI32Max, 1, kI32Max},
        {kI32Max, kI64Max, kI32Max},        // a 64-bit amount onto a 32-bit balance
        {0, int64_t{kI32Max} + 1, kI32Max},
        {kI32Min + 1, -5, kI32Min},
        {10, -3, 7},
        {0, 0, 0},
    };
    for (const auto& c : sam) {
        SCOPED_TRACE(std::to_string(c.balance) + " + " + std::to_string(c.amount));
        int32_t v = c.balance;
        add_saturating(v, c.amount);
        EXPECT_EQ(v, c.expected);
        EXPECT_EQ(saturating_add(c.balance, c.amount), c.expected);
    }
    EXPECT_EQ(saturating_add(kI64Max - 1, 5), kI64Max);
    EXPECT_EQ(saturating_add(kI64Min + 1, -5), kI64Min);
    EXPECT_EQ(saturating_add(uint8_t{250}, 10), uint8_t{255});
    EXPECT_EQ(saturating_add(uint8_t{3}, -10), uint8_t{0});
}

TEST(Saturating, WoodStopsAtTheGameCeilingAndProductsAtTheirTypes) {
    const int64_t top = UImanager::kPointsCeiling;
    const struct {
        int64_t wood, amount, expected;
    } wood[] = {
        {top - 10, 4, top - 6},
        {top - 10, 11, top},
        {top, kI64Max, top},          // past the type's top as well
        {kI64Max - 1, 1, top},        // a value above the ceiling is brought down by an add
        {5, -10, -5},                 // spending is no add: no floor here
    };
    for (const auto& c : wood) {
        SCOPED_TRACE(std::to_string(c.wood) + " + " + std::to_string(c.amount));
        int64_t v = c.wood;
        add_saturating(v, c.amount, top);
        EXPECT_EQ(v, c.expected);
    }
    EXPECT_EQ(saturating_mul(20, kI64Max / 10), kI64Max);
    EXPECT_EQ(saturating_mul(-20, kI64Max / 10), kI64Min);
    EXPECT_EQ(saturating_mul(kI32Max, 2), kI32Max);
    EXPECT_EQ(saturating_mul(int64_t{kI32Max}, 2), int64_t{kI32Max} * 2);
    EXPECT_EQ(saturating_mul(7, 6), 42);
}

}  // namespace
}  // namespace tr
