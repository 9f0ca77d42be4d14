// Batches of the preference store: the flushes asked for inside one are held and its
// end writes everything in one commit (a reward's parts and its paid mark together);
// batches nest; a failed end commit is reported and its changes are retried.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/cached_store.h"
#include "engine/prefs/encrypted_store.h"
#include "prefs_test_util.h"

namespace tr {
namespace {

// Remembers the keys of every commit; can be told to fail the next one.
class RecordingStore final : public CachedStore {
public:
    std::vector<std::map<std::string, std::optional<int64_t>>> commits;
    bool fail_next = false;

protected:
    bool commit(const std::vector<Change>& changes) override {
        if (fail_next) {
            fail_next = false;
            return false;
        }
        auto& c = commits.emplace_back();
        for (const Change& ch : changes) c[*ch.key] = ch.value ? std::optional<int64_t>(ch.value->i) : std::nullopt;
        return true;
    }
};

TEST(PrefBatch, FlushesInsideABatchWaitForItsEndWhichCommitsEverythingOnce) {
    RecordingStore s;
    s.set_int("mark", 1);
    ASSERT_TRUE(s.flush());
    {
        PrefBatch outer(&s);
        s.set_int("sam", 50);
        EXPECT_TRUE(s.flush());  // held: the last commit went well
        {
            PrefBatch inner(&s);
            s.set_int("bbong", 10);
            EXPECT_TRUE(s.flush_async());
            EXPECT_TRUE(inner.commit());  // an inner batch commits nothing
        }
        s.remove("mark");
        EXPECT_EQ(s.commits.size(), 1u);
        EXPECT_EQ(s.pending_changes(), 3u);
    }
    ASSERT_EQ(s.commits.size(), 2u);
    const std::map<std::string, std::optional<int64_t>> want{{"bbong", 10}, {"mark", std::nullopt}, {"sam", 50}};
    EXPECT_EQ(s.commits[1], want);
    // After the batch, flushes commit at once again.
    s.set_int("sam", 60);
    s.flush();
    EXPECT_EQ(s.commits.size(), 3u);
}

TEST(PrefBatch, AFailedEndCommitIsReportedAndTheNextFlushWritesItsChanges) {
    RecordingStore s;
    PrefBatch b(&s);
    s.set_int("sam", 5);
    s.set_int("paid", 1);
    s.fail_next = true;
    EXPECT_FALSE(b.commit());
    EXPECT_TRUE(b.commit());  // ended already
    EXPECT_TRUE(s.commits.empty());
    EXPECT_EQ(s.pending_changes(), 2u);
    EXPECT_TRUE(s.flush());
    ASSERT_EQ(s.commits.size(), 1u);
    EXPECT_EQ(s.commits[0].size(), 2u);
    PrefBatch none(nullptr);  // no store: nothing to hold
    EXPECT_TRUE(none.commit());
}

TEST(PrefBatch, TheSaveFileTakesABatchAsOneCommitAndShowsNothingOfItBefore) {
    test::ScratchDir dir;
    StoreKey key;
    for (size_t i = 0; i < key.bytes.size(); ++i) key.bytes[i] = static_cast<unsigned char>(i + 3);
    std::string error;
    auto s = EncryptedStore::open(dir.file("save.db"), key, error);
    ASSERT_TRUE(s) << error;
    s->set_int("sam", 1);
    ASSERT_TRUE(s->flush());
    const int64_t before = s->generation();
    {
        PrefBatch b(s.get());
        s->set_int("sam", 51);
        s->flush();
        s->set_int("paid", 1);
        s->flush();
        auto reader = EncryptedStore::open(dir.file("save.db"), key, error);
        ASSERT_TRUE(reader) << error;
        EXPECT_EQ(reader->get_int("sam", 0), 1);
        EXPECT_FALSE(reader->has("paid"));
    }
    EXPECT_EQ(s->generation(), before + 1);
    s.reset();
    auto again = EncryptedStore::open(dir.file("save.db"), key, error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->get_int("sam", 0), 51);
    EXPECT_EQ(again->get_int("paid", 0), 1);
}

}  // namespace
}  // namespace tr
