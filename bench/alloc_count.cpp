/*
 * Each allocation entry point calls note() and then forwards to glibc's own __libc_ function, so
 * callers get ordinary memory and only the counter changes. Arming zeroes the count before raising
 * the flag; disarming lowers the flag before reading it.
 */
#include "bench/alloc_count.h"

#include <atomic>
#include <cstddef>

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
}

namespace {
std::atomic<bool> g_armed{false};
std::atomic<uint64_t> g_count{0};
inline void note() {
    // Threads may allocate at once, so the count is atomic; relaxed order is enough because no
    // other data depends on it.
    if (g_armed.load(std::memory_order_relaxed)) g_count.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

// glibc lets a program provide these; everything else (free, operator new) ends up here.
extern "C" {
void* malloc(size_t n) {
    note();
    return __libc_malloc(n);
}
void* calloc(size_t n, size_t s) {
    note();
    return __libc_calloc(n, s);
}
void* realloc(void* p, size_t n) {
    note();
    return __libc_realloc(p, n);
}
void* memalign(size_t a, size_t n) {
    note();
    return __libc_memalign(a, n);
}
void* aligned_alloc(size_t a, size_t n) {
    note();
    return __libc_memalign(a, n);
}
int posix_memalign(void** out, size_t a, size_t n) {
    note();
    void* p = __libc_memalign(a, n);
    // Failure is reported by the return value, and *out is left untouched.
    if (!p) return 12;  // ENOMEM
    *out = p;
    return 0;
}
}

namespace tr::bench {
void arm_allocation_count() {
    g_count = 0;
    g_armed = true;
}
uint64_t disarm_allocation_count() {
    g_armed = false;
    return g_count.load();
}
}  // namespace tr::bench
