#pragma once
// The game's one random generator: xoshiro256** seeded through splitmix64, with range
// mapping written here (no std:: distributions), so a seed gives the same sequence on
// every platform and standard library.
#include <array>
#include <cstdint>

namespace tr {

class Random {
public:
    explicit Random(uint64_t seed_value = 0x7452'5f52'7573'6821ull);

    void seed(uint64_t value);
    uint64_t seed_value() const { return seed_; }

    uint64_t next_u64();
    // Integers: lo included, hi excluded; returns lo when hi <= lo. Unbiased.
    int range(int lo, int hi);
    // Floats: both ends included (lo + (hi - lo) * value()); hi < lo is allowed.
    float range(float lo, float hi);
    float value();                  // [0, 1], both ends included, 2^24 + 1 steps
    uint64_t below(uint64_t bound);  // [0, bound), 0 when bound is 0; unbiased

private:
    std::array<uint64_t, 4> s_{};
    uint64_t seed_ = 0;
};

}  // namespace tr
