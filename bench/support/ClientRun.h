#pragma once
// Whole processes of the client for the programs that measure it from outside (bench_title_start,
// bench_screen_frames): the environment they start from, a run with its CPU time, wall clock and page
// faults, the core for a test gateway beside them, and the median of a set of figures.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace bench {

struct ProcessTimes {
    double cpu = 0, wall = 0;   // seconds: user and system of every thread (wait4); spawn to reaped
    long faults = 0;            // page faults served without I/O (every thread)
    bool ok = false;            // exited with 0
};

// The middle figure (the mean of the two middle ones for an even count); 0 for none.
double median(std::vector<double> values);

// The runs' CPU times, in order.
std::vector<double> cpuTimes(const std::vector<ProcessTimes>& runs);
// Each run's CPU time over that of the peer's run of the same round (rounds where the peer took none
// left out).
std::vector<double> roundRatios(const std::vector<ProcessTimes>& runs, const std::vector<ProcessTimes>& peer);
// Prints one line of a kind's runs beside its peer's of the same rounds: the medians (min-max) of the
// CPU times and of the wall clocks, the CPU median over the peer's, the rounds' own ratios (median,
// min-max) and the median of the page faults, then `more`; the name takes `width` characters.
void printBesidePeer(const std::string& name, const std::vector<ProcessTimes>& runs,
                     const std::vector<ProcessTimes>& peer, int width, const std::string& more = "");
// " cold" or " warm" when a kind's name ends so (the driver's shader cache emptied or kept), else "".
std::string temperatureOf(const std::string& kind);

// Runs args with env in dir (its output and errors to log), waits for it and takes its figures; a
// run that fails has its log printed. `spawned`, when given, takes the steady clock just before the
// process is started.
ProcessTimes runProcess(const std::vector<std::string>& args, const std::vector<std::string>& env,
                        const std::filesystem::path& dir, const std::filesystem::path& log,
                        std::chrono::steady_clock::time_point* spawned = nullptr);

// The environment every client run starts from: this one's, without the client's own switches (ZAV_*),
// its data and configuration folders and the driver's shader cache settings, with the tests' software
// driver drawing on the process's own thread (LP_NUM_THREADS=0), the dummy audio driver and the tests'
// fonts, unless this environment sets them. With shaderCache the driver keeps its cache in cacheDir;
// without, it keeps none.
std::vector<std::string> clientEnvironment(bool shaderCache = false, const std::filesystem::path& cacheDir = {});

// The core after the first one this program may run on, for a gateway; -1 when there is only one.
int gatewayCore();
// Pins the process to the core (nothing for a core below 0).
void pinToCore(pid_t pid, int core);

}  // namespace bench
