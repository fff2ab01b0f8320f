// The heroes' figures on the battle scene under the battle clock: focus and settle, hops and swings,
// moves, lane changes, lunges and dodges, the range marker, buff clips, the three exits of a dying
// hero with the drop bag, the blessing, the entrance, and a scene cleared mid-step.
#include "com/pelvan/game/ui/map/GameMapLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "com/pelvan/game/module/skill/Buff.h"
#include "com/pelvan/game/ui/map/AvatarLayer.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/map/InfoLayer.h"
#include "engine/animation/Juggler.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/support/RecordingEngine.h"
#include "engine/textures/Texture.h"
#include "platform/text/TextField.h"

using namespace scenetest;
using com::pelvan::game::module::skill::Buff;
using com::pelvan::game::ui::map::AvatarLayer;
using engine::display::DisplayObject;
using engine::display::Image;
using engine::display::Quad;
using engine::display::Sprite;
using engine::textures::Texture;

namespace {

constexpr double kEps = 1e-6;
// A sliver of battle time: steps due at a time are checked just before and just after it.
constexpr double kTick = 1e-4;

// Heroes of three templates: one that walks (action type 1), one that never walks (3).
Value templates() {
    const auto entry = [](int actionType) {
        return Value::newObject(
            {{"tl", L({1, actionType, 1, 5, 40, 1, 300, 500, L({}), 7, 0})},
             {"pl", L({100, 10, 50, 5, 20, 2, 30, 3, 100, 300, "", "", ""})}});
    };
    return Value::newObject({{"A_1001_2", entry(1)}, {"A_3001_2", entry(3)}});
}

class FiguresTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::text::TextField::registerEmbeddedFamily("DejaVu Sans");
        GlobalData::s_mConfig_avatar = templates();
        Position::setLaneCount(3);
        scene.show(3);
        GameMapLayer::figureOf = [](const Avatar& a) -> std::shared_ptr<DisplayObject> { return a.m_fightRes; };
    }

    // A hero in a fight (its buff table made) with a figure of its own: a 20 x 20 body, the bar's
    // frame, the clipped fill, the glow and the buff holder, placed in its lane at its place.
    std::shared_ptr<Avatar> hero(int team, int line, int pos, double offset, const std::string& id = "A_1001_2") {
        auto a = std::make_shared<Avatar>(id, Value::newObject({{"lv", 1}}), true);
        a->team = team;
        a->line = line;
        a->pos = pos;
        a->offset = offset;
        a->initbuffs();
        auto fig = std::make_shared<Sprite>();
        auto body = std::make_shared<Quad>(20, 20, 0xFF0000);
        body->setX(-10);
        body->setY(-10);
        fig->addChild(body);
        a->m_hpFrame = std::make_shared<Image>(Texture::fromColor(24, 4, 0xFF000000));
        a->m_hpSlotMask = std::make_shared<Sprite>();
        const platform::geom::Rectangle fill(0, 0, 12, 4);
        a->m_hpSlotMask->setClipRect(&fill);
        a->m_hpSlotGlow = std::make_shared<Sprite>();
        a->m_buff = std::make_shared<Sprite>();
        for (const std::shared_ptr<DisplayObject>& part :
             {std::shared_ptr<DisplayObject>(a->m_hpFrame), std::shared_ptr<DisplayObject>(a->m_hpSlotMask),
              std::shared_ptr<DisplayObject>(a->m_hpSlotGlow), std::shared_ptr<DisplayObject>(a->m_buff)})
            fig->addChild(part);
        a->m_fightRes = fig;
        scene.addAvatar(*a, -1);
        scene.figurePlace(*a, Position::offsetToPixel(offset), Position::posToPixel(pos));
        return a;
    }
    std::shared_ptr<Sprite> fig(const Avatar& a) { return a.m_fightRes; }
    void advance(double seconds) { s.clock.advance(seconds); }
    // To a battle time counted from the test's start.
    void advanceTo(double t) { s.clock.advance(t - s.clock.now()); }
    bool moving(const Avatar& a) { return scene.juggler()->containsTweens(Value(std::shared_ptr<DisplayObject>(fig(a)))); }
    AvatarLayer& laneLayer(int line) { return *scene.lineEntry(line)->avatar; }

    zavtest::RecordingEngine gpu;
    SceneFixture s;
    GameMapLayer& scene = *s.scene;
};

