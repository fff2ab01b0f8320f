#include "PlayerState.h"

#include "KeptHeroes.h"
#include "RecordValues.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "KeptAdventure.h"
#include "KeptArena.h"
#include "KeptFragments.h"
#include "KeptFriends.h"
#include "KeptEquipment.h"
#include "KeptFlowers.h"
#include "KeptGifts.h"
#include "KeptRewards.h"
#include "KeptTasks.h"
#include "KeptTournament.h"
#include "KeptVip.h"
#include "KeptWelfare.h"
#include "Refusals.h"
#include "com/pelvan/game/global/ContestRules.h"
#include "com/pelvan/game/global/PurchaseRules.h"
#include "platform/Json.h"

namespace zav::tools {

using platform::Json;
using platform::JsonOptions;
using platform::Value;
namespace fs = std::filesystem;

namespace {

constexpr int kStateVersion = 1;

JsonOptions fileJson() {
    JsonOptions o;
    o.datesAsObjects = true;
    o.indent = 1;
    return o;
}

JsonOptions plainDates() {
    JsonOptions o;
    o.datesAsObjects = true;
    return o;
}

using record::clone;
using record::instanceOf;
using record::number;
using record::objectAt;
using record::text;

// The player-record totals a reply may carry (at its top level); what a scenario reply adds to the
// scenario's own player is added to the player's. The record keeps some of them under "attrs".
struct Total {
    const char* key;
    bool inAttrs;
};
constexpr Total kTotals[] = {{"gold", false},  {"coin", false}, {"exp", false},      {"score", false},
                             {"medal", false}, {"mark", false}, {"dn_stone", true}, {"culture_book", true}};

Value totalIn(const Value& record, const Total& t) { return t.inAttrs ? record["attrs"][t.key] : record[t.key]; }

// Stage ids are "<chapter>_<n>", the chapter being "M_<k>" (normal and hard stages alike).
std::string chapterOf(const std::string& stage) {
    const auto at = stage.rfind('_');
    return at == std::string::npos ? std::string() : stage.substr(0, at);
}

int stageNumber(const std::string& stage) {
    const auto at = stage.rfind('_');
    return at == std::string::npos ? 0 : std::atoi(stage.c_str() + at + 1);
}

bool fsyncFolder(const fs::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// The key of a mail in the server's list: its sender, time and content.
std::string mailKey(const Value& mail) {
    const Value& t = mail["time"];
    return text(mail["uid"]) + "\n" + (t.isDate() ? platform::NumberToString(t.dateMs()) : text(t)) + "\n" +
           text(mail["content"]);
}

// What a request asks for: its params without the action id, as JSON text.
std::string orderOf(const Value& params) {
    if (!params.isObject()) return Json::stringify(params.isUndefined() ? Value::null() : params, plainDates());
    Value order = Value::newObject();
    for (const auto& [key, value] : params.object()->members())
        if (key.view() != "actionID") order.set(key.view(), value);
    return Json::stringify(order, plainDates());
}

bool listHas(const Value& list, const std::string& item) {
    if (!list.isArray()) return false;
    for (const Value& v : list.array()->items)
        if (text(v) == item) return true;
    return false;
}

// The tournament's phase at `now` by the timetable `time` (the configuration's "extreme"."time"),
// as the game's timeline reads it, and, in the matches, the match's number. False for a timetable
// without a positive cycle, or before its first cycle.
bool tournamentPhase(const Value& time, double now, std::string& phase, int& match) {
    const auto timeline = com::pelvan::game::global::ContestRules::tournamentTimeline(time, now);
    if (!timeline || !std::isfinite(now)) return false;
    phase = timeline->phaseAt(now, match);
    return !phase.empty();
}

// The sign-in cycle following cycle `after` by the number of its key (the configuration's
// "ploy_system_simple"."sign_in"), else the first: the one of the smallest number. Empty for none.
std::string cycleAfter(const Value& cycles, const std::string& after) {
    if (!cycles.isObject()) return {};
    std::string first, next;
    const double from = after.empty() ? -INFINITY : number(Value(after), -INFINITY);
    for (const auto& [key, cycle] : cycles.object()->members()) {
        const double n = number(Value(key.str()), INFINITY);
        if (first.empty() || n < number(Value(first), INFINITY)) first = key.str();
        if (!after.empty() && n > from && (next.empty() || n < number(Value(next), INFINITY))) next = key.str();
    }
    return next.empty() ? first : next;
}

// The commands whose reply is a fight of the player's team.
bool isFight(const std::string& method) {
    for (const char* fight : {"user.pk_combat", "user.pk_combat_pvp", "user.pk_combat_fragment", "user.exploration_combat",
                              "user.get_combat_errlog", "user.get_combat_playback"})
        if (method == fight) return true;
    return false;
}

}  // namespace

bool writeFileAtomically(const std::string& path, const std::string& content, std::string& error,
                         const std::function<void()>& halfWay) {
    const fs::path target(path);
    const fs::path temp = target.string() + ".tmp-" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + temp.string() + ": " + std::strerror(errno);
        return false;
    }
    std::size_t done = 0;
    bool half = false;
    while (done < content.size()) {
        if (!half && halfWay && done >= content.size() / 2) {
            half = true;
            halfWay();
        }
        const std::size_t chunk = halfWay && !half ? content.size() / 2 - done : content.size() - done;
        const ssize_t n = ::write(fd, content.data() + done, chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = "cannot write " + temp.string() + ": " + std::strerror(errno);
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        done += std::size_t(n);
    }
    if (::fsync(fd) != 0) {
        error = "cannot flush " + temp.string() + ": " + std::strerror(errno);
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    ::close(fd);
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        error = "cannot rename " + temp.string() + " to " + target.string() + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    fsyncFolder(target.parent_path());
    return true;
}

Value readStateFile(const std::string& path, const std::function<void(const std::string&)>& report) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return Value();
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string problem;
    Value v;
    if (!in) {
        problem = "it cannot be read";
    } else {
        try {
            v = Json::parse(bytes.str(), plainDates());
            if (!v.isObject()) problem = "it holds no JSON object";
        } catch (const std::exception& e) {
            problem = std::string("it is no JSON: ") + e.what();
        }
    }
    if (problem.empty()) return v;
    // Set aside under a name no earlier one took, so nothing of it is lost.
    std::string aside = path + ".corrupt";
    for (int n = 2; fs::exists(aside, ec); ++n) aside = path + ".corrupt-" + std::to_string(n);
    fs::rename(path, aside, ec);
    if (report)
        report("the player state " + path + " is set aside: " + problem +
               (ec ? " (and it cannot be moved: " + ec.message() + ")" : "; it is now " + aside));
    return Value();
}

PlayerStates::PlayerStates(std::string dir, ScenarioLookup scenario, Report report)
    : dir_(std::move(dir)), scenario_(std::move(scenario)), report_(std::move(report)) {
    if (dir_.empty()) return;
    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (ec && report_) report_("cannot make the player state folder " + dir_ + ": " + ec.message());
}

std::string PlayerStates::playerPath(const std::string& uid) const {
    std::string safe;
    for (unsigned char c : uid) safe += std::isalnum(c) ? char(c) : '_';
    return dir_ + "/player-" + safe + ".json";
}

void PlayerStates::saveAccounts() {
    Value accounts = Value::newObject();
    for (const auto& [key, uid] : accounts_) accounts.set(key, uid);
    const Value file = Value::newObject({{"version", kStateVersion}, {"accounts", accounts}, {"next_uid", double(nextUid_)}});
    std::string error;
    if (!writeFileAtomically(dir_ + "/accounts.json", Json::stringify(file, fileJson()), error) && report_)
        report_("the accounts are not kept: " + error);
}

void PlayerStates::save(const std::string& uid) {
    const auto it = players_.find(uid);
    if (it == players_.end()) return;
    std::string error;
    if (!writeFileAtomically(playerPath(uid), Json::stringify(it->second.state, fileJson()), error) && report_)
        report_("the player " + uid + " is not kept: " + error);
}

void PlayerStates::loadAccounts() {
    if (accountsLoaded_) return;
    accountsLoaded_ = true;
    const Value file = readStateFile(dir_ + "/accounts.json", report_);
    if (file["accounts"].isObject())
        for (const auto& [key, uid] : file["accounts"].object()->members()) accounts_[key.str()] = text(uid);
    nextUid_ = long(number(file["next_uid"], 0));
    // An account list set aside loses its accounts, not their players: their numbers stay taken.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir_, ec)) {
        const std::string name = entry.path().filename().string();
        // What a write cut short left behind; the file it was to replace is whole.
        if (name.find(".json.tmp-") != std::string::npos) fs::remove(entry.path(), ec);
        if (name.rfind("player-", 0) == 0 && name.size() > 12 && name.substr(name.size() - 5) == ".json")
            nextUid_ = std::max(nextUid_, long(number(Value(name.substr(7, name.size() - 12)), 0)) + 1);
    }
}

PlayerStates::Player* PlayerStates::player(const std::string& uid) {
    if (uid.empty()) return nullptr;
    loadAccounts();
    if (const auto it = players_.find(uid); it != players_.end()) return &it->second;
    bool known = false;
    for (const auto& [key, id] : accounts_) known = known || id == uid;
    if (!known) return nullptr;
    Value state = readStateFile(playerPath(uid), report_);
    if (state.isObject() && state["record"].isObject()) {
        // A state written before his record held these has them as a new account's.
        noLettersOrName(state["record"]);
        Player& p = players_[uid] = Player{state};
        // The friends he accepted were kept beside the start grant's before his record held his list.
        if (state["friends_added"].isArray() && !state["record"].has("friends")) {
            Value friends = friendsOf(startGrant());
            for (const Value& added : state["friends_added"].array()->items) friends.push(text(added));
            Value(state["record"]).set("friends", friendsOf(Value::newObject({{"friends", friends}})));
            state.remove("friends_added");
        }
        return &p;
    }
    // A state set aside (or none): he starts again as a new account does.
    std::string account;
    for (const auto& [key, id] : accounts_)
        if (id == uid) account = key;
    Player& p = players_[uid] = Player{Value::newObject(
        {{"version", kStateVersion}, {"account", account}, {"uid", uid}, {"record", Value::newObject()}})};
    startAccount(p, lastNowMs_);
    return &p;
}

PlayerStates::Player& PlayerStates::playerForLogin(const Value& params, const std::string& scenarioUid, double nowMs) {
    loadAccounts();
    const std::string name = text(params["session_key"]).empty() ? text(params["sessionid"]) : text(params["session_key"]);
    const std::string key = text(params["pf"]) + "/" + name + "/" + text(params["zone"]);
    auto it = accounts_.find(key);
    if (it == accounts_.end()) {
        const long first = long(number(Value(scenarioUid), 10001));
        if (nextUid_ < first) nextUid_ = first;
        std::string uid = std::to_string(nextUid_++);
        it = accounts_.emplace(key, uid).first;
        saveAccounts();
        players_[uid] = Player{Value::newObject(
            {{"version", kStateVersion}, {"account", key}, {"uid", uid}, {"record", Value::newObject()}})};
        startAccount(players_[uid], nowMs);
        save(uid);
    }
    Player* p = player(it->second);
    return *p;   // known: it is in the accounts
}

Value PlayerStates::record(Player& p) { return objectAt(p.state, "record"); }

// A new account's own counts: his first day of signing in, no sign-in yet, every task at its first step,
// no arena fight (the arena's last place his), no daily gift, no fund joined, no boxes or keys,
// nothing paid, the configuration's first friend list size, created now; the rest of his record is
// the world's start grant. The scenario's scripted player (his figures, his counts, his mail) is
// another player's.
void PlayerStates::startAccount(Player& p, double nowMs) {
    const Value cfg = scenario_("sys.get_config")["data"]["cfg"];
    Value own = record(p);
    Value attrs = objectAt(own, "attrs");
    attrs.set("login_total", 1);
    const std::string first = cycleAfter(cfg["ploy_system_simple"]["sign_in"], {});
    attrs.set("sign_in", Value::newObject({{"k", first.empty() ? Value(1) : Value(first)}, {"n", 0}, {"t", Value::null()}}));
    attrs.set("pvp_count", 0);
    attrs.set("pvp_sucess_count", 0);
    attrs.set("pvp_rank", Value::null());   // no arena fight, and a place of his own: the arena's last
    const double place = newcomerRank(scenario_("sys.get_config"));
    objectAt(own, "records").set("current_rank", place > 0 ? Value(place) : Value::null());
    attrs.set("avatar_culture", Value::null());   // no fostering of his waits
    for (const char* places : {"friend_len", "avatar_len"}) {
        const Value sizes = cfg["system_simple"][places];
        if (sizes.isArray() && sizes[std::size_t{0}].isNumber()) attrs.set(places, sizes[std::size_t{0}]);
    }
    own.set("task", firstTaskSteps(scenario_("sys.get_config")));
    Value records = objectAt(own, "records");
    records.set("everyday_gift", Value::newArray());
    records.set("vip_gift", Value::newArray());
    records.set("free_wager_count", 0);   // no free point draw used yet
    attrs.set("fund", Value::newObject({{"money", 0}}));   // no fund joined
    attrs.set("box_key", Value::newObject({{"box", Value::newObject({{"num", 0}})}, {"key", Value::newObject({{"num", 0}})}}));
    attrs.set("time_pay", Value::newObject({{"money", 0}}));   // nothing paid in any recharge window
    if (std::isfinite(nowMs)) {
        own.set("add_time", Value::date(nowMs));
        attrs.set("fund_add_time", Value::date(nowMs));   // his fund's schedule counts from his start
        p.state.set("created", Value::date(nowMs));
    }
    objectAt(p.state, "mail").set("own", true);
    noLettersOrName(own);
}

// No letter or friend request counted yet, and no name until he gives his character one (a world
// whose start names its characters names him): what of these his record lacks.
void PlayerStates::noLettersOrName(Value own) {
    for (const char* count : {"msg_num", "apply_num"})
        if (!own.has(count)) own.set(count, 0);
    if (!own.has("name") && !startGrant().has("name")) own.set("name", "");
}

// The fields of a command's answer that are the player's own and not the world's, laid from the
// kept record over whatever the scenario's reply holds (docs/TEST-GATEWAY.md lists them per
// command): "totals" the totals of kTotals at the reply's top level, "lv" the player's level,
// "energy" the energy stamp ("energy", when a date) and the extra ("attr_energy_extra" or
// "energy_extra"), "dust" the dust counts, "avatars" the heroes, "my_equips" the equipment,
// "friend_len" and "avatar_len" the friend list's and the hero bag's size, "souls" the soul
// maps ("avatar_soul", "equip_soul"), "sign_in" the day's
// sign-in, "vip" the VIP level and points, "dn" the DN slots, "attrs" the members of the answer's
// "attrs" and "records" that the record keeps. A reply member the command names but the reply
// lacks stays absent.
namespace {

struct PlayerFields {
    const char* command;
    std::initializer_list<const char*> fields;
};
const PlayerFields kPlayerFields[] = {
    {"user.attack_zoneboss", {"totals"}},
    {"user.avatar_culture", {"totals", "vip"}},
    {"user.box_key_gift", {"totals", "lv", "energy", "fragment_energy", "dust"}},
    {"user.dn_lvup", {"totals", "dn"}},
    {"user.dn_unlock", {"totals", "dn"}},
    {"user.everyday_gift", {"totals", "energy"}},
    {"user.expand_avatar_len", {"totals", "avatar_len"}},
    {"user.expand_friend_len", {"totals", "friend_len"}},
    {"user.expedition", {"totals"}},
    {"user.exploration_buy_mode", {"totals"}},
    {"user.exploration_get_reward", {"totals"}},
    {"user.exploration_refresh", {"totals"}},
    {"user.exploration_relive", {"totals"}},
    {"user.extreme_change_team", {"totals", "vip"}},
    {"user.extreme_flower", {"totals", "dust", "vip"}},
    {"user.extreme_gamble", {"totals"}},
    {"user.extreme_get_gift", {"totals", "avatars", "my_equips"}},
    {"user.extreme_grant", {"energy"}},
    {"user.full_energy", {"totals", "energy"}},
    {"user.full_fragment_energy", {"totals", "fragment_energy"}},
    {"user.get_gift_msg", {"totals", "lv", "energy", "fragment_energy", "avatars", "my_equips", "dust", "souls"}},
    {"user.get_pass_battle_gift", {"totals"}},
    {"user.get_pay_gift", {"totals", "avatars", "attrs"}},
    {"user.get_reward_by_code", {"totals", "energy"}},
    {"user.get_spend_fixed_gift", {"totals", "energy", "avatars", "my_equips", "dust"}},
    {"user.medal_exchange", {"totals", "avatars"}},
    {"user.mystery_shop_buy", {"totals"}},
    {"user.mystery_shop_refresh_by_coin", {"totals", "vip"}},
    {"user.pk_combat", {"totals", "lv", "energy"}},
    {"user.pk_combat_fragment", {"totals", "lv", "energy", "fragment_energy"}},
    {"user.pk_combat_pvp", {"totals", "lv", "energy"}},
    {"user.rank_lv", {"totals", "attrs", "energy", "dust", "souls", "avatars", "my_equips"}},
    {"user.reborn", {"totals"}},
    {"user.roulette", {"totals"}},
    {"user.roulette_lottery", {"totals"}},
    {"user.send_bugle_radio", {"totals", "vip"}},
    {"user.sell_avatars", {"totals"}},
    {"user.sign_in", {"totals", "energy", "avatars", "sign_in"}},
    {"user.sign_reward", {"totals", "energy", "avatars", "dust", "sign_in"}},
    {"user.soul_exchange_avatar", {"avatars"}},
    {"user.soul_exchange_equip", {"my_equips"}},
    {"user.super_reborn", {"totals"}},
    {"user.swallow_avatar", {"totals"}},
    {"user.swallow_skillbook", {"totals"}},
    {"user.task_done", {"totals", "avatars", "energy", "attrs"}},
    {"user.vip_gift", {"totals", "energy", "dust", "souls", "avatars", "my_equips", "attrs"}},
    {"user.vip_gift_buy", {"totals", "avatars", "my_equips", "energy", "dust", "souls"}},
    {"user.wager_avatar", {"totals", "attrs"}},
    {"user.welfare_buy_dust", {"totals", "dust", "vip"}},
    {"user.welfare_get_reward", {"totals", "avatars", "my_equips", "souls"}},
};

const PlayerFields* playerFieldsOf(const std::string& method) {
    for (const PlayerFields& f : kPlayerFields)
        if (method == f.command) return &f;
    return nullptr;
}

}  // namespace

void PlayerStates::layKept(Player& p, const std::string& method, Value data, double nowMs) {
    const PlayerFields* fields = playerFieldsOf(method);
    if (!fields || !data.isObject()) return;
    const Value mine = loginRecord(p);
    for (const std::string_view field : fields->fields) {
        if (field == "totals") {
            for (const Total& t : kTotals)
                if (data.has(t.key)) data.set(t.key, number(totalIn(mine, t)));
        } else if (field == "lv") {
            if (data.has("lv") && mine["lv"].isNumber()) data.set("lv", mine["lv"]);
        } else if (field == "energy") {
            // The stamp where the answer gives one; the extra under either name the readers read.
            if (data["energy"].isDate()) {
                const Energy e = energy(p, nowMs);
                if (mine["energy"].isDate()) data.set("energy", clone(mine["energy"]));
                else if (std::isfinite(nowMs)) data.set("energy", Value::date(nowMs - e.maximum * e.intervalMs));
                else data.remove("energy");
            }
            for (const char* extra : {"attr_energy_extra", "energy_extra"})
                if (data.has(extra)) data.set(extra, number(mine["attrs"]["energy_extra"]));
        } else if (field == "fragment_energy") {
            // The hunt's bar: its stamp as a date ("fragment_energy") or as milliseconds
            // ("attr_fragment_energy", as the hunt's answer gives it), and its extra.
            const Energy e = energy(p, nowMs, Bar::Fragment);
            const double stamp = std::isfinite(e.stampMs) ? e.stampMs : nowMs - e.maximum * e.intervalMs;
            if (data["fragment_energy"].isDate() && std::isfinite(stamp)) data.set("fragment_energy", Value::date(stamp));
            if (data.has("attr_fragment_energy") && std::isfinite(stamp)) data.set("attr_fragment_energy", stamp);
            for (const char* extra : {"attr_fragment_energy_extra", "fragment_energy_extra"})
                if (data.has(extra)) data.set(extra, e.extra);
        } else if (field == "dust") {
            if (data.has("dust")) data.set("dust", mine["attrs"]["dust"].isArray() ? clone(mine["attrs"]["dust"]) : Value::newArray());
        } else if (field == "avatars") {
            if (data.has("avatars")) data.set("avatars", clone(heroes(p)));
        } else if (field == "dn") {
            if (data.has("dn")) data.set("dn", mine["attrs"]["dn"].isObject() ? clone(mine["attrs"]["dn"]) : Value::newObject());
        } else if (field == "vip") {
            for (const char* key : {"vip_lv", "vip_exp"})
                if (data.has(key)) data.set(key, number(mine[key]));
        } else if (field == "my_equips") {
            if (data.has("my_equips")) data.set("my_equips", mine["my_equips"].isObject() ? clone(mine["my_equips"]) : Value::newObject());
        } else if (field == "friend_len" || field == "avatar_len") {
            if (data.has(field)) data.set(field, number(mine["attrs"][field]));
        } else if (field == "attrs") {
            // Each member of the answer's "attrs" and "records" the record keeps is his; the
            // command's own counters (a gift's) the record does not hold stay the scenario's.
            for (const char* group : {"attrs", "records"}) {
                if (!data[group].isObject() || !mine[group].isObject()) continue;
                Value below = data[group];
                for (const auto& [key, value] : below.object()->members())
                    if (mine[group].has(key.view())) below.set(key.view(), clone(mine[group][key.view()]));
            }
        } else if (field == "souls") {
            for (const char* key : {"avatar_soul", "equip_soul"})
                if (data[key].isObject()) data.set(key, mine[key].isObject() ? clone(mine[key]) : Value::newObject());
        } else if (field == "sign_in") {
            if (mine["attrs"]["sign_in"].isObject()) data.set("sign_in", clone(mine["attrs"]["sign_in"]));
        }
    }
}

// The day's fights of each stage (the record's "combat_main" and "combat_main_hard") and the day's
// tournament blessings claimed ("extreme_grant") count the server's day, in UTC: the first command
// of a day later than the last one the record saw starts them again (a clock moved back starts
// nothing until that day is passed). True when it did.
bool PlayerStates::startDay(Player& p, double nowMs) {
    if (!std::isfinite(nowMs)) return false;
    const double day = std::floor(nowMs / 86400000.0);
    if (p.state["fights_day"].isNumber() && day <= p.state["fights_day"].toNumber()) return false;
    const bool had = p.state["fights_day"].isNumber();
    p.state.set("fights_day", day);
    if (!had) return false;   // the counts kept so far (none, or the scenario's) are today's
    Value records = objectAt(record(p), "records");
    for (const char* table : {"combat_main", "combat_main_hard"}) records.set(table, Value::newObject());
    records.set("energy_times", 0);   // the day's energy purchases
    records.set("fragment_energy_times", 0);
    records.set("extreme_grant", Value::newArray());   // the day's blessing windows claimed
    records.set("everyday_gift", Value::newArray());   // the day's gifts claimed
    records.set("free_wager_count", 0);   // the day's free point draws
    startExplorationDay(scenario_("user.exploration_refresh")["$refreshes"], loginRecord(p), record(p));   // the map's
    return true;
}

void PlayerStates::overlayLogin(Player& p, Value data) {
    const Value own = record(p);
    for (const auto& [key, value] : own.object()->members()) {
        const std::string_view name = key.view();
        if ((name == "records" || name == "attrs" || name == "exploration") && value.isObject()) {
            Value below = objectAt(data, name);
            for (const auto& [k, v] : value.object()->members()) below.set(k.view(), clone(v));
        } else {
            data.set(name, clone(value));
        }
    }
}

Value PlayerStates::startGrant() {
    const Value grant = worldTable_ ? worldTable_("user.login", "$start") : scenario_("user.login")["$start"];
    return grant.isObject() ? clone(grant) : Value::newObject();
}

Value PlayerStates::scriptedPlayer() {
    Value player = startGrant();
    const Value scripted = scenario_("user.login")["data"];
    if (scripted.isObject())
        for (const auto& [key, value] : scripted.object()->members()) player.set(key.view(), clone(value));
    return player;
}

Value PlayerStates::loginRecord(Player& p) {
    Value data = startGrant();
    overlayLogin(p, data);
    return data;
}

// What a scenario reply's totals add to the scripted player is added to the player's own totals
// (the answer is laid from them afterwards, with the command's other fields of the player's).
void PlayerStates::keepTotals(Player& p, const Value& data) {
    if (!data.isObject()) return;
    const Value base = scriptedPlayer();
    const Value mine = loginRecord(p);
    Value own = record(p);
    for (const Total& t : kTotals) {
        if (!data[t.key].isNumber()) continue;
        const double total = number(totalIn(mine, t)) + number(data[t.key]) - number(totalIn(base, t));
        (t.inAttrs ? objectAt(own, "attrs") : own).set(t.key, total);
    }
}

// Collections a reply carries whole are the player's own.
void PlayerStates::layCollections(Player& p, Value data) {
    if (!data.isObject()) return;
    const Value mine = loginRecord(p);
    for (const char* key : {"avatars", "team"})
        if (data.has(key) && mine.has(key)) data.set(key, clone(mine[key]));
}

// Energy points added (a gift's): above the maximum they are kept as the extra.
void PlayerStates::addEnergy(Player& p, double points, double nowMs) {
    if (!(points > 0) || !std::isfinite(nowMs)) return;
    const Energy e = energy(p, nowMs);
    setEnergy(p, std::min(e.amount, e.maximum + e.extra) + points, nowMs);
}

// Dust counts added, kind by kind, to the player's own ("attrs"."dust").
void PlayerStates::addDust(Player& p, const Value& dust) {
    if (!dust.isArray()) return;
    Value attrs = objectAt(record(p), "attrs");
    Value mine = loginRecord(p)["attrs"]["dust"];
    Value sum = Value::newArray();
    const std::size_t n = std::max(dust.length(), mine.isArray() ? mine.length() : 0);
    for (std::size_t i = 0; i < n; ++i) sum.push(number(mine[i]) + number(dust[i]));
    attrs.set("dust", sum);
}

// A gift ({kind: amount}) given to the player: its totals, energy, dust and souls ({template:
// count}) are his; other kinds (heroes, equipment) are not kept.
void PlayerStates::give(Player& p, const Value& gift, double nowMs) {
    if (!gift.isObject()) return;
    for (const auto& [key, amount] : gift.object()->members()) {
        const std::string_view kind = key.view();
        if (kind == "energy") addEnergy(p, number(amount), nowMs);
        else if (kind == "dust") addDust(p, amount);
        else if ((kind == "avatar_soul" || kind == "equip_soul") && amount.isObject()) {
            const Value held = loginRecord(p)[kind];
            Value souls = held.isObject() ? clone(held) : Value::newObject();
            for (const auto& [tpl, n] : amount.object()->members()) souls.set(tpl.view(), number(souls[tpl.view()]) + number(n));
            record(p).set(kind, souls);
        }
        for (const Total& t : kTotals)
            if (kind == t.key)
                (t.inAttrs ? objectAt(record(p), "attrs") : record(p))
                    .set(t.key, number(totalIn(loginRecord(p), t)) + number(amount));
    }
}

// The day's gift number "gnum" of the configuration's "everyday_gift" list: claimed once a day,
// its coins, gold or energy the player's. Refused (its reason's code) for no such gift or one claimed.
int PlayerStates::dailyGift(Player& p, const Value& params, Value data, double nowMs) {
    const Value list = scenario_("sys.get_config")["data"]["cfg"]["everyday_gift"];
    const double n = number(params["gnum"], -1);
    if (!list.isArray() || n < 0 || n >= double(list.length()) || n != std::trunc(n)) return refusal::kNotPossible;
    Value records = objectAt(record(p), "records");
    if (!records["everyday_gift"].isArray()) records.set("everyday_gift", Value::newArray());
    Value claimed = records["everyday_gift"];
    for (const Value& c : claimed.array()->items)
        if (number(c, -1) == n) return refusal::kCollectedTodayText;
    claimed.push(n);
    const Value gift = list[std::size_t(n)];
    give(p, gift, nowMs);
    if (data.isObject()) {
        data.set("gift", clone(gift));
        data.set("records", clone(loginRecord(p)["records"]));
        if (number(gift["energy"]) > 0) {
            data.set("energy", Value::date(0));   // laid below with the kept stamp
            data.set("attr_energy_extra", 0);
        }
        data.set("coin", 0);   // the player's total, laid below
    }
    return 0;
}

// The day's sign-in ("user.sign_in") and the reward of a full cycle ("user.sign_reward"), by the
// configuration's cycles ("ploy_system_simple"."sign_in": {k: {num}}) on UTC days: a sign-in on the
// day after the last one counts on, a later one starts the cycle again, a second one the same day
// (or on a day before the last sign's, the clock moved back) is refused; the reward is given once
// the cycle is full (the scenario's gift of it), and the next cycle begins. 0, else the refusal's
// code.
int PlayerStates::signIn(Player& p, bool reward, Value data, double nowMs) {
    const Value cycles = scenario_("sys.get_config")["data"]["cfg"]["ploy_system_simple"]["sign_in"];
    if (!std::isfinite(nowMs) || !cycles.isObject()) return 0;   // nothing to count by: the scenario's
    Value attrs = objectAt(record(p), "attrs");
    const Value kept = loginRecord(p)["attrs"]["sign_in"];
    std::string k = text(kept["k"]);
    if (!cycles[k].isObject()) k = cycleAfter(cycles, {});
    double n = number(kept["n"]);
    const double num = number(cycles[k]["num"]);
    const Value t = kept["t"];
    const double today = std::floor(nowMs / 86400000.0);
    const double last = t.isDate() ? std::floor(t.dateMs() / 86400000.0) : NAN;
    if (!reward) {
        if (today <= last) return refusal::kSignedTodayText;
        if (n >= num) return refusal::kDoneAlready;   // the cycle is full: its reward waits
        n = last == today - 1 ? n + 1 : 1;
        attrs.set("sign_in", Value::newObject({{"k", k}, {"n", n}, {"t", Value::date(nowMs)}}));
        if (data.isObject() && !data["gift_dict"].isObject()) data.set("gift_dict", Value::newObject());
        return 0;
    }
    if (n < num) return refusal::kNotReached;
    // The next cycle, else the first again.
    const std::string next = cycleAfter(cycles, k);
    attrs.set("sign_in", Value::newObject({{"k", next}, {"n", 0}, {"t", t.isDate() ? clone(t) : Value::null()}}));
    give(p, data["gift_dict"], nowMs);
    return 0;
}

// DN slot "key" unlocked: refused when it is open already, or the player's level or DN stones are
// short of the configuration's ("system_simple"."dn"[key]: [2] the level, [3] the stones). The
// reply carries every slot of the player's and his stones.
int PlayerStates::unlockDN(Player& p, const Value& params, Value data) {
    const std::string key = text(params["key"]);
    const Value row = scenario_("sys.get_config")["data"]["cfg"]["system_simple"]["dn"][key];
    const Value mine = loginRecord(p);
    const Value dn = mine["attrs"]["dn"];
    if (key.empty() || !row.isArray()) return refusal::kNotPossible;
    if (dn.isObject() && dn.has(key)) return refusal::kDoneAlready;
    if (number(mine["lv"]) < number(row[std::size_t{2}])) return refusal::kLevelTooLow;
    return changeDN(p, key, Value::newArray({1, Value::null()}), number(row[std::size_t{3}]), data);
}

// DN slot "key" raised a level, from the level the request names ("lv", the slot's own), for the
// stones the client asks (the level squared times "system_simple"."dn"[key][4]): refused when the
// slot is not open, at another level, at the top level ("dn_lv"), or the stones are short.
int PlayerStates::levelUpDN(Player& p, const Value& params, Value data) {
    const std::string key = text(params["key"]);
    const Value simple = scenario_("sys.get_config")["data"]["cfg"]["system_simple"];
    const Value row = simple["dn"][key];
    const Value slot = loginRecord(p)["attrs"]["dn"][key];
    if (key.empty() || !row.isArray()) return refusal::kNotPossible;
    if (!slot.isArray()) return refusal::kNotOpen;
    const double lv = std::trunc(number(slot[std::size_t{0}]));
    if (lv < 1 || lv != number(params["lv"], lv)) return refusal::kNotPossible;
    if (lv >= number(simple["dn_lv"], INFINITY)) return refusal::kAtTop;
    Value raised = clone(slot);
    raised.setAt(0, lv + 1);
    return changeDN(p, key, raised, lv * lv * number(row[std::size_t{4}]), data);
}

// Slot "key" of the player's DN slots set to `slot` for `price` stones: refused when his stones are
// short. The reply carries every slot of his and the stones left.
int PlayerStates::changeDN(Player& p, const std::string& key, const Value& slot, double price, Value data) {
    const Value mine = loginRecord(p);
    const double stones = number(mine["attrs"]["dn_stone"]);
    if (!(price >= 0)) return refusal::kNotPossible;
    if (stones < price) return refusal::kStonesShort;
    Value dn = mine["attrs"]["dn"].isObject() ? clone(mine["attrs"]["dn"]) : Value::newObject();
    dn.set(key, slot);
    Value attrs = objectAt(record(p), "attrs");
    attrs.set("dn", dn);
    attrs.set("dn_stone", stones - price);
    if (data.isObject()) {
        data.set("dn", clone(dn));
        data.set("dn_stone", stones - price);
    }
    return 0;
}

// The friend list or the hero bag ("places": "friend_len" or "avatar_len") enlarged by the
// configuration's [1] places for [2] coins, up to [3] places: refused at the cap or with too few coins.
int PlayerStates::expandPlaces(Player& p, const char* places, Value data) {
    const Value config = scenario_("sys.get_config")["data"]["cfg"]["system_simple"][places];
    const Value mine = loginRecord(p);
    const double size = number(mine["attrs"][places], number(config[std::size_t{0}]));
    const double price = number(config[std::size_t{2}]);
    if (!config.isArray()) return refusal::kNotPossible;
    if (size >= number(config[std::size_t{3}], size))
        return std::string_view(places) == "avatar_len" ? refusal::kHeroBagLargestText : refusal::kFriendListLargestText;
    if (number(mine["coin"]) < price) return refusal::kCoinsShort;
    Value own = record(p);
    objectAt(own, "attrs").set(places, size + number(config[std::size_t{1}]));
    own.set("coin", number(mine["coin"]) - price);
    if (data.isObject()) data.set(places, size + number(config[std::size_t{1}]));
    return 0;
}

// The new character's starting hero, the first of the first team, becomes the hero picked (the
// request's "aid") and is numbered 0, as the tutorial reads the player's own first hero (his hero
// number 0); the other heroes keep their numbers.
void PlayerStates::initUser(Player& p, const Value& params, Value data) {
    if (!data.isObject()) return;
    const std::string name = text(params["name"]);
    if (!name.empty()) data.set("name", name);
    const std::string chosen = text(params["aid"]);
    const Value team = data["team"];
    const Value first = team[std::size_t{0}];
    std::map<std::string, std::string> renamed;   // old id -> new id
    auto templateOf = [](const std::string& id) { return id.substr(0, id.find('|')); };
    if (first.isArray() && data["avatars"].isObject()) {
        // The tutorial leads with the player's hero number 0 and gives him his hero number 1: the
        // picked hero becomes number 0 in the starting hero's place, the second of the team number 1.
        const std::string lead = text(first[std::size_t{0}]);
        const bool picked = chosen.rfind("A_", 0) == 0 && chosen.find('|') == std::string::npos;
        if (lead.find('|') != std::string::npos) renamed[lead] = (picked ? chosen : templateOf(lead)) + "|0";
        const std::string second = first.length() > 1 ? text(first[std::size_t{1}]) : std::string();
        if (second.find('|') != std::string::npos && second != lead) renamed[second] = templateOf(second) + "|1";
        // A number another hero holds already (one not renamed) stays his: that hero is then not
        // renamed.
        const auto numberOf = [](const std::string& id) {
            const std::size_t bar = id.find('|');
            return bar == std::string::npos ? std::string() : id.substr(bar + 1);
        };
        const auto heldElsewhere = [&](const std::string& from, const std::string& to) {
            for (const auto& [key, hero] : data["avatars"].object()->members()) {
                const std::string id = key.str();
                if (id == from || renamed.count(id)) continue;
                if (numberOf(id) == numberOf(to)) return true;
            }
            return false;
        };
        for (auto it = renamed.begin(); it != renamed.end();)
            it = it->first != it->second && heldElsewhere(it->first, it->second) ? renamed.erase(it) : std::next(it);
    }
    if (!renamed.empty()) {
        Value avatars = Value::newObject();
        for (const auto& [key, hero] : data["avatars"].object()->members()) {
            const auto to = renamed.find(key.str());
            if (to == renamed.end()) {
                avatars.set(key.view(), hero);
                continue;
            }
            Value h = clone(hero);
            if (h.isObject()) h.set("id", to->second);
            avatars.set(to->second, h);
        }
        data.set("avatars", avatars);
        Value teams = Value::newArray();
        for (const Value& line : team.array()->items) {
            Value l = Value::newArray();
            if (line.isArray())
                for (const Value& id : line.array()->items) {
                    const auto to = renamed.find(text(id));
                    l.push(to == renamed.end() ? id : Value(to->second));
                }
            teams.push(l);
        }
        data.set("team", teams);
    }
    Value own = record(p);
    for (const char* key : {"name", "avatars", "team"})
        if (data.has(key)) own.set(key, clone(data[key]));
}

void PlayerStates::doGuide(Player& p, const Value& params) {
    const std::string group = text(params["gid"]);
    if (group.empty() || !params["code"].isNumber()) return;
    Value records = objectAt(record(p), "records");
    if (!records["guide"].isObject()) {
        const Value startGuide = startGrant()["records"]["guide"];
        records.set("guide", startGuide.isObject() ? clone(startGuide) : Value::newObject());
    }
    Value guide = records["guide"];
    const int code = params["code"].toInt32();
    if (code == -1) guide.remove(group);   // the group is over
    else guide.set(group, code);
}

// Energy is kept as the moment it started refilling from zero ("energy", a date) and the points
// above the maximum ("attrs"."energy_extra"): one point per "energy_config"[2] minutes up to the
// maximum of the player's level. A record without a stamp is full. The fragment hunt's bar is kept
// the same way ("attrs"."fragment_energy" and "fragment_energy_extra"): "capacity_config"[0]
// points, one each [1] minutes.
PlayerStates::Energy PlayerStates::energy(Player& p, double nowMs, Bar bar) {
    const Value simple = scenario_("sys.get_config")["data"]["cfg"]["system_simple"];
    const Value mine = loginRecord(p);
    Energy e;
    Value stamp;
    if (bar == Bar::Fragment) {
        const Value config = simple["capacity_config"];
        e.maximum = std::trunc(number(config[std::size_t{0}]));
        e.intervalMs = number(config[std::size_t{1}]) * 60000;
        e.extra = std::trunc(number(mine["attrs"]["fragment_energy_extra"]));
        stamp = mine["attrs"]["fragment_energy"];
    } else {
        const Value config = simple["energy_config"];
        const double m = std::trunc(number(config[std::size_t{0}]) + std::floor(number(mine["lv"]) * number(config[std::size_t{1}])));
        const double bound = number(config[std::size_t{3}], NAN);
        e.maximum = std::isfinite(bound) && m > bound ? std::trunc(bound) : m;
        e.intervalMs = number(config[std::size_t{2}]) * 60000;
        e.extra = std::trunc(number(mine["attrs"]["energy_extra"]));
        stamp = mine["energy"];
    }
    if (stamp.isDate()) e.stampMs = stamp.dateMs();
    const double refilled = !std::isfinite(e.stampMs) || !std::isfinite(nowMs) || !(e.intervalMs > 0)
                                ? INFINITY
                                : std::floor(std::max(nowMs - e.stampMs, 0.0) / e.intervalMs);
    e.amount = refilled < e.maximum ? refilled : e.maximum + e.extra;
    return e;
}

void PlayerStates::setEnergy(Player& p, double amount, double nowMs, Bar bar) {
    const Energy e = energy(p, nowMs, bar);
    if (!std::isfinite(nowMs)) return;
    double start;
    if (amount >= e.maximum) {
        start = nowMs - e.maximum * e.intervalMs;   // full
    } else if (std::isfinite(e.stampMs) && e.amount < e.maximum) {
        start = e.stampMs + (e.amount - amount) * e.intervalMs;   // the point begun goes on filling
    } else {
        start = nowMs - amount * e.intervalMs;
    }
    Value own = record(p);
    Value attrs = objectAt(own, "attrs");
    if (bar == Bar::Fragment) {
        attrs.set("fragment_energy", Value::date(start));
        attrs.set("fragment_energy_extra", std::max(amount - e.maximum, 0.0));
    } else {
        own.set("energy", Value::date(start));
        attrs.set("energy_extra", std::max(amount - e.maximum, 0.0));
    }
}

// The fragment hunt takes "capacity_config"[3] points of its bar: false when the bar holds fewer.
bool PlayerStates::huntFragment(Player& p, Value data, double nowMs) {
    const Energy e = energy(p, nowMs, Bar::Fragment);
    const double cost = number(scenario_("sys.get_config")["data"]["cfg"]["system_simple"]["capacity_config"][std::size_t{3}]);
    if (e.amount < cost) return false;
    setEnergy(p, e.amount - cost, nowMs, Bar::Fragment);
    if (data.isObject()) {
        data.set("attr_fragment_energy", 0);   // laid with the kept stamp and extra, as every answer's
        data.set("attr_fragment_energy_extra", 0);
    }
    return true;
}

// A purchase of the fragment hunt's bar adds a full bar (above the maximum as the extra), priced by
// the client's own rule (PurchaseRules::huntOffer: "capacity_config"[6] coins and [5] more for each
// bought before that day), at most [4] a day: false
// when the day's purchases are used up or the coins are short (the refusal's code; 0 when bought).
int PlayerStates::buyFragmentEnergy(Player& p, Value data, double nowMs) {
    const Value config = scenario_("sys.get_config")["data"]["cfg"]["system_simple"]["capacity_config"];
    const Value mine = loginRecord(p);
    const double used = number(mine["records"]["fragment_energy_times"]);
    const auto offer = com::pelvan::game::global::PurchaseRules::huntOffer(config, used);
    const double price = offer.price;
    const double coins = number(mine["coin"]);
    if (!config.isArray()) return refusal::kNotPossible;
    if (used >= number(config[std::size_t{4}])) return refusal::kHuntRefillsUsedText;   // as the client checks
    if (coins < price) return refusal::kCoinsShort;
    const Energy e = energy(p, nowMs, Bar::Fragment);
    setEnergy(p, std::min(e.amount, e.maximum + e.extra) + e.maximum, nowMs, Bar::Fragment);
    Value own = record(p);
    own.set("coin", coins - price);
    objectAt(own, "records").set("fragment_energy_times", used + 1);
    if (data.isObject()) {
        data.set("coin", coins - price);
        data.set("fragment_energy_times", used + 1);
        data.set("fragment_energy", Value::date(0));   // laid with the kept stamp and extra
        data.set("attr_fragment_energy_extra", 0);
    }
    return 0;
}

// A purchase of energy adds a full bar: what lies above the maximum is kept as the extra. It is
// priced and limited by the client's own rule (PurchaseRules::energyOffer: "energy_config"[4] coins
// and [7] more for each bought before that day, at most [5] a day and the VIP level's "buy_energy"
// more); without a price in the configuration it costs what the scenario's reply takes from the
// scenario's player, and without a limit there it has none. Refused (the reason's code) when the
// day's purchases are used up or the coins are short; 0 when bought.
int PlayerStates::buyEnergy(Player& p, Value data, double nowMs) {
    if (!data.isObject()) return refusal::kNotPossible;
    const Value cfg = scenario_("sys.get_config")["data"]["cfg"];
    const Value energyConfig = cfg["system_simple"]["energy_config"];
    const Value mine = loginRecord(p);
    const double used = number(mine["records"]["energy_times"]);
    const double vip = number(mine["vip_lv"]);
    const Value vipEntry = vip >= 1 ? cfg["vip"][std::size_t(vip)] : Value::null();
    const auto offer = com::pelvan::game::global::PurchaseRules::energyOffer(energyConfig, vipEntry, used);
    if (energyConfig[std::size_t{5}].isNumber() && offer.left < 1) return refusal::kUsedUpToday;
    double price;
    if (energyConfig[std::size_t{4}].isNumber()) {
        price = offer.price;
    } else {
        price = std::max(number(scriptedPlayer()["coin"]) - number(data["coin"], 0), 0.0);
    }
    const double coins = number(mine["coin"]);
    if (coins < price) return refusal::kCoinsShort;
    const Energy e = energy(p, nowMs);
    setEnergy(p, std::min(e.amount, e.maximum + e.extra) + e.maximum, nowMs);
    Value own = record(p);
    own.set("coin", coins - price);
    objectAt(own, "records").set("energy_times", used + 1);
    data.set("coin", coins - price);
    data.set("energy_times", used + 1);
    data.set("energy", Value::date(0));   // laid with the kept stamp and extra, as every answer's
    data.set("attr_energy_extra", 0);
    return 0;
}

// A won fight's stars ("combat_star") are kept per stage, the best of the wins, in the record's
// "combat_score" ({normal, hard}: battle -> [chest taken, [stars per stage]]).
void PlayerStates::keepStars(Player& p, const std::string& stage, bool hard, const Value& data) {
    if (!data["combat_star"].isNumber()) return;
    const double stars = std::clamp(std::trunc(number(data["combat_star"])), 0.0, 3.0);
    const std::string battle = chapterOf(stage);
    const int place = stageNumber(stage) - 1;
    if (battle.empty() || place < 0 || place > 99) return;
    Value own = record(p);
    if (!own["combat_score"].isObject()) {
        const Value startScore = startGrant()["combat_score"];
        own.set("combat_score", startScore.isObject() ? clone(startScore) : Value::newObject());
    }
    Value kind = objectAt(own["combat_score"], hard ? "hard" : "normal");
    Value entry = kind[battle];
    if (!entry.isArray()) {
        entry = Value::newArray({0, Value::newArray()});
        kind.set(battle, entry);
    }
    if (!entry[std::size_t{1}].isArray()) entry.setAt(1, Value::newArray());
    Value list = entry[std::size_t{1}];
    while (list.length() <= std::size_t(place)) list.push(0);
    if (number(list[std::size_t(place)]) < stars) list.setAt(std::size_t(place), stars);
}

// The chest of a battle whose every star is won: taken once.
int PlayerStates::battleGift(Player& p, const Value& params, Value data) {
    const std::string battle = text(params["bid"]);
    Value score = record(p)["combat_score"];
    if (!data.isObject() || !score.isObject()) return 0;   // no stars kept: the scenario's reply
    Value entry = score[number(params["diff"]) == 1 ? "hard" : "normal"][battle];
    if (!entry.isArray()) return refusal::kNotReached;
    if (number(entry[std::size_t{0}]) == 1) return refusal::kAwardClaimedText;
    entry.setAt(0, 1);
    keepTotals(p, data);
    data.set("combat_score", clone(score));
    return 0;
}

bool PlayerStates::stageFight(Player& p, const Value& params, Value data, double nowMs) {
    if (!data.isObject()) return true;
    const bool hard = number(params["diff"]) == 1;
    const char* key = hard ? "hid" : "cid";
    const std::string stage = text(params["cid"]);
    const std::string current = text(loginRecord(p)[key]);
    const bool won = number(data["sign"]) == 1;
    // A stage the scenario has no fight for is not cleared by the scenario's other fight.
    const bool itsFight = !data["cid"].isString() || data["cid"].asString() == stage;
    const Value config = scenario_("sys.get_config")["data"]["cfg"];
    const char* table = hard && config["combat_main_hard"].isObject() ? "combat_main_hard" : "combat_main";
    const Value combats = config[table];
    // The fight takes the stage's energy (scaled by the difficulty's row), won or lost; a player
    // with less is refused.
    if (itsFight && combats[stage].isObject()) {
        const Value row = config["system_simple"]["combat_diff"][std::size_t(hard ? 1 : 0)];
        const double cost =
            std::trunc(number(combats[stage]["energy"]) * (row.isArray() ? number(row[std::size_t{4}], 1) : 1));
        const Energy e = energy(p, nowMs);
        if (cost > 0 && std::isfinite(nowMs)) {
            if (e.amount < cost) return false;
            setEnergy(p, e.amount - cost, nowMs);
        }
    }
    keepTotals(p, data);
    std::string next = current;
    if (won && itsFight && !stage.empty() && stage == current) {
        const Value battles = config["battle_main"];
        const std::string chapter = chapterOf(stage);
        const std::string inChapter = chapter + "_" + std::to_string(stageNumber(stage) + 1);
        if (combats.has(inChapter)) {
            next = inChapter;
        } else if (battles.isObject()) {
            // The first stage of the chapter after this one; after the last stage it stays current.
            const double index = number(battles[chapter]["indexID_s"], -1);
            std::string best;
            double bestIndex = 0;
            for (const auto& [id, row] : battles.object()->members()) {
                const double i = number(row["indexID_s"], -1);
                if (i > index && (best.empty() || i < bestIndex) && combats.has(id.str() + "_1")) {
                    best = id.str();
                    bestIndex = i;
                }
            }
            if (!best.empty()) next = best + "_1";
        }
    }
    // A won fight earns the stage's gold and experience, as the client shows them: doubled when the
    // fight opened the next stage (a first clear) and scaled by the difficulty's row, unless the
    // reply gives them; no experience from the highest level ("exp_config"[3]) on. The reply
    // carries the player's level (which stays the record's).
    if (won && itsFight && !stage.empty()) {
        const bool firstClear = !current.empty() && next != current;
        const Value row = config["system_simple"]["combat_diff"][std::size_t(hard ? 1 : 0)];
        const Value mine = loginRecord(p);
        const Value levels = config["system_simple"]["exp_config"];
        const bool atTop = !(levels.isArray() && number(mine["lv"]) < number(levels[std::size_t{3}]));
        auto earned = [&](const char* what, std::size_t element) {
            if (atTop && std::strcmp(what, "exp") == 0) return 0.0;
            const double f = row.isArray() ? number(row[element], 1) : 1;
            return std::trunc(number(combats[stage][what]) * (firstClear ? 2 : 1) * f);
        };
        for (const auto& [what, element] : {std::pair{"gold", std::size_t{3}}, std::pair{"exp", std::size_t{2}}}) {
            if (data[what].isNumber()) continue;
            const double amount = earned(what, element);
            if (amount <= 0) continue;
            const double total = number(mine[what]) + amount;
            record(p).set(what, total);
            data.set(what, total);
        }
        if (!data["lv"].isNumber() && mine["lv"].isNumber()) data.set("lv", mine["lv"]);
        // One more of the day's fights of the stage, as the client counts it.
        const char* counts = hard ? "combat_main_hard" : "combat_main";
        Value records = objectAt(record(p), "records");
        if (!records[counts].isObject()) {
            const Value scenarioCounts = mine["records"][counts];
            records.set(counts, scenarioCounts.isObject() ? clone(scenarioCounts) : Value::newObject());
        }
        Value(records[counts]).set(stage, number(records[counts][stage]) + 1);
    }
    if (won && !current.empty()) data.set("next_cid", next);
    else data.remove("next_cid");
    if (!current.empty()) record(p).set(key, next);
    if (won && itsFight) keepStars(p, stage, hard, data);
    if (record(p)["combat_score"].isObject()) data.set("combat_score", clone(record(p)["combat_score"]));
    data.set("energy", Value::date(0));   // laid with the kept stamp and extra, as every answer's
    data.set("attr_energy_extra", 0);
    layCollections(p, data);
    return true;
}

int PlayerStates::arenaFight(Player& p, const Value& params, Value data, double nowMs) {
    if (!data.isObject()) return 0;
    // A fight takes the fragment hunt's bar's points, as the arena's rows ask of it.
    const Value config = scenario_("sys.get_config");
    const double cost = arenaFightEnergy(config);
    if (cost > 0 && std::isfinite(nowMs)) {
        const Energy e = energy(p, nowMs, Bar::Fragment);
        if (e.amount < cost) return refusal::kEnergyShort;
        setEnergy(p, e.amount - cost, nowMs, Bar::Fragment);
    }
    Value gift, card;
    drawCard(p.state, data, card);   // the card flip's prize, drawn by his own random source
    keepArenaFight(params, config, scenario_("user.get_rank_list")["data"], loginRecord(p), record(p),
                   objectAt(p.state, "arena"), data, gift);
    give(p, gift, nowMs);
    data.set("attrs", clone(loginRecord(p)["attrs"]));   // the fights counted, the bar: the hub reads them
    layCollections(p, data);
    return 0;
}

// The gift mails of a player whose mailbox is his own (a player the gateway made): the welcome
// gift (the scenario's gift of that message, 98101), addressed to him and dated his account's
// start; the other players' prizes and arena reports are not his.
constexpr double kWelcomeMessage = 98101;

void PlayerStates::mailbox(Player& p, Value data) {
    if (!data.isObject()) return;
    const Value mail = p.state["mail"];
    if (!mail.isObject()) return;
    if (mail["own"].toBoolean()) {
        Value gifts = Value::newObject();
        if (data["gift_msg"].isObject())
            for (const auto& [id, gift] : data["gift_msg"].object()->members()) {
                if (!gift.isObject() || number(gift["info_type"]) != kWelcomeMessage) continue;
                Value own = clone(gift);
                own.set("status", 0);
                own.set("info_data", text(loginRecord(p)["name"]));
                if (p.state["created"].isDate()) own.set("time", clone(p.state["created"]));
                gifts.set(id.view(), own);
            }
        data.set("gift_msg", gifts);
        if (data.has("pvp_msg")) data.set("pvp_msg", Value::newArray());
    }
    if (data["data"].isArray()) {
        Value kept = Value::newArray();
        for (const Value& m : data["data"].array()->items)
            if (!listHas(mail["deleted"], mailKey(m))) kept.push(m);
        data.set("data", kept);
    }
    if (data["gift_msg"].isObject()) {
        for (const auto& [id, gift] : data["gift_msg"].object()->members())
            if (listHas(mail["claimed"], id.str()) && gift.isObject()) Value(gift).set("status", 1);
    }
    // The mails he reported read are read no more.
    if (data.has("new_num")) data.set("new_num", std::max(number(data["new_num"]) - number(mail["read"]), 0.0));
}

bool PlayerStates::deleteMail(Player& p, const Value& params) {
    Value list = clone(scenario_("user.get_msg")["data"]);
    mailbox(p, list);
    const Value mails = list["data"];
    const double index = number(params["mnum"], -1);
    if (!mails.isArray() || index < 0 || index >= double(mails.length())) return false;
    const Value m = mails[std::size_t(index)];
    // The mail must be the one the client showed.
    if (!params["uid"].isNullish() && text(params["uid"]) != text(m["uid"])) return false;
    if (!params["content"].isNullish() && text(params["content"]) != text(m["content"])) return false;
    Value mail = objectAt(p.state, "mail");
    if (!mail["deleted"].isArray()) mail.set("deleted", Value::newArray());
    Value(mail["deleted"]).push(mailKey(m));
    return true;
}

int PlayerStates::claimGift(Player& p, const Value& params, Value data, double nowMs) {
    const std::string id = text(params["gk"]);
    Value list = clone(scenario_("user.get_msg")["data"]);
    mailbox(p, list);
    const Value gift = list["gift_msg"][id];
    if (id.empty() || !gift.isObject()) return refusal::kNotHeld;
    if (number(gift["status"]) != 0) return refusal::kAwardClaimedText;   // claimed (on another device too)
    // The mail's own gift is the player's, whatever the scenario's claim answered: its heroes and
    // items too, where his bags have room.
    if (const int full = roomFor(gift["gift_dict"], loginRecord(p), scenario_("sys.get_config")["data"]["cfg"])) return full;
    Value mail = objectAt(p.state, "mail");
    if (!mail["claimed"].isArray()) mail.set("claimed", Value::newArray());
    Value(mail["claimed"]).push(id);
    give(p, gift["gift_dict"], nowMs);
    giveItems(gift["gift_dict"], loginRecord(p), record(p));
    layCollections(p, data);
    return 0;
}

// The tournament's gifts the player won ("user.extreme_gifts": {type: {key: 0 to claim, 1
// claimed}}, KeptTournament.h: his bets' decided outcomes) with his claims marked.
Value PlayerStates::tournamentGifts(Player& p, double nowMs) {
    Value gifts = tournamentGiftsWon(scenario_("sys.get_config"), scenario_("user.my_extreme")["data"],
                                     p.state["extreme"], nowMs);
    const Value claimed = p.state["extreme"]["claimed"];
    if (!claimed.isObject()) return gifts;
    for (const auto& [type, keys] : claimed.object()->members()) {
        Value list = gifts[type.view()];
        if (!list.isObject() || !keys.isObject()) continue;
        for (const auto& [key, mark] : keys.object()->members())
            if (list.has(key.view())) list.set(key.view(), 1);
    }
    return gifts;
}

// A tournament gift the player won (his "user.extreme_gifts" offers it, 0), claimed once: its prize
// as the gifts screen lists it is his (the table's round, fans, audition or bet prize). Refused
// for a gift not offered, one claimed, a prize the table does not price or no room for its heroes
// or items.
int PlayerStates::claimTournamentGift(Player& p, const Value& params, Value& data, double nowMs) {
    const std::string type = text(params["type"]);
    const std::string key = text(params["key"]);
    const Value gift = tournamentGifts(p, nowMs)[type][key];
    if (type.empty() || key.empty() || gift.isNullish()) return refusal::kNotHeld;
    if (number(gift, 1) != 0) return refusal::kAwardClaimedText;
    const Value cfg = scenario_("sys.get_config")["data"]["cfg"];
    const Value award = tournamentAward(scenario_("sys.get_config"), type, params["key"]);
    if (!award.isObject()) return refusal::kNotPossible;
    if (const int full = roomFor(award, loginRecord(p), cfg)) return full;
    objectAt(objectAt(objectAt(p.state, "extreme"), "claimed"), type).set(key, 1);
    give(p, award, nowMs);
    giveItems(award, loginRecord(p), record(p));
    // The answer is the record after it: his gold and coins, the other totals the prize gives and
    // his heroes and items where it gives some (laid from the record by the command's fields).
    data = Value::newObject({{"gold", 0}, {"coin", 0}});
    for (const Total& t : kTotals)
        if (award.has(t.key) && !t.inAttrs) data.set(t.key, 0);
    if (award.has("avatar")) data.set("avatars", Value::newObject());
    if (award.has("equip")) data.set("my_equips", Value::newObject());
    return 0;
}

// The tournament's gift list and record as the player left them: the gifts he won, his claims
// marked (the record's "gifts_count" those left to claim), his bet placed.
void PlayerStates::layTournament(Player& p, Value data, bool record, double nowMs) {
    if (!data.isObject()) return;
    // The tournament's phase and match are those of the gateway's clock, as the client reads the
    // timetable: the tab shows a phase whatever the day.
    std::string phase;
    int match = 0;
    if (record && tournamentPhase(scenario_("sys.get_config")["data"]["cfg"]["system_simple"]["extreme"]["time"], nowMs,
                                  phase, match)) {
        const bool moved = text(data["phase"]) != phase ||
                           (phase == "battle" && number(data["phase_data"][std::size_t{0}], -1) != match);
        data.set("phase", phase);
        if (phase == "battle") data.set("phase_data", Value::newArray({match}));
        else if (moved) data.set("phase_data", Value::newArray());
    }
    const Value gifts = tournamentGifts(p, nowMs);
    if (!record) {
        // His gifts, whatever the world's reply lists.
        for (const auto& [type, list] : gifts.object()->members()) data.set(type.view(), clone(list));
        return;
    }
    if (data.has("gifts_count")) {
        // The gifts he has to claim.
        double open = 0;
        for (const auto& [type, list] : gifts.object()->members())
            for (const auto& [key, mark] : list.object()->members()) open += number(mark, 1) == 0;
        data.set("gifts_count", open);
    }
    if (p.state["extreme"]["gamble"].isArray()) data.set("gamble", clone(p.state["extreme"]["gamble"]));
    else if (data.has("gamble")) data.set("gamble", Value::null());   // no bet of his
    laySignUp(p.state["extreme"], data);   // his own sign-up, none until he signs up
}

Value PlayerStates::answered(Player& p, const std::string& actionId) {
    const Value list = p.state["answered"];
    if (actionId.empty() || !list.isArray()) return Value();
    for (const Value& entry : list.array()->items)
        if (entry.isObject() && text(entry["id"]) == actionId) return entry;
    return Value();
}

void PlayerStates::keepAnswer(Player& p, const std::string& method, const Value& params, const Value& reply) {
    Value list = p.state["answered"];
    if (!list.isArray()) {
        list = Value::newArray();
        p.state.set("answered", list);
    }
    list.push(Value::newObject({{"id", text(params["actionID"])},
                                {"method", method},
                                {"order", orderOf(params)},
                                {"return_code", reply.has("return_code") ? clone(reply["return_code"]) : Value(0)},
                                {"data", reply["data"].isUndefined() ? Value::null() : clone(reply["data"])}}));
    // The oldest go first: a client sends again only what is still waiting for its answer.
    if (list.length() > kAnsweredWindow) {
        Value kept = Value::newArray();
        for (std::size_t i = list.length() - kAnsweredWindow; i < list.length(); ++i) kept.push(list[i]);
        p.state.set("answered", kept);
    }
}

Value PlayerStates::heroes(Player& p) {
    Value own = record(p);
    if (!own["avatars"].isObject()) {
        const Value startHeroes = startGrant()["avatars"];
        own.set("avatars", startHeroes.isObject() ? clone(startHeroes) : Value::newObject());
    }
    return own["avatars"];
}

bool PlayerStates::noteHandbook(Player& p) {
    const Value mine = loginRecord(p)["avatars"];
    if (!mine.isObject()) return false;
    Value seen = objectAt(p.state, "handbook");
    bool added = false;
    for (const auto& [id, hero] : mine.object()->members()) {
        const std::string kind = id.str().substr(0, id.str().find('|'));
        if (kind.empty() || seen.has(kind)) continue;
        seen.set(kind, 1);
        added = true;
    }
    return added;
}

Value PlayerStates::handbook(Player& p) {
    Value store = Value::newObject();
    const Value seen = p.state["handbook"];
    if (seen.isObject())
        for (const auto& [kind, mark] : seen.object()->members()) store.set(kind.view(), 0);
    const Value mine = loginRecord(p)["avatars"];
    if (mine.isObject())
        for (const auto& [id, hero] : mine.object()->members()) {
            const std::string kind = id.str().substr(0, id.str().find('|'));
            store.set(kind, number(store[kind]) + 1);
        }
    return store;
}

void PlayerStates::loseHeroes(Player& p, const Value& ids) {
    if (!ids.isArray()) return;
    Value mine = heroes(p);
    for (const Value& id : ids.array()->items) mine.remove(text(id));
}

// New heroes of a reply join the player's heroes under instance numbers none of them has; the
// reply says the numbers they got.
Value PlayerStates::gainHeroes(Player& p, const Value& gained) {
    Value mine = heroes(p);
    if (!gained.isObject()) return gained;
    long next = 0;
    for (const auto& [id, hero] : mine.object()->members()) next = std::max(next, instanceOf(id.str()));
    Value renamed = Value::newObject();
    for (const auto& [id, hero] : gained.object()->members()) {
        std::string key = id.str();
        if (mine.has(key)) {
            const auto bar = key.find('|');
            key = (bar == std::string::npos ? key : key.substr(0, bar)) + "|" + std::to_string(++next);
        }
        next = std::max(next, instanceOf(key));
        Value h = clone(hero);
        if (h.isObject() && h.has("id")) h.set("id", key);
        mine.set(key, clone(h));
        renamed.set(key, h);
    }
    return renamed;
}

void PlayerStates::apply(const std::string& method, const Value& envelope, Value& reply, double nowMs) {
    if (!enabled() || !reply.isObject()) return;
    std::lock_guard lock(mutex_);
    if (std::isfinite(nowMs)) lastNowMs_ = nowMs;
    if (answerAgain(method, envelope, reply)) return;
    if (number(reply["return_code"]) != 0) return;   // the scenario's refusals stand as they are
    applyOnce(method, envelope, reply, nowMs);
}

// Called with the mutex held.
bool PlayerStates::answerAgain(const std::string& method, const Value& envelope, Value& reply) {
    const Value params = envelope["params"];
    // An action the player's request names by an id already answered is not done again. The
    // sign-in keeps nothing of its own to do twice (an account is found by its name), and before
    // it the request has no player: it is answered anew.
    if (method == "user.login" || params["actionID"].isNullish()) return false;
    Player* p = player(text(envelope["uid"]));
    if (!p) return false;
    const Value kept = answered(*p, text(params["actionID"]));
    if (kept.isUndefined()) return false;
    if (text(kept["method"]) == method && text(kept["order"]) == orderOf(params)) {
        reply.set("return_code", clone(kept["return_code"]));
        reply.set("data", clone(kept["data"]));
    } else {
        // One id for two actions: neither is guessed at, the later is refused.
        reply.set("return_code", ACTION_ID_REUSED);
        reply.set("data", Value::null());
    }
    return true;
}

bool PlayerStates::answeredBefore(const std::string& method, const Value& envelope, Value& reply) {
    if (!enabled()) return false;
    std::lock_guard lock(mutex_);
    return answerAgain(method, envelope, reply);
}

void PlayerStates::keepAnswered(const std::string& method, const Value& envelope, const Value& reply) {
    if (!enabled() || envelope["params"]["actionID"].isNullish()) return;
    std::lock_guard lock(mutex_);
    Player* p = player(text(envelope["uid"]));
    if (!p) return;
    keepAnswer(*p, method, envelope["params"], reply);
    save(text(envelope["uid"]));
}

// Called with the mutex held.
void PlayerStates::applyOnce(const std::string& method, const Value& envelope, Value& reply, double nowMs) {
    const Value params = envelope["params"];
    if (method == "user.login") {
        // The scripted sign-in's record is another player's: of it the answer takes only the
        // server's numbering of accounts (the first account's uid) and the session it gives.
        const Value scripted = reply["data"].isObject() ? reply["data"] : Value::newObject();
        Player& p = playerForLogin(params, text(scripted["uid"]), nowMs);
        if (startDay(p, nowMs)) save(text(p.state["uid"]));
        if (countSignInDay(p.state, loginRecord(p), nowMs)) save(text(p.state["uid"]));
        Value data = loginRecord(p);
        reply.set("data", data);
        data.remove("friends");   // his friend list is answered by "user.get_friends"
        data.set("uid", text(p.state["uid"]));
        if (scripted.has("sessionid")) data.set("sessionid", clone(scripted["sessionid"]));
        // This sign-in's time: the day the client's daily rules (the sign-in garden) count from. A
        // clock moved back does not take it back: it stays the latest sign-in's ("login_seen"), so
        // the client counts from the day the record has seen, as the gateway does.
        if (std::isfinite(nowMs)) {
            const Value seen = p.state["login_seen"];
            if (!seen.isDate() || seen.dateMs() < nowMs) {
                p.state.set("login_seen", Value::date(nowMs));
                save(text(p.state["uid"]));
            }
            data.set("login_time", clone(p.state["login_seen"]));
        }
        return;
    }
    if (method == "sys.get_user_zone") {
        // The servers this account has played are its own, whoever else the scenario knows.
        reply.set("data", zonesOf(params));
        return;
    }
    Player* p = player(text(envelope["uid"]));
    if (!p) return;   // no login of this player yet: the scenario answers alone
    const std::string uid = text(envelope["uid"]);
    const double coinsBefore = number(loginRecord(*p)["coin"]);
    const bool newKinds = noteHandbook(*p);   // the heroes he holds before the command
    Value data = clone(reply["data"]);
    // A fight is fought by the player's own team: its reply is made from his record.
    if (fightMaker_ && isFight(method)) {
        const Value made = fightMaker_(method, params, data, loginRecord(*p));
        if (made.isObject()) data = clone(made);
    }
    reply.set("data", data);
    bool changed = true;
    bool keeps = true;   // a command that keeps state: its answer is kept for its action id
    // A command judged on his record: refused, it answers none and changes nothing; else the award
    // set it gives is his (its heroes and items too), and `data` is its answer.
    const auto settle = [&](int refused, const Value& gift) {
        if (refused) {
            reply.set("return_code", refused);
            data = Value::null();
            changed = false;
        } else {
            give(*p, gift, nowMs);
            giveItems(gift, loginRecord(*p), record(*p));
        }
        reply.set("data", data);
    };
    if (method == "user.init_user") {
        initUser(*p, params, data);
    } else if (method == "user.do_guide") {
        doGuide(*p, params);
    } else if (method == "user.send_bugle_radio") {
        // A broadcast at the mail panel's price (PurchaseRules::broadcastPrice, which the client books).
        const double price = com::pelvan::game::global::PurchaseRules::broadcastPrice(
            scenario_("sys.get_config")["data"]["cfg"]["system_simple"]["radio"]);
        const double coins = number(loginRecord(*p)["coin"]);
        if (const int refused = text(params["msg"]).empty() ? refusal::kNotPossible
                                : coins < price                ? refusal::kCoinsShort
                                                               : 0) {
            reply.set("return_code", refused);
            reply.set("data", Value::null());
            changed = false;
        } else {
            record(*p).set("coin", coins - price);
        }
    } else if (method == "user.change_name") {
        // A rename at the name panel's price ("rename" coins, which the client books itself).
        const std::string name = text(params["name"]);
        const double price =
            std::max(std::trunc(number(scenario_("sys.get_config")["data"]["cfg"]["system_simple"]["rename"])), 0.0);
        const double coins = number(loginRecord(*p)["coin"]);
        if (const int refused = name.empty() ? refusal::kNotPossible : coins < price ? refusal::kCoinsShort : 0) {
            reply.set("return_code", refused);
            reply.set("data", Value::null());
            changed = false;
        } else {
            record(*p).set("name", name);
            record(*p).set("coin", coins - price);
        }
    } else if (method == "user.fix_team") {
        if (params["team"].isArray()) record(*p).set("team", clone(params["team"]));
        if (params["dn"].isObject()) objectAt(record(*p), "attrs").set("dn", clone(params["dn"]));
    } else if (method == "user.equip_dress") {
        // The equipment worn, per place of the main team (the client's "as_equips").
        if (params["data"].isArray()) record(*p).set("as_equips", clone(params["data"]));
    } else if (method == "user.pk_combat") {
        startDay(*p, nowMs);
        const double scoreBefore = number(loginRecord(*p)["score"]);
        if (!stageFight(*p, params, data, nowMs)) {
            reply.set("return_code", refusal::kEnergyShort);
            reply.set("data", Value::null());
        } else {
            creditAssist(params, scenario_("sys.get_config"), loginRecord(*p), scoreBefore, record(*p), data);   // a lent hero's score
        }
    } else if (method == "user.full_energy") {
        startDay(*p, nowMs);
        if (const int refused = buyEnergy(*p, data, nowMs)) {
            reply.set("return_code", refused);   // the day's purchases are used up, or the coins are short
            reply.set("data", Value::null());
        }
    } else if (method == "user.pk_combat_fragment" || method == "user.full_fragment_energy") {
        startDay(*p, nowMs);
        if (const int refused = method == "user.pk_combat_fragment"
                                    ? (huntFragment(*p, data, nowMs) ? 0 : refusal::kEnergyShort)
                                    : buyFragmentEnergy(*p, data, nowMs)) {
            reply.set("return_code", refused);   // the bar is short; the day's purchases used up, or the coins short
            reply.set("data", Value::null());
            changed = false;
        }
    } else if (method == "user.get_pass_battle_gift") {
        if (const int refused = battleGift(*p, params, data)) {
            reply.set("return_code", refused);   // the chest is taken, or not won
            reply.set("data", Value::null());
            changed = false;
        }
    } else if (method == "user.pk_combat_pvp") {
        if (const int refused = arenaFight(*p, params, data, nowMs)) {
            reply.set("return_code", refused);
            reply.set("data", Value::null());
            changed = false;
        }
    } else if (method == "user.apply_friend") {
        // A friend request (the helper page's OK): kept, within the friend list's size.
        const double count = double(friendsOf(loginRecord(*p)).length());
        if (const int refused = keepFriendRequest(params, p->state, count, number(loginRecord(*p)["attrs"]["friend_len"], INFINITY))) {
            reply.set("return_code", refused);
            reply.set("data", Value::null());
            changed = false;
        }
    } else if (method == "user.expedition") {
        // The heroes sent are gone; the DN stones and the hero brought back are the rules' and his draw's.
        Value gained;
        heroes(*p);
        if (const int refused = keepExpedition(params, scenario_("sys.get_config"), scenario_("user.expedition"),
                                               loginRecord(*p), record(*p), objectAt(p->state, "luck"), nowMs, data, gained)) {
            reply.set("return_code", refused);
            data = Value::null();
            changed = false;
        } else {
            loseHeroes(*p, params["aids"]);
            data.set("get_avatars", gainHeroes(*p, gained));
        }
        reply.set("data", data);
    } else if (method == "user.exploration_relive") {
        // A fallen hero of his exploration army revived at the rules' price.
        if (const int refused = keepRevive(params, scenario_("sys.get_config"), loginRecord(*p), record(*p), data)) {
            reply.set("return_code", refused);
            data = Value::null();
            changed = false;
        }
        reply.set("data", data);
    } else if (method == "user.compose_fragment" || method == "user.get_my_fragments") {
        // His own fragment sets; a complete one composes into its item.
        const int refused = method == "user.compose_fragment"
                                ? keepCompose(params, scenario_("sys.get_config"), loginRecord(*p), record(*p), data)
                                : (data = myFragments(loginRecord(*p)), 0);
        if (refused) {
            reply.set("return_code", refused);
            data = Value::null();
        }
        reply.set("data", data);
        keeps = method == "user.compose_fragment";
        changed = keeps && refused == 0;
    } else if (method == "user.exploration_opponent") {
        // The world's opponent, of the stage he stands at.
        if (const int refused = checkOpponent(params, loginRecord(*p))) {
            reply.set("return_code", refused);
            reply.set("data", Value::null());
        }
        changed = false;
        keeps = false;
    } else if (method == "user.everyday_gift") {
        startDay(*p, nowMs);
        if (const int refused = dailyGift(*p, params, data, nowMs)) {
            reply.set("return_code", refused);   // claimed today already, or no such gift
            reply.set("data", Value::null());
            changed = false;
        }
    } else if (method == "user.sign_in" || method == "user.sign_reward") {
        if (const int refused = signIn(*p, method == "user.sign_reward", data, nowMs)) {
            reply.set("return_code", refused);   // signed today already, or the cycle is not full
            reply.set("data", Value::null());
            changed = false;
        }
    } else if (method == "user.dn_unlock" || method == "user.dn_lvup") {
        if (const int refused = method == "user.dn_unlock" ? unlockDN(*p, params, data) : levelUpDN(*p, params, data)) {
            reply.set("return_code", refused);   // open already (not open), at the top, or short of level or stones
            reply.set("data", Value::null());
            changed = false;
        }
    } else if (method == "user.expand_friend_len" || method == "user.expand_avatar_len") {
        if (const int refused = expandPlaces(*p, method == "user.expand_friend_len" ? "friend_len" : "avatar_len", data)) {
            reply.set("return_code", refused);   // at the largest size, or the coins are short
            reply.set("data", Value::null());
            changed = false;
        }
    } else if (method == "user.add_friend" || method == "user.del_friend" || method == "user.unapply_friend") {
        // His friend list: an applicant accepted within its size, a friend removed, a request turned down.
        const int refused = method == "user.add_friend"   ? acceptFriend(params, loginRecord(*p), record(*p))
                            : method == "user.del_friend" ? removeFriend(params, loginRecord(*p), record(*p))
                                                          : turnDownRequest(params, p->state);
        if (refused) {
            reply.set("return_code", refused);
            reply.set("data", Value::null());
            changed = false;
        }
    } else if (method == "user.get_friends") {
        layFriends(scenario_, loginRecord(*p), p->state["requests_refused"], data);
        changed = false;
        keeps = false;
    } else if (method == "user.exploration_make_army") {
        if (!makeArmy(*p, params, data)) {
            reply.set("return_code", refusal::kNotHeld);   // no hero named, or one he does not hold
            reply.set("data", Value::null());
            changed = false;
        }
    } else if (method == "user.exploration_refresh" || method == "user.exploration_buy_mode" ||
               method == "user.exploration_get_reward") {
        // The map's refresh, the modifier's re-roll and the stage's gift, by the map's rules.
        startDay(*p, nowMs);
        const Value modes = scenario_("user.exploration_buy_mode")["$modes"];
        const Value luck = objectAt(p->state, "luck");
        Value gift = Value::newObject();
        const int refused =
            method == "user.exploration_refresh"
                ? keepRefresh(scenario_("sys.get_config"), modes, loginRecord(*p), record(*p), luck, data)
            : method == "user.exploration_buy_mode"
                ? keepReroll(scenario_("sys.get_config"), modes, loginRecord(*p), record(*p), luck, data)
                : keepStageGift(scenario_("sys.get_config"), scenario_(method), modes, loginRecord(*p), record(*p), luck,
                                data, gift);
        settle(refused, gift);
    } else if (method == "user.exploration_start" || method == "user.exploration_combat") {
        const bool newDay = method == "user.exploration_start" && startDay(*p, nowMs);   // the day's refreshes
        layArmy(*p, method, params, data);
        if (method == "user.exploration_start") layExplorationStart(loginRecord(*p), data);
        keeps = method == "user.exploration_combat";
        changed = keeps || newDay;
    } else if (method == "user.get_avatar_store") {
        // The hero handbook: the kinds he has held, by the heroes of each he holds now.
        if (data.isObject()) data.set("avatars", handbook(*p));
        changed = false;
        keeps = false;
    } else if (method == "user.get_rank_list") {
        // The ranking's first figure is the player's own place.
        const Value rank = record(*p)["records"]["current_rank"];
        if (data.isArray() && data.length() > 0 && rank.isNumber()) data.setAt(0, rank);
        // The rivals the player beat stand where he stood: their rows in the lists say so.
        const Value moved = p->state["arena"]["moved"];
        if (data.isArray() && moved.isObject())
            for (std::size_t i = 1; i < data.length(); ++i) {
                const Value list = data[i];
                if (!list.isArray()) continue;
                for (const Value& row : list.array()->items)
                    if (row.isArray() && row.length() > 1 && moved.has(text(row[std::size_t{1}])))
                        Value(row).setAt(0, moved[text(row[std::size_t{1}])]);
            }
        changed = false;
        keeps = false;
    } else if (method == "user.extreme_grant") {
        // A tournament blessing claimed: its window stays claimed for the day, its energy his.
        startDay(*p, nowMs);
        double points = 0;
        if (const int refused = keepBlessing(scenario_("sys.get_config"), scenario_("user.my_extreme")["data"],
                                             loginRecord(*p), record(*p), nowMs, data, points)) {
            reply.set("return_code", refused);
            reply.set("data", Value::null());
            changed = false;
        } else {
            addEnergy(*p, points, nowMs);
        }
    } else if (method == "user.extreme_get_gift") {
        // A tournament gift: claimed once, its prize the player's.
        if (const int refused = claimTournamentGift(*p, params, data, nowMs)) {
            reply.set("return_code", refused);   // not won, taken already, or no room
            data = Value::null();
            changed = false;
        }
        reply.set("data", data);
    } else if (method == "user.extreme_gamble" || method == "user.extreme_signup") {
        // A bet on the match now, priced by the stake picked; a sign-up with its team.
        const Value extreme = objectAt(p->state, "extreme");
        const int refused = method == "user.extreme_gamble"
                                ? keepBet(params, scenario_("sys.get_config"), nowMs, loginRecord(*p), record(*p), extreme, data)
                                : keepSignUp(params, scenario_("sys.get_config"), scenario_("user.my_extreme")["data"], nowMs,
                                             loginRecord(*p), extreme, data);
        if (refused) {
            reply.set("return_code", refused);
            data = Value::null();
            changed = false;
        }
        reply.set("data", data);
    } else if (method == "user.extreme_flower") {
        // A flower bought for the match's player: its price his, its rewards the world's.
        Value gift;
        const int refused = keepFlower(params, scenario_("sys.get_config"), reply["data"], nowMs, loginRecord(*p), record(*p),
                                       objectAt(p->state, "extreme"), data, gift);
        settle(refused, gift);
    } else if (method == "user.extreme_get_fans" || method == "user.extreme_reports") {
        // The fans with him among them where he sent flowers; his own audition fights: none fought.
        if (method == "user.extreme_get_fans")
            layFans(params, loginRecord(*p), record::zoneOf(p->state), p->state["extreme"], data);
        else
            data = Value::newArray();
        reply.set("data", data);
        changed = false;
        keeps = false;
    } else if (method == "user.extreme_change_team") {
        // A team change at the match page's price: the team sent is his.
        if (const int refused = keepTeamChange(params, scenario_("sys.get_config"), loginRecord(*p), record(*p),
                                               objectAt(p->state, "extreme"), data)) {
            reply.set("return_code", refused);
            data = Value::null();
            changed = false;
        }
        reply.set("data", data);
    } else if (method == "user.gamble") {
        // The coin gamble: the next rung's stake for the coins the player's own draw brings back.
        if (const int refused = keepGamble(scenario_("sys.get_config"), loginRecord(*p), record(*p), nowMs, p->state, data)) {
            reply.set("return_code", refused);
            data = Value::null();
            changed = false;
        }
        reply.set("data", data);
    } else if (method == "user.get_newzone_ranks") {
        layNewZoneRanks(uid, loginRecord(*p), data);
        reply.set("data", data);
        changed = false;
        keeps = false;
    } else if (method == "user.extreme_gifts" || method == "user.my_extreme") {
        layTournament(*p, data, method == "user.my_extreme", nowMs);
        changed = false;
        keeps = false;
    } else if (isEquipmentCommand(method)) {
        // The equipment's own changes: the item the request names, charged by the game's rules.
        if (const int refused = keepEquipment(method, params, scenario_("sys.get_config"), loginRecord(*p), record(*p), data)) {
            reply.set("return_code", refused);
            data = Value::null();
            changed = false;
        }
        reply.set("data", data);
    } else if (method == "user.task_done") {
        // A task's step claimed: judged on his record, its gift his.
        Value gift;
        if (const int refused = claimTask(params, scenario_("sys.get_config"), loginRecord(*p), record(*p), nowMs, data, gift)) {
            reply.set("return_code", refused);
            data = Value::null();
            changed = false;
        } else {
            give(*p, gift, nowMs);
            heroes(*p);
            giveItems(gift, loginRecord(*p), record(*p));   // a reward's heroes join his
        }
        reply.set("data", data);
    } else if (method == "user.read_msg") {
        // A mail read: one unread fewer in his mailbox.
        Value mail = objectAt(p->state, "mail");
        mail.set("read", number(mail["read"]) + 1);
    } else if (method == "user.task_info") {
        // The hero score the record holds for the hero score task: none is kept, so none is shown
        // (the task's claim is refused as a count the record does not hold).
        if (data.isObject() && data.has("hero_score")) data.set("hero_score", 0);
        reply.set("data", data);
        changed = false;
        keeps = false;
    } else if (method == "user.get_msg") {
        mailbox(*p, data);
        changed = false;
        keeps = false;
    } else if (method == "user.del_msg") {
        changed = deleteMail(*p, params);
    } else if (method == "user.get_gift_msg") {
        if (const int refused = claimGift(*p, params, data, nowMs)) {
            reply.set("return_code", refused);   // claimed already, or not in his mailbox
            reply.set("data", Value::null());
            changed = false;
        }
    } else if (heroChange_ && KeptHeroes::handles(method)) {
        heroes(*p);
        if (method == "user.wager_avatar") startDay(*p, nowMs);   // the day's free point draws
        if (const int refused = heroChange_(method, params, loginRecord(*p), record(*p), data, objectAt(p->state, "luck"), nowMs);
            refused != 0) {
            reply.set("return_code", refused);   // a hero he lacks, at the top, materials or souls short
            reply.set("data", Value::null());
            changed = false;
        } else {
            reply.set("data", data);
        }
    } else if (isGiftCommand(method)) {
        // The gifts, rewards and shops the configuration prices and pays, judged on his record.
        GiftPlayer who{scenario_("sys.get_config"), record(*p), objectAt(p->state, "gifts"), uid, nowMs,
                       [this, p] { return loginRecord(*p); }, [this, p, nowMs](const Value& gift) { give(*p, gift, nowMs); },
                       scenario_};
        if (const int refused = keepGift(method, params, who, data)) {
            reply.set("return_code", refused);
            data = Value::null();
            changed = false;
        }
        reply.set("data", data);
        if (isGiftReading(method)) {
            changed = false;
            keeps = false;
        }
    } else if (isWelfareCommand(method)) {
        // The welfare draw: a buy of a row's dust and its tag, a row's reward, his state of it.
        Value gift;
        const int refused = keepWelfare(method, params, scenario_("sys.get_config"), scenario_("user.welfare_reward_info")["data"],
                                        loginRecord(*p), p->state, nowMs, data, gift);
        settle(refused, gift);
        if (method == "user.welfare_reward_info") keeps = false;   // read (it notes the draw told)
    } else if (isRewardCommand(method)) {
        // A gift or an exchange paid by the configuration's rules; the answer is the record after it.
        Value gift;
        if (const int refused = keepReward(method, params, scenario_("sys.get_config"), reply["data"], loginRecord(*p),
                                           p->state, nowMs, data, gift)) {
            reply.set("return_code", refused);
            data = Value::null();
            changed = false;
        } else {
            give(*p, gift, nowMs);
            const Value got = giveItems(gift, loginRecord(*p), record(*p));
            answerReward(method, loginRecord(*p), got, data);
        }
        reply.set("data", data);
        if (method == "user.get_consume_ranks") changed = keeps = false;
    } else {
        changed = false;
        keeps = false;
    }
    // A won hunt's card draw is drawn by the player's own random source, and its prize is his.
    if (method == "user.pk_combat_fragment" && number(reply["return_code"]) == 0) {
        Value prize;
        if (drawPrize(p->state, reply["data"], prize)) give(*p, prize, nowMs);
        keepHuntPiece(params, scenario_("sys.get_config"), loginRecord(*p), record(*p), reply["data"]);   // the piece hunted
    }
    // A new character's handbook starts from the heroes he is made with: those of the record before
    // (the world's sample player) were never his.
    if (method == "user.init_user" && number(reply["return_code"]) == 0) p->state.set("handbook", Value::newObject());
    // The kinds of the heroes the command brought are his handbook's too.
    if (noteHandbook(*p) || newKinds) changed = true;
    // The coins a command took count towards the spending event that runs, before the answer is
    // laid and kept (an answer of his whole attributes carries the count).
    if (countSpending(scenario_("sys.get_config"), p->state, coinsBefore, number(loginRecord(*p)["coin"]), nowMs)) {
        changed = true;
        const Value answered = reply["data"];
        if (answered.isObject() && answered["attrs"].isObject())
            Value(answered["attrs"]).set("spend_rank", clone(record(*p)["attrs"]["spend_rank"]));
    }
    // So do his VIP points, as the coin screens book them.
    if (bookVipPoints(scenario_("sys.get_config"), record::zoneOf(p->state), loginRecord(*p), record(*p),
                      coinsBefore - number(loginRecord(*p)["coin"]), nowMs))
        changed = true;
    // Whatever the command, the player's own fields of its answer are the kept ones.
    if (number(reply["return_code"]) == 0) layKept(*p, method, reply["data"], nowMs);
    if (keeps && !params["actionID"].isNullish()) keepAnswer(*p, method, params, reply);
    if (changed || keeps) save(uid);
}

// The new zone's standings ({kind: [[uid, name, VIP level, figure], ...]}, best first): the world's
// rows of other players; a row under his uid is none of his. His own row stands only in the
// ranking whose figure his record holds, the level ("lv"), at the place it takes (after the rows of
// as much); the others (the heroes, the coin washes, the power) the gateway does not rank him in.
void PlayerStates::layNewZoneRanks(const std::string& uid, const Value& mine, Value data) {
    if (!data.isObject()) return;
    std::vector<std::pair<std::string, Value>> standings;
    for (const auto& [key, rows] : data.object()->members())
        if (rows.isArray()) standings.emplace_back(key.str(), rows);
    for (const auto& [key, rows] : standings) {
        const bool byLevel = key == "lv";
        const double level = number(mine["lv"]);
        Value ranked = Value::newArray();
        bool placed = !byLevel;
        for (const Value& row : rows.array()->items) {
            if (row.isArray() && text(row[std::size_t{0}]) == uid) continue;
            if (!placed && row.isArray() && number(row[std::size_t{3}]) < level) {
                ranked.push(Value::newArray({uid, text(mine["name"]), number(mine["vip_lv"]), level}));
                placed = true;
            }
            ranked.push(clone(row));
        }
        if (!placed) ranked.push(Value::newArray({uid, text(mine["name"]), number(mine["vip_lv"]), level}));
        data.set(key, ranked);
    }
}

bool PlayerStates::makeArmy(Player& p, const Value& params, Value data) {
    const Value aids = params["aids"];
    if (!aids.isArray() || aids.length() == 0 || !data.isObject()) return false;
    const Value mine = heroes(p);
    Value army = Value::newObject();
    for (const Value& aid : aids.array()->items) {
        const std::string id = text(aid);
        if (!mine[id].isObject() || army.has(id)) return false;
        // The hero as his record holds him, at full health.
        Value entry = clone(mine[id]);
        entry.set("id", id);
        if (const auto health = healthOf_ ? healthOf_(entry) : std::nullopt) {
            entry.set("current_hp", *health);
            entry.set("max_hp", *health);
        }
        army.set(id, entry);
    }
    Value exploration = objectAt(record(p), "exploration");
    exploration.set("army", army);
    exploration.set("combat_army", Value::newArray());
    data.set("army", clone(army));
    return true;
}

// The exploration's start answers the player's army (none before he picks one); a fight answers
// it with the line-up that fought, which the record keeps as the army's last.
void PlayerStates::layArmy(Player& p, const std::string& method, const Value& params, Value data) {
    if (!data.isObject()) return;
    Value exploration = objectAt(record(p), "exploration");
    const Value army = exploration["army"].isObject() ? exploration["army"] : Value::newObject();
    data.set("army", clone(army));
    if (method != "user.exploration_combat") return;
    Value line = Value::newArray();
    if (params["team"].isArray())
        for (const Value& place : params["team"].array()->items)
            if (place.isArray() && army.has(text(place[std::size_t{0}]))) line.push(text(place[std::size_t{0}]));
    exploration.set("combat_army", line);
    data.set("combat_army", clone(line));
    keepFightProgress(scenario_("sys.get_config"), line, loginRecord(p), record(p), data);   // a won battle
    // The heroes who fought stand with their health at the fight's end.
    Value after = clone(army);
    keepFightHealth(line, data, after);
    exploration.set("army", after);
    data.set("army", clone(after));
}

std::optional<double> PlayerStates::coins(const std::string& uid) {
    if (!enabled()) return std::nullopt;
    std::lock_guard lock(mutex_);
    Player* p = player(uid);
    if (!p) return std::nullopt;
    // His own, or the grant's while he has spent and been given none.
    const Value coin = loginRecord(*p)["coin"];
    if (!coin.isNumber()) return std::nullopt;
    return coin.toNumber();
}

void PlayerStates::setCoins(const std::string& uid, double coins) {
    if (!enabled()) return;
    std::lock_guard lock(mutex_);
    Player* p = player(uid);
    if (!p) return;
    record(*p).set("coin", coins);
    save(uid);
}

std::optional<bool> PlayerStates::markCredited(const std::string& uid, const std::string& transaction) {
    if (!enabled()) return std::nullopt;
    std::lock_guard lock(mutex_);
    Player* p = player(uid);
    if (!p) return std::nullopt;
    if (listHas(p->state["store_credited"], transaction)) return false;
    if (!p->state["store_credited"].isArray()) p->state.set("store_credited", Value::newArray());
    Value(p->state["store_credited"]).push(transaction);
    save(uid);
    return true;
}

bool PlayerStates::keepOrder(const std::string& uid, const std::string& order, const std::string& pid) {
    if (!enabled()) return false;
    std::lock_guard lock(mutex_);
    Player* p = player(uid);
    if (!p) return false;
    objectAt(p->state, "orders").set(order, Value::newObject({{"pid", pid}, {"paid", false}}));
    save(uid);
    return true;
}

std::optional<PlayerStates::KeptOrder> PlayerStates::order(const std::string& uid, const std::string& order) {
    if (!enabled()) return std::nullopt;
    std::lock_guard lock(mutex_);
    Player* p = player(uid);
    if (!p) return std::nullopt;
    const Value kept = p->state["orders"][order];
    if (!kept.isObject()) return std::nullopt;
    return KeptOrder{text(kept["pid"]), kept["paid"].toBoolean()};
}

bool PlayerStates::payOrder(const std::string& uid, const std::string& order, double coins) {
    if (!enabled()) return false;
    std::lock_guard lock(mutex_);
    Player* p = player(uid);
    if (!p) return false;
    Value kept = p->state["orders"][order];
    if (!kept.isObject()) return false;
    kept.set("paid", true);
    record(*p).set("coin", coins);
    save(uid);
    return true;
}

// Called with the mutex held.
Value PlayerStates::zonesOf(const Value& params) {
    Value zones = Value::newArray();
    loadAccounts();
    const std::string name = text(params["session_key"]).empty() ? text(params["sessionid"]) : text(params["session_key"]);
    const std::string prefix = text(params["pf"]) + "/" + name + "/";
    std::vector<std::pair<std::string, std::string>> found;   // zone, uid
    for (const auto& [key, uid] : accounts_)
        if (key.size() > prefix.size() && key.compare(0, prefix.size(), prefix) == 0 &&
            key.find('/', prefix.size()) == std::string::npos)
            found.emplace_back(key.substr(prefix.size()), uid);
    for (const auto& [zone, uid] : found) {
        Player* p = player(uid);
        if (!p) continue;
        const Value mine = loginRecord(*p);
        if (text(mine["name"]).empty()) continue;   // signed in, no character made yet
        zones.push(Value::newObject({{"zone", zone}, {"name", text(mine["name"])}, {"level", number(mine["lv"])}}));
    }
    return zones;
}

}  // namespace zav::tools
