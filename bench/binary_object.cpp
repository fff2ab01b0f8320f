// Decode and encode of two server replies in the binary object format, next to the same data as JSON
// text (nlohmann-json parse and dump, simdjson's DOM parse) and as msgpack (msgpack-cxx unpack and
// pack). The benchmark argument is the reply:
//   /0 a synthetic configuration-sized reply (2.13 MB as JSON text: 8,000 hero records keyed by id and
//      5,000 stages, the same member names over and over, nested objects and lists)
//   /1 the test gateway's real configuration reply (tools/test-gateway/scenarios/default/
//      sys.get_config.json, 27 KB)
//
// Encoding is paired from the same kind of source on both sides:
//   EncodeLaidOut / MsgpackPack           from a value laid out in one block: the codec from the graph
//                                         its decoder made, msgpack from the object its unpacking made
//                                         (in its zone)
//   EncodeScattered / MsgpackPackScattered from a value scattered over the heap: the codec from the
//                                         value as built (every container and string a heap block of
//                                         its own), msgpack from an object whose every array, map and
//                                         string is a heap block of its own
//
// Bytes/s are per format's own size (the binary form is smaller: repeated names become
// references); items/s are whole replies per second, the fair comparison. Both are from the CPU
// time of the benchmark's thread. Runs are repeated and interleaved; at the end the ratios of the
// binary codec to each reference are printed from the minimum and the median of the runs (CPU time).
// "allocs" counts heap allocations per operation.
//
// With --operations=N no benchmark runs: each operation is run N times on each reply inside a
// function of its own (measured_<operation>), for instruction counts under callgrind:
// (--reply=0 or --reply=1: that reply alone; callgrind counts both replies' calls of a function together):
//   valgrind --tool=callgrind bench_binary_object --operations=5 --reply=0
//   callgrind_annotate --inclusive=yes callgrind.out.<pid> | grep measured_   # / 5 = one operation

#include <benchmark/benchmark.h>

#include <msgpack.hpp>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <new>
#include <string>
#include <vector>

#include "platform/Json.h"
#include "platform/Value.h"
#include "platform/net/BinaryObject.h"
#include "support/Help.h"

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

Value readRealReply() {
    std::ifstream in(ZAV_SOURCE_DIR "/tools/test-gateway/scenarios/default/sys.get_config.json");
    std::stringstream text;
    text << in.rdbuf();
    if (text.str().empty()) {
        std::fprintf(stderr, "bench_binary_object: cannot read the gateway's configuration reply\n");
        std::exit(1);
    }
    return platform::Json::parse(text.str());
}

// A msgpack object of the same data with every array, map and string a heap block of its own, made
// in the order a reader meets them (a container's element block, then its elements): scattered over
// the heap as the codec's built value is.
class ScatteredMsgpack {
public:
    explicit ScatteredMsgpack(const nlohmann::json& doc) { fill(root_, doc); }
    const msgpack::object& get() const { return root_; }

private:
    template <class T>
    T* block(std::size_t n) {
        auto* p = new T[n ? n : 1]();
        owned_.emplace_back(p, [](void* q) { delete[] static_cast<T*>(q); });
        return p;
    }
    void fillString(msgpack::object& o, const std::string& text) {
        char* chars = block<char>(text.size());
        std::memcpy(chars, text.data(), text.size());
        o.type = msgpack::type::STR;
        o.via.str.ptr = chars;
        o.via.str.size = static_cast<std::uint32_t>(text.size());
    }
    void fill(msgpack::object& o, const nlohmann::json& j) {
        switch (j.type()) {
            case nlohmann::json::value_t::object: {
                o.type = msgpack::type::MAP;
                o.via.map.size = static_cast<std::uint32_t>(j.size());
                o.via.map.ptr = block<msgpack::object_kv>(j.size());
                std::size_t i = 0;
                for (const auto& [key, value] : j.items()) {
                    fillString(o.via.map.ptr[i].key, key);
                    fill(o.via.map.ptr[i].val, value);
                    ++i;
                }
                break;
            }
            case nlohmann::json::value_t::array: {
                o.type = msgpack::type::ARRAY;
                o.via.array.size = static_cast<std::uint32_t>(j.size());
                o.via.array.ptr = block<msgpack::object>(j.size());
                for (std::size_t i = 0; i < j.size(); ++i) fill(o.via.array.ptr[i], j[i]);
                break;
            }
            case nlohmann::json::value_t::string: fillString(o, j.get_ref<const std::string&>()); break;
            case nlohmann::json::value_t::boolean: o = msgpack::object(j.get<bool>()); break;
            case nlohmann::json::value_t::number_integer: o = msgpack::object(j.get<std::int64_t>()); break;
            case nlohmann::json::value_t::number_unsigned: o = msgpack::object(j.get<std::uint64_t>()); break;
            case nlohmann::json::value_t::number_float: o = msgpack::object(j.get<double>()); break;
            default: o = msgpack::object(); break;
        }
    }
    msgpack::object root_;
    std::vector<std::unique_ptr<void, void (*)(void*)>> owned_;
};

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
    explicit Fixture(Value v) : reply(std::move(v)) {}
    Value reply;   // as built: scattered over the heap
    std::vector<std::uint8_t> binary = platform::net::encodeValue(reply);
    Value laidOut = platform::net::decodeValue(binary);   // the decoder's graph, laid out in its blocks
    std::string json = platform::Json::stringify(reply);
    nlohmann::json parsed = nlohmann::json::parse(json);
    std::vector<std::uint8_t> msgpackBytes = nlohmann::json::to_msgpack(parsed);
    msgpack::object_handle unpacked =
        msgpack::unpack(reinterpret_cast<const char*>(msgpackBytes.data()), msgpackBytes.size());
    ScatteredMsgpack scattered{parsed};
    simdjson::padded_string padded{json};
    std::size_t containers = countContainers(reply);
};

