/*
 * Checks how the game state travels between the controller and the two key-value stores: defaults
 * on an empty store, saving and loading back, moving old plain data into the encrypted store, and
 * correcting stored values during the load. Store contents have to be seeded before start_game(),
 * because the load happens while the controller is created. Later tests run game time to drive the
 * autosave and the timed boosts, and pause or leave the app to check the home panel and a one-time
 * reward. The last one swaps the store behind a running game to make saving fail and then recover.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/cached_store.h"
#include "ui/cs_warning.h"
#include "engine/util/log.h"
#include "test_world.h"

using namespace tr;
using tr::test::TestWorld;

TEST(LocalSave, FreshInstallStartsFromTheDefaultsAndSavesEveryKey) {
    TestWorld t;
    UImanager& ui = t.start_game();
    EXPECT_EQ(ui.inPlanetState, 0);
    EXPECT_EQ(ui.iEnemyLevel, 1);
    EXPECT_EQ(ui.iWeaponLevel, 1);
    EXPECT_EQ(ui.iPoint, 0);
    EXPECT_EQ(ui.iSamPoint, 3);
    EXPECT_EQ(ui.needIpoint, 500);
    EXPECT_EQ(ui.critical_cost, 500);
    EXPECT_EQ(ui.muscle_cost, 500);
    EXPECT_EQ(ui.asu_cost, 500);
    EXPECT_EQ(ui.htu_cost, 500);
    EXPECT_EQ(ui.delayTimeUp, 0) << "0 after the first load";
    EXPECT_EQ(ui.GPGS_iSam, 10);
    EXPECT_EQ(ui.coupon_switch, "0000000000000");
    EXPECT_EQ(t.secure.get_int("Security_Data"), 1);
    EXPECT_EQ(ui.Enemy_Hp, 1000);

    // The two frames run so far are far too short for the autosave, so the keys have to be written
    // by this explicit call.
    ui.Savefuc();
    EXPECT_EQ(t.secure.get_string("Point"), "0");
    EXPECT_EQ(t.secure.get_string("needPoint"), "500");
    EXPECT_EQ(t.secure.get_string("VersionCode"), "4.70.00");
    EXPECT_EQ(t.secure.get_string("face_book_flag"), "False");
    EXPECT_EQ(t.secure.get_string("inhouse_download_skyvane_flag"), "false");
    EXPECT_FLOAT_EQ(t.secure.get_float("HitdelayTime"), 2.15f);
    EXPECT_EQ(t.secure.get_int("iDiaPoint"), 3);
    EXPECT_FALSE(t.secure.has("PlanetState")) << "the world selector writes it";
    EXPECT_FALSE(t.secure.has("protect")) << "the enhancement writes it";
}

TEST(LocalSave, SavedStateLoadsBackTheSame) {
    // Copied out of the inner block because the first world takes its store with it when the block
    // ends.
    std::vector<std::pair<std::string, PrefValue>> saved;
    {
        TestWorld first;
        UImanager& a = first.start_game();
        a.iPoint = 1234567890123LL;
        a.iSamPoint = 77;
        a.iEnemyLevel_Water = 4;
        a.iHitCount = 12.5f;
        a.face_book_flag = true;
        a.inhouse_download_brickjaw_flag = true;
        a.coupon_switch = "1010000000000";
        a.Savefuc();
        saved = first.secure.entries();
    }
    TestWorld second;  // one game scene at a time: its controller is the Instance
    for (auto& [key, value] : saved) second.secure.set_value(key, value);
    UImanager& b = second.start_game();
    EXPECT_EQ(b.iPoint, 1234567890123LL);
    EXPECT_EQ(b.iPoint_value, "1234567890123");
    EXPECT_EQ(b.iSamPoint, 77);
    EXPECT_EQ(b.iEnemyLevel_Water, 4);
    EXPECT_EQ(b.iHitCount, 12.5f);
    EXPECT_TRUE(b.face_book_flag);
    EXPECT_TRUE(b.inhouse_download_brickjaw_flag);
    EXPECT_FALSE(b.inhouse_download_skyvane_flag);
    EXPECT_EQ(b.coupon_switch, "1010000000000");
}

TEST(LocalSave, OldPlainDataMovesOnceAndOlderPointsCountOnce) {
    TestWorld t;
    // An amount may be split between a text key and an older integer key, and the load adds the
    // two: 1000 + 234 = 1234 points, and 700 + 5 = 705 for the price.
    t.plain.set_string("Point", "1000");
    t.plain.set_int("iPoint", 234);
    t.plain.set_string("needPoint", "700");
    t.plain.set_int("needIpoint", 5);
    t.plain.set_int("iDiaPoint", 40);
    t.plain.set_float("iEnemyLevel", 3);
    t.plain.set_string("face_book_flag", "TRUE");
    t.plain.set_int("iEnemyLevel_Water", 9);  // old data has no other worlds: not read
    UImanager& ui = t.start_game();
    EXPECT_EQ(ui.iPoint, 1234);
    EXPECT_EQ(ui.needIpoint, 705);
    EXPECT_EQ(ui.iSamPoint, 40);
    EXPECT_EQ(ui.iEnemyLevel, 3);
    EXPECT_EQ(ui.Enemy_Hp, 3000);
    EXPECT_TRUE(ui.face_book_flag);
    EXPECT_EQ(ui.iEnemyLevel_Water, 1);
    EXPECT_EQ(ui.coupon_switch, "0000000000000");
    for (const char* key : {"Point", "iPoint", "needPoint", "needIpoint", "iDiaPoint", "face_book_flag"})
        EXPECT_FALSE(t.plain.has(key)) << key;
    EXPECT_EQ(t.secure.get_int("Security_Data"), 1);
    // The sum is stored with the move itself: stopping before the next save loses nothing.
    EXPECT_EQ(t.secure.get_string("Point"), "1234");
    // Had the integer key been carried over beside the sum, the next load would add it again and
    // reach 1234 + 234 = 1468.
    EXPECT_FALSE(t.secure.has("iPoint"));

    // A second load adds nothing.
    t.node("UImanager")->destroy();
    // Leaving the scene saves too, so the entries copied below are those a real exit leaves
    // behind.
    t.frames(1);
    TestWorld again;
    for (auto& [key, value] : t.secure.entries()) again.secure.set_value(key, value);
    EXPECT_EQ(again.start_game().iPoint, 1234);
}

// A move stopped after the encrypted store took every value but before the old copies
// were deleted: the next start deletes them, and counts nothing twice.
TEST(LocalSave, AnInterruptedMoveIsFinishedAtTheNextStart) {
    TestWorld t;
    // This flag marks the encrypted store as filled, so its values win over the plain ones. Adding
    // the old 1000 and 234 to the stored 1234 would give 2468.
    t.secure.set_int("Security_Data", 1);
    t.secure.set_string("Point", "1234");
    t.secure.set_int("iDiaPoint", 40);
    t.plain.set_string("Point", "1000");
    t.plain.set_int("iPoint", 234);
    t.plain.set_int("iDiaPoint", 40);
    t.plain.set_float("iEnemyLevel", 3);
    t.plain.set_int("Roulette_Count", 2);      // not a key of the game state: its owner moves it
    UImanager& ui = t.start_game();
    EXPECT_EQ(ui.iPoint, 1234);
    EXPECT_EQ(ui.iSamPoint, 40);
    for (const char* key : {"Point", "iPoint", "iDiaPoint", "iEnemyLevel"}) EXPECT_FALSE(t.plain.has(key)) << key;
    EXPECT_TRUE(t.plain.has("Roulette_Count"));
}

TEST(LocalSave, OlderIntegerKeysInTheEncryptedStoreAreAddedOnce) {
    TestWorld t;
    t.secure.set_int("Security_Data", 1);
    t.secure.set_string("Point", "1000");
    t.secure.set_int("iPoint", 234);
    UImanager& ui = t.start_game();
    EXPECT_EQ(ui.iPoint, 1234);
    EXPECT_FALSE(t.secure.has("iPoint"));
    EXPECT_EQ(t.secure.get_string("Point"), "1234");
}

TEST(LocalSave, LoadRulesBoundStoredValues) {
    TestWorld t;
    t.secure.set_int("Security_Data", 1);
    t.secure.set_int("htulevel", 1200);
    t.secure.set_int("goal_BBong_count", 20);
    t.secure.set_string("coupon_switch", "0101");
    t.secure.set_int("iDiaPoint", -8);
    t.secure.set_int("iHelper", -2);
    t.secure.set_int("critical_level", 25);
    t.secure.set_int("asulevel", 20);
    t.secure.set_int("PlanetState", 7);
    // The bonus is static and outlives a world. It is set after the world is constructed, because
    // the constructor clears it, and before the load that collects it: 1 stored + 4 bonus = 5.
    UImanager::buy_ticket_bonus = 4;
    t.secure.set_int("Buy_Ticket_Count", 1);
    UImanager& ui = t.start_game();
    EXPECT_EQ(ui.htulevel, 1000);
    EXPECT_EQ(ui.HelperUp, 500);
    EXPECT_EQ(ui.htu_cost, 0);
    EXPECT_EQ(ui.goal_BBong_count, 50);
    EXPECT_EQ(ui.coupon_switch, "0101000000000");
    EXPECT_EQ(ui.iSamPoint, 0);
    EXPECT_EQ(ui.iHelper, 0);
    EXPECT_EQ(ui.critical_cost, 0);
    EXPECT_EQ(ui.asu_cost, 0);
    EXPECT_EQ(ui.inPlanetState, 0) << "an unknown stored world starts on Earth";
    EXPECT_EQ(ui.Buy_Ticket_Count, 5);
    // Cleared once collected, otherwise the next load would add the 4 again.
    EXPECT_EQ(UImanager::buy_ticket_bonus, 0);
}

TEST(LocalSave, TextThatIsNotAWholeNumberKeepsTheDefault) {
    // A number has to fill the whole text: "12abc" is not read as 12, and 23 nines, far past the
    // 64-bit limit of about 9.2e18, are not cut to that limit. Each text gets its own world
    // because the load runs as the controller is created.
    for (const char* bad : {"12abc", "", "99999999999999999999999", " 5", "-"}) {
        TestWorld t;
        t.secure.set_int("Security_Data", 1);
        t.secure.set_string("Point", bad);
        t.secure.set_string("needPoint", bad);
        UImanager& ui = t.start_game();
        EXPECT_EQ(ui.iPoint, 0) << '"' << bad << '"';
        EXPECT_EQ(ui.needIpoint, 500) << '"' << bad << '"';
    }
}

TEST(LocalSave, DerivedPricesAtLoad) {
    EXPECT_EQ(UImanager::muscle_price_for(0), 500);
    EXPECT_EQ(UImanager::muscle_price_for(1), 1800);
    EXPECT_EQ(UImanager::muscle_price_for(2), 4100);
    EXPECT_EQ(UImanager::muscle_price_for(3), 7600);
    EXPECT_EQ(UImanager::htu_price_for(1), 6500);
    EXPECT_EQ(UImanager::htu_price_for(2), 18000);
    EXPECT_EQ(UImanager::htu_price_for(3), 35000);

    const int64_t axe[][2] = {{90, 19925623430LL},   {98, 67267859430LL},  {103, 103349606930LL},
                              {123, 668780927930LL}, {124, 1050105728430LL}, {127, 2455320829930LL}};
    for (auto [level, price] : axe) EXPECT_EQ(UImanager::corrected_axe_price(int32_t(level), 1), price) << level;
    // The second argument is the price in hand, and levels outside the corrected set give it back
    // unchanged; 89 lies just below the corrected 90.
    EXPECT_EQ(UImanager::corrected_axe_price(104, 42), 42);
    EXPECT_EQ(UImanager::corrected_axe_price(89, 42), 42);

    TestWorld t;
    t.secure.set_int("Security_Data", 1);
    t.secure.set_int("iWeaponLevel", 98);
    t.secure.set_string("needPoint", "12");
    t.secure.set_int("muscleLevel", 3);
    t.secure.set_int("htulevel", 2);
    UImanager& ui = t.start_game();
    EXPECT_EQ(ui.needIpoint, 67267859430LL) << "whatever price was stored";
    EXPECT_EQ(ui.muscle_cost, 7600);
    EXPECT_EQ(ui.htu_cost, 18000);
}

TEST(LocalSave, AutosaveRunsOnGameTimeOnlyAndFeverFreezesWithIt) {
    TestWorld t;
    UImanager& ui = t.start_game();
    ui.iPoint = 4242;
    ui.bax_up = true;
    ui.ax_up_end = 60;
    // Frames keep running at scale 0 but carry no game time, so the 300 below must move neither
    // the autosave nor the fever timer.
    t.world.time().time_scale = 0;
    t.seconds(10);
    EXPECT_FALSE(t.secure.has("Point")) << "no autosave while paused";
    EXPECT_EQ(ui.ax_up_start, 0);
    EXPECT_TRUE(ui.bax_up);

    t.world.time().time_scale = 1;
    // 87 frames here and 6 below make 93, or 3.1 seconds. The first save must fall within those
    // last 6, and the fever timer must show 3.1 with nothing from the ten paused seconds.
    t.seconds(2.9f);
    EXPECT_FALSE(t.secure.has("Point"));
    t.seconds(0.2f);
    EXPECT_EQ(t.secure.get_string("Point"), "4242");
    EXPECT_NEAR(ui.ax_up_start, 3.1f, 0.05f);
}

TEST(LocalSave, FeverEndsAndRestartsTheSameFrameWithAutoUse) {
    TestWorld t;
    UImanager& ui = t.start_game();
    std::vector<int> uses;
    ui.iBBong = 5;  // the re-use pays with units as a player's would
    Connection c = game_events(t.world).boost_started.connect([&](BoostKind, int type) { uses.push_back(type); });
    ui.bax_up = true;
    ui.ax_up_end = 1;
    ui.Auto_use_BBong = true;
    ui.BBong_Type = 2;
    // 33 frames cross the end at 1 second once. The restarted fever ends at 300, far beyond this
    // run, so exactly one re-use may be recorded.
    t.seconds(1.1f);
    ASSERT_EQ(uses, std::vector<int>{2});
    EXPECT_TRUE(ui.bax_up);
    EXPECT_EQ(ui.ax_up_end, 300);
}

TEST(LocalSave, SawRunsForItsRowAndStopsWithoutAutoRestart) {
    TestWorld t;
    UImanager& ui = t.start_game();
    EXPECT_EQ(ui.Upgrade_Saw_Array[19][1], 999);
    EXPECT_EQ(ui.Helper_Ad_array[4][2], 300);
    ui.bactive_Upgrade_Saw = true;
    ui.iSaw_level = 0;  // 60 s
    t.seconds(30);
    // 30 of 60 seconds is one half, whether the filter fills up or empties. The tolerance of 0.01
    // equals 0.6 seconds, or 18 frames.
    EXPECT_NEAR(static_cast<Sprite*>(t.node("Upgrade_Saw_Filter"))->fill(), 0.5f, 0.01f);
    t.seconds(31);
    EXPECT_FALSE(ui.bactive_Upgrade_Saw);
    EXPECT_EQ(ui.fUpgrade_Saw_start_time, 0);
}

TEST(LocalSave, PauseOpensTheHomePanelUnlessTheGameSentThePlayerOut) {
    TestWorld t;
    UImanager& ui = t.start_game();
    // The set flag tells the pause that the game itself sent the player out, so no panel opens and
    // time runs on. The return clears it, so the next pause is treated as the player's own.
    ui.pause_flag = true;
    t.engine.app_pause();
    EXPECT_FALSE(t.node("HomePanel")->active());
    EXPECT_EQ(t.world.time().time_scale, 1);
    t.engine.app_focus();
    EXPECT_FALSE(ui.pause_flag);

    t.engine.app_pause();
    Node* home = t.node("HomePanel");
    EXPECT_TRUE(home->active());
    EXPECT_EQ(home->depth, 100);
    EXPECT_EQ(t.world.time().time_scale, 0);
    EXPECT_TRUE(t.audio.paused);
    t.engine.app_focus();
    ui.btn_Exit(false);
    EXPECT_EQ(t.world.time().time_scale, 1) << "closing restarts time";
    EXPECT_FALSE(t.audio.paused);
}

TEST(LocalSave, SocialPageVisitPaysOnce) {
    TestWorld t;
    UImanager& ui = t.start_game();
    const int sam = ui.iSamPoint;
    for (int visit = 0; visit < 2; ++visit) {
        ui.check_idx = 0;
        // Needed on each visit because the return clears it; without it the second pause would
        // open the home panel.
        ui.pause_flag = true;
        t.engine.app_pause();
        t.engine.app_focus();
    }
    EXPECT_EQ(ui.iSamPoint, sam + 50);
    EXPECT_TRUE(ui.face_book_flag);
    EXPECT_EQ(ui.check_idx, 0) << "an unpaid visit keeps its link";
}

TEST(LocalSave, LeavingTheSceneSaves) {
    TestWorld t;
    UImanager& ui = t.start_game();
    ui.iSamPoint = 321;
    t.node("UImanager")->destroy();
    t.frames(1);
    EXPECT_EQ(t.secure.get_int("iDiaPoint"), 321);
    EXPECT_EQ(UImanager::Instance, nullptr);
}

// A store whose disk is full until the test frees it.
class FullDiskStore final : public CachedStore {
public:
    bool full = true;
    SaveTrouble trouble() const override { return full ? SaveTrouble::Full : SaveTrouble::None; }

protected:
    // Refused changes stay pending in the base class and go out with a later commit that succeeds,
    // which the test's last check relies on.
    bool commit(const std::vector<Change>&) override { return !full; }
};

TEST(LocalSave, AFailingSaveIsToldAtOnceWithItsCauseAndWhenItWorksAgain) {
    TestWorld t;
    UImanager& ui = t.start_game();
    Cs_Warning* toast = t.add_toast();
    ASSERT_NE(toast, nullptr);
    FullDiskStore disk;
    t.world.ctx().prefs = &disk;
    auto shown = [&] {
        Label* l = toast->lbMessage.resolve();
        return l ? std::string(l->text()) : std::string();
    };
    EXPECT_FALSE(ui.Savefuc(UImanager::SaveWait::Background));
    EXPECT_EQ(shown(), t.loc.get(Cs_Warning::message_key(11))) << "the full-disk text";
    // Two empty texts would also compare equal, so this keeps the check above from passing with
    // nothing shown.
    EXPECT_FALSE(shown().empty());
    // Blanked so that a repeated message would be noticed; otherwise the old text could not be
    // told from a new one.
    toast->lbMessage.resolve()->set_text("");
    EXPECT_FALSE(ui.Savefuc());
    EXPECT_EQ(shown(), "") << "the same trouble is not repeated at every retry";
    disk.full = false;
    EXPECT_TRUE(ui.Savefuc());
    EXPECT_EQ(shown(), t.loc.get(Cs_Warning::message_key(14))) << "saving works again";
    EXPECT_EQ(disk.pending_changes(), 0u) << "the retried rows reached the disk";
    // The disk store is destroyed before the world, and the controller saves as it leaves, so the
    // context must point at a living store again by then.
    t.world.ctx().prefs = &t.secure;
}
