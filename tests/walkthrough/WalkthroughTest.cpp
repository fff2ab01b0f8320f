// The walkthrough: every road (a play script tests/walkthrough/<road>.play) is played on the real
// client against the local test gateway, twice, each time on a fresh data folder, with the
// default scenario and the road's own replies (tests/walkthrough/<road>/scenario/, when there is
// one) laid over it, at a fixed server time. Every run must pass; each shot must come out the same
// in both runs (the draws of the client are seeded alike) and equal its reference tests/walkthrough/<road>/<shot> pixel for pixel
// (ZAV_WRITE_REFERENCE=1 writes the references anew). A road listed in kLogChecks has its
// gateway's log read after each run as well: what reached the server, in order. The words of every
// shot are checked too (WalkthroughTexts.h), and where its texts and controls stand
// (WalkthroughLayout.h). A road listed in kTestBuildRoads needs the test
// build's switches, which only a debug build has: only a debug build lists it.
// A road with a restart.play beside its shots goes on with a second start of the client on the
// same data folders, as a player who quit and came back.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/play/PlayRunner.h"
#include "engine/play/PlayScript.h"
#include "engine/support/PixelCompare.h"
#include "platform/Json.h"
#include "platform/display/BitmapData.h"
#include "platform/display/PngCodec.h"
#include "platform/net/TestGateway.h"
#include "platform/store/TestStoreDir.h"
#include "WalkthroughLayout.h"
#include "WalkthroughTexts.h"
#include "PlayFiles.h"
#include "ReferenceShots.h"
#include "support/SourcePaths.h"

namespace fs = std::filesystem;

namespace {

using zavtest::readFile;
using zavtest::quoted;

const char* const kServerNow = "2026-03-01T12:00:00Z";

using zavtest::kTestBuild;

// The roads that go through the test build's controls (the overlay's "TEST" button and what it
// opens); a player's build has none of them.
const std::set<std::string> kTestBuildRoads = {"fight-test-road"};

// No pixel may differ from the reference in any channel.
constexpr zavtest::PixelTolerance kExactly{.channel = 0, .outliersOneIn = 0, .meanBelow = 1.0};

// What a shot's drawing fills, the stage's pixels drawn over the stage's pixels ("fill F" on the
// shot's line), at most: what lies wholly under a picture that hides it, or outside the stage, is not
// drawn. Each limit is the figure drawn now with a margin; with everything drawn the title gave 5.08,
// the login road's three 3.73, 5.49 and 3.39, the boss battle 2.95. The login road's server list
// holds sixteen zones, more than its window shows: 3.87 with its thirteen tiles in sight.
struct FillLimit {
    const char* shot;
    double most;
};
const std::map<std::string, std::vector<FillLimit>> kFillLimits = {
    {"first-road", {{"03-sign-in.png", 3.3}}},
    {"login-road", {{"04-registered.png", 1.8}, {"05-server-list.png", 3.95}, {"07-zone-picked.png", 1.45}}},
    {"wild-road", {{"03-boss-battle.png", 2.2}}},
};

// The fill of each shot the run wrote, by its file name.
std::map<std::string, double> shotFills(const std::string& output) {
    std::map<std::string, double> fills;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const auto wrote = line.find("wrote ");
        const auto fill = line.rfind(", fill ");
        if (wrote == std::string::npos || fill == std::string::npos) continue;
        const std::string rest = line.substr(wrote + 6);
        const std::string shot = rest.substr(0, rest.find(' '));
        fills[shot] = std::atof(line.c_str() + fill + 7);
    }
    return fills;
}

fs::path walkthroughDir() { return fs::path(zavtest::sourceDir()) / "tests" / "walkthrough"; }

std::vector<std::string> roads() {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(walkthroughDir(), ec)) {
        if (entry.path().extension() != ".play") continue;
        const std::string road = entry.path().stem().string();
        if (!kTestBuild && kTestBuildRoads.count(road)) continue;
        out.push_back(road);
    }
    std::sort(out.begin(), out.end());
    return out;
}

struct PlayRun {
    int exitCode = -1;
    std::string output;
    std::string gatewayLog;   // what the gateway received, as GET /__log gives it
};

