#include "engine/prefs/store_key.h"

#include <fcntl.h>
#include <sodium.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/util/log.h"

namespace tr {
namespace {

std::string errno_text(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

std::string parent_dir(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool write_all(int fd, const unsigned char* p, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= size_t(w);
    }
    return true;
}

// Makes a new key file; false with errno-style error. exists is set when another
// process created the file first (the caller then reads that one).
bool create_key_file(const std::string& path, const StoreKey& key, bool& exists, std::string& error) {
    exists = false;
    const std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0 && errno == EEXIST) {
        // Left by a start that was killed before it moved the file into place.
        ::unlink(tmp.c_str());
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    }
    if (fd < 0) {
        error = errno_text("cannot create the save key file", tmp);
        return false;
    }
    bool ok = write_all(fd, key.bytes.data(), key.bytes.size()) && ::fsync(fd) == 0;
    if (!ok) error = errno_text("cannot write the save key file", tmp);
    ::close(fd);
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    int moved = ::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE);
    if (moved != 0 && errno == EINVAL) {
        // A file system without no-replace renames: a hard link never replaces either.
        moved = ::link(tmp.c_str(), path.c_str());
        if (moved == 0) ::unlink(tmp.c_str());
    }
    if (moved != 0) {
        bool race = errno == EEXIST;
        if (!race) error = errno_text("cannot move the save key file into place at", path);
        ::unlink(tmp.c_str());
        exists = race;
        return false;
    }
    // The rename is durable only once the folder's entry is on disk.
    int dir = ::open(parent_dir(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace

StoreKey::~StoreKey() { sodium_memzero(bytes.data(), bytes.size()); }

bool crypto_ready() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

bool read_store_key(const std::string& path, StoreKey& key, std::string& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        error = errno_text("cannot open the save key file", path);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "the save key file " + path + " is not a regular file";
        ::close(fd);
        return false;
    }
    if (st.st_size != off_t(StoreKey::kBytes)) {
        error = "the save key file " + path + " holds " + std::to_string(st.st_size) + " bytes, not " +
                std::to_string(StoreKey::kBytes) +
                "; it is left untouched because replacing it would make the save unreadable";
        ::close(fd);
        return false;
    }
    if ((st.st_mode & 077) != 0) {
        if (::fchmod(fd, 0600) == 0)
            log_warning("the save key file " + path + " was readable by other users; now owner-only");
        else
            log_warning("the save key file " + path + " is readable by other users");
    }
    size_t got = 0;
    while (got < key.bytes.size()) {
        ssize_t r = ::read(fd, key.bytes.data() + got, key.bytes.size() - got);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        got += size_t(r);
    }
    ::close(fd);
    if (got != key.bytes.size()) {
        error = "cannot read the save key file " + path;
        return false;
    }
    return true;
}

bool load_or_create_store_key(const std::string& path, StoreKey& key, bool& created, std::string& error) {
    created = false;
    if (!crypto_ready()) {
        error = "the cryptography library could not be initialised";
        return false;
    }
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 || errno != ENOENT) return read_store_key(path, key, error);

    StoreKey fresh;
    randombytes_buf(fresh.bytes.data(), fresh.bytes.size());
    bool exists = false;
    if (create_key_file(path, fresh, exists, error)) {
        key = fresh;
        created = true;
        return true;
    }
    if (exists) return read_store_key(path, key, error);
    return false;
}

}  // namespace tr