// ---- Acting -------------------------------------------------------------------------------------------

TEST_F(FiguresTest, TheActingHeroStepsForwardOnTopOfItsLaneAndSettlesOnItsPlace) {
    const auto a = hero(1, 1, 2000, 100);
    const auto b = hero(1, 1, 1800, 0);
    ASSERT_EQ(laneLayer(1).getChildIndex(fig(*a).get()), 0);
    fig(*a)->setAlpha(0.3);
    scene.figureFocus(*a);
    EXPECT_EQ(laneLayer(1).getChildIndex(fig(*a).get()), 1);
    advance(0.15);
    EXPECT_NEAR(fig(*a)->scaleX(), 1.2, kEps);
    EXPECT_NEAR(fig(*a)->alpha(), 1, kEps);

    // The hero has walked meanwhile; it settles on its new place at its own scale.
    a->pos = 1600;
    a->offset = -200;
    scene.figureSettle(*a);
    advance(0.075);
    EXPECT_GT(fig(*a)->scaleX(), 1.0 + kEps);
    advance(0.075);
    EXPECT_NEAR(fig(*a)->scaleX(), 1.0, kEps);
    EXPECT_NEAR(fig(*a)->x(), Position::offsetToPixel(-200), kEps);
    EXPECT_NEAR(fig(*a)->y(), Position::posToPixel(1600), kEps);
    EXPECT_FALSE(moving(*a));
    (void)b;
}

TEST_F(FiguresTest, TheDisplayScaleIsABossesASummonedHerosOrTheNormalOne) {
    struct Case {
        bool boss;
        bool summoned;
        double scale;
    };
    for (const Case c : {Case{false, false, 1.0}, Case{true, false, 1.3}, Case{false, true, 0.8}, Case{true, true, 1.3}}) {
        const auto a = hero(2, 0, 800, 0);
        a->isBoss = c.boss;
        if (c.summoned) a->buffs->push_back({"summon", std::make_shared<Buff>("summon", 3)});
        scene.figureReady(*a);
        EXPECT_NEAR(fig(*a)->scaleX(), c.scale, kEps) << c.boss << c.summoned;
        scene.figureFocus(*a);
        advance(0.15);
        EXPECT_NEAR(fig(*a)->scaleY(), c.scale * 1.2, kEps) << c.boss << c.summoned;
    }
}