// The client started on the data folders of `dir`, playing `script` against the gateway on `port`;
// its output is appended to `log`. The exit status.
int startClient(const fs::path& script, const fs::path& dir, int port, const fs::path& log) {
    const fs::path out = dir / "shots";
    fs::create_directories(out);
    const std::string command =
        "cd " + quoted(out.string()) + " && XDG_DATA_HOME=" + quoted((dir / "data").string()) +
        " XDG_CONFIG_HOME=" + quoted((dir / "config").string()) + " ZAV_DEBUG_FILE=" +
        quoted((dir / "none.xml").string()) + " ZAV_SERVER_NOW=" + kServerNow + " ZAV_RANDOM_SEED=67" +
        " ZAV_PLAY_SHOT_TEXTS=1 ZAV_PLAY_SHOT_LAYOUT=1 ZAV_SERVER_ADDRESS=http://127.0.0.1:" + std::to_string(port) + " " + quoted(zavtest::binaryDir() + "/zav") +
        " --headless --play " + quoted(script.string()) + " >> " + quoted(log.string()) + " 2>&1";
    return std::system(command.c_str());
}

// A road that goes on after the player quits has the next start's play beside its shots
// (tests/walkthrough/<road>/restart.play): the client is started again on the same data folders,
// against the same gateway, once the road's own play has ended.
fs::path restartScript(const std::string& road) { return walkthroughDir() / road / "restart.play"; }

// One play of the road in `dir` (a fresh folder: the shots are written there).
PlayRun play(const std::string& road, const fs::path& dir) {
    std::vector<std::string> gatewayArgs = {"--scenario", zavtest::sourceDir() + "/tools/test-gateway/scenarios/default"};
    const fs::path overlay = walkthroughDir() / road / "scenario";
    if (fs::is_directory(overlay)) gatewayArgs.insert(gatewayArgs.end(), {"--scenario", overlay.string()});
    // The gateway stops by itself after its time limit; a long road on a loaded machine can take
    // longer than the two minutes other tests allow it, and would then wait for replies that never come.
    // As long again in a build whose plays' waits are stretched (ZAV_PLAY_WAIT_SCALE).
    const double scale = engine::play::PlayRunner::waitScale();
    gatewayArgs.insert(gatewayArgs.end(),
                       {"--server-now", kServerNow, "--time-limit", std::to_string(int(900 * scale))});
    // A road whose shots show the server's address (a page's address on the notice page) plays
    // against a gateway on the port its folder's `port` file names, so that every run draws the
    // same address; while another run holds the port (a run of the same road elsewhere on the
    // machine), the gateway is started again until it is free.
    std::optional<testing_net::TestGateway> gateway;
    const std::string fixedPort = readFile(walkthroughDir() / road / "port");
    if (const auto digits = fixedPort.substr(0, fixedPort.find_first_not_of("0123456789")); !digits.empty()) {
        gatewayArgs.insert(gatewayArgs.end(), {"--port", digits});
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(int(180 * scale));
        while (!gateway) {
            try {
                gateway.emplace(gatewayArgs);
            } catch (const std::exception&) {
                if (std::chrono::steady_clock::now() > giveUp) throw;
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
            }
        }
    } else {
        gateway.emplace(gatewayArgs);
    }

    const fs::path log = dir / "log.txt";
    int status = startClient(walkthroughDir() / (road + ".play"), dir, gateway->port(), log);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && fs::is_regular_file(restartScript(road)))
        status = startClient(restartScript(road), dir, gateway->port(), log);
    PlayRun r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.output = readFile(log);
    r.gatewayLog = gateway->get("/__log");
    return r;
}

// ---- What a road's gateway log must show (for the roads that say) ----

struct Logged {
    std::string method;
    std::string report;   // "gid code" of a "user.do_guide"
};

std::vector<Logged> loggedRequests(const std::string& json) {
    std::vector<Logged> out;
    const platform::Value entries = platform::Json::parse(json);
    for (std::size_t i = 0; i < entries.length(); ++i) {
        const platform::Value& envelope = entries[i]["envelope"];
        Logged l{envelope["method"].toString(), ""};
        if (l.method == "user.do_guide")
            l.report = envelope["params"]["gid"].toString() + " " + envelope["params"]["code"].toString();
        out.push_back(l);
    }
    return out;
}

