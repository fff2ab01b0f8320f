// A newcomer's first hour with each starting hero, against the gateway as scripts/run starts it.
// The first run is played headless (its fights are long): the tutorial of new-player/, then
// first-hour/2-the-first-hour.play, the next stage, the welcome gift, the first sign-in day, the
// friend request, the arena's first fight and a bar each of energy and hunt energy (both full, the
// status bar shows no countdown in the window, where a second either way of it was seen between
// runs); its shots are read for their words only. The player then comes back in the client's
// window (first-hour/3-comes-back-in-the-window.play): the shots of the screens that show his
// heroes are compared with the window's references of the hero's folder (first-hour/<hero>/window/),
// the others with first-hour/window/, and their words are read too. Every shot's words pass the
// walkthrough's text check, and the record the gateway kept adds up to what the notices said.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "KeptRuns.h"
#include "PlayFiles.h"
#include "ShotTextCheck.h"
#include "WalkthroughTexts.h"
#include "engine/play/PlayShotTexts.h"
#include "platform/Json.h"
#include "platform/Value.h"
#include "support/ScopedEnv.h"
#include "support/SourcePaths.h"

namespace {

namespace fs = std::filesystem;
using platform::Value;

const fs::path kWalkthrough = keptplay::walkthroughDir();

// The words a shot shows, each field as a player reads it (an HTML field without its markup).
std::vector<std::string> fieldsOf(const fs::path& shots, const std::string& shot) {
    const fs::path file = shots / (shot + ".texts");
    EXPECT_TRUE(fs::exists(file)) << shot << ": no texts were written beside it";
    std::vector<std::string> fields;
    if (!fs::exists(file)) return fields;
    for (const std::string& field : engine::play::readShotTexts(file.string()))
        fields.push_back(zavtest::shownWords(field));
    return fields;
}

struct Shown {
    const char* shot;
    std::vector<const char*> words;   // each read within the shot's words
};

// Each shot shows each of its words, a field's lines as its field breaks them.
void expectWords(const fs::path& shots, const std::vector<Shown>& table) {
    for (const Shown& s : table) {
        std::string all;
        for (const std::string& field : fieldsOf(shots, s.shot)) all += field + "\n";
        for (const char* w : s.words)
            EXPECT_NE(all.find(w), std::string::npos) << s.shot << " shows no \"" << w << "\":\n" << all;
    }
}

// The window's screens that show the player's own heroes: his team at home, its power on the
// stage hub, his roster.
const std::set<std::string> kHisOwnScreens = {"01-home.png", "02-stage-hub.png", "03-heroes.png"};

struct StartingHero {
    const char* aid;
    int x;                // the hero's place on the new-character screen (y 144)
    const char* folder;   // first-hour/<folder>: the window's references of this hero's player
};

class KeptFirstHour : public testing::TestWithParam<StartingHero> {};

TEST_P(KeptFirstHour, ANewcomersFirstHourSaysWhatHappenedAndComesBackInTheWindowAsLeft) {
    if (!keptplay::canOpenAWindow()) GTEST_SKIP() << "no display and no xvfb-run";
    const StartingHero& hero = GetParam();
    // The visible texts written beside each shot (the test reads them back).
    const zavtest::ScopedEnv texts("ZAV_PLAY_SHOT_TEXTS", "1");
    const keptplay::Scratch scratch(std::string("first-hour-") + hero.folder);
    const fs::path& dir = scratch.path;
    const fs::path shots = dir / "shots";

    // The tutorial with this hero, then the rest of the first hour, headless.
    const fs::path play = dir / "first-hour.play";
    std::ofstream(play) << zavtest::readFile(kWalkthrough / "new-player" / "1-to-the-heroes.play") << "tap " << hero.x
                        << " 144\nwait idle 10\n"
                        << zavtest::readFile(kWalkthrough / "new-player" / "2-through-the-tutorial.play")
                        << zavtest::readFile(kWalkthrough / "first-hour" / "2-the-first-hour.play");
    std::string output;
    ASSERT_EQ(keptplay::playOnce(dir, "first-hour", play.string(), output), 0) << output;
    EXPECT_EQ(output.find("starting teams differ"), std::string::npos) << output;
    EXPECT_EQ(output.find("does not match"), std::string::npos) << output;
    expectWords(shots, {
        {"words-01-the-gate-result.png", {"Gold: 240 (first clear x2)", "EXP: 80 (first clear x2)"}},
        {"words-02-the-courtyard-result.png", {"The Courtyard", "Gold: 300 (first clear x2)"}},
        {"words-03-welcome-gift.png", {"Welcome, Aldren! A first gift from the\nrealm, 100 Coins", "Claim"}},
        {"words-04-gift-claimed.png", {"Rewards received!", "100 Coins", "Claimed"}},
        {"words-05-sign-in-claimed.png", {"You got 100 Coins"}},
        {"words-06-arena-result.png", {"Victory over Sparring robot", "Your arena rank is now 299."}},
        {"words-07-energy-offer.png", {"Buy a full bar of energy, added to what\nyou have, for 10 coins?"}},
        {"words-08-energy-bought.png", {"You bought a bar of energy: you have\n550/280 now.\nVIPs earn VIP points"}},
        {"words-09-hunt-energy-offer.png", {"Buy a full bar of hunt energy, added to\nwhat you have, for 20 coins?"}},
        {"words-10-hunt-energy-bought.png",
         {"You bought a bar of hunt energy: you have \n18/10 now.\nVIPs earn VIP points"}},
    });
    zavtest::checkRoadTexts("first-hour", shots, keptplay::shotsOf(play));
    Value record = keptplay::keptPlayer(dir)["record"];
    EXPECT_EQ(record["team"][0][0].asString(), std::string(hero.aid) + "|0");
    EXPECT_EQ(record["cid"].asString(), "M_1_3") << "the first two stages won";
    EXPECT_EQ(record["coin"].toNumber(), 270)
        << "100, the welcome gift's 100 and the sign-in day's 100, less 10 for energy and 20 for hunt energy";
    EXPECT_EQ(record["gold"].toNumber(), 5840) << "5000, the two first clears' 240 and 300, the arena's card 300";
    EXPECT_EQ(record["records"]["current_rank"].toInt32(), 299);
    const std::size_t heroes = record["avatars"].object()->members().size();

    // He comes back in the window, his own luck (which the gateway makes at its first use, and the
    // window's free draw is its first) made already, so that the draw brings the same hero each run.
    ASSERT_TRUE(keptplay::fixLuck(dir)) << "the first hour drew nothing of his luck";
    const std::string folder = std::string("first-hour/") + hero.folder;
    const fs::path windowPlay = kWalkthrough / "first-hour" / "3-comes-back-in-the-window.play";
    keptplay::RunOptions window;
    window.display = keptplay::Display::Window;
    ASSERT_EQ(keptplay::playOnce(dir, folder, windowPlay.string(), output, window), 0) << output;
    // The screens that show his heroes against his folder's references, the others (the same for
    // every hero) against first-hour/window/.
    const fs::path own = dir / "own-shots.play", shared = dir / "shared-shots.play";
    {
        std::ofstream ownShots(own), sharedShots(shared);
        for (const std::string& shot : keptplay::shotsOf(windowPlay))
            (kHisOwnScreens.count(shot) ? ownShots : sharedShots) << "shot " << shot << "\n";
    }
    keptplay::expectShotsAsReferences(dir, folder, own.string(), keptplay::Display::Window);
    keptplay::expectShotsAsReferences(dir, "first-hour", shared.string(), keptplay::Display::Window);
    expectWords(shots, {
        {"04-arena.png", {"Aldren", "Rank 299"}},
        {"05-daily-gift.png", {"You got 500 Coins"}},
        {"06-bag-offer.png",
         {"Buy 5 more hero places for 100 coins? Your\nbag has room for 50 heroes and can grow to\n150."}},
        {"07-bag-bought.png", {"Your bag now has room for 55 heroes.\nVIPs earn VIP points with every coin\nspent."}},
    });
    zavtest::checkRoadTexts(folder, shots, keptplay::shotsOf(windowPlay));
    record = keptplay::keptPlayer(dir)["record"];
    EXPECT_EQ(record["coin"].toNumber(), 670) << "270 and the daily gift's 500, less 100 for the bag";
    EXPECT_EQ(record["attrs"]["avatar_len"].toInt32(), 55);
    EXPECT_EQ(record["avatars"].object()->members().size(), heroes + 1) << "the free coin draw's hero";
}

INSTANTIATE_TEST_SUITE_P(EachStartingHero, KeptFirstHour,
                         testing::Values(StartingHero{"A_1001_3", 160, "knight"},
                                         StartingHero{"A_1301_3", 320, "caller"},
                                         StartingHero{"A_1401_4", 480, "warden"}),
                         [](const testing::TestParamInfo<StartingHero>& info) {
                             return std::string(info.param.folder);
                         });

}  // namespace
