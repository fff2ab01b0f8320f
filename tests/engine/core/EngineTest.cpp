// The engine instance on the recording GPU stage: frame step, view port, context acquisition and
// loss, program table, class-level accessors.
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/IAnimatable.h"
#include "engine/animation/Juggler.h"
#include "engine/core/NativeOverlay.h"
#include "engine/core/RenderSupport.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "platform/errors/ArgumentError.h"
#include "platform/errors/Error.h"
#include "platform/errors/IllegalOperationError.h"
#include "engine/events/EnterFrameEvent.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/events/ResizeEvent.h"
#include "engine/events/TouchProcessor.h"
#include "engine/support/FakeHost.h"
#include "platform/Boxed.h"
#include "platform/MainLoop.h"
#include "platform/display/BitmapData.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuProgram.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "platform/gpu/RecordingGpuLog.h"
#include "platform/gpu/RecordingGpuStage.h"
#include "platform/utils/TimerQueue.h"
#include "platform/utils/Trace.h"

namespace {

using engine::core::Engine;
using engine::display::Sprite;
using platform::geom::Rectangle;
using platform::gpu::RecordingGpuStage;
using zavtest::FakeHost;

// Runs Engine on a RecordingGpuStage and a FakeHost, and checks the order of calls and the logged
// GPU lines instead of pixels. The Order classes and some listeners report their turn through
// note, which appends to the list this pointer refers to; SetUp points it at the fixture's events.
// make builds an engine whose context is usually still pending, and ready also delivers the
// context and clears the log. Tests about the time before the context call make and deliver it
// themselves. Time moves when a test advances the manual clock, and TearDown resets the class-wide
// switches, timers and main loop.
std::vector<std::string>* gEvents = nullptr;

// Does nothing while gEvents is null, that is before SetUp and after TearDown, so a late call
// cannot write into a fixture that is gone.
void note(std::string line) {
    if (gEvents) gEvents->push_back(std::move(line));
}

// Three fixed decimals turn a time into text that compares exactly: 0.016 s becomes "0.016", and
// tiny rounding errors drop out.
std::string secs(double t) {
    char b[32];
    std::snprintf(b, sizeof b, "%.3f", t);
    return b;
}

// Notes its turn and does not call the base class, so no touches are processed in the order tests.
class OrderTouchProcessor : public engine::events::TouchProcessor {
public:
    using TouchProcessor::TouchProcessor;
    void advanceTime(double t) override { note("touch " + secs(t)); }
};

class OrderAnimatable : public engine::animation::IAnimatable {
public:
    void advanceTime(double t) override { note("juggler " + secs(t)); }
};

// Used as the root class, so a drawn frame leaves one "render" entry. The base call keeps the
// normal drawing of children.
class OrderSprite : public Sprite {
public:
    void render(engine::core::RenderSupport& support, double alpha) override {
        note("render");
        Sprite::render(support, alpha);
    }
};

// A platform Object that is no display object, which the engine has to reject as a root.
class NotADisplayObject : public platform::Object {};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        gEvents = &events;
        // The handler captures this fixture, so TearDown must put the old one back before the
        // fixture is destroyed.
        previousTrace = platform::utils::setTraceHandler([this](std::string_view l) { traced.emplace_back(l); });
    }
    void TearDown() override {
        // Some tests have already reset the engine, hence the check.
        if (engine) engine->dispose();
        engine.reset();
        // Both switches throw while an instance exists, so they are reset only after the engine
        // has been disposed and released.
        Engine::setHandleLostContext(false);
        Engine::setMultitouchEnabled(false);
        platform::utils::timerQueue().clear();
        platform::MainLoop::resetForTests();
        platform::utils::setTraceHandler(previousTrace);
        gEvents = nullptr;
    }

    // With a null view port the engine takes the whole native stage, here 1024 x 768. The root
    // object does not exist yet on return unless a context has been delivered.
    Engine& make(platform::Value profile = "baseline", const Rectangle* viewPort = nullptr) {
        engine = std::make_unique<Engine>(Engine::RootClass::of<OrderSprite>("OrderSprite"), &host, viewPort, gpuStage,
                                          "auto", std::move(profile));
        return *engine;
    }
    // Makes the engine and hands it its context.
    Engine& ready(platform::Value profile = "baseline", const Rectangle* viewPort = nullptr) {
        make(std::move(profile), viewPort);
        gpuStage->deliverPending();
        // Drops the lines from setting up the context, so a test counts only what it causes
        // itself.
        log().clear();
        return *engine;
    }
    // Advancing the clock fires nothing by itself; timers that have fallen due run in the second
    // call.
    void passMs(double ms) {
        host.manualClock().advance(ms);
        platform::utils::runDueTimers();
    }
    platform::gpu::RecordingGpuLog& log() { return *gpuStage->log(); }
    // Usable only after a context was delivered, since the pointer is dereferenced unchecked.
    platform::gpu::RecordingGpuContext& context() { return *gpuStage->recordingContext(); }

    // Declared before the engine, which holds a raw pointer to it, and therefore destroyed after
    // it.
    FakeHost host{1024, 768};
    std::shared_ptr<RecordingGpuStage> gpuStage = std::make_shared<RecordingGpuStage>();
    std::unique_ptr<Engine> engine;
    std::vector<std::string> events;
    std::vector<std::string> traced;
    platform::utils::TraceHandler previousTrace;
};

