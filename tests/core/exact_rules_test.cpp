// The rules' numbers to the last bit, as one table per rule. The same constants must
// hold on every CPU the game is built for (scripts/test-arm64 runs this suite on
// arm64): the cases sit where a float32 step rounds just below a whole number, where
// the gauge meets its full threshold, where 1/30 s steps cross a run's end, and where
// the 32-bit price bands end. A mismatch on one CPU is a build or code fault to fix
// at its cause (fused multiply-add, char signedness, wider intermediates), never a
// second set of expectations.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "core/game_session.h"
#include "test_world.h"

using namespace tr;
using tr::test::TestWorld;

namespace {

uint32_t bits(float f) { return std::bit_cast<uint32_t>(f); }

// Read through volatile so the compiler cannot fold the arithmetic away.
float opaque(float f) {
    volatile float v = f;
    return v;
}

}  // namespace

// The build keeps a*b + c as two roundings in every target (-ffp-contract=off); a
// compiler that fuses them into one multiply-add instruction changes the last bit.
TEST(ExactRules, MultiplyAddIsRoundedTwice) {
    // (1 + 2^-12)^2 = 1 + 2^-11 + 2^-24: the float product rounds (to even) to 1 + 2^-11,
    // so the sum is 0; fused, the 2^-24 survives.
    const float a = opaque(0x1.001p0f), c = opaque(-0x1.002p0f);
    EXPECT_EQ(bits(a * a + c), 0u) << "fused: " << std::hexfloat << a * a + c;
}

TEST(ExactRules, HitPointsTruncateTheFloatSteps) {
    struct Case {
        int axe;
        float earth;
        int muscle;
        float muscle_passive;
        int32_t base, points;
    };
    // For the first four, earth x (3W/100 x 20) is a whole number in exact arithmetic but
    // one float below it in float32 (5 x 0.6 gives 0x1.7ffffep+1), so the truncation loses one.
    const Case cases[] = {
        {1, 5, 0, 0, 5, 5},           {1, 10, 0, 0, 8, 8},
        {2, 25, 0, 0, 41, 41},        {2, 30, 0, 0, 47, 47},
        {7, 17, 3, 0, 218, 234},      {166, 30, 0, 0, 85656, 85656},
        // the muscle bonus on the biggest base, with and without the passive
        {166, 30, 250, 2.5f, 85656, 1156356}, {166, 30, 1000, 0.1f, 85656, 2312712},
    };
    for (const Case& c : cases) {
        TestWorld t;
        UImanager& ui = t.start_game();
        ui.iWeaponLevel = c.axe;
        ui.iEnemyLevel = c.earth;
        ui.muscleLevel = c.muscle;
        game_session(t.world).passives.flMusle_Percent = c.muscle_passive;
        ui.iPoint = 0;
        ui.PointAdd(false);
        EXPECT_EQ(UImanager::hit_base_points(c.axe, c.earth), c.base) << "axe " << c.axe << " earth " << c.earth;
        EXPECT_EQ(ui.DumpAddPoint, c.points) << "axe " << c.axe << " earth " << c.earth << " muscle " << c.muscle;
    }
}

