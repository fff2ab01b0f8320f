// A program (not a Google Benchmark): the idle frames of home and the stage hub, and the battle's
// entry, each against its goal: headless with every frame drawn into the back buffer, or with
// --window in the client's own window (`zav --window --play`, every frame drawn and shown).
// The plays are the stage road's (tests/walkthrough/stage-road.play, a returning player, its scenario
// laid over the default one), cut where each figure is taken; each is a new `zav --headless --play`
// process on a fresh data folder against a test gateway of its own on another core:
//   home       the road to its home shot, and the same with 900 frames more there: the CPU time of the
//              whole process (user and system, every thread, wait4) of the longer less that of the
//              shorter, over 900, is one pair's frame; its frames a second are 1000 over it
//   stage hub  the same at the road's PVE hub shot
//   entry      the road to the battle's first frame: the game thread's CPU time from the formation's
//              Fight to the end of that frame (the client's figures, ZAV_PLAY_MEASURE: the screen
//              stage_game from center_pve, cpu_ms); beside it, from the Fight tap's press to the end
//              of that frame, the whole process's CPU (press_process_cpu_ms) and the game thread's
//              (press_thread_cpu_ms)
// Each round plays the five in turn (with --client, then the same with the other build, whose entry is
// left out when its figures carry no CPU time). With --window every play is in a window of the
// display DISPLAY names, or, without one, of an X server of this program's (Xvfb, 640 x 960, on the
// gateway's core, its CPU over each play printed beside it, not counted); each round then first runs
// the bare window program (bench_window_frame_bare: one frame in the same window), its CPU time the
// peer printed beside the figures; the entry's goal is then judged by the whole process's CPU from the
// press. The load (the first figure of /proc/loadavg) is printed at the start and the end. Prints every
// play, then per figure the median (min-max) over the rounds and its goal, met or not: home and the
// stage hub at least 60 frames a second, the entry at most 1.0 s of CPU.
// The environment is the tests' (software GL, the dummy audio driver, no shader cache) with the
// software driver drawing on the game thread (LP_NUM_THREADS=0); pin the program (taskset) to take
// the figures on one core.
// With --entry-only each round plays the entry alone (home and the stage hub are left out).
// Usage: bench_screen_frames [rounds] [--client PATH] [--window] [--entry-only]   (rounds default 5;
//        --help prints the usage and exits; other arguments are ignored)
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/ClientPlay.h"
#include "support/Help.h"
#include "support/XServer.h"

namespace {

namespace fs = std::filesystem;
constexpr int kIdleFrames = 900;

// The stage road's lines up to and with the first that starts with `last`; empty when none does.
std::string cutRoad(const std::string& last) {
    std::ifstream in(ZAV_SOURCE_DIR "/tests/walkthrough/stage-road.play");
    std::string out;
    for (std::string line; std::getline(in, line);) {
        out += line + "\n";
        if (line.rfind(last, 0) == 0) return out;
    }
    return {};
}

// A figure of the entry (`key` of the stage_game screen shown from center_pve: cpu_ms,
// press_process_cpu_ms, press_thread_cpu_ms), or -1.
double entryFigure(const std::string& figures, const std::string& key) {
    std::istringstream in(figures);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("screen id=stage_game from=center_pve ", 0) != 0) continue;
        const std::size_t at = line.find(" " + key + "=");
        if (at != std::string::npos) return std::atof(line.c_str() + at + key.size() + 2);
    }
    return -1;
}

// The load now: the first figure of /proc/loadavg (the last minute's).
double load() {
    std::ifstream in("/proc/loadavg");
    double minute = -1;
    in >> minute;
    return minute;
}

struct Figure {
    std::string name, unit;
    bool atLeast;   // the goal is a least figure (else a most)
    double goal;    // 0: printed without a goal
    std::vector<double> values;
};

}  // namespace

