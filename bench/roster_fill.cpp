// The hero roster's overview tab filled for a player of 200 heroes, with a destiny table of 300
// hero keys of six rows each: for each hero a temporary hero model, the tab's sort keys on a view
// entry (team and DN places, locks, combat power as the roster asks for it), then the multi-key
// sort. The list takes the whole array at once and draws only the rows it shows, so one iteration
// (reported in milliseconds) is the work of the frame in which the tab opens.
#include <benchmark/benchmark.h>

#include <string>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/screen/PanelSocialMainAvatar.h"
#include "platform/Value.h"
#include "support/HeroTables.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::ui::screen::PanelSocialMainAvatar;
using platform::Value;

constexpr int kKeys = 300;
constexpr int kOwned = 200;

// Template n: a hero key of its own, stars 3 to 5, the kinds 1 to 3 in turn.
std::string templateOf(int n) { return "A_" + std::to_string((n % 3 + 1) * 1000 + n) + "_" + std::to_string(3 + n % 3); }
std::string keyOf(int n) { return "A_" + std::to_string((n % 3 + 1) * 1000 + n); }

// Six destiny rows per key: with one, two or three other heroes, with a hero of a given star, and
// with an equipment item.
Value destinyRows(int n) {
    const char* const attrs[] = {"hp", "ap", "de_ph", "crit", "flee", "de_ma"};
    const int partners[][3] = {{1, 0, 0}, {2, 3, 0}, {5, 0, 0}, {7, 9, 11}, {0, 0, 0}, {1, 4, 0}};
    Value rows = Value::newArray();
    for (int r = 0; r < 6; ++r) {
        Value members = Value::newArray();
        if (r == 4) {
            members.push(Value("E_" + std::to_string(n)));
        } else if (r == 2) {
            members.push(Value(templateOf((n + 5) % kKeys)));
        } else {
            for (int k : partners[r])
                if (k > 0) members.push(Value(keyOf((n + k) % kKeys)));
        }
        rows.push(Value::newArray({5000 + r, members, Value::newArray({attrs[r], r % 2 ? 10 : 0.05, r % 2})}));
    }
    return rows;
}

void fillTables() {
    GlobalData::resetForTests();
    GlobalData::s_mConfig_simple = zavbench::heroRulesSimple();
    Value avatars = Value::newObject(), destiny = Value::newObject(), equip = Value::newObject();
    for (int n = 0; n < kKeys; ++n) {
        avatars.set(templateOf(n),
                    Value::newObject({{"name", "Hero " + std::to_string(n)},
                                      {"tl", Value::newArray({1, 1 + n % 3, 1, 5, 60, 1, 300, 500, Value::newArray(), n % 9, 0})},
                                      {"pl", Value::newArray({100, 10, 50, 5, 20, 2, 30, 3, 100, 300, "", "", ""})}}));
        equip.set("E_" + std::to_string(n), Value::newObject({{"name", "Item " + std::to_string(n)}}));
        destiny.set(keyOf(n), destinyRows(n));
    }
    GlobalData::s_mConfig_avatar = avatars;
    GlobalData::s_mConfig_destiny = destiny;
    GlobalData::s_mConfig_equip = equip;

    // 200 heroes of the first 200 templates; five in the first team, two in DN slots, ten locked.
    Value heroes = Value::newObject(), team = Value::newArray(), locks = Value::newObject();
    for (int n = 0; n < kOwned; ++n) {
        const std::string id = templateOf(n) + "|" + std::to_string(n + 1);
        heroes.set(id, Value::newObject({{"id", id}, {"lv", 1 + n % 50}, {"slv", 1 + n % 3}}));
        if (n < 5) team.push(Value(id));
        if (n % 20 == 7) locks.set(std::to_string(n + 1), 1);
    }
    const Value dn = Value::newObject({{"1", Value::newArray({1, templateOf(10) + "|11"})},
                                       {"2", Value::newArray({1, templateOf(11) + "|12"})}});
    GlobalData::s_userData(Value::newObject({{"lv", 40},
                                             {"avatars", heroes},
                                             {"team", Value::newArray({team})},
                                             {"attrs", Value::newObject({{"avatar_len", 250}, {"dn", dn}})}}));
    GlobalData::s_tempAvatarLock = locks;
    com::pelvan::game::global::GlobalFunction::formateTeamToObj();
}

void BM_rosterOverviewFill(benchmark::State& state) {
    fillTables();
    {
        // Every hero is there, with the power its destiny rows give.
        const Value rows = PanelSocialMainAvatar::tabRows(0, 0);
        double power = 0;
        for (std::size_t i = 0; i < rows.length(); ++i) power += rows[i]["power"].toNumber();
        if (rows.length() != kOwned || !(power > 0)) {
            state.SkipWithError("the roster did not fill with the heroes and their power");
            return;
        }
    }
    for (auto _ : state) {
        const Value rows = PanelSocialMainAvatar::tabRows(0, 0);
        benchmark::DoNotOptimize(rows.length());
    }
    zavbench::releaseHeroTables();
}
BENCHMARK(BM_rosterOverviewFill)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
