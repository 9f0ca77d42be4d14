// The roulette: the prize read from the wheel's angle at every border, the motion
// (the same stop at any frame rate, the same prize for the same seed), ticket and video
// spins with their blockers and rests, the tickets that come back while the game is
// away (and not twice), the countdown of the next ticket, the prize written down when
// decided and paid once (doubled by its video) also across a restart, and the panels'
// texts in every language.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../core/test_world.h"
#include "core/game_session.h"
#include "core/ui_manager.h"
#include "core/x_network_time.h"
#include "engine/prefs/pref_store.h"
#include "events/roulette.h"
#include "tests/core/real_scene.h"
#include "tests/support/text_fit_check.h"

namespace tr::test {
namespace {

using roulette::Prize;

constexpr Prize kHelper1{2, 1}, kBBong10{0, 10}, kAuto1{1, 1}, kHelper3{2, 3}, kBBong1{0, 1}, kAuto5{1, 5},
    kHelper10{2, 10}, kBBong3{0, 3};

TEST(RouletteWheel, TheAngleReadsItsSegmentAndBordersTurnOnToTheNext) {
    struct Case {
        float angle;
        Prize prize;
        float settled;
    };
    const Case cases[] = {
        {0, kHelper1, 0},       {21, kHelper1, 21},     {21.5f, kBBong10, 23.5f}, {22, kBBong10, 23},
        {45, kBBong10, 45},     {66, kBBong10, 66},     {67, kAuto1, 68},         {111, kAuto1, 111},
        {112, kHelper3, 113},   {156, kHelper3, 156},   {157, kBBong1, 158},      {201, kBBong1, 201},
        {202, kAuto5, 203},     {246, kAuto5, 246},     {247, kHelper10, 248},    {291, kHelper10, 291},
        {292, kBBong3, 293},    {336, kBBong3, 336},    {336.5f, kHelper1, 0.5f}, {337, kHelper1, 0},
        {350, kHelper1, 0},     {359.5f, kHelper1, 0.5f}, {360, kHelper1, 0},     {-315, kBBong10, 45},
        {765, kBBong10, 45},    {-3500, kAuto1, 100},
    };
    for (const Case& c : cases) {
        float settled = -1;
        EXPECT_EQ(roulette::prize_at(c.angle, &settled), c.prize) << c.angle;
        EXPECT_NEAR(settled, c.settled, 1e-3f) << c.angle;
    }
    EXPECT_STREQ(roulette::prize_sprite(0), "Skill_BBong");
    EXPECT_STREQ(roulette::prize_sprite(1), "Skill_Auto");
    EXPECT_STREQ(roulette::prize_sprite(2), "Skill_Helper");
}

TEST(RouletteWheel, FullSpeedThenEvenBrakingCoversItsDistanceInItsTime) {
    EXPECT_FLOAT_EQ(roulette::spin_total(1.5f, 1000, 250), 3500);
    EXPECT_FLOAT_EQ(roulette::spin_duration(1.5f, 1000, 250), 5.5f);
    EXPECT_FLOAT_EQ(roulette::spin_distance(1.0f, 1.5f, 1000, 250), 1000);
    EXPECT_FLOAT_EQ(roulette::spin_distance(3.5f, 1.5f, 1000, 250), 1500 + 2000 - 500);  // 2 s into braking
    EXPECT_FLOAT_EQ(roulette::spin_distance(9.0f, 1.5f, 1000, 250), 3500);               // stays stopped
}

struct RouletteWorld : TestWorld {
    RouletteWorld() { clock.set_local(LocalDateTime{2026, 12, 22, 10, 0, 0}); }
    UImanager& go() { return start_game(); }
    Cs_Roulette& r() { return *Cs_Roulette::Instance(world); }
    template <class T>
    bool shown(const Handle<T>& h) {
        return h.resolve() && h.resolve()->active_self();
    }
    // Game seconds with the device clock moving along.
    void live(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            clock.advance_seconds(1);
            frames(30);
        }
    }
    // A spin to its result panel.
    void spin_out() {
        for (int i = 0; i < 400 && top() != r().goPnResult.resolve(); ++i) frames(1);
    }
    Node* top() { return ui->top_panel(); }
    void copy_save_to(MemoryStore& disk) {
        for (auto& [k, v] : secure.entries()) disk.set_value(k, v);
    }
    void load_save_from(MemoryStore& disk) {
        for (auto& [k, v] : disk.entries()) secure.set_value(k, v);
    }
    // A stored start `seconds` before now, in the game's packed form.
    void started_ago(const char* key, int64_t seconds) {
        const int64_t ms = clock.now_unix_ms() - seconds * 1000;
        secure.set_string(key, std::to_string(pack_local_date(ms * 10'000 + kUnixEpochTicks)));
    }
};

TEST(Roulette, TheWheelStopsAtTheSameAngleAtAnyFrameRateAndTheSameSeedGivesTheSamePrize) {
    std::vector<float> stops;
    for (float dt : {1.f / 30, 1.f / 60, 1.f / 17}) {
        RouletteWorld t;
        t.go();
        t.random.seed(42);
        t.r().OpenPanel();
        t.r().Btn_Roll_Ticket();
        const Prize decided{t.r().currentResult_Type, t.r().currentResult_Count};
        float last = t.r().wheel_angle();
        float turned = 0;
        for (int i = 0; i < 2000 && t.r().blRolling; ++i) {
            t.platform.pump(dt);
            t.engine.step(dt);
            float step = last - t.r().wheel_angle();
            if (step < 0) step += 360;
            turned += step;
            // Smooth: no frame turns more than full speed allows.
            EXPECT_LE(step, 1000 * dt + 0.01f) << dt;
            last = t.r().wheel_angle();
        }
        EXPECT_FALSE(t.r().blRolling);
        EXPECT_GE(turned, 3000 - 1);  // 1000 to 2000 at full speed, 2000 braking
        EXPECT_LE(turned, 4000 + 1);
        t.spin_out();
        ASSERT_EQ(t.top(), t.r().goPnResult.resolve());
        EXPECT_EQ(roulette::prize_at(t.r().wheel_angle()), decided);  // the prize shown is the one read
        EXPECT_EQ(t.r().lbRsult_Count.resolve()->text(), "x" + std::to_string(decided.count));
        EXPECT_EQ(t.r().sprResult.resolve()->sprite(), roulette::prize_sprite(decided.type));
        stops.push_back(t.r().wheel_angle());
    }
    EXPECT_NEAR(stops[0], stops[1], 0.05f);
    EXPECT_NEAR(stops[0], stops[2], 0.05f);
}

TEST(Roulette, ATicketSpinSpendsATicketStartsThePeriodAndTheLastOneCoversTheButton) {
    RouletteWorld t;
    UImanager& ui = t.go();
    Cs_Roulette& r = t.r();
    EXPECT_EQ(r.inRoulette_Ticket, 3);
    EXPECT_EQ(r.lbTicket_Count.resolve()->text(), "(3/3)");
    EXPECT_TRUE(t.shown(r.goSignal));
    EXPECT_FALSE(t.shown(r.lbTimer_Ticket));
    r.OpenPanel();
    r.Btn_Roll_Ticket();
    EXPECT_TRUE(r.blRolling);
    EXPECT_FALSE(r.Btn_Exit.resolve()->enabled || r.Btn_Roll_Ticket_Obj.resolve()->enabled);
    EXPECT_EQ(t.secure.get_int("Roulette_Ticket", -1), 2);
    EXPECT_TRUE(t.shown(r.lbTimer_Ticket));
    EXPECT_EQ(r.Check_Delay(1), 7200);
    r.Btn_Roll_Ticket();  // while turning: nothing
    EXPECT_EQ(r.inRoulette_Ticket, 2);
    t.spin_out();
    ui.btn_Exit(false);
    EXPECT_TRUE(r.Btn_Roll_Ticket_Obj.resolve()->enabled);

    t.live(100);  // the period runs from its first ticket: later spins do not move it
    r.Btn_Roll_Ticket();
    t.spin_out();
    ui.btn_Exit(false);
    r.Btn_Roll_Ticket();
    t.spin_out();
    ui.btn_Exit(false);
    EXPECT_EQ(r.inRoulette_Ticket, 0);
    EXPECT_EQ(r.lbTicket_Count.resolve()->text(), "(0/3)");
    EXPECT_TRUE(t.shown(r.goBtnRoll_Collider[1]));
    EXPECT_EQ(r.Check_Delay(1), 7200 - 100);  // the device clock stood still during the spins
    r.Btn_Roll_Ticket();  // no ticket: no spin
    EXPECT_FALSE(r.blRolling);
    EXPECT_TRUE(t.shown(r.goSignal));  // the video spin is still there
}

TEST(Roulette, TicketsComeBackForTheTimeAwayAndOnlyOnce) {
    struct Case {
        int tickets;
        int64_t ago;  // seconds since the stored period start
        int after;
        int left;     // Check_Delay(1) after the start
    };
    const Case cases[] = {
        {1, 3 * 3600, 2, 3600}, {0, 5 * 3600, 2, 3600}, {0, 3600, 0, 3600}, {2, 7200, 3, 0},
        {0, 7 * 3600, 3, 0},    {1, 7199, 1, 1},        {0, 4 * 3600, 2, 7200},
    };
    for (const Case& c : cases) {
        MemoryStore disk;
        {
            RouletteWorld t;
            t.secure.set_int("Roulette_Ticket", c.tickets);
            t.started_ago("Roulette_Ticket_Delay", c.ago);
            t.go();
            EXPECT_EQ(t.r().inRoulette_Ticket, c.after) << c.tickets << " " << c.ago;
            EXPECT_EQ(t.secure.get_int("Roulette_Ticket", -1), c.after);
            EXPECT_EQ(t.shown(t.r().goBtnRoll_Collider[1]), c.after == 0);
            EXPECT_EQ(t.shown(t.r().lbTimer_Ticket), c.left > 0);
            if (c.after < 3) {
                EXPECT_NEAR(t.r().Check_Delay(1), c.left, 1) << c.tickets << " " << c.ago;
            }
            t.copy_save_to(disk);
        }
        // Started again ten minutes later: nothing more is given for the same hours.
        RouletteWorld again;
        again.load_save_from(disk);
        again.clock.advance_seconds(600);
        again.go();
        const bool crossed = c.left > 0 && c.left <= 600;
        EXPECT_EQ(again.r().inRoulette_Ticket, std::min(3, c.after + (crossed ? 1 : 0))) << c.tickets << " " << c.ago;
    }
    // With 3 tickets no period runs, whatever the stored start says.
    RouletteWorld full;
    full.started_ago("Roulette_Ticket_Delay", 99 * 3600);
    full.go();
    EXPECT_EQ(full.r().inRoulette_Ticket, 3);
    EXPECT_EQ(full.r().Check_Delay(1), 0);
    EXPECT_FALSE(full.r().blTicket_Timer);
}

TEST(Roulette, TheCountdownShowsTheNextTicketAndGivesItAtZero) {
    RouletteWorld t;
    t.secure.set_int("Roulette_Ticket", 1);
    t.started_ago("Roulette_Ticket_Delay", 7200 - 3);
    t.go();
    Cs_Roulette& r = t.r();
    EXPECT_EQ(r.lbTimer_Ticket.resolve()->text(), "00:00:03");
    t.live(4);
    EXPECT_EQ(r.inRoulette_Ticket, 2);
    EXPECT_EQ(t.secure.get_int("Roulette_Ticket", -1), 2);
    // A new period begins at once.
    EXPECT_TRUE(r.blTicket_Timer);
    EXPECT_TRUE(t.shown(r.lbTimer_Ticket));
    EXPECT_NEAR(r.Check_Delay(1), 7200, 1);
    t.live(2);
    EXPECT_EQ(r.lbTimer_Ticket.resolve()->text().substr(0, 6), "01:59:");

    // The game in the background for longer than a period: one ticket, once.
    t.clock.advance_seconds(7300);
    t.live(3);
    EXPECT_EQ(r.inRoulette_Ticket, 3);
    EXPECT_FALSE(r.blTicket_Timer);
    EXPECT_FALSE(t.shown(r.lbTimer_Ticket));
    EXPECT_EQ(r.lbTicket_Count.resolve()->text(), "(3/3)");
}

TEST(Roulette, AVideoSpinRestsTenMinutesAndAVideoThatFailsNeitherSpinsNorRests) {
    RouletteWorld t;
    UImanager& ui = t.go();
    Cs_Roulette& r = t.r();
    r.OpenPanel();
    t.platform.steer_next_ad(AdOutcome::Fail);
    r.Btn_Roll_Ad_Request();
    t.frames(3);
    EXPECT_FALSE(r.blRolling);
    EXPECT_TRUE(r.blAdPossible);
    EXPECT_FALSE(t.shown(r.goBtnRoll_Collider[0]));

    t.platform.steer_next_ad(AdOutcome::Complete);
    r.Btn_Roll_Ad_Request();
    t.frames(2);
    EXPECT_TRUE(r.blRolling);
    EXPECT_FALSE(r.blAdPossible);
    EXPECT_EQ(r.inRoulette_Ticket, 3);  // no ticket spent
    EXPECT_TRUE(t.shown(r.goBtnRoll_Collider[0]));
    EXPECT_EQ(r.Check_Delay(0), 600);
    t.spin_out();
    ui.btn_Exit(false);
    t.live(60);
    EXPECT_EQ(r.Check_Delay(0), 540);
    EXPECT_EQ(r.lbTimer_Ad.resolve()->text().substr(0, 3), "09:");
    t.clock.advance_seconds(600);
    t.live(2);
    EXPECT_TRUE(r.blAdPossible);
    EXPECT_FALSE(t.shown(r.goBtnRoll_Collider[0]));
}

TEST(Roulette, TheDecidedPrizeIsPaidOnceOnCloseAndTheDoublingVideoPaysTwice) {
    RouletteWorld t;
    UImanager& ui = t.go();
    Cs_Roulette& r = t.r();
    r.OpenPanel();
    r.Btn_Roll_Ticket();
    const Prize p{r.currentResult_Type, r.currentResult_Count};
    EXPECT_EQ(t.secure.get_int("Roulette_Pending_Type", -1), p.type);  // written when decided
    EXPECT_EQ(t.secure.get_int("Roulette_Pending_Count", 0), p.count);
    EXPECT_EQ(t.secure.pending_changes(), 0u);  // committed with the spent ticket, before the wheel turns
    t.spin_out();
    auto units = [&] { return p.type == 0 ? ui.iBBong : p.type == 1 ? ui.iAuto : ui.iHelper; };
    const int before = units();
    // The doubling video: heard, written down doubled, then the panel closes and pays.
    t.platform.steer_next_ad(AdOutcome::Complete);
    game_events(t.world).ad_requested.emit("Btn_Roulette_Get_Ad", -1);
    t.frames(2);
    EXPECT_NE(t.top(), r.goPnResult.resolve());
    EXPECT_EQ(units(), before + 2 * p.count);
    EXPECT_FALSE(t.secure.has("Roulette_Pending_Type"));
    EXPECT_FALSE(r.blDouble_Reward);
    EXPECT_TRUE(r.Btn_Exit.resolve()->enabled);
    r.Reward();  // a second close pays nothing
    EXPECT_EQ(units(), before + 2 * p.count);

    // Without the video: the amount once.
    r.Btn_Roll_Ticket();
    const Prize q{r.currentResult_Type, r.currentResult_Count};
    t.spin_out();
    const int b0 = ui.iBBong, b1 = ui.iAuto, b2 = ui.iHelper;
    ui.btn_Exit(false);
    EXPECT_EQ(ui.iBBong - b0 + ui.iAuto - b1 + ui.iHelper - b2, q.count);
}

TEST(Roulette, APrizeDecidedBeforeTheGameStoppedIsPaidOnceAtTheNextStart) {
    for (bool doubled : {false, true}) {
        MemoryStore disk;
        Prize p;
        int units_then = 0;
        {
            RouletteWorld t;
            UImanager& ui = t.go();
            t.r().OpenPanel();
            t.r().Btn_Roll_Ticket();
            p = {t.r().currentResult_Type, t.r().currentResult_Count};
            if (doubled) {
                t.spin_out();
                t.r().Double_Reward();  // the video was heard; the game stops before the close
            } else {
                t.frames(20);  // stopped mid-spin
            }
            units_then = p.type == 0 ? ui.iBBong : p.type == 1 ? ui.iAuto : ui.iHelper;
            t.copy_save_to(disk);
        }
        const int paid = p.count * (doubled ? 2 : 1);
        MemoryStore disk2;
        {
            RouletteWorld t;
            t.load_save_from(disk);
            UImanager& ui = t.go();
            const int now = p.type == 0 ? ui.iBBong : p.type == 1 ? ui.iAuto : ui.iHelper;
            EXPECT_EQ(now, units_then + paid) << doubled;
            EXPECT_EQ(t.secure.get_int(p.type == 0 ? "iBBong" : p.type == 1 ? "iAuto" : "iHelper", -1), units_then + paid);
            EXPECT_FALSE(t.secure.has("Roulette_Pending_Type"));
            EXPECT_EQ(t.r().inRoulette_Ticket, 2);  // the ticket stays spent
            t.copy_save_to(disk2);
        }
        RouletteWorld t;
        t.load_save_from(disk2);
        UImanager& ui = t.go();
        const int later = p.type == 0 ? ui.iBBong : p.type == 1 ? ui.iAuto : ui.iHelper;
        EXPECT_EQ(later, units_then + paid) << doubled;
    }
}

class RouletteTexts : public ::testing::TestWithParam<int> {};

TEST_P(RouletteTexts, ThePanelsFitInEveryLanguage) {
    RealScene s(GetParam(), [](RealScene& rs) {
        rs.secure.set_int("Roulette_Ticket", 0);
        rs.secure.set_string("Roulette_Ticket_Delay", "");
    });
    World& w = s.world();
    Cs_Roulette* r = Cs_Roulette::Instance(w);
    ASSERT_NE(r, nullptr);
    const TextFitCheck check{.free_text_under = {"EffectAnchor0", "EffectAnchor1", "EffectAnchor2"}};
    r->OpenPanel();
    r->Delay(0, 600);  // both blockers and both countdowns showing
    s.frames(12);
    std::vector<std::string> problems = text_fit_problems(w, check);
    for (int type = 0; type < 3; ++type) {
        r->OpenResult(type, 20);
        s.frames(12);
        for (const std::string& p : text_fit_problems(w, check)) problems.push_back(p);
        UImanager::Instance->btn_Exit(false);
    }
    std::string report;
    for (const std::string& p : problems) report += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << "language " << GetParam() << ":" << report;
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, RouletteTexts, ::testing::Range(1, 13));

}  // namespace
}  // namespace tr::test
