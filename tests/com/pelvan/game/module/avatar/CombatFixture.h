/*
 * Runs combat code against fixed numbers and keeps a log of what it asks the view to show. SetUp()
 * resets the static state, fills the config tables, builds the map and hands GameMap the addresses
 * of the fixture's view and clock. Calls that reach RecordingView go on to NullBattleView and are
 * then stored as Shown entries stamped with the clock's time. Tests place heroes with hero(),
 * adjust one rule with setAttack(), fix the next random draw with nextDraw(), and read the result
 * from the view.
 */
#pragma once
// A small fight for the combat rules: hero templates by sign, behaviour, damage kind and effect set, an
// "attack" list of plain numbers, an effect-set table, a stage of three lanes made current, a battle
// clock and a view that records what it is asked to show, with the battle time of each call.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/command/effect/EffectManager.h"
#include "com/pelvan/game/command/map/GameMapData.h"
#include "com/pelvan/game/command/skill/SkillSetManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/map/BattleClock.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/module/map/NullBattleView.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/module/map/Random.h"
#include "com/pelvan/game/module/skill/Buff.h"
#include "platform/Value.h"

namespace combattest {

using com::pelvan::game::command::avatar::AvatarManager;
using com::pelvan::game::command::effect::EffectManager;
using com::pelvan::game::command::map::GameMapData;
using com::pelvan::game::command::skill::SkillSetManager;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::module::avatar::Avatar;
using com::pelvan::game::module::map::BattleClock;
using com::pelvan::game::module::map::GameMap;
using com::pelvan::game::module::map::NullBattleView;
using com::pelvan::game::module::map::Position;
using com::pelvan::game::module::map::Random;
using com::pelvan::game::module::skill::Buff;
using platform::Value;
using AvatarPtr = std::shared_ptr<Avatar>;
using AvatarList = std::vector<AvatarPtr>;

inline Value L(std::initializer_list<Value> items) { return Value::newArray(items); }

// One shown step: the operation, its text or effect id, colour, size, lift, the other hero's id (the
// source of a number or an exit), and when it ran on the battle clock.
struct Shown {
    // Names the view call, such as "popText" or "refreshHp", and is the key that of() filters by.
    std::string op;
    // Ids are copied as strings, so an entry stays readable after the hero itself is gone. Empty
    // for sounds, which belong to no hero.
    std::string hero;
    std::string text;
    std::uint32_t color = 0;
    std::int32_t size = 0;
    std::int32_t lift = 0;
    std::string other;
    double at = 0;
};

// Each override calls the base class first and records second, so the base behaviour is kept and
// the entry is added once the base call has returned. Arguments with no field in Shown, such as
// durations, backgrounds and volume, are not kept.
class RecordingView : public NullBattleView {
public:
    using NullBattleView::NullBattleView;
    // Not owned. While it is null, entries are stamped 0.
    const BattleClock* clock = nullptr;
    std::vector<Shown> shown;

    // Returns copies in call order, or an empty list if the operation was never recorded. To check
    // the order between different operations, read `shown` directly.
    std::vector<Shown> of(const std::string& op) const {
        std::vector<Shown> out;
        for (const auto& s : shown)
            if (s.op == op) out.push_back(s);
        return out;
    }

