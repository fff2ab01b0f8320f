// Stage progress (main campaign, hard campaign and event battles), stars, daily counts, event
// battle schedules, stage modifiers and the unlock levels of features. Pure reads of the
// configuration tables and the player record.
#include "com/pelvan/game/global/GlobalFunction.h"

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/Position.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/utils/Tools.h"

#include <cmath>
#include <string_view>
#include <utility>

namespace com::pelvan::game::global {

namespace {

using platform::Value;

// Cuts an id at each underscore: "x_3_4" gives "x", "3" and "4". The result has at least one part,
// since an id without an underscore comes back whole and an empty id gives one empty part;
// getCombatStarById relies on this when it reads parts[0].
std::vector<std::string> splitId(std::string_view id) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = id.find('_', from);
        parts.emplace_back(id.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return parts;
        from = at + 1;
    }
}

// Part i of a split id as a number (NaN when absent or not a number).
double partNumber(const std::vector<std::string>& parts, std::size_t i) {
    return i < parts.size() ? Value(parts[i]).toNumber() : std::nan("");
}

// Part i of a split id as an integer (0 when absent or not a number).
int partInt(const std::vector<std::string>& parts, std::size_t i) { return platform::ToInt32(partNumber(parts, i)); }

// Loose equality with a number: null and undefined equal nothing, other values by their number.
bool looselyIs(const Value& v, double n) { return !v.isNullish() && v.toNumber() == n; }

// Loose equality with a text: a text by its characters, a number by its own text.
bool looselyIs(const Value& v, std::string_view text) {
    if (v.isString()) return v.asString() == text;
    // Numbers and booleans are compared by value, so 1 matches "1", while a word such as "all"
    // turns into NaN and matches no number.
    if (v.isNumber() || v.isBool()) return v.toNumber() == Value(std::string(text)).toNumber();
    return false;
}

// Key of the mode's scores under combat_score. Every mode other than the two main campaign ones
// falls to "ploy", the same split that getPveBattleCfg makes between the tables.
const char* scoreKey(const std::string& mode) {
    if (mode == "status_pve_normal") return "normal";
    if (mode == "status_pve_hard") return "hard";
    return "ploy";
}

// The sum of the stars of a battle's score entry, null entries skipped.
int earnedStars(const Value& scores, const std::string& battleId) {
    int earned = 0;
    if (!scores.has(battleId)) return earned;
    // A score entry is a pair: a gift flag at index 0, read by passBattleInfo, and the list of
    // stars per stage at index 1. Stars of [3, null, 2] add up to 5.
    const Value& stars = scores[battleId][std::size_t{1}];
    if (!stars.isArray()) return earned;
    for (const Value& s : stars.array()->items)
        if (!s.isNullish()) earned += s.toInt32();
    return earned;
}

// The most stars a battle can give, three for each of its stages: a combat count of 5 makes 15.
int combatTotal(const Value& battles, const std::string& battleId) {
    return 3 * battles[battleId]["combat"].toInt32();
}

}  // namespace

// State of one stage: 1 passed, 2 open but not passed, 0 not reached yet, -1 for an id with
// neither known prefix. An event stage is never reported as 0; whatever is missing from the passed
// list counts as open.
int GlobalFunction::check_pass_combat(const std::string& _id, int _diff) {
    // While a guide is running each stage counts as open, whatever the record says. This comes
    // before the prefix checks, so even an unknown id gives 2 then.
    if (!GlobalData::s_currentGuide.empty()) return 2;
    if (_id.starts_with(MAIN)) return check_pass_combat_main(_id, _diff);
    if (_id.starts_with(PLOY)) {
        // The passed stages are listed under their battle's id, which is the stage id without its
        // last two characters: "x_4_3" is looked up under "x_4".
        const std::string battleId = _id.size() >= 2 ? _id.substr(0, _id.size() - 2) : std::string();
        const Value& passed = GlobalData::s_userData()["ploy_cids"][battleId];
        if (passed.isArray()) {
            for (const Value& c : passed.array()->items)
                if (c.isString() && c.asString() == _id) return 1;
        }
        return 2;
    }
    return -1;
}

