// Decode and encode of a configuration-sized server reply (about 2 MB: tables of records keyed by
// id, the same member names over and over, nested objects and lists) in the binary object format,
// next to nlohmann-json parsing and dumping the same data as JSON text.
//
// Bytes/s are per format's own size (the binary form is smaller: repeated names become
// references); items/s are whole replies per second, the fair comparison of the two.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "platform/Json.h"
#include "platform/Value.h"
#include "platform/net/BinaryObject.h"

using platform::Value;

namespace {

Value makeReply() {
    Value heroes = Value::newObject();
    for (int id = 1; id <= 8000; ++id) {
        Value skills = Value::newArray();
        for (int s = 0; s < 4; ++s)
            skills.push(Value::newObject({{"skill_id", id * 10 + s}, {"level", s + 1}, {"rate", 0.05 * s},
                                          {"target", s % 2 ? "enemy" : "self"}}));
        heroes.set(std::to_string(100000 + id),
                   Value::newObject({{"id", 100000 + id},
                                     {"name", "英雄" + std::to_string(id)},
                                     {"star", id % 6 + 1},
                                     {"quality", id % 5},
                                     {"hp", 1000 + id * 7},
                                     {"atk", 100.5 + id},
                                     {"def", 80 + id % 97},
                                     {"speed", 1.25},
                                     {"camp", id % 3 ? "red" : "blue"},
                                     {"desc", "这是第" + std::to_string(id) + "号英雄的描述文字"},
                                     {"skills", skills},
                                     {"growth", Value::newObject({{"hp", 12.5}, {"atk", 3.25}, {"def", 2.0}})}}));
    }
    Value stages = Value::newArray();
    for (int i = 0; i < 5000; ++i)
        stages.push(Value::newObject({{"stage_id", i}, {"energy", 6}, {"drop", Value::newArray({i, i + 1, i + 2})},
                                      {"boss", i % 10 == 9}, {"name", "stage " + std::to_string(i)}}));
    Value data = Value::newObject({{"cfg_version", "41"}, {"hero", heroes}, {"stage", stages}});
    return Value::newObject({{"method", "sys.get_config"},
                             {"params", Value::newObject({{"actionID", "a1766000000000123456789"}})},
                             {"return_code", 0}, {"data", data}, {"server_now", Value::date(1766000000123.5)}});
}

struct Fixture {
    Value reply = makeReply();
    std::vector<std::uint8_t> binary = platform::net::encodeValue(reply);
    std::string json = platform::Json::stringify(reply);
    nlohmann::json parsed = nlohmann::json::parse(json);
};

Fixture& data() {
    static Fixture f;
    return f;
}

void BM_BinaryObjectDecode(benchmark::State& state) {
    const auto& bytes = data().binary;
    for (auto _ : state) benchmark::DoNotOptimize(platform::net::decodeValue(bytes));
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes.size()));
    state.SetItemsProcessed(state.iterations());
    state.counters["size_kB"] = double(bytes.size()) / 1024.0;
}

void BM_BinaryObjectEncode(benchmark::State& state) {
    const Value& reply = data().reply;
    for (auto _ : state) benchmark::DoNotOptimize(platform::net::encodeValue(reply));
    state.SetBytesProcessed(std::int64_t(state.iterations() * data().binary.size()));
    state.SetItemsProcessed(state.iterations());
}

void BM_JsonParse(benchmark::State& state) {
    const std::string& text = data().json;
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.SetBytesProcessed(std::int64_t(state.iterations() * text.size()));
    state.SetItemsProcessed(state.iterations());
    state.counters["size_kB"] = double(text.size()) / 1024.0;
}

void BM_JsonDump(benchmark::State& state) {
    const nlohmann::json& doc = data().parsed;
    for (auto _ : state) benchmark::DoNotOptimize(doc.dump());
    state.SetBytesProcessed(std::int64_t(state.iterations() * data().json.size()));
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_BinaryObjectDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BinaryObjectEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonDump)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
