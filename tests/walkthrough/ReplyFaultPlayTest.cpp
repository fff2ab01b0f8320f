// The real client against replies it cannot trust, one fault each: a road is played up to the tap
// that sends a command, whose reply comes from a folder of the test's own laid over the road's
// scenario (a field left out, a value of the wrong kind), and the play goes on as a player would.
// Each case's lines end with what the player must meet (the error dialog's words, the refill's
// offer, the row's own dust), and a case may look at what the gateway received or at the texts a
// shot showed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "MutatedPlayCheck.h"
#include "engine/play/PlayRunner.h"
#include "platform/Json.h"
#include "platform/Value.h"
#include "platform/net/TestGateway.h"
#include "support/ScratchDir.h"
#include "PlayFiles.h"
#include "support/SourcePaths.h"

namespace fs = std::filesystem;

namespace {

using zavtest::readFile;
using zavtest::quoted;

const fs::path kSource = zavtest::sourceDir();

struct Played {
    int exitCode = -1;
    std::string output;
    std::string gatewayLog;
    fs::path dir;   // the run's folder: its shots and their texts
};

struct Case {
    const char* name;
    const char* road;
    const char* command;                 // the play goes up to the tap that sends it
    std::vector<std::pair<std::string, std::string>> replies;   // file name, its text
    std::string then;                    // the play's lines after the tap
    std::function<void(const Played&)> check = nullptr;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// How many requests of `command` the gateway received.
int received(const std::string& gatewayLog, const std::string& command) {
    const platform::Value log = platform::Json::parse(gatewayLog);
    int n = 0;
    for (std::size_t i = 0; log.isArray() && i < log.length(); ++i) n += log[i]["method"].toString() == command;
    return n;
}

class ReplyFaultPlay : public testing::TestWithParam<Case> {};

TEST_P(ReplyFaultPlay, ThePlayerIsToldOrGetsTheRightResult) {
    const Case& c = GetParam();
    std::string problem;
    const std::string upTo =
        zavtest::mutated::playUpToTheTap(readFile(kSource / "tests/walkthrough" / (std::string(c.road) + ".play")),
                                         c.road, c.command, problem);
    ASSERT_TRUE(problem.empty()) << problem;
    const zavtest::ScratchDir dir{"reply-fault"};
    const fs::path faults = dir / "replies";
    fs::create_directories(faults);
    for (const auto& [file, text] : c.replies) std::ofstream(faults / file) << text;

    std::vector<std::string> args = {"--scenario", (kSource / "tools/test-gateway/scenarios/default").string()};
    const fs::path overlay = kSource / "tests/walkthrough" / c.road / "scenario";
    if (fs::is_directory(overlay)) args.insert(args.end(), {"--scenario", overlay.string()});
    args.insert(args.end(), {"--scenario", faults.string(), "--server-now", "2026-03-01T12:00:00Z", "--time-limit",
                             std::to_string(int(600 * engine::play::PlayRunner::waitScale()))});
    testing_net::TestGateway gateway(args);
    std::ofstream(dir / "play.play") << upTo << c.then;
    const fs::path log = dir / "log.txt";
    const std::string command =
        zavtest::playCommand(dir.path(), zavtest::binaryDir() + "/zav", gateway.port(), "ZAV_PLAY_SHOT_TEXTS=1");
    const int status = std::system(command.c_str());
    Played p;
    p.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    p.output = readFile(log);
    p.gatewayLog = gateway.get("/__log");
    p.dir = dir.path();
    EXPECT_EQ(p.exitCode, 0) << c.name << "\n" << p.output.substr(p.output.size() > 3000 ? p.output.size() - 3000 : 0);
    if (p.exitCode != 0)
        for (const auto& entry : fs::directory_iterator(dir.path()))
            if (entry.path().extension() == ".texts")
                std::printf("%s shows:\n%s\n", entry.path().filename().c_str(), readFile(entry.path()).c_str());
    if (c.check) c.check(p);
}

// The texts a shot showed (ZAV_PLAY_SHOT_TEXTS), one a line.
std::string shotTexts(const Played& p, const std::string& shot) { return readFile(p.dir / (shot + ".texts")); }

void noPlaceholders(const Played& p) {
    const std::string texts = shotTexts(p, "reports.png");
    EXPECT_FALSE(texts.empty()) << "the reports' shot shows no text";
    for (const char* raw : {"undefined", "@date", "@uname", "@rank", "NaN", "null"})
        EXPECT_EQ(texts.find(raw), std::string::npos) << "a report shows " << raw << ":\n" << texts;
}

// The words a shot showed, its texts' markup and line breaks taken out.
std::string shownWords(const Played& p, const std::string& shot) {
    const std::string texts = shotTexts(p, shot);
    std::string out;
    bool inTag = false;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const char ch = texts[i];
        if (ch == '<') inTag = true;
        else if (ch == '>') inTag = false;
        else if (inTag) continue;
        else if (ch == '\\' && i + 1 < texts.size() && texts[i + 1] == 'n') {
            ++i;
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else if (ch == '\n' || ch == ' ') {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += ch;
        }
    }
    return out;
}

std::function<void(const Played&)> shows(std::string shot, std::string words) {
    return [shot, words](const Played& p) {
        const std::string shown = shownWords(p, shot);
        EXPECT_NE(shown.find(words), std::string::npos) << shot << " does not show \"" << words << "\"; it shows:\n"
                                                        << shown;
    };
}

// A test build pays through its own test order ("user.local_pay_test"), answered at once, where a
// player's build opens the order's page in a browser, which the headless host cannot.
using zavtest::kTestBuild;
const char* const kPayOrder = kTestBuild ? "user.local_pay_test" : "user.zfb_pay";
const std::string kPaidShown =
    kTestBuild ? std::string() : std::string("expect text \"The page could not be opened in a browser.\"\n");

const std::string kUnreadable = "The server's answer could not be read. Please try again later.";

// The pvp road's player with no hunt energy (none refilled since the server's now) and, as the
// road's login has it, no count of today's refills.
std::string withoutHuntEnergy() {
    platform::Value login = platform::Json::parse(readFile(kSource / "tests/walkthrough/pvp-road/scenario/user.login.json"));
    platform::Value attrs = login["data"]["attrs"];
    attrs.set("fragment_energy", platform::Json::parse(R"({"$date": 1772366400000})"));
    return platform::Json::stringify(login);
}

// The coin shop road's sign-in with the second hero of the team null.
std::string withNullHero() {
    platform::Value login =
        platform::Json::parse(readFile(kSource / "tests/walkthrough/coin-shop-road/scenario/user.login.json"));
    platform::Value heroes = login["data"]["avatars"];
    heroes.set("A_1301_3|2", platform::Value::null());
    return platform::Json::stringify(login);
}

const Case kCases[] = {
    {"a gamble answered with no balance tells the player", "coin-road", "user.gamble",
     {{"user.gamble.json", R"({"data": "lots"})"}}, "wait idle 30\nframes 30\nshot told.png\n", shows("told.png", kUnreadable)},
    {"arena reports without their names, ranks or times show none of their placeholders", "pvp-road", "user.get_msg",
     {{"user.get_msg.json",
       R"({"data": {"data": [], "gift_msg": {}, "new_num": 0, "pvp_msg": [
            {"mtype": 25161, "data": {}},
            {"time": {"$date": 1772360000000}, "mtype": 25162, "data": {"rank": 25}},
            {"time": "yesterday", "mtype": 25161}]}})"}},
     "wait idle 30\nframes 30\nshot reports.png\n", noPlaceholders},
    {"a hunt without energy and without a count of refills offers the refill", "pvp-road", "user.get_fragment_users",
     {{"user.login.json", withoutHuntEnergy()}},
     "wait popup PanelPop 10\nwait idle 10\nframes 30\nshot offer.png\n",
     shows("offer.png", "Buy a full bar of hunt energy")},
    {"a dust purchase answered without its row rolls the row bought", "welfare-road", "user.welfare_buy_dust",
     {{"user.welfare_buy_dust.json", R"({"data": {"welfare_times": [1, 1, 0, 1], "coin_times": 0, "coin": 100,
        "gold": 5000, "dust": [10, 20, 0, 50], "vip_exp": 0, "vip_lv": 0}})"}},
     "wait popup PanelActivityWelfareInfo 10\nwait idle 10\nframes 30\nshot roll.png\n", shows("roll.png", "Dust bought x20")},
    {"a claim answered with every field of the wrong kind tells the player", "coin-road", "user.task_done",
     {{"user.task_done.json", R"({"data": {"task": "done", "catena": [3], "avatars": "A_1001_5", "gift": 7}})"}},
     "wait idle 10\nframes 30\nshot told.png\n", shows("told.png", kUnreadable)},
    // The claim's answer cut, and the Retry refused (a server that took the first claim refuses a
    // second): the player reads no refusal; the record and the mails are asked for again.
    {"a gift claim refused after its lost answer was retried tells no refusal", "social-road", "user.get_gift_msg",
     {{"user.get_gift_msg.json", R"({"$mode": "reset", "$requests": 1, "return_code": 5, "data": {}})"}},
     "frames 90\nexpect text \"Retry\"\ntap 310 554\nframes 60\nwait idle 20\nframes 60\nwait idle 20\nshot after.png\n",
     [](const Played& p) {
         EXPECT_EQ(shownWords(p, "after.png").find("That is not possible right now."), std::string::npos)
             << shownWords(p, "after.png");
         EXPECT_EQ(received(p.gatewayLog, "user.get_gift_msg"), 2);
         const platform::Value log = platform::Json::parse(p.gatewayLog);
         std::vector<std::string> after;
         for (std::size_t i = 0; i < log.length(); ++i) {
             const std::string method = log[i]["method"].toString();
             if (!after.empty() || (method == "user.get_gift_msg" && log[i]["mode"].toString() == "reply"))
                 after.push_back(method);
         }
         ASSERT_GE(after.size(), 3u);
         EXPECT_EQ(after[1], "user.login") << "the record asked for again";
         EXPECT_EQ(after[2], "user.get_msg") << "then the mails";
     }},
    {"a sign-in whose heroes hold a null one reaches home with the others", "coin-shop-road", "user.login",
     {{"user.login.json", withNullHero()}}, "wait screen center_main 30\nwait idle 30\nframes 30\nshot home.png\n",
     // Home shows the player and the team's leadership; the power counts the heroes the record has.
     [](const Played& p) {
         for (const char* words : {"Aldren", "13/115", "Power Power 34 34"}) shows("home.png", words)(p);
     }},
    {"a top-up row tapped twice makes one order", "coin-shop-road", "user.login", {},
     "wait screen center_main 30\nwait idle 30\nframes 10\ntap 477 900\nwait screen center_shopAndVIP 10\nwait idle 30\n"
     "frames 90\ntap 565 157\nwait popup PanelPayPop 10\nwait idle 10\nframes 30\ntap 510 505\nframes 2\ntap 510 505\nwait idle 30\n"
     "frames 30\n" + kPaidShown,
     [](const Played& p) { EXPECT_EQ(received(p.gatewayLog, kPayOrder), 1); }},
};

std::string caseName(const testing::TestParamInfo<Case>& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Faults, ReplyFaultPlay, testing::ValuesIn(kCases), caseName);

}  // namespace