// Compares a stage with the player's current one, "hid" for difficulty 1 and "cid" otherwise,
// first by battle and then by stage number. With the current stage at "x_3_4", "x_2_9" gives 1,
// "x_3_4" gives 2 and "x_3_5" gives 0.
int GlobalFunction::check_pass_combat_main(const std::string& _id, int _diff) {
    const auto parts = splitId(_id);
    const Value& user = GlobalData::s_userData();
    // Without a player record the hard campaign counts as open and the other as passed.
    if (user.isNullish()) return _diff == 1 ? 2 : 1;
    const Value& current = user[_diff == 1 ? "hid" : "cid"];
    if (current.isNullish() || current.toString().empty()) return 0;
    const auto cur = splitId(current.toString());
    const int b = partInt(cur, 1);
    const int c = partInt(cur, 2);
    // These stay doubles so that a missing part remains NaN. NaN fails each comparison below and
    // the stage ends up as not reached, whereas an integer 0 would look like an early, passed
    // battle.
    const double battle = partNumber(parts, 1);
    const double combat = partNumber(parts, 2);
    if (battle < b) return 1;
    if (battle == b) {
        if (combat < c) return 1;
        if (combat == c) return 2;
    }
    return 0;
}

// State of a whole battle with the codes of check_pass_combat_main: 1 passed, 2 in progress, 0 not
// reached. Only the battle number of _id is compared; its full text is the key into the battle
// table.
int GlobalFunction::check_pass_battle_main(const std::string& _id, int _diff) {
    const auto parts = splitId(_id);
    const Value& row = GlobalData::s_config_battle_main()[_id];
    const Value current = current_battle_main(_diff);
    if (current.isNullish() || current.toString().empty()) return 0;
    const auto cur = splitId(current.toString());
    const int b = partInt(cur, 1);
    const int c = partInt(cur, 2);
    const double battle = partNumber(parts, 1);
    if (battle < b) return 1;
    // Inside the current battle the stage number decides: it has to lie beyond the battle's last
    // stage. With 5 stages, a current "x_3_6" means passed (5 < 6), while "x_3_5" means the last
    // stage is still to be won.
    if (battle == b) return row["combat"].toNumber() < c ? 1 : 2;
    return 0;
}

// The id of the current stage, battle and stage number together, as text; null when the record has
// none for this difficulty.
Value GlobalFunction::current_battle_main(int _diff) {
    const Value& current = GlobalData::s_userData()[_diff == 1 ? "hid" : "cid"];
    if (current.isNullish()) return Value::null();
    return Value(current.toString());
}

// Orders two ids by their second part alone, as 1, -1 or 0. Prefix and stage number do not count,
// so "x_3_1" and "x_3_9" are equal.
int GlobalFunction::compareCid(const std::string& _id1, const std::string& _id2) {
    const int a = partInt(splitId(_id1), 1);
    const int b = partInt(splitId(_id2), 1);
    return a > b ? 1 : (a < b ? -1 : 0);
}

// An event battle is passed when each of its stages, numbered from 1, gives exactly 1; an open
// stage (2) is not enough. During a guide check_pass_combat answers 2 throughout, so a battle with
// stages is not passed then.
bool GlobalFunction::check_pass_activeity_battle(const std::string& _id) {
    const int n = GlobalData::s_mConfig_battle_ploy[_id]["combat"].toInt32();
    // A battle with no stages counts as passed.
    if (n <= 0) return true;
    bool all = true;
    for (int k = 1; k <= n; ++k)
        if (check_pass_combat(_id + "_" + std::to_string(k), GlobalData::s_tempPVE_type_id) != 1) all = false;
    return all;
}

// Works out where a repeating event stands now, with all results in seconds. Example: a cycle of
// 60 minutes, a duration of 30, and 4000 seconds since the start give moreS 400 (time into the
// current round), endS 1400 (time left in it) and startS 3200 (time until the next round).
Value GlobalFunction::check_battle_ploy(const std::string& _id) {
    const Value& row = GlobalData::s_mConfig_battle_ploy[_id];
    // The table keeps start and end in milliseconds but cycle, duration and the show time in
    // minutes; everything is brought to seconds to match the server clock value used below.
    const double start = row["start_time"].toNumber() * 0.001;
    const double end = row["end_time"].toNumber() * 0.001;
    const double cycle = row["cycle"].toNumber() * 60;
    const double duration = row["duration"].toNumber() * 60;
    const double show = GlobalData::s_mConfig_simple["activity_show"].toNumber() * 60;
    const double now = com::pelvan::net::SendAndSelect::s_systemTimer_nowSecond;
    const double d = now - start;
    // fmod keeps the sign of d: 500 seconds before the first start moreS is -500, so endS then
    // exceeds the duration by 500. A cycle of 0 makes moreS NaN.
    const double moreS = std::fmod(d, cycle);
    // After the start this counts down to the next round; before it, or exactly at it, it is the
    // distance to the first start.
    const double startS = d > 0 ? cycle - moreS : std::fabs(d);
    return Value::newObject({{"moreS", moreS},
                             {"endS", duration - moreS},
                             {"startS", startS},
                             {"rulerS", show},
                             {"s", start},
                             {"e", end},
                             {"now", now}});
}

