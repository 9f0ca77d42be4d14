/*
 * Sits between SQLite and its default VFS, forwarding calls to the real layer while failing,
 * killing or rolling back at chosen points. SQLite's writes, truncates and syncs pass through
 * on_write or on_sync, which count the operation and compare the count with the current plan
 * before the real file is touched. Definitions of rename, renameat2 and link do the same for the
 * process's renames. Plan, counters and failure state are global to the process, so one plan
 * covers all open files. The layer must be installed before a database is opened through it, and
 * set_faults restarts the counts.
 */
#include "fault_vfs.h"

#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace tr::test {
namespace {

std::mutex plan_mutex;
FaultPlan plan;
std::atomic<int> writes{0}, syncs{0}, renames{0};
// Set by the first failure under a sticky plan; writes and syncs share it, so a failed write also
// makes later syncs fail.
std::atomic<bool> failing{false};
std::atomic<int> injected_errno{0};  // the system error of the last failure made here

sqlite3_vfs* real = nullptr;
sqlite3_vfs faulty;

// What a write replaced, kept until the file is synced (for power cuts).
struct Undo {
    sqlite3_int64 offset;
    std::string old_bytes;
    // Size before the write, so that undoing a write which grew the file also shortens it again.
    sqlite3_int64 old_size;
};

struct File {
    // Must stay first: SQLite hands back a sqlite3_file pointer, which is cast to File.
    sqlite3_file base;
    sqlite3_file* inner;        // the real file follows this struct in the same block
    std::vector<Undo>* unsynced;  // writes since the last sync, oldest first
};

sqlite3_file* inner(sqlite3_file* f) { return reinterpret_cast<File*>(f)->inner; }

// Guards open_files and the undo list of each file in it.
std::mutex files_mutex;
std::set<File*> open_files;

// The power goes: each open file loses what was written since its last sync.
[[noreturn]] void power_cut() {
    {
        std::lock_guard lock(files_mutex);
        for (File* f : open_files) {
            // Newest first, because writes may overlap. If one page goes from A to B to C, the
            // list holds A then B; restoring B and then A ends at A, while the other order would
            // leave B. The calls go straight to the inner file, so they are not counted as writes.
            for (auto it = f->unsynced->rbegin(); it != f->unsynced->rend(); ++it) {
                f->inner->pMethods->xWrite(f->inner, it->old_bytes.data(), int(it->old_bytes.size()), it->offset);
                f->inner->pMethods->xTruncate(f->inner, it->old_size);
            }
        }
    }
    ::kill(::getpid(), SIGKILL);
    // Keeps this function from returning should the signal not be delivered at once.
    for (;;) ::pause();
}

// Returns a copy, so an operation judges itself by one plan even if set_faults runs meanwhile.
FaultPlan current() {
    std::lock_guard lock(plan_mutex);
    return plan;
}

// Counts from 1 and decides before anything is written: with fail_write_at = 3, two writes go
// through and the third fails. Without sticky the fourth goes through again. A kill or power cut
// planned for the same number comes before the failure.
int on_write() {
    const int n = ++writes;
    FaultPlan p = current();
    if (p.kill_at_write && n == p.kill_at_write) ::kill(::getpid(), SIGKILL);
    if (p.power_cut_at_write && n == p.power_cut_at_write) power_cut();
    if (failing.load() || (p.fail_write_at && n == p.fail_write_at)) {
        if (p.sticky) failing = true;
        if (p.sys_errno) errno = p.sys_errno, injected_errno = p.sys_errno;
        return p.error ? p.error : SQLITE_IOERR_WRITE;
    }
    return SQLITE_OK;
}

int on_sync() {
    const int n = ++syncs;
    FaultPlan p = current();
    if (failing.load() || (p.fail_sync_at && n == p.fail_sync_at)) {
        if (p.sticky) failing = true;
        if (p.sys_errno) errno = p.sys_errno, injected_errno = p.sys_errno;
        return p.error ? p.error : SQLITE_IOERR_FSYNC;
    }
    return SQLITE_OK;
}

int x_close(sqlite3_file* f) {
    File* file = reinterpret_cast<File*>(f);
    {
        std::lock_guard lock(files_mutex);
        // The file leaves the set before its list is freed and its inner file closed, so power_cut
        // cannot walk a dead entry.
        open_files.erase(file);
    }
    delete file->unsynced;
    file->unsynced = nullptr;
    sqlite3_file* in = inner(f);
    int rc = in->pMethods ? in->pMethods->xClose(in) : SQLITE_OK;
    return rc;
}

// Keeps what a write is about to replace, while power cuts are planned.
void remember(sqlite3_file* f, int n, sqlite3_int64 offset) {
    if (!current().power_cut_at_write) return;
    File* file = reinterpret_cast<File*>(f);
    Undo u{offset, std::string(size_t(n), '\0'), 0};
    inner(f)->pMethods->xFileSize(inner(f), &u.old_size);
    inner(f)->pMethods->xRead(inner(f), u.old_bytes.data(), n, offset);  // past the end reads zeros
    std::lock_guard lock(files_mutex);
    file->unsynced->push_back(std::move(u));
}
int x_read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return inner(f)->pMethods->xRead(inner(f), b, n, o); }
int x_write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    if (int rc = on_write(); rc != SQLITE_OK) return rc;
    remember(f, n, o);
    return inner(f)->pMethods->xWrite(inner(f), b, n, o);
}
int x_truncate(sqlite3_file* f, sqlite3_int64 size) {
    // Truncates share the write counter. The default write error becomes the truncate one; other
    // chosen codes, such as SQLITE_FULL, pass unchanged.
    if (int rc = on_write(); rc != SQLITE_OK) return rc == SQLITE_IOERR_WRITE ? SQLITE_IOERR_TRUNCATE : rc;
    return inner(f)->pMethods->xTruncate(inner(f), size);
}
int x_sync(sqlite3_file* f, int flags) {
    if (int rc = on_sync(); rc != SQLITE_OK) return rc;
    int rc = inner(f)->pMethods->xSync(inner(f), flags);
    // Only a successful sync makes the writes permanent; after a failed one they can still be
    // undone.
    if (rc == SQLITE_OK) {
        std::lock_guard lock(files_mutex);
        reinterpret_cast<File*>(f)->unsynced->clear();
    }
    return rc;
}
int x_size(sqlite3_file* f, sqlite3_int64* s) { return inner(f)->pMethods->xFileSize(inner(f), s); }
int x_lock(sqlite3_file* f, int l) { return inner(f)->pMethods->xLock(inner(f), l); }
int x_unlock(sqlite3_file* f, int l) { return inner(f)->pMethods->xUnlock(inner(f), l); }
int x_check(sqlite3_file* f, int* r) { return inner(f)->pMethods->xCheckReservedLock(inner(f), r); }
int x_control(sqlite3_file* f, int op, void* a) { return inner(f)->pMethods->xFileControl(inner(f), op, a); }
int x_sector(sqlite3_file* f) { return inner(f)->pMethods->xSectorSize(inner(f)); }
int x_caps(sqlite3_file* f) { return inner(f)->pMethods->xDeviceCharacteristics(inner(f)); }
int x_shm_map(sqlite3_file* f, int pg, int sz, int ext, void volatile** p) {
    return inner(f)->pMethods->xShmMap(inner(f), pg, sz, ext, p);
}
int x_shm_lock(sqlite3_file* f, int o, int n, int fl) { return inner(f)->pMethods->xShmLock(inner(f), o, n, fl); }
void x_shm_barrier(sqlite3_file* f) { inner(f)->pMethods->xShmBarrier(inner(f)); }
int x_shm_unmap(sqlite3_file* f, int del) { return inner(f)->pMethods->xShmUnmap(inner(f), del); }
int x_fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return inner(f)->pMethods->xFetch(inner(f), o, n, p); }
int x_unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return inner(f)->pMethods->xUnfetch(inner(f), o, p); }

