// The battle times itself by the durations its view answers. A headless replay's null view with
// the "frames" model must answer what the effect layer answers for the same art: a list of the
// view calls a battle makes, at every speed level with the fight turns running or not, is played
// against both with the stand-in art's frame counts, and the answers must agree.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/avatar/AvatarFixture.h"
#include "com/pelvan/game/module/map/BattleClock.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/module/map/NullBattleView.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/map/StandinArtRegions.h"
#include "com/pelvan/sound/SoundManager.h"
#include "engine/support/RecordingEngine.h"
#include "engine/textures/Texture.h"
#include "engine/assets/AssetManager.h"

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::module::avatar::Avatar;
using com::pelvan::game::module::map::GameMap;
using com::pelvan::game::module::map::NullBattleView;
using com::pelvan::game::module::map::Position;
using com::pelvan::game::ui::map::EffectLayer;
using com::pelvan::sound::SoundManager;
using engine::textures::Texture;
using platform::Value;

namespace {

// One call of the battle to its view that answers a duration.
struct ViewCall {
    enum Op { Self, SelfForAvatar, Bullet, BulletForAvatar, BulletForAvatarOnly, Effect } op;
    const char* id1;
    const char* id2 = "";
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;   // points, or the offset of BulletForAvatarOnly
    bool check = false;
    double time = -1;
    double rate = 1;
};

// The calls of a battle's actions: self effects measured and then played, bullets measured and
// flown, hits, trail dots, timed clips and ids without art.
const ViewCall kCalls[] = {
    {ViewCall::SelfForAvatar, "E_1001_5", "", 0, 0, 0, 0, true},
    {ViewCall::SelfForAvatar, "E_1001_5"},
    {ViewCall::Self, "E_1002_7", "", 100, 300, 0, 0, true},
    {ViewCall::Self, "E_1003_4", "", 100, 300},
    {ViewCall::Self, "E_1999_5", "", 100, 300, 0, 0, true},
    {ViewCall::Self, "", "", 100, 300, 0, 0, true},
    {ViewCall::BulletForAvatar, "E_2015_8", "E_3010_7", 0, 0, 0, 0, true},
    {ViewCall::BulletForAvatar, "E_2015_8", "E_3010_7"},
    {ViewCall::Bullet, "E_2023_5", "", 100, 100, 400, 500, true},
    {ViewCall::Bullet, "E_2023_5", "E_3013_4", 100, 100, 400, 500},
    {ViewCall::Bullet, "E_2001_6", "", 200, 200, 200, 200},
    {ViewCall::Bullet, "E_2006_5", "", 0, 0, 0, 100, true},
    {ViewCall::Bullet, "", "E_3010_5", 0, 0, 0, 500},
    {ViewCall::BulletForAvatarOnly, "E_2021_7", "", 120, -90, 0, 0, true},
    {ViewCall::BulletForAvatarOnly, "E_2021_7", "E_3011_9", 120, -90},
    {ViewCall::Effect, "E_4005_7", "", 300, 400},
    {ViewCall::Effect, "E_4003_1", "", 300, 400, 0, 0, false, -1, 1},
    {ViewCall::Effect, "E_4023_9", "", 300, 400},
    {ViewCall::Effect, "E_4023", "", 300, 400},
    {ViewCall::Effect, "E_3010_7", "", 300, 400, 0, 0, false, -1, 1},
    {ViewCall::Effect, "E_3010_7", "", 300, 400, 0, 0, false, 1.2, 1},
    {ViewCall::Effect, "E_4900_5", "", 300, 400, 0, 0, false, 2},
    {ViewCall::Effect, "E_4007_5", "", 300, 400, 0, 0, false, -1, 2},
    {ViewCall::Effect, "E_4999_5", "", 300, 400},
    {ViewCall::Effect, "", "", 300, 400},
};

class BattleViewDurations : public avatartest::AvatarFixture {
protected:
    void SetUp() override {
        AvatarFixture::SetUp();
        Position::setStageSize(640, 960);
        Position::setLaneCount(3);
        GlobalData::s_assetManager = assets;
        SoundManager::isSoundPlay = false;
        // The frame counts of the stand-in art by art name, and its regions in the asset manager.
        const std::vector<std::string> names = standinart::regions();
        for (const std::string& name : names) assets->addTexture(name, Texture::fromColor(8, 8));
        frames = standinart::effectFrames(names);
        layer->isFastestFn = [this] { return null->isFastest(); };
        layer->isReadyFn = [this] { return null->isReady; };
    }
    void TearDown() override {
        SoundManager::isSoundPlay = true;   // sounds back on for the tests after this one
        GameMap::clock().purge();
        SoundManager::resetForTests();
        GlobalFunction::resetForTests();
        Position::resetForTests();
        AvatarFixture::TearDown();
    }

