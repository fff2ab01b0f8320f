// Native input reaching the engine: touches and mouse in stage points, keys broadcast over the stage.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/events/Event.h"
#include "engine/events/KeyboardEvent.h"
#include "engine/events/Listener.h"
#include "engine/display/Quad.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchProcessor.h"
#include "engine/support/FakeHost.h"
#include "engine/utils/Callback.h"
#include "platform/MainLoop.h"
#include "platform/NativeEvent.h"
#include "platform/gpu/RecordingGpuStage.h"
#include "platform/utils/TimerQueue.h"
#include "platform/utils/Trace.h"

namespace {

using engine::core::Engine;
using platform::NativeEvent;
using platform::geom::Rectangle;
using Type = platform::NativeEvent::Type;

// Pushes native events through a FakeHost and checks what the engine hands to its touch processor
// or broadcasts to display objects. In most tests a QueueRecorder stands in for the processor, so
// the converted positions, phases and filtering can be read directly, with no hit test or frame
// step. The last two tests install a real TouchProcessor and step a frame to follow a press up to
// a listener. The multitouch switch and the host's cursor support are set before make, because the
// engine picks its event types from them. TearDown resets the state that is shared by the whole
// process.
struct Queued {
    // Mouse input arrives with id 0; touches keep the id of the native event.
    int id;
    std::string phase;
    double x, y, pressure, width, height;
    // Compares the doubles exactly, which works because the expected values are whole numbers or
    // halves.
    bool operator==(const Queued&) const = default;
};

// Lets GoogleTest print the fields when a comparison fails. It is found through the namespace of
// Queued, so it has to stay in the same one.
std::ostream& operator<<(std::ostream& os, const Queued& q) {
    return os << "{" << q.id << ", " << q.phase << ", " << q.x << ", " << q.y << ", " << q.pressure << ", " << q.width
              << ", " << q.height << "}";
}

// Neither override calls the base class, so input is stored here and goes no further: no touch
// events are dispatched while this processor is installed.
class QueueRecorder : public engine::events::TouchProcessor {
public:
    using TouchProcessor::TouchProcessor;
    void enqueue(int id, std::string_view phase, double x, double y, double pressure = 1.0, double width = 1.0,
                 double height = 1.0) override {
        // The phase is copied into a string, since the view may refer to text that is gone after
        // the call.
        queued.push_back({id, std::string(phase), x, y, pressure, width, height});
    }
    void enqueueMouseLeftStage() override { ++mouseLeft; }
    std::vector<Queued> queued;
    // Counted apart from the queue, so a mouse leave does not disturb the size checks on queued.
    int mouseLeft = 0;
};

class EngineInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Silences trace output and keeps the handler that was set before, which TearDown puts
        // back.
        previousTrace = platform::utils::setTraceHandler([](std::string_view) {});
    }
    void TearDown() override {
        if (engine) engine->dispose();
        engine.reset();
        // Comes after the engine is gone, because this switch refuses to change while an instance
        // exists.
        Engine::setMultitouchEnabled(false);
        platform::utils::timerQueue().clear();
        platform::MainLoop::resetForTests();
        platform::utils::setTraceHandler(previousTrace);
    }
    // An engine with its context, started, with a stage of stageW x stageH points on the view port.
    Engine& make(Rectangle viewPort, int stageW, int stageH) {
        engine = std::make_unique<Engine>(Engine::RootClass::of<engine::display::Sprite>("Sprite"), &host, &viewPort,
                                          gpuStage, "auto", "baseline");
        // The view port size over the stage size gives the scale: 2048 pixels for 1024 points
        // means two pixels per point.
        engine->stage()->setStageWidth(stageW);
        engine->stage()->setStageHeight(stageH);
        // Hands over the pending context, and with it the root is created. Tests that use
        // engine->root() rely on this.
        gpuStage->deliverPending();
        // The recorder needs the stage, so it can be built only after the engine. The fixture
        // keeps a second reference to read what was queued.
        recorder = std::make_shared<QueueRecorder>(engine->stage().get());
        engine->setTouchProcessor(recorder);
        // Must happen before input is pushed: a stopped engine drops touches and keys.
        engine->start();
        return *engine;
    }

    // The engine receives a raw pointer to the host. Being declared first, the host is destroyed
    // after the engine.
    zavtest::FakeHost host{2048, 1536};
    std::shared_ptr<platform::gpu::RecordingGpuStage> gpuStage = std::make_shared<platform::gpu::RecordingGpuStage>();
    std::unique_ptr<Engine> engine;
    std::shared_ptr<QueueRecorder> recorder;
    platform::utils::TraceHandler previousTrace;
};

