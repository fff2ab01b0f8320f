// A program (not a Google Benchmark): the client's start in its own window, as a player starts it,
// beside the least a program does to show one frame in the same window. Each round runs, in turn:
//   bare window      bench_window_frame_bare (the window system's layer the client opens its window
//                    through, a 640 x 960 window, an OpenGL ES 3 context, one triangle over a clear,
//                    the pixels read, the frame shown; it ends): the peer every ratio is taken to
//   bare EGL window  bench_window_frame_bare_egl, the same frame with nothing between the program and
//                    EGL (an X window of Xlib's, an EGL window surface on it); the window kinds'
//                    ratios to it are printed after the table
//   window           `zav --frames N` in its window (the player's mode): from the process's start to
//                    its Nth frame shown and its exit (N 17 unless --frames says otherwise: the title
//                    was on the screen by then in every run looked at, at load 1 to 13 here)
//   headless         `zav --headless --frames N`, as many frames drawn off-screen (on the headless
//                    host's own clock, a 60th of a second a frame): context only, no player runs
//                    the client so
// and, with --client PATH, the window kind again with another build of the client.
// There is a window wherever DISPLAY names a display; without one the program starts an X server of
// its own (Xvfb, 640 x 960 at 24 bits) for the run and ends it after. Every client run has a fresh
// data folder (the configuration fetched, as at a player's first start) and a test gateway of its own;
// the gateway and the X server this program starts run on another core (the one after the first
// core this program may run on), so their work is not counted; the X server's CPU time over each
// run is printed beside it ("x server"). For each process the CPU time (user and system, every thread,
// from wait4), the wall clock and the page faults served without reading a file are taken; the
// program prints every run, then per kind the median (min-max) of both times, the median of the
// faults, the X server's median, and the ratio of each kind's CPU median to the bare window
// program's (the median and range of the rounds' own ratios beside it).
// The environment is the tests' (software GL, the dummy audio driver) with the software driver
// drawing on the process's own thread (LP_NUM_THREADS=0) and no shader cache, unless the
// environment sets them. `--shader-cache` lets the driver keep its shader cache instead, in a folder
// of this program's: every kind then runs twice a round, cold (the folder emptied first) and warm
// (the folder the cold run filled), as a player's first and second start.
// Pin the program (taskset -c N) to take the figures on one core. Run it as a user, as a player runs
// the client: for the superuser the window system's input method keeps no cache of its compose table
// (the client names one in the user's cache folder, platform/ComposeTableCache.h) and reads the
// whole table at every start; the program says so when it is run by the superuser.
// Usage: bench_window_start [rounds] [--frames N] [--client PATH] [--shader-cache]
//        (rounds default 5; --help prints the usage and exits; other arguments are ignored)
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "support/ClientPlay.h"
#include "support/Help.h"
#include "support/XServer.h"

namespace {

namespace fs = std::filesystem;
using Times = bench::ProcessTimes;
using bench::median;

struct Kind {
    std::vector<Times> runs;
    std::vector<double> server;  // the X server's CPU over each run, s
};

std::vector<double> cpuOf(const Kind& k) { return bench::cpuTimes(k.runs); }

double least(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }
double most(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

}  // namespace

int main(int argc, char** argv) {
    if (bench::asksForHelp(argc, argv, true)) {
        std::printf("Usage: bench_window_start [rounds] [--frames N] [--client PATH] [--shader-cache]\n"
                    "  runs, in turn each round, the bare window programs (one frame in a 640 x 960 window, through\n"
                    "  the client's window layer and through EGL alone), the client in its window to its Nth frame\n"
                    "  (17 unless --frames says; the title is shown by then) and, as context only, as many frames\n"
                    "  headless; --client runs another build's window too.\n"
                    "  Without DISPLAY an X server of its own (Xvfb) runs on another core. Prints each process's\n"
                    "  CPU time, wall clock, page faults and the X server's CPU, the medians and the ratios to\n"
                    "  the bare window program. --shader-cache keeps the driver's shader cache: each kind runs\n"
                    "  cold, then warm.\n");
        return 0;
    }
    int rounds = 5, frames = 17;
    std::string otherClient;
    bool shaderCache = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--frames" && i + 1 < argc) frames = std::max(1, std::atoi(argv[++i]));
        else if (a == "--client" && i + 1 < argc) otherClient = argv[++i];
        else if (a == "--shader-cache") shaderCache = true;
        else if (std::atoi(a.c_str()) > 0) rounds = std::atoi(a.c_str());
    }

