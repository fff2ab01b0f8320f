/*
 * Rebuilds the static state behind GameMap, GlobalData and Position for each test, and points
 * GameMap at a recording view and host that the fixture owns. Tests create the map after SetUp,
 * for instance from stage(), and can then place heroes on it with hero(), which needs the map to
 * exist. The view stamps its records from GameMap's shared clock, while the host keeps its
 * requests and callbacks for the test to inspect or answer. TearDown destroys the map before it
 * clears the state around it.
 */
#pragma once
// A fixture for the battle's set-up and formation: a hero table of walking and standing heroes, a
// player record, stages built from rows, and a view and a host that record what the battle asks of
// them, with the battle-clock time of each view call.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/command/map/GameMapData.h"
#include "com/pelvan/game/command/map/GameMapManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/map/BattleClock.h"
#include "com/pelvan/game/module/map/BattleHost.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/module/map/NullBattleView.h"
#include "com/pelvan/game/module/map/Position.h"
#include "platform/Value.h"
#include "platform/utils/Random.h"

namespace battle_setup {

using com::pelvan::game::command::avatar::AvatarManager;
using com::pelvan::game::command::map::GameMapData;
using com::pelvan::game::command::map::GameMapManager;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::module::avatar::Avatar;
using com::pelvan::game::module::map::BattleHost;
using com::pelvan::game::module::map::GameMap;
using com::pelvan::game::module::map::NullBattleView;
using com::pelvan::game::module::map::Position;
using platform::Value;

inline Value L(std::initializer_list<Value> items) { return Value::newArray(items); }

// The tables a battle reads, taken from a server configuration's "cfg" object as start-up takes them.
inline void loadBattleTables(const Value& c) {
    GlobalData::s_mConfig = c;
    GlobalData::takeBattleTables(c);
}

// Entries differ only in actionType, the second element of "tl". Both rows are positional, so
// inserting or moving an element shifts the meaning of those after it.
inline Value heroEntry(int actionType) {
    return Value::newObject({{"tl", L({1, actionType, 1, 5, 40, 1, 300, 500, L({}), 7, 0})},
                             {"pl", L({100, 10, 50, 5, 20, 2, 30, 3, 100, 300, "", "", ""})}});
}

// One view call: what, for whom, and when on the battle clock.
struct ViewCall {
    std::string what;
    std::string hero;
    double at = 0;
    // Depends on the kind of call: the index for addAvatar, the duration for "grow", the x for
    // "slide" and "jump", and 0 for the others.
    double value = 0;
};

// Calls not overridden here fall through to NullBattleView and leave no record.
class RecordingView : public NullBattleView {
public:
    std::vector<ViewCall> log;
    void addAvatar(const Avatar& a, std::int32_t index) override { note("addAvatar", a, index); }
    // The effect's id becomes part of the kind, so of() finds it only by the full "effect:" plus
    // id. The numeric arguments are not kept.
    void addEffectForAvatar(const std::string& id, const Avatar& a, double, double, double, std::int32_t) override {
        note("effect:" + id, a, 0);
    }
    void figureShrink(const Avatar& a) override { note("shrink", a, 0); }
    void figureGrow(const Avatar& a, double time, const std::string& = "easeOutBack") override { note("grow", a, time); }
    void figureHide(const Avatar& a) override { note("hide", a, 0); }
    // The tween flag is recorded as the kind: "slide" for a tweened move, "jump" for an immediate
    // one.
    void figureSlideX(const Avatar& a, std::int32_t x, bool tween) override { note(tween ? "slide" : "jump", a, x); }
    void sortAvatar() override { log.push_back({"sort", "", GameMap::clock().now(), 0}); }
    // The calls of one kind.
    std::vector<ViewCall> of(const std::string& what) const {
        // Matches the kind exactly and keeps the order in which the calls came; an unknown kind
        // gives an empty list.
        std::vector<ViewCall> out;
        for (const auto& c : log)
            if (c.what == what) out.push_back(c);
        return out;
    }

private:
    // The clock is looked up on each call, so records follow whichever clock GameMap has at that
    // moment, such as one a derived fixture installs.
    void note(const std::string& what, const Avatar& a, double value) {
        log.push_back({what, a.id, GameMap::clock().now(), value});
    }
};

class RecordingHost : public BattleHost {
public:
    struct Sent {
        std::string command;
        Value params;
        // Stored and never run by the host, so a request stays unanswered until the test uses the
        // reply itself. This lets a test look at the state between request and answer.
        Reply reply;
    };
    std::vector<Sent> sent;
    std::vector<std::string> words;
    std::vector<int> closed;
    // Only the latest dialog is kept: a second confirm overwrites the text, the id and the action
    // of the first.
    std::string confirmText, confirmAid;
    Action confirmOk;
    int guideSteps = 0, mainMusic = 0;
    // Returned by checkPassCombat whatever its arguments, so a test sets it before the code that
    // asks.
    int passState = 0;

