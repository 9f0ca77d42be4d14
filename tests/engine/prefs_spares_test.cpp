// The save's own life around its spare copies: a save that is gone is put back from
// its newest good copy, copies of two games never mix, a link is never a copy, and
// whatever a killed start or copy leaves behind is gone at the next start.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "../support/fault_vfs.h"
#include "engine/prefs/game_stores.h"
#include "engine/prefs/prefs_cli.h"
#include "prefs_test_util.h"

namespace tr {
namespace {

namespace fs = std::filesystem;
using test::ScratchDir;

constexpr OpenStoresOptions kGame{.open_plain = false, .lock = true, .recover = true};

std::string slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Saves "g" = from..to, keeping a spare copy after each save.
void play(const std::string& dir, int from, int to) {
    auto stores = open_game_stores(dir, kGame);
    ASSERT_TRUE(stores.ok()) << stores.error;
    for (int g = from; g <= to; ++g) {
        stores.secure->set_int("g", g);
        ASSERT_TRUE(stores.secure->flush());
        std::string why;
        ASSERT_TRUE(stores.secure->keep_good_generation(why)) << why;
    }
}

void remove_save(const ScratchDir& dir) {
    for (const char* name : {"save.db", "save.db-wal", "save.db-shm"}) fs::remove(dir.file(name));
}

int prefs(const std::string& dir, std::vector<std::string> args, std::string* out_text = nullptr,
          std::string* err_text = nullptr) {
    std::ostringstream out, err;
    int rc = run_prefs_command(args, dir, out, err);
    if (out_text) *out_text = out.str();
    if (err_text) *err_text = err.str();
    return rc;
}

TEST(LostSave, AMissingSaveIsPutBackFromItsNewestGoodCopyAndSaysSo) {
    ScratchDir dir;
    play(dir.path, 1, 4);
    remove_save(dir);

    // The inspector moves nothing and starts no save beside the copies.
    std::string out, err;
    EXPECT_EQ(prefs(dir.path, {"dump"}, &out), 0);
    EXPECT_EQ(out, "{}\n");
    EXPECT_EQ(prefs(dir.path, {"set", "g", "int", "99"}, nullptr, &err), 1);
    EXPECT_NE(err.find("spare copies"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir.file(kSaveDbFile)));

    auto stores = open_game_stores(dir.path, kGame);
    ASSERT_TRUE(stores.ok()) << stores.error;
    EXPECT_EQ(stores.secure->get_int("g"), 4);
    EXPECT_NE(stores.notice.find("was missing"), std::string::npos) << stores.notice;
    EXPECT_NE(stores.notice.find("put back"), std::string::npos) << stores.notice;
}

TEST(LostSave, WhenNoCopyOpensTheOldCopiesGoAsideWithTheirKeyAndANewGameGetsANewKey) {
    ScratchDir dir;
    play(dir.path, 1, 2);
    remove_save(dir);
    const std::string old_key = slurp(dir.file(kSaveKeyFile));
    const auto copies = EncryptedStore::good_generations(dir.file(kSaveDbFile));
    ASSERT_EQ(copies.size(), 2u);
    for (const std::string& c : copies) std::ofstream(c, std::ios::trunc) << std::string(4096, 'x');

    auto stores = open_game_stores(dir.path, kGame);
    ASSERT_TRUE(stores.ok()) << stores.error;
    EXPECT_NE(stores.notice.find("new game"), std::string::npos) << stores.notice;
    EXPECT_FALSE(stores.secure->has("g"));
    EXPECT_NE(slurp(dir.file(kSaveKeyFile)), old_key) << "the new game has a key of its own";
    EXPECT_TRUE(EncryptedStore::good_generations(dir.file(kSaveDbFile)).empty());
    int folders = 0;
    for (const std::string& name : dir.names()) {
        if (name.rfind("old-game-", 0) != 0) continue;
        ++folders;
        EXPECT_EQ(slurp(dir.file(name) + "/" + kSaveKeyFile), old_key) << "the old copies keep their key";
        int kept = 0;
        for (auto& e : fs::directory_iterator(dir.file(name))) kept += e.path().filename().string().find(".good-") != std::string::npos;
        EXPECT_EQ(kept, 2);
        EXPECT_NE(stores.notice.find(name), std::string::npos) << stores.notice;
    }
    EXPECT_EQ(folders, 1);
}

// The save's own life under kills: a start that puts back a lost or a damaged save is
// killed at each of its writes in turn; the next start always puts back the same game,
// never a new one, and leaves nothing of the killed one behind.
TEST(LostSave, AStartKilledAnywhereWhilePuttingTheSaveBackStillPutsBackTheSameGame) {
    struct Loss {
        const char* what;
        std::function<void(const ScratchDir&)> apply;
    };
    const Loss losses[] = {
        {"missing", remove_save},
        {"damaged",
         [](const ScratchDir& d) {
             std::ofstream(d.file(kSaveDbFile), std::ios::trunc) << std::string(4096, 'x');
             fs::remove(d.file("save.db-wal"));
             fs::remove(d.file("save.db-shm"));
         }},
    };
    test::install_fault_vfs();
    for (const Loss& loss : losses) {
        int kills = 0;
        for (int at = 1; at < 200; ++at) {
            ScratchDir dir;
            play(dir.path, 1, 3);
            loss.apply(dir);
            pid_t kid = ::fork();
            ASSERT_GE(kid, 0);
            if (kid == 0) {
                Log::set_stderr(false);
                test::set_faults({.kill_at_write = at});
                auto stores = open_game_stores(dir.path, kGame);
                _exit(stores.ok() ? 0 : 3);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(kid, &status, 0), kid);
            const bool killed = WIFSIGNALED(status);
            if (!killed) {
                ASSERT_EQ(WEXITSTATUS(status), 0) << loss.what << " at write " << at;
            }
            kills += killed;

            auto stores = open_game_stores(dir.path, kGame);
            ASSERT_TRUE(stores.ok()) << loss.what << " at write " << at << ": " << stores.error;
            EXPECT_EQ(stores.secure->get_int("g"), 3) << loss.what << " killed at write " << at << ": " << stores.notice;
            for (const std::string& name : dir.names()) {
                EXPECT_EQ(name.find("old-game-"), std::string::npos) << loss.what << " at write " << at;
                EXPECT_EQ(name.find(".restore"), std::string::npos) << loss.what << " at write " << at << ": " << name;
            }
            if (!killed) break;  // the start got through: every write of it was a kill point
        }
        EXPECT_GT(kills, 0) << loss.what;
    }
}

TEST(SpareCopies, AnotherGamesCopiesAreNeverCountedPrunedOrPutBack) {
    // An older game's copies numbered far above a new game's, as a new game started
    // beside them by an older version leaves them; one in the older naming.
    ScratchDir dir, away;
    play(dir.path, 1, 10);
    auto old_copies = EncryptedStore::good_generations(dir.file(kSaveDbFile));
    ASSERT_EQ(old_copies.size(), 3u);
    const std::string legacy = dir.file(std::string(kSaveDbFile) + ".good-12");
    fs::rename(old_copies.back(), legacy);
    for (auto& e : fs::directory_iterator(dir.path))
        if (e.path().filename().string().find(".good-") != std::string::npos)
            fs::rename(e.path(), away.file(e.path().filename()));
    remove_save(dir);
    {
        auto fresh = open_game_stores(dir.path, kGame);  // no copies in sight: a new game
        ASSERT_TRUE(fresh.ok()) << fresh.error;
        EXPECT_TRUE(fresh.notice.empty()) << fresh.notice;
    }
    for (auto& e : fs::directory_iterator(away.path)) fs::rename(e.path(), dir.file(e.path().filename()));

    play(dir.path, 101, 105);
    auto all = EncryptedStore::spares(dir.file(kSaveDbFile));
    std::string new_id;
    {
        auto s = open_game_stores(dir.path, {.open_plain = false});
        new_id = s.secure->store_id();
    }
    int ours = 0, theirs = 0;
    for (auto& sp : all) (sp.store_id == new_id ? ours : theirs)++;
    EXPECT_EQ(ours, 3) << "the new game keeps its own three";
    EXPECT_EQ(theirs, 3) << "the old game's copies are left alone";
    EXPECT_TRUE(fs::exists(legacy));

    // The new save is damaged: its own newest copy comes back, never the old game's.
    std::ofstream(dir.file(kSaveDbFile), std::ios::trunc) << std::string(4096, 'x');
    fs::remove(dir.file("save.db-wal"));
    fs::remove(dir.file("save.db-shm"));
    auto stores = open_game_stores(dir.path, kGame);
    ASSERT_TRUE(stores.ok()) << stores.error;
    EXPECT_EQ(stores.secure->get_int("g"), 105) << stores.notice;
}

TEST(SpareCopies, ALinkNamedLikeACopyIsNeverPutBack) {
    ScratchDir dir, elsewhere;
    play(dir.path, 1, 2);
    auto copies = EncryptedStore::good_generations(dir.file(kSaveDbFile));
    ASSERT_EQ(copies.size(), 2u);
    // Another save of the same key, outside the folder, linked in as the newest copy.
    play(dir.path, 50, 50);
    const std::string outside = elsewhere.file("outside.db");
    fs::copy_file(EncryptedStore::good_generations(dir.file(kSaveDbFile)).front(), outside);
    for (auto& c : EncryptedStore::good_generations(dir.file(kSaveDbFile)))
        if (std::find(copies.begin(), copies.end(), c) == copies.end()) fs::remove(c);
    const std::string before = slurp(outside);
    fs::create_symlink(outside, dir.file(std::string(kSaveDbFile) + ".good-999"));

    std::ofstream(dir.file(kSaveDbFile), std::ios::trunc) << std::string(4096, 'x');
    fs::remove(dir.file("save.db-wal"));
    fs::remove(dir.file("save.db-shm"));
    auto stores = open_game_stores(dir.path, kGame);
    ASSERT_TRUE(stores.ok()) << stores.error;
    EXPECT_EQ(stores.secure->get_int("g"), 2) << stores.notice;
    EXPECT_EQ(slurp(outside), before);
    EXPECT_EQ(stores.notice.find("999"), std::string::npos) << stores.notice;
}

TEST(Leftovers, ACopyKilledHalfwayLeavesNothingForTheNextStart) {
    ScratchDir dir;
    play(dir.path, 1, 1);
    test::install_fault_vfs();
    pid_t kid = ::fork();
    ASSERT_GE(kid, 0);
    if (kid == 0) {
        Log::set_stderr(false);
        auto stores = open_game_stores(dir.path, kGame);
        if (!stores.ok()) _exit(3);
        stores.secure->set_int("g", 2);
        if (!stores.secure->flush()) _exit(4);
        test::set_faults({.kill_at_write = 2});  // inside the copy, after its first page
        std::string why;
        stores.secure->keep_good_generation(why);
        _exit(5);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kid, &status, 0), kid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the copy was not killed halfway (status " << status << ")";
    bool left = false;
    for (const std::string& name : dir.names()) left |= name.find(".tmp") != std::string::npos;
    ASSERT_TRUE(left) << "the kill left no half-made copy to clean";

    auto stores = open_game_stores(dir.path, kGame);
    ASSERT_TRUE(stores.ok()) << stores.error;
    EXPECT_EQ(stores.secure->get_int("g"), 2);
    for (const std::string& name : dir.names()) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
}

TEST(EmptySave, AFirstStartStoppedBeforeItsFirstSaveIsNoDamage) {
    ScratchDir dir;
    {
        auto first = open_game_stores(dir.path, kGame);
        ASSERT_TRUE(first.ok());
    }
    // As a start killed right after it made the key and the empty file leaves them.
    std::filesystem::resize_file(dir.file(kSaveDbFile), 0);
    fs::remove(dir.file("save.db-wal"));
    fs::remove(dir.file("save.db-shm"));
    std::string out;
    EXPECT_EQ(prefs(dir.path, {"dump"}, &out), 0);
    EXPECT_EQ(out, "{}\n");
    auto stores = open_game_stores(dir.path, kGame);
    ASSERT_TRUE(stores.ok()) << stores.error;
    EXPECT_TRUE(stores.notice.empty()) << stores.notice;
    for (const std::string& name : dir.names()) EXPECT_EQ(name.find("broken"), std::string::npos) << name;
}

}  // namespace
}  // namespace tr