// The replies, by the benchmark argument: 0 the synthetic one, 1 the gateway's real configuration reply.
Fixture& data(std::int64_t which) {
    static Fixture synthetic{makeReply()};
    static Fixture real{readRealReply()};
    return which ? real : synthetic;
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
    const auto& bytes = data(state.range(0)).binary;
    {
        AllocationCounter count(state);
        for (auto _ : state) benchmark::DoNotOptimize(platform::net::decodeValue(bytes));
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes.size()));
    state.SetItemsProcessed(state.iterations());
    state.counters["size_kB"] = double(bytes.size()) / 1024.0;
    state.counters["containers"] = double(data(state.range(0)).containers);
}

void encode(benchmark::State& state, const Value& value) {
    {
        AllocationCounter count(state);
        for (auto _ : state) benchmark::DoNotOptimize(platform::net::encodeValue(value));
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * data(state.range(0)).binary.size()));
    state.SetItemsProcessed(state.iterations());
}

void BM_BinaryObjectEncodeScattered(benchmark::State& state) { encode(state, data(state.range(0)).reply); }
void BM_BinaryObjectEncodeLaidOut(benchmark::State& state) { encode(state, data(state.range(0)).laidOut); }

void BM_JsonParse(benchmark::State& state) {
    const std::string& text = data(state.range(0)).json;
    {
        AllocationCounter count(state);
        for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * text.size()));
    state.SetItemsProcessed(state.iterations());
    state.counters["size_kB"] = double(text.size()) / 1024.0;
}

void BM_JsonDump(benchmark::State& state) {
    const nlohmann::json& doc = data(state.range(0)).parsed;
    {
        AllocationCounter count(state);
        for (auto _ : state) benchmark::DoNotOptimize(doc.dump());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * data(state.range(0)).json.size()));
    state.SetItemsProcessed(state.iterations());
}

void BM_MsgpackUnpack(benchmark::State& state) {
    const auto& bytes = data(state.range(0)).msgpackBytes;
    {
        AllocationCounter count(state);
        for (auto _ : state)
            benchmark::DoNotOptimize(msgpack::unpack(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes.size()));
    state.SetItemsProcessed(state.iterations());
    state.counters["size_kB"] = double(bytes.size()) / 1024.0;
}

void pack(benchmark::State& state, const msgpack::object& doc) {
    {
        AllocationCounter count(state);
        for (auto _ : state) {
            msgpack::sbuffer out;
            msgpack::pack(out, doc);
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * data(state.range(0)).msgpackBytes.size()));
    state.SetItemsProcessed(state.iterations());
}

void BM_MsgpackPack(benchmark::State& state) { pack(state, data(state.range(0)).unpacked.get()); }
void BM_MsgpackPackScattered(benchmark::State& state) { pack(state, data(state.range(0)).scattered.get()); }

void BM_SimdjsonDomParse(benchmark::State& state) {
    const auto& padded = data(state.range(0)).padded;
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
                times_[r.run_name.function_name + "/" + r.run_name.args].push_back(r.GetAdjustedCPUTime());
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        const std::pair<const char*, const char*> pairs[] = {
            {"BM_BinaryObjectDecode", "BM_JsonParse"},
            {"BM_BinaryObjectDecode", "BM_MsgpackUnpack"},
            {"BM_BinaryObjectDecode", "BM_SimdjsonDomParse"},
            {"BM_BinaryObjectEncodeScattered", "BM_JsonDump"},
            {"BM_BinaryObjectEncodeLaidOut", "BM_MsgpackPack"},
            {"BM_BinaryObjectEncodeScattered", "BM_MsgpackPackScattered"},
        };
        std::printf("\n%-32s %-26s %10s %10s %10s %10s %8s %8s\n", "binary object (CPU time)", "reference",
                    "min ms", "ref min", "median ms", "ref med", "min x", "med x");
        for (const char* reply : {"0", "1"}) {
            for (const auto& [ours, theirs] : pairs) {
                const std::string a_name = std::string(ours) + "/" + reply, b_name = std::string(theirs) + "/" + reply;
                auto a = times_.find(a_name), b = times_.find(b_name);
                if (a == times_.end() || b == times_.end()) continue;
                const double amin = min(a->second), bmin = min(b->second);
                const double amed = median(a->second), bmed = median(b->second);
                std::printf("%-32s %-26s %10.4f %10.4f %10.4f %10.4f %8.2f %8.2f\n", a_name.c_str() + 3,
                            b_name.c_str() + 3, amin, bmin, amed, bmed, amin / bmin, amed / bmed);
            }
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

BENCHMARK(BM_BinaryObjectDecode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonParse)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MsgpackUnpack)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimdjsonDomParse)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BinaryObjectEncodeScattered)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BinaryObjectEncodeLaidOut)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonDump)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MsgpackPack)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MsgpackPackScattered)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

