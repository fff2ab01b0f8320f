/*
 * Works out the numbers and decisions of the exploration, keeps the slots of its battle team and
 * takes server replies into the stored data. The map functions turn a node number, the current
 * stage and its finish flag into a place, a look, a scroll position or an action, mostly from
 * their arguments alone. ExplorationTeam keeps two arrays in step, both indexed by slot: the
 * figures placed now and the hero ids remembered for the slots. A caller asks slotFor() for a
 * slot, fills it with place(), and writeIds() then stores the line-up. ExplorationRecord checks
 * the fields of a reply and leaves much of the storing to ExplorationRecords.
 */
#include "com/pelvan/game/ui/panel/ExplorationRules.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "com/pelvan/game/global/AdventureRules.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/ExplorationRecords.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "com/pelvan/utils/Tools.h"

namespace com::pelvan::game::ui::panel {

using global::GlobalData;
namespace ExplorationRecords = global::ExplorationRecords;
using platform::Value;

namespace {

// A whole number of a value that may be a number or a numeric string; `otherwise` when it is none
// (missing, of another kind, or not finite: a stage that is not there is the first).
int wholeOr(const Value& v, int otherwise) {
    // Booleans take the fallback too. A fraction loses its decimals further down, so 2.9 gives 2,
    // and the string "3" gives 3.
    if (v.isNullish() || !(v.isNumber() || v.isString())) return otherwise;
    const double n = platform::ToNumber(v);
    if (!std::isfinite(n)) return otherwise;
    return platform::ToInt32(n);
}

// A missing or non-finite element counts as 0, which lets leadershipLimit() work on a short or
// absent rule.
double numberAt(const Value& list, std::size_t i) {
    if (!list.isArray() || i >= list.length()) return 0;
    const double n = platform::ToNumber(list[i]);
    return std::isfinite(n) ? n : 0;
}

const Value& exploration() { return GlobalData::s_userData()["exploration"]; }

}  // namespace

// ---- The table and the record ----

const Value& ExplorationRules::config() { return GlobalData::s_mConfig_simple["explore"]; }
// A negative maximum is raised to 0, so code that counts nodes from it does not start from a
// negative number.
int ExplorationRules::mapMax() { return std::max(0, wholeOr(config()["map_max"], 0)); }
int ExplorationRules::stage() { return wholeOr(exploration()["stage"], 1); }
int ExplorationRules::stageFinish() { return wholeOr(exploration()["current_stage_finish"], 0); }

// Caps the stage at the last one of the map: with 10 stages, a record that stands at 11 shows 10.
// There is no lower cap.
int ExplorationRules::stageShown(const Value& stageValue) {
    return std::min(mapMax(), wholeOr(stageValue, 1));
}

// ---- Nodes ----

ExplorationRules::Node ExplorationRules::node(int n) {
    // Nodes count from 1 and alternate between battle and gift, two to a stage: node 5 is the
    // battle of stage 3 and node 6 its gift. Page and place also count from 1, which is why a
    // remainder of 0 means the last place. Were a page 10 nodes long, node 10 would be page 1,
    // place 10, and node 11 page 2, place 1.
    Node out;
    out.kind = n % 2 == 1 ? Kind::Battle : Kind::Gift;
    out.stage = out.kind == Kind::Battle ? (n + 1) / 2 : n / 2;
    out.page = (n + NODES_PER_PAGE - 1) / NODES_PER_PAGE;
    out.place = n % NODES_PER_PAGE == 0 ? NODES_PER_PAGE : n % NODES_PER_PAGE;
    return out;
}

// Rounds up, so a last page that is partly filled still counts as a page.
int ExplorationRules::pageCount(int mapMax) {
    const int count = nodeCount(mapMax);
    return (count + NODES_PER_PAGE - 1) / NODES_PER_PAGE;
}

// Page 1 lies at the bottom and later pages stack upwards. With 3 pages of height 800, a node on
// page 1 sits at 1600 + posY and one on page 3 at posY.
double ExplorationRules::centreY(int n, int pages, double pageHeight, double posY) {
    return pageHeight * (pages - node(n).page) + posY;
}

// Take S = 4. With F = 0, battle 4 has neither tint nor marker and gift 4 is tinted; with F = 1
// the battle gets its marker and the gift loses its tint, but stays closed. A gift counts as
// opened once S has moved past its stage, so gift 3 is opened and marked, while battle 5 and gift
// 5 are tinted.
ExplorationRules::Look ExplorationRules::look(int n, int S, int F) {
    const Node at = node(n);
    Look out;
    if (at.kind == Kind::Battle) {
        out.tinted = at.stage > S;
        out.marker = at.stage < S || (at.stage == S && F == 1);
    } else {
        out.opened = at.stage < S;
        out.tinted = at.stage > S || (at.stage == S && F == 0);
        out.marker = at.stage < S;
    }
    return out;
}

std::string ExplorationRules::giftPicture(bool opened, int boxKind) {
    if (opened) return boxKind == 0 ? "UI_explor_gift_0001" : "UI_explor_gift_0003";
    return boxKind == 0 ? "UI_explor_gift_0000" : "UI_explor_gift_0002";
}

// The table is keyed by the stage less one, as a string: stage 1 is looked up under "0". A missing
// table or key gives kind 0.
int ExplorationRules::boxKind(const Value& cfg, int stage) {
    const Value& kinds = cfg.isObject() ? cfg["box_kind"] : Value::undefined();
    if (!kinds.isObject()) return 0;
    return wholeOr(kinds[std::to_string(stage - 1)], 0);
}

// ---- The view ----

ExplorationRules::Scroll ExplorationRules::scrollTo(int T, int count, int pages, double pageHeight, double viewHeight,
                                                    double nodeY) {
    // Position 0 is the top of the map, where the last nodes are, and bottom is where the first
    // ones are. With 40 nodes, targets 1 to 3 rest at the bottom, 4 to 33 are centred and 34 to 40
    // rest at the top. The test against count comes first because a target past the end would also
    // pass the second one.
    Scroll out;
    const double bottom = pages * pageHeight - viewHeight;
    if (T > count) {
        out.guide = false;
        out.position = 0;
    } else if (T > 3 && T > count - 7) {
        out.position = 0;
        out.fogY = 0;
    } else if (T > 3) {
        out.position = nodeY - viewHeight * 0.5;
        out.fogY = out.position;
    } else {
        out.position = bottom;
        out.fogY = T == 3 ? bottom - 150 : bottom;
    }
    return out;
}

// The order settles conflicts: the bottom overrides the fog, and 0 overrides both. With fog at 500
// and bottom at 1400, 300 becomes 500 and 1600 becomes 1400. If the map is shorter than the view,
// bottom is negative and the last step still gives 0.
double ExplorationRules::clampScroll(double position, std::optional<double> fogY, double bottom) {
    if (fogY && position <= *fogY) position = *fogY;
    if (position > bottom) position = bottom;
    if (position <= 0) position = 0;
    return position;
}

// ---- Map actions ----

ExplorationRules::Action ExplorationRules::nodeAction(const std::string& name, int S, int F) {
    Action out;
    // The node number is the text between the first underscore and the next one, or the end of the
    // name. Anything but digits there yields the default action, and the limit of six characters
    // keeps std::stoi within range.
    const std::size_t cut = name.find('_');
    if (cut == std::string::npos) return out;
    std::string rest = name.substr(cut + 1);
    rest = rest.substr(0, rest.find('_'));
    if (rest.empty() || rest.find_first_not_of("0123456789") != std::string::npos || rest.size() > 6) return out;
    const int n = std::stoi(rest);
    if (name.find("giftname_") != std::string::npos) {
        // "giftname_8" is the gift of stage 4. It can be taken while S is 4 and F is 1; gifts of
        // earlier stages do nothing, and the rest show banner 90595.
        const int g = n / 2;
        if (F == 1 && S == g) out.what = Action::Gift;
        else if (g < S) out.what = Action::Nothing;
        else out = {Action::Banner, 0, 90595};
        return out;
    }
    if (name.find("battlename_") != std::string::npos) {
        // "battlename_7" is the battle of stage 4. With S = 4 and F = 0 it leads to the opponent;
        // once F is 1 it does nothing. Battles of later stages show banner 10030 in both cases.
        const int b = (n + 1) / 2;
        if (F == 1) {
            if (S < b) out = {Action::Banner, 0, 10030};
        } else if (S == b) {
            out = {Action::Opponent, b, 0};
        } else if (b > S) {
            out = {Action::Banner, 0, 10030};
        }
    }
    return out;
}

ExplorationRules::RefreshPath ExplorationRules::refreshPath(int freshNum, int S, int F, int refreshBuy,
                                                            int refreshNum, double coin, int price) {
    return global::AdventureRules::refresh(freshNum, S, F, refreshBuy, refreshNum, coin, price);
}

// ---- Prices ----

int ExplorationRules::rerollPrice(int bought, int freeTimes, const Value& priceRule) {
    return global::AdventureRules::rerollPrice(bought, freeTimes, priceRule);
}

int ExplorationRules::revivePrice(int bought, const Value& priceRule) { return global::AdventureRules::revivePrice(bought, priceRule); }

// ---- The modifier's arrow ----

bool ExplorationRules::modifierTouches(const Value& mode, const Value& tl) {
    // The side number runs across three groups: 1 to 3 is compared with tl[0], 4 to 7 with tl[1]
    // less 3, and 8 to 10 with tl[2] less 7. Side "5" therefore matches when tl[1] is "2". A
    // missing group reads as "undefined", which equals no number, so the answer is false.
    const std::string side = mode.isArray() && mode.length() > 1 ? mode[std::size_t{1}].toString() : std::string();
    auto group = [&tl](std::size_t i) {
        return tl.isArray() && i < tl.length() ? tl[i].toString() : std::string("undefined");
    };
    const int s = side.empty() || side.find_first_not_of("0123456789") != std::string::npos || side.size() > 3
                      ? 0
                      : std::stoi(side);
    if (s >= 1 && s <= 3) return group(0) == side;
    if (s >= 4 && s <= 7) return group(1) == std::to_string(s - 3);
    if (s >= 8 && s <= 10) return group(2) == std::to_string(s - 7);
    return true;   // "all" and any other side
}

// The angles are in radians, a quarter turn one way or the other.
double ExplorationRules::arrowRotation(bool up) { return up ? -M_PI / 2 : M_PI / 2; }

// ---- The army pick ----

int ExplorationRules::leadershipLimit(double leadership, const Value& rule) {
    // The rule is a factor and an addend, and the result is cut to a whole number: leadership 155
    // with the rule [0.5, 20] gives 97.5, so the limit is 97.
    return platform::ToInt32(leadership * numberAt(rule, 0) + numberAt(rule, 1));
}

int ExplorationRules::pickRefusal(bool chosen, const Value& teamMax, int selectNum, int limit, int powerAll, int cost) {
    if (chosen) return 0;   // dropping is always allowed
    // Both tests include the hero being picked, and reaching a limit exactly is allowed: 80 spent
    // plus 20 fits a limit of 100. A missing or non-numeric team maximum refuses the pick. When
    // both tests fail, the code for the number is returned, not the one for leadership.
    const bool num = !teamMax.isNullish() && platform::ToNumber(teamMax) >= selectNum + 1;
    const bool power = limit >= powerAll + cost;
    if (num && power) return 0;
    return !num ? 90551 : 10015;
}

// ---- The battle team ----

Value& ExplorationTeam::cloneArray() {
    // A static local, so the remembered ids last as long as the program and outlive any screen. It
    // is returned by reference because callers replace the whole array through it.
    static Value slots = Value::newArray();
    return slots;
}

// Fills a new array, so that later changes to the slots do not alter the army passed in. Anything
// but an array clears the remembered ids.
void ExplorationTeam::startFrom(const Value& combatArmy) {
    Value copy = Value::newArray();
    if (combatArmy.isArray())
        for (std::size_t i = 0; i < combatArmy.length(); ++i) copy.push(combatArmy[i]);
    cloneArray() = copy;
}

// Removes the figures but leaves the remembered ids, so slotFor() can still send a hero back to
// its earlier slot.
void ExplorationTeam::clearPlaced() { GlobalData::s_exploration_team_avatar = Value::newArray(); }

namespace {

Value& placed() {
    if (!GlobalData::s_exploration_team_avatar.isArray()) GlobalData::s_exploration_team_avatar = Value::newArray();
    return GlobalData::s_exploration_team_avatar;
}


}  // namespace

// The array keeps null for an empty slot, so its length is not the number of heroes.
int ExplorationTeam::placedCount() {
    const Value& team = placed();
    int n = 0;
    for (std::size_t i = 0; i < team.length(); ++i)
        if (!team[i].isNullish()) ++n;
    return n;
}

bool ExplorationTeam::isPlaced(const std::string& id) {
    const Value& team = placed();
    for (std::size_t i = 0; i < team.length(); ++i)
        if (!team[i].isNullish() && team[i]["id"].toString() == id) return true;
    return false;
}

std::optional<int> ExplorationTeam::slotFor(const std::string& id) {
    Value& clone = cloneArray();
    if (!clone.isArray()) clone = Value::newArray();
    bool anyId = false;
    for (std::size_t i = 0; i < clone.length(); ++i) anyId = anyId || !clone[i].isNullish();
    if (!anyId) clone = Value::newArray();
    const std::size_t n = clone.length();
    std::optional<int> index, firstEmpty;
    for (std::size_t i = 0; i < n; ++i) {
        if (clone[i].isNullish()) {
            if (!firstEmpty) firstEmpty = static_cast<int>(i);
        } else if (!index && clone[i].toString() == id) {
            index = static_cast<int>(i);
        }
    }
    // A hero's own remembered slot comes first, then the first gap, then the next slot after the
    // end. With ["a", null, "c"] remembered, "c" gets slot 2 and "d" gets slot 1; with ["a", "b"],
    // "d" gets slot 2 if there is a third slot.
    std::optional<int> slot;
    if (firstEmpty) slot = index ? index : firstEmpty;
    else if (index) slot = index;
    else if (n < static_cast<std::size_t>(SLOTS)) slot = static_cast<int>(n);
    // startFrom() copies an army of whatever length, so a remembered index can lie beyond the
    // slots and has to be turned away here.
    if (!slot || *slot >= SLOTS) return std::nullopt;
    const Value& team = placed();
    if (static_cast<std::size_t>(*slot) < team.length() && !team[static_cast<std::size_t>(*slot)].isNullish())
        return std::nullopt;   // the slot is held by another figure
    return slot;
}

// Pads both arrays with null up to the slot, so the index exists before it is written. It
// overwrites whatever is there; slotFor() is what makes sure the slot is free.
void ExplorationTeam::place(int slot, const std::string& id, std::int32_t power) {
    if (slot < 0 || slot >= SLOTS) return;
    Value& team = placed();
    Value& clone = cloneArray();
    while (team.length() <= static_cast<std::size_t>(slot)) team.push(Value::null());
    while (clone.length() <= static_cast<std::size_t>(slot)) clone.push(Value::null());
    team.setAt(static_cast<std::size_t>(slot), Value::newObject({{"id", id}, {"self_power", power}}));
    clone.setAt(static_cast<std::size_t>(slot), Value(id));
}

// Empties the slot instead of removing the element, so the other heroes keep their slot numbers.
// The remembered id goes too, which makes the slot a gap open to another hero. Returns the freed
// slot, or nothing if the hero was not placed.
std::optional<int> ExplorationTeam::takeOut(const std::string& id) {
    Value& team = placed();
    for (std::size_t i = 0; i < team.length(); ++i) {
        if (team[i].isNullish() || team[i]["id"].toString() != id) continue;
        team.setAt(i, Value::null());
        Value& clone = cloneArray();
        if (i < clone.length()) clone.setAt(i, Value::null());
        return static_cast<int>(i);
    }
    return std::nullopt;
}

// Adds in 64 bits because a few 32-bit powers can exceed that range: two of 2,000,000,000 already
// do.
std::int64_t ExplorationTeam::power() {
    const Value& team = placed();
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < team.length(); ++i)
        if (!team[i].isNullish()) sum += team[i]["self_power"].toInt32();
    return sum;
}