TEST_F(FiguresTest, HopsAndSwingsFollowTheFigureAsItStandsWhenTheyAreAdded) {
    // Three hops of 0.4 / 3 s from (x0, y0) to (x1, y1): each up step half-way through a hop, turned
    // one way and then the other, at 1.15 times the scale; the figure ends upright at its scale.
    const auto a = hero(1, 0, 2400, 0);
    const double x0 = fig(*a)->x(), y0 = fig(*a)->y();
    const double x1 = x0 + 30, y1 = y0 - 90;
    a->resBounce(static_cast<std::int32_t>(x1), static_cast<std::int32_t>(y1), 1.15, 0.2, 0.4);
    const double h = 0.4 / 3;
    for (int i = 0; i < 3; ++i) {
        advance(h / 2);
        EXPECT_NEAR(fig(*a)->scaleX(), 1.15, kEps) << i;
        EXPECT_NEAR(fig(*a)->rotation(), i % 2 == 0 ? 0.1 : -0.1, kEps) << i;
        EXPECT_NEAR(fig(*a)->y(), y0 + (y1 - y0) * (i + 0.5) / 3, kEps) << i;
        advance(h / 2);
        EXPECT_NEAR(fig(*a)->scaleX(), 1.0, kEps) << i;
        EXPECT_NEAR(fig(*a)->rotation(), 0, kEps) << i;
    }
    EXPECT_NEAR(fig(*a)->x(), x1, kEps);
    EXPECT_NEAR(fig(*a)->y(), y1, kEps);

    // A speech: up to 1.3 times the scale it has when it starts, and back.
    a->resSpeak();
    advance(0.4);
    EXPECT_NEAR(fig(*a)->scaleX(), 1.3, kEps);
    advance(0.6);
    EXPECT_NEAR(fig(*a)->scaleX(), 1.0, kEps);

    // Two swings (0.12 s steps over 0.2 s), each half as wide as the one before.
    a->resSwing(0.12, 0.2);
    advance(0.05);
    EXPECT_NEAR(fig(*a)->rotation(), 0.5, kEps);
    advance(0.1);
    EXPECT_NEAR(fig(*a)->rotation(), -0.25, kEps);
    advance(0.05);
    EXPECT_NEAR(fig(*a)->rotation(), 0, kEps);
    EXPECT_FALSE(moving(*a));
}

TEST_F(FiguresTest, MovesPulsesSlidesAndTheEntrance) {
    const auto a = hero(2, 2, 600, 0);
    // Carried along: the move starts after its delay and ends after its time; the pulse swells the
    // figure to 1.2 times its scale over the same start.
    scene.figureMove(*a, 40, 300, 0.3, 0.1);
    scene.figurePulse(*a, 0.1);
    advance(0.1);
    EXPECT_NEAR(fig(*a)->x(), 0, kEps);
    advance(0.2);
    EXPECT_NEAR(fig(*a)->scaleX(), 1.2, kEps);
    advance(0.1);
    EXPECT_NEAR(fig(*a)->x(), 40, kEps);
    EXPECT_NEAR(fig(*a)->y(), 300, kEps);
    advance(0.1);
    EXPECT_NEAR(fig(*a)->scaleX(), 1.0, kEps);

    scene.figureSlideX(*a, -50, false);
    EXPECT_NEAR(fig(*a)->x(), -50, kEps);
    scene.figureSlideX(*a, 70, true);
    advance(0.4);
    EXPECT_NEAR(fig(*a)->x(), 10, kEps);
    advance(0.4);
    EXPECT_NEAR(fig(*a)->x(), 70, kEps);

    scene.figureShrink(*a);
    EXPECT_EQ(fig(*a)->scaleX(), 0);
    scene.figureGrow(*a, 0.5);
    advance(0.5);
    EXPECT_NEAR(fig(*a)->scaleX(), 1.0, kEps);
    scene.figureHide(*a);
    EXPECT_FALSE(fig(*a)->visible());
    scene.figureReady(*a);
    EXPECT_TRUE(fig(*a)->visible());
}

TEST_F(FiguresTest, ALaneChangeShrinksTheFigureMovesItToTheNewLaneAndRegrowsIt) {
    const auto a = hero(1, 0, 1500, 100);
    GameMap::actionDelay = 0.5;
    a->reline(2, Avatar::NO_POS, Avatar::NO_POS, 2, 0.1);
    // Shrinking from 0.6 s, into the new lane at 3.9 s, regrowing from 4.1 s, each within 1.4 / 3 s.
    const double shrink = 1.4 / 3;
    advanceTo(0.6 + shrink + kTick);
    EXPECT_NEAR(fig(*a)->scaleX(), 0, kEps);
    EXPECT_EQ(fig(*a)->parent(), &laneLayer(0));
    advanceTo(3.9 - kTick);
    EXPECT_EQ(fig(*a)->parent(), &laneLayer(0));
    advanceTo(3.9 + kTick);
    EXPECT_EQ(fig(*a)->parent(), &laneLayer(2));
    EXPECT_NEAR(fig(*a)->y(), Position::posToPixel(Position::LINE_POS), kEps);
    EXPECT_NEAR(fig(*a)->x(), 0, kEps);
    EXPECT_NEAR(fig(*a)->scaleX(), 0, kEps);
    advanceTo(4.1 + shrink + kTick);
    EXPECT_NEAR(fig(*a)->scaleX(), 1.0, kEps);
    EXPECT_FALSE(moving(*a));
}

