// The top overlay's tutorial steps on a headless engine: what each step type draws and where
// touches reach the screen below, the story box's place, the plain tip's timing, the tap guard,
// clearing while a group runs, the freeze switch, the teleport scenes' hand-back, the drag
// demonstration, the pointer's swing, the heartbeat, the leaves, the comic pages and the logout
// reset.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "OverlayFixture.h"
#include "com/pelvan/display/ExVerticalCenteredPopUpContentManager.h"
#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/command/effect/EffectManager.h"
#include "com/pelvan/game/command/map/GameMapData.h"
#include "com/pelvan/game/command/map/GameMapManager.h"
#include "com/pelvan/game/command/skill/SkillSetManager.h"
#include "com/pelvan/game/global/LogoutResets.h"
#include "com/pelvan/game/manager/ConfigManager.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/test/ITest.h"
#include "com/pelvan/game/ui/map/BaseLayer.h"
#include "com/pelvan/game/ui/map/GameMapLayer.h"
#include "com/pelvan/game/test/TestButton.h"
#include "com/pelvan/game/module/guide/Guide.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/element/ZAV_TextPop.h"
#include "com/pelvan/game/ui/element/HtmlTextField.h"
#include "com/pelvan/game/ui/stage/GuideTools.h"
#include "com/pelvan/game/ui/stage/LayoutUICenter.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/events/EnterFrameEvent.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "lattice/display/Scale9Image.h"