// --- frame step ----------------------------------------------------------------------------------

TEST_F(EngineTest, FrameStepRunsTouchEnterFrameJugglerThenDrawsAndCapsTheGapAtOneSecond) {
    ready();
    engine->setTouchProcessor(std::make_shared<OrderTouchProcessor>(engine->stage().get()));
    engine->root()->addEventListener(engine::events::Event::ENTER_FRAME,
                                     engine::events::listen([](engine::events::EnterFrameEvent* e) {
                                         note("enterFrame " + secs(e->passedTime()));
                                     }));
    engine->instanceJuggler()->add(std::make_shared<OrderAnimatable>());
    engine->addEventListener(Engine::FRAME_DRAWING, engine::events::listen([] { note("drawing"); }));
    engine->addEventListener(Engine::FRAME_RENDERED, engine::events::listen([] { note("rendered"); }));
    engine->start();

    struct Step {
        double gapMs;
        const char* passed;
    };
    // 3000 ms is cut to 1.000 s, while 999 ms lies just under the limit and passes unchanged. The
    // cap keeps a long pause from making animations jump.
    for (const Step& s : {Step{3000, "1.000"}, Step{999, "0.999"}, Step{16, "0.016"}}) {
        events.clear();
        host.manualClock().advance(s.gapMs);
        platform::MainLoop::step(&host);  // the engine fills the loop's frame slot
        const std::string p = s.passed;
        // All four phases that get the time see the same capped value, and drawing starts after
        // the last of them.
        EXPECT_EQ(events, (std::vector<std::string>{"touch " + p, "enterFrame " + p, "juggler " + p, "drawing",
                                                    "render", "rendered"}))
            << s.gapMs;
    }
    // One present per step, for three steps.
    EXPECT_EQ(log().counters().presents, 3);
}

TEST_F(EngineTest, StoppedEngineRendersWithoutAdvancingAndStartCountsFromStart) {
    ready();
    engine->instanceJuggler()->add(std::make_shared<OrderAnimatable>());
    engine->start();
    engine->stop();
    host.manualClock().advance(500);
    engine->onEnterFrame();
    // The juggler has no entry: a stopped engine still draws but passes no time on.
    EXPECT_EQ(events, (std::vector<std::string>{"render"}));
    EXPECT_EQ(log().counters().presents, 1);

    events.clear();
    // With true, drawing stops as well, so the next frame leaves no event and the present count
    // stays at 1.
    engine->stop(true);  // rendering suspended too
    engine->onEnterFrame();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(log().counters().presents, 1);

    host.manualClock().advance(400);
    // Starting takes a new time mark: the 500 and 400 ms spent stopped are left out, and the next
    // frame gets 0.100 s.
    engine->start();
    host.manualClock().advance(100);
    engine->onEnterFrame();
    EXPECT_EQ(events, (std::vector<std::string>{"juggler 0.100", "render"}));
}

TEST_F(EngineTest, NothingAdvancesBeforeTheContextExists) {
    make();
    engine->start();
    host.manualClock().advance(100);
    engine->onEnterFrame();
    // The root is created when the context arrives, so a frame before that has nothing to advance
    // or draw.
    EXPECT_EQ(engine->root(), nullptr);
    EXPECT_EQ(log().counters().presents, 0);
    gpuStage->deliverPending();
    ASSERT_NE(engine->root(), nullptr);
    engine->instanceJuggler()->add(std::make_shared<OrderAnimatable>());
    host.manualClock().advance(20);
    engine->onEnterFrame();  // the waiting time is not passed on
    // 0.020 and not 0.120: the frame that ran without a context still moved the time mark on.
    EXPECT_EQ(events, (std::vector<std::string>{"juggler 0.020", "render"}));
}

