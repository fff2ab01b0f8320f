// The test gateway's player state: what one account does is kept on disk and laid over the
// scenario's replies, across restarts of the real gateway; and the state files themselves, whose
// writes survive a writer killed half-way and whose damage is reported and set aside.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "PlayerState.h"
#include "Refusals.h"
#include "platform/Json.h"
#include "platform/SandboxStore.h"
#include "platform/store/KeyFile.h"
#include "platform/Value.h"
#include "platform/net/RemoteCallPacket.h"
#include "platform/net/TestGateway.h"
#include "platform/net/GatewayTestScenario.h"
#include "support/SourcePaths.h"

namespace {

namespace fs = std::filesystem;
using platform::Json;
using platform::Value;
using platform::net::RemoteCallPacket;
using testing_net::TestGateway;
using zav::tools::readStateFile;
using zav::tools::writeFileAtomically;

using gateway_test::kDefaultScenario;

// A folder of its own for one test, gone afterwards.
struct ScratchDir {
    ScratchDir() {
        static int counter = 0;
        path = fs::temp_directory_path() /
               ("zav-state-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~ScratchDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// One remote call to the gateway as the client makes it; the reply's result (or fault) object.
Value call(const TestGateway& gateway, const std::string& method, const Value& params, const std::string& uid = "") {
    return gateway.call(method, params, uid);
}

// `params` with the action id `id`, as the client sends every command.
Value withId(const std::string& id, Value params) {
    params.set("actionID", id);
    return params;
}

// The default scenario with a player state in `state`: the gateway as scripts/run starts it.
std::vector<std::string> stateArgs(const fs::path& state) {
    return {"--scenario", kDefaultScenario, "--state", state.string(), "--server-now", "2026-03-01T12:00:00Z"};
}

Value loginParams(const std::string& account) {
    return Value::newObject({{"session_key", account}, {"sessionid", "secret42"}, {"pf", "tvun"}, {"zone", "999-02"}});
}

// Logs in; returns the player's uid.
std::string login(const TestGateway& gateway, const std::string& account, Value* record = nullptr) {
    const Value reply = call(gateway, "user.login", loginParams(account));
    if (record) *record = reply["data"];
    return reply["data"]["uid"].toString();
}

// A new character named and given its hero, a way into the tutorial, a restart: the login shows
// the same name, hero and tutorial step; another account on the same gateway is a new player.
TEST(GatewayPlayerState, NameHeroAndTutorialStepSurviveARestart) {
    ScratchDir state;
    std::string uid;
    {
        TestGateway gateway(stateArgs(state.path));
        Value record;
        uid = login(gateway, "player@example.com", &record);
        EXPECT_EQ(uid, "10001");
        EXPECT_EQ(record["name"].asString(), "");
        const Value named = call(gateway, "user.init_user", Value::newObject({{"name", "Tamsin"}, {"aid", "A_1401_4"}}), uid);
        EXPECT_EQ(named["data"]["name"].asString(), "Tamsin");
        EXPECT_EQ(named["data"]["team"][0][0].asString(), "A_1401_4|0");
        EXPECT_EQ(named["data"]["avatars"]["A_1401_4|0"]["id"].asString(), "A_1401_4|0");
        EXPECT_FALSE(named["data"]["avatars"].has("A_1001_3|0"));
        EXPECT_EQ(named["data"]["team"][0][1].asString(), "A_1301_3|1");
        EXPECT_EQ(named["data"]["avatars"]["A_1301_3|1"]["id"].asString(), "A_1301_3|1");
        call(gateway, "user.do_guide", Value::newObject({{"gid", "A"}, {"code", 1}}), uid);
        call(gateway, "user.do_guide", Value::newObject({{"gid", "A"}, {"code", 2}}), uid);
    }
    TestGateway again(stateArgs(state.path));
    Value record;
    EXPECT_EQ(login(again, "player@example.com", &record), uid);
    EXPECT_EQ(record["name"].asString(), "Tamsin");
    EXPECT_EQ(record["team"][0][0].asString(), "A_1401_4|0");
    EXPECT_TRUE(record["avatars"].has("A_1401_4|0"));
    EXPECT_EQ(record["records"]["guide"]["A"].toInt32(), 2);
    // The rest of the record is the scenario's, his arena place his own (the arena's last).
    EXPECT_EQ(record["lv"].toInt32(), 30);
    EXPECT_EQ(record["records"]["current_rank"].toInt32(), 300);

    // The tutorial's end takes its group out of the record.
    call(again, "user.do_guide", Value::newObject({{"gid", "A"}, {"code", -1}}), uid);
    Value after;
    login(again, "player@example.com", &after);
    EXPECT_TRUE(after["records"]["guide"].isObject());
    EXPECT_FALSE(after["records"]["guide"].has("A"));

    Value other;
    EXPECT_EQ(login(again, "someone@example.com", &other), "10002");
    EXPECT_EQ(other["name"].asString(), "");
    EXPECT_EQ(other["records"]["guide"]["A"].toInt32(), 0);
}

// The first stage fought and won: the reply opens the next stage, and the stage's gold and
// experience, doubled by the first clear as the result screen shows them, are the player's; the
// reply carries his level (a reply without one reads as a level gained). After a restart the next stage is the current one, and the last stage of a chapter
// opens the next chapter. A stage the scenario has no fight for clears nothing.
TEST(GatewayPlayerState, AWonStageOpensTheNextAcrossARestart) {
    ScratchDir state;
    std::string uid;
    {
        TestGateway gateway(stateArgs(state.path));
        Value record;
        uid = login(gateway, "player@example.com", &record);
        EXPECT_EQ(record["cid"].asString(), "M_1_1");
        const Value fight = call(gateway, "user.pk_combat", Value::newObject({{"cid", "M_1_1"}, {"diff", 0}}), uid);
        EXPECT_EQ(fight["data"]["next_cid"].asString(), "M_1_2");
        EXPECT_EQ(fight["data"]["gold"].toNumber(), 5000 + 2 * 120);
        EXPECT_EQ(fight["data"]["exp"].toNumber(), 2 * 40);
        EXPECT_EQ(fight["data"]["lv"].toNumber(), 30);
        EXPECT_EQ(fight["data"]["seed"].toInt32(), 52817);   // the scenario's fight
    }
    TestGateway again(stateArgs(state.path));
    Value record;
    login(again, "player@example.com", &record);
    EXPECT_EQ(record["cid"].asString(), "M_1_2");
    EXPECT_EQ(record["gold"].toNumber(), 5240);
    EXPECT_EQ(record["exp"].toNumber(), 80);
    EXPECT_EQ(record["records"]["combat_main"]["M_1_1"].toInt32(), 1);   // the day's fights of the stage

    // Fighting an earlier stage again opens nothing more and earns its gold once, not doubled.
    const Value replay = call(again, "user.pk_combat", Value::newObject({{"cid", "M_1_1"}, {"diff", 0}}), uid);
    EXPECT_EQ(replay["data"]["next_cid"].asString(), "M_1_2");
    EXPECT_EQ(replay["data"]["gold"].toNumber(), 5240 + 120);
    EXPECT_EQ(replay["data"]["exp"].toNumber(), 80 + 40);
    // A stage not open yet is not cleared by its fight.
    const Value ahead = call(again, "user.pk_combat", Value::newObject({{"cid", "M_1_3"}, {"diff", 0}}), uid);
    EXPECT_EQ(ahead["data"]["next_cid"].asString(), "M_1_2");
    login(again, "player@example.com", &record);
    EXPECT_EQ(record["cid"].asString(), "M_1_2");
    EXPECT_EQ(record["records"]["combat_main"]["M_1_1"].toInt32(), 2);
}

// A folder laid over the default one with `files` (name -> text); gone with the test.
using Files = std::vector<std::pair<std::string, std::string>>;
struct Overlay {
    explicit Overlay(const Files& files) {
        for (const auto& [name, text] : files) std::ofstream(dir.path / name) << text;
    }
    ScratchDir dir;
};

std::vector<std::string> withOverlay(std::vector<std::string> args, const Overlay& over) {
    args.insert(args.end(), {"--scenario", over.dir.path.string()});
    return args;
}

// The default scenario scripts a fight for each stage of the first chapter: a new player wins them
// in turn, each opening the next, and a stage keeps the best stars of its wins, shown again after
// a restart. A stage answered by another stage's fight clears nothing.
TEST(GatewayPlayerState, EachStageOfTheFirstChapterOpensTheNextAndKeepsItsBestStars) {
    ScratchDir state;
    const Overlay over(Files{{"user.pk_combat.M_1_2.json", R"({"data": {"cid": "M_1_2", "sign": 1, "combat_star": 1}})"},
                        {"user.pk_combat.M_1_3.json", R"({"data": {"cid": "M_1_3", "sign": 0, "combat_star": 3}})"}});
    std::string uid;
    {
        TestGateway gateway(stateArgs(state.path));
        uid = login(gateway, "player@example.com");
        struct Case {
            const char* stage;
            const char* next;          // the reply's next_cid
            std::vector<int> stars;    // the first chapter's stars after the fight
        };
        const Case cases[] = {
            {"M_1_1", "M_1_2", {3}},
            {"M_1_2", "M_1_3", {3, 3}},
            {"M_1_3", "M_1_3", {3, 3, 2}},   // the chapter's last stage: no stage of chapter 2
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.stage);
            const Value fight = call(gateway, "user.pk_combat", Value::newObject({{"cid", c.stage}, {"diff", 0}}), uid);
            EXPECT_EQ(fight["data"]["sign"].toInt32(), 1);
            EXPECT_EQ(fight["data"]["next_cid"].asString(), c.next);
            const Value stars = fight["data"]["combat_score"]["normal"]["M_1"][1];
            ASSERT_EQ(stars.isArray() ? stars.length() : 0u, c.stars.size());
            for (std::size_t i = 0; i < c.stars.size(); ++i) EXPECT_EQ(stars[i].toInt32(), c.stars[i]);
        }
    }
    // After a restart, a win with fewer stars and a lost fight leave the best.
    TestGateway gateway(withOverlay(stateArgs(state.path), over));
    Value record;
    login(gateway, "player@example.com", &record);
    EXPECT_EQ(record["cid"].asString(), "M_1_3");
    EXPECT_EQ(record["combat_score"]["normal"]["M_1"][1][1].toInt32(), 3);
    call(gateway, "user.pk_combat", Value::newObject({{"cid", "M_1_2"}, {"diff", 0}}), uid);
    call(gateway, "user.pk_combat", Value::newObject({{"cid", "M_1_3"}, {"diff", 0}}), uid);
    login(gateway, "player@example.com", &record);
    const Value stars = record["combat_score"]["normal"]["M_1"][1];
    EXPECT_EQ(stars[std::size_t{1}].toInt32(), 3);
    EXPECT_EQ(stars[std::size_t{2}].toInt32(), 2);

    // A later folder's reply of the command answers every stage: the second stage's fight is then
    // the first stage's, and clears nothing.
    ScratchDir fresh;
    const Overlay generic(Files{{"user.pk_combat.json", readAll(kDefaultScenario + "/user.pk_combat.json")}});
    TestGateway other(withOverlay(stateArgs(fresh.path), generic));
    const std::string newcomer = login(other, "player@example.com");
    call(other, "user.pk_combat", Value::newObject({{"cid", "M_1_1"}, {"diff", 0}}), newcomer);
    const Value wrong = call(other, "user.pk_combat", Value::newObject({{"cid", "M_1_2"}, {"diff", 0}}), newcomer);
    EXPECT_EQ(wrong["data"]["cid"].asString(), "M_1_1");
    EXPECT_EQ(wrong["data"]["next_cid"].asString(), "M_1_2");
}

// The energy of the default scenario: at most 100 + 30 x 6 = 280 at level 30, a point each 50
// minutes. A new player is full; each fight takes its stage's energy, the point begun goes on
// filling, and the energy and its timer survive a restart; a player with too little is refused;
// a purchase adds a full bar (above the maximum as the extra), at its price, as often a day as the
// configuration allows.
TEST(GatewayPlayerState, EnergyIsSpentRefilledAndBoughtAcrossARestart) {
    using gateway_test::kNoon;
    constexpr double kPoint = 50 * 60000.0;
    auto energyAt = [&](const Value& data, double now) { return std::floor((now - data["energy"].dateMs()) / kPoint); };
    ScratchDir state;
    std::string uid;
    const Overlay priced(Files{{"sys.get_config.json",
                           R"({"$merge": true, "data": {"cfg": {"system_simple": {"energy_config": [100, 6, 50, 300, 10, 1, 0, 5]}}}})"}});
    auto at = [&](const char* time) {
        std::vector<std::string> args = withOverlay(stateArgs(state.path), priced);
        args[5] = time;
        return args;
    };
    {
        TestGateway gateway(at("2026-03-01T12:00:00Z"));
        Value record;
        uid = login(gateway, "player@example.com", &record);
        EXPECT_FALSE(record["energy"].isDate());   // full
        const Value fight = call(gateway, "user.pk_combat", Value::newObject({{"cid", "M_1_1"}, {"diff", 0}}), uid);
        ASSERT_TRUE(fight["data"]["energy"].isDate());
        EXPECT_EQ(energyAt(fight["data"], kNoon), 280 - 5);
        EXPECT_EQ(fight["data"]["attr_energy_extra"].toNumber(), 0);
    }
    double stamp;
    {
        // Two and a half points later: 277, and the third stage takes 6.
        TestGateway gateway(at("2026-03-01T14:05:00Z"));
        Value record;
        login(gateway, "player@example.com", &record);
        ASSERT_TRUE(record["energy"].isDate());
        EXPECT_EQ(energyAt(record, kNoon + 125 * 60000.0), 277);
        call(gateway, "user.pk_combat", Value::newObject({{"cid", "M_1_2"}, {"diff", 0}}), uid);
        const Value fight = call(gateway, "user.pk_combat", Value::newObject({{"cid", "M_1_3"}, {"diff", 0}}), uid);
        EXPECT_EQ(energyAt(fight["data"], kNoon + 125 * 60000.0), 277 - 5 - 6);
        stamp = fight["data"]["energy"].dateMs();
        EXPECT_EQ(std::fmod(kNoon + 125 * 60000.0 - stamp, kPoint), kPoint / 2);   // the half point kept
        // A purchase: 266 and a full bar, 280 of it as the maximum and the rest as the extra; 10
        // coins of the player's 100; one a day.
        const Value bought = call(gateway, "user.full_energy", Value::null(), uid);
        ASSERT_EQ(bought["return_code"].toInt32(), 0);
        EXPECT_EQ(bought["data"]["attr_energy_extra"].toNumber(), 266);
        EXPECT_EQ(energyAt(bought["data"], kNoon + 125 * 60000.0), 280);
        EXPECT_EQ(bought["data"]["coin"].toNumber(), 90);
        EXPECT_EQ(bought["data"]["energy_times"].toNumber(), 1);
        EXPECT_EQ(call(gateway, "user.full_energy", Value::null(), uid)["return_code"].toInt32(),
                  zav::tools::refusal::kUsedUpToday);
        // A fight now takes from the extra first.
        const Value fight2 = call(gateway, "user.pk_combat", Value::newObject({{"cid", "M_1_1"}, {"diff", 0}}), uid);
        EXPECT_EQ(fight2["data"]["attr_energy_extra"].toNumber(), 261);
        stamp = fight2["data"]["energy"].dateMs();
    }
    // After a restart the stamp, the extra, the coins and the day's purchase are as left; the next
    // day the purchases start again.
    {
        TestGateway gateway(at("2026-03-01T14:05:00Z"));
        Value record;
        login(gateway, "player@example.com", &record);
        EXPECT_EQ(record["energy"].dateMs(), stamp);
        EXPECT_EQ(record["attrs"]["energy_extra"].toNumber(), 261);
        EXPECT_EQ(record["coin"].toNumber(), 90);
        EXPECT_EQ(record["records"]["energy_times"].toNumber(), 1);
    }
    {
        TestGateway gateway(at("2026-03-02T08:00:00Z"));
        Value record;
        login(gateway, "player@example.com", &record);
        EXPECT_EQ(record["records"]["energy_times"].toNumber(), 0);
    }
    // Too little energy for a fight: refused, nothing changes.
    {
        const fs::path file = state.path / ("player-" + uid + ".json");
        Value saved = Json::parse(readAll(file), platform::JsonOptions{true, 0});
        Value(saved["record"]).set("energy", Value::date(kNoon - 4 * kPoint));
        Value(saved["record"]["attrs"]).set("energy_extra", 0);
        std::ofstream(file, std::ios::trunc) << Json::stringify(saved, platform::JsonOptions{true, 0});
    }
    TestGateway gateway(at("2026-03-01T12:00:00Z"));
    Value before;
    login(gateway, "player@example.com", &before);
    const Value refused = call(gateway, "user.pk_combat", Value::newObject({{"cid", "M_1_1"}, {"diff", 0}}), uid);
    EXPECT_EQ(refused["return_code"].toInt32(), zav::tools::refusal::kEnergyShort);
    Value after;
    login(gateway, "player@example.com", &after);
    EXPECT_EQ(after["energy"].dateMs(), kNoon - 4 * kPoint);
    EXPECT_EQ(after["gold"].toNumber(), before["gold"].toNumber());
}

// The day's fights of a stage count the server's day: on the next day none has been fought.
TEST(GatewayPlayerState, TheDaysFightsStartAgainOnTheNextDay) {
    ScratchDir state;
    std::string uid;
    {
        TestGateway gateway(stateArgs(state.path));
        uid = login(gateway, "player@example.com");
        call(gateway, "user.pk_combat", Value::newObject({{"cid", "M_1_1"}, {"diff", 0}}), uid);
    }
    std::vector<std::string> later = stateArgs(state.path);
    later.back() = "2026-03-01T23:59:00Z";
    {
        TestGateway gateway(later);
        Value record;
        login(gateway, "player@example.com", &record);
        EXPECT_EQ(record["records"]["combat_main"]["M_1_1"].toInt32(), 1);
    }
    later.back() = "2026-03-02T00:01:00Z";
    TestGateway gateway(later);
    Value record;
    login(gateway, "player@example.com", &record);
    EXPECT_TRUE(record["records"]["combat_main"].isObject());
    EXPECT_FALSE(record["records"]["combat_main"].has("M_1_1"));
    EXPECT_EQ(record["cid"].asString(), "M_1_2");   // the progress stays
}

// The last stage of a chapter opens the first of the next chapter that has stages; the very last
// stage stays the current one. A lost fight opens nothing.
TEST(GatewayPlayerState, TheLastStageOfAChapterOpensTheNextChapter) {
    ScratchDir state;
    std::string uid;
    {
        TestGateway gateway(stateArgs(state.path));
        uid = login(gateway, "player@example.com");
    }
    // The player stands at the chapter's last stage; a scenario fight of that stage is won.
    {
        const fs::path file = state.path / ("player-" + uid + ".json");
        Value saved = Json::parse(readAll(file), platform::JsonOptions{true, 0});
        Value(saved["record"]).set("cid", "M_1_3");
        std::ofstream(file) << Json::stringify(saved, platform::JsonOptions{true, 0});
    }
    const fs::path over = state.path.parent_path() / (state.path.filename().string() + "-over");
    fs::create_directories(over);
    std::ofstream(over / "user.pk_combat.json") << R"({"data": {"cid": "M_1_3", "sign": 1, "seed": 1}})";
    std::vector<std::string> args = stateArgs(state.path);
    args.insert(args.end(), {"--scenario", over.string()});
    {
        // The default scenario has no stage of chapter 2: the last stage stays current.
        TestGateway gateway(args);
        login(gateway, "player@example.com");
        const Value fight = call(gateway, "user.pk_combat", Value::newObject({{"cid", "M_1_3"}, {"diff", 0}}), uid);
        EXPECT_EQ(fight["data"]["next_cid"].asString(), "M_1_3");
    }
    std::ofstream(over / "sys.get_config.json")
        << R"({"$merge": true, "data": {"cfg": {"combat_main": {"M_2_1": {"name": "Road", "gold": 10}}}}})";
    TestGateway gateway(args);
    login(gateway, "player@example.com");
    const Value fight = call(gateway, "user.pk_combat", Value::newObject({{"cid", "M_1_3"}, {"diff", 0}}), uid);
    EXPECT_EQ(fight["data"]["next_cid"].asString(), "M_2_1");
    std::ofstream(over / "user.pk_combat.json", std::ios::trunc)
        << R"({"data": {"cid": "M_2_1", "sign": 0, "next_cid": "M_2_2"}})";
    const Value lost = call(gateway, "user.pk_combat", Value::newObject({{"cid", "M_2_1"}, {"diff", 0}}), uid);
    EXPECT_FALSE(lost["data"].has("next_cid"));
    EXPECT_FALSE(lost["data"].has("gold"));
    Value record;
    login(gateway, "player@example.com", &record);
    EXPECT_EQ(record["cid"].asString(), "M_2_1");
    fs::remove_all(over);
}

// A mail deleted and a gift claimed stay so after a restart; the gift cannot be claimed twice.
TEST(GatewayPlayerState, ADeletedMailAndAClaimedGiftStayAsLeft) {
    ScratchDir state;
    std::string uid;
    {
        TestGateway gateway(stateArgs(state.path));
        uid = login(gateway, "player@example.com");
        const Value box = call(gateway, "user.get_msg", Value::newObject(), uid);
        ASSERT_EQ(box["data"]["data"].length(), 3u);
        const Value second = box["data"]["data"][1];
        // A deletion names the mail by its place in the list, with its sender and content.
        call(gateway, "user.del_msg",
             Value::newObject({{"mnum", 1}, {"uid", second["uid"]}, {"content", second["content"]}}), uid);
        // The player's own gift mail: his welcome gift of 100 coins (another player's prizes are
        // not his to claim).
        EXPECT_FALSE(box["data"]["gift_msg"].has("102"));
        EXPECT_EQ(call(gateway, "user.get_gift_msg", Value::newObject({{"gk", "102"}}), uid)["return_code"].toInt32(),
                  zav::tools::refusal::kNotHeld);
        const Value claim = call(gateway, "user.get_gift_msg", Value::newObject({{"gk", "101"}}), uid);
        EXPECT_EQ(claim["return_code"].toInt32(), 0);
        EXPECT_EQ(claim["data"]["coin"].toNumber(), 200);
        EXPECT_EQ(claim["data"]["gold"].toNumber(), 5000);
    }
    TestGateway again(stateArgs(state.path));
    Value record;
    login(again, "player@example.com", &record);
    EXPECT_EQ(record["coin"].toNumber(), 200);
    EXPECT_EQ(record["gold"].toNumber(), 5000);
    const Value box = call(again, "user.get_msg", Value::newObject(), uid);
    const Value mails = box["data"]["data"];
    ASSERT_EQ(mails.length(), 2u);
    EXPECT_EQ(mails[0]["name"].asString(), "Corvin");
    EXPECT_EQ(mails[1]["name"].asString(), "Game master");
    EXPECT_EQ(box["data"]["gift_msg"]["101"]["status"].toInt32(), 1);
    const Value twice = call(again, "user.get_gift_msg", Value::newObject({{"gk", "101"}}), uid);
    EXPECT_EQ(twice["return_code"].toInt32(), zav::tools::refusal::kAwardClaimedText) << "claimed already";
    login(again, "player@example.com", &record);
    EXPECT_EQ(record["coin"].toNumber(), 200);
    // A deletion that names no mail of the list changes nothing.
    call(again, "user.del_msg", Value::newObject({{"mnum", 7}, {"uid", "1"}, {"content", "x"}}), uid);
    EXPECT_EQ(call(again, "user.get_msg", Value::newObject(), uid)["data"]["data"].length(), 2u);
}

// Whichever starting hero a new player picks, his handbook's store reads his own heroes: each kind
// he holds, by the heroes of it he holds (the hero he picked among them), and no other kind.
TEST(GatewayPlayerState, EachStartingHerosPlayerFindsHisOwnKindsInTheHandbooksStore) {
    std::ifstream in(kDefaultScenario + "/sys.get_config.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const Value starting = platform::Json::parse(text)["data"]["cfg"]["system_simple"]["initialize_avatar"];
    ASSERT_EQ(starting.length(), 3u);
    ScratchDir state;
    TestGateway gateway(stateArgs(state.path));
    for (std::size_t i = 0; i < starting.length(); ++i) {
        const std::string picked = starting[i].toString();
        SCOPED_TRACE(picked);
        const std::string uid = login(gateway, "starter-" + std::to_string(i) + "@example.com");
        call(gateway, "user.init_user", Value::newObject({{"name", "Tamsin"}, {"aid", picked}}), uid);
        Value record;
        login(gateway, "starter-" + std::to_string(i) + "@example.com", &record);
        std::map<std::string, double> held;
        for (const auto& [key, hero] : record["avatars"].object()->members()) {
            const std::string id = key.str();
            held[id.substr(0, id.find('|'))] += 1;
        }
        ASSERT_GT(held[picked], 0) << "he holds the hero he picked";
        const Value store = call(gateway, "user.get_avatar_store", Value::newObject(), uid)["data"]["avatars"];
        ASSERT_TRUE(store.object()) << platform::Json::stringify(store);
        std::map<std::string, double> shown;
        for (const auto& [key, count] : store.object()->members()) shown[key.str()] = count.toNumber();
        EXPECT_EQ(shown, held);
    }
}

// Heroes sold or eaten are gone after a restart, heroes drawn stay,
// each under a number of its own; the draw's free-draw timer is the player's.
TEST(GatewayPlayerState, HeroesGainedAndLostStayAsLeft) {
    ScratchDir state;
    std::string uid;
    std::vector<std::string> drawn;
    {
        TestGateway gateway(stateArgs(state.path));
        uid = login(gateway, "player@example.com");
        call(gateway, "user.init_user", Value::newObject({{"name", "Tamsin"}, {"aid", "A_1401_4"}}), uid);
        // A three-star Tide Caller sells for its template's 1200 gold.
        const Value sold = call(gateway, "user.sell_avatars", Value::newObject({{"aids", Value::newArray({"A_2001_3|4"})}}), uid);
        EXPECT_EQ(sold["data"].toNumber(), 5000 + 1200);
        // A level-1 one fed to another costs (and gives) his 800: level 12 (376) and 13 (418) climbed.
        const Value eaten = call(gateway, "user.swallow_avatar",
                                 Value::newObject({{"aid", "A_1301_3|1"}, {"aids", Value::newArray({"A_2001_3|5"})}}), uid);
        EXPECT_EQ(eaten["data"]["gold"].toNumber(), 6200 - 800);
        const Value first = call(gateway, "user.wager_avatar",
                                 Value::newObject({{"wager_type", "coin"}, {"times", 1}, {"free", 1}}), uid);
        // The free coin draw is used: its wait starts at the server's time.
        EXPECT_EQ(first["data"]["attrs"]["wager_free_coin"].dateMs(), 1772366400000.0);
        const Value second = call(gateway, "user.wager_avatar",
                                  Value::newObject({{"wager_type", "coin"}, {"times", 1}, {"free", 0}}), uid);
        ASSERT_EQ(first["data"]["new_avatars"].object()->members().size(), 1u);
        ASSERT_EQ(second["data"]["new_avatars"].object()->members().size(), 1u);
        const std::string firstId = first["data"]["new_avatars"].object()->members().begin()->first.str();
        const std::string secondId = second["data"]["new_avatars"].object()->members().begin()->first.str();
        // Numbers after the highest he holds (6).
        EXPECT_EQ(firstId.substr(firstId.find('|')), "|7");
        EXPECT_EQ(secondId.substr(secondId.find('|')), "|8");
        EXPECT_EQ(second["data"]["new_avatars"][secondId]["id"].asString(), secondId);
        drawn = {firstId, secondId};
        // The draw's attributes are his own: a new player's bag, his coins less the paid draw's.
        Value now;
        login(gateway, "player@example.com", &now);
        EXPECT_EQ(second["data"]["attrs"]["avatar_len"].toNumber(), now["attrs"]["avatar_len"].toNumber());
        EXPECT_EQ(now["coin"].toNumber(), 100 - 10);
    }
    TestGateway again(stateArgs(state.path));
    Value record;
    login(again, "player@example.com", &record);
    const Value heroes = record["avatars"];
    for (const char* gone : {"A_2001_3|4", "A_2001_3|5", "A_1001_3|0"}) EXPECT_FALSE(heroes.has(gone)) << gone;
    for (const char* kept : {"A_1401_4|0", "A_1301_3|1", "A_1401_4|3", "A_2001_3|6"}) EXPECT_TRUE(heroes.has(kept)) << kept;
    for (const std::string& kept : drawn) EXPECT_TRUE(heroes.has(kept)) << kept;
    EXPECT_FALSE(heroes.has("A_1301_3|2")) << "the second of the team is number 1";
    EXPECT_EQ(heroes["A_1301_3|1"]["lv"].toInt32(), 14);   // the enhanced hero's new record
    EXPECT_EQ(heroes["A_1301_3|1"]["exp"].toInt32(), 6);
    EXPECT_EQ(record["gold"].toNumber(), 5400);
    EXPECT_EQ(record["attrs"]["dn_stone"].toNumber(), 60);   // his first DN stones: nothing of his spent or won them
    EXPECT_EQ(record["attrs"]["wager_free_coin"].dateMs(), 1772366400000.0);
    EXPECT_FALSE(record["attrs"].has("wager_free_score"));   // no free point draw was used
    EXPECT_TRUE(record["attrs"]["pvp_rank"].isNullish());   // the rest of the attributes stay: no arena fight
}

// An arena win over a better-placed player takes his rank; a win over a worse one keeps the own.
TEST(GatewayPlayerState, TheArenaRankFollowsThePlayersWins) {
    ScratchDir state;
    TestGateway gateway(stateArgs(state.path));
    const std::string uid = login(gateway, "player@example.com");   // rank 300, the arena's last
    const Value below = call(gateway, "user.pk_combat_pvp", Value::newObject({{"rank", 310}}), uid);
    EXPECT_EQ(below["data"]["records"]["current_rank"].toInt32(), 300);
    const Value above = call(gateway, "user.pk_combat_pvp", Value::newObject({{"rank", 12}, {"uid", "20012"}}), uid);
    EXPECT_EQ(above["data"]["records"]["current_rank"].toInt32(), 12);
    Value record;
    login(gateway, "player@example.com", &record);
    EXPECT_EQ(record["records"]["current_rank"].toInt32(), 12);
    // The ranking shows the player's own place, and the fights fought and won are counted.
    const Value ranking = call(gateway, "user.get_rank_list", Value::newObject(), uid)["data"];
    EXPECT_EQ(ranking[std::size_t{0}].toInt32(), 12);
    // The rival beaten (Ostrel, 20012, the first row of the rivals above) stands where the player stood.
    const Value beaten = ranking[std::size_t{1}][std::size_t{0}];
    EXPECT_EQ(beaten[std::size_t{1}].asString(), "20012");
    EXPECT_EQ(beaten[std::size_t{0}].toInt32(), 300);
    EXPECT_EQ(ranking[std::size_t{1}][std::size_t{1}][std::size_t{0}].toInt32(), 18);   // the others stay
    EXPECT_EQ(record["attrs"]["pvp_count"].toInt32(), 2) << "a new player's own count";
    EXPECT_EQ(record["attrs"]["pvp_sucess_count"].toInt32(), 2);
    EXPECT_EQ(record["attrs"]["pvp_rank"].toInt32(), 12);
}

// The tournament's phase and match are those of the configuration's timetable (a week's cycle
// from 2026-02-25 17:30 UTC: two days of sign-up, a day of auditions, half a day of selection,
// five matches of two hours, then the awards) at the gateway's clock, so the client, which reads
// the same timetable, agrees with the record on any day; a week later is the same moment of the
// next cycle.
TEST(GatewayPlayerState, TheTournamentsPhaseIsTheGatewaysClocks) {
    struct Case {
        const char* now;
        const char* phase;
        int match;   // -1: no match
    } const cases[] = {{"2026-03-01T12:00:00Z", "battle", 3},      {"2026-03-08T12:00:00Z", "battle", 3},
                       {"2026-12-29T16:50:00Z", "grant", -1},      {"2027-01-05T16:50:00Z", "grant", -1},
                       {"2026-12-31T16:50:00Z", "signup", -1},     {"2027-01-02T00:00:00Z", "audition", -1},
                       {"2027-01-03T01:00:00Z", "select_aud", -1}, {"2027-01-03T08:00:00Z", "battle", 1},
                       {"2027-01-10T08:00:00Z", "battle", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        ScratchDir state;
        TestGateway gateway({"--scenario", kDefaultScenario, "--state", state.path.string(), "--server-now", c.now});
        const std::string uid = login(gateway, "player@example.com");
        const Value record = call(gateway, "user.my_extreme", Value::null(), uid)["data"];
        EXPECT_EQ(record["phase"].asString(), c.phase);
        ASSERT_TRUE(record["phase_data"].isArray());
        if (c.match < 0) {
            EXPECT_EQ(record["phase_data"].length(), 0u);
        } else {
            ASSERT_EQ(record["phase_data"].length(), 1u);
            EXPECT_EQ(record["phase_data"][std::size_t{0}].toInt32(), c.match);
        }
        // No gift of his to claim: he never bet.
        EXPECT_EQ(record["gifts_count"].toInt32(), 0);
    }
}

// The gateway's clock at `utc` (a UTC time).
std::vector<std::string> stateArgsAt(const fs::path& state, const char* utc) {
    std::vector<std::string> args = stateArgs(state);
    args.back() = utc;
    return args;
}

// Before any arena fight the ranking's place is his own (the arena's last); a tournament bet's stake and his
// bet's gift change the player's own gold and coins.
TEST(GatewayPlayerState, TournamentGoldAndCoinsAreThePlayers) {
    ScratchDir state;
    std::string uid;
    {
        // A bet of the first stake on Tannic in match 2 (the round of 8, 09:30 to 11:30): the
        // gambling table's 300 gold staked, from the player's 5000.
        TestGateway gateway(stateArgsAt(state.path, "2026-03-01T09:40:00Z"));
        uid = login(gateway, "player@example.com");   // 5000 gold, 100 coins
        EXPECT_EQ(call(gateway, "user.get_rank_list", Value::newObject(), uid)["data"][std::size_t{0}].toInt32(), 300);
        const Value bet = call(gateway, "user.extreme_gamble", Value::newObject({{"uid", "20003"}, {"zone", "2-01"}, {"level", 1}}), uid);
        EXPECT_EQ(bet["data"]["gold"].toNumber(), 4700);
    }
    // Tannic won: at noon the bet's gift (300 x 1 x 2 gold) is his, from the player's 4700.
    TestGateway gateway(stateArgs(state.path));
    const Value gift = call(gateway, "user.extreme_get_gift", Value::newObject({{"type", "gamble"}, {"key", "2|1|1|20003|2-01"}}), uid);
    EXPECT_EQ(gift["data"]["gold"].toNumber(), 5300);
    EXPECT_EQ(gift["data"]["coin"].toNumber(), 100);
    Value record;
    login(gateway, "player@example.com", &record);
    EXPECT_EQ(record["gold"].toNumber(), 5300);
    EXPECT_EQ(record["coin"].toNumber(), 100);
}

// A tournament blessing claimed stays claimed after a restart on the same day, not the next day.
TEST(GatewayPlayerState, ATournamentBlessingStaysClaimedForTheDay) {
    ScratchDir state;
    std::string uid;
    {
        TestGateway gateway(stateArgs(state.path));
        uid = login(gateway, "player@example.com");
        call(gateway, "user.extreme_grant", Value::newObject(), uid);
    }
    std::vector<std::string> args = stateArgs(state.path);
    {
        TestGateway gateway(args);
        Value record;
        login(gateway, "player@example.com", &record);
        ASSERT_TRUE(record["records"]["extreme_grant"].isArray());
        EXPECT_EQ(record["records"]["extreme_grant"].length(), 1u);
        EXPECT_EQ(record["records"]["extreme_grant"][std::size_t{0}].toInt32(), 0);
    }
    args.back() = "2026-03-02T12:00:00Z";
    TestGateway gateway(args);
    Value record;
    login(gateway, "player@example.com", &record);
    EXPECT_EQ(record["records"]["extreme_grant"].length(), 0u);
}

// A tournament gift is claimed once: after a restart the list shows it claimed, the record counts
// it off the gifts to claim, a second claim is refused and the gold stays that of one claim. A
// gift the list does not offer is refused. The bet placed stays the player's.
TEST(GatewayPlayerState, ATournamentGiftIsClaimedOnceAcrossARestart) {
    ScratchDir state;
    std::string uid;
    // His bet on Tannic in match 2, who won: its gift once the match is over (noon).
    const Value won = Value::newObject({{"type", "gamble"}, {"key", "2|1|1|20003|2-01"}});
    {
        TestGateway gateway(stateArgsAt(state.path, "2026-03-01T09:40:00Z"));
        uid = login(gateway, "player@example.com");   // 5000 gold
        const Value bet = call(gateway, "user.extreme_gamble",
                               withId("b1", Value::newObject({{"uid", "20003"}, {"zone", "2-01"}, {"level", 1}})), uid);
        EXPECT_EQ(bet["return_code"].toInt32(), 0);
    }
    {
        TestGateway gateway(stateArgs(state.path));
        EXPECT_EQ(call(gateway, "user.extreme_gifts", Value::newObject(), uid)["data"]["gamble"]["2|1|1|20003|2-01"].toInt32(), 0);
        const Value gift = call(gateway, "user.extreme_get_gift", withId("g1", won), uid);
        EXPECT_EQ(gift["return_code"].toInt32(), 0);
        EXPECT_EQ(gift["data"]["gold"].toNumber(), 5300);
    }
    TestGateway again(stateArgs(state.path));
    Value record;
    login(again, "player@example.com", &record);
    EXPECT_EQ(record["gold"].toNumber(), 5300);
    const Value gifts = call(again, "user.extreme_gifts", Value::newObject(), uid)["data"];
    EXPECT_EQ(gifts["gamble"]["2|1|1|20003|2-01"].toInt32(), 1);
    EXPECT_FALSE(gifts["battle"].has("8")) << "the world's gifts are not his";
    EXPECT_FALSE(gifts["fans"].has("2"));
    const Value mine = call(again, "user.my_extreme", Value::newObject(), uid)["data"];
    EXPECT_EQ(mine["gifts_count"].toInt32(), 0) << "one won, claimed";
    EXPECT_EQ(Json::stringify(mine["gamble"]), R"([2,1,["20003","2-01"]])") << "the bet placed";
    EXPECT_EQ(call(again, "user.extreme_get_gift", withId("g2", won), uid)["return_code"].toInt32(),
              zav::tools::refusal::kAwardClaimedText);
    EXPECT_EQ(call(again, "user.extreme_get_gift", withId("g3", Value::newObject({{"type", "battle"}, {"key", 4}})), uid)
                  ["return_code"].toInt32(),
              zav::tools::refusal::kNotHeld);
    login(again, "player@example.com", &record);
    EXPECT_EQ(record["gold"].toNumber(), 5300);
}

// A request under an action id already answered is answered the same and not done again, also
// after a restart: the stage fought once, its gold once. The same id with other params or for
// another command is refused and changes nothing; the next action under an id of its own is done.
TEST(GatewayPlayerState, AnActionIdIsDoneOnceAndAnsweredTheSameAcrossARestart) {
    ScratchDir state;
    std::string uid;
    const Value fightM11 = withId("act-1", Value::newObject({{"cid", "M_1_1"}, {"diff", 0}}));
    std::string first;
    {
        TestGateway gateway(stateArgs(state.path));
        uid = login(gateway, "player@example.com");   // 5000 gold
        const Value fight = call(gateway, "user.pk_combat", fightM11, uid);
        ASSERT_EQ(fight["return_code"].toInt32(), 0);
        first = Json::stringify(fight["data"]);
        const Value again = call(gateway, "user.pk_combat", fightM11, uid);
        EXPECT_EQ(again["return_code"].toInt32(), 0);
        EXPECT_EQ(Json::stringify(again["data"]), first);
    }
    TestGateway gateway(stateArgs(state.path));
    Value record;
    login(gateway, "player@example.com", &record);
    const double gold = record["gold"].toNumber();
    EXPECT_GT(gold, 5000);
    EXPECT_EQ(record["cid"].asString(), "M_1_2");
    EXPECT_EQ(record["records"]["combat_main"]["M_1_1"].toInt32(), 1);
    const Value replayed = call(gateway, "user.pk_combat", fightM11, uid);
    EXPECT_EQ(replayed["return_code"].toInt32(), 0);
    EXPECT_EQ(Json::stringify(replayed["data"]), first);

    // One id, another action: refused, nothing done.
    const Value otherStage = call(gateway, "user.pk_combat", withId("act-1", Value::newObject({{"cid", "M_1_2"}, {"diff", 0}})), uid);
    EXPECT_EQ(otherStage["return_code"].toInt32(), zav::tools::ACTION_ID_REUSED);
    const Value otherCommand = call(gateway, "user.get_gift_msg", withId("act-1", Value::newObject({{"gk", "101"}})), uid);
    EXPECT_EQ(otherCommand["return_code"].toInt32(), zav::tools::ACTION_ID_REUSED);
    login(gateway, "player@example.com", &record);
    EXPECT_EQ(record["gold"].toNumber(), gold);
    EXPECT_EQ(record["cid"].asString(), "M_1_2");
    EXPECT_EQ(record["records"]["combat_main"]["M_1_1"].toInt32(), 1);
    const Value claim = call(gateway, "user.get_gift_msg", withId("act-2", Value::newObject({{"gk", "101"}})), uid);
    EXPECT_EQ(claim["return_code"].toInt32(), 0);
    EXPECT_EQ(claim["data"]["coin"].toNumber(), record["coin"].toNumber() + 100);
    EXPECT_EQ(claim["data"]["gold"].toNumber(), gold);
}

// The modes that act and then lose the answer: the gift is credited and its answer kept, the
// retry under the same id after a restart gets it (not a refusal) and credits nothing more.
TEST(GatewayPlayerState, AnAnswerLostAfterActingIsTheRetrysAnswer) {
    const std::pair<const char*, const char*> modes[] = {{"reset-after-acting", ""}, {"late", R"("$delay_ms": 10, )"}};
    for (const auto& [mode, keys] : modes) {
        SCOPED_TRACE(mode);
        ScratchDir state;
        const Overlay lossy(Files{{"user.get_gift_msg.json",
                                   std::string(R"({"$merge": true, "$requests": 1, )") + keys + R"("$mode": ")" + mode + R"("})"}});
        const Value claim = withId("claim-1", Value::newObject({{"gk", "101"}}));
        std::string uid;
        {
            TestGateway gateway(withOverlay(stateArgs(state.path), lossy));
            uid = login(gateway, "player@example.com");   // 5000 gold
            const Value lost = call(gateway, "user.get_gift_msg", claim, uid);
            if (std::string(mode) == "reset-after-acting") {
                EXPECT_TRUE(lost.isUndefined()) << "cut short";
            }
            const Value log = Json::parse(gateway.get("/__log"));
            EXPECT_EQ(log[log.length() - 1]["mode"].toString(), mode);
        }
        TestGateway gateway(stateArgs(state.path));
        Value record;
        login(gateway, "player@example.com", &record);
        EXPECT_EQ(record["coin"].toNumber(), 200) << "credited before the answer was lost";
        const Value retry = call(gateway, "user.get_gift_msg", claim, uid);
        EXPECT_EQ(retry["return_code"].toInt32(), 0);
        EXPECT_EQ(retry["data"]["coin"].toNumber(), 200);
        login(gateway, "player@example.com", &record);
        EXPECT_EQ(record["coin"].toNumber(), 200);
        EXPECT_EQ(call(gateway, "user.get_msg", Value::newObject(), uid)["data"]["gift_msg"]["101"]["status"].toInt32(), 1);
    }
}

// Coins bought in the sandbox are the player's: the login after a restart and the ledger agree,
// and a store's transaction is credited once across restarts.
TEST(GatewayPlayerState, SandboxCoinsAreKeptWithThePlayer) {
    ScratchDir state;
    const std::string key = (state.path / "sandbox.key").string();
    std::vector<std::string> args = stateArgs(state.path / "players");
    args.insert(args.end(), {"--sandbox", key});
    std::string uid;
    {
        TestGateway gateway(args);
        uid = login(gateway, "player@example.com");
        const std::string page = call(gateway, "user.zfb_pay", Value::newObject({{"pid", "2"}}), uid)["data"].toString();
        ASSERT_NE(page.find("/sandbox/pay?order="), std::string::npos) << page;
        gateway.get(page.substr(page.find("/sandbox/")));
        EXPECT_EQ(call(gateway, "user.get_coin", Value::newObject(), uid)["data"]["user"]["coin"].toNumber(), 100 + 330);
    }
    // A store's purchase is credited once, also when its receipt comes again after a restart
    // (the store sends what it has not finished when the game starts again).
    const auto storeKey = platform::store::KeyFile::loadOrCreate(key);
    const Value receipt = Value::newObject({{"receipt", platform::SandboxStore::sign(
        R"({"identifier":"t1","productIdentifier":"2","productQuantity":1})", storeKey.data())}});
    Value record;
    {
        TestGateway again(args);
        login(again, "player@example.com", &record);
        EXPECT_EQ(record["coin"].toNumber(), 430);
        EXPECT_EQ(call(again, "user.get_coin", Value::newObject(), uid)["data"]["user"]["coin"].toNumber(), 430);
        EXPECT_EQ(call(again, "user.appstore_pay", receipt, uid)["data"]["user"]["coin"].toNumber(), 430 + 330);
    }
    TestGateway third(args);
    login(third, "player@example.com");
    EXPECT_EQ(call(third, "user.appstore_pay", receipt, uid)["data"]["user"]["coin"].toNumber(), 430 + 330);
    login(third, "player@example.com", &record);
    EXPECT_EQ(record["coin"].toNumber(), 430 + 330);
}

// Without --state every reply is the scenario's, as the walkthrough needs.
TEST(GatewayPlayerState, WithoutAStateFolderTheScenarioAnswersAlone) {
    TestGateway gateway({"--scenario", kDefaultScenario});
    const Value named = call(gateway, "user.init_user", Value::newObject({{"name", "Tamsin"}, {"aid", "A_1401_4"}}), "10001");
    EXPECT_EQ(named["data"]["name"].asString(), "Aldren");
    const Value fight = call(gateway, "user.pk_combat", Value::newObject({{"cid", "M_1_1"}, {"diff", 0}}), "10001");
    EXPECT_FALSE(fight["data"].has("gold"));
}

// A damaged player file is reported by name and set aside; the gateway answers from the
// scenario's record and goes on keeping the player.
TEST(GatewayPlayerState, ADamagedPlayerFileIsSetAsideAndThePlayerStartsAfresh) {
    ScratchDir state;
    std::string uid;
    {
        TestGateway gateway(stateArgs(state.path));
        uid = login(gateway, "player@example.com");
        call(gateway, "user.init_user", Value::newObject({{"name", "Tamsin"}, {"aid", "A_1401_4"}}), uid);
    }
    const fs::path file = state.path / ("player-" + uid + ".json");
    std::ofstream(file, std::ios::trunc) << "{\"record\": {\"name\": \"Tam";
    TestGateway again(stateArgs(state.path));
    Value record;
    EXPECT_EQ(login(again, "player@example.com", &record), uid);
    EXPECT_EQ(record["name"].asString(), "");
    EXPECT_TRUE(fs::exists(file.string() + ".corrupt"));
    EXPECT_EQ(readAll(file.string() + ".corrupt"), "{\"record\": {\"name\": \"Tam");
    call(again, "user.init_user", Value::newObject({{"name", "Orla"}, {"aid", ""}}), uid);
    const Value kept = Json::parse(readAll(file), platform::JsonOptions{true, 0});
    EXPECT_EQ(kept["record"]["name"].asString(), "Orla");
}

// ---- The state files ----

// Damage of every kind is reported with the file's name, the file is set aside (an earlier one set
// aside is kept too) and nothing is read from it.
TEST(GatewayStateFile, DamageIsReportedByNameAndSetAside) {
    ScratchDir dir;
    const std::string path = (dir.path / "player-1.json").string();
    const struct {
        const char* what;
        std::string content;
        std::string asideName;
    } cases[] = {
        {"cut short", "{\"record\": {\"na", "player-1.json.corrupt"},
        {"not an object", "[1, 2]", "player-1.json.corrupt-2"},
        {"no text at all", std::string("\0\0\0", 3), "player-1.json.corrupt-3"},
        {"empty", "", "player-1.json.corrupt-4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.content;
        std::vector<std::string> reports;
        const Value v = readStateFile(path, [&](const std::string& line) { reports.push_back(line); });
        EXPECT_TRUE(v.isUndefined());
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find(path), std::string::npos) << reports[0];
        EXPECT_NE(reports[0].find(c.asideName), std::string::npos) << reports[0];
        EXPECT_FALSE(fs::exists(path));
        EXPECT_EQ(readAll(dir.path / c.asideName), c.content);
    }
    // An absent file is no damage.
    std::vector<std::string> reports;
    EXPECT_TRUE(readStateFile(path, [&](const std::string& line) { reports.push_back(line); }).isUndefined());
    EXPECT_TRUE(reports.empty());
}

// A writer killed half-way through a write leaves the state it wrote before, readable and whole;
// the next write after it goes through.
TEST(GatewayStateFile, AWriterKilledHalfWayLeavesThePreviousStateReadable) {
    ScratchDir dir;
    const std::string path = (dir.path / "player-1.json").string();
    std::string error;
    const std::string padding(64 * 1024, 'x');
    const std::string before = "{\"n\": 1, \"padding\": \"" + padding + "\"}";
    ASSERT_TRUE(writeFileAtomically(path, before, error)) << error;

    int halfWay[2];
    ASSERT_EQ(::pipe(halfWay), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(halfWay[0]);
        std::string e;
        // Half of the next state is on the disk when the writer stops to be killed.
        writeFileAtomically(path, "{\"n\": 2, \"padding\": \"" + padding + "\"}", e, [&] {
            const char c = 'h';
            if (::write(halfWay[1], &c, 1) != 1) ::_exit(1);
            for (;;) ::pause();
        });
        ::_exit(0);
    }
    ::close(halfWay[1]);
    char c = 0;
    ASSERT_EQ(::read(halfWay[0], &c, 1), 1);
    ::close(halfWay[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    std::vector<std::string> reports;
    const auto report = [&](const std::string& line) { reports.push_back(line); };
    const Value v = readStateFile(path, report);
    EXPECT_TRUE(reports.empty()) << reports[0];
    ASSERT_TRUE(v.isObject());
    EXPECT_EQ(v["n"].toInt32(), 1);
    EXPECT_EQ(v["padding"].asString(), padding);

    ASSERT_TRUE(writeFileAtomically(path, R"({"n": 3})", error)) << error;
    EXPECT_EQ(readStateFile(path, report)["n"].toInt32(), 3);
    EXPECT_TRUE(reports.empty());
}

}  // namespace
