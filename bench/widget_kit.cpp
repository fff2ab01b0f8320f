// The widget kit as screens use it, headless on the GL backend: building and first rendering a
// screenful of labelled game buttons (100 ZAV_Buttons on one atlas picture) and of shadowed labels
// (100 ZAV_TextFields), then removing them (they dispose themselves), reported per batch of 100
// with the heap allocations per batch; and the scrolling ticker's frame step.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_HtmlText.h"
#include "com/pelvan/game/ui/element/ZAV_ScrollText.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "engine/core/Engine.h"
#include "engine/display/Sprite.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureAtlas.h"
#include "engine/assets/AssetManager.h"
#include "platform/Value.h"
#include "platform/geom/Rectangle.h"
#include "platform/text/TextField.h"

#include "support/CountingNew.h"
#include "support/EngineScene.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::ui::element::ZAV_Button;
using com::pelvan::game::ui::element::ZAV_ScrollText;
using com::pelvan::game::ui::element::ZAV_TextField;

constexpr int kWidgets = 100;

// A 640 x 960 stage and an atlas holding the button picture.
struct WidgetScene {
    bench::EngineScene scene{640, 960, bench::EngineScene::Backend::Gl};
    WidgetScene() {
        scene.engine->makeCurrent();
        platform::text::TextField::registerEmbeddedFamily("DejaVu Sans");
        auto atlas = std::make_shared<engine::textures::TextureAtlas>(
            engine::textures::Texture::fromColor(256, 128, 0xFF3366CC));
        atlas->addRegion("UI_btn_normalFun_0000", std::make_shared<platform::geom::Rectangle>(0, 0, 140, 84));
        auto assets = std::make_shared<engine::assets::AssetManager>();
        assets->addTextureAtlas("ui", atlas);
        GlobalData::s_assetManager = assets;
    }
    ~WidgetScene() {
        scene.root().removeChildren(0, -1, true);
        com::pelvan::game::global::GlobalFunction::resetForTests();
        GlobalData::s_assetManager.reset();
    }
    // Renders one frame and waits for the GPU.
    void render() {
        scene.engine->render();
        scene.finish();
    }
};

template <class Make>
void buildRenderRemove(benchmark::State& state, Make make) {
    WidgetScene w;
    auto& root = w.scene.root();
    auto holder = std::make_shared<engine::display::Sprite>();
    root.addChild(holder);
    auto once = [&] {
        for (int i = 0; i < kWidgets; ++i) {
            auto widget = make(i);
            widget->setX((i % 4) * 150);
            widget->setY((i / 4) * 36);
            holder->addChild(widget);
        }
        w.render();
        holder->removeChildren(0, -1, true);
    };
    once();
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = bench::allocations();
        once();
        allocations += bench::allocations() - before;
    }
    state.counters["allocs"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
}

void BM_LabelledButtons(benchmark::State& state) {
    buildRenderRemove(state, [](int i) {
        return std::make_shared<ZAV_Button>("Button " + std::to_string(i), "UI_btn_normalFun_0000", true);
    });
}
BENCHMARK(BM_LabelledButtons)->Unit(benchmark::kMillisecond);

void BM_ShadowedLabels(benchmark::State& state) {
    buildRenderRemove(state, [](int i) {
        auto label = std::make_shared<ZAV_TextField>("Label " + std::to_string(i), 140, 35);
        label->shadowFilter();
        return label;
    });
}
BENCHMARK(BM_ShadowedLabels)->Unit(benchmark::kMillisecond);

// The ticker's step: 12 texts in a 5-line window of 25-point lines, 100 frames of the engine's
// frame step (enter-frame dispatch included) per iteration; reports the heap allocations per frame.
void BM_TickerStep(benchmark::State& state) {
    WidgetScene w;
    auto texts = platform::Value::newArray();
    for (int i = 0; i < 12; ++i) texts.push("Player " + std::to_string(i) + " opened a box and found 120 gold");
    auto ticker = std::make_shared<ZAV_ScrollText>(texts, 400, 25, 5, 0xFFFFFF, 15);
    w.scene.root().addChild(ticker);
    for (int i = 0; i < 200; ++i) w.scene.engine->advanceTime(1.0 / 60);   // warm: lines drawn, cycle turning
    long long allocations = 0;
    long long frames = 0;
    for (auto _ : state) {
        const long long before = bench::allocations();
        for (int i = 0; i < 100; ++i) w.scene.engine->advanceTime(1.0 / 60);
        allocations += bench::allocations() - before;
        frames += 100;
    }
    state.counters["allocs_per_frame"] = double(allocations) / double(frames ? frames : 1);
    state.counters["lines"] = double(ticker->texts().size());
    state.counters["top_y"] = ticker->texts().empty() ? 0.0 : ticker->texts().front()->y();
}
BENCHMARK(BM_TickerStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