// Entries follow the member order of sqlite3_io_methods. Changes made through mapped memory bypass
// x_write, so they are neither counted nor undone.
const sqlite3_io_methods methods = {3,         x_close,      x_read,      x_write,       x_truncate, x_sync,
                                    x_size,    x_lock,       x_unlock,    x_check,       x_control,  x_sector,
                                    x_caps,    x_shm_map,    x_shm_lock,  x_shm_barrier, x_shm_unmap, x_fetch,
                                    x_unfetch};

int x_open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out_flags) {
    File* file = reinterpret_cast<File*>(f);
    file->inner = reinterpret_cast<sqlite3_file*>(file + 1);
    // Leaves the inner pMethods null if the real open fails before setting it.
    std::memset(file->inner, 0, size_t(real->szOsFile));
    // Only the main database is affected; journals and WAL files keep their flags. CREATE goes
    // too, as SQLite allows it only with READWRITE.
    if (current().open_read_only && (flags & SQLITE_OPEN_READWRITE) && (flags & SQLITE_OPEN_MAIN_DB)) {
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    int rc = real->xOpen(real, name, file->inner, flags, out_flags);
    // SQLite calls xClose whenever pMethods is set, even after a failed open, so this mirrors the
    // inner file's state.
    f->pMethods = file->inner->pMethods ? &methods : nullptr;
    file->unsynced = nullptr;
    if (f->pMethods) {
        file->unsynced = new std::vector<Undo>();
        std::lock_guard lock(files_mutex);
        open_files.insert(file);
    }
    return rc;
}

// The forwarders pass `real`, not their own argument, since the real layer may read private data
// from its own struct.
int x_delete(sqlite3_vfs*, const char* n, int sync) { return real->xDelete(real, n, sync); }
int x_access(sqlite3_vfs*, const char* n, int fl, int* r) { return real->xAccess(real, n, fl, r); }
int x_full(sqlite3_vfs*, const char* n, int sz, char* out) { return real->xFullPathname(real, n, sz, out); }
void* x_dlopen(sqlite3_vfs*, const char* n) { return real->xDlOpen(real, n); }
void x_dlerror(sqlite3_vfs*, int n, char* m) { real->xDlError(real, n, m); }
void (*x_dlsym(sqlite3_vfs*, void* h, const char* s))(void) { return real->xDlSym(real, h, s); }
void x_dlclose(sqlite3_vfs*, void* h) { real->xDlClose(real, h); }
int x_random(sqlite3_vfs*, int n, char* out) { return real->xRandomness(real, n, out); }
int x_sleep(sqlite3_vfs*, int us) { return real->xSleep(real, us); }
int x_time(sqlite3_vfs*, double* t) { return real->xCurrentTime(real, t); }
// A real file layer reports the error of its failed call; SQLite may have made other
// calls since, so the one injected here is kept rather than read back from errno.
int x_error(sqlite3_vfs*, int n, char* m) {
    if (int e = injected_errno.load()) return e;
    return real->xGetLastError(real, n, m);
}
int x_time64(sqlite3_vfs*, sqlite3_int64* t) { return real->xCurrentTimeInt64(real, t); }

// One counter serves all three calls: after a rename, fail_rename_at = 2 hits a following link.
// Sticky failures do not apply here.
bool rename_fails() {
    const int n = ++renames;
    const int at = current().fail_rename_at;
    return at && n == at;
}

template <class F>
F real_fn(const char* name) {
    // RTLD_NEXT skips the definitions below, which would otherwise call themselves.
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

void install_fault_vfs() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Must come before registering: afterwards the default is `faulty`, which would forward to
        // itself.
        real = sqlite3_vfs_find(nullptr);
        faulty = sqlite3_vfs{};
        faulty.iVersion = 2;
        // SQLite allocates this much per file, room for File and the real layer's struct behind
        // it.
        faulty.szOsFile = int(sizeof(File)) + real->szOsFile;
        faulty.mxPathname = real->mxPathname;
        faulty.zName = "tr-faulty";
        faulty.xOpen = x_open;
        faulty.xDelete = x_delete;
        faulty.xAccess = x_access;
        faulty.xFullPathname = x_full;
        faulty.xDlOpen = x_dlopen;
        faulty.xDlError = x_dlerror;
        faulty.xDlSym = x_dlsym;
        faulty.xDlClose = x_dlclose;
        faulty.xRandomness = x_random;
        faulty.xSleep = x_sleep;
        faulty.xCurrentTime = x_time;
        faulty.xGetLastError = x_error;
        faulty.xCurrentTimeInt64 = x_time64;
        sqlite3_vfs_register(&faulty, 1);
    });
}

