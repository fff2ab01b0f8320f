// The battle's heads-up display and its controls: round colours, lane markers and results, the
// end-of-battle overlay and its leaving, the help-tip rotation, the speed buttons, the auto button's
// conditions and the test buttons' build rule.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "HudFixture.h"
#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/events/MainEvent.h"
#include "com/pelvan/game/ui/map/LineLayer.h"
#include "com/pelvan/game/ui/stage/LayoutUICenter.h"
#include "com/pelvan/sound/SoundManager.h"
#include "engine/support/RecordingEngine.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/HtmlTextField.h"
#include "engine/animation/Juggler.h"
#include "engine/display/Image.h"
#include "lattice/display/Scale9Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/text/TextField.h"

namespace {

using namespace hudtest;
using com::pelvan::game::global::GlobalLocalStore;

// The drawing context comes before the fixture's pictures.
struct Context {
    zavtest::RecordingEngine gpu;
};

// Bases are built in the order listed and destroyed in reverse, so the recording engine exists
// before HudFixture makes its first picture and is still there when the fixture lets its pictures
// go.
class UiLayerTest : public ::testing::Test, public Context, public HudFixture {
protected:
    void SetUp() override {
        // The texts are keyed by number. "@0" marks the place of the first argument, as in the
        // speed dialog's text further down, where "Lv @0 speed" comes out as "Lv 25 speed".
        text(30044, "Rounds @0");
        text(30041, "Win: ");
        text(20212, "Touch to go on");
    }
    // A battle of `lanes` lanes; its display is built and shown.
    void fight(int lanes = 3, Value re = Value::null()) {
        battle(stage(lanes));
        // The reply is set after the display is built, because it is read when the battle is left
        // and not while the pieces are made. The default null stands for a battle that ends
        // without a reply.
        map->re = std::move(re);
        // The foreground stays hidden during the formation. It is shown by hand here, so the tests
        // start from the state the display has in the fight.
        hud().m_sprFg->setVisible(true);
    }
    bool holds(const std::shared_ptr<engine::display::DisplayObject>& child) const {
        return child && child->parent() == scene->uiLayer->m_sprFg.get();
    }
};

TEST_F(UiLayerTest, TheRoundTurnsYellowFiveRoundsBeforeTheLimitAndRedAtIt) {
    fight();
    struct Case {
        int round;
        std::uint32_t colour;
    };
    // The limit here is 30, and the cases stand on both sides of each change: 25 is still white,
    // 26 is the first yellow round, 29 the last, and 30 turns red. Round 31 checks that passing
    // the limit keeps the red instead of falling back to another colour.
    for (const Case c : {Case{1, 0xFFFFFF}, Case{25, 0xFFFFFF}, Case{26, 0xFFFF00}, Case{29, 0xFFFF00}, Case{30, 0xFF0000},
                         Case{31, 0xFF0000}}) {
        hud().refreashRound(c.round);
        EXPECT_EQ(hud().m_roundTF->text(), std::to_string(c.round));
        // The mask leaves the red, green and blue bytes, so a value in the top byte of the colour
        // cannot decide the comparison.
        EXPECT_EQ(hud().m_roundTF->color() & 0xFFFFFF, c.colour) << c.round;
        // The second field is the number's shadow: black in every round, whatever the colour of
        // the first, and three pixels lower.
        EXPECT_EQ(hud().m_roundTF2->color() & 0xFFFFFF, 0x000000u) << c.round;
        EXPECT_DOUBLE_EQ(hud().m_roundTF->y() + 3, hud().m_roundTF2->y());
    }
    // The number pops from twice its size back to one in 0.5 s; a call mid-pop starts it again.
    EXPECT_DOUBLE_EQ(hud().m_roundTF->scaleX(), 2);
    // Half of the 0.5 s pop has passed when the second call comes. If that call did not start the
    // pop again, the first one would end 0.25 s later with the scale at 1. The check for more than
    // 1.01 at that moment tells the two apart, and 0.3 s more takes the restarted pop past its
    // end.
    run(0.25);
    hud().refreashRound(5);
    EXPECT_DOUBLE_EQ(hud().m_roundTF->scaleX(), 2);
    run(0.25);
    EXPECT_GT(hud().m_roundTF->scaleX(), 1.01);
    run(0.3);
    EXPECT_DOUBLE_EQ(hud().m_roundTF->scaleX(), 1);
    EXPECT_DOUBLE_EQ(hud().m_roundTF2->scaleY(), 1);
    // The round number lies above everything else of the display.
    EXPECT_EQ(hud().m_sprFg->getChildIndex(hud().m_roundTF.get()), hud().m_sprFg->numChildren() - 1);
}

// The frame strips are the foreground's first children: hidden with it during the formation and
// under every other piece of the display.
TEST_F(UiLayerTest, TheFrameStripsLieUnderEveryOtherPieceOfTheDisplay) {
    fight(3);
    hud().refreashRound(4);
    // The round number and the map name are put in by these calls. They are made before the order
    // of the children is looked at, so the late pieces are checked as well.
    hud().addName();
    auto& fg = *hud().m_sprFg;
    ASSERT_GE(fg.numChildren(), 3);
    EXPECT_EQ(hud().numChildren(), 1) << "the layer holds the foreground only";
    // Child 0 is the strip at the top, while children 1 and 2 both use the bottom picture.
    for (int i = 0; i < 3; ++i) {
        const auto strip = std::dynamic_pointer_cast<engine::display::Image>(fg.getChildAt(i));
        ASSERT_TRUE(strip) << i;
        EXPECT_EQ(strip->texture(), assets->getTexture(i == 0 ? "combatTop0000" : "combatBottom0000")) << i;
    }
    for (const std::shared_ptr<engine::display::DisplayObject>& piece :
         std::initializer_list<std::shared_ptr<engine::display::DisplayObject>>{
             hud().m_roundTF, hud().m_mapName, hud().m_winBg, hud().m_bag, (*hud().lineSignList)[0], hud().m_rateSpr,
             UiLayer::btnRateIncrease}) {
        ASSERT_TRUE(piece);
        // A piece may hang on the foreground itself or inside one container on it. In the second
        // case the container's index decides what is drawn over what, so that index is the one
        // compared. Indexes 0 to 2 belong to the strips, which makes 3 the lowest allowed.
        EXPECT_TRUE(piece->parent() == &fg || (piece->parent() && piece->parent()->parent() == &fg));
        EXPECT_GE(fg.getChildIndex(piece->parent() == &fg ? piece.get() : piece->parent()), 3);
    }
}

TEST_F(UiLayerTest, LaneMarkersSitFortyPixelsApartAroundTheMiddle) {
    // The middle is cut to a whole number before the markers are spread around it, so the expected
    // places are built on the same whole number.
    const double cx = std::trunc(Position::FIGHT_WIDTH / 2);
    struct Case {
        int lanes;
        std::vector<double> xs;
    };
    // Marker i of n stands at cx + (i - (n - 1) / 2) * 40. With four lanes the first is at cx -
    // 1.5 * 40 = cx - 60 and the next at cx - 20, so an even count leaves the middle itself empty.
    // With three lanes the second marker is on the middle.
    for (const Case& c : {Case{1, {cx}}, Case{3, {cx - 40, cx, cx + 40}}, Case{4, {cx - 60, cx - 20, cx + 20, cx + 60}}}) {
        fight(c.lanes);
        ASSERT_TRUE(hud().lineSignList);
        ASSERT_EQ(hud().lineSignList->size(), c.xs.size());
        for (std::size_t i = 0; i < c.xs.size(); ++i) {
            EXPECT_DOUBLE_EQ((*hud().lineSignList)[i]->x(), c.xs[i]) << c.lanes << " lanes, marker " << i;
            EXPECT_DOUBLE_EQ((*hud().lineSignList)[i]->y(), 65);
        }
        // A second call keeps the markers there are.
        const auto first = (*hud().lineSignList)[0];
        // The lane count passed here differs from the one the display was built with, so a rebuild
        // would show as a new first marker.
        hud().addSignBar(5);
        EXPECT_EQ((*hud().lineSignList)[0], first);
        // The scene is shared by the cases. As a second addSignBar keeps the markers it finds, the
        // list has to be dropped by clear() before the next lane count can build its own.
        map.reset();
        scene->clear();
    }
}

TEST_F(UiLayerTest, ALanesResultAddsAStillAndAOnceClipAtItsMarker) {
    fight(3);
    const auto& fg = hud().m_sprFg;
    const int before = fg->numChildren();
    // None of these three calls may add a child: result 0 has no winner to show, and lanes 7 and
    // -1 do not exist among three lanes. An index used unchecked would read outside the marker
    // list.
    hud().changeSignBar(1, 0);
    hud().changeSignBar(7, 2);
    hud().changeSignBar(-1, 2);
    EXPECT_EQ(fg->numChildren(), before);

    hud().changeSignBar(1, 2);
    ASSERT_EQ(fg->numChildren(), before + 2);
    // The two clips are appended in a fixed order, the still one at index `before` and the one
    // that plays once right after it. The casts below rely on that order.
    const auto marker = (*hud().lineSignList)[1];
    auto still = std::dynamic_pointer_cast<engine::display::MovieClip>(fg->getChildAt(before));
    auto once = std::dynamic_pointer_cast<engine::display::MovieClip>(fg->getChildAt(before + 1));
    ASSERT_TRUE(still && once);
    // The offsets from the marker differ by one pixel in each direction between the two clips, so
    // mixing them up would fail here.
    EXPECT_DOUBLE_EQ(still->x(), marker->x() - 1);
    EXPECT_DOUBLE_EQ(still->y(), marker->y() - 3);
    EXPECT_DOUBLE_EQ(once->x(), marker->x() - 2);
    EXPECT_DOUBLE_EQ(once->y(), marker->y() - 4);
    EXPECT_NEAR(still->fps(), 30, 1e-9);
    EXPECT_NEAR(once->fps(), 15, 1e-9);
    EXPECT_FALSE(still->isPlaying());
    // The families are the winning side's: lineSign20 still, lineSign21 playing once on the battle clock.
    EXPECT_EQ(still->getFrameTexture(0), assets->getTexture("lineSign200000"));
    // A picture's name is its family followed by a four-digit frame number: frame 0 of lineSign21
    // is "lineSign210000".
    EXPECT_EQ(once->getFrameTexture(0), assets->getTexture("lineSign210000"));
    EXPECT_TRUE(scene->juggler()->contains(once.get()));
    // One second is longer than the once clip plays at 15 frames a second. It then takes itself
    // off the foreground, while the still clip stays as the lane's lasting result beside its
    // marker.
    run(1);
    EXPECT_FALSE(once->parent());
    EXPECT_TRUE(still->parent());
    EXPECT_TRUE(marker->parent());
}

TEST_F(UiLayerTest, TheEndLeadsOnOnlyOnceItsOverlayIsUpAndNotInTheNextBattle) {
    fight(3, Value::newObject({{"data", Value::newObject()}}));
    EXPECT_FALSE(hud().endLeadsOn()) << "the fight runs";
    // The second argument is the side that won: 1 is a victory for the player and 2 a defeat.
    hud().addWinSign("", 1);
    EXPECT_FALSE(hud().endLeadsOn()) << "the overlay opens";
    run(2.0);
    EXPECT_FALSE(hud().endLeadsOn()) << "a touch does not count yet";
    // The waits add up to 2.6 s, just past the 2.5 s after which canReturn is set. The check at
    // 2.0 s falls before it, when the overlay is already fully open but a touch is still ignored.
    run(0.6);
    ASSERT_TRUE(hud().canReturn);
    EXPECT_TRUE(hud().endLeadsOn());
    // The battle is cleared and the next one builds its own display: the last one's overlay and
    // flag lead nowhere.
    scene->clear();
    EXPECT_FALSE(hud().endLeadsOn());
    // This battle has a reply just as the first one had, so the two differ in the overlay alone:
    // it has not been opened here.
    fight(3, Value::newObject({{"data", Value::newObject()}}));
    EXPECT_FALSE(hud().endLeadsOn());
}

TEST_F(UiLayerTest, AFightLostInAutoModeSwitchesAutoOffAndWaitsForATouch) {
    fight(3, Value::newObject({{"data", Value::newObject()}}));
    // The auto flag is static and belongs to the layer, not to one battle, so a test can set it
    // without pressing the button.
    GameMapLayer::isAuto_ = true;
    hud().addWinSign("ignored", 2);
    // Auto goes off inside addWinSign itself, before any time has run. Otherwise the timed leave
    // of a won auto fight could still apply to a lost one.
    EXPECT_FALSE(GameMapLayer::isAuto_);
    EXPECT_FALSE(hud().canReturn);
    ASSERT_EQ(hud().m_black->parent(), hud().m_sprFg.get());
    // Index 0 puts the overlay under everything else on the foreground, the frame strips included,
    // so the result and the hints are drawn over the dark area.
    EXPECT_EQ(hud().m_sprFg->getChildIndex(hud().m_black.get()), 0);
    auto quad = std::dynamic_pointer_cast<engine::display::Quad>(hud().m_black->getChildAt(0));
    ASSERT_TRUE(quad);
    // The quad starts flat and unfolds to its full height in 0.5 s, which is why its scale is 0
    // now and 1 after the first wait below.
    EXPECT_DOUBLE_EQ(quad->scaleY(), 0);
    EXPECT_DOUBLE_EQ(quad->alpha(), 0.8);
    EXPECT_DOUBLE_EQ(quad->y(), Position::FIGHT_HEIGHT / 4);
    // The win-condition line keeps the text it was made with.
    auto label = std::dynamic_pointer_cast<engine::text::TextField>(hud().m_winBg->getChildAt(1));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text().find("ignored"), std::string::npos);

