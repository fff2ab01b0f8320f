// The statistics overlay: its refresh rhythm, its figures, and how the engine places and shows it.
#include "engine/core/StatsDisplay.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/support/FakeHost.h"
#include "platform/MainLoop.h"
#include "platform/gpu/RecordingGpuStage.h"
#include "platform/utils/TimerQueue.h"
#include "platform/utils/Trace.h"

namespace {

using engine::core::Engine;
using engine::core::StatsDisplay;

// Gives one line of the overlay's text, counted from 0. It steps past index newlines, so the text
// must have that many; the last line needs no newline, because the npos from find makes substr run
// to the end.
std::string line(const std::string& text, int index) {
    std::size_t start = 0;
    for (int i = 0; i < index; ++i) start = text.find('\n', start) + 1;
    return text.substr(start, text.find('\n', start) - start);
}

// Time and frames gather in advanceTime, and the figures change only once the gathered time has
// passed half a second.
TEST(StatsDisplay, RefreshesOnceMoreThanHalfASecondGathered) {
    auto stage = std::make_shared<engine::display::Stage>(480, 320);
    auto stats = std::make_shared<StatsDisplay>();
    stats->setDrawCount(7);
    stage->addChild(stats);
    EXPECT_EQ(line(stats->text(), 0), "FPS: 0.0");
    EXPECT_EQ(line(stats->text(), 2), "DRW: 7");  // the refresh on entering the stage keeps the whole count
    for (int frame = 1; frame <= 5; ++frame) stage->advanceTime(0.1);
    EXPECT_EQ(line(stats->text(), 0), "FPS: 0.0");  // exactly 0.5 s is not enough
    // The sixth frame brings the time to 0.6 s, and 6 frames / 0.6 s = 10. The draw count of 7 now
    // shows as 5, less the overlay's own two.
    stage->advanceTime(0.1);
    EXPECT_EQ(line(stats->text(), 0), "FPS: 10.0");
    EXPECT_EQ(line(stats->text(), 2), "DRW: 5");  // without the display's own two draw calls
    EXPECT_DOUBLE_EQ(stats->fps(), 10.0);
    EXPECT_GT(stats->memory(), 0.0);
    EXPECT_EQ(line(stats->text(), 1), "MEM: " + StatsDisplay::formatFigure(stats->memory()));

    // 0.2 and 0.4 s aren't enough, the third frame reaches 0.6 s, and 3 / 0.6 = 5. Had the earlier
    // frames still counted, the result would be 9 / 1.2 = 7.5.
    for (int frame = 1; frame <= 3; ++frame) stage->advanceTime(0.2);  // the count started again
    EXPECT_DOUBLE_EQ(stats->fps(), 5.0);

    stats->removeFromParent();  // off the stage it counts nothing
    // A second is well past the refresh limit, so a display that still listened would now show 1
    // frame per second.
    stage->advanceTime(1.0);
    EXPECT_DOUBLE_EQ(stats->fps(), 5.0);
}

TEST(StatsDisplay, FiguresKeepOneDecimalBelowAHundred) {
    struct Case {
        double value;
        const char* shown;
    };
    // Values below 100 get one decimal and the others none. 99.96 is below 100, gets its decimal
    // and only then rounds up to "100.0". The halves used here are exact in binary, so they tell
    // the rounding rules apart: rounding to even would give 12.2, 0.2, 100 and 120.
    const Case cases[] = {
        {120.4, "120"},
        {99.96, "100.0"},  // the decimals are chosen before rounding
        {104857600 * 9.54e-7, "100"},
        {52428800 * 9.54e-7, "50.0"},
        {0, "0.0"},
        {12.25, "12.3"},  // exact halves round away from zero, as the runtime's fixed-point form does
        {0.25, "0.3"},
        {100.5, "101"},
        {120.5, "121"},
    };
    for (const Case& c : cases) EXPECT_EQ(StatsDisplay::formatFigure(c.value), c.shown) << c.value;
}

// Builds an engine on a fake host of 480 by 320 and a recording GPU stage. Every test must call
// make() first, since TearDown disposes the engine without checking for null.
class EngineStatsTest : public ::testing::Test {
protected:
    // Trace output is swallowed during a test. The handler is shared by the whole process, so the
    // old one is kept and put back at the very end, after the engine has been disposed.
    void SetUp() override { previousTrace = platform::utils::setTraceHandler([](std::string_view) {}); }
    void TearDown() override {
        engine->dispose();
        // The timer queue and the main loop outlive the engine; anything left in them would run
        // into the next test.
        platform::utils::timerQueue().clear();
        platform::MainLoop::resetForTests();
        platform::utils::setTraceHandler(previousTrace);
    }
    void make() {
        engine = std::make_unique<Engine>(Engine::RootClass::of<engine::display::Sprite>("Sprite"), &host, nullptr,
                                          gpuStage, "auto", "baseline");
    }

