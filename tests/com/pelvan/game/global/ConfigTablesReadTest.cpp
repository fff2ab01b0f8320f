// Every table of the test gateway's default configuration ("sys.get_config") that the client reads,
// checked against what its readers read: a member missing, of another kind, or a list shorter than
// the last position its reader takes makes the client read nothing (NaN, 0, an empty text) where
// the server meant a price, a cap or a factor. Where a reader can be run on its own, it is run
// over the loaded configuration too, and what it makes of the table must be a number it read.
// Each case is also run over mutated copies of its table (each member dropped, of another kind,
// one entry short) and must fail on every one of them. A table whose absence switches its feature
// off is checked to stay absent, and fails where it is given.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "com/pelvan/game/command/avatar/AvatarData.h"
#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/command/skill/SkillSetManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/PlayerRecord.h"
#include "com/pelvan/game/global/PurchaseChecks.h"
#include "com/pelvan/game/global/RewardRecords.h"
#include "com/pelvan/game/module/guide/GuideData.h"
#include "com/pelvan/game/ui/element/ItemSocialFriend.h"
#include "com/pelvan/game/ui/panel/ExplorationRules.h"
#include "com/pelvan/game/ui/screen/PanelCenterTaskAward.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/support/TraceCapture.h"
#include "platform/Json.h"
#include "platform/Value.h"
#include "support/SourcePaths.h"

