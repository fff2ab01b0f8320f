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
using testing_net::keptText;
using testing_net::TestGateway;

Value readJson(const fs::path& file) { return testing_net::readKeptJson(file.string()); }

Value loginParams() {
    return Value::newObject({{"session_key", "mail@example.com"}, {"sessionid", "secret42"}, {"pf", "tvun"}, {"zone", "999-02"}});
}

// A new account of the default scenario whose mailbox holds three unread mails and a welcome gift
// of a hero and 100 coins; `grown` laid over him.
// The default scenario's mailbox with three unread mails and a welcome gift of a hero and 100
// coins, written into `overlay`.
const std::string& withMailbox(const zavtest::ScratchDir& overlay) {
    Value reply = readJson(fs::path(kDefaultScenario) / "user.get_msg.json");
    Value data = reply["data"];
    data.set("new_num", 3);
    Value(data["gift_msg"]["101"]).set("gift_dict", Json::parse(R"({"avatar": {"A_2001_3": 1}, "coin": 100})"));
    std::ofstream(overlay.path() / "user.get_msg.json") << Json::stringify(reply, testing_net::keptStateJson());
    return overlay.path().native();
}

class Mailbox : public testing_net::KeptPlayer {
public:
    explicit Mailbox(const std::string& grown = "{}") : KeptPlayer(loginParams(), {withMailbox(overlay())}, grown, kNoon) {}
    Value mails(const TestGateway& g) const { return read(g, "user.get_msg")["data"]; }
    double unread(const TestGateway& g) const { return mails(g)["new_num"].toNumber(); }

private:
    // The folder laid over the default scenario: made before the player (a base) is.
    static const zavtest::ScratchDir& overlay() {
        static const zavtest::ScratchDir dir;
        return dir;
    }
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
        ASSERT_EQ(answer["return_code"].toInt32(), 0) << keptText(answer);
        after = box.record(g);
        EXPECT_EQ(after["coin"].toNumber(), before["coin"].toNumber() + 100);
        EXPECT_EQ(after["avatars"].length(), before["avatars"].length() + 1);
        bool joined = false;
        for (const auto& [id, hero] : after["avatars"].object()->members())
            joined = joined || (id.str().rfind("A_2001_3|", 0) == 0 && !before["avatars"].has(id.view()));
        EXPECT_TRUE(joined) << keptText(after["avatars"]);
        if (answer["data"].has("avatars")) {
            EXPECT_EQ(keptText(answer["data"]["avatars"]), keptText(after["avatars"])) << "the heroes the answer lays are his";
        }
        EXPECT_EQ(keptText(box.send(g, "user.get_gift_msg", R"({"gk": "101"})", "claim")), keptText(answer));
        EXPECT_EQ(keptText(box.record(g)), keptText(after)) << "sent again under its action id";
        const Value again = box.send(g, "user.get_gift_msg", R"({"gk": "101"})", "claim-again");
        EXPECT_EQ(again["return_code"].toInt32(), refusal::kAwardClaimedText);
    }
    TestGateway restarted = box.gateway();
    EXPECT_EQ(keptText(box.record(restarted)), keptText(after)) << "after a restart";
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
    EXPECT_EQ(keptText(box.record(g)), keptText(before)) << "a refusal changes nothing";
    EXPECT_EQ(keptText(box.mails(g)["gift_msg"]["101"]["status"]), "0")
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
