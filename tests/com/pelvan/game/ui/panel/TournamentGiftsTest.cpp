// The gifts screen's rules: what each tab lists for the gift data (claim rows, or the kind's prize
// table), the order of the rows, the bet rows' payout and text, the win-gift table's entry and
// the fans screen's rows and own place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/ui/element/ItemPVPGiftTables.h"
#include "com/pelvan/game/ui/panel/PanelPVPFans.h"
#include "com/pelvan/game/ui/panel/PanelPVPWinGift.h"
#include "com/pelvan/game/ui/panel/TournamentGifts.h"
#include "platform/Json.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::ui::panel::PanelPVPFans;
using com::pelvan::game::ui::panel::PanelPVPWinGift;
using platform::Value;
namespace gifts = com::pelvan::game::ui::panel::gifts;

Value json(const char* text) { return platform::Json::parse(text); }

// "type:key" of each row, or the field `field` of each row.
std::string keys(const Value& rows, const char* field = nullptr) {
    std::string out;
    for (std::size_t i = 0; i < rows.length(); ++i) {
        const Value& r = rows[i];
        // A null field selects the "type:key" form, which suits claim rows. The prize tables are
        // read through one named field instead.
        const std::string one = field ? r[field].toString() : r["type"].toString() + ":" + r["key"].toString();
        // The blank goes in only once out holds something, so no rows give "", the value the
        // notice cases expect.
        out += (out.empty() ? "" : " ") + one;
    }
    return out;
}

struct TournamentGiftsTest : testing::Test {
    // The gift sections are written out of numeric order ("16_gifts" before "2_gifts") so that a
    // list in plain insertion order fails the round table case. In gambling, element 0 holds the
    // base per round, and elements 2 and 3 are the factors that a bet's flag chooses between.
    Value extreme = json(R"({
        "battle_gift": {"1_gifts": {"gold": 100}, "16_gifts": {"coin": 3000}, "2_gifts": {"gold": 60}, "4_gifts": {"coin": 8000}},
        "flower_gift": {"1": [["A_2001_3", 1]], "2": [["coin", 5000]], "10": [["coin", 1000]]},
        "aud_gift": {"gold": 30, "coin": 500},
        "gambling": [[100, 200, 300, 400, 500], 2, 3, 0.5]})");
    // Each entry is player id, zone and name. The zone 201 is a number here but text in the bet
    // keys, and u2 appears twice, so a lookup must compare across types and let the later entry
    // win ("Brisa II").
    Value users = json(R"([["u2", "1-02", "Brisa"], ["u9", 201, "<b>Ivor</b>"], ["u2", "1-02", "Brisa II"]])");

    TournamentGiftsTest() {
        GlobalData::resetForTests();
        GlobalLanguageStr::resetForTests();
        // The bet texts take the zone's name from here: "1-02" in a key becomes "Ember Reach".
        GlobalData::s_mConfig_zones = json(R"({"1-02": ["Ember Reach"], "201": ["Frost Hollow"]})");
        // The words are short test texts. 90290 uses @1 before @0, so swapped arguments would show
        // as "Top 16 of 8" instead of "Top 8 of 16".
        for (const auto& [id, words] : std::vector<std::pair<const char*, const char*>>{
                 {"90290", "Top @1 of @0"}, {"90310", "won @0/@1 [@2] (@3)"}, {"90311", "lost @0/@1 [@2] (@3)"},
                 {"90334", "Audition prize"}})
            GlobalLanguageStr::setText(id, words);
    }
    // The gift context is shared through current(), so data stored by one test would reach the
    // next without this reset.
    ~TournamentGiftsTest() override {
        GlobalLanguageStr::resetForTests();
        GlobalData::resetForTests();
        gifts::GiftsContext::current().reset();
    }
};

