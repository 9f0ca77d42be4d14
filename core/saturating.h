#pragma once
// Additions to currencies and counters (Sam, wood points, tickets, boost units, play
// counters) never wrap: the sum stops at the limits of the value's own type, so a
// balance near its top keeps the top instead of turning negative. Every feature adds
// through these.
//
//     add_saturating(ui.iSamPoint, 500);          // int32: stops at 2,147,483,647
//     add_saturating(ui.iPoint, gift, UImanager::kPointsCeiling);  // and at a game ceiling
#include <algorithm>
#include <concepts>
#include <limits>
#include <type_traits>

namespace tr {

// a + b, held to T's range (a negative b that passes the bottom gives T's minimum).
template <std::integral T, std::integral U>
constexpr T saturating_add(T a, U b) noexcept {
    T r;
    if (!__builtin_add_overflow(a, b, &r)) return r;
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <std::integral T, std::integral U>
constexpr void add_saturating(T& to, U amount) noexcept {
    to = saturating_add(to, amount);
}

// a * b in the wider of the two types, held to its range (a reward times a bonus).
template <std::integral T, std::integral U>
constexpr std::common_type_t<T, U> saturating_mul(T a, U b) noexcept {
    using R = std::common_type_t<T, U>;
    R r;
    if (!__builtin_mul_overflow(a, b, &r)) return r;
    return (a < 0) != (b < 0) ? std::numeric_limits<R>::min() : std::numeric_limits<R>::max();
}

// The same with a ceiling of the game's own below the type's top (wood points).
template <std::integral T, std::integral U>
constexpr void add_saturating(T& to, U amount, T ceiling) noexcept {
    const T sum = saturating_add(to, amount);
    to = amount > 0 ? std::min(sum, ceiling) : sum;
}

}  // namespace tr
