// The guard for what replies put where the player record keeps heroes, teams and fixed records:
// each writer of such values (the change set and the screens' record tables, the sign-in, the
// naming, a hero put into the table, an exploration's army) meets the values the mutated replies
// carried (a null hero, a hero's level as text, a team as an object, the expedition's counter as
// a list, the box-key record without a count) and writes none of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/PlayerRecordPatch.h"
#include "com/pelvan/game/global/ReplyRecords.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/panel/ExplorationRules.h"
#include "com/pelvan/game/ui/panel/PanelActivityExpedition.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "platform/Json.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::PlayerRecordPatch;
using com::pelvan::utils::ReplyFields;
namespace ReplyRecords = com::pelvan::game::global::ReplyRecords;
using platform::Json;
using platform::Value;

const char* const kRecord = R"({"uid": "10001", "team": [["A_1|1", "A_2|2", null]],
    "avatars": {"A_1|1": {"id": "A_1|1", "lv": 12, "slv": 2}, "A_2|2": {"id": "A_2|2", "lv": 3, "slv": 1}},
    "attrs": {"box_key": {"box": {"num": 2, "last_time": {"$date": 1772355600000}}, "key": {"num": 1}},
              "expedition": {"times": 0}}})";

struct Guarded : testing::Test {
    void SetUp() override {
        ReplyFields::resetForTests();
        GlobalData::s_userData(Json::parse(kRecord));
        GlobalData::s_recountAvatars();
    }
    void TearDown() override { GlobalData::resetForTests(); }
    static const Value& user() { return GlobalData::s_userData(); }
    static std::string at(const std::string& path) {
        Value v = user();
        std::size_t from = 0;
        while (from <= path.size()) {
            const std::size_t dot = path.find('.', from);
            v = v[path.substr(from, dot == std::string::npos ? std::string::npos : dot - from)];
            if (dot == std::string::npos) break;
            from = dot + 1;
        }
        return v.isUndefined() ? "(absent)" : Json::stringify(v);
    }
};