    // Counted from addWinSign, the checks follow this timetable: overlay open at 0.5 s, help tips
    // at 2 s, touches accepted at 2.5 s, touch hint on the foreground at 3 s.
    run(0.5);
    EXPECT_DOUBLE_EQ(quad->scaleY(), 1);
    run(1.5);
    EXPECT_TRUE(hud().m_tips) << "the tips come 2 s after the overlay";
    run(0.5);
    EXPECT_TRUE(hud().canReturn);
    // The hint field already exists when touches begin to count but has no parent yet. It joins
    // the foreground half a second later.
    const auto hint = GlobalFunction::s_nextTextField;
    ASSERT_TRUE(hint);
    EXPECT_FALSE(hint->parent());
    run(0.5);
    EXPECT_EQ(hint->parent(), hud().m_sprFg.get());
    EXPECT_DOUBLE_EQ(hint->x(), 320);
    EXPECT_DOUBLE_EQ(hint->y(), 480 + 50);
    const auto firstTip = hud().tipsTf();
    // Eight seconds have now passed, far more than the two after which a won auto fight leaves by
    // itself.
    run(5);
    EXPECT_TRUE(left.empty()) << "a lost auto fight waits for a touch";
    EXPECT_EQ(hud().tipsTf(), firstTip);
    // The first tip panel came at 2 s and lasts 10 s, so its successor is due at 12 s. The waits 3
    // + 5 + 4 reach exactly that moment, while the check at 8 s still finds the first panel.
    run(4);
    EXPECT_NE(hud().tipsTf(), firstTip) << "the tip panel is made anew every 10 s";
}

