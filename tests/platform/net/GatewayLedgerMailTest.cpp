// The ledger of a kept player's mailbox and task hub figures: a mail reported read is one unread
// fewer, once per action id and after a restart too; a gift mail's hero joins his heroes where his
// bag has room (refused with its reason where it has none); the task hub's hero score is the one
// the record holds, not the scenario player's.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Refusals.h"
#include "platform/Json.h"
#include "platform/Value.h"
#include "platform/net/GatewayTestScenario.h"
#include "platform/net/KeptPlayerCalls.h"
#include "platform/net/KeptPlayerFile.h"
#include "platform/net/TestGateway.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
namespace refusal = zav::tools::refusal;
using gateway_test::kDefaultScenario;
using gateway_test::kNoon;
using platform::Json;
using platform::Value;
using testing_net::TestGateway;

std::string json(const Value& v) { return v.isUndefined() ? "(none)" : Json::stringify(v, testing_net::keptStateJson()); }

Value readJson(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return Json::parse(bytes.str(), testing_net::keptStateJson());
}

Value loginParams() {
    return Value::newObject({{"session_key", "mail@example.com"}, {"sessionid", "secret42"}, {"pf", "tvun"}, {"zone", "999-02"}});
}

// A new account of the default scenario whose mailbox holds three unread mails and a welcome gift
// of a hero and 100 coins; `grown` laid over him.
class Mailbox {
public:
    explicit Mailbox(const std::string& grown = "{}") {
        Value reply = readJson(fs::path(kDefaultScenario) / "user.get_msg.json");
        Value data = reply["data"];
        data.set("new_num", 3);
        Value(data["gift_msg"]["101"]).set("gift_dict", Json::parse(R"({"avatar": {"A_2001_3": 1}, "coin": 100})"));
        std::ofstream(overlay_.path() / "user.get_msg.json") << Json::stringify(reply, testing_net::keptStateJson());
        {
            TestGateway g = gateway();
            uid_ = g.call("user.login", loginParams())["data"]["uid"].toString();
        }
        testing_net::growKeptPlayer(state_.path(), uid_, grown);
    }
    TestGateway gateway() const {
        return TestGateway({"--scenario", kDefaultScenario, "--scenario", overlay_.path().string(), "--state",
                            state_.path().string(), "--server-now", platform::NumberToString(kNoon)});
    }
    Value send(const TestGateway& g, const std::string& method, const std::string& params, const std::string& id) const {
        return testing_net::sendAs(g, uid_, method, params, id);
    }
    Value record(const TestGateway& g) const { return testing_net::signedInRecord(g, loginParams()); }
    Value mails(const TestGateway& g) const { return g.call("user.get_msg", Value::newObject(), uid_)["data"]; }
    double unread(const TestGateway& g) const { return mails(g)["new_num"].toNumber(); }

private:
    zavtest::ScratchDir state_, overlay_;
    std::string uid_;
};

TEST(GatewayLedgerMail, AMailReadIsOneUnreadFewerOnce) {
    Mailbox box;
    {
        TestGateway g = box.gateway();
        EXPECT_EQ(box.unread(g), 3);
        ASSERT_EQ(box.send(g, "user.read_msg", "{}", "read-1")["return_code"].toInt32(), 0);
        EXPECT_EQ(box.unread(g), 2);
        ASSERT_EQ(box.send(g, "user.read_msg", "{}", "read-1")["return_code"].toInt32(), 0);
        EXPECT_EQ(box.unread(g), 2) << "sent again under its action id";
        ASSERT_EQ(box.send(g, "user.read_msg", "{}", "read-2")["return_code"].toInt32(), 0);
        EXPECT_EQ(box.unread(g), 1);
    }
    TestGateway restarted = box.gateway();
    EXPECT_EQ(box.unread(restarted), 1) << "after a restart";
    for (const char* id : {"read-3", "read-4"}) box.send(restarted, "user.read_msg", "{}", id);
    EXPECT_EQ(box.unread(restarted), 0) << "never below none";
}

TEST(GatewayLedgerMail, AGiftMailsHeroJoinsHisHeroesOnce) {
    Mailbox box;
    Value after;
    {
        TestGateway g = box.gateway();
        const Value before = box.record(g);
        const Value answer = box.send(g, "user.get_gift_msg", R"({"gk": "101"})", "claim");
        ASSERT_EQ(answer["return_code"].toInt32(), 0) << json(answer);
        after = box.record(g);
        EXPECT_EQ(after["coin"].toNumber(), before["coin"].toNumber() + 100);
        EXPECT_EQ(after["avatars"].length(), before["avatars"].length() + 1);
        bool joined = false;
        for (const auto& [id, hero] : after["avatars"].object()->members())
            joined = joined || (id.str().rfind("A_2001_3|", 0) == 0 && !before["avatars"].has(id.view()));
        EXPECT_TRUE(joined) << json(after["avatars"]);
        if (answer["data"].has("avatars")) EXPECT_EQ(json(answer["data"]["avatars"]), json(after["avatars"]));
        EXPECT_EQ(json(box.send(g, "user.get_gift_msg", R"({"gk": "101"})", "claim")), json(answer));
        EXPECT_EQ(json(box.record(g)), json(after)) << "sent again under its action id";
        const Value again = box.send(g, "user.get_gift_msg", R"({"gk": "101"})", "claim-again");
        EXPECT_EQ(again["return_code"].toInt32(), refusal::kAwardClaimedText);
    }
    TestGateway restarted = box.gateway();
    EXPECT_EQ(json(box.record(restarted)), json(after)) << "after a restart";
}

TEST(GatewayLedgerMail, AGiftMailsHeroNeedsRoomInTheBag) {
    Mailbox box(R"({"avatars": {"A_1001_3|1": {"id": "A_1001_3|1", "lv": 3, "slv": 3}}, "team": [["A_1001_3|1"]],
                    "attrs": {"avatar_len": 1}})");
    TestGateway g = box.gateway();
    const Value before = box.record(g);
    const Value answer = box.send(g, "user.get_gift_msg", R"({"gk": "101"})", "claim");
    EXPECT_EQ(answer["return_code"].toInt32(), refusal::kNoRoom);
    const Value cfg = readJson(fs::path(kDefaultScenario) / "sys.get_config.json")["data"]["cfg"];
    EXPECT_NE(testing_net::refusalWords(cfg, answer["return_code"].toInt32()).find("room"), std::string::npos);
    EXPECT_EQ(json(box.record(g)), json(before)) << "a refusal changes nothing";
    EXPECT_EQ(json(box.mails(g)["gift_msg"]["101"]["status"]), "0")
        << "still to be claimed";
}

// The hero score task's count is none the record holds (its claim is refused so), and the task hub
// is told that, not the scenario player's score.
TEST(GatewayLedgerTasks, TheHubsHeroScoreIsTheRecordsOwn) {
    Mailbox box;
    TestGateway g = box.gateway();
    const Value answer = box.send(g, "user.task_info", "{}", "info");
    ASSERT_EQ(answer["return_code"].toInt32(), 0);
    EXPECT_EQ(answer["data"]["hero_score"].toNumber(), 0);
}

}  // namespace
