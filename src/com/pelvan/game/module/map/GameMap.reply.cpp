// GameMap: the fight reply, both teams from the server's starting snapshots, the random-encounter
// enemy and the check of the starting teams.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>

#include "com/pelvan/game/command/map/GameMapData.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/avatar/HeroRecord.h"
#include "com/pelvan/game/module/map/BattleHost.h"
#include "com/pelvan/game/module/map/BattleView.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/module/map/GameMapTools.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/utils/NumberRules.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::module::map {

using global::GlobalData;
using platform::Value;
using NR = com::pelvan::utils::NumberRules;

namespace {

// Writes _value at the path of objects below _root, making the objects that are missing.
void setPath(Value _root, std::initializer_list<const char*> _path, const Value& _value) {
    // The writes land in the caller's data although the root is taken by value, because the copies
    // refer to the same objects. For {"records", "exploration_times", "mode_buy"} the loop enters
    // or makes the first two keys, and the line after it sets the third. The path needs at least
    // one key. A root that is not an object drops the write.
    if (!_root.isObject()) return;
    Value node = _root;
    const auto last = _path.end() - 1;
    for (auto it = _path.begin(); it != last; ++it) {
        Value next = node[*it];
        // Anything here that is not an object, a number or null included, is replaced by an empty
        // object, so its old value is lost.
        if (!next.isObject()) {
            next = Value::newObject();
            node.set(*it, next);
        }
        node = next;
    }
    node.set(*last, _value);
}

}  // namespace

void GameMap::reSend(const Value& _re) {
    // `re` doubles as the once-per-battle mark. A null reply never sets it, so such a call does
    // not block a real reply that arrives later.
    if (re.toBoolean()) {
        platform::utils::trace("battle: a second fight reply for the same battle; ignored");
        return;
    }
    if (GlobalData::s_combatType == 4 && !_re.isNullish()) {
        GlobalData::backFromExploration = true;
        // Each field is written only when the reply holds it with its kind: a reply without "army"
        // keeps the army, and the next team screen has its heroes.
        const com::pelvan::utils::ReplyFields fields(_re["data"], "user.exploration_combat");
        const Value user = GlobalData::s_userData();
        // The condition tests whether the field is there, not its value: a current_stage_finish of
        // 0 is still written.
        if (const auto finish = fields.number("current_stage_finish"))
            setPath(user, {"exploration", "current_stage_finish"}, Value(*finish));
        if (const auto stage = fields.number("stage")) setPath(user, {"exploration", "stage"}, Value(*stage));
        if (const auto modeBuy = fields.number("mode_buy", com::pelvan::utils::ReplyFields::Optional))
            setPath(user, {"records", "exploration_times", "mode_buy"}, Value(*modeBuy));
        if (const Value* line = fields.list("combat_army")) setPath(user, {"exploration", "combat_army"}, *line);
        // Tested by hand because an army may be an object or an array; the field reader is asked
        // only when it is neither.
        const Value& army = _re["data"].isObject() ? _re["data"]["army"] : Value::undefined();
        if (army.isObject() || army.isArray()) setPath(user, {"exploration", "army"}, army);
        else fields.object("army");   // logs the missing or wrongly typed army
    }
    if (_re.toBoolean()) {
        view().playSound("sound01", 1.3);
        // Stored before the teams are touched: addRandom and checkOrginTeam take the reply from
        // this member, not from an argument.
        re = _re;
        const Value& D = re["data"];
        randomSeed = D["seed"].toInt32();
        // Written for every reply, so one without poke_data clears what an earlier battle left in
        // this global.
        GlobalData::s_poke_Data = D["poke_data"].isUndefined() ? Value::null() : D["poke_data"];
        // Only a fresh story fight (type 0, not loaded, not automatic) keeps the heroes of the
        // formation. In the other cases they are made anew from the reply, which also picks the
        // first team.
        if (GlobalData::s_combatType != 0 || isLoad || view().isAuto()) {
            initByOrgin(re);
        } else {
            // Refreshed in place, so every list that already holds this friend sees the new
            // values.
            if (D["friend_avatar"].toBoolean() && friendAvatar) friendAvatar->reInit(D["friend_avatar"]);
            addRandom();
            firstTeam = 1;
        }
    }
    // Has to come before readyFight, since it may replace both teams. After a null reply it
    // returns at once and the fight starts with the teams as they stand.
    checkOrginTeam();
    readyFight();
}