TEST_F(EngineTest, RenderClearsWithTheStageColourDrawsAndPresents) {
    ready();
    engine->stage()->setColor(0xFF8000);
    engine->start();
    engine->onEnterFrame();
    const auto& lines = log().lines();
    ASSERT_FALSE(lines.empty()) << log().dump();
    EXPECT_TRUE(log().contains("setDepthTest(false, always)")) << log().dump();
    EXPECT_TRUE(log().contains("setCulling(none)")) << log().dump();
    EXPECT_EQ(log().countOf("clear"), 1u);
    // Colour parts become fractions: red 0xFF gives 1 and green 0x80 gives 128 / 255 = 0.50196.
    // Comparing just the start of the line leaves the remaining digits open.
    EXPECT_EQ(log().linesOf("clear")[0].rfind("clear(1, 0.50196", 0), 0u) << log().dump();
    EXPECT_EQ(lines.back(), "present()");
}

// --- view port -----------------------------------------------------------------------------------

TEST_F(EngineTest, ViewPortBeyondTheNativeStageIsClippedAndProjected) {
    // Native stage 1024 x 768, stage of 600 x 400 points on a view port of 1200 x 800 pixels at x -100.
    const Rectangle viewPort(-100, 0, 1200, 800);
    make("baseline", &viewPort);
    engine->stage()->setStageWidth(600);
    engine->stage()->setStageHeight(400);
    gpuStage->deliverPending();
    // 1200 pixels for 600 points gives a factor of 2.
    EXPECT_DOUBLE_EQ(engine->instanceContentScaleFactor(), 2.0);
    // The view port runs from -100 to 1100 and is cut to 0 to 1024, the part that lies on the
    // native stage.
    EXPECT_EQ(engine->backBufferWidth(), 1024);
    EXPECT_EQ(engine->backBufferHeight(), 768);
    EXPECT_EQ(context().backBufferWidth(), 1024);
    EXPECT_EQ(context().backBufferHeight(), 768);
    EXPECT_EQ(gpuStage->x(), 0);
    EXPECT_EQ(gpuStage->y(), 0);

    engine->render();
    const auto& projection = engine->renderSupport().projectionMatrix();
    // The 100 pixels cut off on the left are 50 points, and 1024 visible pixels are 512 points. So
    // x = 50 must land on the left edge at -1 and x = 562 on the right edge at 1.
    const auto left = projection.transformPoint({50, 0});
    const auto right = projection.transformPoint({562, 400});
    EXPECT_NEAR(left.x, -1.0, 1e-12);
    EXPECT_NEAR(right.x, 1.0, 1e-12);
    EXPECT_NEAR(left.y, 1.0, 1e-12);
    EXPECT_NEAR(projection.transformPoint({0, 384}).y, -1.0, 1e-12);  // 768 pixels show 384 points
}

TEST_F(EngineTest, BackBufferIsReconfiguredOnlyWhenTheViewPortOrItsSettingsChange) {
    ready();
    struct Change {
        const char* what;
        std::function<void(Engine&)> apply;
        std::size_t configurations;
    };
    // The rows build on each other: each change is applied to the state that the rows before it
    // left behind.
    const Change changes[] = {
        {"equal view port", [](Engine& e) { e.setViewPort(Rectangle(0, 0, 1024, 768)); }, 0},
        {"x only", [](Engine& e) { e.setViewPort(Rectangle(1, 0, 1024, 768)); }, 1},
        {"same anti-aliasing", [](Engine& e) { e.setAntiAliasing(0); }, 0},
        {"other anti-aliasing", [](Engine& e) { e.setAntiAliasing(4); }, 1},
        {"high resolutions", [](Engine& e) { e.setSupportHighResolutions(true); }, 1},
    };
    for (const Change& c : changes) {
        // Cleared per row, so a configuration caused by one change is not counted for the next.
        log().clear();
        c.apply(*engine);
        engine->render();
        EXPECT_EQ(log().countOf("configureBackBuffer"), c.configurations) << c.what << "\n" << log().dump();
    }
    // Shows the sum of the rows: x = 1 leaves 1024 - 1 = 1023 visible pixels, then come
    // anti-aliasing 4 and, as the last value, the high resolution setting.
    EXPECT_TRUE(log().contains("configureBackBuffer(1023, 768, 4, false, true)")) << log().dump();
}