TEST_F(TournamentGiftsTest, EachTabListsItsPrizesOrItsPrizeTable) {
    const struct {
        const char* name;
        const char* data;
        int tab;
        const char* rowClass;
        bool notice;
        const char* rows;   // keys(), or the prize rows' index/order
    } cases[] = {
        {"no sections: the round table", "{}", 0, gifts::ROW_BATTLE_TABLE, false, "1 2 4 16"},
        {"no sections: the fans table", "{}", 1, gifts::ROW_FANS_TABLE, false, "0 1 2"},
        {"no sections: the audition table", "null", 2, gifts::ROW_AUDITION_TABLE, false, "0 0"},
        {"empty sections: the notice", R"({"battle": {}, "gamble": {}, "fans": {}, "audition": {}})", 0,
         gifts::ROW_CLAIM, true, ""},
        {"empty sections: the fans table", R"({"battle": {}, "gamble": {}, "fans": {}, "audition": {}})", 1,
         gifts::ROW_FANS_TABLE, false, "0 1 2"},
        {"empty sections: the audition table", R"({"battle": {}, "gamble": {}, "fans": {}, "audition": {}})", 2,
         gifts::ROW_AUDITION_TABLE, false, "0 0"},
        {"claimable rounds first, each part by size; no round size ignored",
         R"({"battle": {"16": 1, "4": 0, "2": 0, "3": 0}})", 0, gifts::ROW_CLAIM, false, "battle:2 battle:4 battle:16"},
        {"a section of other keys only: the notice", R"({"battle": {"32": 0}})", 0, gifts::ROW_CLAIM, true, ""},
        {"fans rows first (last first), then claimable bets by round, then claimed bets",
         R"({"gamble": {"0|1|1|u2|1-02": 0, "4|1|0|u9|201": 1, "3|1|1|u2|1-02": 0}, "fans": {"1": 0, "2": 1}})", 1,
         gifts::ROW_CLAIM, false, "fans:2 fans:1 gamble:3|1|1|u2|1-02 gamble:0|1|1|u2|1-02 gamble:4|1|0|u9|201"},
        {"bets with an empty fans section: the fans table", R"({"gamble": {"0|1|1|u2|1-02": 0}, "fans": {}})", 1,
         gifts::ROW_FANS_TABLE, false, "0 1 2"},
        {"bets without a fans section", R"({"gamble": {"0|1|1|u2|1-02": 0}})", 1, gifts::ROW_CLAIM, false,
         "gamble:0|1|1|u2|1-02"},
        {"auditions by key, claimed last", R"({"audition": {"3": 1, "2": 0, "1": 0}})", 2, gifts::ROW_CLAIM, false,
         "audition:1 audition:2 audition:3"},
    };
    for (const auto& c : cases) {
        // The data is parsed again for each case, so no case can see rows or marks left by
        // another.
        const gifts::TabContent got = gifts::tabContent(c.tab, json(c.data), extreme, users);
        EXPECT_EQ(got.rowClass, c.rowClass) << c.name;
        EXPECT_EQ(got.notice, c.notice) << c.name;
        // Prize table rows are told apart by other fields than claim rows. The audition table is
        // read by "order", where gold and coin both give 0, and the other two by "index", which is
        // the round's size for rounds (1 2 4 16) and the position for fans (0 1 2).
        const char* field = got.rowClass == gifts::ROW_CLAIM ? nullptr : (c.tab == 2 ? "order" : "index");
        EXPECT_EQ(keys(got.rows, field), c.rows) << c.name;
    }
}

TEST_F(TournamentGiftsTest, RowRecordsCarryTheirPrizeAndText) {
    // Flag 0 means still claimable and 1 already claimed, so round 8 comes before round 1 although
    // 1 is smaller.
    const Value data = json(R"({"battle": {"8": 0, "1": 1}, "fans": {"10": 0}, "audition": {"4": 0}})");
    const Value rounds = gifts::tabContent(0, data, extreme, users).rows;
    ASSERT_EQ(rounds.length(), 2u);
    EXPECT_EQ(rounds[0]["key"].toString(), "8");
    // The second number is twice the key: 8 gives "Top 8 of 16".
    EXPECT_EQ(rounds[0]["info"].toString(), "Top 8 of 16");
    // A round without an entry in the prize table is still listed. Its sets stay undefined, and
    // code that draws the row has to expect that.
    EXPECT_TRUE(rounds[0]["sets"].isUndefined()) << "no 8_gifts in this table";
    EXPECT_EQ(rounds[1]["sets"]["gold"].toString(), "100") << "the 1_gifts entry";
    const Value fans = gifts::tabContent(1, data, extreme, users).rows;
    ASSERT_EQ(fans.length(), 1u);
    // The prize is found by the key "10", not by the row's place. Taking the first entry of
    // flower_gift would give 1 here instead of 1000.
    EXPECT_EQ(fans[0]["sets"][std::size_t{0}][std::size_t{1}].toString(), "1000");
    // A fans row has no payout of its own, so num is 0, while a bet row carries its gold there.
    EXPECT_EQ(fans[0]["num"].toString(), "0");
    const Value auditions = gifts::tabContent(2, data, extreme, users).rows;
    ASSERT_EQ(auditions.length(), 1u);
    // The audition key arrives as the text "4" and leaves as a number.
    EXPECT_TRUE(auditions[0]["key"].isNumber());
    EXPECT_EQ(auditions[0]["info"].toString(), "Audition prize");
    // Auditions share one prize, so sets is the aud_gift entry as a whole and does not depend on
    // the key.
    EXPECT_EQ(auditions[0]["sets"]["coin"].toString(), "500");
}

