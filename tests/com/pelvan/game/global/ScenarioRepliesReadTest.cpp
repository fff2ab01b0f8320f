// Every reply of the test gateway's default scenario that writes the player record, read by the
// client's own reader of that command over the scenario's player: no member the reader reads is
// missing or of another kind (the reader logs it and leaves it out, or marks the reply unreadable),
// and the record's totals the reply gives are written as given. A reply of a wrong shape in the
// scenario shows the player an empty or stale value where the server meant one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "com/pelvan/game/global/ActivityRecords.h"
#include "com/pelvan/game/global/BattleRecords.h"
#include "com/pelvan/game/global/EquipRecords.h"
#include "com/pelvan/game/global/ExchangeRecords.h"
#include "com/pelvan/game/global/ExplorationRecords.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/PlayerRecord.h"
#include "com/pelvan/game/global/RewardRecords.h"
#include "com/pelvan/game/global/SessionRecords.h"
#include "com/pelvan/game/global/TournamentRecords.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "engine/support/TraceCapture.h"
#include "platform/Json.h"
#include "platform/Value.h"
#include "support/SourcePaths.h"

namespace {

namespace fs = std::filesystem;
namespace global = com::pelvan::game::global;
using global::GlobalData;
using com::pelvan::utils::ReplyFields;
using platform::Value;

// Taken from the source tree, so the tests read the very files the gateway's default scenario is
// made of, not a copy.
const fs::path kScenario = fs::path(zavtest::sourceDir()) / "tools" / "test-gateway" / "scenarios" / "default";

// Loads one reply by its command name: "user.login" reads user.login.json. The bytes go to the
// parser unchecked, so a file that cannot be opened reaches it as empty text.
Value readReply(const std::string& file) {
    std::ifstream in(kScenario / (file + ".json"), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    platform::JsonOptions dates;
    dates.datesAsObjects = true;
    const Value reply = platform::Json::parse(text.str(), dates);
    // A file may hold a list under "$replies" in place of a single reply. The last entry is taken:
    // with three entries the index is 3 - 1 = 2, the third. The list must hold at least one.
    // Without a list the file's root is the reply itself.
    return reply["$replies"].isArray() ? reply["$replies"][reply["$replies"].length() - 1] : reply;
}

// Ties one scenario file to the call that reads it. The name serves three ends: it finds the file,
// labels the test case and is printed when the case fails.
struct Reader {
    const char* file;   // the scenario's reply file (its command)
    std::function<void(const Value&)> read;
};

// GoogleTest prints a failing parameter through this operator. It has to stay in the namespace of
// Reader to be found; without it the struct would be shown as raw bytes.
std::ostream& operator<<(std::ostream& os, const Reader& r) { return os << r.file; }

// For readers that take a bare number where the reply's data is that number, not an object. Data
// of another kind is passed on as null: 120 stays 120, while the text "120" becomes null.
Value asNumber(const Value& v) { return v.isNumber() ? v : Value::null(); }

// One row for each command. Arguments besides the reply, such as hero and equip ids or the flags,
// stand for what the request would have known. Where a reader returns whether it succeeded, the
// row expects true as well. The order of rows does not matter, since each runs as its own test on
// a freshly loaded player.
const Reader kReaders[] = {
    {"user.login", [](const Value& d) { EXPECT_TRUE(global::SessionRecords::login(d)); }},
    {"user.init_user", [](const Value& d) { global::SessionRecords::initUser(d, "Tamsin"); }},
    {"user.get_gift_msg", [](const Value& d) { global::RewardRecords::getGiftMsg(d); }},
    {"user.sign_in", [](const Value& d) { global::RewardRecords::signIn(d, false); }},
    {"user.sign_reward", [](const Value& d) { global::RewardRecords::signIn(d, true); }},
    {"user.box_key_gift", [](const Value& d) { global::RewardRecords::boxKeyGift(d); }},
    {"user.get_box_key", [](const Value& d) { EXPECT_TRUE(global::RewardRecords::storeBoxKey(d)); }},
    {"user.box_key_exchange", [](const Value& d) { EXPECT_TRUE(global::RewardRecords::storeBoxKey(d)); }},
    {"user.attack_zoneboss", [](const Value& d) { global::RewardRecords::attackZoneBoss(d); }},
    {"user.task_done", [](const Value& d) { global::RewardRecords::taskClaim(d, nullptr, 0, true); }},
    {"user.everyday_gift", [](const Value& d) { global::RewardRecords::taskClaim(d, "everyday_gift", 0, false); }},
    {"user.vip_gift", [](const Value& d) { global::RewardRecords::taskClaim(d, "vip_gift", 1, false); }},
    {"user.get_pay_gift", [](const Value& d) { global::ActivityRecords::timePayClaim(d); }},
    {"user.extreme_gamble", [](const Value& d) { global::TournamentRecords::extremeGamble(d); }},
    {"user.extreme_flower", [](const Value& d) { global::TournamentRecords::extremeFlower(d); }},
    {"user.extreme_grant", [](const Value& d) { global::TournamentRecords::extremeGrant(d); }},
    {"user.extreme_get_gift", [](const Value& d) { global::ExchangeRecords::tournamentAwardClaim(d); }},
    {"user.rank_lv", [](const Value& d) { global::ExchangeRecords::rankLevelClaim(d); }},
    {"user.medal_exchange", [](const Value& d) { global::ExchangeRecords::medalExchange(d, true); }},
    {"user.soul_exchange_avatar", [](const Value& d) { global::ExchangeRecords::soulExchange(d, true); }},
    {"user.soul_exchange_equip", [](const Value& d) { global::ExchangeRecords::soulExchange(d, false); }},
    {"user.compose_fragment", [](const Value& d) { global::ExchangeRecords::compose(d); }},
    {"user.get_my_fragments", [](const Value& d) { global::ExchangeRecords::myFragments(d); }},
    {"user.vip_gift_buy", [](const Value& d) { global::ExchangeRecords::vipGiftBuy(&d, 1); }},
    {"user.get_reward_by_code", [](const Value& d) { global::ExchangeRecords::codeAward(d); }},
    {"user.get_pass_battle_gift", [](const Value& d) { global::ExchangeRecords::passBattleGift(d); }},
    {"user.mystery_shop_refresh_by_coin", [](const Value& d) { global::ExchangeRecords::mysteryShopRefreshByCoin(d); }},
    {"user.roulette", [](const Value& d) { global::ActivityRecords::roulette(d); }},
    {"user.roulette_lottery", [](const Value& d) { global::ActivityRecords::rouletteLottery(d); }},
    {"user.wager_avatar",
     [](const Value& d) {
         // Two readers share this reply and run in one case, so a member missing for either of
         // them fails the command.
         global::ActivityRecords::wagerResult(d);
         global::ActivityRecords::wagerScore(d);
     }},
    {"user.welfare_buy_dust", [](const Value& d) { global::ActivityRecords::welfarePurchase(d); }},
    {"user.welfare_get_reward", [](const Value& d) { global::ActivityRecords::welfareClaim(d); }},
    {"user.get_spend_fixed_gift", [](const Value& d) { global::ActivityRecords::spendFixedGift(d, 1, false); }},
    {"user.expedition", [](const Value& d) { global::ActivityRecords::expedition(Value::newArray({"A_3001_4|3"}), d); }},
    {"user.fund", [](const Value& d) { global::ActivityRecords::fundClaim(asNumber(d), Value::date(1772366400000)); }},
    {"user.get_rank_list", [](const Value& d) { global::BattleRecords::rankList(d); }},
    {"user.pk_combat_pvp",
     [](const Value& d) {
         global::BattleRecords::arenaResult(d);
         global::BattleRecords::arenaRank(d);
     }},
    {"user.pk_combat",
     [](const Value& d) {
         // The totals are compared only after all three readers have run. If giving the drops or
         // setting the energy changed a total that storyTotals had written, the case would fail.
         global::BattleRecords::storyTotals(d);
         global::BattleRecords::giveDrops(d);
         global::BattleRecords::fightEnergy(d);
     }},
    {"user.pk_combat_fragment", [](const Value& d) { global::BattleRecords::fragmentHunt(d, false, false, ""); }},
    {"user.dn_unlock", [](const Value& d) { global::EquipRecords::dnSlots(d); }},
    {"user.dn_lvup", [](const Value& d) { global::EquipRecords::dnSlots(d); }},
    {"user.equip_wash_save", [](const Value& d) { global::EquipRecords::equipWashSave("E_1101_3|1", d); }},
    {"user.avatar_culture",
     [](const Value& d) {
         global::EquipRecords::heroCulture(d, "A_1001_3|1", Value::newObject({{"num", 10}, {"type", "culture_book"}}),
                                           Value::null());
     }},
    {"user.avatar_culture_save", [](const Value& d) { EXPECT_TRUE(global::EquipRecords::heroCultureSave("A_1001_3|1", d)); }},
    {"user.swallow_avatar", [](const Value& d) { global::EquipRecords::feedHero("A_1001_3|1", {"A_3001_4|3"}, d); }},
    {"user.sell_avatars", [](const Value& d) { global::EquipRecords::sellAvatars({"A_3001_4|3"}, asNumber(d)); }},
    {"user.equip_sell", [](const Value& d) { global::EquipRecords::sellEquips({}, &d); }},
    {"user.add_magic", [](const Value& d) { global::EquipRecords::addMagic("E_1101_3|1", d, Value::newArray({0, 0, 0, 0})); }},
    {"user.swallow_skillbook", [](const Value& d) { global::EquipRecords::swallowSkillbook("E_6101_3|1", {}, d); }},
    {"user.equip_rise", [](const Value& d) { global::EquipRecords::equipRise("E_1101_3|1", d[std::size_t{0}], d[std::size_t{1}]); }},
    {"user.morph", [](const Value& d) { global::ActivityRecords::morph("A_1001_3|1", 60, d); }},
    {"user.gamble", [](const Value& d) { global::ActivityRecords::gamble(d.toNumber(), 1); }},
    {"user.get_consume_ranks",
     [](const Value& d) { global::ActivityRecords::consumeRanks(ReplyFields(d, "user.get_consume_ranks").list("fixed_gift")); }},
    {"user.reborn",
     [](const Value& d) {
         const auto coin = ReplyFields(d, "user.reborn").number("coin");
         // Guards the dereference below. A failed ASSERT leaves only this lambda, so the test body
         // still goes on to check the trace and the totals.
         ASSERT_TRUE(coin);
         global::RewardRecords::reborn(*coin);
     }},
    {"user.super_reborn",
     [](const Value& d) {
         const auto coin = ReplyFields(d, "user.super_reborn").number("coin");
         ASSERT_TRUE(coin);
         global::RewardRecords::reborn(*coin);
     }},
    {"user.exploration_start", [](const Value& d) { global::ExplorationRecords::start(d); }},
    {"user.exploration_refresh", [](const Value& d) { global::ExplorationRecords::refresh(d); }},
    {"user.exploration_get_reward", [](const Value& d) { global::ExplorationRecords::gift(d); }},
    {"user.exploration_make_army", [](const Value& d) { global::ExplorationRecords::army(d["army"]); }},
    {"user.exploration_buy_mode", [](const Value& d) { global::ExplorationRecords::buyMode(d); }},
    {"user.exploration_relive", [](const Value& d) { global::ExplorationRecords::reliveCounts(d); }},
};

// Runs once for each row of kReaders. The reply reader and the player record both keep static
// state, which would otherwise carry over from one case to the next.
class ScenarioRepliesRead : public ::testing::TestWithParam<Reader> {
protected:
    // Done before the case, so that nothing an earlier test left in the reply reader can change
    // what is logged here.
    void SetUp() override { ReplyFields::resetForTests(); }
    // The test body puts a player into GlobalData; it is dropped even when an ASSERT ends the body
    // early.
    void TearDown() override { GlobalData::resetForTests(); }
};

// The record's totals a reply gives, where the record keeps them.
struct Total {
    // The same key is looked up in the reply's data and in the record.
    const char* key;
    // True when the record keeps the value under "attrs" and not at its top level.
    bool inAttrs;
};
// For example, a reply's "gold" is compared with record["gold"], but its "dn_stone" with
// record["attrs"]["dn_stone"]. A total missing from this table is not checked.
constexpr Total kTotals[] = {{"gold", false}, {"coin", false},     {"score", false},       {"medal", false},
                             {"mark", false}, {"vip_exp", false}, {"dn_stone", true}, {"culture_book", true}};

// Readers mostly report trouble by logging it, not by a return value, so the test captures the
// trace while one reader runs and then searches it for reply faults. The record is compared last,
// once the reader has written it.
TEST_P(ScenarioRepliesRead, EveryMemberItsReaderReadsIsThereAndOfItsKind) {
    const Reader& reader = GetParam();
    const Value reply = readReply(reader.file);
    // Stops here on a refusal, before its data is handed to a reader that expects a successful
    // answer.
    ASSERT_EQ(reply["return_code"].toInt32(), 0) << "the scenario's answer is no refusal";
    // Parsed anew for each case, so a reader has a full player to write to and cannot see another
    // case's changes. It comes before the capture starts, which keeps this step out of the trace.
    GlobalData::s_mUserData = readReply("user.login")["data"];
    const Value& data = reply["data"];
    // Declared outside the block below, so it is still capturing when the scope closes.
    zavtest::TraceCapture trace;
    {
        // Collects whether the reply was marked unreadable. It has to be asked inside the block,
        // as it is gone afterwards.
        ReplyFields::Scope scope;
        reader.read(data);
        EXPECT_EQ(scope.unreadable(), "") << "the reply reads as unreadable";
    }
    std::vector<std::string> faults;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "[Reply] x" counts, "x [Reply]" does not.
    for (const std::string& line : trace.lines)
        if (line.rfind("[Reply]", 0) == 0) faults.push_back(line);
    // Comparing with an empty list, and not just testing for emptiness, makes a failure print the
    // offending lines.
    EXPECT_EQ(faults, std::vector<std::string>{}) << "members left out or read as missing";
    const Value& record = GlobalData::s_userData();
    for (const Total& t : kTotals) {
        // Some commands answer with a bare number or a list, which has no totals to look up. A
        // total the reply does not give is skipped, too.
        if (!data.isObject() || !data[t.key].isNumber()) continue;
        const Value& kept = t.inAttrs ? record["attrs"][t.key] : record[t.key];
        // The reply carries the new total, not a gain: if the player had 100 gold and the reply
        // says 150, the record must hold 150, not 250.
        EXPECT_EQ(kept.toNumber(), data[t.key].toNumber()) << t.key << " is not written as given";
    }
}

// Test names may hold only letters, digits and underscores, so "user.login" becomes "user_login".
// Names must also be unique, which is why a command with several readers gets one row that calls
// them all.
std::string caseName(const ::testing::TestParamInfo<Reader>& info) {
    std::string name = info.param.file;
    // The cast matters: isalnum is undefined for a negative char.
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(DefaultScenario, ScenarioRepliesRead, ::testing::ValuesIn(kReaders), caseName);

}  // namespace
