// Headless replays of a five-against-five fight on three lanes (tests/data/battle/fights/
// three-lanes-relining.json) through the game's core with a NullBattleView, with clip lengths from
// the fixture configuration and with every duration 0: replays per second and the heap
// allocations of one replay. With --alloc-sites[=N], one replay of each model is run again
// afterwards with every allocation's call stack kept, and the N (25) sites with the most are printed.
// The ...WithoutShowing benchmarks replay with a view that shows no steps (the heroes' showing
// steps are not scheduled): the same game state, fewer clock calls.
// With --replays=N no benchmark runs: one replay of each model warms the tables, then
// `measuredReplays` replays the fixture N times in each model, for the instruction count of steady
// replays under callgrind (--without-showing: with a view that shows no steps):
//   valgrind --tool=callgrind --toggle-collect='*measuredReplays*' bench_battle_replay --replays=20
#include "BattleReplay.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "support/AllocationSites.h"
#include "support/CountingNew.h"
#include "support/Help.h"

namespace {

using zav::tools::BattleReplay;
using zav::tools::ReplayOptions;

platform::Value readFixture(const std::string& name) {
    return BattleReplay::readJsonFile(std::string(ZAV_SOURCE_DIR) + "/tests/data/battle/" + name, "fixture");
}

void replay(benchmark::State& state, ReplayOptions::Durations durations, bool showing = true) {
    BattleReplay::loadConfiguration(readFixture("config.json"));
    const platform::Value fight = readFixture("fights/three-lanes-relining.json");
    ReplayOptions options;
    options.durations = durations;
    options.showingSteps = showing;
    // One replay first: the tables build their records on first use.
    const auto first = BattleReplay::run(fight, options);
    if (first.verdict != "match") {
        state.SkipWithError(("the fixture replays to " + first.verdict).c_str());
        return;
    }
    long long allocations = 0;
    std::size_t calls = 0;
    for (auto _ : state) {
        const long long before = bench::allocations();
        const auto result = BattleReplay::run(fight, options);
        allocations += bench::allocations() - before;
        calls = result.calls;
        benchmark::DoNotOptimize(result.gameStateHash.data());
    }
    state.counters["replays/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["allocs/replay"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["clock_calls"] = static_cast<double>(calls);
}

void BM_ReplayClipDurations(benchmark::State& state) { replay(state, ReplayOptions::Durations::Frames); }
void BM_ReplayZeroDurations(benchmark::State& state) { replay(state, ReplayOptions::Durations::Zero); }
void BM_ReplayClipDurationsWithoutShowing(benchmark::State& state) {
    replay(state, ReplayOptions::Durations::Frames, false);
}
void BM_ReplayZeroDurationsWithoutShowing(benchmark::State& state) {
    replay(state, ReplayOptions::Durations::Zero, false);
}

// Kept out of line, so that a profiler can collect this function's calls alone.
[[gnu::noinline]] std::size_t measuredReplays(const platform::Value& fight, const ReplayOptions& options, int count) {
    std::size_t calls = 0;
    for (int i = 0; i < count; ++i) calls += BattleReplay::run(fight, options).calls;
    return calls;
}

// --replays=N (taken out of argv): N, or 0 when the option is not given.
int takeReplaysOption(int& argc, char** argv) {
    int count = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--replays=", 10) != 0) continue;
        count = std::max(1, std::atoi(argv[i] + 10));
        for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
        --argc;
        --i;
    }
    return count;
}

// --without-showing (taken out of argv): whether it was given.
bool takeWithoutShowingOption(int& argc, char** argv) {
    bool given = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--without-showing") != 0) continue;
        given = true;
        for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
        --argc;
        --i;
    }
    return given;
}

}  // namespace

BENCHMARK(BM_ReplayClipDurations)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReplayZeroDurations)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReplayClipDurationsWithoutShowing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReplayZeroDurationsWithoutShowing)->Unit(benchmark::kMicrosecond);

static void printUsage() {
    std::printf("Usage: bench_battle_replay [--replays=N [--without-showing]] [--alloc-sites[=N]] [benchmark options]\n"
                "  --replays=N         no benchmark: N replays of the fixture in each model (for callgrind)\n"
                "  --without-showing   with --replays: a view that shows no steps\n"
                "  --alloc-sites[=N]   after the runs, the N (25) allocation sites with the most\n"
                "Benchmark options:\n");
    benchmark::PrintDefaultHelp();
}

int main(int argc, char** argv) {
    if (bench::asksForHelp(argc, argv)) {
        printUsage();
        return 0;
    }
    const int sites = bench::takeAllocationSitesOption(argc, argv);
    const bool withoutShowing = takeWithoutShowingOption(argc, argv);
    if (const int count = takeReplaysOption(argc, argv); count > 0) {
        BattleReplay::loadConfiguration(readFixture("config.json"));
        const platform::Value fight = readFixture("fights/three-lanes-relining.json");
        for (auto durations : {ReplayOptions::Durations::Frames, ReplayOptions::Durations::Zero}) {
            ReplayOptions options;
            options.durations = durations;
            options.showingSteps = !withoutShowing;
            BattleReplay::run(fight, options);
            const std::size_t calls = measuredReplays(fight, options, count);
            std::printf("%s durations: %d replays, %zu clock calls\n",
                        durations == ReplayOptions::Durations::Frames ? "clip" : "zero", count, calls);
        }
        return 0;
    }
    benchmark::Initialize(&argc, argv, printUsage);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    if (sites > 0) {
        BattleReplay::loadConfiguration(readFixture("config.json"));
        const platform::Value fight = readFixture("fights/three-lanes-relining.json");
        for (auto durations : {ReplayOptions::Durations::Frames, ReplayOptions::Durations::Zero}) {
            ReplayOptions options;
            options.durations = durations;
            BattleReplay::run(fight, options);
            std::printf("\n%s durations:", durations == ReplayOptions::Durations::Frames ? "clip" : "zero");
            bench::AllocationSites::start();
            BattleReplay::run(fight, options);
            bench::AllocationSites::report(stdout, 1, "replay", sites);
        }
    }
    benchmark::Shutdown();
    return 0;
}
