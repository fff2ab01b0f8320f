// A new player of each starting hero, against the gateway as scripts/run starts it (the default
// world, a player state, its fights), made through the tutorial and then coming back again and
// again on the same data and state folders: the arena's first fight lost to the sparring robot
// and a revenge on a rival won, the tournament's blessing and a bet, the first level reward, the
// next day's gift, and last the server's clock moved back across midnight. Each figure a screen
// states (read from the texts the play writes beside its shots) is the change the gateway kept,
// and the bar and the screens of the later runs show the record as it stands.
//
// The tutorial is played headless; the fights headless and, from a copy of the new player's
// folders, in the client's window too, every frame drawn and shown, the window's fight played as a
// player in a hurry plays it (the battle's highest speed picked once the doors open: at the speed
// it starts at, a fight in the window is some ninety seconds); the blessing, the bet and the level
// reward in the window. Each fight's shots: the result page as it opens (the lucky cards over it),
// the card turned and its prize, the page once the cards are closed, the arena's list. The plays
// are tests/walkthrough/ledger-arena/*.play, the references beside them (the window's under
// window/), those of the fights, whose bar's clocks run on the frames his team's shuffles took and
// whose won fight shows the hero's team, in a folder per hero (and its window/).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "KeptRuns.h"
#include "PlayFiles.h"
#include "ShotTextCheck.h"
#include "WalkthroughTexts.h"
#include "engine/play/PlayShotTexts.h"
#include "platform/Json.h"
#include "platform/Value.h"
#include "support/SourcePaths.h"

namespace {

namespace fs = std::filesystem;
using keptplay::Display;
using platform::Value;
using zavtest::readFile;

const fs::path kWalkthrough = keptplay::walkthroughDir();
const fs::path kPlays = kWalkthrough / "ledger-arena";

// The server's clock of the runs: the tournament's knockout with the day's first blessing window
// open (11:30-12:30) and its semi-final taking bets; the next day just after midnight; and, moved
// back across that midnight, the evening before.
const char* const kToday = "2026-03-01T12:00:00Z";
const char* const kNextDay = "2026-03-02T00:30:00Z";
const char* const kEveningBefore = "2026-03-01T23:30:00Z";
constexpr double kTodayMs = 1772366400000.0;
constexpr double kNextDayMs = kTodayMs + 12.5 * 3600000.0;
constexpr double kEnergyPointMs = 50 * 60000.0;   // a point of energy each 50 minutes

using keptplay::ShotTexts;

std::vector<std::string> shown(const fs::path& dir, const std::string& shot) { return keptplay::shownTexts(dir, shot); }

bool shows(const std::vector<std::string>& texts, const std::string& words) {
    for (const std::string& t : texts)
        if (t == words) return true;
    return false;
}
bool showsWithin(const std::vector<std::string>& texts, const std::string& words) {
    for (const std::string& t : texts)
        if (t.find(words) != std::string::npos) return true;
    return false;
}

// The number `pattern` (a regular expression with one group of digits) finds in a shown text.
std::optional<double> figure(const std::vector<std::string>& texts, const std::string& pattern) {
    const std::regex re(pattern);
    for (const std::string& t : texts) {
        std::smatch m;
        if (std::regex_search(t, m, re)) return std::stod(m[1].str());
    }
    return std::nullopt;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (const char c : text + "\n") {
        if (c != '\n') {
            line += c;
            continue;
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        if (!line.empty()) lines.push_back(line);
        line.clear();
    }
    return lines;
}

// The result page's reward block: its labels ("Gold:", "Marks:", "EXP:") a line each in one field,
// their figures a line each in the field after it.
std::map<std::string, double> rewards(const std::vector<std::string>& texts) {
    std::map<std::string, double> got;
    for (std::size_t i = 0; i + 1 < texts.size(); ++i) {
        const std::vector<std::string> labels = linesOf(texts[i]);
        if (labels.empty() || labels[0] != "Gold:") continue;
        const std::vector<std::string> values = linesOf(texts[i + 1]);
        for (std::size_t k = 0; k < labels.size() && k < values.size(); ++k) got[labels[k]] = std::stod(values[k]);
        break;
    }
    return got;
}

// The prize of the card turned (the lucky cards' first card after their Close, the one tapped):
// its figure ("x20") and what it is ("Coins", "Gold").
struct CardPrize {
    double amount = 0;
    std::string what;
};
std::optional<CardPrize> cardPrize(const std::vector<std::string>& texts) {
    const std::regex figure(R"(^\s*x(\d+)$)");
    bool cards = false;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        cards = cards || texts[i] == "Lucky cards";
        std::smatch m;
        if (!cards || !std::regex_match(texts[i], m, figure)) continue;
        std::size_t k = i + 1;
        while (k < texts.size() && texts[k] == texts[i]) ++k;   // its shadow copy
        if (k == texts.size()) return std::nullopt;
        return CardPrize{std::stod(m[1].str()), texts[k]};
    }
    return std::nullopt;
}

std::string joined(const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& t : texts) all += "[" + t + "] ";
    return all;
}

