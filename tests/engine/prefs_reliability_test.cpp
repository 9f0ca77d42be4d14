// The save against what players and hostile files do to it: two starts at once, two
// games on one folder, disks that fail or fill, damaged and foreign files, special
// files in the place of ours, and names that look like something else.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/prefs/game_stores.h"
#include "engine/prefs/prefs_cli.h"
#include "engine/prefs/save_files.h"
#include "prefs_test_util.h"
#include "../support/fault_vfs.h"

namespace tr {
namespace {

using test::LogCatcher;
using test::ScratchDir;

// A file that is missing or cannot be opened reads as an empty string, not as an error, so a
// caller that needs real content checks for emptiness itself, as the log tests do.
std::string slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// The store is local, so it is closed again on return and the caller may then damage, replace or
// reopen the files. An ASSERT in here leaves only this helper: the calling test runs on, with the
// failure recorded.
void save_values(const std::string& dir, std::initializer_list<std::pair<const char*, int>> values) {
    auto stores = open_game_stores(dir, {.open_plain = false});
    ASSERT_TRUE(stores.ok()) << stores.error;
    for (auto& [k, v] : values) stores.secure->set_int(k, v);
    ASSERT_TRUE(stores.secure->flush());
}

// Runs the inspector inside the test process and returns its exit code. Its normal output is
// dropped; its error text is copied out only when the caller passes a string for it.
int prefs(const std::string& dir, std::vector<std::string> args, std::string* err_text = nullptr) {
    std::ostringstream out, err;
    int rc = run_prefs_command(args, dir, out, err);
    if (err_text) *err_text = err.str();
    return rc;
}

// --- Two starts, two games ---------------------------------------------------------------

TEST(SaveStart, TwoFirstStartsRacingKeepEverythingBothSaved) {
    // Which start gets ahead is a matter of timing, so the race is run many times, each in a new
    // folder where neither child finds a key or a save.
    for (int round = 0; round < 50; ++round) {
        ScratchDir dir;
        // Nothing is ever written to this pipe. A read on it ends only when every copy of the
        // write end is closed, which is why each child closes the copy it inherited and the parent
        // closes its own after both forks. One copy left open would make the children wait
        // forever.
        int gate[2];
        ASSERT_EQ(::pipe(gate), 0);
        pid_t kids[2];
        for (int k = 0; k < 2; ++k) {
            kids[k] = ::fork();
            ASSERT_GE(kids[k], 0);
            if (kids[k] == 0) {
                ::close(gate[1]);
                char c;
                (void)!::read(gate[0], &c, 1);  // both go when the gate closes
                auto stores = open_game_stores(dir.path, {.open_plain = false});
                if (!stores.ok()) {
                    std::fprintf(stderr, "start %d: %s\n", k, stores.error.c_str());
                    _exit(3);
                }
                stores.secure->set_int(k ? "second" : "first", 1);
                // _exit runs no destructors, so the child neither closes its store in the normal
                // way nor destroys its copy of the parent's ScratchDir. The status tells the cases
                // apart: 3 for a failed open, 4 for a failed flush, 0 for saved.
                _exit(stores.secure->flush() ? 0 : 4);
            }
        }
        ::close(gate[0]);
        ::close(gate[1]);
        for (pid_t kid : kids) {
            int status = 0;
            ASSERT_EQ(::waitpid(kid, &status, 0), kid);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
        }
        // Opened only after both children have ended, so this reads what they left on disk. Had
        // each start kept a key of its own, the rows of one would count as unreadable here.
        auto stores = open_game_stores(dir.path, {.open_plain = false});
        ASSERT_TRUE(stores.ok()) << stores.error;
        EXPECT_EQ(stores.secure->unreadable_rows(), 0u) << "round " << round;
        EXPECT_EQ(stores.secure->get_int("first"), 1) << "round " << round;
        EXPECT_EQ(stores.secure->get_int("second"), 1) << "round " << round;
        // Whichever start came second must also have removed its temporary file.
        for (auto& name : dir.names()) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
        if (HasFailure()) break;
    }
}

TEST(SaveStart, ASecondGameIsRefusedBeforeItOpensAnythingAndTheInspectorOnlyReads) {
    ScratchDir dir;
    save_values(dir.path, {{"Point", 5}});
    // The lock lives as long as this object; everything down to the line that empties it happens
    // while the game is running.
    auto game = open_game_stores(dir.path, {.lock = true});
    ASSERT_TRUE(game.ok()) << game.error;

    // Being allowed to recover changes nothing: a save in use is reported as InUse and is not
    // treated as a damaged one.
    auto second = open_game_stores(dir.path, {.lock = true, .recover = true});
    EXPECT_FALSE(second.ok());
    EXPECT_EQ(second.trouble, SaveTrouble::InUse);
    EXPECT_NE(second.error.find("in use"), std::string::npos) << second.error;

    std::string err;
    EXPECT_EQ(prefs(dir.path, {"set", "Point", "int", "9"}, &err), 1);
    EXPECT_NE(err.find("in use"), std::string::npos) << err;
    // Commands that write are refused with 1 while the lock is held; get and dump only read and
    // still return 0.
    EXPECT_EQ(prefs(dir.path, {"delete", "Point"}), 1);
    EXPECT_EQ(prefs(dir.path, {"get", "Point"}), 0);
    EXPECT_EQ(prefs(dir.path, {"dump"}), 0);

    game = {};  // the game ends: the lock goes with it
    EXPECT_EQ(prefs(dir.path, {"set", "Point", "int", "9"}), 0);
}

TEST(SaveStart, TheLockIsLetGoWhenAGameIsKilled) {
    ScratchDir dir;
    pid_t kid = ::fork();
    ASSERT_GE(kid, 0);
    // SIGKILL lets no destructor run, so the lock must be of a kind that the system drops with the
    // process. A lock that was merely the existence of a file would still be there for the parent.
    if (kid == 0) {
        auto game = open_game_stores(dir.path, {.lock = true});
        ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kid, &status, 0), kid);
    EXPECT_TRUE(open_game_stores(dir.path, {.lock = true}).ok());
}

// --- Disk trouble ------------------------------------------------------------------------

class DiskTrouble : public testing::Test {
protected:
    void SetUp() override { test::install_fault_vfs(); }
    // The plan is set through a free function and belongs to no single store, so it would outlive
    // the test. TearDown also runs when an ASSERT has left the test early, which keeps one test's
    // plan out of the next.
    void TearDown() override { test::clear_faults(); }
    ScratchDir dir;
};

TEST_F(DiskTrouble, EveryCauseIsNamedAndNoneCallsAnIntactSaveDamaged) {
    struct Case {
        const char* what;
        test::FaultPlan plan;
        SaveTrouble want;
        const char* text;
    };
    // The write and sync plans are sticky: after the first failure the following calls fail too,
    // so a retry or an attempt at recovery inside the same start cannot succeed by luck.
    const Case cases[] = {
        {"read-only file", {.open_read_only = true}, SaveTrouble::ReadOnly, "read-only"},
        {"full disk at open", {.fail_write_at = 1, .error = SQLITE_FULL, .sticky = true}, SaveTrouble::Full, "full"},
        {"I/O error at open", {.fail_write_at = 1, .error = SQLITE_IOERR_WRITE, .sticky = true}, SaveTrouble::IoError,
         "input/output"},
        {"failed sync at open", {.fail_sync_at = 1, .error = SQLITE_IOERR_FSYNC, .sticky = true}, SaveTrouble::IoError,
         "input/output"},
    };
    // Each case has its own folder, so a file set aside in one could not be taken for the work of
    // another.
    for (const Case& c : cases) {
        ScratchDir d;
        {
            // The setup runs before any plan is set and its store is closed at the end of this
            // block, so the plan strikes only the open under test.
            auto made = open_game_stores(d.path, {.open_plain = false});
            ASSERT_TRUE(made.ok());
            made.secure->set_int("a", 1);
            ASSERT_TRUE(made.secure->flush());
            // An open that writes: a record of an older file is added at open.
            test::raw_sql(d.file(kSaveDbFile), "DROP TABLE save_meta");
        }
        test::set_faults(c.plan);
        // recover is on, so this start would be allowed to set a damaged save aside. The checks
        // below show that trouble with the disk does not lead it there.
        auto stores = open_game_stores(d.path, {.open_plain = false, .recover = true});
        // Cleared before the checks, because the second open below needs a working disk to show
        // that the value is still there.
        test::clear_faults();
        EXPECT_FALSE(stores.ok()) << c.what;
        EXPECT_EQ(stores.trouble, c.want) << c.what << ": " << stores.error;
        EXPECT_NE(stores.error.find(c.text), std::string::npos) << c.what << ": " << stores.error;
        EXPECT_EQ(stores.error.find("damaged"), std::string::npos) << c.what << ": " << stores.error;
        // Nothing was set aside, and the save still holds its value.
        for (auto& name : d.names()) EXPECT_EQ(name.find("broken"), std::string::npos) << c.what << ": " << name;
        auto again = open_game_stores(d.path, {.open_plain = false});
        ASSERT_TRUE(again.ok()) << again.error;
        EXPECT_EQ(again.secure->get_int("a"), 1) << c.what;
    }
}

// SQLite reports many system failures as one "I/O error" (a full disk met while the
// shared index grows at start is one): the system's own error names the cause.
TEST_F(DiskTrouble, TheSystemsCauseIsNamedAtStartAndWhileSaving) {
    // sys_errno is what the system reports underneath; want and text are the cause and the words
    // the store must make of it.
    struct Case {
        int sys_errno;
        SaveTrouble want;
        const char* text;
    };
    const Case cases[] = {
        {ENOSPC, SaveTrouble::Full, "disk is full"},
        {EROFS, SaveTrouble::ReadOnly, "read-only"},
        {EIO, SaveTrouble::IoError, "input/output"},
        {EACCES, SaveTrouble::NoAccess, "permission denied"},
    };
    for (const Case& c : cases) {
        // All four cases fail with the same SQLite code and differ only in sys_errno, so nothing
        // else can tell them apart. With ENOSPC the answer must be Full and "disk is full"; with
        // EIO the same SQLite code must give IoError.
        const test::FaultPlan plan{.fail_write_at = 1, .error = SQLITE_IOERR_WRITE, .sys_errno = c.sys_errno, .sticky = true};
        const std::string what = std::strerror(c.sys_errno);
        ScratchDir d;
        save_values(d.path, {{"a", 1}});
        test::raw_sql(d.file(kSaveDbFile), "DROP TABLE save_meta");  // the open writes
        test::set_faults(plan);
        auto start = open_game_stores(d.path, {.open_plain = false, .lock = true, .recover = true});
        test::clear_faults();
        EXPECT_FALSE(start.ok()) << what;
        EXPECT_EQ(start.trouble, c.want) << what << ": " << start.error;
        EXPECT_NE(start.error.find(c.text), std::string::npos) << what << ": " << start.error;
        for (auto& name : d.names()) EXPECT_EQ(name.find("broken"), std::string::npos) << what << ": " << name;
        // Lets go of whatever the failed start still holds, since the next one asks for the lock
        // of the same folder.
        start = {};

        // This start meets a working disk and can put back the dropped table, so the plan set
        // after it first strikes in the flush.
        auto play = open_game_stores(d.path, {.open_plain = false, .lock = true, .recover = true});
        ASSERT_TRUE(play.ok()) << what << ": " << play.error;
        // Created after the open, so the count below covers only what the failed save logs.
        LogCatcher log;
        test::set_faults(plan);
        play.secure->set_int("a", 2);
        EXPECT_FALSE(play.secure->flush()) << what;
        test::clear_faults();
        // The final save tells the player trouble_text of this same cause.
        EXPECT_EQ(play.secure->trouble(), c.want) << what;
        EXPECT_EQ(log.count(c.text), 1) << what;
    }
}

TEST_F(DiskTrouble, TheInspectorStillReadsASaveItCannotWrite) {
    save_values(dir.path, {{"a", 1}});
    // The plan stays on for both commands: get must do without writing, while set must fail and
    // name the cause.
    test::set_faults({.open_read_only = true});
    std::ostringstream out, err;
    EXPECT_EQ(run_prefs_command({"get", "a"}, dir.path, out, err), 0) << err.str();
    EXPECT_EQ(out.str(), "{\"int\":1}\n");
    std::string why;
    EXPECT_EQ(prefs(dir.path, {"set", "a", "int", "2"}, &why), 1);
    EXPECT_NE(why.find("read-only"), std::string::npos) << why;
    test::clear_faults();
}

TEST_F(DiskTrouble, AFullDiskIsLoggedOnceRetriedAndSavingResumesWhenSpaceReturns) {
    auto stores = open_game_stores(dir.path, {.open_plain = false});
    ASSERT_TRUE(stores.ok());
    LogCatcher log;
    test::set_faults({.fail_write_at = 1, .error = SQLITE_FULL, .sticky = true});
    // The value changes on every turn, so each flush has something to write and fails anew, and
    // the row waiting in the store ends up as 19.
    for (int save = 0; save < 20; ++save) {
        stores.secure->set_int("wood", save);
        EXPECT_FALSE(stores.secure->flush());
        EXPECT_EQ(stores.secure->trouble(), SaveTrouble::Full);
    }
    EXPECT_EQ(log.count("disk is full"), 1) << "one line, not one per retry";
    test::clear_faults();
    // No set_int comes before this flush: it can only be writing the row left over from the failed
    // saves.
    EXPECT_TRUE(stores.secure->flush());
    EXPECT_EQ(stores.secure->trouble(), SaveTrouble::None);
    stores = {};
    auto again = open_game_stores(dir.path, {.open_plain = false});
    // 19 is the last of the values 0 to 19, none of which had reached the disk while it was full.
    EXPECT_EQ(again.secure->get_int("wood"), 19);
}

// --- Damaged and foreign files ------------------------------------------------------------

TEST(DamagedSave, AnUnreadableSaveIsSetAsideAndTheNewestGoodCopyPutBack) {
    // Two good copies are made, with level 7 and then level 8, so a recovery that picked the older
    // one would show as 7.
    ScratchDir dir;
    {
        auto stores = open_game_stores(dir.path, {.open_plain = false});
        stores.secure->set_int("level", 7);
        ASSERT_TRUE(stores.secure->flush());
        std::string why;
        ASSERT_TRUE(stores.secure->keep_good_generation(why)) << why;
        stores.secure->set_int("level", 8);
        ASSERT_TRUE(stores.secure->flush());
        ASSERT_TRUE(stores.secure->keep_good_generation(why)) << why;
    }
    struct Damage {
        const char* what;
        std::function<void(const std::string& db)> apply;
    };
    const Damage damages[] = {
        {"empty file", [](const std::string& db) { std::filesystem::resize_file(db, 0); }},
        {"garbage", [](const std::string& db) { std::ofstream(db, std::ios::trunc) << std::string(4096, 'x'); }},
        // What a file system crash can leave: SQLite alone would read it as a new game.
        {"zeroed", [](const std::string& db) { std::ofstream(db, std::ios::trunc) << std::string(8192, '\0'); }},
        {"no prefs table", [](const std::string& db) { test::raw_sql(db, "DROP TABLE prefs"); }},
    };
    // The rounds share one folder, so each one starts from the save that the round before put
    // back.
    for (const Damage& d : damages) {
        {
            // Opens and closes the save before the damage, which proves that the last recovery
            // left a save that opens normally.
            auto stores = open_game_stores(dir.path, {.open_plain = false});
            ASSERT_TRUE(stores.ok()) << d.what << ": " << stores.error;
        }
        d.apply(dir.file(kSaveDbFile));
        // A log left beside the file could bring back the pages just damaged. Removing a file that
        // is not there does no harm here.
        std::filesystem::remove(dir.file("save.db-wal"));
        std::filesystem::remove(dir.file("save.db-shm"));
        // Taken after the damage and before anything opens the file, so that the file set aside
        // can be compared byte for byte.
        const std::string damaged = slurp(dir.file(kSaveDbFile));

        // The inspector reports and moves nothing.
        EXPECT_EQ(prefs(dir.path, {"dump"}), 1) << d.what;

        auto stores = open_game_stores(dir.path, {.open_plain = false, .lock = true, .recover = true});
        ASSERT_TRUE(stores.ok()) << d.what << ": " << stores.error;
        EXPECT_EQ(stores.secure->get_int("level"), 8) << d.what;
        EXPECT_NE(stores.notice.find("set aside"), std::string::npos) << stores.notice;
        EXPECT_NE(stores.notice.find("good copy"), std::string::npos) << stores.notice;
        int broken = 0;
        // A find result of 0 means the name begins with the prefix. The log and index set aside
        // with the save are left out, and only a file with exactly the damaged bytes counts.
        for (auto& name : dir.names())
            if (name.find("save.db.broken-") == 0 && name.find("-wal") == std::string::npos &&
                name.find("-shm") == std::string::npos && slurp(dir.file(name)) == damaged)
                ++broken;
        EXPECT_EQ(broken, 1) << d.what << ": the damaged file is kept aside as it was";
        // Removes what was set aside, so the next round starts without the leftovers of this one.
        for (auto& name : dir.names())
            if (name.find("broken") != std::string::npos) std::filesystem::remove(dir.file(name));
    }
}

TEST(DamagedSave, WithoutAGoodCopyTheDamagedSaveIsKeptAndTheNewGameIsTold) {
    ScratchDir dir;
    save_values(dir.path, {{"level", 7}});
    // The stream is a temporary and is closed at the end of the statement, so the garbage is on
    // file before the open below.
    std::ofstream(dir.file(kSaveDbFile), std::ios::trunc) << std::string(4096, 'x');
    std::filesystem::remove(dir.file("save.db-wal"));
    auto stores = open_game_stores(dir.path, {.open_plain = false, .lock = true, .recover = true});
    ASSERT_TRUE(stores.ok()) << stores.error;
    EXPECT_NE(stores.notice.find("new game"), std::string::npos) << stores.notice;
    EXPECT_NE(stores.notice.find("save.db.broken-"), std::string::npos) << stores.notice;
}

TEST(DamagedSave, AKeyThatOpensNoBoxStopsTheStartNamingBothFiles) {
    ScratchDir dir;
    save_values(dir.path, {{"a", 1}, {"b", 2}});
    // Kept to show that the refused start wrote nothing: the file is compared with these bytes
    // after the start has let go of it.
    const std::string db_before = slurp(dir.file(kSaveDbFile));
    {
        std::ofstream(dir.file(kSaveKeyFile), std::ios::trunc | std::ios::binary) << std::string(32, '\x5a');
    }
    // Recovery is allowed here too, but the save itself is whole and only the key differs. Setting
    // it aside would hide good progress, so the start must stop and report wrong_key.
    auto stores = open_game_stores(dir.path, {.open_plain = false, .lock = true, .recover = true});
    EXPECT_FALSE(stores.ok());
    EXPECT_TRUE(stores.wrong_key);
    EXPECT_NE(stores.error.find(dir.file(kSaveKeyFile)), std::string::npos) << stores.error;
    EXPECT_NE(stores.error.find(dir.file(kSaveDbFile)), std::string::npos) << stores.error;
    stores = {};
    EXPECT_EQ(slurp(dir.file(kSaveDbFile)), db_before);
    for (auto& name : dir.names()) EXPECT_EQ(name.find("broken"), std::string::npos) << name;
}

// A copy of the write-ahead log as a crash leaves it: the writer is killed after
// its commits, before any checkpoint.
std::string crashed_log_of(const std::string& dir, int value) {
    // The child is killed because a normal end would close the store, and closing folds the log
    // into the file and removes it. The parent waits for its death before it copies the log.
    pid_t kid = ::fork();
    if (kid == 0) {
        Log::set_stderr(false);
        auto stores = open_game_stores(dir, {.open_plain = false});
        stores.secure->set_int("muscleLevel", value);
        stores.secure->flush();
        ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    ::waitpid(kid, &status, 0);
    return slurp(dir + "/save.db-wal");
}

TEST(DamagedSave, AForeignOrOlderWriteAheadLogIsSetAsideAndTheSaveKept) {
    ScratchDir mine, other;
    save_values(mine.path, {{"muscleLevel", 1}});
    const std::string old_log = crashed_log_of(mine.path, 44);
    ASSERT_FALSE(old_log.empty());
    // Later play: the log is folded into the file when the game ends normally.
    save_values(mine.path, {{"muscleLevel", 599}});
    // The log with 44 must be gone by now; only then is the copy written back below a stale one
    // from before 599 was saved.
    ASSERT_FALSE(std::filesystem::exists(mine.file("save.db-wal")));
    save_values(other.path, {{"muscleLevel", 1}});
    const std::string foreign_log = crashed_log_of(other.path, 0);

    // The values tell which log was followed: 44 would mean the older one was replayed, 0 the
    // foreign one, and 599 that the save's own file was kept.
    for (const std::string* log : {&old_log, &foreign_log}) {
        std::ofstream(mine.file("save.db-wal"), std::ios::binary) << *log;
        LogCatcher caught;
        auto stores = open_game_stores(mine.path, {.open_plain = false, .lock = true, .recover = true});
        ASSERT_TRUE(stores.ok()) << stores.error;
        EXPECT_EQ(stores.secure->get_int("muscleLevel"), 599) << (log == &old_log ? "older log" : "foreign log");
        EXPECT_NE(stores.notice.find("write-ahead log"), std::string::npos) << stores.notice;
        EXPECT_EQ(caught.count("write-ahead log"), 1);
    }
}

// The log of some other program's database, left by a crash.
std::string crashed_log_of_another_program(const std::string& dir) {
    const std::string db = dir + "/other.db";
    pid_t kid = ::fork();
    if (kid == 0) {
        // The child uses SQLite directly, with no key and no table of ours. 200 rows of 300 random
        // bytes put about 60,000 bytes into the log, and the kill comes before any sqlite3_close
        // that would fold it away.
        sqlite3* h = nullptr;
        sqlite3_open(db.c_str(), &h);
        sqlite3_exec(h,
                     "PRAGMA journal_mode=WAL; CREATE TABLE t (a, b); "
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                     "INSERT INTO t SELECT i, randomblob(300) FROM n;",
                     nullptr, nullptr, nullptr);
        ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    ::waitpid(kid, &status, 0);
    return slurp(db + "-wal");
}

TEST(DamagedSave, TheLogOfAnotherProgramsDatabaseNeverReachesTheSave) {
    ScratchDir mine, other;
    save_values(mine.path, {{"muscleLevel", 30}});
    const std::string log = crashed_log_of_another_program(other.path);
    ASSERT_FALSE(log.empty());
    std::ofstream(mine.file("save.db-wal"), std::ios::binary) << log;
    {
        auto stores = open_game_stores(mine.path, {.open_plain = false, .lock = true, .recover = true});
        // Both outcomes are accepted: a start that opens must show 30, and one that refuses must
        // say why.
        if (stores.ok()) EXPECT_EQ(stores.secure->get_int("muscleLevel"), 30) << stores.notice;
        else EXPECT_FALSE(stores.error.empty());
    }
    // Whatever the open decided, the save's own file still holds the progress.
    std::filesystem::remove(mine.file("save.db-wal"));
    // The shared index describes the log just removed, so it goes too, and the next open has only
    // the save file to read.
    std::filesystem::remove(mine.file("save.db-shm"));
    auto again = open_game_stores(mine.path, {.open_plain = false});
    ASSERT_TRUE(again.ok()) << again.error;
    EXPECT_EQ(again.secure->get_int("muscleLevel"), 30);
}

TEST(DamagedSave, ALeftoverOldSaveThatCannotBeReadIsSetAsideOnceTheMoveIsDone) {
    // Runs once with a file of garbage and once with a folder under the old save's name, since a
    // folder fails in a different way from a file with bad content.
    for (bool folder : {false, true}) {
        ScratchDir dir;
        save_values(dir.path, {{"Security_Data", 1}});
        if (folder) std::filesystem::create_directory(dir.file(kLegacyDbFile));
        else std::ofstream(dir.file(kLegacyDbFile)) << std::string(2048, 'g');
        LogCatcher log;
        // open_plain is left at its default here, so the plain store is opened as well, and it
        // must exist even though the old save could not be read.
        auto stores = open_game_stores(dir.path, {.lock = true, .recover = true});
        ASSERT_TRUE(stores.ok()) << stores.error;
        EXPECT_TRUE(stores.plain);
        EXPECT_EQ(log.count("set aside"), 1);
        EXPECT_FALSE(std::filesystem::exists(dir.file(kLegacyDbFile)));
    }
}

TEST(DamagedSave, ARowWithAnEmptyKeyIsReadAsUnreadable) {
    ScratchDir dir;
    save_values(dir.path, {{"a", 1}});
    // Written past the store with plain SQL. The row with the zero-length key must be counted as
    // unreadable, without failing the open or hiding the good row beside it.
    test::raw_sql(dir.file(kSaveDbFile), "INSERT INTO prefs VALUES (x'', x'00', x'00')");
    auto stores = open_game_stores(dir.path, {.open_plain = false});
    ASSERT_TRUE(stores.ok()) << stores.error;
    EXPECT_EQ(stores.secure->get_int("a"), 1);
    EXPECT_EQ(stores.secure->unreadable_rows(), 1u);
}

// --- Special files and names --------------------------------------------------------------

TEST(SaveNames, APipeOrAFolderInThePlaceOfOurFilesIsRefusedWithoutHanging) {
    for (const char* name : {kSaveKeyFile, kSaveDbFile, "save.db-wal", kLockFile}) {
        ScratchDir dir;
        // The key file's turn starts without a save, so the pipe stands where a first start would
        // make its key. The other names need a save with its key in place, so that the start gets
        // as far as the file in question.
        if (std::string(name) != kSaveKeyFile) save_values(dir.path, {{"a", 1}});
        // mkfifo fails when the name is taken, so the real file is removed first; the log is
        // normally gone already after the close.
        std::filesystem::remove(dir.file(name));
        // A plain open of a pipe for reading blocks until someone opens it for writing, and nobody
        // does here. A start that did not guard against that would hang instead of failing.
        ASSERT_EQ(::mkfifo(dir.file(name).c_str(), 0600), 0);
        auto stores = open_game_stores(dir.path, {.open_plain = false, .lock = true});
        EXPECT_FALSE(stores.ok()) << name;
        EXPECT_NE(stores.error.find("not a regular file"), std::string::npos) << name << ": " << stores.error;
    }
}

TEST(SaveNames, AFolderNamedLikeADatabaseAddressIsJustAFolder) {
    ScratchDir dir;
    const std::string cwd = std::filesystem::current_path();
    // The odd name only matters as a relative path: with a folder in front it would no longer
    // begin with "file:". SQLite can read such a name as an address, and mode=memory would then
    // keep nothing on disk.
    std::filesystem::current_path(dir.path);
    const std::string odd = "file:x?mode=memory&y=";
    {
        auto stores = open_game_stores(odd, {.open_plain = false});
        ASSERT_TRUE(stores.ok()) << stores.error;
        stores.secure->set_int("kept", 1);
        ASSERT_TRUE(stores.secure->flush());
    }
    // Looks for the file itself, because a database held in memory would have passed the flush
    // above as well.
    EXPECT_TRUE(std::filesystem::exists(dir.path + "/" + odd + "/" + kSaveDbFile));
    auto again = open_game_stores(odd, {.open_plain = false});
    EXPECT_EQ(again.secure->get_int("kept"), 1);
    // The working directory belongs to the whole process, so it is put back for the tests that
    // follow.
    std::filesystem::current_path(cwd);
}

TEST(SaveNames, TheFolderIsPrivateAndOurFilesOwnerOnlyWhoeverMakesThem) {
    ScratchDir root;
    for (const char* maker : {"game", "prefs"}) {
        // Neither level of this path exists yet, so the game or the command has to make the
        // folders itself.
        const std::string dir = root.file(std::string(maker) + "/deeper");
        if (std::string(maker) == "game") {
            auto stores = open_game_stores(dir, {.lock = true});
            ASSERT_TRUE(stores.ok());
            stores.secure->set_int("a", 1);
            ASSERT_TRUE(stores.secure->flush());
        } else {
            ASSERT_EQ(prefs(dir, {"set", "a", "int", "1"}), 0);
        }
        struct stat st {};
        ASSERT_EQ(::stat(dir.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u) << maker;
        for (auto& e : std::filesystem::directory_iterator(dir)) {
            ASSERT_EQ(::stat(e.path().c_str(), &st), 0);
            // Only the bits of group and others are tested, so any owner mode passes: 0600 & 077
            // is 0, while 0644 & 077 is 044 and fails.
            EXPECT_EQ(st.st_mode & 077, 0u) << maker << ": " << e.path();
        }
    }
}

TEST(SaveNames, LogsAreOwnerOnlyAndNeverFollowALink) {
    ScratchDir dir;
    // The link points to a name that does not exist. An open that followed it would create that
    // file, so its absence afterwards shows the link was not followed.
    std::filesystem::create_symlink(dir.file("elsewhere"), dir.file("game.log"));
    EXPECT_EQ(open_private_append(dir.file("game.log")), nullptr);
    EXPECT_FALSE(std::filesystem::exists(dir.file("elsewhere")));
    std::FILE* f = open_private_append(dir.file("analytics.jsonl"));
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    struct stat st {};
    ASSERT_EQ(::stat(dir.file("analytics.jsonl").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(SaveNames, AKeyFileOfAnotherOwnerIsNotUsed) {
    ScratchDir dir;
    save_values(dir.path, {{"a", 1}});
    // Giving a file to another user needs privileges, so under an ordinary account the test is
    // skipped rather than failed.
    if (::chown(dir.file(kSaveKeyFile).c_str(), 12345, 12345) != 0) GTEST_SKIP() << "only root can give a file away";
    auto stores = open_game_stores(dir.path, {.open_plain = false});
    EXPECT_FALSE(stores.ok());
    EXPECT_NE(stores.error.find("another user"), std::string::npos) << stores.error;
}

// --- Spare copies -------------------------------------------------------------------------

TEST(SpareCopies, OnlyTheLastThreeGoodCopiesAreKeptAndEachReadsBackAsTheSave) {
    ScratchDir dir;
    auto stores = open_game_stores(dir.path, {.open_plain = false});
    // Five copies are made and the first two must go, which leaves those with g at 3, 4 and 5.
    for (int g = 1; g <= 5; ++g) {
        stores.secure->set_int("g", g);
        ASSERT_TRUE(stores.secure->flush());
        std::string why;
        ASSERT_TRUE(stores.secure->keep_good_generation(why)) << why;
    }
    auto kept = EncryptedStore::good_generations(dir.file(kSaveDbFile));
    ASSERT_EQ(kept.size(), 3u);
    StoreKey key;
    std::string error;
    // The copies are opened directly as stores, with the key of the save they were taken from.
    ASSERT_TRUE(read_store_key(dir.file(kSaveKeyFile), key, error));
    int want = 5;
    for (const std::string& copy : kept) {
        struct stat st {};
        ASSERT_EQ(::stat(copy.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        auto s = EncryptedStore::open(copy, key, error);
        ASSERT_TRUE(s) << error;
        // The list runs from newest to oldest, so the expected values are 5, 4 and 3; want is
        // lowered after each comparison.
        EXPECT_EQ(s->get_int("g"), want--);
    }
}

}  // namespace
}  // namespace tr
