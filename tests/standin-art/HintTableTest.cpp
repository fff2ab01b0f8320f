/*
 * Checks the hint table's text format on literal text: how a brace pattern unfolds into names, how
 * a tab-separated row becomes Hint values, and which input is refused. Refusals are expected as
 * std::invalid_argument, and for rows the wording of the message counts too. The last test reads
 * the real table from the source tree instead, so editing that table alone can make it fail.
 */
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <set>
#include <utility>

#include "HintTable.h"
#include "support/SourcePaths.h"

namespace standin {
namespace {

struct PatternCase {
    // Becomes the suffix of the test's name, so it must be unique here and hold only letters,
    // digits or underscores.
    const char* label;
    const char* pattern;
    std::vector<std::string> names;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PatternCase; without it a failure would print the raw bytes.
void PrintTo(const PatternCase& c, std::ostream* out) { *out << c.pattern; }

class PatternTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(PatternTest, ExpandsToEveryCombinationInOrder) {
    EXPECT_EQ(expandPattern(GetParam().pattern), GetParam().names);
}

// The rightmost brace turns fastest: heroFrame{1,2}{,3} gives 1, 13, 2, 23. Ranges include both
// ends, and the vectors are compared in order, so a reordered expansion fails as well.
INSTANTIATE_TEST_SUITE_P(
    Patterns, PatternTest,
    ::testing::Values(
        PatternCase{"Plain", "guideClick0000", {"guideClick0000"}},
        PatternCase{"Alternatives", "aFrame{1,2}", {"aFrame1", "aFrame2"}},
        PatternCase{"EmptyAlternative", "heroFrame{1,2}{,3}", {"heroFrame1", "heroFrame13", "heroFrame2", "heroFrame23"}},
        PatternCase{"RangeWithoutLeadingZeros", "avatarBg{9..11}", {"avatarBg9", "avatarBg10", "avatarBg11"}},
        PatternCase{"BlankInsideTheName", "UI_bg_card_4_2_ 000{0..1}", {"UI_bg_card_4_2_ 0000", "UI_bg_card_4_2_ 0001"}},
        PatternCase{"UnevenList", "lineSign{0,10,21}", {"lineSign0", "lineSign10", "lineSign21"}},
        PatternCase{"TwoRanges", "fragment{1..2}_{0..1}", {"fragment1_0", "fragment1_1", "fragment2_0", "fragment2_1"}}),
    [](const ::testing::TestParamInfo<PatternCase>& info) { return std::string(info.param.label); });

// In turn: a brace left open, one closed but never opened, nested braces, a range running
// backwards and a range whose start is no number.
TEST(HintTableTest, MalformedPatternsAreRefused) {
    for (const char* bad : {"a{1,2", "a}b", "a{{1}}", "a{3..1}", "a{x..2}"})
        EXPECT_THROW(expandPattern(bad), std::invalid_argument) << bad;
}

TEST(HintTableTest, RowsTakeKindDefaultsAndOptions) {
    const std::vector<Hint> hints = parseHints(
        "# comment\n"
        "\n"
        "E_4023\tclip\t128\t128\t12\teffect\n"
        "E_2015\tclip\n"
        "stun_mc\tclip\t40\t30\t-\tbuff\t-\tframe=-20,-10,100,60\n"
        "\\s\tsprite\t32\t32\t-\thero1\tblank\tlib=heroes_2\n"
        "Csjcyy\tlibfont\t-\t-\t-\t-\t-\tlib=font_csjcyy family=DejaVu_Sans\n");
    // The comment and the blank line give no hint and every other row gives one, so the indices
    // below follow the rows. The assertion stops the test before a short result is indexed.
    ASSERT_EQ(hints.size(), 5u);
    EXPECT_EQ(hints[0].frames, 12);
    EXPECT_EQ(hints[1].frames, 8);  // a clip's default
    EXPECT_EQ(hints[1].width, 96);
    // The frame= option alone marks the picture as trimmed; its numbers are x, y, width and
    // height.
    EXPECT_TRUE(hints[2].trimmed);
    EXPECT_EQ(hints[2].frame.x, -20);
    EXPECT_EQ(hints[2].frame.height, 60);
    // The row spells this name \s.
    EXPECT_EQ(hints[3].name, " ");
    EXPECT_EQ(hints[3].label, "blank");
    EXPECT_EQ(hints[3].library, "heroes_2");
    EXPECT_EQ(hints[4].kind, Kind::LibFont);
    // Blanks separate options, so the family is written with an underscore, which is read back as
    // a blank.
    EXPECT_EQ(hints[4].extra, "DejaVu Sans");
}

TEST(HintTableTest, SubjectsKeepTheirRectanglesInOrder) {
    const std::vector<Hint> hints =
        parseHints("home\tbitmap\t640\t960\t-\tbg-main\t-\tlib=screen_bg show=draw,20,215,290,170 show=hall,150,575,290,165\n");
    ASSERT_EQ(hints[0].subjects.size(), 2u);
    EXPECT_EQ(hints[0].subjects[0].what, "draw");
    EXPECT_EQ(hints[0].subjects[0].x, 20);
    EXPECT_EQ(hints[0].subjects[0].height, 170);
    EXPECT_EQ(hints[0].subjects[1].what, "hall");
    EXPECT_EQ(hints[0].subjects[1].y, 575);
}

TEST(HintTableTest, SliceGridsGiveTheBorderNoGridStretches) {
    // The least margin of every grid: nine slices by their centre rectangle, three by their caps.
    const std::vector<Hint> hints = parseHints(
        "a\tpicture\t300\t130\t-\tframe\t-\tgrid=110,55,70,20\n"
        "b\tpicture\t240\t34\t-\tpanel\t-\tgrid3=32,34 grid3=40,20\n"
        "c\tpicture\t240\t24\t-\tfill\t-\tgrid3v=5,10\n"
        "d\tpicture\t240\t24\t-\tfill\n");
    EXPECT_EQ(hints[0].inset, 55);  // bottom: 130 - 55 - 20
    // The second number of grid3 is the middle's width, not the other cap: 240 - 32 - 34 leaves
    // 174 on the right and 240 - 40 - 20 leaves 180, so 32 is least.
    EXPECT_EQ(hints[1].inset, 32);  // the first grid's left cap
    // grid3v measures down the height: 5 above, 24 - 5 - 10 = 9 below.
    EXPECT_EQ(hints[2].inset, 5);
    EXPECT_EQ(hints[3].inset, 0);
}

// Blank lines count towards the line number, as the first case shows. Several rows miss by one
// edge only: 20 + 80 fills the width of 100 and leaves a right margin of 0, and 30 + 40 passes 64
// while 24 + 40 just fits.
TEST(HintTableTest, BadRowsNameTheirLine) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a\tpicture\n\nb\tvector\n", "line 3: unknown kind 'vector'"},
        {"a\tpicture\tten\n", "line 1: not a number: 'ten'"},
        {"m001\tbitmap\t640\t1020\n", "line 1: library art needs lib="},
        {"a\tclip\t1\t1\t0\n", "line 1: sizes and frame counts must be positive"},
        {"a\tpicture\t1\t1\t1\tx\tx\tframe=1,2\n", "line 1: expected 4 numbers"},
        {"a\tpicture\t100\t50\t-\tframe\t-\tgrid=20,10,80,30\n", "line 1: the grid 'grid=20,10,80,30' leaves no border"},
        {"a\tpicture\t100\t50\t-\tframe\t-\tgrid3=60,40\n", "line 1: the grid 'grid3=60,40' leaves no border"},
        {"a\tpicture\t100\t50\t-\tbg\t-\tshow=dragons,0,0,10,10\n", "line 1: unknown subject in 'show=dragons"},
        {"a\tpicture\t100\t50\t-\tbg\t-\tshow=heroes,60,0,50,50\n", "line 1: the subject 'show=heroes,60,0,50,50' lies outside"},
        {"a\tpicture\t100\t50\t-\tbg\t-\tshow=heroes,0,0,0,50\n", "line 1: the subject 'show=heroes,0,0,0,50' lies outside"},
        {"a\tpicture\t100\t50\t-\tbg\t-\tshow=heroes,0,0\n", "line 1: expected 4 numbers"},
        {"a\tpicture\t64\t64\t-\tcoin\t-\tcount=64\n", "line 1: the count room 'count=64' does not fit"},
        {"a\tpicture\t64\t64\t-\tcoin\t-\tcount=0\n", "line 1: the count room 'count=0' does not fit"},
        {"a\tpicture\t64\t64\t-\ticon\t-\tdraw=30,24,40,40\n", "line 1: the drawn rectangle 'draw=30,24,40,40' lies outside 64 x 64"},
        {"a\tpicture\t64\t64\t-\ticon\t-\tdraw=0,0,0,40\n", "line 1: the drawn rectangle 'draw=0,0,0,40' lies outside"},
    };
    for (const auto& [text, message] : cases) {
        try {
            parseHints(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::invalid_argument& e) {
            // Only a fragment has to match, so a message may say more after it.
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

TEST(HintTableTest, EveryRowOfTheTableGivesANameNoRowBeforeItGives) {
    // The first row giving a name of a kind is the one the build draws; a row all of whose names an
    // earlier row gives is never drawn, whatever size or look it asks for.
    const std::vector<Hint> hints = readHintFile(zavtest::sourceDir() + "/tools/standin-art/hints.tsv");
    // Keyed by name and kind together, so one name may appear under two kinds.
    std::set<std::pair<std::string, int>> given;
    std::map<int, bool> rowGivesANewName;
    for (const Hint& h : hints) {
        const bool fresh = given.insert({h.name, int(h.kind)}).second;
        // A pattern row yields several hints with the same line, and one new name is enough to
        // clear it: after a row giving aFrame1, aFrame{1,2} passes through aFrame2, but a second
        // plain aFrame1 fails.
        rowGivesANewName[h.line] = rowGivesANewName[h.line] || fresh;
    }
    for (const auto& [line, gives] : rowGivesANewName) EXPECT_TRUE(gives) << "line " << line << " is shadowed whole";
}

}  // namespace
}  // namespace standin
