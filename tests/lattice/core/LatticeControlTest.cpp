/*
 * Tests the life cycle of a control: initialisation when it first reaches a stage, invalidation
 * flags collected until the engine's validation queue calls draw, then sizing, styling, hit
 * testing and layout notices. TestControl counts its calls and lets a test run code inside draw,
 * which is how re-entry, repeated invalidation and destruction during a pass are provoked. frame()
 * runs the steps of a frame alone, whereas WholeFrame also runs the drawing and what is validated
 * just before it. Tests that need no stage build a bare control.
 */
#include "lattice/core/LatticeControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/IAnimatable.h"
#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "engine/display/Stage.h"
#include "engine/support/RecordingEngine.h"
#include "lattice/core/IFocusDisplayObject.h"
#include "lattice/core/ValidationQueue.h"
#include "lattice/events/LatticeEventType.h"
#include "lattice/layout/ILayoutData.h"
#include "lattice/skins/IStyleProvider.h"
#include "platform/errors/ArgumentError.h"
#include "platform/errors/IllegalOperationError.h"
#include "platform/utils/Trace.h"

namespace {

using lattice::core::LatticeControl;
using lattice::events::LatticeEventType;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// A control that counts and opens up what the base keeps protected. onDraw runs inside draw(),
// while the control is validating, and can be swapped between frames.
class TestControl : public LatticeControl {
public:
    int initializeCalls = 0;
    int draws = 0;
    std::vector<std::string> log;
    std::function<void(TestControl&)> onDraw;