namespace {

namespace fs = std::filesystem;
using com::pelvan::game::command::avatar::AvatarManager;
using com::pelvan::game::command::skill::SkillSetManager;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
namespace PurchaseChecks = com::pelvan::game::global::PurchaseChecks;
using com::pelvan::game::global::PlayerRecord;
using com::pelvan::game::module::guide::GuideData;
using com::pelvan::game::ui::element::ItemSocialFriend;
using com::pelvan::game::ui::panel::ExplorationRules;
using com::pelvan::game::ui::screen::PanelCenterTaskAward;
using com::pelvan::utils::ReplyFields;
using platform::Value;
using Faults = std::vector<std::string>;

// Both tests read this one file through defaultTables(), so a change to the gateway's default
// scenario is checked without touching a copy of the tables here.
const fs::path kConfig =
    fs::path(zavtest::sourceDir()) / "tools" / "test-gateway" / "scenarios" / "default" / "sys.get_config.json";

// Kind::Date is checked with isDate(), so a date has to come out of the parser as a date value and
// not as plain text. Reading and writing share this one option set so that a date also survives
// the round trip in copyOf().
platform::JsonOptions datesAsObjects() {
    platform::JsonOptions dates;
    dates.datesAsObjects = true;
    return dates;
}

// The tables sit below "data/cfg" in the server's reply; that envelope is taken off here, so the
// paths in kTables start at the configuration itself ("system_simple/attack").
Value defaultTables() {
    std::ifstream in(kConfig, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return platform::Json::parse(text.str(), datesAsObjects())["data"]["cfg"];
}

// A deep copy made by way of JSON text. Values refer to shared records and lists, so a plain
// assignment would let mutated() change the table that the next mutation starts from.
Value copyOf(const Value& v) { return platform::Json::parse(platform::Json::stringify(v, datesAsObjects()), datesAsObjects()); }

// What a reader needs of one member of its table. The path goes from the table down ("/" between
// steps; "*" is every entry of a keyed record or a list).
// Absent: a table the reader takes as "the feature is off" when it is not given.
enum class Kind { Number, Text, List, Object, Numbers, Date, Absent };
struct Need {
    std::string path;
    Kind kind;
    std::size_t length = 0;   // a list: the entries it must hold at least (the last position read + 1)
};

// The words complete the fault message "... is not a number". A new Kind needs a line here, a
// branch in checkAt() and, if otherKind() does not already break it, a mutation of its own.
const char* kindName(Kind k) {
    switch (k) {
        case Kind::Number: return "a number";
        case Kind::Text: return "a text";
        case Kind::List: return "a list";
        case Kind::Object: return "a keyed record";
        case Kind::Numbers: return "a list of numbers";
        case Kind::Date: return "a date";
        case Kind::Absent: return "absent";
    }
    // The switch covers the whole enumeration; this return is for the compiler, since an enum
    // variable may in principle hold a value outside its names.
    return "";
}

// An empty path yields no steps at all, which is how a need with the path "" ends up checking the
// table itself: checkAt() then starts at the end of its path.
std::vector<std::string> steps(const std::string& path) {
    std::vector<std::string> out;
    std::stringstream in(path);
    for (std::string step; std::getline(in, step, '/');) out.push_back(step);
    return out;
}

// Goes one step down, the same way for records and lists. On a list the step is taken as a
// position, and the digits test comes before std::stoul, which would throw on an empty or
// non-numeric step.
Value child(const Value& v, const std::string& step) {
    if (v.isArray()) {
        // A named member of a list (a record given as a list) is missing.
        if (step.empty() || step.find_first_not_of("0123456789") != std::string::npos) return Value::undefined();
        // "3" becomes position 3. The steps come from a path in kTables or from entries(), which
        // writes positions as text for this line to read back.
        return v[static_cast<std::size_t>(std::stoul(step))];
    }
    return v[step];
}

// The keys of an object or the positions of a list, as steps.
std::vector<std::string> entries(const Value& v) {
    // A value that is neither record nor list gives no entries, so callers looping over the result
    // simply do nothing; those that must tell the difference check the kind first, as checkAt()
    // does.
    std::vector<std::string> out;
    if (v.isObject())
        for (const auto& [k, e] : v.object()->members()) out.push_back(k.str());
    else if (v.isArray())
        for (std::size_t i = 0; i < v.length(); ++i) out.push_back(std::to_string(i));
    return out;
}

// Walks the need's path by recursion: `at` is the step being taken, `rest` the whole path, `where`
// the way so far for the messages. Once the path is used up, the member reached is checked against
// the need's kind and length. Faults are collected, not thrown, so one run reports all entries
// that break the need.
void checkAt(const Value& v, const Need& need, const std::vector<std::string>& rest, std::size_t at,
             const std::string& where, Faults& faults) {
    if (at < rest.size()) {
        // A "*" branches into every entry. On an empty record or list it visits nothing and finds
        // no fault, so a table that must not be empty needs its own length, as everyday_gift has
        // with {"", Kind::List, 1} beside {"*", Kind::Object}.
        if (rest[at] == "*") {
            if (!v.isObject() && !v.isArray()) {
                faults.push_back(where + " is no record or list of entries");
                return;
            }
            for (const std::string& e : entries(v)) checkAt(child(v, e), need, rest, at + 1, where + "/" + e, faults);
            return;
        }
        // The path goes on but there is nothing to go into. Stopping here gives one fault that
        // names the first unreachable member, for example "start_lv/avatar_soul" when "start_lv"
        // itself is gone.
        if (!v.isObject() && !v.isArray()) {
            faults.push_back(where + "/" + rest[at] + " is missing (" + where + " holds no members)");
            return;
        }
        checkAt(child(v, rest[at]), need, rest, at + 1, where + "/" + rest[at], faults);
        return;
    }
    // Has to come before the missing check below, which would report the very state that an Absent
    // need asks for.
    if (need.kind == Kind::Absent) {
        if (!v.isNullish()) faults.push_back(where + " is given; without it its feature is off, as it stays here");
        return;
    }
    // List and Numbers share the last branch: here both only have to be lists, and the entries of
    // a Numbers list are looked at further down. NaN and infinity do not count as numbers.
    const bool kindOk = need.kind == Kind::Number   ? v.isNumber() && std::isfinite(v.toNumber())
                        : need.kind == Kind::Text   ? v.isString()
                        : need.kind == Kind::Object ? v.isObject()
                        : need.kind == Kind::Date   ? v.isDate()
                                                    : v.isArray();
    // Asked before the kind, because a missing member fails the kind test as well and would
    // otherwise be reported as being of the wrong kind.
    if (v.isNullish()) {
        faults.push_back(where + " is missing");
        return;
    }
    if (!kindOk) {
        faults.push_back(where + " is not " + std::string(kindName(need.kind)));
        return;
    }
    // A list that is too short does not end the check, so its remaining entries are still tested
    // below. With a need of 8, a list of 7 is a fault while a list of 9 passes: extra entries are
    // allowed.
    if (v.isArray() && v.length() < need.length)
        faults.push_back(where + " holds " + std::to_string(v.length()) + " entries; its reader reads " +
                         std::to_string(need.length));
    // Looks at the positions the reader takes and no further. With a need of 4 and a list of 6, a
    // text at position 5 is no fault, while a text at position 3 is.
    if (need.kind == Kind::Numbers)
        for (std::size_t i = 0; i < need.length && i < v.length(); ++i)
            if (!v[i].isNumber() || !std::isfinite(v[i].toNumber()))
                faults.push_back(where + "/" + std::to_string(i) + " is not a number");
}

// The configuration as the client holds it once the reply is read (the tables its loader keeps),
// with a player record for the readers that count against one. Restored afterwards.
class LoadedConfig {
public:
    // The initializer list saves the global tables before the body replaces any of them. An object
    // of this class has to live for as long as a reader runs, since the readers take their tables
    // from these globals and not from a parameter.
    explicit LoadedConfig(const Value& cfg)
        : mConfig(GlobalData::s_mConfig), mSimple(GlobalData::s_mConfig_simple), mAvatar(GlobalData::s_mConfig_avatar),
          mVip(GlobalData::s_mConfig_vip), mGuide(GlobalData::s_mConfig_guide_new), mUser(GlobalData::s_userData()) {
        // Emptied before loading, so that a table dropped from `cfg` cannot be found as a leftover
        // of the configuration that was loaded before.
        GlobalData::s_mConfig = Value::null();
        GlobalFunction::formateConfig(cfg);
        // Takes its tables out of s_mConfig, so it can only run after formateConfig() has filled
        // that.
        GlobalData::takeBattleTables(GlobalData::s_mConfig);
        // The VIP and tutorial tables are set straight from `cfg`. The readers of the
        // guide_records and guide_task_claim cases depend on the second one.
        GlobalData::s_mConfig_vip = cfg["vip"];
        GlobalData::s_mConfig_guide_new = cfg["guide"]["battle_guide"];
        // Cleared once the new records are in place, and again in the destructor before the old
        // ones return, so that nothing GuideData keeps passes from one configuration to another.
        GuideData::clear();
        // The counters start at 0 on purpose: readScoreCap() adds to a score of 0. There is no
        // "task" member, which lets readTutorialTaskClaim() know that a step number it finds was
        // written by the claim.
        GlobalData::s_userData(Value::newObject({{"lv", 12},
                                                 {"score", 0},
                                                 {"vip_lv", 0},
                                                 {"energy", 0},
                                                 {"attrs", Value::newObject({{"energy_extra", 0}, {"fragment_energy", 0}})},
                                                 {"records", Value::newObject({{"energy_times", 0}})}}));
        // Hero definitions made from an earlier configuration are let go; a reader that needs them
        // calls init() again, as readPhaseLists() does.
        AvatarManager::clear();
    }
    // Runs on any way out of the scope, also when a reader throws. The managers are cleared first,
    // so they do not keep definitions of a mutated table while the saved tables go back.
    ~LoadedConfig() {
        AvatarManager::clear();
        GuideData::clear();
        GlobalData::s_mConfig_guide_new = mGuide;
        GlobalData::s_mConfig = mConfig;
        GlobalData::s_mConfig_simple = mSimple;
        GlobalData::s_mConfig_avatar = mAvatar;
        GlobalData::s_mConfig_vip = mVip;
        GlobalData::s_userData(mUser);
    }
    // A copy would restore the globals a second time when it ends, possibly over the tables of a
    // later load, so copying is ruled out.
    LoadedConfig(const LoadedConfig&) = delete;
    LoadedConfig& operator=(const LoadedConfig&) = delete;

private:
    // Members are initialized in the order they are declared here, whatever the constructor's list
    // says; keep the two in step when another global is saved, and add its line to the destructor.
    Value mConfig, mSimple, mAvatar, mVip, mGuide, mUser;
};

// Arithmetic on a missing member ends in NaN, and a division by a missing amount may end in
// infinity; both count as "not read".
bool readNumber(double v) { return std::isfinite(v); }

// One row of kTables. The paths in `needs` start at `table`, not at the top of the configuration.
// `reader` goes into the failure message and has no effect on the check. `read` may stay empty,
// and check() then loads nothing and tests the needs alone.
struct TableCase {
    const char* name;       // the case's name
    const char* table;      // where the table sits in the configuration ("system_simple/love_up")
    const char* reader;     // the client's reader of it
    std::vector<Need> needs;
    std::function<void(Faults&)> read = {};   // runs the reader over the loaded configuration
};

// googletest finds this operator through the type's namespace and prints a case by its name;
// without it a failing parameter would be shown as raw bytes.
std::ostream& operator<<(std::ostream& os, const TableCase& c) { return os << c.name; }

// The stage energy: its maximum, refill time, and the day's price and purchases.
void readEnergy(Faults& faults) {
    // Runs against the loaded player record. A maximum, price or limit of 0 is taken as "not
    // read", so the default table has to give amounts above 0 here even though the needs would
    // accept a 0.
    const auto state = GlobalFunction::getEnergy();
    if (state.max <= 0 || !readNumber(state.sec)) faults.push_back("getEnergy: no maximum or refill time read");
    const auto offer = PurchaseChecks::energyOffer();
    if (offer.price <= 0 || offer.limit <= 0) faults.push_back("energyOffer: no price or daily purchases read");
}

// The fragment hunt's bar: its maximum and refill time.
void readFragmentBar(Faults& faults) {
    // A refill time of 0 would pass, as it only has to be finite, but a maximum of 0 is a fault.
    const auto state = GlobalFunction::getFragmentPower();
    if (state.max <= 0 || !readNumber(state.sec)) faults.push_back("getFragmentPower: no maximum or refill time read");
}

// The score a player gathers stops at the cap.
void readScoreCap(Faults& faults) {
    // The loaded record starts at 0, so without a cap the score would land on exactly 1000000000
    // and fail the comparison below. The negated form also catches NaN, which is not less than
    // anything. A cap has to lie below that amount to be seen at all.
    PlayerRecord::addScore(1000000000);
    if (!(GlobalData::s_userData()["score"].toNumber() < 1000000000)) faults.push_back("addScore: the score has no cap");
}

// Every hero definition that can rise in phases has the phase list of its type and star.
void readPhaseLists(Faults& faults) {
    // init() builds the definitions from the loaded avatar table, because LoadedConfig cleared the
    // manager just before.
    const auto table = AvatarManager::getOnlyExample();
    table->init();
    for (const std::string& id : entries(GlobalData::s_mConfig_avatar)) {
        const auto data = table->getData(id);
        // A hero whose top level is 1 has no phases to rise through and needs no list; an id
        // without a definition is passed over as well.
        if (!data || data->lvMax == 1) continue;
        const Value list = data->phaseUpList();
        if (!list.isArray() || list.length() < 5) faults.push_back("phaseUpList of " + id + ": no phase list read");
    }
}

// A friend who logged in a minute ago reads "Online"; one who logged in between the two windows
// reads "Today".
void readFriendRecency(Faults& faults) {
    // Takes the windows from the loaded table and not from fixed numbers, so the default
    // configuration may change them and the check still holds.
    const Value& cd = GlobalData::s_mConfig_simple["friend_cd"];
    if (ItemSocialFriend::recencyTextId(60, cd) != 90651) faults.push_back("recencyTextId: a login a minute ago is not online");
    // The middle of the two windows, in seconds: half the sum of two amounts in minutes, times 60,
    // is the sum times 30. Windows of 10 and 30 would give 1200 seconds, which is 20 minutes and
    // lies between them. The second window has to be longer than the first for this to work.
    const double between = (cd[std::size_t{2}].toNumber() + cd[std::size_t{3}].toNumber()) * 30;
    if (ItemSocialFriend::recencyTextId(between, cd) != 90650)
        faults.push_back("recencyTextId: a login between the windows does not read as today");
}

// The marks an arena rank yields are a number.
void readArenaMarks(Faults& faults) {
    // The marks only have to be a finite number; their amount is not judged, so a result of 0
    // passes.
    if (!readNumber(GlobalFunction::getPVPoutputMark(1, 10))) faults.push_back("getPVPoutputMark: no marks read");
}

// The tutorial's canned task claim is read as the server's claim is, and writes a step number.
void readTutorialTaskClaim(Faults& faults) {
    // Comes from the "re0027" record of the loaded battle_guide table, so a mutation of that
    // record reaches the claim below.
    const Value claim = GuideData::re0027();
    zavtest::TraceCapture trace;
    // The trace, the reset and the scope all come before the claim is read: marks left by an
    // earlier reading are gone, and whatever this one reports is caught, both as an unreadable
    // reply and as a trace line.
    ReplyFields::resetForTests();
    ReplyFields::Scope scope;
    com::pelvan::game::global::RewardRecords::taskClaim(claim, nullptr, 0, true);
    if (!scope.unreadable().empty()) faults.push_back("taskClaim: the tutorial's claim reads as unreadable");
    // rfind with position 0 asks whether the line begins with "[Reply]"; other trace lines are let
    // through.
    for (const std::string& line : trace.lines)
        if (line.rfind("[Reply]", 0) == 0) faults.push_back("taskClaim: " + line);
    // Compares by the task codes of the claim itself, so a claim whose number was given as a text
    // shows up as a code without a step number.
    for (const std::string& code : entries(claim["task"]))
        if (!GlobalData::s_userData()["task"][code].isNumber()) faults.push_back("taskClaim: no step number written for " + code);
}

// The arena's ranks: every tier of robots holds its number of places, so each title's ranks are
// numbers that follow on.
void readArenaTitles(Faults& faults) {
    // LoadedConfig does not keep these two globals, so they are saved and put back by hand. Both
    // are emptied before the call, which means that any titles seen afterwards were made by it.
    const Value robots = GlobalData::s_config_pvp_robot, titles = GlobalData::s_config_pvp_title;
    GlobalData::s_config_pvp_robot = Value::null();
    GlobalData::s_config_pvp_title = Value::null();
    GlobalFunction::formatePVProbotCfg(GlobalData::s_mConfig["pvp_robot"]);
    const Value& read = GlobalData::s_config_pvp_title;
    if (!read.isArray() || read.length() == 0) faults.push_back("formatePVProbotCfg: no titles read");
    // The negated comparison also fails on NaN, which is what a tier without its number of places
    // would lead to. The list test is repeated in the loop because a missing list was reported
    // above without leaving the function.
    for (std::size_t i = 0; read.isArray() && i < read.length(); ++i)
        if (!(read[i]["max"].toNumber() >= read[i]["min"].toNumber()))
            faults.push_back("formatePVProbotCfg: title " + std::to_string(i + 1) + " has no ranks");
    // Must stay below the loop: `read` is a reference to the global, so after this line it would
    // show the old titles.
    GlobalData::s_config_pvp_robot = robots;
    GlobalData::s_config_pvp_title = titles;
}

// A player who claimed none of the day's gifts is offered each of them, every one an award of a
// number.
void readDailyGiftRows(Faults& faults) {
    // The loaded player record holds no claimed gifts, so all of the day's gifts should still be
    // on offer.
    const Value rows = PanelCenterTaskAward::taskRows();
    std::size_t daily = 0;
    for (std::size_t i = 0; rows.isArray() && i < rows.length(); ++i) {
        // taskRows() returns the hub's other rows as well; the daily ones are picked by the
        // beginning of their id.
        if (rows[i]["id"].toString().rfind("_$everyday$_", 0) != 0) continue;
        ++daily;
        // The pair holds the gift's key at position 0 and its amount at position 1.
        const Value kv = com::pelvan::utils::Tools::getObjectKeyValue(rows[i]["gift"]);
        if (!kv[std::size_t{1}].isNumber()) faults.push_back("taskRows: daily gift row " + std::to_string(daily) + " gives no amount");
    }
    // Tells a gift for which no row was made. An empty table would match with 0 on both sides;
    // that case is left to the need {"", Kind::List, 1}.
    if (daily != GlobalData::s_mConfig["everyday_gift"].length()) faults.push_back("taskRows: not every daily gift is offered");
}

// The exploration's map has its pages of nodes.
void readExploreMap(Faults& faults) {
    if (ExplorationRules::mapMax() <= 0) faults.push_back("ExplorationRules::mapMax: no map size read");
}

// The tutorial's canned records and answers, as its reader formats them.
void readTutorialRecords(Faults& faults) {
    // Pairs of a name for the message and the function that reads the record. "re0027" is not
    // among them because the guide_task_claim case reads it through the claim itself.
    const std::pair<const char*, Value (*)()> records[] = {
        {"battle001", GuideData::battle001}, {"combat001", GuideData::combat001}, {"avatar001", GuideData::avatar001},
        {"avatar002", GuideData::avatar002}, {"user001", GuideData::user001},     {"re0004", GuideData::re0004},
        {"re0013", GuideData::re0013},       {"re0015", GuideData::re0015},       {"re0016", GuideData::re0016},
        {"re0018", GuideData::re0018},       {"re0064", GuideData::re0064}};
    for (const auto& [name, read] : records)
        if (!read().toBoolean()) faults.push_back(std::string("GuideData::") + name + ": nothing read");
}

// Every skill a hero definition names (its two skills) and every skill a book teaches is a
// definition of the skill table, and every effect set its entries name is a row of the effects.
void readSkills(Faults& faults) {
    // LoadedConfig does not clear this manager, so it is done here, before init(), to have the
    // skills built from the table loaded now.
    SkillSetManager::clear();
    const auto skills = SkillSetManager::getOnlyExample();
    skills->init();
    std::vector<std::pair<std::string, std::string>> named;   // (who names it, the skill)
    // Positions 10 and 11 of "pl" hold a hero's two skills; the avatar case asks for 13 entries,
    // so both are there in a sound table.
    for (const std::string& id : entries(GlobalData::s_mConfig_avatar))
        for (const std::size_t at : {std::size_t{10}, std::size_t{11}})
            named.emplace_back(id, GlobalData::s_mConfig_avatar[id]["pl"][at].toString());
    for (const std::string& id : entries(GlobalData::s_mConfig_book_skill))
        named.emplace_back(id, GlobalData::s_mConfig_book_skill[id]["skill"].toString());
    for (const auto& [who, skill] : named) {
        const auto data = skills->getData(skill);
        // The names are followed from the hero and book tables into the skill table, so a name
        // that leads nowhere is told although each table may be well-formed on its own. Without a
        // definition there are no entries to look at, hence the continue.
        if (!data) {
            faults.push_back("SkillSetManager: " + who + " names " + skill + ", which is no skill");
            continue;
        }
        // An entry may name no effect set, and an empty name is not looked up.
        for (const auto& entry : *data->entries())
            if (!entry.set.empty() && GlobalData::s_mConfig_effect[entry.set].isNullish())
                faults.push_back("SkillSetManager: " + skill + " shows the effect set " + entry.set + ", which is no effect");
    }
    // Cleared again so that the next case does not get skills built from a mutated copy.
    SkillSetManager::clear();
}

// For a table that is itself one list of numbers. The argument is a count, so numbers(22) covers
// positions 0 to 21; raise it when a reader starts to take a later position.
std::vector<Need> numbers(std::size_t length) { return {{"", Kind::Numbers, length}}; }

// Adding a row adds both tests for that table. The default table must hold at least one entry for
// each "*" in a path, or the mutation test has nothing to change and stops. A need must also be
// one whose breach the case can tell. The names become parts of test names, so they must be unique
// and made of letters, digits and underscores.
const TableCase kTables[] = {
    // The game constants ("system_simple"), one entry a table.
    {"attack", "system_simple/attack", "Game::initConfig, the damage and accuracy rules", numbers(22)},
    {"battle", "system_simple/battle", "the sudden death's round", numbers(6)},
    {"power", "system_simple/power", "Game::initConfig, Avatar::getPower, SkillSet::getPower (a book's)", numbers(13)},
    {"culture", "system_simple/culture", "Game::initConfig, the fostering screens",
     {{"culture_lv", Kind::Number}, {"culture_pith", Kind::Number}}},
    {"love_up", "system_simple/love_up", "Avatar::getLoveList, getLeadership, the love dialog", numbers(4)},
    {"avatar_exp", "system_simple/avatar_exp", "Avatar::getNextExp", numbers(3)},
    {"provide_exp", "system_simple/provide_exp", "Avatar::getOfferExp (by star - 1)", numbers(5)},
    {"slv_config", "system_simple/slv_config", "the skill cap of feeding", numbers(1)},
    {"phase_config", "system_simple/phase_config", "AvatarData::phaseUpList, Avatar::getPhaseList",
     {{"", Kind::List, 2}, {"0", Kind::Object}, {"1", Kind::Object}, {"0/*", Kind::Numbers, 5}, {"1/*", Kind::Numbers, 5}},
     readPhaseLists},
    {"equip_config", "system_simple/equip_config", "Equip's rise, wash and sale rules", numbers(11)},
    {"equipwash", "system_simple/equipwash", "Equip's halo rules", numbers(6)},
    {"equipstar_gold", "system_simple/equipstar_gold", "Equip::getRiseGold (by star - 1)", numbers(5)},
    {"equipspace_gold", "system_simple/equipspace_gold", "Equip::getRiseGold (by type group)", numbers(4)},
    {"skill_book_exp", "system_simple/skill_book_exp", "Equip's book rules, the book screens", numbers(7)},
    {"dust", "system_simple/dust", "Equip::getSellDust, the magic screen",
     {{"max", Kind::Numbers, 4}, {"add_magic", Kind::List, 1}, {"add_magic/0", Kind::Numbers, 4},
      {"symp", Kind::List, 2}, {"symp/0", Kind::Numbers, 4}, {"symp/1", Kind::Numbers, 1},
      {"tear", Kind::List, 5}, {"tear/*", Kind::Numbers, 4}, {"return", Kind::Number}}},
    {"energy_config", "system_simple/energy_config", "GlobalFunction::getEnergy, PurchaseChecks::energyOffer", numbers(8),
     readEnergy},
    {"capacity_config", "system_simple/capacity_config", "GlobalFunction::getFragmentPower, the bar's purchase",
     numbers(7), readFragmentBar},
    {"avatar_len", "system_simple/avatar_len", "the hero bag's purchase (ItemShop::buyRoom, the reply's growth)",
     numbers(4)},
    {"friend_len", "system_simple/friend_len", "the friend list's purchase (ItemShop::buyRoom, the reply's growth)",
     numbers(4)},
    {"score_config", "system_simple/score_config", "PlayerRecord::addScore, the friend rows' points", numbers(3),
     readScoreCap},
    {"exp_config", "system_simple/exp_config", "the player's level bar", numbers(4)},
    {"leadership", "system_simple/leadership", "the team's leadership", numbers(2)},
    {"unlock_avatar", "system_simple/unlock_avatar", "the team's places", numbers(5)},
    {"unlock_team", "system_simple/unlock_team", "the teams", numbers(3)},
    {"vip_config", "system_simple/vip_config", "the VIP boxes", numbers(4)},
    {"start_lv", "system_simple/start_lv", "the features' unlock levels", numbers(17)},
    {"wager_avatar", "system_simple/wager_avatar", "the hero draws", numbers(16)},
    {"friend_cd", "system_simple/friend_cd", "the helpers' wait, the friend rows' Online and Today", numbers(4),
     readFriendRecency},
    {"radio", "system_simple/radio", "the news ticker's poll, send button and price, the team's speech bubble",
     numbers(6)},
    {"pvp_config", "system_simple/pvp_config", "the arena's marks and experience", numbers(16), readArenaMarks},
    {"zone_boss", "system_simple/zone_boss", "the zone boss's switch, hours, revival and kill gifts",
     {{"open_status", Kind::Number}, {"open_times", Kind::List, 2}, {"open_times/*", Kind::Numbers, 2},
      {"relive_coin", Kind::Numbers, 3}, {"super_relive", Kind::Number}, {"relive_time", Kind::Number},
      {"kill_gifts", Kind::Object}}},
    {"extreme", "system_simple/extreme", "the tournament's switch and calendar",
     {{"open_status", Kind::Number}, {"time", Kind::Object}, {"time/cycle", Kind::Number}, {"time/signup", Kind::Number},
      {"time/battle_time", Kind::Numbers, 3}}},
    {"everyday_gifts", "system_simple/everyday_gifts", "the task hub's daily gift rows (the level a soul or book gift waits for)",
     {{"start_lv/avatar_soul", Kind::Number}, {"start_lv/equip_soul", Kind::Number}, {"start_lv/culture_book", Kind::Number}}},
    {"mon_card", "system_simple/mon_card", "the coin shop's monthly card row", numbers(4)},
    {"pf_comment_lv", "system_simple/pf_comment_lv", "the rating prompt and gift (off without it)", {{"", Kind::Absent}}},
    {"pay_gift", "system_simple/pay_gift", "the task hub's recharge gift row (none without it)", {{"", Kind::Absent}}},
    {"task_money_rate", "system_simple/task_money_rate", "the coin shop's rate (1 without it)", {{"", Kind::Absent}}},
    {"up_exp", "system_simple/up_exp", "the level curve's own amounts (the curve alone without it)", {{"", Kind::Absent}}},
    {"init_gift", "system_simple/init_gift", "the tutorial's closing gift (none without it)", {{"", Kind::Absent}}},
    {"msg_config", "system_simple/msg_config", "the mailbox's capacity", numbers(1)},
    {"fragment_keep", "system_simple/fragment_keep", "the item sets listed with no piece held", {{"", Kind::List}}},
    {"explore", "system_simple/explore", "the exploration's maps, refreshes, army and revival",
     {{"map_max", Kind::Number}, {"line", Kind::List, 2}, {"line/1", Kind::List}, {"unlock_lv", Kind::Number},
      {"box_kind", Kind::Object}, {"box_kind/*", Kind::Number}, {"refresh_price", Kind::Number},
      {"team_max", Kind::Number}, {"leadership_max", Kind::Numbers, 2}, {"free_times", Kind::Number},
      {"relive_vip", Kind::Number}},
     readExploreMap},
    {"dn", "system_simple/dn", "the DN slots", {{"*", Kind::List, 8}, {"*/2", Kind::Number}, {"*/4", Kind::Number}}},
    {"dn_lv", "system_simple/dn_lv", "the DN slots' top level", {{"", Kind::Number}}},
    // The definition tables, one row an entry.
    {"avatar", "avatar", "AvatarData (the hero definitions)",
     {{"*/tl", Kind::List, 11}, {"*/tl/8", Kind::List}, {"*/pl", Kind::List, 13}, {"*/name", Kind::Text}}},
    {"skill", "skill", "SkillSetData (the skill definitions, as heroes and books name them)",
     {{"*/name", Kind::Text}, {"S_1000_1/pl", Kind::Numbers, 6}, {"S_1000_1/skill", Kind::List, 1},
      {"S_1000_1/skill/*", Kind::List, 2}, {"S_1000_1/skillUp", Kind::Numbers, 2}},
     readSkills},
    {"bookskill", "bookskill", "the skill books' skills", {{"*/skill", Kind::Text}, {"*/name", Kind::Text}}, readSkills},
    {"effect", "effect", "the skills' effect sets", {{"*", Kind::List, 1}, {"*/*", Kind::Text}}, readSkills},
    {"equip", "equip", "EquipData (the item definitions)", {{"*/pl", Kind::List, 10}, {"*/gold", Kind::Number}}},
    {"destiny", "destiny", "the destinies of a hero",
     {{"*/*", Kind::List, 3}, {"*/*/0", Kind::Number}, {"*/*/1", Kind::List}, {"*/*/2", Kind::List, 3}}},
    {"zone_config", "zone_config", "the zone names", {{"*", Kind::List, 1}, {"*/0", Kind::Text}}},
    {"pay_config", "pay_config", "the coin shop's products", {{"*", Kind::List, 8}, {"*/0", Kind::Number}}},
    {"vip", "vip", "the VIP levels (their need, gifts, purchases and caps)",
     {{"", Kind::List, 2}, {"*/need_exp", Kind::Number}, {"*/gift", Kind::List}, {"*/gift/*", Kind::Object}, {"*/buy_energy", Kind::Number},
      {"*/leadership_up", Kind::Number}, {"*/equip_lvmax", Kind::Number}}},
    {"everyday_gift", "everyday_gift", "PanelCenterTaskAward::taskRows (the daily gift rows)",
     {{"", Kind::List, 1}, {"*", Kind::Object}}, readDailyGiftRows},
    {"client_config", "client_config", "the client's switches and pictures",
     {{"fund_avatar/avatar", Kind::List, 1}, {"gamble_avatar", Kind::Text}, {"pf_comment_url", Kind::Object},
      {"pay_fun_30", Kind::Number}, {"is_vip", Kind::Number}}},
    {"mystery_shop", "mystery_shop", "the mystery shops",
     {{"*/vip_lv", Kind::Number}, {"*/refresh_price", Kind::Number}, {"*/refresh_interval", Kind::Number},
      {"*/info", Kind::Number}}},
    {"battle_main", "battle_main", "the story chapters",
     {{"*/name", Kind::Text}, {"*/combat", Kind::Number}, {"*/ulv", Kind::Number}, {"*/indexID_s", Kind::Number}}},
    {"combat_main", "combat_main", "GameMapData (the story stages)",
     {{"*/line", Kind::List, 2}, {"*/line/1", Kind::List}, {"*/team1", Kind::List}, {"*/team2", Kind::List},
      {"*/win", Kind::Numbers, 1}, {"*/limit", Kind::Numbers, 2}, {"*/energy", Kind::Number}, {"*/ulv", Kind::Number}}},
    {"pvp_robot", "pvp_robot", "GlobalFunction::formatePVProbotCfg (the arena's titles)",
     {{"*/num", Kind::Number}, {"*/robots", Kind::List, 1}}, readArenaTitles},
    {"task", "task", "the task hub's tasks and the recharge event",
     {{"*/content", Kind::List, 1}, {"*/content/*/need", Kind::Number}, {"*/content/*/gift", Kind::Object},
      {"login_total/need_lv", Kind::Number}, {"level_up/need_lv", Kind::Number}, {"time_pay/begin_time", Kind::Date},
      {"time_pay/end_time", Kind::Date}}},
    {"exchange", "exchange", "the hero and item exchanges",
     {{"avatar/exchange", Kind::Object}, {"avatar/exchange/*", Kind::Number}, {"avatar/cycle_exchange", Kind::List, 1},
      {"avatar/cycle_exchange/*", Kind::Object}, {"avatar/start_time", Kind::Date}, {"avatar/cycle_days", Kind::Number},
      {"equip/exchange", Kind::Object}, {"equip/exchange/*", Kind::Numbers, 2}}},
    {"exchange_festival", "exchange_festival", "the festival exchanges",
     {{"avatar", Kind::List, 1}, {"avatar/*/start_time", Kind::Date}, {"avatar/*/end_time", Kind::Date},
      {"avatar/*/exchange", Kind::Object}, {"equip", Kind::List, 1}, {"equip/*/start_time", Kind::Date},
      {"equip/*/end_time", Kind::Date}, {"equip/*/exchange", Kind::Object}}},
    {"wager_festival", "wager_festival", "the festival draws' notices",
     {{"coin", Kind::List, 1}, {"coin/*/start_time", Kind::Date}, {"coin/*/end_time", Kind::Date},
      {"coin/*/info", Kind::Text}, {"score", Kind::List, 1}, {"score/*/start_time", Kind::Date},
      {"score/*/end_time", Kind::Date}, {"score/*/info", Kind::Text}}},
    {"ploy_cycle", "ploy_cycle", "the featured hero's weekly notice",
     {{"start_time", Kind::Date}, {"cycle_days", Kind::Number}, {"info", Kind::List, 1}, {"info/*", Kind::Text}}},
    {"ploy_system_simple", "ploy_system_simple", "the events switched on, the rank event and the morph's chance",
     {{"fun_control", Kind::List, 1}, {"fun_control/*", Kind::Text}, {"rank/rank_end", Kind::Number},
      {"rank/rank_help", Kind::Object}, {"rank/rank_help/*", Kind::Number}, {"rank/gift", Kind::Object},
      {"morph/params", Kind::Numbers, 5}}},
    {"return_msg_config", "return_msg_config", "the server's refusal and destiny texts", {{"*", Kind::Text}}},
    {"guide_records", "guide/battle_guide", "GuideData (the tutorial's canned records and answers)",
     {{"battle001", Kind::Object}, {"combat001", Kind::Object}, {"avatar001", Kind::Object}, {"avatar002", Kind::Object},
      {"user001", Kind::Object}, {"re0004", Kind::Object}, {"re0013", Kind::List, 1}, {"re0015", Kind::Object},
      {"re0016", Kind::Object}, {"re0018", Kind::Object}, {"re0064", Kind::Object}},
     readTutorialRecords},
    {"guide_task_claim", "guide/battle_guide/re0027", "RewardRecords::taskClaim (the tutorial's task claim)",
     {{"task", Kind::Object}, {"task/*", Kind::Number}, {"gift", Kind::Object}}, readTutorialTaskClaim},
};

// Follows a table's path by the same rules as a need's, so "guide/battle_guide/re0027" works as a
// table name. A step that is not there carries on into checkAt(), which reports it.
Value tableAt(const Value& cfg, const std::string& path) {
    Value v = cfg;
    for (const std::string& s : steps(path)) v = child(v, s);
    return v;
}

// The needs are checked on the raw configuration, then the reader runs on the loaded one. It runs
// even when the needs have already found faults, so a reader function must bear broken tables
// without crashing: the mutation test hands it many. The loaded state ends with the inner block,
// before the faults are returned.
Faults check(const TableCase& c, const Value& cfg) {
    Faults faults;
    const Value table = tableAt(cfg, c.table);
    for (const Need& need : c.needs) checkAt(table, need, steps(need.path), 0, c.table, faults);
    if (c.read) {
        LoadedConfig loaded(cfg);
        c.read(faults);
    }
    return faults;
}

// Puts each fault on an indented line of its own, so that a failure lists them one below another.
std::string joined(const Faults& faults) {
    std::string out;
    for (const auto& f : faults) out += "\n  " + f;
    return out;
}

// Has no setup of its own: a case that touches the globals does so through LoadedConfig, inside
// check().
class ConfigTablesRead : public ::testing::TestWithParam<TableCase> {};

TEST_P(ConfigTablesRead, EveryMemberItsReaderReadsIsThereAndOfItsKind) {
    const TableCase& c = GetParam();
    const Faults faults = check(c, defaultTables());
    EXPECT_TRUE(faults.empty()) << c.table << " as " << c.reader << " reads it:" << joined(faults);
}

// The first concrete member a need names ("*" taken as the first entry), as steps from the table.
// The steps to the first member the path reaches: a "*" takes the first entry that holds the rest
// of the path (a VIP level with no gift gives way to the next one that has one).
bool firstMemberFrom(const Value& v, const std::vector<std::string>& path, std::size_t at, std::vector<std::string>& out) {
    // Reaching the end of the path is enough; the member itself is not looked at. A path without
    // "*" therefore always succeeds, even where its member is missing, and only a "*" without
    // entries makes a branch fail.
    if (at == path.size()) return true;
    const std::vector<std::string> candidates = path[at] == "*" ? entries(v) : std::vector<std::string>{path[at]};
    for (const std::string& step : candidates) {
        out.push_back(step);
        if (firstMemberFrom(child(v, step), path, at + 1, out)) return true;
        // Takes back the step of the failed branch, so that `out` holds nothing but the path that
        // succeeded.
        out.pop_back();
    }
    return false;
}

// An empty result has two meanings: the need is about the table itself, or no entry reaches the
// path. The caller tells them apart by whether the need's path is empty.
std::vector<std::string> firstMember(const Value& table, const Need& need) {
    std::vector<std::string> out;
    const std::vector<std::string> path = steps(need.path);
    if (!firstMemberFrom(table, path, 0, out)) return {};
    return out;
}

// A copy of the configuration whose member at `where` (steps from the top) is replaced by
// `change` of it; an undefined result removes it.
Value mutated(const Value& cfg, const std::vector<std::string>& where, const std::function<Value(const Value&)>& change) {
    // Each call starts from a fresh copy, so mutations do not add up and `cfg` stays as it was
    // read.
    Value copy = copyOf(cfg);
    if (where.empty()) return copy;
    // `parent` shares its record or list with `copy`. Walking it down and changing it at the end
    // therefore changes the copy that is returned.
    Value parent = copy;
    for (std::size_t i = 0; i + 1 < where.size(); ++i) parent = child(parent, where[i]);
    const Value changed = change(child(parent, where.back()));
    // Taking an entry out of a list would move the later ones up and let them pass for it. A null
    // is put in its place instead, which checkAt() reports as missing while the other positions
    // stay put.
    if (parent.isArray()) parent.setAt(static_cast<std::size_t>(std::stoul(where.back())), changed.isUndefined() ? Value::null() : changed);
    else if (changed.isUndefined()) parent.remove(where.back());
    else parent.set(where.back(), changed);
    return copy;
}

// Picks a change that stays close to the original, so that the kind is what gives it away: 5
// becomes the text "1", and a list becomes a record that still has its first entry under "0".
// Records and dates fall through to the last line and are wrapped in a list.
Value otherKind(const Value& v) {
    if (v.isNumber()) return Value("1");
    if (v.isString()) return Value(1);
    if (v.isArray()) return Value::newObject({{"0", v.length() ? v[std::size_t{0}] : Value(0)}});
    return Value::newArray({v});
}

// The list cut to one entry less than its reader reads.
Value shortened(const Value& v, std::size_t length) {
    // `length` is the count the reader needs, not the list's own: with a length of 4 a list of 6
    // is cut to positions 0, 1 and 2. The condition is written as i + 1 < length because length -
    // 1 would wrap around for a length of 0.
    Value out = Value::newArray();
    for (std::size_t i = 0; i + 1 < length && i < v.length(); ++i) out.push(v[i]);
    return out;
}

TEST_P(ConfigTablesRead, FailsOnACopyWithAMemberMissingOfAnotherKindOrShort) {
    const TableCase& c = GetParam();
    const Value cfg = defaultTables();
    // Without this a fault already in the default table would make every mutated copy fail too,
    // and the test would pass without having shown anything.
    ASSERT_TRUE(check(c, cfg).empty()) << "the default table passes its check first";
    const Value table = tableAt(cfg, c.table);
    for (const Need& need : c.needs) {
        std::vector<std::string> where = steps(c.table);
        const std::vector<std::string> member = firstMember(table, need);
        // Stops the case where a "*" has no entry in the default table, since the need could then
        // never be seen to fail.
        ASSERT_TRUE(!member.empty() || need.path.empty()) << need.path << " has no entry to change";
        for (const std::string& s : member) where.push_back(s);
        // Joins the steps into one path again because tableAt() takes its path as text. The value
        // is used to decide whether there is a last number to change.
        const Value value = tableAt(cfg, [&] {
            std::string p;
            for (const auto& s : where) p += (p.empty() ? "" : "/") + s;
            return p;
        }());
        struct Mutation {
            const char* what;
            std::function<Value(const Value&)> change;
        };
        // A row of a keyed table may be left out (the table has one row less); a member of a row not.
        const bool row = !need.path.empty() && steps(need.path).back() == "*";
        // For a table that must stay away the only mutation is to give it; there is nothing there
        // to drop, shorten or turn into another kind.
        if (need.kind == Kind::Absent) {
            SCOPED_TRACE(c.table + std::string(" given"));
            EXPECT_FALSE(check(c, mutated(cfg, where, [](const Value&) { return Value::newArray({5}); })).empty())
                << "the case does not tell it";
            continue;
        }
        // Every need gets this mutation, and the others are added where they apply. For
        // energy_config with numbers(8) there are four: a record in place of the list, no table at
        // all, a list of 7, and position 7 as a text.
        std::vector<Mutation> mutations = {{"of another kind", otherKind}};
        if (!row) mutations.push_back({"dropped", [](const Value&) { return Value::undefined(); }});
        // The lambda refers to `need`, which lives until the end of this turn of the loop; the
        // mutations are used up before that.
        if (need.length > 0)
            mutations.push_back({"one entry short", [&](const Value& v) { return shortened(v, need.length); }});
        if (need.kind == Kind::Numbers && value.isArray() && value.length() > 0)
            mutations.push_back({"its last number as a text", [&](const Value& v) {
                                     Value out = copyOf(v);
                                     // The last position the reader takes, not the last of the
                                     // list: entries beyond the need are not checked, so a change
                                     // there would go unnoticed.
                                     const std::size_t last = std::min(need.length, v.length()) - 1;
                                     out.setAt(last, Value(platform::ToString(v[last])));
                                     return out;
                                 }});
        // It is enough that some fault is found; which one is not compared. The mutated
        // configuration goes through the whole case, so either a need or the reader function may
        // be the one to tell it.
        for (const Mutation& m : mutations) {
            SCOPED_TRACE(c.table + std::string("/") + need.path + " " + m.what);
            EXPECT_FALSE(check(c, mutated(cfg, where, m.change)).empty()) << "the case does not tell it";
        }
    }
}

// Runs both tests once for each row of kTables. The name function puts the case's name at the end
// of the test's name in place of a running number, so a single table can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(DefaultConfiguration, ConfigTablesRead, ::testing::ValuesIn(kTables),
                         [](const ::testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

}  // namespace