// ---- Strikes -------------------------------------------------------------------------------------------

TEST_F(FiguresTest, TheLungeGoesTowardTheTargetOnItsLaneElseStraightAheadAndComesBack) {
    struct Case {
        const char* what;
        int team;
        int targetLine;   // -1: no target
        int x;            // the strike's column, -1 for none
        double dx, dy;    // the figure's shift at the lunge's end
    };
    // The target stands 300 px straight above (team 1) or below (team 2) on the same lane.
    const Case cases[] = {
        {"target above", 1, 0, -1, 0, -25},
        {"target below", 2, 0, -1, 0, 25},
        {"target on another lane, team 1", 1, 1, -1, 0, -25},
        {"target on another lane, team 2", 2, 1, -1, 0, 25},
        {"a column", 1, -1, 0, -40, 0},
    };
    for (const Case& c : cases) {
        const auto a = hero(c.team, 0, 1500, 500);
        const double y = fig(*a)->y();
        const std::shared_ptr<Avatar> t =
            c.targetLine < 0 ? nullptr : hero(3 - c.team, c.targetLine, c.team == 1 ? 300 : 2700, 500);
        if (t) fig(*t)->setY(y + (c.team == 1 ? -300 : 300));
        if (c.x >= 0) fig(*a)->setX(40);
        const double x0 = fig(*a)->x();
        scene.attackTween(*a, t.get(), c.x, 0.1);
        advance(0.1 + 0.25);
        EXPECT_NEAR(fig(*a)->x(), x0 + c.dx, kEps) << c.what;
        EXPECT_NEAR(fig(*a)->y(), y + c.dy, kEps) << c.what;
        EXPECT_NEAR(fig(*a)->scaleX(), 0.9, kEps) << c.what;
        advance(0.25);
        EXPECT_NEAR(fig(*a)->x(), x0, kEps) << c.what;
        EXPECT_NEAR(fig(*a)->y(), y, kEps) << c.what;
        EXPECT_NEAR(fig(*a)->scaleX(), 1.0, kEps) << c.what;
    }
    // Without a target or a column nothing moves.
    const auto a = hero(1, 1, 1500, 0);
    scene.attackTween(*a, nullptr, -1, 0);
    EXPECT_FALSE(moving(*a));
}

TEST_F(FiguresTest, ADodgeLeansAwayFromTheLanesMiddleAndBack) {
    for (const double offset : {0.0, 250.0, -250.0}) {
        const auto a = hero(2, 1, 800, offset);
        scene.missTween(*a);
        advance(0.2);
        EXPECT_NEAR(fig(*a)->pivotX(), offset >= 0 ? -40 : 40, kEps) << offset;
        EXPECT_NEAR(fig(*a)->scaleX(), 0.9, kEps) << offset;
        advance(0.2);
        EXPECT_NEAR(fig(*a)->pivotX(), 0, kEps) << offset;
        EXPECT_NEAR(fig(*a)->scaleX(), 1.0, kEps) << offset;
    }
}

// ---- The range marker and buff clips -----------------------------------------------------------------

