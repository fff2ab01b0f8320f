// The program zav as a launcher (src/launch.cpp): a copy of it beside a stand-in client library
// (ProbeClient.cpp) in a folder of the test's own, run as a user would.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "support/ScratchDir.h"
#include "support/SourcePaths.h"

namespace fs = std::filesystem;

namespace {

std::string readText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::map<std::string, std::string> readFields(const fs::path& path) {
    std::map<std::string, std::string> fields;
    std::istringstream in(readText(path));
    for (std::string line; std::getline(in, line);)
        if (const auto eq = line.find('='); eq != std::string::npos) fields[line.substr(0, eq)] = line.substr(eq + 1);
    return fields;
}

bool hugePagesOnRequest() {
    const std::string mode = readText("/sys/kernel/mm/transparent_hugepage/enabled");
    return mode.find("[madvise]") != std::string::npos || mode.find("[always]") != std::string::npos;
}

// A counter of the kernel's memory statistics (/proc/vmstat), -1 where it has none.
long vmCounter(const std::string& name) {
    std::ifstream in("/proc/vmstat");
    std::string key;
    long value = 0;
    while (in >> key >> value)
        if (key == name) return value;
    return -1;
}

struct Launch {
    int exitCode = -1;
    std::string err;
    std::map<std::string, std::string> seen;
};

class LaunchTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy_file(zavtest::binaryDir() + "/zav", dir / "zav");
        fs::copy_file(zavtest::binaryDir() + "/tests/libzav_launch_probe.so", dir / "libzav_client.so");
    }

    // Runs the copy with `environment` (NAME=VALUE words, or "-u NAME") added to the test's own.
    Launch launch(const std::string& environment, const std::string& arguments) {
        const fs::path out = dir / "seen.txt", err = dir / "stderr.txt";
        fs::remove(out);
        const std::string command = "env " + environment + " ZAV_LAUNCH_PROBE_OUT='" + out.string() + "' '" +
                                    (dir / "zav").string() + "' " + arguments + " 2> '" + err.string() + "'";
        const int status = std::system(command.c_str());
        Launch r;
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.err = readText(err);
        if (fs::exists(out)) r.seen = readFields(out);
        return r;
    }

    zavtest::ScratchDir dir{"zav-launch"};
};

// The client gets the arguments and the environment as given, and its exit code is the
// program's. Where the system hands out huge pages on request, the program has started itself
// again with the allocator asking for them (unless the caller chose for it): the heap then grows
// with far fewer page faults.
TEST_F(LaunchTest, TheClientSeesItsArgumentsAndEnvironmentAsGivenAndTheAllocatorAsksForHugePages) {
    const bool onRequest = hugePagesOnRequest();
    struct Case {
        const char* environment;
        const char* tunables;  // as the client must see it
        bool restarted;        // where huge pages are handed out on request
    } cases[] = {
        {"-u GLIBC_TUNABLES", "(unset)", true},
        {"GLIBC_TUNABLES=", "", true},
        {"GLIBC_TUNABLES=glibc.malloc.perturb=0", "glibc.malloc.perturb=0", true},
        // The caller's own choice stands, and nothing is started again.
        {"GLIBC_TUNABLES=glibc.malloc.hugetlb=0", "glibc.malloc.hugetlb=0", false},
    };
    std::map<std::string, long> heapFaults;
    // Huge pages asked for and not handed out while the launch without tunables ran (the
    // system's memory too fragmented at that moment, as on a machine busy with builds): its
    // faults then tell nothing of the launcher.
    bool hugePagesWithheld = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.environment);
        const long fallbacksBefore = vmCounter("thp_fault_fallback");
        Launch r = launch(std::string(c.environment) + " ZAV_LAUNCH_PROBE_EXIT=7", "--headless 'two words' -x");
        if (std::string(c.environment) == "-u GLIBC_TUNABLES")
            hugePagesWithheld = fallbacksBefore >= 0 && vmCounter("thp_fault_fallback") > fallbacksBefore;
        EXPECT_EQ(r.exitCode, 7) << r.err;
        EXPECT_EQ(r.seen["args"], "--headless|two words|-x");
        EXPECT_EQ(r.seen["tunables"], c.tunables);
        EXPECT_EQ(r.seen["given"], "(unset)");
        EXPECT_EQ(r.seen["restarted"], onRequest && c.restarted ? "yes" : "no");
        heapFaults[c.environment] = std::atol(r.seen["heapfaults"].c_str());
    }
    if (onRequest && hugePagesWithheld &&
        heapFaults["-u GLIBC_TUNABLES"] * 2 >= heapFaults["GLIBC_TUNABLES=glibc.malloc.hugetlb=0"]) {
        std::cout << "the system handed out no huge page while the launch ran: its faults are not compared\n";
    } else if (onRequest) {
        EXPECT_LT(heapFaults["-u GLIBC_TUNABLES"] * 2, heapFaults["GLIBC_TUNABLES=glibc.malloc.hugetlb=0"])
            << heapFaults["-u GLIBC_TUNABLES"] << " against " << heapFaults["GLIBC_TUNABLES=glibc.malloc.hugetlb=0"];
    }
}

TEST_F(LaunchTest, AMissingOrBrokenClientLibraryEndsWithAMessageAndCode1) {
    fs::remove(dir / "libzav_client.so");
    Launch r = launch("", "--headless");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("zav: cannot load the client library"), std::string::npos) << r.err;

    // A file that is no library.
    std::ofstream(dir / "libzav_client.so") << "not a library";
    r = launch("", "--headless");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("zav: cannot load the client library"), std::string::npos) << r.err;

    // A library without the entry point (the probe's own under another name would have it).
    fs::remove(dir / "libzav_client.so");
    fs::copy_file(zavtest::binaryDir() + "/tests/libzav_launch_probe_bare.so", dir / "libzav_client.so");
    r = launch("", "--headless");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("has no entry point zav_client_main"), std::string::npos) << r.err;
    EXPECT_TRUE(r.seen.empty());
}

}  // namespace
