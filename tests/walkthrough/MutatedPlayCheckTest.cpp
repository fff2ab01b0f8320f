// The mutated walkthrough's own checks on small fixtures: the play a case makes of its road, and
// the record comparison catching a screen that reads a mutated field without a guard.
#include <gtest/gtest.h>

#include <string>

#include "MutatedPlayCheck.h"

namespace {

using zavtest::mutated::MutatedCase;
using zavtest::mutated::recordFaults;
using zavtest::mutated::scriptFor;

TEST(MutatedPlayCheck, ACaseCutsItsRoadAtTheTapThatSendsTheCommand) {
    const std::string road =
        "frames 1\nwait screen center_main 30\nshot 01-home.png\ntap 10 20\nwait idle 10\nexpect sent user.gamble\n"
        "frames 90\nshot 02-cards.png\n";
    std::string problem;
    EXPECT_EQ(scriptFor(road, {"coin-road", "user.gamble", 7}, problem),
              "frames 1\nwait screen center_main 30\ntap 10 20\nwait idle 30\nexplore 7 4\n");
    EXPECT_TRUE(problem.empty());
    for (const char* command : {"user.gamb", "user.fund"}) {
        EXPECT_EQ(scriptFor(road, {"coin-road", command, 7}, problem), "") << command;
        EXPECT_NE(problem.find("never expects"), std::string::npos) << command;
    }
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

}  // namespace
