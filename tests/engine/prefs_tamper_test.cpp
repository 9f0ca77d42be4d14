/*
 * Checks what becomes of a save whose files were changed outside the game: altered or swapped
 * sealed values, another key, a damaged database, and a key file that is missing, short or half
 * made. The fixture writes three keys through open_game_stores(), learns which hashed row belongs
 * to which name, and closes its stores before a test edits one row by SQL and reopens. A bad row
 * costs only its own key, while a damaged database or an unusable key file makes the whole open
 * fail with a message.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <map>

#include "engine/prefs/encrypted_store.h"
#include "engine/prefs/game_stores.h"
#include "prefs_test_util.h"

namespace tr {
namespace {

using test::LogCatcher;
using test::ScratchDir;

// A save with three keys written by the game, opened through the data folder. The
// keys are flushed one at a time so the test learns which row belongs to which key.
class TamperedSave : public testing::Test {
protected:
    // Declared before db, whose initialiser calls dir.file().
    ScratchDir dir;
    std::string db = dir.file(kSaveDbFile);
    std::map<std::string, std::string> rows;  // key name -> SQL literal of its row's key hash

    void SetUp() override {
        auto stores = open_game_stores(dir.path);
        ASSERT_TRUE(stores.ok()) << stores.error;
        // Holds the hashes already matched to a name. After each flush the one hash in prefs that
        // is not in here belongs to the key just set.
        test::raw_sql(db, "CREATE TABLE seen (key_hash BLOB)");
        // Needs exactly one new key since its last call, as raw_text() reads only the first row.
        // For iDiaPoint, seen already holds the hash of Point, so the query finds just the new
        // row.
        auto added = [&](const char* name) {
            ASSERT_TRUE(stores.secure->flush());
            rows[name] = "x'" + test::raw_text(db, "SELECT hex(key_hash) FROM prefs WHERE key_hash NOT IN "
                                                   "(SELECT key_hash FROM seen)") + "'";
            test::raw_sql(db, "INSERT INTO seen SELECT key_hash FROM prefs WHERE key_hash NOT IN "
                              "(SELECT key_hash FROM seen)");
        };
        stores.secure->set_string("Point", "1234");
        added("Point");
        stores.secure->set_int("iDiaPoint", 50);
        added("iDiaPoint");
        stores.secure->set_float("iEnemyLevel", 12.f);
        added("iEnemyLevel");
    }
    // Only the secure store is handed over; the rest of the result is destroyed on return.
    std::unique_ptr<EncryptedStore> reopen() {
        auto stores = open_game_stores(dir.path);
        EXPECT_TRUE(stores.ok()) << stores.error;
        return std::move(stores.secure);
    }
    void sql(const std::string& text) { test::raw_sql(db, text.c_str()); }
};

// Byte 11 becomes 00, or 01 if it was 00 already, so it differs whatever it held. The CAST is
// needed because joining with || gives text, not a blob.
TEST_F(TamperedSave, AnAlteredBoxReadsAbsentIsLoggedOnceAndIsReplacedByTheNextSave) {
    // One byte of the sealed value changed in place, its length kept.
    sql("UPDATE prefs SET box = CAST(substr(box, 1, 10) || "
        "CASE WHEN substr(box, 11, 1) = x'00' THEN x'01' ELSE x'00' END || substr(box, 12) AS BLOB) "
        "WHERE key_hash = " + rows["Point"]);
    LogCatcher log;
    auto store = reopen();
    EXPECT_FALSE(store->has("Point"));
    EXPECT_EQ(store->get_string("Point", "0"), "0");
    EXPECT_EQ(store->get_int("iDiaPoint"), 50);  // the other rows are untouched
    EXPECT_EQ(store->get_float("iEnemyLevel"), 12.f);
    EXPECT_EQ(store->unreadable_rows(), 1u);
    EXPECT_EQ(log.count("failed its integrity check"), 1);
    store.reset();
    reopen();
    EXPECT_EQ(log.count("failed its integrity check"), 1);  // once, not at every open

    store = reopen();
    // Writing the key again replaces its broken row, which is why the unreadable count falls from
    // 1 to 0.
    store->set_string("Point", "99");
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(reopen()->get_string("Point"), "99");
    EXPECT_EQ(reopen()->unreadable_rows(), 0u);
}

// The nonce moves along with its box, so the pair still fits the master key. It is refused only
// because a box is also bound to the key it was sealed for; otherwise the 50 of iDiaPoint would
// show up under Point.
TEST_F(TamperedSave, ABoxMovedToAnotherKeysRowReadsAbsent) {
    sql("UPDATE prefs SET (nonce, box) = (SELECT nonce, box FROM prefs WHERE key_hash = " + rows["iDiaPoint"] +
        ") WHERE key_hash = " + rows["Point"]);
    LogCatcher log;
    auto store = reopen();
    EXPECT_FALSE(store->has("Point"));
    EXPECT_EQ(store->get_int("iDiaPoint"), 50);
    EXPECT_EQ(log.count("failed its integrity check"), 1);
}

TEST_F(TamperedSave, DeletingAKeyWhoseBoxIsBrokenRemovesItsRow) {
    sql("UPDATE prefs SET box = x'00' WHERE key_hash = " + rows["Point"]);
    auto store = reopen();
    ASSERT_TRUE(store->has_unreadable_row("Point"));
    // The key reads as absent, yet this removal must still count as a change, or the broken row
    // would stay for good. Three rows become two.
    store->remove("Point");
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(test::raw_count(db, "SELECT count(*) FROM prefs"), 2);
}

TEST_F(TamperedSave, AnotherMasterKeyOpensNothingAndCrashesNothing) {
    StoreKey other;
    other.bytes.fill(0x5a);
    std::string error;
    LogCatcher log;
    // The open itself succeeds with a wrong key, since the key protects the rows and not the
    // database around them. Each of the three rows then fails by itself.
    auto store = EncryptedStore::open(db, other, error);
    ASSERT_TRUE(store) << error;
    EXPECT_TRUE(store->entries().empty());
    EXPECT_EQ(store->unreadable_rows(), 3u);
}

TEST(SaveFiles, ADamagedDatabaseFailsToOpenWithAClearMessage) {
    for (const char* junk : {"this is not a database at all, just text....", ""}) {
        ScratchDir dir;
        ASSERT_TRUE(open_game_stores(dir.path).ok());
        {
            auto stores = open_game_stores(dir.path);
            stores.secure->set_int("a", 1);
            ASSERT_TRUE(stores.secure->flush());
        }
        // SQLite could otherwise take good pages from the leftover log and hide the damage made
        // below.
        std::filesystem::remove(dir.file("save.db-wal"));
        std::filesystem::remove(dir.file("save.db-shm"));
        {
            // Opening for both reading and writing keeps the old content, so only the start of the
            // file is overwritten.
            std::fstream f(dir.file(kSaveDbFile), std::ios::in | std::ios::out | std::ios::binary);
            f.seekp(0);
            std::string bytes = *junk ? std::string(junk) : std::string(100, '\xee');  // header overwritten
            f.write(bytes.data(), std::streamsize(bytes.size()));
        }
        auto stores = open_game_stores(dir.path);
        EXPECT_FALSE(stores.ok());
        EXPECT_NE(stores.error.find("save.db"), std::string::npos) << stores.error;
        EXPECT_NE(stores.error.find("damaged"), std::string::npos) << stores.error;
    }
}

TEST(SaveFiles, TheKeyFileIsOwnerOnlyAndAWrongSizedOneIsNeverReplaced) {
    ScratchDir dir;
    auto first = open_game_stores(dir.path);
    ASSERT_TRUE(first.ok()) << first.error;
    EXPECT_TRUE(first.key_created);
    // Drops the first set of stores, so the later open starts from the files alone.
    first = {};
    struct stat st {};
    ASSERT_EQ(::stat(dir.file(kSaveKeyFile).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);
    EXPECT_FALSE(open_game_stores(dir.path).key_created);  // the same key is used again

    // A new key written over the short one could not open any row sealed before, so the open must
    // fail and leave the 31 bytes as they are.
    std::filesystem::resize_file(dir.file(kSaveKeyFile), 31);
    auto stores = open_game_stores(dir.path);
    EXPECT_FALSE(stores.ok());
    EXPECT_NE(stores.error.find("31 bytes"), std::string::npos) << stores.error;
    EXPECT_EQ(std::filesystem::file_size(dir.file(kSaveKeyFile)), 31u);
}

TEST(SaveFiles, ASaveWithoutItsKeyFileIsAnErrorNotAFreshStart) {
    ScratchDir dir;
    {
        auto stores = open_game_stores(dir.path);
        stores.secure->set_int("a", 1);
        ASSERT_TRUE(stores.secure->flush());
    }
    std::filesystem::remove(dir.file(kSaveKeyFile));
    auto stores = open_game_stores(dir.path);
    EXPECT_FALSE(stores.ok());
    EXPECT_NE(stores.error.find("key file"), std::string::npos) << stores.error;
    // A key made here would not fit the saved rows, and the next start would take it for the right
    // one.
    EXPECT_FALSE(std::filesystem::exists(dir.file(kSaveKeyFile)));
}

TEST(SaveFiles, AKeyFileLeftHalfMadeByAKilledStartIsCleanedUp) {
    ScratchDir dir;
    // The temporary stream closes at the end of the statement, so the partial file is on disk
    // before the open.
    std::ofstream(dir.file(std::string(kSaveKeyFile) + ".tmp")) << "partial";
    auto stores = open_game_stores(dir.path);
    ASSERT_TRUE(stores.ok()) << stores.error;
    EXPECT_FALSE(std::filesystem::exists(dir.file(std::string(kSaveKeyFile) + ".tmp")));
    EXPECT_EQ(std::filesystem::file_size(dir.file(kSaveKeyFile)), 32u);
}

}  // namespace
}  // namespace tr