    void popTextForAvatar(const std::string& _text, const Avatar& _avatar, std::uint32_t _color, std::int32_t _size,
                          double _time, const std::string& _bg, std::int32_t _lift) override {
        NullBattleView::popTextForAvatar(_text, _avatar, _color, _size, _time, _bg, _lift);
        record({"popText", _avatar.id, _text, _color, _size, _lift, {}, 0});
    }
    void popInjuredForAvatar(const std::string& _text, const Avatar& _avatar, std::uint32_t _color,
                             std::int32_t _size, double _time, const std::string& _bg,
                             const Avatar* _srcAvatar) override {
        NullBattleView::popInjuredForAvatar(_text, _avatar, _color, _size, _time, _bg, _srcAvatar);
        // A number without a source hero is stored with an empty `other`, so a test can tell the
        // two cases apart.
        record({"popInjured", _avatar.id, _text, _color, _size, 0, _srcAvatar ? _srcAvatar->id : "", 0});
    }
    void addEffectForAvatar(const std::string& _eId, const Avatar& _avatar, double _rotation, double _time,
                            double _rate, std::int32_t _line) override {
        NullBattleView::addEffectForAvatar(_eId, _avatar, _rotation, _time, _rate, _line);
        record({"effect", _avatar.id, _eId, 0, 0, 0, {}, 0});
    }
    void addSound(const std::string& _eId) override {
        NullBattleView::addSound(_eId);
        record({"sound", {}, _eId, 0, 0, 0, {}, 0});
    }
    // A default argument follows the static type of the call, so this -1 applies only to calls
    // made through RecordingView itself.
    void playSound(const std::string& _name, double _vol = -1) override {
        NullBattleView::playSound(_name, _vol);
        record({"play", {}, _name, 0, 0, 0, {}, 0});
    }
    void showBuff(const Avatar& _avatar, const Buff& _buff) override {
        NullBattleView::showBuff(_avatar, _buff);
        record({"showBuff", _avatar.id, _buff.type, 0, 0, 0, {}, 0});
    }
    void deadFade(const Avatar& _avatar, const Avatar* _srcAvatar) override {
        NullBattleView::deadFade(_avatar, _srcAvatar);
        record({"deadFade", _avatar.id, {}, 0, 0, 0, _srcAvatar ? _srcAvatar->id : "", 0});
    }
    void refreshHp(const Avatar& _avatar, std::int32_t _hp, bool _isInit) override {
        NullBattleView::refreshHp(_avatar, _hp, _isInit);
        // The hp value is kept as decimal text, so 900 is compared as "900".
        record({"refreshHp", _avatar.id, std::to_string(_hp), 0, 0, 0, {}, 0});
    }

private:
    void record(Shown s) {
        // Callers pass 0 as the last field; the real time is filled in here, so all entries are
        // stamped in one place.
        s.at = clock ? clock->now() : 0;
        shown.push_back(std::move(s));
    }
};

// The "attack" list: rates 0.1, 0.3, 1.5; crit base 1.5; base dodge and crit 10 %, at most 60 and 80 %;
// denominators' addends 100; toughness factor 0 (toughness changes nothing unless a test sets it);
// crit factor 1; burned heals 0.5; poison 0.05 of hpMax; sudden death 0.1; bless 0.3; damage factor 1.
inline Value attackList() {
    // Entries are found by position, counted from 0, and setAttack() uses the same count: the
    // toughness factor is entry 15 and the poison rate entry 18. Inserting a value would shift all
    // those after it.
    return L({0.1, 0.3, 1.5, 1.5, 10, 10, 60, 80, 0.5, 100, 100, 100, 100, 100, 0.5, 0, 1, 0.5, 0.05, 0.1, 0.3, 1});
}

class CombatFixture : public ::testing::Test {
protected:
    void SetUp() override {
        reset();
        GlobalData::s_mConfig_simple = Value::newObject({{"attack", attackList()}, {"battle", L({0, 0, 0, 0, 0, 5})}});
        // "A_<sign><action><kind>_1": sign, action type and damage kind as the digits say.
        Value heroes = Value::newObject();
        // Makes 3 x 4 x 5 = 60 templates, so a test can pick any combination in these ranges
        // without adding config.
        for (int sign = 1; sign <= 3; ++sign)
            for (int action = 1; action <= 4; ++action)
                for (int kind : {1, 2, 3, 4, 5}) {
                    // A fixed 0 follows the three digits: sign 2, action 3 and kind 4 give
                    // "A_2340_1". hero() builds the same string, so both must change together.
                    const std::string id = "A_" + std::to_string(sign) + std::to_string(action) +
                                           std::to_string(kind) + "0_1";
                    heroes.set(id, Value::newObject(
                                       {{"tl", L({sign, action, kind, 5, 40, 1, 300, 500, L({}), 7, 0})},
                                        {"pl", L({100, 10, 50, 5, 20, 2, 30, 3, 300, 500, "", "", "E_001"})}}));
                }
        GlobalData::s_mConfig_avatar = heroes;
        // "E_001" is the set that each template names in the last entry of its "pl" row; "E_SUM"
        // is a separate set that no template refers to.
        GlobalData::s_mConfig_effect = Value::newObject(
            {{"E_001", L({"E_1001_1", "E_2001_1", "E_3001_1", "E_4001_1", "E_8001_1", "E_9001_1"})},
             {"E_SUM", L({"E_4101_1"})}});
        map = std::make_unique<GameMap>(stage(-1));
        // The view gets the same clock as GameMap, so recorded times can be compared directly with
        // battle time.
        view.clock = &clock;
        GameMap::setView(&view);
        GameMap::setClock(&clock);
        // Reset again after the map is built, so that setup work cannot shift the random stream
        // the test starts from.
        Random::resetForTests();
    }
    void TearDown() override {
        // Members are destroyed in reverse order, which would end the view and clock before the
        // map. Dropping the map here ends it while both still exist.
        map.reset();
        reset();
    }
    static void reset() {
        AvatarManager::clear();
        SkillSetManager::clear();
        EffectManager::clear();
        GameMap::resetForTests();
        Position::resetForTests();
        GlobalData::resetForTests();
        GlobalLanguageStr::resetForTests();
        Avatar::resetForTests();
        Random::resetForTests();
    }

