// A list scrolled at a constant speed, as a list screen scrolls under a throw: 10,000 records in a
// 640 x 960 list of fixed-height rows of the default item renderer (labels through a text renderer
// that only measures, so no text is rasterised), on the recording GPU fake. One benchmark
// iteration is one frame: the juggler step that moves the scroll position, then the validation
// pass (the list, its view port's refresh with recycling, the layout and the rows). 600 frames
// per repetition after a warm-up; reported per repetition: the mean frame (the benchmark's time,
// wall clock), the worst frame by the wall clock ("worst_us") and by the thread's CPU time
// ("worst_cpu_us", which a busy machine's preemptions do not inflate), and the heap allocations
// per frame ("allocs_per_frame", expected 0).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <time.h>

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/core/Engine.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/utils/PropertyTable.h"
#include "lattice/controls/List.h"
#include "lattice/controls/renderers/DefaultListItemRenderer.h"
#include "lattice/controls/supportClasses/ListDataViewPort.h"
#include "lattice/core/ITextRenderer.h"
#include "lattice/core/LatticeControl.h"
#include "lattice/core/ValidationQueue.h"
#include "lattice/data/ListCollection.h"
#include "platform/Value.h"

#include "support/CountingNew.h"
#include "support/EngineScene.h"

namespace {

constexpr int kRecords = 10000;
constexpr double kRowHeight = 80;
constexpr int kFrames = 600;
constexpr int kWarmUpFrames = 60;
constexpr double kFrameSeconds = 1.0 / 60;
constexpr double kPixelsPerFrame = 24;   // 1,440 pixels a second

// A label that measures its text (9 points a character, 20 high) and draws nothing.
class MeasuringLabel : public lattice::core::LatticeControl, public lattice::core::ITextRenderer {
public:
    const std::string& text() const noexcept override { return mText; }
    void setText(std::string_view value) override {
        if (mText == value) return;
        mText.assign(value);
        invalidate(INVALIDATION_FLAG_DATA);
    }
    double baseline() override { return 16; }
    platform::geom::Point measureText(platform::geom::Point* result = nullptr) override {
        platform::geom::Point size(std::min(9.0 * static_cast<double>(mText.size()), maxWidth()), 20);
        if (!std::isnan(_explicitWidth)) size.x = _explicitWidth;
        if (result) *result = size;
        return size;
    }
    double maxWidth() const noexcept override { return LatticeControl::maxWidth(); }
    void setMaxWidth(double value) override { LatticeControl::setMaxWidth(value); }
    void setSize(double width, double height) override { LatticeControl::setSize(width, height); }

protected:
    void draw() override {
        const platform::geom::Point size = measureText();
        setSizeInternal(size.x, size.y, false);
    }

private:
    std::string mText;
};

std::shared_ptr<lattice::data::ListCollection> makeRecords() {
    platform::Value items = platform::Value::newArray();
    for (int i = 0; i < kRecords; ++i)
        items.push(platform::Value::newObject({{"label", "Record " + std::to_string(i)}, {"id", i}}));
    return std::make_shared<lattice::data::ListCollection>(items);
}

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double minimum(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

void BM_ListScroll(benchmark::State& state) {
    bench::EngineScene scene(640, 960, bench::EngineScene::Backend::Recording);
    const auto previousLabels = lattice::core::LatticeControl::defaultTextRendererFactory;
    lattice::core::LatticeControl::defaultTextRendererFactory = [] { return std::make_shared<MeasuringLabel>(); };

    auto list = std::make_shared<lattice::controls::List>();
    list->setItemRendererFactory(lattice::controls::renderers::makeItemRendererFactory([] {
        auto row = std::make_shared<lattice::controls::renderers::DefaultListItemRenderer>();
        row->setDefaultSkin(std::make_shared<engine::display::Quad>(640, kRowHeight, 0x334455));
        row->setDefaultSelectedSkin(std::make_shared<engine::display::Quad>(640, kRowHeight, 0x557799));
        return row;
    }));
    list->itemRendererProperties()->setProperty("paddingLeft", 16);   // applied to every row in every pass
    list->setDataProvider(makeRecords());
    list->setSize(640, 960);
    scene.root().addChild(list);

    const auto queue = lattice::core::ValidationQueue::forEngine(scene.engine.get());
    engine::animation::Juggler& juggler = *scene.engine->instanceJuggler();
    queue->advanceTime(0);   // the first pass builds the rows

    // One linear tween moves the position for the whole run, a constant speed per frame.
    const int totalFrames = kWarmUpFrames + kFrames + 10;
    const double distance = kPixelsPerFrame * totalFrames;
    auto tween = std::make_shared<engine::animation::Tween>(platform::Value(std::static_pointer_cast<engine::display::DisplayObject>(list)),
                                                            totalFrames * kFrameSeconds, "linear");
    tween->animate("verticalScrollPosition", distance);
    juggler.add(tween);

    double cpuSeconds = 0;
    auto frame = [&] {
        const double cpuStart = threadCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        juggler.advanceTime(kFrameSeconds);
        queue->advanceTime(0);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpuSeconds = threadCpuSeconds() - cpuStart;
        return seconds;
    };
    for (int i = 0; i < kWarmUpFrames; ++i) frame();

    double worst = 0;
    double worstCpu = 0;
    const long long before = bench::allocations();
    const double startPosition = list->verticalScrollPosition();
    for (auto _ : state) {
        const double seconds = frame();
        worst = std::max(worst, seconds);
        worstCpu = std::max(worstCpu, cpuSeconds);
        state.SetIterationTime(seconds);
    }
    const long long allocations = bench::allocations() - before;
    const double frames = static_cast<double>(state.iterations());
    state.counters["worst_us"] = worst * 1e6;
    state.counters["worst_cpu_us"] = worstCpu * 1e6;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["rows"] = static_cast<double>(list->dataViewPort()->activeRenderers().size());
    if (list->verticalScrollPosition() - startPosition < kPixelsPerFrame * (frames - 1))
        state.SkipWithError("the list did not scroll every frame");

    juggler.remove(tween.get());
    list->dispose();
    lattice::core::LatticeControl::defaultTextRendererFactory = previousLabels;
}
BENCHMARK(BM_ListScroll)
    ->UseManualTime()
    ->Iterations(kFrames)
    ->Repetitions(5)
    ->ComputeStatistics("min", minimum)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