    using LatticeControl::setSizeInternal;
    bool validating() const { return _isValidating; }
    lattice::core::ValidationQueue* queue() const { return _validationQueue.get(); }

protected:
    void initialize() override { ++initializeCalls; }
    void draw() override {
        // Counted before onDraw runs, so a callback that reads draws sees the number of the draw
        // it is in, starting at 1.
        ++draws;
        if (onDraw) onDraw(*this);
    }
};

// The same control with the focus interface added, for the checks that depend on whether a control
// implements it.
class FocusControl : public TestControl, public lattice::core::IFocusDisplayObject {};

struct Events {
    std::vector<std::string> seen;
    std::vector<engine::events::Listener> keep;
    void watch(engine::events::EventDispatcher& d, std::string_view type) {
        // The type arrives as a view, so the listener keeps a string of its own that stays valid
        // after the call.
        std::string name(type);
        keep.push_back(engine::events::listen([this, name] { seen.push_back(name); }));
        d.addEventListener(type, keep.back());
    }
    int count(const std::string& type) const { return int(std::count(seen.begin(), seen.end(), type)); }
};

// One engine per test. Time is advanced by hand, so nothing is validated until a test asks for a
// frame or calls validate().
struct ControlFixture : testing::Test {
    zavtest::RecordingEngine rec;
    void frame() { rec.engine->advanceTime(1.0 / 60); }
    std::shared_ptr<TestControl> added() {
        auto c = std::make_shared<TestControl>();
        rec.stage->addChild(c);
        return c;
    }
};

TEST_F(ControlFixture, FirstAdditionInitialisesOnceAndDrawsOnceInTheNextFrame) {
    auto c = std::make_shared<TestControl>();
    Events ev;
    ev.watch(*c, LatticeEventType::INITIALIZE);
    ev.watch(*c, LatticeEventType::CREATION_COMPLETE);
    bool sawEveryFlag = false;
    c->onDraw = [&](TestControl& t) {
        // Before the first draw each flag asked for reads as set, even a name nobody ever used, so
        // a control's first draw can build everything.
        sawEveryFlag = t.isInvalid(LatticeControl::INVALIDATION_FLAG_SIZE) && t.isInvalid("anyNameAtAll") &&
                       t.isInvalid() && t.validating();
    };
    rec.stage->addChild(c);
    EXPECT_EQ(c->initializeCalls, 1);
    EXPECT_EQ(ev.count("initialize"), 1);
    EXPECT_TRUE(c->isInitialized());
    EXPECT_EQ(c->draws, 0);
    frame();
    EXPECT_EQ(c->draws, 1);
    EXPECT_TRUE(sawEveryFlag);
    EXPECT_FALSE(c->isInvalid());
    EXPECT_EQ(ev.count("creationComplete"), 1);

    // Coming back to the stage is not a new beginning: initialize() and both one-time events stay
    // at one, and only the explicit invalidate leads to the second draw.
    rec.stage->removeChild(c);
    rec.stage->addChild(c);
    c->invalidate();
    frame();
    EXPECT_EQ(c->initializeCalls, 1);
    EXPECT_EQ(ev.count("initialize"), 1);
    EXPECT_EQ(ev.count("creationComplete"), 1);
    EXPECT_EQ(c->draws, 2);
}

TEST_F(ControlFixture, TwoInvalidationsBeforeAFrameGiveOneDraw) {
    auto c = added();
    frame();
    c->invalidate(LatticeControl::INVALIDATION_FLAG_SIZE);
    c->invalidate(LatticeControl::INVALIDATION_FLAG_SIZE);
    c->invalidate(LatticeControl::INVALIDATION_FLAG_DATA);
    // Each variable starts at the opposite of what is expected, so the checks fail if onDraw never
    // runs.
    bool size = false, data = false, state = true;
    c->onDraw = [&](TestControl& t) {
        size = t.isInvalid("size");
        data = t.isInvalid("data");
        state = t.isInvalid("state");
    };
    frame();
    // One draw from the frame after adding and one for all three invalidations together.
    EXPECT_EQ(c->draws, 2);
    EXPECT_TRUE(size);
    EXPECT_TRUE(data);
    EXPECT_FALSE(state);
    frame();
    EXPECT_EQ(c->draws, 2);
}

TEST_F(ControlFixture, InvalidateInsideDrawGivesASecondPassInTheSameFrame) {
    auto c = added();
    frame();
    std::vector<bool> layoutSeen;
    c->onDraw = [&](TestControl& t) {
        layoutSeen.push_back(t.isInvalid("layout"));
        // Draw 2 is the pass for "data". The flag set inside it is kept for the pass that follows,
        // so draw 2 sees no "layout" and draw 3 does.
        if (t.draws == 2) t.invalidate("layout");
    };
    c->invalidate("data");
    frame();
    EXPECT_EQ(c->draws, 3);
    EXPECT_EQ(layoutSeen, (std::vector<bool>{false, true}));
    EXPECT_FALSE(c->isInvalid());
}

TEST_F(ControlFixture, ChildInvalidatedByItsParentsDrawDrawsInTheSameFrame) {
    auto parent = added();
    auto child = std::make_shared<TestControl>();
    parent->addChild(child);
    frame();
    parent->onDraw = [&](TestControl&) { child->invalidate("size"); };
    parent->invalidate("layout");
    frame();
    // Each control has one draw from its first frame and one from this frame. The child joins the
    // running pass instead of waiting a frame.
    EXPECT_EQ(parent->draws, 2);
    EXPECT_EQ(child->draws, 2);
}

// A draw that always invalidates its control must not hang the frame: after ten re-queues in one
// pass the control waits for the next frame.
TEST_F(ControlFixture, DrawThatAlwaysInvalidatesEndsTheFrame) {
    auto c = added();
    c->onDraw = [](TestControl& t) { t.invalidate("data"); };
    frame();
    const int first = c->draws;
    // The 1 is the ordinary draw and the rest are the re-queues. With the ten named above that
    // makes 11 draws here.
    EXPECT_EQ(first, 1 + lattice::core::ValidationQueue::MAX_REQUEUES_PER_PASS);
    EXPECT_TRUE(c->isInvalid("data"));
    frame();
    // The count of re-queues starts afresh in each frame, so the second one gives 11 more, 22 in
    // total.
    EXPECT_EQ(c->draws, 2 * first);
}

// Controls that invalidate each other (two, or a ring of three) are cut at the same bound, each
// frame ends, and one warning, the first time only, names every control of the cycle.
TEST_F(ControlFixture, ControlsThatInvalidateEachOtherAreCutAtTheBoundWithOneWarning) {
    constexpr int bound = lattice::core::ValidationQueue::MAX_REQUEUES_PER_PASS;
    // Both sizes run on the same engine, and each ring has to give a warning of its own. The
    // once-only rule therefore does not silence later cycles of other controls.
    for (int ringSize : {2, 3}) {
        SCOPED_TRACE(ringSize);
        std::vector<std::string> lines;
        platform::utils::setTraceHandler([&](std::string_view l) { lines.emplace_back(l); });
        std::vector<std::shared_ptr<TestControl>> ring;
        for (int i = 0; i < ringSize; ++i) {
            ring.push_back(added());
            ring.back()->setName("ring" + std::to_string(i));
        }
        // The first draws happen before onDraw is set, so the cycle starts only at the single
        // invalidate below.
        frame();
        for (int i = 0; i < ringSize; ++i) {
            TestControl* next = ring[(i + 1) % ringSize].get();
            ring[i]->onDraw = [next](TestControl&) { next->invalidate("data"); };
        }
        const int before = ring[0]->draws;
        ring[0]->invalidate("data");
        frame();
        // The bound holds for each control, not for the ring as a whole. A control may get its
        // ordinary draw on top of the re-queues, hence bound + 1.
        for (const auto& c : ring) EXPECT_LE(c->draws - before, bound + 1);
        EXPECT_GE(ring[0]->draws - before, bound);
        ASSERT_EQ(lines.size(), 1u);
        for (int i = 0; i < ringSize; ++i)
            EXPECT_NE(lines[0].find("\"ring" + std::to_string(i) + "\""), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("TestControl"), std::string::npos) << lines[0];
        // The cycle goes on one bounded pass per frame, without another warning.
        const int afterFirst = ring[0]->draws;
        frame();
        EXPECT_GT(ring[0]->draws, afterFirst);
        EXPECT_LE(ring[0]->draws - afterFirst, bound + 1);
        EXPECT_EQ(lines.size(), 1u);
        for (const auto& c : ring) {
            // The callbacks hold raw pointers to their neighbours and the stage still owns the
            // controls. Both are undone here, so that this ring does not keep cycling while the
            // next size is measured.
            c->onDraw = nullptr;
            rec.stage->removeChild(c);
        }
        // The handler refers to the local lines, which ends with this turn of the loop.
        platform::utils::setTraceHandler({});
    }
}

// Runs its function the first time the juggler advances it.
struct Once : engine::animation::IAnimatable {
    std::function<void()> run;
    explicit Once(std::function<void()> f) : run(std::move(f)) {}
    void advanceTime(double) override {
        // The function is moved out before it is called, so a later advance finds run empty and
        // does nothing.
        if (auto f = std::exchange(run, nullptr)) f();
    }
};

// A whole frame as the engine runs it (its steps, then the drawing); `seen` is called as the
// frame's picture has been drawn.
struct WholeFrame {
    zavtest::RecordingEngine& rec;
    std::function<void()> seen;
    engine::events::Listener onRendered = engine::events::listen([this] {
        if (seen) seen();
    });
    explicit WholeFrame(zavtest::RecordingEngine& r) : rec(r) {
        rec.engine->addEventListener(engine::core::Engine::FRAME_RENDERED, onRendered);
    }
    // The listener captures this object, and the engine belongs to the fixture and lives longer,
    // so it has to be removed here.
    ~WholeFrame() { rec.engine->removeEventListener(engine::core::Engine::FRAME_RENDERED, onRendered); }
    void run() { rec.engine->nextFrame(); }
};

// Controls made and added by something the juggler advances after the queue (a tween's end, a
// delayed call) are drawn in the same frame, validated: a new screen's first frame is whole.
TEST_F(ControlFixture, AControlAddedAfterTheFramesValidationIsValidatedBeforeTheFrameIsDrawn) {
    auto early = added();
    WholeFrame whole(rec);
    whole.run();
    std::shared_ptr<TestControl> late;
    // Items added here are advanced after the validation queue, so the new controls and the fresh
    // invalidation of early miss the frame's normal pass.
    rec.engine->instanceJuggler()->add(std::make_shared<Once>([&] {
        late = std::make_shared<TestControl>();
        auto child = std::make_shared<TestControl>();
        // The child is added while late is still off the stage, so one addChild on the stage
        // brings in both controls at once.
        late->addChild(child);
        rec.stage->addChild(late);
        early->invalidate("data");
    }));
    // A value of -1 would mean that the picture was drawn without seen being called, or before
    // late existed.
    int lateDraws = -1, earlyDraws = -1;
    whole.seen = [&] {
        lateDraws = late ? late->draws : -1;
        earlyDraws = early->draws;
    };
    whole.run();
    EXPECT_EQ(lateDraws, 1);
    // One draw from the first whole frame and one from this one, already done at the time the
    // picture is drawn.
    EXPECT_EQ(earlyDraws, 2);
    ASSERT_EQ(late->numChildren(), 1);
    EXPECT_FALSE(late->isInvalid());
    EXPECT_FALSE(static_cast<TestControl&>(*late->getChildAt(0)).isInvalid());
    // Nothing waits: the next frames validate nothing again.
    whole.run();
    whole.run();
    // The extra pass before drawing must not leave a control queued, or these counts would grow in
    // the following frames.
    EXPECT_EQ(late->draws, 1);
    EXPECT_EQ(early->draws, 2);
}

// The pass before the drawing leaves a control cut at the bound waiting for the next frame: a draw
// that always invalidates its control validates as often in a whole frame as in the frame's steps.
TEST_F(ControlFixture, AControlCutAtTheBoundWaitsThroughTheDrawingForTheNextFrame) {
    auto c = added();
    c->onDraw = [](TestControl& t) { t.invalidate("data"); };
    WholeFrame whole(rec);
    whole.run();
    // If the pass before drawing took the control up again with a new count, a whole frame would
    // give more draws than the frame's steps alone.
    EXPECT_EQ(c->draws, 1 + lattice::core::ValidationQueue::MAX_REQUEUES_PER_PASS);
    whole.run();
    EXPECT_EQ(c->draws, 2 * (1 + lattice::core::ValidationQueue::MAX_REQUEUES_PER_PASS));
    c->onDraw = nullptr;
}

TEST_F(ControlFixture, ControlNeverOnAStageNeverDraws) {
    auto c = std::make_shared<TestControl>();
    c->invalidate();
    // Even a direct call does nothing here, because a control that never reached a stage was never
    // initialised and has no queue.
    c->validate();
    frame();
    EXPECT_EQ(c->draws, 0);
    EXPECT_EQ(c->initializeCalls, 0);
    EXPECT_EQ(c->queue(), nullptr);
}

TEST_F(ControlFixture, ValidateInsideItsOwnDrawDoesNotRecurse) {
    auto c = added();
    int depth = 0, maxDepth = 0;
    c->onDraw = [&](TestControl& t) {
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        // The control is already validating, so the inner call must return without drawing.
        // Otherwise depth would reach 2 and go on growing.
        t.validate();
        --depth;
    };
    frame();
    EXPECT_EQ(maxDepth, 1);
    // The inner call does not ask for another pass either.
    EXPECT_EQ(c->draws, 1);
}

TEST_F(ControlFixture, OneQueuePerEngineAndDisposedControlsLeaveIt) {
    auto a = added();
    auto b = added();
    ASSERT_NE(a->queue(), nullptr);
    EXPECT_EQ(a->queue(), b->queue());
    EXPECT_EQ(a->queue(), lattice::core::ValidationQueue::forEngine(rec.engine.get()).get());
    EXPECT_EQ(lattice::core::ValidationQueue::forEngine(nullptr), nullptr);
    auto* queue = a->queue();
    // Being added to the stage is enough to queue a control, with no invalidate call.
    EXPECT_EQ(queue->size(), 2u);
    // Disposing takes the control out at once, although it is still a child of the stage and a
    // still holds it.
    a->dispose();
    EXPECT_EQ(queue->size(), 1u);
    rec.stage->removeChild(b);
    // The stage has let go of b already, so this drops the last reference. The queue must not keep
    // a control alive, and must not count one that is gone.
    b.reset();  // destroyed while queued
    EXPECT_EQ(queue->size(), 0u);
    frame();
    EXPECT_EQ(a->draws, 0);
}

TEST_F(ControlFixture, ControlDestroyedByAnotherDrawInTheSamePassIsSkipped) {
    auto a = added();
    auto b = added();
    frame();
    // a was invalidated first and draws first, so b is destroyed while its entry is still waiting
    // in the running pass. b is captured by reference, which lets the callback drop the test's own
    // pointer.
    a->onDraw = [&](TestControl&) {
        rec.stage->removeChild(b);
        b.reset();
    };
    a->invalidate("data");
    b->invalidate("data");
    frame();
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(a->draws, 2);
}

// One row of input and expected size. NaN in explicitW or explicitH means that no explicit size is
// set, while w and h are the measured size passed to setSizeInternal.
struct SizeCase {
    const char* name;
    double explicitW, explicitH, minW, minH, maxW, maxH;
    double w, h;
    double expectW, expectH;
};

class SetSizeInternal : public testing::TestWithParam<SizeCase> {};

TEST_P(SetSizeInternal, ExplicitWinsThenTheLimits) {
    const SizeCase& p = GetParam();
    TestControl c;
    c.setMinWidth(p.minW);
    c.setMinHeight(p.minH);
    c.setMaxWidth(p.maxW);
    c.setMaxHeight(p.maxH);
    if (!std::isnan(p.explicitW)) c.setWidth(p.explicitW);
    if (!std::isnan(p.explicitH)) c.setHeight(p.explicitH);
    // The limits are set before this call, since it is here that the measured size is weighed
    // against them.
    c.setSizeInternal(p.w, p.h, true);
    EXPECT_EQ(c.actualWidth(), p.expectW);
    EXPECT_EQ(c.actualHeight(), p.expectH);
}

// An explicit size ignores the limits: 100 stays 100 under a maximum of 50. When limits cross, a
// measured 30 with maximum 10 and minimum 50 ends at 50. A NaN height is accepted if an explicit
// one replaces it, here 12.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetSizeInternal,
    testing::Values(SizeCase{"Plain", NaN, NaN, 0, 0, Inf, Inf, 30, 40, 30, 40},
                    SizeCase{"ExplicitWins", 100, NaN, 0, 0, 50, Inf, 30, 40, 100, 40},
                    SizeCase{"ClampedToMaximum", NaN, NaN, 0, 0, 20, 25, 30, 40, 20, 25},
                    SizeCase{"RaisedToMinimum", NaN, NaN, 50, 60, Inf, Inf, 30, 40, 50, 60},
                    SizeCase{"MinimumWinsWhenLimitsCross", NaN, NaN, 50, 60, 10, 10, 30, 40, 50, 60},
                    SizeCase{"NaNHeightWithExplicitHeight", NaN, 12, 0, 0, Inf, Inf, 30, NaN, 30, 12}),
    [](const testing::TestParamInfo<SizeCase>& info) { return info.param.name; });

