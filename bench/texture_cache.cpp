// The picture cache of GlobalFunction: createImage of a name already cached while 100000 names
// are registered and listed (one probe of the picture cache's table and a constant-time move to the
// end of the list), and
// the first creation of a small symbol (drawn 10 x 6 by the native renderer, uploaded, registered,
// the oldest name evicted at the limit). The cached case runs on the recording GPU fake, the
// creation on the GL backend.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "art/SymbolRegistry.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "engine/display/Image.h"
#include "engine/assets/AssetManager.h"
#include "platform/display/Sprite.h"
#include "support/EngineScene.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;

art::SymbolRegistry::Instance smallSymbol() {
    auto s = std::make_shared<platform::display::Sprite>();
    s->graphics().beginFill(0x00FF00, 1);
    s->graphics().drawRect(0, 0, 10, 6);
    s->graphics().endFill();
    return art::SymbolRegistry::Instance(std::shared_ptr<platform::display::DisplayObject>(std::move(s)));
}

std::vector<std::string> registerSymbols(int count) {
    std::vector<std::string> names;
    names.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        names.push_back("bench_symbol_" + std::to_string(i));
        art::SymbolRegistry::registerSymbol(names.back(), smallSymbol);
    }
    return names;
}

void cleanUp() {
    GlobalData::s_assetManager.reset();
    GlobalFunction::resetForTests();
    art::SymbolRegistry::resetForTests();
}

void BM_CreateImageCachedAmong100000(benchmark::State& state) {
    bench::EngineScene scene(64, 64, bench::EngineScene::Backend::Recording);
    GlobalData::s_assetManager = std::make_shared<engine::assets::AssetManager>();
    const auto names = registerSymbols(GlobalFunction::TEXTURE_MAX);
    for (const auto& name : names) GlobalFunction::getTexture(name);
    std::size_t at = 0;
    for (auto _ : state) {
        // Names spread over the whole list, oldest ones included.
        at = (at + 7919) % names.size();
        auto image = GlobalFunction::createImage(names[at]);
        benchmark::DoNotOptimize(image);
    }
    state.counters["names"] = double(GlobalFunction::getTextureList().size());
    cleanUp();
}
BENCHMARK(BM_CreateImageCachedAmong100000)->Unit(benchmark::kMicrosecond);

void BM_FirstCreationOfASmallSymbol(benchmark::State& state) {
    bench::EngineScene scene(64, 64, bench::EngineScene::Backend::Gl);
    GlobalData::s_assetManager = std::make_shared<engine::assets::AssetManager>();
    // Cycling through twice as many names as the list keeps, every request misses and evicts.
    GlobalFunction::setTextureMaxForTests(500);
    const auto names = registerSymbols(1000);
    std::size_t at = 0;
    for (auto _ : state) {
        at = (at + 1) % names.size();
        auto texture = GlobalFunction::getTexture(names[at]);
        benchmark::DoNotOptimize(texture);
    }
    scene.finish();
    cleanUp();
}
BENCHMARK(BM_FirstCreationOfASmallSymbol)->Unit(benchmark::kMicrosecond);

// getTexture itself: a hit among N cached names, and a churn at a limit of N names (cycling through
// more names than the list keeps, so every call misses, draws, uploads and evicts the oldest).
// Neither should grow with N.
void BM_GetTextureHit(benchmark::State& state) {
    bench::EngineScene scene(64, 64, bench::EngineScene::Backend::Recording);
    GlobalData::s_assetManager = std::make_shared<engine::assets::AssetManager>();
    const int count = int(state.range(0));
    GlobalFunction::setTextureMaxForTests(count);
    const auto names = registerSymbols(count);
    for (const auto& name : names) GlobalFunction::getTexture(name);
    std::size_t at = 0;
    for (auto _ : state) {
        at = (at + 7919) % names.size();
        benchmark::DoNotOptimize(GlobalFunction::getTexture(names[at]));
    }
    state.counters["names"] = double(GlobalFunction::getTextureList().size());
    cleanUp();
}
BENCHMARK(BM_GetTextureHit)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kNanosecond);

void BM_GetTextureChurnAtTheLimit(benchmark::State& state) {
    bench::EngineScene scene(64, 64, bench::EngineScene::Backend::Recording);
    GlobalData::s_assetManager = std::make_shared<engine::assets::AssetManager>();
    const int limit = int(state.range(0));
    GlobalFunction::setTextureMaxForTests(limit);
    const auto names = registerSymbols(limit + 1000);
    std::size_t at = 0;
    for (int i = 0; i < limit; ++i) GlobalFunction::getTexture(names[at++]);
    for (auto _ : state) {
        benchmark::DoNotOptimize(GlobalFunction::getTexture(names[at]));
        at = (at + 1) % names.size();
    }
    state.counters["names"] = double(GlobalFunction::getTextureList().size());
    cleanUp();
}
BENCHMARK(BM_GetTextureChurnAtTheLimit)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kNanosecond);

// For scale: a lookup of the same names with the same stride in a standard hash map of strings to
// integers. What it gains with N is the memory of that many names, not the work per call.
void BM_StandardMapLookupForScale(benchmark::State& state) {
    const int count = int(state.range(0));
    std::unordered_map<std::string, int> map;
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        names.push_back("bench_symbol_" + std::to_string(i));
        map.emplace(names.back(), i);
    }
    std::size_t at = 0;
    for (auto _ : state) {
        at = (at + 7919) % names.size();
        benchmark::DoNotOptimize(map.find(names[at])->second);
    }
}
BENCHMARK(BM_StandardMapLookupForScale)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
