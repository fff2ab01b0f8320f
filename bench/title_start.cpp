// A program (not a Google Benchmark): the client's start as a whole process, beside the least a
// program does to show a first frame on the same driver. Each round runs, in turn:
//   bare      bench_title_start_bare (a surfaceless EGL display, an OpenGL ES 3 context, a 640 x 960
//             colour buffer, one program drawing one triangle over a clear, the pixels read; it ends)
//   title     `zav --headless --play` of a script that waits for the title screen (service_main)
//             and ends: from the process's start to the title's first frame and its exit, every
//             frame drawn into the back buffer as a window draws it (ZAV_PLAY_DRAW_FRAMES=1)
//   loading   the same with a script of one frame: to the loading screen's first frame and its exit
// `--skip-drawing` runs the client as the walkthrough's plays do instead, drawing only what a shot
// reads (engine/play/PlayRunner.h): a mode no player's client runs, named "(frames skipped)".
// and, with `--before`, the title and the loading screen again with the old rule (the same build
// with environment switches, NAME=VALUE, one a --before, or another build of the client with
// --client PATH).
// Every client run has a fresh data folder (nothing of the game kept: the configuration is fetched,
// as at a player's first start; the user's cache folder, where the font cache lives, is kept, as on
// a player's machine) and a test gateway of its own on another core (the one after the first
// core this program may run on), so the gateway's work is not counted. For each process the CPU
// time (user and system, every thread, from wait4), the wall clock and the page faults served
// without reading a file (every 4 KB of fresh memory first touched is one) are taken; the program
// prints every run, then per kind the median (min-max) of both times, the median of the faults,
// and the ratio of each kind's CPU median to the bare program's (the median and range of the
// rounds' own ratios beside it).
// The environment is the tests' (software GL, the dummy audio driver) with the software driver
// drawing on the process's own thread (LP_NUM_THREADS=0) and no shader cache, unless the
// environment sets them. `--shader-cache` lets the driver keep its shader cache instead, in a
// folder of this program's: every kind then runs twice a round, cold (the folder emptied first)
// and warm (the folder the cold run filled), as a player's first and second start.
// Usage: bench_title_start [rounds] [--before NAME=VALUE]... [--client PATH] [--shader-cache] [--skip-drawing]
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

namespace {

namespace fs = std::filesystem;

using Times = bench::ProcessTimes;
using bench::median;
using bench::runProcess;

struct Client {
    std::string path;
    std::vector<std::string> extraEnv;
};

// One start of the client against a gateway of its own, in a fresh folder, with `script`.
Times runClient(const Client& client, const fs::path& script, const std::vector<std::string>& env) {
    return bench::playClient(client.path, script, env, client.extraEnv);
}

struct Kind {
    std::string name;
    std::vector<Times> runs;
};

}  // namespace

int main(int argc, char** argv) {
    int rounds = 5;
    std::vector<std::string> beforeSwitches;
    std::string beforeClient;
    bool shaderCache = false, skipDrawing = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::printf("Usage: bench_title_start [rounds] [--before NAME=VALUE]... [--client PATH] [--shader-cache]\n"
                        "                         [--skip-drawing]\n"
                        "  runs, in turn each round, the bare EGL program, the client to the title screen's first\n"
                        "  frame and to the loading screen's first frame (every frame drawn, as a window draws\n"
                        "  them), and the same with the old rule (--before: this build with environment switches,\n"
                        "  one a --before; --client: another build); prints each process's CPU time, wall clock\n"
                        "  and page faults, the medians and the ratios to the bare program.\n"
                        "  --shader-cache keeps the driver's shader cache: each kind runs cold, then warm.\n"
                        "  --skip-drawing draws only what a play's shot reads, as the walkthrough does (no player's\n"
                        "  client runs so); its kinds are named \"(frames skipped)\".\n");
            return 0;
        }
        if (a == "--before" && i + 1 < argc) beforeSwitches.push_back(argv[++i]);
        else if (a == "--client" && i + 1 < argc) beforeClient = argv[++i];
        else if (a == "--shader-cache") shaderCache = true;
        else if (a == "--skip-drawing") skipDrawing = true;
        else if (std::atoi(a.c_str()) > 0) rounds = std::atoi(a.c_str());
    }
    const fs::path work = fs::temp_directory_path() / ("zav-title-start-" + std::to_string(::getpid()));
    fs::create_directories(work);
    const fs::path titleScript = work / "title.play", loadingScript = work / "loading.play", cache = work / "shaders";
    std::ofstream(titleScript) << "wait screen service_main 120\n";
    std::ofstream(loadingScript) << "frames 1\n";
    const std::vector<std::string> env = bench::clientEnvironment(shaderCache, cache);

    // A window draws every frame; a play draws only its shots unless told otherwise. The switch goes
    // last, so that a --before of the same name (the first a process finds) stands.
    const std::string drawing = skipDrawing ? "ZAV_PLAY_DRAW_FRAMES=0" : "ZAV_PLAY_DRAW_FRAMES=1";
    const std::string mode = skipDrawing ? " (frames skipped)" : "";
    const auto with = [&](std::vector<std::string> extra) {
        extra.push_back(drawing);
        return extra;
    };
    const Client after{ZAV_BINARY_DIR "/zav", with({})};
    std::vector<std::pair<std::string, Client>> clients = {{mode, after}};
    if (!beforeSwitches.empty()) clients.push_back({" before" + mode, Client{after.path, with(beforeSwitches)}});
    if (!beforeClient.empty()) clients.push_back({" before" + mode, Client{beforeClient, with({})}});
    const std::vector<std::string> temperatures = shaderCache ? std::vector<std::string>{" cold", " warm"}
                                                              : std::vector<std::string>{""};

    std::map<std::string, Kind> kinds;
    std::vector<std::string> order;
    const auto record = [&](const std::string& name, const Times& t, int round) {
        if (!kinds.count(name)) order.push_back(name), kinds[name].name = name;
        kinds[name].runs.push_back(t);
        std::printf("round %d %-36s cpu %6.3f s  wall %6.3f s  faults %6ld%s\n", round, name.c_str(), t.cpu, t.wall,
                    t.faults, t.ok ? "" : "  (failed)");
        std::fflush(stdout);
    };
    const auto fresh = [&] {
        std::error_code ec;
        fs::remove_all(cache, ec);
        fs::create_directories(cache);
    };
    for (int round = 1; round <= rounds; ++round) {
        for (const auto& temperature : temperatures) {
            if (temperature == " cold") fresh();
            record("bare" + temperature,
                   runProcess({ZAV_BARE_PROGRAM}, env, work, work / "bare-log.txt"), round);
        }
        for (const auto& [label, client] : clients)
            for (const auto& [kind, script] : {std::pair{"title", titleScript}, std::pair{"loading", loadingScript}})
                for (const auto& temperature : temperatures) {
                    if (temperature == " cold") fresh();
                    record(kind + label + temperature, runClient(client, script, env), round);
                }
    }

    std::printf("\n%-36s %28s %28s %s\n", "kind (median, min-max)", "CPU time, s", "wall clock, s",
                "CPU over the bare program's (rounds' own); page faults");
    // Each kind beside the bare program of the same rounds and temperature.
    for (const auto& name : order)
        bench::printBesidePeer(name, kinds[name].runs, kinds["bare" + bench::temperatureOf(name)].runs, 36);
    std::error_code ec;
    fs::remove_all(work, ec);
    int failed = 0;
    for (const auto& [name, k] : kinds)
        for (const auto& t : k.runs) failed += t.ok ? 0 : 1;
    return failed ? 1 : 0;
}
