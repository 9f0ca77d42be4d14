// The background writer: an autosave hands its rows over and returns while the disk
// is still busy; quitting waits for the last commit; a failed commit is retried and
// nothing is counted as saved before its commit returned.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <condition_variable>
#include <future>
#include <mutex>

#include "../support/fault_vfs.h"
#include "engine/prefs/cached_store.h"
#include "engine/prefs/game_stores.h"
#include "prefs_test_util.h"

namespace tr {
namespace {

// A store on a disk that answers only when the test lets it: each commit waits for
// a permit, so "the frame did not wait" is shown by the frame going on while the
// commit has not been let through.
class GatedStore final : public CachedStore {
public:
    ~GatedStore() override {
        open_gate(1000);
        stop_background_writer();
    }
    void open_gate(int commits = 1) {
        std::lock_guard lock(m_);
        permits_ += commits;
        cv_.notify_all();
    }
    void wait_until_commit_starts() {
        std::unique_lock lock(m_);
        cv_.wait(lock, [this] { return waiting_; });
    }
    std::vector<std::map<std::string, std::optional<int64_t>>> disk;  // one entry per commit
    bool fail_next = false;
    int started = 0;

protected:
    bool commit(const std::vector<Change>& changes) override {
        std::unique_lock lock(m_);
        ++started;
        waiting_ = true;
        cv_.notify_all();
        cv_.wait(lock, [this] { return permits_ > 0; });
        --permits_;
        waiting_ = false;
        if (fail_next) {
            fail_next = false;
            return false;
        }
        auto& batch = disk.emplace_back();
        for (const Change& c : changes) batch[*c.key] = c.value ? std::optional<int64_t>(c.value->i) : std::nullopt;
        return true;
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    int permits_ = 0;
    bool waiting_ = false;
};

// Runs f on another thread and fails (instead of hanging) when it does not end.
template <class F>
void within_a_minute(F f, const char* what) {
    auto done = std::async(std::launch::async, f);
    ASSERT_EQ(done.wait_for(std::chrono::seconds(60)), std::future_status::ready) << what << " blocked";
    done.get();
}

TEST(BackgroundWriter, AnAutosaveNeverWaitsForTheDiskAndQuitWaitsForTheLastCommit) {
    GatedStore store;
    store.start_background_writer();
    store.set_int("wood", 1);
    within_a_minute([&] { store.flush_async(); }, "the autosave");
    store.wait_until_commit_starts();
    // The frame goes on while the disk is busy: more play, another autosave.
    store.set_int("wood", 2);
    store.set_int("axe", 5);
    within_a_minute([&] { EXPECT_TRUE(store.flush_async()); }, "an autosave during a commit");
    EXPECT_TRUE(store.commit_in_flight());
    EXPECT_TRUE(store.disk.empty()) << "nothing is written before the disk lets it";

    // Quit: the flush returns only once everything is on disk.
    std::atomic<bool> let_go{false};
    std::thread disk([&] {
        store.open_gate();             // the autosave in flight
        store.wait_until_commit_starts();
        let_go = true;
        store.open_gate();             // the last commit of the quit
    });
    EXPECT_TRUE(store.flush());
    EXPECT_TRUE(let_go) << "the quit returned before its commit";
    disk.join();
    ASSERT_EQ(store.disk.size(), 2u);
    EXPECT_EQ(store.disk[0].at("wood"), 1);
    EXPECT_EQ(store.disk[1].at("wood"), 2);
    EXPECT_EQ(store.disk[1].at("axe"), 5);
    EXPECT_EQ(store.pending_changes(), 0u);
}

TEST(BackgroundWriter, AFailedCommitIsReportedAndItsRowsAreRetried) {
    GatedStore store;
    store.start_background_writer();
    store.open_gate(10);
    store.fail_next = true;
    store.set_int("wood", 7);
    store.flush_async();
    while (store.commit_in_flight()) std::this_thread::yield();
    EXPECT_FALSE(store.flush_async()) << "the failure is told at the next save";
    EXPECT_TRUE(store.flush());
    ASSERT_FALSE(store.disk.empty());
    EXPECT_EQ(store.disk.back().at("wood"), 7);
}

TEST(BackgroundWriter, TheEncryptedSaveKeepsItsFileFormatAndDurabilityFromTheWorker) {
    test::install_fault_vfs();
    test::ScratchDir dir;
    {
        auto stores = open_game_stores(dir.path, {.open_plain = false});
        ASSERT_TRUE(stores.ok());
        EncryptedStore& s = *stores.secure;
        s.keep_spare_copies(std::chrono::seconds(3600));  // the first good commit makes one
        s.start_background_writer();
        test::set_faults({.fail_write_at = 1, .error = SQLITE_FULL, .sticky = true});
        s.set_int("wood", 3);
        s.flush_async();
        while (s.commit_in_flight()) std::this_thread::yield();
        EXPECT_FALSE(s.flush_async());
        EXPECT_EQ(s.trouble(), SaveTrouble::Full);
        test::clear_faults();  // space returns
        s.set_int("axe", 4);
        EXPECT_TRUE(s.flush());
        EXPECT_EQ(s.trouble(), SaveTrouble::None);
    }
    auto stores = open_game_stores(dir.path, {.open_plain = false});
    EXPECT_EQ(stores.secure->get_int("wood"), 3);
    EXPECT_EQ(stores.secure->get_int("axe"), 4);
    EXPECT_EQ(EncryptedStore::good_generations(dir.file(kSaveDbFile)).size(), 1u) << "made by the writer";
}

}  // namespace
}  // namespace tr
