// battle-fixture: remakes the battle fixtures (see FixtureMaker.h); scripts/remake-battle-fixtures
// runs it.
//   battle-fixture config BASE.json OUT.json
//   battle-fixture fight CONFIG.json START.json OUT.json
//   battle-fixture start CONFIG.json START.json OUT.json   (the reply before the replay: no end state)
//   battle-fixture gateway SCENARIO_DIR FIGHTS.json   (the scenario's fight replies; scripts/remake-gateway-fights)
// Exit 0 on success, 3 on bad input.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "BattleReplay.h"
#include "FixtureMaker.h"
#include "platform/Json.h"

namespace {

void writeJson(const std::string& path, const platform::Value& value) {
    platform::JsonOptions options;
    options.datesAsObjects = true;
    options.indent = 1;
    std::ofstream out(path, std::ios::binary);
    if (!(out << platform::Json::stringify(value, options) << "\n"))
        throw zav::tools::ReplayInputError("cannot write \"" + path + "\"");
}

}  // namespace

// The player's record the scenario's fights start from: the login reply's data, with the name,
// heroes and teams of the character creation's reply ("user.init_user") laid over it when the
// scenario has one (a new player gets them there).
static platform::Value playerRecord(const std::string& dir) {
    platform::Value record = zav::tools::BattleReplay::readJsonFile(dir + "/user.login.json")["data"];
    const std::string created = dir + "/user.init_user.json";
    if (!std::filesystem::exists(created)) return record;
    const platform::Value init = zav::tools::BattleReplay::readJsonFile(created)["data"];
    for (const char* key : {"name", "avatars", "team"})
        if (init.has(key) && !init[key].isNullish()) record.set(key, init[key]);
    return record;
}

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    try {
        if (mode == "config" && argc == 4) {
            writeJson(argv[3], zav::tools::FixtureMaker::configuration(zav::tools::BattleReplay::readJsonFile(argv[2])));
            return 0;
        }
        if (mode == "fight" && argc == 5) {
            zav::tools::BattleReplay::loadConfiguration(zav::tools::BattleReplay::readJsonFile(argv[2]));
            writeJson(argv[4], zav::tools::FixtureMaker::golden(zav::tools::BattleReplay::readJsonFile(argv[3])));
            return 0;
        }
        if (mode == "start" && argc == 5) {
            zav::tools::BattleReplay::loadConfiguration(zav::tools::BattleReplay::readJsonFile(argv[2]));
            writeJson(argv[4], zav::tools::FixtureMaker::startEnvelope(zav::tools::BattleReplay::readJsonFile(argv[3])));
            return 0;
        }
        if (mode == "gateway" && argc == 4) {
            // Every fight reply of the scenario folder from its configuration and player's record.
            const std::string dir = argv[2];
            zav::tools::BattleReplay::loadConfiguration(zav::tools::BattleReplay::readJsonFile(dir + "/sys.get_config.json"));
            const platform::Value record = playerRecord(dir);
            const platform::Value fights = zav::tools::BattleReplay::readJsonFile(argv[3])["fights"];
            for (std::size_t i = 0; i < fights.length(); ++i) {
                // A fight of one stage among several of its command goes to its own file ("file").
                const std::string file =
                    fights[i]["file"].isString() ? fights[i]["file"].toString() : fights[i]["command"].toString();
                writeJson(dir + "/" + file + ".json", zav::tools::FixtureMaker::gatewayFight(record, fights[i]));
                std::cout << "remade " << dir << "/" << file << ".json\n";
            }
            return 0;
        }
        std::cerr << "usage: battle-fixture config BASE.json OUT.json\n"
                     "       battle-fixture fight CONFIG.json START.json OUT.json\n"
                     "       battle-fixture start CONFIG.json START.json OUT.json\n"
                     "       battle-fixture gateway SCENARIO_DIR FIGHTS.json\n";
        return 3;
    } catch (const zav::tools::ReplayInputError& e) {
        std::cerr << "battle-fixture: " << e.what() << "\n";
        return 3;
    }
}
