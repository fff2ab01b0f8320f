/*
 * Checks the parts of a reply before they enter the player's record, in three ways. admit() judges
 * one value by its path and returns a copy to store, or nothing. admitRecord() repairs a whole
 * record by replacing or removing the parts that do not fit. partsFit() and totalsFit() change
 * nothing and only say whether a record can be taken. All of them rest on the same small shape
 * tests and report through fault(), which logs and, where asked, marks the reply unreadable.
 */
#include "com/pelvan/game/global/ReplyRecords.h"

#include <cmath>
#include <set>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "platform/ValueGraph.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::global::ReplyRecords {

using platform::Value;
using utils::ReplyFields;

namespace {

// Logs a fault once per place and fault; a value not written makes the reply unreadable.
void fault(std::string_view where, const std::string& what, bool unreadable) {
    // The set lives as long as the program. A line can quote the offending text or number, so the
    // same field with another bad value is logged again.
    static std::set<std::string> logged;
    const std::string line = std::string(where) + ": " + what;
    if (logged.insert(line).second) platform::utils::trace("[Reply] " + line);
    // Stands outside the test for a repeated line: a fault already logged must still mark the
    // present reply as unreadable.
    if (unreadable) ReplyFields::noteUnreadable(line);
}

// The hero members the client reads, by kind.
constexpr std::string_view kTextMembers[] = {"id", "aid"};
constexpr std::string_view kCountMembers[] = {"lv", "slv", "exp", "love_exp", "phase", "morph"};
// Unlike the counts above, these may be negative or fractional; they only have to be finite.
constexpr std::string_view kNumberMembers[] = {"hp", "ap", "de_ph", "de_ma", "current_hp"};

bool isTextMember(std::string_view name) {
    for (std::string_view m : kTextMembers)
        if (m == name) return true;
    return false;
}

bool isCountMember(std::string_view name) {
    for (std::string_view m : kCountMembers)
        if (m == name) return true;
    return false;
}

bool isNumberMember(std::string_view name) {
    for (std::string_view m : kNumberMembers)
        if (m == name) return true;
    return false;
}

// What a member of the name is not when it does not fit.
const char* kindWanted(std::string_view name) {
    // Asked only about a name that memberFits() refused, so a name that is neither text nor count
    // must be one of the number members.
    return isTextMember(name) ? "a text" : isCountMember(name) ? "a whole count" : "a finite number";
}

// The places of a team.
constexpr std::size_t kTeamPlaces = 5;

// A team may be shorter than five places, and an empty place is null: ["a", null, "b"] is a team,
// while a list of six is not.
bool isTeam(const Value& team) {
    if (!team.isArray() || team.length() > kTeamPlaces) return false;
    for (std::size_t i = 0; i < team.length(); ++i)
        if (!team[i].isString() && !team[i].isNull()) return false;
    return true;
}

// The box-key record's "box" or "key": an object with its whole count, and a date when it has one.
bool isBoxKeyPart(const Value& part) {
    if (!part.isObject() || !ReplyFields::isCount(part["num"])) return false;
    const Value& last = part["last_time"];
    // A missing date is accepted, as is a date object or a finite number.
    return last.isNullish() || last.isDate() || (last.isNumber() && std::isfinite(last.toNumber()));
}

// What admit() expects at a path. Any stands for paths without a rule, whose values are copied
// unchecked.
enum class Shape { Any, Heroes, Hero, HeroMember, Teams, BoxKey, Object, Count };

// The record's figures that screens show besides the level, each a whole count from 0 to 2^31 - 1,
// as the coins and gold are: at the record's top, and in its "attrs".
constexpr std::string_view kCounts[] = {"coin", "gold", "exp", "vip_exp", "vip_lv", "mark", "medal"};
constexpr std::string_view kAttrCounts[] = {"energy_extra", "fragment_energy_extra", "friend_len", "avatar_len",
                                            "dn_stone", "culture_book"};
bool isAttrCount(std::string_view name) {
    for (std::string_view m : kAttrCounts)
        if (m == name) return true;
    return false;
}

// The first figure of `attrs` that is no whole count, or null.
const char* unfitAttrCount(const Value& attrs) {
    // A value that is no object has no figures to fault, so callers that need a table must test
    // for that themselves.
    if (!attrs.isObject()) return nullptr;
    for (std::string_view name : kAttrCounts) {
        const Value& figure = attrs[name];
        // data() can serve as a C string here only because the names in kAttrCounts are views of
        // whole string literals.
        if (!figure.isNullish() && !ReplyFields::isCount(figure)) return name.data();
    }
    return nullptr;
}

// The record's own tables, which every reader takes as tables.
constexpr std::string_view kTables[] = {"attrs", "records", "task", "exploration", "my_equips", "avatar_soul",
                                        "equip_soul", "combat_score", "fragment"};

// The depth of the path decides as much as its names: "avatars" is the table of heroes,
// "avatars.7" one hero and "avatars.7.lv" a member of that hero. A path that goes deeper falls
// through to Any.
Shape shapeAt(const std::vector<std::string>& path) {
    if (path.size() == 1)
        for (std::string_view name : kCounts)
            if (path[0] == name) return Shape::Count;
    if (path.size() == 2 && path[0] == "attrs" && isAttrCount(path[1])) return Shape::Count;
    if (path.size() == 1 && path[0] == "avatars") return Shape::Heroes;
    if (path.size() == 2 && path[0] == "avatars") return Shape::Hero;
    if (path.size() == 3 && path[0] == "avatars") return Shape::HeroMember;
    if (path.size() == 1)
        for (std::string_view table : kTables)
            if (path[0] == table) return Shape::Object;
    if (path.size() == 1 && path[0] == "team") return Shape::Teams;
    if (path.size() == 2 && path[0] == "attrs" && path[1] == "box_key") return Shape::BoxKey;
    if (path.size() == 2 && path[0] == "attrs" && path[1] == "expedition") return Shape::Object;
    return Shape::Any;
}

// Words a refused value for the log line. Lists and tables are called "of another shape" because
// their kind may be right while their contents are not.
std::string kindOf(const Value& v) {
    if (v.isNullish()) return "null";
    if (v.isString()) return "the text \"" + v.asString() + "\"";
    if (v.isNumber()) return "the number " + v.toString();
    if (v.isBool()) return "a truth value";
    if (v.isArray()) return v.length() == 0 ? "an empty list" : "a list of another shape";
    if (v.isObject()) return "a table of another shape";
    return "of another kind";
}

std::string joined(const std::vector<std::string>& path) {
    std::string out;
    for (const std::string& part : path) out += (out.empty() ? "" : ".") + part;
    return out;
}

// A null member is none (read as its default).
bool memberFits(std::string_view name, const Value& member) {
    // This comes before the kind tests, so a null "lv" fits although it is no count.
    if (member.isNullish()) return true;
    if (isTextMember(name)) return member.isString();
    if (isCountMember(name)) return ReplyFields::isCount(member);
    if (isNumberMember(name)) return member.isNumber() && std::isfinite(member.toNumber());
    // Members the client has no rule for are let through, so a reply may carry new ones.
    return true;
}

// True only for an object whose every member fits; heroes() and hero() use it to choose between
// copying whole and rebuilding.
bool fits(const Value& hero) {
    if (!hero.isObject()) return false;
    for (const auto& [key, member] : hero.object()->members())
        if (!memberFits(key.view(), member)) return false;
    return true;
}

}  // namespace

