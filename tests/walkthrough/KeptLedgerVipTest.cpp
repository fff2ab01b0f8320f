// A VIP player of each starting hero claims his level's VIP gift from the task hub in the client's
// window, as scripts/run starts the gateway: the row's award is what the bar and the kept record
// get, and a restart finds the row claimed and the coins as the bar showed them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "KeptRuns.h"
#include "platform/Json.h"
#include "platform/Value.h"
#include "PlayFiles.h"
#include "support/SourcePaths.h"

namespace {

namespace fs = std::filesystem;
using keptplay::KeptRuns;
using platform::Value;
using zavtest::readFile;

const platform::JsonOptions kDates{true, 0};

// The default world's returning player, past the tutorial, at VIP level 2 with days of it left,
// his team led by `leader` (the hero of that template in his team swapped into place 0).
fs::path vipPlayerLedBy(const fs::path& dir, const std::string& leader) {
    const std::string defaults = zavtest::sourceDir() + "/tools/test-gateway/scenarios/default";
    Value login = platform::Json::parse(readFile(defaults + "/user.login.json"), kDates);
    Value data = login["$start"];   // the world's start grant, which a kept account starts from
    Value team = platform::Json::parse(platform::Json::stringify(data["team"], kDates), kDates);
    Value first = team[std::size_t{0}];
    for (std::size_t i = 0; i < first.length(); ++i) {
        if (first[i].toString().rfind(leader + "|", 0) != 0) continue;
        const Value hero = first[i];
        first.setAt(i, first[std::size_t{0}]);
        first.setAt(0, hero);
    }
    data.set("team", team);
    data.set("name", "Aldren");
    Value(data["records"]).set("guide", Value::null());
    data.set("vip_lv", 2);
    data.set("vip_exp", 0);
    data.set("vip_time", platform::Json::parse(R"({"$date": 1772798400000})", kDates));   // 2026-03-06
    const fs::path overlay = dir / "overlay";
    fs::create_directories(overlay);
    std::ofstream(overlay / "user.login.json") << platform::Json::stringify(login, kDates);
    return overlay;
}

bool shows(const std::vector<std::string>& texts, const std::string& words) {
    for (const std::string& t : texts)
        if (t == words || t.find(words) != std::string::npos) return true;
    return false;
}

std::string joined(const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& t : texts) all += "[" + t + "] ";
    return all;
}

class KeptLedgerVip : public testing::TestWithParam<const char*> {};

// The claim is played in the client's window, the restart headless.
TEST_P(KeptLedgerVip, TheVipGiftTheRowOffersIsWhatTheBarAndARestartShow) {
    if (!keptplay::canOpenAWindow()) GTEST_SKIP() << "no display and no xvfb-run";
    const std::string leader = GetParam();
    const keptplay::ShotTexts texts;
    const keptplay::Scratch made("ledger-vip-world-" + leader);
    keptplay::RunOptions options{vipPlayerLedBy(made.path, leader)};
    options.sandbox = true;   // as scripts/run starts the gateway
    options.display = keptplay::Display::Window;
    KeptRuns window("ledger-vip", options, "ledger-vip-" + leader);
    const Value record = window.play("1-claims-the-vip-gift.play");

    const auto row = keptplay::shownTexts(window.dir(), "1-the-vip-row.png");
    EXPECT_TRUE(shows(row, "VIP2")) << joined(row);
    EXPECT_TRUE(shows(row, "x150")) << joined(row);
    const auto award = keptplay::shownTexts(window.dir(), "2-the-award.png");
    EXPECT_TRUE(shows(award, "150")) << joined(award);
    const auto after = keptplay::shownTexts(window.dir(), "3-after.png");
    EXPECT_TRUE(shows(after, "250")) << "the bar: the 100 coins he had and the row's 150; " << joined(after);
    EXPECT_EQ(record["coin"].toNumber(), 250) << "the record gets what the row and the pop-up said";
    ASSERT_TRUE(record["records"]["vip_gift"].isArray());
    EXPECT_EQ(record["records"]["vip_gift"].length(), 1u) << "the level's one gift row claimed";

    // He comes back (headless, on the same folders): the bar at the same coins, the row gone.
    keptplay::RunOptions later = options;
    later.display = keptplay::Display::Headless;
    std::string output;
    ASSERT_EQ(keptplay::playOnce(window.dir(), "ledger-vip", "2-finds-it-claimed.play", output, later), 0) << output;
    keptplay::expectShotsAsReferences(window.dir(), "ledger-vip", "2-finds-it-claimed.play", later.display);
    const auto back = keptplay::shownTexts(window.dir(), "4-back.png");
    EXPECT_TRUE(shows(back, "250")) << joined(back);
    EXPECT_FALSE(shows(back, "VIP2")) << "the gift is claimed once: " << joined(back);
    EXPECT_EQ(keptplay::keptPlayer(window.dir())["record"]["coin"].toNumber(), 250) << "nothing paid twice";
}

INSTANTIATE_TEST_SUITE_P(EachStartingHero, KeptLedgerVip, testing::Values("A_1001_3", "A_1301_3", "A_1401_4"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
