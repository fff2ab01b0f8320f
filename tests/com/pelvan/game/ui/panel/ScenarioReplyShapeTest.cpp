// The replies of the test gateway's default scenario (and, for the teams, of every walkthrough
// road's own scenario laid over it) read through the client's own readers: every
// other player's team a reply lists (the zone boss's and the arena's rankings, whatever reply holds
// rows of players with a "team") reads as heroes, none as an empty place; a DN unlock answered as
// scripts/run answers it holds the slot asked for beside the others; the friend list's sizes are
// all there for the purchase check. And a reply of another shape is unreadable, not shown as an
// empty team or an empty slot.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/ui/element/ItemDNavatar.h"
#include "com/pelvan/game/ui/panel/PanelTeamListInfoPVP.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "platform/Json.h"
#include "platform/Value.h"
#include "platform/net/TestGateway.h"
#include "support/ScratchDir.h"
#include "support/SourcePaths.h"

namespace {

namespace fs = std::filesystem;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::ui::element::ItemDNavatar;
using com::pelvan::game::ui::panel::PanelTeamListInfoPVP;
using com::pelvan::utils::ReplyFields;
using platform::Value;

const fs::path kScenario = fs::path(zavtest::sourceDir()) / "tools" / "test-gateway" / "scenarios" / "default";

Value readReply(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    platform::JsonOptions dates;
    dates.datesAsObjects = true;
    return platform::Json::parse(text.str(), dates);
}

// What the other player's team view makes of one listed team: a line per place it cannot read
// as a hero (the view shows such a team as unreadable, not as empty places).
std::vector<std::string> teamFaults(const Value& team, const std::string& where) {
    std::vector<std::string> faults;
    const Value read = PanelTeamListInfoPVP::rivalTeam(Value::newObject({{"data", team}}));
    if (!read.isArray()) {
        faults.push_back(where + ": the team cannot be read");
        return faults;
    }
    for (std::size_t i = 0; i < read.length(); ++i) {
        if (read[i].isNullish() || (read[i].isString() && read[i].asString().empty())) continue;
        const Value hero = PanelTeamListInfoPVP::heroObject(read[i]);
        if (!hero["id"].isString() || hero["id"].asString().empty() || !hero["lv"].isNumber())
            faults.push_back(where + "[" + std::to_string(i) + "]: read as an empty place");
    }
    return faults;
}

// Every row of a list of players (an item with a "name" and a "team") anywhere in `v`; a player's
// own record (its "team" the list of his teams) is no such row.
void forEachPlayerRow(const Value& v, const std::string& where,
                      const std::function<void(const Value&, const std::string&)>& row, bool listed = false) {
    if (v.isArray()) {
        for (std::size_t i = 0; i < v.length(); ++i)
            forEachPlayerRow(v[i], where + "[" + std::to_string(i) + "]", row, true);
    } else if (v.isObject()) {
        if (listed && v.has("name") && v["team"].isArray()) row(v, where);
        for (const auto& [key, member] : v.object()->members()) forEachPlayerRow(member, where + "." + key.str(), row);
    }
}

// The arena's ranking lists its rows as arrays: [rank, uid, name, team, level].
void forEachArenaRow(const Value& data, const std::function<void(const Value&, const std::string&)>& row) {
    for (std::size_t list = 1; data.isArray() && list < data.length(); ++list)
        for (std::size_t i = 0; data[list].isArray() && i < data[list].length(); ++i)
            if (data[list][i].isArray())
                row(data[list][i][std::size_t{3}], "data[" + std::to_string(list) + "][" + std::to_string(i) + "][3]");
}

// The default scenario and every walkthrough road's own scenario folder.
std::vector<fs::path> scenarioFolders() {
    std::vector<fs::path> folders{kScenario};
    for (const auto& road : fs::directory_iterator(fs::path(zavtest::sourceDir()) / "tests" / "walkthrough"))
        if (fs::is_directory(road.path() / "scenario")) folders.push_back(road.path() / "scenario");
    std::sort(folders.begin() + 1, folders.end());
    return folders;
}

TEST(ScenarioReplyShape, EveryListedPlayersTeamReadsAsHeroes) {
    std::vector<std::string> faults;
    std::size_t teams = 0;
    const auto folders = scenarioFolders();
    EXPECT_GT(folders.size(), 30u) << "the roads' own scenarios";
    for (const fs::path& folder : folders)
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        const std::string command =
            (folder == kScenario ? std::string() : folder.parent_path().filename().string() + ": ") +
            entry.path().stem().string();
        const Value reply = readReply(entry.path());
        const Value replies = reply["$replies"].isArray() ? reply["$replies"] : Value::newArray({reply});
        for (std::size_t r = 0; r < replies.length(); ++r) {
            const auto check = [&](const Value& team, const std::string& where) {
                ++teams;
                for (auto& f : teamFaults(team, command + " " + where)) faults.push_back(f);
            };
            forEachPlayerRow(replies[r]["data"], "data", [&](const Value& row, const std::string& where) {
                check(row["team"], where + ".team");
            });
            if (entry.path().stem() == "user.get_rank_list") forEachArenaRow(replies[r]["data"], check);
        }
    }
    EXPECT_GE(teams, 20u) << "the zone boss's rankings and the arena's rows";
    EXPECT_EQ(faults, std::vector<std::string>{});
}

