// Replaces the global operator new with one that counts every allocation of the process, so a
// benchmark can report the heap allocations of the code it times (read bench::allocations() before
// and after), and, while bench::AllocationSites records, where they come from. The replacement must be defined once per program: include this header from the one
// source file of a bench program and from nowhere else.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

#include "support/AllocationSites.h"

namespace bench {
inline std::atomic<long long> gAllocationCount{0};

// Allocations made by the process so far.
inline long long allocations() { return gAllocationCount.load(std::memory_order_relaxed); }
}  // namespace bench

void* operator new(std::size_t size) {
    bench::gAllocationCount.fetch_add(1, std::memory_order_relaxed);
    if (bench::detail::gRecordSites.load(std::memory_order_relaxed)) bench::detail::recordAllocation(size);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    bench::gAllocationCount.fetch_add(1, std::memory_order_relaxed);
    if (bench::detail::gRecordSites.load(std::memory_order_relaxed)) bench::detail::recordAllocation(size);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The replaced operator new allocates with malloc, so free is the matching release.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
