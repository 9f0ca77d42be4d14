// Nothing saved is lost whatever the disk does: a child process saves generation
// after generation through a file layer that kills it at its Nth write, cuts the
// power there (undoing every write not yet synced), or fails its Nth write or sync
// (once, or from then on as a full disk does, until space returns).
// Every generation the child was told was saved must be there afterwards, whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "../support/fault_vfs.h"
#include "engine/prefs/game_stores.h"
#include "prefs_test_util.h"

namespace tr {
namespace {

constexpr int kKeys = 12;

void write_generation(PrefStore& s, int64_t g) {
    s.set_long("gen", g);
    for (int k = 0; k < kKeys; ++k) s.set_int("k" + std::to_string(k), int32_t(g));
    s.set_string("text", std::string(size_t(g % 700), 'w'));  // rows that grow and shrink
    if (g % 3) s.set_int("odd", 1);
    else s.remove("odd");
}

void expect_whole(PrefStore& s, int64_t g, const std::string& where) {
    EXPECT_EQ(s.get_long("gen", 0), g) << where;
    if (g == 0) return;
    for (int k = 0; k < kKeys; ++k) EXPECT_EQ(s.get_int("k" + std::to_string(k), -1), g) << where << " key " << k;
    EXPECT_EQ(s.get_string("text").size(), size_t(g % 700)) << where;
    EXPECT_EQ(s.has("odd"), g % 3 != 0) << where;
}

bool read_report(int fd, int64_t& g) {
    size_t got = 0;
    while (got < sizeof g) {
        ssize_t r = ::read(fd, reinterpret_cast<char*>(&g) + got, sizeof g - got);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        got += size_t(r);
    }
    return true;
}

// Saves 20 generations under the plan, reporting each one saved; a failed save is
// retried with the next generation, and a disk that stays full is freed after three
// failures (as a player would free space).
[[noreturn]] void saver(const std::string& dir, const test::FaultPlan& plan, bool background, int report) {
    Log::set_stderr(false);
    test::install_fault_vfs();
    test::set_faults(plan);
    auto stores = open_game_stores(dir, {.open_plain = false});
    if (!stores.ok()) {
        // The open itself met the fault: nothing new was saved. Try once more on a
        // healthy disk, as the next start would.
        test::clear_faults();
        stores = open_game_stores(dir, {.open_plain = false});
        if (!stores.ok()) _exit(3);
    }
    EncryptedStore& s = *stores.secure;
    if (background) s.start_background_writer();
    int64_t g = s.get_long("gen", 0);
    int failures = 0;
    for (int n = 0; n < 20; ++n) {
        write_generation(s, ++g);
        bool ok = background ? (s.flush_async(), s.flush()) : s.flush();
        if (ok) {
            if (::write(report, &g, sizeof g) != ssize_t(sizeof g)) _exit(5);
        } else if (++failures == 3) {
            test::clear_faults();
        }
    }
    _exit(0);
}

struct Outcome {
    int64_t before = 0, reported = 0, now = 0;
    bool killed = false;
};

Outcome run_case(const std::string& dir, const test::FaultPlan& plan, bool background) {
    Outcome o;
    {
        auto s = open_game_stores(dir, {.open_plain = false});
        EXPECT_TRUE(s.ok()) << s.error;
        if (s.ok()) o.before = s.secure->get_long("gen", 0);
    }
    o.reported = o.before;
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        saver(dir, plan, background, fds[1]);
    }
    ::close(fds[1]);
    int64_t g;
    while (read_report(fds[0], g)) o.reported = g;
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    o.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    EXPECT_TRUE(o.killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << "status " << status;
    auto s = open_game_stores(dir, {.open_plain = false});
    EXPECT_TRUE(s.ok()) << s.error;
    if (!s.ok()) return o;
    EXPECT_EQ(s.secure->unreadable_rows(), 0u);
    o.now = s.secure->get_long("gen", 0);
    expect_whole(*s.secure, o.now, "generation " + std::to_string(o.now));
    return o;
}

TEST(PrefsFaults, NoSavedGenerationIsLostAtAnyFailingOrKilledWrite) {
    test::ScratchDir dir;
    struct Kind {
        const char* name;
        test::FaultPlan (*plan)(int n);
        int cases;
    };
    const Kind kinds[] = {
        {"killed at write", [](int n) { return test::FaultPlan{.kill_at_write = n}; }, 110},
        {"power cut at write", [](int n) { return test::FaultPlan{.power_cut_at_write = n}; }, 60},
        {"write fails", [](int n) { return test::FaultPlan{.fail_write_at = n, .error = SQLITE_IOERR_WRITE}; }, 60},
        {"sync fails", [](int n) { return test::FaultPlan{.fail_sync_at = n, .error = SQLITE_IOERR_FSYNC}; }, 30},
        {"disk fills", [](int n) { return test::FaultPlan{.fail_write_at = n, .error = SQLITE_FULL, .sticky = true}; },
         40},
    };
    int cases = 0, kills = 0;
    for (const Kind& kind : kinds) {
        for (int n = 1; n <= kind.cases; ++n) {
            const bool background = n % 2 == 0;
            Outcome o = run_case(dir.path, kind.plan(n), background);
            ++cases;
            kills += o.killed;
            const std::string where = std::string(kind.name) + " " + std::to_string(n) +
                                      (background ? " (background writer)" : "");
            // Every reported save is kept; at most the one in flight is added.
            EXPECT_GE(o.now, o.reported) << where;
            EXPECT_LE(o.now, o.reported + 1) << where;
            if (HasFailure()) return;
        }
    }
    EXPECT_EQ(cases, 300);
    EXPECT_GT(kills, 100) << "the kills must land inside saves, not after the run";
}

}  // namespace
}  // namespace tr

