#include "com/pelvan/net/DispatcherFixture.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>

using platform::Value;
using testing_net::DispatcherTest;

namespace {

using SendServiceRPCFunTest = DispatcherTest;
using Table = com::pelvan::net::SendServiceRPCFun;

// The senders whose names do not follow "send_" + the command with "." as "_".
const std::map<std::string, std::string> kIrregular = {
    {"send_get_config", "sys.get_config"},
    {"send_get_token", "sys.get_token"},
    {"send_if_music", "sys.if_music"},
    {"send_user_get_user_zone", "sys.get_user_zone"},
    {"send_user_expand_avatar_num", "user.expand_avatar_len"},
    {"send_user_sell_avatar", "user.sell_avatars"},
    {"send_user_pk_combat_main", "user.pk_combat"},
    {"send_user_send_radio", "user.send_bugle_radio"},
    {"send_user_pay", "user.appstore_pay"},
    {"send_zfb_pay", "user.zfb_pay"},
    {"send_tvky_pay", "user.tvky_pay"},
    {"send_user_get_my_extreme", "user.my_extreme"},
    {"send_user_get_extreme_signup", "user.extreme_signup"},
    {"send_user_get_extreme_grant", "user.extreme_grant"},
    {"send_user_get_extreme_change_team", "user.extreme_change_team"},
    {"send_user_get_extreme_gamble", "user.extreme_gamble"},
    {"send_user_get_extreme_flower", "user.extreme_flower"},
    {"send_user_get_fans", "user.extreme_get_fans"},
    {"send_user_get_reports", "user.extreme_reports"},
    {"send_user_get_gifts", "user.extreme_gifts"},
    {"send_user_get_fragment_uids", "user.get_fragment_users"},
    {"send_user_avatar_soul", "user.soul_exchange_avatar"},
    {"send_user_equip_soul", "user.soul_exchange_equip"},
};

bool wellFormedCommand(std::string_view command) {
    std::string_view name;
    if (command.substr(0, 5) == "user.") name = command.substr(5);
    else if (command.substr(0, 4) == "sys.") name = command.substr(4);
    else return false;
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_';
    });
}

}  // namespace

TEST_F(SendServiceRPCFunTest, TableHoldsEveryCommandOnceWithItsSenderName) {
    ASSERT_EQ(Table::commands.size(), 131u);
    std::set<std::string_view> constants, senders, commands;
    int irregular = 0;
    for (const auto& row : Table::commands) {
        SCOPED_TRACE(std::string(row.sender));
        constants.insert(row.constant);
        senders.insert(row.sender);
        commands.insert(row.command);
        EXPECT_TRUE(wellFormedCommand(row.command)) << row.command;
        EXPECT_EQ(row.constant.substr(0, 7), "ACTION_");
        const auto it = kIrregular.find(std::string(row.sender));
        if (it != kIrregular.end()) {
            ++irregular;
            EXPECT_EQ(row.command, it->second);
        } else {
            std::string expected = "send_" + std::string(row.command);
            std::replace(expected.begin(), expected.end(), '.', '_');
            EXPECT_EQ(row.sender, expected);
        }
    }
    EXPECT_EQ(irregular, 23);
    EXPECT_EQ(constants.size(), 131u);
    EXPECT_EQ(senders.size(), 131u);
    EXPECT_EQ(commands.size(), 131u);

    // Constants by name, first and last of the table and a few in between.
    EXPECT_STREQ(Table::ACTION_0001, "sys.get_config");
    EXPECT_STREQ(Table::ACTION_000101, "sys.get_token");
    EXPECT_STREQ(Table::ACTION_0005, "user.full_energy");
    EXPECT_STREQ(Table::ACTION_0018, "user.pk_combat");
    EXPECT_STREQ(Table::ACTION_0069, "sys.get_user_zone");
    EXPECT_STREQ(Table::ACTION_5014, "user.get_zoneboss");
    EXPECT_STREQ(Table::ACTION_7006, "user.soul_exchange_equip");
    EXPECT_EQ(Table::commands.front().constant, "ACTION_0001");
    EXPECT_EQ(Table::commands.back().constant, "ACTION_7006");
}

TEST_F(SendServiceRPCFunTest, EverySenderSendsItsCommandWithTheCallersDataAndReplyFunction) {
    std::size_t index = 0;
    for (const auto& row : Table::commands) {
        SCOPED_TRACE(std::string(row.sender));
        Value data = Value::newObject({{"probe", std::string(row.command)}});
        int replies = 0;
        row.send([&](const Value&) { ++replies; }, data);
        ASSERT_EQ(transport->calls.size(), index + 1);
        const Value& envelope = transport->calls[index].envelope;
        EXPECT_EQ(envelope["method"].toString(), row.command);
        EXPECT_TRUE(envelope["params"].identical(data));
        EXPECT_EQ(data["actionID"].toString().substr(0, 1), "a");
        answer(index);
        EXPECT_EQ(replies, 1);
        ++index;

        // No data: a new record holding only the action id.
        row.send(nullptr, Value());
        const Value& params = transport->calls[index].envelope["params"];
        EXPECT_EQ(params.length(), 1u);
        EXPECT_TRUE(params.has("actionID"));
        answer(index);
        ++index;
    }
    EXPECT_TRUE(SendAndSelect::s_serviceData.empty());
}

TEST_F(SendServiceRPCFunTest, SendersAreCallableByName) {
    SendServiceRPCFun::send_user_pk_combat_main();
    SendServiceRPCFun::send_user_sell_avatar();
    SendServiceRPCFun::send_user_get_user_zone();
    ASSERT_EQ(transport->calls.size(), 3u);
    EXPECT_EQ(transport->calls[0].envelope["method"].toString(), "user.pk_combat");
    EXPECT_EQ(transport->calls[1].envelope["method"].toString(), "user.sell_avatars");
    EXPECT_EQ(transport->calls[2].envelope["method"].toString(), "sys.get_user_zone");
}

TEST_F(SendServiceRPCFunTest, QuietCommandsAreExactlyTheThree) {
    ASSERT_EQ(Table::ignoreList.size(), 3u);
    EXPECT_EQ(Table::ignoreList[0], "user.get_radio");
    EXPECT_EQ(Table::ignoreList[1], "user.get_zoneboss");
    EXPECT_EQ(Table::ignoreList[2], "user.pk_combat_errlog");
    int quiet = 0;
    for (const auto& row : Table::commands) quiet += SendAndSelect::isQuiet(std::string(row.command));
    EXPECT_EQ(quiet, 3);
    EXPECT_FALSE(SendAndSelect::isQuiet("sys.get_config"));
    EXPECT_FALSE(SendAndSelect::isQuiet("sys.get_token"));
}
