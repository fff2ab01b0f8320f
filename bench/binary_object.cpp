// Decode and encode of a configuration-sized server reply (about 1.4 MB: tables of records keyed by
// id, the same member names over and over, nested objects and lists) in the binary object format,
// next to the same data as JSON text (nlohmann-json parse and dump, simdjson's DOM parse) and as
// msgpack (msgpack-cxx unpack and pack).
//
// Bytes/s are per format's own size (the binary form is smaller: repeated names become
// references); items/s are whole replies per second, the fair comparison. Runs are repeated and
// interleaved; at the end the ratios of the binary codec to each reference are printed from the
// minimum and the median of the runs. "allocs" counts heap allocations per operation.

#include <benchmark/benchmark.h>

#include <msgpack.hpp>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "platform/Json.h"
#include "platform/Value.h"
#include "platform/net/BinaryObject.h"

using platform::Value;

// ---- Allocation counting ------------------------------------------------------------------------

namespace {
std::size_t g_allocations = 0;
}

// The replacements pair malloc with free; the compiler cannot see that they match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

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

std::size_t countContainers(const Value& v) {
    std::size_t n = 0;
    std::vector<const Value*> stack{&v};
    while (!stack.empty()) {
        const Value* x = stack.back();
        stack.pop_back();
        if (x->isArray()) {
            ++n;
            for (const Value& item : x->array()->items) stack.push_back(&item);
        } else if (x->isObject()) {
            ++n;
            for (const auto& member : x->object()->members()) stack.push_back(&member.second);
        }
    }
    return n;
}

struct Fixture {
    Value reply = makeReply();
    std::vector<std::uint8_t> binary = platform::net::encodeValue(reply);
    std::string json = platform::Json::stringify(reply);
    nlohmann::json parsed = nlohmann::json::parse(json);
    std::vector<std::uint8_t> msgpackBytes = nlohmann::json::to_msgpack(parsed);
    msgpack::object_handle unpacked =
        msgpack::unpack(reinterpret_cast<const char*>(msgpackBytes.data()), msgpackBytes.size());
    simdjson::padded_string padded{json};
    std::size_t containers = countContainers(reply);
};

Fixture& data() {
    static Fixture f;
    return f;
}

// Heap allocations per iteration, measured over the timed loop.
class AllocationCounter {
public:
    explicit AllocationCounter(benchmark::State& state) : state_(state), start_(g_allocations) {}
    ~AllocationCounter() {
        if (state_.iterations() > 0)
            state_.counters["allocs"] = double(g_allocations - start_) / double(state_.iterations());
    }

private:
    benchmark::State& state_;
    std::size_t start_;
};

void BM_BinaryObjectDecode(benchmark::State& state) {
    const auto& bytes = data().binary;
    {
        AllocationCounter count(state);
        for (auto _ : state) benchmark::DoNotOptimize(platform::net::decodeValue(bytes));
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes.size()));
    state.SetItemsProcessed(state.iterations());
    state.counters["size_kB"] = double(bytes.size()) / 1024.0;
    state.counters["containers"] = double(data().containers);
}

void BM_BinaryObjectEncode(benchmark::State& state) {
    const Value& reply = data().reply;
    {
        AllocationCounter count(state);
        for (auto _ : state) benchmark::DoNotOptimize(platform::net::encodeValue(reply));
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * data().binary.size()));
    state.SetItemsProcessed(state.iterations());
}

void BM_JsonParse(benchmark::State& state) {
    const std::string& text = data().json;
    {
        AllocationCounter count(state);
        for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * text.size()));
    state.SetItemsProcessed(state.iterations());
    state.counters["size_kB"] = double(text.size()) / 1024.0;
}

void BM_JsonDump(benchmark::State& state) {
    const nlohmann::json& doc = data().parsed;
    {
        AllocationCounter count(state);
        for (auto _ : state) benchmark::DoNotOptimize(doc.dump());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * data().json.size()));
    state.SetItemsProcessed(state.iterations());
}

void BM_MsgpackUnpack(benchmark::State& state) {
    const auto& bytes = data().msgpackBytes;
    {
        AllocationCounter count(state);
        for (auto _ : state)
            benchmark::DoNotOptimize(msgpack::unpack(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes.size()));
    state.SetItemsProcessed(state.iterations());
    state.counters["size_kB"] = double(bytes.size()) / 1024.0;
}

void BM_MsgpackPack(benchmark::State& state) {
    const msgpack::object& doc = data().unpacked.get();
    {
        AllocationCounter count(state);
        for (auto _ : state) {
            msgpack::sbuffer out;
            msgpack::pack(out, doc);
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * data().msgpackBytes.size()));
    state.SetItemsProcessed(state.iterations());
}

void BM_SimdjsonDomParse(benchmark::State& state) {
    const auto& padded = data().padded;
    simdjson::dom::parser parser;   // kept across runs, as its users keep it
    {
        AllocationCounter count(state);
        for (auto _ : state) {
            simdjson::dom::element doc;
            if (parser.parse(padded).get(doc) != simdjson::SUCCESS) state.SkipWithError("simdjson failed");
            benchmark::DoNotOptimize(doc);
        }
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * padded.size()));
    state.SetItemsProcessed(state.iterations());
}

// Records the time per operation of every run, and prints the ratios when all have run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred && r.iterations > 0)
                times_[r.run_name.function_name].push_back(r.GetAdjustedCPUTime());
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        const std::pair<const char*, const char*> pairs[] = {
            {"BM_BinaryObjectDecode", "BM_JsonParse"},
            {"BM_BinaryObjectDecode", "BM_MsgpackUnpack"},
            {"BM_BinaryObjectDecode", "BM_SimdjsonDomParse"},
            {"BM_BinaryObjectEncode", "BM_JsonDump"},
            {"BM_BinaryObjectEncode", "BM_MsgpackPack"},
        };
        std::printf("\n%-24s %-22s %10s %10s %10s %10s %8s %8s\n", "binary object", "reference", "min ms",
                    "ref min", "median ms", "ref med", "min x", "med x");
        for (const auto& [ours, theirs] : pairs) {
            auto a = times_.find(ours), b = times_.find(theirs);
            if (a == times_.end() || b == times_.end()) continue;
            const double amin = min(a->second), bmin = min(b->second);
            const double amed = median(a->second), bmed = median(b->second);
            std::printf("%-24s %-22s %10.3f %10.3f %10.3f %10.3f %8.2f %8.2f\n", ours + 3, theirs + 3, amin, bmin,
                        amed, bmed, amin / bmin, amed / bmed);
        }
        std::fflush(stdout);
    }

private:
    static double min(std::vector<double> v) { return *std::min_element(v.begin(), v.end()); }
    static double median(std::vector<double> v) {
        std::sort(v.begin(), v.end());
        const std::size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
    std::map<std::string, std::vector<double>> times_;
};

}  // namespace

BENCHMARK(BM_BinaryObjectDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MsgpackUnpack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimdjsonDomParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BinaryObjectEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonDump)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MsgpackPack)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Interleaved repetitions by default; flags given on the command line come later and win.
    std::vector<char*> args{argv[0]};
    std::string repetitions = "--benchmark_repetitions=7";
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::string perRun = "--benchmark_min_time=0.2";
    args.push_back(repetitions.data());
    args.push_back(interleave.data());
    args.push_back(perRun.data());
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    data();   // build the data before the first run
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