int main(int argc, char** argv) {
    if (bench::asksForHelp(argc, argv, true)) {
        std::printf("Usage: bench_screen_frames [rounds] [--client PATH] [--window] [--entry-only]\n"
                    "  plays the stage road with every frame drawn, in turn each round: to home and to the stage\n"
                    "  hub, each without and with 900 idle frames more (the process's CPU of the pair's difference\n"
                    "  over 900 is a frame), and to the battle's first frame (the game thread's CPU from the\n"
                    "  formation's Fight to it; beside it the whole process's and the game thread's CPU from the\n"
                    "  Fight tap's press); --client plays another build as well. --window plays in the client's\n"
                    "  window (an X server of its own, Xvfb, without DISPLAY), the bare window program's one frame\n"
                    "  first each round as the peer, and judges the entry by the process's CPU from the press.\n"
                    "  Prints every play and the load, then each figure's median (min-max) over the rounds against\n"
                    "  its goal: home and the stage hub at least 60 frames a second, the entry at most 1.0 s of CPU.\n"
                    "  --entry-only plays the entry alone each round (home and the stage hub left out).\n"
                    "  (rounds default 5)\n");
        return 0;
    }
    int rounds = 5;
    bool inWindow = false;
    bool entryOnly = false;
    std::vector<std::string> clients = {ZAV_BINARY_DIR "/zav"};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--client" && i + 1 < argc) clients.push_back(argv[++i]);
        else if (a == "--window") inWindow = true;
        else if (a == "--entry-only") entryOnly = true;
        else if (std::atoi(a.c_str()) > 0) rounds = std::atoi(a.c_str());
    }
    const double loadAtStart = load();
    std::vector<std::string> env = bench::clientEnvironment();
    std::unique_ptr<bench::XServer> server;
    if (inWindow) {
        const std::string display = bench::windowDisplay(server);
        if (display.empty()) {
            std::fprintf(stderr, "bench_screen_frames: no display, and no X server (Xvfb) could be started\n");
            return 2;
        }
        std::erase_if(env, [](const std::string& v) { return v.rfind("DISPLAY=", 0) == 0; });
        env.push_back("DISPLAY=" + display);
        std::printf("in a window: display %s%s\n", display.c_str(), server ? " (an X server of this program's)" : "");
    } else {
        std::printf("headless\n");
    }
    std::printf("load %.2f at the start\n", loadAtStart);
    const fs::path work = fs::temp_directory_path() / ("zav-screen-frames-" + std::to_string(::getpid()));
    fs::create_directories(work);
    const std::string home = cutRoad("shot 01-home.png"), hub = cutRoad("shot 02-pve-hub.png"),
                      entry = cutRoad("wait screen stage_game");
    if (home.empty() || hub.empty() || entry.empty()) {
        std::fprintf(stderr, "the stage road has no home shot, hub shot or battle\n");
        return 1;
    }
    const auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(work / name) << text;
        return work / name;
    };
    const std::string more = "frames " + std::to_string(kIdleFrames) + "\n";
    const fs::path homeShort = write("home.play", home), homeLong = write("home-idle.play", home + more),
                   hubShort = write("hub.play", hub), hubLong = write("hub-idle.play", hub + more),
                   entryPlay = write("entry.play", entry);
    const std::vector<std::string> drawn = {"ZAV_PLAY_DRAW_FRAMES=1"};
    const std::vector<fs::path> scenarios = {ZAV_SOURCE_DIR "/tests/walkthrough/stage-road/scenario"};

    // The entry's judged figure: the game thread's CPU from the request headless, the whole process's
    // from the press in a window; the others beside it without a goal.
    const std::string judgedKey = inWindow ? "press_process_cpu_ms" : "cpu_ms";
    const std::vector<std::string> entryKeys = {"cpu_ms", "press_process_cpu_ms", "press_thread_cpu_ms"};
    const std::map<std::string, std::string> entryNames = {
        {"cpu_ms", "entry, thread from Fight"},
        {"press_process_cpu_ms", "entry, process from press"},
        {"press_thread_cpu_ms", "entry, thread from press"}};
    std::vector<std::vector<Figure>> figures(clients.size());
    for (auto& f : figures) {
        f = {{"home", "frames a second", true, 60, {}}, {"stage hub", "frames a second", true, 60, {}}};
        for (const std::string& key : entryKeys)
            f.push_back({entryNames.at(key), "ms of CPU", false, key == judgedKey ? 1000.0 : 0.0, {}});
    }
    std::vector<double> peer;  // the bare window program's CPU, s, a round
    int failed = 0;
    const auto serverCpu = [&] { return server ? server->cpu() : 0.0; };
    double serverAtPlay = 0;
    const auto play = [&](const std::string& client, const fs::path& script, std::string* out = nullptr) {
        serverAtPlay = serverCpu();
        const bench::ProcessTimes t = bench::playClient(client, script, env, drawn, scenarios, out, inWindow);
        serverAtPlay = serverCpu() - serverAtPlay;
        failed += t.ok ? 0 : 1;
        return t.cpu;
    };
    for (int round = 1; round <= rounds; ++round) {
        if (inWindow) {
            const bench::ProcessTimes t = bench::runProcess({ZAV_WINDOW_BARE_PROGRAM}, env, work, work / "bare-log.txt");
            failed += t.ok ? 0 : 1;
            peer.push_back(t.cpu);
            std::printf("round %d %-10s  cpu %.3f s (the peer: one frame in the same window)\n", round, "bare window",
                        t.cpu);
        }
        for (std::size_t c = 0; c < clients.size(); ++c) {
            const std::string label = c == 0 ? "" : " (other build)";
            const std::pair<fs::path, fs::path> pairs[] = {{homeShort, homeLong}, {hubShort, hubLong}};
            for (int k = 0; k < (entryOnly ? 0 : 2); ++k) {
                const double shorter = play(clients[c], pairs[k].first);
                const double serverShorter = serverAtPlay;
                const double longer = play(clients[c], pairs[k].second);
                const double frameMs = (longer - shorter) * 1000 / kIdleFrames;
                figures[c][std::size_t(k)].values.push_back(frameMs > 0 ? 1000 / frameMs : 0);
                std::printf("round %d %-10s%s  cpu %.3f s, with %d frames more %.3f s: %.2f ms a frame, %.1f a second",
                            round, figures[c][std::size_t(k)].name.c_str(), label.c_str(), shorter, kIdleFrames,
                            longer, frameMs, frameMs > 0 ? 1000 / frameMs : 0);
                if (server) std::printf("; x server %.3f s, %.3f s", serverShorter, serverAtPlay);
                std::printf("\n");
                std::fflush(stdout);
            }
            std::string record;
            const double whole = play(clients[c], entryPlay, &record);
            std::printf("round %d %-10s%s  process cpu %.3f s", round, "entry", label.c_str(), whole);
            if (server) std::printf(", x server %.3f s", serverAtPlay);
            for (std::size_t k = 0; k < entryKeys.size(); ++k) {
                // An older build writes fewer figures: what it lacks is left out.
                const double ms = entryFigure(record, entryKeys[k]);
                if (ms >= 0) figures[c][2 + k].values.push_back(ms);
                else if (c == 0 && entryKeys[k] == judgedKey) ++failed;
                if (ms >= 0) std::printf("; %s %.1f ms", entryNames.at(entryKeys[k]).c_str(), ms);
                else std::printf("; %s none in the build's figures", entryNames.at(entryKeys[k]).c_str());
            }
            std::printf("\n");
            std::fflush(stdout);
        }
    }
    std::printf("\nload %.2f at the start, %.2f at the end; %d rounds%s\n", loadAtStart, load(), rounds,
                inWindow ? ", in a window" : ", headless");
    if (inWindow)
        std::printf("the peer, the bare window program's one frame in the same window: %.3f s of CPU (%.3f-%.3f)\n",
                    bench::median(peer), *std::min_element(peer.begin(), peer.end()),
                    *std::max_element(peer.begin(), peer.end()));
    std::printf("%-36s %-36s %s\n", "figure (median, min-max)", "", "goal");
    for (std::size_t c = 0; c < clients.size(); ++c)
        for (const Figure& f : figures[c]) {
            if (f.values.empty()) continue;
            const double m = bench::median(f.values);
            std::printf("%-36s %8.1f (%.1f-%.1f) %-16s", (f.name + (c == 0 ? "" : " (other build)")).c_str(), m,
                        *std::min_element(f.values.begin(), f.values.end()),
                        *std::max_element(f.values.begin(), f.values.end()), f.unit.c_str());
            if (f.goal <= 0) {
                std::printf(" (no goal of its own)\n");
                continue;
            }
            const bool met = f.atLeast ? m >= f.goal : m <= f.goal;
            std::printf(" %s %.0f: %s\n", f.atLeast ? "at least" : "at most", f.goal, met ? "met" : "not met");
        }
    std::error_code ec;
    fs::remove_all(work, ec);
    return failed ? 1 : 0;
}
