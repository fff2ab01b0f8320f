// The battle scene: its clock (delays, speed levels, the pause while a pop-up is open), auto-play,
// clearing, hero figures in the lanes, and the lanes themselves (geometry, checked lane lookups,
// the drop-in, closing decided lanes).
#include "com/pelvan/game/ui/map/GameMapLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "com/pelvan/game/ui/map/AvatarLayer.h"
#include "com/pelvan/game/ui/map/BaseLayer.h"
#include "com/pelvan/game/ui/map/BgLayer.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/map/InfoLayer.h"
#include "com/pelvan/game/ui/map/LineLayer.h"
#include "com/pelvan/game/ui/map/ShadowLayer.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/events/EventDispatcher.h"
#include "engine/support/RecordingEngine.h"
#include "com/pelvan/net/SendAndSelect.h"

using namespace scenetest;
using com::pelvan::game::ui::map::AvatarLayer;
using com::pelvan::game::ui::map::BaseLayer;
using com::pelvan::game::ui::map::BgLayer;
using com::pelvan::game::ui::map::LineLayer;
using engine::animation::Tween;
using engine::display::DisplayObject;
using engine::display::Quad;

namespace {

// Members are built in declaration order, and the later ones depend on it: scene binds to the
// object s.scene points at, so it has to stay below s. Moving it up would dereference the
// fixture's pointer before the fixture exists.
class GameMapLayerTest : public ::testing::Test {
protected:
    zavtest::RecordingEngine gpu;
    SceneFixture s;
    GameMapLayer& scene = *s.scene;

