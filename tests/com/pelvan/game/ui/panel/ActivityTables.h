#pragma once
// The default scenario's activity table ("ploy_system_simple" of its configuration reply) with its
// dates as dates, as the game holds it after start-up.

#include <fstream>
#include <iterator>
#include <string>

#include "platform/Json.h"
#include "platform/Value.h"

namespace activitytest {

inline platform::Value activityTable() {
    std::ifstream in(std::string(ZAV_SOURCE_DIR) + "/tools/test-gateway/scenarios/default/sys.get_config.json");
    const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    platform::JsonOptions options;
    options.datesAsObjects = true;
    return platform::Json::parse(json, options)["data"]["cfg"]["ploy_system_simple"];
}

}  // namespace activitytest
