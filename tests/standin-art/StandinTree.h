#pragma once
// Where the build wrote the stand-in art, and the inputs it was written from.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Generator.h"
#include "HintTable.h"
#include "support/SourcePaths.h"

namespace standin::testing {

inline std::string builtAssets() { return zavtest::binaryDir() + "/standin-art/assets"; }

inline std::vector<std::string> scenarioConfigs() {
    std::vector<std::string> configs;
    const std::filesystem::path scenarios = zavtest::sourceDir() + "/tools/test-gateway/scenarios";
    for (const auto& entry : std::filesystem::directory_iterator(scenarios)) {
        const auto config = entry.path() / "sys.get_config.json";
        if (std::filesystem::exists(config)) configs.push_back(config.string());
    }
    std::sort(configs.begin(), configs.end());
    return configs;
}

// The hints the build generates from: the table, then every scenario's configuration.
inline std::vector<Hint> allHints() {
    std::vector<Hint> hints =
        Generator::merge(readHintFile(zavtest::sourceDir() + "/tools/standin-art/hints.tsv"), {});
    for (const std::string& config : scenarioConfigs())
        hints = Generator::merge(hints, Generator::hintsFromConfig(config));
    return hints;
}

}  // namespace standin::testing
