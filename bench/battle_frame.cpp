// A battle frame as played: the five-against-five fixture fight (tests/data/battle/fights/
// three-lanes-relining.json with the fixture configuration) on the battle scene with its heads-up
// display, at ten times speed, on the headless GL backend (with --window: in a window, as the client
// runs) with the stand-in art (texture and font folders of the build) and the embedded language table. Each iteration is one turn of the main
// loop (host events, timers, the engine's frame step: enter-frame, which moves the battle clock on
// by 1/6 s, the juggler, the render) and glFinish. Only frames in which the fight's turns run are
// timed: the doors, the start and the end of each fight run untimed, and a fight that has ended is
// set up again.
//
// Counters: "cpu_ms" the game thread's CPU time per frame (its mean; "cpu_p95_ms" and "cpu_max_ms"
// over the run's frames); "wall_ms" the wall time per frame (the GPU's finish included); "allocs"
// the heap allocations per frame; "steady" the share of frames in which the battle clock ran no
// call (no step of the fight started: only tweens, clips and the drawing moved), with
// "allocs_steady" and "allocs_busy" the allocations per frame of both kinds; "calls" the battle
// clock's calls per frame.
//
// The engine starts with the quad programs the client has built by the battle's first frame: the
// stage road played to the battle builds the tinted and untinted picture programs, their nearest
// variants (texels on pixels) and the untextured one, each once it has paid for its building on the
// screens before, so a player's battle draws with them from its first frame. A fresh engine would
// draw the fight's first stage-sized layers through the tinted picture program and build the others
// part-way through the fight (--fresh-programs measures that).
//
// Options (taken out before Google Benchmark's own):
//   --alloc-sites[=N]   after the runs, one fight's frames again with every allocation's call
//                       stack kept: the N (25) sites with the most, per steady and per busy frame
//   --fresh-programs    the engine without the client's programs at the battle: each is built
//                       once it has paid for its building in this run, as at a first screen
//   --screenshot=FILE   the back buffer of the first timed frame, as PNG
//   --window            the scene in a 640 x 960 window on the display DISPLAY names, or, without
//                       one, on an X server of the program's own (Xvfb, on the core after the
//                       program's first): the window host the client runs in, on the real clock
//                       (each frame's step moves the fight on by the time that passed, as in the
//                       client), each frame shown in the window (its presentation counted)
// ZAV_BENCH_TRACE=1 in the environment writes the client's trace lines (missing art, texts) to
// standard error.
// By default five repetitions run; the table at the end gives their minimum and median.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BattleReplay.h"
#include "art/SymbolRegistry.h"
#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/manager/ConfigManager.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/map/BattleClock.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/module/map/GameMapTools.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/module/map/Random.h"
#include "com/pelvan/game/ui/map/GameMapLayer.h"
#include "com/pelvan/game/ui/map/UiLayer.h"
#include "com/pelvan/sound/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/display/Sprite.h"
#include "engine/assets/AssetManager.h"
#include "gpu/utils/QuadProgramSource.h"
#include "platform/MainLoop.h"
#include "platform/display/BitmapData.h"
#include "platform/display/PngCodec.h"
#include "platform/loader/File.h"
#include "platform/text/TextField.h"
#include "platform/utils/ManualClock.h"
#include "platform/utils/Random.h"
#include "platform/utils/TimerQueue.h"
#include "platform/utils/Trace.h"

#include "support/AllocationSites.h"
#include "support/CountingNew.h"
#include "support/EngineScene.h"
#include "support/XServer.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::module::map::BattleClock;
using com::pelvan::game::module::map::GameMap;
using com::pelvan::game::module::map::Position;
using com::pelvan::game::ui::map::GameMapLayer;
using platform::Value;
using zav::tools::BattleReplay;

constexpr double kFrameMs = 1000.0 / 60.0;
constexpr int kFastest = 3;  // the speed level of ten times speed

std::string gScreenshot;
bool gWindow = false;
bool gFreshPrograms = false;

// The quad programs the client has built by the battle's first frame, on the stage road to it: the
// tinted and untinted picture programs (unmipped, bilinear), their nearest variants and the
// untextured one.
void buildTheClientsPrograms(engine::core::Engine& engine) {
    using gpu::utils::QuadProgramSource;
    const auto build = [&](const QuadProgramSource::Program& program) {
        if (!engine.hasProgram(program.name)) engine.registerProgramFromSource(program.name, program.vertex, program.fragment);
    };
    build(QuadProgramSource::untextured());
    for (const char* smoothing : {"bilinear", "none"})
        for (bool tinted : {true, false}) build(QuadProgramSource::textured(tinted, false, false, "bgra", smoothing));
}

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