    std::unique_ptr<bench::XServer> server;
    const std::string display = bench::windowDisplay(server);
    if (display.empty()) {
        std::fprintf(stderr, "bench_window_start: no display, and no X server (Xvfb) could be started\n");
        return 2;
    }
    std::printf("display %s%s; %d frames a client run\n", display.c_str(),
                server ? " (an X server of this program's)" : "", frames);
    if (::geteuid() == 0)
        std::printf("run by the superuser: the input method reads its whole compose table at every start, where a "
                    "user's start reads it from its cache (run the program as a user for a player's figures)\n");

    const fs::path work = fs::temp_directory_path() / ("zav-window-start-" + std::to_string(::getpid()));
    fs::create_directories(work);
    const fs::path cache = work / "shaders";
    std::vector<std::string> env = bench::clientEnvironment(shaderCache, cache);
    std::erase_if(env, [](const std::string& v) { return v.rfind("DISPLAY=", 0) == 0; });
    env.push_back("DISPLAY=" + display);
    const std::vector<std::string> temperatures = shaderCache ? std::vector<std::string>{" cold", " warm"}
                                                              : std::vector<std::string>{""};
    const std::string count = std::to_string(frames);
    struct ClientKind {
        std::string name, path;
        std::vector<std::string> args;
    };
    std::vector<ClientKind> clients = {{"window", ZAV_BINARY_DIR "/zav", {"--frames", count}},
                                       {"headless (context)", ZAV_BINARY_DIR "/zav", {"--headless", "--frames", count}}};
    if (!otherClient.empty()) clients.push_back({"window, --client", otherClient, {"--frames", count}});

    std::map<std::string, Kind> kinds;
    std::vector<std::string> order;
    int failedRuns = 0;
    const auto record = [&](const std::string& name, const Times& t, double serverCpu, int round) {
        if (!kinds.count(name)) order.push_back(name);
        kinds[name].runs.push_back(t);
        failedRuns += t.ok ? 0 : 1;
        kinds[name].server.push_back(serverCpu);
        std::printf("round %d %-30s cpu %6.3f s  wall %6.3f s  faults %6ld  x server %6.3f s%s\n", round,
                    name.c_str(), t.cpu, t.wall, t.faults, serverCpu, t.ok ? "" : "  (failed)");
        std::fflush(stdout);
    };
    const auto fresh = [&] {
        std::error_code ec;
        fs::remove_all(cache, ec);
        fs::create_directories(cache);
    };
    const auto serverCpu = [&] { return server ? server->cpu() : 0.0; };
    for (int round = 1; round <= rounds; ++round) {
        for (const auto& [bare, program] : {std::pair{"bare window", ZAV_WINDOW_BARE_PROGRAM},
                                            std::pair{"bare EGL window", ZAV_WINDOW_BARE_EGL_PROGRAM}})
            for (const auto& temperature : temperatures) {
                if (temperature == " cold") fresh();
                const double before = serverCpu();
                const Times t = bench::runProcess({program}, env, work, work / "bare-log.txt");
                record(bare + temperature, t, serverCpu() - before, round);
            }
        for (const auto& client : clients)
            for (const auto& temperature : temperatures) {
                if (temperature == " cold") fresh();
                const double before = serverCpu();
                const Times t = bench::runClientWithGateway(client.path, client.args, env, {});
                record(client.name + temperature, t, serverCpu() - before, round);
            }
    }

    std::printf("\n%-30s %28s %28s %s\n", "kind (median, min-max)", "CPU time, s", "wall clock, s",
                "CPU over the bare window's (rounds' own); faults; x server s");
    for (const auto& name : order) {
        char server[32];
        std::snprintf(server, sizeof server, "; %.3f", median(kinds[name].server));
        bench::printBesidePeer(name, kinds[name].runs, kinds["bare window" + bench::temperatureOf(name)].runs, 30,
                               server);
    }
    // The window kinds beside the bare program that draws through EGL alone.
    for (const auto& name : order) {
        if (name.rfind("window", 0) != 0) continue;
        const Kind& k = kinds[name];
        const Kind& bare = kinds["bare EGL window" + bench::temperatureOf(name)];
        const std::vector<double> ratios = bench::roundRatios(k.runs, bare.runs);
        const double bareCpu = median(cpuOf(bare));
        std::printf("%-30s over the bare EGL window's %.3f s: %5.2f  (%5.2f, %5.2f-%5.2f)\n", name.c_str(), bareCpu,
                    bareCpu > 0 ? median(cpuOf(k)) / bareCpu : 0, median(ratios), least(ratios), most(ratios));
    }
    std::error_code ec;
    fs::remove_all(work, ec);
    return failedRuns > 0 ? 1 : 0;
}