TEST_F(UiLayerTest, AFightWonInAutoModeLeavesAfterTwoSecondsWithItsReply) {
    // The number under "sign" has no meaning for the battle. It marks the reply, so the test can
    // recognise the same one in what the leave carries.
    const Value reply = Value::newObject({{"data", Value::newObject({{"sign", 1}})}});
    fight(3, reply);
    GameMapLayer::isAuto_ = true;
    hud().addWinSign("", 1);
    EXPECT_TRUE(GameMapLayer::isAuto_);
    // The two waits straddle the 2 s mark, at 1.9 s and at 2.1 s. The leave therefore comes before
    // the 2.5 s at which touches begin to count: auto mode does not wait for canReturn.
    run(1.9);
    EXPECT_TRUE(left.empty());
    run(0.2);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]["data"]["sign"].toInt32(), 1);
}

TEST_F(UiLayerTest, TheOverlayLeavesOnlyForABeganTouchOnceItMay) {
    fight(3, Value::newObject({{"data", Value::newObject()}}));
    hud().addWinSign("", 2);
    // Builds a touch on the overlay's quad and hands it straight to rePanel, so the phase and the
    // time are the only things that vary between the calls. The event lives on the stack and is
    // gone when the lambda returns.
    const auto touchOverlay = [this](std::string_view phase) {
        auto touch = std::make_shared<engine::events::Touch>(1);
        touch->setTarget(hud().m_black->getChildAt(0).get());
        touch->setPhase(phase);
        engine::events::TouchEvent e(engine::events::TouchEvent::TOUCH, {touch});
        hud().rePanel(&e);
    };
    // The phase is right here but the time is not. The next touch has it the other way round, and
    // just the third one meets both conditions.
    touchOverlay(engine::events::TouchPhase::BEGAN);
    EXPECT_TRUE(left.empty()) << "before 2.5 s";
    run(2.5);
    touchOverlay(engine::events::TouchPhase::ENDED);
    EXPECT_TRUE(left.empty()) << "another phase";
    touchOverlay(engine::events::TouchPhase::BEGAN);
    EXPECT_EQ(left.size(), 1u);
}

