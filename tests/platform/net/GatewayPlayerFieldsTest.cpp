// Every command the default scenario answers, sent by a kept player whose every total, mark, count
// and size differs from the scenario's own player: the player's fields of its answer are the kept
// record's, and the command changes the record as often as it is done. A claim sent again is
// refused, a purchase or a fight sent again under its action id (a lost answer) is the same one, and
// a scripted command changes nothing at all. The gateway runs as scripts/run starts it (the
// default scenario with a state folder).

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/Json.h"
#include "platform/Value.h"
#include "platform/net/KeptPlayerFile.h"
#include "platform/net/TestGateway.h"
#include "platform/net/GatewayTestScenario.h"
#include "Refusals.h"
#include "support/ScratchDir.h"
#include "support/SourcePaths.h"

namespace {

namespace fs = std::filesystem;
using platform::Json;
using platform::Value;
using testing_net::TestGateway;

using gateway_test::kDefaultScenario;
using gateway_test::kNoon;
const char* const kAccount = "fields@example.com";

platform::JsonOptions stateJson() {
    platform::JsonOptions o;
    o.datesAsObjects = true;
    return o;
}

std::string json(const Value& v) { return v.isUndefined() ? "(none)" : Json::stringify(v, stateJson()); }

std::vector<std::string> keptArgs(const fs::path& state) {
    return {"--scenario", kDefaultScenario, "--state", state.string(), "--server-now", platform::NumberToString(kNoon)};
}

Value loginParams() {
    return Value::newObject({{"session_key", kAccount}, {"sessionid", "secret42"}, {"pf", "tvun"}, {"zone", "999-02"}});
}

// The kept player's record where it differs from the scenario's player (gold 5000, coins 100, level
// 30, no VIP, 60 DN stones, 20 culture books, no dust, a bag of 50 and a friend list of 20, ...).
const char* const kGrownRecord = R"({
  "gold": 7311, "coin": 4203, "exp": 917, "score": 613, "medal": 419, "mark": 227, "lv": 33,
  "vip_lv": 2, "vip_exp": 345, "energy": {"$date": 1772280000000},
  "avatars": {"A_1001_3|1": {"id": "A_1001_3|1", "lv": 31, "slv": 3}, "A_2001_3|2": {"id": "A_2001_3|2", "lv": 24, "slv": 3},
              "A_3001_4|7": {"id": "A_3001_4|7", "lv": 18, "slv": 4}},
  "team": [["A_1001_3|1", "A_2001_3|2", "A_3001_4|7"]],
  "my_equips": {"31": {"eid": "E_1101_3", "lv": 3, "new_4attrs": {"hit": 2, "crit": 1}}, "61": {"eid": "E_6101_3", "lv": 1, "slv": 1},
                "62": {"eid": "E_6102_2", "lv": 1, "slv": 1}},
  "avatar_soul": {"A_2001_3": 34}, "equip_soul": {"E_1101_3": 31},
  "combat_score": {"normal": {"M_1": [0, [3, 3, 3]]}, "hard": {}, "ploy": {}},
  "attrs": {"dn_stone": 77, "culture_book": 31, "dust": [13, 5, 7, 9], "energy_extra": 12, "friend_len": 25,
            "avatar_len": 60, "fragment_energy": {"$date": 1772280000000}, "fragment_energy_extra": 3, "dn": {"1": [1, "A_1001_3|1"]}, "pvp_count": 9,
            "avatar_culture": {"aid": "A_1001_3|1", "type": "coin", "num": 1, "save_status": {"ap": 2, "hp": 1, "de_ph": 0, "de_ma": -1}},
            "sign_in": {"k": "1", "n": 2, "t": {"$date": 1772280000000}},
            "box_key": {"box": {"num": 2, "last_time": {"$date": 1772355600000}}, "key": {"num": 0}}},
  "records": {"current_rank": 140, "everyday_gift": [], "energy_times": 0}
})";

// A state folder holding one account, the grown player: made once, copied for every case.
class GrownPlayer {
public:
    GrownPlayer() {
        {
            TestGateway gateway(keptArgs(dir_.path()));
            uid_ = gateway.call("user.login", loginParams())["data"]["uid"].toString();
        }
        testing_net::growKeptPlayer(dir_.path(), uid_, kGrownRecord);
        // A bet he placed on Tannic at 09:40, in match 2 (the round of 8), which Tannic won.
        testing_net::setKeptState(dir_.path(), uid_, "extreme",
                                  R"({"gamble": [2, 1, ["20003", "2-01"]], "bets": [[2, 1, ["20003", "2-01"], 1772358000000]]})");
    }
    const fs::path& path() const { return dir_.path(); }
    const std::string& uid() const { return uid_; }

private:
    zavtest::ScratchDir dir_;
    std::string uid_;
};

