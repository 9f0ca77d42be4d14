// The seven-day and thirty-day packages: the day rules of each (in order, once a day,
// never after day 7; once a day, 30 days, the days-left label), every gift paid where
// it belongs, a claim cut short by a stop at any save paid exactly once, the purchase
// through the store, and both panels' texts in every language.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/cs_connect.h"
#include "core/game_session.h"
#include "core/ui_manager.h"
#include "core/x_network_time.h"
#include "engine/prefs/cached_store.h"
#include "events/packages.h"
#include "tests/shell/lobby_world.h"
#include "tests/support/scene_check.h"
#include "tests/support/text_fit_check.h"

namespace tr {
namespace {

using test::LobbyWorld;
using namespace std::chrono;

UtcTime at(int y, int mo, int d, int h, int mi) {
    return UtcTime{sys_days{year{y} / mo / d}.time_since_epoch() + hours(h) + minutes(mi)};
}

// A store whose disk is a map that changes only when a commit returns: what a stop
// at that moment would leave behind.
class DiskStore final : public CachedStore {
public:
    using Map = std::map<std::string, PrefValue, std::less<>>;
    Map disk;
    std::vector<Map> commits;        // the disk after each commit
    std::function<void()> on_commit;  // runs inside each commit
    explicit DiskStore(const Map* from = nullptr) {
        if (!from) return;
        for (const auto& [k, v] : *from) load_value(k, v);
        disk = *from;
    }
    static int int_of(const Map& m, const char* key, int def) {
        auto it = m.find(key);
        return it == m.end() ? def : int(it->second.i);
    }

protected:
    bool commit(const std::vector<Change>& changes) override {
        for (const Change& c : changes) {
            if (c.value) disk[*c.key] = *c.value;
            else disk.erase(*c.key);
        }
        commits.push_back(disk);
        if (on_commit) on_commit();
        return true;
    }
};

struct PackWorld : LobbyWorld {
    DiskStore store;
    ScriptedNetworkTime& time = services.platform->scripted.time;
    explicit PackWorld(const DiskStore::Map* from = nullptr, int lan = 0) : store(from) {
        if (lan) services.loc.set_language(lan);
        engine = std::make_unique<Engine>(services.context({.prefs = &store}));
        register_scenes(*engine);
        time.set(at(2026, 12, 22, 10, 0));  // the device clock's day too
    }
    ~PackWorld() { engine.reset(); }  // the scene's last save goes to a store that still lives
    void start_game(bool new_run = true) {
        if (new_run && Cs_Connect::instance) Cs_Connect::instance->isShowNotice = false;
        load("GameScene", 3);
    }
    void next_day() { time.advance(hours(24)); }
    UImanager& ui() { return *UImanager::Instance; }
    int get(const char* key, int def = 0) { return store.get_int(key, def); }
    template <class T>
    T* node_of(std::string_view name) {
        Node* n = world().find(name);
        return n ? n->get<T>() : nullptr;
    }
};

TEST(PackageRules, TileStatesGiftsAndTheDaysLeft) {
    struct Case {
        int day, complete;
        bool update;
        int state;
    };
    const Case cases[] = {
        {0, -1, true, 1}, {1, -1, true, 2}, {6, -1, true, 2},  // a new player: day 1 open
        {2, 2, true, 0},  {3, 2, true, 1},  {4, 2, true, 2},   // after day 3
        {0, -1, false, 2}, {2, 2, false, 0}, {3, 2, false, 2}, // opened without an offer: nothing open
        {6, 6, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(packages::get_type(c.day, c.complete, c.update), c.state)
            << "day " << c.day << " complete " << c.complete << " update " << c.update;
    for (int d = 0; d < packages::kPack7Days; ++d) {
        EXPECT_EQ(packages::gift_of_day(d).count, Cs_Pack7::arr_inItemCount[size_t(d)]) << d;
        EXPECT_STREQ(packages::gift_of_day(d).picture, Cs_Pack7::arr_stItemName[size_t(d)]) << d;
    }
    const std::pair<int, const char*> left[] = {{0, "D-30"}, {1, "D-29"}, {29, "D-1"}, {30, "-"}, {45, "-"}};
    for (auto [days, text] : left) EXPECT_EQ(packages::residual_text(days), text) << days;
}

TEST(Pack7, DayOneThenDayTwoOnTheNextDayNeverTwiceADay) {
    PackWorld t;
    t.start_game();
    ASSERT_TRUE(t.shown("Pack7_Panel")) << "a new player is offered day 1";
    EXPECT_TRUE(t.shown("btn_Pack7/goWaring"));
    EXPECT_TRUE(t.shown("Pack7Day1_BtnGet"));
    for (int d = 2; d <= 7; ++d) EXPECT_TRUE(t.shown("Pack7Day" + std::to_string(d) + "_Wait")) << d;
    EXPECT_FALSE(t.store.has("sysString_Pack7")) << "the offer writes no day mark";
    const int helper = t.ui().iHelper;

    t.click("Pack7Day1_BtnGet");
    EXPECT_EQ(t.ui().iHelper, helper + 50);
    EXPECT_EQ(t.get("Complete_Pack7", -9), 0);
    EXPECT_TRUE(t.store.has("sysString_Pack7"));
    EXPECT_FALSE(t.store.has("Pack7_pending"));
    EXPECT_TRUE(t.shown("Pack7Day1_Claimed"));
    EXPECT_FALSE(t.shown("Pack7Day2_BtnGet"));
    EXPECT_FALSE(t.shown("btn_Pack7/goWaring"));
    EXPECT_EQ(t.services.analytics.count("btn_get_pack7_0"), 1);
    t.node_of<Cs_Pack7Obj>("Pack7Day1")->Btn_Get();  // a second press (the button is gone) is refused
    EXPECT_EQ(t.ui().iHelper, helper + 50);

    // The same day, a new run: no offer; the button shows the calendar with nothing open.
    t.start_game();
    EXPECT_FALSE(t.shown("Pack7_Panel"));
    t.click("btn_Pack7");
    EXPECT_TRUE(t.shown("Pack7_Panel"));
    EXPECT_TRUE(t.shown("Pack7Day1_Claimed"));
    EXPECT_FALSE(t.shown("Pack7Day2_BtnGet"));

    t.next_day();
    t.start_game();
    ASSERT_TRUE(t.shown("Pack7Day2_BtnGet"));
    const int bbong = t.ui().iBBong;
    t.click("Pack7Day2_BtnGet");
    EXPECT_EQ(t.ui().iBBong, bbong + 20);
    EXPECT_EQ(t.get("Complete_Pack7", -9), 1);
    EXPECT_EQ(t.ui().iHelper, helper + 50);
}

TEST(Pack7, EveryGiftLandsInItsPlaceAndDaySevenEndsThePackage) {
    PackWorld t;
    t.start_game();
    UImanager* ui = &t.ui();
    const std::function<int()> value[] = {
        [&] { return ui->iHelper; }, [&] { return ui->iBBong; }, [&] { return ui->iAuto; },
        [&] { return int(ui->iSamPoint); }, [&] { return ui->Buy_Ticket_Count; }, [&] { return ui->inProtectTicket; },
        [&] { return int(ui->iSamPoint); },
    };
    const int gain[] = {50, 20, 20, 200, 30, 30, 2000};
    for (int d = 0; d < packages::kPack7Days; ++d) {
        SCOPED_TRACE("day " + std::to_string(d + 1));
        if (d > 0) {
            t.next_day();
            t.start_game();
            ui = &t.ui();
        }
        const std::string tile = "Pack7Day" + std::to_string(d + 1);
        ASSERT_TRUE(t.shown(tile + "_BtnGet"));
        const int before = value[d]();
        t.click(tile + "_BtnGet");
        EXPECT_EQ(value[d](), before + gain[d]);
    }
    // Saved where the next start reads them.
    EXPECT_EQ(t.get("Buy_Ticket_Count"), ui->Buy_Ticket_Count);
    EXPECT_EQ(t.get("protect"), ui->inProtectTicket);
    EXPECT_EQ(t.get("iDiaPoint"), ui->iSamPoint);
    EXPECT_EQ(t.get("Complete_Pack7", -9), 6);
    EXPECT_FALSE(t.shown("btn_Pack7")) << "a finished package has no button";

    const std::string mark = t.store.get_string("sysString_Pack7");
    t.next_day();
    t.start_game();
    EXPECT_FALSE(t.shown("Pack7_Panel"));
    EXPECT_FALSE(t.shown("btn_Pack7"));
    EXPECT_EQ(t.store.get_string("sysString_Pack7"), mark) << "a finished package asks for no day";
}

TEST(Pack7, WithoutNetworkTimeNothingIsOffered) {
    PackWorld t;
    t.time.set(std::nullopt);
    t.start_game();
    EXPECT_FALSE(t.shown("Pack7_Panel"));
    t.click("btn_Pack7");
    EXPECT_TRUE(t.shown("Pack7_Panel"));
    EXPECT_FALSE(t.shown("Pack7Day1_BtnGet"));
    EXPECT_FALSE(t.store.has("Complete_Pack7"));
}

// A stop after any commit of a claim: the next start has the gift exactly once, and
// the tile showed "claimed" only once the claim was on the disk.
TEST(Pack7, AClaimCutShortAtAnySaveIsPaidExactlyOnce) {
    DiskStore::Map before;
    std::vector<DiskStore::Map> cuts;
    int helper = 0;
    {
        PackWorld t;
        t.start_game();
        ASSERT_TRUE(t.shown("Pack7Day1_BtnGet"));
        helper = t.ui().iHelper;
        before = t.store.disk;
        t.store.commits.clear();
        std::vector<bool> claimed_shown;
        t.store.on_commit = [&] { claimed_shown.push_back(t.shown("Pack7Day1_Claimed")); };
        t.click("Pack7Day1_BtnGet");
        t.store.on_commit = nullptr;
        cuts = t.store.commits;
        ASSERT_GE(cuts.size(), 2u);
        EXPECT_EQ(claimed_shown, std::vector<bool>(claimed_shown.size(), false));
        EXPECT_TRUE(t.shown("Pack7Day1_Claimed"));
        // On the disk when the tile shows it: the count, the day mark, the gift, no pending mark.
        const DiskStore::Map& now = t.store.disk;
        EXPECT_EQ(DiskStore::int_of(now, "Complete_Pack7", -9), 0);
        EXPECT_EQ(DiskStore::int_of(now, "iHelper", -9), helper + 50);
        EXPECT_EQ(now.count("Pack7_pending"), 0u);
        EXPECT_EQ(now.count("sysString_Pack7"), 1u);
    }
    cuts.insert(cuts.begin(), before);
    for (size_t k = 0; k < cuts.size(); ++k) {
        SCOPED_TRACE("stopped after commit " + std::to_string(k));
        const bool recorded = DiskStore::int_of(cuts[k], "Complete_Pack7", -1) == 0;
        PackWorld r(&cuts[k]);
        r.start_game();
        EXPECT_EQ(r.ui().iHelper, helper + (recorded ? 50 : 0));
        EXPECT_EQ(r.shown("Pack7Day1_BtnGet"), !recorded) << "offered again only when nothing was recorded";
        EXPECT_FALSE(r.store.has("Pack7_pending"));
        r.start_game();
        EXPECT_EQ(r.ui().iHelper, helper + (recorded ? 50 : 0)) << "paid once";
    }
}

TEST(Pack30, BuyClaimOnceADayAndTheEndAfterThirtyDays) {
    PackWorld t;
    t.start_game();
    EXPECT_FALSE(t.shown("Pack30_Panel")) << "not owned: no pop-up";
    EXPECT_FALSE(t.shown("btn_Pack30/goWaring"));
    t.click("btn_Pack30");
    ASSERT_TRUE(t.shown("Pack30_Panel"));
    EXPECT_TRUE(t.shown("goBtn_Buy_En"));
    EXPECT_FALSE(t.shown("goBtn_Get_En"));
    EXPECT_FALSE(t.shown("lbResidual"));
    const int sam = t.ui().iSamPoint;
    t.click("goBtn_Buy_En");  // the store's purchase flow; the stand-in approves it
    t.frames(3);
    EXPECT_EQ(t.ui().inPack30, 1);
    EXPECT_EQ(t.ui().iSamPoint, sam) << "buying gives no Sam by itself";
    EXPECT_EQ(t.get("Pack30Buy"), 1);
    EXPECT_TRUE(t.shown("goBtn_Get_En"));
    EXPECT_EQ(t.text_of("lbResidual"), "D-30");
    EXPECT_TRUE(t.shown("btn_Pack30/goWaring"));

    t.store.commits.clear();
    t.click("goBtn_Get_En");
    EXPECT_EQ(t.ui().iSamPoint, sam + 200);
    EXPECT_FALSE(t.shown("Pack30_Panel")) << "the claim closes the panel";
    EXPECT_FALSE(t.shown("btn_Pack30/goWaring"));
    // One commit holds the Sam and "claimed today"; none holds the Sam alone.
    for (const DiskStore::Map& c : t.store.commits) {
        if (DiskStore::int_of(c, "iDiaPoint", 0) == sam + 200) {
            EXPECT_EQ(DiskStore::int_of(c, "Pack30Once", 0), 1);
        }
    }
    EXPECT_EQ(DiskStore::int_of(t.store.disk, "Pack30Once", 0), 1);
    EXPECT_EQ(t.services.analytics.count("pack30_0"), 1);

    t.click("btn_Pack30");
    EXPECT_TRUE(t.shown("goBtnInactive"));
    if (Cs_Pack30* p = Cs_Pack30::instance) p->Btn_Buy_or_Get();
    EXPECT_EQ(t.ui().iSamPoint, sam + 200) << "twice the same day gives once";

    t.start_game();  // a new run the same day: no pop-up, still claimed
    EXPECT_FALSE(t.shown("Pack30_Panel"));
    EXPECT_EQ(t.ui().iSamPoint, sam + 200);

    t.next_day();
    t.start_game();
    ASSERT_TRUE(t.shown("Pack30_Panel")) << "owned: the new day's pop-up";
    EXPECT_EQ(t.text_of("lbResidual"), "D-29");
    EXPECT_FALSE(t.shown("goBtnInactive"));
    const int next_day_sam = t.ui().iSamPoint;  // attendance paid its day too
    t.click("goBtn_Get_En");
    EXPECT_EQ(t.ui().iSamPoint, next_day_sam + 200);

    t.time.advance(hours(24 * 28));  // the 29th day after the start day
    t.start_game();
    EXPECT_EQ(t.text_of("lbResidual"), "D-1");
    t.next_day();  // the 30th: the package has run out
    t.start_game();
    EXPECT_FALSE(t.shown("Pack30_Panel"));
    EXPECT_EQ(t.ui().inPack30, 0);
    EXPECT_EQ(t.get("Pack30Buy", -1), 0);
    t.click("btn_Pack30");
    EXPECT_TRUE(t.shown("goBtn_Buy_En")) << "it can be bought again";
}

TEST(Pack30, ThePictureAndButtonsFollowTheLanguage) {
    struct Case {
        int lan;
        const char* buy;
        bool japanese;
        const char* picture;
    };
    const Case cases[] = {{1, "goBtn_Buy_Kr", false, "popup_daily_pack_buy_kr"},
                          {3, "goBtn_Buy_Jp", true, ""},
                          {9, "goBtn_Buy_En", false, "popup_daily_pack_get_en"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("Lan_Code " + std::to_string(c.lan));
        PackWorld t;
        t.store.set_int("Lan_Code", c.lan);
        t.start_game();
        t.click("btn_Pack30");
        EXPECT_TRUE(t.shown(c.buy));
        EXPECT_EQ(t.shown("Pack30_BG_Jp"), c.japanese);
        EXPECT_EQ(t.shown("Pack30_BG"), !c.japanese);
        if (!c.japanese) {
            EXPECT_EQ(t.sprite_of("Pack30_BG"), c.picture);
        }
    }
}

class PackageTexts : public ::testing::TestWithParam<int> {};

// Both panels in their fullest states: claimed, open and waiting days; owned with the
// days left and today's cover.
TEST_P(PackageTexts, BothPanelsFitInEveryLanguage) {
    const int lan = GetParam();
    const std::string look = lan == 1 ? "Kr" : lan == 3 ? "Jp" : "En";
    PackWorld t(nullptr, lan);
    t.store.set_int("Lan_Code", lan);
    t.store.set_int("Complete_Pack7", 2);
    t.store.set_int("iDiaPoint", 2'000'000'000);
    t.start_game();
    const TextFitCheck check{.free_text_under = {"EffectAnchor0", "EffectAnchor1", "EffectAnchor2"}};
    ASSERT_TRUE(t.shown("Pack7Day4_BtnGet"));
    EXPECT_TRUE(t.shown("Pack7Day3_Claimed"));
    EXPECT_EQ(text_fit_problems(t.world(), check), std::vector<std::string>{});
    t.ui().btn_Exit(true);
    t.frames(2);
    t.click("btn_Pack30");
    EXPECT_EQ(text_fit_problems(t.world(), check), std::vector<std::string>{}) << "to buy";
    t.click("goBtn_Buy_" + look);
    t.frames(3);
    t.click("goBtn_Get_" + look);
    t.click("btn_Pack30");
    ASSERT_TRUE(t.shown("goBtnInactive"));
    EXPECT_EQ(text_fit_problems(t.world(), check), std::vector<std::string>{}) << "claimed today";
    EXPECT_EQ(unknown_sprites(t.world()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, PackageTexts, ::testing::Range(1, 13));

}  // namespace
}  // namespace tr