Value readFixture(const std::string& name) {
    return BattleReplay::readJsonFile(std::string(ZAV_SOURCE_DIR) + "/tests/data/battle/" + name, "fixture");
}

// The battle scene on a headless engine, with the art, the texts and the fixture's tables.
class Battle {
public:
    Battle() {
        platform::utils::setRandomSourceForTests([state = std::uint32_t{12345}]() mutable {
            state = state * 1664525u + 1013904223u;
            return static_cast<double>(state >> 8) / 16777216.0;
        });
        platform::text::TextField::registerEmbeddedFamily("DejaVu Sans");
        com::pelvan::sound::SoundManager::isSoundPlay = false;
        com::pelvan::game::manager::ConfigManager::getInstance().init();
        GlobalData::s_mStageWidth = 640;
        GlobalData::s_mStageHeight = 960;
        Position::setStageSize(640, 960);

        // The stand-in art: the texture and font folders the client loads at start-up.
        GlobalData::s_assetManager = assets;
        const std::string art = std::string(ZAV_BINARY_DIR) + "/standin-art/assets/";
        for (const char* folder : {"textures/1x", "fonts/1x"})
            assets->enqueue(Value(std::make_shared<platform::loader::File>(art + folder)));
        assets->loadQueue();
        for (int i = 0; i < 100000 && assets->isLoading(); ++i) {
            if (gWindow) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            else scene.headless().manualClock().advance(1);
            platform::utils::runDueTimers();
        }

        // The art libraries of the start-up (heroes, lane backgrounds, clips).
        for (const char* library : {"libs/font_csjcyy.xml", "libs/heroes_1.xml", "libs/heroes_2.xml",
                                    "libs/heroes_3.xml", "libs/1x/comics.xml", "libs/1x/battle_bg.xml",
                                    "libs/1x/screen_bg.xml", "libs/1x/anim_frames.xml"}) {
            const std::string path = art + library;
            std::ifstream in(path, std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            art::SymbolRegistry::registerLibrary(library, path, bytes.str());
        }

        // The fixture's tables; its heroes, whose records name no art, wear the stand-in art's
        // hero of their id (another one when the art has none of that id).
        Value config = readFixture("config.json");
        for (const auto& member : config["avatar"].object()->members()) {
            Value hero = member.second;  // the same object
            const std::string id = member.first.str();
            hero.set("res", art::SymbolRegistry::find(id) ? id : std::string("A_1001_2"));
        }
        BattleReplay::loadConfiguration(config);
        fight = readFixture("fights/three-lanes-relining.json");
        stageId = com::pelvan::game::module::map::GameMapTools::loggedStageId(fight["data"]["cid"].toString());
        diff = fight["data"]["diff"].toInt32();

        if (std::getenv("ZAV_BENCH_TRACE"))
            platform::utils::setTraceHandler([](std::string_view line) { std::fprintf(stderr, "%.*s\n", int(line.size()), line.data()); });
        GameMap::setClock(&clock);
        GameMapLayer::install();
        layer = GameMapLayer::getOnlyExample();
        scene.root().addChild(layer->mapStage);
        if (!gFreshPrograms) buildTheClientsPrograms(*scene.engine);
        scene.engine->start();
    }

    ~Battle() {
        map.reset();
        GameMapLayer::resetForTests();
        GameMap::resetForTests();
        com::pelvan::game::command::avatar::AvatarManager::clear();
        com::pelvan::game::global::GlobalFunction::resetForTests();
        com::pelvan::game::global::GlobalLanguageStr::resetForTests();
        Position::resetForTests();
        com::pelvan::game::module::map::Random::resetForTests();
        platform::utils::setRandomSourceForTests({});
        art::SymbolRegistry::resetForTests();
        GlobalData::resetForTests();
    }

    // A new fight from the reply, at ten times speed.
    void startFight() {
        if (map) map->clear(false);
        map.reset();
        GameMap::resetForTests();
        GameMap::setClock(&clock);
        GameMapLayer::install();
        GameMapLayer::fpsLv = kFastest;
        map = std::make_unique<GameMap>(stageId, diff, true);
        map->reSend(fight);
        GameMapLayer::fpsLv = kFastest;
        ++fights;
        framesInFight = 0;
    }

    bool ended() const { return !map || (!map->isFight && map->winner != 0); }
    bool turnsRun() const { return map && map->isFight && GameMapLayer::isReady; }

    // Untimed frames until the turns of a fight run (a new fight when the last one has ended).
    void toTurns() {
        for (int i = 0; i < 100000 && !turnsRun(); ++i) {
            if (ended()) startFight();
            frame();
        }
    }

    void frame() {
        scene.host().waitNextFrame(kFrameMs);
        platform::MainLoop::step(&scene.host());
        scene.finish();
        ++framesInFight;
    }

    bool hudShown() const {
        return layer->uiLayer && layer->uiLayer->m_sprFg && layer->uiLayer->m_sprFg->visible() && layer->mapStage->visible();
    }

    bench::EngineScene scene{640, 960, gWindow ? bench::EngineScene::Backend::GlWindow : bench::EngineScene::Backend::Gl};
    std::shared_ptr<engine::assets::AssetManager> assets = std::make_shared<engine::assets::AssetManager>();
    BattleClock clock;
    GameMapLayer* layer = nullptr;
    Value fight;
    std::string stageId;
    std::int32_t diff = 0;
    std::unique_ptr<GameMap> map;
    long long fights = 0;
    long long framesInFight = 0;
};

Battle& battle() {
    static Battle* b = new Battle();  // kept for the whole program: the set-up is the slow part
    return *b;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5))];
}