TEST_F(TournamentGiftsTest, ABetPaysByItsFlagAndNamesThePlayerSafely) {
    // A key reads round|stake|flag|player id|zone. Flag 1 is a won bet and takes gambling[2], flag
    // 0 a lost one and takes gambling[3]. The pair in the text halves with the round: round 0
    // gives 32/16, round 3 gives 4/2 and round 4 gives 2/1.
    const struct {
        const char* key;
        int gold;
        const char* text;
    } cases[] = {
        // base 400 (round 3) x stake 2 = 800, x gambling[2] = 3
        {"3|2|1|u2|1-02", 2400, "won 4/2 [Ember Reach] (Brisa II)"},
        // x gambling[3] = 0.5
        {"3|2|0|u2|1-02", 400, "lost 4/2 [Ember Reach] (Brisa II)"},
        // truncated at each step: int(int(100 x 1.5) x 0.5) = 75; a player name is no markup
        {"0|1.5|0|u9|201", 75, "lost 32/16 [Frost Hollow] (&lt;b&gt;Ivor&lt;/b&gt;)"},
        // a player not in the list: no name
        {"4|1|1|u77|1-02", 1500, "won 2/1 [Ember Reach] ()"},
    };
    for (const auto& c : cases) {
        const gifts::BetKey bet = gifts::BetKey::parse(c.key);
        EXPECT_EQ(gifts::betGold(bet, extreme["gambling"]), c.gold) << c.key;
        EXPECT_EQ(gifts::betText(bet, users), c.text) << c.key;
    }
    // The same bet goes through the whole tab here, so the payout worked out above must reach the
    // row both as num and as the gold in sets.
    const Value rows =
        gifts::tabContent(1, json(R"({"gamble": {"3|2|1|u2|1-02": 0}})"), extreme, users).rows;
    ASSERT_EQ(rows.length(), 1u);
    EXPECT_EQ(rows[0]["num"].toString(), "2400");
    EXPECT_EQ(rows[0]["sets"]["gold"].toString(), "2400");
    EXPECT_EQ(rows[0]["gameid"].toString(), "2");
}

TEST_F(TournamentGiftsTest, BetRowsWithoutThePlayerListAskForItOnce) {
    const Value data = json(R"({"gamble": {"0|1|1|u2|1-02": 0, "1|1|1|u2|1-02": 0}, "fans": {"1": 0}})");
    // A null player list is the state before the players have been fetched. The rows are still
    // built, and needsPlayers tells the caller to fetch the list.
    const gifts::TabContent without = gifts::tabContent(1, data, extreme, Value::null());
    EXPECT_TRUE(without.needsPlayers);
    EXPECT_EQ(without.rows.length(), 3u);
    // Row 0 is the fans row, so row 1 is the first bet. Its info is null and not "", which keeps
    // "players not known yet" apart from a player who is missing from the list.
    EXPECT_TRUE(without.rows[1]["info"].isNull());
    EXPECT_FALSE(gifts::tabContent(1, data, extreme, users).needsPlayers);
    // The rounds tab shows no bets, so it asks for no players even though the data holds some.
    EXPECT_FALSE(gifts::tabContent(0, data, extreme, Value::null()).needsPlayers);
}

