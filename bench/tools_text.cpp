// The colour markup's line breaking on a 4 KB text (CJK, ASCII and all three marker pairs), by
// characters and by words, and the date text of the default format. Each reports the heap
// allocations it makes per call: the result string alone.
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/utils/Tools.h"
#include "com/pelvan/utils/Utf16View.h"
#include "platform/Value.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

namespace {
std::atomic<long long> g_allocations{0};
}  // namespace

// Counts every allocation of the process; the tests read the count around one call.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using com::pelvan::utils::Tools;

std::string makeText() {
    const std::string chunk =
        "Hero (Li Wei) gains [300] gold and {2} stars \u4eca\u5929\u7684\u5956\u52b1\u5df2\u7ecf\u53d1\u653e "
        "(\u82f1\u96c4) wins the [\u7ade\u6280\u573a] round {\u7b2c\u4e09} today. ";
    std::string text;
    while (text.size() < 4096) text += chunk;
    return text;
}

void run(benchmark::State& state, bool words) {
    com::pelvan::global::MainConfig::s_isEnglish = words;
    const std::string text = makeText();
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = g_allocations.load(std::memory_order_relaxed);
        std::string html = Tools::formatLineX(text);
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
        benchmark::DoNotOptimize(html);
    }
    com::pelvan::global::MainConfig::s_isEnglish = false;
    state.counters["bytes"] = static_cast<double>(text.size());
    // Time per input character, a UTF-16 unit (the "n" suffix is nanoseconds).
    const auto units = static_cast<double>(com::pelvan::utils::Utf16View(text).length());
    state.counters["chars"] = units;
    state.counters["per_char"] = benchmark::Counter(
        units, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_FormatLineXCharacters(benchmark::State& state) { run(state, false); }
void BM_FormatLineXWords(benchmark::State& state) { run(state, true); }

void BM_DateFormatDefault(benchmark::State& state) {
    const platform::Value date = platform::Value::date(1700000000000.0);
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = g_allocations.load(std::memory_order_relaxed);
        std::string text = Tools::dateFormat(date);
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
        benchmark::DoNotOptimize(text);
    }
    state.counters["allocs"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

BENCHMARK(BM_FormatLineXCharacters)->Repetitions(5)->ReportAggregatesOnly(false);
BENCHMARK(BM_FormatLineXWords)->Repetitions(5);
BENCHMARK(BM_DateFormatDefault)->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