// Returns a copy of the hero without its unfit members, or null for a value that is no object. A
// hero {"id": "a", "lv": "12"} comes back as {"id": "a"}, since its level is a text. These faults
// are only logged and do not make the reply unreadable.
Value hero(const Value& hero, std::string_view where) {
    if (!hero.isObject()) {
        fault(where, "a hero that is no object is left out", false);
        return Value::null();
    }
    // The usual case: nothing has to be dropped, so the hero is copied in one go.
    if (fits(hero)) return platform::ValueGraph::copyOut(hero);
    Value kept = Value::newObject();
    for (const auto& [key, member] : hero.object()->members()) {
        const std::string_view name = key.view();
        if (!memberFits(name, member)) {
            fault(where, "the hero's \"" + std::string(name) + "\" is " + kindOf(member) + ", not " +
                             kindWanted(name) + "; it is left out",
                  false);
            continue;
        }
        kept.set(name, platform::ValueGraph::copyOut(member));
    }
    return kept;
}

Value heroes(const Value& table, std::string_view where) {
    // Anything but a table yields an empty one without a log line; admit() and admitRecord() test
    // the kind first and report it themselves.
    if (!table.isObject()) return Value::newObject();
    bool allFit = true;
    for (const auto& [key, entry] : table.object()->members()) allFit = allFit && fits(entry);
    if (allFit) return platform::ValueGraph::copyOut(table);
    // At least one hero is flawed, so the table is rebuilt entry by entry; heroes that fit still
    // come through whole.
    Value kept = Value::newObject();
    for (const auto& [key, entry] : table.object()->members()) {
        Value h = hero(entry, where);
        // hero() gives null for an entry that is no object and has logged it already, so the entry
        // is simply skipped.
        if (h.isObject()) kept.set(key.view(), h);
    }
    return kept;
}

