// The one road to the player record: what each named change writes and what the status bar is
// asked to show again, and commands whose record no longer depends on a status bar being there.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "com/pelvan/game/global/AwardFixture.h"
#include "com/pelvan/game/global/BattleRecords.h"
#include "com/pelvan/game/global/ExchangeRecords.h"
#include "com/pelvan/game/global/GlobalPay.h"
#include "com/pelvan/game/global/PlayerRecord.h"
#include "com/pelvan/game/global/PlayerRecordPatch.h"
#include "com/pelvan/game/global/ShownRefresh.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/game/ui/panel/PanelBossBattle.h"
#include "com/pelvan/game/ui/panel/SignInRules.h"

namespace {

using namespace testing_awards;
using com::pelvan::game::global::PlayerRecord;
using com::pelvan::game::global::PlayerRecordPatch;

// Changes the player record through its named methods, through rules that write it and through
// whole replies, then compares the values held and what was told about them. The record is a
// static field of GlobalData, so the loops rebuild it before each case. Notices are watched in two
// ways: the fixture's log of what the status bar was given to show, and listeners on PlayerRecord,
// which receive a Change with its figures and are taken off by the id that listen returned.
class PlayerRecordRoad : public AwardTest {};

// The record starts as {coin 5, gold 7, score 9}; the score is capped at 8.
TEST_F(PlayerRecordRoad, EachChangeWritesTheRecordAndTheStatusBarShowsWhatItWrote) {
    struct Case {
        const char* name;
        std::function<void()> change;
        const char* key;
        std::string held;   // the record's value afterwards, as text
        Log shown;
    };
    // Coin and gold entries end in the value held after the write: 5 + 3 coins gives "coin 0 @8",
    // so an entry still showing 5 fails. Adding 0 to the score still writes, because 9 is over the
    // cap and comes down to 8. In the last row the data names gold first, yet coin is expected
    // first in the log.
    const std::vector<Case> cases = {
        {"coins added", [] { PlayerRecord::addCoin(3); }, "coin", "8", {"coin 0 @8"}},
        {"no coins added", [] { PlayerRecord::addCoin(0); }, "coin", "5", {}},
        {"gold taken", [] { PlayerRecord::addGold(-2); }, "gold", "5", {"gold 0 @5"}},
        {"a coin total", [] { PlayerRecord::setCoin(40); }, "coin", "40", {"coin 0 @40"}},
        {"the score above its cap", [] { PlayerRecord::addScore(0); }, "score", "8", {}},
        {"a gift code's score above the cap",
         [] { com::pelvan::game::global::ExchangeRecords::codeAward(Value::newObject({{"score", 20}})); }, "score", "8",
         {}},
        {"a tournament award's score above the cap",
         [] { com::pelvan::game::global::ExchangeRecords::tournamentAwardClaim(Value::newObject({{"score", 20}})); },
         "score", "8", {}},
        {"a gift's score within the cap",
         [] { com::pelvan::game::global::ExchangeRecords::codeAward(Value::newObject({{"score", 6}})); }, "score", "6",
         {}},
        {"level and experience", [] { PlayerRecord::setLevelAndExp(12, 5); }, "lv", "12", {"exp 12 5"}},
        {"neither level nor experience", [] { PlayerRecord::setLevelAndExp(0, -1); }, "lv", "undefined", {}},
        {"no energy stamp", [] { PlayerRecord::setEnergyStamp(Value::null()); }, "energy", "undefined", {}},
        {"a table's figures, in the order written",
         [] { PlayerRecord::apply(PlayerRecordPatch::updateUserData(), Value::newObject({{"gold", 2}, {"coin", 1}})); },
         "coin", "1", {"coin 0 @1", "gold 0 @2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalData::s_mUserData = Value::newObject({{"coin", 5}, {"gold", 7}, {"score", 9}});
        GlobalData::s_mConfig_simple = Value::newObject({{"score_config", Value::newArray({0, 0, 8})}});
        log.clear();
        c.change();
        // A key the record lacks reads as the text "undefined", which is how the rows for level 0
        // and a null stamp show that nothing was written.
        EXPECT_EQ(GlobalData::s_userData()[c.key].toString(), c.held);
        EXPECT_EQ(log, c.shown);
    }
    // Without a record nothing is written and nobody is told.
    GlobalData::s_mUserData = Value::null();
    log.clear();
    EXPECT_FALSE(PlayerRecord::addCoin(3).written);
    EXPECT_TRUE(log.empty());
}

// A rule that writes the record tells by itself which figures of the status bar to show again:
// nobody refreshes the bar by hand after it.
TEST_F(PlayerRecordRoad, EachRulesWriteTellsTheFiguresItChanged) {
    namespace global = com::pelvan::game::global;
    using F = PlayerRecord::Figure;
    const Value stamp = Value::date(1'700'000'000'000);
    struct Case {
        const char* name;
        std::function<void()> write;
        // Compared as a list, so order and repeats count: a figure told twice in one write fails
        // the row.
        std::vector<F> told;
    };
    const std::vector<Case> cases = {
        {"the record asked for again",
         [] { global::ShownRefresh::takeRecord(Value::newObject({{"uid", "u1"}, {"coin", 3}})); },
         {F::Coin, F::Gold, F::Vip, F::Energy, F::FragmentEnergy, F::Exp}},
        {"a payment's record",
         [] { global::GlobalPay::applyUser(Value::newObject({{"user", Value::newObject({{"coin", 3}})}}), "user.get_coin"); },
         {F::Vip, F::Coin, F::Gold}},
        {"a fight's energy without a refill start", [] { global::BattleRecords::fightEnergy(Value::newObject()); },
         {F::Energy}},
        {"a fight's energy with a refill start",
         [&] { global::BattleRecords::fightEnergy(Value::newObject({{"energy", stamp}})); }, {F::Energy}},
        {"an energy purchase without a refill start",
         [] {
             GlobalFunction::re_fun(Value::newObject(
                 {{"method", "user.full_energy"}, {"data", Value::newObject({{"energy_times", 1}, {"coin", 5}})}}));
         },
         {F::Energy}},
    };
    std::vector<F> told;
    // Appends instead of replacing, so a rule that makes several changes leaves the figures of all
    // of them in told, in the order they came.
    const int listening = PlayerRecord::listen([&](const PlayerRecord::Change& change) {
        told.insert(told.end(), change.figures.begin(), change.figures.end());
    });
    // The same uid as in the record built for each case and in the one given to takeRecord; it is
    // static, so it is cleared again below.
    com::pelvan::net::SendAndSelect::s_uid = "u1";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalData::s_mUserData = Value::newObject({{"uid", "u1"}, {"coin", 5}, {"gold", 7}, {"attrs", Value::newObject()}});
        told.clear();
        c.write();
        EXPECT_EQ(told, c.told);
    }
    EXPECT_TRUE(GlobalData::s_userData()["energy"].isUndefined()) << "no refill start without a date";
    com::pelvan::net::SendAndSelect::s_uid.clear();
    // The listener holds told by reference, so it has to go before told leaves scope; a later
    // change would otherwise write through a dead reference.
    PlayerRecord::unlisten(listening);
}

// A listener that shows a figure again through a change of its own is not told of it again.
TEST_F(PlayerRecordRoad, AChangeMadeWhileListenersAreToldIsNotToldAgain) {
    int told = 0;
    const int id = PlayerRecord::listen([&](const PlayerRecord::Change&) {
        ++told;
        // Were this change told too, the listener would set itself off again and again. It is
        // still written: gold goes from 7 to 8 while told stays at 1.
        PlayerRecord::addGold(1);
    });
    PlayerRecord::addCoin(1);
    PlayerRecord::unlisten(id);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(GlobalData::s_userData()["gold"].toNumber(), 8);
}

// What a reply gives reaches the record whether a status bar is shown or not.
TEST_F(PlayerRecordRoad, ARepliesChangeReachesTheRecordWithoutAStatusBar) {
    // Dropped before any reply comes in, so the values checked below cannot have come by way of
    // the bar.
    game->mLayoutUITop->mPanelTopMain.reset();
    const Value stamp = Value::date(1'700'000'000'000);
    namespace ui = com::pelvan::game::ui::panel;
    ui::PanelBossBattle::applyFightRecord(Value::newObject(
        {{"kill_gifts", Value::newObject({{"lv", 14}, {"exp", 30}, {"energy", stamp}, {"medal", 2}})}}));
    const Value& user = GlobalData::s_userData();
    EXPECT_EQ(user["lv"].toNumber(), 14);
    EXPECT_EQ(user["exp"].toNumber(), 30);
    EXPECT_EQ(user["medal"].toNumber(), 2);
    EXPECT_EQ(user["energy"].dateMs(), stamp.dateMs());

    // A fresh record with 5 coins and no energy, so what the fight wrote cannot pass for the
    // sign-in's work. The 6 is a total, not an addition, which would give 11, and the stamp lies
    // 100 seconds after the first one.
    GlobalData::s_mUserData = Value::newObject({{"coin", 5}});
    ui::signin::applySignReply(Value::newObject({{"coin", 6}, {"energy", Value::date(1'700'000'100'000)}}), false);
    EXPECT_EQ(GlobalData::s_userData()["coin"].toNumber(), 6);
    EXPECT_EQ(GlobalData::s_userData()["energy"].dateMs(), 1'700'000'100'000);
}

}  // namespace