// The new player's road: the intro "B" and the main tutorial "A" run on the tutorial's own records,
// so while they run only the progress reports (and a configuration fetch) reach the server: neither
// the tutorial's fight nor its hero draw nor its team changes go out.
void checkTutorialRoadLog(const std::string& json) {
    const std::vector<Logged> log = loggedRequests(json);
    std::vector<std::string> reports;
    for (const auto& l : log)
        if (!l.report.empty()) reports.push_back(l.report);
    // "A" from guide 2 ("Go" on the ask dialog starts there) to its last guide, which ends it.
    EXPECT_EQ(reports, (std::vector<std::string>{"B 1", "B -1", "A 2", "A 3", "A 4", "A 5", "A -1"}));

    auto at = [&](auto pred) { return std::size_t(std::find_if(log.begin(), log.end(), pred) - log.begin()); };
    const std::size_t login = at([](const Logged& l) { return l.method == "user.login"; });
    const std::size_t endB = at([](const Logged& l) { return l.report == "B -1"; });
    const std::size_t named = at([](const Logged& l) { return l.method == "user.init_user"; });
    const std::size_t firstA = at([](const Logged& l) { return l.report.rfind("A ", 0) == 0; });
    const std::size_t endA = at([](const Logged& l) { return l.report == "A -1"; });
    ASSERT_LT(login, endB);
    ASSERT_LT(endB, named);
    ASSERT_LT(named, firstA);
    ASSERT_LT(firstA, endA);
    const auto reportOrConfig = [](const Logged& l) { return l.method == "user.do_guide" || l.method == "sys.get_config"; };
    for (std::size_t i = login + 1; i <= endB; ++i)
        EXPECT_TRUE(reportOrConfig(log[i])) << log[i].method << " went out while \"B\" ran";
    // The home screen's own requests go out as it is built, before "A" starts; after that, nothing but reports.
    for (std::size_t i = named + 1; i < firstA; ++i)
        EXPECT_TRUE(reportOrConfig(log[i]) || log[i].method == "user.get_friends" || log[i].method == "user.get_msg")
            << log[i].method << " went out before the first report of \"A\"";
    for (std::size_t i = firstA; i <= endA; ++i)
        EXPECT_TRUE(reportOrConfig(log[i])) << log[i].method << " went out while \"A\" ran";
    for (std::size_t i = named + 1; i <= endA; ++i) {
        EXPECT_NE(log[i].method, "user.fix_team");
        EXPECT_NE(log[i].method, "user.wager_avatar");
    }
}

// The server-fault road: the entry's sign-in reached the server once and once more for the one
// Retry pressed, under one action id; the sign-in after going back to the title screen is a new
// action, answered.
void checkServerFaultRoadLog(const std::string& json) {
    const platform::Value entries = platform::Json::parse(json);
    std::vector<std::string> logins;   // "action id mode"
    for (std::size_t i = 0; i < entries.length(); ++i) {
        if (entries[i]["envelope"]["method"].toString() != "user.login") continue;
        logins.push_back(entries[i]["envelope"]["params"]["actionID"].toString() + " " + entries[i]["mode"].toString());
    }
    ASSERT_EQ(logins.size(), 3u);
    const std::string first = logins[0].substr(0, logins[0].find(' '));
    EXPECT_EQ(logins[0], first + " http-500");
    EXPECT_EQ(logins[1], first + " http-500");
    EXPECT_NE(logins[2].substr(0, logins[2].find(' ')), first);
    EXPECT_EQ(logins[2].substr(logins[2].find(' ') + 1), "reply");
}

const std::map<std::string, void (*)(const std::string&)> kLogChecks = {
    {"tutorial-road", &checkTutorialRoadLog},
    {"server-fault-road", &checkServerFaultRoadLog},
};

class Walkthrough : public testing::TestWithParam<std::string> {};

