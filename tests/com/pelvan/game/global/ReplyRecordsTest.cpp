// The guard for what replies put where the player record keeps heroes, teams and fixed records:
// each writer of such values (the change set and the screens' record tables, the sign-in, the
// naming, a hero put into the table, an exploration's army) meets the values the mutated replies
// carried (a null hero, a hero's level as text, a team as an object, the expedition's counter as
// a list, the box-key record without a count) and writes none of them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/PlayerRecordPatch.h"
#include "com/pelvan/game/global/ReplyRecords.h"
#include "com/pelvan/game/global/SessionRecords.h"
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

// The record's figures are held to the bound of the coins and gold (a whole count from 0 to
// 2^31 - 1) wherever a reply writes them, and a sign-in record whose team or heroes are of another
// shape is refused whole: each case is told as unreadable (the step not written, the record not
// taken), and the record keeps what it had, never a wrapped figure or an emptied team.
TEST_F(Guarded, EveryFigureIsBoundedAndARecordOfAnotherShapeIsRefusedWhole) {
    using com::pelvan::game::global::SessionRecords::login;
    using M = PlayerRecordPatch::Mode;
    using E = PlayerRecordPatch::Expect;
    const Value nan = Value(std::nan(""));
    // A reply's value at data.<key> (or at data.attrs.<key> with `inAttrs`).
    const auto with = [](const char* json, const char* key, const Value& value, bool inAttrs) {
        Value data = Json::parse(json);
        (inAttrs ? Value(data["attrs"]) : data).set(key, value);
        return data;
    };
    Value nested = Value::newArray();
    for (int i = 0; i < 200; ++i) nested = Value::newArray({nested});
    Value manyIds = Value::newArray();
    for (int i = 0; i < 100000; ++i) manyIds.push(Value("A_1|1"));

    // The steps of the claims (the energy's extra as a reward gives it), of the task claim (the
    // attributes whole) and of an exchange (the attributes entry by entry).
    const PlayerRecordPatch::Step extra{"attr_energy_extra", {"attrs", "energy_extra"}, M::Replace,
                                        PlayerRecordPatch::Figure::None, E::Number};
    const PlayerRecordPatch::Step attrsWhole{"attrs", {"attrs"}};
    const PlayerRecordPatch::Step attrsEntries{"attrs", {"attrs"}, M::MergeEntries, PlayerRecordPatch::Figure::None,
                                               E::Object};
    struct StepCase {
        const char* what;
        PlayerRecordPatch::Step step;
        Value data;
        const char* path;
    };
    const StepCase steps[] = {
        {"a claim's energy extra of 1e15", extra, with("{}", "attr_energy_extra", Value(1e15), false), "attrs.energy_extra"},
        {"a claim's energy extra of -400", extra, with("{}", "attr_energy_extra", Value(-400), false), "attrs.energy_extra"},
        {"a claim's energy extra that is no number", extra, with("{}", "attr_energy_extra", nan, false),
         "attrs.energy_extra"},
        {"a claim's energy extra of 2.5", extra, with("{}", "attr_energy_extra", Value(2.5), false), "attrs.energy_extra"},
        {"the attributes whole with a friend list of -5", attrsWhole,
         with(R"({"attrs": {"expedition": {"times": 3}}})", "friend_len", Value(-5), true), "attrs"},
        {"the attributes whole with a fragment extra of 1e15", attrsWhole,
         with(R"({"attrs": {"expedition": {"times": 3}}})", "fragment_energy_extra", Value(1e15), true), "attrs"},
        {"an exchange's friend list of -5", attrsEntries, with(R"({"attrs": {}})", "friend_len", Value(-5), true),
         "attrs.friend_len"},
        {"an exchange's hero bag of 1e15", attrsEntries, with(R"({"attrs": {}})", "avatar_len", Value(1e15), true),
         "attrs.avatar_len"},
        {"a gift's marks of -1", PlayerRecordPatch::updateUserData().steps()[7], with("{}", "mark", Value(-1), false),
         "mark"},
    };
    for (const StepCase& c : steps) {
        SCOPED_TRACE(c.what);
        SetUp();
        const std::string before = at(c.path);
        ReplyFields::Scope reading;
        PlayerRecordPatch({c.step}).apply(c.data);
        EXPECT_TRUE(ReplyFields::unreadableSoFar()) << "told as unreadable";
        EXPECT_EQ(at(c.path), before) << "kept from before";
    }
    // In bounds, the same steps write.
    {
        SetUp();
        ReplyFields::Scope reading;
        PlayerRecordPatch({extra}).apply(with("{}", "attr_energy_extra", Value(30), false));
        PlayerRecordPatch({attrsEntries}).apply(with(R"({"attrs": {}})", "friend_len", Value(25), true));
        EXPECT_FALSE(ReplyFields::unreadableSoFar());
        EXPECT_EQ(at("attrs.energy_extra"), "30");
        EXPECT_EQ(at("attrs.friend_len"), "25");
    }

    // The sign-in's record.
    const char* const signIn = R"({"uid": "10001", "coin": 100, "gold": 5000, "lv": 3,
        "team": [["A_1|1", "A_2|2", null]], "avatars": {"A_1|1": {"id": "A_1|1", "lv": 12}},
        "attrs": {"energy_extra": 0, "friend_len": 20}})";
    struct RecordCase {
        const char* what;
        Value data;
    };
    const RecordCase records[] = {
        {"an energy extra of 1e15", with(signIn, "energy_extra", Value(1e15), true)},
        {"an energy extra of -400", with(signIn, "energy_extra", Value(-400), true)},
        {"an energy extra that is no number", with(signIn, "energy_extra", nan, true)},
        {"a friend list of -5", with(signIn, "friend_len", Value(-5), true)},
        {"a hero bag of 1e15", with(signIn, "avatar_len", Value(1e15), true)},
        {"a team that is a text", with(signIn, "team", Value("A_1|1,A_2|2"), false)},
        {"a team with an object in a place", with(signIn, "team", Json::parse(R"([["A_1|1", {"id": "A_2|2"}]])"), false)},
        {"a team of 100,000 ids", with(signIn, "team", Value::newArray({manyIds}), false)},
        {"a team nested 200 lists deep", with(signIn, "team", nested, false)},
        {"more teams than the configuration opens", with(signIn, "team", Json::parse(R"([[], [], [], []])"), false)},
        {"heroes that are a list", with(signIn, "avatars", Json::parse(R"([{"id": "A_1|1"}])"), false)},
    };
    GlobalData::s_mConfig_simple = Json::parse(R"({"unlock_team": [1, 20, 40]})");
    for (const RecordCase& c : records) {
        SCOPED_TRACE(c.what);
        SetUp();
        const std::string before = Json::stringify(user());
        EXPECT_FALSE(login(c.data)) << "not taken: the title tells it";
        EXPECT_EQ(Json::stringify(user()), before) << "the record from before, not emptied";
    }
    SetUp();
    EXPECT_TRUE(login(Json::parse(signIn))) << "a record in bounds is taken";
    EXPECT_EQ(at("team"), R"([["A_1|1","A_2|2",null]])");
    EXPECT_EQ(at("attrs.friend_len"), "20");
}
