// The effect player on the battle clock: effect ids split three ways, the effect-set lookup, the
// durations the battle times itself by (and 0 at the fastest speed), clips placed, scaled, faded
// and removed at their times, bullets, the path modes, after-images and the lane signs.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/command/effect/EffectManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/module/map/BattleClock.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/map/GameMapLayer.h"
#include "com/pelvan/sound/SoundManager.h"
#include "engine/animation/Juggler.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/support/RecordingEngine.h"
#include "engine/textures/Texture.h"
#include "engine/assets/AssetManager.h"
#include "platform/utils/Random.h"

using com::pelvan::game::command::effect::EffectManager;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::module::map::GameMap;
using com::pelvan::game::ui::map::EffectLayer;
using com::pelvan::sound::SoundManager;
using engine::display::DisplayObject;
using engine::display::MovieClip;
using engine::textures::Texture;
using platform::Value;

namespace {

// A layer with art of known frame counts. Clips play at 15 frames a second, so the expected times
// follow from the counts below: 12 frames last 0.8 s, 9 last 0.6 s and 4 about 0.27 s.
class EffectPlayer : public ::testing::Test {
protected:
    EffectPlayer() {
        GlobalData::s_assetManager = assets;
        SoundManager::isSoundPlay = false;
        // Both flags are read through the lambdas, so a test can change the speed state between
        // two calls on the same layer.
        layer->isFastestFn = [this] { return fastest; };
        layer->isReadyFn = [this] { return ready; };
        clip("E_4003", 12);
        clip("E_4023", 12);
        clip("E_4005", 1);
        clip("E_1001", 9);
        clip("E_2015", 4);
        clip("E_3010", 4);
        clip("E_3030", 45);   // 3 s at 15 a second: trail dots stay while a test looks at them
    }
    ~EffectPlayer() override {
        SoundManager::isSoundPlay = true;   // sounds back on for the tests after this one
        // Runs while the layer and the assets still exist, since members are destroyed after this
        // body. The clock is global, and calls left on it would run in the next test.
        GameMap::clock().purge();
        // An empty function takes away the fixed random source a test may have set.
        platform::utils::setRandomSourceForTests({});
        EffectManager::clear();
        SoundManager::resetForTests();
        GlobalFunction::resetForTests();
        GlobalData::resetForTests();
    }

    // A clip of `frames` frames of 20 x 10 under the art name.
    void clip(const std::string& art, int frames) {
        for (int i = 0; i < frames; ++i) {
            const std::string n = std::to_string(i);
            // Frame names are the art name and the frame number padded to four digits: frame 7 of
            // "E_4003" is "E_40030007". The padding would underflow from frame 10000 on, so a clip
            // must stay below that.
            assets->addTexture(art + std::string(4 - n.size(), '0') + n, Texture::fromColor(20, 10));
        }
    }
    void run(double seconds) { GameMap::clock().advance(seconds); }

    std::shared_ptr<MovieClip> clipAt(int index) {
        // Null when the child is not a movie clip, so tests check the result before using it.
        return std::dynamic_pointer_cast<MovieClip>(layer->getChildAt(index));
    }