// An empty list passes. With three entries in "unlock_team", three teams pass and a fourth makes
// the whole list unfit.
bool isTeams(const Value& teams) {
    if (!teams.isArray()) return false;
    // No more teams than the configuration opens, where it says how many.
    const Value& opened = GlobalData::s_mConfig_simple["unlock_team"];
    if (opened.isArray() && opened.length() > 0 && teams.length() > opened.length()) return false;
    for (std::size_t i = 0; i < teams.length(); ++i)
        if (!isTeam(teams[i])) return false;
    return true;
}

// Returns a copy of the value, cleaned where it holds heroes, or nullopt when the record's value
// at `path` is to stay as it is. `anyKind` matters only for the Object shape, where it adds the
// demand that the value be a table.
std::optional<Value> admit(const std::vector<std::string>& path, const Value& value, std::string_view where,
                           bool anyKind) {
    // Every refusal made through this marks the reply unreadable, because the value is then not
    // written.
    const auto refused = [&](const char* wanted) -> std::optional<Value> {
        fault(where, "\"" + joined(path) + "\" is " + kindOf(value) + ", not " + wanted + "; it is left alone", true);
        return std::nullopt;
    };
    switch (shapeAt(path)) {
        case Shape::Heroes:
            if (!value.isObject()) return refused("a table of heroes");
            return heroes(value, where);
        case Shape::Hero: {
            Value h = hero(value, where);
            // hero() has logged the fault, so this does not go through refused() and the reply is
            // not marked unreadable.
            if (!h.isObject()) return std::nullopt;
            return h;
        }
        case Shape::HeroMember:
            // path[2] exists here, since shapeAt() gives HeroMember only for paths of three parts.
            if (!memberFits(path[2], value))
                return refused(kindWanted(path[2]));
            break;
        case Shape::Teams:
            if (!isTeams(value)) return refused("a list of teams of hero ids");
            break;
        case Shape::BoxKey:
            // The change set's total stands as it comes (a number step); a record must be whole.
            if (value.isObject() && (!isBoxKeyPart(value["box"]) || !isBoxKeyPart(value["key"])))
                return refused("the boxes and keys each with their count");
            break;
        case Shape::Object:
            if (anyKind && !value.isObject()) return refused("a table");
            // Without `anyKind` a value that is no table passes this check too, as
            // unfitAttrCount() finds nothing in it. The text built for refused() is a temporary
            // that lasts until the call returns, which is enough because refused() copies it into
            // its own line.
            if (path[0] == "attrs")
                if (const char* figure = unfitAttrCount(value))
                    return refused((std::string("a table whose \"") + figure + "\" is a whole count").c_str());
            break;
        case Shape::Count:
            if (!ReplyFields::isCount(value)) return refused("a whole count from 0 to 2147483647");
            break;
        case Shape::Any: break;
    }
    // Reached by the shapes that only check; heroes have already returned their cleaned copy
    // above.
    return platform::ValueGraph::copyOut(value);
}