TEST(LatticeControlSize, ResizeOnlyOnAChangeAndNoSizeFlagWithoutCanInvalidate) {
    TestControl c;
    Events ev;
    ev.watch(c, LatticeEventType::RESIZE);
    // The return value tells whether the size changed. With false as the last argument the change
    // is still announced by RESIZE, but the size flag is left unset.
    EXPECT_TRUE(c.setSizeInternal(10, 20, false));
    EXPECT_FALSE(c.isInvalid("size"));
    EXPECT_EQ(ev.count("resize"), 1);
    EXPECT_FALSE(c.setSizeInternal(10, 20, true));
    EXPECT_EQ(ev.count("resize"), 1);
    // A change in one dimension is enough, and with true it also sets the flag.
    EXPECT_TRUE(c.setSizeInternal(11, 20, true));
    EXPECT_TRUE(c.isInvalid("size"));
    EXPECT_EQ(ev.count("resize"), 2);
}

TEST(LatticeControlSize, NaNRaisesArgumentErrorWidthFirst) {
    TestControl c;
    auto message = [&](double w, double h) -> std::string {
        try {
            c.setSizeInternal(w, h, true);
        } catch (const platform::errors::ArgumentError& e) {
            return e.message();
        }
        return "no error";
    };
    EXPECT_EQ(message(NaN, NaN), "A component's width cannot be NaN.");
    EXPECT_EQ(message(NaN, 5), "A component's width cannot be NaN.");
    EXPECT_EQ(message(5, NaN), "A component's height cannot be NaN.");
    // The third call passed a valid width of 5, yet the width is still 0: both values are checked
    // before either is stored.
    EXPECT_EQ(c.actualWidth(), 0);
}