TEST_F(TournamentGiftsTest, AClaimMarksItsSectionOnly) {
    auto& context = gifts::GiftsContext::current();
    context.store(json(R"({"battle": {"8": 0}, "fans": {"2": 0}})"));
    // The key is given as a number here and as text in the next call. Both must find the text key
    // of the section.
    context.markClaimed("battle", Value(8));
    context.markClaimed("fans", Value("2"));
    context.markClaimed("audition", Value(1));   // no such section: nothing made
    EXPECT_EQ(context.data()["battle"]["8"].toString(), "1");
    EXPECT_EQ(context.data()["fans"]["2"].toString(), "1");
    EXPECT_FALSE(context.data().has("audition"));
    // Storing undefined leaves null behind, so readers have one empty state to test for.
    context.store(Value::undefined());
    EXPECT_TRUE(context.data().isNull());
    // With nothing stored, marking a claim must simply return. The step has no expectation and
    // fails only if the call throws or crashes.
    context.markClaimed("battle", Value(8));
}

TEST_F(TournamentGiftsTest, TheWinGiftTableShowsTheWinnersEntryOnly) {
    // The entry mixes plain names with the key "12", because a key's index is read from its text
    // and "12" does not give 0.
    const Value table = json(R"({"1_gifts": {"gold": 100, "avatar_soul": {"A_1001_3": 5}, "12": 1},
                                 "2_gifts": {"coin": 9}, "16_gifts": {"coin": 1}})");
    const Value rows = PanelPVPWinGift::winnerRows(table);
    EXPECT_EQ(keys(rows, "name"), "gold avatar_soul 12") << "keys without \"_\" keep their order at index 0 but 12";
    EXPECT_EQ(keys(rows, "index"), "0 0 1");
    // Without a "1_gifts" entry the result is null. The runner-up's entry is not used in its
    // place.
    EXPECT_TRUE(PanelPVPWinGift::winnerGift(json(R"({"2_gifts": {"coin": 9}})")).isNull());
    EXPECT_TRUE(PanelPVPWinGift::winnerGift(Value::null()).isNull());
    // With "_" the number before it counts, so "16_x" gives 16 and "x_1" gives 0. Without "_" the
    // expected values fit dropping the last character: "12" leaves 1, while "7" leaves nothing and
    // gives 0.
    const struct {
        const char* key;
        int index;
    } indexes[] = {{"gold", 0}, {"16_x", 16}, {"12", 1}, {"x_1", 0}, {"", 0}, {"7", 0}};
    for (const auto& c : indexes) EXPECT_EQ(PanelPVPWinGift::rowIndex(c.key), c.index) << c.key;
    using com::pelvan::game::ui::element::ItemPVPWinGift;
    // Souls and equipment are drawn by the same kind, "equip". A kind without a rule of its own,
    // such as gold, keeps its name and gets -1 as the second value.
    EXPECT_EQ(ItemPVPWinGift::drawnAs("avatar_soul"), (std::pair<std::string, double>{"equip", 0.8}));
    EXPECT_EQ(ItemPVPWinGift::drawnAs("equip"), (std::pair<std::string, double>{"equip", 0.8}));
    EXPECT_EQ(ItemPVPWinGift::drawnAs("avatar"), (std::pair<std::string, double>{"avatar", 0.8}));
    EXPECT_EQ(ItemPVPWinGift::drawnAs("gold"), (std::pair<std::string, double>{"gold", -1}));
}

TEST_F(TournamentGiftsTest, FansInTheServersOrderWithTheLaterOwnPlace) {
    // The rows are the first element of the reply. "Me" stands at places 2 and 4, so the test can
    // tell which of the two becomes the own place.
    const Value data = json(R"([[["a", 1, "Cy", 3], ["b", 1, "Me", 4], ["c", 1, "Al", 5], ["d", 1, "Me", 6]], 7])");
    const PanelPVPFans::FanRows got = PanelPVPFans::fanRows(data, "Me");
    // Numbers count from 1 in the order received. The last values rise from 3 to 6, so sorting
    // them highest first would turn up in the names checked below.
    EXPECT_EQ(keys(got.rows, "indexID_s"), "1 2 3 4");
    EXPECT_EQ(got.rows[2]["data"][std::size_t{2}].toString(), "Al");
    EXPECT_EQ(got.place, 4);
    // A player who is not among the fans has place -1, which cannot be mistaken for a place
    // because places begin at 1.
    EXPECT_EQ(PanelPVPFans::fanRows(data, "Zed").place, -1);
    EXPECT_EQ(PanelPVPFans::fanRows(Value::null(), "Me").rows.length(), 0u);
    // Keys are text: "10" after "2".
    EXPECT_EQ(keys(PanelPVPFans::prizeRows(json(R"({"10": [], "2": [], "1": []})")), "indexID_s"), "1 2 10");
}

}  // namespace
