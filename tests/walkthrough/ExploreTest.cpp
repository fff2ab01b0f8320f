// The seeded explorer on the real client: from a start (tests/explore/<start>.play) the play's
// last line `explore SEED STEPS` taps its way through the game and checks after every step that
// the player is not stranded (see engine/play/PlayExplorer.cpp). A few fixed seeds run here, from
// the home screen of a returning player and from a new player in the tutorial, on a small stage
// (what is tapped is in stage units whatever the size, and a small picture draws fast). A failure
// shows the run as a play script; its picture is written beside the play's log.
// docs/TESTING.md says how to run other seeds, and longer.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/play/PlayRunner.h"
#include "platform/net/TestGateway.h"
#include "support/ScratchDir.h"
#include "PlayFiles.h"
#include "support/SourcePaths.h"

namespace fs = std::filesystem;

namespace {

using zavtest::readFile;
using zavtest::quoted;

struct ExploreRun {
    const char* start;      // tests/explore/<start>.play
    const char* scenario;   // a folder laid over the default scenario ("" for none)
    int seed;
    int steps;
};

// The returning player of the stage road (the first chapter won) and the tutorial's new player.
// Seed 13 fights the keep with a team the stage road's scripted reply does not start with: the
// notice that the fight differs from the server's pauses the battle before its doors open, and
// the player answers it, watches the server's fight to its end and goes on. Seed 308 wins a
// stage with an assisting friend at step 370: after the result's "Continue" the friend's page has
// no button, and the way home is a touch on the page.
const ExploreRun kRuns[] = {
    {"home", "tests/walkthrough/stage-road/scenario", 11, 100},
    {"home", "tests/walkthrough/stage-road/scenario", 12, 100},
    {"home", "tests/walkthrough/stage-road/scenario", 13, 30},
    {"home", "tests/walkthrough/stage-road/scenario", 14, 100},
    {"home", "tests/walkthrough/stage-road/scenario", 308, 380},
    {"tutorial", "", 21, 40},
};

class Explore : public testing::TestWithParam<ExploreRun> {};

TEST_P(Explore, Seed) {
    const ExploreRun& run = GetParam();
    const fs::path source = zavtest::sourceDir();
    std::vector<std::string> gatewayArgs = {"--scenario", (source / "tools/test-gateway/scenarios/default").string()};
    if (*run.scenario) gatewayArgs.insert(gatewayArgs.end(), {"--scenario", (source / run.scenario).string()});
    const double scale = engine::play::PlayRunner::waitScale();
    gatewayArgs.insert(gatewayArgs.end(), {"--server-now", "2026-03-01T12:00:00Z", "--time-limit",
                                           std::to_string(int(900 * scale))});
    testing_net::TestGateway gateway(gatewayArgs);

    const zavtest::ScratchDir dir{"explore"};
    const fs::path script = dir / "explore.play";
    std::ofstream(script) << readFile(source / "tests/explore" / (std::string(run.start) + ".play")) << "explore "
                          << run.seed << " " << run.steps << "\n";
    const fs::path log = dir / "log.txt";
    const std::string command =
        "cd " + quoted(dir.path().string()) + " && XDG_DATA_HOME=" + quoted((dir / std::string("data")).string()) +
        " XDG_CONFIG_HOME=" + quoted((dir / std::string("config")).string()) + " ZAV_DEBUG_FILE=" +
        quoted((dir / std::string("none.xml")).string()) + " ZAV_SERVER_NOW=2026-03-01T12:00:00Z ZAV_RANDOM_SEED=67" +
        " ZAV_SERVER_ADDRESS=http://127.0.0.1:" + std::to_string(gateway.port()) + " " +
        quoted(zavtest::binaryDir() + "/zav") + " --headless --size 160x240 --play " + quoted(script.string()) + " > " +
        quoted(log.string()) + " 2>&1";
    const int status = std::system(command.c_str());
    const std::string output = readFile(log);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const std::string done = "explore " + std::to_string(run.seed) + " " + std::to_string(run.steps) + ": ok";
    // On a failure: from the explorer's finding on (the seed, the step, the run as a script).
    const auto finding = output.find("explore: seed ");
    EXPECT_EQ(code, 0) << (finding == std::string::npos ? output : output.substr(finding));
    EXPECT_NE(output.find(done), std::string::npos) << output.substr(output.size() > 4000 ? output.size() - 4000 : 0);
}

std::string runName(const testing::TestParamInfo<ExploreRun>& info) {
    return std::string(info.param.start) + "_" + std::to_string(info.param.seed);
}

INSTANTIATE_TEST_SUITE_P(Runs, Explore, testing::ValuesIn(kRuns), runName);

}  // namespace
