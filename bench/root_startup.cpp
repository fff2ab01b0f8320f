// A program (not a Google Benchmark): the client's start-up, headless, from the application
// object's start to the first-screen hook, against the local test gateway on loopback, with a warm
// configuration cache (one untimed run fills it; the server then sends no tables). Ten timed runs
// over one device store, each like a new process (every static reset); prints each run, then the
// median and minimum of the total and of its parts:
//   engine         the start-up steps up to the root on the stage (engine, GPU context, first frame)
//   libraries      the art libraries of initLoader, from the root on the stage
//   atlases        the texture and font folders after the libraries
//   configuration  "sys.get_config" (sent when the root is on the stage) to its reply handled
// and, beside the wall clock, which a loaded machine stretches, the CPU time of the start-up:
//   game thread    the CPU time of the one thread of the game (this program's main thread)
//   process        the CPU time of every thread (picture workers and the GPU driver's included)
// Every turn of the loop draws a frame and moves the host's clock a frame on, as in the client.
// Usage: bench_root_startup [runs]   (--help prints the usage; other arguments are ignored)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/GameHooks.h"
#include "com/pelvan/game/MainQZAV.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/manager/ConfigManager.h"
#include "com/pelvan/game/manager/DebugManager.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/global/GlobalStaticConst.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/net/RpcStaticCall.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/sound/SoundManager.h"
#include "platform/HeadlessHost.h"
#include "platform/MainLoop.h"
#include "platform/net/NetConnection.h"
#include "platform/net/NetSettings.h"
#include "platform/net/TestGateway.h"
#include "platform/store/EncryptedLocalStore.h"
#include "platform/store/StoreSettings.h"
#include "platform/utils/TimerQueue.h"
#include "support/Help.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace game = com::pelvan::game;

struct Run {
    double total = 0, engine = 0, libraries = 0, atlases = 0, configuration = 0;
    double gameThreadCpu = 0, processCpu = 0;
};

double cpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void resetStatics() {
    com::pelvan::net::RpcStaticCall::resetForTests();
    com::pelvan::global::MainConfig::resetForTests();
    com::pelvan::global::GlobalConfig::resetForTests();
    com::pelvan::global::GlobalStaticConst::resetForTests();
    game::global::GlobalData::resetForTests();
    game::global::GlobalLanguageStr::resetForTests();
    game::global::GlobalLocalStore::resetForTests();
    com::pelvan::sound::SoundManager::resetForTests();
    com::pelvan::net::SendAndSelect::resetForTests();
    game::manager::ConfigManager::resetForTests();
    platform::net::NetConnection::resetForTests();
    platform::MainLoop::resetForTests();
    platform::utils::resetTimingForTests();
}

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// One start-up like a new process over the store in `storeDir`; false when it did not reach the
// first screen within 30 s.
bool startOnce(const std::string& storeDir, const std::string& address, Run& run) {
    resetStatics();
    platform::store::EncryptedLocalStore::configure(platform::store::StoreSettings::inDirectory(storeDir));
    platform::net::NetSettings settings = platform::net::NetSettings::defaults();
    settings.serverAddress = address;
    platform::net::NetSettings::configure(settings);
    bool firstScreen = false;
    game::GameHooks::get().initUILayout = [&] { firstScreen = true; };

    auto host = std::make_unique<platform::HeadlessHost>(640, 960);
    game::MainQZAV::Settings appSettings;
    auto app = std::make_unique<game::MainQZAV>(*host, appSettings);
    const Clock::time_point t0 = Clock::now();
    const double thread0 = cpuMs(CLOCK_THREAD_CPUTIME_ID), process0 = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
    app->start();
    double rootAt = -1, librariesAt = -1, loadedAt = -1, configAt = -1;
    const auto observe = [&] {
        const auto root = game::global::GlobalData::s_mGameClassObject;
        if (!root || !root->loadingScreen()) return;
        if (rootAt < 0) rootAt = msSince(t0);
        if (librariesAt < 0 && root->librariesDone()) librariesAt = msSince(t0);
        if (loadedAt < 0 && root->loadingDone()) loadedAt = msSince(t0);
        if (configAt < 0 && root->configDone()) configAt = msSince(t0);
    };
    observe();
    for (bool first = true; !firstScreen; first = false) {
        if (msSince(t0) > 30000) return false;
        // The host's clock moves a frame per turn, as the client's loop moves it (without the wait
        // for the next frame): timers, such as the asset queue's steps, fire as they do there.
        if (!first) host->waitNextFrame(1000.0 / 60.0);
        platform::net::NetConnection::waitForActivity(1);
        platform::MainLoop::step(host.get());
        observe();
    }
    run.total = msSince(t0);
    run.gameThreadCpu = cpuMs(CLOCK_THREAD_CPUTIME_ID) - thread0;
    run.processCpu = cpuMs(CLOCK_PROCESS_CPUTIME_ID) - process0;
    run.engine = rootAt;
    run.libraries = librariesAt - rootAt;
    run.atlases = loadedAt - librariesAt;
    run.configuration = configAt - rootAt;
    app.reset();
    game::manager::DebugManager::resetForTests();
    host.reset();
    game::GameHooks::resetForTests();
    platform::store::EncryptedLocalStore::resetForTests();
    return true;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (bench::asksForHelp(argc, argv, true)) {
        std::printf("Usage: %s [runs]\n"
                    "  runs    timed start-ups after the untimed one that fills the cache (default 10)\n"
                    "  --help  this text\n",
                    argv[0]);
        return 0;
    }
    int runs = 10;
    if (argc > 1 && argv[1][0] != '-') runs = std::max(1, std::atoi(argv[1]));
    if (!std::getenv("FONTCONFIG_FILE")) setenv("FONTCONFIG_FILE", ZAV_SOURCE_DIR "/tests/data/fonts/fonts.conf", 1);
    testing_net::TestGateway gateway;
    const std::string address = "http://127.0.0.1:" + std::to_string(gateway.port());
    const std::string storeDir = (gateway.dir() / "store").string();
    std::filesystem::create_directories(storeDir);

    // The cold run fills the cache; afterwards the server has no newer tables.
    gateway.scenario("sys.get_config", readFile(ZAV_SOURCE_DIR "/tools/test-gateway/scenarios/default/sys.get_config.json"));
    Run cold;
    if (!startOnce(storeDir, address, cold)) {
        std::fprintf(stderr, "the start-up did not reach the first screen\n");
        return 1;
    }
    gateway.scenario("sys.get_config", R"({"data": {"cfg_version": "20261217.1"}})");

    std::vector<Run> all;
    for (int i = 0; i < runs; ++i) {
        Run r;
        if (!startOnce(storeDir, address, r)) {
            std::fprintf(stderr, "run %d did not reach the first screen\n", i + 1);
            return 1;
        }
        std::printf("run %2d: total %7.1f ms  engine %7.1f  libraries %7.1f  atlases %7.1f  configuration %7.1f"
                    "  CPU: game thread %7.1f  process %7.1f\n",
                    i + 1, r.total, r.engine, r.libraries, r.atlases, r.configuration, r.gameThreadCpu, r.processCpu);
        all.push_back(r);
    }
    const auto column = [&](double Run::*field) {
        std::vector<double> v;
        for (const Run& r : all) v.push_back(r.*field);
        return v;
    };
    for (const auto& [name, field] : std::vector<std::pair<const char*, double Run::*>>{
             {"total", &Run::total}, {"engine", &Run::engine}, {"libraries", &Run::libraries}, {"atlases", &Run::atlases},
             {"configuration", &Run::configuration}, {"game thread CPU", &Run::gameThreadCpu},
             {"process CPU", &Run::processCpu}}) {
        const auto v = column(field);
        std::printf("%-15s median %7.1f ms  min %7.1f ms\n", name, median(v), *std::min_element(v.begin(), v.end()));
    }
    return 0;
}
