// Team and DN-slot placement: moves and swaps with the team and the DN slots, the refusals with
// their texts, the main-team index and what is sent (on a fake transport).
#include "com/pelvan/game/global/GlobalFunction.h"

#include "com/pelvan/game/global/FakeCalculators.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/OptimisticRecordChange.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/net/DispatcherFixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::global::OptimisticRecordChange;
using com::pelvan::game::global::RuleCalculators;
using com::pelvan::game::global::RuleHooks;
using platform::Value;

namespace {

// Ids shared by the tests of team, DN-slot and equipment changes. Each test writes a small user
// record, calls the rule under test, then reads the record back together with the refusal texts
// collected by a hook and the requests caught by the fake transport. A change shows in the record
// before the server answers, so later tests answer, refuse or let time run out to see what is kept
// and what is taken back. The main-team index in s_teamDataObj is a separate product of the record
// and has to be rebuilt after a change.
constexpr const char* X = "A_1001_3|1";   // type 1
constexpr const char* Y = "A_1002_4|2";   // type 1
constexpr const char* Z = "A_2003_2|3";   // type 2
constexpr const char* W = "A_5004_5|4";   // type 5
constexpr const char* L = "A_1005_5|5";   // a leader

// A nullptr becomes a null value, which is how an empty position is stored; the list keeps its
// length.
Value ids(std::initializer_list<const char*> list) {
    Value out = Value::newArray();
    for (const char* id : list) out.push(id ? Value(id) : Value::null());
    return out;
}

// "1": [1, a], "2": [1, b]
Value dn(const char* a, const char* b) {
    return Value::newObject({{"1", Value::newArray({1, a ? Value(a) : Value::null()})},
                             {"2", Value::newArray({1, b ? Value(b) : Value::null()})}});
}

// Writes empty positions as "-", so a whole team compares as one list of texts and a failure shows
// which place differs.
std::vector<std::string> textsOf(const Value& team) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < team.length(); ++i) out.push_back(team[i].isNull() ? "-" : team[i].toString());
    return out;
}

// Fixture for the rules that change the record. It installs fake hero calculators and its own
// refusal texts, so an expected error is known word for word.
class TeamRulesTest : public testing_net::DispatcherTest {
protected:
    void SetUp() override {
        DispatcherTest::SetUp();
        fake = testing_rules::FakeCalculators::install();
        // The hook captures this fixture, which is why TearDown resets RuleHooks.
        RuleHooks::get().popError = [this](const std::string& m, const std::string&) { errors.push_back(m); };
        GlobalLanguageStr::setText("90507", "not a type-1 hero");
        GlobalLanguageStr::setText("90440", "the leader stays");
        GlobalLanguageStr::setText("90439", "too costly");
    }
    void TearDown() override {
        RuleCalculators::resetForTests();
        RuleHooks::resetForTests();
        OptimisticRecordChange::resetForTests();
        // Null marks the index as not built. Tests rely on that start to tell whether a call
        // rebuilt it.
        GlobalFunction::s_teamDataObj = Value::null();
        GlobalLanguageStr::resetForTests();
        DispatcherTest::TearDown();
    }
    // Replaces the whole record, so handles taken from the old one no longer show what the rules
    // change. The level of 10 also enters the leadership limit.
    void record(Value team0, Value team1, Value slots) {
        GlobalData::s_mUserData = Value::newObject({{"lv", 10},
                                                    {"team", Value::newArray({team0, team1})},
                                                    {"attrs", Value::newObject({{"dn", slots}})}});
    }
    // A reference into the current record; read it again after record() instead of keeping it.
    const Value& team(int t) { return GlobalData::s_userData()["team"][static_cast<std::size_t>(t)]; }
    const Value& slot(const char* key) { return GlobalData::s_userData()["attrs"]["dn"][key]; }

    std::shared_ptr<testing_rules::FakeCalculators> fake;
    std::vector<std::string> errors;
};

