/*
 * Turns the gift reply and the configuration into plain row objects that a list can show, without
 * touching any display. The reply is kept in the one GiftsContext, whose data the caller hands to
 * tabContent together with the `extreme` table and the player list. tabContent builds claim rows
 * from the won prizes, or falls back to prizeTableRows and names another row class. Prize amounts
 * come from ContestRules, and bet keys go through BetKey::parse before they are priced or
 * described. The caller is told through flags when a notice is due or the player list was absent.
 */
#include "com/pelvan/game/ui/panel/TournamentGifts.h"

#include <algorithm>
#include <cmath>

#include "com/pelvan/game/global/ContestRules.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/shape/EntryOrder.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "com/pelvan/utils/Tools.h"
#include "com/pelvan/utils/ValueText.h"

namespace com::pelvan::game::ui::panel::gifts {

using global::GlobalData;
using platform::Value;
using utils::intOf;

namespace {

bool looselyZero(const Value& v) { return platform::LooseEquals(v, Value(0)); }

Value sorted(const Value& rows, const char* key) { return shape::sortEntries(rows, {{key, shape::Up}}); }

void append(Value& to, const Value& from) {
    for (std::size_t i = 0; i < from.length(); ++i) to.push(from[i]);
}

// A new array with `first` in front of `rest`.
Value unshift(const Value& first, const Value& rest) {
    // Copies into a new array and leaves both arguments as they were. Repeated calls reverse the
    // order of arrival: a, then b, gives b, a.
    Value out = Value::newArray({first});
    append(out, rest);
    return out;
}

// Lets one loop serve tables held as objects or as lists; a list's positions are passed as text
// keys "0", "1" and so on. Any other value makes no calls, so a missing table simply gives no
// rows.
template <class F>
void forEachKey(const Value& section, F&& f) {
    if (section.isObject()) {
        for (const auto& [key, value] : section.object()->members()) f(key.str(), value);
    } else if (section.isArray()) {
        for (std::size_t i = 0; i < section.length(); ++i) f(std::to_string(i), section[i]);
    }
}

std::string plain(int id) { return global::GlobalLanguageStr::getStr(Value(id), ""); }

}  // namespace

GiftsContext& GiftsContext::current() {
    static GiftsContext context;
    return context;
}

void GiftsContext::store(const Value& data) { mData = data.isObject() ? data : Value::null(); }

void GiftsContext::markClaimed(const std::string& type, const Value& key) {
    // Does nothing when no reply is stored, when the section is absent, or when the key is null.
    // The 1 written below is nonzero, which tabContent reads as claimed.
    if (!mData.isObject()) return;
    Value section = mData[type];
    if (!section.isObject() || key.isNullish()) return;
    section.set(key.toString(), 1);
}

bool giftsReadable(const Value& data) {
    if (data.isNullish()) return true;
    const utils::ReplyFields fields(data, "user.extreme_gifts");
    if (!fields.isObject()) {
        utils::ReplyFields::noteUnreadable("user.extreme_gifts: data");
        return false;
    }
    // The loop goes on after a bad section, so all four are checked in one pass. An absent section
    // is fine; only one that is present with the wrong type makes the data unreadable.
    bool readable = true;
    for (const char* section : {"battle", "gamble", "fans", "audition"})
        if (fields.value(section, utils::ReplyFields::Optional) && !fields.object(section, utils::ReplyFields::Typed))
            readable = false;
    return readable;
}

Value extremeTable() {
    const Value& table = GlobalData::s_mConfig_simple["extreme"];
    return table.isObject() ? table : Value::newObject();
}

// Splits at each bar and keeps empty pieces as empty text. "2|100|1|55|7" gives round "2", stake
// "100", flag "1", uid "55" and zone "7". A key without bars becomes the round alone, and pieces
// after the fifth are dropped.
BetKey BetKey::parse(const std::string& key) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = key.find('|', start);
        parts.push_back(key.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    auto field = [&](std::size_t i) { return i < parts.size() ? Value(parts[i]) : Value::undefined(); };
    return {field(0), field(1), field(2), field(3), field(4)};
}

// The index usually comes from a bet key and is text, so it is compared loosely with each number:
// "2" matches 2 and gives ROUNDS[2], which is 4.
std::int32_t roundSize(const Value& roundIndex) {
    for (std::int32_t i = 0; i < 5; ++i)
        if (platform::LooseEquals(roundIndex, Value(i))) return ROUNDS[i];
    return 0;
}

std::int32_t betGold(const BetKey& bet, const Value& gambling) {
    return global::ContestRules::betPrizeGold(bet.round, bet.stake, bet.flag, gambling);
}

Value recordPlayers() {
    const Value& users = GlobalData::s_useExtreme()["battle_info"]["users"];
    return users.isArray() ? users : Value::null();
}

std::string betText(const BetKey& bet, const Value& users) {
    const std::int32_t gameid = roundSize(bet.round);
    std::string name;
    // There is no break, so a later match replaces an earlier one, even with an empty name when
    // its own is missing. Without a match or a list the name stays empty.
    for (std::size_t i = 0; users.isArray() && i < users.length(); ++i) {
        const Value& u = users[i];
        if (platform::LooseEquals(u[std::size_t{0}], bet.uid) && platform::LooseEquals(u[std::size_t{1}], bet.zone))
            name = u[std::size_t{2}].isNullish() ? std::string() : u[std::size_t{2}].toString();
    }
    const std::string zoneKey = bet.zone.isNullish() ? std::string() : bet.zone.toString();
    const Value& zone = GlobalData::s_mConfig_zones[zoneKey][std::size_t{0}];
    const std::string zoneName = zone.isNullish() ? std::string() : utils::Tools::escapeText(zone.toString());
    const int id = platform::LooseEquals(bet.flag, Value(0)) ? 90311 : 90310;
    // The text gets the number of players entering the round and the number left after it: round
    // index 1 has size 8, so 16 and 8 are passed.
    return global::text(id, 2 * gameid, gameid, zoneName, utils::Tools::escapeText(name));
}

// Without an underscore find gives npos, and substr then takes the whole key, so "8" gives 8.
std::int32_t keyNumber(const std::string& key) { return intOf(Value(key.substr(0, key.find('_')))); }

const Value& tableEntry(const Value& table, const std::string& key) { return global::ContestRules::prizeEntry(table, key); }

Value prizeTableRows(std::int32_t tab, const Value& extreme) {
    Value rows = Value::newArray();
    if (tab == 0) {
        forEachKey(extreme["battle_gift"], [&](const std::string& key, const Value& entry) {
            rows.push(Value::newObject({{"index", keyNumber(key)}, {"name", key}, {"data", entry}}));
        });
        return sorted(rows, "index");
    }
    if (tab == 1) {
        const Value& table = extreme["flower_gift"];
        std::int32_t index = 0;
        // The index counts entries as they are visited, so the sort below keeps the table's own
        // order. The entry is fetched through tableEntry, and the visited value is not used.
        forEachKey(table, [&](const std::string& key, const Value&) {
            rows.push(Value::newObject({{"index", index++}, {"data", tableEntry(table, key)}}));
        });
        return sorted(rows, "index");
    }
    // Every tab other than 0 and 1 ends here. The key is read as an integer for sorting, so 10
    // comes after 9 and not after 1, while the name keeps the original text.
    forEachKey(extreme["aud_gift"], [&](const std::string& key, const Value& entry) {
        rows.push(Value::newObject({{"order", intOf(Value(key))}, {"name", key}, {"data", entry}}));
    });
    return sorted(rows, "order");
}

TabContent tabContent(std::int32_t tab, const Value& data, const Value& extreme, const Value& users) {
    TabContent out;
    Value claimable = Value::newArray();
    Value claimed = Value::newArray();
    if (tab == 0) {
        const Value& section = data["battle"];
        // Only a section that is no object brings up the read-only table. An empty object goes on
        // to the loop and ends with no rows and the notice set.
        if (!section.isObject()) {
            out.rows = prizeTableRows(0, extreme);
            out.rowClass = ROW_BATTLE_TABLE;
            return out;
        }
        int found = 0;
        for (const std::int32_t r : ROUNDS) {
            const std::string key = std::to_string(r);
            // Only the five known round sizes are looked up, so any other key in the section is
            // ignored.
            if (!section.has(key)) continue;
            const Value state = section[key];
            const Value row = Value::newObject({{"type", "battle"},
                                                {"key", r},
                                                {"data", state},
                                                {"sets", global::ContestRules::tournamentPrize(extreme, "battle", Value(r))},
                                                {"info", global::text(90290, 2 * r, r)}});
            if (looselyZero(state))
                claimable = unshift(row, claimable);
            else
                claimed.push(row);
            ++found;
        }
        // Claimable prizes come first, and each group is sorted by round size. With 16 and 4
        // unclaimed and 8 claimed, the list reads 4, 16, 8.
        out.rows = sorted(claimable, "key");
        append(out.rows, sorted(claimed, "key"));
        out.notice = found == 0;
        return out;
    }
    if (tab == 1) {
        int n = 0;
        const Value& gamble = data["gamble"];
        if (gamble.isObject()) {
            Value later = Value::newArray();
            for (const auto& [k, state] : gamble.object()->members()) {
                const std::string key = k.str();
                const BetKey bet = BetKey::parse(key);
                const std::int32_t gold = betGold(bet, extreme["gambling"]);
                if (!users.isArray()) out.needsPlayers = true;
                const Value row = Value::newObject({{"type", "gamble"},
                                                    {"key", key},
                                                    {"data", state},
                                                    {"sets", Value::newObject({{"gold", gold}})},
                                                    {"info", users.isArray() ? Value(betText(bet, users)) : Value::null()},
                                                    {"num", gold},
                                                    {"gameid", users.isArray() ? roundSize(bet.round) : 0}});
                (looselyZero(state) ? claimable : later).push(row);
                ++n;
            }
            // Each group of bets is sorted by round size, with unclaimed bets ahead of the rest.
            // Without the player list every gameid is 0, so the sort then has nothing to tell the
            // bets apart.
            claimable = sorted(claimable, "gameid");
            append(claimable, sorted(later, "gameid"));
        }
        const Value& fans = data["fans"];
        if (fans.isObject()) {
            n = 0;
            for (const auto& [k, state] : fans.object()->members()) {
                const std::string key = k.str();
                const Value row = Value::newObject({{"type", "fans"},
                                                    {"key", key},
                                                    {"data", state},
                                                    {"sets", global::ContestRules::tournamentPrize(extreme, "fans", Value(key))},
                                                    {"info", ""},
                                                    {"num", n}});
                // Fans prizes go in front of the bets, each before the previous one and whatever
                // its state: fans a and b over bet x give b, a, x.
                claimable = unshift(row, claimable);
                ++n;
            }
        }
        if (n != 0) {
            out.rows = claimable;
        } else {
            out.rows = prizeTableRows(1, extreme);
            out.rowClass = ROW_FANS_TABLE;
        }
        return out;
    }
    const Value& section = data["audition"];
    // Unlike the battle tab, an empty section counts as no prizes here and shows the table instead
    // of a notice.
    if (!section.isObject() || section.length() == 0) {
        out.rows = prizeTableRows(2, extreme);
        out.rowClass = ROW_AUDITION_TABLE;
        return out;
    }
    for (const auto& [k, state] : section.object()->members()) {
        const Value row = Value::newObject({{"type", "audition"},
                                            {"key", intOf(Value(k.str()))},
                                            {"data", state},
                                            {"sets", global::ContestRules::tournamentPrize(extreme, "audition", Value(k.str()))},
                                            {"info", plain(90334)}});
        (looselyZero(state) ? claimable : claimed).push(row);
    }
    // As on the battle tab, unclaimed prizes lead and each group is sorted by its integer key.
    out.rows = sorted(claimable, "key");
    append(out.rows, sorted(claimed, "key"));
    return out;
}

}  // namespace com::pelvan::game::ui::panel::gifts