TEST_F(FiguresTest, TheRangeMarkerStandsUnderTheFiguresCentredOnTheHero) {
    const auto a = hero(1, 1, 2000, 0);
    scene.showRange(*a, 300);   // no picture: no marker, no failure
    EXPECT_EQ(a->m_fightRange, nullptr);

    s.assets->addTexture("range0000", Texture::fromColor(16, 16, 0x8000FF00));
    scene.showRange(*a, 300);
    const auto marker = a->m_fightRange;
    ASSERT_NE(marker, nullptr);
    const double side = Position::LANDFORM_POS * (300 * 2 + 70);
    EXPECT_NEAR(marker->width(), side, kEps);
    EXPECT_EQ(marker->parent(), &laneLayer(1));
    EXPECT_EQ(laneLayer(1).getChildIndex(marker.get()), 0);
    EXPECT_NEAR(marker->x() + side / 2, fig(*a)->x(), kEps);
    EXPECT_NEAR(marker->y() + side / 2, fig(*a)->y(), kEps);

    fig(*a)->setX(33);
    fig(*a)->setY(250);
    scene.followRange(*a);
    EXPECT_NEAR(marker->x() + side / 2, 33, kEps);
    EXPECT_NEAR(marker->y() + side / 2, 250, kEps);

    fig(*a)->setRotation(0.4);
    fig(*a)->setScaleX(0.5);
    scene.hideRange(*a);
    EXPECT_FALSE(marker->visible());
    EXPECT_EQ(fig(*a)->rotation(), 0);
    EXPECT_NEAR(fig(*a)->scaleX(), 1.0, kEps);
    scene.showRange(*a, 100);
    EXPECT_EQ(a->m_fightRange, marker);
    EXPECT_TRUE(marker->visible());
    EXPECT_EQ(laneLayer(1).numChildren(), 2);
}

TEST_F(FiguresTest, BuffClipsComeAndGoInTheFiguresBuffHolder) {
    s.assets->addTexture("stun_mc0000", Texture::fromColor(8, 8));
    s.assets->addTexture("stun_mc0001", Texture::fromColor(8, 8));
    const auto a = hero(2, 0, 900, 0);
    Buff stun("stun", 2), weak("weak", 1, 0.5);
    scene.showBuff(*a, stun);
    scene.showBuff(*a, weak);   // no art: no clip
    ASSERT_EQ(a->m_buff->numChildren(), 1);
    EXPECT_EQ(a->m_buff->getChildAt(0), stun.mc());
    scene.removeBuffClip(*a, stun);
    EXPECT_EQ(a->m_buff->numChildren(), 0);
    scene.showBuff(*a, stun);
    scene.figureReady(*a);   // a new fight starts without clips
    EXPECT_EQ(a->m_buff->numChildren(), 0);
}

// ---- Death ------------------------------------------------------------------------------------------------

TEST_F(FiguresTest, AFallenHeroFadesShrinksAndLeavesItsLane) {
    const auto a = hero(2, 1, 900, 0);
    const double y = fig(*a)->y();
    scene.deadFade(*a, nullptr);
    advance(0.1);
    EXPECT_NEAR(fig(*a)->pivotY(), 20, kEps);   // the hop of team 2
    advance(0.2);
    EXPECT_NEAR(fig(*a)->pivotY(), 0, kEps);
    advanceTo(0.5 - kTick);
    EXPECT_EQ(fig(*a)->parent(), &laneLayer(1));
    advanceTo(0.5 + kTick);
    EXPECT_EQ(fig(*a)->parent(), nullptr);
    EXPECT_FALSE(fig(*a)->visible());
    EXPECT_NEAR(fig(*a)->alpha(), 0, kEps);
    EXPECT_NEAR(fig(*a)->scaleX(), 0.2, kEps);
    EXPECT_NEAR(fig(*a)->y(), y - 30, kEps);
    EXPECT_EQ(a->m_hpSlotMask->clipRect(), nullptr);

    // At the fastest speed the figure goes at once, its running steps stopped.
    const auto b = hero(1, 1, 2000, 0);
    scene.figureGrow(*b, 0.5);
    scene.deadFast(*b);
    EXPECT_FALSE(fig(*b)->visible());
    EXPECT_FALSE(moving(*b));
    EXPECT_EQ(b->m_hpSlotMask->clipRect(), nullptr);
}