    void send(const std::string& c, const Value& p, Reply r) override { sent.push_back({c, p, std::move(r)}); }
    void confirm(const std::string& text, const std::string& aid, Action ok) override {
        confirmText = text;
        confirmAid = aid;
        confirmOk = std::move(ok);
    }
    void popWords(const std::string& text, double, double, double) override { words.push_back(text); }
    void closePopForPanel(std::int32_t index) override { closed.push_back(index); }
    void nextGuideStep() override { ++guideSteps; }
    std::int32_t checkPassCombat(const std::string&, std::int32_t) override { return passState; }
    std::string combatMusic(std::int32_t track) override { return "combat" + std::to_string(track); }
    void playMainMusic() override { ++mainMusic; }
};

class BattleSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Static state outlives a single test in the same process, so the resets come first; done
        // later they could undo the tables and the view and host set below.
        GlobalData::resetForTests();
        GameMap::resetForTests();
        Position::resetForTests();
        GlobalData::s_mConfig_avatar = Value::newObject({{"A_1001_1", heroEntry(1)},
                                                         {"A_1002_1", heroEntry(1)},
                                                         {"A_1003_1", heroEntry(3)}});
        GlobalData::s_mConfig_simple = Value::newObject(
            {{"combat_diff", L({L({1, 1, 1, 1, 1}), L({1.5, 1.2, 1.5, 2.5, 2})})},
             {"start_lv", L({1, 8, 12, 15, 20, 25})}});
        // Level 30 lies above the highest "start_lv" entry, 25. A test that needs a lower level
        // changes this record.
        GlobalData::s_mUserData = Value::newObject({{"lv", 30}, {"avatars", Value::newObject()}});
        AvatarManager::clear();
        // GameMap receives the addresses of fixture members, which are valid only as long as this
        // fixture object.
        GameMap::setView(&view);
        GameMap::setHost(&host);
    }
    void TearDown() override {
        // The map goes first, so that its destructor still finds the tables, view and host it was
        // used with.
        map.reset();
        AvatarManager::clear();
        GameMapManager::clear();
        // An empty source replaces any list set through randomDraws, so its numbers do not carry
        // over into the next test.
        platform::utils::setRandomSourceForTests({});
        GameMap::resetForTests();
        GlobalData::resetForTests();
        Position::resetForTests();
    }

    // A stage of the lanes with preset team-1 rows and enemy rows.
    static std::shared_ptr<GameMapData> stage(int lanes, Value team1 = L({}), Value team2 = L({}),
                                              const std::string& id = "M_001_1") {
        // "win" starts as a list holding -1; a test that needs another condition replaces it on
        // the returned object before building the map, as fight() in FightFlowFixture.h does.
        return std::make_shared<GameMapData>(Value::newObject({{"id", id},
                                                               {"name", "First"},
                                                               {"line", L({lanes, L({})})},
                                                               {"team1", std::move(team1)},
                                                               {"team2", std::move(team2)},
                                                               {"win", L({-1})}}));
    }

    // A formation item offering the hero: {data: {id, indexID_s, ...}}.
    static Value item(const std::string& id, int index, Value extra = Value::newObject()) {
        Value data = Value::newObject({{"id", id}, {"indexID_s", index}, {"lv", 5}});
        // Members of extra are written after the defaults and win over them: {"lv", 9} turns level
        // 5 into 9. An extra that is not an object is ignored.
        if (extra.isObject())
            for (const auto& [k, v] : extra.object()->members()) data.set(k, v);
        return Value::newObject({{"data", data}});
    }

    // A hero standing on the lane at the position with hit points, on the map's lists.
    std::shared_ptr<Avatar> hero(int team, int line, int pos, const std::string& tpl = "A_1001_1") {
        // The map must already exist. The same Avatar is shared by the team list and the alive
        // list, so a change through one shows in the other. Any team other than 1 lands in the
        // lists of team 2, and nothing checks whether the position is already taken.
        auto a = std::make_shared<Avatar>(tpl, Value::newObject({{"lv", 1}}), true);
        a->team = team;
        a->line = line;
        a->pos = pos;
        a->hp = 100;
        (team == 1 ? map->team1List : map->team2List).push_back(a);
        (team == 1 ? map->alive1List : map->alive2List).push_back(a);
        return a;
    }

    // Draws of the platform's random source from the list, round and round.
    void randomDraws(std::vector<double> draws) {
        // The position lives behind a shared pointer, so copies of the callable advance one common
        // sequence. With draws 0.2 and 0.7 the source yields 0.2, 0.7, 0.2 and so on. The list
        // must not be empty, because the index is taken modulo its size.
        auto state = std::make_shared<std::pair<std::vector<double>, std::size_t>>(std::move(draws), 0);
        platform::utils::setRandomSourceForTests([state] {
            const double d = state->first[state->second % state->first.size()];
            ++state->second;
            return d;
        });
    }

    RecordingView view;
    RecordingHost host;
    // Null until a test builds it. Declared after the view and host, it is also destroyed before
    // them.
    std::unique_ptr<GameMap> map;
};

}  // namespace battle_setup
