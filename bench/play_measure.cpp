// A program (not a Google Benchmark): the client as a player meets it, measured through the
// walkthrough's play scripts. Each round plays every road (first-road, login-road, stage-road) twice,
// in turn: once on the real GL driver and once with ZAV_GPU=recording, whose GPU context draws
// nothing (engine/core/Engine.h), so that the game thread's own time shows apart from the driver's.
// Each play is a new `zav --headless --play` process on a fresh data folder against a test gateway
// of its own (the road's scenario laid over the default one), as the walkthrough test plays them;
// the client writes its figures through ZAV_PLAY_MEASURE (engine/play/PlayRunner.h).
// Prints, as min and median over every play, for the driver and for the recording context:
//   start-up   the process's start (just before it is spawned) to the end of the first frame that
//              shows the title screen (service_main)
//   memory     resident memory at the first idle home screen (center_main) after the sign-in, with
//              its parts: code, fonts, heap (of which the allocator's blocks in use, the GPU
//              storage of textures and the pixels of the platform's bitmaps), other; with the
//              recording context the heap is the client's own (the heap split)
//   switches   each screen the roads open: the game thread's busy time from the router's request for
//              it (or, for a screen the router does not show, from the input before it) to the end
//              of its first frame, and the frames that took; "first" marks a screen's first showing
//              in its play, the others are warm; the worst of each kind is named (leaving out the
//              two below, whose goals are their own)
//   the battle entry (the formation's Fight, center_pve -> stage_game) and the first home after the
//              sign-in (service_* -> center_main), each against its goal, with the recording context;
//              the driver's battle entry is printed beside it without a goal (bench_screen_frames
//              judges its game thread's CPU against 1.0 s)
// The client runs in the tests' environment (software GL, no shader cache, the dummy audio driver:
// without it SDL first probes ALSA, which on a machine without a sound device costs about 100 ms
// more before the first frame), with the software driver drawing on the game thread alone
// (LP_NUM_THREADS=0, unless the environment sets it). `--client PATH` plays another build of the client as well, in
// turn with this build's in every round, and prints its figures after these (for before and after).
// `--keep DIR` copies each play's figures file into DIR (named by client, road, round and driver).
// Also printed: the fill at each idle of the recording context's plays (the pixels the last frame drew
// into the back buffer over the stage's, engine/core/RenderSupport.h), per road and screen;
// `--recording-only` plays on the recording context alone.
// Usage: bench_play_measure [rounds] [--client PATH] [--keep DIR] [--recording-only]   (rounds default 3;
// --help prints the usage; other arguments are ignored)
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/net/TestGateway.h"
#include "support/ClientRun.h"
#include "support/Help.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr const char* kServerNow = "2026-03-01T12:00:00Z";

fs::path walkthroughDir() { return fs::path(ZAV_SOURCE_DIR) / "tests" / "walkthrough"; }

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}
double minimum(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }

// The `key=value` words of a record line.
std::map<std::string, std::string> fields(const std::string& line) {
    std::map<std::string, std::string> out;
    std::istringstream in(line);
    std::string word;
    in >> word;
    out["record"] = word;
    while (in >> word)
        if (const auto eq = word.find('='); eq != std::string::npos) out[word.substr(0, eq)] = word.substr(eq + 1);
    return out;
}

struct Play {
    bool ok = false;
    double startupMs = -1;
    std::vector<std::map<std::string, std::string>> records;
};