namespace tr {
namespace {

TEST(PrefsFaults, AFailedRenameOrLinkLosesNothingAndSaysWhy) {
    test::install_fault_vfs();
    {
        // The new key cannot be linked into place: no key, no half-made file, and the
        // next start makes one.
        test::ScratchDir dir;
        test::set_faults({.fail_rename_at = 1});
        auto first = open_game_stores(dir.path, {.open_plain = false});
        test::clear_faults();
        EXPECT_FALSE(first.ok());
        EXPECT_NE(first.error.find("save key"), std::string::npos) << first.error;
        for (auto& name : dir.names()) EXPECT_EQ(name.find("save.key"), std::string::npos) << name;
        auto second = open_game_stores(dir.path, {.open_plain = false});
        EXPECT_TRUE(second.ok()) << second.error;
    }
    {
        // A damaged save cannot be set aside: the start stops with both causes and the
        // file stays exactly as it was.
        test::ScratchDir dir;
        {
            auto s = open_game_stores(dir.path, {.open_plain = false});
            ASSERT_TRUE(s.ok());
        }
        std::ofstream(dir.file(kSaveDbFile), std::ios::trunc) << std::string(4096, 'x');
        test::set_faults({.fail_rename_at = 1});
        auto s = open_game_stores(dir.path, {.open_plain = false, .lock = true, .recover = true});
        test::clear_faults();
        EXPECT_FALSE(s.ok());
        EXPECT_NE(s.error.find("cannot move"), std::string::npos) << s.error;
        EXPECT_TRUE(std::filesystem::exists(dir.file(kSaveDbFile)));
    }
    {
        // A spare copy cannot be named: it is not kept, and the save goes on.
        test::ScratchDir dir;
        auto s = open_game_stores(dir.path, {.open_plain = false});
        s.secure->set_int("a", 1);
        ASSERT_TRUE(s.secure->flush());
        test::set_faults({.fail_rename_at = 1});
        std::string why;
        EXPECT_FALSE(s.secure->keep_good_generation(why));
        test::clear_faults();
        EXPECT_NE(why.find("cannot name the copy"), std::string::npos) << why;
        EXPECT_TRUE(EncryptedStore::good_generations(dir.file(kSaveDbFile)).empty());
        for (auto& name : dir.names()) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
        s.secure->set_int("a", 2);
        EXPECT_TRUE(s.secure->flush());
    }
}

}  // namespace
}  // namespace tr