TEST_F(EngineTest, BaselineConstrainedConfiguresA32By32BufferFirst) {
    make("baselineConstrained");
    EXPECT_EQ(gpuStage->requestCount(), 1);
    gpuStage->deliverPending();
    const auto configs = log().linesOf("configureBackBuffer");
    // The small buffer comes first, then the real size, so the order matters and not just the
    // presence of both lines.
    EXPECT_EQ(configs, (std::vector<std::string>{"configureBackBuffer(32, 32, 0, false, false)",
                                                 "configureBackBuffer(1024, 768, 0, false, false)"}));
}

// A view port wholly off the native stage used to ask for a 0 x 0 back buffer; now configuration and
// drawing wait until it is visible again.
TEST_F(EngineTest, EmptyClippedViewPortSkipsConfigurationAndRendering) {
    ready();
    engine->start();
    // Starts at x = 2000, beyond the 1024 pixels of the native stage, so the clipped width is 0.
    engine->setViewPort(Rectangle(2000, 0, 1024, 768));
    engine->onEnterFrame();
    EXPECT_EQ(log().countOf("configureBackBuffer"), 0u) << log().dump();
    EXPECT_EQ(log().counters().clears, 0);
    EXPECT_EQ(log().counters().presents, 0);
    EXPECT_EQ(engine->backBufferWidth(), 0);

    engine->setAntiAliasing(2);  // a forced update while off screen configures nothing either
    EXPECT_EQ(log().countOf("configureBackBuffer"), 0u) << log().dump();

    engine->setViewPort(Rectangle(0, 0, 512, 384));
    engine->onEnterFrame();
    // A single configuration on return, which already has the anti-aliasing of 2 that was set
    // while off screen: the setting is kept even though nothing was configured then.
    EXPECT_EQ(log().linesOf("configureBackBuffer"),
              (std::vector<std::string>{"configureBackBuffer(512, 384, 2, false, false)"}));
    EXPECT_EQ(log().counters().presents, 1);
}

// --- context acquisition -------------------------------------------------------------------------

TEST_F(EngineTest, AutoProfileFallsBackAfterARefusalOneMillisecondLater) {
    // This is the first profile that "auto" tries, so refusing it forces the fallback to
    // "baseline".
    gpuStage->refuseProfile("baselineExtended");
    make("auto");
    EXPECT_EQ(gpuStage->requestCount(), 1);
    // The retry waits on a timer of 1 ms: half a millisecond must not trigger it, the second half
    // must.
    passMs(0.5);
    EXPECT_EQ(gpuStage->requestCount(), 1);
    passMs(0.5);
    EXPECT_EQ(gpuStage->requestCount(), 2);
    gpuStage->deliverPending();
    EXPECT_EQ(engine->profile(), "baseline");
    // The refused attempt leaves no configuration behind; the buffer is set up once, for the
    // profile that worked.
    EXPECT_EQ(log().countOf("configureBackBuffer"), 1u) << log().dump();
    EXPECT_TRUE(engine->contextValid());
    EXPECT_EQ(log().linesOf("requestGpuContext"),
              (std::vector<std::string>{"requestGpuContext(auto, baselineExtended)", "requestGpuContext(auto, baseline)"}));
}

TEST_F(EngineTest, ProfileListIsConsumedAndErrorEventsRetryUntilTheLast) {
    // Here a request fails through an error event on delivery, unlike refuseProfile, which makes
    // the request itself fail.
    gpuStage->failRequests(3702, "no device");
    auto profiles = platform::Value::newArray({"baseline", "baselineConstrained"});
    make(profiles);
    gpuStage->deliverPending();  // the first error retries quietly
    EXPECT_TRUE(engine->nativeOverlay().textFields().empty());
    passMs(1);
    EXPECT_EQ(gpuStage->requestCount(), 2);
    // The engine takes entries out of the very array that was passed in, so the caller's list is
    // empty once both were tried.
    EXPECT_EQ(profiles.length(), 0u);
    gpuStage->deliverPending();  // the last one reaches the engine's error handler
    ASSERT_EQ(engine->nativeOverlay().textFields().size(), 1u);
    EXPECT_EQ(engine->nativeOverlay().textFields()[0].text,
              "GpuContext not available! Possible reasons: wrong renderMode or missing device support.");
}

TEST_F(EngineTest, OtherGpuStageErrorsShowTheirText) {
    ready();
    gpuStage->sendError(1234, "device hung");
    ASSERT_EQ(engine->nativeOverlay().textFields().size(), 1u);
    const auto& field = engine->nativeOverlay().textFields()[0];
    EXPECT_EQ(field.text, "GpuStage error: device hung");
    // The message takes three quarters of the stage width, 768 of 1024, and is centred: (1024 -
    // 768) / 2 = 128.
    EXPECT_DOUBLE_EQ(field.width, 1024 * 0.75);
    EXPECT_DOUBLE_EQ(field.x, 128);
    // Such an error is shown to the user but does not end the use of the context.
    EXPECT_TRUE(engine->contextValid());
}