struct TeamCase {
    const char* name;
    std::vector<const char*> team0, team1;
    const char* dn1;
    const char* dn2;
    // The DN exchange rules apply to team 0; team 1 may share a hero with a slot.
    int teamId, position;
    const char* hero;
    // False changes the record without sending a request.
    bool send;
    bool result;
    std::vector<std::string> wantTeam;   // the changed team afterwards
    const char* wantDn2;
    // Counts the requests sent by this one call; a refusal must leave it at 0.
    std::size_t wantSends;
    const char* wantError;
};

Value idsOf(const std::vector<const char*>& v) {
    Value out = Value::newArray();
    for (const char* id : v) out.push(id ? Value(id) : Value::null());
    return out;
}

class ChangeTeamTest : public TeamRulesTest, public ::testing::WithParamInterface<TeamCase> {};

TEST_P(ChangeTeamTest, PlacesMovesAndSwaps) {
    const TeamCase& c = GetParam();
    record(idsOf(c.team0), idsOf(c.team1), dn(c.dn1, c.dn2));
    EXPECT_EQ(GlobalFunction::changeTeam(c.teamId, c.position, c.hero, c.send), c.result);
    EXPECT_EQ(textsOf(team(c.teamId)), c.wantTeam);
    // Both sides are made std::string so that the texts are compared and not two pointers.
    EXPECT_EQ(slot("2")[1].isNull() ? std::string("-") : slot("2")[1].toString(), std::string(c.wantDn2 ? c.wantDn2 : "-"));
    EXPECT_EQ(transport->calls.size(), c.wantSends);
    if (c.wantError) {
        EXPECT_EQ(errors, std::vector<std::string>{c.wantError});
        // The index starts as null, so finding it null still means that the refused call stopped
        // before the rebuild.
        EXPECT_TRUE(GlobalFunction::s_teamDataObj.isNull()) << "a refusal does not rebuild the index";
    } else {
        EXPECT_TRUE(errors.empty());
        EXPECT_TRUE(GlobalFunction::s_teamDataObj.isObject()) << "the index is rebuilt";
    }
}

