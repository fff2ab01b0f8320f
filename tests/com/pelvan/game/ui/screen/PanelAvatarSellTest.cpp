// The sell picker: automatic picking (never a protected hero, at most the count asked, never past
// a negative sell value), which heroes count as protected (first team, locked, DN slot), and the
// sale against the local test gateway: the
// request carries the selection, the reply stores the gold total (not added) and removes the sold
// heroes even after the picker closed, and an error code changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/screen/PanelAvatarSell.h"
#include "com/pelvan/net/GatewayFixture.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "platform/Json.h"
#include "support/PumpUntil.h"

namespace {

using com::pelvan::game::command::avatar::AvatarManager;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::module::avatar::Avatar;
using com::pelvan::game::ui::screen::PanelAvatarSell;
using platform::Value;

// Builds a row with the fields the picking cases vary: "sort_1" is the sell value, where a
// negative number ends the picking, and a "lock" of 1 marks a protected hero.
Value row(const char* id, double value, int lock) {
    return Value::newObject({{"id", id}, {"sort_1", value}, {"lock", lock}});
}

// Gives the ids in the order they were picked, unsorted, because that order is part of what these
// tests check.
std::vector<std::string> selection() {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < GlobalData::s_tempSell.length(); ++i) out.push_back(GlobalData::s_tempSell[i].toString());
    return out;
}

// autoPick() goes down the rows, passes over protected ones, and stops at the count or at the
// first negative value. For T (9, protected), A (5), L (4, protected), B (3) it picks A and B,
// returns 2 and reports row 1. For A (5), N (-1), B (3) it picks A and ends at N, so B is not
// reached.
TEST(SellPicking, AutomaticPickingSkipsProtectedHeroesAndStopsAtTheCountOrANegativeValue) {
    Value twelve = Value::newArray();
    // Twelve equal free rows against a count of 10: H0 to H9 are picked, and H10 and H11 stay
    // although nothing else rules them out.
    for (int i = 0; i < 12; ++i) twelve.push(row(("H" + std::to_string(i)).c_str(), 5, 0));
    struct Case {
        const char* what;
        Value rows;
        int count;
        std::vector<std::string> picked;
        // The index of the first picked row, counting the skipped ones before it. It is 0 when
        // nothing was picked too, so the returned count is what tells the two apart.
        int first;
    };
    const std::vector<Case> cases = {
        {"nothing asked", Value::newArray({row("A", 5, 0)}), 0, {}, 0},
        {"protected rows are skipped", Value::newArray({row("T", 9, 1), row("A", 5, 0), row("L", 4, 1), row("B", 3, 0)}),
         10, {"A", "B"}, 1},
        {"stops at the first negative value", Value::newArray({row("A", 5, 0), row("N", -1, 0), row("B", 3, 0)}), 10,
         {"A"}, 0},
        {"a protected row with a negative value stops too", Value::newArray({row("N", -1, 1), row("A", 5, 0)}), 10, {}, 0},
        {"never more than asked", twelve, 10,
         {"H0", "H1", "H2", "H3", "H4", "H5", "H6", "H7", "H8", "H9"}, 0},
        {"a first pick in row 7", Value::newArray({row("T0", 9, 1), row("T1", 9, 1), row("T2", 9, 1), row("T3", 9, 1),
                                                  row("T4", 9, 1), row("T5", 9, 1), row("T6", 9, 1), row("A", 1, 0)}),
         10, {"A"}, 7},
    };
    for (const auto& c : cases) {
        // Each case starts with an empty selection, so the list compared below holds this case's
        // picks alone.
        GlobalData::s_tempSell = Value::newArray();
        // Starts at a value that no case expects. A case that expects 0 thus proves that
        // autoPick() wrote the result even when it picked nothing.
        std::int32_t first = -1;
        EXPECT_EQ(PanelAvatarSell::autoPick(c.rows, c.count, first), static_cast<int>(c.picked.size())) << c.what;
        EXPECT_EQ(selection(), c.picked) << c.what;
        EXPECT_EQ(first, c.first) << c.what;
    }
    GlobalData::s_tempSell = Value::newArray();
}

