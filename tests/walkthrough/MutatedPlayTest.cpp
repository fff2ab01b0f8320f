// The walkthrough with replies the client cannot trust: a road is played up to the tap that sends
// one of its commands, with the test gateway mutating the reply to the request that tap sends
// (--mutate SEED:COMMAND:REQUEST, the requests the road sent of it before the tap counted by
// playing the road up to the tap: one field dropped, retyped, made negative or huge, a list
// emptied, or a refusal), then the seeded explorer takes over for a few steps. A case passes when
//   - the client does not crash and is not stranded: the play goes quiet after the reply (an error
//     dialog may be up) and the explorer finds no dead end from there;
//   - the player's record after the mutated reply equals, field by field, the record before it or
//     the record the well-formed reply leaves (the same play against the unmutated gateway), except
//     the fields named like the mutated one.
// A failing case names the road, the command, the field changed and the seed. The fixed cases
// below run in scripts/test, one or two for each part of the game the roads' commands serve (and
// the replies that once stranded the player or damaged the record);
// MutatedPlayByHand.Cases plays a list of its own with ZAV_MUTATE_CASES set
// ("road:command:seed,..."; "*" for every road or command, "N-M" for seeds), for longer runs.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "MutatedPlayCheck.h"
#include "engine/play/PlayRunner.h"
#include "platform/Json.h"
#include "platform/net/TestGateway.h"
#include "support/ScratchDir.h"
#include "PlayFiles.h"
#include "support/SourcePaths.h"

namespace fs = std::filesystem;

