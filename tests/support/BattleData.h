#pragma once
// The shared battle data files under tests/data/battle/: worked examples that the unit tables read,
// the fixture configuration and the generated fights.

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/Json.h"
#include "platform/Value.h"
#include "support/SourcePaths.h"

namespace zavtest {

inline std::string battleDataPath(const std::string& _name) {
    return zavtest::sourceDir() + "/tests/data/battle/" + _name;
}

// The JSON file under tests/data/battle/ ({"$date": ms} objects as dates); throws when it is
// missing or malformed, so a table never runs empty.
inline platform::Value battleData(const std::string& _name) {
    std::ifstream in(battleDataPath(_name), std::ios::binary);
    if (!in) throw std::runtime_error("missing battle data file " + battleDataPath(_name));
    std::stringstream text;
    text << in.rdbuf();
    platform::JsonOptions options;
    options.datesAsObjects = true;
    return platform::Json::parse(text.str(), options);
}

}  // namespace zavtest