const GrownPlayer& grownPlayer() {
    static GrownPlayer made;
    return made;
}

// How a command sent a second time changes the record.
enum class Again {
    Nothing,   // scripted or the world's: neither the first nor the second changes the record
    Refused,   // a claim: the second, under an action id of its own, is refused and changes nothing
    Retried,   // a purchase, a fight, a change: sent again under its action id it is the same one
};

struct Command {
    const char* method;
    const char* params;   // the request's params, as JSON
    Again again = Again::Nothing;
    const char* changes = nullptr;   // a path of the record the first send changes ("attrs.friend_len")
    std::set<std::string> notThePlayers = {};   // fields of the answer that are not his (a hero's level)
    std::vector<const char*> before = {};   // commands sent first (a sign-in before its reward), with
                                            // their params after a space where they have any
    int firstCode = 0;   // the first send's return code: not 0 where the scenario's tables refuse it
};

std::ostream& operator<<(std::ostream& os, const Command& c) { return os << c.method; }

Value at(const Value& record, std::string_view path) {
    Value v = record;
    while (!path.empty()) {
        const auto dot = path.find('.');
        v = v[path.substr(0, dot)];
        path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
    }
    return v;
}

// The player's record as a sign-in reads it, without the sign-in's own time.
Value recordOf(const TestGateway& gateway) {
    Value r = gateway.call("user.login", loginParams())["data"];
    r.remove("login_time");
    return r;
}

// Each player's field an answer holds against the record's: where the record keeps it (its top
// level, or "attrs"), and, for "attrs" and "records" of the answer, each member the record has.
void expectThePlayersFields(const Value& answer, const Value& record, const std::set<std::string>& skip) {
    if (!answer.isObject()) return;
    const Value attrs = record["attrs"];
    struct Field {
        const char* key;
        Value kept;
    };
    const Field fields[] = {
        {"gold", record["gold"]},          {"coin", record["coin"]},
        {"exp", record["exp"]},            {"score", record["score"]},
        {"medal", record["medal"]},        {"mark", record["mark"]},
        {"lv", record["lv"]},              {"vip_lv", record["vip_lv"]},
        {"vip_exp", record["vip_exp"]},    {"avatars", record["avatars"]},
        {"my_equips", record["my_equips"]}, {"dn_stone", attrs["dn_stone"]},
        {"culture_book", attrs["culture_book"]}, {"dust", attrs["dust"]},
        {"friend_len", attrs["friend_len"]}, {"avatar_len", attrs["avatar_len"]},
        {"dn", attrs["dn"]},               {"sign_in", attrs["sign_in"]},
        {"attr_energy_extra", attrs["energy_extra"]}, {"energy_extra", attrs["energy_extra"]},
        {"attr_fragment_energy_extra", attrs["fragment_energy_extra"]},
        {"fragment_energy_extra", attrs["fragment_energy_extra"]},
        // The fragment hunt's bar: its stamp as the hunt's answer gives it, in milliseconds.
        {"attr_fragment_energy", attrs["fragment_energy"].isDate() ? Value(attrs["fragment_energy"].dateMs()) : Value()},
    };
    for (const Field& f : fields)
        if (answer.has(f.key) && !skip.count(f.key)) {
            EXPECT_EQ(json(answer[f.key]), json(f.kept)) << f.key;
        }
    for (const auto& [key, kept] : {std::pair{"energy", record["energy"]}, std::pair{"fragment_energy", attrs["fragment_energy"]}})
        if (answer[key].isDate() && !skip.count(key)) {
            EXPECT_EQ(json(answer[key]), json(kept)) << key;
        }
    for (const char* group : {"attrs", "records"}) {
        if (!answer[group].isObject() || skip.count(group)) continue;
        for (const auto& [key, value] : answer[group].object()->members())
            if (record[group].has(key.view())) {
                EXPECT_EQ(json(value), json(record[group][key.view()])) << group << "." << key.view();
            }
    }
}

class GatewayPlayerFields : public testing::TestWithParam<Command> {};

