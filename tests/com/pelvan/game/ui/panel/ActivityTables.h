#pragma once
// The default scenario's configuration tables with their dates as dates, as the game holds them
// after start-up, and its activity table ("ploy_system_simple") alone.

#include <fstream>
#include <iterator>
#include <string>

#include "platform/Json.h"
#include "platform/Value.h"
#include "support/SourcePaths.h"

namespace activitytest {

inline platform::Value defaultTables() {
    std::ifstream in(zavtest::sourceDir() + "/tools/test-gateway/scenarios/default/sys.get_config.json");
    const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    platform::JsonOptions options;
    options.datesAsObjects = true;
    return platform::Json::parse(json, options)["data"]["cfg"];
}

inline platform::Value activityTable() { return defaultTables()["ploy_system_simple"]; }

}  // namespace activitytest
