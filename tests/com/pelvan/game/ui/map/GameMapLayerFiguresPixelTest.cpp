// An overkilled hero's figure drawn headless at the moment its flight meets the side of its lane:
// the flight's walls are the lane's visible edges (the figure's centre on the edge, half of it cut
// off by the lane), turned and enlarged, beside a standing hero; and a hit effect and a number on
// heroes of the lanes still fought after the left lane has closed. With ZAV_WRITE_REFERENCE=1 in the
// environment the tests write the references anew.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "SceneFixture.h"
#include "com/pelvan/game/ui/map/BaseLayer.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/map/InfoLayer.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "platform/text/TextField.h"
#include "com/pelvan/game/ui/map/GameMapLayer.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/support/HeadlessEngine.h"
#include "engine/support/PixelCompare.h"

using namespace scenetest;
using engine::display::DisplayObject;
using engine::display::Quad;
using engine::display::Sprite;
using com::pelvan::game::ui::map::EffectLayer;

namespace {

class FiguresPixelTest : public ::testing::Test {
protected:
    zavtest::HeadlessEngine gpu{240, 320};
    SceneFixture s{240, 320};

    void SetUp() override {
        gpu.root().addChild(s.scene->mapStage);
        s.battle(SceneFixture::stage(3, L({"m001", "m002", "m003"})));
        GameMapLayer::figureOf = [](const Avatar& a) -> std::shared_ptr<DisplayObject> { return a.m_fightRes; };
    }

    // A hero whose figure is a 24 x 24 square, red above and yellow below, at (x, y) of its lane.
    std::shared_ptr<Avatar> hero(int team, int line, double x, double y) {
        auto a = std::make_shared<Avatar>("A_0000_0", Value::newObject({{"lv", 1}}), true);
        a->team = team;
        a->line = line;
        a->initbuffs();
        auto fig = std::make_shared<Sprite>();
        auto top = std::make_shared<Quad>(24, 12, 0xE02020);
        top->setX(-12);
        top->setY(-12);
        auto bottom = std::make_shared<Quad>(24, 12, 0xF0E040);
        bottom->setX(-12);
        fig->addChild(top);
        fig->addChild(bottom);
        a->m_fightRes = fig;
        s.scene->addAvatar(*a, -1);
        s.scene->figurePlace(*a, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
        return a;
    }

    void compare(const std::string& name) {
        const auto actual = gpu.frame();
        zavtest::compareWithReference(*actual, "com/" + name);
    }
};

TEST_F(FiguresPixelTest, AnOverkilledHeroMeetsTheSideOfItsLane) {
    // The middle lane is 80 px wide: struck from 40 px left and 40 px below with the middle draw,
    // the figure flies up and right at 1000 px/s and meets the right edge 40 / 707 s after it starts.
    const auto victim = hero(2, 1, 0, 200);
    const auto killer = hero(1, 1, -40, 240);
    const auto bystander = hero(1, 0, 0, 160);
    s.nextRandom = 0.5;
    s.scene->deadFade(*victim, killer.get());
    s.clock.advance(0.4 + 40 / (1000 / std::sqrt(2.0)) - 0.002);
    compare("battle-figure-flight.png");
    (void)bystander;
}

TEST_F(FiguresPixelTest, AfterTheLeftLaneClosesEffectsAndNumbersStandOnTheHeroesOfTheLanesStillFought) {
    platform::text::TextField::registerEmbeddedFamily("DejaVu Sans");
    com::pelvan::global::GlobalConfig::FONT_0 = "DejaVu Sans";
    // A cyan hit effect of one frame.
    s.assets->addTexture("E_7001_50000", engine::textures::Texture::fromColor(16, 16, 0xFF20E0E0));
    const auto middle = hero(1, 1, 10, 200);
    const auto right = hero(2, 2, -20, 120);
    // The left lane is decided: the two others share the width, as the battle gives it at the close.
    s.map->winnerList = {2, 0, 0};
    Position::lineOffset = 1800;
    s.scene->closeLine();
    s.run(2.5);   // the slide is over at 2.0 s
    for (const auto& a : {middle, right}) {
        std::int32_t x = 0, y = 0;
        EffectLayer::avatarPoint(*a, -1, x, y);
        const auto fig = a->m_fightRes;
        EXPECT_EQ(x, static_cast<std::int32_t>(fig->x() + s.scene->getLineSpr(a->line)->x())) << a->line;
        EXPECT_EQ(y, static_cast<std::int32_t>(fig->y())) << a->line;
        s.scene->effectLayer->addEffectForAvatar("E_7001_5", *a, 0, 10);
        s.scene->infoLayer->popInjuredForAvatar("120", *a, 0xFF4040, 20, 10);
    }
    s.run(0.5);
    compare("battle-effects-after-a-lane-closes.png");
}

}  // namespace
