// The scratch card: the card table, the win decision and its symbols, the price taken
// at the first rub, the erased share reported by the cover under a finger and 80 %
// finishing an area, the close button, the doubled bonus, the jackpot written down
// with the payment and paid once however the play ends, and the video cards' rest
// across a restart.
#include <algorithm>

#include <gtest/gtest.h>

#include "../core/test_world.h"
#include "core/ui_manager.h"
#include "engine/core/erase_mask.h"
#include "engine/prefs/pref_store.h"
#include "events/scratch_card.h"

namespace tr::test {
namespace {

struct ScratchWorld : TestWorld {
    UImanager& go() {
        UImanager& u = start_game();
        return u;
    }
    static Cs_Scratch& sc() { return *Cs_Scratch::Instance; }
    int wins() const {
        int n = 0;
        for (auto& h : sc().lstItem) n += h.resolve()->sprite() == "Scratch_Win";
        return n;
    }
    ScratchSurface& surface(int area) { return *sc().surfaces[size_t(area)].resolve()->get<ScratchSurface>(); }
};

TEST(Scratch, TheCardTableGivesPricesChancesJackpotsAndBonusRanges) {
    const int bonus[7] = {4, 6, 9, 19, 24, 29, 49};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(Cs_Scratch::bonus_max(i), bonus[i]) << i;
    EXPECT_EQ(Cs_Scratch::lstNeedSam[6], 100);
    EXPECT_EQ(Cs_Scratch::lstReward[6], 10000);
    EXPECT_FLOAT_EQ(Cs_Scratch::lstPercent[6], 0.5f);
    EXPECT_EQ(Cs_Scratch::slot_of(3), 1);
    EXPECT_EQ(Cs_Scratch::slot_of(2), -1);
}

TEST(Scratch, AWinningCardShowsThreeWinningSymbolsALosingOneTwo) {
    ScratchWorld t;
    UImanager& ui = t.go();
    ui.iSamPoint = 1'000'000;
    int won = 0;
    for (int i = 0; i < 200; ++i) {
        t.sc().Btn_Scratch(false, 0);
        const bool win = t.sc().blWin;
        won += win;
        EXPECT_EQ(t.wins(), win ? 3 : 2);
        EXPECT_GE(t.sc().inRandCount, 1);
        EXPECT_LE(t.sc().inRandCount, 4);
        ui.btn_Exit(true);
        EXPECT_EQ(t.wins(), 0);  // closing the card resets the symbols
    }
    EXPECT_GT(won, 0);
    EXPECT_LT(won, 40);  // 5 % of 200
}

TEST(Scratch, ThePriceIsTakenAtTheFirstRubNotAtOpening) {
    ScratchWorld t;
    UImanager& ui = t.go();
    ui.iSamPoint = 9;
    t.sc().Btn_Scratch(false, 0);
    ASSERT_NE(t.sc().goPnScratch.resolve(), nullptr);
    EXPECT_EQ(ui.top_panel(), nullptr);  // not enough: the toast, no card
    ui.iSamPoint = 10;
    t.sc().Btn_Scratch(false, 0);
    EXPECT_EQ(ui.top_panel(), t.sc().goPnScratch.resolve());
    EXPECT_EQ(ui.iSamPoint, 10);
    t.sc().progress(1, 0.05f);
    EXPECT_EQ(ui.iSamPoint, 0);
    EXPECT_EQ(t.secure.get_int("iDiaPoint", -1), 0);
    t.sc().progress(0, 0.1f);  // once per play
    EXPECT_EQ(ui.iSamPoint, 0);
}

TEST(Scratch, TheCoverUnderAFingerReportsItsErasedShareAndCompletesAt80Percent) {
    ScratchWorld t;
    UImanager& ui = t.go();
    ui.iSamPoint = 100;
    t.sc().Btn_Scratch(false, 0);
    t.seconds(0.5f);  // the panel has grown and the short block after opening is over
    ScratchSurface& s = t.surface(0);
    Node* cover = t.sc().surfaces[0].resolve();
    const Vec2 at = cover->world_position();
    // One rub across the middle: a band of the cover is gone, and reported.
    std::vector<float> seen;
    auto keep = s.on_progress;
    s.on_progress = [&](float p) {
        seen.push_back(p);
        keep(p);
    };
    t.world.input().finger_down(1, at.x - 200, at.y);
    t.frames(1);
    for (int i = 1; i <= 10; ++i) {
        t.world.input().finger_move(1, at.x - 200 + 40 * float(i), at.y);
        t.frames(1);
    }
    t.world.input().finger_up(1, at.x + 200, at.y);
    t.frames(1);
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_FLOAT_EQ(seen.back(), s.mask->erased_fraction());
    EXPECT_GT(seen.back(), 0.1f);
    EXPECT_LT(seen.back(), 0.8f);
    EXPECT_FALSE(t.sc().blComplete0);
    EXPECT_EQ(ui.iSamPoint, 90);  // the first rub paid
    // Rub it all: completed at 80 %, then it reports nothing more.
    for (float y = -150; y <= 150; y += 30) {
        t.world.input().finger_down(1, at.x - 260, at.y + y);
        t.frames(1);
        t.world.input().finger_move(1, at.x + 260, at.y + y);
        t.frames(1);
        t.world.input().finger_up(1, at.x + 260, at.y + y);
        t.frames(1);
    }
    EXPECT_TRUE(t.sc().blComplete0);
    EXPECT_TRUE(s.completed);
    EXPECT_GE(seen.back(), 0.8f);
    const size_t reports = seen.size();
    t.world.input().finger_down(1, at.x, at.y);
    t.frames(2);
    EXPECT_EQ(seen.size(), reports);
}

// A panel over the card (the bonus over the jackpot, say) takes the finger: a rub
// under it erases nothing.
TEST(Scratch, NothingRubsUnderAPanelOnTop) {
    ScratchWorld t;
    UImanager& ui = t.go();
    ui.iSamPoint = 100;
    t.sc().Btn_Scratch(false, 0);
    t.seconds(0.5f);
    ScratchSurface& s = t.surface(0);
    const Vec2 at = t.sc().surfaces[0].resolve()->world_position();
    ui.OpenPanel(t.sc().goPnRewardBonus.resolve(), false);
    t.frames(2);
    t.world.input().finger_down(1, at.x - 200, at.y);
    t.frames(1);
    for (int i = 1; i <= 10; ++i) {
        t.world.input().finger_move(1, at.x - 200 + 40 * float(i), at.y);
        t.frames(1);
    }
    t.world.input().finger_up(1, at.x + 200, at.y);
    t.frames(1);
    EXPECT_EQ(s.mask->erased_fraction(), 0.f);
    EXPECT_EQ(ui.iSamPoint, 100);  // no rub, no price
}

TEST(Scratch, EightyPercentExactlyCompletesAndTheCloseWaitsForBothAreas) {
    ScratchWorld t;
    UImanager& ui = t.go();
    ui.iSamPoint = 100;
    t.sc().Btn_Scratch(false, 2);
    Button* close = t.sc().btnExit.resolve();
    t.sc().progress(0, 0.79f);
    EXPECT_FALSE(t.sc().blComplete0);
    t.sc().progress(0, 0.8f);
    EXPECT_TRUE(t.sc().blComplete0);
    EXPECT_FALSE(close->enabled);
    t.sc().progress(1, 0.8f);
    EXPECT_TRUE(t.sc().blComplete1);
    EXPECT_TRUE(close->enabled);
    // A mask counts exactly: 80 of 100 cells erased is 0.8.
    EraseMask m(10, 10);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x) m.erase_disc(float(x) + 0.5f, float(y) + 0.5f, 0.4f);
    EXPECT_FLOAT_EQ(m.erased_fraction(), 0.8f);
}

TEST(Scratch, ADoubledBonusPaysTwiceItsValueOnce) {
    ScratchWorld t;
    UImanager& ui = t.go();
    ui.iSamPoint = 100;
    t.sc().Btn_Scratch(false, 4);
    t.sc().inRandCount = 7;
    t.sc().progress(1, 0.9f);  // the bonus panel opens
    ASSERT_EQ(ui.top_panel(), t.sc().goPnRewardBonus.resolve());
    EXPECT_EQ(t.secure.get_int("Scratch_Prize_Bonus", 0), 7);
    const int sam = ui.iSamPoint;
    t.sc().blDouble = true;  // the video was watched
    ui.btn_Exit(false);
    EXPECT_EQ(ui.iSamPoint, sam + 14);
    EXPECT_FALSE(t.sc().blDouble);
    EXPECT_FALSE(t.secure.has("Scratch_Prize_Bonus"));
    t.sc().Reward_Bonus();  // a second close pays nothing
    EXPECT_EQ(ui.iSamPoint, sam + 14);
}

// A play is paid for at the first rub; whatever ends it from there (a stop before the
// covers are off, the back key, a stop with the jackpot panel open) pays the prizes
// decided at opening once, and a card closed before any rub costs nothing.
TEST(Scratch, APaidPlayPaysItsDecidedPrizesOnceHoweverItEnds) {
    enum class End { StopMidRub, BackKeyMidRub, StopAtJackpotPanel, CloseBeforeRub };
    struct Case {
        const char* name;
        End end;
        bool win;
    };
    const Case cases[] = {
        {"stop mid-rub, winning", End::StopMidRub, true},
        {"stop mid-rub, losing", End::StopMidRub, false},
        {"back key mid-rub, winning", End::BackKeyMidRub, true},
        {"stop with the jackpot shown", End::StopAtJackpotPanel, true},
        {"closed before a rub", End::CloseBeforeRub, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<std::string, PrefValue>> disk;
        int bonus = 0;
        int sam_after = 0;
        {
            ScratchWorld t;
            t.secure.set_int("iDiaPoint", 1000);
            UImanager& ui = t.go();
            t.sc().Btn_Scratch(false, 6);
            t.sc().blWin = c.win;  // decided at opening
            bonus = t.sc().inRandCount;
            t.seconds(0.5f);
            if (c.end != End::CloseBeforeRub) {
                t.sc().progress(0, c.end == End::StopAtJackpotPanel ? 0.85f : 0.3f);
                EXPECT_EQ(t.secure.get_int("iDiaPoint", 0), 900);  // the price, with the prizes
                EXPECT_EQ(t.secure.get_int("Scratch_Prize_Jackpot", 0), c.win ? 10000 : 0);
                EXPECT_EQ(t.secure.get_int("Scratch_Prize_Bonus", 0), bonus);
            }
            if (c.end == End::BackKeyMidRub || c.end == End::CloseBeforeRub) {
                if (c.end == End::BackKeyMidRub) {
                    t.back_key();
                } else {
                    ui.btn_Exit(false);
                }
                EXPECT_EQ(ui.top_panel(), nullptr);
            }
            sam_after = ui.iSamPoint;
            disk = t.secure.entries();
        }
        const int paid = c.end == End::CloseBeforeRub ? 0 : -100 + (c.win ? 10000 : 0) + bonus;
        if (c.end == End::BackKeyMidRub || c.end == End::CloseBeforeRub) {
            EXPECT_EQ(sam_after, 1000 + paid);  // the card's close paid it
        }
        for (int start = 0; start < 2; ++start) {  // paid at the first start, never again
            ScratchWorld t;
            for (auto& [k, v] : disk) t.secure.set_value(k, v);
            UImanager& ui = t.go();
            EXPECT_EQ(ui.iSamPoint, 1000 + paid) << "start " << start;
            EXPECT_FALSE(t.secure.has("Scratch_Prize_Jackpot"));
            EXPECT_FALSE(t.secure.has("Scratch_Prize_Bonus"));
            disk = t.secure.entries();
        }
    }
}

TEST(Scratch, AVideoCardRestsFromItsFirstRubAcrossARestart) {
    MemoryStore disk;
    {
        ScratchWorld t;
        t.go();
        t.sc().inCurrentBtn = 3;
        t.sc().Btn_Scratch(true);  // after the video
        t.sc().progress(0, 0.1f);
        EXPECT_EQ(t.sc().Check_Delay(1), 600);
        EXPECT_TRUE(t.sc().goBtnScratch_Collider[1].resolve()->active_self());
        for (auto& [k, v] : t.secure.entries()) disk.set_value(k, v);
    }
    ScratchWorld t;
    for (auto& [k, v] : disk.entries()) t.secure.set_value(k, v);
    t.clock.advance_seconds(250);
    t.go();
    EXPECT_EQ(t.sc().Check_Delay(1), 350);
    EXPECT_TRUE(t.sc().goBtnScratch_Collider[1].resolve()->active_self());
    EXPECT_EQ(t.sc().lbTimer[1].resolve()->text(), "05:50");
    EXPECT_FALSE(t.sc().goBtnScratch_Collider[0].resolve()->active_self());
}

}  // namespace
}  // namespace tr::test