TEST_F(FiguresTest, AHeroThatNeverWalksFadesEvenWhenOverkilled) {
    const auto a = hero(2, 1, 900, 0, "A_3001_2");
    const auto killer = hero(1, 1, 1500, 0);
    scene.deadFade(*a, killer.get());
    advance(0.5 + kTick);
    EXPECT_EQ(fig(*a)->parent(), nullptr);
    EXPECT_NEAR(fig(*a)->scaleX(), 0.2, kEps);
    EXPECT_TRUE(a->m_hpFrame->visible());
}

TEST_F(FiguresTest, AnOverkilledHeroFliesThreeRunsInsideItsLaneAndFadesOnTheLast) {
    const double H = Position::FIGHT_HEIGHT;
    const double half = Position::offsetToPixel(Position::lineOffset) / 2.0;
    // Struck from straight above with the middle draw: it flies down, up, down at 1000 px/s.
    {
        const auto a = hero(2, 1, 1500, 0);
        const auto killer = hero(1, 1, 300, 0);
        const double y = static_cast<std::int32_t>(fig(*a)->y());
        s.nextRandom = 0.5;
        scene.deadFade(*a, killer.get());
        EXPECT_NEAR(fig(*a)->scaleX(), 1.1, kEps);
        EXPECT_EQ(laneLayer(1).getChildIndex(fig(*a).get()), laneLayer(1).numChildren() - 1);
        advanceTo(0.4 - kTick);
        EXPECT_TRUE(a->m_hpFrame->visible());
        advanceTo(0.4 + kTick);
        EXPECT_FALSE(a->m_hpFrame->visible());
        EXPECT_FALSE(a->m_hpSlotMask->visible());
        const double down = 0.4 + (H - y) / 1000, up = down + H / 1000, end = up + H / 1000;
        advanceTo(down);
        EXPECT_NEAR(fig(*a)->y(), H, 0.5);
        EXPECT_NEAR(fig(*a)->x(), 0, kEps);
        advanceTo(up);
        EXPECT_NEAR(fig(*a)->y(), 0, 0.5);
        EXPECT_NEAR(fig(*a)->alpha(), 1, kEps);
        advanceTo(end - 0.05);
        EXPECT_NEAR(fig(*a)->alpha(), 0.5, 1e-2);
        advanceTo(end - kTick);
        EXPECT_EQ(fig(*a)->parent(), &laneLayer(1));
        advanceTo(end + kTick);
        EXPECT_EQ(fig(*a)->parent(), nullptr);
        EXPECT_FALSE(fig(*a)->visible());
    }
    // Struck from the side with the lowest draw: every frame of the flight stays inside the lane.
    {
        const auto a = hero(1, 0, 1500, 300);
        const auto killer = hero(2, 0, 1200, -300);
        s.nextRandom = 0;
        scene.deadFade(*a, killer.get());
        double turns = 0, lastDx = 0, lastX = fig(*a)->x();
        for (int i = 0; i < 400 && fig(*a)->parent(); ++i) {
            advance(0.01);
            EXPECT_GE(fig(*a)->x(), -half - 1) << i;
            EXPECT_LE(fig(*a)->x(), half + 1) << i;
            EXPECT_GE(fig(*a)->y(), -1) << i;
            EXPECT_LE(fig(*a)->y(), H + 1) << i;
            const double dx = fig(*a)->x() - lastX;
            if (dx * lastDx < 0) ++turns;
            if (dx != 0) lastDx = dx;
            lastX = fig(*a)->x();
        }
        EXPECT_EQ(fig(*a)->parent(), nullptr);
        EXPECT_GE(turns, 1);
    }
    // Struck from its own place with the middle draw (no direction at all): it flies straight back
    // toward its own end of the lane instead of to no place.
    {
        const auto a = hero(1, 2, 1500, 0);
        const auto killer = hero(2, 2, 1500, 0);
        s.nextRandom = 0.5;
        const double start = s.clock.now();
        scene.deadFade(*a, killer.get());
        advanceTo(start + 0.4 + (H - fig(*a)->y()) / 1000 - 0.01);
        EXPECT_NEAR(fig(*a)->x(), 0, kEps);
        EXPECT_GT(fig(*a)->y(), H - 11);
        EXPECT_LT(fig(*a)->y(), H);
        advanceTo(start + 5);
        EXPECT_EQ(fig(*a)->parent(), nullptr);
    }
}