TEST_F(EngineInputTest, PointerPositionsBecomeStagePoints) {
    struct Case {
        Rectangle viewPort;
        int stageW, stageH;
        NativeEvent event;
        Queued expected;
    };
    // A position has the view port's corner subtracted and is then scaled. Row one: 100 x 1024 /
    // 2048 = 50 and 300 x 768 / 1536 = 150. Row three, the far corner: (900 - 100) x 400 / 800 =
    // 400 and 600 x 300 / 600 = 300.
    const Case cases[] = {
        {{0, 0, 2048, 1536}, 1024, 768, NativeEvent::mouse(Type::MouseDown, 100, 300), {0, "began", 50, 150, 1, 1, 1}},
        {{100, 0, 800, 600}, 400, 300, NativeEvent::mouse(Type::MouseDown, 100, 0), {0, "began", 0, 0, 1, 1, 1}},
        {{100, 0, 800, 600}, 400, 300, NativeEvent::mouse(Type::MouseDown, 900, 600), {0, "began", 400, 300, 1, 1, 1}},
        {{0, 0, 1024, 768}, 1024, 768, NativeEvent::mouse(Type::MouseMove, 5, 6), {0, "hover", 5, 6, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        make(c.viewPort, c.stageW, c.stageH);
        host.push(c.event);
        ASSERT_EQ(recorder->queued.size(), 1u);
        EXPECT_EQ(recorder->queued[0], c.expected);
        // The next make builds the new engine before the old one is destroyed. Disposing first
        // takes the old one off the host, so the next event reaches a single engine.
        engine->dispose();
    }
}

TEST_F(EngineInputTest, MouseButtonDecidesMovedOrHoverAndReleaseHoversAfterwards) {
    make({0, 0, 1024, 768}, 1024, 768);
    host.push(NativeEvent::mouse(Type::MouseMove, 1, 1));
    host.push(NativeEvent::mouse(Type::MouseDown, 2, 2));
    host.push(NativeEvent::mouse(Type::MouseMove, 3, 3));
    // One release queues two entries, ended and then hover at the same point, so five native
    // events give six entries.
    host.push(NativeEvent::mouse(Type::MouseUp, 4, 4));
    host.push(NativeEvent::mouse(Type::MouseMove, 5, 5));
    const std::vector<Queued> expected = {
        {0, "hover", 1, 1, 1, 1, 1}, {0, "began", 2, 2, 1, 1, 1}, {0, "moved", 3, 3, 1, 1, 1},
        {0, "ended", 4, 4, 1, 1, 1}, {0, "hover", 4, 4, 1, 1, 1}, {0, "hover", 5, 5, 1, 1, 1},
    };
    EXPECT_EQ(recorder->queued, expected);
}

TEST_F(EngineInputTest, TouchesCarryTheirIdPressureAndSizeAndThePrimaryOneIsTheMouseWithAPointer) {
    Engine::setMultitouchEnabled(true);
    host.setSupportsCursor(true);
    // 1024 pixels on 512 points: native positions are halved, so touch 7 at (100, 50) is expected
    // at (50, 25).
    make({0, 0, 1024, 768}, 512, 384);
    NativeEvent secondary = NativeEvent::touch(Type::TouchBegin, 7, 100, 50);
    secondary.pressure = 0.5;
    secondary.sizeX = 3;
    secondary.sizeY = 4;
    // Leaves no entry in the expected list: with a cursor present the primary pointer is reported
    // through mouse events, and queuing both would double it.
    host.push(NativeEvent::touch(Type::TouchBegin, 1, 10, 10, /*primary*/ true));
    host.push(secondary);
    // Pressure and size are not set here, so the expected entry has 1 for all three; the values of
    // the begin event are not carried over.
    host.push(NativeEvent::touch(Type::TouchMove, 7, 102, 52));
    host.push(NativeEvent::touch(Type::TouchEnd, 7, 104, 54));
    host.push(NativeEvent::mouse(Type::MouseDown, 10, 10));  // with a pointer the mouse is listened to as well
    const std::vector<Queued> expected = {
        {7, "began", 50, 25, 0.5, 3, 4},
        {7, "moved", 51, 26, 1, 1, 1},
        {7, "ended", 52, 27, 1, 1, 1},
        {0, "began", 5, 5, 1, 1, 1},
    };
    EXPECT_EQ(recorder->queued, expected);
}

TEST_F(EngineInputTest, TouchEventTypesFollowTheInputModeAndPointer) {
    struct Case {
        bool multitouch, cursor;
        std::vector<std::string> types;
    };
    const Case cases[] = {
        {false, true, {"mouseDown", "mouseMove", "mouseUp"}},
        {true, false, {"touchBegin", "touchMove", "touchEnd"}},
        {true, true, {"touchBegin", "touchMove", "touchEnd", "mouseDown", "mouseMove", "mouseUp"}},
    };
    for (const Case& c : cases) {
        Engine::setMultitouchEnabled(c.multitouch);
        host.setSupportsCursor(c.cursor);
        make({0, 0, 100, 100}, 100, 100);
        EXPECT_EQ(engine->touchEventTypes(), c.types);
        // Touch events of a touch-only device are all queued, mouse events are not listened to.
        host.push(NativeEvent::touch(Type::TouchBegin, 3, 1, 1, true));
        host.push(NativeEvent::mouse(Type::MouseDown, 1, 1));
        // Comes to 1 in each of the three cases, by different ways: the mouse without multitouch,
        // the touch on a device without a cursor, and the mouse again with both, where the primary
        // touch is skipped.
        std::size_t expected = (c.multitouch && !c.cursor ? 1 : 0) + (!c.multitouch || c.cursor ? 1 : 0);
        EXPECT_EQ(recorder->queued.size(), expected) << c.multitouch << c.cursor;
        // The instance must be disposed before the multitouch switch can change for the next case.
        engine->dispose();
        Engine::setMultitouchEnabled(false);
    }
}

TEST_F(EngineInputTest, StoppedEngineDropsTouchesAndKeysButNotMouseLeave) {
    make({0, 0, 100, 100}, 100, 100);
    int keys = 0;
    engine->root()->addEventListener(engine::events::KeyboardEvent::KEY_DOWN, engine::events::listen([&] { ++keys; }));
    engine->stop();
    host.push(NativeEvent::mouse(Type::MouseDown, 1, 1));
    host.push(NativeEvent::key(Type::KeyDown, 65, 'a'));
    // Passed on even while stopped, so the processor learns that the mouse has left.
    host.push(NativeEvent::simple(Type::MouseLeave));
    engine->start();
    // Checked after start, which shows that input dropped while stopped is not replayed later.
    EXPECT_TRUE(recorder->queued.empty());
    EXPECT_EQ(keys, 0);
    EXPECT_EQ(recorder->mouseLeft, 1);
    host.push(NativeEvent::mouse(Type::MouseUp, 1, 1));  // the press was never seen: a plain release
    // Ended and hover, as for a release that follows a press.
    EXPECT_EQ(recorder->queued.size(), 2u);
}

TEST_F(EngineInputTest, KeysAreBroadcastAndAPreventedDefaultReachesTheNativeEvent) {
    make({0, 0, 100, 100}, 100, 100);
    auto child = std::make_shared<engine::display::Sprite>();
    std::static_pointer_cast<engine::display::Sprite>(engine->root())->addChild(child);
    std::vector<std::string> seen;
    // The listener sits on a child and not on the root or stage, which shows that the broadcast
    // reaches down the display tree.
    child->addEventListener(engine::events::KeyboardEvent::KEY_DOWN,
                            engine::events::listen([&](engine::events::KeyboardEvent* e) {
                                seen.push_back("down " + std::to_string(e->keyCode()) + " " +
                                               std::to_string(e->charCode()) + (e->ctrlKey() ? " ctrl" : ""));
                                // Key code 27 alone is prevented, so the two pushes below show the
                                // flag both unset and set.
                                if (e->keyCode() == 27) e->preventDefault();
                            }));
    child->addEventListener(engine::events::KeyboardEvent::KEY_UP, engine::events::listen([&](engine::events::KeyboardEvent* e) {
                                seen.push_back("up " + std::to_string(e->keyCode()));
                            }));
    NativeEvent ctrlA = NativeEvent::key(Type::KeyDown, 65, 'a');
    ctrlA.ctrlKey = true;
    // push returns the native event after delivery, so the flag set by the listener can be read
    // from it.
    EXPECT_FALSE(host.push(ctrlA).defaultPrevented);
    EXPECT_TRUE(host.push(NativeEvent::key(Type::KeyDown, 27)).defaultPrevented);
    host.push(NativeEvent::key(Type::KeyUp, 65));
    EXPECT_EQ(seen, (std::vector<std::string>{"down 65 97 ctrl", "down 27 0", "up 65"}));
    EXPECT_EQ(Engine::current(), engine.get());
}

TEST_F(EngineInputTest, AClickBecomesATouchEventOnTheNextFrameOnly) {
    make({0, 0, 200, 200}, 100, 100);
    // Replaces the recorder by a working processor, which does the hit test and dispatches touch
    // events.
    engine->setTouchProcessor(std::make_shared<engine::events::TouchProcessor>(engine->stage().get()));
    auto quad = std::make_shared<engine::display::Quad>(20, 20);
    // The quad covers 20 to 40 points on both axes. The press at native (60, 70) on a scale of 2
    // lands at (30, 35), inside it.
    quad->setX(20);
    quad->setY(20);
    std::static_pointer_cast<engine::display::Sprite>(engine->root())->addChild(quad);
    std::vector<std::string> seen;
    quad->addEventListener(engine::events::TouchEvent::TOUCH,
                           engine::events::listen([&](engine::events::TouchEvent* e) {
                               for (const auto& t : e->getTouches(quad.get()))
                                   seen.push_back(t->phase() + " " + std::to_string(int(t->globalX())) + "," +
                                                  std::to_string(int(t->globalY())));
                           }));
    host.push(NativeEvent::mouse(Type::MouseDown, 60, 70));  // native pixels: stage point (30, 35)
    host.push(NativeEvent::mouse(Type::MouseUp, 60, 70));
    EXPECT_TRUE(seen.empty());  // queued, not dispatched while input arrives
    host.manualClock().advance(16);
    // A single frame step delivers all three phases in order, although press and release both came
    // in before it.
    engine->onEnterFrame();
    // The released mouse goes on hovering where it was let go.
    EXPECT_EQ(seen, (std::vector<std::string>{"began 30,35", "ended 30,35", "hover 30,35"}));
}


// A touch listener is game code: it may swap the engine's touch processor for another one (the old
// one then has no owner left) or drop the engine altogether. The frame step under way finishes
// with what it started with, and touches nothing of a destroyed engine.
TEST_F(EngineInputTest, ATouchListenerMayReplaceTheProcessorOrDropTheEngine) {
    struct Case {
        const char* name;
        bool dropEngine;
    } cases[] = {{"processor replaced", false}, {"engine dropped", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        make({0, 0, 200, 200}, 100, 100);
        engine->setTouchProcessor(std::make_shared<engine::events::TouchProcessor>(engine->stage().get()));
        recorder.reset();
        auto quad = std::make_shared<engine::display::Quad>(20, 20);
        std::static_pointer_cast<engine::display::Sprite>(engine->root())->addChild(quad);
        int touches = 0;
        int frames = 0;
        bool jugglerRan = false;
        // A weak pointer, so the test does not keep the processor alive itself and expired() can
        // tell whether anyone else does.
        std::weak_ptr<engine::events::TouchProcessor> oldProcessor = engine->touchProcessor();
        quad->addEventListener(engine::events::TouchEvent::TOUCH, engine::events::listen([&] {
                                   ++touches;
                                   if (c.dropEngine) {
                                       // Destroys the engine while its own frame step is still on
                                       // the call stack.
                                       engine.reset();
                                   } else {
                                       engine->setTouchProcessor(std::make_shared<engine::events::TouchProcessor>(
                                           engine->stage().get()));
                                   }
                               }));
        engine->stage()->addEventListener(engine::events::Event::ENTER_FRAME,
                                          engine::events::listen([&] { ++frames; }));
        // One millisecond is shorter than the 16 ms frame below, so the call falls due in that
        // very step if the juggler runs.
        engine->instanceJuggler()->delayCall(engine::utils::Callback([&] { jugglerRan = true; }), 0.001);
        host.push(NativeEvent::mouse(Type::MouseDown, 10, 10));
        host.manualClock().advance(16);
        // Steps through the main loop and not through the engine pointer, which may be null once
        // the listener has run.
        platform::MainLoop::step(&host);

        EXPECT_EQ(touches, 1);
        EXPECT_TRUE(oldProcessor.expired());
        if (c.dropEngine) {
            EXPECT_EQ(engine, nullptr);
            EXPECT_EQ(frames, 0);  // nothing after the touch phase ran
            EXPECT_FALSE(jugglerRan);
            platform::MainLoop::step(&host);  // the loop has no frame handler left
        } else {
            EXPECT_EQ(frames, 1);  // the rest of the frame ran
            EXPECT_TRUE(jugglerRan);
            EXPECT_NE(engine->touchProcessor().get(), nullptr);
        }
        quad.reset();
        // The fixture's engine outlives the loop body, so it is torn down by hand, along with the
        // process-wide timers and main loop, before the next case.
        if (engine) engine->dispose();
        engine.reset();
        platform::utils::timerQueue().clear();
        platform::MainLoop::resetForTests();
    }
}

}  // namespace
