// The panels whose daily rewards rest on the network time say why they wait, in every
// language and within their boxes: while the servers are being asked, and when no time
// could be had; the line hides once the time is known.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "core/ui_manager.h"
#include "events/attendance.h"
#include "events/daily_missions.h"
#include "events/packages.h"
#include "tests/shell/lobby_world.h"
#include "tests/support/text_fit_check.h"

namespace tr {
namespace {

using namespace std::chrono;

struct DailyPanel {
    const char* name;
    std::function<void()> open;
};

class NetworkTimeNoteTexts : public ::testing::TestWithParam<int> {};

TEST_P(NetworkTimeNoteTexts, EachDailyPanelSaysWhyItWaits) {
    test::LobbyWorld t;
    t.services.loc.set_language(GetParam());
    ScriptedNetworkTime& time = t.services.platform->scripted.time;  // no time to begin with
    t.load("GameScene", 3);
    UImanager& ui = *UImanager::Instance;
    const DailyPanel panels[] = {
        {"Attendance_Panel", [] { Cs_Attendance::instance->Btn_Open(false); }},
        {"Pack7_Panel", [] { Cs_Pack7::Instance->OpenPanel(false); }},
        {"Pack30_Panel", [] { Cs_Pack30::instance->Btn_Open(false); }},
        {"DailyMission_Panel", [] { Cs_DailyMission::instance->OpenPanel(); }},
        {"In_Dungeon_Panel", [&ui] { ui.Panel_on(); }},
    };
    for (const bool asking : {false, true}) {
        time.asking = asking;
        const std::string want(t.services.loc.get(asking ? "UI_NetworkTime_Asking" : "UI_NetworkTime_None"));
        for (const DailyPanel& p : panels) {
            SCOPED_TRACE(std::string(p.name) + (asking ? " asking" : " no time"));
            p.open();
            t.frames(20);  // the line looks twice a second
            auto* line = dynamic_cast<Label*>(t.world().find_visible(std::string(p.name) + "/NetworkTimeNote/lbNetworkTime"));
            ASSERT_TRUE(line && line->active());
            EXPECT_EQ(line->text(), want);
            EXPECT_EQ(text_fit_problems(t.world(), {.free_text_under = {"EffectAnchor0", "EffectAnchor1", "EffectAnchor2"}}),
                      std::vector<std::string>{});
            ui.btn_Exit(true);
            t.frames(2);
        }
    }
    // The time comes while the dungeon panel is open: the line goes, the free tickets come.
    time.asking = false;
    ui.Ticket_Count = 0;
    ui.Panel_on();
    t.frames(20);
    time.set(UtcTime{sys_days{year{2026} / 12 / 22}.time_since_epoch() + hours(10)});
    t.frames(20);
    EXPECT_EQ(ui.Ticket_Count, 2);
    ASSERT_TRUE(t.world().find_visible("In_Dungeon_Panel"));
    EXPECT_EQ(t.world().find_visible("In_Dungeon_Panel/NetworkTimeNote/lbNetworkTime"), nullptr) << "hidden with a time";
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, NetworkTimeNoteTexts, ::testing::Range(1, 13));

}  // namespace
}  // namespace tr