void set_faults(const FaultPlan& p) {
    std::lock_guard lock(plan_mutex);
    plan = p;
    writes = 0;
    syncs = 0;
    renames = 0;
    failing = false;
    injected_errno = 0;
}

// The default plan also ends a sticky failure and zeroes the counters, so read those first.
void clear_faults() { set_faults({}); }
int writes_seen() { return writes.load(); }
int syncs_seen() { return syncs.load(); }
int renames_seen() { return renames.load(); }

}  // namespace tr::test

// The C library's renames and links, counted and failed on cue (see FaultPlan).
extern "C" {
int rename(const char* from, const char* to) {
    static auto real = tr::test::real_fn<int (*)(const char*, const char*)>("rename");
    // Fails without calling the real function, so both names stay as they were.
    if (tr::test::rename_fails()) return errno = EIO, -1;
    return real(from, to);
}
int renameat2(int fd1, const char* from, int fd2, const char* to, unsigned flags) {
    static auto real = tr::test::real_fn<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    if (tr::test::rename_fails()) return errno = EIO, -1;
    return real(fd1, from, fd2, to, flags);
}
int link(const char* from, const char* to) {
    static auto real = tr::test::real_fn<int (*)(const char*, const char*)>("link");
    if (tr::test::rename_fails()) return errno = EIO, -1;
    return real(from, to);
}
}
