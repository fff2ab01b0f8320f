// The holders list's rules: which ids are robots, the piece each holder is fought for, the records
// made from the reply, the energy line's colours, and the hunt's context: the set kept from the
// row that started the hunt, so that the list reopened with a chosen holder as the facade still
// offers the pieces the player lacks, and the fight's target written whole.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/ui/panel/PanelPVPFragment.h"
#include "com/pelvan/game/ui/shape/FragmentHunt.h"
#include "platform/Json.h"
#include "platform/utils/Random.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::ui::panel::PanelPVPFragment;
namespace shape = com::pelvan::game::ui::shape;
using platform::Value;

// Entries are plain values and may be of any type, so the same helper builds piece counts, broken
// counts and a team of heroes.
Value counts(std::vector<Value> entries) {
    Value list = Value::newArray();
    for (auto& e : entries) list.push(e);
    return list;
}

// Draws with the random source walking through [0, 1) in `steps` even steps.
std::set<int> draws(const Value& arr, int steps = 20) {
    // Collects the different pieces drawn. With 20 steps the source gives 0.025, 0.075 and so on
    // up to 0.975, the middle of each step, so it never touches 0 or 1 and reaches every piece
    // when the few candidates have even shares.
    std::set<int> seen;
    for (int k = 0; k < steps; ++k) {
        const double r = (k + 0.5) / steps;
        platform::utils::setRandomSourceForTests([r] { return r; });
        seen.insert(PanelPVPFragment::getRandomNull(arr));
    }
    // The test source is static, so it is taken out again before the function returns.
    platform::utils::setRandomSourceForTests(nullptr);
    return seen;
}

// The match is on a small b directly followed by an underscore, at any place in the id. "9b_3" is
// therefore a robot, while "B_12" and "b12" are not.
TEST(PanelPVPFragmentRules, RobotIdsHoldBUnderscoreAnywhere) {
    struct Case {
        const char* id;
        bool robot;
    } cases[] = {{"b_12", true}, {"9b_3", true}, {"b_1_2", true}, {"12", false}, {"B_12", false}, {"b12", false}, {"", false}};
    for (const auto& c : cases) EXPECT_EQ(PanelPVPFragment::checkIsRobot(c.id), c.robot) << c.id;
}

// A count of 0 or less marks a missing piece, and the draw is among the places of such counts: 1,
// "0", -1 offers places 1 and 2. If no place qualifies, the result is 0, which then means the
// fallback and not that piece 0 is missing, as with the counts 2, 3, 1.
TEST(PanelPVPFragmentRules, TheDrawnPieceIsOneThePlayerLacks) {
    struct Case {
        const char* what;
        Value arr;
        std::set<int> offered;
    } cases[] = {
        {"pieces 0 and 2 missing", counts({0, 3, 0, 1}), {0, 2}},
        {"none missing: piece 0", counts({2, 3, 1}), {0}},
        {"only the last missing", counts({1, 1, 0}), {2}},
        {"a numeric text and a negative count compare", counts({1, "0", -1}), {1, 2}},
        {"entries that do not compare with 0 are not drawn", counts({Value::newArray(), Value::null(), "x", 0}), {3}},
        {"a team of heroes (no count at all): piece 0",
         counts({Value::newArray({"A_1001_3", 12, 2}), Value::newArray({"A_2001_3", 10, 1})}), {0}},
        {"no list", Value::newObject(), {0}},
    };
    // Whole sets are compared, so a piece that should be offered and never comes up fails just
    // like one that should not be offered.
    for (const auto& c : cases) EXPECT_EQ(draws(c.arr), c.offered) << c.what;
}

