// The one opener and the one writer against whatever can stand in a file's place: a
// pipe, a link to a file elsewhere, a folder, a device, an empty or a huge file. None
// may hang, none may read or write anything outside the folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/util/private_files.h"
#include "prefs_test_util.h"

namespace tr {
namespace {

namespace fs = std::filesystem;
using test::ScratchDir;

// Reads through an ordinary stream, which follows links, so the checks on the outside file do not
// depend on the reader under test.
std::string slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// What may stand in the place of one of our files. plant returns false when this
// machine does not allow it (a device node needs the right to make one).
struct InTheWay {
    // Label for failure messages; the writer test also compares it with "folder" to leave that
    // case out.
    const char* what;
    // Creates the obstacle at path. Only the link uses outside, as its target; the other kinds
    // ignore it.
    std::function<bool(const std::string& path, const std::string& outside)> plant;
};

const InTheWay kInTheWay[] = {
    {"pipe", [](const std::string& p, const std::string&) { return ::mkfifo(p.c_str(), 0600) == 0; }},
    {"link to a file elsewhere",
     [](const std::string& p, const std::string& outside) { return ::symlink(outside.c_str(), p.c_str()) == 0; }},
    {"folder", [](const std::string& p, const std::string&) { return ::mkdir(p.c_str(), 0700) == 0; }},
    {"device", [](const std::string& p, const std::string&) {
         return ::mknod(p.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;  // the null device
     }},
};

// A plain open of a pipe for reading blocks until a writer appears, so a reader that did not guard
// against this would hang the test instead of failing it.
TEST(PrivateFiles, AnythingButARegularFileIsRefusedAtOnceAndNamed) {
    for (const InTheWay& w : kInTheWay) {
        // New folders for each kind, so that nothing planted in one round stands in the way of the
        // next.
        ScratchDir dir, elsewhere;
        const std::string outside = elsewhere.file("outside");
        std::ofstream(outside) << "not ours";
        const std::string path = dir.file("purchases.json");
        if (!w.plant(path, outside)) {
            std::cerr << "note: cannot make a " << w.what << " here; skipped\n";
            // Skipping keeps the test usable without the right to make device nodes; the other
            // kinds still run.
            continue;
        }
        // Starts as true so that the check below proves the call clears it: a refusal for the
        // wrong kind of file must not be reported as a size problem.
        bool too_large = true;
        std::string why;
        EXPECT_FALSE(read_small_file(path, 1 << 20, &too_large, &why)) << w.what;
        EXPECT_FALSE(too_large) << w.what;
        EXPECT_NE(why.find(path), std::string::npos) << w.what << ": " << why;
        EXPECT_TRUE(why.find("symbolic link") != std::string::npos || why.find("not a regular file") != std::string::npos)
            << w.what << ": " << why;
        EXPECT_EQ(slurp(outside), "not ours") << w.what;
    }
}

// Here the link is the folder in the middle of the path and the last part is a regular file, so
// checking only the last part would let this read through.
TEST(PrivateFiles, AFolderOfOursReplacedByALinkIsNotFollowedEither) {
    ScratchDir dir, elsewhere;
    std::ofstream(elsewhere.file("services.json")) << "{}";
    fs::create_symlink(elsewhere.path, dir.file("saved_games"));
    std::string why;
    EXPECT_FALSE(read_small_file(dir.file("saved_games/services.json"), 64, nullptr, &why));
    EXPECT_NE(why.find("symbolic link"), std::string::npos) << why;
}

TEST(PrivateFiles, EmptyHugeAndMissingFilesEachSayWhatTheyAre) {
    ScratchDir dir;
    std::ofstream(dir.file("empty"));
    // An empty file is a success holding an empty string, which callers can tell apart from the
    // empty optional of a failure.
    auto got = read_small_file(dir.file("empty"), 16);
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->empty());

    // 17 bytes against a limit of 16: one byte over is already refused.
    std::ofstream(dir.file("huge")) << std::string(17, 'x');
    bool too_large = false;
    std::string why;
    EXPECT_FALSE(read_small_file(dir.file("huge"), 16, &too_large, &why));
    EXPECT_TRUE(too_large);
    EXPECT_NE(why.find("larger than 16 bytes"), std::string::npos) << why;

    EXPECT_FALSE(read_small_file(dir.file("missing"), 16, nullptr, &why));
    // Compared whole, not searched for: a file that is not there gives exactly this word, so it
    // can be told from the longer messages of a refusal.
    EXPECT_EQ(why, "missing");
}

TEST(PrivateFiles, OnlyTheSettingsMayBeReadThroughALink) {
    ScratchDir dir;
    std::ofstream(dir.file("real.json")) << "{}";
    fs::create_symlink(dir.file("real.json"), dir.file("settings.json"));
    EXPECT_FALSE(read_small_file(dir.file("settings.json"), 64));
    // The same link that was refused one line earlier is read once follow_link is set, and the
    // size limit is still given.
    EXPECT_EQ(read_small_file(dir.file("settings.json"), ReadLimits{.max_bytes = 64, .follow_link = true}), "{}");
    // Even through a link, a pipe is never waited on.
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
    fs::create_symlink(dir.file("pipe"), dir.file("piped.json"));
    // Following the link changes which file is opened, not what kind is accepted: the target must
    // still be a regular file.
    EXPECT_FALSE(read_small_file(dir.file("piped.json"), ReadLimits{.max_bytes = 64, .follow_link = true}));
}

// Each obstacle is planted both at the target and at the name with ".tmp" added, so a writer that
// opened either one in place would block on the pipe or overwrite the outside file.
TEST(PrivateFiles, TheWriterReplacesWhateverIsInTheWayAndNeverWritesThroughALink) {
    for (const InTheWay& w : kInTheWay) {
        if (std::string(w.what) == "folder") continue;  // below: a folder is never replaced
        ScratchDir dir, elsewhere;
        const std::string outside = elsewhere.file("outside");
        std::ofstream(outside) << "not ours";
        const std::string path = dir.file("window.json");
        // At the target, and at the fixed temporary name older versions wrote through.
        if (!w.plant(path, outside) || !w.plant(path + ".tmp", outside)) {
            std::cerr << "note: cannot make a " << w.what << " here; skipped\n";
            continue;
        }
        std::string error;
        ASSERT_TRUE(write_file_atomically(path, "{\"width\": 1280}", error)) << w.what << ": " << error;
        EXPECT_EQ(read_small_file(path, 64), "{\"width\": 1280}") << w.what;
        struct stat st {};
        // lstat describes the entry itself. With stat, a link left in place would pass as the
        // regular file it points to.
        ASSERT_EQ(::lstat(path.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode)) << w.what;
        EXPECT_EQ(st.st_mode & 0777, 0600u) << w.what;
        EXPECT_EQ(slurp(outside), "not ours") << w.what;
        // The one remaining name shows two things: the writer's own temporary file is gone, and so
        // is the obstacle planted at the ".tmp" name.
        EXPECT_EQ(dir.names(), std::vector<std::string>{"window.json"}) << w.what << ": nothing else is left";
    }
    ScratchDir dir;
    ASSERT_EQ(::mkdir(dir.file("window.json").c_str(), 0700), 0);
    std::string error;
    // A folder in the target's place makes the write fail with a message, and the temporary file
    // made on the way must be cleaned up in that case too.
    EXPECT_FALSE(write_file_atomically(dir.file("window.json"), "x", error));
    EXPECT_NE(error.find("cannot replace"), std::string::npos) << error;
    EXPECT_EQ(dir.names(), std::vector<std::string>{"window.json"}) << "no temporary file is left";
}

TEST(PrivateFiles, TemporaryFilesOfAKilledWriteGoOnceTheyAreOld) {
    ScratchDir dir;
    const std::string path = dir.file("services.json");
    // Two calls for the same path must give different names, or two writers at once would share
    // one temporary file.
    const std::string old_tmp = unique_temp_name(path);
    const std::string new_tmp = unique_temp_name(path);
    EXPECT_NE(old_tmp, new_tmp);
    std::ofstream(old_tmp) << "half";
    std::ofstream(new_tmp) << "a write under way";
    const std::time_t hour_ago = std::time(nullptr) - 3600;
    // Access time first, then modification time. Both go back 3600 seconds, which makes this file
    // old while the other keeps the present time.
    struct timespec times[2] = {{hour_ago, 0}, {hour_ago, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, old_tmp.c_str(), times, 0), 0);
    std::string error;
    // The clean-up is a side effect of a successful write to the same path; nothing else in this
    // test removes the old file.
    ASSERT_TRUE(write_file_atomically(path, "{}", error)) << error;
    EXPECT_FALSE(fs::exists(old_tmp));
    EXPECT_TRUE(fs::exists(new_tmp)) << "a write of another process may still be under way";
}

TEST(PrivateFiles, AFolderIsMadeOwnerOnlyEveryTimeAndALinkInItsPlaceIsRefused) {
    ScratchDir root;
    const std::string dir = root.file("data");
    ASSERT_EQ(::mkdir(dir.c_str(), 0755), 0);
    // mkdir's mode is cut down by the process's umask, so chmod sets 0755 for certain. The folder
    // then really starts out open to others, and the 0700 below must come from make_private_dir.
    ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
    std::string error;
    ASSERT_TRUE(make_private_dir(dir, error)) << error;
    struct stat st {};
    ASSERT_EQ(::stat(dir.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    fs::create_symlink(dir, root.file("linked"));
    EXPECT_FALSE(make_private_dir(root.file("linked"), error));
    EXPECT_NE(error.find("symbolic link"), std::string::npos) << error;
    std::string note;
    // Compared with the canonical path because the scratch folder may itself lie under a link,
    // which resolving would also replace.
    EXPECT_EQ(follow_folder_link(root.file("linked"), &note), fs::canonical(dir).string());
    EXPECT_NE(note.find("is a link to"), std::string::npos) << note;
    // Emptied first, so that the last check shows a plain folder adds no note; its path comes back
    // unchanged.
    note.clear();
    EXPECT_EQ(follow_folder_link(dir, &note), dir);
    EXPECT_TRUE(note.empty());
}

}  // namespace
}  // namespace tr