// One play of `road` in a fresh folder.
Play playRoad(const std::string& road, const std::string& client, bool recording, const std::string& keepAs) {
    std::vector<std::string> gatewayArgs = {"--scenario", ZAV_SOURCE_DIR "/tools/test-gateway/scenarios/default"};
    const fs::path overlay = walkthroughDir() / road / "scenario";
    if (fs::is_directory(overlay)) gatewayArgs.insert(gatewayArgs.end(), {"--scenario", overlay.string()});
    // A play drawn on the software driver under a heavy load outlasts the gateway's usual two minutes.
    gatewayArgs.insert(gatewayArgs.end(), {"--server-now", kServerNow, "--time-limit", "1200"});
    testing_net::TestGateway gateway(gatewayArgs);
    const fs::path dir = gateway.dir() / "play";
    fs::create_directories(dir);
    const fs::path figures = dir / "figures.txt";
    const fs::path log = dir / "log.txt";

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (v.rfind("ZAV_", 0) == 0 || v.rfind("XDG_DATA_HOME=", 0) == 0 || v.rfind("XDG_CONFIG_HOME=", 0) == 0) continue;
        env.push_back(v);
    }
    env.insert(env.end(), {"XDG_DATA_HOME=" + (dir / "data").string(), "XDG_CONFIG_HOME=" + (dir / "config").string(),
                           "ZAV_DEBUG_FILE=" + (dir / "none.xml").string(), std::string("ZAV_SERVER_NOW=") + kServerNow,
                           "ZAV_RANDOM_SEED=67", "ZAV_SERVER_ADDRESS=http://127.0.0.1:" + std::to_string(gateway.port()),
                           "ZAV_PLAY_MEASURE=" + figures.string()});
    if (recording) env.push_back("ZAV_GPU=recording");
    if (!std::getenv("FONTCONFIG_FILE")) env.push_back("FONTCONFIG_FILE=" ZAV_SOURCE_DIR "/tests/data/fonts/fonts.conf");
    // LP_NUM_THREADS=0: the software driver draws on the game thread alone, as on one core.
    for (const char* v :
         {"MESA_SHADER_CACHE_DISABLE=true", "LIBGL_ALWAYS_SOFTWARE=1", "SDL_AUDIODRIVER=dummy", "LP_NUM_THREADS=0"}) {
        const std::string name = std::string(v).substr(0, std::string(v).find('='));
        if (!std::getenv(name.c_str())) env.push_back(v);
    }
    Play play;
    Clock::time_point spawned;
    play.ok = bench::runProcess({client, "--headless", "--play", (walkthroughDir() / (road + ".play")).string()}, env,
                                dir, log, &spawned)
                  .ok;
    if (!keepAs.empty()) {
        std::error_code ec;
        fs::copy_file(figures, keepAs, fs::copy_options::overwrite_existing, ec);
    }
    std::ifstream in(figures);
    for (std::string line; std::getline(in, line);) {
        auto f = fields(line);
        if (play.startupMs < 0 && f["record"] == "screen" && f["id"] == "service_main") {
            const long long ns = std::atoll(f["clock_ns"].c_str());
            play.startupMs = double(ns - std::chrono::duration_cast<std::chrono::nanoseconds>(
                                              spawned.time_since_epoch()).count()) / 1e6;
        }
        play.records.push_back(std::move(f));
    }
    return play;
}

struct Figures {
    std::vector<double> startup;
    std::map<std::string, std::vector<double>> memory;        // part -> MB at the home screen
    std::map<std::string, std::vector<double>> switchMs;      // "road: from -> to" -> busy ms
    std::map<std::string, std::vector<double>> switchFrames;
    std::vector<double> battleEntry, firstHome;                // busy ms
    std::map<std::string, std::vector<double>> idleFill;      // "road: screen" -> the last frame's fill at idle
    int failed = 0;

    void add(const std::string& road, const Play& p) {
        if (!p.ok) {
            ++failed;
            return;
        }
        if (p.startupMs >= 0) startup.push_back(p.startupMs);
        bool signedIn = false, homeMeasured = false, homeTimed = false, battleTimed = false;
        std::map<std::string, int> shown;
        for (const auto& r : p.records) {
            const auto get = [&](const char* k) {
                auto it = r.find(k);
                return it == r.end() ? std::string() : it->second;
            };
            if (get("record") == "screen") {
                const std::string id = get("id"), from = get("from");
                const bool first = shown[id]++ == 0;
                const bool fromService = from.rfind("service_", 0) == 0;
                signedIn = signedIn || fromService;
                if (from == "-" || id == "-") continue;   // the first screen is the start-up's
                const double ms = std::atof(get("busy_ms").c_str());
                const std::string key = road + ": " + from + " -> " + id + (first ? " [first]" : "") +
                                        (get("since") == "request" ? "" : " (from the input)");
                switchMs[key].push_back(ms);
                switchFrames[key].push_back(std::atof(get("frames").c_str()));
                if (id == "center_main" && fromService && !homeTimed) homeTimed = true, firstHome.push_back(ms);
                if (id == "stage_game" && from == "center_pve" && !battleTimed) battleTimed = true, battleEntry.push_back(ms);
            } else if (get("record") == "memory" && !get("fill").empty() && get("screen") != "-") {
                // Every idle's: the same screen idle again later adds to its list.
                idleFill[road + ": " + get("screen")].push_back(std::atof(get("fill").c_str()));
            }
            if (get("record") == "memory" && get("screen") == "center_main" && signedIn && !homeMeasured) {
                homeMeasured = true;
                for (const char* part : {"rss", "code", "fonts", "heap", "malloc", "textures", "bitmaps", "other"})
                    memory[road + ": " + part].push_back(std::atof(get((std::string(part) + "_kb").c_str()).c_str()) /
                                                         1024.0);
            }
        }
    }
};

