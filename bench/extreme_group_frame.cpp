// One frame of the tournament's bracket screen: the screen works out the phase and the current
// match's betting window once and hands the answer to its bet buttons, which swell their icons.
// The timetable started ten years ago with a one-minute cycle (about five million cycles), so the
// phase must be found without walking the cycles. Reports the heap allocations per frame and the
// bet buttons that pulse (the drawn group's open round and group E's).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/panel/PanelPVPEliteGroupSelect.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "engine/core/Engine.h"
#include "engine/display/Sprite.h"
#include "engine/textures/Texture.h"
#include "engine/assets/AssetManager.h"
#include "platform/Value.h"

#include "support/CountingNew.h"
#include "support/EngineScene.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::ui::panel::PanelPVPEliteGroupSelect;
using com::pelvan::net::SendAndSelect;
using platform::Value;

constexpr double kNowMs = 1700000000000.0;
constexpr double kTenYearsMs = 3652 * 86400000.0;

void BM_GroupScreenFrame(benchmark::State& state) {
    bench::EngineScene scene{640, 960, bench::EngineScene::Backend::Recording};
    GlobalData::s_mEngine = std::shared_ptr<engine::core::Engine>(scene.engine.get(), [](engine::core::Engine*) {});
    auto assets = std::make_shared<engine::assets::AssetManager>();
    // Plain pictures: the default one stands in for every name the screen asks for.
    assets->addTexture("guideClick0000", engine::textures::Texture::fromColor(60, 40, 0xFF808080));
    GlobalData::s_assetManager = assets;
    GlobalData::s_mStageWidth = 640;
    // A one-minute cycle: the match windows are 0.1 minutes, bets open for the first 0.05.
    GlobalData::s_mConfig_simple = Value::newObject(
        {{"extreme",
          Value::newObject({{"time", Value::newObject({{"start_time", Value::date(kNowMs - kTenYearsMs)},
                                                       {"cycle", 1},
                                                       {"signup", 0.1},
                                                       {"auditions", Value::newArray({0.1})},
                                                       {"select_aud", 0.1},
                                                       {"battle_time", Value::newArray({0.1, 0.02, 0.05})}})}})}});
    // 18.5 s into a cycle: match 0 of the knockout, inside its betting part.
    SendAndSelect::s_systemTimer_nowSecond = kNowMs / 1000.0 + 18.5;
    Value users = Value::newArray();
    for (int i = 0; i < 32; ++i)
        users.push(Value::newArray({std::to_string(i), "1-01", "P", Value::newArray({"A_1001_3", 30, 3})}));
    GlobalData::s_useExtreme(Value::newObject({{"phase", "battle"},
                                               {"phase_data", Value::newArray({0})},
                                               {"battle_info", Value::newObject({{"users", users},
                                                                                 {"battles", Value::newArray()}})}}));
    auto screen = std::make_shared<PanelPVPEliteGroupSelect>();
    scene.root().addChild(screen);
    for (int i = 0; i < 4; ++i) scene.engine->advanceTime(0.016);
    const double now = SendAndSelect::s_systemTimer_nowSecond * 1000.0;
    int pulsing = 0;
    for (const char* field : {"action_1", "action_2", "action_3", "action_4", "action_5", "action_6", "action_7",
                              "win_action_1", "win_action_2", "win_action_3"}) {
        const auto s = screen->buttonState(field);
        pulsing += s && s->visible && s->enabled;
    }
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = bench::allocations();
        screen->pulseButtons(now);
        allocations += bench::allocations() - before;
    }
    state.counters["allocs"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
    state.counters["pulsing"] = pulsing;
    screen->removeFromParent(true);
    GlobalData::resetForTests();
    SendAndSelect::s_systemTimer_nowSecond = 0;
}

}  // namespace

BENCHMARK(BM_GroupScreenFrame);

BENCHMARK_MAIN();
