// The player's dust is one list of counts by kind (attrs.dust), whichever reply writes it: each
// reply that carries the player's dust writes it when it is such a list, and refuses any other
// shape (a number, a table, a list holding something other than whole counts), keeping the dust the
// player had and telling the request layer that the reply cannot be read. The rest of the reply
// still counts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "com/pelvan/game/global/ActivityRecords.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/PlayerRecord.h"
#include "com/pelvan/game/global/PlayerRecordPatch.h"
#include "com/pelvan/game/global/RewardRecords.h"
#include "com/pelvan/game/global/TournamentRecords.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "platform/Json.h"

namespace {

namespace global = com::pelvan::game::global;
using global::GlobalData;
using com::pelvan::utils::ReplyFields;
using platform::Value;

class DustReplies : public ::testing::Test {
protected:
    void SetUp() override { ReplyFields::resetForTests(); }
    void TearDown() override { GlobalData::resetForTests(); }
};

TEST_F(DustReplies, EachReplyWritesOnlyAListOfCountsByKind) {
    struct Road {
        const char* command;
        std::function<void(const Value&)> apply;
    };
    const std::vector<Road> roads = {
        {"user.box_key_gift", [](const Value& d) { global::RewardRecords::boxKeyGift(d); }},
        {"user.extreme_flower", [](const Value& d) { global::TournamentRecords::extremeFlower(d); }},
        {"user.get_gift_msg", [](const Value& d) { global::RewardRecords::getGiftMsg(d); }},
        {"user.get_spend_fixed_gift", [](const Value& d) { global::ActivityRecords::spendFixedGift(d, 5000, false); }},
        {"user.welfare_buy_dust", [](const Value& d) { global::ActivityRecords::welfarePurchase(d); }},
        {"user.sign_reward", [](const Value& d) { global::RewardRecords::signIn(d, true); }},
        {"a change set",
         [](const Value& d) { global::PlayerRecord::apply(global::PlayerRecordPatch::updateUserData(), d); }},
    };
    struct Shape {
        const char* name;
        const char* dust;   // the reply's dust as JSON; empty for none
        bool written;
    };
    const Shape shapes[] = {
        {"a list of counts", "[5, 0, 7, 1]", true},
        {"no dust at all", "", false},
        {"a number", "40", false},
        {"an empty table", "{}", false},
        {"a table by kind", R"({"0": 5})", false},
        {"a negative count", "[5, -1, 0, 0]", false},
        {"a count as text", R"(["5", 0, 0, 0])", false},
        {"a fraction", "[0.5, 0, 0, 0]", false},
    };
    for (const Road& road : roads) {
        for (const Shape& shape : shapes) {
            SCOPED_TRACE(std::string(road.command) + ", dust as " + shape.name);
            GlobalData::s_mUserData = platform::Json::parse(
                R"({"gold": 7, "avatars": {}, "my_equips": {}, "attrs": {"dust": [1, 2, 3, 4]}})");
            Value data = Value::newObject({{"gold", 999}});
            if (*shape.dust) data.set("dust", platform::Json::parse(shape.dust));
            ReplyFields::Scope scope;
            road.apply(data);
            const Value& record = GlobalData::s_userData();
            EXPECT_EQ(platform::Json::stringify(record["attrs"]["dust"]), shape.written ? "[5,0,7,1]" : "[1,2,3,4]");
            EXPECT_FALSE(record.has("dust")) << "the dust is kept in attrs only";
            EXPECT_EQ(record["gold"].toNumber(), 999) << "the rest of the reply still counts";
            const bool refused = *shape.dust && !shape.written;
            EXPECT_EQ(!scope.unreadable().empty(), refused) << scope.unreadable();
        }
    }
}

}  // namespace