// An empty id clears a position, except position 0: there the leader stays, yet the call succeeds
// and sends. A hero from slot 2 trades places with a type 1 member, so Y moves into the slot; Z of
// type 2 may not go there and the move is refused. For team 1 the slot is left alone, so X ends up
// in both.
const TeamCase kTeamCases[] = {
    {"EmptyIdAtLeaderChangesNothingButSends", {L, X, nullptr, Z, nullptr}, {}, nullptr, nullptr, 0, 0, "", true, true,
     {L, X, "-", Z, "-"}, nullptr, 1, nullptr},
    {"EmptyIdAtThreeEmptiesWithoutSending", {L, X, nullptr, Z, nullptr}, {}, nullptr, nullptr, 0, 3, "", false, true,
     {L, X, "-", "-", "-"}, nullptr, 0, nullptr},
    {"MoveIntoEmptyPosition", {L, X, nullptr, nullptr, nullptr}, {}, nullptr, nullptr, 0, 4, X, true, true,
     {L, "-", "-", "-", X}, nullptr, 1, nullptr},
    {"SwapInsideTeam", {L, X, nullptr, nullptr, Y}, {}, nullptr, nullptr, 0, 4, X, true, true, {L, Y, "-", "-", X},
     nullptr, 1, nullptr},
    {"DnHeroSwapsWithTypeOneMember", {L, nullptr, nullptr, nullptr, Y}, {}, nullptr, X, 0, 4, X, true, true,
     {L, "-", "-", "-", X}, Y, 1, nullptr},
    {"DnHeroRefusedForOtherType", {L, nullptr, nullptr, nullptr, Z}, {}, nullptr, X, 0, 4, X, true, false,
     {L, "-", "-", "-", Z}, X, 0, "not a type-1 hero"},
    {"DnHeroIntoEmptyPositionEmptiesSlot", {L, nullptr, nullptr, nullptr, nullptr}, {}, nullptr, X, 0, 4, X, true, true,
     {L, "-", "-", "-", X}, nullptr, 1, nullptr},
    {"OtherTeamSharesHeroWithDnSlot", {L, nullptr, nullptr, nullptr, nullptr}, {W, X, nullptr, nullptr, nullptr},
     nullptr, X, 1, 4, X, true, true, {W, "-", "-", "-", X}, X, 1, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Cases, ChangeTeamTest, ::testing::ValuesIn(kTeamCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TeamRulesTest, FixTeamCarriesTheWholeState) {
    record(ids({L, X, nullptr, nullptr, nullptr}), ids({Z, nullptr, nullptr, nullptr, nullptr}), dn(nullptr, W));
    GlobalData::s_tempTeamID = 1;
    // W sits in slot 2 and goes to an empty position. No member has to move into the slot in
    // return, so W's type 5 is no obstacle, and the slot becomes empty.
    ASSERT_TRUE(GlobalFunction::changeTeam(0, 2, W));
    ASSERT_EQ(transport->calls.size(), 1u);
    const Value& envelope = transport->calls[0].envelope;
    EXPECT_EQ(envelope["method"].toString(), "user.fix_team");
    const Value& params = envelope["params"];
    // The request holds both teams and the slots, not just the position that changed, and it shows
    // the state after the change.
    EXPECT_EQ(textsOf(params["team"][0]), (std::vector<std::string>{L, X, W, "-", "-"}));
    EXPECT_EQ(textsOf(params["team"][1]), (std::vector<std::string>{Z, "-", "-", "-", "-"}));
    // team_num comes from s_tempTeamID, not from the team that was edited, which is team 0 here.
    EXPECT_EQ(params["team_num"].toNumber(), 1);
    EXPECT_TRUE(params["dn"]["2"][1].isNull());
}

TEST_F(TeamRulesTest, MemberWeightsAndQueries) {
    record(ids({L, X, nullptr, nullptr, Y}), ids({Z, nullptr, nullptr, nullptr, nullptr}), dn(nullptr, nullptr));
    EXPECT_EQ(GlobalFunction::getTeamMemberNum(L), 0) << "before the first build";
    GlobalFunction::formateTeamToObj();
    // The weight falls by 100 per position: 15500 at position 0, 15400 at 1 and 15100 at 4.
    EXPECT_EQ(GlobalFunction::getTeamMemberNum(L), 15500);
    EXPECT_EQ(GlobalFunction::getTeamMemberNum(X), 15400);
    EXPECT_EQ(GlobalFunction::getTeamMemberNum(Y), 15100);
    EXPECT_EQ(GlobalFunction::getTeamMemberNum(Z), 0) << "team 1 only";
    EXPECT_EQ(GlobalFunction::getCurrTeamLeaderID(1).toString(), Z);
    GlobalData::s_tempTeam = ids({nullptr, Y});
    EXPECT_EQ(GlobalFunction::isExisitTeam(Y), 1);
    // X is in team 0 of the record but not in s_tempTeam, so -1 shows that the search uses the
    // temporary team.
    EXPECT_EQ(GlobalFunction::isExisitTeam(X), -1);
    // A hero standing twice counts twice and keeps its first position.
    record(ids({X, nullptr, X, nullptr, nullptr}), ids({}), dn(nullptr, nullptr));
    GlobalFunction::formateTeamToObj();
    // The second standing adds 10000 to the 15500 of position 0; position 2 does not lower it.
    EXPECT_EQ(GlobalFunction::getTeamMemberNum(X), 25500);
}

TEST_F(TeamRulesTest, StarUpReplacementsInTeamZero) {
    const char* up = "A_1001_4|1";
    record(ids({X, nullptr, X, Y, nullptr}), ids({X}), dn(nullptr, nullptr));
    GlobalFunction::ChangeUserTeamOne(X, up);
    // Replaces the first X and leaves the second one in place, unlike changeTeamOneToOne below.
    EXPECT_EQ(textsOf(team(0)), (std::vector<std::string>{up, "-", X, Y, "-"}));
    // s_tempTeam becomes the same array as team 0, so a later change through one shows in the
    // other.
    EXPECT_TRUE(GlobalData::s_tempTeam.identical(team(0)));
    EXPECT_TRUE(GlobalFunction::s_teamDataObj.isNull()) << "ChangeUserTeamOne does not rebuild the index";

    // A fresh record, because the first half has already changed team 0.
    record(ids({X, nullptr, X, Y, nullptr}), ids({X}), dn(nullptr, nullptr));
    GlobalFunction::changeTeamOneToOne(X, up);
    EXPECT_EQ(textsOf(team(0)), (std::vector<std::string>{up, "-", up, Y, "-"}));
    EXPECT_EQ(textsOf(team(1)), (std::vector<std::string>{X})) << "only team 0";
    // The new id is found under its own name, so this call has rebuilt the index, with both
    // standings counted.
    EXPECT_EQ(GlobalFunction::getTeamMemberNum(up), 25500);
    EXPECT_TRUE(transport->calls.empty());
}

TEST_F(TeamRulesTest, ExplorationArmies) {
    record(ids({}), ids({}), dn(nullptr, nullptr));
    Value empty = GlobalFunction::setTeamData("7");
    EXPECT_TRUE(empty.isArray());
    EXPECT_EQ(empty.length(), 0u);
    Value user = GlobalData::s_mUserData;
    // The handle shares the record, so setting the member here is enough for GlobalFunction to see
    // it.
    user.set("exploration", Value::newObject({{"army", Value::newObject({{"7", ids({X, Y})}, {"8", Value::null()}})}}));
    EXPECT_EQ(textsOf(GlobalFunction::setTeamData("7")), (std::vector<std::string>{X, Y}));
    // A null stored for an army comes back as null, while a missing army gives an empty array;
    // callers have to tell the two apart.
    EXPECT_TRUE(GlobalFunction::setTeamData("8").isNull());
    EXPECT_EQ(GlobalFunction::setTeamData("9").length(), 0u);
}

// ---- DN slots ----

struct DnCase {
    const char* name;
    std::vector<const char*> team0;
    const char* dn1;
    const char* dn2;
    // Names the target slot; an empty hero id empties it.
    const char* key;
    const char* hero;
    // False covers both a refusal and a call with nothing to do; wantError tells them apart.
    bool result;
    std::vector<std::string> wantTeam;
    const char* wantDn1;
    const char* wantDn2;
    std::size_t wantSends;
    const char* wantError;
};

class ChangeDnTest : public TeamRulesTest, public ::testing::WithParamInterface<DnCase> {};

TEST_P(ChangeDnTest, PlacesAndSwaps) {
    const DnCase& c = GetParam();
    record(idsOf(c.team0), ids({}), dn(c.dn1, c.dn2));
    // Costs: L 10, X 8, Y 6, Z 12; leadership limit 2 x 10 + 6 = 26.
    fake->heroes[L].leadership = 10;
    fake->heroes[X].leadership = 8;
    fake->heroes[Y].leadership = 6;
    fake->heroes[Z].leadership = 12;
    GlobalData::s_mConfig_simple = Value::newObject({{"leadership", Value::newArray({2, 6})}});
    EXPECT_EQ(GlobalFunction::changeDNteam(c.key, c.hero), c.result);
    // Treats undefined like null, so a slot entry that is missing altogether also reads as "-".
    auto text = [](const Value& v) { return v.isNullish() ? std::string("-") : v.toString(); };
    EXPECT_EQ(textsOf(team(0)), c.wantTeam);
    EXPECT_EQ(text(slot("1")[1]), c.wantDn1 ? c.wantDn1 : "-");
    EXPECT_EQ(text(slot("2")[1]), c.wantDn2 ? c.wantDn2 : "-");
    EXPECT_EQ(transport->calls.size(), c.wantSends);
    if (c.wantError) {
        EXPECT_EQ(errors, std::vector<std::string>{c.wantError});
    } else {
        EXPECT_TRUE(errors.empty());
    }
}

// A hero who moves between slots trades with the occupant or leaves the old slot empty; one who
// comes from nowhere simply replaces the occupant, so Y drops out. The leader cannot go to an
// empty slot, since position 0 would have nobody, but may trade with X. Putting a hero into its
// own slot returns false without an error or a request.
const DnCase kDnCases[] = {
    {"SameHeroIntoItsOwnSlot", {L}, X, nullptr, "1", X, false, {L}, X, nullptr, 0, nullptr},
    {"EmptyingSends", {L}, X, nullptr, "1", "", true, {L}, nullptr, nullptr, 1, nullptr},
    {"IntoEmptySlotLeavesOldSlot", {L}, X, nullptr, "2", X, true, {L}, nullptr, X, 1, nullptr},
    {"SlotsExchangeHeroes", {L}, X, Y, "2", X, true, {L}, Y, X, 1, nullptr},
    {"UnplacedHeroReplacesOccupant", {L}, nullptr, Y, "2", X, true, {L}, nullptr, X, 1, nullptr},
    {"LeaderIntoEmptySlotRefused", {L, Y, nullptr, nullptr, nullptr}, nullptr, nullptr, "1", L, false,
     {L, Y, "-", "-", "-"}, nullptr, nullptr, 0, "the leader stays"},
    // Team L + Y = 16; swapping L out for X: 16 - 10 + 8 = 14 <= 26.
    {"LeaderSwappedWhenCostAllows", {L, Y, nullptr, nullptr, nullptr}, X, nullptr, "1", L, true,
     {X, Y, "-", "-", "-"}, L, nullptr, 1, nullptr},
    {"MemberIntoEmptySlotLeavesPositionEmpty", {L, nullptr, nullptr, Y, nullptr}, nullptr, nullptr, "2", Y, true,
     {L, "-", "-", "-", "-"}, nullptr, Y, 1, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Cases, ChangeDnTest, ::testing::ValuesIn(kDnCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TeamRulesTest, DnSwapAtTheLimitPassesAndOnePointAboveIsRefused) {
    GlobalData::s_mConfig_simple = Value::newObject({{"leadership", Value::newArray({2, 6})}});   // limit 26
    fake->heroes[L].leadership = 10;
    fake->heroes[Y].leadership = 6;
    fake->heroes[X].leadership = 8;
    // Team L + Y + X = 24; X leaves for Z: 24 - 8 + Z.
    for (int zCost : {10, 11}) {
        SCOPED_TRACE(zCost);
        errors.clear();
        transport->calls.clear();
        // The first round's request is never answered, so it is dropped here before the second
        // round sends or refuses anything.
        SendAndSelect::reSetServiceData();
        record(ids({L, Y, X, nullptr, nullptr}), ids({}), dn(Z, nullptr));
        fake->heroes[Z].leadership = zCost;
        const bool passes = zCost == 10;
        EXPECT_EQ(GlobalFunction::changeDNteam("1", X), passes);
        // Both figures are written before the decision, so they hold the new cost and the limit
        // even when the swap is refused.
        EXPECT_EQ(GlobalData::s_tempTeamSelectLS, 24 - 8 + zCost);
        EXPECT_EQ(GlobalData::s_tempUserLS, 26);
        EXPECT_EQ(textsOf(team(0))[2], passes ? Z : X);
        EXPECT_EQ(slot("1")[1].toString(), passes ? X : Z);
        EXPECT_EQ(transport->calls.size(), passes ? 1u : 0u);
        EXPECT_EQ(errors, passes ? std::vector<std::string>{} : std::vector<std::string>{"too costly"});
    }
    // Heroes built just to read their cost must be released on the refusing path too.
    EXPECT_EQ(fake->liveHeroes, 0);
}

TEST_F(TeamRulesTest, DnSlotReplacementsAfterStarUp) {
    // X stands in slots 1 and 3 to show that a star-up replaces one slot and that the search
    // afterwards finds the other.
    record(ids({L}), ids({}), Value::newObject({{"1", Value::newArray({1, X})},
                                                {"2", Value::newArray({1, Y})},
                                                {"3", Value::newArray({1, X})}}));
    GlobalFunction::changeStarUpDnTeam(X, "A_1001_4|1");
    EXPECT_EQ(slot("1")[1].toString(), "A_1001_4|1");
    EXPECT_EQ(slot("3")[1].toString(), X) << "only the first slot";
    GlobalFunction::changeDNteam_del(Y);
    EXPECT_TRUE(slot("2")[1].isNull());
    // The result is the slot's number, or -1 if the hero is in none.
    EXPECT_EQ(GlobalFunction::check_dn_had_avatarID(X), 3);
    EXPECT_EQ(GlobalFunction::check_dn_had_avatarID(Z), -1);
    EXPECT_TRUE(transport->calls.empty());
}

}  // namespace

namespace {

// Two sets of six places, with item a or b in the first. Built anew on each call, so a test can
// change its copy freely.
Value equipSets() {
    return Value::newArray({Value::newArray({"a", nullptr, nullptr, nullptr, nullptr, nullptr}),
                            Value::newArray({"b", nullptr, nullptr, nullptr, nullptr, nullptr})});
}

// Sends the sets as a change of the EQUIPS part, so that a refusal knows which part of the record
// to take back.
void sendEquipDress(const Value& sets) {
    OptimisticRecordChange::send(OptimisticRecordChange::EQUIPS, &com::pelvan::net::SendServiceRPCFun::send_user_equip_dress,
                                 Value::newObject({{"as_equips", sets}}));
}

TEST_F(TeamRulesTest, EquipmentRefusalReturnsToTheLastAcceptedSets) {
    record(ids({L, X, nullptr, nullptr, nullptr}), ids({}), dn(nullptr, nullptr));
    Value user = GlobalData::s_mUserData;
    user.set("as_equips", equipSets());
    // Bound to the record's member, so it shows the changes and the later return without being
    // read again.
    const Value& sets = GlobalData::s_mUserData["as_equips"];

    sendEquipDress(GlobalFunction::changeEquipGroup("b", 0, 1));   // accepted
    // Acceptance makes the changed sets the state to fall back on; without this step the refusal
    // below would return to the sets from equipSets.
    answer(0);
    EXPECT_EQ(textsOf(sets[0]), (std::vector<std::string>{"a", "b", "-", "-", "-", "-"}));

    sendEquipDress(GlobalFunction::changeEquipGroupAll(0, 1));     // refused
    EXPECT_EQ(textsOf(sets[0])[0], "-");
    // The second request is refused with code 7. Item b stays in place 1 of set 0, since that
    // change had already been accepted.
    answer(1, 7);
    EXPECT_EQ(countEvents("error_broadcast"), 1);
    EXPECT_EQ(textsOf(sets[0]), (std::vector<std::string>{"a", "b", "-", "-", "-", "-"}));
    EXPECT_EQ(textsOf(sets[1]), (std::vector<std::string>{"-", "-", "-", "-", "-", "-"}));
}

TEST_F(TeamRulesTest, RefusalRestoresOnlyThePartsItsRequestCarried) {
    record(ids({L, X, nullptr, nullptr, nullptr}), ids({}), dn(nullptr, nullptr));
    Value user = GlobalData::s_mUserData;
    user.set("as_equips", equipSets());
    ASSERT_TRUE(GlobalFunction::changeTeam(0, 2, Y));               // in flight
    sendEquipDress(GlobalFunction::changeEquipGroup("b", 0, 2));   // refused while the team fix waits
    // Call 1 is the equipment request; call 0, the team fix, is still open. Each part has its own
    // accepted state, so taking back the sets leaves Y in the team.
    answer(1, 7);
    EXPECT_EQ(textsOf(GlobalData::s_mUserData["as_equips"][0])[2], "-");
    EXPECT_EQ(textsOf(team(0)), (std::vector<std::string>{L, X, Y, "-", "-"})) << "the team change stays";
    // Accepting the older request afterwards stores the team as it was sent, independent of the
    // refusal in between.
    answer(0);
    EXPECT_EQ(textsOf(OptimisticRecordChange::acceptedState(OptimisticRecordChange::TEAM)[0]),
              (std::vector<std::string>{L, X, Y, "-", "-"}));
}

TEST_F(TeamRulesTest, TimeOutKeepsTheChange) {
    record(ids({L, X, nullptr, nullptr, nullptr}), ids({}), dn(nullptr, nullptr));
    ASSERT_TRUE(GlobalFunction::changeTeam(0, 4, X));
    // Lets the request run into its time-out. No answer is not a refusal: the server may have
    // applied the change, so the record is not taken back.
    tick(16);
    EXPECT_EQ(countEvents("net_timeout"), 1);
    EXPECT_EQ(textsOf(team(0)), (std::vector<std::string>{L, "-", "-", "-", X}));
    // A refusal that belongs to no request of ours changes nothing.
    SendServiceRPCFun::send_user_get_msg();
    // Call 1 is the message request, not the team fix. Its error must not be taken for a refusal
    // of the change that timed out.
    answer(1, 5);
    EXPECT_EQ(textsOf(team(0)), (std::vector<std::string>{L, "-", "-", "-", X}));
}

}  // namespace

namespace {

TEST_F(TeamRulesTest, PlacesThatDoNotExistChangeNothing) {
    record(ids({L, X, nullptr, nullptr, nullptr}), ids({}), dn(nullptr, nullptr));
    Value user = GlobalData::s_mUserData;
    user.set("as_equips", equipSets());
    // The record has teams 0 and 1, positions 0 to 4 and slots "1" and "2"; each call here goes
    // outside one of these.
    EXPECT_FALSE(GlobalFunction::changeTeam(5, 1, Y)) << "no team 5";
    EXPECT_FALSE(GlobalFunction::changeTeam(0, -1, Y));
    EXPECT_FALSE(GlobalFunction::changeTeam(0, 5, Y));
    EXPECT_FALSE(GlobalFunction::changeDNteam("9", Y)) << "no slot 9";
    EXPECT_EQ(textsOf(team(0)), (std::vector<std::string>{L, X, "-", "-", "-"}));
    const Value sets = GlobalFunction::changeEquipGroup("b", 4, 1);
    // Still two sets: writing to set 4 must not make the array grow to reach it.
    EXPECT_EQ(sets.length(), 2u);
    GlobalFunction::changeEquipGroup("b", 0, -1);
    GlobalFunction::changeEquipGroupAll(0, 7);
    // Item b was named in two of the calls but not placed, and a still has its place after the
    // call with set 7.
    EXPECT_EQ(textsOf(GlobalData::s_mUserData["as_equips"][0]), (std::vector<std::string>{"a", "-", "-", "-", "-", "-"}));
    EXPECT_EQ(GlobalData::s_mUserData["as_equips"].length(), 2u);
    // Such calls end quietly, with neither a request nor an error text, unlike the refusals that
    // explain themselves to the player.
    EXPECT_TRUE(transport->calls.empty());
    EXPECT_TRUE(errors.empty());
}

}  // namespace
