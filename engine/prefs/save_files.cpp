/*
 * Guards the save's folder and puts its failures into words. The trouble_from_* functions reduce
 * errno and SQLite codes to one SaveTrouble, which trouble_name and trouble_text turn into fixed
 * strings. DataFolderLock owns one descriptor of the lock file and uses the same mapping when
 * opening or locking that file fails. Apart from the lock, regular_or_absent checks what stands at
 * a path, and set_file_aside renames a file under a name stamped by utc_stamp.
 */
#include "engine/prefs/save_files.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <utility>

namespace tr {

const char* trouble_name(SaveTrouble t) {
    switch (t) {
        case SaveTrouble::None: return "none";
        case SaveTrouble::ReadOnly: return "read-only";
        case SaveTrouble::Full: return "full";
        case SaveTrouble::IoError: return "io-error";
        case SaveTrouble::Damaged: return "damaged";
        case SaveTrouble::InUse: return "in-use";
        case SaveTrouble::NoAccess: return "no-access";
        case SaveTrouble::Other: return "other";
    }
    // The switch has no default, so a compiler can warn about a SaveTrouble value added without a
    // name; this line answers for a number outside the enumerators.
    return "other";
}

const char* trouble_text(SaveTrouble t) {
    switch (t) {
        case SaveTrouble::None: return "no trouble";
        case SaveTrouble::ReadOnly: return "the save cannot be written: its file or disk is read-only";
        case SaveTrouble::Full: return "the disk is full";
        case SaveTrouble::IoError: return "the disk reported an input/output error";
        case SaveTrouble::Damaged: return "the file is damaged";
        case SaveTrouble::InUse: return "the save is in use by another running game";
        case SaveTrouble::NoAccess: return "permission denied";
        case SaveTrouble::Other: return "an unexpected error";
    }
    return "an unexpected error";
}

// An errno without a case of its own becomes Other, 0 included; None is never returned here.
SaveTrouble trouble_from_errno(int err) {
    switch (err) {
        case EROFS: return SaveTrouble::ReadOnly;
        case ENOSPC:
        case EDQUOT: return SaveTrouble::Full;
        case EIO: return SaveTrouble::IoError;
        case EACCES:
        case EPERM: return SaveTrouble::NoAccess;
        case EWOULDBLOCK: return SaveTrouble::InUse;
        default: return SaveTrouble::Other;
    }
}

// O_NOFOLLOW reports a link as ELOOP. acquire() depends on Other here: for that value it leaves
// the opener's message as it is.
SaveTrouble trouble_from_open(int err) { return err == ELOOP || err == EINVAL ? SaveTrouble::Other : trouble_from_errno(err); }

SaveTrouble trouble_from_sqlite(int code, int system_errno) {
    // The low byte of an extended code is its primary code: SQLITE_IOERR_WRITE is 778, and 778 &
    // 0xff is 10, SQLITE_IOERR.
    const int primary = code & 0xff;
    // These two codes say only which operation failed, so a telling errno wins: 778 with ENOSPC
    // gives Full, while 778 with errno 0 goes on to IoError. SQLITE_CANTOPEN without such an errno
    // ends as Other.
    if (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) {
        switch (system_errno) {
            case ENOSPC:
            case EDQUOT:
            case EROFS:
            case EACCES:
            case EPERM: return trouble_from_errno(system_errno);
            default: break;
        }
    }
    switch (primary) {
        case SQLITE_OK:
        case SQLITE_DONE:
        case SQLITE_ROW: return SaveTrouble::None;
        case SQLITE_READONLY: return SaveTrouble::ReadOnly;
        case SQLITE_FULL: return SaveTrouble::Full;
        case SQLITE_IOERR: return SaveTrouble::IoError;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT: return SaveTrouble::Damaged;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return SaveTrouble::InUse;
        case SQLITE_PERM:
        case SQLITE_AUTH: return SaveTrouble::NoAccess;
        default: return SaveTrouble::Other;
    }
}

bool regular_or_absent(const std::string& path, std::string& error) {
    struct stat st {};
    // lstat looks at the link itself, so a symlink is refused even when it points to a regular
    // file or to nothing.
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
    if (S_ISREG(st.st_mode)) return true;
    error = path + (S_ISLNK(st.st_mode) ? " is a symbolic link, which the game does not follow"
                                         : " is not a regular file (a pipe, device or folder is in its place)");
    return false;
}

// The source is left with -1, so its destructor cannot close the descriptor and drop the lock that
// moved here.
DataFolderLock::DataFolderLock(DataFolderLock&& o) noexcept : fd_(std::exchange(o.fd_, -1)), trouble_(o.trouble_) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& o) noexcept {
    // On self-assignment release() would close the very descriptor that is to be kept.
    if (this != &o) {
        release();
        fd_ = std::exchange(o.fd_, -1);
        trouble_ = o.trouble_;
    }
    return *this;
}