void BM_BattleFrame(benchmark::State& state) {
    Battle& b = battle();
    b.toTurns();
    if (!b.hudShown()) {
        state.SkipWithError("the heads-up display is not shown while the turns run");
        return;
    }
    if (!gScreenshot.empty()) {
        platform::display::PngCodec::writeFile(*b.scene.host().readBackBuffer(), gScreenshot);
        gScreenshot.clear();
    }
    std::vector<double> cpu;
    cpu.reserve(4096);
    double wallMs = 0;
    long long allocs = 0, steadyAllocs = 0, busyAllocs = 0, steadyFrames = 0, busyFrames = 0, calls = 0;
    for (auto _ : state) {
        if (!b.turnsRun()) {
            state.PauseTiming();
            b.toTurns();
            state.ResumeTiming();
        }
        const std::size_t calls0 = b.clock.callsRun();
        const long long a0 = bench::allocations();
        const auto w0 = std::chrono::steady_clock::now();
        const double c0 = threadCpuMs();
        b.frame();
        const double c1 = threadCpuMs();
        const auto w1 = std::chrono::steady_clock::now();
        const long long a = bench::allocations() - a0;
        const std::size_t ran = b.clock.callsRun() - calls0;
        cpu.push_back(c1 - c0);
        wallMs += std::chrono::duration<double, std::milli>(w1 - w0).count();
        allocs += a;
        calls += static_cast<long long>(ran);
        if (ran == 0) {
            ++steadyFrames;
            steadyAllocs += a;
        } else {
            ++busyFrames;
            busyAllocs += a;
        }
    }
    const double n = double(state.iterations());
    double cpuSum = 0;
    for (double c : cpu) cpuSum += c;
    state.counters["cpu_ms"] = cpuSum / n;
    state.counters["cpu_p95_ms"] = percentile(cpu, 0.95);
    state.counters["cpu_max_ms"] = percentile(cpu, 1.0);
    state.counters["wall_ms"] = wallMs / n;
    state.counters["allocs"] = double(allocs) / n;
    state.counters["steady"] = double(steadyFrames) / n;
    state.counters["allocs_steady"] = steadyFrames ? double(steadyAllocs) / double(steadyFrames) : 0.0;
    state.counters["allocs_busy"] = busyFrames ? double(busyAllocs) / double(busyFrames) : 0.0;
    state.counters["calls"] = double(calls) / n;
}

