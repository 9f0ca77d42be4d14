/* Preloaded into the game by the crash table (tests/crash/crash_table.sh): counts the
   calls that change a file of the data folder (write, pwrite, writev, fsync,
   fdatasync, ftruncate, rename) and kills the process with SIGKILL just before the
   Nth one, as a pulled plug would stop it.

     TR_KILL_DIR    the data folder: only calls on files inside it count; its debug log
                    and analytics files do not (a stop before one of their lines leaves
                    the same files as a stop before the next counted call)
     TR_KILL_AT     N: SIGKILL before the Nth counted call (unset or 0: never)
     TR_KILL_COUNT  a file that always holds how many calls have been counted
     TR_KILL_ARM    a file: counting starts once it exists (the script makes it with
                    `dump prefs` right before the moves under test); unset: from the start
     TR_KILL_TRACE  a file that gets one line per counted call: its number, the call
                    and the file's name ("12 fdatasync save.db-wal")

   Built without sanitizers; loaded before them (ASAN_OPTIONS=verify_asan_link_order=0). */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

static const char* dir;
static size_t dir_len;
static long kill_at;
static const char* arm_path;
static int armed;
static long counted;
static int count_fd = -1;
static int trace_fd = -1;

__attribute__((constructor)) static void setup(void) {
    dir = getenv("TR_KILL_DIR");
    if (dir && *dir) {
        static char real[PATH_MAX];
        if (realpath(dir, real)) dir = real;
        dir_len = strlen(dir);
        while (dir_len > 1 && dir[dir_len - 1] == '/') --dir_len;
    } else {
        dir = NULL;
    }
    const char* at = getenv("TR_KILL_AT");
    kill_at = at ? strtol(at, NULL, 10) : 0;
    arm_path = getenv("TR_KILL_ARM");
    if (arm_path && !*arm_path) arm_path = NULL;
    armed = arm_path == NULL;
    const char* count = getenv("TR_KILL_COUNT");
    if (count && *count) count_fd = (int)syscall(SYS_openat, AT_FDCWD, count, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const char* trace = getenv("TR_KILL_TRACE");
    if (trace && *trace)
        trace_fd = (int)syscall(SYS_openat, AT_FDCWD, trace, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0600);
}

static int in_dir(const char* path) {
    if (!dir || !path) return 0;
    if (strncmp(path, dir, dir_len) != 0 || path[dir_len] != '/') return 0;
    const char* name = path + dir_len + 1;
    return strcmp(name, "game.log") != 0 && strncmp(name, "analytics.jsonl", 15) != 0;
}

static int fd_in_dir(int fd, char* path) {
    if (fd <= 2 || !dir) return 0;
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, path, PATH_MAX - 1);
    if (n <= 0) return 0;
    path[n] = '\0';
    return in_dir(path);
}

static int path_in_dir(int dirfd, const char* path, char* full) {
    if (!path) return 0;
    if (path[0] != '/') {
        char base[PATH_MAX];
        if (dirfd == AT_FDCWD) {
            if (!getcwd(base, sizeof base)) return 0;
        } else {
            char link[64];
            snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
            ssize_t n = readlink(link, base, sizeof base - 1);
            if (n <= 0) return 0;
            base[n] = '\0';
        }
        if (snprintf(full, PATH_MAX, "%s/%s", base, path) >= PATH_MAX) return 0;
    } else {
        snprintf(full, PATH_MAX, "%s", path);
    }
    return in_dir(full);
}