TEST_P(GatewayPlayerFields, TheAnswerIsTheKeptPlayersAndTheRecordChangesOnceAcrossASecondSendAndARestart) {
    const Command& c = GetParam();
    zavtest::ScratchDir state;
    fs::copy(grownPlayer().path(), state.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::optional<TestGateway> running(std::in_place, keptArgs(state.path()));
    const TestGateway& gateway = *running;
    const std::string uid = grownPlayer().uid();
    int sent = 0;
    auto send = [&](const char* method, const char* params, const std::string& id) {
        Value p = Json::parse(params);
        p.set("actionID", id);
        return running->call(method, p, uid);
    };
    for (const std::string first : c.before) {
        const auto space = first.find(' ');
        send(first.substr(0, space).c_str(), space == std::string::npos ? "{}" : first.c_str() + space + 1,
             "before-" + std::to_string(++sent));
    }
    const Value before = recordOf(gateway);
    ASSERT_EQ(before["gold"].toNumber(), 7311) << "the grown player";

    const Value first = send(c.method, c.params, "first");
    ASSERT_EQ(first["return_code"].toInt32(), c.firstCode) << json(first);
    const Value once = recordOf(gateway);
    if (c.firstCode != 0) {
        EXPECT_EQ(json(once), json(before)) << "a refusal changes nothing";
        return;
    }
    {
        SCOPED_TRACE("the answer");
        expectThePlayersFields(first["data"], once, c.notThePlayers);
        // An answer that is a bare figure of a command that changes a total is that total after
        // it (the gamble's coins), not the scenario's figure.
        if (first["data"].isNumber() && c.changes && at(once, c.changes).isNumber()) {
            EXPECT_EQ(json(first["data"]), json(at(once, c.changes))) << "the bare figure answered";
        }
    }
    if (c.again == Again::Nothing) {
        EXPECT_EQ(json(once), json(before)) << "a scripted command keeps nothing";
    }
    if (c.changes) {
        EXPECT_NE(json(at(once, c.changes)), json(at(before, c.changes))) << c.changes;
    }

    const Value second = send(c.method, c.params, c.again == Again::Retried ? "first" : "second");
    switch (c.again) {
    case Again::Nothing:
        EXPECT_EQ(second["return_code"].toInt32(), 0);
        break;
    case Again::Refused:
        EXPECT_NE(second["return_code"].toInt32(), 0) << "claimed already";
        break;
    case Again::Retried:
        EXPECT_EQ(second["return_code"].toInt32(), first["return_code"].toInt32());
        EXPECT_EQ(json(second["data"]), json(first["data"])) << "the answer given before";
        break;
    }
    EXPECT_EQ(json(recordOf(gateway)), json(once)) << "the second send changed the record";

    // A restart reads the same record, and the action sent again is still the one made.
    running.reset();
    running.emplace(keptArgs(state.path()));
    EXPECT_EQ(json(recordOf(*running)), json(once)) << "after a restart";
    if (c.again == Again::Retried) {
        const Value third = send(c.method, c.params, "first");
        EXPECT_EQ(third["return_code"].toInt32(), first["return_code"].toInt32()) << "after a restart";
        EXPECT_EQ(json(recordOf(*running)), json(once)) << "sent again after a restart";
    }
}

// A hero's or an item's own level and experience, and another player's or the store's records.
const std::set<std::string> kItsOwnLevel = {"lv", "exp"};
// A wash whose result then waits for its save or cancel.
const char* const kWashOnce = R"(user.equip_wash {"eqid": "31", "ttype": "mark", "num": 1})";
// A first team without A_3001_4|7.
const char* const kTeamOfTwo = R"(user.fix_team {"team": [["A_1001_3|1", "A_2001_3|2"]]})";
// An exploration army of one, and the world's fight won by him.
const char* const kArmyOfOne = R"(user.exploration_make_army {"aids": ["A_1001_3|1"]})";
const char* const kBattleWon = R"(user.exploration_combat {"team": [["A_1001_3|1"]]})";
const std::set<std::string> kNoneOfHis = {"gold", "coin", "exp", "lv", "vip_lv", "vip_exp", "avatars", "attrs", "records"};

const Command kCommands[] = {
    {"sys.get_config", "{}"},
    {"sys.get_token", "{}"},
    {"sys.get_user_zone", "{}"},
    {"user.login", R"({"session_key": "fields@example.com", "sessionid": "secret42", "pf": "tvun", "zone": "999-02"})"},
    {"user.register", "{}"},
    {"user.llogin", "{}"},
    {"user.bind", "{}"},
    {"user.change_password", "{}"},
    {"user.get_uname", "{}"},
    {"user.init_user", R"({"name": "Tamsin", "aid": "A_1001_3"})", Again::Retried, "name"},
    {"user.change_name", R"({"name": "Rowan"})", Again::Retried, "name"},
    {"user.do_guide", R"({"guide": "A", "num": 2})", Again::Retried},
    {"user.fix_team", R"({"team": [["A_2001_3|2", "A_1001_3|1"]], "dn": {"1": [1, "A_3001_4|7"]}})", Again::Retried, "team"},
    {"user.equip_dress", R"({"data": [["31"]]})", Again::Retried, "as_equips"},
    {"user.pk_combat", R"({"cid": "M_1_1", "diff": 0})", Again::Retried, "energy"},
    {"user.pk_combat_pvp", R"({"rank": 98, "uid": "20012"})", Again::Retried, "attrs.pvp_count"},
    {"user.pk_combat_fragment", "{}", Again::Retried, "attrs.fragment_energy_extra"},
    {"user.exploration_combat", "{}"},
    {"user.get_combat_errlog", "{}"},
    {"user.get_combat_playback", "{}"},
    {"user.pk_combat_errlog", "{}"},
    {"user.full_energy", "{}", Again::Retried, "coin"},
    {"user.everyday_gift", R"({"gnum": 0})", Again::Refused, "coin"},
    {"user.sign_in", "{}", Again::Refused, "attrs.sign_in"},
    {"user.sign_reward", "{}", Again::Refused, "gold", {}, {"user.sign_in"}},
    {"user.get_pass_battle_gift", R"({"bid": "M_1", "diff": 0})", Again::Refused, "coin"},
    {"user.get_msg", "{}"},
    {"user.del_msg", R"({"index": 0})", Again::Retried},
    {"user.get_gift_msg", R"({"gk": "101"})", Again::Refused, "coin"},
    {"user.read_msg", "{}"},
    {"user.send_msg", "{}"},
    {"user.send_bugle_radio", R"({"msg": "Hello all"})"},
    {"user.get_radio", "{}"},
    {"user.dn_unlock", R"({"key": "2"})", Again::Refused, "attrs.dn_stone"},
    {"user.dn_lvup", R"({"key": "1", "lv": 1})", Again::Retried, "attrs.dn"},
    {"user.expand_friend_len", R"({"friend_len": 25})", Again::Retried, "attrs.friend_len"},
    {"user.add_friend", R"({"fid": "399"})", Again::Retried},
    {"user.apply_friend", R"({"fid": "20030"})", Again::Retried},
    // Petra's request turned down, and Corvin (a friend of the start grant's) removed.
    {"user.unapply_friend", R"({"fid": "20020"})", Again::Retried},
    {"user.del_friend", R"({"fid": "20011"})", Again::Retried},
    {"user.get_friends", "{}"},
    {"user.online_user", "{}"},
    {"user.get", R"({"uid": "20010"})", Again::Nothing, nullptr, kNoneOfHis},
    {"user.expand_avatar_len", R"({"avatar_len": 60})", Again::Retried, "attrs.avatar_len"},
    // A hero of the first team and a waiting fostering result keep a sale and a feed off: the
    // fostering is dropped and the hero taken out of the team first.
    {"user.sell_avatars", R"({"aids": ["A_3001_4|7"]})", Again::Retried, "gold", {}, {"user.avatar_culture_cancel", kTeamOfTwo}},
    {"user.swallow_avatar", R"({"aid": "A_1001_3|1", "aids": ["A_3001_4|7"]})", Again::Retried, "gold", {},
     {"user.avatar_culture_cancel", kTeamOfTwo}},
    // No hero kind of the scenario's tables is one the expedition takes (of the first kind, four
    // stars or more): refused.
    {"user.expedition", R"({"aids": ["A_3001_4|7"]})", Again::Refused, nullptr, {}, {}, zav::tools::refusal::kNotPossible},
    {"user.wager_avatar", R"({"wager_type": "coin", "times": 1, "avatar_len": 3, "free": 0})", Again::Retried, "avatars"},
    // No hero of the scenario's tables has a next star or a phase to reach: both are refused.
    {"user.star_up", R"({"aid": "A_1001_3|1", "aids": []})", Again::Refused, nullptr, kItsOwnLevel, {}, zav::tools::refusal::kAtTop},
    {"user.phase_up", R"({"aid": "A_1001_3|1", "aids": []})", Again::Refused, nullptr, kItsOwnLevel, {}, 5},
    {"user.avatar_culture_save", "{}", Again::Refused, "avatars", kItsOwnLevel},
    {"user.avatar_culture_cancel", "{}", Again::Refused, "attrs.avatar_culture"},
    {"user.morph", R"({"aid": "A_1001_3|1"})", Again::Refused, "avatars"},
    {"user.add_magic", R"({"eqid": "31", "color": 0, "dust": 10})", Again::Retried, "my_equips", kItsOwnLevel},
    {"user.avatar_culture", R"({"aid": "A_2001_3|2", "type": "culture_book", "num": "10"})", Again::Refused,
     "attrs.culture_book", {}, {"user.avatar_culture_cancel"}},
    {"user.equip_rise", R"({"eqid": "31", "lv": 3})", Again::Retried, "gold"},
    {"user.equip_sell", R"({"eqids": ["31"]})", Again::Retried, "my_equips"},
    {"user.equip_wash", R"({"eqid": "31", "ttype": "mark", "num": 1})", Again::Retried, "attrs.equip_forge"},
    {"user.equip_wash_save", "{}", Again::Retried, "my_equips", kItsOwnLevel, {kWashOnce}},
    {"user.equip_wash_cancel", "{}", Again::Retried, "attrs.equip_forge", {}, {kWashOnce}},
    {"user.swallow_skillbook", R"({"eqid": "61", "eqids": ["62"]})", Again::Retried, "my_equips"},
    // He holds no piece of the set: refused.
    {"user.compose_fragment", R"({"eid": "E_1101_3"})", Again::Refused, nullptr, {}, {}, zav::tools::refusal::kSetIncomplete},
    {"user.get_my_fragments", "{}"},
    {"user.soul_exchange_avatar", R"({"aid": "A_2001_3"})", Again::Refused, "avatar_soul"},
    {"user.soul_exchange_equip", R"({"eid": "E_1101_3"})", Again::Refused, "equip_soul"},
    {"user.task_done", R"({"task_key": "level_up", "type": "level_up", "task_code": 0})", Again::Refused, "task"},
    {"user.task_info", "{}"},
    // The first row of his VIP level's gift list, claimed once.
    {"user.vip_gift", R"({"gnum": 0})", Again::Refused, "coin"},
    {"user.vip_gift_buy", R"({"vip_lv": "2"})", Again::Refused, "gold"},
    // The default configuration has no paying gift and no review gift; the grown player spent
    // nothing in the spending event.
    {"user.get_pay_gift", R"({"gnum": 0})", Again::Refused, nullptr, {}, {}, 5},
    {"user.get_reward_by_code", R"({"code": "FIELDS"})", Again::Refused, "coin"},
    {"user.get_spend_fixed_gift", R"({"key": 1000})", Again::Refused, nullptr, {}, {}, 214},
    {"user.medal_exchange", R"({"exch_type": "equip", "exch_id": "E_1102_2", "need_medal": 120})", Again::Retried, "medal"},
    {"user.comment_gift", "{}", Again::Refused, nullptr, {}, {}, 5},
    {"user.rank_lv", R"({"lv": 10})", Again::Refused, "coin"},
    {"user.roulette", R"({"num": 1})", Again::Retried, "attrs.roulette"},
    // No spin yet: the first milestone is not reached.
    {"user.roulette_lottery", R"({"level": 10})", Again::Refused, nullptr, {}, {}, 214},
    // The first row's free buy; the default scenario's welfare draws no number while it sells.
    {"user.welfare_buy_dust", R"({"color": 0})", Again::Retried, "attrs.dust"},
    {"user.welfare_get_reward", R"({"color": 0})", Again::Refused, nullptr, {}, {}, zav::tools::refusal::kNotOpen},
    {"user.welfare_reward_info", "{}"},
    {"user.get_consume_ranks", "{}"},
    // His fund (none joined) is in its joining phase on the gateway's day: it counts from his start.
    {"user.fund", "{}", Again::Refused, nullptr, {}, {}, 209},
    {"user.gamble", "{}", Again::Retried, "coin"},
    {"user.get_gamble_reports", "{}"},
    // The grown player holds two boxes and no key: no pair to open, a pair of boxes to trade.
    {"user.box_key_gift", "{}", Again::Refused, nullptr, {}, {}, 226},
    // He collected his box this morning.
    {"user.get_box_key", R"({"what": "box"})", Again::Refused, nullptr, {}, {}, 204},
    {"user.box_key_exchange", R"({"what": "box"})", Again::Retried, "attrs.box_key"},
    {"user.box_gift_record", "{}"},
    {"user.mystery_shop_info", R"({"s_type": "normal"})"},
    {"user.mystery_shop_buy", R"({"s_type": "normal", "index": 0, "time": 1772359200000})", Again::Refused, "avatar_soul"},
    {"user.mystery_shop_refresh_by_coin", R"({"s_type": "normal"})", Again::Retried, "coin"},
    {"user.get_avatar_store", "{}", Again::Nothing, nullptr, {"avatars"}},
    {"user.exploration_start", "{}"},
    {"user.exploration_make_army", R"({"aids": ["A_1001_3|1", "A_3001_4|7"]})", Again::Retried, "exploration.army"},
    // His campaign's very start: the refresh at the map's price.
    {"user.exploration_refresh", "{}", Again::Retried, "records.exploration_times.refresh_count"},
    // He has no exploration army: no hero of it to revive.
    {"user.exploration_relive", R"({"aid": "A_1001_3|1"})", Again::Refused, nullptr, {}, {}, zav::tools::refusal::kNotHeld},
    // The free re-roll.
    {"user.exploration_buy_mode", "{}", Again::Retried, "records.exploration_times.mode_buy"},
    {"user.exploration_opponent", R"({"stage": 1})"},
    // The gift of the stage whose battle his army won: once.
    {"user.exploration_get_reward", "{}", Again::Refused, "exploration.stage", {}, {kArmyOfOne, kBattleWon}},
    {"user.get_zoneboss", "{}"},
    {"user.enter_zoneboss", "{}"},
    {"user.attack_zoneboss", R"({"attack_num": 0})", Again::Refused, "gold"},
    {"user.reborn", "{}", Again::Retried, "coin"},
    {"user.super_reborn", "{}", Again::Retried, "coin"},
    {"user.full_fragment_energy", "{}", Again::Retried, "attrs.fragment_energy_extra"},
    {"user.get_fragment_users", "{}"},
    {"user.get_rank_list", "{}"},
    {"user.get_battle_users", "{}"},
    {"user.get_newzone_ranks", "{}", Again::Nothing, nullptr, {"lv"}},
    {"user.my_extreme", "{}"},
    {"user.extreme_gifts", "{}"},
    // His bet on Tannic in the round of 8 (match 2, over at noon), who won.
    {"user.extreme_get_gift", R"({"type": "gamble", "key": "2|1|1|20003|2-01"})", Again::Refused, "gold"},
    {"user.extreme_grant", R"({"index": 0})", Again::Retried, "records.extreme_grant"},
    {"user.extreme_gamble", R"({"uid": "20001", "zone": "1-01", "level": 2})", Again::Retried, "gold"},
    {"user.extreme_change_team", R"({"team": [["A_1001_3|1", 1, 0.2], "", "", "", ""]})", Again::Retried, "coin"},
    {"user.extreme_flower", R"({"uid": "20003", "zone": "1-01", "name": "Vael", "level": 0})", Again::Retried, "coin"},
    // At noon of the 1st the matches are on: the sign-up is closed (209, "That is not open now.").
    {"user.extreme_signup", R"({"team": [["A_1001_3|1", 0, 0.5]]})", Again::Refused, nullptr, {}, {}, 209},
    {"user.extreme_get_fans", "{}"},
    {"user.extreme_reports", "{}"},
    {"user.zfb_pay", R"({"pid": "2"})", Again::Retried},
    {"user.appstore_pay", "{}", Again::Retried},
    {"user.google_pay", "{}", Again::Retried},
    {"user.get_coin", "{}"},
    {"user.kt_pay", "{}"},
    {"user.naver_pay", "{}"},
    {"user.tstore_pay", "{}"},
    {"user.local_pay_test", "{}"},
};

std::string caseName(const testing::TestParamInfo<Command>& info) {
    std::string name = info.param.method;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(EachCommand, GatewayPlayerFields, testing::ValuesIn(kCommands), caseName);

// Every command the default scenario answers has its case above.
TEST(GatewayPlayerFieldsTable, NamesEveryCommandOfTheDefaultScenario) {
    std::set<std::string> listed;
    for (const Command& c : kCommands) listed.insert(c.method);
    for (const auto& entry : fs::directory_iterator(kDefaultScenario)) {
        std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".json") continue;
        name = name.substr(0, name.size() - 5);
        if (const auto stage = name.find(".M_"); stage != std::string::npos) name = name.substr(0, stage);
        EXPECT_TRUE(listed.count(name)) << name;
    }
}

}  // namespace