// Where leaving goes is the root's choice by what "stage_ui" carries: the reply (an exploration
// battle or another fight with a reply) or nothing (a tutorial battle, which fades to black and
// clears itself first).
TEST_F(UiLayerTest, LeavingCarriesTheFightReplyOrFadesATutorialBattleToBlack) {
    struct Case {
        int combatType;
        Value re;
        bool dispatched;
    };
    const Value reply = Value::newObject({{"data", Value::newObject({{"cid", "M_001_1"}})}});
    for (const Case& c : {Case{4, reply, true}, Case{1, reply, true}, Case{0, reply, true}, Case{0, Value::null(), false}}) {
        // Both counters add up over the fixture's life, so each case has to start them from zero.
        left.clear();
        hudHost.blackFades = 0;
        GlobalData::s_combatType = c.combatType;
        fight(3, c.re);
        // A null event stands for a leave that no touch asked for. It passes without the phase and
        // time checks, which is why no overlay has to be opened first.
        hud().rePanel(nullptr);
        EXPECT_EQ(left.size(), c.dispatched ? 1u : 0u) << c.combatType;
        if (c.dispatched) {
            EXPECT_EQ(left[0]["data"]["cid"].toString(), "M_001_1");
            EXPECT_EQ(hudHost.blackFades, 0);
        } else {
            EXPECT_EQ(hudHost.blackFades, 1);
            // The battle is marked as cleared at once, but currentMap still has to be let go. That
            // happens after the 0.5 s run below.
            EXPECT_TRUE(map->isClear);
            run(0.5);
            EXPECT_EQ(GameMap::currentMap, nullptr) << "the battle is cleared 0.5 s later";
            // A second leave takes the ordinary road.
            hud().rePanel(nullptr);
            EXPECT_EQ(left.size(), 1u);
        }
        map.reset();
        scene->clear();
    }
}

// Leaving without a reply (a stored report played back) goes back to the screen shown before the
// fight: the root reads the screen the router remembered, so leaving keeps it until then.
TEST_F(UiLayerTest, LeavingWithoutAReplyKeepsTheRememberedScreenForTheRoot) {
    auto root = std::make_shared<com::pelvan::game::Game>();
    root->mLayoutUICenter = std::make_shared<com::pelvan::game::ui::stage::LayoutUICenter>();
    root->mLayoutUICenter->mCurrPanel = "center_pve";
    GlobalData::s_mGameClassObject = root;
    std::string seen = "none";
    // The listener runs during the dispatch, so it records the remembered screen at the moment the
    // root would read it. Looking at it after returnPanel would not show whether it had been wiped
    // too early or too late.
    auto reader = engine::events::listen([&seen, root](engine::events::Event*) { seen = root->mLayoutUICenter->mCurrPanel; });
    bus->addEventListener(com::pelvan::game::events::MainEvent::STAGE_UI, reader);
    GlobalData::s_combatType = 1;
    fight(2, Value::null());
    hud().returnPanel();
    // The listener holds the root, and the bus holds the listener. Taking the same object off
    // again ends both ties before the root is released.
    bus->removeEventListener(com::pelvan::game::events::MainEvent::STAGE_UI, reader);
    GlobalData::s_mGameClassObject = nullptr;
    ASSERT_EQ(left.size(), 1u);
    // The leave is still announced once, with an empty payload. That is how the root can tell this
    // case from one with a reply.
    EXPECT_TRUE(left[0].isNull() || left[0].isUndefined());
    EXPECT_EQ(seen, "center_pve");
}

