#include "KeptHeroes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <random>

#include "BattleReplay.h"
#include "RecordValues.h"
#include "Refusals.h"
#include "com/pelvan/game/command/avatar/AvatarData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/module/avatar/Avatar.h"

namespace zav::tools {

using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::module::avatar::Avatar;
using platform::Value;

namespace {

using record::number;
using record::objectAt;
using record::text;
using record::clone;

using record::starOf;

// The trained points of a hero record, as the hero reads them.
constexpr const char* kPoints[] = {"hp", "ap", "de_ph", "de_ma"};

bool inFirstTeam(const Value& mine, const std::string& id) {
    const Value first = mine["team"][std::size_t{0}];
    for (std::size_t i = 0; first.isArray() && i < first.length(); ++i)
        if (text(first[i]) == id) return true;
    return false;
}

bool inDnSlot(const Value& mine, const std::string& id) {
    const Value dn = mine["attrs"]["dn"];
    if (!dn.isObject()) return false;
    for (const auto& [key, slot] : dn.object()->members())
        if (slot.isArray() && text(slot[std::size_t{1}]) == id) return true;
    return false;
}

// The heroes a star-up or a phase-up consumes ("aids"), one for each required template, in its
// order: each held, named once, not the raised hero, not of the first team, not in a DN slot,
// its id holding the template's (and, for a phase-up, of the raised hero's phase and not
// morphed), as the client's material row picks them. Undefined when they are not those.
Value materials(const Value& aids, const Value& required, const Value& mine, const std::string& raised, bool phaseUp,
                int phase) {
    if (!aids.isArray() || !required.isArray() || aids.length() != required.length()) return Value();
    Value picked = Value::newArray();
    for (std::size_t i = 0; i < aids.length(); ++i) {
        const std::string id = text(aids[i]);
        const Value record = mine["avatars"][id];
        if (!record.isObject() || id == raised || inFirstTeam(mine, id) || inDnSlot(mine, id)) return Value();
        for (std::size_t j = 0; j < i; ++j)
            if (text(aids[j]) == id) return Value();
        if (id.find(text(required[i])) == std::string::npos) return Value();
        if (phaseUp) {
            const Avatar material(id, record, true);
            if (material.phase != phase || material.morph != 0) return Value();
        }
        picked.push(id);
    }
    return picked;
}

// The raised hero's record: `record` with its trained points and the materials' added, each at
// most the hero's cap.
Value withMaterialPoints(Value record, const Value& picked, const Value& mine) {
    for (const char* key : kPoints) {
        double sum = number(record[key]);
        for (std::size_t i = 0; i < picked.length(); ++i) sum += number(mine["avatars"][text(picked[i])][key]);
        record.set(key, std::min<double>(sum, Avatar::PITH_MAX));
    }
    return record;
}

// The player's heroes under `own` with `from` renamed `to` in every team and DN slot.
void renameHero(const Value& mine, Value own, const std::string& from, const std::string& to) {
    const Value teams = mine["team"];
    if (teams.isArray()) {
        Value renamed = clone(teams);
        for (std::size_t t = 0; t < renamed.length(); ++t) {
            Value team = renamed[t];
            for (std::size_t i = 0; team.isArray() && i < team.length(); ++i)
                if (text(team[i]) == from) team.setAt(i, to);
        }
        own.set("team", renamed);
    }
    const Value dn = mine["attrs"]["dn"];
    if (dn.isObject()) {
        Value renamed = clone(dn);
        for (const auto& [key, slot] : renamed.object()->members())
            if (slot.isArray() && text(slot[std::size_t{1}]) == from) Value(slot).setAt(1, to);
        objectAt(own, "attrs").set("dn", renamed);
    }
}

using record::nextInstance;
using record::nextItemKey;

std::size_t countOf(const Value& v) { return v.isObject() ? v.object()->members().size() : 0; }

}  // namespace

KeptHeroes::KeptHeroes(ScenarioLookup scenario, Report report)
    : scenario_(std::move(scenario)), report_(std::move(report)) {}

bool KeptHeroes::loadTables() {
    if (loaded_) return true;
    try {
        BattleReplay::loadConfiguration(scenario_("sys.get_config"));
        loaded_ = true;
    } catch (const std::exception& e) {
        if (report_) report_(std::string("the heroes' rules have no configuration: ") + e.what());
    }
    return loaded_;
}

int KeptHeroes::change(const std::string& method, const Value& params, const Value& mine, Value own, Value& data) {
    if (!loadTables()) return kRefused;
    const Value simple = scenario_("sys.get_config")["data"]["cfg"]["system_simple"];
    Value heroes = own["avatars"];
    if (!heroes.isObject()) {
        heroes = clone(mine["avatars"].isObject() ? mine["avatars"] : Value::newObject());
        own.set("avatars", heroes);
    }

    if (method == "user.star_up" || method == "user.phase_up") {
        const bool phaseUp = method == "user.phase_up";
        const std::string aid = text(params["aid"]);
        const Value record = mine["avatars"][aid];
        if (aid.empty() || !record.isObject()) return refusal::kNotHeld;
        const Avatar hero(aid, record, true);
        if (!hero.avatarDataPtr()) return kRefused;
        const auto& definition = *hero.avatarDataPtr();
        // A phase below its cap is raised first; a star-up needs the level's cap and a next star.
        if (phaseUp != (hero.getPhaseType() == 1)) return kRefused;
        if (!phaseUp && !definition.canStarUp()) return refusal::kAtTop;
        if (!phaseUp && hero.lv < hero.getLvMax()) return refusal::kLevelTooLow;
        Value required = Value::newArray();
        if (phaseUp) {
            const Value steps = definition.phaseUpList();
            for (int i = 0; i < int(number(steps[std::size_t{0}])); ++i) required.push(definition.id);
        } else if (definition.starUp.isArray()) {
            required = definition.starUp;
        }
        const Value picked = materials(params["aids"], required, mine, aid, phaseUp, hero.phase);
        if (!picked.isArray()) return kRefused;
        Value raised = clone(record);
        if (phaseUp) {
            raised.set("phase", hero.phase + 1);
            // The new phase's own points, as the hero of that phase counts them.
            const Avatar next(aid, raised, true);
            for (const char* key : kPoints) raised.set(key, number(raised[key]) + next.getPhasePith());
        } else {
            raised.set("lv", 1);
            raised.set("exp", 0);
            raised.set("phase", 0);
        }
        raised = withMaterialPoints(raised, picked, mine);
        for (std::size_t i = 0; i < picked.length(); ++i) heroes.remove(text(picked[i]));
        const std::string id = phaseUp ? aid : GlobalFunction::getStarUpId(aid, 1);
        if (raised.has("id")) raised.set("id", id);
        if (!phaseUp) {
            heroes.remove(aid);
            renameHero(mine, own, aid, id);
        }
        heroes.set(id, raised);
        data = clone(raised);
        return 0;
    }

    if (method == "user.avatar_culture") {
        // One fostering paid in culture books or coins; its rolled changes wait for save or cancel.
        const Value culture = simple["culture"];
        const std::string aid = text(params["aid"]);
        const std::string type = text(params["type"]);
        const Value price = culture["price"][type][text(params["num"])];
        const Value record = mine["avatars"][aid];
        if (!record.isObject()) return refusal::kNotHeld;
        if (!price.isNumber()) return kRefused;
        if (!mine["attrs"]["avatar_culture"].isNullish()) return refusal::kFosteringWaitsText;
        if (number(mine["lv"]) < number(culture["culture_lv"])) return refusal::kLevelTooLow;
        if (starOf(aid) < number(culture["avatar_culture"][std::size_t{0}])) return kRefused;
        const bool books = type == "culture_book";
        if (!books && type != "coin") return kRefused;
        const double held = number(books ? mine["attrs"]["culture_book"] : mine["coin"]);
        if (held < number(price)) return books ? refusal::kCultureBooksShortText : refusal::kCoinsShort;
        (books ? objectAt(own, "attrs") : own).set(type, held - number(price));
        // The roll is the scenario's: its changes of the four points.
        Value rolled = Value::newObject();
        for (const char* key : kPoints) rolled.set(key, number(data["avatar_culture"]["save_status"][key]));
        objectAt(own, "attrs").set("avatar_culture", Value::newObject({{"aid", aid}, {"type", type},
                                                                         {"num", clone(params["num"])},
                                                                         {"save_status", clone(rolled)}}));
        if (!data.isObject()) data = Value::newObject();
        data.set("avatar_culture", Value::newObject({{"aid", aid}, {"save_status", rolled}}));
        return 0;
    }

    if (method == "user.avatar_culture_save" || method == "user.avatar_culture_cancel") {
        const Value waiting = mine["attrs"]["avatar_culture"];
        if (!waiting.isObject()) return refusal::kNothingWaiting;
        objectAt(own, "attrs").set("avatar_culture", Value::null());
        if (method == "user.avatar_culture_cancel") return 0;
        const std::string aid = text(waiting["aid"]).empty() ? text(waiting["eqid"]) : text(waiting["aid"]);
        Value hero = heroes[aid];
        if (!hero.isObject()) return refusal::kNotHeld;
        for (const char* key : kPoints)
            hero.set(key, std::clamp<double>(number(hero[key]) + number(waiting["save_status"][key]), 0, Avatar::PITH_MAX));
        data = clone(hero);
        data.set("id", aid);
        return 0;
    }

    if (method == "user.morph") {
        // The hero's level cap rises by the morph's: he stands one level above his old cap.
        const std::string aid = text(params["aid"]);
        const Value record = mine["avatars"][aid];
        if (!record.isObject()) return refusal::kNotHeld;
        const Avatar hero(aid, record, true);
        if (!hero.avatarDataPtr()) return kRefused;
        if (hero.morph != 0) return refusal::kMorphedAlreadyText;
        Value morphed = heroes[aid];
        morphed.set("lv", hero.getLvMax() + 1);
        morphed.set("exp", 0);
        morphed.set("morph", 1);
        if (data.isObject() && data.has("attr_morph")) objectAt(own, "attrs").set("morph", clone(data["attr_morph"]));
        return 0;
    }

    if (method == "user.swallow_skillbook") {
        // Skill books fed to a book: gone whatever comes of it, the gold charged by the book alone,
        // its skill level one up at the chance the books fed give.
        Value items = own["my_equips"];
        if (!items.isObject()) {
            items = clone(mine["my_equips"].isObject() ? mine["my_equips"] : Value::newObject());
            own.set("my_equips", items);
        }
        const std::string eqid = text(params["eqid"]);
        const Value book = items[eqid];
        const Value eqids = params["eqids"];
        auto isBook = [](const Value& item) { return item.isObject() && text(item["eid"]).rfind("E_6", 0) == 0; };
        if (!isBook(book)) return refusal::kNotHeld;
        if (!eqids.isArray() || eqids.length() == 0) return kRefused;
        double sum = 0;
        for (std::size_t i = 0; i < eqids.length(); ++i) {
            const std::string id = text(eqids[i]);
            if (id == eqid) return kRefused;
            if (!isBook(items[id])) return refusal::kNotHeld;
            for (std::size_t j = 0; j < i; ++j)
                if (text(eqids[j]) == id) return kRefused;
            const int star = starOf(text(items[id]["eid"]));
            if (star >= 1) sum += number(simple["skill_book_rand"][std::size_t(star - 1)]);
        }
        const double slv = number(book["slv"], 1);
        const double gold = std::trunc(slv * starOf(text(book["eid"])) * number(simple["skill_book_exp"][std::size_t{5}]));
        if (number(mine["gold"]) < gold) return refusal::kGoldShortText;
        const double chance = std::min(1.0, std::floor(sum / slv * 100) * 0.01);
        static std::mt19937 draw{std::random_device{}()};
        const bool raised = chance >= 1 || std::uniform_real_distribution<double>(0, 1)(draw) < chance;
        for (std::size_t i = 0; i < eqids.length(); ++i) items.remove(text(eqids[i]));
        Value after = items[eqid];
        if (raised) after.set("slv", slv + 1);
        own.set("gold", number(mine["gold"]) - gold);
        if (!data.isObject()) data = Value::newObject();
        data.set("equip", clone(after));
        data.set("gold", number(mine["gold"]) - gold);
        return 0;
    }

    // A hero or an item bought with souls of its template: as many as its star needs.
    const bool hero = method == "user.soul_exchange_avatar";
    const std::string tpl = text(params[hero ? "aid" : "eid"]);
    const char* soulsKey = hero ? "avatar_soul" : "equip_soul";
    const Value need = simple["soul_exchange"][hero ? "avatar" : "equip"][std::size_t(std::max(0, starOf(tpl)))];
    const Value defined = scenario_("sys.get_config")["data"]["cfg"][hero ? "avatar" : "equip"][tpl];
    if (tpl.empty() || tpl.find('|') != std::string::npos || !defined.isObject() || !need.isNumber()) return kRefused;
    const double held = number(mine[soulsKey][tpl]);
    if (held < number(need)) return kSoulsShort;
    Value souls = clone(mine[soulsKey].isObject() ? mine[soulsKey] : Value::newObject());
    souls.set(tpl, held - number(need));
    if (hero) {
        if (double(countOf(mine["avatars"])) >= number(mine["attrs"]["avatar_len"], INFINITY)) return refusal::kNoRoom;
        const std::string id = tpl + "|" + std::to_string(nextInstance(heroes));
        heroes.set(id, Value::newObject({{"id", id}, {"lv", 1}, {"slv", 1}}));
    } else {
        Value items = own["my_equips"];
        if (!items.isObject()) {
            items = clone(mine["my_equips"].isObject() ? mine["my_equips"] : Value::newObject());
            own.set("my_equips", items);
        }
        if (double(countOf(items)) >= number(simple["equip_config"][std::size_t{0}], INFINITY)) return refusal::kNoRoom;
        items.set(std::to_string(nextItemKey(items)), Value::newObject({{"eid", tpl}, {"lv", 1}, {"slv", starOf(tpl)}}));
    }
    own.set(soulsKey, souls);
    if (!data.isObject()) data = Value::newObject();
    data.set(hero ? "avatars" : "my_equips", clone(hero ? heroes : own["my_equips"]));
    data.set(soulsKey, clone(souls));
    return 0;
}

}  // namespace zav::tools