const std::vector<double>& at(const std::map<std::string, std::vector<double>>& m, const std::string& key) {
    static const std::vector<double> none;
    const auto it = m.find(key);
    return it == m.end() ? none : it->second;
}

// The driver's figures and the recording context's side by side.
void print(const std::string& client, const Figures& gl, const Figures& rec) {
    std::printf("\n== %s   (GL driver | recording context, median / min)\n", client.c_str());
    std::printf("start-up to the title screen's first frame (ms): %8.1f / %8.1f | %8.1f / %8.1f  (%zu | %zu plays)\n",
                median(gl.startup), minimum(gl.startup), median(rec.startup), minimum(rec.startup), gl.startup.size(),
                rec.startup.size());
    std::printf("memory at the home screen after sign-in (MB; malloc, textures and bitmaps are within heap):\n");
    for (const auto& [part, v] : gl.memory) {
        const auto& r = at(rec.memory, part);
        std::printf("  %-26s %7.1f / %7.1f | %7.1f / %7.1f\n", part.c_str(), median(v), minimum(v), median(r),
                    minimum(r));
    }
    std::printf("screen switches (game thread busy time, request to the end of the first frame; ms):\n");
    std::map<std::string, bool> keys;
    for (const auto& [key, v] : gl.switchMs) keys[key] = true;
    for (const auto& [key, v] : rec.switchMs) keys[key] = true;
    struct Worst {
        std::string key;
        double ms = -1;
        void see(const std::string& k, const std::vector<double>& v) {
            if (!v.empty() && minimum(v) > ms) ms = minimum(v), key = k;
        }
    } worstGl, worstWarm, worstFirst;
    for (const auto& [key, unused] : keys) {
        const auto& g = at(gl.switchMs, key);
        const auto& r = at(rec.switchMs, key);
        const auto& frames = at(rec.switchFrames, key).empty() ? at(gl.switchFrames, key) : at(rec.switchFrames, key);
        std::printf("  %-66s %8.2f / %8.2f | %7.2f / %7.2f  frames %3.0f\n", key.c_str(), median(g), minimum(g),
                    median(r), minimum(r), median(frames));
        worstGl.see(key, g);
        // The battle entry and the first home have goals of their own (below).
        const bool ownGoal = key.find("center_pve -> stage_game [first]") != std::string::npos ||
                             (key.find("service_") != std::string::npos && key.find("-> center_main [first]") != std::string::npos);
        if (!ownGoal) (key.find("[first]") != std::string::npos ? worstFirst : worstWarm).see(key, r);
    }
    const auto verdict = [](double ms, double goal) { return ms < 0 ? "no play" : ms <= goal ? "met" : "NOT met"; };
    if (!worstGl.key.empty()) std::printf("worst with the driver: %s (min %.2f ms)\n", worstGl.key.c_str(), worstGl.ms);
    std::printf("recording context (draws nothing: the client's own share), against the goals (min over the plays):\n");
    std::printf("  worst warm switch     %8.2f ms (goal 8):   %-7s %s\n", worstWarm.ms, verdict(worstWarm.ms, 8),
                worstWarm.key.c_str());
    std::printf("  worst first showing   %8.2f ms (goal 30):  %-7s %s\n", worstFirst.ms, verdict(worstFirst.ms, 30),
                worstFirst.key.c_str());
    const double battle = rec.battleEntry.empty() ? -1 : minimum(rec.battleEntry);
    const double home = rec.firstHome.empty() ? -1 : minimum(rec.firstHome);
    // The recording context draws nothing: its figures are the client's own share of the wait. The
    // driver's are what a player waits here.
    const double glBattle = gl.battleEntry.empty() ? -1 : minimum(gl.battleEntry);
    const double glHome = gl.firstHome.empty() ? -1 : minimum(gl.firstHome);
    // The driver's entry is judged once, by its game thread's CPU time against 1.0 s, in
    // bench_screen_frames (docs/BENCHMARKS.md); its busy time here is a figure beside it, of no goal.
    std::printf("  battle entry          %8.2f ms (goal 100): %-7s (driver %.2f, no goal here: bench_screen_frames "
                "judges its CPU)\n",
                battle, verdict(battle, 100), glBattle);
    std::printf("  first home after sign-in %5.2f ms (goal 50):  %-7s (driver %.2f: %s)\n", home, verdict(home, 50),
                glHome, verdict(glHome, 50));
    std::printf("fill at idle, recording context: the pixels the last frame drew into the back buffer over the stage's\n"
                "pixels (1.00: the stage once), per screen of each road, min / max over its idles and plays:\n");
    for (const auto& [key, v] : rec.idleFill)
        std::printf("  %-50s %6.2f / %6.2f  (%zu)\n", key.c_str(), minimum(v), *std::max_element(v.begin(), v.end()),
                    v.size());
    if (gl.failed || rec.failed) std::printf("%d | %d plays failed\n", gl.failed, rec.failed);
}

}  // namespace