// Works on `record` in place and returns nothing. A null "avatars" or "team" is left as it is, and
// other members are not looked at.
void admitRecord(Value record, std::string_view where) {
    if (!record.isObject()) return;
    if (const Value& table = record["avatars"]; !table.isNullish()) {
        if (table.isObject()) {
            record.set("avatars", heroes(table, where));
        } else {
            // Logged before the removal, because `table` refers to the entry that remove() takes
            // away.
            fault(where, "\"avatars\" is " + kindOf(table) + ", not a table of heroes; it is left out", true);
            record.remove("avatars");
        }
    }
    const Value& teams = record["team"];
    if (!teams.isNullish() && !isTeams(teams)) {
        fault(where, "\"team\" is " + kindOf(teams) + ", not a list of teams of hero ids; it is left out", true);
        record.remove("team");
    }
}

// Applies the tests of admitRecord() for "avatars" and "team" without changing the record. Flaws
// inside single heroes are not counted, since heroes() can drop them. A record that is no object
// passes, so its kind has to be judged elsewhere.
bool partsFit(const Value& record, std::string_view where) {
    if (!record.isObject()) return true;
    bool fit = true;
    // Both parts are examined even after the first fails, so that one pass logs both faults.
    if (const Value& table = record["avatars"]; !table.isNullish() && !table.isObject()) {
        fault(where, "\"avatars\" is " + kindOf(table) + ", not a table of heroes; the record is not taken", false);
        fit = false;
    }
    if (const Value& teams = record["team"]; !teams.isNullish() && !isTeams(teams)) {
        fault(where, "\"team\" is " + kindOf(teams) + ", not a list of teams of hero ids; the record is not taken",
              false);
        fit = false;
    }
    return fit;
}

// Checks the figures at the record's top, those in "attrs" and the level. Absent or null figures
// pass; any other misfit refuses the whole record, and nothing is replaced by a default.
bool totalsFit(const Value& record, std::string_view where) {
    if (!record.isObject()) return true;
    bool fit = true;
    const auto check = [&](std::string_view name, bool fits, const std::string& wanted) {
        if (fits) return;
        fault(where, "the total \"" + std::string(name) + "\" is " + kindOf(record[name]) + ", not " + wanted +
                         "; the record is not taken",
              false);
        fit = false;
    };
    for (std::string_view name : kCounts) {
        const Value& total = record[name];
        check(name, total.isNullish() || ReplyFields::isCount(total), "a whole count");
    }
    // Names only the first unfit figure of "attrs", even when several are wrong.
    if (const char* figure = unfitAttrCount(record["attrs"])) {
        fault(where, std::string("the figure \"attrs.") + figure + "\" is " + kindOf(record["attrs"][figure]) +
                         ", not a whole count; the record is not taken",
              false);
        fit = false;
    }
    const Value& lv = record["lv"];
    if (!lv.isNullish()) {
        // The highest level according to the configuration. It counts as a cap only when it is a
        // whole count of at least 1; otherwise just the lower bound applies.
        const Value& top = GlobalData::s_mConfig_simple["exp_config"][std::size_t{3}];
        const bool capped = ReplyFields::isCount(top) && top.toNumber() >= 1;
        // With a cap of 80, levels 1 and 80 pass while 0 and 81 are refused.
        const bool inRange = ReplyFields::isCount(lv) && lv.toNumber() >= 1 && (!capped || lv.toNumber() <= top.toNumber());
        check("lv", inRange, capped ? "a level from 1 to " + top.toString() : std::string("a level from 1"));
    }
    return fit;
}

}  // namespace com::pelvan::game::global::ReplyRecords
