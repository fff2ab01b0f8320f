// Game::re_configSet on a configuration reply of about 2 MB (every table sent): the cached tables
// read from the device store, the merge, the table copies and the store write of the merged
// tables and their version. The store lives in a temporary folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "platform/Value.h"
#include "platform/net/BinaryObject.h"
#include "platform/store/EncryptedLocalStore.h"
#include "platform/store/StoreSettings.h"

using platform::Value;

namespace {

// The row follows from i alone, so each build of the reply has the same contents. With i = 8, the
// id is "A_1008_3", tl runs from 2.0 to 4.75 in steps of 0.25 (8 % 7 adds 1), and skillup is 2.
Value row(int i) {
    Value tl = Value::newArray();
    for (int k = 0; k < 12; ++k) tl.push(Value(1.0 + k * 0.25 + i % 7));
    return Value::newObject({{"id", "A_" + std::to_string(1000 + i) + "_3"},
                             {"name", "Hero number " + std::to_string(i)},
                             {"res", "A_" + std::to_string(1000 + i)},
                             {"desc", std::string("A hero of the eastern marches who fights with a long spear ") +
                                          "and a short temper; rank " + std::to_string(i % 6)},
                             {"tl", tl},
                             {"skill", Value::newArray({"S_" + std::to_string(i), "S_" + std::to_string(i + 1)})},
                             {"skillup", i % 3}});
}

// Tables of that many rows each, under the reply's usual keys.
Value configReply(int rowsPerTable, std::size_t& bytes) {
    Value cfg = Value::newObject();
    for (const char* table : {"avatar", "equip", "skill", "bookskill", "battle_main", "combat_main", "return_msg_config",
                              "effect"}) {
        // Each table gets its own object and freshly built rows, so the tables are equal in
        // content but share no row objects.
        Value t = Value::newObject();
        for (int i = 0; i < rowsPerTable; ++i) t.set("K_" + std::to_string(i), row(i));
        cfg.set(table, t);
    }
    cfg.set("system_simple", Value::newObject({{"ana_key", "k"}, {"pvp_config", Value::newArray({5, 10, 3, 30})}}));
    cfg.set("pvp_robot", Value::newObject({{"1", Value::newObject({{"num", 10}})}}));
    cfg.set("guide", Value::newObject({{"def", Value::newObject({{"a", Value::newObject({{"y", 600}})}})},
                                       {"y", Value::newObject({{"a", Value::newObject({{"y", 1}})}})}}));
    Value data = Value::newObject({{"cfg_version", "2"}, {"cfg", cfg}});
    // Only the data part is encoded and counted; the method and return_code around it are not in
    // the figure.
    bytes = platform::net::encodeValue(data).size();
    return Value::newObject({{"method", "sys.get_config"}, {"return_code", 0}, {"data", data}});
}

void BM_re_configSet(benchmark::State& state) {
    // The process id in the name keeps runs going on at the same time out of each other's store.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("zav-bench-config-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The store is pointed at the folder before the game exists, so the calls below work on it.
    platform::store::EncryptedLocalStore::configure(platform::store::StoreSettings::inDirectory(dir.string()));
    std::size_t bytes = 0;
    const Value reply = configReply(static_cast<int>(state.range(0)), bytes);
    auto game = std::make_shared<com::pelvan::game::Game>();
    game->re_configSet(reply);   // the cache holds the tables from here on
    // The reply is built once, outside the timing, and each pass handles that same object with the
    // same cfg_version.
    for (auto _ : state) game->re_configSet(reply);
    state.counters["reply_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    // The game goes first, while the statics and the store are still set up; the folder is deleted
    // last, once the store has been reset.
    game.reset();
    com::pelvan::game::global::GlobalData::resetForTests();
    com::pelvan::net::SendAndSelect::resetForTests();
    platform::store::EncryptedLocalStore::resetForTests();
    std::filesystem::remove_all(dir);
}
// 1800 rows in each of the eight big tables make 14400 rows a reply.
BENCHMARK(BM_re_configSet)->Arg(1800)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