// Empty slots are written as null so that a position still means a slot. The ids are stored even
// when no hero is placed; the result tells the caller whether there was one.
bool ExplorationTeam::writeIds() {
    const Value& team = placed();
    Value ids = Value::newArray();
    bool any = false;
    for (std::size_t i = 0; i < team.length(); ++i) {
        const std::string id = team[i].isNullish() ? std::string() : team[i]["id"].toString();
        if (id.empty()) {
            ids.push(Value::null());
        } else {
            ids.push(id);
            any = true;
        }
    }
    GlobalData::s_exploration_team_avtId_arr = ids;
    return any;
}

void ExplorationTeam::resetForTests() {
    cloneArray() = Value::newArray();
    GlobalData::s_exploration_team_avatar = Value::null();
    GlobalData::s_exploration_team_avtId_arr = Value::newArray({nullptr, nullptr, nullptr});
    GlobalData::s_exploration_drag = Value::null();
}

// ---- Record parts ----

Value ExplorationRecord::keyedCopy(const Value& table) { return ExplorationRecords::keyedCopy(table); }

bool ExplorationRecord::applyStart(const Value& data) {
    if (!data.toBoolean()) return false;   // a reply without data changes nothing
    GlobalData::s_exploration_data = data;
    const utils::ReplyFields fields(data, "user.exploration_start");
    // The army is optional here. Without one the selected heroes become null, and the result is
    // false both for a missing army and for an empty one.
    const Value* army = fields.object("army", utils::ReplyFields::Optional);
    GlobalData::s_exploration_select_avatar = army ? keyedCopy(*army) : Value::null();
    ExplorationRecords::start(data);
    return army && !utils::Tools::isNoChildrenInObj(*army);
}