TEST(LatticeControlSize, WidthNaNTwiceChangesNothingTheSecondTime) {
    TestControl c;
    c.setWidth(40);
    EXPECT_EQ(c.width(), 40);
    c.setWidth(NaN);
    // NaN drops the explicit width, and as nothing has been measured yet, the width falls to 0
    // rather than staying at 40.
    EXPECT_EQ(c.width(), 0);
    EXPECT_TRUE(std::isnan(c.explicitWidth()));
    c.setSizeInternal(25, 0, false);  // measured
    c.setWidth(NaN);
    // The explicit width was NaN already, so this call must not wipe out the measured 25.
    EXPECT_EQ(c.width(), 25);
    c.setScaleX(-2);
    // The width counts the size of the scale without its sign: 25 times 2 is 50, though the scale
    // is -2.
    EXPECT_EQ(c.width(), 50);
}

TEST(LatticeControl, ConstructionDefaults) {
    TestControl c;
    EXPECT_TRUE(c.isEnabled());
    EXPECT_TRUE(std::isnan(c.explicitWidth()));
    EXPECT_TRUE(std::isnan(c.explicitHeight()));
    EXPECT_EQ(c.minWidth(), 0);
    EXPECT_EQ(c.maxHeight(), Inf);
    EXPECT_TRUE(c.includeInLayout());
    EXPECT_EQ(c.layoutData(), nullptr);
    EXPECT_TRUE(c.isFocusEnabled());
    EXPECT_EQ(c.styleNameList().length(), 0);
    // A new control reports nothing invalid, although its first draw on a stage will see each flag
    // as set.
    EXPECT_FALSE(c.isInvalid());
}