DataFolderLock::~DataFolderLock() { release(); }

void DataFolderLock::release() {
    if (fd_ >= 0) ::close(fd_);  // closing the file drops the lock
    // With -1 a second release() does nothing; the old number could by then belong to another open
    // file.
    fd_ = -1;
}

DataFolderLock::Result DataFolderLock::acquire(const std::string& data_dir, std::string& error) {
    // A lock this object already holds goes first, because a second open of the same file would
    // conflict with it and report Busy. After Busy or Error the object therefore holds nothing.
    release();
    const std::string path = absolute_path(data_dir) + "/" + kLockFile;
    int open_err = 0;
    int fd = open_private_file(path, O_RDWR | O_CREAT, error, &open_err);
    if (fd < 0) {
        const SaveTrouble why = trouble_from_open(open_err);
        trouble_ = why;
        if (why != SaveTrouble::Other) error = std::string(trouble_text(why)) + " (" + error + ")";
        return Result::Error;
    }
    // A lock of the open file (flock): two opens in one process exclude each other as
    // two processes do, and the lock goes with the last descriptor of this open. It is
    // also what an emulated arm64 build (qemu) passes straight to the system.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // close() may change errno, so the cause is saved before it.
        int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK || err == EAGAIN || err == EACCES) {
            error = save_in_use_message(data_dir);
            return Result::Busy;
        }
        error = "cannot lock " + path + ": " + std::strerror(err);
        trouble_ = trouble_from_errno(err);
        return Result::Error;
    }
    fd_ = fd;
    return Result::Held;
}

std::string save_in_use_message(const std::string& data_dir) {
    return "the save in " + absolute_path(data_dir) +
           " is in use by another running game; close that game first (nothing was changed)";
}

std::string utc_stamp() {
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &tm);
    return stamp;
}

// All tries share one stamp: first path.broken-STAMP, then the same name with -1 up to -99. Only a
// taken name leads to the next try; any other failure ends the search.
std::string set_file_aside(const std::string& path, std::string& error) {
    const std::string stamp = utc_stamp();
    for (int n = 0; n < 100; ++n) {
        std::string aside = path + ".broken-" + stamp + (n ? "-" + std::to_string(n) : "");
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
            sync_parent_dir(path);
            return aside;
        }
        if (errno == EEXIST) continue;
        if (errno == EINVAL) {  // no no-replace renames here: a link never replaces either
            // The old name is removed only after the new one exists, so the file can be reached by
            // a name at every moment.
            if (::link(path.c_str(), aside.c_str()) == 0) {
                ::unlink(path.c_str());
                sync_parent_dir(path);
                return aside;
            }
            if (errno == EEXIST) continue;
        }
        error = "cannot move " + path + " aside: " + std::strerror(errno);
        return {};
    }
    error = "cannot move " + path + " aside: too many damaged copies already";
    return {};
}

}  // namespace tr
