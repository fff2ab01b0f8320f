// The mutated walkthrough's own checks on small fixtures: the play a case makes of its road, and
// the record comparison catching a screen that reads a mutated field without a guard.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "MutatedPlayCheck.h"

namespace {

using zavtest::mutated::MutatedCase;
using zavtest::mutated::playBeforeTheTap;
using zavtest::mutated::recordFaults;
using zavtest::mutated::requestsOf;
using zavtest::mutated::scriptFor;

TEST(MutatedPlayCheck, ACaseCutsItsRoadAtTheTapThatSendsTheCommand) {
    const std::string road =
        "frames 1\nwait screen center_main 30\nshot 01-home.png\ntap 10 20\nwait idle 10\nexpect sent user.gamble\n"
        "frames 90\nshot 02-cards.png\n";
    std::string problem;
    EXPECT_EQ(scriptFor(road, {"coin-road", "user.gamble", 7}, problem),
              "frames 1\nwait screen center_main 30\ntap 10 20\nwait idle 30\nexplore 7 4\n");
    EXPECT_TRUE(problem.empty());
    // A command sent on a timer: the frames the road lets pass after the tap come along, its waits
    // and expectations do not.
    const std::string ticker = "tap 10 20\nwait idle 10\nexpect sent user.login\nframes 400\nexpect sent user.get_radio\n";
    EXPECT_EQ(scriptFor(ticker, {"login-road", "user.get_radio", 2}, problem),
              "tap 10 20\nframes 400\nwait idle 30\nexplore 2 4\n");
    EXPECT_EQ(scriptFor(ticker, {"login-road", "user.login", 2}, problem), "tap 10 20\nwait idle 30\nexplore 2 4\n");
    for (const char* command : {"user.gamb", "user.fund"}) {
        EXPECT_EQ(scriptFor(road, {"coin-road", command, 7}, problem), "") << command;
        EXPECT_NE(problem.find("never expects"), std::string::npos) << command;
    }
}

// A command the road sends before the tap it is cut at (a fetch as home is entered, an earlier
// visit to the screen): the road up to the tap, without it, counts those requests; the record is
// compared after the reply to the tap's request, not after the first reply of the command.
TEST(MutatedPlayCheck, OnlyTheRequestTheTapSendsIsTheCases) {
    const std::string road =
        "frames 1\nshot 01-home.png\ntap 10 20\nwait screen center_main 30\nexpect sent user.get_msg\n"
        "tap 30 40\nwait idle 10\nframes 5\nexpect sent user.read_msg\n";
    std::string problem;
    EXPECT_EQ(playBeforeTheTap(road, "social-road", "user.read_msg", problem),
              "frames 1\ntap 10 20\nwait screen center_main 30\nexpect sent user.get_msg\nwait idle 30\n");
    EXPECT_EQ(playBeforeTheTap(road, "social-road", "user.get_msg", problem), "frames 1\nwait idle 30\n");
    EXPECT_TRUE(problem.empty());
    EXPECT_EQ(playBeforeTheTap("expect sent user.login\ntap 1 2\n", "first-road", "user.login", problem), "");
    EXPECT_NE(problem.find("before any input"), std::string::npos);

    const std::string log = R"([{"method": "user.login"}, {"method": "user.get_msg"}, {"method": "user.get_msg"}])";
    EXPECT_EQ(requestsOf(log, "user.get_msg"), 2u);
    EXPECT_EQ(requestsOf(log, "user.read_msg"), 0u);
    EXPECT_EQ(requestsOf("not a log", "user.get_msg"), 0u);

    // Home's fetch first, then the tap's; the mutated reply to the tap's request leaves a count
    // that neither the record before it nor the well-formed reply has.
    const std::string home = R"({"when": "sent", "method": "user.get_msg", "record": {"mail": 1}}
{"when": "answered", "method": "user.get_msg", "record": {"mail": 2}}
)";
    const std::string wellFormed =
        home + R"({"when": "sent", "method": "user.get_msg", "record": {"mail": 2}}
{"when": "answered", "method": "user.get_msg", "record": {"mail": 3}}
)";
    const std::string mutated =
        home + R"({"when": "sent", "method": "user.get_msg", "record": {"mail": 2}}
{"when": "answered", "method": "user.get_msg", "record": {"mail": 99}}
)";
    EXPECT_TRUE(recordFaults(wellFormed, mutated, "user.get_msg", "data.list", nullptr, 0).empty())
        << "the first reply, home's, was not the mutated one";
    EXPECT_EQ(recordFaults(wellFormed, mutated, "user.get_msg", "data.list", nullptr, 1),
              std::vector<std::string>{"the record's mail is 99, neither 2 before the reply nor 3 from the well-formed reply"});
    EXPECT_TRUE(recordFaults(wellFormed, wellFormed, "user.get_msg", "data.list", nullptr, 1).empty());
    std::string skipped;
    EXPECT_TRUE(recordFaults(home, home, "user.get_msg", "data.list", &skipped, 1).empty());
    EXPECT_EQ(skipped.rfind("the well-formed play handled no reply", 0), 0u) << "the tap sent none: " << skipped;
}

