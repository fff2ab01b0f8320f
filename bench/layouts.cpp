// The layouts' virtual operations, which a list runs on every scroll step: the tiled layout's
// visible indices (three paging modes) and view-port measure for 10^2 to 10^6 items, and a vertical
// virtual pass over a trimmed window of 15 renderers out of 10^4 items. Each reports the heap
// allocations per call ("allocs"), which should be 0.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "lattice/core/LatticeControl.h"
#include "lattice/layout/TiledRowsLayout.h"
#include "lattice/layout/VerticalLayout.h"
#include "support/CountingNew.h"

namespace {

class Renderer : public lattice::core::LatticeControl {
public:
    Renderer(double width, double height) { setSize(width, height); }
};

const char* const kPaging[] = {"none", "horizontal", "vertical"};

double minimum(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

void TiledVisibleIndices(benchmark::State& state) {
    const int itemCount = static_cast<int>(state.range(0));
    lattice::layout::TiledRowsLayout layout;
    layout.setTypicalItem(std::make_shared<Renderer>(90, 90));
    layout.setGap(10);
    layout.setPaging(kPaging[state.range(1)]);
    std::vector<int> result;
    result.reserve(64);
    // Scroll to the middle of the content along the paging axis.
    const double middleRow = itemCount / 3.0 / 2.0 * 100;
    const double scrollX = state.range(1) == 1 ? itemCount / 6 / 2 * 300.0 + 150 : 0;
    const double scrollY = state.range(1) == 1 ? 0 : middleRow + 37;
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = bench::allocations();
        layout.getVisibleIndicesAtScrollPosition(scrollX, scrollY, 300, 200, itemCount, result);
        allocations += bench::allocations() - before;
        benchmark::DoNotOptimize(result.data());
    }
    state.counters["allocs"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.SetLabel(kPaging[state.range(1)]);
}
BENCHMARK(TiledVisibleIndices)->ArgsProduct({{100, 10000, 1000000}, {0, 1, 2}})->ComputeStatistics("min", minimum);

void TiledMeasureViewPort(benchmark::State& state) {
    const int itemCount = static_cast<int>(state.range(0));
    lattice::layout::TiledRowsLayout layout;
    layout.setTypicalItem(std::make_shared<Renderer>(90, 90));
    layout.setGap(10);
    layout.setPaging(kPaging[state.range(1)]);
    lattice::layout::ViewPortBounds bounds;
    bounds.explicitWidth = 300;
    bounds.maxHeight = 1000;
    platform::geom::Point result;
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = bench::allocations();
        layout.measureViewPort(itemCount, &bounds, &result);
        allocations += bench::allocations() - before;
        benchmark::DoNotOptimize(result);
    }
    state.counters["allocs"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.SetLabel(kPaging[state.range(1)]);
}
BENCHMARK(TiledMeasureViewPort)->ArgsProduct({{100, 10000, 1000000}, {0, 1, 2}})->ComputeStatistics("min", minimum);

// What a list's view port does per scroll step with fixed heights: visible indices, then the pass
// over the trimmed window.
void VerticalVirtualPass(benchmark::State& state) {
    const int itemCount = 10000;
    lattice::layout::VerticalLayout layout;
    layout.setTypicalItem(std::make_shared<Renderer>(320, 60));
    layout.setGap(2);
    std::vector<std::shared_ptr<Renderer>> renderers;
    for (int i = 0; i < 15; ++i) renderers.push_back(std::make_shared<Renderer>(320, 60));
    std::vector<int> visible;
    visible.reserve(32);
    lattice::layout::LayoutItems items;
    items.reserve(32);
    lattice::layout::ViewPortBounds bounds;
    bounds.explicitWidth = 320;
    bounds.explicitHeight = 800;
    lattice::layout::LayoutBoundsResult result;
    double scrollY = 0;
    auto step = [&] {
        scrollY = scrollY > 600000 ? 0 : scrollY + 97;
        bounds.scrollY = scrollY;
        layout.getVisibleIndicesAtScrollPosition(0, scrollY, 320, 800, itemCount, visible);
        const int lo = visible.front();
        const int hi = visible.back();
        const int beforeCount = lo > 1 ? lo - 1 : 0;
        layout.setBeforeVirtualizedItemCount(beforeCount);
        layout.setAfterVirtualizedItemCount(itemCount - 1 - hi);
        items.assign(std::size_t(itemCount - beforeCount - (itemCount - 1 - hi)), nullptr);
        std::size_t r = 0;
        for (int index : visible)
            if (r < renderers.size()) items[std::size_t(index - beforeCount)] = renderers[r++];
        layout.layout(items, &bounds, &result);
    };
    step();  // the layout's scratch vector reaches its working size once
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = bench::allocations();
        step();
        allocations += bench::allocations() - before;
        benchmark::DoNotOptimize(result);
    }
    state.counters["allocs"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(VerticalVirtualPass)->ComputeStatistics("min", minimum);

}  // namespace

BENCHMARK_MAIN();