// Sums up a battle of the mode now selected in GlobalData: whether it is passed, whether it has
// full stars and the state of its gift. The mode picks both the battle table and the score group,
// so _id has to belong to that mode.
Value GlobalFunction::passBattleInfo(const std::string& _id) {
    Value out = Value::newObject({{"isPass", false}});
    const std::string& mode = GlobalData::s_tempPVE_type;
    const bool main = mode == "status_pve_normal" || mode == "status_pve_hard";
    const Value& scores = GlobalData::s_userData()["combat_score"][scoreKey(mode)];
    out.set("isPass", main ? check_pass_battle_main(_id, GlobalData::s_tempPVE_type_id) == 1
                           : check_pass_activeity_battle(_id));
    const int total = combatTotal(getPveBattleCfg(mode), _id);
    out.set("isAll", earnedStars(scores, _id) == total);
    if (!scores.has(_id)) {
        out.set("getGift", false);
    } else {
        const Value& flag = scores[_id][std::size_t{0}];
        // Only a flag equal to 0 or 1 sets getGift. With any other value, null included, the
        // member stays absent, so a reader has to allow for three states.
        if (looselyIs(flag, 0)) out.set("getGift", false);
        else if (looselyIs(flag, 1)) out.set("getGift", true);
    }
    return out;
}

// Builds the "earned of total" star line. The total comes from the table of _type, but the stars
// come from the mode held in GlobalData, so callers have to pass the type that is currently
// selected.
std::string GlobalFunction::getBattleStarById(const std::string& _id, const std::string& _type) {
    const int total = combatTotal(getPveBattleCfg(_type), _id);
    const Value& scores = GlobalData::s_userData()["combat_score"][scoreKey(GlobalData::s_tempPVE_type)];
    const int earned = earnedStars(scores, _id);
    // Only the first of the four colours depends on the result: it joins the others once all stars
    // are earned.
    const Value colours = earned == total ? Value::newArray({0xFFCC66, 0xFFCC66, 0xFFCC66, 0xFFCC66})
                                          : Value::newArray({0xFFFFFF, 0xFFCC66, 0xFFCC66, 0xFFCC66});
    return utils::Tools::formatLineX(GlobalLanguageStr::getLanguageStr(Value(90525), earned, total), colours, 35, 20,
                                     false, "left");
}

// Stars of one stage as text. "x_3_2" reads the battle "x_3" and, as stages count from 1 and the
// list from 0, its star at index 1. A battle without a score, or a stage without a star, gives
// "0".
std::string GlobalFunction::getCombatStarById(const std::string& _id) {
    const auto parts = splitId(_id);
    const std::string battleId = parts[0] + "_" + (parts.size() > 1 ? parts[1] : std::string());
    const Value& scores = GlobalData::s_userData()["combat_score"][scoreKey(GlobalData::s_tempPVE_type)];
    if (!scores.has(battleId)) return "0";
    const double combat = partNumber(parts, 2) - 1;
    // Written as a negated comparison so that NaN, from an id without a stage number, is caught
    // along with negative values; neither may reach the conversion to an unsigned index.
    if (!(combat >= 0)) return "0";
    const Value& stars = scores[battleId][std::size_t{1}][static_cast<std::size_t>(combat)];
    return stars.isNullish() ? "0" : stars.toString();
}

// How often the stage or battle id is counted in the player's records for this mode; a missing
// count gives 0.
int GlobalFunction::getUserCombat(const std::string& _type, const std::string& _id) {
    const char* key = _type == "status_pve_normal" ? "combat_main"
                      : _type == "status_pve_hard" ? "combat_main_hard"
                                                   : "combat_ploy";
    const Value& count = GlobalData::s_userData()["records"][key][_id];
    return count.toBoolean() ? count.toInt32() : 0;
}

Value GlobalFunction::getPveBattleCfg(const std::string& _type) {
    if (_type == "status_pve_normal" || _type == "status_pve_hard") return GlobalData::s_config_battle_main();
    return GlobalData::s_mConfig_battle_ploy;
}

Value GlobalFunction::getPveCombatCfg(const std::string& _type) {
    if (_type == "status_pve_normal" || _type == "status_pve_hard") return GlobalData::s_config_combat_main();
    return GlobalData::s_mConfig_combat_ploy;
}

// Three outcomes: an empty text for an id the table does not have, null for a row without a name,
// and otherwise the name.
Value GlobalFunction::getBattleNameById(const std::string& _id, bool _isPloy) {
    const Value& table = _isPloy ? GlobalData::s_mConfig_battle_ploy : GlobalData::s_config_battle_main();
    if (!table.has(_id)) return Value(std::string());
    const Value& name = table[_id]["name"];
    return name.isNullish() ? Value::null() : Value(name.toString());
}