TEST_F(FiguresTest, ADroppingHerosBagFliesToTheBagIconWhichSwells) {
    s.assets->addTexture("avatarDrop0000", Texture::fromColor(10, 10, 0xFFFFCC00));
    s.assets->addTexture("avatarDrop0001", Texture::fromColor(10, 10, 0xFFFFCC00));
    auto icon = std::make_shared<Quad>(20, 20);
    scene.bagIcon = [icon] { return std::shared_ptr<DisplayObject>(icon); };
    const auto a = hero(2, 2, 900, 0);
    a->isDrop = true;
    scene.deadFade(*a, nullptr);
    const auto bag = a->m_drop;
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->parent(), scene.effectLayer.get());
    const double x = fig(*a)->x() + scene.getLineX(2);
    EXPECT_NEAR(bag->x(), x, kEps);
    EXPECT_NEAR(bag->scaleX(), 0.2, kEps);
    advance(0.4);
    EXPECT_NEAR(bag->scaleX(), 1.5, kEps);
    const double y = bag->y();
    EXPECT_NEAR(y, Position::posToPixel(900) - 30, kEps);
    advanceTo(1.5 - kTick);
    EXPECT_NEAR(bag->y(), y, kEps);
    // From 1.5 s it flies to the bag icon's corner in its distance / FIGHT_HEIGHT x 0.6 s.
    const double arrival = 1.5 + std::hypot(static_cast<std::int32_t>(x) - 40, y - Position::FIGHT_HEIGHT) /
                                     Position::FIGHT_HEIGHT * 0.6;
    advanceTo(arrival - kTick);
    EXPECT_EQ(bag->parent(), scene.effectLayer.get());
    EXPECT_NEAR(bag->y(), Position::FIGHT_HEIGHT, 0.5);
    advanceTo(arrival + kTick);
    EXPECT_EQ(bag->parent(), nullptr);
    EXPECT_EQ(a->m_drop, nullptr);
    advanceTo(arrival + 0.2 + kTick);
    EXPECT_NEAR(icon->scaleX(), 1.1, 1e-3);
    advanceTo(arrival + 0.4 + kTick);
    EXPECT_NEAR(icon->scaleX(), 1.0, kEps);
}

TEST_F(FiguresTest, ABlessedHeroFadesAndComesBackWithItsHealth) {
    com::pelvan::game::global::GlobalLanguageStr::setText("30081", "Blessed");
    com::pelvan::game::global::GlobalLanguageStr::setText("30000", " +");
    const auto a = hero(1, 0, 2000, 0);
    scene.blessFade(*a);
    advance(0.5);
    EXPECT_NEAR(fig(*a)->alpha(), 0, kEps);
    EXPECT_NEAR(fig(*a)->scaleX(), 0.2, kEps);
    advance(0.5);
    const int before = scene.infoLayer->numChildren();
    scene.blessCure(*a, 420);
    EXPECT_EQ(scene.infoLayer->numChildren(), before + 1);
    advance(0.5);
    EXPECT_NEAR(fig(*a)->alpha(), 1, kEps);
    EXPECT_NEAR(fig(*a)->scaleX(), 1.0, kEps);
    EXPECT_EQ(fig(*a)->parent(), &laneLayer(0));
}

// ---- Durations ---------------------------------------------------------------------------------------

