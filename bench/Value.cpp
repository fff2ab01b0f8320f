// Decoding and reading a large configuration reply: a JSON document of about 2 MB with tables
// keyed by id, decoded into Values once and then read member by member.
#include "platform/Json.h"
#include "platform/Value.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The text depends on nothing but the loop counters, so each run decodes the same document.
std::string makeConfig() {
    std::string text = "{\"heroes\":{";
    for (int i = 0; i < 6000; ++i) {
        if (i) text += ',';
        std::string id = std::to_string(100000 + i);
        // For i = 1 the entry is keyed "100001" and holds star 1, rate 0.370000 and skills
        // [1,2,"s100001"], so one array mixes numbers and a string.
        text += "\"" + id + "\":{\"id\":" + id + ",\"name\":\"hero_" + id +
                "\",\"star\":" + std::to_string(i % 6) + ",\"rate\":" + std::to_string(i * 0.37) +
                ",\"skills\":[" + std::to_string(i) + "," + std::to_string(i + 1) + ",\"s" + id +
                "\"],\"desc\":\"a description that is long enough to matter " + id + "\"}";
    }
    text += "},\"levels\":[";
    for (int i = 0; i < 20000; ++i) {
        if (i) text += ',';
        text += "{\"lv\":" + std::to_string(i) + ",\"exp\":" + std::to_string(i * 1000) + "}";
    }
    text += "]}";
    return text;
}

const std::string& config() {
    // Built on the first call and shared after that; the benchmarks call config() before their
    // timed loops, which keeps the building out of the figures.
    static const std::string text = makeConfig();
    return text;
}

void BM_DecodeConfig(benchmark::State& state) {
    const std::string& text = config();
    for (auto _ : state) {
        // v is destroyed at the end of each turn, so freeing the tree is timed along with parsing.
        platform::Value v = platform::Json::parse(text);
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_DecodeConfig)->Unit(benchmark::kMillisecond);

void BM_LookUpById(benchmark::State& state) {
    platform::Value v = platform::Json::parse(config());
    const platform::Value& heroes = v["heroes"];
    std::vector<std::string> ids;
    // Every seventh id, 858 in all, turned into strings here so that the loop times the lookups
    // alone.
    for (int i = 0; i < 6000; i += 7) ids.push_back(std::to_string(100000 + i));
    std::int64_t sum = 0;
    for (auto _ : state) {
        for (const auto& id : ids) sum += heroes[id]["star"].asInt();
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * ids.size()));
}
BENCHMARK(BM_LookUpById);

void BM_ReadSmallObjectMembers(benchmark::State& state) {
    platform::Value v = platform::Json::parse(config());
    const platform::Value& levels = v["levels"];
    std::int64_t sum = 0;
    for (auto _ : state) {
        // One pass adds 199,990,000,000, more than 32 bits hold, hence the 64-bit sum.
        for (std::size_t i = 0; i < levels.length(); ++i) sum += levels[i]["exp"].toInt32();
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * levels.length()));
}
BENCHMARK(BM_ReadSmallObjectMembers);

void BM_CopyValues(benchmark::State& state) {
    platform::Value v = platform::Json::parse(config());
    const platform::Value& levels = v["levels"];
    for (auto _ : state) {
        const auto& items = levels.array()->items;
        // The range constructor copies each item; destroying the vector at the end of the turn is
        // timed too.
        std::vector<platform::Value> copies(items.begin(), items.end());
        benchmark::DoNotOptimize(copies);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * levels.length()));
}
BENCHMARK(BM_CopyValues);

void BM_NumberToString(benchmark::State& state) {
    double d = 0.1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::NumberToString(d));
        // A new number each turn, 0.1, 1.47, 2.84 and so on, so no single value's formatting
        // decides the result.
        d += 1.37;
    }
}
BENCHMARK(BM_NumberToString);

}  // namespace

BENCHMARK_MAIN();