TEST_F(EngineTest, FatalMessagesAreHostOverlayLayersScaledLikeTheGpuPicture) {
    // A 512 x 384 stage shown in a view port of twice its size, 100 pixels in from the left.
    const Rectangle viewPort(100, 0, 1024, 768);
    ready("baseline", &viewPort);
    // Set after the context has arrived, so the factor of 2 must be worked out from the current
    // stage size when the message is shown.
    engine->stage()->setStageWidth(512);
    engine->stage()->setStageHeight(384);
    EXPECT_FALSE(host.overlayShown());
    gpuStage->sendError(1234, "device hung");
    ASSERT_EQ(engine->nativeOverlay().textFields().size(), 1u);
    const auto& field = engine->nativeOverlay().textFields()[0];
    // In stage points: 512 x 0.75 = 384, and x = (512 - 384) / 2 = 64.
    EXPECT_DOUBLE_EQ(field.width, 384);
    EXPECT_DOUBLE_EQ(field.x, 64);
    EXPECT_GT(field.height, 12);  // one line of 12-pixel text and the gutter
    EXPECT_LT(field.height, 24);
    EXPECT_DOUBLE_EQ(field.y, (384 - field.height) / 2);
    ASSERT_TRUE(field.bitmap);
    EXPECT_EQ(field.bitmap->getPixel32(1, 1), 0xFF440000u);  // the dark red background

    ASSERT_TRUE(host.overlayShown());
    const platform::Host::PixelBox box = host.overlayBounds();
    // In host pixels: the view port offset of 100 plus 64 points x 2 = 128. The width of 384
    // points becomes 768 pixels.
    EXPECT_EQ(box.left, 100 + 128);
    EXPECT_EQ(box.right, 100 + 128 + 768);
    EXPECT_EQ(box.top, int(std::floor(field.y * 2)));
    // A second message adds a second layer; moving the view port moves both.
    gpuStage->sendError(1, "again");
    engine->setViewPort(Rectangle(0, 0, 512, 384));
    engine->render();
    // The new view port has one pixel per point and no offset, so the left edge equals the 64
    // points.
    EXPECT_EQ(host.overlayBounds().left, 64);
    EXPECT_EQ(host.overlayBounds().right, 64 + 384);
    engine->dispose();
    EXPECT_FALSE(host.overlayShown());
}

TEST_F(EngineTest, RefusedSingleProfileThrowsFromTheConstructorAndLeavesNothingBehind) {
    gpuStage->refuseProfile("baseline");
    // A single named profile has no fallback, so the refusal comes out of the constructor. The
    // assignment in make does not happen, and engine stays null.
    EXPECT_ANY_THROW(make("baseline"));
    EXPECT_EQ(Engine::current(), nullptr);
    // An object whose constructor throws gets no destructor call, so the engine has to take itself
    // off the list and unhook its listeners before the exception leaves.
    EXPECT_TRUE(Engine::all().empty());
    EXPECT_FALSE(gpuStage->hasEventListener("gpuContextCreate"));
    // A listener left on the host would be called here for an object that no longer exists.
    host.push(platform::NativeEvent::mouse(platform::NativeEvent::Type::MouseDown, 1, 1));
}

TEST_F(EngineTest, BadProfileArguments) {
    // Without a live context there is no profile to fall back on, so null is an error here; on a
    // shared context it is accepted.
    EXPECT_THROW(make(platform::Value(nullptr)), platform::errors::ArgumentError);
    engine.reset();
    // From here on the stage has a live context, and an engine built on it shares that context
    // instead of asking for one.
    gpuStage->createContextNow("baseline");
    try {
        make("auto");
        FAIL() << "no error";
    } catch (const platform::errors::ArgumentError& e) {
        EXPECT_EQ(e.message(), "When sharing the gpuContext, the actual profile has to be supplied");
    }
}

