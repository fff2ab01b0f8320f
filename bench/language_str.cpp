// getLanguageStr on a 10,000-entry language table: the text of an id with three arguments (a
// name, a number and an object argument). The table is a hash map, so the lookup does not
// depend on the table's size; the 100-entry run shows that.
#include <benchmark/benchmark.h>

#include <string>

#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "platform/Xml.h"

using com::pelvan::game::global::GlobalLanguageStr;

namespace {

void fillTable(int entries) {
    std::string xml = "<language_tw>";
    for (int i = 0; i < entries; ++i) {
        xml += "<id" + std::to_string(90000 + i) + ">Player @0 won @1 coins in round @2 of the event</id" +
               std::to_string(90000 + i) + ">";
    }
    xml += "</language_tw>";
    GlobalLanguageStr::setLanguageTable(platform::XmlNode::parse(xml));
}

void BM_getLanguageStr(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    fillTable(entries);
    const GlobalLanguageStr::Args args{"Ann", 1200, 7};
    int id = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GlobalLanguageStr::getLanguageStr(90000 + id, args));
        id = (id + 7919) % entries;
    }
    GlobalLanguageStr::resetForTests();
}
BENCHMARK(BM_getLanguageStr)->Arg(100)->Arg(10000);

void BM_getLanguageStrStringId(benchmark::State& state) {
    fillTable(10000);
    GlobalLanguageStr::setText("bugle", "@name says @0 to @1");
    const GlobalLanguageStr::Args args{"hello", "everyone", platform::Value::newObject({{"name", "Ann"}})};
    for (auto _ : state) benchmark::DoNotOptimize(GlobalLanguageStr::getLanguageStr("bugle", args));
    GlobalLanguageStr::resetForTests();
}
BENCHMARK(BM_getLanguageStrStringId);

}  // namespace

BENCHMARK_MAIN();
