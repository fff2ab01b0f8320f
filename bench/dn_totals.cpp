// The DN slot totals as the hero model asks for them: valuing each of 300 heroes of the player
// (setDestinyAndDN, which asks for the totals of the player's DN slots) with ten filled slots.
// BM_valueHeroesDNKept uses the kept totals (computed again only when the slots or a slot hero
// change); BM_valueHeroesDNFresh drops them before every hero, as if nothing were kept: each
// hero then builds ten temporary slot heroes. One iteration values all 300 heroes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/panel/PanelDetailDN.h"
#include "platform/Value.h"
#include "support/HeroTables.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::module::avatar::Avatar;
using com::pelvan::game::ui::panel::PanelDetailDN;
using platform::Value;

constexpr int kHeroes = 300;
constexpr int kSlots = 10;

std::string heroId(int n) { return "A_" + std::to_string(1000 + n) + "_5|" + std::to_string(n + 1); }

std::vector<std::unique_ptr<Avatar>> setUp() {
    GlobalData::resetForTests();
    Value simple = zavbench::heroRulesSimple();
    Value dnConfig = Value::newObject();
    for (int k = 1; k <= kSlots; ++k)
        dnConfig.set(std::to_string(k), Value::newArray({25100 + k, std::to_string(k - 1), 20, 0, 2,
                                                         k % 2 ? "all" : "hp", 0.05, 0.005}));
    simple.set("dn", dnConfig);
    simple.set("dn_lv", 30);
    GlobalData::s_mConfig_simple = simple;
    Value templates = Value::newObject();
    Value records = Value::newObject();
    for (int n = 0; n < kHeroes; ++n) {
        templates.set("A_" + std::to_string(1000 + n) + "_5",
                      Value::newObject({{"name", "Hero " + std::to_string(n)},
                                        {"tl", Value::newArray({1, 1, 1, 5, 40, 1, 300, 500, Value::newArray(), 7, 0})},
                                        {"pl", Value::newArray({100, 10, 50, 5, 20, 2, 30, 3, 100, 300, "", "", ""})}}));
        records.set(heroId(n), Value::newObject({{"id", heroId(n)}, {"lv", 20}, {"slv", 1}}));
    }
    GlobalData::s_mConfig_avatar = templates;
    GlobalData::s_mConfig_destiny = Value::newObject();
    Value slots = Value::newObject();
    for (int k = 1; k <= kSlots; ++k) slots.set(std::to_string(k), Value::newArray({k, heroId(kHeroes - k)}));
    GlobalData::s_userData(Value::newObject({{"team", Value::newArray({Value::newArray()})},
                                             {"avatars", records},
                                             {"attrs", Value::newObject({{"dn", slots}})}}));
    PanelDetailDN::forgetDNTotals();
    std::vector<std::unique_ptr<Avatar>> heroes;
    for (int n = 0; n < kHeroes; ++n) heroes.push_back(std::make_unique<Avatar>(heroId(n), Value::null(), false));
    return heroes;
}

void valueAll(benchmark::State& state, bool keep) {
    auto heroes = setUp();
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (auto& hero : heroes) {
            if (!keep) PanelDetailDN::forgetDNTotals();
            hero->setDestinyAndDN();
            sum += hero->getHpMax();
        }
        benchmark::DoNotOptimize(sum);
    }
    PanelDetailDN::forgetDNTotals();
}

void BM_valueHeroesDNKept(benchmark::State& state) { valueAll(state, true); }
void BM_valueHeroesDNFresh(benchmark::State& state) { valueAll(state, false); }

BENCHMARK(BM_valueHeroesDNKept)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_valueHeroesDNFresh)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
