#pragma once
// Counts the process's heap allocations (malloc, calloc, realloc and aligned forms,
// so C libraries' too) while a counter is armed; the benchmark binary replaces the C
// library's allocation entry points with counting ones (alloc_count.cpp).
#include <cstdint>

namespace tr::bench {

void arm_allocation_count();
uint64_t disarm_allocation_count();  // allocations since arm

}  // namespace tr::bench
