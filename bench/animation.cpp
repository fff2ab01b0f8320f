// Costs of the animation service on the frame path: a juggler advancing many running tweens of
// display objects, one of anonymous objects, and the round trip of a short pooled tween and a
// delayed call (taken from the pool, run to the end, back in the pool).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/display/Quad.h"
#include "platform/Value.h"

using engine::animation::Juggler;
using engine::animation::Tween;
using platform::Value;

namespace {

void BM_JugglerAdvanceDisplayTweens(benchmark::State& state) {
    Juggler juggler;
    std::vector<std::shared_ptr<engine::display::Quad>> quads;
    for (int i = 0; i < state.range(0); ++i) {
        quads.push_back(std::make_shared<engine::display::Quad>(10, 10));
        auto tween = std::make_shared<Tween>(quads.back(), 1.0, "easeInOut");
        tween->moveTo(100, 200);
        tween->fadeTo(0.5);
        tween->setRepeatCount(0);
        tween->setReverse(true);
        juggler.add(tween);
    }
    for (auto _ : state) juggler.advanceTime(0.016);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    juggler.purge();
}
BENCHMARK(BM_JugglerAdvanceDisplayTweens)->Arg(100)->Arg(1000);

void BM_JugglerAdvanceObjectTweens(benchmark::State& state) {
    Juggler juggler;
    for (int i = 0; i < state.range(0); ++i) {
        auto tween = std::make_shared<Tween>(Value::newObject({{"x", 0}, {"y", 0}}), 1.0);
        tween->moveTo(100, 200);
        tween->setRepeatCount(0);
        juggler.add(tween);
    }
    for (auto _ : state) juggler.advanceTime(0.016);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    juggler.purge();
}
BENCHMARK(BM_JugglerAdvanceObjectTweens)->Arg(1000);

void BM_PooledTweenRoundTrip(benchmark::State& state) {
    Juggler juggler;
    Value target = Value::newObject({{"alpha", 1}});
    Value properties = Value::newObject({{"alpha", 0}});
    for (auto _ : state) {
        juggler.tween(target, 0.1, properties);
        juggler.advanceTime(0.2);
    }
}
BENCHMARK(BM_PooledTweenRoundTrip);

void BM_PooledDelayedCallRoundTrip(benchmark::State& state) {
    Juggler juggler;
    long calls = 0;
    for (auto _ : state) {
        juggler.delayCall([&calls] { ++calls; }, 0.1);
        juggler.advanceTime(0.2);
    }
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_PooledDelayedCallRoundTrip);

}  // namespace

BENCHMARK_MAIN();
