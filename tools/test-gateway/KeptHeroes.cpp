#include "KeptHeroes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <random>

#include "BattleReplay.h"
#include "KeptFostering.h"
#include "Luck.h"
#include "RecordValues.h"
#include "Refusals.h"
#include "com/pelvan/game/command/avatar/AvatarData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/WagerRules.h"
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
using record::inDnSlot;
using record::inFirstTeam;

// The trained points of a hero record, as the hero reads them.
constexpr const char* kPoints[] = {"hp", "ap", "de_ph", "de_ma"};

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

// A hero record as the client holds it from the server, with all four trained points (0 where the
// kept record has none).
Value withPoints(const Value& hero) {
    Value full = clone(hero);
    for (const char* key : kPoints)
        if (!full[key].isNumber()) full.set(key, 0);
    return full;
}

std::size_t countOf(const Value& v) { return v.isObject() ? v.object()->members().size() : 0; }

// The heroes a sale or an enhancement consumes ("aids"): from one to `most`, each held and named
// once, none of the first team or a DN slot, none `kept` (the hero enhanced), and no fostering
// result waiting (of any hero, or of `kept`), as the client's pickers and buttons allow them. 0,
// or the refusal's code.
int consumable(const Value& aids, std::size_t most, const Value& mine, const std::string& kept, bool anyFostering) {
    const Value waiting = mine["attrs"]["avatar_culture"];
    if (!waiting.isNullish() &&
        (anyFostering || text(waiting["aid"]) == kept || text(waiting["eqid"]) == kept))
        return refusal::kFosteringWaits;
    if (!aids.isArray() || aids.length() == 0 || aids.length() > most) return refusal::kNotPossible;
    for (std::size_t i = 0; i < aids.length(); ++i) {
        const std::string id = text(aids[i]);
        if (id == kept) return refusal::kNotPossible;
        if (!mine["avatars"][id].isObject()) return refusal::kNotHeld;
        // Named again: gone with the first.
        for (std::size_t j = 0; j < i; ++j)
            if (text(aids[j]) == id) return refusal::kNotHeld;
        if (inFirstTeam(mine, id) || inDnSlot(mine, id)) return refusal::kHeroInUse;
    }
    return 0;
}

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