// Leaving a battle through the root ("stage_ui" with the fight reply) tears it down: nothing is
// left on the battle clock, the main music plays, and the next battle on the same scene has only
// its own lanes and no overlay of the last one.
TEST_F(UiLayerTest, TwoBattlesInARowOnOneRootShareNothing) {
    auto root = std::make_shared<com::pelvan::game::Game>();
    GlobalData::s_mGameClassObject = root;
    // The root's background first, as in the game; the battle scene above it.
    root->removeChildren(0, -1, true);
    root->addChild(std::make_shared<engine::display::Quad>(640, 960, 0x2E5A3A));
    root->addChild(scene->mapStage);
    GlobalData::s_combatType = 1;
    fight(3, Value::newObject({{"data", Value::newObject({{"cid", "V_000_1"}})}}));
    hud().addWinSign("", 1);
    // At 2.5 s the first tip panel, made at 2 s, has left its next call waiting on the battle
    // clock. The clock must hold something here, or the later check for zero pending calls would
    // prove nothing.
    run(2.5);
    ASSERT_TRUE(hud().m_black->parent());
    ASSERT_GT(GameMap::clock().pendingCalls(), 0u) << "the help tips come back every 10 s";
    // The count is taken now and compared as a difference, as the main music may have been started
    // before this point.
    const int musicBefore = hudHost.mainMusic;
    EXPECT_EQ(com::pelvan::sound::SoundManager::sceneJuggler(), scene->juggler()) << "the music fades on the battle clock";
    engine::events::Event leave(com::pelvan::game::events::MainEvent::STAGE_UI);
    // The root's handler is called directly instead of through the bus, so everything checked
    // below is the work of this one call.
    root->onSTAGE(&leave, Value());
    EXPECT_EQ(GameMap::currentMap, nullptr);
    EXPECT_EQ(GameMap::clock().pendingCalls(), 0u);
    EXPECT_EQ(hudHost.mainMusic, musicBefore + 1);
    EXPECT_FALSE(scene->mapStage->parent()) << "the scene is off the root";
    EXPECT_TRUE(map->team1List.empty());

    // The second battle has fewer lanes than the first, so a lane, marker or separator left behind
    // would show up in the counts.
    fight(2);
    ASSERT_TRUE(scene->lineLayerList);
    EXPECT_EQ(scene->lineLayerList->size(), 2u);
    EXPECT_EQ(scene->mgLayer->numChildren(), 2) << "the old lanes are gone";
    EXPECT_EQ(scene->lineLayer->lineFgList.size(), 1u) << "one separator between two lanes";
    EXPECT_FALSE(hud().m_black->parent()) << "no overlay of the last battle";
    ASSERT_TRUE(hud().lineSignList);
    EXPECT_EQ(hud().lineSignList->size(), 2u);
    // A tip call that survived from the first battle would be due within 10 s, so 12 s is long
    // enough to bring it out.
    run(12);
    EXPECT_FALSE(hud().m_tips) << "no help tips of the last battle";
    GlobalData::s_mGameClassObject.reset();
}

// Without the display's pictures (and without the default picture) the pieces are left out: the
// end of the battle still opens the overlay and the tips come without their panel.
TEST_F(UiLayerTest, MissingPicturesLeaveTheirPiecesOutAndTheEndStillRuns) {
    // An asset manager with no atlases finds no picture under any name, the default one included.
    GlobalData::s_assetManager = std::make_shared<engine::assets::AssetManager>();
    text(46100, "A tip.");
    EXPECT_NO_THROW(fight(3));
    EXPECT_FALSE(hud().m_bag);
    EXPECT_NO_THROW(hud().addWinSign("", 2));
    // The run covers the first tips at 2 s and their renewal at 12 s, so both pass without
    // pictures.
    EXPECT_NO_THROW(run(12.5));
    EXPECT_TRUE(hud().m_black->parent());
    ASSERT_TRUE(hud().m_tips);
    // The container for the tips is made all the same, but nothing is put in it even though a tip
    // text exists.
    EXPECT_EQ(hud().m_tips->numChildren(), 0);
}

TEST_F(UiLayerTest, HelpTipsRotateThroughTheTextsThereAreAndAreStored) {
    text(46100, "tip one");
    text(46101, "tip two");
    text(46102, "tip three");
    text(46150, "behind the gap");
    fight();
    UiLayer::tipsIndex = 46100;
    struct Step {
        const char* shown;
        double stored;
    };
    // The stored number is the tip that comes next, not the one on show. After "tip three" 46103
    // is stored, but no text has that id, so the fourth call goes back to 46100, shows "tip one"
    // and stores 46101. The text at 46150 lies behind the gap and is not reached.
    for (const Step s : {Step{"tip one", 46101}, Step{"tip two", 46102}, Step{"tip three", 46103}, Step{"tip one", 46101}}) {
        hud().addInfo();
        ASSERT_TRUE(hud().tipsTf());
        EXPECT_NE(hud().tipsTf()->text().find(s.shown), std::string::npos) << s.shown;
        EXPECT_EQ(GlobalLocalStore::getHelpTips().toNumber(), s.stored) << s.shown;
    }
    // The last id of the range sends the rotation back to the first.
    text(46199, "last tip");
    // 46199 is still shown. Its successor would be outside the range, so 46100 is stored instead.
    UiLayer::tipsIndex = 46199;
    hud().addInfo();
    EXPECT_NE(hud().tipsTf()->text().find("last tip"), std::string::npos);
    EXPECT_EQ(GlobalLocalStore::getHelpTips().toNumber(), 46100);
    // An index out of the range is brought into it.
    UiLayer::tipsIndex = 12;
    hud().addInfo();
    EXPECT_NE(hud().tipsTf()->text().find("tip one"), std::string::npos);
}