    // SetUp() passes -1 as the win rule; a test that needs another can build its own stage with
    // this.
    static std::shared_ptr<GameMapData> stage(int winRule) {
        return std::make_shared<GameMapData>(Value::newObject({{"id", "M_001_1"},
                                                               {"name", "First"},
                                                               {"line", L({3, L({})})},
                                                               {"team1", L({})},
                                                               {"team2", L({})},
                                                               {"win", L({winRule})}}));
    }

    // A hero with stored battle values: hp 1000 of 1000, attack 100, nothing else; listed in its team.
    AvatarPtr hero(int team, int line, int pos, int sign = 1, int action = 1, int kind = 1) {
        auto a = std::make_shared<Avatar>(
            "A_" + std::to_string(sign) + std::to_string(action) + std::to_string(kind) + "0_1",
            Value::newObject({{"lv", 1}}), true);
        // The template id is needed only for construction. The new id tells apart heroes of one
        // template in the log; the counter runs across both teams, so a first hero on team 1 and a
        // second on team 2 are "T1-1" and "T2-2".
        a->id = "T" + std::to_string(team) + "-" + std::to_string(++made);
        a->team = team;
        a->line = line;
        a->pos = pos;
        a->hpMax = 1000;
        a->hp = 1000;
        a->ap = 100;
        a->range = 500;
        a->speed = 300;
        a->initbuffs();
        (team == 1 ? map->team1List : map->team2List).push_back(a);
        (team == 1 ? map->alive1List : map->alive2List).push_back(a);
        return a;
    }

    // Puts the combat stream where its next draw (modulus 100) is `draw`.
    static void nextDraw(std::int32_t draw) {
        // Tries seeds upward from 0 and keeps the first whose step gives the wanted remainder.
        // `draw` must be from 0 to 99, as no other value can match and the loop has no other exit.
        // Only the very next draw is fixed, so call this right before the action under test; later
        // draws follow from the seed.
        for (std::int32_t s = 0;; ++s) {
            if (Random::step(s) % 100 == draw) {
                Random::seed = s;
                return;
            }
        }
    }
    static void setAttack(std::size_t k, double v) {
        // The list is not stored back, so this counts on the Value taken from the table referring
        // to the same array. SetUp() builds a new list, so the change lasts for one test.
        Value list = GlobalData::s_mConfig_simple["attack"];
        list.setAt(k, Value(v));
    }

    std::unique_ptr<GameMap> map;
    BattleClock clock;
    RecordingView view;
    // Counts the heroes made in this test; it starts at 0 with each new fixture object, so ids
    // repeat from test to test.
    int made = 0;
};

}  // namespace combattest