int KeptHeroes::change(const std::string& method, const Value& params, const Value& mine, Value own, Value& data,
                       Value luck, double nowMs) {
    if (!loadTables()) return kRefused;
    if (method == "user.sell_avatars") return sell(params, mine, own, data);
    if (method == "user.swallow_avatar") return enhance(params, mine, own, data, luck);
    if (method == "user.wager_avatar") return draw(params, mine, own, data, luck, nowMs);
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
        if (starOf(aid) < number(culture["avatar_culture"][std::size_t{0}])) return refusal::kTooFewStars;
        const bool books = type == "culture_book";
        if (!books && type != "coin") return kRefused;
        const double held = number(books ? mine["attrs"]["culture_book"] : mine["coin"]);
        if (held < number(price)) return books ? refusal::kCultureBooksShortText : refusal::kCoinsShort;
        // The roll is his own draw from the world's table of steps.
        const Value rolled = fosteringRoll(scenario_("user.avatar_culture")["$roll"], culture, record,
                                           static_cast<int>(number(params["num"])), luck);
        if (!rolled.isObject()) return refusal::kNotOpen;
        (books ? objectAt(own, "attrs") : own).set(type, held - number(price));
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

int KeptHeroes::sell(const Value& params, const Value& mine, Value own, Value& data) {
    // The heroes the sale screen lets go, for the gold it shows ("Sell for N gold?").
    const Value aids = params["aids"];
    if (const int refused = consumable(aids, GlobalFunction::SELL_AVATAR_MAX, mine, {}, true)) return refused;
    const double gold = number(mine["gold"]) + GlobalFunction::getSellAvatarGold(aids);
    Value heroes = own["avatars"];
    for (std::size_t i = 0; i < aids.length(); ++i) heroes.remove(text(aids[i]));
    own.set("gold", gold);
    data = Value(gold);   // the answer is the player's gold after the sale
    return 0;
}

int KeptHeroes::enhance(const Value& params, const Value& mine, Value own, Value& data, Value luck) {
    // The food's experience and gold, the hero's new level and trained points, as the enhancement
    // screen previews and animates them: its gold is what the experience given costs. His first
    // skill rises a level at the chance the screen shows, drawn with his own luck.
    const std::string aid = text(params["aid"]);
    const Value record = mine["avatars"][aid];
    if (aid.empty() || !record.isObject()) return refusal::kNotHeld;
    const Value aids = params["aids"];
    if (const int refused = consumable(aids, GlobalFunction::FEED_AVATAR_MAX, mine, aid, false)) return refused;
    Value food = Value::newObject();
    for (std::size_t i = 0; i < aids.length(); ++i) {
        const std::string id = text(aids[i]);
        Value entry = withPoints(mine["avatars"][id]);
        entry.set("id", id);
        entry.set("give", Avatar(id, mine["avatars"][id], true).getFeedGive());
        food.set(id, entry);
    }
    Value target = withPoints(record);
    target.set("id", aid);
    const Value gains = GlobalFunction::getBetterGive(target, food);
    const double cost = platform::ToInt32(number(gains["gold"]));
    if (number(mine["gold"]) < cost) return refusal::kGoldShort;
    const Avatar hero(aid, record, true);
    if (!hero.avatarDataPtr()) return refusal::kNotPossible;
    const Avatar::ExpWalk walk = hero.walkExp(number(record["exp"]) + number(gains["exp"]), hero.lv, hero.getLvMax());
    Value enhanced = clone(record);
    enhanced.set("lv", walk.lv);
    // At the level's cap the experience is lost (the screen says so before it sends).
    enhanced.set("exp", walk.lv >= hero.getLvMax() ? 0.0 : walk.exp);
    const std::pair<const char*, const char*> points[] = {{"hp", "hp"}, {"ap", "ap"}, {"de_ph", "ph"}, {"de_ma", "ma"}};
    for (const auto& [key, gained] : points)
        enhanced.set(key, std::min<double>(number(gains[gained]), Avatar::PITH_MAX));
    // Below the top skill level (the screen warns the skill's experience is lost at the top).
    const double chance = GlobalFunction::getSkillProbability(target, food);
    const double slv = number(record["slv"], 1);
    const double top = number(scenario_("sys.get_config")["data"]["cfg"]["system_simple"]["slv_config"][std::size_t{0}]);
    if (chance > 0 && slv < top && Luck(luck).next() * 100 < chance) enhanced.set("slv", slv + 1);
    Value heroes = own["avatars"];
    for (std::size_t i = 0; i < aids.length(); ++i) heroes.remove(text(aids[i]));
    heroes.set(aid, enhanced);
    own.set("gold", number(mine["gold"]) - cost);
    data = Value::newObject({{"avatar", clone(enhanced)}, {"gold", number(mine["gold"]) - cost}});
    return 0;
}

int KeptHeroes::draw(const Value& params, const Value& mine, Value own, Value& data, Value luck, double nowMs) {
    // One draw of a pool, one or ten heroes, paid or free, as the draw screens check and book it;
    // the heroes are drawn from the scenario's pool by its odds with the player's own luck.
    namespace wager = com::pelvan::game::global::wager;
    const Value simple = scenario_("sys.get_config")["data"]["cfg"]["system_simple"];
    const Value prices = simple["wager_avatar"];
    const std::string type = text(params["wager_type"]);
    const bool coinPool = type == "coin";
    const int times = params["times"].isNumber() ? platform::ToInt32(params["times"].toNumber()) : 0;
    const bool free = number(params["free"]) == 1;
    if ((!coinPool && type != "score") || (times != 1 && times != 10) || (free && times != 1))
        return refusal::kNotPossible;
    const Value pool = scenario_("user.wager_avatar")["$pool"][type];
    if (drawnFrom(pool, 0).empty()) return refusal::kNotOpen;
    wager::DrawAsk ask;
    ask.coinPool = coinPool;
    ask.times = times;
    ask.free = free;
    ask.heroCount = int(countOf(mine["avatars"]));
    ask.bagSize = number(mine["attrs"]["avatar_len"], NAN);
    ask.balance = number(mine[coinPool ? "coin" : "score"]);
    ask.priceOne = number(prices[std::size_t(coinPool ? 0 : 2)], NAN);
    ask.priceTen = number(prices[std::size_t(coinPool ? 1 : 3)], NAN);
    switch (wager::refusal(ask)) {
    case wager::Refusal::HeroBag: return refusal::kNoRoom;
    case wager::Refusal::Coins: return refusal::kCoinsShort;
    case wager::Refusal::Points: return refusal::kPointsShort;
    case wager::Refusal::None: break;
    }
    Value attrs = objectAt(own, "attrs");
    Value records = objectAt(own, "records");
    if (free) {
        // Due when the pool's wait is over and, for points, the day's free draws are not used up.
        if (!coinPool && !wager::allowanceLeft(mine["records"], prices)) return refusal::kUsedUpToday;
        if (!std::isfinite(nowMs) || wager::secondsToFree(mine["attrs"], simple["wager_free"], coinPool ? 1 : 0, nowMs * 0.001) > 0)
            return refusal::kNotOpen;
        attrs.set(coinPool ? "wager_free_coin" : "wager_free_score", Value::date(nowMs));
        if (!coinPool) records.set("free_wager_count", number(mine["records"]["free_wager_count"]) + 1);
    }
    const wager::Booking book = wager::booking(coinPool, times, !free, prices);
    own.set("coin", number(mine["coin"]) - book.coins);
    own.set("score", number(mine["score"]) - book.points);
    own.set("medal", number(mine["medal"]) + book.medals);
    // The coin pool's counter of single draws, which its milestone line counts down from.
    if (coinPool && times == 1) attrs.set("wager_coin_1_count", number(mine["attrs"]["wager_coin_1_count"]) + 1);
    Luck draws(luck);
    Value heroes = own["avatars"];
    Value drawn = Value::newObject();
    long instance = nextInstance(heroes);
    for (int i = 0; i < times; ++i) {
        const std::string id = drawnFrom(pool, draws.next()) + "|" + std::to_string(instance++);
        const Value hero = Value::newObject({{"id", id}, {"lv", 1}, {"slv", 1}});
        heroes.set(id, hero);
        drawn.set(id, clone(hero));
    }
    // The answer carries his whole attributes and records (the client takes them whole) and points.
    Value answerAttrs = clone(mine["attrs"].isObject() ? mine["attrs"] : Value::newObject());
    for (const auto& [key, value] : attrs.object()->members()) answerAttrs.set(key.view(), clone(value));
    Value answerRecords = clone(mine["records"].isObject() ? mine["records"] : Value::newObject());
    for (const auto& [key, value] : records.object()->members()) answerRecords.set(key.view(), clone(value));
    data = Value::newObject({{"attrs", answerAttrs}, {"records", answerRecords}, {"new_avatars", drawn},
                             {"score", number(own["score"])}});
    return 0;
}

}  // namespace zav::tools
