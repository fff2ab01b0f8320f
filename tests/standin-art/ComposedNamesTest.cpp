// The list of names the game composes at run time: how it reads, and the check that holds the
// generated tree to it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "ComposedNames.h"
#include "Generator.h"
#include "StandinTree.h"
#include "support/SourcePaths.h"

namespace standin {
namespace {

namespace fs = std::filesystem;

std::string listPath() { return zavtest::sourceDir() + "/tools/standin-art/composed-names.tsv"; }

// Collects the heroes of each scenario configuration in turn; one named in two configurations
// appears twice.
std::vector<std::string> scenarioHeroes() {
    std::vector<std::string> heroes;
    for (const std::string& config : testing::scenarioConfigs())
        for (const std::string& hero : Generator::heroesFromConfig(config)) heroes.push_back(hero);
    return heroes;
}

// Each brace group multiplies the row: {normal,hard}_{1,2} gives 4 names, the last group changing
// fastest. {1..3} includes both ends, and {hero} takes each id passed in. The third column may be
// left out.
TEST(ComposedNamesTest, PatternsAndHeroIdsExpandToEveryName) {
    const std::vector<ComposedName> names = parseComposedNames(
        "# a comment\n"
        "\n"
        "UI_bg_pve_{normal,hard}_{1,2}_0000\tpicture\tthe chapter row\n"
        "{hero}_MC\tclip\tthe first hero's choice\n"
        "cartoon1_{1..3}\tbitmap\n",
        {"A_1001_3", "A_2001_3"});
    std::vector<std::string> expanded;
    for (const ComposedName& n : names) expanded.push_back(n.name + "/" + kindName(n.kind));
    EXPECT_EQ(expanded, (std::vector<std::string>{
                            "UI_bg_pve_normal_1_0000/picture", "UI_bg_pve_normal_2_0000/picture",
                            "UI_bg_pve_hard_1_0000/picture", "UI_bg_pve_hard_2_0000/picture", "A_1001_3_MC/clip",
                            "A_2001_3_MC/clip", "cartoon1_1/bitmap", "cartoon1_2/bitmap", "cartoon1_3/bitmap"}));
    EXPECT_EQ(names.front().where, "the chapter row");
    EXPECT_EQ(names.front().line, 3);
    // Without configurations the hero rows name nothing.
    EXPECT_EQ(parseComposedNames("{hero}_MC\tclip\n", {}).size(), 0u);
}

TEST(ComposedNamesTest, BadRowsNameTheirLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    for (const Case& c : {Case{"ok\tpicture\nbad\n", "line 2: needs a name pattern and a kind"},
                          Case{"x\tpainting\n", "line 1: the list takes no names of kind 'painting'"},
                          Case{"x\tfont\n", "line 1: the list takes no names of kind 'font'"},
                          Case{"x_{1..\tpicture\n", "line 1: unbalanced '{'"}}) {
        try {
            parseComposedNames(c.text, {});
            // Reached only when nothing was thrown. An exception of an unrelated type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << c.text;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(ComposedNamesTest, EveryComposedNameHasItsPictureInTheBuiltTree) {
    const std::vector<ComposedName> names = readComposedNames(listPath(), scenarioHeroes());
    std::set<std::string> seen;
    // A set, so the count below says only present or absent, however often a name was composed.
    for (const ComposedName& n : names) seen.insert(n.name);
    // The chapter pictures, the server icons, the hero clips and the comic pages are all there.
    for (const char* name : {"UI_bg_pve_activity_2_0000", "UI_service_icon_00019", "A_1001_3_MC", "cartoon2_18",
                             "UI_award_ui_type_0015"})
        EXPECT_EQ(seen.count(name), 1u) << name;
    std::string report;
    EXPECT_EQ(checkComposed(names, testing::builtAssets(), report), 0) << report;
}

// Gives each test an output folder of its own. The process id keeps runs side by side apart, and
// the folder is cleared first in case an earlier process with the same id left one behind;
// remove_all accepts a missing folder.
class ComposedCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("standin-composed-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(ComposedCheckTest, ATableWithoutAComposedNameFailsTheCheck) {
    // The table's own rows for the composed names, less the hard chapter's chosen picture.
    const std::vector<ComposedName> names = readComposedNames(listPath(), scenarioHeroes());
    std::set<std::string> wanted;
    for (const ComposedName& n : names) wanted.insert(n.name);
    std::vector<Hint> hints;
    for (const Hint& h : testing::allHints()) {
        // Composed names are full picture names, so an Image row is compared with its 0000 added.
        const std::string asked = h.kind == Kind::Image ? h.name + "0000" : h.name;
        // One wanted row is left out on purpose and the rest stay, so the check must count exactly
        // 1 failure, not merely some.
        if (wanted.count(asked) && h.name != "UI_bg_pve_hard_2_0000") hints.push_back(h);
    }
    // The tree is written below dir_, with the pictures under assets, which is the folder the
    // check is given.
    Generator::generate(hints, dir_.string());
    std::string report;
    EXPECT_EQ(checkComposed(names, (dir_ / "assets").string(), report), 1) << report;
    EXPECT_NE(report.find("MISSING composed picture\t\"UI_bg_pve_hard_2_0000\"\tno picture at 1x, no picture at 2x "
                          "(composed by ItemPVEmain::init"),
              std::string::npos)
        << report;
    // The neighbouring picture must still be reported as ok, which shows that the check tells the
    // two names apart.
    EXPECT_NE(report.find("ok      composed picture\t\"UI_bg_pve_hard_1_0000\""), std::string::npos) << report;
}

}  // namespace
}  // namespace standin
