/*
 * Keeps the master key in a file and brings it into memory. load_or_create_store_key decides
 * between the two paths: whatever already stands at the path goes to read_store_key, and only a
 * missing file leads to a random key and create_key_file. If another start puts its key there
 * first, that key is read instead. The caller's key is to be used only when these functions return
 * true.
 */
#include "engine/prefs/store_key.h"

#include <fcntl.h>
#include <sodium.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/prefs/save_files.h"

#include "engine/util/log.h"

namespace tr {
namespace {

// Reads errno itself, so call it before anything else can change errno.
std::string errno_text(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

// write may take only part of the bytes: if 20 of 32 go out, p moves on by 20 and 12 remain. On
// failure errno is left for the caller's message.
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

// Makes a new key file. It is written under a temporary name of its own, synced, and
// then hard-linked into place: a link never replaces an existing file, so when two
// starts race exactly one key lands and the other start reads that one (exists).
bool create_key_file(const std::string& path, const StoreKey& key, bool& exists, std::string& error) {
    exists = false;
    remove_stale_temp_files(path);  // of starts killed before they linked theirs into place
    const std::string tmp = unique_temp_name(path);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        error = errno_text("cannot create the save key file", tmp);
        return false;
    }
    // The sync comes before the link, so the final name cannot appear after a crash with fewer
    // bytes than a key, which read_store_key would refuse for good.
    bool ok = write_all(fd, key.bytes.data(), key.bytes.size()) && ::fsync(fd) == 0;
    if (!ok) error = errno_text("cannot write the save key file", tmp);
    ::close(fd);
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    int linked = ::link(tmp.c_str(), path.c_str());
    // The unlink below may change errno, so the result of link is saved here and put back for
    // errno_text.
    int err = errno;
    ::unlink(tmp.c_str());
    if (linked != 0) {
        // A file already in place is reported through exists without a message, because the caller
        // then reads that key.
        exists = err == EEXIST;
        errno = err;
        if (!exists) error = errno_text("cannot move the save key file into place at", path);
        return false;
    }
    // The new entry is durable only once the folder is on disk.
    sync_parent_dir(path);
    return true;
}

}  // namespace

// sodium_memzero is not optimised away as a plain memset could be. Each copy of a key wipes its
// own bytes.
StoreKey::~StoreKey() { sodium_memzero(bytes.data(), bytes.size()); }

bool crypto_ready() {
    // sodium_init gives 1 when the library was already initialised, so only a negative result is a
    // failure. The first answer is kept, a failure too.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

bool read_store_key(const std::string& path, StoreKey& key, std::string& error) {
    std::string why;
    int fd = open_private_file(path, O_RDONLY, why);
    if (fd < 0) {
        error = "cannot use the save key file: " + why;
        return false;
    }
    struct stat st {};
    ::fstat(fd, &st);
    if (st.st_uid != ::geteuid()) {
        error = "the save key file " + path + " belongs to another user; it is not used";
        ::close(fd);
        return false;
    }
    // Only the exact length passes: 31 or 33 bytes are refused before key is touched.
    if (st.st_size != off_t(StoreKey::kBytes)) {
        error = "the save key file " + path + " holds " + std::to_string(st.st_size) + " bytes, not " +
                std::to_string(StoreKey::kBytes) +
                "; it is left untouched because replacing it would make the save unreadable";
        ::close(fd);
        return false;
    }
    // 077 covers all rights of group and others: 0644 & 077 is 044, so the mode is narrowed, while
    // 0600 gives 0. If that fails, the key is still used after a warning.
    if ((st.st_mode & 077) != 0) {
        if (::fchmod(fd, 0600) == 0)
            log_warning("the save key file " + path + " was readable by other users; now owner-only");
        else
            log_warning("the save key file " + path + " is readable by other users");
    }
    size_t got = 0;
    // A read may return fewer bytes than asked, so it goes on until the key is full; an early end
    // or an error leaves got short and fails below.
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
    // Only ENOENT allows a new key. Any other lstat error, or a dangling link, goes to the reader
    // and its error message, so a key that is merely out of reach is not taken for a missing one.
    if (::lstat(path.c_str(), &st) == 0 || errno != ENOENT) return read_store_key(path, key, error);

    StoreKey fresh;
    randombytes_buf(fresh.bytes.data(), fresh.bytes.size());
    bool exists = false;
    if (create_key_file(path, fresh, exists, error)) {
        // key is assigned only after the file is in place, so no data can be encrypted with a key
        // that was not stored.
        key = fresh;
        created = true;
        return true;
    }
    if (exists) return read_store_key(path, key, error);
    return false;
}

}  // namespace tr
