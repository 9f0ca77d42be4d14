#pragma once
// How the game touches the files of its data folder, in one place:
//   - the folder is made here only, mode 0700, and always named by an absolute path;
//   - our files are created 0600 and opened without following a symlink, with
//     O_NONBLOCK so that a FIFO or a device in the file's place is refused at once
//     instead of hanging the start;
//   - the folder is held by one game at a time through an advisory lock on
//     save.lock, taken before any other file is opened;
//   - a failure is described by its real cause (read-only, full disk, I/O error,
//     damaged, in use), never as "may be damaged" when the file is intact.
#include <string>

#include "engine/prefs/pref_store.h"
#include "engine/util/private_files.h"

namespace tr {

inline constexpr const char* kLockFile = "save.lock";

const char* trouble_name(SaveTrouble t);  // "read-only", "full", "io-error", "damaged", ...
// What the player should read about the trouble, e.g. "the disk is full".
const char* trouble_text(SaveTrouble t);
SaveTrouble trouble_from_errno(int err);
// The SQLite code of a failure, sharpened by the system's own error where SQLite
// lumps several together (a full disk met while growing the shared index is an
// "I/O error" to SQLite, but the player must read that the disk is full).
SaveTrouble trouble_from_sqlite(int extended_code, int system_errno = 0);
// The cause of a failed open_private_file (a link or a special file is Other).
SaveTrouble trouble_from_open(int err);

// True when path does not exist or is a regular file; false (with a message) for a
// FIFO, device, folder or symlink in the place of one of our files.
bool regular_or_absent(const std::string& path, std::string& error);

// The advisory single-game lock of a data folder. Held while the object lives; the
// kernel drops it when the process ends, however it ends, so a crash never leaves
// the folder locked.
class DataFolderLock {
public:
    enum class Result { Held, Busy, Error };
    DataFolderLock() = default;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    DataFolderLock(DataFolderLock&& o) noexcept;
    DataFolderLock& operator=(DataFolderLock&& o) noexcept;
    ~DataFolderLock();

    // Never waits: Busy when another process (or another lock of this one) holds it.
    Result acquire(const std::string& data_dir, std::string& error);
    bool held() const { return fd_ >= 0; }
    void release();
    SaveTrouble trouble() const { return trouble_; }  // the cause of an Error

private:
    int fd_ = -1;
    SaveTrouble trouble_ = SaveTrouble::None;
};

// The text told when the folder is held by another game.
std::string save_in_use_message(const std::string& data_dir);

// The UTC time as the names of files set aside carry it: "20270104T062602Z".
std::string utc_stamp();

// Moves a damaged file aside as "<path>.broken-<UTC time>" (with a counter when that
// name is taken) without replacing anything. Returns the new name, or empty with error.
std::string set_file_aside(const std::string& path, std::string& error);

}  // namespace tr