// The record as a sign-in answers it: the default world's start grant with the parts the gateway
// kept laid over it (the records, attributes and exploration member by member).
Value asSignedIn(const Value& kept) {
    const platform::JsonOptions dates{true, 0};
    Value data = platform::Json::parse(
        readFile(zavtest::sourceDir() + "/tools/test-gateway/scenarios/default/user.login.json"), dates)["$start"];
    for (const auto& [key, value] : kept.object()->members()) {
        const std::string name(key.view());
        if ((name == "records" || name == "attrs" || name == "exploration") && value.isObject() && data[name].isObject()) {
            Value below = data[name];
            for (const auto& [k, v] : value.object()->members()) below.set(k.view(), v);
        } else {
            data.set(name, value);
        }
    }
    return data;
}

double number(const Value& v) { return v.isNumber() ? v.toNumber() : 0; }
std::string figureText(const Value& v) { return std::to_string(static_cast<long long>(number(v))); }

// The bar shows the record's gold and coins.
void expectTheBar(const std::vector<std::string>& texts, const Value& record, const std::string& shot) {
    EXPECT_TRUE(shows(texts, figureText(record["gold"]))) << shot << ": the bar's gold is not the record's "
                                                           << figureText(record["gold"]);
    EXPECT_TRUE(shows(texts, figureText(record["coin"]))) << shot << ": the bar's coins are not the record's "
                                                           << figureText(record["coin"]);
}

// The record's energy at `nowMs`: the points refilled since its stamp, up to the bar's top, and
// the points above it.
double energyAt(const Value& record, double nowMs, double top) {
    const double refilled = std::floor((nowMs - record["energy"].dateMs()) / kEnergyPointMs);
    return std::min(refilled, top) + number(record["attrs"]["energy_extra"]);
}

// The hero picked, where his new-character tile stands, and how often his arena formation is
// shuffled (the Random button) for the team to lose to the robot and to win the revenge: the
// gateway's own battle of that formation against the arena's fight decides it.
struct LedgerHero {
    const char* aid;
    int x;   // the hero's place on the new-character screen (y 144)
    int lossShuffles;
    int winShuffles;
};

class KeptLedgerArena : public testing::TestWithParam<LedgerHero> {
protected:
    // One run of `play` on the folders `dir` (the test's own unless named), its shots compared with
    // the references of `folder` (the hero's own where a shot shows his heroes) and their words
    // checked; the record the gateway kept after it, as a sign-in answers it.
    Value run(const fs::path& play, Display display, const std::string& now, const std::string& folder = "ledger-arena",
              const fs::path& in = {}) {
        const fs::path dir = in.empty() ? scratch_.path : in;
        keptplay::RunOptions options;
        options.display = display;
        options.serverNow = now;
        std::string output;
        EXPECT_EQ(keptplay::playOnce(dir, folder, play.string(), output, options), 0) << output;
        EXPECT_EQ(output.find("starting teams differ"), std::string::npos) << output;
        keptplay::expectShotsAsReferences(dir, folder, play.string(), display);
        zavtest::checkRoadTexts(folder, dir / "shots", keptplay::shotsOf(play));
        return asSignedIn(keptplay::keptPlayer(dir)["record"]);
    }
    // A play made of the folder's plays `parts`, with `shuffles` taps on the formation's Random
    // after the first; `hurried`, the fight sped up (hurries.play) once the fight's request is sent.
    fs::path composed(const fs::path& dir, const std::string& name, const std::vector<std::string>& parts,
                      int shuffles = 0, bool hurried = false) {
        const fs::path play = dir / name;
        std::ofstream out(play);
        out << readFile(kPlays / parts[0]);
        for (int i = 0; i < shuffles; ++i) out << "tap 320 807\nwait idle 10\nframes 30\n";
        for (std::size_t i = 1; i < parts.size(); ++i) {
            const std::string part = readFile(kPlays / parts[i]);
            out << (hurried ? keptplay::hurried(part, {{"user.pk_combat_pvp", kPlays / "hurries.play"}}) : part);
        }
        return play;
    }
    static std::vector<std::string> texts(const fs::path& dir, const std::string& shot) { return shown(dir, shot); }
    std::vector<std::string> texts(const std::string& shot) const { return shown(scratch_.path, shot); }

