// The entries of the equipment lists as they are rebuilt on every "update_equip_list_data": the bag
// list of one function (wearer lookup, sort keys, the order of that function) and the sell list (sell
// values, wearer lookup, highest value first) for a bag of 500 items, a fifth of them worn by six
// team positions. Counters report the time per item; the sets are indexed once per build.
#include <benchmark/benchmark.h>

#include <string>

#include "com/pelvan/game/command/equip/EquipManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/ui/screen/PanelEquipSelect.h"
#include "com/pelvan/game/ui/screen/PanelEquipSellSelect.h"
#include "platform/Value.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::ui::screen::PanelEquipSelect;
using com::pelvan::game::ui::screen::PanelEquipSellSelect;
using platform::Value;

// Sets both the size of the bag and the divisor of the per-item counters, so the two stay in step.
constexpr int kItems = 500;
const char* const kTypes[] = {"1", "3", "4", "5", "6"};

// Rebuilds the global state that both benchmarks read. It runs before the timed loop, and again on
// each call of a benchmark function, since the library may call one several times while it settles
// the iteration count.
void fillBag() {
    // Comes first, as a reset after the assignments below could discard them.
    GlobalData::resetForTests();
    GlobalData::s_mConfig_simple = Value::newObject({
        {"equip_config", Value::newArray({600, 0.2, 2, 10, 3, 50, 0.3, 2, 10, 5, 10})},
        {"equipwash", Value::newArray({100, 2, 10, 30, 0.05, 5})},
        {"equipstar_gold", Value::newArray({1, 2, 3, 4, 5, 6})},
        {"equipspace_gold", Value::newArray({1, 1.2, 1.4, 1.6})},
        {"skill_book_exp", Value::newArray({10, 20, 30, 10, 5, 2, 0.5})},
        {"dust", Value::newObject({{"tear", Value::newArray({Value::newArray({1, 2, 3, 4}), Value::newArray({1, 2, 3, 4}),
                                                             Value::newArray({1, 2, 3, 4}), Value::newArray({1, 2, 3, 4}),
                                                             Value::newArray({1, 2, 3, 4})})},
                                   {"return", 0.5}})},
    });
    Value templates = Value::newObject();
    // Five types by six stars give 30 templates, E_1101_1 to E_6101_6, with gold from 100 to 600.
    // The items below build their eid by the same pattern, so each one finds its template.
    for (const char* type : kTypes)
        for (int star = 1; star <= 6; ++star) {
            const std::string id = std::string("E_") + type + "101_" + std::to_string(star);
            templates.set(id, Value::newObject({{"id", id}, {"name", id}, {"gold", 100 * star},
                                                {"pl", Value::newArray({50, 20, 5, 5, 0, 0, "hit", "crit", Value::null(), 2})}}));
        }
    GlobalData::s_mConfig_equip = templates;
    com::pelvan::game::command::equip::EquipManager::clear();
    Value equips = Value::newObject();
    Value sets = Value::newArray();
    // Six separate arrays of six nulls, one per team position; a null marks a slot with nothing
    // worn.
    for (int p = 0; p < 6; ++p) sets.push(Value::newArray({Value::null(), Value::null(), Value::null(), Value::null(), Value::null(), Value::null()}));
    for (int n = 0; n < kItems; ++n) {
        const std::string id = std::to_string(10000 + n);
        // The cycles of 5 and 6 share no factor, so all 30 templates recur every 30 items. The slv
        // below also follows n % 5, so items of one type share one slv.
        const std::string eid = std::string("E_") + kTypes[n % 5] + "101_" + std::to_string(1 + n % 6);
        equips.set(id, Value::newObject({{"eid", eid}, {"lv", 1 + n % 40}, {"slv", 1 + n % 5},
                                         {"new_4attrs", Value::newObject({{"hit", n % 7}, {"crit", n % 3}})},
                                         {"magic", Value::newArray({n % 4, 0, n % 5, 1})}}));
        // Picks n = 0, 5, ... 175, which fills the 36 slots exactly, all with type "1". For n =
        // 35, n / 5 is 7, so item 10035 goes to set 1, slot 1.
        if (n % 5 == 0 && n / 5 < 36) {
            // The write below has to reach the array held in sets, so this relies on Value sharing
            // its array rather than copying it.
            Value set = sets[static_cast<std::size_t>((n / 5) % 6)];
            set.setAt(static_cast<std::size_t>((n / 5) / 6), Value(id));
        }
    }
    GlobalData::s_userData(Value::newObject({{"as_equips", sets}, {"my_equips", equips}}));
}

void BM_BagListEntries(benchmark::State& state) {
    fillBag();
    const auto fun = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(PanelEquipSelect::bagEntries(0, fun));
    // Items divided by time, then inverted, gives seconds per item: 1000 iterations taking 0.5 s
    // make 500,000 items and 0.000001 s each.
    state.counters["us_per_item"] = benchmark::Counter(static_cast<double>(kItems) * static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// The argument is the function number handed to bagEntries, so each of the three runs times
// another function's list.
BENCHMARK(BM_BagListEntries)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

void BM_SellListEntries(benchmark::State& state) {
    fillBag();
    for (auto _ : state) benchmark::DoNotOptimize(PanelEquipSellSelect::sellEntries(0));
    state.counters["us_per_item"] = benchmark::Counter(static_cast<double>(kItems) * static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SellListEntries)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