void ExplorationRecord::applyRefresh(const Value& data) { ExplorationRecords::refresh(data); }

void ExplorationRecord::applyGift(const Value& data) { ExplorationRecords::gift(data); }

bool ExplorationRecord::applyArmy(const Value& data) {
    const utils::ReplyFields fields(data, "user.exploration_make_army");
    const Value* army = fields.object("army");
    if (!army) return false;
    ExplorationRecords::army(*army);
    return true;
}

void ExplorationRecord::applyBuyMode(const Value& data) { ExplorationRecords::buyMode(data); }

std::optional<double> ExplorationRecord::applyRelive(const Value& data) {
    // The counts are taken over before the hero's fields are checked, so they are applied even if
    // the reply lacks "info" or "aid".
    ExplorationRecords::reliveCounts(data);
    const utils::ReplyFields fields(data, "user.exploration_relive");
    const Value* info = fields.object("info");
    const auto aid = fields.string("aid");
    if (!info || !aid) return std::nullopt;
    Value& table = GlobalData::s_exploration_select_avatar;
    // Only a hero already in the selected army is replaced; an unknown id is not added. The id is
    // set again on the new entry because it is built from "info", while the id arrives separately
    // as "aid".
    if (table.isObject() && table.has(*aid)) {
        Value entry = ExplorationRecords::revivedHero(*info);
        entry.set("id", *aid);
        table.set(*aid, entry);
    }
    ExplorationRecords::reliveHero(*aid, *info);
    const utils::ReplyFields infoFields(*info, "user.exploration_relive info");
    return infoFields.number("current_hp");
}

}  // namespace com::pelvan::game::ui::panel
