#include "com/pelvan/game/module/guide/GuideInit.h"

#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/PlayerRecord.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/guide/Guide.h"
#include "com/pelvan/game/module/guide/GuideData.h"
#include "com/pelvan/game/module/guide/GuideMaster.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "com/pelvan/utils/Tools.h"

namespace com::pelvan::game::module::guide {

using global::GlobalData;
using platform::Value;

namespace {

Value copyOf(const Value& v) { return v.isObject() ? utils::Tools::clone(v) : Value::newObject(); }

// The player's own hero number `n`, or a copy of the tutorial's stand-in.
Value heroOr(const char* n, const Value& standIn) {
    Value hero = GlobalData::s_mUserData["avatars"].isObject()
                     ? avatar::Avatar::getUserAvatarObj(n, GlobalData::s_mUserData)
                     : Value::null();
    if (hero.isObject()) return hero;
    return standIn.isObject() ? utils::Tools::clone(standIn) : Value();
}

void putInTeam0(Value& record, std::size_t slot, const std::string& key) {
    Value teams = record["team"];
    if (!teams.isArray()) {
        teams = Value::newArray();
        record.set("team", teams);
    }
    Value first = teams[std::size_t{0}];
    if (!first.isArray()) {
        first = Value::newArray();
        teams.setAt(0, first);
    }
    first.setAt(slot, key);
}

// Whether the hero table holds the template of a hero key ("A_2001_2|0": the part before "|").
bool hasTemplate(const std::string& key) {
    return command::avatar::AvatarManager::getOnlyExample()->getData(key.substr(0, key.find('|'))) != nullptr;
}

Value avatarsOf(Value& record) {
    Value avatars = record["avatars"];
    if (!avatars.isObject()) {
        avatars = Value::newObject();
        record.set("avatars", avatars);
    }
    return avatars;
}

}  // namespace

void GuideInit::startGuide() {
    auto& master = GuideMaster::getOnlyExample();
    const Guide* guide = master.currentGuide();
    if (!guide) return;
    const std::string group = guide->group;
    const int n = guide->id;
    Value p;
    if (group == Guide::GROUP_A) {
        p = copyOf(GuideData::user001());
        if (n > 2) {
            const Value fight = GuideData::re0018();
            const utils::ReplyFields fields(fight, "battle_guide re0018");
            // The fight's totals from the guide after it on: guide 3 leads to that fight, and its
            // record holds the totals before it until the fight's result writes them (the status
            // bar would otherwise show the fight's gain before the fight).
            if (n > 3)
                for (const char* key : {"lv", "exp", "gold", "coin"})
                    if (const auto v = fields.number(key, utils::ReplyFields::Optional)) p.set(key, *v);
            if (n < 4)
                if (const Value* heroes = fields.object("get_avatars", utils::ReplyFields::Optional))
                    p.set("avatars", utils::Tools::clone(*heroes));
        }
        Value first = heroOr("0", GuideData::avatar001());
        if (first.isObject() && first["aid"].isString()) {
            first.set("exp", 0);
            first.set("lv", 1);
            first.set("slv", 1);
            std::string key = first["aid"].asString();
            if (n <= 3) {
                // One star lower, where the hero table has that star: a key without a template
                // would stand in the team as an empty hero that cannot fight, and the tutorial's
                // fight could never start. Otherwise the hero keeps its own star.
                const std::string lower = global::GlobalFunction::getStarUpId(key, -1);
                if (hasTemplate(lower)) key = lower;
                first.set("lv", 22);
                first.set("exp", 2225);
            }
            avatarsOf(p).set(key, first);
            putInTeam0(p, 0, key);
        }
        if (n > 4) {
            Value second = heroOr("1", GuideData::avatar002());
            if (second.isObject() && second["aid"].isString()) {
                second.set("exp", 0);
                second.set("lv", 5);
                second.set("slv", 1);
                const std::string key = second["aid"].asString();
                avatarsOf(p).set(key, second);
                if (n > 5) putInTeam0(p, 1, key);
            }
        }
    } else if (group == Guide::GROUP_B) {
        p = copyOf(GuideData::user001());
    } else {
        p = GlobalData::s_mUserData;
    }
    if (p.isObject()) p.set("name", GlobalData::s_mUserData["name"]);
    global::PlayerRecord::setTutorialRecord(p);
    GlobalData::s_gUserData_avatarNum = utils::Tools::getElementNum(p["avatars"]);
    if (group == Guide::GROUP_A || group == Guide::GROUP_B) master.resumeUI(true);
}

}  // namespace com::pelvan::game::module::guide