// One step a table of the game's record writers has, the reply's value, and what the record holds
// afterwards at the path (the same as before where the value may not be written).
TEST_F(Guarded, ThePatchWritesOnlyWhatFitsWhereTheRecordKeepsHeroesTeamsAndFixedRecords) {
    using M = PlayerRecordPatch::Mode;
    using F = PlayerRecordPatch::Figure;
    using E = PlayerRecordPatch::Expect;
    struct Case {
        const char* what;
        PlayerRecordPatch::Step step;
        const char* data;
        const char* path;
        const char* after;
        bool unreadable;
    };
    const PlayerRecordPatch::Step avatars{"avatars", {"avatars"}, M::Replace, F::None, E::Object};
    const PlayerRecordPatch::Step newAvatars{"new_avatars", {"avatars"}, M::MergeEntries, F::None};
    const PlayerRecordPatch::Step oneHero{"avatar", {"avatars", "A_2|2"}, M::Replace, F::None, E::Object};
    const PlayerRecordPatch::Step team{"team", {"team"}};
    const PlayerRecordPatch::Step boxKey{"box_key", {"attrs", "box_key"}};   // the mail claim's step
    const PlayerRecordPatch::Step expedition{"attr_expedition", {"attrs", "expedition"}};
    const PlayerRecordPatch::Step attrs{"attrs", {"attrs"}};                  // the task claim's step
    const PlayerRecordPatch::Step heroLevel{"lv", {"avatars", "A_2|2", "lv"}};  // the form change's step
    const Case cases[] = {
        {"a null hero in the table is left out", avatars,
         R"({"avatars": {"A_1|1": {"id": "A_1|1", "lv": 13}, "A_2|2": null}})", "avatars",
         R"({"A_1|1":{"id":"A_1|1","lv":13}})", false},
        {"a hero's level as text is left out of the hero", avatars,
         R"({"avatars": {"A_1|1": {"id": "A_1|1", "lv": 12, "slv": "2"}}})", "avatars",
         R"({"A_1|1":{"id":"A_1|1","lv":12}})", false},
        {"negative and huge levels and a number as the id", avatars,
         R"({"avatars": {"A_1|1": {"id": 7, "lv": -12, "exp": 1e15, "slv": 2, "equips": [1]}}})", "avatars",
         R"({"A_1|1":{"slv":2,"equips":[1]}})", false},
        {"a table of heroes that is a list is not written", avatars, R"({"avatars": [1, 2]})", "avatars",
         R"({"A_1|1":{"id":"A_1|1","lv":12,"slv":2},"A_2|2":{"id":"A_2|2","lv":3,"slv":1}})", true},
        {"a new hero that is no object is no hero", newAvatars, R"({"new_avatars": {"A_3|3": 7, "A_4|4": {"lv": 1}}})",
         "avatars",
         R"({"A_1|1":{"id":"A_1|1","lv":12,"slv":2},"A_2|2":{"id":"A_2|2","lv":3,"slv":1},"A_4|4":{"lv":1}})", false},
        {"a new hero's mistyped member", newAvatars, R"({"new_avatars": {"A_2|2": {"id": "A_2|2", "lv": "4"}}})",
         "avatars.A_2|2", R"({"id":"A_2|2"})", false},
        {"one hero that is no object leaves the hero as it was", oneHero, R"({"avatar": [1]})", "avatars.A_2|2",
         R"({"id":"A_2|2","lv":3,"slv":1})", true},
        {"a team that is an object", team, R"({"team": [{"0": "A_1|1", "1": "A_2|2"}]})", "team",
         R"([["A_1|1","A_2|2",null]])", true},
        {"a team of ids and empty places", team, R"({"team": [["A_2|2", null], []]})", "team", R"([["A_2|2",null],[]])",
         false},
        {"a team holding a number", team, R"({"team": [["A_2|2", 3]]})", "team", R"([["A_1|1","A_2|2",null]])", true},
        {"the keys without their count", boxKey, R"({"box_key": {"box": {"num": 2}, "key": {}}})", "attrs.box_key.key",
         R"({"num":1})", true},
        {"a box count as text", boxKey, R"({"box_key": {"box": {"num": "2"}, "key": {"num": 0}}})", "attrs.box_key.box.num",
         "2", true},
        {"a whole box-key record", boxKey, R"({"box_key": {"box": {"num": 3}, "key": {"num": 0}}})", "attrs.box_key",
         R"({"box":{"num":3},"key":{"num":0}})", false},
        {"the expedition's counter as a list", expedition, R"({"attr_expedition": [1]})", "attrs.expedition",
         R"({"times":0})", true},
        {"the attributes as a list", attrs, R"({"attrs": [1]})", "attrs.expedition", R"({"times":0})", true},
        {"a hero's level alone, as text", heroLevel, R"({"lv": "4"})", "avatars.A_2|2.lv", "3", true},
        {"a hero's level alone", heroLevel, R"({"lv": 4})", "avatars.A_2|2.lv", "4", false},
        {"the expedition's counter", expedition, R"({"attr_expedition": {"times": 1}})", "attrs.expedition",
         R"({"times":1})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ReplyFields::Scope reading;
        PlayerRecordPatch({c.step}).apply(Json::parse(c.data));
        EXPECT_EQ(at(c.path), c.after);
        EXPECT_EQ(ReplyFields::unreadableSoFar(), c.unreadable);
        EXPECT_EQ(GlobalData::s_userData_avatarNum(), static_cast<int>(user()["avatars"].length()));
    }
}

// The writers that take a reply's heroes or record as they come.
TEST_F(Guarded, TheSignInTheRosterAndTheArmyKeepNoHeroThatIsNoneAndNoMistypedTeam) {
    // The sign-in's record.
    Value signIn = Json::parse(R"({"uid": "1", "team": [{"0": "A_1|1"}],
        "avatars": {"A_1|1": {"id": "A_1|1", "lv": 12}, "A_2|2": null, "A_3|3": {"id": "A_3|3", "slv": "2"}}})");
    {
        ReplyFields::Scope reading;
        ReplyRecords::admitRecord(signIn, "user.login");
        EXPECT_TRUE(ReplyFields::unreadableSoFar()) << "the team is not written";
    }
    EXPECT_EQ(Json::stringify(signIn), R"({"uid":"1","avatars":{"A_1|1":{"id":"A_1|1","lv":12},"A_3|3":{"id":"A_3|3"}}})");
    // A null hero the record holds anyway is no record to look up (the sign-in's crash).
    Value held = Json::parse(kRecord);
    Value heroes = held["avatars"];
    heroes.set("A_2|2", Value::null());
    GlobalData::s_userData(held);
    EXPECT_TRUE(com::pelvan::game::module::avatar::Avatar::getUserAvatarObj("2").isNull());
    // A hero put into the table.
    SetUp();
    GlobalFunction::changeUserDataAvatars("A_5|5", Value(7), true);
    GlobalFunction::changeUserDataAvatars("A_6|6", Json::parse(R"({"id": "A_6|6", "lv": "1", "slv": 1})"), true);
    EXPECT_FALSE(user()["avatars"].has("A_5|5"));
    EXPECT_EQ(at("avatars.A_6|6"), R"({"id":"A_6|6","slv":1})");
    EXPECT_EQ(GlobalData::s_userData_avatarNum(), 3);
    // An exploration's army.
    const Value army = com::pelvan::game::ui::panel::ExplorationRecord::keyedCopy(
        Json::parse(R"({"A_1|1": {"lv": 12, "current_hp": 80}, "A_2|2": null, "A_3|3": {"current_hp": "80"}})"));
    EXPECT_EQ(Json::stringify(army), R"({"A_1|1":{"lv":12,"current_hp":80,"id":"A_1|1"},"A_3|3":{"id":"A_3|3"}})");
}

// The expedition's reply with its counter as a list (the mutated reply of the offering road).
TEST_F(Guarded, AnExpeditionWhoseCounterIsAListKeepsTheCounter) {
    const Value reply = Json::parse(R"({"data": {"dn_stone": 100, "attr_expedition": [1],
        "get_avatars": {"A_7|7": {"id": "A_7|7", "lv": 1, "exp": 0, "slv": 1}, "A_8|8": null}}})");
    com::pelvan::game::ui::panel::PanelActivityExpedition::applyExpedition(reply, Json::parse(R"(["A_2|2"])"));
    EXPECT_EQ(at("attrs.expedition"), R"({"times":0})");
    EXPECT_EQ(at("avatars"), R"({"A_1|1":{"id":"A_1|1","lv":12,"slv":2},"A_7|7":{"id":"A_7|7","lv":1,"exp":0,"slv":1}})");
}

}  // namespace