TEST(MutatedPlayCheck, ARoadsCommandsAndTheCasesGivenByHandExpandOverThem) {
    // The configuration is fetched before any input: no tap of the road sends it.
    const std::string coin =
        "expect sent sys.get_config\ntap 1 2\nexpect sent user.llogin\ntap 3 4\nexpect sent user.login\n"
        "expect sent user.llogin\ntap 5 6\nexpect sent user.gamble\n";
    const std::string wild = "tap 1 2\nexpect sent user.login\ntap 3 4\nexpect sent user.enter_zoneboss\n";
    EXPECT_EQ(zavtest::mutated::commandsOf(coin), (std::vector<std::string>{"user.llogin", "user.login", "user.gamble"}));
    const std::map<std::string, std::string> roads = {{"coin-road", coin}, {"wild-road", wild}};
    const auto names = [&roads](const std::string& list) {
        std::vector<std::string> out;
        for (const MutatedCase& c : zavtest::mutated::parseCases(list, roads)) out.push_back(c.name());
        return out;
    };
    EXPECT_EQ(names("wild-road:*:3-4"),
              (std::vector<std::string>{"wild-road user.login seed 3", "wild-road user.login seed 4",
                                        "wild-road user.enter_zoneboss seed 3", "wild-road user.enter_zoneboss seed 4"}));
    EXPECT_EQ(names("*:user.login:9,coin-road:user.gamble:1"),
              (std::vector<std::string>{"coin-road user.login seed 9", "wild-road user.login seed 9",
                                        "coin-road user.gamble seed 1"}));
    EXPECT_EQ(names("*:*:1").size(), 5u);
    for (const char* bad : {"coin-road:user.gamble", "coin-road:user.gamble:x", "coin-road:user.gamble:3-", ":*:1"})
        EXPECT_TRUE(names(bad).empty()) << bad;
    EXPECT_EQ(names("coin-road:user.gamble:1-100000").size(), 100u);
}

// A gamble's reply with its coin total retyped ("175" for 175): the record may keep the coins it had,
// or take the well-formed 175; the coins are the mutated field and not judged.
const char* kWellFormed = R"({"when": "sent", "method": "user.gamble", "record": {"coin": 500, "vip_exp": 10, "attrs": {"gamble_index": 0}}}
{"when": "answered", "method": "user.gamble", "record": {"coin": 175, "vip_exp": 10, "attrs": {"gamble_index": 1}}}
)";

