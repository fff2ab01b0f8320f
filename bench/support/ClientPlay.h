#pragma once
// One play of the client as a whole process against a test gateway of its own, for the programs that
// measure it from outside (they include the tests' gateway helper, tests/platform/net/TestGateway.h).

#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <string>
#include <vector>

#include "platform/net/TestGateway.h"
#include "support/ClientRun.h"

namespace bench {

inline constexpr const char* kPlayServerNow = "2026-03-01T12:00:00Z";

// Runs the client at `client` with `args` (its options) in a fresh data folder, against a gateway of
// the default scenario with `scenarios` laid over it, pinned to the core after this program's first;
// `env` then the client's own switches. With `figures` the client also writes its figures
// (ZAV_PLAY_MEASURE), which come back there.
inline ProcessTimes runClientWithGateway(const std::string& client, const std::vector<std::string>& args,
                                         std::vector<std::string> env, const std::vector<std::string>& switches,
                                         const std::vector<std::filesystem::path>& scenarios = {},
                                         std::string* figures = nullptr) {
    namespace fs = std::filesystem;
    std::vector<std::string> gatewayArgs = {"--scenario", ZAV_SOURCE_DIR "/tools/test-gateway/scenarios/default"};
    for (const fs::path& s : scenarios) gatewayArgs.insert(gatewayArgs.end(), {"--scenario", s.string()});
    gatewayArgs.insert(gatewayArgs.end(), {"--server-now", kPlayServerNow, "--time-limit", "1200"});
    testing_net::TestGateway gateway(gatewayArgs);
    pinToCore(gateway.pid(), gatewayCore());
    const fs::path dir = gateway.dir() / "start";
    fs::create_directories(dir);
    env.insert(env.end(), {"XDG_DATA_HOME=" + (dir / "data").string(), "XDG_CONFIG_HOME=" + (dir / "config").string(),
                           "ZAV_DEBUG_FILE=" + (dir / "none.xml").string(),
                           std::string("ZAV_SERVER_NOW=") + kPlayServerNow, "ZAV_RANDOM_SEED=67",
                           "ZAV_SERVER_ADDRESS=http://127.0.0.1:" + std::to_string(gateway.port())});
    if (figures) env.push_back("ZAV_PLAY_MEASURE=" + (dir / "figures.txt").string());
    env.insert(env.end(), switches.begin(), switches.end());
    std::vector<std::string> command = {client};
    command.insert(command.end(), args.begin(), args.end());
    const ProcessTimes t = runProcess(command, env, dir, dir / "log.txt");
    if (figures) {
        std::ifstream in(dir / "figures.txt");
        figures->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return t;
}

// Plays `script` with the client at `client` (`zav --headless --play`; with inWindow `zav --window
// --play`, in a window of the display `env` names), as runClientWithGateway runs it.
inline ProcessTimes playClient(const std::string& client, const std::filesystem::path& script,
                               std::vector<std::string> env, const std::vector<std::string>& switches,
                               const std::vector<std::filesystem::path>& scenarios = {},
                               std::string* figures = nullptr, bool inWindow = false) {
    return runClientWithGateway(client, {inWindow ? "--window" : "--headless", "--play", script.string()},
                                std::move(env), switches, scenarios, figures);
}

}  // namespace bench
