// A stand-in for the client library in the launcher's tests (LaunchTest.cpp): its entry point
// writes what the launcher handed it to the file named by ZAV_LAUNCH_PROBE_OUT and returns the
// exit code ZAV_LAUNCH_PROBE_EXIT asks for.
//   args=<each argument after the program's name, separated by '|'>
//   tunables=<GLIBC_TUNABLES as the client sees it, or "(unset)">
//   given=<ZAV_LAUNCH_GIVEN_TUNABLES as the client sees it, or "(unset)">
//   restarted=<yes when the launcher started the program again (the environment it was started
//             with holds ZAV_LAUNCH_GIVEN_TUNABLES, which the launcher then took out), else no>
//   heapfaults=<page faults while the heap grows by some 20 MB of small blocks>
// Built a second time with ZAV_LAUNCH_PROBE_BARE, without the entry point.
#ifndef ZAV_LAUNCH_PROBE_BARE
#include <sys/resource.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string valueOf(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "(unset)";
}

// Whether the environment the process was started with (not as it is now) has `name`.
bool startedWith(const char* name) {
    std::ifstream in("/proc/self/environ", std::ios::binary);
    const std::string prefix = std::string(name) + "=";
    for (std::string entry; std::getline(in, entry, '\0');)
        if (entry.compare(0, prefix.size(), prefix) == 0) return true;
    return false;
}

long minorFaults() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

long heapGrowthFaults() {
    std::vector<void*> blocks;
    blocks.reserve(200000);
    const long before = minorFaults();
    for (int i = 0; i < 200000; ++i) {
        void* p = std::malloc(100);
        std::memset(p, 1, 100);
        blocks.push_back(p);
    }
    const long faults = minorFaults() - before;
    for (void* p : blocks) std::free(p);
    return faults;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int zav_client_main(int argc, char** argv) {
    const char* out = std::getenv("ZAV_LAUNCH_PROBE_OUT");
    if (!out) return 99;
    std::ofstream f(out);
    f << "args=";
    for (int i = 1; i < argc; ++i) f << (i > 1 ? "|" : "") << argv[i];
    f << "\ntunables=" << valueOf("GLIBC_TUNABLES") << "\ngiven=" << valueOf("ZAV_LAUNCH_GIVEN_TUNABLES")
      << "\nrestarted=" << (startedWith("ZAV_LAUNCH_GIVEN_TUNABLES") ? "yes" : "no") << "\nheapfaults=" << heapGrowthFaults() << "\n";
    const char* code = std::getenv("ZAV_LAUNCH_PROBE_EXIT");
    return code ? std::atoi(code) : 0;
}
#endif