    std::shared_ptr<Avatar> hero(int team, int line, int pos, double offset) {
        auto a = std::make_shared<Avatar>("A_1001_2", Value::newObject({{"lv", 1}}), true);
        a->team = team;
        a->line = line;
        a->pos = pos;
        a->offset = offset;
        return a;
    }

    // The call on the effect layer, and on the null view (which has only the hero form of a self
    // effect: its length does not depend on the point).
    double onLayer(const ViewCall& c) {
        switch (c.op) {
            case ViewCall::Self: return layer->addSelf(c.id1, c.x1, c.y1, c.check);
            case ViewCall::SelfForAvatar: return layer->addSelfForAvatar(c.id1, *actor, c.check);
            case ViewCall::Bullet: return layer->addBullet(c.id1, c.id2, c.x1, c.y1, c.x2, c.y2, c.check);
            case ViewCall::BulletForAvatar: return layer->addBulletForAvatar(c.id1, c.id2, *actor, *target, c.check);
            case ViewCall::BulletForAvatarOnly:
                return layer->addBulletForAvatarOnly(c.id1, c.id2, *actor, c.x1, c.y1, c.check);
            case ViewCall::Effect: return layer->addEffect(c.id1, c.x1, c.y1, 0, c.time, c.rate);
        }
        return -1;
    }
    double onNull(const ViewCall& c) {
        switch (c.op) {
            case ViewCall::Self:
            case ViewCall::SelfForAvatar: return null->addSelfForAvatar(c.id1, *actor, c.check);
            case ViewCall::Bullet: return null->addBullet(c.id1, c.id2, c.x1, c.y1, c.x2, c.y2, c.check);
            case ViewCall::BulletForAvatar: return null->addBulletForAvatar(c.id1, c.id2, *actor, *target, c.check);
            case ViewCall::BulletForAvatarOnly:
                return null->addBulletForAvatarOnly(c.id1, c.id2, *actor, c.x1, c.y1, c.check);
            case ViewCall::Effect: return null->addEffect(c.id1, c.x1, c.y1, 0, c.time, c.rate);
        }
        return -1;
    }

    zavtest::RecordingEngine gpu;
    std::shared_ptr<engine::assets::AssetManager> assets = std::make_shared<engine::assets::AssetManager>();
    std::unordered_map<std::string, std::int32_t> frames;
    std::unique_ptr<NullBattleView> null;
    std::shared_ptr<EffectLayer> layer = std::make_shared<EffectLayer>();
    std::shared_ptr<Avatar> actor, target;
};

TEST_F(BattleViewDurations, TheNullViewsFramesModelAnswersAsTheEffectLayerDoes) {
    ASSERT_GE(frames["E_1001"], 2) << "the stand-in art was not built";
    ASSERT_EQ(frames["E_4003"], 1);
    null = std::make_unique<NullBattleView>(frames);
    actor = hero(1, 0, 2400, 150);
    target = hero(2, 2, 600, -200);
    int compared = 0, nonZero = 0;
    for (std::int32_t level = 0; level < NullBattleView::SPEED_LEVELS; ++level) {
        for (bool ready : {false, true}) {
            null->fpsLv = level;
            null->isReady = ready;
            for (const ViewCall& c : kCalls) {
                const double expected = onLayer(c);
                const double answered = onNull(c);
                EXPECT_NEAR(answered, expected, 1e-12)
                    << "call " << (&c - kCalls) << " (" << c.id1 << ") at level " << level << (ready ? ", turns running" : "");
                ++compared;
                if (expected != 0) ++nonZero;
            }
            layer->removeChildren();
            GameMap::clock().purge();
        }
    }
    EXPECT_EQ(compared, 8 * int(std::size(kCalls)));
    EXPECT_GT(nonZero, compared / 2);
}

}  // namespace
