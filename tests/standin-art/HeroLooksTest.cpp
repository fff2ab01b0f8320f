// Heroes told apart without their colours: the stand-in pictures of any two heroes differ in shape
// (their outline against the backdrop once both are turned to grey), at the card's and the
// battle figure's size.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "Generator.h"
#include "Painter.h"
#include "StandinTree.h"
#include "platform/display/BitmapData.h"
#include "support/SourcePaths.h"

namespace standin {
namespace {

// The hero of a picture name: its id ("A_1001" of "A_1001_3", "A_1001_icon0000", "A_1001_3_MC").
std::string heroOf(const std::string& name) {
    const std::size_t first = name.find('_');
    const std::size_t second = first == std::string::npos ? first : name.find('_', first + 1);
    return name.substr(0, second);
}

// A picture turned to grey and cut at its own mean grey: the light shapes against the dark ones,
// whatever the hues that made them; one bit a pixel.
using Outline = std::vector<std::uint64_t>;

Outline outline(const platform::display::BitmapData& picture) {
    std::vector<double> grey;
    double sum = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const std::uint32_t argb = picture.getPixel32(x, y);
            const double a = ((argb >> 24) & 0xFF) / 255.0;
            const double g = a * (0.299 * ((argb >> 16) & 0xFF) + 0.587 * ((argb >> 8) & 0xFF) + 0.114 * (argb & 0xFF));
            grey.push_back(g);
            sum += g;
        }
    const double mean = sum / double(grey.size());
    Outline light((grey.size() + 63) / 64, 0);
    for (std::size_t i = 0; i < grey.size(); ++i)
        if (grey[i] > mean) light[i / 64] |= std::uint64_t{1} << (i % 64);
    return light;
}

double shareThatDiffers(const Outline& a, const Outline& b, std::size_t pixels) {
    std::size_t differ = 0;
    for (std::size_t i = 0; i < a.size(); ++i) differ += std::size_t(std::popcount(a[i] ^ b[i]));
    return double(differ) / double(pixels);
}

// The heroes of a set of hints, by picture id, with their colour groups.
std::map<std::string, std::string> heroesOf(const std::vector<Hint>& hints) {
    std::map<std::string, std::string> heroes;
    for (const Hint& h : hints)
        if (h.group.rfind("hero", 0) == 0 && std::regex_match(heroOf(h.name), std::regex("[A-Z]_[0-9]+")))
            heroes.emplace(heroOf(h.name), h.group);
    return heroes;
}

// Below this share of pixels on different sides of the cut two heroes read as one shape in another
// colour (a headgear or an emblem of its own moves about 2% of a figure's pixels, the old figures of
// one outline differed by a weapon's line: 0.4%).
constexpr double kLeastShapeDifference = 0.012;

struct Size {
    const char* what;
    int width, height, frames;
    std::string (*name)(const std::string& hero);
};
const Size kSizes[] = {
    {"card", 88, 88, 1, [](const std::string& hero) { return hero + "_icon0000"; }},
    // One star count for all, so that only the hero's own drawing can tell them apart.
    {"figure", 160, 200, 8, [](const std::string& hero) { return hero + "_3_MC"; }},
};

void expectEveryTwoDiffer(const std::map<std::string, std::string>& heroes) {
    for (const Size& size : kSizes) {
        std::vector<std::pair<std::string, Outline>> outlines;
        for (const auto& [hero, group] : heroes) {
            Look look;
            look.group = group;
            look.name = size.name(hero);
            look.frames = size.frames;
            outlines.emplace_back(hero, outline(*Painter::picture(size.width, size.height, 1, look)));
        }
        for (std::size_t i = 0; i < outlines.size(); ++i)
            for (std::size_t j = i + 1; j < outlines.size(); ++j) {
                const double share = shareThatDiffers(outlines[i].second, outlines[j].second,
                                                      std::size_t(size.width) * std::size_t(size.height));
                EXPECT_GE(share, kLeastShapeDifference)
                    << size.what << ": " << outlines[i].first << " and " << outlines[j].first << " differ by " << share;
            }
    }
}

TEST(HeroLooks, EveryTwoHeroesOfTheDefaultConfigurationDifferInShapeAtCardAndFigureSize) {
    const auto heroes = heroesOf(Generator::hintsFromConfig(
        zavtest::sourceDir() + "/tools/test-gateway/scenarios/default/sys.get_config.json"));
    ASSERT_GE(heroes.size(), 3u);
    expectEveryTwoDiffer(heroes);
}

TEST(HeroLooks, EveryTwoHeroesTheArtNamesDifferInShapeAtCardAndFigureSize) {
    const auto heroes = heroesOf(standin::testing::allHints());
    ASSERT_GE(heroes.size(), 100u);
    expectEveryTwoDiffer(heroes);
}

}  // namespace
}  // namespace standin
