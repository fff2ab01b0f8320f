// A newcomer's first hour with each starting hero, against the gateway as scripts/run starts it.
// The tutorial (new-player/, up to its last guide reported) is played headless: its fight, which
// the guide leads at the speed it starts at and lets no one hurry, is some 4800 frames, about as
// long as the whole hour after it in the window, and the tutorial's own tests play it. The player
// then comes back in the client's window, every frame drawn and shown, and plays his first hour
// there: home and the stage hub after the tutorial (first-hour/1-back-after-the-tutorial.play),
// his own first stage (the tutorial play's end), then first-hour/2-the-first-hour.play, the next
// stage, the welcome gift, the first sign-in day, the friend request, the arena's first fight and a
// bar each of energy and hunt energy; each fight hurried as a player in a hurry plays it (the
// highest speed he may pick once the doors open). Last he comes back once more in the window
// (first-hour/3-comes-back-in-the-window.play). The arena's first fight is won or lost as his
// team's random places in its formation make it (see StartingHero), and the run follows what it
// gave: the result page's words, how the page is left, his rank and marks. The shots of the
// screens that show his heroes (and his arena row, when its rank is his own) are compared with the
// window's references of the hero's folder (first-hour/<hero>/window/), the others with
// first-hour/window/; the shots on which the bar's energy or hunt energy counts down to
// its next point (a second either way of it was seen between runs in the window) are read for
// their words only. Every shot's words pass the walkthrough's text check, the notices say what
// happened, and the record the gateway kept adds up to what they said.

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
// stage hub, his roster, the formation.
const std::set<std::string> kHisOwnScreens = {"hour-01-home.png", "hour-02-stage-hub.png",
                                              "hour-04-the-courtyard-formation.png",
                                              "01-home.png", "02-stage-hub.png", "03-heroes.png"};

// The window's shots whose bar counts down to the next point of energy or hunt energy: read for
// their words only.
const std::set<std::string> kCountingDown = {
    "hour-03-the-gate-result.png",      "hour-05-the-courtyard-result.png", "hour-06-welcome-gift.png",
    "hour-07-gift-claimed.png",         "hour-08-sign-in-claimed.png",      "hour-09-friend-request.png",
    "hour-10-arena.png",                "hour-11-arena-result.png",         "hour-12-energy-offer.png",
    "hour-13-energy-bought.png",        "hour-14-the-bar-after-energy.png", "hour-15-hunt-energy-offer.png"};

// The still shots of the window's run of `play`: those that show his heroes against the references
// of his folder `folder`, the others (the same for every hero) against first-hour/window/.
void compareStillShots(const fs::path& dir, const std::string& folder, const fs::path& play,
                       const std::set<std::string>& hisOwn = kHisOwnScreens) {
    const fs::path own = dir / "own-shots.play", shared = dir / "shared-shots.play";
    {
        std::ofstream ownShots(own), sharedShots(shared);
        for (const std::string& shot : keptplay::shotsOf(play))
            if (!kCountingDown.count(shot)) (hisOwn.count(shot) ? ownShots : sharedShots) << "shot " << shot << "\n";
    }
    keptplay::expectShotsAsReferences(dir, folder, own.string(), keptplay::Display::Window);
    keptplay::expectShotsAsReferences(dir, "first-hour", shared.string(), keptplay::Display::Window);
}

// The hour's play after the tutorial: first-hour/2-the-first-hour.play, the arena's result page left
// as a fight won or lost leaves it (first-hour/after-the-arena-won.play, -lost.play); empty when the
// hour's play has no arena result page where they go.
std::string hourPlay(bool winsTheArena) {
    const std::string hour = zavtest::readFile(kWalkthrough / "first-hour" / "2-the-first-hour.play");
    const std::string result = "shot hour-11-arena-result.png\nexpect text \"5840\"\n";
    const std::size_t at = hour.find(result);
    if (at == std::string::npos) return {};
    const std::size_t end = at + result.size();
    return hour.substr(0, end) +
           zavtest::readFile(kWalkthrough / "first-hour" /
                             (winsTheArena ? "after-the-arena-won.play" : "after-the-arena-lost.play")) +
           hour.substr(end);
}

struct StartingHero {
    const char* aid;
    int x;                // the hero's place on the new-character screen (y 144)
    const char* folder;   // first-hour/<folder>: the window's references of this hero's player
    // Whether his team wins the arena's first fight, against the sparring robot. The arena's
    // formation places the team at random (lane and place in it, from the client's own random
    // source, which the run's seed fixes and each frame's effects draw from), and the gateway fights
    // the team as placed: in this run the Tide Caller's pair of callers lose to the robot.
    bool winsTheArena;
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

    // The tutorial with this hero, headless, up to its last guide reported.
    const std::string tutorial = zavtest::readFile(kWalkthrough / "new-player" / "2-through-the-tutorial.play");
    const std::string tutorialOver = "expect sent user.do_guide\n";
    const std::size_t over = tutorial.find(tutorialOver);
    ASSERT_NE(over, std::string::npos) << "the tutorial's play reports its last guide";
    const fs::path newPlayer = dir / "new-player.play";
    std::ofstream(newPlayer) << zavtest::readFile(kWalkthrough / "new-player" / "1-to-the-heroes.play") << "tap "
                             << hero.x << " 144\nwait idle 10\n"
                             << tutorial.substr(0, over + tutorialOver.size());
    std::string output;
    ASSERT_EQ(keptplay::playOnce(dir, "first-hour", newPlayer.string(), output), 0) << output;
    EXPECT_EQ(output.find("starting teams differ"), std::string::npos) << output;

