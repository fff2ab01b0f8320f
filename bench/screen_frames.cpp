// A program (not a Google Benchmark): the idle frames of home and the stage hub, and the battle's
// entry, as a window runs the client (every frame drawn into the back buffer), each against its goal.
// The plays are the stage road's (tests/walkthrough/stage-road.play, a returning player, its scenario
// laid over the default one), cut where each figure is taken; each is a new `zav --headless --play`
// process on a fresh data folder against a test gateway of its own on another core:
//   home       the road to its home shot, and the same with 900 frames more there: the CPU time of the
//              whole process (user and system, every thread, wait4) of the longer less that of the
//              shorter, over 900, is one pair's frame; its frames a second are 1000 over it
//   stage hub  the same at the road's PVE hub shot
//   entry      the road to the battle's first frame: the game thread's CPU time from the formation's
//              Fight to the end of that frame (the client's figures, ZAV_PLAY_MEASURE: the screen
//              stage_game from center_pve, cpu_ms)
// Each round plays the five in turn (with --client, then the same with the other build, whose entry is
// left out when its figures carry no CPU time). Prints every
// play, then per figure the median (min-max) over the rounds and its goal, met or not: home and the
// stage hub at least 60 frames a second, the entry at most 1.0 s of CPU.
// The environment is the tests' (software GL, the dummy audio driver, no shader cache) with the
// software driver drawing on the game thread (LP_NUM_THREADS=0); pin the program (taskset) to take
// the figures on one core.
// Usage: bench_screen_frames [rounds] [--client PATH]   (rounds default 5; --help prints the usage
//        and exits; other arguments are ignored)
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/ClientPlay.h"
#include "support/Help.h"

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

// The game thread's CPU time of the entry (`cpu_ms` of the stage_game screen shown from center_pve),
// or -1.
double entryCpuMs(const std::string& figures) {
    std::istringstream in(figures);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("screen id=stage_game from=center_pve ", 0) != 0) continue;
        const std::size_t at = line.find(" cpu_ms=");
        if (at != std::string::npos) return std::atof(line.c_str() + at + 8);
    }
    return -1;
}

struct Figure {
    std::string name, unit;
    bool atLeast;   // the goal is a least figure (else a most)
    double goal;
    std::vector<double> values;
};

}  // namespace

int main(int argc, char** argv) {
    if (bench::asksForHelp(argc, argv, true)) {
        std::printf("Usage: bench_screen_frames [rounds] [--client PATH]\n"
                    "  plays the stage road as a window runs the client (every frame drawn), in turn each round:\n"
                    "  to home and to the stage hub, each without and with 900 idle frames more (the process's CPU\n"
                    "  of the pair's difference over 900 is a frame), and to the battle's first frame (the game\n"
                    "  thread's CPU from the formation's Fight to it); --client plays another build as well. Prints\n"
                    "  every play, then each figure's median (min-max) over the rounds against its goal: home and\n"
                    "  the stage hub at least 60 frames a second, the entry at most 1.0 s of CPU.\n"
                    "  (rounds default 5)\n");
        return 0;
    }
    int rounds = 5;
    std::vector<std::string> clients = {ZAV_BINARY_DIR "/zav"};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--client" && i + 1 < argc) clients.push_back(argv[++i]);
        else if (std::atoi(a.c_str()) > 0) rounds = std::atoi(a.c_str());
    }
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
    const std::vector<std::string> env = bench::clientEnvironment();
    const std::vector<std::string> drawn = {"ZAV_PLAY_DRAW_FRAMES=1"};
    const std::vector<fs::path> scenarios = {ZAV_SOURCE_DIR "/tests/walkthrough/stage-road/scenario"};

    std::vector<std::vector<Figure>> figures(clients.size());
    for (auto& f : figures)
        f = {{"home", "frames a second", true, 60, {}},
             {"stage hub", "frames a second", true, 60, {}},
             {"battle entry", "ms of CPU", false, 1000, {}}};
    int failed = 0;
    const auto play = [&](const std::string& client, const fs::path& script, std::string* out = nullptr) {
        const bench::ProcessTimes t = bench::playClient(client, script, env, drawn, scenarios, out);
        failed += t.ok ? 0 : 1;
        return t.cpu;
    };
    for (int round = 1; round <= rounds; ++round)
        for (std::size_t c = 0; c < clients.size(); ++c) {
            const std::string label = c == 0 ? "" : " (other build)";
            const std::pair<fs::path, fs::path> pairs[] = {{homeShort, homeLong}, {hubShort, hubLong}};
            for (int k = 0; k < 2; ++k) {
                const double shorter = play(clients[c], pairs[k].first), longer = play(clients[c], pairs[k].second);
                const double frameMs = (longer - shorter) * 1000 / kIdleFrames;
                figures[c][std::size_t(k)].values.push_back(frameMs > 0 ? 1000 / frameMs : 0);
                std::printf("round %d %-10s%s  cpu %.3f s, with %d frames more %.3f s: %.2f ms a frame, %.1f a second\n",
                            round, figures[c][std::size_t(k)].name.c_str(), label.c_str(), shorter, kIdleFrames,
                            longer, frameMs, frameMs > 0 ? 1000 / frameMs : 0);
                std::fflush(stdout);
            }
            std::string record;
            play(clients[c], entryPlay, &record);
            // An older build writes no CPU time in its figures: its entry is left out.
            if (const double ms = entryCpuMs(record); ms >= 0) {
                figures[c][2].values.push_back(ms);
                std::printf("round %d %-10s%s  game thread cpu %.1f ms\n", round, "entry", label.c_str(), ms);
            } else {
                if (c == 0) ++failed;
                std::printf("round %d %-10s%s  no CPU time in the build's figures\n", round, "entry", label.c_str());
            }
            std::fflush(stdout);
        }
    std::printf("\n%-28s %-36s %s\n", "figure (median, min-max)", "", "goal");
    for (std::size_t c = 0; c < clients.size(); ++c)
        for (const Figure& f : figures[c]) {
            if (f.values.empty()) continue;
            const double m = bench::median(f.values);
            const bool met = f.atLeast ? m >= f.goal : m <= f.goal;
            std::printf("%-28s %8.1f (%.1f-%.1f) %-16s %s %.0f: %s\n",
                        (f.name + (c == 0 ? "" : " (other build)")).c_str(), m,
                        *std::min_element(f.values.begin(), f.values.end()),
                        *std::max_element(f.values.begin(), f.values.end()), f.unit.c_str(),
                        f.atLeast ? "at least" : "at most", f.goal, met ? "met" : "not met");
        }
    std::error_code ec;
    fs::remove_all(work, ec);
    return failed ? 1 : 0;
}