void GameMap::initByOrgin(const Value& _re) {
    if (!_re.toBoolean()) return;
    const Value& D = _re["data"];
    Value A;
    Value B;
    // The client lists are used only as a pair; one side is never taken from the client and the
    // other from the server.
    if (D["client_orgin_team_a"].isArray() && D["client_orgin_team_b"].isArray()) {
        A = D["client_orgin_team_a"];
        B = D["client_orgin_team_b"];
        GameMapTools::gameTrace({"自動使用原有前端初始化！！！！！！"});
    } else {
        A = D["orgin_team_a"];
        B = D["orgin_team_b"];
        // Leaving before anything is cleared keeps the present teams and firstTeam when either
        // list is missing.
        if (!A.isArray() || !B.isArray()) return;
    }
    teamMyList.clear();
    friendAvatar.reset();
    team1List.clear();
    team2List.clear();
    alive1List.clear();
    alive2List.clear();
    view().clearAvatar();

    const std::size_t V = A.length();
    const std::size_t X = B.length();
    team1List.reserve(V);
    alive1List.reserve(V);
    team2List.reserve(X);
    alive2List.reserve(X);
    for (std::size_t i = 0; i < V; ++i) {
        const Value& f = A[i];
        const avatar::HeroRecord r(f);
        auto hero = std::make_shared<Avatar>(r[avatar::HeroRecord::Aid].toString(), f, r);
        // Team 1's own end is LINE_POS, so its share is counted back from there: a hero at three
        // quarters of LINE_POS gets 0.25. Team 2 starts at 0 and divides directly.
        enterBattle(*hero, 1, r[avatar::HeroRecord::Line].toInt32(),
                    1 - r[avatar::HeroRecord::Pos].toNumber() / Position::LINE_POS,
                    r[avatar::HeroRecord::Leader].toBoolean());
        // Both lists hold the same object, so a change to the hero shows in either.
        team1List.push_back(hero);
        alive1List.push_back(hero);
        // Without a recorded offset the team is spread evenly around the middle: with three heroes
        // the factors are -0.25, 0 and 0.25 of sideOffset. The offset must be set before
        // placeFigure puts the figure down.
        hero->offset = i < team1Offset.size() ? team1Offset[i]
                                              : Position::sideOffset * ((i + 1.0) / (V + 1.0) - 0.5);
        placeFigure(*hero);
        view().addAvatar(*hero, 0);
    }
    for (std::size_t j = 0; j < X; ++j) {
        const Value& f = B[j];
        const avatar::HeroRecord r(f);
        auto hero = std::make_shared<Avatar>(r[avatar::HeroRecord::Aid].toString(), f, r);
        enterBattle(*hero, 2, r[avatar::HeroRecord::Line].toInt32(), r[avatar::HeroRecord::Pos].toNumber() / Position::LINE_POS,
                    r[avatar::HeroRecord::Leader].toBoolean());
        team2List.push_back(hero);
        alive2List.push_back(hero);
        hero->offset = Position::sideOffset * ((j + 1.0) / (X + 1.0) - 0.5);
        placeFigure(*hero);
        view().addAvatar(*hero, 0);
    }
    // Runs once both teams are complete. The offsets above count the whole team; this spreads the
    // heroes again lane by lane, sliding from those places.
    for (std::int32_t k = 0; k < lineCount(); ++k) autoPos(k, true, nullptr);

    const Value& defTh = D["def_th"];
    // def_th decides first: 0 gives team 2 the start, 1 gives it to team 1. With any other value
    // the powers decide, and a tie goes to team 1: 5200 against 5200 gives 1, 5200 against 5300
    // gives 2. Without a power of its own, team 1 starts.
    if (platform::LooseEquals(defTh, Value(0))) firstTeam = 2;
    else if (platform::LooseEquals(defTh, Value(1))) firstTeam = 1;
    else if (!D["my_pr_power"].toBoolean()) firstTeam = 1;
    else firstTeam = D["my_pr_power"].toNumber() >= D["pr_power"].toNumber() ? 1 : 2;
}

bool GameMap::hasRandom() const { return re.toBoolean() && re["data"].toBoolean() && re["data"]["random_av"].toBoolean(); }

void GameMap::addRandom() {
    if (!re.toBoolean() || isLoad) return;
    const Value& rav = re["data"]["random_av"];
    if (!rav.toBoolean()) return;
    // The reply says only where the enemy stands; who it is comes from the player's own data,
    // keyed by difficulty as text, such as "2".
    const Value& event = GlobalData::s_userData()["random_avatars"][std::to_string(diff)];
    const Value& team = event["random_team"];
    if (!team.isArray()) {
        platform::utils::trace("battle: the reply names a random-encounter enemy, but the player has none of difficulty " +
                               std::to_string(diff));
        return;
    }
    auto hero = std::make_shared<Avatar>(team[1].toString(),
                                         Value::newObject({{"lv", team[2]}, {"slv", team[3]}}), false);
    // Unlike in initByOrgin, `pos` is passed on undivided: it is taken as a share of the lane
    // already.
    enterBattle(*hero, 2, rav["line"].toInt32(), rav["pos"].toNumber(), team[6].toBoolean());
    if (const auto stage = gameMapData()) stage->initAvatarNew4attrs(*hero);
    GameMapTools::initAvatarDiff(*hero, diff);
    // A mark outside the list is clamped to it.
    const std::int64_t mark = NR::toInt32(rav["mark"].toNumber());
    // With three enemies in the list, a mark of 5 becomes 3 (the end) and -1 becomes 0. Each list
    // is clamped by its own size.
    const auto at = [mark](const AvatarList& list) {
        return static_cast<std::ptrdiff_t>(std::clamp<std::int64_t>(mark, 0, static_cast<std::int64_t>(list.size())));
    };
    // The place matters: checkOrginTeam pairs heroes with the server's by index, so a wrong one
    // would set the later enemies against the wrong snapshots.
    team2List.insert(team2List.begin() + at(team2List), hero);
    alive2List.insert(alive2List.begin() + at(alive2List), hero);
    placeFigure(*hero);
    randomAvatar = hero;
}

