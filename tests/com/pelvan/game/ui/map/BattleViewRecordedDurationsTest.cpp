// The durations a whole fight asks of its view, recorded from a headless fight through the null
// view's "frames" model (the stand-in art's frame counts) and played back on the effect layer with
// the same art and the same speed state: every answer must agree, at every speed level.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "com/pelvan/game/command/effect/EffectManager.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/module/map/FightFlowFixture.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/map/StandinArtRegions.h"
#include "com/pelvan/sound/SoundManager.h"
#include "engine/support/RecordingEngine.h"
#include "engine/textures/Texture.h"
#include "engine/assets/AssetManager.h"

namespace {

using battle_setup::L;
using com::pelvan::game::command::effect::EffectManager;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::module::avatar::Avatar;
using com::pelvan::game::module::map::GameMap;
using com::pelvan::game::module::map::NullBattleView;
using com::pelvan::game::ui::map::EffectLayer;
using com::pelvan::sound::SoundManager;
using platform::Value;

// One duration asked: the call in its point form, the speed state then, and the answer.
struct Asked {
    // Three kinds are enough because the hero forms are stored with their points worked out:
    // addBullet, addBulletForAvatar and addBulletForAvatarOnly all become Bullet.
    enum Op { Self, Bullet, Effect } op;
    std::string id1, id2;
    // Self and Effect use only the first point and carry 0, 0 as the second.
    std::int32_t x1, y1, x2, y2;
    bool check;
    // Replayed for Effect only; the other kinds carry -1 and 1 here.
    double time, rate;
    // The speed state at the moment of the call. The overrides pass false for both and note()
    // fills them in.
    bool fastest, ready;
    double answer;
};

// The null view with frame durations that notes every duration it answers, hero calls at the
// heroes' points of that moment.
class RecordingFramesView : public NullBattleView {
public:
    using NullBattleView::NullBattleView;
    std::vector<Asked> asked;

    // Keeps the flag in isReady, where note() reads it for each record.
    void setReady(bool _isReady) override { isReady = _isReady; }
    double addSelfForAvatar(const std::string& id, const Avatar& a, bool check, const std::string& sound,
                            std::int32_t line) override {
        const double t = NullBattleView::addSelfForAvatar(id, a, check, sound, line);
        std::int32_t x, y;
        // The point is worked out now, because the hero may stand elsewhere by the time the record
        // is replayed. The sound is passed on but not recorded, and the replay plays none.
        EffectLayer::avatarPoint(a, line, x, y);
        note({Asked::Self, id, "", x, y, 0, 0, check, -1, 1, false, false, t});
        return t;
    }
    double addBullet(const std::string& id1, const std::string& id2, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                     std::int32_t y2, bool check, const Avatar* a) override {
        const double t = NullBattleView::addBullet(id1, id2, x1, y1, x2, y2, check, a);
        // The attacker goes to the base call only; the replay flies the bullet without one.
        note({Asked::Bullet, id1, id2, x1, y1, x2, y2, check, -1, 1, false, false, t});
        return t;
    }
    double addBulletForAvatar(const std::string& id1, const std::string& id2, const Avatar& a1, const Avatar& a2,
                              bool check) override {
        const double t = NullBattleView::addBulletForAvatar(id1, id2, a1, a2, check);
        std::int32_t x1, y1, x2, y2;
        // Both heroes are reduced to points with line -1, so the replay needs no Avatar.
        EffectLayer::avatarPoint(a1, -1, x1, y1);
        EffectLayer::avatarPoint(a2, -1, x2, y2);
        note({Asked::Bullet, id1, id2, x1, y1, x2, y2, check, -1, 1, false, false, t});
        return t;
    }
    double addBulletForAvatarOnly(const std::string& id1, const std::string& id2, const Avatar& a1, std::int32_t xo,
                                  std::int32_t yo, bool check) override {
        const double t = NullBattleView::addBulletForAvatarOnly(id1, id2, a1, xo, yo, check);
        std::int32_t x1, y1;
        EffectLayer::avatarPoint(a1, -1, x1, y1);
        // The offset counts from the hero's own point: a hero at (100, 200) with the offset (120,
        // -90) is recorded as a flight to (220, 110).
        note({Asked::Bullet, id1, id2, x1, y1, x1 + xo, y1 + yo, check, -1, 1, false, false, t});
        return t;
    }
    double addEffect(const std::string& id, std::int32_t x, std::int32_t y, double rotation, double time, double rate,
                     bool front) override {
        const double t = NullBattleView::addEffect(id, x, y, rotation, time, rate, front);
        // Rotation and front are left out of the record; the replay passes rotation 0.
        note({Asked::Effect, id, "", x, y, 0, 0, false, time, rate, false, false, t});
        return t;
    }

private:
    // Takes the record by value, completes it with the current speed state and moves it to the end
    // of the list, so the list keeps the order of the fight's calls.
    void note(Asked a) {
        a.fastest = isFastest();
        a.ready = isReady;
        asked.push_back(std::move(a));
    }
};

class RecordedDurations : public fight_flow::FightFlowTest {
protected:
    void SetUp() override {
        // The base runs first, so the tables set below replace what it put there.
        FightFlowTest::SetUp();
        Value attack = Value::newArray();
        for (int i = 0; i < 20; ++i) attack.push(0);
        GlobalData::s_mConfig_simple.set("attack", attack);
        // Melee and ranged heroes that play the effect set "E_001".
        auto entry = [](int actionType) {
            // The last entry of "pl" names the effect set and must be a key of the effect table
            // below.
            return Value::newObject({{"tl", L({1, actionType, 1, 5, 40, 1, 300, 500, L({}), 7, 0})},
                                     {"pl", L({100, 10, 50, 5, 20, 2, 30, 3, 100, 300, "", "", "E_001"})}});
        };
        // These ids are the ones the test hands to snap(); the number is the hero's action type, 1
        // for melee and 3 for ranged.
        GlobalData::s_mConfig_avatar = Value::newObject({{"A_1001_1", entry(1)}, {"A_1003_1", entry(3)}});
        GlobalData::s_mConfig_effect = Value::newObject(
            {{"E_001", L({"E_1001_5", "E_2015_8", "E_3010_7", "E_4005_7", "E_9004_5"})}});
        EffectManager::clear();
        GlobalData::s_assetManager = assets;
        SoundManager::isSoundPlay = false;
        std::vector<std::string> regions;
        // One call gives both the frame counts for the null view and the region names that get
        // textures, so the two sides work from the same art.
        frames = standinart::effectFrames(standinart::regions(), &regions);
        for (const std::string& name : regions) assets->addTexture(name, engine::textures::Texture::fromColor(8, 8));
    }
    void TearDown() override {
        SoundManager::isSoundPlay = true;   // sounds back on for the tests after this one
        // The clock is shared by all tests, so calls still waiting on it are dropped before the
        // fixture goes.
        GameMap::clock().purge();
        EffectManager::clear();
        SoundManager::resetForTests();
        GlobalFunction::resetForTests();
        FightFlowTest::TearDown();
    }