    zavtest::RecordingEngine gpu;
    std::shared_ptr<engine::assets::AssetManager> assets = std::make_shared<engine::assets::AssetManager>();
    std::shared_ptr<EffectLayer> layer = std::make_shared<EffectLayer>();
    bool fastest = false;
    bool ready = false;
};

TEST_F(EffectPlayer, TheEffectSetLookupGivesTheFirstMemberOfAKind) {
    GlobalData::s_mConfig_effect = Value::newObject(
        {{"E_001", Value::newArray({"E_2015_8", "E_3010_7", "E_4005_7", "E_9004_5", "E_2016_5"})}});
    // The kind is the digit after "E_". The set holds two ids of kind 2, and the first one in the
    // list is given.
    EXPECT_EQ(EffectLayer::getEId("E_001", 2), "E_2015_8");
    EXPECT_EQ(EffectLayer::getEId("E_001", 9), "E_9004_5");
    // A kind without a member and a set that does not exist both answer an empty id, which the
    // layer's calls accept and answer with 0.
    EXPECT_EQ(EffectLayer::getEId("E_001", 1), "");
    EXPECT_EQ(EffectLayer::getEId("E_001", 10), "");
    EXPECT_EQ(EffectLayer::getEId("E_404", 2), "");
}

TEST_F(EffectPlayer, RateFactors) {
    // Power 5 is the neutral one and each step is a factor of 1.3: power 7 gives 1.3 x 1.3 = 1.69,
    // and power 4 gives 1 / 1.3 = 0.76923.
    const std::pair<int, double> cases[] = {{1, 0.35013}, {4, 0.76923}, {5, 1}, {6, 1.3}, {7, 1.69}, {8, 2.197},
                                            {9, 2.8561}};
    for (const auto& [power, rate] : cases) EXPECT_NEAR(layer->getRate(power), rate, 5e-6) << power;
}

TEST_F(EffectPlayer, AClipAtAPointTakesItsArtAndScaleFromTheId) {
    struct Case {
        const char* id;
        double scale;
        double duration;
    };
    const Case cases[] = {
        {"E_4003_1", 1, 0.8},       // digit 1 is turned by the caller and shown at scale 1
        {"E_4023_8", 2.197, 0.8},
        {"E_4005_7", 1.69, 0.5},    // one frame: fades in 0.5 s
        {"E_4005", 1, 0.5},         // no "_" before the last character: the id is the art name
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(layer->addEffect(c.id, 30, 40, 0.5), c.duration, 1e-12) << c.id;
        auto clip = std::dynamic_pointer_cast<MovieClip>(layer->getChildAt(layer->numChildren() - 1));
        if (c.duration == 0.5) clip = clipAt(0);   // a one-frame clip goes to the bottom
        ASSERT_NE(clip, nullptr) << c.id;
        EXPECT_NEAR(clip->scaleX(), c.scale, 1e-12) << c.id;
        EXPECT_NEAR(clip->scaleY(), c.scale, 1e-12) << c.id;
        EXPECT_NEAR(clip->rotation(), 0.5, 1e-12) << c.id;
        EXPECT_EQ(clip->x(), 30);
        layer->removeChildren();
        // The clips are already off the layer, but their timed calls are not off the clock and
        // would run during the next case.
        GameMap::clock().purge();
    }
    EXPECT_EQ(layer->addEffect("", 0, 0), 0);
    EXPECT_EQ(layer->addEffect("E_4999_5", 0, 0), 0);   // no art
    // 15 frames a second at the rate 0.05 make 0.75, which is under 1, so no clip is made.
    EXPECT_EQ(layer->addEffect("E_4003_5", 0, 0, 0, -1, 0.05), 0);   // below one frame a second
    EXPECT_EQ(layer->numChildren(), 0);
}

TEST_F(EffectPlayer, ClipsAtAPointLiveForTheTimeTheyAnswer) {
    // Played once: 12 frames at 15 a second on top, gone when it completes.
    EXPECT_DOUBLE_EQ(layer->addEffect("E_4003_5", 0, 0), 0.8);
    // The pointer keeps the clip alive after it leaves the layer, so the juggler can still be
    // asked about it below.
    auto played = clipAt(0);
    EXPECT_TRUE(GameMap::clock().juggler()->contains(played.get()));
    run(0.79);
    EXPECT_EQ(layer->numChildren(), 1);
    // 0.79 + 0.02 = 0.81 s, just past the end of the clip.
    run(0.02);
    EXPECT_EQ(layer->numChildren(), 0);
    EXPECT_FALSE(GameMap::clock().juggler()->contains(played.get()));

    // One frame: fades out over 0.5 s.
    EXPECT_DOUBLE_EQ(layer->addEffect("E_4005_5", 0, 0), 0.5);
    run(0.25);
    ASSERT_EQ(layer->numChildren(), 1);
    EXPECT_GT(layer->getChildAt(0)->alpha(), 0);
    EXPECT_LT(layer->getChildAt(0)->alpha(), 1);
    run(0.26);
    EXPECT_EQ(layer->numChildren(), 0);

    // Timed: its first frame at the bottom, off the juggler, fading from 1.8 s, gone at 2 s.
    layer->addChild(std::make_shared<engine::display::Sprite>());
    // The sprite added first shows where the clip goes: the clip takes index 0 beneath it, and the
    // sprite is the one child left at the end.
    EXPECT_DOUBLE_EQ(layer->addEffect("E_4003_5", 0, 0, 0, 2, 1, true), 2);
    auto timed = clipAt(0);
    ASSERT_NE(timed, nullptr);
    EXPECT_FALSE(GameMap::clock().juggler()->contains(timed.get()));
    run(1.79);
    EXPECT_DOUBLE_EQ(timed->alpha(), 1);
    EXPECT_EQ(timed->currentFrame(), 0);
    // At 1.89 s the clip is inside its fade, and the 0.12 s below take it to 2.01 s, past its end.
    run(0.1);
    EXPECT_LT(timed->alpha(), 1);
    run(0.12);
    EXPECT_EQ(layer->numChildren(), 1);
    EXPECT_EQ(timed->parent(), nullptr);
}

TEST_F(EffectPlayer, ClipsAtAPointStopAtTheFastestSpeedOnlyWhileTheFightRuns) {
    // Clips at a point are dropped only when both flags are set. Fastest alone still plays, and so
    // does ready alone at the end of the test.
    fastest = true;
    EXPECT_DOUBLE_EQ(layer->addEffect("E_4003_5", 0, 0), 0.8);   // before the fight
    ready = true;
    EXPECT_EQ(layer->addEffect("E_4003_5", 0, 0), 0);
    // Only the clip from before the fight; the dropped one added nothing.
    EXPECT_EQ(layer->numChildren(), 1);
    ready = false;
    fastest = false;
    ready = true;
    EXPECT_DOUBLE_EQ(layer->addEffect("E_4003_5", 0, 0), 0.8);
}

TEST_F(EffectPlayer, SelfEffects) {
    EXPECT_DOUBLE_EQ(layer->addSelf("E_1001_5", 10, 20, true), 0.6);
    EXPECT_EQ(layer->numChildren(), 0);   // measured only
    // The last digit of the id changes the size and not the length: 0.6 s at power 7 as at power
    // 5.
    EXPECT_DOUBLE_EQ(layer->addSelf("E_1001_7", 10, 20), 0.6);
    ASSERT_EQ(layer->numChildren(), 1);
    // Self effects are shown at twice the scale of their power: 2 x 1.69 = 3.38.
    EXPECT_NEAR(clipAt(0)->scaleX(), 2 * 1.69, 1e-12);
    run(0.61);
    EXPECT_EQ(layer->numChildren(), 0);
    EXPECT_EQ(layer->addSelf("", 0, 0), 0);
    EXPECT_EQ(layer->addSelf("E_1999_5", 0, 0), 0);
    // The fight is not marked as running here, yet the answer is 0: for self effects the fastest
    // speed is enough, unlike for clips at a point.
    fastest = true;
    for (bool check : {false, true}) EXPECT_EQ(layer->addSelf("E_1001_5", 0, 0, check), 0) << check;
    EXPECT_EQ(layer->numChildren(), 0);
}

TEST_F(EffectPlayer, SelfEffectsAndSoundsPlayTheirSounds) {
    // The fixture turns sounds off; this test needs them on, as m_loaded is how it sees that a
    // sound was asked for.
    SoundManager::isSoundPlay = true;
    layer->addSelf("E_1001_5", 0, 0, true, "skill1");
    EXPECT_FALSE(SoundManager::m_loaded.has("skill1"));   // measuring plays nothing
    layer->addSelf("E_1001_5", 0, 0, false, "skill1");
    EXPECT_TRUE(SoundManager::m_loaded.has("skill1"));
    // An effect id loses its power suffix before it is used as a sound name, while a plain name
    // such as "hit" stays whole.
    layer->addSound("E_9020_6");
    EXPECT_TRUE(SoundManager::m_loaded.has("E_9020"));
    EXPECT_FALSE(SoundManager::m_loaded.has("E_9020_6"));
    layer->addSound("hit");
    EXPECT_TRUE(SoundManager::m_loaded.has("hit"));
    // An empty name has to pass without failing; there is nothing further to check.
    layer->addSound("");
}

TEST_F(EffectPlayer, BulletFlightTimes) {
    // The distance is 500 px, and at 0.16 s for every 100 px that makes 5 x 0.16 = 0.8 s.
    EXPECT_DOUBLE_EQ(layer->addBullet("E_2015_5", "", 0, 0, 300, 400), 0.8);
    // A higher power flies faster: the time is divided by the rate of power 8, 1.3 x 1.3 x 1.3 =
    // 2.197.
    EXPECT_NEAR(layer->addBullet("E_2015_8", "", 0, 0, 0, 500), 0.8 / 2.197, 1e-12);
    EXPECT_NEAR(layer->addBullet("E_2015_8", "", 0, 0, 0, 500), 0.364, 5e-4);
    // No flight is shorter than 0.25 s. Here the distance is 0, and the 100 px of the next line
    // would take only 0.16 s.
    EXPECT_DOUBLE_EQ(layer->addBullet("E_2015_5", "", 7, 7, 7, 7, true), 0.25);
    EXPECT_DOUBLE_EQ(layer->addBullet("E_2015_5", "", 0, 0, 0, 100, true), 0.25);
    EXPECT_DOUBLE_EQ(layer->addBullet("E_2015_5", "", 0, 0, 0, 500, true), 0.8);
    EXPECT_EQ(layer->addBullet("", "E_3010_4", 0, 0, 0, 500), 0);   // only the path, in no time
    fastest = true;
    // No time has passed in this test, so the bullets flown above are still on the layer and the
    // clock. Both are emptied so that the zeros below speak for the fastest speed alone.
    layer->removeChildren();
    GameMap::clock().purge();
    for (bool check : {false, true}) EXPECT_EQ(layer->addBullet("E_2015_5", "E_3010_4", 0, 0, 0, 500, check), 0);
    EXPECT_EQ(layer->numChildren(), 0);
    // The trail is skipped along with the bullet, so no dot is left waiting.
    EXPECT_EQ(GameMap::clock().pendingCalls(), 0u);
}

TEST_F(EffectPlayer, ABulletFliesGrowsAndShrinksAndGoesAtItsEnd) {
    const double t = layer->addBullet("E_2015_5", "", 0, 0, 300, 400);
    auto bullet = clipAt(0);
    ASSERT_NE(bullet, nullptr);
    // The bullet starts at half size and grows to 1.7 in its first 0.1 s.
    EXPECT_DOUBLE_EQ(bullet->scaleX(), 0.5);
    EXPECT_NEAR(bullet->rotation(), std::atan2(400.0, 300.0), 1e-12);
    run(0.1);
    EXPECT_NEAR(bullet->scaleX(), 1.7, 1e-9);
    // Together with the 0.1 s above this is half the flight of 0.8 s, and the bullet is at half
    // the way: it moves at an even speed.
    run(t / 2 - 0.1);
    EXPECT_NEAR(bullet->x(), 150, 1e-6);
    EXPECT_NEAR(bullet->y(), 200, 1e-6);
    // At 0.75 s the bullet is shrinking again; the 0.06 s below carry it past its end at 0.8 s.
    run(t / 2 - 0.05);
    EXPECT_LT(bullet->scaleX(), 1.7);
    run(0.06);
    EXPECT_EQ(layer->numChildren(), 0);
}

TEST_F(EffectPlayer, TrailDotsByMode) {
    struct Case {
        const char* id;
        int dots;
        bool scattered;
    };
    // The last digit of a trail id chooses a mode here, which sets the number of dots and whether
    // they scatter, and not a power.
    const Case cases[] = {{"E_3030_5", 5, true}, {"E_3030_8", 5, false}, {"E_3030_7", 8, true},
                          {"E_3030_3", 3, true}, {"E_3030_4", 4, false}};
    // A constant source moves every scattered dot by the same 16 px, which is 40 x (0.9 - 0.5), so
    // the positions can be worked out.
    platform::utils::setRandomSourceForTests([] { return 0.9; });
    for (const Case& c : cases) {
        layer->addPath(c.id, 0, 0, 100, 0, 1.0);
        // All dots are put on the clock at once, one call for each.
        EXPECT_EQ(GameMap::clock().pendingCalls(), std::size_t(c.dots)) << c.id;
        run(1.0);
        ASSERT_EQ(layer->numChildren(), c.dots) << c.id;
        for (int i = 0; i < c.dots; ++i) {
            // The dots divide the line into one part more than their number, so neither end gets a
            // dot. Of five dots on 100 px the first is at 100 / 6 = 16.67, or at 32 when scattered
            // and cut to a whole pixel.
            const double onLine = 100.0 * (i + 1) / (c.dots + 1);
            auto dot = layer->getChildAt(c.dots - 1 - i);   // each dot goes to the bottom
            EXPECT_NEAR(dot->x(), std::trunc(onLine + (c.scattered ? 16 : 0)), 1.0) << c.id << " " << i;
            EXPECT_NEAR(dot->y(), c.scattered ? 16 : 0, 1.0) << c.id << " " << i;
            EXPECT_NEAR(dot->scaleX(), 1.69, 1e-12);   // dots play at power 7
        }
        layer->removeChildren();
        GameMap::clock().purge();
    }
}

TEST_F(EffectPlayer, AReturnTrailsDotsStayLongerTheEarlierTheyCame) {
    // Mode 8 sets how long a dot stays, whatever its art: the four frames of "E_3010" would be
    // over after 0.27 s.
    layer->addPath("E_3010_8", 0, 0, 100, 0, 1.0);
    run(1.0);
    ASSERT_EQ(layer->numChildren(), 5);
    // Dot i comes at (i + 1) / 6 s and stays 2 x (5 - i) / 5 s: the last one is gone first.
    run(0.3);
    EXPECT_EQ(layer->numChildren(), 4);   // dot 4 went at 5/6 + 0.4 s, dot 3 goes at 4/6 + 0.8 s
    // 2.2 s in all. The first dot came at 1/6 s and stays 2 s, so it is the last to go, at about
    // 2.17 s.
    run(0.9);
    EXPECT_EQ(layer->numChildren(), 0);
}

TEST_F(EffectPlayer, LaserAndFlash) {
    clip("E_3020", 2);   // 20 x 10
    layer->addChild(std::make_shared<engine::display::Sprite>());
    layer->addPath("E_3020_9", 10, 10, 110, 10, 0.3);
    auto laser = clipAt(0);
    ASSERT_NE(laser, nullptr);
    // The laser lies just beneath the topmost child, here the sprite added before it.
    EXPECT_EQ(layer->getChildIndex(laser.get()), layer->numChildren() - 2);
    EXPECT_DOUBLE_EQ(laser->scaleX(), 0);
    // Half of the 10 px height, so the beam is centred on its line while it stretches from nothing
    // to its full length.
    EXPECT_DOUBLE_EQ(laser->pivotY(), 5);
    run(0.3);
    EXPECT_NEAR(laser->scaleX(), 5, 1e-9);   // 100 px of a 20 px clip
    run(0.45 + 0.1 + 0.01);
    EXPECT_EQ(laser->parent(), nullptr);

    layer->addPath("E_3010_1", 0, 0, 0, 80, 0.3);
    auto flash = clipAt(0);
    ASSERT_NE(flash, nullptr);
    // The flash stands at the end point of the path and is turned along it; straight down is a
    // quarter turn.
    EXPECT_DOUBLE_EQ(flash->y(), 80);
    EXPECT_NEAR(flash->rotation(), M_PI / 2, 1e-12);
    EXPECT_TRUE(GameMap::clock().juggler()->contains(flash.get()));
    run(0.3);
    EXPECT_EQ(flash->parent(), nullptr);   // four frames at 15 a second, then it removed itself
}

TEST_F(EffectPlayer, SixAfterImagesSpreadOverTheMirrorPath) {
    // Only a figure on the stage is copied, so the layer has to be on it.
    gpu.stage->addChild(layer);
    auto figure = std::make_shared<engine::display::Image>(Texture::fromColor(20, 10));
    figure->setX(50);
    layer->addChild(figure);
    layer->addPath("E_3999_5", 0, 0, 100, 0, 0.4, figure);
    EXPECT_EQ(GameMap::clock().pendingCalls(), 6u);
    double passed = 0;
    for (int k = 1; k <= 6; ++k) {
        // After-image k is due at 0.4 x k / 7 s, the first at about 0.057 s. Each pass stops 1e-6
        // s before that time and then steps 1e-6 s past it, and `passed` holds the whole time run
        // so far.
        run(0.4 * k / 7 - 1e-6 - passed);
        EXPECT_EQ(layer->numChildren(), k) << k;   // figure + k - 1 after-images
        run(2e-6);
        passed = 0.4 * k / 7 + 1e-6;
    }
    // The first after-image has been up for 0.4 x 5 / 7 = 0.286 s by now and is still there, next
    // to the figure and the five others.
    EXPECT_EQ(layer->numChildren(), 7);
    auto last = layer->getChildAt(6);
    EXPECT_DOUBLE_EQ(last->alpha(), 0.8);
    // The figure starts at x 50 and is 20 px wide, so the copy stands on its middle, 50 + 10.
    EXPECT_DOUBLE_EQ(last->x(), 60);
    run(0.31);
    EXPECT_EQ(layer->numChildren(), 1);
    // Off the stage nothing is copied.
    figure->removeFromParent();
    layer->addMirror(figure);
    EXPECT_EQ(layer->numChildren(), 0);
}

// The mirror bullet: a copy of the attacker's figure flies to the target and leaves the mirror
// path's after-images; without an attacker (or its figure) nothing shows and the time is the same.
TEST_F(EffectPlayer, TheMirrorBulletFliesACopyOfTheAttackersFigure) {
    gpu.stage->addChild(layer);
    auto figure = std::make_shared<engine::display::Image>(Texture::fromColor(20, 10));
    figure->setX(50);
    layer->addChild(figure);
    // The lookup is static and shared by all tests, so it is kept here and put back in the last
    // line.
    const auto keptFigureOf = com::pelvan::game::ui::map::GameMapLayer::figureOf;
    com::pelvan::game::ui::map::GameMapLayer::figureOf = [figure](const auto&) { return figure; };
    com::pelvan::game::module::avatar::Avatar attacker("A_1", Value::newObject({{"lv", 1}}), true);

    const double t = layer->addBullet("E_2999_5", "E_3999_5", 60, 5, 260, 5, false, &attacker);
    // 200 px take 0.32 s, which is over the shortest flight of 0.25 s, so the plain distance rule
    // applies.
    EXPECT_NEAR(t, 200.0 / 100 * 0.16, 1e-12);
    // The figure and its flying copy. The after-images are only scheduled yet.
    ASSERT_EQ(layer->numChildren(), 2);
    auto copy = std::dynamic_pointer_cast<engine::display::Image>(layer->getChildAt(1));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, figure);
    EXPECT_DOUBLE_EQ(copy->x(), 60);   // the figure's bounds (50, 0, 20 x 10) by the copy's half size
    EXPECT_DOUBLE_EQ(copy->y(), 5);
    EXPECT_GT(GameMap::clock().pendingCalls(), 0u) << "the after-images follow";
    run(t / 2);
    EXPECT_NEAR(copy->x(), 160, 1e-6);
    run(t / 2 + 1e-6);
    EXPECT_EQ(copy->parent(), nullptr) << "gone when it arrives";
    // Long enough for the last after-image to fade, so the figure alone is left.
    run(1);
    EXPECT_EQ(layer->numChildren(), 1) << "the after-images are gone too";

