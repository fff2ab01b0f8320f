// The hero sale against the local gateway: the request carries the picked ids in order, the reply's
// total replaces the gold (it is not added), the sold heroes leave the record and the hero count
// follows; a server error changes nothing; a reply without a usable total leaves the gold alone.

#include <gtest/gtest.h>

#include <string>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/screen/PanelSocialMainAvatar.h"
#include "com/pelvan/net/GatewayFixture.h"
#include "platform/Json.h"
#include "support/PumpUntil.h"

namespace {

using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::ui::screen::PanelSocialMainAvatar;
using platform::Value;

class SaleGatewayTest : public testing_net::GatewayTest {
protected:
    int applied = 0;

    void SetUp() override {
        GatewayTest::SetUp();
        serveDefaultReplies({"user.sell_avatars"});
        Value heroes = Value::newObject();
        for (const char* id : {"A_1001_3|1", "A_2001_3|9", "A_2001_3|10", "A_3001_4|3"})
            heroes.set(id, Value::newObject({{"id", id}, {"lv", 3}}));
        GlobalData::s_userData(Value::newObject({{"lv", 30}, {"gold", 300}, {"avatars", heroes}}));
        GlobalData::s_recountAvatars();
    }
    void TearDown() override {
        GlobalFunction::resetForTests();
        GatewayTest::TearDown();
    }
    void sell(const Value& ids) {
        SendServiceRPCFun::send_user_sell_avatar(
            [this, ids](const Value& re) {
                if (PanelSocialMainAvatar::applySale(re, ids)) ++applied;
            },
            Value::newObject({{"aids", ids}}));
        ASSERT_TRUE(zavtest::pumpUntil([&] {
            return countEvents(SendAndSelect::EVENT_RE) + countEvents("error_service") + countEvents("error_broadcast") >= 1;
        }));
    }
    const Value& user() { return GlobalData::s_userData(); }
};

TEST_F(SaleGatewayTest, TheReplySetsTheGoldAndRemovesTheSoldHeroes) {
    // The selection as the roster left it; no roster is open when the reply comes.
    GlobalData::s_tempSell = Value::newArray({"A_2001_3|10", "A_2001_3|9"});
    sell(Value::newArray({"A_2001_3|10", "A_2001_3|9"}));
    const Value request = platform::Json::parse(gateway.get("/__log"))[0]["envelope"];
    EXPECT_EQ(request["method"].toString(), "user.sell_avatars");
    ASSERT_EQ(request["params"]["aids"].length(), 2u);
    EXPECT_EQ(request["params"]["aids"][std::size_t{0}].toString(), "A_2001_3|10") << "in the order picked";
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(user()["gold"].toNumber(), 5420) << "the reply's total, not added to 300";
    EXPECT_FALSE(user()["avatars"].has("A_2001_3|9"));
    EXPECT_FALSE(user()["avatars"].has("A_2001_3|10"));
    EXPECT_TRUE(user()["avatars"].has("A_1001_3|1"));
    EXPECT_EQ(GlobalData::s_userData_avatarNum(), 2) << "the hero count equals the key count";
    EXPECT_EQ(GlobalData::s_tempSell.length(), 0u) << "the selection empties with the record";
}

struct Unchanged {
    const char* what;
    const char* reply;
    double gold;
    int heroes;
};

class SaleReplyTest : public SaleGatewayTest, public testing::WithParamInterface<Unchanged> {};

// A server error keeps heroes and gold; a success without a usable total still removes the sold
// heroes (the server sold them) and leaves the gold as it was.
TEST_P(SaleReplyTest, KeepsWhatTheReplyDoesNotSay) {
    const Unchanged& c = GetParam();
    gateway.scenario("user.sell_avatars", c.reply);
    sell(Value::newArray({"A_2001_3|10", "A_2001_3|9"}));
    EXPECT_EQ(user()["gold"].toNumber(), c.gold) << c.what;
    EXPECT_EQ(GlobalData::s_userData_avatarNum(), c.heroes) << c.what;
    EXPECT_EQ(user()["avatars"].length(), static_cast<std::size_t>(c.heroes)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Replies, SaleReplyTest,
                         testing::Values(Unchanged{"a server error", R"({"return_code": 7, "data": 0})", 300, 4},
                                         Unchanged{"a total that is no number", R"({"data": "lots"})", 300, 2},
                                         Unchanged{"no total", R"({})", 300, 2}));

}  // namespace
