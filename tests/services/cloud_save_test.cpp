// Saving to and loading from the saved-game slot through the lobby: the metadata, the
// conflict rule (the longer play time stays), and loads that are refused.
#include <gtest/gtest.h>

#include "core/game_session.h"
#include "services/cloud_record.h"
#include "services/gpgs_manager.h"
#include "tests/shell/lobby_world.h"

namespace tr {
namespace {

using test::LobbyWorld;

// A lobby with the player already signed in. Signed out, the cloud buttons would show the sign-in
// notice and neither save nor load would start. The constructor signs in through the options panel
// and closes it again, so that a test begins on the bare title screen.
struct CloudWorld : LobbyWorld {
    ScriptedGameServices& gs = services.platform->scripted.services;
    GPGSManager* m = nullptr;
    CloudWorld() {
        load("LobbyScene");
        click("btn_Option");
        click("btn_Login");
        frames(2);
        m = GPGSManager::get(world());
        back();
        frames(12);
    }
    // A save has one more step than a load: btn_Save_Ok confirms it. The ninety frames let the
    // request finish and the progress panel close before a test looks at the result.
    void save() {
        click("btn_Save");
        click("btn_Cloud_Save");
        click("btn_Save_Ok");
        frames(90);
    }
    void load_slot() {
        click("btn_Save");
        click("btn_Cloud_Load");
        frames(90);
    }
};

TEST(CloudSave, SavesTheRecordWithItsMetadata) {
    CloudWorld t;
    ASSERT_TRUE(game_session(t.world()).play_services_usable);
    t.services.secure.set_int("iDiaPoint", 55);
    // The play time lives in the same store as the game's values but travels in the slot's
    // metadata, in milliseconds, where the conflict rule can compare it without opening the
    // record.
    t.services.secure.set_long(GPGSManager::kPlayTimeKey, 90'000);
    // Stands in for the screen capture. The length is given so that the string holds exactly ten
    // bytes: 0x89, "PNG" and "-cover".
    game_session(t.world()).capture_cover_png = [] { return std::string("\x89PNG-cover", 10); };
    t.save();
    ASSERT_TRUE(t.gs.slot);
    EXPECT_EQ(t.m->save_state, 0);
    EXPECT_EQ(t.gs.slot->meta.played_ms, 90'000);
    // rfind with position 0 tests for a prefix. The last digit of the minute is left open because
    // the clock may move on during the frames of the save.
    EXPECT_EQ(t.gs.slot->meta.description.rfind("Saved Game at 2026-12-22 10:0", 0), 0u) << t.gs.slot->meta.description;
    EXPECT_EQ(t.gs.slot->cover_png.substr(0, 4), "\x89PNG");
    EXPECT_EQ(t.gs.slot->data.substr(0, 6), "47000:");
    EXPECT_EQ(t.services.analytics.count("btn_cloud_save"), 1);
    EXPECT_FALSE(t.shown("Saving_Panel"));
    EXPECT_FALSE(t.shown("GPGS_Info_SignedIn"));  // a save that worked closes its confirmation
}

// The play times decide, not the content: 4,000,000 ms loses to the slot's 5,000,000 and leaves it
// untouched, then 6,000,000 wins. The slot's short text "47000:1" is no full record, so an
// overwrite would be seen at once.
TEST(CloudSave, TheLongerGameInTheSlotStays) {
    CloudWorld t;
    SavedGame longer;
    longer.data = "47000:1";
    longer.meta.played_ms = 5'000'000;
    t.gs.slot = longer;
    t.services.secure.set_long(GPGSManager::kPlayTimeKey, 4'000'000);
    t.save();
    EXPECT_EQ(t.m->save_state, -1);
    EXPECT_EQ(t.m->failure_key, "L_Cloud_Conflict");
    EXPECT_EQ(t.gs.slot->data, "47000:1");
    EXPECT_TRUE(t.shown("GPGS_Info_SignedIn"));  // a failed save leaves the panel under it
    t.services.secure.set_long(GPGSManager::kPlayTimeKey, 6'000'000);
    // The confirmation is still open after the failure, so pressing OK again is the whole retry.
    t.click("btn_Save_Ok");
    t.frames(90);
    EXPECT_EQ(t.m->save_state, 0);
    EXPECT_EQ(t.gs.slot->meta.played_ms, 6'000'000);
}

TEST(CloudSave, ALoadWritesTheStoreAndTakesThePlayTime) {
    CloudWorld t;
    MemoryStore other;
    other.set_int("iDiaPoint", 321);
    other.set_string("Point", "99");
    SavedGame g;
    // Keys that `other` lacks go into the record as defaults, so the load writes complete data and
    // not just the two values set here.
    g.data = cloud::build_record(other, 47000);
    g.meta.played_ms = 7'000'000;
    t.gs.slot = g;
    t.load_slot();
    EXPECT_EQ(t.m->load_state, 0);
    EXPECT_EQ(t.services.secure.get_int("iDiaPoint"), 321);
    EXPECT_EQ(t.services.secure.get_string("Point"), "99");
    EXPECT_EQ(t.services.secure.get_long(GPGSManager::kPlayTimeKey), 7'000'000);
    // Taken from the record's field 0, the version that wrote it.
    EXPECT_EQ(t.m->vcode_prev, 47000);
    EXPECT_TRUE(t.shown("Save_Info_Panel"));  // the load closes no panel
}

TEST(CloudSave, DamagedEmptyOrBadSlotsLoadNothing) {
    struct Case {
        const char* what;
        SlotStatus failure;
        std::optional<std::string> data;
        const char* key;
    };
    // Three ways to fail: the service reports damage, the service answers Ok with nothing in the
    // slot, and the slot holds a text of three fields that the record reader refuses. The first
    // and the last show the player the same message.
    const Case cases[] = {
        {"damaged", SlotStatus::Damaged, std::nullopt, "L_Cloud_Damaged"},
        {"empty", SlotStatus::Ok, std::nullopt, "L_Cloud_Empty"},
        {"a bad record", SlotStatus::Ok, std::string("47000:12:x"), "L_Cloud_Damaged"},
    };
    for (const Case& c : cases) {
        CloudWorld t;
        t.gs.slot_failure = c.failure;
        if (c.data) t.gs.slot = SavedGame{*c.data, {}, {}};
        t.services.secure.flush();
        const auto before = t.services.secure.entries();
        // The load must set its failure without touching the store, so the entries are compared
        // with those taken before it.
        t.load_slot();
        EXPECT_EQ(t.m->load_state, -1) << c.what;
        EXPECT_EQ(t.m->failure_key, c.key) << c.what;
        const auto after = t.services.secure.entries();
        ASSERT_EQ(after.size(), before.size()) << c.what;
        for (size_t i = 0; i < after.size(); ++i) EXPECT_TRUE(same_value(after[i].second, before[i].second)) << c.what;
    }
}

// Uses LobbyWorld directly because CloudWorld would sign in. Going back from the notice leaves the
// save panel usable, so the load button can be pressed without opening it again, and zero commits
// show that no save reached the service.
TEST(CloudSave, SignedOutTheButtonsShowTheSignInNotice) {
    LobbyWorld t;
    t.load("LobbyScene");
    t.click("btn_Save");
    t.click("btn_Cloud_Save");
    EXPECT_TRUE(t.shown("GPGS_Info_SignedOut"));
    t.back();
    t.frames(12);
    t.click("btn_Cloud_Load");
    EXPECT_TRUE(t.shown("GPGS_Info_SignedOut"));
    EXPECT_EQ(t.services.platform->scripted.services.commits, 0);
}

}  // namespace
}  // namespace tr
