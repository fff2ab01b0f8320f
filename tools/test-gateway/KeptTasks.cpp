/*
 * Keeps a player's task progress and sign-in days, and decides whether a task step may be claimed.
 * A claim goes through one rule per task type, which reads the login record `mine` and answers
 * reached, not reached or not judged. Changes are written to `own`, the kept part of the record,
 * and `mine` is only read. The sign-in count feeds the "login_total" and "catena" goals that later
 * claims are judged by. Paying out the gift is left to the caller.
 */
#include "KeptTasks.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "KeptGifts.h"
#include "RecordValues.h"
#include "Refusals.h"

namespace zav::tools {

using platform::Value;
using namespace record;

namespace {

constexpr double kDayMs = 86400000;

// A value that is neither a date nor a number becomes NaN, which fails every comparison, so a
// section without proper times counts as closed.
double timeOf(const Value& v) { return v.isDate() ? v.dateMs() : number(v, NAN); }

// The number after the first "_" of a stage id ("M_12" of "M_12_3" gives 12).
double stagePart(const Value& id) {
    const std::string s = text(id);
    const auto bar = s.find('_');
    // atof stops at the second "_", so "12_3" reads as 12; an id without "_" gives 0.
    return bar == std::string::npos ? 0 : std::trunc(std::atof(s.c_str() + bar + 1));
}

// An amount of money as the rules compare it: in tenths, rounded.
double tenths(const Value& money) { return std::floor(number(money) * 10 + 0.5); }

// The begin time is inside the window and the end time is outside it.
bool within(const Value& section, double nowMs) {
    const double begin = timeOf(section["begin_time"]), end = timeOf(section["end_time"]);
    return std::isfinite(nowMs) && nowMs >= begin && nowMs < end;
}

// Whether the player's record reaches the step's goal `need` of a task of `type`; none for a type
// whose count the record does not hold (the friends, the hero score, a recharge loop).
std::optional<bool> reached(const std::string& type, const Value& need, const Value& section, const Value& mine,
                            const Value& cfg, double nowMs) {
    const Value attrs = mine["attrs"];
    // A count or goal that is not a number leaves the step unreached instead of being read as 0.
    const auto atLeast = [&](const Value& count) { return count.isNumber() && need.isNumber() && count.toNumber() >= need.toNumber(); };
    if (type == "login_total") return atLeast(attrs["login_total"]);
    if (type == "login_catena") return atLeast(mine["catena"]);
    if (type == "wager_coin" || type == "wager_score" || type == "pay" || type == "pvp_count" || type == "pvp_sucess_count")
        return atLeast(attrs[type == "pay" ? "pay_money" : type]);
    if (type == "level_up") return atLeast(mine["lv"]);
    if (type == "coin_wash_count") return atLeast(mine["records"]["coin_wash_count"].toBoolean() ? mine["records"]["coin_wash_count"] : Value(0));
    // A smaller rank is better, so the comparison is turned round; a player without a rank stands
    // at 99999.
    if (type == "pvp_rank") {
        const Value rank = attrs["pvp_rank"].isNullish() ? Value(99999) : attrs["pvp_rank"];
        return rank.isNumber() && need.isNumber() && rank.toNumber() <= need.toNumber();
    }
    // Strictly greater: with a goal of "M_12_3", a player at "M_12_9" has not reached it and one
    // at "M_13_1" has.
    if (type == "pass_map_main" || type == "pass_map_main_hard")
        return stagePart(mine[type == "pass_map_main" ? "cid" : "hid"]) > stagePart(need);
    // A stage with no "combat" number in the configuration has an infinite goal, so it is never
    // reached.
    if (type == "pass_map_ploy") {
        const Value cleared = mine["ploy_cids"][text(need)];
        return cleared.isArray() && double(cleared.length()) >= number(cfg["battle_ploy"][text(need)]["combat"], INFINITY);
    }
    // The money counts only if its "time_key" is this window's begin time, so payments kept for
    // another window are ignored. Tenths absorb small fractions: 5.96 becomes 60 and meets a goal
    // of 6.
    if (type == "time_pay")
        return timeOf(attrs["time_pay"]["time_key"]) == timeOf(section["begin_time"]) && within(section, nowMs) &&
               tenths(attrs["time_pay"]["money"]) >= tenths(need);
    if (type == "time_login") return within(section, nowMs) && std::trunc(number(attrs["time_login"]["days"])) >= std::trunc(number(need));
    if (type == "have_avatar") {
        if (!within(section, nowMs) || !need.isObject() || !mine["avatars"].isObject()) return false;
        double wanted = 0, held = 0;
        for (const auto& [aid, count] : need.object()->members()) {
            wanted += number(count);
            for (const auto& [hero, record] : mine["avatars"].object()->members())
                if (hero.str().find(aid.str()) != std::string::npos) ++held;
        }
        return held >= std::trunc(wanted);
    }
    return std::nullopt;
}

}  // namespace

Value firstTaskSteps(const Value& config) {
    Value steps = Value::newObject();
    const Value table = config["data"]["cfg"]["task"];
    if (table.isObject())
        for (const auto& [type, section] : table.object()->members()) steps.set(type.view(), 0);
    return steps;
}

// `signed_day` holds whole days since the epoch and only moves forward, so a second call on the
// same day changes nothing.
bool countSignInDay(Value state, const Value& mine, double nowMs) {
    if (!std::isfinite(nowMs)) return false;
    const double today = std::floor(nowMs / kDayMs);
    const Value last = state["signed_day"];
    if (last.isNumber() && today <= last.toNumber()) return false;   // that day counted, or a clock moved back
    Value own = objectAt(state, "record");
    // With day 100 kept, a sign-in on day 101 lengthens the streak and one on day 103 restarts it
    // at 1; both add one to "login_total".
    if (last.isNumber()) {
        objectAt(own, "attrs").set("login_total", std::trunc(number(mine["attrs"]["login_total"])) + 1);
        own.set("catena", last.toNumber() == today - 1 ? std::trunc(number(mine["catena"])) + 1 : 1);
    } else if (!mine["catena"].isNumber()) {
        own.set("catena", 1);   // his first day seen: today's sign-in begins his streak
    }
    state.set("signed_day", today);
    return true;
}

// Every refusal returns before the first write, so a refused claim leaves `own`, `data` and `gift`
// as they were.
int claimTask(const Value& params, const Value& config, const Value& mine, Value own, double nowMs, Value& data,
              Value& gift) {
    const Value cfg = config["data"]["cfg"];
    const std::string type = text(params["task_key"]);
    const Value section = cfg["task"][type];
    const Value steps = mine["task"];
    if (type.empty() || !section.isObject() || !steps.isObject() || !steps[type].isNumber()) return refusal::kNotHeld;   // not his
    const double step = std::trunc(steps[type].toNumber());
    const Value content = section["content"];
    if (step < 0 || !content.isArray() || step >= double(content.length())) return refusal::kAwardClaimedText;   // every step claimed
    // Without a "task_code" the current step is claimed. For a player on step 2, code 1 is
    // answered as already claimed and code 3 as not reached.
    if (!params["task_code"].isNullish() && number(params["task_code"], -1) != step)   // a step before his, or after it
        return number(params["task_code"], -1) < step ? refusal::kAwardClaimedText : refusal::kNotReached;
    if (number(mine["lv"]) < std::trunc(number(section["need_lv"]))) return refusal::kLevelTooLowRewardText;
    const Value row = content[std::size_t(step)];
    const std::optional<bool> done = reached(type, row["need"], section, mine, cfg, nowMs);
    if (!done) return TASK_REFUSED;   // a count the record does not hold
    if (!*done) return refusal::kNotReached;
    const Value reward = row["gift"].isObject() ? row["gift"] : Value::newObject();
    // Checked before the step moves on, so a player with full bags keeps the claim for later.
    if (const int full = roomFor(reward, mine, cfg)) return full;   // its heroes or items do not fit his bags
    // Cloned so that `mine` stays unchanged; the second clone below keeps the record and the
    // answer from sharing one object.
    Value kept = clone(steps);
    kept.set(type, step + 1);
    own.set("task", clone(kept));
    gift = clone(reward);
    data = Value::newObject({{"task", kept}, {"gift", clone(gift)}});
    if (!mine["catena"].isUndefined()) data.set("catena", clone(mine["catena"]));
    // His totals, attributes and records, laid afterwards as the gift leaves them.
    for (const char* total : {"gold", "coin", "medal", "mark", "score", "culture_book"}) data.set(total, 0);
    for (const char* group : {"attrs", "records"})
        if (mine[group].isObject()) data.set(group, clone(mine[group]));
    // The energy members are placeholders, present only when the gift brings energy.
    if (number(gift["energy"]) > 0) {
        data.set("energy", Value::date(0));
        data.set("attr_energy_extra", 0);
    }
    if (mine["avatars"].isObject()) data.set("avatars", Value::newObject());
    return 0;
}

}  // namespace zav::tools