    // A 10 x 10 stand-alone figure that no layer owns yet. Its y matters to the sorting test,
    // where the lane orders its figures by that value; the other tests leave it at 0.
    std::shared_ptr<Quad> quad(double y = 0) {
        auto q = std::make_shared<Quad>(10, 10);
        q->setY(y);
        return q;
    }
};

// ---- The clock ----------------------------------------------------------------------------------------

TEST_F(GameMapLayerTest, ADelayOfZeroOrLessRunsBeforeDelayCallReturns) {
    for (double delay : {0.0, -1.0}) {
        int runs = 0;
        // The callback adds up the value it is handed instead of counting calls. The sum is read
        // straight after delayCall with no clock step between, so a call that was merely queued
        // would leave it at 0.
        scene.delayCall(engine::utils::Callback([&runs](const Value& step) { runs += step.toInt32(); }), delay, 2);
        EXPECT_EQ(runs, 2) << delay;
    }
    EXPECT_EQ(s.clock.pendingCalls(), 0u);
}

// Both rows split the same half second of battle time into two equal frames. At level 2 with the
// turns running, 0.0625 s counts four times and gives 0.25 s; before the turns, 0.25 s counts
// once. The first frame therefore leaves the call waiting and the second lands exactly on its due
// time. The frame lengths are binary fractions, so no rounding can shift that moment.
TEST_F(GameMapLayerTest, BattleTimeRunsAtTheLevelsFactorOnlyWhileTheTurnsRun) {
    scene.show(3);
    GameMapLayer::fpsLv = 2;
    struct Case {
        bool ready;
        double frame;      // real seconds a frame
        int framesBefore;  // frames that leave the call waiting
    };
    // Half a second of battle time: 0.125 s of real time at level 2 while the turns run, else 0.5 s.
    for (const Case c : {Case{true, 0.0625, 1}, Case{false, 0.25, 1}}) {
        GameMapLayer::isReady = c.ready;
        bool ran = false;
        scene.delayCall(engine::utils::Callback([&ran] { ran = true; }), 0.5);
        for (int i = 0; i < c.framesBefore; ++i) s.frame(c.frame);
        EXPECT_FALSE(ran) << c.ready;
        s.frame(c.frame);
        EXPECT_TRUE(ran) << c.ready;
    }
    // Before the turns even the fastest level runs at normal speed.
    GameMapLayer::isReady = false;
    GameMapLayer::fpsLv = 3;
    // The clock has already moved in the cases above, so the step is measured as a difference. A
    // factor above 1 at level 3 would show here as more than 0.25 s.
    const double before = s.clock.now();
    s.frame(0.25);
    EXPECT_DOUBLE_EQ(s.clock.now() - before, 0.25);
}

TEST_F(GameMapLayerTest, WhileAPopUpIsOpenTheBattleStandsStillAndTheDialogAnimates) {
    // Frames come from the engine in this test, not from the fixture's frame helper, so the scene
    // has to hang on the engine's root to be stepped along with the engine's own juggler.
    static_cast<engine::display::Sprite&>(*gpu.engine->root()).addChild(scene.mapStage);
    scene.show(2);
    auto fighter = quad();
    auto dialog = quad();
    auto battleTween = std::make_shared<Tween>(Value(std::static_pointer_cast<DisplayObject>(fighter)), 1.0);
    battleTween->animate("x", 100);
    scene.addTween(battleTween);
    bool called = false;
    scene.delayCall(engine::utils::Callback([&called] { called = true; }), 0.25);
    auto dialogTween = std::make_shared<Tween>(Value(std::static_pointer_cast<DisplayObject>(dialog)), 1.0);
    dialogTween->animate("x", 100);
    // The dialog's tween goes on the engine's juggler while the fighter's went on the scene's.
    // That split is what lets the dialog move during the pause: isPlay holds back the scene's
    // clock only.
    engine::core::Engine::juggler()->add(dialogTween);

    GameMapLayer::isPlay = false;
    // Half a second is past the 0.25 s delay and half of both 1 s tweens. Only the dialog gets
    // there (x 50); the fighter stays at 0 and the call stays pending.
    gpu.engine->advanceTime(0.5);
    EXPECT_DOUBLE_EQ(fighter->x(), 0);
    EXPECT_FALSE(called);
    EXPECT_DOUBLE_EQ(dialog->x(), 50);

    GameMapLayer::isPlay = true;
    gpu.engine->advanceTime(0.5);
    // The fighter is at 50, not 100: the half second spent paused is not made up after resuming,
    // it simply never counted for the battle.
    EXPECT_DOUBLE_EQ(fighter->x(), 50);
    EXPECT_TRUE(called);

    // A hidden scene stands still as well.
    scene.mapStage->setVisible(false);
    gpu.engine->advanceTime(0.25);
    EXPECT_DOUBLE_EQ(fighter->x(), 50);
}

TEST_F(GameMapLayerTest, SpeedLevels) {
    // Indexed by level. Levels 2 and 3 count as fast, but only 3 is the fastest, so the two
    // questions differ at level 2.
    const bool fast[] = {false, false, true, true};
    for (int lv = 0; lv < 4; ++lv) {
        GameMapLayer::fpsLv = lv;
        EXPECT_EQ(GameMapLayer::isFast_(), fast[lv]) << lv;
        EXPECT_EQ(scene.isFast(), fast[lv]) << lv;
        EXPECT_EQ(scene.isFastest(), lv == 3) << lv;
        // The widget kit asks the scene.
        EXPECT_EQ(com::pelvan::game::ui::element::WidgetHooks::battleIsFastest(), lv == 3) << lv;
    }
}

TEST_F(GameMapLayerTest, AutoPlayShowsItsWordsOnChangeOnlyAndTellsWhenItGoesOff) {
    com::pelvan::game::global::GlobalLanguageStr::setText("32003", "Auto on");
    com::pelvan::game::global::GlobalLanguageStr::setText("32004", "Auto off");
    // The listener has to be on the dispatcher before the first toggle, so that an event wrongly
    // sent by the redundant switch-off below would be counted too.
    GlobalData::s_mEventDispatcher = std::make_shared<engine::events::EventDispatcher>();
    int offs = 0;
    GlobalData::s_mEventDispatcher->addEventListener("autoOff", engine::events::Listener([&offs] { ++offs; }));

    GameMapLayer::setAuto(false);   // already off
    EXPECT_TRUE(s.host.words.empty());
    EXPECT_EQ(offs, 0);
    GameMapLayer::setAuto(true);
    // The repeated switch-on must add no second entry to the words, which is why the whole list is
    // compared and not just its last element.
    GameMapLayer::setAuto(true);
    EXPECT_EQ(s.host.words, std::vector<std::string>{"Auto on"});
    EXPECT_TRUE(scene.isAuto());
    // The root screen's dialogs switch it off through their slot.
    com::pelvan::game::GameHooks::get().setAuto(false);
    // Auto-play is already off through the hook, so this call changes nothing. Two words and one
    // event in total show that the hook and the static setter share one state.
    GameMapLayer::setAuto(false);
    EXPECT_EQ(s.host.words, (std::vector<std::string>{"Auto on", "Auto off"}));
    EXPECT_EQ(offs, 1);
    EXPECT_FALSE(GameMapLayer::isAuto_);
}

// ---- Clearing -----------------------------------------------------------------------------------------

TEST_F(GameMapLayerTest, ClearOnASceneThatNeverShowedLanes) {
    // Both flags start at the opposite of what clear has to leave behind, so the checks below
    // cannot pass merely because nothing touched them.
    GameMapLayer::isPlay = false;
    GameMapLayer::isReady = true;
    scene.clear();
    EXPECT_TRUE(GameMapLayer::isPlay);
    EXPECT_FALSE(GameMapLayer::isReady);
    EXPECT_FALSE(scene.lineLayerList.has_value());
    EXPECT_FALSE(scene.mapStage->visible());
    EXPECT_EQ(scene.getLineSpr(0), nullptr);
    // Lane operations on no lanes do nothing.
    scene.sortAvatar();
    scene.clearAvatar();
    scene.closeLine();
    scene.startMg();
    scene.moveMg();
}

TEST_F(GameMapLayerTest, ClearingMidFlightLeavesNothingAndCallsNothingLater) {
    s.battle(SceneFixture::stage(3, L({"m001", "m002", "m003"})));
    s.map->winnerList = {1, 0, 0};
    scene.closeLine();
    // The separator is kept in a local pointer because clear empties lineFgList; without it the
    // juggler could not be asked about this object afterwards. Its tween is registered as soon as
    // closeLine returns, although the slide starts only at 1.6 s.
    const auto separator = std::static_pointer_cast<DisplayObject>(scene.lineLayer->lineFgList[0]);
    ASSERT_TRUE(scene.juggler()->containsTweens(Value(separator)));
    int later = 0;
    // Due at 0.5 s, while the scene is cleared after 0.25 s. The call is thus still waiting when
    // clear has to drop it.
    scene.delayCall(engine::utils::Callback([&later] { ++later; }), 0.5);
    s.run(0.25);
    // Leaves the stage scaled and shifted, so that the checks for scale 1 and y 0 show a real
    // reset.
    scene.mapStage->setScaleX(0.5);
    scene.mapStage->setY(40);

    scene.clear();
    EXPECT_EQ(scene.mgLayer->numChildren(), 0);
    EXPECT_EQ(scene.lineLayer->numChildren(), 0);
    EXPECT_TRUE(scene.lineLayer->lineFgList.empty());
    EXPECT_EQ(s.clock.pendingCalls(), 0u);
    EXPECT_FALSE(scene.juggler()->containsTweens(Value(separator)));
    EXPECT_DOUBLE_EQ(scene.mapStage->scaleX(), 1);
    EXPECT_DOUBLE_EQ(scene.mapStage->y(), 0);
    // clear hides the stage, and a hidden stage does not advance. It must be shown again before
    // running on, or a surviving call would stay silent and the test would prove nothing.
    scene.mapStage->setVisible(true);
    s.run(3);
    EXPECT_EQ(later, 0);

    // The scene is reused: the next battle builds its lanes and separators anew.
    s.battle(SceneFixture::stage(2, L({"m001", "m002"})));
    EXPECT_EQ(scene.mgLayer->numChildren(), 2);
    // One separator stands between each pair of neighbouring lanes, so two lanes have one. A count
    // of 2 would mean the list of the three-lane battle had survived.
    EXPECT_EQ(scene.lineLayer->lineFgList.size(), 1u);
}

TEST_F(GameMapLayerTest, ABattleTornDownTakesItsLanesOffTheScene) {
    s.battle(SceneFixture::stage(3, L({"m001", "m002", "m003"})));
    // Here the teardown comes from the battle and not from the scene's own clear; the lanes must
    // leave the scene by this route as well.
    s.map->clear(false);
    EXPECT_EQ(scene.mgLayer->numChildren(), 0);
    EXPECT_FALSE(scene.lineLayerList.has_value());
    EXPECT_EQ(scene.lineLayer->numChildren(), 0);
    // The next battle shows its own lanes only.
    s.battle(SceneFixture::stage(2, L({"m001", "m002"})));
    EXPECT_EQ(scene.mgLayer->numChildren(), 2);
    // Two lanes share 640 px at 320 px each, so the centres are 160 and 480. With the old
    // three-lane layout lane 1 would still answer 320.
    EXPECT_EQ(scene.getLineX(1), 480);
}

TEST_F(GameMapLayerTest, EffectsAndTextsGoToTheirLayersAndFollowTheScenesSpeed) {
    // Registers twelve frames whose names end in a four-digit number: the padding is three zeros
    // below 10 and two from 10 on, giving 0000 to 0011.
    for (int i = 0; i < 12; ++i)
        s.assets->addTexture("E_4003" + std::string(i < 10 ? "000" : "00") + std::to_string(i),
                             engine::textures::Texture::fromColor(20, 20));
    for (const char* name : {"winLine10000", "winLine20000"})
        s.assets->addTexture(name, engine::textures::Texture::fromColor(20, 20));
    s.battle(SceneFixture::stage(3, L({"m001", "m002", "m003"})));
    // addEffect returns how long the effect takes in seconds, so a caller can time its next step
    // by it. A skipped effect returns 0 and adds no child.
    EXPECT_DOUBLE_EQ(scene.addEffect("E_4003_5", 100, 100), 0.8);
    EXPECT_EQ(scene.effectLayer->numChildren(), 1);
    // At the fastest level while the turns run a point effect shows nothing and takes no time.
    GameMapLayer::fpsLv = 3;
    scene.setReady(true);
    EXPECT_DOUBLE_EQ(scene.addEffect("E_4003_5", 100, 100), 0);
    // The level is still 3 here. Only the ready flag has changed, and the effect plays again:
    // skipping needs both the fastest level and running turns.
    scene.setReady(false);
    EXPECT_DOUBLE_EQ(scene.addEffect("E_4003_5", 100, 100), 0.8);
    EXPECT_EQ(scene.effectLayer->numChildren(), 2);

    scene.popText("Miss", 200, 300, 0xFFFFFF, 20, -1, false, "", 30);
    EXPECT_EQ(scene.infoLayer->numChildren(), 1);
    // The lane's sign stands on the lane's centre; a lane that does not exist shows none.
    scene.addLineSign(1, 2);
    EXPECT_EQ(scene.effectLayer->numChildren(), 3);
    // Index 2 is the sign, since the two effects that did play were added before it. 533 is the
    // centre of lane 2 when three lanes share 640 px.
    EXPECT_DOUBLE_EQ(scene.effectLayer->getChildAt(2)->x(), 533);
    scene.addLineSign(1, 3);
    scene.addLineSign(2, -1);
    EXPECT_EQ(scene.effectLayer->numChildren(), 3);

    // Clearing the scene mid-flight leaves nothing and nothing comes later.
    s.run(0.25);
    scene.clear();
    EXPECT_EQ(scene.effectLayer->numChildren(), 0);
    EXPECT_EQ(scene.infoLayer->numChildren(), 0);
    // Shown again for the same reason as in the clearing test: hidden, the scene would not run the
    // two seconds in which something late could appear.
    scene.mapStage->setVisible(true);
    s.run(2);
    EXPECT_EQ(scene.effectLayer->numChildren(), 0);
    EXPECT_EQ(scene.infoLayer->numChildren(), 0);
}

// ---- Figures ------------------------------------------------------------------------------------------

TEST_F(GameMapLayerTest, FiguresGoToTheirLaneAtTheClampedDepthIndex) {
    scene.show(2);
    struct Case {
        int index;
        int expected;   // the figure's index among four
    };
    // A negative index counts back from the end, with the new figure included: among three
    // figures, -1 gives 3 + 1 - 1 = 3, the top, and -2 gives 2. Results outside the range are
    // clamped, so -99 becomes 0 and 99 becomes 3.
    for (const Case c : {Case{-1, 3}, Case{-2, 2}, Case{99, 3}, Case{-99, 0}, Case{1, 1}}) {
        // Empties the lane so that each case starts again from three figures; otherwise the
        // clamping bounds would grow from case to case.
        scene.clearAvatar();
        for (int i = 0; i < 3; ++i) scene.addFigure(quad(), 1, 0);
        auto figure = quad();
        scene.addFigure(figure, 1, c.index);
        const auto& layer = *scene.lineEntry(1)->avatar;
        ASSERT_EQ(layer.numChildren(), 4) << c.index;
        EXPECT_EQ(layer.getChildIndex(figure.get()), c.expected) << c.index;
    }
    // A lane that does not exist takes nothing.
    for (int lane : {-1, 2, 7}) {
        auto stray = quad();
        scene.addFigure(stray, lane, 0);
        EXPECT_EQ(stray->parent(), nullptr) << lane;
    }
}

TEST_F(GameMapLayerTest, AHerosFigureComesFromTheFigureSlot) {
    GlobalData::s_mConfig_avatar = Value::newObject(
        {{"A_1001_1", Value::newObject({{"tl", L({1, 1, 1, 5, 40, 1, 300, 500, L({}), 7, 0})},
                                        {"pl", L({100, 10, 50, 5, 20, 2, 30, 3, 100, 300, "", "", ""})}})}});
    Avatar hero("A_1001_1", Value::newObject({{"lv", 1}}), true);
    hero.line = 1;
    auto figure = quad();
    GameMapLayer::figureOf = nullptr;   // the scene's install put the hero's own figure in the slot
    scene.show(2);
    EXPECT_FALSE(scene.figureOnScene(hero));
    scene.addAvatar(hero, -1);   // no slot: no figure
    // The slot is asked when a hero is added, so replacing the function is enough for the next
    // addAvatar to find a figure. The lambda ignores the hero and hands out the same quad each
    // time.
    GameMapLayer::figureOf = [figure](const Avatar&) { return figure; };
    scene.addAvatar(hero, -1);
    EXPECT_EQ(figure->parent(), scene.lineEntry(1)->avatar.get());
    EXPECT_TRUE(scene.figureOnScene(hero));
    // A hero relined to no lane is skipped.
    hero.line = 5;
    // A second figure is used because the first one already has a parent; only a fresh one can
    // show that the hero on lane 5 was not placed.
    auto other = quad();
    GameMapLayer::figureOf = [other](const Avatar&) { return other; };
    scene.addAvatar(hero);
    EXPECT_EQ(other->parent(), nullptr);
    scene.clearAvatar();
    EXPECT_EQ(figure->parent(), nullptr);
}

TEST_F(GameMapLayerTest, FiguresSortByDepth) {
    scene.show(1);
    auto low = quad(300), high = quad(100), sameA = quad(200), sameB = quad(200);
    // Added in the order 300, 200, 100, 200, which is not sorted in either direction. Sorting is
    // by ascending y, so the figure lowest on the screen ends up last and is drawn over the
    // others.
    for (const auto& f : {low, sameA, high, sameB}) scene.addFigure(f, 0, -1);
    scene.sortAvatar();
    const auto& layer = *scene.lineEntry(0)->avatar;
    EXPECT_EQ(layer.getChildAt(0), high);
    EXPECT_EQ(layer.getChildAt(1), sameA);   // equal depth keeps its order
    EXPECT_EQ(layer.getChildAt(2), sameB);
    EXPECT_EQ(layer.getChildAt(3), low);
    // Equal depths must compare as 0 and leave the order to the sort. Any other answer could make
    // two figures at the same depth swap places between sorts.
    EXPECT_EQ(layer.compareFunction(sameA.get(), sameB.get()), 0);
}

// ---- Lanes --------------------------------------------------------------------------------------------

TEST_F(GameMapLayerTest, ThreeLanesOnSixHundredFortyPixels) {
    s.battle(SceneFixture::stage(3, L({"m001", "m002", "m003"})));
    ASSERT_TRUE(scene.lineLayerList.has_value());
    ASSERT_EQ(scene.lineLayerList->size(), 3u);
    // A lane is 640 / 3 = 213.33 px wide, so the centres lie at 106.67, 320 and 533.33 and are
    // rounded to whole pixels.
    const int centres[] = {107, 320, 533};
    for (int i = 0; i < 3; ++i) {
        const auto& lane = *scene.lineEntry(i);
        EXPECT_EQ(scene.getLineX(i), centres[i]);
        EXPECT_EQ(scene.getLineSpr(i), lane.spr);
        EXPECT_EQ(scene.getLineBg(i), lane.bg);
        EXPECT_EQ(lane.avatar->line, i);
        EXPECT_TRUE(lane.avatar->touchable());
        EXPECT_FALSE(lane.bg->touchable());
        ASSERT_NE(lane.spr->clipRect(), nullptr);
        // The clip is in the lane's own coordinates, with x 0 on its centre: the width is cut to
        // 213, and half of it, 106.5, rounds up to 107 for the left edge. The height is 480 * 1.2
        // = 576.
        EXPECT_EQ(*lane.spr->clipRect(), platform::geom::Rectangle(-107, 0, 213, 480 * 1.2));
        // The child order is the drawing order: background, then shadows, then figures. Swapping
        // layers would hide the figures or their shadows.
        EXPECT_EQ(lane.spr->getChildAt(0), lane.bg);
        EXPECT_EQ(lane.spr->getChildAt(1), lane.shadow);
        EXPECT_EQ(lane.spr->getChildAt(2), lane.avatar);
        EXPECT_EQ(scene.mgLayer->getChildAt(i), lane.spr);
    }
    EXPECT_TRUE(scene.mapStage->visible());
    // A lane that show did not build: no sprite, no background, x 0.
    for (int bad : {-1, 3, 2147483647}) {
        EXPECT_EQ(scene.getLineSpr(bad), nullptr) << bad;
        EXPECT_EQ(scene.getLineBg(bad), nullptr) << bad;
        EXPECT_EQ(scene.getLineX(bad), 0) << bad;
    }
    // Separators on the borders between lanes.
    ASSERT_EQ(scene.lineLayer->lineFgList.size(), 2u);
    EXPECT_DOUBLE_EQ(scene.lineLayer->lineFgList[0]->x(), 213);
    // The borders come from the unrounded width: 2 * 213.33 = 426.67 rounds to 427, whereas
    // doubling the rounded 213 would give 426.
    EXPECT_DOUBLE_EQ(scene.lineLayer->lineFgList[1]->x(), 427);
    EXPECT_DOUBLE_EQ(scene.lineLayer->lineFgList[0]->height(), 480 * 1.2);
    EXPECT_DOUBLE_EQ(scene.lineLayer->lineFgList[0]->pivotY(), 0);
    // Built once per battle.
    scene.lineLayer->addLineFg(5);
    EXPECT_EQ(scene.lineLayer->numChildren(), 2);
}

TEST_F(GameMapLayerTest, OneLaneSpansTheFightArea) {
    scene.show(1);
    EXPECT_EQ(scene.getLineX(0), 320);
    EXPECT_EQ(*scene.getLineSpr(0)->clipRect(), platform::geom::Rectangle(-320, 0, 640, 480 * 1.2));
}

TEST_F(GameMapLayerTest, TheLanesDropInTogetherOnTheBattleClock) {
    s.battle(SceneFixture::stage(2, L({"m001", "m002"})));
    scene.startMg();
    // The lanes start a fifth of the 480 px height above their place, at y -96. The separators
    // start there too, or they would come apart from the lanes during the drop.
    const double top = -(480 * 0.2);
    EXPECT_DOUBLE_EQ(scene.getLineSpr(1)->y(), top);
    EXPECT_DOUBLE_EQ(scene.lineLayer->lineFgList[0]->y(), top);
    scene.moveMg();
    s.run(0.625);
    // The drop is linear over 1.2 s. After 0.625 s the remaining part is 1 - 0.625 / 1.2, about
    // 0.479, which puts the lanes near y -46. The second step passes the end, and the tween must
    // stop at 0 exactly.
    EXPECT_NEAR(scene.getLineSpr(0)->y(), top * (1 - 0.625 / 1.2), 1e-9);
    s.run(0.625);
    EXPECT_DOUBLE_EQ(scene.getLineSpr(0)->y(), 0);
    EXPECT_DOUBLE_EQ(scene.lineLayer->lineFgList[0]->y(), 0);
}

// One outcome of a three-lane battle and the layout it must lead to. A winner of 0 leaves the lane
// open; any other number counts as decided. openX lists the open lanes only, so it is shorter than
// winners and has to be walked with its own index.
struct CloseCase {
    const char* name;
    std::vector<std::int32_t> winners;
    std::vector<int> openX;           // x of the open lanes, in lane order
    int clipWidth;                    // of every open lane
    std::vector<int> separatorX;
    std::vector<bool> separatorShown;
};

// Takes over the whole fixture, so each case gets a scene and clock of its own and no closed lane
// carries over to the next case.
class LaneClosingTest : public GameMapLayerTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(LaneClosingTest, DecidedLanesCloseAndTheOthersShareTheArea) {
    const CloseCase& c = GetParam();
    s.battle(SceneFixture::stage(3, L({"m001", "m002", "m003"})));
    s.map->winnerList = c.winners;
    scene.closeLine();
    // The doors slam at once; nothing moves before 1.6 s.
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& lane = *scene.lineEntry(static_cast<int>(i));
        EXPECT_EQ(lane.avatar->isClose, c.winners[i] != 0) << i;
        EXPECT_EQ(lane.avatar->numChildren(), c.winners[i] != 0 ? 2 : 0) << i;
    }
    // At 1.5 s the slide has not begun, so the middle lane is still on its old centre. The next
    // second leads to 2.5 s, past both the end of the slide and the removal of the closed lanes at
    // 2.0 s.
    s.run(1.5);
    EXPECT_EQ(scene.getLineX(1), 320);
    s.run(1.0);
    std::size_t k = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const auto lane = scene.getLineSpr(static_cast<int>(i));
        if (c.winners[i] != 0) {
            EXPECT_EQ(lane->parent(), nullptr) << "closed lane " << i << " leaves after 2 s";
            continue;
        }
        // Stops the test before openX is read past its end, should a case list fewer positions
        // than it has open lanes.
        ASSERT_LT(k, c.openX.size());
        EXPECT_EQ(scene.getLineX(static_cast<int>(i)), c.openX[k++]) << i;
        // The left edge is half the width rounded half up, then negated: for 320 that is
        // floor(160.5) = 160, so the clip starts at -160.
        EXPECT_DOUBLE_EQ(lane->clipRect()->x, -std::floor(c.clipWidth / 2.0 + 0.5)) << i;
        EXPECT_DOUBLE_EQ(lane->clipRect()->width, c.clipWidth) << i;
        // The lane entry keeps its own copy of the rectangle; it has to follow the clip, or the
        // two would disagree after a slide.
        EXPECT_EQ(scene.lineEntry(static_cast<int>(i))->rect, *lane->clipRect()) << i;
    }
    for (std::size_t j = 0; j < 2; ++j) {
        const auto& separator = *scene.lineLayer->lineFgList[j];
        EXPECT_DOUBLE_EQ(separator.x(), c.separatorX[j]) << j;
        EXPECT_EQ(separator.visible(), c.separatorShown[j]) << j;
    }
    // Also covers the lanes already taken off the scene. With every lane decided there are no open
    // lanes to divide the area by, and an unguarded division would leave infinite or undefined
    // positions here.
    for (const auto& lane : *scene.lineLayerList) {
        EXPECT_TRUE(std::isfinite(lane.spr->x()));
        EXPECT_TRUE(std::isfinite(lane.spr->clipRect()->width));
    }
}

