/*
 * Checks moving one named value from an old store to a new one, by way of the value that comes
 * back, the contents of both stores and their commit counts. Most cases run on in-memory stores;
 * one uses a store that cannot commit, and the last uses real files in a scratch folder. The order
 * under test is copy first, save the copy, then delete the old value, so a stop in between leaves
 * the value in at least one place.
 */
#include <gtest/gtest.h>

#include "engine/prefs/game_stores.h"
#include "engine/prefs/memory_store.h"
#include "engine/prefs/migrate.h"
#include "prefs_test_util.h"

namespace tr {
namespace {

TEST(Migrate, AnOldValueMovesOnceAndTheNewStoreRulesAfterwards) {
    MemoryStore plain, secure;
    plain.set_int("attendance", 4);
    secure.set_int("attendance", 1);  // an old value found in the plain store wins

    // No flush is called in this test, so the single commit on each side is the move's own: 4
    // replaces the pending 1 before anything is written.
    EXPECT_EQ(migrate_int(plain, secure, "attendance", 0), 4);
    EXPECT_FALSE(plain.has("attendance"));
    EXPECT_EQ(secure.get_int("attendance"), 4);
    EXPECT_EQ(secure.commits(), 1);
    EXPECT_EQ(plain.commits(), 1);

    // With the old value gone, the new store decides: 5 comes back, not 4. A default is returned
    // but not stored.
    secure.set_int("attendance", 5);
    EXPECT_EQ(migrate_int(plain, secure, "attendance", 0), 5);
    EXPECT_EQ(migrate_int(plain, secure, "absent_everywhere", -1), -1);
    EXPECT_FALSE(secure.has("absent_everywhere"));
}

TEST(Migrate, EveryKindMoves) {
    MemoryStore plain, secure;
    plain.set_long("l", 9'000'000'000);
    plain.set_float("f", 2.5f);
    plain.set_string("sysString_3", "638000000000000000");
    EXPECT_EQ(migrate_long(plain, secure, "l", 0), 9'000'000'000);
    EXPECT_EQ(migrate_float(plain, secure, "f", 0), 2.5f);
    EXPECT_EQ(migrate_string(plain, secure, "sysString_3", ""), "638000000000000000");
    EXPECT_EQ(migrate_string(plain, secure, "sysString_4", ""), "");
    EXPECT_TRUE(plain.entries().empty());
    EXPECT_EQ(secure.entries().size(), 3u);
}

TEST(Migrate, AnOldValueOfAnotherKindIsLeftAlone) {
    MemoryStore plain, secure;
    plain.set_string("no_ads", "1");
    secure.set_int("no_ads", 0);
    test::LogCatcher log;
    EXPECT_EQ(migrate_int(plain, secure, "no_ads", 0), 0);
    EXPECT_TRUE(plain.has("no_ads"));
    EXPECT_EQ(log.count("no_ads"), 1);
}

// A secure store whose disk is full: nothing it is given ever reaches the disk.
class FullDiskStore final : public CachedStore {
protected:
    // A refused commit leaves the change pending in the cache, so reads see the new value although
    // nothing is saved.
    bool commit(const std::vector<Change>&) override { return false; }
};

TEST(Migrate, ThePlainCopyStaysOnDiskUntilTheMoveIsSaved) {
    MemoryStore plain;
    FullDiskStore secure;
    plain.set_int("Complete_Pack7", 3);
    ASSERT_TRUE(plain.flush());
    const int plain_commits = plain.commits();

    // The 3 is returned from memory although its save failed. A second move would put 3 back over
    // the 4 set below.
    EXPECT_EQ(migrate_int(plain, secure, "Complete_Pack7", -1), 3);
    EXPECT_EQ(plain.commits(), plain_commits);  // the deletion is not written...
    EXPECT_EQ(secure.pending_changes(), 1u);    // ...while the copy is still pending
    EXPECT_FALSE(plain.has("Complete_Pack7"));  // and this run does not move it twice
    secure.set_int("Complete_Pack7", 4);
    EXPECT_EQ(migrate_int(plain, secure, "Complete_Pack7", -1), 4);
}

TEST(Migrate, TheMoveSurvivesAReopenOfBothFiles) {
    test::ScratchDir dir;
    {
        std::string error;
        auto old = PlainStore::open(dir.file(kLegacyDbFile), error);
        old->set_int("Load_BG_State", 1);
        ASSERT_TRUE(old->flush());
    }
    {
        auto stores = open_game_stores(dir.path);
        ASSERT_TRUE(stores.ok()) << stores.error;
        EXPECT_EQ(migrate_int(*stores.plain, *stores.secure, "Load_BG_State", 0), 1);
    }
    auto stores = open_game_stores(dir.path);
    ASSERT_TRUE(stores.ok()) << stores.error;
    EXPECT_FALSE(stores.plain->has("Load_BG_State"));
    EXPECT_EQ(stores.secure->get_int("Load_BG_State"), 1);
}

}  // namespace
}  // namespace tr
