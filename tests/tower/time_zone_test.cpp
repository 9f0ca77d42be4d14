// Every stored moment of the game read with the device in another time zone (TZ=): a
// save written in one zone and read in another 30 s later sees 30 s gone, for the
// tower's ticket period and ad rest, the scratch card's and the roulette's and the
// inventory's video rests, the ad buttons' cooldowns and the day marks; and the tower's
// and scratch card's old local ticks are read once in the zone they were written in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "core/cs_delay.h"
#include "core/stored_moment.h"
#include "core/x_network_time.h"
#include "events/roulette.h"
#include "events/scratch_card.h"
#include "growth/inventory_screen.h"
#include "tests/tower/tower_fixture.h"

namespace tr::test {
namespace {

using namespace std::chrono;

// 2026-12-24T10:00:00Z: the same calendar day in every zone below.
constexpr int64_t kWrittenMs = 1'798'106'400'000;

// The device's zone: what the system makes of TZ at that moment, seconds east of UTC.
struct Zone {
    const char* tz;
    int offset() const {
        const char* old = std::getenv("TZ");
        const std::string saved = old ? old : "";
        ::setenv("TZ", tz, 1);
        ::tzset();
        const time_t t = time_t(kWrittenMs / 1000);
        std::tm out{};
        ::localtime_r(&t, &out);
        if (old) ::setenv("TZ", saved.c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
        return int(out.tm_gmtoff);
    }
};

const Zone kZones[] = {{"UTC"}, {"Asia/Seoul"}, {"America/New_York"}};

void in_zone(TowerGame& g, const Zone& z, int64_t unix_ms) {
    g.services.clock.set_unix_ms(unix_ms);
    g.services.clock.set_utc_offset(z.offset());
    g.services.platform->scripted.time.set(UtcTime{milliseconds(unix_ms)});
}

// The save of `from` as `to` finds it at its next start (the game `to` was playing is
// closed first: closing saves).
void move_save(TowerGame& from, TowerGame& to) {
    to.engine.reset();
    std::vector<std::string> keys;
    for (auto& [k, v] : to.services.secure.entries()) keys.push_back(k);
    for (auto& k : keys) to.services.secure.remove(k);
    for (auto& [k, v] : from.services.secure.entries()) to.services.secure.set_value(k, v);
}

TEST(TimeZones, ASaveWrittenInOneZoneAndReadInAnotherKeepsEveryMoment) {
    ASSERT_EQ(Zone{"Asia/Seoul"}.offset(), 9 * 3600) << "the system's zone table (tzdata) is needed";
    ASSERT_EQ(Zone{"America/New_York"}.offset(), -5 * 3600);
    for (const Zone& w : kZones) {
        for (const Zone& r : kZones) {
            SCOPED_TRACE(std::string("written in ") + w.tz + ", read in " + r.tz);
            TowerGame a;
            a.engine.reset();  // closing saves: the seeds below go in after
            in_zone(a, w, kWrittenMs);
            a.services.secure.set_int("TicketCount_ToI", 90);  // the tower's purse starts a period
            a.services.secure.set_int("Roulette_Ticket", 2);   // and so does the roulette's
            a.new_run();
            Context& ca = a.world().ctx();
            a.toi().Delay(1, 0);
            Cs_Delay::Instance(a.world())->BtnClick(0);
            Cs_Scratch::Instance->inCurrentBtn = 3;
            Cs_Scratch::Instance->Btn_Scratch(true);
            Cs_Scratch::Instance->progress(0, 0.1f);
            ca.prefs->set_string("Roulette_Ticket_Delay", pack_device_now(ca));
            ca.prefs->set_string(inventory_screen::kAdDelayKey, pack_device_now(ca));
            EXPECT_TRUE(xNetworkTime::isDateUpdated(ca, "zone_probe"));
            ASSERT_EQ(Cs_Scratch::Instance->Check_Delay(1), 600);
            a.engine.reset();

            TowerGame b;
            move_save(a, b);
            in_zone(b, r, kWrittenMs + 30'000);
            b.new_run();
            Context& cb = b.world().ctx();
            EXPECT_EQ(b.toi().isDelay(0), 600 - 30) << "tower tickets";
            EXPECT_EQ(b.toi().isDelay(1), 300 - 30) << "tower ad";
            EXPECT_EQ(Cs_Delay::isDelay(cb, "Ad_Shop"), 60 - 30) << "ad button";
            EXPECT_EQ(Cs_Scratch::Instance->Check_Delay(1), 600 - 30) << "scratch card";
            EXPECT_EQ(Cs_Roulette::Instance(b.world())->Check_Delay(1), 7200 - 30) << "roulette";
            EXPECT_EQ(Cs_InventoryUI::Instance(b.world())->Check_Delay(), inventory_screen::kAdWaitSeconds - 30) << "inventory";
            EXPECT_FALSE(xNetworkTime::isDateUpdated(cb, "zone_probe")) << "the same day";
            in_zone(b, r, kWrittenMs + 24 * 3600'000LL);
            EXPECT_TRUE(xNetworkTime::isDateUpdated(cb, "zone_probe")) << "the next day";
        }
    }
}

TEST(TimeZones, OldLocalTicksAreReadOnceInTheZoneTheyWereWrittenIn) {
    const int64_t ticks_per_ms = kTicksPerSecond / 1000;
    for (const Zone& z : kZones) {
        SCOPED_TRACE(z.tz);
        TowerGame g;
        g.engine.reset();
        g.services.secure.remove(kMomentsUtcKey);  // a save of an older version
        in_zone(g, z, kWrittenMs + 30'000);
        // What older versions wrote 30 s ago: the device's local ticks, local-kind bit.
        const int64_t local_ms = kWrittenMs + int64_t(z.offset()) * 1000;
        const std::string old = std::to_string(pack_local_date(kUnixEpochTicks + local_ms * ticks_per_ms));
        g.services.secure.set_string("Delay_Ticket", old);
        g.services.secure.set_string("Delay_Ad", old);
        g.services.secure.set_string("Scratch_Ad_Delay1", old);
        g.services.secure.set_int("TicketCount_ToI", 90);
        g.new_run();
        EXPECT_EQ(g.toi().isDelay(0), 600 - 30);
        EXPECT_EQ(g.toi().isDelay(1), 300 - 30);
        EXPECT_EQ(Cs_Scratch::Instance->Check_Delay(1), 600 - 30);
        EXPECT_EQ(g.services.secure.get_int(kMomentsUtcKey, 0), 1);
        EXPECT_EQ(unpack_unix_ms(g.services.secure.get_string("Delay_Ad")), kWrittenMs) << "rewritten as UTC";
        // Read again (a later start, or in another zone): not moved a second time.
        g.services.clock.set_utc_offset(z.offset() + 3 * 3600);
        g.new_run();
        EXPECT_EQ(g.toi().isDelay(1), 300 - 30);
    }
}

}  // namespace
}  // namespace tr::test
