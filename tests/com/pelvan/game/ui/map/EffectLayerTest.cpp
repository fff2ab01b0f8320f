// The display factories of the effect layer: clips of every texture under a prefix (order, speed,
// pivot of trimmed art, pausing and removing themselves), images by frame name.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/module/map/BattleClock.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "engine/animation/Juggler.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/support/RecordingEngine.h"
#include "engine/textures/Texture.h"
#include "engine/utils/AssetManager.h"
#include "platform/geom/Rectangle.h"

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::module::map::GameMap;
using com::pelvan::game::ui::map::EffectLayer;
using engine::textures::Texture;

namespace {

class EffectLayerFactories : public ::testing::Test {
protected:
    EffectLayerFactories() { GlobalData::s_assetManager = assets; }
    ~EffectLayerFactories() override {
        GameMap::clock().purge();
        GlobalData::s_assetManager.reset();
        GlobalFunction::resetForTests();
    }

    std::shared_ptr<Texture> add(const std::string& name, double w = 20, double h = 10) {
        auto texture = Texture::fromColor(w, h, 0xFF336699);
        assets->addTexture(name, texture);
        return texture;
    }

    zavtest::RecordingEngine gpu;
    std::shared_ptr<engine::utils::AssetManager> assets = std::make_shared<engine::utils::AssetManager>();
};

TEST_F(EffectLayerFactories, AClipHoldsEveryTextureOfThePrefixInNameOrder) {
    std::vector<std::shared_ptr<Texture>> frames(12);
    for (int i = 11; i >= 0; --i) {   // registered last frame first
        frames[std::size_t(i)] = add("E_2015" + std::string(i < 10 ? "000" : "00") + std::to_string(i), 40, 30);
    }
    add("E_20160000");   // another effect
    add("E_201");        // a shorter name is no frame of it

    auto clip = EffectLayer::newMc("E_2015", 120, -7, 15, true);
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->numFrames(), 12);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(clip->getFrameTexture(i), frames[std::size_t(i)]) << i;
    EXPECT_DOUBLE_EQ(clip->totalTime(), 0.8);
    EXPECT_FALSE(clip->loop());
    EXPECT_TRUE(clip->isPlaying());
    EXPECT_FALSE(clip->touchable());
    EXPECT_DOUBLE_EQ(clip->pivotX(), 20);
    EXPECT_DOUBLE_EQ(clip->pivotY(), 15);
    EXPECT_DOUBLE_EQ(clip->x(), 120);
    EXPECT_DOUBLE_EQ(clip->y(), -7);
    EXPECT_EQ(clip->parent(), nullptr);

    // Without removing itself it keeps the clip's default of looping.
    auto looping = EffectLayer::newMc("E_2015");
    EXPECT_TRUE(looping->loop());
    EXPECT_DOUBLE_EQ(looping->fps(), 30);
    EXPECT_FALSE(looping->hasEventListener(engine::events::Event::COMPLETE));
}

TEST_F(EffectLayerFactories, AOneFrameClipIsPausedWhateverItIsAskedToDoAtItsEnd) {
    add("sign0000");
    for (bool removeSelf : {false, true}) {
        auto clip = EffectLayer::newMc("sign", 0, 0, 30, removeSelf);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->numFrames(), 1);
        EXPECT_FALSE(clip->isPlaying()) << removeSelf;
        EXPECT_FALSE(clip->hasEventListener(engine::events::Event::COMPLETE)) << removeSelf;
    }
}

TEST_F(EffectLayerFactories, TheClipsPivotIsTheCentreOfItsFirstFramesVisibleContent) {
    // 40 x 30 of content trimmed out of a 100 x 60 frame that starts 20 left and 10 above it.
    auto atlas = Texture::fromColor(64, 64);
    const platform::geom::Rectangle region(0, 0, 40, 30), frame(-20, -10, 100, 60);
    assets->addTexture("trim0000", Texture::fromTexture(atlas, &region, &frame));
    assets->addTexture("trim0001", Texture::fromColor(8, 8));
    auto clip = EffectLayer::newMc("trim");
    ASSERT_NE(clip, nullptr);
    EXPECT_DOUBLE_EQ(clip->pivotX(), 40);
    EXPECT_DOUBLE_EQ(clip->pivotY(), 25);
}

TEST_F(EffectLayerFactories, NoTextureOfThePrefixGivesNoClip) {
    add("other0000");
    EXPECT_EQ(EffectLayer::newMc("E_9999"), nullptr);
    GlobalData::s_assetManager.reset();
    EXPECT_EQ(EffectLayer::newMc("other"), nullptr);
}

TEST_F(EffectLayerFactories, AClipThatRemovesItselfLeavesItsParentAndTheBattleClockAtItsEnd) {
    for (int i = 0; i < 3; ++i) add("hit000" + std::to_string(i));
    auto layer = std::make_shared<engine::display::Sprite>();
    auto once = EffectLayer::newMc("hit", 0, 0, 10, true);
    auto looping = EffectLayer::newMc("hit", 0, 0, 10, false);
    const auto& juggler = GameMap::clock().juggler();
    for (const auto& clip : {once, looping}) {
        layer->addChild(clip);
        juggler->add(clip);
    }

    GameMap::clock().advance(0.25);   // frame 2 of 3: still running
    EXPECT_EQ(once->parent(), layer.get());
    GameMap::clock().advance(0.1);
    EXPECT_EQ(once->parent(), nullptr);
    EXPECT_FALSE(juggler->contains(once.get()));
    EXPECT_FALSE(once->isPlaying());
    EXPECT_FALSE(once->hasEventListener(engine::events::Event::COMPLETE));

    GameMap::clock().advance(2);
    EXPECT_EQ(looping->parent(), layer.get());
    EXPECT_TRUE(juggler->contains(looping.get()));
    EXPECT_EQ(layer->numChildren(), 1);
}

TEST_F(EffectLayerFactories, ImageNamesWithoutAFrameNumberGetTheFirstFrames) {
    const struct {
        const char* given;
        const char* loaded;
    } cases[] = {
        {"winLine2", "winLine20000"}, {"bg", "bg0000"}, {"", "0000"}, {"000", "0000000"},
        {"glow0003", "glow0003"}, {"glow0000", "glow0000"}, {"glow000x", "glow000x"},
        {"glow0010", "glow00100000"}, {"0000", "0000"},
    };
    for (const auto& c : cases) EXPECT_EQ(EffectLayer::imgName(c.given), c.loaded) << c.given;

    auto picture = add("winLine20000", 30, 12);
    add("winLine2", 5, 5);   // the bare name is not what is asked for
    auto image = EffectLayer::newImg("winLine2", 50, 60);
    EXPECT_EQ(image->texture(), picture);
    EXPECT_DOUBLE_EQ(image->pivotX(), 15);
    EXPECT_DOUBLE_EQ(image->pivotY(), 6);
    EXPECT_DOUBLE_EQ(image->x(), 50);
    EXPECT_DOUBLE_EQ(image->y(), 60);
    EXPECT_FALSE(image->touchable());
}

}  // namespace