// Turns the numeric difficulty into the mode name. 1 is the hard campaign, as in the _diff
// arguments above; anything other than 0 and 1 means event battles.
std::string GlobalFunction::getPveTypeById(int _id) {
    if (_id == 1) return "status_pve_hard";
    if (_id == 0) return "status_pve_normal";
    return "status_pve_activities";
}

// Describes a stage modifier given as [attribute, target, amount, kind]. "add" tells whether it
// raises the attribute, "info" is the finished text and "data" hands the modifier back unchanged.
// A target or attribute not in the tables is left out of the text.
Value GlobalFunction::getStage_Mode(const Value& _m) {
    static constexpr std::pair<const char*, int> kTargets[] = {
        {"all", 90626}, {"1", 90627}, {"2", 90628}, {"3", 90629}, {"4", 90630}, {"5", 90631},
        {"6", 90632},   {"7", 90633}, {"8", 90634}, {"9", 90635}, {"10", 90636}};
    static constexpr std::pair<const char*, int> kAttributes[] = {
        {"ap", 20284},  {"hp", 90637},   {"de_ph", 90638}, {"de_ma", 90639},
        {"hit", 30021}, {"flee", 30022}, {"crit", 30023},  {"tough", 30024}};
    // The target, the attribute and the amount, a space between them ("all lanes Attack +10%").
    std::string info;
    const auto part = [&info](const std::string& words) {
        // Skipping empty words keeps a missing translation from leaving a double space.
        if (words.empty()) return;
        if (!info.empty()) info += ' ';
        info += words;
    };
    for (const auto& [target, text] : kTargets) {
        // The target may be stored as a number or a text; 3 and "3" both find the entry "3".
        if (looselyIs(_m[std::size_t{1}], target)) {
            part(GlobalLanguageStr::getStr(Value(text), ""));
            break;
        }
    }
    const Value& attribute = _m[std::size_t{0}];
    for (const auto& [name, text] : kAttributes) {
        if (attribute.isString() && attribute.asString() == name) {
            part(GlobalLanguageStr::getStr(Value(text), ""));
            break;
        }
    }
    const Value& amount = _m[std::size_t{2}];
    const double v = amount.toNumber();
    bool add;
    // Kind 0 is a flat amount: 5 reads "+5" and -5 reads "-5", where the sign is written by hand
    // and the number is taken without its own. Any other kind is a factor around 1: 1.25 is shown
    // as plus the percentage of 0.25, and 0.75 as minus the percentage of 0.25.
    if (looselyIs(_m[std::size_t{3}], 0)) {
        add = v > 0;
        part(add ? "+" + amount.toString() : "-" + Value(std::fabs(v)).toString());
    } else {
        add = v >= 1;
        part(add ? "+" + Position::toPercentage(v - 1) : "-" + Position::toPercentage(1 - v));
    }
    return Value::newObject({{"add", add}, {"info", info}, {"data", _m}});
}

// Returns the level a feature still requires, or -1 when the player may use it. With a required
// level of 12, a player at 9 gets 12 and a player at 12 gets -1. Types not listed need level 0.
int GlobalFunction::checkGameFunIsOpenByType(const std::string& _type) {
    // The second number is a position in the start_lv list, not a level, so reordering that list
    // in the configuration changes which feature each level applies to. Two features may share a
    // position, as the last two do.
    static constexpr std::pair<const char*, int> kLevels[] = {
        {"status_pve_activities", 0}, {"center_pvp", 1},           {"status_pve_hard", 6},
        {"equip_fun_change", 7},      {"equip_fun_wash", 8},       {"center_boss", 9},
        {"center_radio", 10},         {"center_pvp_fragment", 11}, {"equip_fun_magic", 12},
        {"center_pvp_embattle", 16},  {"center_scence", 17},       {"center_nofun", 17}};
    // Stays 0 when the configuration has no start_lv, which leaves each feature open, the one with
    // its own culture level included.
    int needed = 0;
    const Value& startLv = GlobalData::s_mConfig_simple["start_lv"];
    if (startLv.toBoolean()) {
        if (_type == "center_avatar_foster") {
            needed = GlobalData::s_mConfig_simple["culture"]["culture_lv"].toInt32();
        } else {
            for (const auto& [type, index] : kLevels) {
                if (_type == type) {
                    needed = startLv[static_cast<std::size_t>(index)].toInt32();
                    break;
                }
            }
        }
    }
    return GlobalData::s_userData()["lv"].toNumber() < needed ? needed : -1;
}

Value GlobalFunction::getActivityFun(const std::string& _funID) {
    return Value::newObject({{"data", Value::newObject({{"id", _funID}})}});
}

}  // namespace com::pelvan::game::global
