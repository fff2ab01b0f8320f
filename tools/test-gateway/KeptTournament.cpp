#include "KeptTournament.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "RecordValues.h"
#include "Refusals.h"
#include "com/pelvan/game/global/ContestRules.h"

namespace zav::tools {

using platform::Value;
using namespace record;
namespace rules = com::pelvan::game::global::ContestRules;

namespace {

Value extremeTable(const Value& config) { return config["data"]["cfg"]["system_simple"]["extreme"]; }

bool listHolds(const Value& list, double n) {
    if (!list.isArray()) return false;
    for (const Value& v : list.array()->items)
        if (number(v, -1) == n) return true;
    return false;
}

// The player's own random source of his gambles: a 64-bit state kept (as text, whole) in his
// state's "gamble_draw", seeded from his uid at the first draw; each draw moves it on. A number in
// [0, 1).
double drawFrom(Value state) {
    std::uint64_t s = 0;
    if (state["gamble_draw"].isString()) {
        s = std::strtoull(state["gamble_draw"].asString().c_str(), nullptr, 10);
    } else {
        s = 1469598103934665603ull;   // the uid hashed (FNV-1a)
        for (const unsigned char c : text(state["uid"])) s = (s ^ c) * 1099511628211ull;
    }
    // splitmix64
    s += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = s;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    state.set("gamble_draw", std::to_string(s));
    return double(z >> 11) / 9007199254740992.0;   // 53 bits
}

}  // namespace

int keepBlessing(const Value& config, const Value& tournament, const Value& mine, Value own, double nowMs, Value data,
                 double& energy) {
    energy = 0;
    const Value grantGift = extremeTable(config)["grant_gift"];
    // The blessing follows a finished tournament: it has winners.
    if (!tournament["grant_data"].isArray() || !std::isfinite(nowMs)) return refusal::kNotOpen;
    const auto window = rules::openBlessWindow(grantGift, std::int64_t(std::floor(nowMs)));
    if (!window) return refusal::kNotOpen;
    const Value claimed = mine["records"]["extreme_grant"];
    if (listHolds(claimed, double(*window))) return refusal::kClaimedAlready;
    Value list = claimed.isArray() ? clone(claimed) : Value::newArray();
    list.push(double(*window));
    objectAt(own, "records").set("extreme_grant", list);
    energy = rules::blessAmount(tournament["grant_data"], mine["zone"], grantGift);
    if (data.isObject()) {
        data.set("record_extreme_grant", clone(list));
        data.set("energy", Value::date(0));   // laid with the kept stamp and extra
        data.set("attr_energy_extra", 0);
    }
    return 0;
}

int keepBet(const Value& params, const Value& config, double nowMs, const Value& mine, Value own, Value extreme,
            Value& data) {
    int match = 0;
    const auto timeline = rules::tournamentTimeline(extremeTable(config)["time"], nowMs);
    if (!timeline || timeline->phaseAt(nowMs, match) != "battle") return refusal::kNotOpen;
    if (!(nowMs < timeline->matchStart(match) + timeline->fansOffset)) return refusal::kNotOpen;   // the bets closed
    const double level = number(params["level"], 0);
    const std::string uid = text(params["uid"]);
    if ((level != 1 && level != 2) || uid.empty()) return refusal::kNotPossible;
    const Value placed = extreme["gamble"];
    if (placed.isArray() && number(placed[std::size_t{0}], -1) == match) return refusal::kBetPlaced;
    const double stake = rules::betStake(extremeTable(config)["gambling"], match, std::int32_t(level));
    const double gold = number(mine["gold"]);
    if (!(stake > 0)) return refusal::kNotPossible;
    if (gold < stake) return refusal::kGoldShort;
    const Value bet = Value::newArray({match, level, Value::newArray({uid, text(params["zone"])})});
    extreme.set("gamble", bet);
    // Every bet is kept with the time it was placed (the match of that tournament), for its gift.
    Value bets = extreme["bets"];
    if (!bets.isArray()) {
        bets = Value::newArray();
        extreme.set("bets", bets);
    }
    bets.push(Value::newArray({match, level, Value::newArray({uid, text(params["zone"])}), nowMs}));
    own.set("gold", gold - stake);
    data = Value::newObject({{"attr_extreme_gamble", clone(bet)}, {"gold", gold - stake}});
    return 0;
}

int keepSignUp(const Value& params, const Value& config, const Value& tournament, double nowMs, const Value& mine,
               Value extreme, Value& data) {
    int match = 0;
    const auto timeline = rules::tournamentTimeline(extremeTable(config)["time"], nowMs);
    if (number(tournament["status"]) != 1 || !timeline || timeline->phaseAt(nowMs, match) != "signup")
        return refusal::kNotOpen;
    const double need = number(config["data"]["cfg"]["system_simple"]["start_lv"][std::size_t{16}], 0);
    if (number(mine["lv"]) < need) return refusal::kLevelTooLow;
    const Value team = params["team"].isArray() ? clone(params["team"]) : Value::newArray();
    extreme.set("signed_up", true);
    extreme.set("team", team);
    data = Value::newObject({{"is_signup", true}, {"team", clone(team)}});
    return 0;
}

int keepTeamChange(const Value& params, const Value& config, const Value& mine, Value own, Value extreme, Value& data) {
    if (!params["team"].isArray()) return refusal::kNotPossible;
    const double price = std::max(std::trunc(number(extremeTable(config)["change_team"])), 0.0);
    const double coins = number(mine["coin"]);
    if (coins < price) return refusal::kCoinsShort;
    extreme.set("team", clone(params["team"]));
    own.set("coin", coins - price);
    data = Value::newObject({{"coin", coins - price}, {"vip_lv", 0}, {"vip_exp", 0}, {"team", clone(params["team"])}});
    return 0;
}

void laySignUp(const Value& extreme, Value data) {
    if (!data.isObject()) return;
    const bool signedUp = extreme["signed_up"].toBoolean();
    data.set("is_signup", signedUp);
    if (data.has("team")) data.set("team", signedUp && extreme["team"].isArray() ? clone(extreme["team"]) : Value::newArray());
}

namespace {

// The outcome of a bet on `uid` of `zone` at match `match` as the world's bracket (the tournament's
// "battle_info"."battles": [[uid, zone, name], [uid, zone, name], the winner 1 or 2, id], the
// rounds of 16, 8, 4, 2 and 1 matches in turn) has it: 1 won, 0 lost, -1 not decided (no such
// match of that round, or the player in none).
int betOutcome(const Value& tournament, int match, const std::string& uid, const std::string& zone) {
    const Value battles = tournament["battle_info"]["battles"];
    if (!battles.isArray() || match < 0 || match > 4) return -1;
    std::size_t from = 0;
    for (int k = 0; k < match; ++k) from += std::size_t{16} >> k;
    const std::size_t to = std::min(battles.length(), from + (std::size_t{16} >> match));
    for (std::size_t i = from; i < to; ++i) {
        const Value& b = battles[i];
        const double winner = number(b[std::size_t{2}]);
        if (winner != 1 && winner != 2) continue;
        for (std::size_t side = 0; side < 2; ++side)
            if (text(b[side][std::size_t{0}]) == uid && (zone.empty() || text(b[side][std::size_t{1}]) == zone))
                return winner == double(side + 1) ? 1 : 0;
    }
    return -1;
}

}  // namespace

Value tournamentGiftsWon(const Value& config, const Value& tournament, const Value& extreme, double nowMs) {
    Value gifts = Value::newObject({{"battle", Value::newObject()},
                                    {"gamble", Value::newObject()},
                                    {"fans", Value::newObject()},
                                    {"audition", Value::newObject()}});
    Value bets = extreme["bets"];
    // A bet kept before every bet was kept has no time: its match is decided by the bracket alone.
    if (!bets.isArray() && extreme["gamble"].isArray()) bets = Value::newArray({extreme["gamble"]});
    if (!bets.isArray()) return gifts;
    const Value time = extremeTable(config)["time"];
    for (const Value& bet : bets.array()->items) {
        if (!bet.isArray()) continue;
        const int match = int(number(bet[std::size_t{0}], -1));
        const std::string uid = text(bet[std::size_t{2}][std::size_t{0}]);
        const std::string zone = text(bet[std::size_t{2}][std::size_t{1}]);
        const Value placed = bet[std::size_t{3}];
        if (placed.isNumber()) {
            // Decided once its match is over, in the tournament it was placed in.
            const auto timeline = rules::tournamentTimeline(time, placed.toNumber());
            if (!timeline || !(nowMs >= timeline->matchStart(match) + timeline->matchLength)) continue;
        }
        const int outcome = betOutcome(tournament, match, uid, zone);
        if (outcome < 0) continue;
        const std::string key = std::to_string(match) + "|" + text(bet[std::size_t{1}]) + "|" + std::to_string(outcome) +
                                "|" + uid + "|" + zone;
        Value(gifts["gamble"]).set(key, 0);
    }
    return gifts;
}

Value tournamentAward(const Value& config, const std::string& type, const Value& key) {
    const Value prize = rules::tournamentPrize(extremeTable(config), type, key);
    if (prize.isObject()) return clone(prize);
    if (!prize.isArray()) return Value();
    // A fans prize's [kind, amount] pairs: a hero or an item by its template, else a total.
    Value award = Value::newObject();
    for (const Value& pair : prize.array()->items) {
        if (!pair.isArray() || pair.length() < 2) continue;
        const std::string kind = text(pair[std::size_t{0}]);
        const double amount = number(pair[std::size_t{1}]);
        if (kind.rfind("A_", 0) == 0 || kind.rfind("E_", 0) == 0) {
            Value items = objectAt(award, kind[0] == 'A' ? "avatar" : "equip");
            items.set(kind, number(items[kind]) + amount);
        } else if (!kind.empty()) {
            award.set(kind, number(award[kind]) + amount);
        }
    }
    return award;
}

int keepGamble(const Value& config, const Value& mine, Value own, double nowMs, Value state, Value& data) {
    const Value gamble = config["data"]["cfg"]["ploy_system_simple"]["gamble"];
    const rules::GambleState now = rules::gambleState(gamble, mine["add_time"], mine["attrs"]["gamble_index"], nowMs / 1000);
    if (!now.can) return now.curr >= now.max ? refusal::kNoTurnsLeft : refusal::kNotOpen;
    const double stake = rules::gambleStake(gamble, now.curr);
    const double coins = number(mine["coin"]);
    if (coins < stake) return refusal::kCoinsShort;
    // The rung's share of the stake that comes back: between its least and its most.
    const Value rung = gamble["return_coin"][std::to_string(now.curr + 1)];
    const double least = number(rung[std::size_t{1}], 1), most = number(rung[std::size_t{2}], least);
    const double back = std::trunc(stake * (least + drawFrom(state) * (most - least)));
    const double after = coins - stake + std::max(back, 0.0);
    own.set("coin", after);
    objectAt(own, "attrs").set("gamble_index", now.curr + 1);
    data = Value(after);
    return 0;
}

}  // namespace zav::tools