namespace overlaytest {
namespace {

using com::pelvan::game::module::guide::Guide;
using com::pelvan::game::ui::stage::GuideTools;

// The text "null" is a valid document too: the wait case below passes it to get a step without any
// fields.
Value step(const char* json) { return platform::Json::parse(json); }

// One step and what the overlay must do with it. Points are stage coordinates on the 640 by 960
// screen. An empty `reach` or `blocked` list checks nothing on that side, so a case has to name at
// least one point in the list it is about.
struct StepCase {
    const char* name;
    const char* step;
    bool isWait;
    std::vector<std::pair<double, double>> reach;   // points whose touches reach the screen below
    std::vector<std::pair<double, double>> blocked;  // points the overlay takes
    bool pointer;
};

// The cases pin the touch area to exact edges. The circle at (320, 480) with radius 60 lets (379,
// 539) through: it is 59 away on each axis, so inside the square from 260 to 380, though about 83
// from the centre. The rectangle from (100, 300) to (300, 400) passes (299, 399) and takes points
// one unit outside each side.
TEST_F(OverlayTest, EachStepTypeDrawsItsPiecesAndLetsTouchesThroughOnlyWhereItShould) {
    const std::vector<StepCase> cases = {
        {"type 1: inside the hole's square, outside the circle", R"({"t":1,"x":320,"y":480,"r":60})", false,
         {{379, 539}, {320, 480}}, {{100, 100}, {320, 300}, {320, 700}, {600, 480}}, true},
        {"type 3: the hole shown, not usable", R"({"t":3,"x":320,"y":480,"r":60})", false, {}, {{320, 480}, {10, 10}},
         false},
        {"type 2 with a drag: no pointer", R"({"t":2,"x":100,"y":300,"w":200,"h":100,"r":20,"mx1":150,"my1":350,"mx2":400,"my2":600})",
         false, {{150, 350}, {299, 399}}, {{99, 350}, {150, 299}, {150, 401}, {301, 350}}, false},
        {"type 2: pointer at the centre", R"({"t":2,"x":100,"y":300,"w":200,"h":100,"r":20})", false, {{200, 350}},
         {{50, 50}}, true},
        {"type 4: no pointer, nothing usable", R"({"t":4,"x":100,"y":300,"w":200,"h":100,"r":20})", false, {},
         {{200, 350}}, false},
        {"type 5: only the pointer", R"({"t":5,"x":100,"y":300,"w":40,"h":20})", false,
         {{120, 310}, {5, 5}, {600, 900}}, {}, true},
        {"type 0 with a speaker: all blocked", R"({"t":0,"s":"Hello","i":"A_1060"})", false, {}, {{320, 480}, {5, 955}},
         false},
        {"no type, a speaker: an invisible quad that blocks", R"({"s":"Hi","i":"A_1060"})", false, {}, {{320, 480}}, false},
        {"no type, no speaker: a plain tip hides its quad", R"({"s":"Hi"})", false, {{320, 480}}, {}, false},
        {"a wait call: an invisible mask that blocks", "null", true, {}, {{320, 480}, {1, 1}}, false},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The false argument skips the check for a running guide group, so the pieces of the case
        // before are gone whatever group is set, and a leftover mask cannot decide the points of
        // this one.
        overlay().clear(false);
        overlay().addMaskAndStory(step(c.step), false, c.isWait, 0);
        for (const auto& [x, y] : c.reach) EXPECT_TRUE(reachesBelow(x, y)) << x << ", " << y;
        for (const auto& [x, y] : c.blocked) EXPECT_FALSE(reachesBelow(x, y)) << x << ", " << y;
        // Holding a pointer object is not enough to count as showing one: it must also lie on the
        // guide layer, because only there does the player see it.
        const bool pointer = overlay().m_arrowhead && onGuideLayer(overlay().m_arrowhead.get());
        EXPECT_EQ(pointer, c.pointer);
        if (c.isWait) {
            ASSERT_TRUE(overlay().m_quad);
            // Alpha 0 hides the quad but does not let touches through, as the blocked points of
            // this case have just shown. Hiding it with `visible` would, which is how the plain
            // tip leaves the screen below usable.
            EXPECT_EQ(overlay().m_quad->alpha(), 0);
        }
    }
}

// Type 3 makes a mask image and type 5 needs none, so going from one to the other shows the
// release by itself, with no new mask taking the old one's place.
TEST_F(OverlayTest, AStepReleasesThePreviousStepsMaskAndKeepsOneMaskTexture) {
    overlay().addMaskAndStory(step(R"({"t":3,"x":320,"y":480,"r":60})"));
    // This copy of the pointer keeps the image alive after the overlay has let go of it, so that
    // its missing parent can still be read below.
    auto first = overlay().m_mask;
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->touchable() == false);   // type 3 keeps the image touchable
    overlay().addMaskAndStory(step(R"({"t":5,"x":10,"y":10,"w":0,"h":0})"));
    EXPECT_FALSE(overlay().m_mask);
    EXPECT_FALSE(first->parent());
    EXPECT_FALSE(overlay().m_quad);
}

// The text's y is the centre of the box, so the limits are half a box from either edge. With a box
// 200 high, a `yy` of 10 is moved to 100 and one of 5000 to 860. A missing `yy` and a `yy` of 0
// both mean the bottom, not the top edge.
TEST_F(OverlayTest, TheBoxSitsWhereItsYyAsksClampedToTheScreen) {
    struct Case {
        const char* step;
        const char* where;   // "bottom", "top"
    };
    for (const Case& c : std::vector<Case>{{R"({"t":0,"s":"Hi","i":"A_1060"})", "bottom"},
                                           {R"({"t":0,"s":"Hi","i":"A_1060","yy":0})", "bottom"},
                                           {R"({"t":0,"s":"Hi","i":"A_1060","yy":10})", "top"},
                                           {R"({"t":0,"s":"Hi","i":"A_1060","yy":5000})", "bottom"}}) {
        SCOPED_TRACE(c.step);
        overlay().addMaskAndStory(step(c.step));
        ASSERT_TRUE(overlay().m_infoTf && overlay().m_infoPop);
        // The box is counted 36 higher than the bubble's background. Both limits follow from this
        // height, so a change of the bubble art moves the expected places with it. The int casts
        // below cut off a half unit.
        const double popH = overlay().m_infoPop->bg()->height() + 36;
        const int expected = std::string(c.where) == "bottom" ? int(960 - popH / 2) : int(popH / 2);
        EXPECT_EQ(overlay().m_infoTf->y(), expected);
    }
    // A place between the limits is taken as it stands. The same step is then drawn with "-"
    // before the portrait's name, and only the sign of the bubble's horizontal scale may differ.
    overlay().addMaskAndStory(step(R"({"t":0,"s":"Hi","i":"A_1060","yy":500})"));
    EXPECT_EQ(overlay().m_infoTf->y(), 500);
    EXPECT_GT(overlay().m_infoPop->scaleX(), 0);
    overlay().addMaskAndStory(step(R"({"t":0,"s":"Hi","i":"-A_1060","yy":500})"));
    EXPECT_LT(overlay().m_infoPop->scaleX(), 0) << "a '-' mirrors the bubble with its portrait";
}

// The runs add up to these times since drawing: 0.36 s, 1.02 s, 1.15 s, 2.15 s, 3.95 s and 4.10 s.
// The text is still unseen at 1.15 s, just before its 1.2 s delay ends, and the advance falls
// between the last two times. Changing one run shifts every check after it.
TEST_F(OverlayTest, APlainTipFadesInLateForItsTextAdvancesFourSecondsLaterAndFiresSixStreaks) {
    countAdvances();
    // No "i" means no speaker, which makes this a plain tip: it ends by its own timer, where a
    // story page waits for a tap.
    overlay().addMaskAndStory(step(R"({"t":0,"s":"44799"})"));
    ASSERT_TRUE(overlay().m_infoTf);
    EXPECT_FALSE(overlay().m_infoPop->visible()) << "a plain tip has no bubble";
    ASSERT_TRUE(overlay().m_quad);
    EXPECT_FALSE(overlay().m_quad->visible()) << "the screens below stay usable";
    EXPECT_TRUE(reachesBelow(320, 480));
    run(0.36);
    EXPECT_EQ(overlay().animationLayer()->numChildren(), 3) << "the streaks of 0, 0.3 and 0.35 s";
    run(0.66);
    EXPECT_EQ(overlay().animationLayer()->numChildren(), 6) << "six streaks started within 1 s";
    run(0.13);
    EXPECT_EQ(overlay().m_infoTf->alpha(), 0) << "text 44799 fades in 1.2 s late";
    EXPECT_LT(overlay().animationLayer()->numChildren(), 6) << "each streak removes itself after its flight";
    run(1.0);
    EXPECT_GT(overlay().m_infoTf->alpha(), 0.9);
    run(1.8);
    EXPECT_EQ(advances(), 0);
    run(0.15);
    EXPECT_EQ(advances(), 1) << "4 s after it was drawn";
}

// The guard wants strictly more than 600 ms, so 600 is refused and 601 accepted. It reads the
// manual clock in milliseconds, which is why this test moves `clock` and never calls `run`.
TEST_F(OverlayTest, TheTapGuardCountsFromArmingAndFromTheLastAcceptedTap) {
    countAdvances();
    overlay().addMaskAndStory(step(R"({"i":"A_1060","s":"Story","yy":960})"), true);
    ASSERT_TRUE(overlay().touchArmed());
    clock->advance(600);
    tap(320, 480);
    EXPECT_EQ(advances(), 0) << "600 ms after arming: ignored";
    clock->advance(1);
    tap(320, 0);
    EXPECT_EQ(advances(), 0) << "global y 0: ignored";
    // This tap comes at the same 601 ms as the refused one at y 0 and is accepted, so a refused
    // tap does not start the wait again. Only arming and accepted taps do.
    tap(320, 480);
    EXPECT_EQ(advances(), 1) << "601 ms: accepted";
    // The next page has been asked for; the recording slot draws none, so the same box stays.
    clock->advance(700);
    // Accepted, being 700 ms after the last accepted tap. The next one comes only 300 ms after
    // this, so it is dropped and the total stays at 2.
    tap(320, 480);
    clock->advance(300);
    tap(320, 480);
    EXPECT_EQ(advances(), 2) << "two taps 300 ms apart advance once";
}

TEST_F(OverlayTest, ATapOnTheIntrosSkipOnlyAsksAndLeavesThePageWhereItWas) {
    countAdvances();
    std::vector<std::string> asked;
    // Stands in for the dialog: it notes the question and hands back an empty sprite, so no real
    // dialog is there to take the later tap at (320, 480). The cast gives the lambda the base
    // pointer type as its return type.
    com::pelvan::game::global::GlobalFunction::s_alertFactory = [&asked](const std::string&, const std::string& info, auto) {
        asked.push_back(info);
        return std::static_pointer_cast<engine::display::DisplayObject>(std::make_shared<engine::display::Sprite>());
    };
    GuideMaster::getOnlyExample().currentGuide(std::make_unique<Guide>("B", 1));
    overlay().addMaskAndStory(step(R"({"i":"A_1060","s":"Story","yy":960})"), true);
    // The guard's wait must be over before the button is pressed. Otherwise the guard would refuse
    // the touch anyway, and the page staying put would prove nothing about the skip button.
    clock->advance(601);
    // The finger goes down on the button and comes up there.
    engine::display::DisplayObject* skip = hitAt(640 - 55, 25);
    ASSERT_TRUE(skip && overlay().m_skip && overlay().m_skip->contains(skip));
    // Both phases are sent to the object that was hit, with the same touch id 1, so they read as
    // one finger. The touch travels up from there to the button and whatever listens above it,
    // which is where a page advance could wrongly be set off.
    for (const auto phase : {engine::events::TouchPhase::BEGAN, engine::events::TouchPhase::ENDED}) {
        auto touch = std::make_shared<engine::events::Touch>(1);
        touch->setTarget(skip);
        touch->setGlobalX(640 - 55);
        touch->setGlobalY(25);
        touch->setPhase(phase);
        engine::events::TouchEvent event(engine::events::TouchEvent::TOUCH, engine::events::TouchList{touch});
        skip->dispatchEvent(&event);
    }
    EXPECT_EQ(asked.size(), 1u) << "the skip asks first";
    EXPECT_EQ(advances(), 0) << "and the page stays for the answer";
    tap(320, 480);
    EXPECT_EQ(advances(), 1) << "a tap elsewhere goes on";
    // The factory refers to the local list `asked`, so it must not stay installed once this test
    // has returned.
    com::pelvan::game::global::GlobalFunction::s_alertFactory = nullptr;
}

TEST_F(OverlayTest, TapsAreIgnoredUntilAStepArmsTheGuard) {
    countAdvances();
    // NaN stands for "not armed yet". Any comparison with NaN is false, so no amount of elapsed
    // time can pass the guard until a step puts a real time there.
    EXPECT_TRUE(std::isnan(LayoutUIAnimation::lastTime));
    overlay().addMaskAndStory(step(R"({"t":1,"x":320,"y":480,"r":60,"s":"Use it"})"));
    EXPECT_FALSE(overlay().touchArmed()) << "types 1, 2 and 6 end through the control or their scene";
    // Far more than the 600 ms the guard asks for, so the tap is refused because nothing is armed
    // and not because it comes too early.
    clock->advance(5000);
    tap(10, 10);
    EXPECT_EQ(advances(), 0);
}

TEST_F(OverlayTest, AStoryPageWithoutASpeakerStillAdvancesOnATap) {
    countAdvances();
    // "user" names the first hero of the current team, and this player has none.
    overlay().addStory(Value::newArray({Value("user"), Value("Who speaks?")}));
    ASSERT_TRUE(overlay().m_quad);
    EXPECT_TRUE(overlay().m_quad->visible()) << "the full-screen quad stays the tap target";
    clock->advance(601);
    tap(320, 300);
    EXPECT_EQ(advances(), 1);
}

// Clearing with true gives way to a running group, so other code can ask for a tidy-up without
// wiping a tutorial step. Clearing with false always removes the quad, the text and the bubble,
// even while group "A" is still set.
TEST_F(OverlayTest, ClearingWithTheGuideCheckLeavesARunningGroupAlone) {
    GlobalData::s_currentGuide = "A";
    overlay().addMaskAndStory(step(R"({"t":0,"s":"Hi","i":"A_1060"})"));
    overlay().clear(true);
    EXPECT_TRUE(overlay().m_quad);
    EXPECT_TRUE(overlay().m_infoTf);
    overlay().clear(false);
    EXPECT_FALSE(overlay().m_quad);
    EXPECT_FALSE(overlay().m_infoTf);
    EXPECT_FALSE(overlay().m_infoPop);
    EXPECT_EQ(overlay().guideLayer()->numChildren(), 0);

    // During the intro the skip button comes back at once.
    GuideMaster::getOnlyExample().currentGuide(std::make_unique<Guide>("B", 1));
    overlay().addMaskAndStory(step(R"({"t":0,"s":"Hi","i":"A_1060"})"));
    overlay().clear(false);
    ASSERT_TRUE(overlay().m_skip);
    // The skip button is the only child left, so the step's own pieces are gone even though the
    // intro puts something back on the layer at once.
    EXPECT_EQ(overlay().guideLayer()->numChildren(), 1);
    EXPECT_TRUE(overlay().guideLayer()->contains(overlay().m_skip.get()));
}

// The Fight button of "A" is shown in a hole; once the fight is readied that step is over, and its
// mask must not come back over the result screen. Outside "A" a readied battle leaves the steps.
TEST_F(OverlayTest, AFightReadiedDuringTheMainTutorialEndsTheStepThatLedIntoIt) {
    // The hole spans x 424 to 576 and y 772 to 842. The probe point (320, 858) lies left of it and
    // below it, so it is blocked for as long as the step stands and opens only when the mask is
    // really gone.
    const Value fightStep = step(R"({"t":2,"x":424,"y":772,"w":152,"h":70,"r":12,"s":"Fight!","i":"A_1060"})");
    struct Case {
        const char* group;
        bool stepStays;
    };
    // An empty group name means that no tutorial runs. It behaves like "C" here: only "A" ties the
    // start of a fight to the end of the step on show.
    for (const Case c : {Case{"A", false}, Case{"C", true}, Case{"", true}}) {
        SCOPED_TRACE(std::string("group \"") + c.group + "\"");
        overlay().clear(false);
        GlobalData::s_currentGuide = c.group;
        overlay().addMaskAndStory(fightStep);
        ASSERT_TRUE(overlay().m_mask);
        EXPECT_FALSE(reachesBelow(320, 858)) << "the step holds the screen but for its hole";
        // Mask, bubble, touches and layer are all checked after this call, since each could be
        // left behind alone. An invisible blocker would be as bad for the result screen as a
        // visible mask.
        overlay().fightReadied();
        EXPECT_EQ(bool(overlay().m_mask), c.stepStays);
        EXPECT_EQ(bool(overlay().m_infoPop), c.stepStays);
        EXPECT_EQ(reachesBelow(320, 858), !c.stepStays) << "a result screen's Continue below";
        EXPECT_EQ(overlay().guideLayer()->numChildren() > 0, c.stepStays);
    }
}

// The switch is read on each call of `addNextSkip`, so turning it on between two calls is enough
// to bring the four extra buttons. The skip button needs only the intro, group "B", and comes in
// both builds.
TEST_F(OverlayTest, TheTestButtonsComeOnlyInATestBuildOutsideBattles) {
    GuideMaster::getOnlyExample().currentGuide(std::make_unique<Guide>("B", 1));
    overlay().addNextSkip();
    EXPECT_TRUE(overlay().m_skip);
    EXPECT_FALSE(overlay().m_next || overlay().m_replay || overlay().m_test || overlay().m_storeClear);
    com::pelvan::global::MainConfig::s_isTest = true;
    overlay().addNextSkip();
    EXPECT_TRUE(overlay().m_next && overlay().m_replay && overlay().m_test && overlay().m_storeClear);
    EXPECT_EQ(overlay().m_next->x(), 640 - 220);
    EXPECT_EQ(overlay().m_storeClear->x(), 110);
}

// The buttons are kept from step to step: each step takes them off the overlay, which is on the
// stage from the first step on, and puts them back with their pictures and words.
TEST_F(OverlayTest, TheKeptButtonsKeepTheirPicturesAndWordsFromStepToStep) {
    GuideMaster::getOnlyExample().currentGuide(std::make_unique<Guide>("B", 1));
    for (const bool testBuild : {false, true}) {
        SCOPED_TRACE(testBuild ? "a test build" : "a player's build");
        com::pelvan::global::MainConfig::s_isTest = testBuild;
        // Starts each build from an empty layer, so the buttons checked on the first page were
        // placed by that page's step.
        overlay().clear(false);
        for (const char* page : {"First page", "Second page", "Third page"}) {
            SCOPED_TRACE(page);
            // The page name is pasted straight into the JSON text, so it must hold no quote or
            // backslash. The joined string is a temporary that lives until the whole statement
            // ends, which covers the parse of its `c_str()`.
            overlay().addMaskAndStory(step((std::string(R"({"t":0,"i":"A_1060","s":")") + page + R"("})").c_str()));
            // Gathered anew after each step, so the checks look at the buttons the overlay holds
            // now and not at ones from an earlier page.
            std::vector<std::shared_ptr<com::pelvan::game::ui::element::ZAV_Button>> kept = {overlay().m_skip};
            if (testBuild) kept.insert(kept.end(), {overlay().m_next, overlay().m_replay, overlay().m_test, overlay().m_storeClear});
            for (const auto& button : kept) {
                ASSERT_TRUE(button);
                EXPECT_TRUE(overlay().guideLayer()->contains(button.get()));
                EXPECT_TRUE(button->normal()) << "the button's picture";
                ASSERT_TRUE(button->label());
                // A label that still exists but has lost its parent would pass the check above and
                // yet not be drawn, so its place inside the button is checked as well.
                EXPECT_TRUE(button->label()->parent()) << "the button's word";
            }
            EXPECT_EQ(overlay().m_skip->text(), com::pelvan::game::global::GlobalLanguageStr::getLanguageStr(Value(31005)));
        }
    }
}

// The game root's children after the overlay's "TEST" in a test build, and in a player's build.
class OverlayTestEntryTest : public OverlayTest {
protected:
    // The test battle fills static managers and switches that outlive the fixture's objects. They
    // are emptied here for the next test, and the base class's teardown runs last, after these
    // classes have let go of what they hold.
    void TearDown() override {
        com::pelvan::game::test::TestButton::resetForTests();
        com::pelvan::game::module::map::GameMap::resetForTests();
        com::pelvan::game::ui::map::GameMapLayer::resetForTests();
        com::pelvan::game::command::avatar::AvatarManager::clear();
        com::pelvan::game::command::skill::SkillSetManager::clear();
        com::pelvan::game::command::effect::EffectManager::clear();
        com::pelvan::game::command::map::GameMapManager::clear();
        com::pelvan::global::MainConfig::s_isFightTest = false;
        com::pelvan::game::manager::ConfigManager::resetForTests();
        com::pelvan::global::MainConfig::resetForTests();
        OverlayTest::TearDown();
    }
    // "label@y name" of each button of the column, one per line.
    static std::string dump(const engine::display::DisplayObjectContainer& panel) {
        std::string out;
        for (int i = 0; i < panel.numChildren(); ++i) {
            // The raw pointer stays valid after the temporary is gone because the panel itself
            // owns its child.
            auto* b = dynamic_cast<com::pelvan::game::ui::element::ZAV_Button*>(panel.getChildAt(i).get());
            if (!b) {
                out += "(not a button)\n";
                continue;
            }
            out += b->text() + "@" + std::to_string(static_cast<int>(b->y())) + " " + b->name() + "\n";
        }
        return out;
    }
    // Counts the root's children by the `ITest` interface, so it notices a second column as well
    // as a missing one, wherever it lies in the root.
    int testColumns() const {
        int n = 0;
        for (int i = 0; i < game->numChildren(); ++i)
            if (dynamic_cast<com::pelvan::game::test::ITest*>(game->getChildAt(i).get())) ++n;
        return n;
    }
};

TEST_F(OverlayTestEntryTest, InATestBuildTheTestButtonStartsTheTestBattleUnderTheColumn) {
    using com::pelvan::game::module::map::GameMap;
    // The stage row of the test battle, one sample hero a side (a fight test reads the built-in
    // hero table).
    const auto L = [](std::initializer_list<Value> items) { return Value::newArray(items); };
    // The tables are the smallest the battle can start from: one stage row with one hero a side.
    // The player below is given a level but an empty hero list, so no hero can come from the
    // player's own data.
    GlobalData::s_mConfig_combat_main = Value::newObject(
        {{"M_000_0", Value::newObject({{"id", "M_000_0"}, {"name", "gate"}, {"line", L({1, L({})})},
                                       {"team1", L({L({"A_1001_2", 1, 1, 0, 0.2})})},
                                       {"team2", L({L({"A_1001_2", 1, 1, 0, 0.2})})}, {"win", L({-1})}})}});
    GlobalData::s_mConfig_simple = Value::newObject(
        {{"combat_diff", L({L({1, 1, 1, 1, 1}), L({1.5, 1.2, 1.5, 2.5, 2})})}, {"start_lv", L({1, 8, 12, 15, 20, 25})}});
    GlobalData::s_mUserData = Value::newObject({{"lv", 30}, {"avatars", Value::newObject()}});
    com::pelvan::global::MainConfig::s_isTest = true;
    overlay().addNextSkip();
    ASSERT_TRUE(overlay().m_test);
    EXPECT_EQ(overlay().m_test->text(), "TEST");
    const auto* first = game->getChildAt(0).get();
    // The screen below must not be the root's first child, because the first child is kept and
    // every other one removed. If they were the same object, the two checks on them after the
    // button would contradict each other.
    ASSERT_NE(first, below.get());
    overlay().m_test->dispatchEventWith(engine::events::Event::TRIGGERED);

    EXPECT_TRUE(com::pelvan::global::MainConfig::s_isFightTest);
    ASSERT_TRUE(GameMap::currentMap) << "a test battle runs";
    ASSERT_TRUE(GameMap::currentMap->gameMapData());
    EXPECT_EQ(GameMap::currentMap->gameMapData()->id, "M_000_0");
    EXPECT_EQ(GameMap::currentMap->diff, 0);
    ASSERT_GE(game->numChildren(), 2);
    EXPECT_EQ(game->getChildAt(0).get(), first) << "the root's first child stays";
    EXPECT_FALSE(below->parent()) << "every other child goes";
    // The exact count also rules out the overlay itself or an old screen staying in the root
    // beside the battle.
    ASSERT_EQ(game->numChildren(), 3) << "the first child, the battle scene, the column";
    auto* layer = com::pelvan::game::ui::map::GameMapLayer::getOnlyExample();
    ASSERT_TRUE(layer && layer->mapStage);
    EXPECT_EQ(game->getChildAt(1).get(), layer->mapStage.get());
    EXPECT_EQ(testColumns(), 1);
    // The last child is drawn over the others and gets touches first, so the column has to be
    // there to stay usable over the battle scene.
    auto* panel = dynamic_cast<com::pelvan::game::test::TestButton*>(game->getChildAt(game->numChildren() - 1).get());
    ASSERT_TRUE(panel) << "the column lies on top";
    // The buttons stand 80 apart, from 120 to 600. The first and last have no name, so their lines
    // end in a space, which is part of the expected text.
    EXPECT_EQ(dump(*panel),
              "重播@120 \n"
              "1路對戰@200 b1\n"
              "2路對戰@280 b2\n"
              "3路對戰@360 b3\n"
              "隨機對戰@440 b4\n"
              "極限對戰@520 b5\n"
              "切換圖標@600 \n");
}

TEST_F(OverlayTestEntryTest, APlayersBuildShowsNoTestButtonAndNeverMakesTheColumn) {
    using com::pelvan::global::MainConfig;
    // A release build whose start-up document says "isTest": the switch stays off.
    MainConfig::setDebugBuildForTests(false);
    com::pelvan::game::manager::ConfigManager::getInstance().init();
    ASSERT_FALSE(MainConfig::s_isTest);
    // Runs first without a group and then in the intro, where `addNextSkip` does place a button,
    // so the second pass shows that the skip does not bring the test buttons with it.
    for (bool intro : {false, true}) {
        SCOPED_TRACE(intro);
        if (intro) GuideMaster::getOnlyExample().currentGuide(std::make_unique<Guide>("B", 1));
        overlay().addNextSkip();
        EXPECT_FALSE(overlay().m_test || overlay().m_next || overlay().m_replay || overlay().m_storeClear);
        // Looks through the layer as well as the members, so a "TEST" button that no member points
        // to would be found too.
        for (int i = 0; i < overlay().guideLayer()->numChildren(); ++i) {
            auto* b = dynamic_cast<com::pelvan::game::ui::element::ZAV_Button*>(overlay().guideLayer()->getChildAt(i).get());
            if (b) {
                EXPECT_NE(b->text(), "TEST");
            }
        }
    }
    EXPECT_EQ(testColumns(), 0);
    EXPECT_FALSE(MainConfig::s_isFightTest);
}

// One call waits on each juggler, so the count tells how far the switch reaches: 0 after a frozen
// second, although both were due at 0.5 s, and 2 once 0.6 s have passed with the clocks running. A
// count of 1 would mean that one clock ignored the switch.
TEST_F(OverlayTest, TheFreezeSwitchHoldsBothClocksAndTheirDelayedCalls) {
    int calls = 0;
    overlay().jugglerA().delayCall(engine::utils::Callback(std::function<void()>([&] { ++calls; })), 0.5);
    overlay().jugglerG().delayCall(engine::utils::Callback(std::function<void()>([&] { ++calls; })), 0.5);
    // `install` fills the slot `s_overlayPlay`, through which the popup manager can stop the
    // overlay without knowing its class. Calling the slot before this would fail.
    LayoutUIAnimation::install();
    com::pelvan::display::ExVerticalCenteredPopUpContentManager::s_overlayPlay(false);
    run(1.0);
    EXPECT_EQ(calls, 0);
    com::pelvan::display::ExVerticalCenteredPopUpContentManager::s_overlayPlay(true);
    run(0.6);
    EXPECT_EQ(calls, 2);
    LayoutUIAnimation::isPlay = false;
    overlay().clear(false);
    EXPECT_TRUE(LayoutUIAnimation::isPlay) << "clear lets the clocks run again";
    com::pelvan::display::ExVerticalCenteredPopUpContentManager::s_overlayPlay = nullptr;
    GuideOverlayHooks::resetForTests();
    // The reset empties the slot for story pages too, so the recorder into `pages` is put back.
    GuideOverlayHooks::get().addStory = [this](const Value& page) { pages.push_back(page); };
}

// The checks bracket each hand-back: 3.95 s and 4.05 s around 4.0, then 0.2 s and 0.3 s around
// 0.25. In the last part the scene is cleared at 2.0 s and watched until 5.0 s, well past the
// moment its call was due.
TEST_F(OverlayTest, TheTeleportScenesHandBackOnTimeAndAClearDropsTheHandBack) {
    countAdvances();
    overlay().addMaskAndStory(step(R"({"t":6})"));
    ASSERT_TRUE(overlay().m_transmission);
    EXPECT_FALSE(overlay().touchArmed());
    run(3.95);
    EXPECT_EQ(advances(), 0);
    run(0.1);
    EXPECT_EQ(advances(), 1) << "the teleport-in scene hands back at 4.0 s";
    // The scene's pictures stay above the next step's mask.
    overlay().addMaskAndStory(step(R"({"t":0,"s":"Hi","i":"A_1060"})"));
    EXPECT_TRUE(overlay().guideLayer()->contains(overlay().m_transmission.get()));
    // A higher child index is drawn later, so the scene lies over the new step's quad. The quad is
    // added after the scene, so the overlay has to order them on purpose.
    EXPECT_GT(overlay().guideLayer()->getChildIndex(overlay().m_transmission.get()),
              overlay().guideLayer()->getChildIndex(overlay().m_quad.get()));
    overlay().addMaskAndStory(step(R"({"t":7})"));
    run(0.2);
    EXPECT_EQ(advances(), 1);
    run(0.1);
    EXPECT_EQ(advances(), 2) << "the teleport-out scene hands back at 0.25 s";
    EXPECT_FALSE(overlay().m_transmission);

    overlay().addMaskAndStory(step(R"({"t":6})"));
    run(2.0);
    overlay().clear(false);
    run(3.0);
    EXPECT_EQ(advances(), 2) << "a clear in between drops the hand-back";
}

// The path runs 300 across and 400 down, so it is 500 long. The last dot at (385, 580) lies 475
// along it, 25 short of the marker. The 14 pictures are 11 dots, the marker, the ring and the
// hand, in drawing order with the hand on top.
TEST_F(OverlayTest, TheDragDemoDrawsItsDottedPathAndPlaysItsStrokes) {
    overlay().addMaskAndStory(step(R"({"t":4,"x":0,"y":0,"w":10,"h":10,"mx1":100,"my1":200,"mx2":400,"my2":600,"mt":2})"));
    // The layer: mask, 11 dots, the marker, the ring and the hand, then the box's buttons (none).
    auto& layer = *overlay().guideLayer();
    std::vector<engine::display::DisplayObject*> pictures;
    // The mask is left out by identity and not by position, so the indices below count only the
    // pieces of the demonstration.
    for (int i = 0; i < layer.numChildren(); ++i)
        if (layer.getChildAt(i).get() != overlay().m_mask.get()) pictures.push_back(layer.getChildAt(i).get());
    ASSERT_EQ(pictures.size(), 14u);
    EXPECT_EQ(pictures[0]->x(), 100);
    EXPECT_EQ(pictures[0]->y(), 200);
    EXPECT_EQ(pictures[10]->x(), 385);
    EXPECT_EQ(pictures[10]->y(), 580);
    EXPECT_EQ(pictures[11]->x(), 400) << "the end marker";
    EXPECT_EQ(pictures[11]->y(), 600);
    for (auto* p : pictures) EXPECT_FALSE(p->touchable());
    auto* hand = pictures[13];
    // The hand travels 300 units a second, so 500 units take about 1.67 s. With 0.3 s before the
    // move and 0.3 s after it, a cycle lasts about 2.27 s. The checks fall at 1.98 s (arrived),
    // 2.26 s (faded), 2.29 s (second stroke begun) and 6.82 s (finished).
    const double moveTime = 500.0 / 300, cycle = moveTime + 0.6;
    run(0.3 + moveTime + 0.01);
    EXPECT_NEAR(hand->x(), 400, 1);
    EXPECT_NEAR(hand->y(), 600, 1);
    run(0.28);
    EXPECT_NEAR(hand->alpha(), 0, 0.02) << "released";
    run(cycle - (0.6 + moveTime) + 0.03);
    EXPECT_NEAR(hand->x(), 100, 1) << "the second stroke starts at the start point";
    run(2 * cycle);
    EXPECT_NEAR(hand->x(), 400, 1) << "after the last stroke the hand stays at the end, unseen";
    EXPECT_NEAR(hand->alpha(), 0, 0.01);
}

// Each half of the swing lasts 0.5 s: at 0.5 s the picture is at -40 and the ring at 1.6, at 1.0 s
// both are back. The swing moves the picture inside the pointer, so the pointer's own x stays on
// the target.
TEST_F(OverlayTest, ThePointerFadesInAfterItsDelayAndSwingsWhileTheRingBeats) {
    overlay().addShake(200, 300);
    auto arrow = overlay().m_arrowhead;
    auto img = overlay().m_arrowheadImg;
    auto ring = overlay().m_clickImg;
    ASSERT_TRUE(arrow && img && ring);
    EXPECT_EQ(arrow->x(), 200);
    EXPECT_EQ(arrow->rotation(), LayoutUIAnimation::ARROWHEAD_ROTATION);
    EXPECT_EQ(ring->scaleX(), 1.3);
    run(0.4);
    EXPECT_EQ(arrow->alpha(), 0);
    run(0.1);
    EXPECT_NEAR(img->x(), -40, 0.5);
    EXPECT_NEAR(ring->scaleX(), 1.6, 0.01);
    run(0.5);
    EXPECT_NEAR(img->x(), 0, 0.5);
    EXPECT_NEAR(ring->scaleX(), 1.3, 0.01);
    EXPECT_NEAR(arrow->alpha(), 1, 0.01);
    overlay().hideShake();
    EXPECT_FALSE(arrow->visible());
    // Off the stage the loops stop.
    arrow->removeFromParent();
    const double x = img->x();
    run(0.3);
    EXPECT_EQ(img->x(), x);
}

// The wait of 0.4 s comes before growing only. The box still has its first size at 0.4 s, is full
// at 0.9 s and back at 1.4 s; with a wait before shrinking too it would still be large at the last
// check.
TEST_F(OverlayTest, AHeartbeatWaitsBeforeEachGrowingHalf) {
    auto box = std::make_shared<engine::display::Quad>(10, 10);
    box->setScaleX(1.3);
    box->setScaleY(1.3);
    LayoutUIAnimation::heartbeat(box, 1.3, 1.6, 0.5, 0.4, &overlay().jugglerG());
    run(0.4);
    EXPECT_NEAR(box->scaleX(), 1.3, 1e-6);
    run(0.5);
    EXPECT_NEAR(box->scaleX(), 1.6, 0.01);
    run(0.5);
    EXPECT_NEAR(box->scaleX(), 1.3, 0.01);
}

// Two leaves make a row, so leaf i is in row i / 2. Leaf 3, for example, is the right one of row
// 1, with scale 2.5 and tint 0x999999. Rows further back are smaller and darker, and child 5 - i
// finds leaf i in the reversed layer.
TEST_F(OverlayTest, SixLeavesComeInRowsFromBothSides) {
    overlay().addLeafsIn(6);
    ASSERT_TRUE(overlay().m_leafs);
    auto& leafs = *overlay().m_leafs;
    ASSERT_EQ(leafs.numChildren(), 6);
    // Later leaves lie beneath earlier ones: child 5 is leaf 0.
    const double scaleY[] = {3, 3, 2.5, 2.5, 2, 2};
    const std::uint32_t tint[] = {0xFFFFFF, 0xFFFFFF, 0x999999, 0x999999, 0x333333, 0x333333};
    for (int i = 0; i < 6; ++i) {
        auto* leaf = dynamic_cast<engine::display::Quad*>(leafs.getChildAt(5 - i).get());
        ASSERT_TRUE(leaf);
        EXPECT_EQ(leaf->scaleY(), scaleY[i]) << i;
        EXPECT_EQ(leaf->color(), tint[i]) << i;
        EXPECT_EQ(leaf->scaleX() > 0, i % 2 == 0) << "even from the left, odd mirrored from the right";
        // Only the front row is held to this range: its y lies from 960 up to 1152, at or below
        // the lower edge of the screen.
        if (i < 2) {
            EXPECT_GE(leaf->y(), 960);
            EXPECT_LT(leaf->y(), 1.2 * 960);
        }
    }
    // After 2.1 s the front pair has arrived, the left leaf at x 0 and the mirrored one at x 640,
    // each at its own edge of the screen.
    run(2.1);
    EXPECT_NEAR(leafs.getChildAt(5)->x(), 0, 0.5);
    EXPECT_NEAR(leafs.getChildAt(4)->x(), 640, 0.5);
    overlay().addLeafsIn(0);
    EXPECT_EQ(leafs.numChildren(), 6) << "shown leaves are only put back";
}

TEST_F(OverlayTest, ComicPanelsArePlacedScrolledStackedAndAdvanced) {
    countAdvances();
    // A wanted centre too far left or up is moved in until the panel touches the edge.
    overlay().addCartoon(step(R"({"t":1,"x":0,"y":0,"n":-1})"), "cartoon1_3");
    auto& page = *LayoutUICartoon::getOnlyExample().cartoonSpr;
    ASSERT_EQ(page.numChildren(), 1);
    auto* holder = dynamic_cast<engine::display::DisplayObjectContainer*>(page.getChildAt(0).get());
    ASSERT_TRUE(holder && holder->numChildren() == 1);
    // The panel's picture is 638 by 252, so the nearest its centre can come to the corner is (319,
    // 126). The wanted (0, 0) is moved there.
    EXPECT_EQ(holder->getChildAt(0)->x(), 638 / 2);
    EXPECT_EQ(holder->getChildAt(0)->y(), 252 / 2);
    EXPECT_TRUE(overlay().m_quad && overlay().m_quad->alpha() == 0) << "an invisible blocker under the page";
    EXPECT_FALSE(reachesBelow(320, 480));

    // A panel far below scrolls the page up; `d` keeps it still; the page end limits the scroll.
    overlay().addCartoon(step(R"({"t":1,"x":320,"y":1400,"n":-1,"d":1})"), "cartoon1_4");
    run(0.6);
    EXPECT_EQ(page.y(), 0);
    // The page is said to end at 1060, only 100 below the screen's edge, so the scroll stops at
    // -100. Without that limit the same panel is centred, at 480 - 1400 = -920.
    overlay().addCartoon(step(R"({"t":1,"x":320,"y":1400,"n":-1})"), "cartoon1_4", 960 + 100);
    run(0.6);
    EXPECT_NEAR(page.y(), -100, 1e-9);
    overlay().addCartoon(step(R"({"t":1,"x":320,"y":1400,"n":-1})"), "cartoon1_4");
    run(0.6);
    EXPECT_NEAR(page.y(), -920, 1e-9) << "centred: 480 - 1400";

    // b = -1 with four panels on the page inserts at index 2; b = 1 behind all.
    auto marker = page.getChildAt(3);
    overlay().addCartoon(step(R"({"t":1,"x":320,"y":100,"n":-1,"b":-1,"d":1})"), "cartoon1_4");
    EXPECT_EQ(page.getChildIndex(marker.get()), 4);
    auto first = page.getChildAt(0);
    overlay().addCartoon(step(R"({"t":1,"x":320,"y":100,"n":-1,"b":1,"d":1})"), "cartoon1_4");
    EXPECT_EQ(page.getChildIndex(first.get()), 1);

    // n = 2: a tap after 1 s goes on at once, and the timer is dropped.
    pages.clear();
    overlay().addCartoon(step(R"({"t":1,"x":320,"y":100,"n":2,"d":1})"), "cartoon1_4");
    run(1.0);
    // The panel's timer runs on the animation time and the tap guard on the manual clock, so both
    // are moved by one second before the tap.
    clock->advance(1000);
    tap(320, 480);
    EXPECT_EQ(advances(), 1);
    // Takes the animation time to 2.5 s, past the 2 s at which the overtaken timer would have
    // fired. The next panel is left untapped and advances by its timer within 2.05 s.
    run(1.5);
    EXPECT_EQ(advances(), 1) << "the overtaken timer does not advance again";
    overlay().addCartoon(step(R"({"t":1,"x":320,"y":100,"n":2,"d":1})"), "cartoon1_4");
    run(2.05);
    EXPECT_EQ(advances(), 2);
}

// The turn has two halves of 0.4 s. The black covers the page first and the panels and textures go
// only then, so the player never sees a half-empty page. The checks at 0.41 s and 0.82 s lie just
// after each half.
TEST_F(OverlayTest, TheComicsPageTurnsBlackEmptiesAndOpensTheNextGuide) {
    overlay().addCartoon(step(R"({"t":1,"x":320,"y":300,"n":-1})"), "cartoon1_1");
    overlay().addCartoon(step(R"({"t":1,"x":320,"y":600,"n":-1})"), "cartoon1_3");
    auto& comic = LayoutUICartoon::getOnlyExample();
    // One entry for each picture name the page has loaded. This list tells the page turn which
    // textures to free, so a panel's texture missing from it would stay in memory.
    EXPECT_EQ(LayoutUICartoon::textureLIST.size(), 2u);
    EXPECT_TRUE(art->assets->getTexture("cartoon1_1"));
    comic.nextPage(2);
    ASSERT_EQ(comic.numChildren(), 2);
    auto black = comic.getChildAt(1);
    run(0.41);
    EXPECT_NEAR(black->alpha(), 1, 0.03);
    EXPECT_EQ(comic.cartoonSpr->numChildren(), 0) << "the page is emptied behind the black";
    EXPECT_TRUE(LayoutUICartoon::textureLIST.empty()) << "its textures freed";
    EXPECT_FALSE(art->assets->getTexture("cartoon1_1"));
    EXPECT_FALSE(art->assets->getTexture("cartoon1_3"));
    run(0.41);
    EXPECT_EQ(comic.numChildren(), 0) << "0.8 s after the call the comic layer is empty for the next page";
}

// A router that records what the centre layer is asked to show.
class RecordingRouter : public com::pelvan::game::ui::stage::LayoutUICenter::Router {
public:
    explicit RecordingRouter(std::shared_ptr<std::vector<std::string>> log) : log_(std::move(log)) {}
    void init(com::pelvan::game::ui::stage::LayoutUICenter&) override {}
    void showPanel(com::pelvan::game::ui::stage::LayoutUICenter&, const std::string& id, bool, bool, const Value&,
                   bool) override {
        log_->push_back(id);
    }
    void clearListener(com::pelvan::game::ui::stage::LayoutUICenter&) override {}

private:
    std::shared_ptr<std::vector<std::string>> log_;
};

TEST_F(OverlayTest, EmptyingTheEffectLayerReopensTheShopButALogoutOpensNothing) {
    auto opened = std::make_shared<std::vector<std::string>>();
    // Set before the centre layer is made, so that the layer gets the recorder as its router.
    com::pelvan::game::ui::stage::LayoutUICenter::setRouterFactory(
        [opened] { return std::make_unique<RecordingRouter>(opened); });
    game->mLayoutUICenter = std::make_shared<com::pelvan::game::ui::stage::LayoutUICenter>();
    // Names the screen to go back to when the effects are gone. Emptying the layer opens the shop
    // first and this screen after it, and uses the name up, which is why the second emptying opens
    // nothing.
    overlay().tempUIName = "center_casino_A";
    overlay().clearAnimationLayer();
    EXPECT_EQ(*opened, (std::vector<std::string>{"center_shopAndVIP", "center_casino_A"}));
    overlay().clearAnimationLayer();
    EXPECT_EQ(opened->size(), 2u) << "a second emptying opens nothing more";

    // Clears the list of resets before `install` adds the overlay's own, so `runAll` tests that
    // one and not what other code has registered.
    com::pelvan::game::global::LogoutResets::resetForTests();
    LayoutUIAnimation::install();
    overlay().tempUIName = "center_casino_A";
    // Sets up the state of an open reveal: a name to return to and a layer that takes touches. The
    // logout must undo the second without acting on the first.
    overlay().animationLayer()->setTouchable(true);
    com::pelvan::game::global::LogoutResets::runAll();
    EXPECT_EQ(opened->size(), 2u) << "a logout with a reveal open opens no screen";
    EXPECT_FALSE(overlay().animationLayer()->touchable());
    com::pelvan::game::global::LogoutResets::resetForTests();
    game->mLayoutUICenter.reset();
    com::pelvan::game::ui::stage::LayoutUICenter::resetForTests();
    GuideOverlayHooks::resetForTests();
    GuideOverlayHooks::get().addStory = [this](const Value& page) { pages.push_back(page); };
}

TEST_F(OverlayTest, AnArrowOutsideATutorialIsThePointerAloneAndNothingWhileAGroupRuns) {
    overlay().addArrowhead(100, 200);
    ASSERT_TRUE(overlay().getArrowhead());
    EXPECT_EQ(overlay().getArrowhead()->x(), 100);
    EXPECT_EQ(overlay().getArrowhead()->y(), 200);
    EXPECT_TRUE(reachesBelow(100, 200));
    overlay().clear(false);
    GlobalData::s_currentGuide = "A";
    // The same call as above, now refused: while a group runs, the pointer belongs to the
    // tutorial's steps and a hint from elsewhere must not move it.
    overlay().addArrowhead(100, 200);
    EXPECT_FALSE(overlay().getArrowhead());
}

}  // namespace
}  // namespace overlaytest

