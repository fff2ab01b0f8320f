// Particles and filters.
//
// BM_EmitterAdvance: one configured emitter holding 16,383 live particles (a long lifespan, steady
// emission replacing those that die) advanced by 1/60 s per iteration on the recording fake;
// advanceTime includes writing every particle's vertices. "ns_per_particle" is the time per live
// particle, "allocs" the heap allocations per advance (expected 0).
// BM_BlurFrame/cached:N: a 256 x 256 quad drawn through the default blur filter on the headless GL
// backend, one frame per iteration ending in glFinish; uncached (both passes every frame) and cached.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <string>

#include "engine/core/Engine.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/extensions/EmitterParticleSystem.h"
#include "engine/filters/BlurFilter.h"
#include "engine/textures/SolidColorTexture.h"
#include "platform/HeadlessHost.h"
#include "platform/Xml.h"
#include "platform/gpu/GlStage.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/RecordingGpuLog.h"
#include "platform/gpu/RecordingGpuStage.h"
#include "platform/utils/Random.h"
#include "platform/utils/TimerQueue.h"
#include "platform/utils/Trace.h"

#include "support/CountingNew.h"
#include "support/EngineScene.h"

namespace {

using bench::EngineScene;

const char* const kConfig = R"(<config>
  <sourcePositionVariance x="40" y="40"/><gravity x="0" y="30"/><emitterType value="0"/>
  <maxParticles value="16383"/><particleLifeSpan value="1000"/><particleLifespanVariance value="0"/>
  <startParticleSize value="12"/><startParticleSizeVariance value="4"/>
  <finishParticleSize value="4"/><FinishParticleSizeVariance value="2"/>
  <angle value="270"/><angleVariance value="30"/><rotationStart value="0"/><rotationStartVariance value="0"/>
  <rotationEnd value="90"/><rotationEndVariance value="0"/><speed value="60"/><speedVariance value="20"/>
  <radialAcceleration value="5"/><radialAccelVariance value="0"/>
  <tangentialAcceleration value="3"/><tangentialAccelVariance value="0"/>
  <maxRadius value="0"/><maxRadiusVariance value="0"/><minRadius value="0"/><minRadiusVariance value="0"/>
  <rotatePerSecond value="0"/><rotatePerSecondVariance value="0"/>
  <startColor red="1" green="0.5" blue="0.2" alpha="1"/><startColorVariance red="0.1" green="0.1" blue="0" alpha="0"/>
  <finishColor red="1" green="0" blue="0" alpha="0"/><finishColorVariance red="0" green="0" blue="0" alpha="0"/>
  <blendFuncSource value="1"/><blendFuncDestination value="771"/>
</config>)";

void BM_EmitterAdvance(benchmark::State& state) {
    EngineScene scene(512, 512, EngineScene::Backend::Recording);
    std::mt19937_64 generator(1);
    platform::utils::setRandomSourceForTests([&generator] { return double(generator() >> 11) * 0x1.0p-53; });
    auto base = scene.engine->instanceContext()->createTexture(32, 32, "bgra", false);
    auto texture = std::make_shared<engine::textures::SolidColorTexture>(32, 32, 0xFFFFFF, base);
    auto emitter =
        std::make_shared<engine::extensions::EmitterParticleSystem>(platform::XmlNode::parse(kConfig), texture);
    emitter->start();
    emitter->advanceTime(2.0);  // the pool fills
    emitter->setLifespan(1.0);  // from now on particles die and are replaced (rate 16383 per second)
    for (int i = 0; i < 120; ++i) emitter->advanceTime(1.0 / 60);
    long long allocations = 0;
    long long particles = 0;
    for (auto _ : state) {
        const long long before = bench::allocations();
        emitter->advanceTime(1.0 / 60);
        allocations += bench::allocations() - before;
        particles += emitter->numParticles();
    }
    state.counters["live"] = double(emitter->numParticles());
    state.counters["allocs"] = double(allocations) / double(state.iterations());
    state.counters["ns_per_particle"] =
        benchmark::Counter(double(particles), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    platform::utils::setRandomSourceForTests({});
    emitter->dispose();
}
BENCHMARK(BM_EmitterAdvance)->Unit(benchmark::kMicrosecond);

void BM_BlurFrame(benchmark::State& state) {
    EngineScene scene(512, 512, EngineScene::Backend::Gl);
    auto quad = std::make_shared<engine::display::Quad>(256, 256, 0xFF8000);
    quad->setX(100);
    quad->setY(100);
    scene.root().addChild(quad);
    auto filter = engine::filters::BlurFilter::create();
    quad->setFilter(filter);
    if (state.range(0)) filter->cache();
    static auto glFinish = reinterpret_cast<void (*)()>(scene.host().getProcAddress("glFinish"));
    scene.engine->render();
    glFinish();
    for (auto _ : state) {
        scene.engine->render();
        glFinish();
    }
}
BENCHMARK(BM_BlurFrame)->ArgName("cached")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