// The reply mixes a player, an entry that is no list, a player with a numeric id and a robot, so
// one call covers reading, skipping and converting.
TEST(PanelPVPFragmentRules, EachHolderGetsItsRecordAndItsOwnDraw) {
    const Value reply = platform::Json::parse(R"([
        ["20061", "Corwen", 14, 2, [["A_2001_3", 14, 2, 820, 180, 46, 57, 1, 0, 0, [], 0]]],
        "not a holder",
        [30002, "Numbered", 9, 0, []],
        ["b_1_2", "Grave Warden", 12, 0, [["A_1001_3", 12, 2]]]
    ])");
    int calls = 0;
    // The source alternates between 0.1 and 0.9, which lie in different halves and so pick
    // different ones of the two missing pieces. One draw shared by all holders would give a single
    // piece and fail the check on the set below.
    platform::utils::setRandomSourceForTests([&calls] { return (calls++ % 2) ? 0.9 : 0.1; });
    const Value records = PanelPVPFragment::holderRecords(reply, "E_1103_4", counts({0, 3, 0, 1}));
    // The source refers to the local counter, so it is removed before the ASSERT that could leave
    // the test early.
    platform::utils::setRandomSourceForTests(nullptr);
    ASSERT_EQ(records.length(), 3u) << "an entry that is no list is left out";
    const Value& first = records[0];
    std::vector<std::string> keys;
    for (const auto& [k, v] : first.object()->members()) keys.push_back(k.str());
    // The keys are compared in order as well as by name, so a field added, dropped or moved in the
    // record shows up here.
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "eid", "name", "lvMax", "vip_lv", "data_base", "isRobot", "indexID_s", "uid"}));
    EXPECT_EQ(first["id"].toString(), "20061");
    // At this stage id and uid are both the holder's. Choosing the holder later overwrites id with
    // the set's id, and uid is what still names the opponent.
    EXPECT_EQ(first["uid"].toString(), "20061");
    EXPECT_EQ(first["eid"].toString(), "E_1103_4");
    EXPECT_EQ(first["name"].toString(), "Corwen");
    EXPECT_EQ(first["lvMax"].toNumber(), 14);
    EXPECT_EQ(first["vip_lv"].toNumber(), 2);
    EXPECT_EQ(first["data_base"].length(), 1u);
    EXPECT_FALSE(first["isRobot"].toBoolean());
    EXPECT_EQ(records[1]["id"].toString(), "30002") << "a numeric id is read as text";
    EXPECT_TRUE(records[2]["isRobot"].toBoolean());
    std::set<int> pieces;
    for (std::size_t i = 0; i < records.length(); ++i) {
        const int piece = static_cast<int>(records[i]["indexID_s"].toNumber());
        EXPECT_TRUE(piece == 0 || piece == 2) << piece;
        pieces.insert(piece);
    }
    EXPECT_EQ(pieces.size(), 2u) << "each holder draws anew";
    // An empty reply gives an empty list of records, not a null value.
    EXPECT_EQ(PanelPVPFragment::holderRecords(Value::newArray(), "E_1103_4", counts({0})).length(), 0u);
}

// Two lines are made from the same texts, with energy 0 and 3 of 10, so the colour can differ
// through the energy alone.
TEST(PanelPVPFragmentRules, TheEnergyInBracketsIsDarkRedOnlyAtZero) {
    GlobalLanguageStr::setText("90515", "Beat a holder. ");
    GlobalLanguageStr::setText("90516", "Energy [@0]/@1");
    const std::string empty = PanelPVPFragment::energyLine(0, 10);
    const std::string some = PanelPVPFragment::energyLine(3, 10);
    // The texts are static; both lines are already built, so they can be dropped before the
    // checks.
    GlobalLanguageStr::resetForTests();
    // The colour of the innermost tag around the word, in lower case.
    auto colourOf = [](std::string html, const std::string& word) {
        // The line is put in lower case, so tags and colours match in either spelling. The words
        // searched for must be in lower case too, as in "beat a holder".
        for (char& ch : html) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        const auto at = html.find(word);
        if (at == std::string::npos) return std::string("missing");
        // Searches backwards from the word for the nearest colour attribute. Its opening, up to
        // and including the quote, is 7 characters long, and a colour such as #990000 is 7 as
        // well, hence the two numbers below.
        const auto colour = html.rfind("color=\"", at);
        return colour == std::string::npos ? std::string("none") : html.substr(colour + 7, 7);
    };
    // The angle brackets tie the match to a 0 standing alone between tags, so the 0 in the maximum
    // of 10 is not taken for it.
    EXPECT_EQ(colourOf(empty, ">0<"), "#990000") << empty;
    EXPECT_EQ(colourOf(some, ">3<"), "#ffcc66") << some;
    EXPECT_EQ(colourOf(some, "beat a holder"), "#ffffff") << some;
    EXPECT_NE(some.find("Beat a holder."), std::string::npos) << some;
    EXPECT_NE(some.find("/10"), std::string::npos) << some;
}