TEST(ExactRules, PricesAtTheBandEdges) {
    EXPECT_EQ(UImanager::critical_price_for(24), 420'500);
    EXPECT_EQ(UImanager::asu_price_for(19), 1'910'000);
    EXPECT_EQ(UImanager::muscle_price_for(999), 33'633'500'000);  // past int32: the sums are 64-bit
    EXPECT_EQ(UImanager::htu_price_for(999), 2'747'750'000);
    struct Axe {
        int32_t level;
        int64_t increment, price;
    };
    const Axe axes[] = {
        {29, 374'745, 3'821'030},           {30, 675'500, 4'496'530},
        {69, 146'187'005, 1'958'288'280},   {88, 613'325'300, 9'887'839'430},  // last 32-bit band
        {89, 4'934'783'500, 14'822'622'930}, {122, 12'710'936'500, 296'607'527'430},
        {123, 372'173'400'500, 668'780'927'930}, {166, 1'372'288'800'500, 40'274'201'949'430},
    };
    for (const Axe& a : axes) {
        EXPECT_EQ(UImanager::axe_price_increment(a.level), a.increment) << "level " << a.level;
        EXPECT_EQ(UImanager::axe_price_for(a.level), a.price) << "level " << a.level;
    }
}

// The gauge is full at the hit points or within 1/10,000 of them; the float quotient
// decides the cases next to that line.
TEST(ExactRules, GaugeFillsAtTheSameCounter) {
    struct Case {
        float level, counter;  // Earth tree; the hit adds one to the counter
        bool levels_up;
        float percent;  // HitPercent after the hit (0 after a level-up)
    };
    const Case cases[] = {
        {10, 149983, false, 0x1.8ff514p+6f},  // 149984 / 150000 is under 0.9999f
        {10, 149984, true, 0},                 // 149985 / 150000 rounds to 0.9999f itself
        {7, 20996, false, 0x1.8ff15ep+6f},    {7, 20997, true, 0},
        {3, 1234, false, 0x1.495556p+5f},
        // From level 20 only every tenth hit counts (ten at once); 2^24 + 1 is no float.
        {21, 16777215, false, 0x1.8f751ep+6f}, {30, 16777216, false, 0x1.8f752p+6f},
    };
    for (const Case& c : cases) {
        TestWorld t;
        UImanager& ui = t.start_game();
        ui.iEnemyLevel = c.level;
        ui.Decide_Enemy_Hp(0);
        ui.iHitCount = c.counter;
        ui.PointAdd(false);
        EXPECT_EQ(ui.iEnemyLevel, c.levels_up ? c.level + 1 : c.level) << "level " << c.level << " counter " << c.counter;
        EXPECT_EQ(bits(ui.HitPercent), bits(c.percent))
            << "level " << c.level << " counter " << c.counter << ": " << std::hexfloat << ui.HitPercent;
    }
}

// What the load puts right (axe prices of the faulty bands, the stat prices from their
// closed forms) and what it keeps to the bit (the stored floats).
TEST(ExactRules, LoadCorrectionsAndStoredFloats) {
    struct Case {
        int32_t axe;
        int32_t muscle, helper_time;
        float hit_delay, counter;
        int64_t need_point, muscle_cost, htu_cost;
    };
    const Case cases[] = {
        {89, 0, 0, 2.15f, 0, 777, 500, 500},  // 89 is not a faulty band: the stored price stays
        {90, 10, 10, 0x1.33332p-3f, 16777215, 19'925'623'430, 82'500, 308'000},
        {103, 500, 998, 0x1.fffffep-1f, 0x1.fffffep+22f, 103'349'606'930, 4'267'100'500, 2'742'255'000},
        {127, 999, 999, 0x1.99999cp-5f, 1,  // the float just above the shortest delay the load accepts
         2'455'320'829'930, 33'633'500'000, 2'747'750'000},
        {128, 1000, 1000, 2.15f, 0, 777, 0, 0},  // both stats at their cap
    };
    for (const Case& c : cases) {
        TestWorld t;
        t.secure.set_int("iWeaponLevel", c.axe);
        t.secure.set_string("needPoint", "777");
        t.secure.set_int("muscleLevel", c.muscle);
        t.secure.set_int("htulevel", c.helper_time);
        t.secure.set_float("HitdelayTime", c.hit_delay);
        t.secure.set_float("iHitCount", c.counter);
        t.secure.set_float("iEnemyLevel", 21);
        UImanager& ui = t.start_game();
        EXPECT_EQ(ui.needIpoint, c.need_point) << "axe " << c.axe;
        EXPECT_EQ(ui.muscle_cost, c.muscle_cost) << "muscle " << c.muscle;
        EXPECT_EQ(ui.htu_cost, c.htu_cost) << "helper time " << c.helper_time;
        EXPECT_EQ(bits(ui.HitdelayTime), bits(c.hit_delay));
        EXPECT_EQ(bits(ui.iHitCount), bits(c.counter));
    }
}

// Runs add the frame's 1/30 s to a float clock; the frame a run ends on follows from
// that sum's roundings.
TEST(ExactRules, TimedRunsEndOnTheSameFrame) {
    struct Fever {
        float seconds, passive;
        int frames;  // frames of play until the fever is over
    };
    // The fever ends on the first frame whose clock is past its end: frame 30 S + 1 in
    // exact arithmetic. The float clock is ahead of that at 300 s and behind at 900.3 s.
    const Fever fevers[] = {{60, 0, 1801}, {300, 0, 9000}, {60, 0.1f, 1804}, {60, 0.7f, 1822}, {900, 0.3f, 27013}};
    for (const Fever& f : fevers) {
        TestWorld t;
        UImanager& ui = t.start_game();
        game_session(t.world).passives.flBBong_Percent = f.passive;
        ui.iBBong = 1;
        ui.use_BBong(1, f.seconds, 1);
        ASSERT_TRUE(ui.bax_up);
        int n = 0;
        while (ui.bax_up && n < 40000) {
            t.frames(1);
            ++n;
        }
        EXPECT_EQ(n, f.frames) << f.seconds << " s + " << f.passive;
    }
    // The attack-speed purchases take 0.1 s off the swing delay each, in float.
    TestWorld t;
    UImanager& ui = t.start_game();
    ui.iPoint = 1'000'000'000;
    for (int i = 0; i < UImanager::kAsuCap; ++i) ui.btn_attack_speed_up();
    EXPECT_EQ(ui.asulevel, UImanager::kAsuCap);
    EXPECT_EQ(bits(ui.HitdelayTime), bits(0x1.33332p-3f)) << std::hexfloat << ui.HitdelayTime;
}
