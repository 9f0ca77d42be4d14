/*
 * Opens, reads, copies and replaces files without going through links, pipes or devices put in
 * their place. Reads and copies go through open_private_file, which checks the file after opening
 * it; whole-file writes go to a fresh name in the same folder that is then renamed over the
 * target. The functions share no state but the file system. Failures come back as a return value
 * and, where the function takes one, a message string. A write keeps a fixed order: sync the data,
 * close, rename, sync the folder.
 */
#include "engine/util/private_files.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/util/log.h"

namespace tr {
namespace {

// err is passed in because cleaning up may change errno: callers either save it first or build
// this text before they close and unlink.
std::string errno_text(const std::string& what, const std::string& path, int err) {
    return what + " " + path + ": " + std::strerror(err);
}

// write may take fewer bytes than asked, so the loop resumes at done: if 4,096 of 10,000 bytes go
// out first, the next call offers 5,904. Empty input succeeds at once. After false, errno holds
// the cause and part of the bytes may already be in the file.
bool write_all(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A zero return sets no errno, and the callers build their message from it.
            if (n == 0) errno = EIO;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

// Works on the text alone: "a/b.txt" gives "a", "/b.txt" gives "/" and "b.txt" gives ".", so the
// result can be handed to lstat or open as it is.
std::string parent_of(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

// Links are not resolved and the target need not exist: with /srv/g as the working folder,
// "x/../y/" becomes "/srv/g/y". An empty path stays empty.
std::string absolute_path(const std::string& path) {
    if (path.empty()) return path;
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(path, ec);
    if (ec) p = std::filesystem::path(path);
    // lexically_normal keeps a trailing slash, and lstat on "link/" would look at the folder
    // behind the link. make_private_dir relies on the slash being gone; the root "/" is kept.
    std::string out = p.lexically_normal().string();
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

// The caller owns the returned descriptor and closes it. On failure errno is set again as the last
// step, since building the message or closing the file may have changed it.
int open_private_file(const std::string& path, int flags, std::string& error, int* err_out, bool follow_link) {
    // O_NOFOLLOW guards the file's own name; a folder of the game's (saved_games/,
    // inbox/done/) replaced by a link would lead there as well.
    struct stat parent {};
    // lstat looks at the folder's own name, so a link shows as a link. If lstat fails, the open
    // below goes ahead and reports the cause.
    if (!follow_link && ::lstat(parent_of(path).c_str(), &parent) == 0 && S_ISLNK(parent.st_mode)) {
        if (err_out) *err_out = ELOOP;
        error = "the folder " + parent_of(path) + " of " + path + " is a symbolic link, which the game does not follow";
        errno = ELOOP;
        return -1;
    }
    // O_NONBLOCK lets a read-only open of a pipe without a writer return at once, so the type
    // check below gets its turn. The mode 0600 matters only when flags hold O_CREAT and the file
    // is new.
    int fd = ::open(path.c_str(), flags | (follow_link ? 0 : O_NOFOLLOW) | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        int err = errno;
        if (err_out) *err_out = err;
        error = err == ELOOP ? path + " is a symbolic link, which the game does not follow"
                             : "cannot open " + path + ": " + std::strerror(err);
        errno = err;
        return -1;
    }
    struct stat st {};
    // A folder opens without error under O_RDONLY, so it is caught here; asked for writing, open
    // itself has already failed.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = path + " is not a regular file (a pipe, device or folder is in its place)";
        if (err_out) *err_out = EINVAL;
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    // Regular files never block; reads and writes go on as usual.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

std::optional<std::string> read_small_file(const std::string& path, size_t max_bytes, bool* too_large,
                                           std::string* why) {
    return read_small_file(path, ReadLimits{.max_bytes = max_bytes}, too_large, why);
}

// Exactly max_bytes is still accepted, and an empty file gives an empty string rather than
// nullopt. On success why is left as it was, while too_large is reset at the start.
std::optional<std::string> read_small_file(const std::string& path, const ReadLimits& limits, bool* too_large,
                                           std::string* why) {
    if (too_large) *too_large = false;
    std::string error;
    auto refuse = [&](std::string text) -> std::optional<std::string> {
        if (why) *why = std::move(text);
        return std::nullopt;
    };
    int err = 0;
    int fd = open_private_file(path, O_RDONLY, error, &err, limits.follow_link);
    if (fd < 0) {
        // A fixed word instead of a message with the path, so a caller such as
        // Settings::merge_file can compare for it and treat an absent file as normal.
        if (err == ENOENT) {
            if (why) *why = "missing";
            return std::nullopt;
        }
        return refuse(error);
    }
    struct stat st {};
    ::fstat(fd, &st);
    std::string out;
    // With a limit of 1,000, a file of 1,001 bytes skips the reading and goes straight to the
    // refusal below.
    if (size_t(st.st_size) <= limits.max_bytes) {
        out.reserve(size_t(st.st_size));
        char buf[8192];
        for (;;) {
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                int e = errno;
                ::close(fd);
                return refuse(errno_text("cannot read", path, e));
            }
            if (n == 0) break;
            out.append(buf, size_t(n));
            // The size from fstat may be out of date by now; this check keeps the text to at most
            // one 8,192-byte piece over the limit.
            if (out.size() > limits.max_bytes) break;  // grew while we read
        }
    }
    ::close(fd);
    if (size_t(st.st_size) > limits.max_bytes || out.size() > limits.max_bytes) {
        if (too_large) *too_large = true;
        return refuse(path + " is larger than " + std::to_string(limits.max_bytes) + " bytes");
    }
    return out;
}

// For "save.json" in process 41 the name is "save.json.tmp.41." and 16 hex digits. It stays in the
// target's folder because rename cannot cross file systems, and its ".tmp." must match the prefix
// remove_stale_temp_files looks for.
std::string unique_temp_name(const std::string& path) {
    unsigned char r[8] = {};
    if (::getrandom(r, sizeof r, 0) != ssize_t(sizeof r)) {
        // Never short for 8 bytes once the system is up; the pid and clock still differ.
        const uint64_t t = uint64_t(std::time(nullptr)) ^ uint64_t(::clock());
        std::memcpy(r, &t, sizeof r);
    }
    static const char digits[] = "0123456789abcdef";
    std::string out = path + ".tmp." + std::to_string(::getpid()) + ".";
    for (unsigned char c : r) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

void remove_stale_temp_files(const std::string& path, long min_age_seconds) {
    struct stat st {};
    const std::string old_name = path + ".tmp";
    // Removing a name touches nothing it stands for (a link's target, a device).
    if (::lstat(old_name.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) ::unlink(old_name.c_str());
    std::error_code ec;
    const std::filesystem::path p(path);
    const std::string prefix = p.filename().string() + ".tmp.";
    // The error_code forms end the loop when the folder cannot be listed, where the plain ones
    // would throw.
    for (auto it = std::filesystem::directory_iterator(p.parent_path(), ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // A name shorter than the prefix fails this comparison too, so the target file itself is
        // never matched.
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        // The age spares a write under way in another process: with 600 seconds, a file last
        // changed at 1,000 is removed from 1,600 on.
        if (::lstat(it->path().c_str(), &st) == 0 && !S_ISDIR(st.st_mode) &&
            st.st_mtime + min_age_seconds <= std::time(nullptr))
            ::unlink(it->path().c_str());
    }
}

bool write_file_atomically(const std::string& path, std::string_view bytes, std::string& error) {
    remove_stale_temp_files(path);
    const std::string tmp = unique_temp_name(path);
    // O_EXCL with O_NOFOLLOW: a file or link already at this name is never used.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = errno_text("cannot create", tmp, errno);
        return false;
    }
    // The sync has to come before the rename, or a crash could leave the new name pointing at data
    // that never reached the disk.
    if (!write_all(fd, bytes) || ::fsync(fd) != 0) {
        error = errno_text("cannot write", tmp, errno);
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    // Some file systems report a delayed write error only at close, so the rename waits for its
    // result.
    if (::close(fd) != 0) {
        error = errno_text("cannot write", tmp, errno);
        ::unlink(tmp.c_str());
        return false;
    }
    // A link at path is replaced, never written through.
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        error = errno_text("cannot replace", path, errno);
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename is a change to the folder, which the file's own fsync does not cover.
    sync_parent_dir(path);
    return true;
}

// The source is opened first, so a refused source leaves no new file at to. An existing file at to
// is an error and is not overwritten.
bool copy_regular_file(const std::string& from, const std::string& to, std::string& error) {
    int in = open_private_file(from, O_RDONLY, error);
    if (in < 0) return false;
    int out = open_private_file(to, O_WRONLY | O_CREAT | O_EXCL, error);
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool ok = true;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        // Zero is the end of the file and counts as success; a negative count leaves its errno for
        // the message below.
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        if (!(ok = write_all(out, std::string_view(buf, size_t(n))))) break;
    }
    // fsync is skipped after a failed read or write, which keeps the errno of the first failure.
    ok = ok && ::fsync(out) == 0;
    if (!ok) error = errno_text("cannot copy " + from + " to", to, errno);
    ::close(in);
    ::close(out);
    return ok;
}

bool make_private_dir(const std::string& dir_in, std::string& error) {
    const std::string dir = absolute_path(dir_in);
    std::filesystem::path p(dir);
    std::error_code ec;
    // Parents get the default permissions. An error here is not reported by itself, as mkdir then
    // fails with a cause of its own.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    // EEXIST is returned for whatever holds the name, a file or a link included, so the lstat
    // checks below decide whether it is usable.
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        error = "cannot create the folder " + dir + ": " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::lstat(dir.c_str(), &st) != 0) {
        error = "cannot use the folder " + dir + ": " + std::strerror(errno);
        return false;
    }
    if (S_ISLNK(st.st_mode)) {
        error = dir + " is a symbolic link, which the game does not follow";
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        error = dir + " is not a folder";
        return false;
    }
    // A folder made by an older version (or by hand) is made owner-only too; one of
    // another user is left as it is (and cannot be changed anyway).
    if ((st.st_mode & 077) != 0 && st.st_uid == ::geteuid()) {
        if (::chmod(dir.c_str(), 0700) == 0)
            log_info("the folder " + dir + " was readable by other users; it is owner-only now");
    }
    return true;
}

// make_private_dir refuses a link, so a linked folder has to be resolved here before it is passed
// there. note is written only when a link was resolved.
std::string follow_folder_link(const std::string& dir, std::string* note) {
    struct stat st {};
    if (::lstat(dir.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return dir;
    char real[PATH_MAX];
    if (!::realpath(dir.c_str(), real)) return dir;  // a dangling link: refused by whoever uses it
    if (note) *note = "the data folder " + dir + " is a link to " + real + "; the game keeps its files there";
    return real;
}

// Best effort: a folder that cannot be opened is skipped and nothing is reported.
void sync_parent_dir(const std::string& path) {
    int fd = ::open(parent_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace tr