    // The first hour in the window: back after the tutorial, his own first stage (the rest of the
    // tutorial's play), the hour; its fights hurried.
    const std::string hourAfterTheTutorial = hourPlay(hero.winsTheArena);
    ASSERT_FALSE(hourAfterTheTutorial.empty()) << "the hour's play shows the arena's result page";
    const fs::path hour = dir / "first-hour.play";
    std::ofstream(hour) << keptplay::hurried(
        zavtest::readFile(kWalkthrough / "first-hour" / "1-back-after-the-tutorial.play") +
            tutorial.substr(over + tutorialOver.size()) + hourAfterTheTutorial,
        {{"user.pk_combat", kWalkthrough / "first-hour" / "hurries-on-a-stage.play"},
         {"user.pk_combat_pvp", kWalkthrough / "ledger-arena" / "hurries.play"}});
    keptplay::RunOptions window;
    window.display = keptplay::Display::Window;
    const std::string folder = std::string("first-hour/") + hero.folder;
    ASSERT_EQ(keptplay::playOnce(dir, folder, hour.string(), output, window), 0) << output;
    EXPECT_EQ(output.find("does not match"), std::string::npos) << output;
    compareStillShots(dir, folder, hour);
    expectWords(shots, {
        {"hour-03-the-gate-result.png", {"Gold: 240 (first clear x2)", "EXP: 80 (first clear x2)"}},
        {"hour-05-the-courtyard-result.png", {"The Courtyard", "Gold: 300 (first clear x2)"}},
        {"hour-06-welcome-gift.png", {"Welcome, Aldren! A first gift from the\nrealm, 100 Coins", "Claim"}},
        {"hour-07-gift-claimed.png", {"Rewards received!", "100 Coins", "Claimed"}},
        {"hour-08-sign-in-claimed.png", {"You got 100 Coins"}},
        {"hour-09-friend-request.png", {"Petra", "Lv.9"}},
        {"hour-10-arena.png", {"Sparring robot", "Rank 299", "Not ranked yet"}},
        {"hour-11-arena-result.png",
         hero.winsTheArena ? std::vector<const char*>{"Victory over Sparring robot", "Your arena rank is now 299."}
                           : std::vector<const char*>{"Defeated by Sparring robot", "Your arena rank stays as it was.",
                                                      "Make your team stronger and try again!"}},
        {"hour-12-energy-offer.png", {"Buy a full bar of energy, added to what\nyou have, for 10 coins?"}},
        {"hour-13-energy-bought.png", {"You bought a bar of energy: you have\n550/280 now.\nVIPs earn VIP points"}},
        {"hour-14-the-bar-after-energy.png", {"550/280", "290"}},
        {"hour-15-hunt-energy-offer.png", {"Buy a full bar of hunt energy, added to\nwhat you have, for 20 coins?"}},
        {"hour-16-hunt-energy-bought.png",
         {"You bought a bar of hunt energy: you have \n18/10 now.\nVIPs earn VIP points"}},
    });
    zavtest::checkRoadTexts(folder, shots, keptplay::shotsOf(hour));
    Value record = keptplay::keptPlayer(dir)["record"];
    EXPECT_EQ(record["team"][0][0].asString(), std::string(hero.aid) + "|0");
    EXPECT_EQ(record["cid"].asString(), "M_1_3") << "the first two stages won";
    EXPECT_EQ(record["coin"].toNumber(), 270)
        << "100, the welcome gift's 100 and the sign-in day's 100, less 10 for energy and 20 for hunt energy";
    EXPECT_EQ(record["gold"].toNumber(), 5840) << "5000, the two first clears' 240 and 300, the arena's card 300";
    EXPECT_EQ(record["records"]["current_rank"].toInt32(), hero.winsTheArena ? 299 : 300)
        << "the robot's place won, else the newcomer's";
    EXPECT_EQ(record["mark"].toNumber(), hero.winsTheArena ? 10 : 5) << "the arena's marks of a fight won, or half";
    const std::size_t heroes = record["avatars"].object()->members().size();

    // He comes back in the window, his own luck (which the gateway makes at its first use, and the
    // window's free draw is its first) made already, so that the draw brings the same hero each run.
    ASSERT_TRUE(keptplay::fixLuck(dir)) << "the first hour drew nothing of his luck";
    const fs::path windowPlay = kWalkthrough / "first-hour" / "3-comes-back-in-the-window.play";
    ASSERT_EQ(keptplay::playOnce(dir, folder, windowPlay.string(), output, window), 0) << output;
    // His arena row shows the rank his fight left him: a screen of his own when it was lost.
    std::set<std::string> hisOwn = kHisOwnScreens;
    if (!hero.winsTheArena) hisOwn.insert("04-arena.png");
    compareStillShots(dir, folder, windowPlay, hisOwn);
    expectWords(shots, {
        {"04-arena.png", {"Aldren", hero.winsTheArena ? "Rank 299" : "Rank 300"}},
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
                         testing::Values(StartingHero{"A_1001_3", 160, "knight", true},
                                         StartingHero{"A_1301_3", 320, "caller", false},
                                         StartingHero{"A_1401_4", 480, "warden", true}),
                         [](const testing::TestParamInfo<StartingHero>& info) {
                             return std::string(info.param.folder);
                         });

}  // namespace