    // The engine holds a pointer to the host. Members are destroyed in reverse order, so the host
    // has to stay declared above the engine.
    zavtest::FakeHost host{480, 320};
    std::shared_ptr<platform::gpu::RecordingGpuStage> gpuStage = std::make_shared<platform::gpu::RecordingGpuStage>();
    std::unique_ptr<Engine> engine;
    platform::utils::TraceHandler previousTrace;
};

TEST_F(EngineStatsTest, ShowStatsAtPlacesTheScaledDisplay) {
    make();
    // The context arrives only here. Before it there is no root, and showStatsAt would put its
    // work off.
    gpuStage->deliverPending();
    struct Case {
        const char* h;
        const char* v;
        double scale;
        double x, y;
    };
    // The positions follow from an unscaled size of 50 by 25. At scale 2 the right edge gives 480
    // - 100 = 380 and the bottom 320 - 50 = 270. At scale 1.5 the width is 75, and (480 - 75) / 2
    // = 202.5 is cut to 202, while 320 - 37.5 = 282.5 keeps its fraction.
    const Case cases[] = {
        {"right", "bottom", 2, 380, 270},
        {"center", "center", 2, 190, 135},
        {"left", "top", 1, 0, 0},
        {"center", "bottom", 1.5, 202, 282.5},  // centring truncates, edges do not
    };
    for (const Case& c : cases) {
        engine->showStatsAt(c.h, c.v, c.scale);
        const auto& stats = engine->statsDisplay();
        ASSERT_TRUE(stats);
        EXPECT_DOUBLE_EQ(stats->x(), c.x) << c.h << c.v;
        EXPECT_DOUBLE_EQ(stats->y(), c.y) << c.h << c.v;
    }
    EXPECT_FALSE(engine->statsDisplay()->touchable());
    // The overlay is the stage's last child, so it is drawn over everything else, and being
    // untouchable it doesn't take touches from the content beneath.
    EXPECT_EQ(engine->stage()->getChildIndex(engine->statsDisplay().get()), engine->stage()->numChildren() - 1);
}

TEST_F(EngineStatsTest, ShowStatsAtBeforeTheContextWaitsForTheRoot) {
    make();
    engine->showStatsAt("right", "top", 1);
    engine->showStatsAt("left", "bottom", 1);  // a second deferred call of its own
    EXPECT_FALSE(engine->statsDisplay());
    // Both waiting calls run once the root exists, in the order they were made, so the later one
    // decides: left gives 0 and bottom gives 320 - 25 = 295. Their listeners are gone afterwards.
    gpuStage->deliverPending();
    ASSERT_TRUE(engine->statsDisplay());
    EXPECT_DOUBLE_EQ(engine->statsDisplay()->x(), 0);
    EXPECT_DOUBLE_EQ(engine->statsDisplay()->y(), 295);
    EXPECT_FALSE(engine->hasEventListener("rootCreated"));
}

TEST_F(EngineStatsTest, ShowStatsHidesAndShowsTheSameDisplayAndGetsTheDrawCount) {
    make();
    gpuStage->deliverPending();
    engine->setShowStats(true);
    // This copy of the pointer keeps the display alive while it is off the stage, so its parent
    // can still be asked for below.
    const auto stats = engine->statsDisplay();
    ASSERT_TRUE(stats);
    engine->setShowStats(true);
    EXPECT_EQ(engine->statsDisplay(), stats);
    EXPECT_TRUE(engine->showStats());
    engine->start();
    // One frame is drawn, and the engine hands its draw count to the overlay.
    engine->onEnterFrame();
    EXPECT_GT(stats->drawCount(), 0);
    engine->setShowStats(false);
    EXPECT_FALSE(engine->showStats());
    EXPECT_EQ(stats->parent(), nullptr);
    engine->setShowStats(true);
    EXPECT_EQ(engine->statsDisplay(), stats);
    EXPECT_EQ(stats->parent(), engine->stage().get());
}

}  // namespace
