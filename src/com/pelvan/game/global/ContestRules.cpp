/*
 * Works out costs, prizes, time windows and phases from configuration lists read by position, and
 * keeps nothing between calls that could change an answer. For the arena, the tiers put in order
 * make the rank brackets, which are then searched for a rank's title. For the tournament, the
 * timetable becomes a timeline of absolute milliseconds, which is then asked for the phase at a
 * moment. A bet's prize key is cut into fields and paid by the overload that takes values, and the
 * gifts lookup sends its "gamble" section through that same path.
 */
#include "com/pelvan/game/global/ContestRules.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "com/pelvan/utils/NumberRules.h"
#include "com/pelvan/utils/Tools.h"

namespace com::pelvan::game::global::ContestRules {

using platform::Value;
using utils::DailyWindow;
using utils::NumberRules;

namespace {

constexpr double kDayMs = 86'400'000;

// Element `i` of a configuration list; undefined when the value is no list.
Value listItem(const Value& list, std::size_t i) { return list.isArray() ? list[i] : Value(); }

// A number of the configuration; a missing one is none (NaN), not 0.
double numberOf(const Value& v) { return v.isNullish() ? std::nan("") : platform::ToNumber(v); }

// The members of an object (the elements of a list, and the named members a list holds).
std::int32_t membersOf(const Value& v) {
    // A list counts its elements plus its named members, so a table of rungs gives its size in
    // either form; a value that is neither counts 0.
    std::size_t n = 0;
    if (v.isObject()) {
        n = v.object()->members().size();
    } else if (v.isArray()) {
        n = v.array()->items.size();
        if (v.array()->assoc) n += v.array()->assoc->members().size();
    }
    return static_cast<std::int32_t>(n);
}

}  // namespace

// The loss share multiplies the win's marks without rounding: with 15 at [11] and 0.5 at [12], a
// win gives 15 and a loss 7.5.
double arenaMarks(const Value& pvpConfig, bool won) {
    double marks = platform::ToNumber(listItem(pvpConfig, 11));
    if (!won) marks *= platform::ToNumber(listItem(pvpConfig, 12));
    return marks;
}

std::int32_t arenaExperience(const Value& simple, double level, double rivalRank) {
    const Value cap = listItem(simple["exp_config"], 3);
    // Written as a negated "less than" so that a level or cap that is NaN also ends here with 0;
    // `level >= cap` would let it through to the division.
    if (!(level < platform::ToNumber(cap))) return 0;
    const Value& pvp = simple["pvp_config"];
    // With 0.125 at both [14] and [15], a rival of rank 2 gives 1 / (0.25 + 0.125) = 2.67, cut to
    // 2. For positive constants a larger rank number means less experience.
    const double value = 1 / (rivalRank * platform::ToNumber(listItem(pvp, 14)) + platform::ToNumber(listItem(pvp, 15)));
    return platform::ToInt32(std::trunc(value));
}

double arenaFightEnergy(const Value& simple) { return platform::ToNumber(listItem(simple["capacity_config"], 3)); }

Value arenaTiers(const Value& pvpRobot) {
    std::vector<std::pair<std::int32_t, Value>> tiers;
    if (pvpRobot.isObject() && pvpRobot.object())
        for (const auto& [key, tier] : pvpRobot.object()->members()) tiers.emplace_back(Value(key).toInt32(), tier);
    // Keys are text, so they are compared as integers: tier "10" comes after "2", where a text
    // order would put it before and shift each bracket arenaTitles makes.
    const auto ordered = utils::Tools::sortVector(
        tiers, [](const std::pair<std::int32_t, Value>& a, const std::pair<std::int32_t, Value>& b) {
            return a.first < b.first ? -1 : a.first > b.first ? 1 : 0;
        });
    Value out = Value::newArray();
    for (const auto& tier : ordered) out.push(tier.second);
    return out;
}

Value arenaTitles(const Value& tiers) {
    Value titles = Value::newArray();
    if (!tiers.isArray()) return titles;
    // Running count of the ranks covered so far. Tiers with "num" 1, 9 and 90 become 1 to 1, 2 to
    // 10 and 11 to 100, titled 1, 2 and 3. A tier with "num" 0 gets a min above its max, so no
    // rank falls in it, yet it still uses up a title number.
    std::int32_t total = 0;
    for (std::size_t m = 0; m < tiers.length(); ++m) {
        const std::int32_t num = tiers[m]["num"].toInt32();
        titles.push(Value::newObject({{"min", total + 1}, {"max", total + num}, {"title", static_cast<int>(m + 1)}}));
        total += num;
    }
    return titles;
}

std::int32_t arenaTitle(const Value& titles, std::int32_t rank) {
    // Titles from arenaTitles are numbered from 1, so the count is also the last title: with three
    // brackets ending at 100, rank 101 gets title 3.
    const auto count = static_cast<std::int32_t>(titles.length());
    if (!titles.isArray()) return count;
    for (const Value& tier : titles.array()->items)
        if (tier["min"].toNumber() <= rank && rank <= tier["max"].toNumber()) return tier["title"].toInt32();
    return count;
}

Value assistScore(const Value& scoreConfig, bool won, bool isFriend) {
    if (!won || !scoreConfig.isArray()) return Value(0);
    return scoreConfig[std::size_t(isFriend ? 0 : 1)];
}

double scoreWithinCap(const Value& scoreConfig, double total) {
    if (!scoreConfig.isArray()) return total;
    const double cap = scoreConfig[std::size_t{2}].toNumber();
    // A total of 510 under a cap of 500 becomes 500.
    return std::isnan(cap) ? total : std::min(total, cap);
}

std::optional<DailyWindow> blessWindow(const Value& grantGift, std::size_t index) {
    const Value& pair = grantGift[std::size_t{0}][index];
    if (!pair.isArray()) return std::nullopt;
    const double h = platform::ToNumber(pair[std::size_t{0}]);
    const double m = platform::ToNumber(pair[std::size_t{1}]);
    if (!std::isfinite(h) || !std::isfinite(m)) return std::nullopt;
    const double minutes = platform::ToNumber(grantGift[std::size_t{2}]);
    // A missing length still gives a window, one of zero length, while a missing hour or minute
    // gives none. 30 minutes become 1,800,000 ms.
    const std::int64_t length = std::isfinite(minutes) ? static_cast<std::int64_t>(minutes * 60'000) : 0;
    return DailyWindow(platform::ToInt32(h), platform::ToInt32(m), length);
}

std::optional<std::size_t> openBlessWindow(const Value& grantGift, std::int64_t nowMs) {
    const auto w1 = blessWindow(grantGift, 0);
    const auto w2 = blessWindow(grantGift, 1);
    // Both windows must be configured: with only one of them readable the answer is none, even
    // while that one is open.
    if (!w1 || !w2) return std::nullopt;
    const bool open1 = w1->isOpen(nowMs);
    const bool open2 = w2->isOpen(nowMs);
    if (open1 == open2) return std::nullopt;   // neither, or overlapping windows
    return open1 ? std::size_t{0} : std::size_t{1};
}

std::int32_t blessAmount(const Value& grantData, const Value& userZone, const Value& grantGift) {
    const Value champion = grantData.isArray() ? grantData[std::size_t{0}] : Value();
    // The loose comparison lets a zone kept as text match the same zone kept as a number. Without
    // a champion entry the second amount applies.
    const bool ownZone = champion.isObject() && platform::LooseEquals(champion["zone"], userZone);
    return platform::ToInt32(platform::ToNumber(grantGift[std::size_t{1}][ownZone ? std::size_t{0} : std::size_t{1}]));
}

std::optional<TournamentTimeline> tournamentTimeline(const Value& time, double now) {
    constexpr double kMinuteMs = 60000.0;
    const double cycle = time["cycle"].toNumber() * kMinuteMs;
    double w = time["start_time"].toNumber();
    // A cycle too small to move the clock at this distance from 1970 (its sum with the start or
    // with now is the same number) would never leave the loop below: it counts as no cycle.
    const double far = std::max(std::fabs(w), std::fabs(now));
    // The negated form also turns away a NaN cycle. A start that is NaN, or a start or now that is
    // infinite, fails the last test, so the loops below run on finite distances.
    if (!(cycle > 0) || !std::isfinite(cycle) || !(far + cycle > far)) return std::nullopt;
    // Skips whole cycles in one step: with a start of 0, a cycle of 100 and now at 250, w becomes
    // 200. Before the first cycle ends w stays at the start, so a now before the start lies in no
    // phase.
    if (now >= w + cycle) {
        w += std::floor((now - w) / cycle) * cycle;
        // Rounding of the division: settle on the cycle that holds now.
        while (w > now) w -= cycle;
        while (now >= w + cycle) w += cycle;
    }
    TournamentTimeline t;
    t.cycleStart = w;
    t.cycleEnd = w + cycle;
    // Each boundary builds on the one before, so a longer signup moves all the later ones. Signup
    // 60, audition 30, selection 10 and matches of 20 minutes end at 60, 90, 100 and 200 minutes
    // into the cycle. cycleEnd comes from the cycle alone, so a "grant" phase exists only when
    // battleEnd falls before it.
    t.signupEnd = w + time["signup"].toNumber() * kMinuteMs;
    t.auditionEnd = t.signupEnd + time["auditions"][std::size_t{0}].toNumber() * kMinuteMs;
    t.selectEnd = t.auditionEnd + time["select_aud"].toNumber() * kMinuteMs;
    const Value& battle = time["battle_time"];
    t.matchLength = battle[std::size_t{0}].toNumber() * kMinuteMs;
    t.teamOffset = battle[std::size_t{1}].toNumber() * kMinuteMs;
    t.fansOffset = battle[std::size_t{2}].toNumber() * kMinuteMs;
    t.battleEnd = t.selectEnd + 5 * t.matchLength;
    return t;
}

// Ranges include their start and exclude their end, so a boundary belongs to the phase it opens.
// `match` is reset first and means something only with "battle": 45 minutes after selectEnd, with
// matches of 20, it is 2.
std::string TournamentTimeline::phaseAt(double now, int& match) const {
    match = 0;
    if (cycleStart <= now && now < signupEnd) return "signup";
    if (signupEnd <= now && now < auditionEnd) return "audition";
    if (auditionEnd <= now && now < selectEnd) return "select_aud";
    if (selectEnd <= now && now < battleEnd) {
        for (int k = 0; k < 5; ++k)
            if (matchStart(k) <= now && now < matchStart(k) + matchLength) match = k;
        return "battle";
    }
    if (battleEnd <= now && now < cycleEnd) return "grant";
    return {};
}

std::int32_t betStake(const Value& gambling, std::int32_t round, std::int32_t level) {
    const Value& g = gambling.isNullish() ? Value::null() : gambling;
    // A negative round reads entry 0 here because its cast to an unsigned index would be huge; the
    // cost is then set to 0 below.
    std::int32_t cost = NumberRules::toInt32(
        platform::ToNumber(g[std::size_t{0}][static_cast<std::size_t>(round < 0 ? 0 : round)]));
    if (round < 0) cost = 0;
    if (level > 1) cost = NumberRules::toInt32(cost * platform::ToNumber(g[std::size_t{1}]));
    return cost;
}

std::int32_t betPrizeGold(const Value& round, const Value& stake, const Value& flag, const Value& gambling) {
    const Value& stakes = gambling[std::size_t{0}];
    const double r = platform::ToNumber(round);
    // In a list, a round that is negative or no number falls back to position 0; in an object the
    // round's text is the key.
    const Value& base = stakes.isArray() ? stakes[static_cast<std::size_t>(std::isfinite(r) && r > 0 ? platform::ToInt32(r) : 0)]
                                         : stakes[round.isNullish() ? std::string() : round.toString()];
    const Value& factor = platform::LooseEquals(flag, Value(1)) ? gambling[std::size_t{2}] : gambling[std::size_t{3}];
    // Truncating twice matters: base 15 times stake 1.5 is 22.5, cut to 22, and 22 times 1.9 is
    // 41.8, cut to 41. One truncation at the end would give 42.
    const double staked = std::trunc(platform::ToNumber(base) * platform::ToNumber(stake));
    const double gold = std::trunc((std::isfinite(staked) ? staked : 0) * platform::ToNumber(factor));
    return std::isfinite(gold) ? platform::ToInt32(gold) : 0;
}

std::int32_t betPrizeGold(const std::string& key, const Value& gambling) {
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        const std::size_t bar = key.find('|', start);
        parts.push_back(key.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    // Only the first three fields are used; a key with fewer parts yields undefined for the rest
    // instead of reading past the end.
    auto field = [&](std::size_t i) { return i < parts.size() ? Value(parts[i]) : Value::undefined(); };
    return betPrizeGold(field(0), field(1), field(2), gambling);
}

// The answer is a reference into the table or to the static empty value, so it must not be kept
// longer than the table. An object's key is rewritten as an integer first, so "07" finds "7".
const Value& prizeEntry(const Value& table, const std::string& key) {
    static const Value none;
    if (table.isArray()) {
        const double n = platform::ToNumber(Value(key));
        if (!std::isfinite(n) || n < 0) return none;
        return table[static_cast<std::size_t>(n)];
    }
    return table[std::to_string(platform::ToInt32(platform::ToNumber(Value(key))))];
}

Value tournamentPrize(const Value& extreme, const std::string& type, const Value& key) {
    const std::string k = key.isNullish() ? std::string() : key.toString();
    if (type == "battle") return extreme["battle_gift"][std::to_string(platform::ToInt32(platform::ToNumber(key))) + "_gifts"];
    if (type == "fans") return prizeEntry(extreme["flower_gift"], k);
    if (type == "audition") return extreme["aud_gift"];
    if (type == "gamble") return Value::newObject({{"gold", betPrizeGold(k, extreme["gambling"])}});
    return Value::undefined();
}

GambleState gambleState(const Value& config, const Value& addTime, const Value& made, double nowSecond) {
    GambleState out;
    // Without a creation date the start is NaN, which makes both time comparisons false: `can`
    // stays false and `end` is NaN. Missing "days" has the same effect.
    const double start = addTime.isDate() ? addTime.dateMs() : std::nan("");
    const double end = start + numberOf(config["days"]) * kDayMs;
    const double now = nowSecond * 1000;
    out.max = membersOf(config["return_coin"]);
    out.curr = platform::ToInt32(platform::ToNumber(made));
    out.can = start <= now && now < end && out.curr < out.max;
    // Back to seconds: two days into a three-day event this is 86,400, and it turns negative once
    // the event is over.
    out.end = (end - now) * 0.001;
    return out;
}

std::int32_t gambleStake(const Value& config, std::int32_t curr) {
    const std::int32_t rungs = membersOf(config["return_coin"]);
    // Rungs are keyed from 1, so the first gamble (curr 0) reads "1". With five rungs, curr 4 and
    // anything above it read "5".
    const std::int32_t rung = curr + 1 < rungs ? curr + 1 : rungs;
    const Value& entry = config["return_coin"][std::to_string(rung)];
    return entry.isArray() ? platform::ToInt32(platform::ToNumber(entry[std::size_t{0}])) : 0;
}

}  // namespace com::pelvan::game::global::ContestRules