struct RecordingStyleProvider : lattice::skins::IStyleProvider {
    std::vector<lattice::core::ILatticeControl*> styled;
    void applyStyles(lattice::core::ILatticeControl* target) override { styled.push_back(target); }
};

class StyledControl : public TestControl {
public:
    // Shared by all instances through a static, so a test that sets it has to clear it again or
    // later controls would be styled as well.
    static inline std::shared_ptr<lattice::skins::IStyleProvider> globalStyleProvider;

protected:
    std::shared_ptr<lattice::skins::IStyleProvider> defaultStyleProvider() const override { return globalStyleProvider; }
};

TEST_F(ControlFixture, StyleProviderAppliesAtInitialisationAndIsFixedAfter) {
    auto provider = std::make_shared<RecordingStyleProvider>();
    StyledControl::globalStyleProvider = provider;
    auto c = std::make_shared<StyledControl>();
    // Reaching the stage initialises the control, and the provider must be in place by then
    // because it is applied during that step.
    rec.stage->addChild(c);
    StyledControl::globalStyleProvider = nullptr;
    ASSERT_EQ(provider->styled.size(), 1u);
    EXPECT_EQ(provider->styled[0], c.get());
    try {
        // The refusal depends on the control being initialised, not on the value, so null is
        // turned down as well.
        c->setStyleProvider(nullptr);
        FAIL();
    } catch (const platform::errors::IllegalOperationError& e) {
        EXPECT_EQ(e.message(), "The styleProvider property cannot be changed after a component is initialized.");
    }
}

