// Heap allocations by call site, for the benchmarks that count allocations (CountingNew.h).
//
// While recording, the counting operator new keeps the call stack of every allocation in a fixed
// table (no allocation of its own). report() names each stack's site: the innermost frame in the
// project's own code (outside the standard library and this recorder), with its function, file and
// line (inlined frames included), and the project frames that called it. Recording is slow (an
// unwind per allocation): benchmarks run it in a pass of its own after the timed one.
//
//   bench::AllocationSites::start();
//   ... the frames to attribute ...
//   bench::AllocationSites::stop();
//   bench::AllocationSites::report(stdout, frames, "frame");
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdio>

namespace bench {

namespace detail {
// True while allocations are recorded; read by the counting operator new.
inline std::atomic<bool> gRecordSites{false};
void recordAllocation(std::size_t size) noexcept;
}  // namespace detail

class AllocationSites {
public:
    AllocationSites() = delete;

    // Starts recording (after dropping what an earlier recording kept).
    static void start();
    static void stop() noexcept;
    // Recording off and on again between start and stop.
    static void pause() noexcept;
    static void resume() noexcept;
    // Allocations recorded since the last keep or drop are added to what report() shows, or
    // forgotten (report keeps them).
    static void keep() noexcept;
    static void drop() noexcept;
    // Allocations recorded and kept since start.
    static long long recorded() noexcept;

    // The `top` sites with the most allocations, each as allocations per `per` units (named
    // `unit`), its share, and its most common callers. Stops recording first.
    static void report(std::FILE* out, double per, const char* unit, int top = 25);
};

// Takes "--alloc-sites" or "--alloc-sites=N" out of the arguments: N (default 25) sites to print,
// or 0 when the option is absent.
int takeAllocationSitesOption(int& argc, char** argv);

}  // namespace bench
