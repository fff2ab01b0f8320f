#pragma once
// Tests that need a real window run themselves again in a child process of the test binary under
// xvfb-run. The child is told apart by an environment variable of the test's own.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace zavtest {

// True in the child that runs under the virtual display.
inline bool inVirtualDisplay(const char* childVariable) { return std::getenv(childVariable) != nullptr; }

// Runs the current test again in a child under xvfb-run and fails with the child's output when the
// child fails or skips. Skips when xvfb-run is not installed.
inline void runInVirtualDisplay(const char* childVariable) {
    namespace fs = std::filesystem;
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    const fs::path self = fs::read_symlink("/proc/self/exe");
    const fs::path log = fs::path(testing::TempDir()) / ("window-test-" + std::to_string(::getpid()) + ".txt");
    const std::string command = "xvfb-run -a env " + std::string(childVariable) + "=1 '" + self.string() +
                                "' --gtest_filter=" + info->test_suite_name() + "." + info->name() + " > '" +
                                log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(log);
    std::stringstream out;
    out << in.rdbuf();
    fs::remove(log);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out.str();
    EXPECT_EQ(out.str().find("[  SKIPPED ]"), std::string::npos) << out.str();
}

}  // namespace zavtest
