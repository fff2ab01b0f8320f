#pragma once
// The default scenario's folder and the gateway clock the gateway's state tests run at.

#include <string>

#include "support/SourcePaths.h"

namespace gateway_test {

inline const std::string kDefaultScenario = zavtest::sourceDir() + "/tools/test-gateway/scenarios/default";
constexpr double kNoon = 1772366400000;   // 2026-03-01T12:00:00Z

}  // namespace gateway_test