namespace {

// The operations for instruction counts (--operations=N), each in a function callgrind names.
[[gnu::noinline]] void measured_decode(const Fixture& f, int n) {
    for (int i = 0; i < n; ++i) benchmark::DoNotOptimize(platform::net::decodeValue(f.binary));
}
[[gnu::noinline]] void measured_unpack(const Fixture& f, int n) {
    for (int i = 0; i < n; ++i)
        benchmark::DoNotOptimize(
            msgpack::unpack(reinterpret_cast<const char*>(f.msgpackBytes.data()), f.msgpackBytes.size()));
}
[[gnu::noinline]] void measured_encode_laid_out(const Fixture& f, int n) {
    for (int i = 0; i < n; ++i) benchmark::DoNotOptimize(platform::net::encodeValue(f.laidOut));
}
[[gnu::noinline]] void measured_encode_scattered(const Fixture& f, int n) {
    for (int i = 0; i < n; ++i) benchmark::DoNotOptimize(platform::net::encodeValue(f.reply));
}
[[gnu::noinline]] void measured_pack_laid_out(const Fixture& f, int n) {
    for (int i = 0; i < n; ++i) {
        msgpack::sbuffer out;
        msgpack::pack(out, f.unpacked.get());
        benchmark::DoNotOptimize(out.data());
    }
}
[[gnu::noinline]] void measured_pack_scattered(const Fixture& f, int n) {
    for (int i = 0; i < n; ++i) {
        msgpack::sbuffer out;
        msgpack::pack(out, f.scattered.get());
        benchmark::DoNotOptimize(out.data());
    }
}

}  // namespace

static void printUsage() {
    std::printf("Usage: bench_binary_object [--operations=N [--reply=0|1]] [benchmark options]\n"
                "  --operations=N  no benchmark: each operation N times on each reply, in a function of its\n"
                "                  own (measured_<operation>), for instruction counts under callgrind\n"
                "  --reply=0|1     with --operations: the synthetic reply (0) or the real one (1) alone\n"
                "Benchmark options (--benchmark_repetitions=7, interleaved, --benchmark_min_time=0.2 unless given):\n");
    benchmark::PrintDefaultHelp();
}

int main(int argc, char** argv) {
    if (bench::asksForHelp(argc, argv)) {
        printUsage();
        return 0;
    }
    int operations = 0, onlyReply = -1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--operations=", 13) == 0) operations = std::max(1, std::atoi(argv[i] + 13));
        if (std::strncmp(argv[i], "--reply=", 8) == 0) onlyReply = std::atoi(argv[i] + 8) ? 1 : 0;
    }
    if (operations > 0) {
        const int n = operations;
        for (std::int64_t which : {0, 1}) {
            if (onlyReply >= 0 && which != onlyReply) continue;
            const Fixture& f = data(which);
            std::printf("%s reply: JSON %zu bytes, binary %zu, msgpack %zu, %zu containers\n",
                        which ? "real" : "synthetic", f.json.size(), f.binary.size(), f.msgpackBytes.size(),
                        f.containers);
            measured_decode(f, n);
            measured_unpack(f, n);
            measured_encode_laid_out(f, n);
            measured_encode_scattered(f, n);
            measured_pack_laid_out(f, n);
            measured_pack_scattered(f, n);
        }
        std::printf("%d operations of each kind on each reply\n", n);
        return 0;
    }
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
    benchmark::Initialize(&count, args.data(), printUsage);
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    data(0);   // build the data before the first run
    data(1);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