namespace {

using zavtest::readFile;
using zavtest::quoted;

using zavtest::mutated::MutatedCase;

std::string lastLine(const std::string& output) {
    const auto end = output.find_last_not_of('\n');
    if (end == std::string::npos) return {};
    const auto start = output.rfind('\n', end);
    return output.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

const fs::path kSource = zavtest::sourceDir();

struct Played {
    int exitCode = -1;
    std::string output;
    std::string trace;        // ZAV_RECORD_TRACE's lines
    std::string gatewayLog;
};

// Plays `script` for the road's scenario; `mutate` empty for the well-formed gateway.
Played playOnce(const MutatedCase& c, const std::string& script, const std::string& mutate) {
    std::vector<std::string> args = {"--scenario", (kSource / "tools/test-gateway/scenarios/default").string()};
    const fs::path overlay = kSource / "tests/walkthrough" / c.road / "scenario";
    if (fs::is_directory(overlay)) args.insert(args.end(), {"--scenario", overlay.string()});
    args.insert(args.end(), {"--server-now", "2026-03-01T12:00:00Z", "--time-limit",
                             std::to_string(int(600 * engine::play::PlayRunner::waitScale()))});
    if (!mutate.empty()) args.insert(args.end(), {"--mutate", mutate});
    testing_net::TestGateway gateway(args);
    const zavtest::ScratchDir dir{"mutated"};
    std::ofstream(dir / "play.play") << script;
    const fs::path log = dir / "log.txt", trace = dir / "trace.jsonl";
    const std::string command = zavtest::playCommand(dir.path(), zavtest::binaryDir() + "/zav", gateway.port(),
                                                     "ZAV_RECORD_TRACE=" + quoted(trace.string()));
    const int status = std::system(command.c_str());
    Played p;
    p.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    p.output = readFile(log);
    p.trace = readFile(trace);
    p.gatewayLog = gateway.get("/__log");
    return p;
}

// The well-formed plays, one per road and command, shared by the seeds.
const Played& wellFormed(const MutatedCase& c, const std::string& script) {
    static std::map<std::string, Played> plays;
    const std::string key = c.road + ":" + c.command;
    auto found = plays.find(key);
    if (found == plays.end()) found = plays.emplace(key, playOnce(c, script, "")).first;
    return found->second;
}

// How many requests of the case's command the road sends before the tap its play is cut at (a
// fetch as a screen is entered, an earlier visit), shared by the seeds: the road played up to that
// tap, not taking it, against the well-formed gateway. Only the tap's request is mutated.
std::size_t sentBeforeTheTap(const MutatedCase& c, const std::string& road) {
    static std::map<std::string, std::size_t> counts;
    const std::string key = c.road + ":" + c.command;
    if (const auto found = counts.find(key); found != counts.end()) return found->second;
    std::string problem;
    const std::string script = zavtest::mutated::playBeforeTheTap(road, c.road, c.command, problem);
    EXPECT_TRUE(problem.empty()) << problem;
    const Played before = playOnce(c, script, "");
    EXPECT_EQ(before.exitCode, 0) << c.name() << ": the road up to the tap fails\n"
                                  << before.output.substr(before.output.size() > 3000 ? before.output.size() - 3000 : 0);
    return counts[key] = zavtest::mutated::requestsOf(before.gatewayLog, c.command);
}

// The road's scenario reply of a command: its own, else the default scenario's ("" for none).
std::string scenarioReply(const MutatedCase& c) {
    for (const fs::path& file : {kSource / "tests/walkthrough" / c.road / "scenario" / (c.command + ".json"),
                                 kSource / "tools/test-gateway/scenarios/default" / (c.command + ".json")})
        if (fs::is_regular_file(file)) return readFile(file);
    return {};
}

// Why the case is not played, or "".
std::string leftOut(const MutatedCase& c) { return zavtest::mutated::leftOutBecause(scenarioReply(c), c.command); }

void check(const MutatedCase& c) {
    // A road that fails the command on purpose (the server-fault road's sign-in) is not played.
    if (const std::string why = leftOut(c); !why.empty()) {
        std::printf("mutated play: %s left out: %s\n", c.name().c_str(), why.c_str());
        return;
    }
    const std::string road = readFile(kSource / "tests/walkthrough" / (c.road + ".play"));
    std::string problem;
    const std::string script = zavtest::mutated::scriptFor(road, c, problem);
    ASSERT_TRUE(problem.empty()) << problem;
    const Played& plain = wellFormed(c, script);
    ASSERT_EQ(plain.exitCode, 0) << c.name() << ": the well-formed play fails\n"
                                 << plain.output.substr(plain.output.size() > 3000 ? plain.output.size() - 3000 : 0);
    const std::size_t before = sentBeforeTheTap(c, road);
    // A tap that sends no request of the command (what the road expects was sent before it, as
    // home was entered) leaves nothing the case could mutate.
    if (const std::size_t all = zavtest::mutated::requestsOf(plain.gatewayLog, c.command); all <= before) {
        std::printf("mutated play: %s left out: the tap the play is cut at sends no %s (the road sends it %zu "
                    "times before that tap)\n",
                    c.name().c_str(), c.command.c_str(), before);
        return;
    }
    const Played mutated =
        playOnce(c, script, std::to_string(c.seed) + ":" + c.command + ":" + std::to_string(before + 1));
    const std::string change = zavtest::mutated::changeOf(mutated.gatewayLog, c.command);
    const std::string where = c.name() + " (" + (change.empty() ? std::string("no reply mutated") : change) + ")";
    // No crash, not stranded.
    const auto finding = mutated.output.find("explore: seed ");
    EXPECT_EQ(mutated.exitCode, 0) << where << "\n"
                                   << (finding != std::string::npos
                                           ? mutated.output.substr(finding)
                                           : mutated.output.substr(mutated.output.size() > 3000
                                                                       ? mutated.output.size() - 3000
                                                                       : 0));
    // The record, field by field.
    std::string skipped;
    const auto differences = zavtest::mutated::recordFaults(
        plain.trace, mutated.trace, c.command, zavtest::mutated::fieldOf(mutated.gatewayLog, c.command), &skipped,
        before);
    for (const auto& d : differences) ADD_FAILURE() << where << ": " << d;
    const std::string records =
        skipped.empty() ? std::to_string(differences.size()) + " record faults" : "records not compared: " + skipped;
    std::printf("mutated play: %s, %s, the play's last line: %s\n", where.c_str(), records.c_str(),
                lastLine(mutated.output).c_str());
}

// The cases run on every change: one command or two of each part of the game (familyOf), each at
// a seed, picked among the roads' cheapest plays up to the command; each case is three plays of
// part of a road at most (the well-formed one and the one up to the tap are shared by the seeds of
// a command). More by hand
// (MutatedPlayByHand below).
const MutatedCase kCases[] = {
    {"coin-road", "user.login", 3},                   // sign-in and account
    {"coin-road", "user.llogin", 2},
    {"coin-road", "user.gamble", 1},                  // coin events
    {"welfare-draw-road", "user.welfare_get_reward", 4},   // welfare
    {"tournament-road", "user.my_extreme", 5},        // tournament
    {"explore-road", "user.exploration_start", 6},    // exploration
    {"wild-road", "user.enter_zoneboss", 7},          // zone boss
    {"rank-road", "user.get_newzone_ranks", 8},       // fights and ranks
    {"equip-road", "user.equip_sell", 9},             // equipment
    {"enhance-road", "user.swallow_avatar", 10},      // heroes
    {"social-road", "user.get_msg", 11},              // mail and friends
    {"tutorial-road", "user.do_guide", 5},            // a refusal while the intro battle tells its story
    // Replies that once stranded the player or wrote a value of another kind into the record:
    {"wild-road", "user.attack_zoneboss", 49},        // the killing attack without its damage
    {"offering-road", "user.expedition", 41},         // the expedition's counter as a list
    {"social-road", "user.get_gift_msg", 48},         // the box-key record's keys without their count
};

// The roads as their plays, by name.
std::map<std::string, std::string> roads() {
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::directory_iterator(kSource / "tests/walkthrough"))
        if (entry.path().extension() == ".play") out[entry.path().stem().string()] = readFile(entry.path());
    return out;
}

// Every command a road sends belongs to a part of the game, and the cases above meet every part.
TEST(MutatedPlayCases, MeetEveryPartOfTheGameTheRoadsSendCommandsOf) {
    const auto plays = roads();
    std::set<std::string> families, met;
    for (const auto& [road, play] : plays)
        for (const std::string& command : zavtest::mutated::commandsOf(play)) {
            const std::string family = zavtest::mutated::familyOf(command);
            EXPECT_FALSE(family.empty()) << road << " sends " << command << ", of no part the mutated cases know";
            families.insert(family);
        }
    for (const MutatedCase& c : kCases) {
        const auto play = plays.find(c.road);
        ASSERT_NE(play, plays.end()) << c.name() << ": no such road";
        const auto commands = zavtest::mutated::commandsOf(play->second);
        EXPECT_NE(std::find(commands.begin(), commands.end(), c.command), commands.end())
            << c.name() << ": the road does not send the command after an input";
        EXPECT_EQ(leftOut(c), "") << c.name() << " is left out";
        met.insert(zavtest::mutated::familyOf(c.command));
    }
    for (const std::string& family : families) EXPECT_TRUE(met.count(family)) << "no case meets " << family;
}

class MutatedPlay : public testing::TestWithParam<MutatedCase> {};

TEST_P(MutatedPlay, Road) { check(GetParam()); }

std::string caseName(const testing::TestParamInfo<MutatedCase>& info) {
    std::string name = info.param.name();
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Seeds, MutatedPlay, testing::ValuesIn(kCases), caseName);

// The cases given by hand: ZAV_MUTATE_CASES="road:command:seed,..." (skipped without it); "*" for
// the road is every road, for the command every command the road sends, and "N-M" the seeds from
// N to M: "*:*:1-3" plays three mutations of each command of each road.
TEST(MutatedPlayByHand, Cases) {
    const char* list = std::getenv("ZAV_MUTATE_CASES");
    if (!list || !*list) GTEST_SKIP() << "ZAV_MUTATE_CASES is not set";
    const auto cases = zavtest::mutated::parseCases(list, roads());
    if (cases.empty()) ADD_FAILURE() << "ZAV_MUTATE_CASES names no case: " << list;
    for (const MutatedCase& c : cases) {
        SCOPED_TRACE(c.name());
        check(c);
    }
}

}  // namespace
