// The star-up and phase-up pop-up: which candidate fills a material slot (the template id exactly,
// or kind and number for a short requirement, never a hero whose number only begins with it), the
// five slots of any requirement list, the refusals and their dialogs, and the replies against the
// local gateway: the star-up moves the first team, the DN slots and the focused hero to the new id
// and keeps the hero count equal to the record's heroes; the phase-up keeps the id; a server error
// changes nothing.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/PromptRecorder.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/panel/PanelStarUpStart.h"
#include "com/pelvan/net/GatewayFixture.h"
#include "com/pelvan/utils/Tools.h"
#include "platform/Boxed.h"
#include "platform/Json.h"
#include "support/PumpUntil.h"

namespace {

using com::pelvan::game::command::avatar::AvatarManager;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::module::avatar::Avatar;
using com::pelvan::game::ui::panel::PanelStarUpStart;
using platform::Value;

// Only two entries vary between the heroes of these tests: the level cap, fifth in "tl", and the
// list of star-up requirements, ninth in it. The default cap of 40 is the one the level tests
// measure against.
Value definition(const Value& starUp, int lvMax = 40) {
    return Value::newObject(
        {{"tl", Value::newArray({1, 1, 1, 3, lvMax, 1, 300, 500, starUp, 1, 1})},
         {"pl", Value::newArray({420, 42, 60, 6, 30, 3, 20, 2, 120, 300, "", "", ""})}});
}

// The points all go into "hp" and the other three potentials stay 0. That is enough to order the
// candidates, who are ranked by fewest points first and then by lowest level.
Value hero(int lv, int pith = 0) {
    return Value::newObject({{"lv", lv}, {"exp", 0}, {"hp", pith}, {"ap", 0}, {"de_ph", 0}, {"de_ma", 0}});
}

// Only A_1001_3 carries the requirement under test. A_1001_4 must exist as the result of its
// star-up, and the other two serve as candidates. The manager is cleared after the tables are
// replaced, so that nothing built from earlier ones is used.
void useTables(const Value& starUp) {
    GlobalData::s_mConfig_simple = Value::newObject(
        {{"leadership", Value::newArray({1000, 10})}, {"phase_config", Value::newArray({Value::newObject(), Value::newObject()})}});
    GlobalData::s_mConfig_avatar = Value::newObject({{"A_1001_3", definition(starUp)},
                                                     {"A_1001_4", definition(Value::newArray())},
                                                     {"A_1001_2", definition(Value::newArray())},
                                                     {"A_10012_3", definition(Value::newArray())}});
    AvatarManager::clear();
}

// The player and the tables of every case: hero 1 of the first team at its level cap, and three
// other heroes, one of them of a longer number that only begins like the requirement.
struct StarUpState {
    void setUp() {
        // The list holds one requirement of each sort: a full template that must match exactly and
        // a short one that accepts any star.
        useTables(Value::newArray({"A_1001_3", "A_1001"}));
        GlobalData::s_userData(Value::newObject(
            {{"lv", 30},
             {"team", Value::newArray({Value::newArray({"A_1001_3|1"})})},
             {"avatars", Value::newObject({{"A_1001_3|1", hero(40)},
                                           {"A_10012_3|5", hero(1)},
                                           {"A_1001_2|6", hero(3, 2)},
                                           {"A_1001_3|7", hero(2)}})},
             {"attrs", Value::newObject({{"dn", Value::newObject({{"1", Value::newArray({1, "A_1001_3|1"})}})}})}}));
        // The hero count is kept apart from the record itself. As the record was replaced
        // directly, it has to be counted anew, or the gateway tests would compare against an old
        // number.
        GlobalData::s_recountAvatars();
        // The focused record is an object of its own with the same id as the hero in "avatars", so
        // a change to one does not show in the other.
        GlobalData::s_tempAvatarStarUp = Value::newObject({{"id", "A_1001_3|1"}, {"lv", 40}});
    }
    void tearDown() {
        GlobalData::s_tempAvatarStarUp = Value::null();
        GlobalData::s_tempTeamSelect = Value::null();
        GlobalFunction::resetForTests();
        GlobalLanguageStr::resetForTests();
        AvatarManager::clear();
        Avatar::resetForTests();
    }
};

// The state lives in a plain struct because the gateway tests need the same player but already
// have another base class. Each fixture passes its set-up and clean-up on to it.
struct StarUpTest : testing::Test {
    StarUpState state;
    void SetUp() override { state.setUp(); }
    void TearDown() override { state.tearDown(); }
    // An empty slot becomes "-", and a plus sign marks a slot whose hero the player owns, so five
    // slots can be compared in one line.
    static std::vector<std::string> ids(const Value& slots) {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < slots.length(); ++i)
            out.push_back(slots[i]["id"].isNullish() ? "-" : slots[i]["id"].toString() + (slots[i]["had"].toNumber() ? "+" : ""));
        return out;
    }
};

