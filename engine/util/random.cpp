/*
 * Turns one 64-bit seed into a repeatable stream and maps its words onto ranges. seed() fills the
 * four state words and next_u64() advances them. The integer range() and value() draw through
 * below(), and the float range() through value(), so they share one state and the order of calls
 * decides the numbers.
 */
#include "engine/util/random.h"

namespace tr {
namespace {

__extension__ typedef unsigned __int128 u128;  // GCC and Clang: a 64x64->128 product

uint64_t splitmix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

Random::Random(uint64_t seed_value) { seed(seed_value); }

void Random::seed(uint64_t value) {
    seed_ = value;
    uint64_t x = value;
    // x moves on with each call, so the four words differ and even seed 0 cannot leave the state
    // all zero.
    for (uint64_t& word : s_) word = splitmix64(x);
}

uint64_t Random::next_u64() {
    const uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

uint64_t Random::below(uint64_t bound) {
    if (bound == 0) return 0;
    // Lemire's multiply-and-reject: exact uniformity without a division per draw.
    u128 m = (u128)next_u64() * bound;
    uint64_t low = uint64_t(m);
    if (low < bound) {
        // 0 - bound wraps, making this 2^64 mod bound: for 6 it is 4, so low words 0 to 3 are
        // redrawn.
        const uint64_t threshold = (0 - bound) % bound;
        while (low < threshold) {
            m = (u128)next_u64() * bound;
            low = uint64_t(m);
        }
    }
    return uint64_t(m >> 64);
}

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Widened first, since hi - lo can overflow an int.
    const uint64_t span = uint64_t(int64_t(hi) - int64_t(lo));
    return int(int64_t(lo) + int64_t(below(span)));
}

float Random::value() {
    constexpr uint64_t kSteps = 1ull << 24;
    return float(below(kSteps + 1)) / float(kSteps);
}

float Random::range(float lo, float hi) {
    const float v = value();
    float r = lo + (hi - lo) * v;
    // Rounding of the product may step just past an end; keep the result between them.
    const float a = lo < hi ? lo : hi;
    const float b = lo < hi ? hi : lo;
    if (r < a) r = a;
    if (r > b) r = b;
    return r;
}

}  // namespace tr