    struct Fights {
        Value lost, won;
    };
    // The first arena fight, lost to the sparring robot, and the revenge won, played on `dir`
    // (the new player `made`'s folders), headless or in the window (sped up there): what the result
    // page says each pays and the card turned gives is paid, and the bar and the arena's list show it.
    Fights playTheFights(const fs::path& dir, Display display, const Value& made) {
        const bool window = display == Display::Window;
        SCOPED_TRACE(window ? "in the window" : "headless");
        // The shots after a fight show the bar's clocks, which run on the frames his team's shuffles
        // took: the hero's own folder has them.
        const std::string heroFolder = std::string("ledger-arena/") + hero_.aid;
        Fights f;
        f.lost = run(composed(dir, "loses.play", {"to-the-robot.play", "loses.play"}, hero_.lossShuffles, window),
                     display, kToday, heroFolder, dir);
        const Value& lost = f.lost;
        {
            SCOPED_TRACE("the lost fight");
            EXPECT_TRUE(showsWithin(texts(dir, "loss-result.png"), "Defeated by Sparring robot\nYour arena rank stays as it was."));
            // The page once the cards are closed, nothing over it: what it says the loss paid, and the bar.
            const auto page = texts(dir, "loss-page.png");
            EXPECT_TRUE(showsWithin(page, "Defeated by Sparring robot\nYour arena rank stays as it was."));
            expectTheBar(page, lost, "loss-page.png");
            const auto paid = rewards(page);
            EXPECT_TRUE(paid.count("Gold:") && paid.count("Marks:")) << "the result page's reward block";
            if (paid.count("Gold:") && paid.count("Marks:")) {
                EXPECT_EQ(number(lost["mark"]) - number(made["mark"]), paid.at("Marks:"));
                EXPECT_EQ(number(lost["gold"]) - number(made["gold"]), paid.at("Gold:"));
            }
            EXPECT_EQ(number(lost["records"]["current_rank"]), 300);
            EXPECT_EQ(number(lost["attrs"]["pvp_count"]), 1);
            const auto cards = texts(dir, "loss-prize.png");
            const auto card = cardPrize(cards);
            EXPECT_TRUE(card) << "the card turned says its prize: " << joined(cards);
            const double cardCoins = card && card->what == "Coins" ? card->amount : 0;
            EXPECT_EQ(number(lost["coin"]) - number(made["coin"]), cardCoins) << "no coins but the card's";
            if (card && card->what == "Gold") {
                EXPECT_GE(number(lost["gold"]) - number(made["gold"]), card->amount) << "the card's gold is paid";
            }
            expectTheBar(cards, lost, "loss-prize.png");
            const auto arena = texts(dir, "loss-arena.png");
            expectTheBar(arena, lost, "loss-arena.png");
            EXPECT_TRUE(shows(arena, figureText(lost["mark"]))) << "the arena's marks";
            EXPECT_TRUE(shows(arena, "Rank 300"));
        }

        // The revenge on Kest (rank 40), won: his rank, the marks, gold and experience the page says,
        // the reward of the title the rank reaches, and the card's prize.
        f.won = run(composed(dir, "wins.play", {"to-a-revenge.play", "wins.play"}, hero_.winShuffles, window), display,
                    kToday, heroFolder, dir);
        const Value& won = f.won;
        {
            SCOPED_TRACE("the won fight");
            const auto opened = texts(dir, "win-result.png");
            const auto page = texts(dir, "win-page.png");   // once the cards are closed, nothing over it
            for (const auto* shot : {&opened, &page}) {
                const auto rank = figure(*shot, R"(^Victory over Kest\nYour arena rank is now (\d+)\.$)");
                EXPECT_TRUE(rank) << "the result page says the rank won: " << joined(*shot);
                if (rank) {
                    EXPECT_EQ(number(won["records"]["current_rank"]), *rank);
                }
            }
            expectTheBar(page, won, "win-page.png");
            const auto paid = rewards(page);
            EXPECT_TRUE(paid.count("Gold:") && paid.count("Marks:") && paid.count("EXP:")) << "the reward block";
            if (paid.count("Gold:") && paid.count("Marks:") && paid.count("EXP:")) {
                EXPECT_EQ(number(won["mark"]) - number(lost["mark"]), paid.at("Marks:"));
                EXPECT_EQ(number(won["gold"]) - number(lost["gold"]), paid.at("Gold:"));
                EXPECT_EQ(number(won["exp"]) - number(lost["exp"]), paid.at("EXP:"));
            }
            const auto titleCoins = figure(opened, R"(^You reached the title \w+\nand receive (\d+) Coins!$)");
            EXPECT_TRUE(titleCoins) << "the new title's reward, named";
            const auto cards = texts(dir, "win-prize.png");
            const auto card = cardPrize(cards);
            EXPECT_TRUE(card) << "the card turned says its prize: " << joined(cards);
            if (titleCoins && card) {
                EXPECT_EQ(number(won["coin"]) - number(lost["coin"]), *titleCoins + (card->what == "Coins" ? card->amount : 0))
                    << "the title's coins and the card's prize";
            }
            expectTheBar(cards, won, "win-prize.png");
            EXPECT_EQ(number(won["attrs"]["pvp_sucess_count"]), 1);
            const auto arena = texts(dir, "win-arena.png");
            expectTheBar(arena, won, "win-arena.png");
            EXPECT_TRUE(shows(arena, figureText(won["mark"]))) << "the arena's marks";
            EXPECT_TRUE(shows(arena, "Rank " + figureText(won["records"]["current_rank"]))) << "his own row";
        }
        return f;
    }