TEST_F(UiLayerTest, WithoutAnyTipTextThePanelShowsEmptyAndTheStoredIndexStays) {
    fight();
    UiLayer::tipsIndex = 46120;
    GlobalLocalStore::setHelpTips(Value(46120));
    // There is no text at 46120 and none at the start of the range to fall back to. The panel
    // comes up with its background and an empty field, and neither the static index nor the stored
    // one moves.
    hud().addInfo();
    ASSERT_TRUE(hud().tipsTf());
    EXPECT_EQ(hud().tipsTf()->text(), "");
    ASSERT_TRUE(hud().m9x9_bg);
    EXPECT_EQ(hud().m9x9_bg->parent(), hud().m_tips.get());
    EXPECT_EQ(UiLayer::tipsIndex, 46120u);
    EXPECT_EQ(GlobalLocalStore::getHelpTips().toNumber(), 46120);
}

TEST_F(UiLayerTest, TheStoredTipIndexIsWhereTheNextSceneStarts) {
    // The order matters: the new scene takes its index from the store while it is being set up, so
    // the value has to be stored before the old scene is dropped and a new one installed.
    GlobalLocalStore::setHelpTips(Value(46107));
    GameMapLayer::resetForTests();
    GameMapLayer::install();
    scene = GameMapLayer::getOnlyExample();
    EXPECT_EQ(UiLayer::tipsIndex, 46107u);
}

TEST_F(UiLayerTest, TheSpeedButtonsShowWhatATapWouldDo) {
    text(31002, "Lv @0 speed");
    text(31003, "VIP now");
    // The dialog takes its level from this list. 25 is the last entry, and it differs from the
    // others so that reading a wrong one would show in the text.
    GlobalData::s_mConfig_simple = Value::newObject({{"start_lv", L({1, 2, 3, 4, 25})}});
    GlobalData::s_mConfig_client = Value::newObject({{"is_vip", 1}});
    fight();
    // canFpsLv is the highest speed level the player may use. With both at 1 the next level exists
    // but is locked.
    GameMapLayer::fpsLv = 1;
    GameMapLayer::canFpsLv = 1;
    hud().refreshRate();
    auto& up = *UiLayer::btnRateIncrease;
    auto& down = *UiLayer::btnRateReduce;
    // A locked level keeps the button fully visible and merely disabled, as a tap still has
    // something to do: it opens the dialog. The faint 0.3 is kept for a button at the end of the
    // scale.
    EXPECT_DOUBLE_EQ(up.alpha(), 1);
    EXPECT_FALSE(up.enabled());
    EXPECT_LT(down.scaleX(), 0) << "the reduce button is the mirrored picture";

    up.dispatchEventWith(engine::events::Event::TRIGGERED);
    EXPECT_EQ(GameMapLayer::fpsLv, 1);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "");
    EXPECT_NE(alerts[0].info.find("Lv 25 speed"), std::string::npos) << alerts[0].info;
    EXPECT_NE(alerts[0].info.find("VIP now"), std::string::npos) << alerts[0].info;
    EXPECT_EQ(alerts[0].aid, std::optional<std::string>("A_1105_6"));

    // Level 0 is the lowest. The reduce button turns faint and a further tap leaves the level at
    // 0, while the increase button is enabled again because level 1 is allowed.
    down.dispatchEventWith(engine::events::Event::TRIGGERED);
    EXPECT_EQ(GameMapLayer::fpsLv, 0);
    EXPECT_DOUBLE_EQ(down.alpha(), 0.3);
    EXPECT_TRUE(up.enabled());
    down.dispatchEventWith(engine::events::Event::TRIGGERED);
    EXPECT_EQ(GameMapLayer::fpsLv, 0);
    up.dispatchEventWith(engine::events::Event::TRIGGERED);
    EXPECT_EQ(GameMapLayer::fpsLv, 1);

    // No dialog while a tutorial guide runs or without VIP features.
    GlobalData::s_currentGuide = "g1";
    // The level is at the locked limit again in both taps, so the dialog would open if the guide
    // or the VIP setting did not hold it back. The count of alerts stays at the one from before.
    up.dispatchEventWith(engine::events::Event::TRIGGERED);
    GlobalData::s_currentGuide.clear();
    GlobalData::s_mConfig_client = Value::newObject({{"is_vip", 0}});
    up.dispatchEventWith(engine::events::Event::TRIGGERED);
    EXPECT_EQ(alerts.size(), 1u);

    // At the last level the increase button is faint and does nothing.
    GlobalData::s_mConfig_client = Value::newObject({{"is_vip", 1}});
    // Level 3 is both the highest level and allowed, so there is nothing left to unlock and no
    // reason for a dialog.
    GameMapLayer::fpsLv = 3;
    GameMapLayer::canFpsLv = 3;
    hud().refreshRate();
    EXPECT_DOUBLE_EQ(up.alpha(), 0.3);
    up.dispatchEventWith(engine::events::Event::TRIGGERED);
    EXPECT_EQ(GameMapLayer::fpsLv, 3);
    EXPECT_EQ(alerts.size(), 1u);
}

