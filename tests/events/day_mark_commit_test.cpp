// A day mark never reaches the disk without what it gates: every commit that holds a
// feature's day mark holds that feature's reward, count or reset too, so a stop between
// two commits can neither spend a day unpaid nor pay it twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "core/ui_manager.h"
#include "events/packages.h"
#include "tests/shell/lobby_world.h"

namespace tr {
namespace {

using namespace std::chrono;

struct Gate {
    const char* mark;
    std::vector<const char*> gated;
};

TEST(DayMarkCommit, EveryMarkGoesToDiskWithWhatItGates) {
    test::LobbyWorld t;
    t.services.platform->scripted.time.set(UtcTime{sys_days{year{2024} / 5 / 1}.time_since_epoch() + hours(12)});
    t.load("GameScene", 3);  // attendance, the packages' offers and the daily missions
    UImanager* ui = UImanager::Instance;
    ASSERT_TRUE(ui);
    ui->Panel_on();  // the dungeon's free tickets
    ASSERT_TRUE(Cs_Pack7::Instance);
    EXPECT_TRUE(Cs_Pack7::Instance->claim(0));
    ui->check_idx = 1;  // back from a store link
    ui->pause_flag = true;
    ui->on_application_focus(true);

    const Gate gates[] = {
        {"sysString_attendance", {"attendance", "attendance_pending"}},
        {"sysString", {"Ticket_Count"}},
        {"sysString_DailyMisson", {"daily_mission_day"}},
        {"sysString_Pack7", {"Complete_Pack7"}},
        {"Pack30", {"Pack30Once"}},
        {"sysString_btn_down_rev_test_1", {"iDiaPoint"}},
    };
    const auto& commits = t.services.secure.committed_keys();
    for (const Gate& g : gates) {
        int with_mark = 0;
        for (const auto& keys : commits) {
            if (std::find(keys.begin(), keys.end(), g.mark) == keys.end()) continue;
            ++with_mark;
            for (const char* k : g.gated)
                EXPECT_NE(std::find(keys.begin(), keys.end(), k), keys.end()) << g.mark << " went to disk without " << k;
        }
        EXPECT_GE(with_mark, 1) << g.mark << " was never written";
    }
}

}  // namespace
}  // namespace tr
