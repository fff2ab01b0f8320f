#pragma once
// The reply text the local test gateway gives in a scenario (tools/test-gateway/scenarios/), for
// tests that serve it themselves, changed or as it stands.

#include <fstream>
#include <sstream>
#include <string>

#include "support/SourcePaths.h"

namespace zavtest {

// The reply of `command` (such as "sys.get_config") in `scenario`; "" when there is none.
inline std::string scenarioReply(const std::string& command, const std::string& scenario = "default") {
    std::ifstream in(zavtest::sourceDir() + "/tools/test-gateway/scenarios/" + scenario + "/" + command + ".json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace zavtest