// One whole fight from its start, recording the allocations of its turn frames of one kind (steady
// or busy); answers the number of such frames.
long long recordFight(bool steady) {
    Battle& b = battle();
    b.startFight();
    b.toTurns();
    long long frames = 0;
    while (b.turnsRun()) {
        // Whether the frame runs a call is known only after it: each frame is recorded, and the
        // recording of a frame of the other kind is taken back.
        const std::size_t calls0 = b.clock.callsRun();
        bench::AllocationSites::resume();
        b.frame();
        bench::AllocationSites::pause();
        const bool wasSteady = b.clock.callsRun() == calls0;
        if (wasSteady == steady) {
            bench::AllocationSites::keep();
            ++frames;
        } else {
            bench::AllocationSites::drop();
        }
    }
    return frames;
}

// Engine and plain figures side by side: minimum and median over the repetitions.
class Summary : public benchmark::ConsoleReporter {
public:
    Summary() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            for (const char* name : {"cpu_ms", "wall_ms", "allocs", "allocs_steady", "allocs_busy", "cpu_p95_ms"}) {
                const auto it = run.counters.find(name);
                if (it != run.counters.end()) mValues[name].push_back(it->second.value);
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nbattle frame, min / median over %zu runs:\n", mValues["cpu_ms"].size());
        for (auto& [name, values] : mValues) {
            if (values.empty()) continue;
            std::sort(values.begin(), values.end());
            const std::size_t n = values.size();
            const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
            std::printf("  %-14s %10.3f / %10.3f\n", name.c_str(), values.front(), median);
        }
        std::fflush(stdout);
    }

private:
    std::map<std::string, std::vector<double>> mValues;
};

std::string takeOption(int& argc, char** argv, const char* prefix) {
    std::string value;
    const std::size_t n = std::strlen(prefix);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], prefix, n) != 0) continue;
        value = argv[i] + n;
        for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
        --argc;
        --i;
    }
    return value;
}

}  // namespace

static void printUsage() {
    std::printf("Usage: bench_battle_frame [--alloc-sites[=N]] [--fresh-programs] [--screenshot=FILE] [--window]\n"
                "                          [benchmark options]\n"
                "  --alloc-sites[=N]   after the runs, the N (25) allocation sites with the most, per steady\n"
                "                      and per busy frame\n"
                "  --fresh-programs    without the quad programs the client has built by the battle (each\n"
                "                      built once it has paid for its building in this run)\n"
                "  --screenshot=FILE   the back buffer of the first timed frame, as PNG\n"
                "  --window            in a 640 x 960 window (DISPLAY's, else an X server of its own), as the\n"
                "                      client runs: the real clock, each frame shown\n"
                "Benchmark options:\n");
    benchmark::PrintDefaultHelp();
}

int main(int argc, char** argv) {
    if (!std::getenv("FONTCONFIG_FILE")) setenv("FONTCONFIG_FILE", ZAV_SOURCE_DIR "/tests/data/fonts/fonts.conf", 1);
    const int sites = bench::takeAllocationSitesOption(argc, argv);
    gScreenshot = takeOption(argc, argv, "--screenshot=");
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--window") == 0) gWindow = true;
    takeOption(argc, argv, "--window");
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--fresh-programs") == 0) gFreshPrograms = true;
    takeOption(argc, argv, "--fresh-programs");
    bool help = false;
    for (int i = 1; i < argc; ++i) help |= std::strcmp(argv[i], "--help") == 0;
    // Without a display the window opens on an X server of this program's, kept to its end.
    std::unique_ptr<bench::XServer> server;
    if (gWindow && !help && (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY"))) {
        server = std::make_unique<bench::XServer>();
        if (server->display().empty()) {
            std::fprintf(stderr, "bench_battle_frame: --window: no display, and no X server (Xvfb) could be started\n");
            return 2;
        }
        setenv("DISPLAY", server->display().c_str(), 1);
    }
    bool repetitionsGiven = false;
    for (int i = 1; i < argc; ++i) repetitionsGiven |= std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0;
    auto* b = benchmark::RegisterBenchmark("BM_BattleFrame", BM_BattleFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
    if (!repetitionsGiven) b->Repetitions(5);
    benchmark::Initialize(&argc, argv, printUsage);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Summary reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (sites > 0) {
        for (bool steady : {true, false}) {
            bench::AllocationSites::start();
            bench::AllocationSites::pause();
            const long long frames = recordFight(steady);
            bench::AllocationSites::report(stdout, double(std::max(1LL, frames)), steady ? "steady frame" : "busy frame",
                                           sites);
        }
    }
    benchmark::Shutdown();
    return 0;
}
