// Labels: laying out and filling a quad batch with a 60-character two-line label in a bitmap font
// (the built-in mini font; "allocs" counts heap allocations per label after warm-up, expected 0),
// and one redraw of a 12-point system-font label of the same text through the native text field
// into a texture (headless GPU); reading HTML with many unmatched closing tags (linear in its size).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "engine/core/Engine.h"
#include "engine/display/QuadBatch.h"
#include "engine/display/Sprite.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/TextField.h"
#include "platform/HeadlessHost.h"
#include "platform/gpu/GlStage.h"
#include "platform/text/StyledText.h"
#include "platform/text/TextFormat.h"
#include "platform/utils/TimerQueue.h"
#include "platform/utils/Trace.h"

#include "support/CountingNew.h"
#include "support/EngineScene.h"

namespace {

const std::string kLabel = "Battle power 123456 gold 7890\nGems 42 stamina 100 of 120 ok";  // 60 characters

using bench::EngineScene;

void BM_BitmapFontLabel(benchmark::State& state) {
    EngineScene scene(64, 64, EngineScene::Backend::Gl);
    engine::text::BitmapFont font;
    engine::display::QuadBatch batch;
    auto run = [&] {
        batch.reset();
        font.arrangeChars(400, 40, kLabel, -1, "center", "center", true, true);
        font.fillQuadBatch(batch, 400, 40, kLabel, -1, 0xFFFFFF, "center", "center", true, true);
    };
    run();
    run();
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = bench::allocations();
        run();
        allocations += bench::allocations() - before;
        benchmark::DoNotOptimize(batch.numQuads());
    }
    state.counters["allocs"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
    state.counters["quads"] = batch.numQuads();
}
BENCHMARK(BM_BitmapFontLabel)->Unit(benchmark::kNanosecond);

void BM_SystemFontLabelRedraw(benchmark::State& state) {
    EngineScene scene(64, 64, EngineScene::Backend::Gl);
    auto field = std::make_shared<engine::text::TextField>(400, 40, kLabel, "DejaVu Sans", 12, 0xFFFFFF);
    field->redraw();
    for (auto _ : state) {
        field->setWidth(400);  // marks the field
        field->redraw();
    }
    field->dispose();
}
BENCHMARK(BM_SystemFontLabelRedraw)->Unit(benchmark::kMicrosecond);

// Reading the native text field's HTML: n open elements, then n closing tags that match none of
// them and n ampersands that begin no entity (about 8n bytes). Linear in n: the complexity row
// reports the fit.
void BM_HtmlUnmatchedClosingTags(benchmark::State& state) {
    const auto n = std::size_t(state.range(0));
    std::string html;
    for (std::size_t i = 0; i < n; ++i) html += "<b>";
    for (std::size_t i = 0; i < n; ++i) html += "</i>";
    html += std::string(n, '&');
    const platform::text::TextFormat format("DejaVu Sans", 12);
    for (auto _ : state) benchmark::DoNotOptimize(platform::text::StyledText::fromHtml(html, format).length());
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(html.size()));
}
BENCHMARK(BM_HtmlUnmatchedClosingTags)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
