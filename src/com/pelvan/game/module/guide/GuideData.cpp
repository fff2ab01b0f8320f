/*
 * Makes replies on the device while the forced guide runs, along with the battle and player
 * records it needs. Configured records are formatted on first use and held in one cache, and
 * several builders write the current player's data into the cached object itself. answerOnDevice
 * decides whether a method is answered here, getReData picks the builder and returns a clone, so
 * receivers of a reply cannot alter the cache. Calling a builder directly gives no such
 * protection.
 */
#include "com/pelvan/game/module/guide/GuideData.h"

#include <map>

#include "com/pelvan/game/command/avatar/AvatarData.h"
#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/utils/Tools.h"

namespace com::pelvan::game::module::guide {

using global::GlobalData;
using platform::Value;

namespace {

std::map<std::string, Value>& caches() {
    static std::map<std::string, Value> c;
    return c;
}

// The cached formatted record of the key; formatted again while the cache is empty.
Value cached(const std::string& key) {
    // A new key starts as an empty entry. If the configuration is not there yet the entry stays
    // empty, so a later call tries again rather than keeping the miss. The reference stays valid
    // because map entries do not move.
    Value& slot = caches()[key];
    if (!slot.toBoolean()) {
        const Value& source = GlobalData::s_mConfig_guide_new;
        slot = source.isObject() && !source[key].isNullish() ? utils::Tools::formateGuideObj(source[key]) : Value();
    }
    return slot;
}

// The entry is one of the two opponent rows the tutorial puts before the first battle's enemies
// (of either opponent: the one put in for another first hero is taken out again).
bool isOpponentRow(const Value& row, double share) {
    // The test is this narrow so that a configured enemy is not mistaken for an inserted row: nine
    // entries, the exact share at index 4 and the same opponent id at both ends.
    if (!(row.isArray() && row.length() == 9 && row[std::size_t{0}].isString() &&
          row[std::size_t{4}].toNumber() == share))
        return false;
    const std::string& id = row[std::size_t{0}].asString();
    return (id == GuideData::MONSTER_PHYSICAL || id == GuideData::MONSTER_MAGIC) &&
           row[std::size_t{8}].toString() == id;
}

// The player's own hero number `n` (a copy with its key in "aid"), or null.
Value ownHero(const char* n) {
    // Without a list of heroes the result is null, which sends the callers to their configured
    // substitute hero.
    if (!GlobalData::s_mUserData["avatars"].isObject()) return Value::null();
    return avatar::Avatar::getUserAvatarObj(n, GlobalData::s_mUserData);
}

}  // namespace

Value GuideData::battle001() { return cached("battle001"); }

Value GuideData::combat001() {
    Value table = cached("combat001");
    Value battle = table["M_000_1"];
    Value team = battle["team2"];
    const std::string opponent = monsterId();
    if (team.isArray() && !opponent.empty()) {
        // Put in once: a second call finds them at the front, and puts in the opponent of the first
        // hero as he is now (the table may have been made before the hero was picked).
        auto& items = team.array()->items;
        if (items.size() >= 2 && isOpponentRow(items[0], 0.22) && isOpponentRow(items[1], 0.25))
            items.erase(items.begin(), items.begin() + 2);
        // Inserting at the front reverses the order: this 0.25 row goes in first and ends up
        // second, behind the 0.22 row. The check above expects exactly that order; swapping the
        // two inserts would make it miss them and add two more rows on the next call.
        items.insert(items.begin(), Value::newArray({opponent, 15, 1, 0, 0.25, 0, 1, 15, opponent}));
        items.insert(items.begin(), Value::newArray({opponent, 15, 1, 0, 0.22, 0, 1, 15, opponent}));
    }
    return table;
}

Value GuideData::avatar001() { return cached("avatar001"); }
Value GuideData::avatar002() { return cached("avatar002"); }

Value GuideData::user001() {
    Value record = cached("user001");
    if (record.isObject()) {
        const Value& real = GlobalData::s_mUserData;
        // Written on every call, so a record cached earlier still follows the account that is
        // playing now.
        record.set("name", real["name"]);
        record.set("uid", real["uid"]);
        record.set("zone", real["zone"]);
    }
    return record;
}

Value GuideData::re0004() { return cached("re0004"); }

Value GuideData::re0008() {
    Value hero = ownHero("1");
    if (!hero.isObject()) hero = avatar002();
    Value result = Value::newObject();
    Value heroes = Value::newObject();
    if (hero.isObject()) {
        // These values replace whatever the hero had, so the reply shows him at level 5 with no
        // experience. With neither an own hero nor a configured one, "new_avatars" stays an empty
        // object.
        hero.set("exp", 0);
        hero.set("lv", 5);
        hero.set("slv", 1);
        heroes.set(hero["aid"].toString(), hero);
    }
    result.set("new_avatars", heroes);
    result.set("attrs", GlobalData::s_mUserData["attrs"]);
    result.set("records", GlobalData::s_mUserData["records"]);
    return result;
}

Value GuideData::re0013() { return cached("re0013"); }
Value GuideData::re0015() { return cached("re0015"); }
Value GuideData::re0016() { return cached("re0016"); }

Value GuideData::re0018() {
    Value data = cached("re0018");
    Value heroes = data["get_avatars"];
    const std::string opponent = monsterId();
    const Value& source = GlobalData::s_mConfig_guide_new;
    if (heroes.isObject() && !opponent.empty() && source.isObject()) {
        // The keys are built on the same monsterId that combat001 uses for its rows, so this reply
        // and the battle name the same opponent.
        if (!source["re0018_1"].isNullish()) heroes.set(opponent + "|4", source["re0018_1"]);
        if (!source["re0018_2"].isNullish()) heroes.set(opponent + "|5", source["re0018_2"]);
    }
    return data;
}

Value GuideData::re0027() {
    Value data = cached("re0027");
    if (data.isObject()) data.set("avatars", GlobalData::s_gUserData["avatars"]);
    return data;
}

Value GuideData::re0064() { return cached("re0064"); }

Value GuideData::answerOnDevice(const std::string& _method) {
    // These two methods get no device answer even in the forced guide; Guide::guideComplete, for
    // one, reports its progress through "user.do_guide". An undefined result means that no answer
    // was made here.
    if (_method == "sys.get_config" || _method == "user.do_guide" || !GlobalData::s_isForceGuide()) return Value();
    return getReData(_method);
}

Value GuideData::getReData(const std::string& _method) {
    Value data;
    if (_method == "user.get_friends") data = re0004();
    else if (_method == "user.wager_avatar") data = GlobalData::s_mConfig_guide_new.isObject() ? re0008() : Value();
    else if (_method == "user.online_user") data = re0013();
    else if (_method == "user.swallow_avatar") data = re0015();
    else if (_method == "user.star_up") data = re0016();
    else if (_method == "user.pk_combat") data = re0018();
    else if (_method == "user.task_done" || _method == "user.task_info") data = re0027();
    else if ((_method == "user.fix_team" || _method == "user.equip_dress") && GlobalData::s_currentGuide == "A")
        return Value::newObject();
    // A builder without a configured record ends here as undefined, the same result as for a
    // method not listed above.
    if (!data.toBoolean()) return Value();
    // The clone separates the reply from the cache and from the player's own "attrs", "records"
    // and "avatars", which some builders put in without copying them.
    return utils::Tools::clone(data);
}

std::string GuideData::monsterId() {
    Value hero = ownHero("0");
    if (!hero.isObject()) hero = avatar001();
    const Value& aid = hero["aid"];
    if (!aid.isString() || aid.asString().empty()) return {};
    const std::string key = aid.asString();
    // Keeps the part before the bar, so "12|3" gives "12"; a key without a bar is used whole.
    const std::string templateId = key.substr(0, key.find('|'));
    auto manager = command::avatar::AvatarManager::getOnlyExample();
    auto data = manager ? manager->getData(templateId) : nullptr;
    // Damage type 1 meets the physical opponent; any other type, and a template that is not found,
    // gives the magic one. The empty string returned earlier, for a hero without a usable "aid",
    // makes the callers add no opponent.
    return data && data->damageType == 1 ? MONSTER_PHYSICAL : MONSTER_MAGIC;
}

// Also drops what the builders wrote into the records, so the next call formats them again from
// the configuration.
void GuideData::clear() { caches().clear(); }

void GuideData::resetForTests() {
    clear();
    // With both ids empty monsterId returns an empty string, so combat001 and re0018 leave their
    // records without an opponent until the ids are set again.
    MONSTER_PHYSICAL.clear();
    MONSTER_MAGIC.clear();
}

}  // namespace com::pelvan::game::module::guide