// A separator stands at the number of open lanes up to it times their width. With the left lane
// closed that gives 0 and 320; with the middle one closed, 320 twice, so the two coincide; with
// the right one closed, 320 and 640. A separator that lands on an outer edge is hidden.
INSTANTIATE_TEST_SUITE_P(
    Cases, LaneClosingTest,
    ::testing::Values(CloseCase{"left", {1, 0, 0}, {160, 480}, 320, {0, 320}, {false, true}},
                      CloseCase{"middle", {0, 2, 0}, {160, 480}, 320, {320, 320}, {true, true}},
                      CloseCase{"right", {0, 0, 1}, {160, 480}, 320, {320, 640}, {true, false}},
                      // With every lane decided the width is 0: nothing is re-laid, the separators
                      // collapse onto the left edge.
                      CloseCase{"all", {1, 2, 1}, {}, 0, {0, 0}, {false, false}}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

TEST_F(GameMapLayerTest, ALaneClosesOnceButStaysDecided) {
    s.battle(SceneFixture::stage(3, L({"m001", "m002", "m003"})));
    s.map->winnerList = {1, 0, 0};
    const auto& left = *scene.lineEntry(0);
    // addClose reports whether it really shut the lane. closeLine skips a lane that was shut
    // before, yet still reads winnerList when it shares out the area, which is what the rest of
    // this test separates.
    EXPECT_TRUE(left.avatar->addClose(1));
    EXPECT_FALSE(left.avatar->addClose(1));
    EXPECT_EQ(left.avatar->numChildren(), 2);

    scene.closeLine();
    EXPECT_EQ(left.avatar->numChildren(), 2);   // no second pair of doors
    EXPECT_EQ(s.clock.pendingCalls(), 0u);     // no sound, sign or removal scheduled
    s.run(2.5);
    EXPECT_EQ(scene.getLineX(1), 160);          // the lane still counts as decided
    EXPECT_EQ(scene.getLineX(2), 480);
    EXPECT_EQ(left.spr->parent(), scene.mgLayer.get());   // not closed by this call: it stays
}

TEST_F(GameMapLayerTest, TheDoorsSlamReboundAndSettle) {
    s.battle(SceneFixture::stage(3, L({"m001", "m002", "m003"})));
    const auto& lane = *scene.lineEntry(1);
    ASSERT_TRUE(lane.avatar->addClose(2));
    const auto left = lane.avatar->getChildAt(0);
    const auto right = lane.avatar->getChildAt(1);
    const double width = 213 * 0.6;
    // The doors' stops are computed from the width cut to a whole number, 127, while their size
    // and starting places use the exact 127.8. Mixing the two would miss the expected positions by
    // a fraction of a pixel.
    const int c = static_cast<int>(width);
    EXPECT_DOUBLE_EQ(left->width(), width);
    EXPECT_DOUBLE_EQ(left->height(), 480 + 150);
    EXPECT_DOUBLE_EQ(left->x(), width * -1.5);
    EXPECT_DOUBLE_EQ(right->x(), width * 1.5);
    // The right door is the left one mirrored by a negative horizontal scale; its start at 191.7
    // mirrors the left door's -191.7.
    EXPECT_LT(right->scaleX(), 0);
    // The doors are 630 px high but not level with each other: the left stands at about 256.8 and
    // the right at about 273.2.
    EXPECT_DOUBLE_EQ(left->y(), 630 * 0.487 - 50);
    EXPECT_DOUBLE_EQ(right->y(), 630 * 0.513 - 50);
    s.clock.advance(0.3);
    EXPECT_DOUBLE_EQ(left->x(), -c * 0.8);   // shut
    EXPECT_DOUBLE_EQ(right->x(), c * 0.8);
    // Now 0.45 s in, the door has swung back from -101.6 to beyond -59.69. After the last 0.25 s
    // it rests at -53.34, so the doors stay partly open.
    s.clock.advance(0.15);
    EXPECT_GT(left->x(), -c * 0.47);         // rebound past the swing's mark
    s.clock.advance(0.25);
    EXPECT_DOUBLE_EQ(left->x(), -c * 0.42);
    EXPECT_DOUBLE_EQ(right->x(), c * 0.42);
}

// ---- Backgrounds --------------------------------------------------------------------------------------

TEST_F(GameMapLayerTest, BackgroundNames) {
    scene.show(2);
    struct Case {
        const char* name;
        double random;
        const char* shown;
        bool mirrored;
    };
    // A leading minus only mirrors the picture and is not part of the name. An unknown name is
    // replaced by one of the six by the random draw: 0.5 * 6 = 3 picks the fourth, m004, and 0.0
    // the first. The 0.9 beside m002 would pick m006, so it shows that a known name ignores the
    // draw.
    for (const Case c : {Case{"-m002", 0.9, "m002", true}, Case{"x123", 0.5, "m004", false},
                         Case{"-x123", 0.0, "m001", true}, Case{"m006", 0.0, "m006", false}}) {
        BgLayer bg;
        s.nextRandom = c.random;
        bg.putBg(c.name);
        ASSERT_NE(bg.imgBg, nullptr) << c.name;
        EXPECT_EQ(bg.imgBg->texture(), s.assets->getTexture(c.shown)) << c.name;
        EXPECT_EQ(bg.imgBg->scaleX() < 0, c.mirrored) << c.name;
        EXPECT_DOUBLE_EQ(bg.imgBg->width(), 640) << c.name;
        EXPECT_DOUBLE_EQ(bg.imgBg->height(), 480 * 1.2) << c.name;
        // The pivot is measured in the picture's unscaled pixels, so it is 32 for mirrored and
        // plain pictures alike.
        EXPECT_DOUBLE_EQ(bg.imgBg->pivotX(), 32) << c.name;
    }
    BgLayer none;
    none.putBg("");
    EXPECT_EQ(none.imgBg, nullptr);
    EXPECT_EQ(none.numChildren(), 0);
}

TEST_F(GameMapLayerTest, TheColourCastFollowsTheKindOfBattle) {
    struct Case {
        const char* id;
        int diff;
        bool randomHero;
        int type;
    };
    // The P stage gives 2 whatever the other settings are: it comes before both the difficulty and
    // the random hero. On the M stage difficulty 1 gives 3, a random hero at difficulty 0 gives 1,
    // and neither gives 0, which means no filter.
    for (const Case c : {Case{"P_001_1", 1, false, 2}, Case{"M_001_1", 1, false, 3}, Case{"M_001_1", 0, false, 0},
                         Case{"M_001_1", 0, true, 1}, Case{"P_001_1", 0, true, 2}}) {
        scene.clear();
        s.battle(SceneFixture::stage(1, L({"m001"}), c.id), c.diff);
        if (c.randomHero) {
            s.map->randomAvatar = std::make_shared<Avatar>("A_1", Value::newObject({{"lv", 1}}), true);
            // The battle cast its backgrounds while it had no random hero. The cast is chosen when
            // backgrounds are set up, so they have to be set up again for the new hero to count.
            scene.initBg();
        }
        const auto bg = scene.getLineBg(0);
        EXPECT_EQ(bg->type, c.type) << c.id << " " << c.diff;
        EXPECT_EQ(bg->filter() != nullptr, c.type != 0) << c.id << " " << c.diff;
        EXPECT_TRUE(bg->isFlattened()) << c.id;
    }
    // Without a battle nothing is put or cast.
    s.map.reset();
    BgLayer bg;
    bg.init(Value(0));
    EXPECT_EQ(bg.numChildren(), 0);
    EXPECT_EQ(bg.filter(), nullptr);
}

// The player's running random encounter on this very stage casts the stage like a battle with
// the encounter's hero; an encounter on another stage, or one that has ended, does not.
TEST_F(GameMapLayerTest, TheRunningEncounterOfTheStageCastsItLikeARandomHero) {
    const double now = 1'800'000'000;
    com::pelvan::net::SendAndSelect::s_systemTimer_nowSecond = now;
    GlobalData::s_mConfig_simple = Value::newObject({{"random_battle", L({L({30, 1, 3})})}});
    struct Case {
        const char* name;
        const char* cid;
        double minutesAgo;
        int type;
    };
    // The battle is on M_001_1 in each row. The second row changes only the encounter's stage and
    // the third only its age, so each shows one condition failing by itself.
    for (const Case c : {Case{"OnThisStage", "M_001_1", 5, 1}, Case{"OnAnotherStage", "M_001_2", 5, 0},
                         Case{"Ended", "M_001_1", 45, 0}}) {
        // The start is counted back from the system time in seconds and then multiplied by 1000,
        // because the date value takes milliseconds.
        GlobalData::s_mUserData = Value::newObject(
            {{"random_avatars",
              Value::newObject({{"0", Value::newObject({{"start_time", Value::date((now - c.minutesAgo * 60) * 1000)},
                                                        {"times", 0},
                                                        {"cid", c.cid}})}})}});
        scene.clear();
        // Difficulty 0 keeps the difficulty cast out of the way; only the encounter can make the
        // type differ from 0.
        s.battle(SceneFixture::stage(1, L({"m001"}), "M_001_1"), 0);
        EXPECT_EQ(scene.getLineBg(0)->type, c.type) << c.name;
    }
    // The system time is static and outlives this test, so it is put back for the tests that
    // follow.
    com::pelvan::net::SendAndSelect::s_systemTimer_nowSecond = 0;
}

TEST_F(GameMapLayerTest, ABackgroundChangeFadesThroughBlack) {
    s.battle(SceneFixture::stage(1, L({"m001"})));
    const auto bg = scene.getLineBg(0);
    const auto old = bg->imgBg;
    scene.changeBg(0, "m003", 0.5);
    // A flattened layer draws from a stored state, so it has to be opened for the change to be
    // seen. It is flattened again once the new picture is fully in.
    EXPECT_FALSE(bg->isFlattened());
    const auto fresh = bg->imgBg;
    ASSERT_NE(fresh, old);
    EXPECT_DOUBLE_EQ(fresh->alpha(), 0);
    s.run(1.0);   // half of the old picture's fade
    // The change waits 0.5 s, then the old picture fades for 1 s, so 1.0 s is the middle of its
    // fade. The colour runs as one number: 16777215 * 0.5, cut to 8388607.
    EXPECT_EQ(old->color(), static_cast<std::uint32_t>(0xFFFFFF * 0.5));
    s.run(0.5);
    // At 1.5 s the old picture is done and leaves. Only then does the new one start its own 1 s
    // fade, which gives alpha 0.5 at 2.0 s and 1 at 2.5 s.
    EXPECT_EQ(old->parent(), nullptr);
    EXPECT_EQ(fresh->parent(), bg.get());
    s.run(0.5);
    EXPECT_DOUBLE_EQ(fresh->alpha(), 0.5);
    s.run(0.5);
    EXPECT_DOUBLE_EQ(fresh->alpha(), 1);
    EXPECT_TRUE(bg->isFlattened());
    // A lane that does not exist is skipped.
    scene.changeBg(4, "m002", 0);
}

// ---- The base layer -----------------------------------------------------------------------------------

TEST_F(GameMapLayerTest, TheBaseLayerClampsItsInsertionIndexAndBringsChildrenToTheTop) {
    for (const auto& [index, expected] : std::vector<std::pair<int, int>>{{99, 3}, {-5, 0}, {1, 1}}) {
        BaseLayer layer;
        EXPECT_FALSE(layer.touchable());
        for (int i = 0; i < 3; ++i) layer.addChild(quad());
        auto added = quad();
        layer.addChildAt(added, index);
        EXPECT_EQ(layer.getChildIndex(added.get()), expected) << index;
        layer.setFirst(layer.getChildAt(0));
        // Lifting the bottom child shifts the others down by one: an added quad at 3 moves to 2
        // and one at 1 moves to 0. If the added quad was itself at the bottom, it is the one that
        // goes to 3.
        EXPECT_EQ(layer.getChildIndex(added.get()), expected == 0 ? 3 : expected - 1) << index;
        auto stranger = quad();
        // A child of no layer must not be adopted by being brought to the top; setFirst only
        // reorders what the layer already holds.
        layer.setFirst(stranger);
        EXPECT_EQ(stranger->parent(), nullptr);
        layer.clear();
        EXPECT_EQ(layer.numChildren(), 0);
    }
}

TEST_F(GameMapLayerTest, RemovalHelpersTakePiecesOffTheClockAndTheScene) {
    auto holder = std::make_shared<BaseLayer>();
    auto piece = quad();
    holder->addChild(piece);
    const auto asObject = std::static_pointer_cast<DisplayObject>(piece);
    auto slide = std::make_shared<Tween>(Value(asObject), 1.0);
    slide->animate("x", 10);
    scene.addTween(slide);
    // A tween without a target serves as a plain timer. It completes at 0.5 s, when the slide is
    // only half done, so the removal meets a tween that is still running and has to stop it.
    auto timer = std::make_shared<Tween>(Value::null(), 0.5);
    timer->setOnComplete(engine::utils::Callback([asObject] { BaseLayer::removeSelf(asObject); }));
    scene.addTween(timer);
    s.clock.advance(0.5);
    EXPECT_EQ(piece->parent(), nullptr);
    EXPECT_FALSE(scene.juggler()->containsTweens(Value(asObject)));   // its slide stops with it

    auto texture = engine::textures::Texture::fromColor(4, 4);
    auto image = std::make_shared<engine::display::Image>(texture);
    holder->addChild(image);
    BaseLayer::removeImg(image);
    EXPECT_EQ(image->parent(), nullptr);
    // Null does nothing.
    BaseLayer::removeSelf(nullptr);
    BaseLayer::removeImg(nullptr);
    BaseLayer::removeSelfDispose(nullptr);
}

}  // namespace
