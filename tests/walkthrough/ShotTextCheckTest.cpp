// The shown-text check of the walkthrough (ShotTextCheck.h): each kind of fault it looks for is
// found, and the words a player reads in a sound text are not.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "ShotTextCheck.h"
#include "engine/play/PlayShotTexts.h"
#include "platform/Json.h"
#include "platform/Value.h"
#include "platform/store/TestStoreDir.h"

namespace {

using zavtest::checkShownText;
using zavtest::TextFinding;

// "m001" is the entry that matters most: it has no "_", so only its presence here makes it a raw
// id. The others would be found by their shape alone.
const std::set<std::string> kConfigIds = {"A_1001_2", "M_000_0", "m001", "E_1001_2"};

// Keeps the kinds in the order they were found and drops the pieces, so the cases below do not pin
// how much surrounding text a finding quotes.
std::vector<std::string> kinds(const std::string& text) {
    std::vector<std::string> out;
    for (const TextFinding& f : checkShownText(text, kConfigIds)) out.push_back(f.kind);
    return out;
}

// The list in found is complete: an extra finding fails the case just as a missing one does.
struct Case {
    const char* text;
    std::vector<std::string> found;
};

TEST(ShotTextCheck, FindsEachKindOfFault) {
    // Some cases also guard against double reports. "all lanesAttack+10%" expects one finding,
    // since the "+" parts "Attack" from its number, and "Spend  coins?" expects one for the whole
    // run of blanks.
    const std::vector<Case> cases = {
        // A value that was not there.
        {"Sent by undefined", {"missing value"}},
        {"Rank: null", {"missing value"}},
        {"Bonus NaN%", {"missing value"}},
        {"Power nan", {"missing value"}},
        // Placeholders left unfilled, by position and by key.
        {"Spend @0 coins?", {"placeholder"}},
        {"@uname attacked you on @date", {"placeholder", "placeholder"}},
        // Configuration ids as they stand: the table's own and any name with "_".
        {"You got A_1001_2", {"raw id"}},
        {"M_000_0", {"raw id"}},
        {"Background m001", {"raw id"}},
        {"UI_bg_9slice_5_0000", {"raw id"}},
        {"extreme_aud_bye", {"raw id"}},
        // A word left out: two blanks, or a blank before a stop.
        {"Spend  coins?", {"missing word"}},
        {"You got .", {"missing word"}},
        {"Sent by , today", {"missing word"}},
        // Two texts put side by side without a blank.
        {"Bonus now: 3%All attributes", {"run together"}},
        {"all lanesAttack+10%", {"run together"}},
        {"Level 10Attack", {"run together"}},
        {"Fire and Tide: with Ember Knight, Attack10%", {"run together"}},
        // The words of an HTML field, its tags and entities aside.
        {"<font color=\"#ffffff\"><b>3%</b></font>All attributes", {"run together"}},
        {"<P ALIGN=\"center\"><font size=\"20\">Spend &lt;@0&gt; coins</font></P>", {"placeholder"}},
    };
    for (const Case& c : cases) EXPECT_EQ(kinds(c.text), c.found) << c.text;
}

TEST(ShotTextCheck, SoundWordsPass) {
    for (const char* text : {
             "Spend 10 coins to refresh the shop?", "Lv.10", "HP +10%", "PvP arena", "ATK 120 / DEF 80",
             "Loading ...", "Win: 3", "name@example.org", "Ember Knight", "Bonus now: 3% All attributes",
             "5:30:00", "2026-03-01", "[Gold] x2", "Wait...", "Attack+10%", "VIP 3", "Not now\nLater",
             "A hero of 5 stars", "m00", "Lv5", "x10", "HP200", "MP3", "Power 1,200", "Stage 1-02",
             "\xe9\x87\x91\xe5\xb8\x81 100", "null_", "@", "a @ b",
             "<font color=\"#4b2c1b\" size=\"20\" face=\"DejaVu Sans\">Daily gift</font>",
             "<FONT COLOR=\"#ffffff\"><b>10</b></FONT>/10", "<P>Line one.</P><P>Line two.</P>", "Tom &amp; Ann",
             "1 &lt; 2"}) {
        const auto found = checkShownText(text, kConfigIds);
        // The streamed part is evaluated only when the expectation fails, so found[0] is read only
        // when there is a finding.
        EXPECT_TRUE(found.empty()) << text << ": " << found[0].kind << " at " << found[0].piece;
    }
}

TEST(ShotTextCheck, TheConfigurationsIdsAreItsIdShapedKeysAndValues) {
    // "m002" sits two arrays deep to prove the recursion. "Ember Knight" and "rename" lack the
    // shape, and 50 is no string, so none of them may turn up in the set.
    const platform::Value config = platform::Json::parse(
        R"({"avatar": {"A_1001_2": {"name": "Ember Knight", "res": "A_1001"}},
            "combat_main": {"M_1": {"bg": "m001", "name": "Gate of Dawn", "line": [2, ["m002"]]}},
            "rename": 50})");
    std::set<std::string> ids;
    zavtest::collectConfigIds(config, ids);
    EXPECT_EQ(ids, (std::set<std::string>{"A_1001", "A_1001_2", "M_1", "combat_main", "m001", "m002"}));
}

TEST(ShotTextCheck, AnExceptionExcusesItsKindOnItsRoadOnly) {
    testing_store::TestStoreDir dir;
    const std::string path = (std::filesystem::path(dir.path()) / "exceptions.tsv").string();
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // read back.
    std::ofstream(path) << "# comment\n\nstage-road\trun together\tMcLeod\ta hero's name\n"
                           "*\traw id\tplayer_1\tthe gateway's player name\n";
    const auto exceptions = zavtest::readTextExceptions(path);
    ASSERT_EQ(exceptions.size(), 2u);
    // The pieces are shorter than real ones would be; excuse looks at the kind and at the separate
    // text only.
    const TextFinding glued{"run together", "McLeod"}, raw{"raw id", "player_1"};
    EXPECT_NE(zavtest::excuse(exceptions, "stage-road", glued, "Sir McLeod"), nullptr);
    EXPECT_EQ(zavtest::excuse(exceptions, "pvp-road", glued, "Sir McLeod"), nullptr);
    // Each entry fails on one point here: the first has the right road and words but another kind,
    // the second the right kind but words that the text lacks.
    EXPECT_EQ(zavtest::excuse(exceptions, "stage-road", raw, "Sir McLeod"), nullptr);
    EXPECT_NE(zavtest::excuse(exceptions, "pvp-road", raw, "From player_1"), nullptr);

    // Opening the file again empties it first, so this line of three cells is all that is read.
    std::ofstream(path) << "stage-road\trun together\tno reason\n";
    EXPECT_THROW(zavtest::readTextExceptions(path), std::runtime_error);
}

TEST(ShotTextCheck, AShotsTextsReadBackAsWritten) {
    testing_store::TestStoreDir dir;
    const std::string shot = (std::filesystem::path(dir.path()) / "01.png").string();
    // A line break, a backslash and an empty text in the middle must each come back as one entry,
    // in the same order.
    const std::vector<std::string> texts = {"Two\nlines", "a \\ back", "", "plain"};
    ASSERT_TRUE(engine::play::writeShotTexts(shot, texts));
    // The writer is given the picture's path, the reader the path with ".texts" added.
    EXPECT_EQ(engine::play::readShotTexts(shot + ".texts"), texts);
}

}  // namespace