bool GameMap::answeredOnDevice() const {
    // Both conditions must hold: once the forced tutorial is over, a reply with this mark is
    // checked like any other.
    return re.toBoolean() && re[GlobalData::REPLY_ANSWERED_ON_DEVICE].toBoolean() &&
           GlobalData::s_isForceGuide();
}

void GameMap::checkOrginTeam() {
    if (!re.toBoolean()) return;
    const Value& D = re["data"];
    initTeam1 = Value::newArray();
    initTeam2 = Value::newArray();
    initTeam1.array()->items.reserve(team1List.size());
    initTeam2.array()->items.reserve(team2List.size());
    orginCheck.reset();
    // Taken before the comparison because initByOrgin, at the end, may replace the teams it
    // describes.
    mCheckedTeam = formationTeam();
    if (answeredOnDevice()) {
        // The tutorial's record starts no team of the player's: both teams stand as built.
        for (const auto& a : team1List)
            if (a) initTeam1.push(a->toDataObj());
        for (const auto& a : team2List)
            if (a) initTeam2.push(a->toDataObj());
        orginCheck.addMissing("a server's battle");
        platform::utils::trace("battle: the reply was made on the device by the tutorial; the starting teams are not checked");
        return;
    }
    if (GameMapTools::tracing()) GameMapTools::gameTrace({"===【開始校驗】==="});
    // The references let one loop serve both sides: what is pushed to `snapshots` lands in
    // initTeam1 or initTeam2.
    struct Side {
        const AvatarList& list;
        Value& snapshots;
        const char* key;
        const char* each;
        const char* none;
    };
    const Side sides[] = {{team1List, initTeam1, "orgin_team_a", "校驗我方第", "未收到我方初始數據"},
                          {team2List, initTeam2, "orgin_team_b", "校驗敵方第", "未收到敵方初始數據"}};
    for (const Side& side : sides) {
        const Value& server = D[side.key];
        if (!server.isArray()) {
            GameMapTools::gameTrace({side.none});
            orginCheck.addMissing(side.key);
            // Nothing can be compared, but the side's own snapshots are still recorded.
            for (const auto& a : side.list)
                if (a) side.snapshots.push(a->toDataObj());
            continue;
        }
        for (std::size_t i = 0; i < side.list.size(); ++i) {
            const auto& a = side.list[i];
            // An empty place is skipped without shifting the others: `i` stays the index in the
            // list, so later heroes still meet their own server entry.
            if (!a) continue;
            const Value s = a->toDataObj();
            side.snapshots.push(s);
            if (GameMapTools::tracing())
                GameMapTools::gameTrace({std::string(side.each) + std::to_string(i) + "位，戰力：", a->getPower()});
            // The list's place, the hero and where he stands: "orgin_team_a[1] A_1001_3 (lane 0, 2400)".
            const auto src = [&side, i, &a] {
                // Built on demand, so heroes that agree cost no text.
                return std::string(side.key) + "[" + std::to_string(i) + "] " + a->id + " (lane " +
                       std::to_string(a->line) + ", " + std::to_string(a->pos) + ")";
            };
            if (i >= server.length() || !server[i].isObject()) {
                // A hero the server did not start with.
                orginCheck.addDifference(src() + " != undefined");
                continue;
            }
            std::vector<std::string> lines;
            // One hero can add several differences, one for each line compareData returns.
            if (!GameMapTools::compareData(s, server[i], "", &lines))
                for (auto& line : lines) orginCheck.addDifference(src() + " " + line);
        }
    }
    if (GameMapTools::tracing()) GameMapTools::gameTrace({"===【校驗結束】==="});
    // Comes before the test for agreement, so a missing list is logged whether or not the rest
    // agrees.
    for (const auto& what : orginCheck.missingData())
        platform::utils::trace("battle: the reply has no \"" + what + "\"; the starting team is unverified");
    if (orginCheck.agrees()) return;
    platform::utils::trace("battle: the starting teams differ from the server's (" + orginCheck.summary() +
                           "); both teams are rebuilt from the reply");
    host().alert(global::GlobalLanguageStr::getLanguageStr(DIFFERS_TEXT_ID));
    // This also picks firstTeam anew, replacing the 1 that reSend set for a story fight. initTeam1
    // and initTeam2 keep the snapshots of the teams as they were before the rebuild.
    initByOrgin(re);
}

}  // namespace com::pelvan::game::module::map
