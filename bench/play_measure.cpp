// A program (not a Google Benchmark): the client as a player meets it, measured through the
// walkthrough's play scripts. Each round plays every road once, in turn (first-road, login-road,
// stage-road), each play a new `zav --headless --play` process on a fresh data folder against a
// test gateway of its own (the road's scenario laid over the default one), as the walkthrough
// test plays them; the client writes its figures through ZAV_PLAY_MEASURE (engine/core/PlayRunner.h).
// Prints, as min and median over every play:
//   start-up   the process's start (just before it is spawned) to the end of the first frame that
//              shows the title screen (service_main)
//   memory     resident memory at the first idle home screen (center_main) after the sign-in, with
//              its parts: code, fonts, heap (of which the allocator's blocks in use, the GPU
//              storage of textures and the pixels of the platform's bitmaps), other
//   switches   each screen the roads open: the game thread's busy time from the router's request for
//              it (or, for a screen the router does not show, from the input before it) to the end
//              of its first frame, and the frames that took; the worst is named
// The client runs in the tests' environment (software GL, no shader cache, the dummy audio driver:
// without it SDL first probes ALSA, which on a machine without a sound device costs about 100 ms
// more before the first frame). `--client PATH` plays another build of the client as well, in
// turn with this build's in every round, and prints its figures after these (for before and after).
// Usage: bench_play_measure [rounds] [--client PATH]   (rounds default 3; other arguments are ignored)
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
Play playRoad(const std::string& road, const std::string& client) {
    std::vector<std::string> gatewayArgs = {"--scenario", ZAV_SOURCE_DIR "/tools/test-gateway/scenarios/default"};
    const fs::path overlay = walkthroughDir() / road / "scenario";
    if (fs::is_directory(overlay)) gatewayArgs.insert(gatewayArgs.end(), {"--scenario", overlay.string()});
    gatewayArgs.insert(gatewayArgs.end(), {"--server-now", kServerNow});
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
    if (!std::getenv("FONTCONFIG_FILE")) env.push_back("FONTCONFIG_FILE=" ZAV_SOURCE_DIR "/tests/data/fonts/fonts.conf");
    for (const char* v : {"MESA_SHADER_CACHE_DISABLE=true", "LIBGL_ALWAYS_SOFTWARE=1", "SDL_AUDIODRIVER=dummy"}) {
        const std::string name = std::string(v).substr(0, std::string(v).find('='));
        if (!std::getenv(name.c_str())) env.push_back(v);
    }
    std::vector<char*> envp;
    for (auto& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = {client, "--headless", "--play",
                                     (walkthroughDir() / (road + ".play")).string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    Play play;
    pid_t pid = 0;
    const Clock::time_point spawned = Clock::now();
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[0]);
        return play;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    play.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!play.ok) {
        std::ifstream in(log);
        std::stringstream s;
        s << in.rdbuf();
        std::fprintf(stderr, "%s did not pass:\n%s\n", road.c_str(), s.str().c_str());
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
    int failed = 0;

    void add(const std::string& road, const Play& p) {
        if (!p.ok) {
            ++failed;
            return;
        }
        if (p.startupMs >= 0) startup.push_back(p.startupMs);
        bool signedIn = false, homeMeasured = false;
        for (const auto& r : p.records) {
            const auto get = [&](const char* k) {
                auto it = r.find(k);
                return it == r.end() ? std::string() : it->second;
            };
            if (get("record") == "screen") {
                const std::string id = get("id"), from = get("from");
                signedIn = signedIn || from.rfind("service_", 0) == 0;
                if (from == "-" || id == "-") continue;   // the first screen is the start-up's
                const std::string key =
                    road + ": " + from + " -> " + id + (get("since") == "request" ? "" : " (from the input)");
                switchMs[key].push_back(std::atof(get("busy_ms").c_str()));
                switchFrames[key].push_back(std::atof(get("frames").c_str()));
            } else if (get("record") == "memory" && get("screen") == "center_main" && signedIn && !homeMeasured) {
                homeMeasured = true;
                for (const char* part : {"rss", "code", "fonts", "heap", "malloc", "textures", "bitmaps", "other"})
                    memory[road + ": " + part].push_back(std::atof(get((std::string(part) + "_kb").c_str()).c_str()) /
                                                         1024.0);
            }
        }
    }

    void print(const std::string& client) const {
        std::printf("\n== %s\n", client.c_str());
        std::printf("start-up to the title screen's first frame: median %.1f ms  min %.1f ms  (%zu plays)\n",
                    median(startup), minimum(startup), startup.size());
        std::printf("memory at the home screen after sign-in (MB; malloc, textures and bitmaps are within heap):\n");
        for (const auto& [part, v] : memory)
            std::printf("  %-26s median %7.1f  min %7.1f\n", part.c_str(), median(v), minimum(v));
        std::printf("screen switches (game thread busy time, request to the end of the first frame; ms):\n");
        std::string worst;
        double worstMs = -1;
        for (const auto& [key, v] : switchMs) {
            std::printf("  %-62s median %8.2f  min %8.2f  frames %4.0f\n", key.c_str(), median(v), minimum(v),
                        median(switchFrames.at(key)));
            if (minimum(v) > worstMs) worstMs = minimum(v), worst = key;
        }
        if (!worst.empty()) std::printf("worst: %s (min %.2f ms)\n", worst.c_str(), worstMs);
        if (failed) std::printf("%d plays failed\n", failed);
    }
};

}  // namespace

int main(int argc, char** argv) {
    int rounds = 3;
    std::vector<std::string> clients = {ZAV_BINARY_DIR "/zav"};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--client" && i + 1 < argc) clients.push_back(argv[++i]);
        else if (a[0] != '-') rounds = std::max(1, std::atoi(a.c_str()));
    }
    const std::vector<std::string> roads = {"first-road", "login-road", "stage-road"};
    std::vector<Figures> figures(clients.size());
    for (int round = 0; round < rounds; ++round) {
        for (const auto& road : roads) {
            for (std::size_t c = 0; c < clients.size(); ++c) {
                const Play p = playRoad(road, clients[c]);
                figures[c].add(road, p);
                std::printf("round %d %-11s %s start-up %7.1f ms\n", round + 1, road.c_str(), c ? "(other client)" : "",
                            p.startupMs);
                std::fflush(stdout);
            }
        }
    }
    int failed = 0;
    for (std::size_t c = 0; c < clients.size(); ++c) {
        figures[c].print(clients[c]);
        failed += figures[c].failed;
    }
    return failed ? 1 : 0;
}