TEST(MutatedPlayCheck, AScreenThatReadsTheMutatedFieldWithoutAGuardFailsTheCase) {
    struct Case {
        const char* name;
        const char* after;   // the mutated play's record after the reply
        const char* fault;   // "" when it passes
    };
    for (const Case& c : {
             Case{"untouched", R"({"coin": 500, "vip_exp": 10, "attrs": {"gamble_index": 0}})", ""},
             Case{"as well-formed", R"({"coin": 175, "vip_exp": 10, "attrs": {"gamble_index": 1}})", ""},
             Case{"the coins themselves anything", R"({"coin": "175", "vip_exp": 10, "attrs": {"gamble_index": 0}})", ""},
             // An unguarded reader: the text "175" read as a number nowhere, the VIP points it feeds
             // lost and the index counted anyway.
             Case{"another field spoilt", R"({"coin": 500, "vip_exp": null, "attrs": {"gamble_index": 0}})",
                  "the record's vip_exp is null, neither 10 before the reply nor 10 from the well-formed reply"},
             Case{"a field lost", R"({"coin": 500, "attrs": {"gamble_index": 0}})",
                  "the record's vip_exp is (absent), neither 10 before the reply nor 10 from the well-formed reply"},
         }) {
        const std::string mutated =
            R"({"when": "sent", "method": "user.gamble", "record": {"coin": 500, "vip_exp": 10, "attrs": {"gamble_index": 0}}}
{"when": "answered", "method": "user.gamble", "record": )" + std::string(c.after) + "}\n";
        const auto faults = recordFaults(kWellFormed, mutated, "user.gamble", "data.coin");
        if (!*c.fault) {
            EXPECT_TRUE(faults.empty()) << c.name << ": " << (faults.empty() ? "" : faults[0]);
        } else {
            ASSERT_EQ(faults.size(), 1u) << c.name;
            EXPECT_EQ(faults[0], c.fault) << c.name;
        }
    }
    // The whole data mutated: nothing is excepted; a reply never handled is a fault of its own.
    const std::string spoilt =
        R"({"when": "sent", "method": "user.gamble", "record": {"coin": 500, "vip_exp": 10, "attrs": {"gamble_index": 0}}}
{"when": "answered", "method": "user.gamble", "record": {"coin": 0, "vip_exp": 10, "attrs": {"gamble_index": 0}}})";
    EXPECT_EQ(recordFaults(kWellFormed, spoilt, "user.gamble", "data").size(), 1u);
    EXPECT_EQ(recordFaults(kWellFormed, "", "user.gamble", "data"),
              std::vector<std::string>{"no reply of user.gamble was handled"});
}

// The team changed as the player taps, then sent: a refusal puts back the team the server has,
// the one before the tap, and only a refusal may.
// A member dropped from an object that held only it leaves the object empty: that is the dropping
// itself, not another field spoilt; an object emptied elsewhere still is.
TEST(MutatedPlayCheck, TheHolderOfADroppedFieldMayBeLeftEmpty) {
    const std::string wellFormed = R"({"when": "sent", "method": "user.login", "record": {}}
{"when": "answered", "method": "user.login", "record": {"score": {"normal": {"M_1": [1, [3]]}}, "team": {"a": 1}}}
)";
    const auto mutated = [](const char* record) {
        return std::string(R"({"when": "sent", "method": "user.login", "record": {}}
{"when": "answered", "method": "user.login", "record": )") + record + "}\n";
    };
    EXPECT_TRUE(recordFaults(wellFormed, mutated(R"({"score": {"normal": {}}, "team": {"a": 1}})"), "user.login",
                             "data.score.normal.M_1")
                    .empty());
    EXPECT_EQ(recordFaults(wellFormed, mutated(R"({"score": {"normal": {}}, "team": {}})"), "user.login",
                           "data.score.normal.M_1"),
              std::vector<std::string>{"the record's team is {}, neither (absent) before the reply nor (absent) from the "
                                       "well-formed reply"});
    EXPECT_EQ(recordFaults(wellFormed, mutated(R"({"score": {"normal": 0}, "team": {"a": 1}})"), "user.login",
                           "data.score.normal.M_1")
                  .size(),
              1u)
        << "only left empty";
}