// A team written another way (its heroes as objects) is unreadable: the view shows no team of
// empty places for it.
TEST(ScenarioReplyShape, ATeamOfAnotherShapeIsUnreadable) {
    const Value objects = platform::Json::parse(R"([{"aid": "A_1001_3", "lv": 24, "star": 3}])");
    EXPECT_TRUE(PanelTeamListInfoPVP::rivalTeam(Value::newObject({{"data", objects}})).isNull());
    const Value rows = platform::Json::parse(R"([["A_1001_3", 24, 3], "", null])");
    EXPECT_TRUE(PanelTeamListInfoPVP::rivalTeam(Value::newObject({{"data", rows}})).isArray());
}

// The friend list's and the hero bag's purchase checks read the first size, the step, the price
// and the largest size (without it the bag reads as full whatever it holds).
TEST(ScenarioReplyShape, TheFriendListAndHeroBagSizesAreAllThere) {
    for (const char* key : {"friend_len", "avatar_len"}) {
        SCOPED_TRACE(key);
        const Value sizes = readReply(kScenario / "sys.get_config.json")["data"]["cfg"]["system_simple"][key];
        ASSERT_TRUE(sizes.isArray());
        for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(sizes[i].isNumber()) << key << "[" << i << "]";
        EXPECT_GT(sizes[std::size_t{3}].toNumber(), sizes[std::size_t{0}].toNumber());
    }
}

// The DN unlock's reply read by its tile's reader, as scripts/run's gateway answers it: each
// slot the player can open holds its place beside the slots he had (a hero placed stays), the
// stones fall by its price, and nothing is unreadable. A reply without the slot asked for is
// unreadable and changes nothing.
struct DnUnlock : ::testing::Test {
    Value kept;
    void SetUp() override { kept = GlobalData::s_userData(); }
    void TearDown() override { GlobalData::s_userData(kept); }
    // The reader's verdict on one answer: the unreadable note, empty when it read it.
    static std::string read(const Value& params, const Value& data) {
        ReplyFields::Scope reading;
        ItemDNavatar::re_dn_unlock(Value::newObject({{"params", params}, {"data", data}}));
        return reading.unreadable();
    }
};

TEST_F(DnUnlock, EachSlotOpenedIsTheOneAskedFor) {
    const zavtest::ScratchDir scratch("zav-shape");
    const fs::path state = scratch / "state";
    {
        testing_net::TestGateway gateway({"--scenario", kScenario.string(), "--state", state.string(), "--server-now",
                                          "2026-03-01T12:00:00Z"});
        const Value login = gateway.call("user.login", Value::newObject({{"session_key", "dn@example.com"}, {"pf", "tvun"},
                                                                         {"zone", "999-02"}}))["data"];
        const std::string uid = login["uid"].toString();
        GlobalData::s_userData(platform::Json::parse(platform::Json::stringify(login)));
        int n = 0;
        for (const char* key : {"3", "2"}) {
            SCOPED_TRACE(key);
            const Value before = platform::Json::parse(platform::Json::stringify(GlobalData::s_userData()["attrs"]["dn"]));
            const Value params = Value::newObject({{"key", key}, {"actionID", "dn-" + std::to_string(++n)}});
            const Value answer = gateway.call("user.dn_unlock", params, uid);
            ASSERT_EQ(answer["return_code"].toInt32(), 0);
            EXPECT_EQ(read(params, answer["data"]), "");
            const Value dn = GlobalData::s_userData()["attrs"]["dn"];
            EXPECT_TRUE(dn[key].isArray()) << "the slot asked for is open";
            for (const auto& [slot, entry] : before.object()->members())
                EXPECT_EQ(platform::Json::stringify(dn[slot.view()]), platform::Json::stringify(entry)) << slot.str();
        }
    }
}

TEST_F(DnUnlock, AReplyWithoutTheSlotAskedForIsUnreadable) {
    GlobalData::s_userData(platform::Json::parse(R"({"attrs": {"dn": {"1": [1, "A_1001_3|1"]}, "dn_stone": 60}})"));
    const Value other = platform::Json::parse(R"({"dn": {"1": [1, null], "2": [1, null]}, "dn_stone": 40})");
    EXPECT_NE(read(Value::newObject({{"key", "3"}}), other), "");
    EXPECT_EQ(GlobalData::s_userData()["attrs"]["dn"]["1"][1].toString(), "A_1001_3|1") << "nothing changed";
    EXPECT_EQ(GlobalData::s_userData()["attrs"]["dn_stone"].toNumber(), 60);
    EXPECT_NE(read(Value::newObject({{"key", "2"}}), platform::Json::parse(R"({"dn_stone": 40})")), "");
}

}  // namespace
