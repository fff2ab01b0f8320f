// A stand-in for the client library in the launcher's tests (LaunchTest.cpp): its entry point
// writes what the launcher handed it to the file named by ZAV_LAUNCH_PROBE_OUT and returns the
// exit code ZAV_LAUNCH_PROBE_EXIT asks for.
//   args=<each argument after the program's name, separated by '|'>
//   tunables=<GLIBC_TUNABLES as the client sees it, or "(unset)">
//   given=<ZAV_LAUNCH_GIVEN_TUNABLES as the client sees it, or "(unset)">
//   started=<the file the process was last started from (/proc/self/exe once started again)>
//   heapfaults=<page faults while the heap grows by some 20 MB of small blocks>
// Built a second time with ZAV_LAUNCH_PROBE_BARE, without the entry point.
#ifndef ZAV_LAUNCH_PROBE_BARE
#include <sys/auxv.h>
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
    const char* started = reinterpret_cast<const char*>(::getauxval(AT_EXECFN));
    f << "\ntunables=" << valueOf("GLIBC_TUNABLES") << "\ngiven=" << valueOf("ZAV_LAUNCH_GIVEN_TUNABLES")
      << "\nstarted=" << (started ? started : "") << "\nheapfaults=" << heapGrowthFaults() << "\n";
    const char* code = std::getenv("ZAV_LAUNCH_PROBE_EXIT");
    return code ? std::atoi(code) : 0;
}
#endif