    EXPECT_NEAR(layer->addBullet("E_2999_5", "", 60, 5, 260, 5, false, nullptr), t, 1e-12);
    EXPECT_EQ(layer->numChildren(), 1);
    com::pelvan::game::ui::map::GameMapLayer::figureOf = keptFigureOf;
}

TEST_F(EffectPlayer, ABurstScattersFromTheDisplaySource) {
    platform::utils::setRandomSourceForTests([] { return 0.75; });
    layer->addEffects("E_4003_5", 100, 100);   // 100 px: two effects, 0.15 s apart
    EXPECT_EQ(layer->numChildren(), 1);
    run(0.15);
    ASSERT_EQ(layer->numChildren(), 2);
    // The exact value is 112.5; positions are cut to whole pixels.
    EXPECT_DOUBLE_EQ(layer->getChildAt(1)->x(), 112);   // 100 + 50 x (0.75 - 0.5)
    EXPECT_DOUBLE_EQ(layer->getChildAt(1)->y(), 112);
}

TEST_F(EffectPlayer, TheLoseSignsSecondPartComesAfterHalfASecond) {
    clip("loseLine1", 8);
    clip("winLine1", 8);
    // This is frame 0000 of the art "loseLine2", the image of the second part.
    assets->addTexture("loseLine20000", Texture::fromColor(40, 20));
    // Done after the art is added, so the sign's lookups start from an empty cache.
    GlobalFunction::resetTextureCacheForTests();
    layer->addLineSign(2, 100, 50);
    ASSERT_EQ(layer->numChildren(), 1);
    // The sign stands 20 px below the point given.
    EXPECT_DOUBLE_EQ(layer->getChildAt(0)->y(), 70);
    // 0.49 s and then 0.51 s lie on either side of the half second after which the image comes.
    run(0.49);
    EXPECT_EQ(layer->numChildren(), 1);
    run(0.02);
    ASSERT_EQ(layer->numChildren(), 2);
    auto image = layer->getChildAt(1);
    EXPECT_DOUBLE_EQ(image->x(), 104);
    EXPECT_DOUBLE_EQ(image->y(), 70);
    // The image appears enlarged and settles at its own size within the next half second.
    EXPECT_GT(image->scaleX(), 1);
    run(0.5);
    EXPECT_NEAR(image->scaleX(), 1, 1e-9);
    run(5);
    EXPECT_EQ(layer->numChildren(), 2);   // both stay until the layer is cleared
    layer->removeChildren();
    layer->addLineSign(1, 100, 50);   // no "winLine2" art: the image is skipped
    run(1);
    EXPECT_EQ(layer->numChildren(), 1);
}

}  // namespace
