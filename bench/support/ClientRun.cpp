/*
 * Runs client processes from outside and turns their costs into comparable figures.
 * clientEnvironment() builds the variables for a run, runProcess() spawns it, waits and fills a
 * ProcessTimes, and the statistics functions reduce lists of those to medians, ranges and ratios
 * against a peer. Runs and peer runs are paired by index, so both lists must be in round order.
 * gatewayCore() and pinToCore() keep a helper process off the first core this program may use.
 */
#include "support/ClientRun.h"

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace bench {

namespace fs = std::filesystem;

// Takes the vector by value, so sorting leaves the caller's order alone: {4, 1, 3, 2} gives (2 +
// 3) / 2 = 2.5.
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

ProcessTimes runProcess(const std::vector<std::string>& args, const std::vector<std::string>& env, const fs::path& dir,
                        const fs::path& log, std::chrono::steady_clock::time_point* spawned) {
    using Clock = std::chrono::steady_clock;
    // posix_spawn() wants arrays of writable char pointers ending in null. The pointers lead into
    // these copies, which must stay unchanged until the spawn.
    std::vector<std::string> a = args, e = env;
    std::vector<char*> argv, envp;
    for (auto& s : a) argv.push_back(s.data());
    argv.push_back(nullptr);
    for (auto& s : e) envp.push_back(s.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the child in this order: the directory changes first, so log should be an
    // absolute path, and errors are joined to the output once that leads to the log.
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    ProcessTimes t;
    pid_t pid = 0;
    const Clock::time_point start = Clock::now();
    if (spawned) *spawned = start;
    // No PATH search takes place, so args[0] must be a path to the program. On failure the result
    // keeps its zeros and ok stays false.
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[0]);
        return t;
    }
    int status = 0;
    // wait4() fills this for the one child, so earlier runs do not add to its figures.
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    t.wall = std::chrono::duration<double>(Clock::now() - start).count();
    t.cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
            double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    t.faults = usage.ru_minflt;
    // A process ended by a signal did not exit, so it counts as failed whatever its status bits
    // hold.
    t.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!t.ok) {
        std::ifstream in(log);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::fprintf(stderr, "%s did not pass:\n%s\n", args[0].c_str(), text.c_str());
    }
    return t;
}

std::vector<double> cpuTimes(const std::vector<ProcessTimes>& runs) {
    std::vector<double> v;
    for (const auto& t : runs) v.push_back(t.cpu);
    return v;
}

std::vector<double> roundRatios(const std::vector<ProcessTimes>& runs, const std::vector<ProcessTimes>& peer) {
    std::vector<double> v;
    // Skipped rounds close up: runs of 2 s and 3 s against peers of 1 s and 0 s give just {2}.
    for (std::size_t i = 0; i < runs.size() && i < peer.size(); ++i)
        if (peer[i].cpu > 0) v.push_back(runs[i].cpu / peer[i].cpu);
    return v;
}

void printBesidePeer(const std::string& name, const std::vector<ProcessTimes>& runs,
                     const std::vector<ProcessTimes>& peer, int width, const std::string& more) {
    const std::vector<double> cpu = cpuTimes(runs), ratios = roundRatios(runs, peer);
    std::vector<double> wall, faults;
    for (const auto& t : runs) wall.push_back(t.wall), faults.push_back(double(t.faults));
    const auto least = [](const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); };
    const auto most = [](const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); };
    // The ratio of the medians can differ from the median of the ratios: runs 1, 4, 4 against 1,
    // 2, 4 give 4 / 2 = 2 for the former and 1 for the latter.
    const double peerCpu = median(cpuTimes(peer));
    std::printf("%-*s %8.3f (%6.3f-%6.3f)     %8.3f (%6.3f-%6.3f)     %6.2f  (%5.2f, %5.2f-%5.2f); %.0f%s\n", width,
                name.c_str(), median(cpu), least(cpu), most(cpu), median(wall), least(wall), most(wall),
                peerCpu > 0 ? median(cpu) / peerCpu : 0, median(ratios), least(ratios), most(ratios), median(faults),
                more.c_str());
}

std::string temperatureOf(const std::string& kind) {
    for (const char* t : {" cold", " warm"})
        if (kind.ends_with(t)) return t;
    return "";
}

std::vector<std::string> clientEnvironment(bool shaderCache, const fs::path& cacheDir) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        // Dropping these first keeps the values set below, or added by the caller, from appearing
        // twice in the environment.
        if (v.rfind("ZAV_", 0) == 0 || v.rfind("XDG_DATA_HOME=", 0) == 0 || v.rfind("XDG_CONFIG_HOME=", 0) == 0 ||
            v.rfind("MESA_SHADER_CACHE", 0) == 0 || v.rfind("MESA_GLSL_CACHE", 0) == 0)
            continue;
        env.push_back(v);
    }
    if (shaderCache) {
        env.push_back("MESA_SHADER_CACHE_DIR=" + cacheDir.string());
        env.push_back("MESA_GLSL_CACHE_DIR=" + cacheDir.string());
    } else {
        env.push_back("MESA_SHADER_CACHE_DISABLE=true");
    }
    for (const char* v : {"LIBGL_ALWAYS_SOFTWARE=1", "SDL_AUDIODRIVER=dummy", "LP_NUM_THREADS=0"}) {
        const std::string name = std::string(v).substr(0, std::string(v).find('='));
        // A variable that is already set was copied by the loop above, so the default is added
        // just when it is missing.
        if (!std::getenv(name.c_str())) env.push_back(v);
    }
    if (!std::getenv("FONTCONFIG_FILE")) env.push_back("FONTCONFIG_FILE=" ZAV_SOURCE_DIR "/tests/data/fonts/fonts.conf");
    return env;
}

int gatewayCore() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return -1;
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    for (int c = 0; c < cores; ++c)
        if (CPU_ISSET(c, &set)) return cores > 1 ? int((c + 1) % cores) : -1;
    return -1;
}

void pinToCore(pid_t pid, int core) {
    if (core < 0) return;
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(core, &set);
    sched_setaffinity(pid, sizeof set, &set);
}

}  // namespace bench