// Five heroes cover the reasons for protection one by one: |1 is in the first team, |2 is locked,
// |3 sits in a DN slot, and |4 and |5 are free. |5 belongs to another kind, which the kind filter
// needs.
struct SellPickerTest : testing::Test {
    void SetUp() override {
        // One definition serves both hero ids, so a difference in how their rows are treated can't
        // come from the configuration.
        auto definition = Value::newObject(
            {{"tl", Value::newArray({1, 1, 1, 5, 40, 1, 300, 500, Value::newArray(), 1, 1.5})},
             {"pl", Value::newArray({100, 10, 50, 5, 20, 2, 30, 3, 100, 300, "", "", ""})}});
        GlobalData::s_mConfig_simple = Value::newObject({{"avatar_exp", Value::newArray({2, 3, 5})}});
        GlobalData::s_mConfig_avatar = Value::newObject({{"A_1002_2", definition}, {"A_5001_1", definition}});
        GlobalData::s_userData(Value::newObject(
            {{"gold", 100},
             {"team", Value::newArray({Value::newArray({"A_1002_2|1"})})},
             {"avatars", Value::newObject({{"A_1002_2|1", hero()},
                                           {"A_1002_2|2", hero()},
                                           {"A_1002_2|3", hero()},
                                           {"A_1002_2|4", hero()},
                                           {"A_5001_1|5", hero()}})},
             {"attrs", Value::newObject({{"avatar_len", 60},
                                         {"dn", Value::newObject({{"1", Value::newArray({1, "A_1002_2|3"})}})}})}}));
        // The lock table is keyed by the part of the id after the bar: "2" locks A_1002_2|2. The
        // team and the DN slot above name the full id.
        GlobalData::s_tempAvatarLock = Value::newObject({{"2", 1}});
    }
    // All of this is static. A lock table left behind would protect heroes with the same number in
    // later tests.
    void TearDown() override {
        GlobalData::s_tempAvatarLock = Value::null();
        GlobalData::s_tempSell = Value::newArray();
        GlobalFunction::resetForTests();
        GlobalLanguageStr::resetForTests();
        AvatarManager::clear();
        Avatar::resetForTests();
    }
    // Makes a new object at each call. Values share their object when passed around, so a single
    // hero used five times would be one record under five ids.
    static Value hero() { return Value::newObject({{"lv", 5}, {"exp", 0}}); }
};

// Kind 0 lists the heroes of both kinds. With two free heroes and three protected ones, rows 0 and
// 1 are free and rows 2 to 4 are protected, which is why row 3 is checked. The protected ids are
// compared in the order they come in, the free ones after sorting.
TEST_F(SellPickerTest, TheFirstTeamLockedAndDnHeroesAreProtectedAndSortLast) {
    const Value rows = PanelAvatarSell::sellEntries(0);
    ASSERT_EQ(rows.length(), 5u);
    std::vector<std::string> free, kept;
    for (std::size_t i = 0; i < rows.length(); ++i)
        (rows[i]["lock"].toNumber() ? kept : free).push_back(rows[i]["id"].toString());
    std::sort(free.begin(), free.end());   // their order is their sell values'
    EXPECT_EQ(free, (std::vector<std::string>{"A_1002_2|4", "A_5001_1|5"}));
    EXPECT_EQ(kept, (std::vector<std::string>{"A_1002_2|1", "A_1002_2|2", "A_1002_2|3"}));   // team, lock, DN
    EXPECT_EQ(rows[3]["lock"].toNumber(), 1);   // the protected ones after the free ones
    EXPECT_EQ(PanelAvatarSell::sellEntries(3).length(), 1u);   // kind 3: "A_5"
    // The player record is not marked up.
    EXPECT_TRUE(GlobalData::s_userData()["avatars"]["A_1002_2|4"]["lock"].isUndefined());
}

// The gold is replaced when "data" is a number. A reply without it, or with the text "5000",
// leaves the 100 as it was, so an odd reply can't spoil the player's gold.
TEST_F(SellPickerTest, TheReplysRecordPartTakesOnlyANumericGold) {
    struct Case {
        const char* what;
        const char* reply;
        double gold;
    };
    for (const Case& c : std::vector<Case>{{"a total", R"({"data": 5000})", 5000},
                                           {"no total", R"({})", 100},
                                           {"a text", R"({"data": "5000"})", 100}}) {
        Value user = GlobalData::s_userData();   // shared: the record itself
        // Puts the gold back before each case. Otherwise the 5000 of the first case would still be
        // there and the other two would compare against the wrong start.
        user.set("gold", 100);
        // The second argument is the list of sold heroes. It is empty here, so the case is about
        // the gold alone.
        PanelAvatarSell::applySale(platform::Json::parse(c.reply), {});
        EXPECT_EQ(GlobalData::s_userData()["gold"].toNumber(), c.gold) << c.what;
    }
}

