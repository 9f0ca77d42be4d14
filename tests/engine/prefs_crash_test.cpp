// A save must survive the game being killed at any moment: a child process writes
// and flushes the encrypting store in a loop, each flush one whole generation, and
// is killed with SIGKILL at random moments; every reopen must show exactly one
// completed generation, never a mixture, never an unreadable file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <thread>

#include "engine/prefs/game_stores.h"
#include "prefs_test_util.h"

namespace tr {
namespace {

constexpr int kIntKeys = 30;

std::string int_key(int k) { return "k" + std::to_string(k); }

// Generation g: every int key is g, "gen" the long g, "text" its decimal text,
// "f" the float g, and "odd" present only when g is odd (so deletes are covered).
void write_generation(PrefStore& s, int64_t g) {
    s.set_long("gen", g);
    for (int k = 0; k < kIntKeys; ++k) s.set_int(int_key(k), int32_t(g));
    s.set_string("text", std::to_string(g));
    s.set_float("f", float(g));
    if (g % 2) s.set_int("odd", 1);
    else s.remove("odd");
}

[[noreturn]] void writer_child(const std::string& dir, int report_fd) {
    Log::set_stderr(false);
    auto stores = open_game_stores(dir, {.open_plain = false});
    if (!stores.ok()) _exit(3);
    int64_t g = stores.secure->get_long("gen", 0);
    for (;;) {
        write_generation(*stores.secure, ++g);
        if (!stores.secure->flush()) _exit(4);
        if (::write(report_fd, &g, sizeof g) != ssize_t(sizeof g)) _exit(5);
    }
}

// Reads one report; false once the child is gone and the pipe is drained.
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

// The generation the save holds, checking that every key agrees with it.
int64_t check_whole_generation(PrefStore& s) {
    int64_t g = s.get_long("gen", 0);
    if (g == 0) {
        EXPECT_TRUE(s.entries().empty()) << "keys without a generation";
        return 0;
    }
    for (int k = 0; k < kIntKeys; ++k) EXPECT_EQ(s.get_int(int_key(k), -1), g) << "key " << k << " of gen " << g;
    EXPECT_EQ(s.get_string("text"), std::to_string(g));
    EXPECT_EQ(s.get_float("f", -1), float(g));
    EXPECT_EQ(s.has("odd"), g % 2 == 1) << "gen " << g;
    EXPECT_EQ(s.entries().size(), size_t(kIntKeys + 3 + g % 2));
    return g;
}

TEST(PrefsCrash, AKilledWriterAlwaysLeavesOneWholeGeneration) {
    test::ScratchDir dir;
    std::mt19937 rng(20240611);
    int64_t seen = 0;
    int killed_mid_run = 0;
    for (int round = 0; round < 200; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            writer_child(dir.path, fds[1]);
        }
        ::close(fds[1]);

        // Let it complete a few flushes (none in some rounds, to hit the open), then
        // strike at a random point of the next one.
        int64_t reported = seen, g = 0;
        int wait_for = int(rng() % 4);
        for (int n = 0; n < wait_for && read_report(fds[0], g); ++n) reported = g;
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 2500));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        while (read_report(fds[0], g)) reported = g;
        ::close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself with status " << WEXITSTATUS(status);
        killed_mid_run += reported > seen;

        auto stores = open_game_stores(dir.path, {.open_plain = false});
        ASSERT_TRUE(stores.ok()) << "round " << round << ": " << stores.error;
        EXPECT_EQ(stores.secure->unreadable_rows(), 0u);
        int64_t now = check_whole_generation(*stores.secure);
        // Every reported flush is kept; at most the one in flight when killed is added.
        EXPECT_GE(now, reported) << "round " << round;
        EXPECT_LE(now, reported + 1) << "round " << round;
        seen = now;
        if (HasFailure()) break;
    }
    EXPECT_GT(killed_mid_run, 100) << "too few kills landed while flushes were running";
}

}  // namespace
}  // namespace tr
