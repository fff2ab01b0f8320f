// The destiny engine as the heroes call it: the destiny totals of each of the five heroes of a team
// and their combat power, with a destiny table of 300 hero keys of six rows each (hero, star and
// equipment rows). The engine caches nothing, so one iteration (reported in microseconds) is the
// cost of refreshing one team.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "platform/Value.h"
#include "support/HeroTables.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::module::avatar::Avatar;
using platform::Value;

// Sizes the configuration tables, not the timed work, which covers five heroes. It is also the
// modulus that keeps partner numbers inside the table.
constexpr int kHeroes = 300;

// Key of the avatar table: hero 10 is "A_1010_5". The destiny table is keyed by heroKey, the same
// text without the "_5".
std::string heroId(int n) { return "A_" + std::to_string(1000 + n) + "_5"; }
std::string heroKey(int n) { return "A_" + std::to_string(1000 + n); }

// Starts from a reset GlobalData, because the benchmark library may call the benchmark function
// several times while it settles the iteration count.
void fillConfiguration() {
    GlobalData::resetForTests();
    GlobalData::s_mConfig_simple = zavbench::heroRulesSimple();
    Value avatars = Value::newObject();
    Value destiny = Value::newObject();
    Value equip = Value::newObject();
    Value msg = Value::newObject();
    // The keys 5000 to 5005 are the numbers that open the six destiny rows below.
    for (int i = 0; i < 6; ++i) msg.set(std::to_string(5000 + i), Value("Destiny " + std::to_string(i)));
    for (int n = 0; n < kHeroes; ++n) {
        avatars.set(heroId(n),
                    Value::newObject({{"name", "Hero " + std::to_string(n)},
                                      {"tl", Value::newArray({1, 1, 1, 5, 40, 1, 300, 500, Value::newArray(), 7, 0})},
                                      {"pl", Value::newArray({100, 10, 50, 5, 20, 2, 30, 3, 100, 300, "", "", ""})}}));
        equip.set("E_" + std::to_string(n), Value::newObject({{"name", "Item " + std::to_string(n)}}));
        Value rows = Value::newArray();
        // Partners wrap at the end of the table: for hero 299, member(1) is (299 + 1) % 300 = 0,
        // so "A_1000".
        auto member = [&](int k) { return Value(heroKey((n + k) % kHeroes)); };
        // A row holds its number, the list of ids it asks for, and an attribute with an amount and
        // a flag. Here the fractional amounts carry flag 0 and the whole ones flag 1.
        rows.push(Value::newArray({5000, Value::newArray({member(1)}), Value::newArray({"hp", 0.1, 0})}));
        rows.push(Value::newArray({5001, Value::newArray({member(2), member(3)}), Value::newArray({"ap", 20, 1})}));
        // The one row that names its partner by the full id with "_5" instead of the shorter key.
        rows.push(Value::newArray({5002, Value::newArray({Value(heroId((n + 4) % kHeroes))}), Value::newArray({"de_ph", 0.05, 0})}));
        rows.push(Value::newArray({5003, Value::newArray({member(7), member(9), member(11)}), Value::newArray({"crit", 5, 1})}));
        // Asks for the hero's own item, the one entered in the equipment table above.
        rows.push(Value::newArray({5004, Value::newArray({"E_" + std::to_string(n)}), Value::newArray({"flee", 3, 1})}));
        rows.push(Value::newArray({5005, Value::newArray({member(1), member(4)}), Value::newArray({"de_ma", 0.08, 0})}));
        destiny.set(heroKey(n), rows);
    }
    GlobalData::s_mConfig_avatar = avatars;
    GlobalData::s_mConfig_destiny = destiny;
    GlobalData::s_mConfig_equip = equip;
    GlobalData::s_mConfig_msg = msg;
}

void BM_destinyOfATeam(benchmark::State& state) {
    fillConfiguration();
    // Heroes 10 to 14: the first rows of each are complete.
    Value team = Value::newArray();
    for (int n = 10; n < 15; ++n) team.push(Value(heroId(n) + "|1"));
    Value worn = Value::newArray();
    Value items = Value::newObject();
    for (int n = 10; n < 15; ++n) {
        // An item is reached in two steps: the worn list holds "m10", and my_equips maps that to
        // eid "E_10", the id in hero 10's row 5004.
        worn.push(Value::newArray({"m" + std::to_string(n)}));
        items.set("m" + std::to_string(n), Value::newObject({{"eid", "E_" + std::to_string(n)}}));
    }
    // The dn object is empty, so no filled slot adds to the cost of setDestinyAndDN.
    GlobalData::s_userData(Value::newObject({{"team", Value::newArray({team})}, {"as_equips", worn}, {"my_equips", items},
                                             {"attrs", Value::newObject({{"dn", Value::newObject()}})}}));
    std::vector<std::unique_ptr<Avatar>> heroes;
    for (int n = 10; n < 15; ++n) {
        const std::string id = heroId(n) + "|1";
        // Built once, outside the timed loop and after the tables and user data are set.
        heroes.push_back(std::make_unique<Avatar>(id, Value::newObject({{"lv", 20}, {"slv", 1}, {"aid", id}}), true));
    }
    for (auto _ : state) {
        std::int64_t power = 0;
        for (auto& hero : heroes) {
            // Runs before getPower in every iteration, so the power read belongs to the totals
            // just refreshed.
            hero->setDestinyAndDN();
            power += hero->getPower();
        }
        benchmark::DoNotOptimize(power);
    }
    // Destroys the heroes while the tables are still there; otherwise they would live until the
    // function returns, after the release.
    heroes.clear();
    zavbench::releaseHeroTables();
}
BENCHMARK(BM_destinyOfATeam)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
