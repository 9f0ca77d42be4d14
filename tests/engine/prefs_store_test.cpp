/*
 * Runs one set of tests over the memory, plain and encrypted stores, then checks what only the
 * disk-backed ones do. A shared case writes through the setters, calls flush() and lets reopen()
 * swap a disk store for a new object on the same folder, so later reads come from the file and not
 * from the old cache. Each test has its own ScratchDir, declared before the stores opened in it so
 * that the folder is deleted after they close. The later tests go beneath the store with raw SQL
 * or file bytes, to see what a flush really wrote.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <memory>

#include "engine/prefs/encrypted_store.h"
#include "engine/prefs/memory_store.h"
#include "engine/prefs/plain_store.h"
#include "prefs_test_util.h"

namespace tr {
namespace {

using test::ScratchDir;

// Every store behind one face; reopen() reads what the disk holds (a memory store
// has no disk, so it keeps its object).
struct StoreMaker {
    const char* name;
    std::function<std::unique_ptr<CachedStore>(const ScratchDir&)> open;
    bool on_disk;
};

// Gives the same bytes at each call (1, 8, 15 for indexes 0, 1, 2), so a store opened again in the
// same folder can read what an earlier one sealed.
StoreKey fixed_key() {
    StoreKey k;
    for (size_t i = 0; i < k.bytes.size(); ++i) k.bytes[i] = static_cast<unsigned char>(i * 7 + 1);
    return k;
}

// A failed open is only recorded here, because ASSERT_TRUE cannot be used in a function that
// returns a value. The null pointer still goes back to the caller.
std::unique_ptr<CachedStore> open_encrypted(const ScratchDir& d) {
    std::string error;
    auto s = EncryptedStore::open(d.file("save.db"), fixed_key(), error);
    EXPECT_TRUE(s) << error;
    return s;
}

// The wrong-shape test below edits legacy.db by name, so the two names have to stay the same.
std::unique_ptr<CachedStore> open_plain(const ScratchDir& d) {
    std::string error;
    auto s = PlainStore::open(d.file("legacy.db"), error);
    EXPECT_TRUE(s) << error;
    return s;
}

class PrefStoreKinds : public testing::TestWithParam<StoreMaker> {
protected:
    // Order matters: the initialiser of store opens a file inside dir, and members are destroyed
    // in reverse, so the database closes before its folder is removed.
    ScratchDir dir;
    std::unique_ptr<CachedStore> store = GetParam().open(dir);
    void reopen() {
        if (!GetParam().on_disk) return;
        // The old store goes first, so two stores never have the file open together here and the
        // new one starts without the old cache.
        store.reset();
        store = GetParam().open(dir);
        ASSERT_TRUE(store);
    }
};

TEST_P(PrefStoreKinds, ValuesOfEveryKindSurviveAFlushAndReopen) {
    // The length is given because the literal alone would end at the NUL after 'a'. The last byte,
    // 0xff, is not valid UTF-8, so a store that treats strings as checked text would fail here.
    const std::string binary("a\0b\xff", 4);
    store->set_int("i_min", INT32_MIN);
    store->set_int("i_max", INT32_MAX);
    store->set_long("l", INT64_MAX);
    store->set_long("l_neg", INT64_MIN);
    store->set_float("f", 2.15f);
    store->set_float("f_tiny", 1e-40f);  // a subnormal keeps its exact bits
    store->set_string("s", "1234");
    store->set_string("s_utf8", "나무꾼 木こり");
    store->set_string("s_empty", "");
    store->set_string("s_bytes", binary);
    ASSERT_TRUE(store->flush());
    reopen();

    // The defaults, 9 and "x", differ from every stored value, so a lost key cannot pass for a
    // stored one.
    EXPECT_EQ(store->get_int("i_min", 9), INT32_MIN);
    EXPECT_EQ(store->get_int("i_max", 9), INT32_MAX);
    EXPECT_EQ(store->get_long("l", 9), INT64_MAX);
    EXPECT_EQ(store->get_long("l_neg", 9), INT64_MIN);
    EXPECT_EQ(store->get_float("f", 9), 2.15f);
    EXPECT_EQ(store->get_float("f_tiny", 9), 1e-40f);
    EXPECT_EQ(store->get_string("s", "x"), "1234");
    EXPECT_EQ(store->get_string("s_utf8", "x"), "나무꾼 木こり");
    // has() tells a stored empty string from a missing key.
    EXPECT_TRUE(store->has("s_empty"));
    EXPECT_EQ(store->get_string("s_empty", "x"), "");
    EXPECT_EQ(store->get_string("s_bytes", "x"), binary);

    auto all = store->entries();
    // Ten different keys were set. entries() must list them by ascending name, which is not the
    // order they were written in.
    ASSERT_EQ(all.size(), 10u);
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](auto& a, auto& b) { return a.first < b.first; }));
}

TEST_P(PrefStoreKinds, AbsentOrOtherKindReadsTheDefault) {
    store->set_int("n", 5);
    store->set_string("Point", "77");
    store->set_float("lvl", 3.f);
    EXPECT_EQ(store->get_int("missing", -1), -1);
    EXPECT_EQ(store->get_string("missing", "dflt"), "dflt");
    EXPECT_EQ(store->get_long("n", 42), 42);        // an int is not a long
    EXPECT_EQ(store->get_float("n", 1.5f), 1.5f);
    EXPECT_EQ(store->get_int("Point", 3), 3);       // a number's text is not a number
    EXPECT_EQ(store->get_string("lvl", "d"), "d");
    EXPECT_TRUE(store->has("Point"));
    EXPECT_FALSE(store->has("missing"));

    store->set_long("n", 6);  // a set of another kind replaces the value and its kind
    EXPECT_EQ(store->get_int("n", -1), -1);
    EXPECT_EQ(store->get_long("n", -1), 6);
}

TEST_P(PrefStoreKinds, OnlyRealChangesArePendingAndDeletesPersist) {
    store->set_int("a", 1);
    store->set_string("b", "x");
    store->set_float("c", 0.5f);
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(store->pending_changes(), 0u);

    // An autosave writes every key; unchanged ones must not count.
    store->set_int("a", 1);
    store->set_string("b", "x");
    store->set_float("c", 0.5f);
    // There is no row to delete, so this must not count as a change either.
    store->remove("never_there");
    EXPECT_EQ(store->pending_changes(), 0u);

    store->set_int("a", 2);
    store->remove("b");
    // One changed value and one deletion. A removed key stays pending until a flush has deleted
    // its row.
    EXPECT_EQ(store->pending_changes(), 2u);
    ASSERT_TRUE(store->flush());
    reopen();
    EXPECT_EQ(store->get_int("a"), 2);
    EXPECT_FALSE(store->has("b"));
    EXPECT_EQ(store->get_float("c"), 0.5f);
}

// The last argument names each run after its store, as in
// Stores/PrefStoreKinds.AbsentOrOtherKindReadsTheDefault/Plain. The names must be unique and hold
// no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Stores, PrefStoreKinds,
                         testing::Values(StoreMaker{"Memory", [](const ScratchDir&) {
                                                        return std::unique_ptr<CachedStore>(new MemoryStore());
                                                    }, false},
                                         StoreMaker{"Plain", open_plain, true},
                                         StoreMaker{"Encrypted", open_encrypted, true}),
                         [](const testing::TestParamInfo<StoreMaker>& p) { return std::string(p.param.name); });

TEST(DiskStores, UnflushedWritesNeverReachTheDisk) {
    for (auto open : {open_plain, open_encrypted}) {
        ScratchDir dir;
        auto store = open(dir);
        store->set_int("kept", 1);
        ASSERT_TRUE(store->flush());
        store->set_int("kept", 2);
        store->set_int("lost", 3);
        // The right side runs first, so the new store opens while the old one still holds 2 and 3
        // unflushed. It must find 1, the last flushed value.
        store = open(dir);
        EXPECT_EQ(store->get_int("kept"), 1);
        EXPECT_FALSE(store->has("lost"));
    }
}

// A row that is written again gets a new nonce, so comparing nonces with a copy taken after the
// first flush counts the rewritten rows.
TEST(EncryptedStore, AFlushRewritesOnlyTheChangedRows) {
    ScratchDir dir;
    auto store = open_encrypted(dir);
    for (int i = 0; i < 50; ++i) store->set_int("key" + std::to_string(i), i);
    ASSERT_TRUE(store->flush());
    const std::string db = dir.file("save.db");
    test::raw_sql(db, "CREATE TABLE before AS SELECT key_hash, nonce FROM prefs");

    // All 50 keys are set again, but only key7 gets another value (700 in place of 7), so one
    // nonce may differ.
    for (int i = 0; i < 50; ++i) store->set_int("key" + std::to_string(i), i == 7 ? 700 : i);
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(test::raw_count(db, "SELECT count(*) FROM prefs p JOIN before b USING (key_hash) "
                                  "WHERE p.nonce <> b.nonce"),
              1);
}

TEST(EncryptedStore, TheFileHoldsNeitherKeyNamesNorValues) {
    ScratchDir dir;
    {
        auto store = open_encrypted(dir);
        store->set_string("coupon_switch", "0101010101010");
        store->set_int("iDiaPoint", 123456789);
        ASSERT_TRUE(store->flush());
    }
    std::string bytes;
    // In write-ahead mode recent pages can still sit in the -wal file, so it is searched too. It
    // is normally gone after a clean close, hence the skip.
    for (const char* f : {"save.db", "save.db-wal"}) {
        FILE* fp = std::fopen(dir.file(f).c_str(), "rb");
        if (!fp) continue;
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, fp)) > 0) bytes.append(buf, n);
        std::fclose(fp);
    }
    // Without this, files that could not be read would let the searches below pass on an empty
    // string.
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.find("coupon_switch"), std::string::npos);
    EXPECT_EQ(bytes.find("0101010101010"), std::string::npos);
    EXPECT_EQ(bytes.find("iDiaPoint"), std::string::npos);
}

TEST(PlainStore, AMissingFileIsEmptyAndIsMadeOnlyWhenWritten) {
    ScratchDir dir;
    auto store = open_plain(dir);
    EXPECT_TRUE(store->entries().empty());
    store->remove("x");
    EXPECT_TRUE(store->flush());
    // Checks the whole folder, so a stray journal file would fail this as well.
    EXPECT_TRUE(dir.names().empty());
    store->set_int("x", 1);
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(open_plain(dir)->get_int("x"), 1);
}

TEST(PlainStore, RowsOfTheWrongShapeAreSkippedWithAWarning) {
    ScratchDir dir;
    {
        auto store = open_plain(dir);
        store->set_int("good", 4);
        ASSERT_TRUE(store->flush());
    }
    // 5000000000 is above the 32-bit maximum of 2147483647, 'abc' is text under the same kind
    // number, and the third row has kind 9. Each bad row gives one warning, hence the 3 below.
    test::raw_sql(dir.file("legacy.db"),
                  "INSERT INTO prefs VALUES ('big', 0, 5000000000), ('kind9', 9, 1), ('textint', 0, 'abc')");
    // Must exist before the open, or warnings logged while the rows load would be missed.
    test::LogCatcher log;
    auto store = open_plain(dir);
    EXPECT_EQ(store->get_int("good"), 4);
    EXPECT_FALSE(store->has("big"));
    EXPECT_FALSE(store->has("kind9"));
    EXPECT_FALSE(store->has("textint"));
    EXPECT_EQ(log.count("unreadable value"), 3);
}


TEST(EncryptedStore, AFailedFlushIsLoggedAndKeepsTheChangesForTheNextOne) {
    test::ScratchDir dir;
    std::string error;
    // With no busy timeout a locked database fails at once, so the test does not wait for the
    // lock.
    auto store = EncryptedStore::open(dir.file("save.db"), fixed_key(), error, {.busy_timeout_ms = 0});
    ASSERT_TRUE(store) << error;
    store->set_int("iDiaPoint", 7);

    // Another process holds the write lock, as a stuck inspector would.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file("save.db").c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock without changing anything. Another writer then gets a
    // busy error until the ROLLBACK.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        test::LogCatcher log;
        EXPECT_FALSE(store->flush());
        EXPECT_EQ(log.count("saving progress"), 1);
    }
    // If a failed flush cleared its pending list, the later flush would have nothing to write and
    // the 7 would be lost.
    EXPECT_EQ(store->pending_changes(), 1u);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_TRUE(store->flush());
    store.reset();
    EXPECT_EQ(open_encrypted(dir)->get_int("iDiaPoint"), 7);
}

}  // namespace
}  // namespace tr
