// The tournament's current phase (GlobalFunction::getExtremeTime) with a one-minute cycle and a
// timetable that started a day, a year or ten years ago (about five million cycles): the cost of a
// call must not grow with the age of the timetable.
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/net/SendAndSelect.h"

#include <benchmark/benchmark.h>

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::net::SendAndSelect;
using platform::Value;

namespace {

void BM_GetExtremeTime(benchmark::State& state) {
    constexpr double kNowMs = 1700000000000.0;
    const double daysBack = static_cast<double>(state.range(0));
    GlobalData::s_mConfig_simple = Value::newObject(
        {{"extreme", Value::newObject({{"time", Value::newObject({{"start_time", Value::date(kNowMs - daysBack * 86400000.0)},
                                                                  {"cycle", 1},
                                                                  {"signup", 0.1},
                                                                  {"auditions", Value::newArray({0.1})},
                                                                  {"select_aud", 0.1},
                                                                  {"battle_time", Value::newArray({0.1, 0.02, 0.05})}})}})}});
    // 20.345 s into a cycle: inside a match.
    SendAndSelect::s_systemTimer_nowSecond = kNowMs / 1000.0 + 20.345;
    for (auto _ : state) {
        Value phase = GlobalFunction::getExtremeTime();
        benchmark::DoNotOptimize(phase);
    }
    state.counters["cycles"] = daysBack * 1440;
    GlobalData::s_mConfig_simple = Value::null();
    SendAndSelect::s_systemTimer_nowSecond = 0;
}

}  // namespace

BENCHMARK(BM_GetExtremeTime)->ArgName("days_back")->Arg(1)->Arg(365)->Arg(3652);

BENCHMARK_MAIN();