TEST_F(ControlFixture, EnabledToTheSameValueInvalidatesNothing) {
    auto c = added();
    frame();
    c->setIsEnabled(true);
    EXPECT_FALSE(c->isInvalid());
    c->setIsEnabled(false);
    EXPECT_TRUE(c->isInvalid("state"));
    // Focus depends on the enabled state too: a disabled control reports that it cannot be
    // focused.
    EXPECT_FALSE(c->isFocusEnabled());
}

TEST(LatticeControl, FocusManagerOnANonFocusControlIsRefused) {
    TestControl c;
    try {
        // The check looks at the type of the control before the value, so null throws here, while
        // the FocusControl below accepts it.
        c.setFocusManager(nullptr);
        FAIL();
    } catch (const platform::errors::IllegalOperationError& e) {
        EXPECT_EQ(e.message(),
                  "Cannot pass a focus manager to a component that does not implement lattice.core.IFocusDisplayObject");
    }
    FocusControl f;
    EXPECT_NO_THROW(f.setFocusManager(nullptr));
}

TEST_F(ControlFixture, QuickHitAreaAnswersOnlyVisibleTouchableControls) {
    auto c = added();
    c->setSizeInternal(100, 50, false);
    c->setIsQuickHitAreaEnabled(true);
    using P = platform::geom::Point;
    // The quick area is the actual size, with the left and top edges inside and the right and
    // bottom outside: x from 0 up to but not including 100, y likewise up to 50.
    EXPECT_EQ(c->hitTest(P(0, 0), true), c.get());
    EXPECT_EQ(c->hitTest(P(99.5, 49.5), true), c.get());
    EXPECT_EQ(c->hitTest(P(100, 10), true), nullptr);  // right edge excluded
    EXPECT_EQ(c->hitTest(P(10, 50), true), nullptr);   // bottom edge excluded
    c->setTouchable(false);
    EXPECT_EQ(c->hitTest(P(10, 10), true), nullptr);
    c->setTouchable(true);
    c->setVisible(false);
    EXPECT_EQ(c->hitTest(P(10, 10), true), nullptr);
    c->setIsQuickHitAreaEnabled(false);
    c->setVisible(true);
    EXPECT_EQ(c->hitTest(P(10, 10), true), nullptr);  // no children: nothing to hit
}

