// The battle's seeded draw and its clock: a draw, a call at zero delay (run at once) and a queued
// call (64 scheduled at spread due times, then one advance runs them all). Each reports the heap
// allocations it makes per iteration, which should be none in steady state.
#include "com/pelvan/game/module/map/BattleClock.h"
#include "com/pelvan/game/module/map/Random.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Atomic because any thread may allocate; relaxed order is enough, since the count guards no other
// data.
std::atomic<long long> g_allocations{0};
}  // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
// Replaces the global operator for the whole program, and the default array form calls it too. A
// zero size asks malloc for one byte, because malloc(0) may return null, which here would throw.
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using com::pelvan::game::module::map::BattleClock;
using com::pelvan::game::module::map::Random;

void BM_RandomDraw(benchmark::State& state) {
    // Set on every entry, so each repetition draws the same sequence.
    Random::seed = 82684;
    long long allocations = 0;
    for (auto _ : state) {
        // Only the difference across the call is added up, which leaves out what the benchmark
        // library allocates between turns.
        const long long before = g_allocations.load(std::memory_order_relaxed);
        benchmark::DoNotOptimize(Random::getRandom(100));
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["allocs"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_ClockInlineCall(benchmark::State& state) {
    BattleClock clock;
    long long calls = 0;
    // Built once outside the loop, so wrapping the lambda is not counted.
    const engine::utils::Callback call([&calls] { ++calls; });
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = g_allocations.load(std::memory_order_relaxed);
        clock.delayCall(call, 0.0);
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
    }
    benchmark::DoNotOptimize(calls);
    state.counters["allocs"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_ClockQueuedCalls(benchmark::State& state) {
    BattleClock clock;
    long long calls = 0;
    const engine::utils::Callback call([&calls] { ++calls; });
    // Warm the pool once.
    for (int i = 0; i < 64; ++i) clock.delayCall(call, 0.01 * (i % 16 + 1));
    clock.advance(1.0);
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = g_allocations.load(std::memory_order_relaxed);
        // 7 and 16 share no factor, so each 16 turns hit all 16 due times once, out of order:
        // 0.01, 0.08, 0.15, 0.06 and so on. Four calls share each time.
        for (int i = 0; i < 64; ++i) clock.delayCall(call, 0.01 * ((i * 7) % 16 + 1));
        // Passes the latest due time, 0.16, so the next iteration starts with an empty queue.
        clock.advance(1.0);
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
    }
    benchmark::DoNotOptimize(calls);
    // The number scheduled per iteration, written as a constant; it must change with the loop
    // bound above.
    state.counters["calls"] = 64;
    state.counters["allocs"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

BENCHMARK(BM_RandomDraw)->Repetitions(5)->ReportAggregatesOnly(false);
BENCHMARK(BM_ClockInlineCall)->Repetitions(5)->ReportAggregatesOnly(false);
BENCHMARK(BM_ClockQueuedCalls)->Repetitions(5)->ReportAggregatesOnly(false);

}  // namespace

BENCHMARK_MAIN();