int main(int argc, char** argv) {
    if (bench::asksForHelp(argc, argv, true)) {
        std::printf(
            "Usage: %s [rounds] [--client PATH] [--keep DIR] [--recording-only]\n"
            "  rounds         rounds of every road, each on the GL driver and on the recording context\n"
            "                 (default 3)\n"
            "  --client PATH  play another build of the client as well, in turn with this one\n"
            "  --keep DIR     copy each play's figures file into DIR\n"
            "  --recording-only  play on the recording context alone (the fill figures need no driver)\n"
            "  --help         this text\n",
            argv[0]);
        return 0;
    }
    int rounds = 3;
    bool recordingOnly = false;
    std::string keep;
    std::vector<std::string> clients = {ZAV_BINARY_DIR "/zav"};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--client" && i + 1 < argc) clients.push_back(argv[++i]);
        else if (a == "--keep" && i + 1 < argc) keep = argv[++i];
        else if (a == "--recording-only") recordingOnly = true;
        else if (a[0] != '-') rounds = std::max(1, std::atoi(a.c_str()));
    }
    if (!keep.empty()) fs::create_directories(keep);
    const std::vector<std::string> roads = {"first-road", "login-road", "stage-road"};
    // [client][0: GL driver, 1: recording context]
    std::vector<std::array<Figures, 2>> figures(clients.size());
    for (int round = 0; round < rounds; ++round) {
        for (const auto& road : roads) {
            for (std::size_t c = 0; c < clients.size(); ++c) {
                for (int recording = recordingOnly ? 1 : 0; recording < 2; ++recording) {
                    const std::string keepAs =
                        keep.empty() ? std::string()
                                     : (fs::path(keep) / ("client" + std::to_string(c) + "-" + road + "-" +
                                                          std::to_string(round + 1) + (recording ? "-rec" : "-gl") +
                                                          ".txt"))
                                           .string();
                    const Play p = playRoad(road, clients[c], recording != 0, keepAs);
                    figures[c][recording].add(road, p);
                    std::printf("round %d %-11s %-9s %s start-up %7.1f ms\n", round + 1, road.c_str(),
                                recording ? "recording" : "driver", c ? "(other client)" : "", p.startupMs);
                    std::fflush(stdout);
                }
            }
        }
    }
    int failed = 0;
    for (std::size_t c = 0; c < clients.size(); ++c) {
        print(clients[c], figures[c][0], figures[c][1]);
        failed += figures[c][0].failed + figures[c][1].failed;
    }
    return failed ? 1 : 0;
}