TEST_F(ControlFixture, BoundsAreTheActualSizeInTheTargetSpace) {
    auto c = added();
    c->setSizeInternal(100, 50, false);
    c->setX(10);
    c->setY(20);
    c->setScaleX(2);
    auto inStage = c->getBounds(rec.stage.get());
    // The scale applies to the width only, 100 times 2, and the position is the control's x and y.
    // With no children, the bounds can come only from the actual size.
    EXPECT_EQ(inStage, platform::geom::Rectangle(10, 20, 200, 50));
    platform::geom::Rectangle out;
    // In its own space the control's position and scale drop out, which leaves 0, 0, 100, 50. The
    // result is written into the rectangle passed in.
    c->getBounds(c.get(), &out);
    EXPECT_EQ(out, platform::geom::Rectangle(0, 0, 100, 50));
}

TEST_F(ControlFixture, LayoutDataChangesAreAnnounced) {
    auto c = added();
    Events ev;
    ev.watch(*c, LatticeEventType::LAYOUT_DATA_CHANGE);
    struct Data : lattice::layout::ILayoutData {};
    auto data = std::make_shared<Data>();
    c->setLayoutData(data);
    data->dispatchEventWith(engine::events::Event::CHANGE);
    c->setIncludeInLayout(true);
    c->setIncludeInLayout(false);
    // The three are the new data object, the change inside that object and includeInLayout going
    // to false. Setting it to true was no change, since that is the default.
    EXPECT_EQ(ev.count("layoutDataChange"), 3);
    c->setLayoutData(nullptr);
    data->dispatchEventWith(engine::events::Event::CHANGE);
    // Taking the data away is the fourth notice. The old object's later CHANGE adds none, so the
    // control has stopped listening to it.
    EXPECT_EQ(ev.count("layoutDataChange"), 4);
}

}  // namespace