TEST(MutatedPlayCheck, ARefusalMayUndoWhatTheTapChanged) {
    const std::string prior = R"({"when": "answered", "method": "user.login", "record": {"team": ["a"], "coin": 5}}
)";
    const std::string sent = R"({"when": "sent", "method": "user.fix_team", "record": {"team": ["b"], "coin": 5}}
)";
    const std::string wellFormed =
        prior + sent + R"({"when": "answered", "method": "user.fix_team", "record": {"team": ["b"], "coin": 5}})";
    const auto after = [&](const char* record) {
        return prior + sent + R"({"when": "answered", "method": "user.fix_team", "record": )" + record + "}\n";
    };
    EXPECT_TRUE(recordFaults(wellFormed, after(R"({"team": ["a"], "coin": 5})"), "user.fix_team", "return_code").empty());
    EXPECT_EQ(recordFaults(wellFormed, after(R"({"team": ["a"], "coin": 0})"), "user.fix_team", "return_code").size(), 1u)
        << "a field the tap did not change";
    EXPECT_EQ(recordFaults(wellFormed, after(R"({"team": ["a"], "coin": 5})"), "user.fix_team", "data.x").size(), 1u)
        << "a reply taken";
}

TEST(MutatedPlayCheck, NothingIsComparedWhereNoHandledReplyChangesTheRecord) {
    const char* unchanged = R"({"when": "sent", "method": "user.get_radio", "record": {"coin": 500}}
{"when": "answered", "method": "user.get_radio", "record": {"coin": 500}}
)";
    const char* sentOnly = R"({"when": "sent", "method": "user.get_radio", "record": {"coin": 500}}
)";
    struct Case {
        const char* name;
        std::string wellFormed, mutated;
        std::size_t faults;
        const char* skipped;   // the reason's start, "" when compared
    };
    for (const Case& c : {
             Case{"neither play sent it", "", "", 0, "the well-formed play handled no reply"},
             Case{"the well-formed reply never handled", sentOnly, unchanged, 0, "the well-formed play handled no reply"},
             Case{"a reply that changes nothing, the mutated one not handled", unchanged, sentOnly, 0,
                  "the well-formed reply of user.get_radio changes no record"},
             Case{"both handled", unchanged, unchanged, 0, ""},
         }) {
        std::string skipped;
        EXPECT_EQ(recordFaults(c.wellFormed, c.mutated, "user.get_radio", "data.lines", &skipped).size(), c.faults)
            << c.name;
        EXPECT_EQ(skipped.rfind(c.skipped, 0), 0u) << c.name << ": " << skipped;
        if (!*c.skipped) {
            EXPECT_TRUE(skipped.empty()) << c.name;
        }
    }
    // A reply that changes the record must be handled.
    std::string skipped;
    EXPECT_EQ(recordFaults(kWellFormed, R"({"when": "sent", "method": "user.gamble", "record": {"coin": 500}})",
                           "user.gamble", "data.coin", &skipped),
              std::vector<std::string>{"no reply of user.gamble was handled"});
    EXPECT_TRUE(skipped.empty());
}

// A command whose road's scenario fails its first request on purpose is left out, with the reason;
// one failed only later, or delivered normally, is played.
TEST(MutatedPlayCheck, ACommandItsRoadFailsFirstOnPurposeIsLeftOutWithTheReason) {
    const struct Case {
        const char* reply;
        const char* reason;   // a part of the reason; null: played
    } cases[] = {
        {R"({"$mode": "http-500", "$requests": 2, "data": {}})",
         "fails the first 2 requests of user.login on purpose ($mode http-500), so the play cut at the tap"},
        {R"({"$mode": "reset", "data": {}})", "fails every request of user.login on purpose ($mode reset)"},
        {R"({"$mode": "delay", "$requests": [1, 3], "data": {}})", "the requests [1,3]"},
        {R"({"$mode": "http-500", "$requests": [2, 3], "data": {}})", nullptr},
        {R"({"$mode": "http-500", "$requests": 0, "data": {}})", nullptr},
        {R"({"data": {"uid": "1"}})", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        const std::string why = zavtest::mutated::leftOutBecause(c.reply, "user.login");
        if (!c.reason) EXPECT_EQ(why, "");
        else EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
}

}  // namespace
