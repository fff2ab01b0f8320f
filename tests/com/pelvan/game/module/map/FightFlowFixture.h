#pragma once
// A fixture for whole fights: the battle set-up fixture plus hero snapshots, fight replies, a view
// that records which hero acts when, and a host that records dialogs and stories.

#include <cmath>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/module/map/BattleSetupFixture.h"
#include "com/pelvan/game/module/map/GameMapTools.h"
#include "com/pelvan/game/module/map/Random.h"

namespace fight_flow {

using namespace battle_setup;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::module::map::GameMapTools;
using com::pelvan::game::module::map::Random;

// One recorded step of the fight: a hero stepping forward to act, or a call of the view.
struct Step {
    std::string what;
    std::string hero;
    double at = 0;
    int value = 0;
};

class FlowView : public RecordingView {
public:
    std::vector<Step> steps;
    void figureFocus(const Avatar& a) override { steps.push_back({"act", a.id + "/" + std::to_string(a.team), now(), 0}); }
    void figurePlace(const Avatar& a, std::int32_t x, std::int32_t) override {
        steps.push_back({"place", a.id, now(), x});
    }
    void figureToFront(const Avatar& a) override { steps.push_back({"front", a.id + "/" + std::to_string(a.team), now(), 0}); }
    void refreshRound(std::int32_t round) override { steps.push_back({"round", "", now(), round}); }
    void addDeadMode() override { steps.push_back({"deadMode", "", now(), 0}); }
    void closeLine() override {
        steps.push_back({"closeLine", "", now(), Position::lineOffset});
        NullBattleView::closeLine();
    }
    void addStartFight() override { steps.push_back({"startBanner", "", now(), 0}); }
    void addWinSign(std::int32_t winner) override { steps.push_back({"winSign", "", now(), winner}); }
    void changeBg(std::int32_t line, const std::string&, double) override { steps.push_back({"bg", "", now(), line}); }
    // The sound's volume in tenths; the growth's transition in the step's name.
    void playSound(const std::string& name, double vol) override {
        steps.push_back({"sound:" + name, "", now(), static_cast<int>(std::lround(vol * 10))});
    }
    void figureGrow(const Avatar& a, double time, const std::string& transition) override {
        RecordingView::figureGrow(a, time, transition);
        steps.push_back({"grow:" + transition, a.id, now(), 0});
    }
    std::vector<std::string> acting() const {
        std::vector<std::string> out;
        for (const auto& s : steps)
            if (s.what == "act") out.push_back(s.hero);
        return out;
    }
    std::vector<Step> stepsOf(const std::string& what) const {
        std::vector<Step> out;
        for (const auto& s : steps)
            if (s.what == what) out.push_back(s);
        return out;
    }

private:
    static double now() { return GameMap::clock().now(); }
};

class FlowHost : public RecordingHost {
public:
    std::vector<std::string> alerts;
    std::vector<Value> stories;
    bool storyDone = true;
    void alert(const std::string& text) override { alerts.push_back(text); }
    void playStory(const Value& story) override { stories.push_back(story); }
    bool hasDonePreStory(const std::string&) override { return storyDone; }
};

class FightFlowTest : public BattleSetupTest {
protected:
    void SetUp() override {
        BattleSetupTest::SetUp();
        GameMap::setClock(&battleClock);
        GameMap::setView(&flow);
        GameMap::setHost(&flowHost);
        GameMapTools::resetForTests();
        Random::resetForTests();
        GlobalLanguageStr::setText(GameMap::DIFFERS_TEXT_ID, "differs");
    }
    void TearDown() override {
        GameMapTools::resetForTests();
        Random::resetForTests();
        GlobalLanguageStr::resetForTests();
        BattleSetupTest::TearDown();
    }

    // Attack constants under which sudden death takes `_growth` of the hit points more each round
    // and damage passes whole; every other constant 0.
    static void setSuddenDeathAttack(double _growth) {
        Value attack = Value::newArray();
        for (int i = 0; i < 22; ++i) attack.push(0);
        attack.setAt(19, _growth);
        attack.setAt(21, 1);
        attack.setAt(13, 1);
        GlobalData::s_mConfig_simple.set("attack", attack);
    }

    // A hero snapshot as the server sends it (keys of `extra` override the plain values).
    static Value snap(const std::string& aid, int line, int pos, int hp = 1000, Value extra = Value::newObject()) {
        Value s = Value::newObject({{"aid", aid}, {"line", line}, {"pos", pos}, {"leader", 0}, {"hp", hp},
                                    {"hp_max", hp}, {"ap", 10}, {"de_ph", 0}, {"de_ma", 0}, {"lv", 1}, {"slv", 1}});
        if (extra.isObject())
            for (const auto& [k, v] : extra.object()->members()) s.set(k, v);
        // In the hero model's own snapshot form, as the server answers.
        Avatar hero(aid, s, false);
        hero.line = line;
        hero.pos = pos;
        hero.hp = hp;
        return hero.toDataObj();
    }
    // A reply envelope around the data.
    static Value reply(Value data) { return Value::newObject({{"return_code", 0}, {"data", std::move(data)}}); }

    // A battle of the stage (mode 1: both teams come from the reply) fed the reply.
    void fight(int lanes, Value win, const Value& re, int mode = 1) {
        GlobalData::s_combatType = mode;
        auto s = stage(lanes);
        s->win = std::move(win);
        map = std::make_unique<GameMap>(s);
        GlobalData::s_combatType = mode;
        map->reSend(re);
    }
    // Runs the battle clock until nothing is pending (bounded).
    std::size_t runToEnd(std::size_t maxCalls = 200000) { return GameMap::clock().runUntilIdle(maxCalls); }

    com::pelvan::game::module::map::BattleClock battleClock;
    FlowView flow;
    FlowHost flowHost;
};

}  // namespace fight_flow
