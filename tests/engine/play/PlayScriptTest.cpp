// Reading play scripts: every action with its values, comments and quoting, and the lines that are
// refused, each named by its line number.
#include <gtest/gtest.h>

#include <string>

#include "engine/play/PlayScript.h"

namespace {

using engine::play::PlayAction;
using engine::play::PlayScript;
using engine::play::PlayScriptError;
using Kind = PlayAction::Kind;

// Feeds short scripts as strings to PlayScript::parse and checks the PlayAction list that comes
// back, or the PlayScriptError that is thrown instead. Accepted scripts are checked action by
// action, in script order, through fields that several kinds share: count holds the frames of a
// drag or the steps of an exploration, and text holds an id, a command, a path or typed words.
// Refused lines go through a table and one loop, which checks both the reported line number and
// the wording. Key names and the loading of a file are tested by calling keyByName and load
// directly.
TEST(PlayScript, ReadsEveryActionWithItsValues) {
    // The adjacent literals join into one script of 21 lines. Escapes are read twice, first by C++
    // and then by the parser, so \\n reaches the parser as a backslash and an n, while the closing
    // \n ends the script line.
    const PlayScript s = PlayScript::parse(
        "# a road\n"
        "\n"
        "tap 320 480   # the middle\n"
        "press 0 0\n"
        "release 640 960\n"
        "drag 10 20 30.5 40 6\n"
        "type Hello there  \n"
        "type \"  # not a comment \\\"quoted\\\"\\n\"\n"
        "key enter\n"
        "KEY Backspace\n"
        "frames 12\n"
        "wait screen center_main\n"
        "wait popup panel_detailall 2.5\n"
        "wait battle-end 60\n"
        "wait idle\n"
        "expect screen service_main\n"
        "expect text \"Loading 0%\"\n"
        "expect text plain words\n"
        "expect sent sys.get_config\n"
        "expect not-sent user.login\n"
        "shot out/01-start.png\n",
        "road.play");
    // A fatal check, because the indexing up to a[18] below would run past the end of a shorter
    // list. The 21 lines less one comment and one blank give 19.
    ASSERT_EQ(s.actions.size(), 19u);
    const auto& a = s.actions;
    EXPECT_EQ(a[0].kind, Kind::Tap);
    EXPECT_EQ(a[0].line, 3);
    // The source is kept without the trailing comment and the spaces before it.
    EXPECT_EQ(a[0].source, "tap 320 480");
    EXPECT_EQ(a[0].x1, 320);
    EXPECT_EQ(a[0].y1, 480);
    EXPECT_EQ(a[1].kind, Kind::Press);
    EXPECT_EQ(a[2].kind, Kind::Release);
    // The far corner 640, 960 is accepted, so the ranges include their ends; the table of refusals
    // below has 641 turned away.
    EXPECT_EQ(a[2].x1, 640);
    EXPECT_EQ(a[3].kind, Kind::Drag);
    // Exact comparison works here because 30.5 has an exact binary form, as has 2.5 below.
    EXPECT_EQ(a[3].x2, 30.5);
    EXPECT_EQ(a[3].y2, 40);
    EXPECT_EQ(a[3].count, 6);
    EXPECT_EQ(a[4].kind, Kind::Type);
    // Unquoted text loses its trailing spaces but keeps the one between the words.
    EXPECT_EQ(a[4].text, "Hello there");
    // Quoting keeps the leading spaces and the #, and turns \" and \n into a quote and a newline.
    EXPECT_EQ(a[5].text, "  # not a comment \"quoted\"\n");
    EXPECT_EQ(a[6].kind, Kind::Key);
    EXPECT_EQ(a[6].keyCode, 13u);
    EXPECT_EQ(a[6].charCode, 13u);
    // This line was written as KEY, so the action word is matched without regard to case.
    EXPECT_EQ(a[7].keyCode, 8u);
    EXPECT_EQ(a[8].kind, Kind::Frames);
    EXPECT_EQ(a[8].count, 12);
    EXPECT_EQ(a[9].kind, Kind::WaitScreen);
    EXPECT_EQ(a[9].text, "center_main");
    // A wait without seconds takes the default; the next one gives its own 2.5.
    EXPECT_EQ(a[9].seconds, PlayScript::DEFAULT_WAIT_SECONDS);
    EXPECT_EQ(a[10].kind, Kind::WaitPopup);
    EXPECT_EQ(a[10].seconds, 2.5);
    EXPECT_EQ(a[11].kind, Kind::WaitBattleEnd);
    EXPECT_EQ(a[11].seconds, 60);
    EXPECT_EQ(a[12].kind, Kind::WaitIdle);
    EXPECT_EQ(a[13].kind, Kind::ExpectScreen);
    EXPECT_EQ(a[14].kind, Kind::ExpectText);
    EXPECT_EQ(a[14].text, "Loading 0%");
    EXPECT_EQ(a[15].text, "plain words");
    EXPECT_EQ(a[16].kind, Kind::ExpectSent);
    EXPECT_EQ(a[16].text, "sys.get_config");
    EXPECT_EQ(a[17].kind, Kind::ExpectNotSent);
    EXPECT_EQ(a[18].kind, Kind::Shot);
    EXPECT_EQ(a[18].text, "out/01-start.png");
    // The last action lies on the last line: 19 actions plus the two lines skipped at the top.
    EXPECT_EQ(a[18].line, 21);
}

TEST(PlayScript, KeysByName) {
    struct Case {
        const char* name;
        // Only the key code is compared in this table; the character code is passed because
        // keyByName fills both.
        unsigned keyCode;
    } cases[] = {{"Enter", 13}, {"Escape", 27}, {"Backspace", 8}, {"Tab", 9}, {"Left", 37},
                 {"Up", 38},    {"Right", 39},  {"Down", 40},     {"Delete", 46}, {"home", 36}, {"END", 35}};
    // The entries home and END show that letter case does not matter in key names either.
    for (const auto& c : cases) {
        unsigned key = 0, ch = 0;
        EXPECT_TRUE(PlayScript::keyByName(c.name, key, ch)) << c.name;
        EXPECT_EQ(key, c.keyCode) << c.name;
    }
    unsigned key = 0, ch = 0;
    EXPECT_FALSE(PlayScript::keyByName("F13", key, ch));
}

// The explorer's line: its seed, its steps, and whether it stays (leaves the controls that end the
// program alone).
TEST(PlayScript, ReadsTheExplorersLineWithAndWithoutStay) {
    const PlayScript s = PlayScript::parse("explore 7 1500\nexplore 8 20 stay\n", "x.play");
    ASSERT_EQ(s.actions.size(), 2u);
    EXPECT_EQ(s.actions[0].kind, Kind::Explore);
    EXPECT_EQ(s.actions[0].seed, 7);
    EXPECT_EQ(s.actions[0].count, 1500);
    EXPECT_FALSE(s.actions[0].stay);
    EXPECT_EQ(s.actions[1].seed, 8);
    EXPECT_EQ(s.actions[1].count, 20);
    EXPECT_TRUE(s.actions[1].stay);
}

TEST(PlayScript, RefusesMalformedLinesNamingTheirLineNumber) {
    struct Case {
        const char* line;
        // A piece of the expected message, not the whole of it, so a case may give just the start
        // of a longer usage line.
        const char* message;
    } cases[] = {
        {"tapp 1 2", "unknown action 'tapp'"},
        {"tap 1", "expected: tap X Y"},
        {"tap 1 2 3", "expected: tap X Y"},
        {"tap x 2", "X must be a number, not 'x'"},
        {"tap 641 2", "X must lie from 0 to 640"},
        {"press 1 -1", "Y must lie from 0 to 960"},
        {"drag 1 2 3 4", "expected: drag X1 Y1 X2 Y2 FRAMES"},
        {"drag 1 2 3 4 0", "FRAMES must lie from 1 to 10000"},
        {"explore 7", "expected: explore SEED STEPS"},
        {"explore -1 10", "SEED must lie from 0 to 2147483647"},
        {"explore 7 0", "STEPS must lie from 1 to 1000000"},
        {"explore 7 10 now", "expected: explore SEED STEPS [stay], not 'now'"},
        {"explore 7 10 stay 2", "expected: explore SEED STEPS [stay]"},
        {"type", "type needs a text"},
        {"type \"open", "a quoted text is not closed"},
        {"type \"a\" b", "nothing may follow the quoted text of type"},
        {"type \"a\\q\"", "unknown escape \\q"},
        {"key F13", "unknown key 'F13'"},
        {"frames", "expected: frames N"},
        {"frames 1.5", "N must be a whole number, not '1.5'"},
        {"frames 0", "N must lie from 1 to 1000000"},
        {"wait", "expected: wait screen ID"},
        {"wait screen", "expected: wait screen ID [SECONDS]"},
        {"wait screen a/b", "ID must be a name"},
        {"wait popup p 0", "SECONDS must lie from 0.001 to 3600"},
        {"wait idle 5 6", "expected: wait idle [SECONDS]"},
        {"wait battle-end soon", "SECONDS must be a number, not 'soon'"},
        {"wait forever", "expected: wait screen ID"},
        {"expect", "expected: expect screen ID"},
        {"expect text", "expect text needs a text"},
        {"expect sent", "expected: expect sent COMMAND"},
        {"expect received x", "expected: expect screen ID"},
        {"shot", "expected: shot FILE.png"},
        {"shot a.png b.png", "expected: shot FILE.png"},
    };
    // Each bad line is placed third, after a valid action and a comment, so a parser that counted
    // actions instead of lines would report the wrong number.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        try {
            PlayScript::parse("frames 1\n# fine so far\n" + std::string(c.line) + "\nframes 1\n", "road.play");
            // Reached only if parse did not throw. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const PlayScriptError& e) {
            EXPECT_EQ(e.line(), 3);
            const std::string what = e.what();
            // rfind with position 0 can match only at the very start, which makes this a prefix
            // test: script name, line number, then the message.
            EXPECT_EQ(what.rfind("road.play:3: ", 0), 0u) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
}

TEST(PlayScript, AMissingFileIsRefused) {
    try {
        PlayScript::load("/nonexistent/road.play");
        ADD_FAILURE() << "accepted";
    } catch (const PlayScriptError& e) {
        EXPECT_EQ(e.line(), 0);
        EXPECT_NE(std::string(e.what()).find("cannot read the play script '/nonexistent/road.play'"), std::string::npos);
    }
}

}  // namespace