namespace overlaytest {
namespace {

// The end of the intro empties the root with disposal: the overlay only leaves the stage, keeps
// its clocks' frame listener and its comic player, and draws the next step as before.
TEST_F(OverlayTest, EmptyingTheRootWithDisposalLeavesTheOverlayWorking) {
    overlay().addCartoon(step(R"({"t":1,"x":320,"y":300,"n":-1})"), "cartoon1_1");
    overlay().addMaskAndStory(step(R"({"t":0,"s":"Hi","i":"A_1060"})"));
    // Removes everything from index 1 to the end and disposes of it; the root's first child stays.
    // The overlay is among those removed, but it is a lasting object that later steps use again,
    // so disposal must not strip its listeners or children for good.
    game->removeChildren(1, -1, true);
    EXPECT_FALSE(overlay().parent());
    // Drawing a step puts the overlay back into the root by itself, so the code that emptied the
    // root need not add it again.
    overlay().addMaskAndStory(step(R"({"t":0,"s":"Again","i":"A_1060"})"));
    ASSERT_EQ(overlay().parent(), game.get());
    ASSERT_TRUE(overlay().m_infoTf);
    // Thirty frames of 1/60 s make 0.5 s, enough for the text to fade in fully. They are sent
    // straight to the overlay and not through `run`, because its own frame listener is what has to
    // have survived.
    for (int i = 0; i < 30; ++i) {
        engine::events::EnterFrameEvent frame(engine::events::Event::ENTER_FRAME, 1.0 / 60);
        overlay().dispatchEvent(&frame);
    }
    EXPECT_NEAR(overlay().m_infoTf->alpha(), 1, 1e-6) << "the clocks still run on the overlay's frames";
    overlay().addCartoon(step(R"({"t":1,"x":320,"y":300,"n":-1})"), "cartoon1_3");
    // Two panels means that the one drawn before the root was emptied is still on the page and the
    // new one joined it.
    EXPECT_EQ(LayoutUICartoon::getOnlyExample().cartoonSpr->numChildren(), 2);
}

}  // namespace
}  // namespace overlaytest
