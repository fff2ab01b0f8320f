#pragma once
// A kept player's record in a test gateway's state folder, changed in place while no gateway runs:
// a player grown in ways the tests do not play up to (his totals, his sign-in cycle).

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/Json.h"
#include "platform/Value.h"

namespace testing_net {

inline platform::JsonOptions keptStateJson() {
    platform::JsonOptions o;
    o.datesAsObjects = true;
    return o;
}

// Lays `grown` (JSON; its "attrs" and "records" member by member) over the record of player `uid`.
inline void growKeptPlayer(const std::filesystem::path& state, const std::string& uid, const std::string& grown) {
    const std::filesystem::path file = state / ("player-" + uid + ".json");
    std::ifstream in(file);
    std::stringstream bytes;
    bytes << in.rdbuf();
    platform::Value whole = platform::Json::parse(bytes.str(), keptStateJson());
    platform::Value record = whole["record"];
    const platform::Value over = platform::Json::parse(grown, keptStateJson());
    for (const auto& [key, value] : over.object()->members()) {
        if ((key.view() == "attrs" || key.view() == "records") && record[key.view()].isObject()) {
            platform::Value below = record[key.view()];
            for (const auto& [k, v] : value.object()->members()) below.set(k.view(), v);
        } else {
            record.set(key.view(), value);
        }
    }
    std::ofstream(file) << platform::Json::stringify(whole, keptStateJson());
}

// Sets member `member` of player `uid`'s state (beside his record: his tournament bets, ...) to
// `value` (JSON).
inline void setKeptState(const std::filesystem::path& state, const std::string& uid, const std::string& member,
                         const std::string& value) {
    const std::filesystem::path file = state / ("player-" + uid + ".json");
    std::ifstream in(file);
    std::stringstream bytes;
    bytes << in.rdbuf();
    platform::Value whole = platform::Json::parse(bytes.str(), keptStateJson());
    whole.set(member, platform::Json::parse(value, keptStateJson()));
    std::ofstream(file) << platform::Json::stringify(whole, keptStateJson());
}

}  // namespace testing_net