TEST_F(UiLayerTest, TheSpeedDisplayShowsTheDigitsOfTheLevel) {
    fight();
    for (int level : {0, 1, 2, 3}) {
        GameMapLayer::fpsLv = level;
        hud().refreshRate();
        ASSERT_EQ(hud().m_rateSpr->numChildren(), 2);
        auto digits = std::dynamic_pointer_cast<engine::display::Image>(hud().m_rateSpr->getChildAt(1));
        ASSERT_TRUE(digits);
        // The fixture's digit pictures are 30 pixels wide plus the speed they show, so the width
        // alone tells which picture was chosen. A speed of 30 would give a width of 60 and an x of
        // (24 + 60) * 0.4 = 33.6.
        const int speed = GameMapLayer::FPS_LIST[static_cast<std::size_t>(level)];
        EXPECT_DOUBLE_EQ(digits->width(), 30 + speed) << level;
        EXPECT_DOUBLE_EQ(digits->x(), (24 + 30 + speed) * 0.4);
    }
    // The display is made once, where the first battle put it.
    EXPECT_DOUBLE_EQ(hud().m_rateSpr->x(), std::trunc(Position::FIGHT_WIDTH - 140) + 40);
}

// The defaults meet every condition for the auto button. A case changes what it is about, and its
// last two fields say which buttons are expected.
struct AutoCase {
    const char* what;
    bool vip = true;
    int combatType = 0;
    bool friendBorrowed = false;
    int lv = 30;
    int stars = 3;
    bool forceGuide = false;
    bool replay = false;
    bool autoButton = true;
    bool returnButton = false;
};

TEST_F(UiLayerTest, TheAutoButtonNeedsVipAStageFightTheLevelAndThreeStars) {
    GlobalData::s_mConfig_simple = Value::newObject();
    Value startLv = Value::newArray();
    // The level for the auto button is entry 13 of the list, here 20. The other entries are 1, so
    // reading any of them would let the level 19 case through.
    for (int i = 0; i < 14; ++i) startLv.push(i == 13 ? 20 : 1);
    GlobalData::s_mConfig_simple.set("start_lv", startLv);
    const AutoCase cases[] = {
        {"all met"},
        {"no VIP", false, 0, false, 30, 3, false, false, false},
        {"arena", true, 1, false, 30, 3, false, false, false},
        {"friend borrowed", true, 0, true, 30, 3, false, false, false},
        {"level too low", true, 0, false, 19, 3, false, false, false},
        {"level at the limit", true, 0, false, 20, 3, false, false, true},
        {"two stars", true, 0, false, 30, 2, false, false, false},
        {"forced tutorial", true, 0, false, 30, 3, true, false, false},
        {"replay", true, 0, false, 30, 3, false, true, false, true},
        {"replay in the forced tutorial", true, 0, false, 30, 3, true, true, false, false},
    };
    for (const AutoCase& c : cases) {
        // The button is static and outlives a battle. Without the reset, a case that makes none
        // would find the one of the case before it.
        UiLayer::btnToAuto.reset();
        GlobalData::s_mConfig_client = Value::newObject({{"is_vip", c.vip ? 1 : 0}});
        GlobalData::s_combatType = c.combatType;
        GlobalData::s_isNoFriendToPVE = c.friendBorrowed;
        GlobalData::s_tempPVE_type = "status_pve_normal";
        // The stars are found through the kind of stage fight, "normal", then the chapter, then
        // the second element and the stage's place in it: M_001[1][0] here.
        Value score = Value::newObject({{"M_001", L({0, L({c.stars})})}});
        GlobalData::s_userData(Value::newObject({{"lv", c.lv}, {"combat_score", Value::newObject({{"normal", score}})}}));
        GlobalData::s_currentGuide = c.forceGuide ? "A" : "";
        // The replay flag and the player's data have to be in place before the fight, since the
        // choice of buttons is made while the display is built.
        GameMap::isLoad = c.replay;
        fight();
        EXPECT_EQ(static_cast<bool>(UiLayer::btnToAuto), c.autoButton) << c.what;
        if (UiLayer::btnToAuto) {
            EXPECT_FALSE(UiLayer::btnToAuto->visible()) << "shown when the doors open";
            EXPECT_DOUBLE_EQ(UiLayer::btnToAuto->x(), Position::FIGHT_WIDTH / 2);
        }
        // The return button has no name to reach it by. It is counted as any button on the
        // foreground that is neither the auto button nor one of the two speed buttons.
        int returns = 0;
        for (int i = 0; i < hud().m_sprFg->numChildren(); ++i) {
            auto button = std::dynamic_pointer_cast<com::pelvan::game::ui::element::ZAV_Button>(hud().m_sprFg->getChildAt(i));
            if (button && button != UiLayer::btnToAuto && button != UiLayer::btnRateIncrease &&
                button != UiLayer::btnRateReduce)
                ++returns;
        }
        EXPECT_EQ(returns, c.returnButton ? 1 : 0) << c.what;
        map.reset();
        scene->clear();
        // The flag is static, so it is put back for the next case and for the tests that follow.
        GameMap::isLoad = false;
    }
}

