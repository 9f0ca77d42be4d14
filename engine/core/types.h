/*
 * Plain coordinate and colour values with defaults and no invariants of their own.
 */
#pragma once
// Small value types shared by the engine and the game.
#include <cstdint>

namespace tr {

struct Vec2 {
    float x = 0, y = 0;
    bool operator==(const Vec2&) const = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    // Takes red from the highest byte and alpha from the lowest: 0xFF8000FF gives r = 1, g about
    // 0.5, b = 0, a = 1.
    static Color rgba8(uint32_t rgba) {
        return {float((rgba >> 24) & 0xff) / 255.f, float((rgba >> 16) & 0xff) / 255.f,
                float((rgba >> 8) & 0xff) / 255.f, float(rgba & 0xff) / 255.f};
    }
    uint32_t to_rgba8() const;
    bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};

}  // namespace tr