TEST_P(Walkthrough, Road) {
    const std::string road = GetParam();
    engine::play::PlayScript script;
    ASSERT_NO_THROW(script = engine::play::PlayScript::load((walkthroughDir() / (road + ".play")).string()));
    std::vector<engine::play::PlayScript> scripts = {script};
    if (fs::is_regular_file(restartScript(road))) {
        ASSERT_NO_THROW(scripts.push_back(engine::play::PlayScript::load(restartScript(road).string())));
    }
    std::vector<std::string> shots;
    for (const auto& played : scripts) {
        for (const auto& a : played.actions) {
            if (a.kind != engine::play::PlayAction::Kind::Shot) continue;
            ASSERT_EQ(fs::path(a.text).filename().string(), a.text)
                << road << ":" << a.line << ": a road's shots are plain file names (they sit beside each other)";
            ASSERT_EQ(std::count(shots.begin(), shots.end(), a.text), 0) << road << ": the shot " << a.text << " twice";
            shots.push_back(a.text);
        }
    }

    testing_store::TestStoreDir first, second;
    std::string firstOutput;
    for (const auto* dir : {&first, &second}) {
        const PlayRun r = play(road, dir->path());
        ASSERT_EQ(r.exitCode, 0) << road << " did not pass:\n" << r.output;
        if (dir == &first) firstOutput = r.output;
        // Every picture and clip a road shows has its stand-in art, and every entry of the
        // scenario's tables can be built: the client says in its output what it had to leave out.
        std::istringstream lines(r.output);
        for (std::string line; std::getline(lines, line);)
            for (const char* fault : {"no picture", "no clip \"", "cannot be built; skipped"})
                if (line.find(fault) != std::string::npos) ADD_FAILURE() << road << ": " << line;
        if (const auto check = kLogChecks.find(road); check != kLogChecks.end()) {
            SCOPED_TRACE(road + ": the gateway's log");
            check->second(r.gatewayLog);
        }
    }
    if (const auto limits = kFillLimits.find(road); limits != kFillLimits.end()) {
        const auto fills = shotFills(firstOutput);
        for (const FillLimit& limit : limits->second) {
            const auto fill = fills.find(limit.shot);
            if (fill == fills.end()) {
                ADD_FAILURE() << road << ": no fill for the shot " << limit.shot;
                continue;
            }
            EXPECT_LE(fill->second, limit.most) << road << "/" << limit.shot << " fills the stage this many times";
        }
    }
    // The words every shot shows (the first run's: both runs show the same).
    zavtest::checkRoadTexts(road, fs::path(first.path()) / "shots", shots);
    // Where their texts and controls stand, against the shots' own pixels.
    zavtest::checkRoadLayout(road, fs::path(first.path()) / "shots", shots);
    const bool write = zavtest::writingReferences();
    // A debug build is a test build: its battles draw the test controls, which a player's build
    // has not, so the shots of a player's road are checked between its two runs only there (its
    // references are a player's build's, and are neither compared nor written). A test-build
    // road's references are the test build's own.
    const bool withReference = !kTestBuild || kTestBuildRoads.count(road) > 0;
    for (const std::string& shot : shots) {
        SCOPED_TRACE(road + "/" + shot);
        const auto a = platform::display::PngCodec::readFile((fs::path(first.path()) / "shots" / shot).string());
        const auto b = platform::display::PngCodec::readFile((fs::path(second.path()) / "shots" / shot).string());
        ASSERT_TRUE(a && b);
        ASSERT_EQ(a->width(), b->width());
        ASSERT_EQ(a->height(), b->height());
        EXPECT_TRUE(std::equal(a->data(), a->data() + std::size_t(a->width()) * std::size_t(a->height()), b->data()))
            << shot << " differs between two runs of the road";
        if (!withReference) continue;
        // A player's build draws every shot byte for byte as its reference: the drawing is
        // deterministic, so any difference is a change. The test build's roads keep the pixel
        // helper's tolerance: their references are written by one test build and read by the
        // others (debug and sanitizer), which are not known to draw byte for byte alike.
        zavtest::expectAsReference(*a, walkthroughDir() / road / shot, road + "/" + shot,
                                   kTestBuild ? zavtest::PixelTolerance{} : kExactly);
    }
    if (write && withReference) GTEST_SKIP() << "wrote the references of " << road;
}

std::string roadName(const testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    std::replace_if(name.begin(), name.end(), [](unsigned char c) { return !std::isalnum(c); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Roads, Walkthrough, testing::ValuesIn(roads()), roadName);

}  // namespace
