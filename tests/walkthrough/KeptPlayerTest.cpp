// A player who quits and comes back, as scripts/run plays it: the client twice on one data folder,
// each time against a gateway started anew on one player-state folder. The first run registers,
// names the character and goes into the tutorial; the second finds the same player (the plays in
// tests/walkthrough/kept-player/ check what the client shows, this test what the gateway kept).

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/Json.h"
#include "platform/Value.h"
#include "platform/net/TestGateway.h"

namespace {

namespace fs = std::filesystem;
using platform::Value;

std::string readText(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string quoted(const std::string& s) { return "'" + s + "'"; }

// One run of the client with the play `name` against a fresh gateway on `dir`/state; the exit code.
int playOnce(const fs::path& dir, const std::string& name, std::string& output) {
    const std::string state = (dir / "state").string();
    testing_net::TestGateway gateway({"--scenario", ZAV_SOURCE_DIR "/tools/test-gateway/scenarios/default", "--state",
                                      state, "--server-now", "2026-03-01T12:00:00Z", "--time-limit", "600"});
    const fs::path log = dir / (name + ".log");
    const std::string command =
        "cd " + quoted(dir.string()) + " && XDG_DATA_HOME=" + quoted((dir / "data").string()) +
        " XDG_CONFIG_HOME=" + quoted((dir / "config").string()) + " ZAV_DEBUG_FILE=" +
        quoted((dir / "none.xml").string()) + " ZAV_SERVER_NOW=2026-03-01T12:00:00Z ZAV_RANDOM_SEED=67" +
        " ZAV_SERVER_ADDRESS=http://127.0.0.1:" + std::to_string(gateway.port()) + " " + quoted(ZAV_BINARY_DIR "/zav") +
        " --headless --play " + quoted(ZAV_SOURCE_DIR "/tests/walkthrough/kept-player/" + name) + " > " +
        quoted(log.string()) + " 2>&1";
    const int status = std::system(command.c_str());
    output = readText(log);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

Value keptPlayer(const fs::path& dir) {
    return platform::Json::parse(readText(dir / "state" / "player-10001.json"), platform::JsonOptions{true, 0});
}

TEST(KeptPlayer, NameHeroAndTutorialSurviveQuittingAndComingBack) {
    const fs::path dir = fs::temp_directory_path() / ("zav-kept-player-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string output;
    ASSERT_EQ(playOnce(dir, "1-new-player.play", output), 0) << output;
    const Value first = keptPlayer(dir);
    const Value record = first["record"];
    EXPECT_EQ(record["name"].asString(), "Tamsin");
    // The second hero offered, in the starting hero's place.
    EXPECT_EQ(record["team"][0][0].asString(), "A_3001_4|1");
    EXPECT_TRUE(record["avatars"].has("A_3001_4|1"));
    const Value step = record["records"]["guide"]["A"];
    ASSERT_TRUE(step.isNumber());

    ASSERT_EQ(playOnce(dir, "2-comes-back.play", output), 0) << output;
    const Value again = keptPlayer(dir)["record"];
    EXPECT_EQ(again["name"].asString(), "Tamsin");
    EXPECT_EQ(again["team"][0][0].asString(), "A_3001_4|1");
    EXPECT_EQ(again["records"]["guide"]["A"].toInt32(), step.toInt32());
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