// On a live context only a choice still to be made ("auto", a list) is refused; a named profile or
// none at all is taken (none: the context's own).
TEST_F(EngineTest, SharingALiveContextRefusesOnlyAutoOrAList) {
    gpuStage->createContextNow("baseline");
    // A list leaves the choice open, but a context that already exists has its profile fixed.
    EXPECT_THROW(make(platform::Value::newArray({"baseline", "baselineConstrained"})), platform::errors::ArgumentError);
    struct Case {
        const char* name;
        platform::Value profile;
        std::string expected;
    } cases[] = {
        {"named", "baselineConstrained", "baselineConstrained"},
        {"none", nullptr, "baseline"},
        {"a number", 3, "baseline"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_THROW(make(c.profile));
        // On a shared context the setup runs from a 1 ms timer, so the root appears only after
        // this.
        passMs(1);
        EXPECT_TRUE(engine->shareContext());
        EXPECT_NE(engine->root(), nullptr);
        EXPECT_EQ(engine->profile(), c.expected);
        // Leaves the shared context alive, so the next case can use it again.
        engine->dispose();
        engine.reset();
    }
}

// The first context's announcements reach game code, which may drop the engine there and then: the
// initialisation stops without touching the destroyed instance.
TEST_F(EngineTest, AnAnnouncementOfTheFirstContextMayDropTheEngine) {
    // Two separate points of the setup are tested, since each announcement returns into engine
    // code that has to notice the loss.
    for (const char* type : {"gpuContextCreate", "rootCreated"}) {
        SCOPED_TRACE(type);
        make();
        int heard = 0;
        engine->addEventListener(type, engine::events::listen([&] {
                                     ++heard;
                                     // Destroys the engine in the middle of its own dispatch, with
                                     // deliverPending still on the call stack.
                                     engine.reset();
                                 }));
        gpuStage->deliverPending();
        EXPECT_EQ(heard, 1);
        EXPECT_EQ(engine, nullptr);
        EXPECT_EQ(Engine::current(), nullptr);
    }
}

TEST_F(EngineTest, StageTakesTheNativeStageColourAtConstruction) {
    // Set before make, because the colour is read when the engine is constructed.
    host.setColor(0x336699);
    make();
    EXPECT_EQ(engine->stage()->color(), 0x336699u);
}

TEST_F(EngineTest, SharedContextStartsOnATimerAndLeavesClearAndPresentToItsOwner) {
    gpuStage->createContextNow("baseline");
    make("baseline");
    // The context exists already, so the engine must not ask for another, which could replace the
    // one its owner is using.
    EXPECT_EQ(gpuStage->requestCount(), 0);
    EXPECT_EQ(engine->root(), nullptr);
    EXPECT_TRUE(engine->shareContext());
    // The delayed start gives the caller time to add listeners before the root and context events
    // are sent.
    passMs(1);
    ASSERT_NE(engine->root(), nullptr);
    EXPECT_EQ(engine->profile(), "baseline");
    log().clear();
    engine->start();
    // Has no effect on a shared context: neither time nor drawing moves until the owner calls
    // nextFrame.
    engine->onEnterFrame();  // the owner drives the frames
    EXPECT_TRUE(events.empty());
    engine->nextFrame();
    EXPECT_EQ(events, (std::vector<std::string>{"render"}));
    EXPECT_EQ(log().counters().clears, 0);
    EXPECT_EQ(log().counters().presents, 0);
    engine->dispose();
    // Disposing the engine must leave the context alive, since it belongs to its owner.
    EXPECT_TRUE(engine->gpuStage()->gpuContext()->driverInfo() != platform::gpu::GpuContext::DISPOSED);
}

TEST_F(EngineTest, RootCreatedOnceAndContextCreateOnEveryContext) {
    // Has to come before make, as the switch refuses to change once an instance exists.
    Engine::setHandleLostContext(true);
    make();
    int roots = 0, contexts = 0;
    std::shared_ptr<platform::gpu::GpuContext> announced;
    engine->addEventListener(engine::events::Event::ROOT_CREATED,
                             engine::events::listen([&](engine::events::Event*, const platform::Value& data) {
                                 ++roots;
                                 EXPECT_EQ(data.ref(), engine->root());
                             }));
    engine->addEventListener(engine::events::Event::GPU_CONTEXT_CREATE,
                             engine::events::listen([&](engine::events::Event*, const platform::Value& data) {
                                 ++contexts;
                                 // The event data is a Value that carries the context's shared
                                 // pointer in a Boxed object, so the listener has to unwrap it.
                                 auto box = data.refAs<platform::Boxed<std::shared_ptr<platform::gpu::GpuContext>>>();
                                 // An ASSERT inside a lambda leaves just the lambda; the test goes
                                 // on, and the comparison of announced further down catches a
                                 // missing context.
                                 ASSERT_TRUE(box);
                                 announced = box->value;
                             }));
    gpuStage->deliverPending();
    const auto root = engine->root();
    EXPECT_EQ(root->parent(), engine->stage().get());
    EXPECT_EQ(announced, engine->instanceContext());
    engine->registerProgramFromSource("p", "m44 op, va0, vc0", "mov oc, v0");
    EXPECT_TRUE(engine->hasProgram("p"));

    gpuStage->loseContext();
    EXPECT_FALSE(engine->contextValid());
    engine->start();
    // No context is valid at this point, so the frame neither advances nor draws.
    engine->onEnterFrame();
    EXPECT_TRUE(events.empty());
    gpuStage->deliverPending();
    EXPECT_EQ(roots, 1);
    EXPECT_EQ(contexts, 2);
    EXPECT_EQ(engine->root(), root);
    // Programs belong to the context they were uploaded to. The table is emptied with a new
    // context, so custom programs have to be registered again, for example on the context event.
    EXPECT_FALSE(engine->hasProgram("p"));
    EXPECT_EQ(announced, engine->instanceContext());
    EXPECT_TRUE(engine->contextValid());
    engine->onEnterFrame();
    EXPECT_EQ(events, (std::vector<std::string>{"render"}));
}

TEST_F(EngineTest, LostContextWithoutHandlingIsFatal) {
    ready();
    engine->start();
    int contexts = 0;
    // Added after ready, so the first context is not counted, and 0 means that the new context was
    // not announced.
    engine->addEventListener(engine::events::Event::GPU_CONTEXT_CREATE, engine::events::listen([&] { ++contexts; }));
    gpuStage->loseContext();
    gpuStage->deliverPending();
    EXPECT_EQ(contexts, 0);
    // Time stops but rendering stays on, as after a plain stop().
    EXPECT_FALSE(engine->isStarted());
    EXPECT_TRUE(engine->isRendering());
    ASSERT_EQ(engine->nativeOverlay().textFields().size(), 1u);
    EXPECT_EQ(engine->nativeOverlay().textFields()[0].text, "Fatal error: The application lost the device context!");
    // The hint goes to the trace and not into the on-screen text, so it is searched for among the
    // captured lines.
    EXPECT_NE(std::find(traced.begin(), traced.end(),
                        "[Engine] The device context was lost. Enable 'Engine.handleLostContext' to avoid this error."),
              traced.end());
    EXPECT_FALSE(engine->contextValid());  // the old context stays, so frames keep doing nothing
    engine->onEnterFrame();
    EXPECT_TRUE(events.empty());
}

TEST_F(EngineTest, InvalidRootClassFailsWhenTheContextArrives) {
    engine = std::make_unique<Engine>(
        Engine::RootClass{"NotADisplayObject", [] { return std::make_shared<NotADisplayObject>(); }}, &host, nullptr,
        gpuStage, "auto", "baseline");
    try {
        gpuStage->deliverPending();
        FAIL() << "no error";
    } catch (const platform::errors::Error& e) {
        EXPECT_EQ(e.message(), "Invalid root class: NotADisplayObject");
    }
}

TEST_F(EngineTest, ConstructorArgumentsAreChecked) {
    try {
        // Root class and stage are both missing here, and the message shows that the stage is
        // checked first.
        Engine e(Engine::RootClass{}, nullptr, nullptr, gpuStage);
        FAIL();
    } catch (const platform::errors::ArgumentError& e) {
        EXPECT_EQ(e.message(), "Stage must not be null");
    }
    try {
        Engine e(Engine::RootClass{}, &host, nullptr, gpuStage);
        FAIL();
    } catch (const platform::errors::ArgumentError& e) {
        EXPECT_EQ(e.message(), "Root class must not be null");
    }
    // A failed constructor must not leave its instance in the list.
    EXPECT_TRUE(Engine::all().empty());
}

TEST_F(EngineTest, ProgramTable) {
    ready();
    auto first = engine->registerProgramFromSource("a", "m44 op, va0, vc0", "mov oc, v0");
    EXPECT_EQ(engine->getProgram("a"), first);
    log().clear();
    auto second = engine->registerProgramFromSource("a", "m44 op, va0, vc0", "mov oc, v0");
    EXPECT_NE(first, second);
    // The same name and the same source still replace the program: the old one is disposed even
    // though first keeps a pointer to it.
    EXPECT_EQ(log().countOf("dispose"), 1u) << log().dump();
    EXPECT_EQ(engine->getProgram("a"), second);
    EXPECT_EQ(engine->getProgram("missing"), nullptr);
    // Deleting an unknown name does nothing; an error would end the test here.
    engine->deleteProgram("missing");
    engine->deleteProgram("a");
    EXPECT_FALSE(engine->hasProgram("a"));
}

// --- class level -----------------------------------------------------------------------------------

TEST_F(EngineTest, ClassLevelAccessorsFollowTheCurrentInstance) {
    // With no instance the pointer accessors give null, and the scale gives 1, so a caller can
    // multiply by it without a check.
    EXPECT_EQ(Engine::current(), nullptr);
    EXPECT_EQ(Engine::juggler(), nullptr);
    EXPECT_EQ(Engine::context(), nullptr);
    EXPECT_DOUBLE_EQ(Engine::contentScaleFactor(), 1.0);

    const Rectangle viewPort(0, 0, 1024, 768);
    ready("baseline", &viewPort);
    engine->stage()->setStageWidth(512);
    EXPECT_EQ(Engine::current(), engine.get());
    EXPECT_EQ(Engine::context(), engine->instanceContext().get());
    EXPECT_EQ(Engine::juggler(), engine->instanceJuggler());
    // 1024 pixels for 512 points of stage width.
    EXPECT_DOUBLE_EQ(Engine::contentScaleFactor(), 2.0);

    auto otherStage = std::make_shared<RecordingGpuStage>();
    Engine other(Engine::RootClass::of<Sprite>("Sprite"), &host, nullptr, otherStage, "auto", "baseline");
    EXPECT_EQ(Engine::all().size(), 2u);
    // The newest instance makes itself current, so the first has to take that role back with
    // makeCurrent.
    EXPECT_EQ(Engine::current(), &other);
    engine->makeCurrent();
    other.dispose();  // not current: the current one stays
    EXPECT_EQ(Engine::current(), engine.get());
    EXPECT_EQ(Engine::all().size(), 1u);
    engine->dispose();
    // No other instance moves up: disposing the current one leaves none.
    EXPECT_EQ(Engine::current(), nullptr);
    EXPECT_TRUE(Engine::all().empty());
}

TEST_F(EngineTest, SwitchesMustBeSetBeforeAnInstanceExists) {
    make();
    try {
        Engine::setHandleLostContext(true);
        FAIL();
    } catch (const platform::errors::IllegalOperationError& e) {
        EXPECT_EQ(e.message(), "'handleLostContext' must be set before Engine instance is created");
    }
    try {
        Engine::setMultitouchEnabled(true);
        FAIL();
    } catch (const platform::errors::IllegalOperationError& e) {
        EXPECT_EQ(e.message(), "'multitouchEnabled' must be set before Engine instance is created");
    }
    // The refused call left the value as it was.
    EXPECT_FALSE(Engine::handleLostContext());
    // Disposing is enough to free the switches; the unique pointer still holds the object.
    engine->dispose();
    Engine::setHandleLostContext(true);
    EXPECT_TRUE(Engine::handleLostContext());
}

TEST_F(EngineTest, DisposeUnhooksAndDisposesTheContext) {
    ready();
    engine->dispose();
    // The engine asked for this context itself, so it also disposes it, unlike a shared one.
    EXPECT_EQ(context().driverInfo(), platform::gpu::GpuContext::DISPOSED);
    EXPECT_FALSE(gpuStage->hasEventListener("gpuContextCreate"));
    EXPECT_FALSE(gpuStage->hasEventListener("error"));
    host.push(platform::NativeEvent::resize(10, 10));  // no listener left on the host
}

// --- resize ------------------------------------------------------------------------------------------

TEST_F(EngineTest, ResizeReachesTheStageAtOnceOrAfterTheNextContext) {
    // Uses make and not ready, because the first two resizes have to arrive while the context is
    // still pending.
    make();
    std::vector<std::pair<int, int>> sizes;
    engine->stage()->addEventListener(engine::events::Event::RESIZE,
                                      engine::events::listen([&](engine::events::ResizeEvent* e) {
                                          sizes.emplace_back(e->width(), e->height());
                                      }));
    host.push(platform::NativeEvent::resize(800, 600));
    host.push(platform::NativeEvent::resize(900, 700));
    EXPECT_TRUE(sizes.empty());
    gpuStage->deliverPending();
    // Both waiting sizes are delivered in the order they came; the later one does not swallow the
    // earlier.
    EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{800, 600}, {900, 700}}));
    host.push(platform::NativeEvent::resize(640, 960));
    // With a context present the event reaches the stage during the push, with no frame step in
    // between.
    EXPECT_EQ(sizes.back(), (std::pair<int, int>{640, 960}));
    EXPECT_EQ(sizes.size(), 3u);
}

}  // namespace