// The battle times a turn by its own constants, not by asking the figure: each step must be over by
// the time the battle next changes the same figure (the settle stops the focus at 0.3 s at the
// earliest; the next hero acts 0.4 s after an action ends; a strike's dodge and lunge end before
// its next strike; the blessed hero returns 1 s after its fade; a relined hero changes lanes 1.4 s
// after its shrink began).
TEST_F(FiguresTest, EachStepIsOverBeforeTheBattleMovesTheFigureAgain) {
    struct Case {
        const char* what;
        double bound;
        void (*step)(GameMapLayer&, const Avatar&);
    };
    const Case cases[] = {
        {"focus", Avatar::ACTION_TIME, [](GameMapLayer& v, const Avatar& a) { v.figureFocus(a); }},
        {"settle", Avatar::WAIT_TIME, [](GameMapLayer& v, const Avatar& a) { v.figureSettle(a); }},
        {"dodge", 2 * Avatar::MISS_TIME, [](GameMapLayer& v, const Avatar& a) { v.missTween(a); }},
        {"lunge", 2 * Avatar::ATTACK_TIME, [](GameMapLayer& v, const Avatar& a) { v.attackTween(a, &a, 0, 0); }},
        {"pulse", 2 * Avatar::HIT_TIME, [](GameMapLayer& v, const Avatar& a) { v.figurePulse(a, 0); }},
        {"fall", Avatar::DEAD_TIME, [](GameMapLayer& v, const Avatar& a) { v.deadFade(a, nullptr); }},
        {"bless fade", Avatar::BLESS_TIME, [](GameMapLayer& v, const Avatar& a) { v.blessFade(a); }},
        {"bless return", Avatar::SHOW_TIME, [](GameMapLayer& v, const Avatar& a) { v.blessCure(a, 10); }},
        {"shrink", Avatar::RE_LINE_TIME / 2, [](GameMapLayer& v, const Avatar& a) { v.figureReline(a, 0, 1e9); }},
    };
    for (const Case& c : cases) {
        const auto a = hero(1, 0, 2000, 0);
        const double start = s.clock.now();
        c.step(scene, *a);
        advanceTo(start + c.bound + kTick);
        if (std::string(c.what) == "shrink") {
            EXPECT_NEAR(fig(*a)->scaleX(), 0, kEps) << c.what;
        } else {
            EXPECT_FALSE(moving(*a)) << c.what;
        }
        scene.clear();
        scene.show(3);
    }
}

// ---- Leaving ----------------------------------------------------------------------------------------------

TEST_F(FiguresTest, ClearingTheSceneMidStepLeavesNothingRunning) {
    s.assets->addTexture("avatarDrop0000", Texture::fromColor(10, 10));
    const auto a = hero(2, 1, 900, 0);
    const auto b = hero(1, 1, 2100, 0);
    a->isDrop = true;
    scene.deadFade(*a, b.get());
    scene.attackTween(*b, a.get(), -1, 0);
    advance(0.3);
    scene.clear();
    EXPECT_EQ(scene.effectLayer->numChildren(), 0);
    EXPECT_EQ(s.clock.pendingCalls(), 0u);
    EXPECT_FALSE(moving(*a));
    EXPECT_FALSE(moving(*b));
    EXPECT_EQ(scene.mgLayer->numChildren(), 0);
}

TEST_F(FiguresTest, StepsOfAHeroThatIsGoneAreDropped) {
    s.assets->addTexture("avatarDrop0000", Texture::fromColor(10, 10));
    auto a = hero(2, 1, 900, 0);
    a->isDrop = true;
    auto figure = fig(*a);
    scene.deadFade(*a, nullptr);
    const auto bag = a->m_drop;
    a.reset();   // the battle released the hero before its bag flew
    advance(3);
    EXPECT_EQ(bag->parent(), scene.effectLayer.get());
    EXPECT_EQ(figure->parent(), nullptr);
}

}  // namespace
