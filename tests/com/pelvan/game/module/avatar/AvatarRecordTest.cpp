/*
 * Covers the ways a hero is built and written back: from a player's record, a list, a battle
 * snapshot, or a bare template id. The same keys mean different things by form: "hp" is invested
 * points in a player's record and current health in a snapshot, and a non-zero "hp_max" tells the
 * two apart. Most round trips are compared as bytes, so member order counts as well as the values.
 * The tests share the global user data and configuration, which they set before building heroes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AvatarFixture.h"
#include "com/pelvan/game/module/avatar/HeroRecord.h"
#include "com/pelvan/game/module/skill/SkillSet.h"
#include "engine/support/TraceCapture.h"

using namespace avatartest;

namespace {

using RecordTest = AvatarFixture;

// The values of "hp", "ap", "de_ph" and "de_ma" differ from one another, so a mixed-up field
// shows. The nested object is there to tell a deep copy from a shallow one.
Value playerRecord() {
    return Value::newObject({{"lv", 5}, {"exp", 3}, {"slv", 2}, {"hp", 1}, {"ap", 2}, {"de_ph", 3}, {"de_ma", 4},
                             {"love_exp", 6}, {"phase", 1}, {"morph", 0}, {"nested", Value::newObject({{"x", 1}})}});
}

TEST_F(RecordTest, PlayerHeroIdFindsACopyOfItsRecord) {
    Value stored = playerRecord();
    GlobalData::s_mUserData = Value::newObject({{"avatars", Value::newObject({{"A_1001_2|17", stored}})}});
    Avatar a("A_1001_2|17");
    EXPECT_EQ(a.id, "A_1001_2|17");
    // Stops the test here if no template was found, since the next line reads through the pointer.
    ASSERT_NE(a.avatarData(), nullptr);
    EXPECT_EQ(a.avatarData()->id, "A_1001_2");
    EXPECT_EQ(a.lv, 5);
    EXPECT_EQ(a.slv, 2);
    EXPECT_EQ(a.dePhP, 3);
    EXPECT_EQ(a.mData["aid"].toString(), "A_1001_2|17");
    // A deep copy: the stored record is untouched at every depth.
    Value nested = a.mData["nested"];
    // Writes into the hero's nested object; a shallow copy would change the stored one to 2 as
    // well.
    nested.set("x", Value(2));
    EXPECT_EQ(stored["nested"]["x"].toInt32(), 1);
    EXPECT_FALSE(stored.has("aid"));
}

TEST_F(RecordTest, GetUserAvatarObjMatchesTheNumberPartOnly) {
    GlobalData::s_mUserData =
        Value::newObject({{"avatars", Value::newObject({{"A_3001_1|8", playerRecord()}, {"A_1001_2|17", playerRecord()}})}});
    EXPECT_EQ(Avatar::getUserAvatarObj("17")["aid"].toString(), "A_1001_2|17");
    // The part before the bar is ignored: X_0 names no hero in the data, yet the number 8 finds
    // A_3001_1.
    EXPECT_EQ(Avatar::getUserAvatarObj("X_0|8")["aid"].toString(), "A_3001_1|8");
    EXPECT_TRUE(Avatar::getUserAvatarObj("A_1001_2").isNull());   // not all digits
    EXPECT_TRUE(Avatar::getUserAvatarObj("99").isNull());
    // Exploration reads its own army, whatever source is given.
    GlobalData::s_combatType = 4;
    GlobalData::s_exploration_select_avatar = Value::newObject({{"A_3002_1|5", playerRecord()}});
    EXPECT_EQ(Avatar::getUserAvatarObj("5", GlobalData::s_mUserData)["aid"].toString(), "A_3002_1|5");
    EXPECT_TRUE(Avatar::getUserAvatarObj("17").isNull());
}

TEST_F(RecordTest, BareTemplateIdsGetConsecutiveGeneratedIds) {
    Avatar a("A_1001_2");
    Avatar b("A_1001_2");
    const std::string prefix = "A_1001_2-";
    ASSERT_EQ(a.id.rfind(prefix, 0), 0u);
    // Compares the two numbers with each other rather than with fixed ones, because the counter
    // may already have moved on. The second hero must be built right after the first.
    EXPECT_EQ(std::stoi(b.id.substr(prefix.size())), std::stoi(a.id.substr(prefix.size())) + 1);
    EXPECT_TRUE(a.isBot());
    EXPECT_EQ(a.lv, 1);
    EXPECT_EQ(a.slv, 1);
    EXPECT_EQ(a.mData["lv"].toInt32(), 1);
    EXPECT_TRUE(a.mData["aid"].isNull());
    EXPECT_FALSE(Avatar("A_1001_2|3", withAid(playerRecord(), "A_1001_2|3")).isBot());
}

TEST_F(RecordTest, OnlyTheFirstDotOfTheIdIsDropped) {
    // The leading dot goes and the one in "3.5" stays, so the id keeps its number part and the
    // template is still found.
    Avatar a(".A_1001_2|3.5", Value::newArray({"A_1001_2", 2, 1}));
    EXPECT_EQ(a.id, "A_1001_2|3.5");
    EXPECT_EQ(a.avatarData()->id, "A_1001_2");
}

TEST_F(RecordTest, ListFormsMakeEnemiesOrCompleteHeroes) {
    // An enemy's list gives its level and skill level in the second and third place, and the hero
    // keeps no record in mData.
    Avatar enemy("A_1001_2", Value::newArray({"A_1001_2", 7, 3, 1, 0.5, 0, 0.2, 0, "drop", 0, 0}));
    EXPECT_TRUE(enemy.isNPC);
    EXPECT_EQ(enemy.lv, 7);
    EXPECT_EQ(enemy.slv, 3);
    EXPECT_TRUE(enemy.mData.isNull());
    Value items = Value::newArray({item(0), item(1)});
    // By position: template, level 9, skill level 2, invested points for hp, ap, de_ph and de_ma
    // (1, 2, 3, 4), phase 1, an ignored value, position 1200, equipment, morph 1.
    Value full = Value::newArray({"A_1001_2", 9, 2, 1, 2, 3, 4, 1, "ignored", 1200, items, 1});
    Avatar hero("A_1001_2", full);
    EXPECT_FALSE(hero.isNPC);
    EXPECT_EQ(hero.apP, 2);
    EXPECT_EQ(hero.deMaP, 4);
    EXPECT_EQ(hero.phase, 1);
    EXPECT_EQ(hero.pos, 1200);
    EXPECT_EQ(hero.morph, 1);
    EXPECT_EQ(hero.equips.size(), 2u);
    // Puts a large number in the ignored place. If it were read as health, the maximum would
    // differ from that of the first hero.
    full.setAt(8, Value(12345));
    EXPECT_EQ(Avatar("A_1001_2", full).getHpMax(), hero.getHpMax());
}

// A battle snapshot: "hp_max" is set, "tpl" carries speed in its fourth and range in its fifth
// place, and the three skills come with their own levels.
Value snapshot() {
    return Value::newObject({
        {"aid", "A_1001_2|4"}, {"lv", 12}, {"slv", 4}, {"morph", 0}, {"hp_max", 900}, {"hp", 850}, {"ap", 120},
        {"de_ph", 40}, {"de_ma", 50}, {"tpl", Value::newArray({1, 1, 1, 110, 320})},
        {"new_4attrs", Value::newObject({{"hit", 5}, {"flee", 6}, {"crit", 7}, {"tough", 8}})},
        {"skill", Value::newObject({{"skid", "S_1_1"}, {"slv", 4}})},
        {"leader_skill", Value::newObject({{"skid", "S_2_1"}, {"slv", 1}})},
        {"book_skill", Value::newObject({{"skid", "S_1_1"}, {"slv", 3}})},
    });
}

TEST_F(RecordTest, SnapshotFormReadsBattleValuesAndSkills) {
    Avatar a("A_1001_2", snapshot(), true);
    EXPECT_EQ(a.hpMax, 900);
    EXPECT_EQ(a.hp, 850);
    EXPECT_EQ(a.speed, 110);
    EXPECT_EQ(a.range, 320);
    EXPECT_EQ(a.tough, 8);
    ASSERT_TRUE(a.skill0 && a.skill1 && a.skill2);
    EXPECT_EQ(a.skill0->lv, 4);
    EXPECT_TRUE(a.skill1->isSuper);
    EXPECT_EQ(a.skill2->lv, 3);
    // "hp_max" 0 reads the record as a player record.
    Value player = snapshot();
    // The same "hp" of 850 now counts as invested points and lands in hpP, while hpMax stays 0
    // until battle values are worked out.
    player.set("hp_max", Value(0));
    Avatar b("A_1001_2", player, true);
    EXPECT_EQ(b.hpMax, 0);
    EXPECT_EQ(b.hpP, 850);
    EXPECT_EQ(b.apP, 120);
    EXPECT_EQ(b.id, "A_1001_2|4");   // "aid" when "id" is not truthy
}

TEST_F(RecordTest, ToDataObjKeysInTheServersOrder) {
    Avatar a("A_1001_2", snapshot(), true);
    // The order is part of the format. Note that "skill" begins with "cd" and "book_skill" with
    // "pl", so the two can't be written by one common key list.
    EXPECT_EQ(keys(a.toDataObj()),
              (std::vector<std::string>{"aid", "ap", "morph", "buffs", "de_ma", "de_ph", "hp", "hp_max", "isme", "leader",
                                        "line", "lv", "new_4attrs", "pos", "slv", "tpl", "skill", "leader_skill",
                                        "book_skill"}));
    const Value o = a.toDataObj();
    EXPECT_EQ(o["aid"].toString(), "A_1001_2");
    EXPECT_EQ(keys(o["skill"]), (std::vector<std::string>{"cd", "pl", "skid", "skills", "slv"}));
    EXPECT_EQ(keys(o["book_skill"]), (std::vector<std::string>{"pl", "cd", "skid", "skills", "slv"}));
    EXPECT_EQ(o["tpl"][3].toInt32(), 110);
    // Not the leader, not team 1.
    EXPECT_TRUE(o["leader_skill"].isNull());
    EXPECT_EQ(o["leader"].toInt32(), 0);
    EXPECT_FALSE(o["isme"].toBoolean());
    // The leader skill is written only for a leader, and "isme" is true only for team 1, so both
    // are switched on and the object is written again.
    a.isLeader = true;
    a.team = 1;
    EXPECT_EQ(a.toDataObj()["leader_skill"]["skid"].toString(), "S_2_1");
    EXPECT_TRUE(a.toDataObj()["isme"].toBoolean());
}

TEST_F(RecordTest, SnapshotRoundTripKeepsSkillLevels) {
    Avatar a("A_1001_2", snapshot(), true);
    a.isLeader = true;
    const Value first = a.toDataObj();
    // Growth [0, 0.1] at level 4 adds 0.3 to the copy; the definition keeps 1.5.
    EXPECT_DOUBLE_EQ(first["skill"]["skills"][0][1].toNumber(), 1.8);
    EXPECT_EQ(first["skill"]["slv"].toInt32(), 4);
    EXPECT_EQ(first["leader_skill"]["slv"].toInt32(), 1);
    EXPECT_EQ(first["book_skill"]["slv"].toInt32(), 3);
    // The growth must go into a copy. Were it added to the shared definition, each further
    // snapshot would raise the value for every hero with this skill.
    EXPECT_EQ(SkillSetManager::getOnlyExample()->getData("S_1_1")->skills[0][1].toNumber(), 1.5);
    Avatar b("A_1001_2", first, true);
    b.isLeader = true;
    // The second hero reads 1.8 at level 4 and must write 1.8 again. Adding the growth once more
    // would give 2.1 and change the bytes.
    EXPECT_EQ(bytes(b.toDataObj()), bytes(first));
}

// A snapshot is read the same whatever the order of its members, with members left out or added, and
// with a skill record that is no keyed record (its named part is read).
TEST_F(RecordTest, ASnapshotReadsAlikeInAnyOrderOfItsMembers) {
    Avatar a("A_1001_2", snapshot(), true);
    a.isLeader = true;
    const Value written = a.toDataObj();
    // Refers to the members held by written, which has to outlive the loop over the cases.
    const auto& inOrder = written.object()->members();
    // An array that also carries named members; only those give the skill, here S_2_1 at level 3.
    Value skillList = Value::newArray();
    skillList.set("skid", Value("S_2_1"));
    skillList.set("slv", Value(3));
    struct Case {
        const char* name;
        // For example 7 is "hp_max", 6 is "hp" and 15 is "tpl". A position left out of the list
        // leaves that member out of the record.
        std::vector<std::size_t> order;   // positions in toDataObj's order
        std::vector<std::pair<std::string, Value>> added;
        std::int32_t hp, hit, skill0Lv;
        const char* skill0Id;
    };
    const Case cases[] = {
        {"in order", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}, {}, 850, 5, 4, "S_1_1"},
        {"reversed", {18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, {}, 850, 5, 4, "S_1_1"},
        {"current health first", {7, 0, 11, 14, 16, 12, 15, 6}, {{"current_hp", Value(12)}}, 12, 5, 4, "S_1_1"},
        {"no attributes, a skill in a list", {15, 7, 14, 11}, {{"skill", skillList}, {"zz", Value(1)}}, 0, 0, 3,
         "S_2_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Value record = Value::newObject();
        // "current_hp" goes in before all other members and the remaining additions go in last. In
        // the third case "hp" 850 follows it, and the hero still ends with 12.
        for (const auto& [name, value] : c.added)
            if (name == "current_hp") record.set(name, value);
        for (std::size_t at : c.order) record.set(inOrder[at].first.view(), inOrder[at].second);
        for (const auto& [name, value] : c.added)
            if (name != "current_hp") record.set(name, value);
        Avatar b("A_1001_2", record, true);
        EXPECT_EQ(b.hpMax, 900);
        EXPECT_EQ(b.hp, c.hp);
        EXPECT_EQ(b.lv, 12);
        EXPECT_EQ(b.slv, 4);
        EXPECT_EQ(b.speed, 110);
        EXPECT_EQ(b.hit, c.hit);
        ASSERT_TRUE(b.skill0);
        EXPECT_EQ(b.skill0->lv, c.skill0Lv);
        EXPECT_EQ(b.skill0->skillSetData()->id, c.skill0Id);
        // Only a record with all 19 members can give the same bytes back; the shorter ones lack
        // values that the written form carries.
        if (c.order.size() == inOrder.size()) {
            b.isLeader = true;
            EXPECT_EQ(bytes(b.toDataObj()), bytes(written));
        }
    }
}

// A hero made from a record whose members were read already is the hero the record alone makes.
TEST_F(RecordTest, AHeroOfARecordReadAlreadyIsTheHeroOfTheRecord) {
    const Value s = snapshot();
    // Reads the members once and passes the result along with the record, which must give the same
    // hero as the constructor that does the reading itself.
    const com::pelvan::game::module::avatar::HeroRecord read(s);
    Avatar a("A_1001_2", s);
    Avatar b("A_1001_2", s, read);
    EXPECT_EQ(b.hpMax, a.hpMax);
    EXPECT_EQ(b.hp, a.hp);
    EXPECT_EQ(b.hit, a.hit);
    ASSERT_TRUE(b.skill2);
    EXPECT_EQ(b.skill2->lv, a.skill2->lv);
    a.isLeader = b.isLeader = true;
    EXPECT_EQ(bytes(b.toDataObj()), bytes(a.toDataObj()));
}

// The snapshot's ids are the definitions' own, also after the configuration's entries were changed.
TEST_F(RecordTest, TheSnapshotsIdsAreTheDefinitionsAfterTheirEntriesChange) {
    Avatar a("A_1001_2", snapshot(), true);
    const Value before = a.toDataObj();
    EXPECT_EQ(before["aid"].toString(), "A_1001_2");
    EXPECT_EQ(before["skill"]["skid"].toString(), "S_1_1");
    Value hero = GlobalData::s_mConfig_avatar["A_1001_2"];
    // Changes the configuration's entry in place, not a copy of it; the check on dataObj below
    // confirms that the definition sees the change, without which the test would prove nothing.
    hero.set("id", Value("A_7777_1"));
    Value skill = GlobalData::s_mConfig_skill["S_1_1"];
    // A number in place of text, so an id taken from the entry would differ in type as well as in
    // value.
    skill.set("id", Value(7));
    ASSERT_EQ(a.avatarData()->dataObj["id"].toString(), "A_7777_1");   // the definition keeps its entry
    const Value after = a.toDataObj();
    EXPECT_EQ(after["aid"].toString(), "A_1001_2");
    EXPECT_EQ(after["skill"]["skid"].toString(), "S_1_1");
    EXPECT_EQ(bytes(after), bytes(before));
}

TEST_F(RecordTest, ToDataNormalObjPutsThePlayerValuesBack) {
    Value rec = playerRecord();
    Avatar a("A_1001_2|9", withAid(rec, "A_1001_2|9"), true);
    // Works out the battle values first, so that hp and ap no longer hold the invested points when
    // the record is written.
    a.initFightAttr();
    const Value n = a.toDataNormalObj();
    // "hp" is the invested 1 again, not the battle health, while "hp_max" keeps the battle value.
    EXPECT_EQ(n["hp"].toInt32(), 1);
    EXPECT_EQ(n["ap"].toInt32(), 2);
    EXPECT_EQ(n["de_ph"].toInt32(), 3);
    EXPECT_EQ(n["de_ma"].toInt32(), 4);
    EXPECT_EQ(n["hp_max"].toInt32(), a.hpMax);
    EXPECT_EQ(n["id"].toString(), "A_1001_2|9");
    EXPECT_EQ(n["love_exp"].toInt32(), 6);
    EXPECT_EQ(n["phase"].toInt32(), 1);
}

TEST_F(RecordTest, MissingTemplateReadsTheEmptyOneAndIsLoggedOnce) {
    // Starts capturing before the first hero is built, since the message comes with the first
    // lookup.
    zavtest::TraceCapture trace;
    Avatar a("A_9999_1");
    Avatar b("A_9999_1");
    EXPECT_EQ(a.id.rfind("A_9999_1-", 0), 0u);
    EXPECT_EQ(a.toDataObj()["aid"].toString(), AvatarManager::NULL_AVATAR);
    EXPECT_EQ(a.skill0, nullptr);
    EXPECT_EQ(a.getLvMax(), 10);
    int logged = 0;
    // Adds one for each line that names the missing template. Two heroes of that template must
    // give one line.
    for (const auto& line : trace.lines) logged += line.find("A_9999_1") != std::string::npos;
    EXPECT_EQ(logged, 1);
}

TEST_F(RecordTest, TemplateSkillsAndTheirLevels) {
    Avatar a("A_1001_2|1", withAid(playerRecord(), "A_1001_2|1"));
    ASSERT_TRUE(a.skill0 && a.skill1);
    // The hero's own skill takes the record's "slv" of 2, while the leader skill stays at level 1.
    // The third skill is null because this record has no "book_skill".
    EXPECT_EQ(a.skill0->lv, 2);
    EXPECT_EQ(a.skill1->lv, 1);
    EXPECT_TRUE(a.skill1->isSuper);
    EXPECT_EQ(a.skill2, nullptr);
    EXPECT_EQ(Avatar("A_1001_3").skill1, nullptr);   // the template has no leader skill
}

TEST_F(RecordTest, ReInitTakesTheSnapshotAndKeepsItsPlace) {
    Avatar a("A_3001_1");
    // Line, position and action number are set to values that must survive reInit, while the id,
    // the template and the battle values come from the snapshot.
    a.line = 2;
    a.pos = 2400;
    a.actionNum = 3;
    Value s = snapshot();
    s.set("is_friend", Value(1));
    a.reInit(s);
    // The id is the bare template id, not the snapshot's "aid" with its number.
    EXPECT_EQ(a.id, "A_1001_2");
    EXPECT_EQ(a.avatarData()->id, "A_1001_2");
    EXPECT_TRUE(a.isLeader);
    EXPECT_EQ(a.line, 2);
    EXPECT_EQ(a.pos, 2400);
    EXPECT_EQ(a.actionNum, 3);
    // Back on team 1 at full health.
    EXPECT_EQ(a.team, 1);
    EXPECT_EQ(a.hpMax, 900);
    // The snapshot says 850, but reInit fills the health up to the maximum of 900.
    EXPECT_EQ(a.hp, 900);
}

TEST_F(RecordTest, SmallQueries) {
    // The first entry of "team" is itself a list of hero ids, and getIndex gives the zero-based
    // place in it. A_1001_2|3 shares its template with a member but has another number, so it gets
    // -1.
    GlobalData::s_mUserData = Value::newObject({{"team", Value::newArray({Value::newArray({"A_3001_1|1", "A_1001_2|2"})})}});
    EXPECT_EQ(Avatar("A_1001_2|2", withAid(playerRecord(), "A_1001_2|2")).getIndex(), 1);
    EXPECT_EQ(Avatar("A_1001_2|3", withAid(playerRecord(), "A_1001_2|3")).getIndex(), -1);
    Value morphed = playerRecord();
    morphed.set("morph", Value(1));
    // A morphed hero's art name is the template id with a dot at the end.
    EXPECT_EQ(Avatar("A_1001_2|2", withAid(morphed, "A_1001_2|2")).resId(), "A_1001_2.");
    EXPECT_EQ(Avatar("A_1001_2|2", withAid(playerRecord(), "A_1001_2|2")).resId(), "A_1001_2");
    Avatar a("A_1001_2", snapshot(), true);
    a.buffs = std::make_shared<Avatar::BuffTable>();
    // Releases skills and buffs but leaves plain values such as hpMax, so the hero can still be
    // asked for them.
    a.clearData();
    EXPECT_EQ(a.skill0, nullptr);
    EXPECT_EQ(a.skill2, nullptr);
    EXPECT_EQ(a.buffs, nullptr);
    EXPECT_EQ(a.hpMax, 900);
}

}  // namespace
