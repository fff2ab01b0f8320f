// The health bar of the battle figure: the fill in both layouts, the band over the change with its
// colour, the figure's reaction, the fastest speed, and the action number's removal.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "com/pelvan/game/command/map/GameMapData.h"
#include "com/pelvan/game/module/avatar/HeroDisplayFixture.h"
#include "engine/animation/Juggler.h"
#include "engine/display/Sprite.h"
#include "engine/filters/ColorMatrixFilter.h"
#include "engine/text/TextField.h"
#include "platform/geom/Rectangle.h"

namespace herodisplaytest {
namespace {

using com::pelvan::game::ui::map::GameMapLayer;
using platform::geom::Rectangle;

const std::vector<double> LOSS{1, 0, 0, 0, 255, 0, 1, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
const std::vector<double> GAIN{0, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0};

class HpBar : public HeroDisplayFixture {
protected:
    // A team's hero with its figure built, at full health of `hpMax`, bar drawn.
    std::shared_ptr<Avatar> fighter(int team = 1, int hpMax = 1000) {
        auto a = hero("A_1001_2", team);
        a->hpMax = hpMax;
        a->hp = hpMax;
        a->fightRes();
        a->refreshHp(hpMax, true);
        clock.advance(2);
        return a;
    }
    static Rectangle clip(const std::shared_ptr<engine::display::Sprite>& s) {
        const auto* r = s->clipRect();
        return r ? *r : Rectangle(-1, -1, -1, -1);
    }
    static std::vector<double> bandMatrix(const Avatar& a) {
        auto f = std::dynamic_pointer_cast<engine::filters::ColorMatrixFilter>(a.m_hpSlotGlowImg->filter());
        return f ? f->matrix() : std::vector<double>{};
    }
};

#define EXPECT_RECT(r, X, Y, W, H)      \
    do {                                \
        const Rectangle rr = (r);       \
        EXPECT_DOUBLE_EQ(rr.x, X);      \
        EXPECT_DOUBLE_EQ(rr.y, Y);      \
        EXPECT_DOUBLE_EQ(rr.width, W);  \
        EXPECT_DOUBLE_EQ(rr.height, H); \
    } while (0)

TEST_F(HpBar, HorizontalFillFullAndEmpty) {
    auto a = fighter();
    EXPECT_RECT(clip(a->m_hpSlotMask), 0, 0, 80, 8);
    EXPECT_TRUE(a->m_hpSlotMask->isFlattened());
    a->refreshHp(0);
    EXPECT_RECT(clip(a->m_hpSlotMask), 0, 0, 0, 8);
    a->refreshHp(333);
    EXPECT_RECT(clip(a->m_hpSlotMask), 0, 0, 27, 8);   // floor(80 x 0.333 + 0.5)
}

TEST_F(HpBar, TheBandSpansTheChangeInItsColour) {
    auto a = fighter();
    struct Step {
        int hp;
        double x, width;
        const std::vector<double>* colour;
    };
    const Step steps[] = {
        {999, 79, 1, &LOSS},    // less than half a pixel: 1 pixel in the loss colour
        {999, 79, 1, &LOSS},    // no change at all: the same
        {500, 40, 40, &LOSS},   // 80 -> 40 pixels
        {750, 40, 20, &GAIN},   // 40 -> 60 pixels
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.hp);
        a->refreshHp(s.hp);
        EXPECT_TRUE(a->m_hpSlotGlow->visible());
        EXPECT_DOUBLE_EQ(a->m_hpSlotGlow->alpha(), 1);
        EXPECT_RECT(clip(a->m_hpSlotGlow), s.x, 0, s.width, 8);
        EXPECT_EQ(bandMatrix(*a), *s.colour);
        EXPECT_TRUE(a->m_hpSlotGlowImg->filter()->isCached());
        clock.advance(0.5);   // a new change cancels the running fade
    }
    clock.advance(1.0);
    EXPECT_FALSE(a->m_hpSlotGlow->visible());
    EXPECT_DOUBLE_EQ(a->m_hpSlotGlow->alpha(), 0);
}

TEST_F(HpBar, AtTheFastestSpeedOnlyTheFillAndTheReactionShow) {
    auto a = fighter();
    GameMapLayer::fpsLv = 3;
    a->refreshHp(500);
    EXPECT_FALSE(a->m_hpSlotGlow->visible());
    EXPECT_RECT(clip(a->m_hpSlotMask), 0, 0, 40, 8);
    clock.advance(0.1);
    EXPECT_NEAR(a->m_fightRes->pivotY(), -20, 1e-9);   // the hop
    clock.advance(0.2);
    EXPECT_NEAR(a->m_fightRes->pivotY(), 0, 1e-9);
}

TEST_F(HpBar, AHitHopsTheFigureTowardsItsSideButNeverWhenTheBarIsFirstDrawn) {
    for (int team : {1, 2}) {
        auto a = fighter(team);
        a->refreshHp(400, true);
        clock.advance(0.1);
        EXPECT_DOUBLE_EQ(a->m_fightRes->pivotY(), 0);
        a->refreshHp(300);
        clock.advance(0.1);
        EXPECT_NEAR(a->m_fightRes->pivotY(), team == 1 ? -20 : 20, 1e-9);
        clock.advance(0.2);
        EXPECT_NEAR(a->m_fightRes->pivotY(), 0, 1e-9);
    }
}

TEST_F(HpBar, PulseInAFightAndTheActingHerosRescale) {
    auto a = fighter();
    GameMap battle(std::make_shared<com::pelvan::game::command::map::GameMapData>(
        Value::newObject({{"id", "M_001_1"}, {"name", "First"}, {"line", Value::newArray({1, Value::newArray()})},
                          {"team1", Value::newArray()}, {"team2", Value::newArray()}, {"win", Value::newArray({-1})}})));
    a->refreshHp(1000);   // full: no hop; no fight: no pulse
    clock.advance(0.2);
    EXPECT_DOUBLE_EQ(a->m_fightRes->scaleX(), 1);
    battle.isFight = true;
    a->refreshHp(1000);
    clock.advance(0.2);
    EXPECT_NEAR(a->m_fightRes->scaleX(), 1.2 * a->getScale(), 1e-9);
    clock.advance(0.2);
    EXPECT_NEAR(a->m_fightRes->scaleX(), a->getScale(), 1e-9);
    GameMap::currentAvatar = a;
    a->refreshHp(100);   // acting: rescaled, not hopped
    clock.advance(0.4);
    EXPECT_NEAR(a->m_fightRes->scaleX(), 1.2 * a->getScale(), 1e-9);
    EXPECT_DOUBLE_EQ(a->m_fightRes->pivotY(), 0);
    GameMap::currentAvatar.reset();
}

TEST_F(HpBar, VerticalLayoutFillsFromTheTeamsOwnEnd) {
    Avatar::iconStyle = 0;
    // The frame style's bars are 6 pixels high.
    auto one = fighter(1);
    EXPECT_RECT(clip(one->m_hpSlotMask), 0, 0, 90, 6);
    one->refreshHp(500);
    EXPECT_RECT(clip(one->m_hpSlotMask), 0, 3, 90, 3);   // the lower half
    EXPECT_RECT(clip(one->m_hpSlotGlow), 0, 0, 90, 3);   // the rows lost, above the new fill
    EXPECT_EQ(bandMatrix(*one), LOSS);
    one->refreshHp(1000);
    EXPECT_RECT(clip(one->m_hpSlotGlow), 0, 0, 90, 3);   // the rows regained
    EXPECT_EQ(bandMatrix(*one), GAIN);

    auto two = fighter(2);
    two->refreshHp(500);
    EXPECT_RECT(clip(two->m_hpSlotMask), 0, 0, 92, 3);   // the upper half
    EXPECT_RECT(clip(two->m_hpSlotGlow), 0, 3, 92, 3);
    // A second loss measures its rows against the whole band, not the last band's part.
    two->refreshHp(0);
    EXPECT_RECT(clip(two->m_hpSlotMask), 0, 0, 92, 0);
    EXPECT_RECT(clip(two->m_hpSlotGlow), 0, 0, 92, 3);
}

TEST_F(HpBar, AHeroWithoutAFigureHasNoBarToDraw) {
    auto a = hero("A_1001_2");
    a->hpMax = 100;
    EXPECT_NO_THROW(a->refreshHp(50));
    EXPECT_EQ(a->m_fightRes, nullptr);
}

TEST_F(HpBar, HidingTheActionNumberDisposesItOnce) {
    auto a = hero("A_1001_2");
    a->actionNum = 3;
    auto figure = a->fightRes();
    auto number = a->m_actionNum;
    ASSERT_NE(number, nullptr);
    a->hideActionNum();
    EXPECT_EQ(number->parent(), nullptr);
    EXPECT_EQ(a->m_tf, nullptr);
    EXPECT_EQ(a->m_actionNum, nullptr);
    EXPECT_NO_THROW(a->hideActionNum());
    EXPECT_EQ(a->hpFrame(), a->m_hpFrame);
}

}  // namespace
}  // namespace herodisplaytest