/* One counted call: maybe the last thing the process does. */
static void count_call(const char* op, const char* path) {
    if (!armed) {
        if (syscall(SYS_faccessat, AT_FDCWD, arm_path, F_OK, 0) != 0) return;
        armed = 1;
    }
    long n = __atomic_add_fetch(&counted, 1, __ATOMIC_SEQ_CST);
    if (count_fd >= 0) {
        char text[32];
        int len = snprintf(text, sizeof text, "%ld\n", n);
        syscall(SYS_pwrite64, count_fd, text, (size_t)len, (off_t)0);
    }
    if (trace_fd >= 0) {
        char line[PATH_MAX + 64];
        const char* name = path && strlen(path) > dir_len ? path + dir_len + 1 : "?";
        int len = snprintf(line, sizeof line, "%ld %s %s\n", n, op, name);
        if (len > 0 && len < (int)sizeof line) syscall(SYS_write, trace_fd, line, (size_t)len);
    }
    if (kill_at > 0 && n == kill_at) {
        syscall(SYS_kill, getpid(), SIGKILL);
        for (;;) pause();
    }
}

#define REAL(name) \
    static __typeof__(name)* real_##name; \
    if (!real_##name) real_##name = (__typeof__(name)*)dlsym(RTLD_NEXT, #name)

ssize_t write(int fd, const void* buf, size_t n) {
    REAL(write);
    char path[PATH_MAX];
    if (fd_in_dir(fd, path)) count_call("write", path);
    return real_write(fd, buf, n);
}

ssize_t pwrite(int fd, const void* buf, size_t n, off_t at) {
    REAL(pwrite);
    char path[PATH_MAX];
    if (fd_in_dir(fd, path)) count_call("pwrite", path);
    return real_pwrite(fd, buf, n, at);
}

ssize_t pwrite64(int fd, const void* buf, size_t n, off64_t at) {
    REAL(pwrite64);
    char path[PATH_MAX];
    if (fd_in_dir(fd, path)) count_call("pwrite", path);
    return real_pwrite64(fd, buf, n, at);
}

ssize_t writev(int fd, const struct iovec* iov, int count) {
    REAL(writev);
    char path[PATH_MAX];
    if (fd_in_dir(fd, path)) count_call("writev", path);
    return real_writev(fd, iov, count);
}

int fsync(int fd) {
    REAL(fsync);
    char path[PATH_MAX];
    if (fd_in_dir(fd, path)) count_call("fsync", path);
    return real_fsync(fd);
}

int fdatasync(int fd) {
    REAL(fdatasync);
    char path[PATH_MAX];
    if (fd_in_dir(fd, path)) count_call("fdatasync", path);
    return real_fdatasync(fd);
}

int ftruncate(int fd, off_t len) {
    REAL(ftruncate);
    char path[PATH_MAX];
    if (fd_in_dir(fd, path)) count_call("ftruncate", path);
    return real_ftruncate(fd, len);
}

int ftruncate64(int fd, off64_t len) {
    REAL(ftruncate64);
    char path[PATH_MAX];
    if (fd_in_dir(fd, path)) count_call("ftruncate", path);
    return real_ftruncate64(fd, len);
}

int rename(const char* from, const char* to) {
    REAL(rename);
    char a[PATH_MAX] = "", b[PATH_MAX] = "";
    if (path_in_dir(AT_FDCWD, from, a) || path_in_dir(AT_FDCWD, to, b)) count_call("rename", in_dir(a) ? a : b);
    return real_rename(from, to);
}

int renameat(int from_dir, const char* from, int to_dir, const char* to) {
    REAL(renameat);
    char a[PATH_MAX] = "", b[PATH_MAX] = "";
    if (path_in_dir(from_dir, from, a) || path_in_dir(to_dir, to, b)) count_call("rename", in_dir(a) ? a : b);
    return real_renameat(from_dir, from, to_dir, to);
}

int renameat2(int from_dir, const char* from, int to_dir, const char* to, unsigned int flags) {
    REAL(renameat2);
    char a[PATH_MAX] = "", b[PATH_MAX] = "";
    if (path_in_dir(from_dir, from, a) || path_in_dir(to_dir, to, b)) count_call("rename", in_dir(a) ? a : b);
    return real_renameat2(from_dir, from, to_dir, to, flags);
}