    const LedgerHero& hero_ = GetParam();
    const ShotTexts shotTexts_;
    const keptplay::Scratch scratch_{std::string("ledger-arena-") + hero_.aid};
    const keptplay::Scratch windowScratch_{std::string("ledger-arena-window-") + hero_.aid};
};

TEST_P(KeptLedgerArena, EveryFigureTheScreensSayIsWhatTheRecordKeptAndARestartShows) {
    if (!keptplay::canOpenAWindow()) GTEST_SKIP() << "no display and no xvfb-run";
    // The new player, made through the tutorial.
    const fs::path tutorial = scratch_.path / "new-player.play";
    std::ofstream(tutorial) << readFile(kWalkthrough / "new-player" / "1-to-the-heroes.play") << "tap " << hero_.x
                            << " 144\nwait idle 10\n"
                            << readFile(kWalkthrough / "new-player" / "2-through-the-tutorial.play");
    const Value made = run(tutorial, Display::Headless, kToday);
    ASSERT_EQ(made["team"][0][0].asString(), std::string(hero_.aid) + "|0");
    ASSERT_EQ(number(made["records"]["current_rank"]), 300) << "a new account enters the arena last";

    // The same new player's folders (his data, his kept record) for the fights in the window.
    fs::copy(scratch_.path, windowScratch_.path, fs::copy_options::recursive | fs::copy_options::overwrite_existing);

    // The fights headless, then in the window: the same fights, the same figures.
    const Fights headless = playTheFights(scratch_.path, Display::Headless, made);
    const Value& lost = headless.lost;
    const Value& won = headless.won;
    const Fights window = playTheFights(windowScratch_.path, Display::Window, made);
    for (const char* what : {"gold", "coin", "mark", "exp"}) {
        EXPECT_EQ(number(window.lost[what]), number(lost[what])) << what << " after the loss, sped up in the window";
        EXPECT_EQ(number(window.won[what]), number(won[what])) << what << " after the win, sped up in the window";
    }
    EXPECT_EQ(number(window.won["records"]["current_rank"]), number(won["records"]["current_rank"]));

    // In the window: the blessing, a bet of the first stake and the level-10 reward.
    const Value blessed = run(kPlays / "blesses-bets-and-claims.play", Display::Window, kToday);
    {
        SCOPED_TRACE("the blessing, the bet and the level reward");
        const auto blessing = texts("blessing.png");
        const auto energy = figure(blessing, R"(^Ostrel blesses you:\n(\d+) Energy$)");
        ASSERT_TRUE(energy) << "the blessing's pop-up says what it gives";
        EXPECT_EQ(energyAt(blessed, kTodayMs, 280) - energyAt(won, kTodayMs, 280), *energy);
        EXPECT_TRUE(shows(blessing, figureText(Value(energyAt(blessed, kTodayMs, 280))) + "/280")) << "the bar's energy";
        EXPECT_EQ(blessed["records"]["extreme_grant"].length(), 1u) << "the window claimed";
        const auto stake = figure(texts("bet-question.png"), R"(^Bet (\d+) gold on Ostrel of Dawn Vale\?$)");
        ASSERT_TRUE(stake) << "the bet's question says the gold it takes";
        EXPECT_EQ(number(won["gold"]) - number(blessed["gold"]), *stake);
        const auto reward = texts("level-reward.png");
        const auto coins = figure(reward, R"(^(\d+) Coins$)");
        ASSERT_TRUE(coins) << "the level reward's pop-up says what it gives";
        EXPECT_EQ(number(blessed["coin"]) - number(won["coin"]), *coins);
        EXPECT_EQ(blessed["attrs"]["rank_lv"][std::size_t{0}].toInt32(), 10);
        expectTheBar(reward, blessed, "level-reward.png");
    }
    const Value bet = keptplay::keptPlayer(scratch_.path)["extreme"]["gamble"];
    ASSERT_TRUE(bet.isArray()) << "the bet is kept";
    EXPECT_EQ(bet[std::size_t{1}].toInt32(), 1) << "at the stake picked";

    // The next day: the screens show what the record holds; the day's gift and a sign-in day more.
    const Value nextDay = run(kPlays / "comes-back-next-day.play", Display::Headless, kNextDay);
    {
        SCOPED_TRACE("the next day");
        const auto arena = texts("next-arena.png");
        expectTheBar(arena, blessed, "next-arena.png");
        // The energy the blessing gave is the record's after the restart, and the bar shows it.
        EXPECT_TRUE(shows(arena, figureText(Value(energyAt(nextDay, kNextDayMs, 280))) + "/280")) << "the bar's energy";
        EXPECT_TRUE(shows(arena, "Rank " + figureText(blessed["records"]["current_rank"])));
        EXPECT_TRUE(shows(arena, figureText(blessed["mark"])));
        EXPECT_EQ(number(nextDay["attrs"]["login_total"]), 2);
        EXPECT_TRUE(shows(texts("next-tasks.png"), "2/1")) << "the sign-in days";
        const auto gift = figure(texts("next-daily-gift.png"), R"(^You got (\d+) Coins$)");
        ASSERT_TRUE(gift) << "the day's gift says what it gives";
        EXPECT_EQ(number(nextDay["coin"]) - number(blessed["coin"]), *gift);
        EXPECT_EQ(nextDay["gold"].toNumber(), blessed["gold"].toNumber());
        const auto levels = texts("next-levels.png");
        expectTheBar(levels, nextDay, "next-levels.png");
        EXPECT_TRUE(shows(levels, "Claimed")) << "the level reward stays claimed";
    }

    // The clock moved back across that midnight, in the window: no day starts, nothing is given again.
    const Value back = run(kPlays / "clock-moved-back.play", Display::Window, kEveningBefore);
    {
        SCOPED_TRACE("the clock moved back");
        EXPECT_EQ(back["coin"].toNumber(), nextDay["coin"].toNumber());
        EXPECT_EQ(number(back["attrs"]["login_total"]), 2) << "no sign-in day more";
        EXPECT_EQ(back["records"]["everyday_gift"].length(), 1u) << "the day's gift stays claimed";
        const auto tasks = texts("back-tasks.png");
        expectTheBar(tasks, back, "back-tasks.png");
        EXPECT_TRUE(shows(tasks, "2/1")) << "the sign-in days as they stood";
        int dailyGifts = 0;
        for (const std::string& t : tasks) dailyGifts += t == "Daily gift";
        int before = 0;
        for (const std::string& t : texts("next-tasks.png")) before += t == "Daily gift";
        EXPECT_EQ(dailyGifts, before - 1) << "the gift claimed is not offered again";
    }
}

INSTANTIATE_TEST_SUITE_P(EachStartingHero, KeptLedgerArena,
                         testing::Values(LedgerHero{"A_1001_3", 160, 0, 2}, LedgerHero{"A_1301_3", 320, 3, 2},
                                         LedgerHero{"A_1401_4", 480, 0, 2}),
                         [](const testing::TestParamInfo<LedgerHero>& info) { return std::string(info.param.aid); });

}  // namespace
