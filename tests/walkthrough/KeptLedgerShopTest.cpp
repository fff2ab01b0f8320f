// A new player of each starting hero spends and draws as scripts/run starts the game for him, in the
// client's window, and what the screens said is what the bar, his kept record and a restart show.
// The first run makes the account through the tutorial (new-player/, headless: it is the slow
// part and not what is checked here); the second, in the window, comes back and from home
// enhances the hero he picked, sells a spare hero, buys the mystery shop's Tide Caller souls,
// plays the coin gamble's first stake and draws his free point and coin draws
// (ledger-shop/2-spends-and-draws.play); the third, headless, comes back again
// (ledger-shop/3-comes-back.play), which also reads the gamble's next stake.
// Each price is read from the words of the shot that states it (the gamble's stake and payout by
// the play), and the bar's coins and gold from the shots and the plays after.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "KeptRuns.h"
#include "PlayFiles.h"
#include "ShotTextCheck.h"
#include "platform/Json.h"
#include "platform/Value.h"

namespace {

namespace fs = std::filesystem;
using keptplay::Display;
using keptplay::RunOptions;
using keptplay::Scratch;
using keptplay::ShotTexts;
using platform::Value;

const fs::path kWalkthrough = keptplay::walkthroughDir();

// The words a shot showed, one visible text a line, as a player reads them (an HTML field's
// without its tags). Its runs write them beside the shot (ZAV_PLAY_SHOT_TEXTS=1).
std::string shotSays(const fs::path& dir, const std::string& shot) {
    std::string said;
    std::istringstream in(zavtest::readFile(dir / "shots" / (shot + ".texts")));
    for (std::string line; std::getline(in, line);) {
        for (std::size_t at = 0; (at = line.find("\\n", at)) != std::string::npos;) line.replace(at, 2, "\n");
        said += zavtest::shownWords(line) + "\n";
    }
    return said;
}

// The first figure `pattern` (a regular expression with one group of digits) finds in what a
// shot said; -1, with a failure naming the shot, where it says no such thing.
double figure(const std::string& said, const std::string& pattern, const std::string& shot) {
    std::smatch m;
    if (std::regex_search(said, m, std::regex(pattern))) return std::stod(m[1].str());
    ADD_FAILURE() << shot << " does not say " << pattern << "; it says:\n" << said;
    return -1;
}

// The bar's coins and gold: each stands drawn twice (its shadow and itself), the coins' then the
// gold's, just before the hunt's label.
struct Bar {
    double coins = -1, gold = -1;
};
Bar barOf(const std::string& said, const std::string& shot) {
    std::smatch m;
    if (std::regex_search(said, m, std::regex(R"((\d+)\n\1\n(\d+)\n\2\nHunt\n)")))
        return {std::stod(m[1].str()), std::stod(m[2].str())};
    ADD_FAILURE() << shot << " shows no bar of coins and gold; it says:\n" << said;
    return {};
}

std::set<std::string> heroIds(const Value& record) {
    std::set<std::string> ids;
    for (const auto& [id, hero] : record["avatars"].object()->members()) ids.insert(id.str());
    return ids;
}

// The coin gamble's first stake and its payout to this player, as the gamble's screen and its
// banner state them: the play reads them there (that screen's countdown and the banner's turning
// light came out apart from run to run in the window, so they are read and not shot).
constexpr double kFirstStake = 50, kFirstPayout = 51;

struct StartingHero {
    const char* aid;
    int x;   // the hero's place on the new-character screen (y 144)
};

class LedgerShop : public testing::TestWithParam<StartingHero> {};

TEST_P(LedgerShop, WhatTheShopAndGrowthScreensSayIsWhatTheBarTheRecordAndARestartShow) {
    if (!keptplay::canOpenAWindow()) GTEST_SKIP() << "no display and no xvfb-run";
    const StartingHero& hero = GetParam();
    const ShotTexts texts;
    const Scratch scratch(std::string("ledger-shop-") + hero.aid);
    const fs::path& dir = scratch.path;
    // The shots of this hero's runs are compared with the references of his folder.
    const std::string folder = std::string("ledger-shop/") + hero.aid;
    auto play = [&](const fs::path& name, Display display) {
        RunOptions options;
        options.display = display;
        options.sandbox = true;   // as scripts/run starts the gateway
        std::string output;
        EXPECT_EQ(keptplay::playOnce(dir, folder, name.string(), output, options), 0) << output;
        keptplay::expectShotsAsReferences(dir, folder, name.string(), display);
        return keptplay::keptPlayer(dir)["record"];
    };

    // The account, made through the tutorial with this hero, headless.
    const fs::path tutorial = dir / "new-player.play";
    std::ofstream(tutorial) << zavtest::readFile(kWalkthrough / "new-player" / "1-to-the-heroes.play") << "tap "
                            << hero.x << " 144\nwait idle 10\n"
                            << zavtest::readFile(kWalkthrough / "new-player" / "2-through-the-tutorial.play");
    const Value made = play(tutorial, Display::Headless);
    ASSERT_FALSE(HasFailure());
    const std::string picked = std::string(hero.aid) + "|0";
    ASSERT_TRUE(made["avatars"][picked].isObject());
    const std::set<std::string> heroesBefore = heroIds(made);
    // The gateway seeds a new player's random source (his draws, his enhancements' skill rolls)
    // at its first use; his is fixed here, as the client's is, so each run draws the same heroes
    // and its shots can be compared with their references.
    ASSERT_TRUE(keptplay::fixLuck(dir)) << "the tutorial drew nothing from his random source";

    // The spending, in the window.
    const Value spent = play(kWalkthrough / "ledger-shop" / "2-spends-and-draws.play", Display::Window);
    ASSERT_FALSE(HasFailure());
    const Bar start = barOf(shotSays(dir, "01-enhancement-price.png"), "01-enhancement-price.png");
    const std::string enhancement = shotSays(dir, "01-enhancement-price.png");
    const double enhancementPrice = figure(enhancement, R"(Gold: (\d+))", "01-enhancement-price.png");
    const double level = figure(shotSays(dir, "02-enhanced.png"), R"(\nLv \((\d+)\)\n)", "02-enhanced.png");
    const std::string sale = shotSays(dir, "03-sale-price.png");
    const double salePrice = figure(sale, R"(Sell for (\d+) gold\?)", "03-sale-price.png");
    const double sold = figure(sale, R"(Heroes picked: (\d+)\.)", "03-sale-price.png");
    const std::string shop = shotSays(dir, "04-shop-price.png");
    const double shopPrice = figure(shop, R"(Spend (\d+) Gold on Tide Caller's souls)", "04-shop-price.png");
    const double souls = figure(shop, R"(Tide Caller's souls x(\d+)\?)", "04-shop-price.png");
    const double soulsHeld = figure(shop, R"(Souls held: (\d+) of)", "04-shop-price.png");
    const double stake = kFirstStake, payout = kFirstPayout;
    // The bar as the spending left it (the plays read it after each step; the restart shows it).
    const Bar end{start.coins - stake + payout, start.gold - enhancementPrice + salePrice - shopPrice};

    // The bar before is the record the tutorial left; after the enhancement, less its price.
    EXPECT_EQ(start.gold, made["gold"].toNumber());
    EXPECT_EQ(barOf(shotSays(dir, "02-enhanced.png"), "02-enhanced.png").gold, start.gold - enhancementPrice);

    // The record is what the screens said.
    EXPECT_EQ(spent["gold"].toNumber(), end.gold);
    EXPECT_EQ(spent["coin"].toNumber(), end.coins);
    EXPECT_EQ(spent["avatars"][picked]["lv"].toNumber(), level) << "the hero he picked, enhanced";
    EXPECT_EQ(spent["avatar_soul"]["A_1301_3"].toNumber(), soulsHeld + souls);
    // One spare hero fed, `sold` sold, two drawn: each drawn one a hero of his new to the record.
    const std::set<std::string> heroesAfter = heroIds(spent);
    std::set<std::string> drawn;
    for (const std::string& id : heroesAfter)
        if (!heroesBefore.count(id)) drawn.insert(id);
    EXPECT_EQ(drawn.size(), 2u) << "two draws, two heroes";
    EXPECT_EQ(double(heroesAfter.size()), double(heroesBefore.size()) - 1 - sold + 2);

    // The restart finds the bar, the roster and the screens at the same figures.
    const Value back = play(kWalkthrough / "ledger-shop" / "3-comes-back.play", Display::Headless);
    const std::string heroesTab = shotSays(dir, "05-back-heroes.png");
    const Bar again = barOf(heroesTab, "05-back-heroes.png");
    EXPECT_EQ(again.gold, end.gold);
    EXPECT_EQ(again.coins, end.coins);
    EXPECT_EQ(figure(heroesTab, R"(Heroes: (\d+)/)", "05-back-heroes.png"), double(heroesAfter.size()));
    const std::string draws = shotSays(dir, "06-back-draws.png");
    EXPECT_EQ(draws.find("Free now"), std::string::npos) << "the free draws were drawn:\n" << draws;
    EXPECT_EQ(barOf(draws, "06-back-draws.png").coins, end.coins);
    EXPECT_EQ(back["gold"].toNumber(), end.gold);
    EXPECT_EQ(back["coin"].toNumber(), end.coins);
    EXPECT_EQ(back["avatars"][picked]["lv"].toNumber(), level);
    EXPECT_EQ(heroIds(back), heroesAfter);
    EXPECT_EQ(back["avatar_soul"]["A_1301_3"].toNumber(), soulsHeld + souls);
}

INSTANTIATE_TEST_SUITE_P(EachStartingHero, LedgerShop,
                         testing::Values(StartingHero{"A_1001_3", 160}, StartingHero{"A_1301_3", 320},
                                         StartingHero{"A_1401_4", 480}),
                         [](const testing::TestParamInfo<StartingHero>& info) { return std::string(info.param.aid); });

}  // namespace
