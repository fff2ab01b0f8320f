// A buff's clip: made from the kind's "_mc" art on first use, centred on its untrimmed frame, kept,
// and played on the battle clock; no art gives none, asked again each time.
#include <gtest/gtest.h>

#include <memory>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/module/map/BattleClock.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/module/skill/Buff.h"
#include "engine/animation/Juggler.h"
#include "engine/display/MovieClip.h"
#include "engine/support/RecordingEngine.h"
#include "engine/textures/Texture.h"
#include "engine/assets/AssetManager.h"
#include "platform/geom/Rectangle.h"

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::module::map::GameMap;
using com::pelvan::game::module::skill::Buff;
using engine::textures::Texture;

namespace {

class BuffClip : public ::testing::Test {
protected:
    BuffClip() { GlobalData::s_assetManager = assets; }
    ~BuffClip() override {
        GameMap::clock().purge();
        GlobalData::resetForTests();
    }
    zavtest::RecordingEngine gpu;
    std::shared_ptr<engine::assets::AssetManager> assets = std::make_shared<engine::assets::AssetManager>();
};

TEST_F(BuffClip, MadeOnceFromTheKindsArtAndPlayedOnTheBattleClock) {
    auto atlas = Texture::fromColor(64, 64);
    const platform::geom::Rectangle region(0, 0, 40, 30), frame(-20, -10, 100, 60);
    assets->addTexture("stun_mc0000", Texture::fromTexture(atlas, &region, &frame));
    for (int i = 1; i < 10; ++i) assets->addTexture("stun_mc000" + std::to_string(i), Texture::fromColor(40, 30));
    assets->addTexture("stunned0000", Texture::fromColor(8, 8));   // another kind's art

    Buff buff(Buff::BUFF_STUN, 2);
    auto clip = buff.mc();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(buff.mc(), clip);
    EXPECT_EQ(clip->numFrames(), 10);
    EXPECT_DOUBLE_EQ(clip->fps(), Buff::BUFF_FPS);
    EXPECT_TRUE(clip->loop());
    EXPECT_DOUBLE_EQ(clip->pivotX(), 40);
    EXPECT_DOUBLE_EQ(clip->pivotY(), 25);
    EXPECT_TRUE(GameMap::clock().juggler()->contains(clip.get()));
    GameMap::clock().advance(0.55);
    EXPECT_EQ(clip->currentFrame(), 5);
}

TEST_F(BuffClip, AKindWithoutArtHasNoClipUntilItsArtComes) {
    Buff buff(Buff::BUFF_SHIELD, 1);
    EXPECT_EQ(buff.mc(), nullptr);
    EXPECT_EQ(buff.mc(), nullptr);
    assets->addTexture("shield_mc0000", Texture::fromColor(8, 8));
    EXPECT_NE(buff.mc(), nullptr);
    GlobalData::s_assetManager.reset();
    Buff other(Buff::BUFF_SHIELD, 1);
    EXPECT_EQ(other.mc(), nullptr);
}

}  // namespace