    // Plays one record on the layer in its point form. The caller must set the speed state of the
    // record first, since the layer asks for it during the call.
    double replay(EffectLayer& layer, const Asked& a) {
        switch (a.op) {
            case Asked::Self: return layer.addSelf(a.id1, a.x1, a.y1, a.check);
            case Asked::Bullet: return layer.addBullet(a.id1, a.id2, a.x1, a.y1, a.x2, a.y2, a.check);
            case Asked::Effect: return layer.addEffect(a.id1, a.x1, a.y1, 0, a.time, a.rate);
        }
        return -1;
    }

    // Declared before the asset manager, so it is built first and is destroyed after that member.
    zavtest::RecordingEngine gpu;
    std::shared_ptr<engine::assets::AssetManager> assets = std::make_shared<engine::assets::AssetManager>();
    std::unordered_map<std::string, std::int32_t> frames;
};

TEST_F(RecordedDurations, AFightsDurationsAgreeOnTheNullViewAndTheEffectLayer) {
    // The [] lookup gives 0 for art that is missing, so the check stops the test with its message
    // before any fight runs.
    ASSERT_GE(frames["E_1001"], 2) << "the stand-in art was not built";
    int nonZero = 0;
    for (std::int32_t level = 0; level < NullBattleView::SPEED_LEVELS; ++level) {
        // A new recorder for each level keeps the records of the levels apart. It lives on the
        // stack, so it may be the map's view only within this pass of the loop.
        RecordingFramesView recorder(frames);
        recorder.fpsLv = level;
        GameMap::setView(&recorder);
        Value a = Value::newArray(), b = Value::newArray();
        // Fast movers that reach each other: melee (action 1) and ranged (action 3).
        auto tpl = [](int actionType) { return Value::newObject({{"tpl", L({1, actionType, 1, 900, 1500})}}); };
        // Each side has one melee and one ranged hero, so both action types are played from both
        // sides.
        a.push(snap("A_1001_1", 0, 2400, 300, tpl(1)));
        a.push(snap("A_1003_1", 1, 2600, 300, tpl(3)));
        b.push(snap("A_1003_1", 0, 600, 300, tpl(3)));
        b.push(snap("A_1001_1", 1, 400, 300, tpl(1)));
        fight(2, L({-1}), reply(Value::newObject({{"seed", 7}, {"def_th", 1}, {"orgin_team_a", a},
                                                  {"orgin_team_b", b}})));
        runToEnd();
        // The fixture's view goes back before the ASSERT below, which can leave the function and
        // end the recorder's life.
        GameMap::setView(&flow);
        // Guards against an empty or very short record, with which the replay loop would pass
        // without comparing much.
        ASSERT_GT(recorder.asked.size(), 100u) << "level " << level;

        auto layer = std::make_shared<EffectLayer>();
        // The layer reads these two through the lambdas, so setting them before each replay puts
        // it in the state the recorded call had, even where that state changed in the middle of
        // the fight.
        bool fastest = false, ready = false;
        layer->isFastestFn = [&fastest] { return fastest; };
        layer->isReadyFn = [&ready] { return ready; };
        for (const Asked& asked : recorder.asked) {
            fastest = asked.fastest;
            ready = asked.ready;
            EXPECT_NEAR(replay(*layer, asked), asked.answer, 1e-12)
                << asked.id1 << " at level " << level << (asked.ready ? ", turns running" : "");
            if (asked.answer != 0) ++nonZero;
        }
        // No time passes during the replay, so whatever the layer scheduled is still waiting and
        // must not reach the next level's fight.
        GameMap::clock().purge();
        map.reset();
    }
    // Two sides that answer 0 to everything would agree as well, so some of the answers have to be
    // real times.
    EXPECT_GT(nonZero, 10);
}

}  // namespace