// The facade record and the kept set are both static, so they are cleared before and after each
// test; a set left behind would supply counts where none are expected.
struct HuntContext : testing::Test {
    HuntContext() { GlobalData::resetForTests(); shape::resetHunt(); }
    ~HuntContext() override { GlobalData::resetForTests(); shape::resetHunt(); }
};

TEST_F(HuntContext, TheListReopenedWithAChosenHolderStillOffersTheMissingPieces) {
    Value set = Value::newObject({{"id", "E_1103_4"}, {"data_base", counts({0, 3, 0, 1})}});
    // Starting the hunt makes the set readable at once and also keeps its counts for later, when
    // the facade no longer has them.
    shape::startHunt(set);
    EXPECT_EQ(shape::huntedSet().id, "E_1103_4");
    EXPECT_EQ(platform::Json::stringify(shape::huntedSet().counts), "[0,3,0,1]");

    Value holder = Value::newObject({{"id", "20061"}, {"eid", "E_1103_4"}, {"name", "Corwen"},
                                     {"data_base", Value::newArray({Value::newArray({"A_2001_3", 14, 2})})},
                                     {"isRobot", false}, {"indexID_s", 2}, {"uid", "20061"}});
    // Puts the holder's record into the facade and replaces its id with the set's. That id is what
    // later links the facade to the kept counts.
    shape::chooseTarget(holder);
    const Value& target = GlobalData::s_fragment_data;
    EXPECT_EQ(target["id"].toString(), "E_1103_4") << "the set's id";
    EXPECT_EQ(target["uid"].toString(), "20061") << "the holder stays the opponent";
    EXPECT_EQ(target["eid"].toString(), "E_1103_4");
    EXPECT_EQ(target["indexID_s"].toNumber(), 2);
    EXPECT_TRUE(holder.identical(target)) << "the list's record itself";

    // The formation screen reopens the list: the facade is the holder, its data_base a team.
    const auto reopened = shape::huntedSet();
    EXPECT_EQ(reopened.id, "E_1103_4");
    EXPECT_EQ(platform::Json::stringify(reopened.counts), "[0,3,0,1]");
    // Drawing from the team itself would give the fallback 0 alone; 0 and 2 together show that the
    // kept counts are in use.
    EXPECT_EQ(draws(reopened.counts), (std::set<int>{0, 2}));

    // A holder of another set than the kept one: no counts are known.
    GlobalData::s_fragment_data = Value::newObject({{"id", "E_1101_3"}, {"uid", "20061"}});
    // The kept counts belong to E_1103_4 and the facade now names E_1101_3. They are not lent to
    // another set, and the result is an empty list.
    EXPECT_EQ(shape::huntedSet().counts.length(), 0u);
    shape::resetHunt();
    GlobalData::s_fragment_data = target;
    EXPECT_EQ(shape::huntedSet().counts.length(), 0u) << "a new login forgets the kept set";
}

// A facade record with plain counts of its own takes precedence over the kept set, even when both
// have the same id.
TEST_F(HuntContext, ASetRecordPutInTheFacadeIsReadAsItStands) {
    shape::startHunt(Value::newObject({{"id", "E_1103_4"}, {"data_base", counts({0, 3, 0, 1})}}));
    GlobalData::s_fragment_data = Value::newObject({{"id", "E_1103_4"}, {"data_base", counts({1, 3, 0, 1})}});
    // The kept set still says 0 at the first place and the facade says 1, so the answer shows
    // which of the two was read.
    EXPECT_EQ(platform::Json::stringify(shape::huntedSet().counts), "[1,3,0,1]") << "the facade's own counts";
    GlobalData::s_fragment_data = Value::newObject({{"id", "E_1101_3"}, {"data_base", "3"}});
    EXPECT_EQ(shape::huntedSet().id, "E_1101_3");
    // The text "3" is not taken as a count, and the id beside it is still read, so bad counts do
    // not discard the whole record.
    EXPECT_EQ(shape::huntedSet().counts.length(), 0u) << "counts that are no list: none known";
}

}  // namespace