TEST(StarUpMaterials, ACandidateMeetsARequirementByItsTemplateOrItsKindAndNumber) {
    struct Case {
        const char* required;
        const char* candidate;
        bool meets;
    };
    // The part from the bar on is ignored, so "A_1001_3|9" is compared as "A_1001_3". A short
    // requirement has to end where the candidate's number ends: "A_1001" fits "A_1001_5" but not
    // "A_10012_5", although both begin with it. An empty requirement is met by nobody.
    const std::vector<Case> cases = {
        {"A_1001", "A_1001_5|3", true},     // kind and number: any star
        {"A_1001", "A_10012_5|3", false},   // a number that only begins with the requirement
        {"A_1001", "B_A_1001_5|3", false},  // the requirement inside another id
        {"A_1001_3", "A_1001_3|9", true},   // a full template: exactly
        {"A_1001_3", "A_1001_4|9", false},
        {"A_1001_3", "A_1001_33|9", false},
        {"A_1001_3", "A_1001_3", true},     // a template without instance number
        {"", "A_1001_3|9", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PanelStarUpStart::meetsRequirement(c.required, c.candidate), c.meets) << c.required << " / " << c.candidate;
}

TEST_F(StarUpTest, TheSlotsAreFiveEntriesAndAShortRequirementNeverTakesALongerNumber) {
    const auto slots = PanelStarUpStart::materialSlots(GlobalData::s_tempAvatarStarUp, false);
    // By points and level the order is A_10012_3|5, A_1001_3|7, A_1001_3|1, A_1001_2|6. The first
    // requirement takes number 7. The second skips number 5 for its longer number, number 7
    // because it is used, and number 1 because it is the hero being raised, and so ends at number
    // 6.
    EXPECT_EQ(ids(slots.entries), (std::vector<std::string>{"A_1001_3|7+", "A_1001_2|6+", "-", "-", "-"}))
        << "the first candidate of the order (fewest points, then lowest level) that meets each requirement; "
           "\"A_1001\" passes over \"A_10012_3|5\", the first of the order";
    // The remaining count is the number of requirements without a hero. The three empty slots only
    // fill the row up to five and do not count.
    EXPECT_EQ(slots.remaining, 0);
    ASSERT_EQ(slots.chosen.length(), 2u);
    EXPECT_EQ(slots.chosen[std::size_t{0}]["lv"].toNumber(), 2);
    EXPECT_EQ(slots.chosen[std::size_t{1}]["id"].toString(), "A_1001_2|6");
    for (const char* id : {"A_1001_3|7", "A_1001_2|6"})
        EXPECT_EQ(GlobalData::s_userData()["avatars"][id]["had"].toNumber(), 1) << "a filled slot is the player's record: " << id;
}

TEST_F(StarUpTest, AnyRequirementListGivesFiveSlots) {
    struct Case {
        const char* what;
        Value starUp;
        int remaining;
    };
    // Besides the focused hero only two heroes can serve A_1001, so seven requirements leave five
    // open. The count covers requirements beyond the fifth as well, although just five slots are
    // returned.
    const std::vector<Case> cases = {
        {"none", Value::newArray(), 0},
        {"nothing to take", Value::newArray({"A_2001"}), 1},
        {"seven, two met", Value::newArray({"A_1001", "A_1001_3", "A_1001", "A_1001", "A_1001", "A_1001", "A_1001"}), 5},
    };
    for (const auto& c : cases) {
        useTables(c.starUp);
        // Filling the slots leaves "had" marks in the player's record. The repeated calls show
        // that these marks do not change the next result.
        for (int refresh = 0; refresh < 3; ++refresh) {
            const auto slots = PanelStarUpStart::materialSlots(GlobalData::s_tempAvatarStarUp, false);
            EXPECT_EQ(slots.entries.length(), 5u) << c.what;
            EXPECT_EQ(slots.remaining, c.remaining) << c.what;
        }
    }
}

TEST_F(StarUpTest, EachUnmetConditionHasItsDialogAndSendsNothing) {
    struct Case {
        const char* what;
        bool a, b, c, phase;
        std::string text;
    };
    // Exactly one of the three conditions is false in each row, so the dialog can have only one
    // cause: a is the materials, b the level cap and c the leadership. The phase flag changes
    // nothing but the wording for missing materials.
    const std::vector<Case> cases = {
        {"below the level cap", true, false, true, false, com::pelvan::game::global::text(90018)},
        {"star-up materials missing", false, true, true, false, com::pelvan::game::global::text(90019)},
        {"phase-up materials missing", false, true, true, true, com::pelvan::game::global::text(90128)},
        {"the first team's leadership", true, true, false, false, com::pelvan::game::global::text(90024, "A")},
    };
    for (const auto& c : cases) {
        testing_buy::PromptRecorder prompts;
        PanelStarUpStart panel;
        // The flags are set by hand after the panel is made, so the button's handler is tested
        // apart from the checks that normally fill them. The handler gets no event and has to
        // manage without one.
        panel.mOK_a = c.a;
        panel.mOK_b = c.b;
        panel.mOK_c = c.c;
        panel.isPhaseUp = c.phase;
        panel.onTRIGGERED_btns(nullptr);
        ASSERT_EQ(prompts.shown.size(), 1u) << c.what;
        EXPECT_NE(prompts.last().plain().find(c.text), std::string::npos) << c.what << ": " << prompts.last().plain();
        // These refusals offer no choice, so the player only closes them and nothing is left that
        // could send the request after all.
        EXPECT_FALSE(prompts.last().buttons()) << c.what;
        if (!c.b) {
            ASSERT_TRUE(prompts.last().group) << c.what;
            EXPECT_EQ(prompts.last().group->aid.value_or(""), "A_1001_5") << "the level dialog shows that hero";
        }
    }
}

TEST_F(StarUpTest, APhaseUpNeverFailsTheLevelCondition) {
    struct Case {
        int lv;
        bool phaseUp, holds;
    };
    // The cap is 40, so level 40 just meets it and 39 does not. For a phase-up the level is not
    // asked for, and even level 1 passes.
    for (const Case& c : {Case{40, false, true}, Case{39, false, false}, Case{1, true, true}, Case{40, true, true}}) {
        Avatar hero("A_1001_3|1", Value::newObject({{"lv", c.lv}}));
        EXPECT_EQ(PanelStarUpStart::levelConditionHolds(hero, c.phaseUp), c.holds) << c.lv << " " << c.phaseUp;
        hero.clearData();
    }
}

TEST_F(StarUpTest, AFosteringResultOfThisHeroRefusesWith10165) {
    Value stored = GlobalData::s_userData()["attrs"];
    // The value shares its object with the player's data, so this entry is written into the record
    // that the panel reads.
    stored.set("avatar_culture", Value::newObject({{"aid", "A_1001_3|1"}}));
    testing_buy::PromptRecorder prompts;
    PanelStarUpStart panel;
    // With all three conditions met, the stored fostering result is the only thing left that can
    // refuse.
    panel.mOK_a = panel.mOK_b = panel.mOK_c = true;
    panel.onTRIGGERED_btns(nullptr);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_NE(prompts.last().plain().find(com::pelvan::game::global::text(10165)), std::string::npos);
}

TEST_F(StarUpTest, ARecordHandedOverByAListRowWithItsRefreshIsReadAsData) {
    // The star-up tile hands over its record with the row's refresh ("fun") in it.
    Value rec = GlobalData::s_tempAvatarStarUp;
    // A boxed function is no plain data, so code that copies or serialises the whole record would
    // fail on it. Since rec and the focused record are the same object, the entry reaches the
    // panel.
    rec.set("fun", Value(std::make_shared<platform::Boxed<std::function<void()>>>([] {})));
    PanelStarUpStart panel;
    EXPECT_NO_THROW(panel.checkOK_c());
    EXPECT_TRUE(panel.mOK_c);
    // The panel has to work around the entry without deleting it, because the list row still needs
    // its refresh afterwards.
    EXPECT_TRUE(GlobalData::s_tempAvatarStarUp.has("fun")) << "the row keeps its refresh";
}

TEST_F(StarUpTest, TheBoxAfterAStarUpShowsLevelOneAndCapsThePotentialAt99) {
    GlobalData::s_tempAvatarStarUp = Value::newObject({{"id", "A_1001_3|1"}, {"lv", 40}, {"hp", 98}, {"ap", 5}});
    Value material = GlobalData::s_userData()["avatars"]["A_1001_3|7"];
    // The points are set only on the player's own record of the material. The list given to
    // raise() below has just the id and level, so raise() must look the points up by id.
    material.set("hp", 60);
    const Value& rec = GlobalData::s_tempAvatarStarUp;
    // Raising writes level, phase and potentials. Working on a clone keeps those changes out of
    // the focused record, which the server has not confirmed yet; the check for "phase" below
    // would notice a shared object.
    Value copy = com::pelvan::utils::Tools::clone(rec);
    copy.set("id", GlobalFunction::getStarUpId("A_1001_3|1", 1));
    Avatar after(copy["id"].toString(), copy, true);
    PanelStarUpStart::raise(after, false, Value::newArray({Value::newObject({{"id", "A_1001_3|7"}, {"lv", 2}})}));
    EXPECT_EQ(after.id, "A_1001_4|1");
    EXPECT_EQ(after.lv, 1);
    EXPECT_EQ(after.phase, 0);
    // The sum would be 158 and is cut to 99. The material has no "ap" points, so that potential
    // stays at 5.
    EXPECT_EQ(after.hpP, 99) << "98 and the material's 60, capped";
    EXPECT_EQ(after.apP, 5);
    EXPECT_FALSE(rec.has("phase")) << "the focused record is not written";
    after.clearData();
}

class StarUpGatewayTest : public testing_net::GatewayTest {
protected:
    StarUpState state;

    // The gateway is started before its replies are set and before the player's data is filled in,
    // and the clean-up runs in the opposite order.
    void SetUp() override {
        GatewayTest::SetUp();
        serveDefaultReplies({"user.star_up", "user.phase_up"});
        state.setUp();
        GlobalData::s_tempTeamSelect = Value::newObject({{"id", "A_1001_3|1"}, {"index", 0}});
    }
    void TearDown() override {
        state.tearDown();
        GatewayTest::TearDown();
    }
    void send(bool phase) {
        // The two ids are the heroes that the slot rules pick for this player, so the request
        // matches what the panel itself would send.
        const Value params =
            Value::newObject({{"aid", "A_1001_3|1"}, {"aids", Value::newArray({"A_1001_3|7", "A_1001_2|6"})}});
        auto reply = [phase](const Value& re) {
            phase ? PanelStarUpStart::applyPhaseUp(re) : PanelStarUpStart::applyStarUp(re);
        };
        if (phase)
            SendServiceRPCFun::send_user_phase_up(reply, params);
        else
            SendServiceRPCFun::send_user_star_up(reply, params);
        // Replies arrive through the event loop, so it has to be run until one is in. Both kinds
        // of error end the wait too, since the error case never brings a normal reply event.
        ASSERT_TRUE(zavtest::pumpUntil([&] {
            return countEvents(SendAndSelect::EVENT_RE) + countEvents("error_service") + countEvents("error_broadcast") >= 1;
        }));
    }
    const Value& user() { return GlobalData::s_userData(); }
};

TEST_F(StarUpGatewayTest, AStarUpMovesTheTeamTheDnSlotsAndTheFocusToTheNewId) {
    send(false);
    // The id contains the star, so a star-up changes A_1001_3|1 into A_1001_4|1. Each place that
    // stores the old id has to follow, or it would name a hero that is no longer in the record.
    EXPECT_EQ(user()["team"][std::size_t{0}][std::size_t{0}].toString(), "A_1001_4|1");
    EXPECT_EQ(user()["attrs"]["dn"]["1"][std::size_t{1}].toString(), "A_1001_4|1");
    EXPECT_EQ(GlobalData::s_tempTeamSelect["id"].toString(), "A_1001_4|1");
    EXPECT_FALSE(user()["avatars"].has("A_1001_3|1"));
    EXPECT_FALSE(user()["avatars"].has("A_1001_3|7"));
    EXPECT_FALSE(user()["avatars"].has("A_1001_2|6"));
    EXPECT_EQ(user()["avatars"]["A_1001_4|1"]["lv"].toNumber(), 1) << "the reply's record";
    // The counter is compared with the record and then with the plain number: four heroes less two
    // materials, while the raised hero replaces its old entry.
    EXPECT_EQ(GlobalData::s_userData_avatarNum(), static_cast<int>(user()["avatars"].length()));
    EXPECT_EQ(GlobalData::s_userData_avatarNum(), 2);
}

TEST_F(StarUpGatewayTest, APhaseUpKeepsTheId) {
    send(true);
    EXPECT_EQ(user()["team"][std::size_t{0}][std::size_t{0}].toString(), "A_1001_3|1");
    EXPECT_EQ(GlobalData::s_tempTeamSelect["id"].toString(), "A_1001_3|1");
    // Only the phase rises here. The materials are used up as in a star-up, which is why the count
    // also drops from four to two.
    EXPECT_EQ(user()["avatars"]["A_1001_3|1"]["phase"].toNumber(), 1);
    EXPECT_EQ(GlobalData::s_userData_avatarNum(), 2);
}

TEST_F(StarUpGatewayTest, AServerErrorOrAReplyWithoutTheRecordChangesNothing) {
    // The first reply is a server error, the second a success whose data is a text instead of an
    // object with the hero's record. Neither may take the materials, because the client does not
    // know what the hero has become.
    for (const char* reply : {R"({"return_code": 7, "data": 0})", R"({"data": "done"})"}) {
        gateway.scenario("user.star_up", reply);
        send(false);
        EXPECT_TRUE(user()["avatars"].has("A_1001_3|1")) << reply;
        EXPECT_TRUE(user()["avatars"].has("A_1001_3|7")) << reply;
        EXPECT_EQ(user()["team"][std::size_t{0}][std::size_t{0}].toString(), "A_1001_3|1") << reply;
        // All four heroes are still counted. The player is not set up again between the two
        // rounds, so the second one also relies on the first having left everything alone.
        EXPECT_EQ(GlobalData::s_userData_avatarNum(), 4) << reply;
    }
}

}  // namespace
