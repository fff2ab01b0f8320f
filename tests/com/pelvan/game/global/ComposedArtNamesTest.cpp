// The picture names the game composes at run time stand in the stand-in art's list of composed
// names (tools/standin-art/composed-names.tsv), which the art's check holds the generated tree to:
// a composition the list lacks would ship without a picture.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "platform/Value.h"
#include "support/SourcePaths.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;

// Expands "{a,b}" alternatives and "{1..10}" ranges, every combination, as the list writes them.
std::vector<std::string> expand(const std::string& pattern) {
    const std::size_t open = pattern.find('{');
    if (open == std::string::npos) return {pattern};
    const std::size_t close = pattern.find('}', open);
    const std::string body = pattern.substr(open + 1, close - open - 1);
    std::vector<std::string> choices;
    const std::size_t dots = body.find("..");
    if (dots != std::string::npos) {
        for (int i = std::stoi(body.substr(0, dots)); i <= std::stoi(body.substr(dots + 2)); ++i)
            choices.push_back(std::to_string(i));
    } else {
        std::stringstream in(body + ",");
        for (std::string part; std::getline(in, part, ',');) choices.push_back(part);
    }
    std::vector<std::string> names;
    for (const std::string& choice : choices)
        for (const std::string& tail : expand(pattern.substr(close + 1)))
            names.push_back(pattern.substr(0, open) + choice + tail);
    return names;
}

// Every name of the list; rows of hero ids keep "{hero}" in place of the id.
std::set<std::string> listedNames() {
    std::ifstream in(zavtest::sourceDir() + "/tools/standin-art/composed-names.tsv");
    std::set<std::string> names;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::string pattern = line.substr(0, line.find('\t'));
        const std::size_t hero = pattern.find("{hero}");
        if (hero != std::string::npos) {
            names.insert(pattern);
            continue;
        }
        for (const std::string& name : expand(pattern)) names.insert(name);
    }
    return names;
}

TEST(ComposedArtNames, TheListReads) {
    const std::set<std::string> names = listedNames();
    EXPECT_GT(names.size(), 150u);
    EXPECT_EQ(names.count("UI_bg_pve_hard_2_0000"), 1u);
    EXPECT_EQ(names.count("{hero}_MC"), 1u);
    EXPECT_EQ(names.count("cartoon3_14"), 1u);
}

TEST(ComposedArtNames, EveryNameTheCodeComposesIsListed) {
    const std::set<std::string> names = listedNames();
    std::vector<std::string> composed;
    // The server list's area icons, areas 1 to 20 and the shared one of area 999.
    for (int area = 1; area <= 20; ++area) composed.push_back(GlobalFunction::getServiceIconUIname(area));
    composed.push_back(GlobalFunction::getServiceIconUIname(999));
    // The award pictures of the award types written as numbers.
    for (int type : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 16})
        composed.push_back(GlobalFunction::giftIconName(platform::Value(std::to_string(type))));
    // The home screen's bottom buttons.
    for (int id = 0; id <= 5; ++id) composed.push_back(GlobalData::getUI_ICON_BOTTOM_Name(std::to_string(id)));
    for (const std::string& name : composed) EXPECT_EQ(names.count(name), 1u) << name;
}

}  // namespace