// Sends a real sale request to the local gateway and checks the player record after the answer.
// The picker is created without a stage, so service_sell() works from the shared selection and not
// from anything on the screen.
class SellGatewayTest : public testing_net::GatewayTest {
protected:
    std::shared_ptr<PanelAvatarSell> picker;

    void SetUp() override {
        GatewayTest::SetUp();
        serveDefaultReplies({"user.sell_avatars"});
        GlobalData::s_userData(Value::newObject(
            {{"gold", 100},
             {"avatars", Value::newObject({{"A_1002_2|1", Value::newObject()},
                                           {"A_1002_2|2", Value::newObject()},
                                           {"A_1002_2|3", Value::newObject()},
                                           {"A_1002_2|4", Value::newObject()}})}}));
        // Three of the four heroes, deliberately out of order, so the request can show that the
        // ids are sent in the order they were picked. The fourth must survive the sale.
        GlobalData::s_tempSell = Value::newArray({"A_1002_2|3", "A_1002_2|1", "A_1002_2|4"});
        picker = std::make_shared<PanelAvatarSell>();
    }
    void TearDown() override {
        // The picker goes first and the gateway's own clean-up last, the reverse of the order in
        // SetUp().
        picker.reset();
        GlobalLanguageStr::resetForTests();
        GlobalData::s_tempSell = Value::newArray();
        GlobalFunction::resetForTests();
        GatewayTest::TearDown();
    }
    // Runs the event loop until a success or one of the two error events has been counted.
    // Counting errors too means that a refused sale ends the wait instead of letting it run out.
    bool waitForAnswer() {
        return zavtest::pumpUntil([&] {
            return countEvents(SendAndSelect::EVENT_RE) + countEvents("error_service") + countEvents("error_broadcast") >= 1;
        });
    }
    // Lists the ids in the player record in the record's order, which shows both which heroes are
    // left and that no others appeared.
    std::vector<std::string> heroes() {
        std::vector<std::string> out;
        for (const auto& [name, v] : GlobalData::s_userData()["avatars"].object()->members()) out.push_back(name.str());
        return out;
    }
};

// The picker is destroyed between request and reply. The reply's handling therefore can't depend
// on the panel and has to know by itself which heroes were sold.
TEST_F(SellGatewayTest, TheSaleStoresTheGoldTotalAndRemovesTheSoldHeroesAfterThePickerClosed) {
    picker->service_sell();
    picker.reset();   // the picker is gone before the reply comes
    ASSERT_TRUE(waitForAnswer());
    const Value request = platform::Json::parse(gateway.get("/__log"))[0]["envelope"];
    EXPECT_EQ(request["method"].toString(), "user.sell_avatars");
    // Compared as text, so the ids' order counts as well as the ids: 3, 1, 4 as selected, not
    // sorted.
    EXPECT_EQ(platform::Json::stringify(request["params"]["aids"]), R"(["A_1002_2|3","A_1002_2|1","A_1002_2|4"])");
    EXPECT_EQ(GlobalData::s_userData()["gold"].toNumber(), 5420);   // the total, not 100 + 5420
    EXPECT_EQ(heroes(), (std::vector<std::string>{"A_1002_2|2"}));
    // The sold ids must leave the selection too, or it would name heroes that are no longer in the
    // record.
    EXPECT_EQ(GlobalData::s_tempSell.length(), 0u);
}

TEST_F(SellGatewayTest, AServerErrorChangesNothing) {
    // The reply carries "data": 0 beside the error code. If it were applied the gold would drop to
    // 0, so the 100 below proves that the code is checked before the data is used.
    gateway.scenario("user.sell_avatars", R"({"return_code": 7, "data": 0})");
    picker->service_sell();
    ASSERT_TRUE(waitForAnswer());
    EXPECT_EQ(GlobalData::s_userData()["gold"].toNumber(), 100);
    EXPECT_EQ(heroes().size(), 4u);
    // The selection is left in its order too, so the player can try the same sale again.
    EXPECT_EQ(selection(), (std::vector<std::string>{"A_1002_2|3", "A_1002_2|1", "A_1002_2|4"}));
}

}  // namespace