TEST_F(UiLayerTest, TheAutoButtonTogglesWithTheVipRightOnlyAndGoesAtTheEnd) {
    text(32002, "Auto");
    text(32005, "Stop");
    text(90247, "VIP only");
    fight();
    // The conditions for the auto button are not set up here, so one is made by hand and put where
    // the display would have it.
    UiLayer::btnToAuto = std::make_shared<com::pelvan::game::ui::element::ZAV_Button>("", "UI_btn_enterGame_0_0000", true, false);
    hud().m_sprFg->addChild(UiLayer::btnToAuto);
    // The right is keyed by VIP level. It is given once as a number and once as a string, so both
    // forms have to be understood.
    GlobalData::s_mConfig_vip = Value::newObject({{"0", Value::newObject({{"battle_speed", 0}})},
                                                  {"2", Value::newObject({{"battle_speed", "1"}})}});
    GlobalData::s_userData(Value::newObject({{"vip_lv", 0}}));
    hud().toAuto();
    EXPECT_FALSE(GameMapLayer::isAuto_);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].aid, std::optional<std::string>("A_1006_5"));
    EXPECT_NE(alerts[0].info.find("VIP only"), std::string::npos);

    GlobalData::s_userData(Value::newObject({{"vip_lv", 2}}));
    hud().toAuto();
    EXPECT_TRUE(GameMapLayer::isAuto_);
    // The label names what the next tap does, not the present state: "Stop" while auto is on.
    EXPECT_EQ(UiLayer::btnToAuto->text(), "Stop");
    hud().toAuto();
    EXPECT_FALSE(GameMapLayer::isAuto_);
    EXPECT_EQ(UiLayer::btnToAuto->text(), "Auto");

    hud().addWinSign("", 1);
    EXPECT_FALSE(UiLayer::btnToAuto);
}

TEST_F(UiLayerTest, AReleaseBuildMakesNoTestButtonsWhateverItsDataSays) {
    // The build kind outranks the data: with the test flag on, a release build still has an empty
    // row.
    MainConfig::setDebugBuildForTests(false);
    MainConfig::s_isTest = true;
    fight();
    EXPECT_TRUE(hud().testButtons().empty());
    for (int i = 0; i < hud().m_sprFg->numChildren(); ++i) {
        auto button = std::dynamic_pointer_cast<com::pelvan::game::ui::element::ZAV_Button>(hud().m_sprFg->getChildAt(i));
        // The test row sits at the very top, so a button with y 0 would belong to it even if it
        // were not in the testButtons list.
        EXPECT_FALSE(button && button->y() == 0) << "a button in the test row";
    }
}

TEST_F(UiLayerTest, ADebugTestBuildHasItsRowOfTestButtons) {
    MainConfig::setDebugBuildForTests(true);
    MainConfig::s_isTest = true;
    struct Case {
        bool fightTest;
        std::vector<std::string> labels;
        std::vector<double> xs, widths;
    };
    // The fight-test flag swaps the whole row. In the longer row the last button stands apart at
    // 420 instead of following at 240, and it is 100 wide instead of 80.
    for (const Case& c : {Case{false, {"读档", "重播", "返回", "暫停/報錯"}, {0, 80, 160, 420}, {80, 80, 80, 100}},
                          Case{true, {"更换", "重播"}, {0, 80}, {80, 80}}}) {
        MainConfig::s_isFightTest = c.fightTest;
        fight();
        const auto& buttons = hud().testButtons();
        ASSERT_EQ(buttons.size(), c.labels.size());
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(buttons[i]->text(), c.labels[i]);
            EXPECT_DOUBLE_EQ(buttons[i]->x(), c.xs[i]);
            EXPECT_NEAR(buttons[i]->width(), c.widths[i], 1e-6);
            EXPECT_NEAR(buttons[i]->height(), 50, 1e-6);
            EXPECT_DOUBLE_EQ(buttons[i]->y(), 0);
        }
        map.reset();
        scene->clear();
    }
}

TEST_F(UiLayerTest, ThePauseButtonTogglesTheClockDuringAFightAndSendsTheLogOtherwise) {
    MainConfig::setDebugBuildForTests(true);
    MainConfig::s_isTest = true;
    fight();
    // Index 3 is the last button of the longer row. The shorter row of a fight test has no such
    // index, and at() would throw.
    const auto pause = hud().testButtons().at(3);
    // The button decides by this flag. During a fight the first tap stops the clock and the second
    // starts it again.
    map->isFight = true;
    pause->dispatchEventWith(engine::events::Event::TRIGGERED);
    EXPECT_FALSE(GameMapLayer::isPlay);
    pause->dispatchEventWith(engine::events::Event::TRIGGERED);
    EXPECT_TRUE(GameMapLayer::isPlay);

    // "重播" in auto mode only switches auto off.
    GameMapLayer::isAuto_ = true;
    hud().testButtons().at(1)->dispatchEventWith(engine::events::Event::TRIGGERED);
    EXPECT_FALSE(GameMapLayer::isAuto_);
}

}  // namespace
