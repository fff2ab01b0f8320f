// The environment every test process runs in, and a device store and settings folder of its own.
//
// CTest gives each test the environment cmake/ZavTargets.cmake lists. A test binary started by
// hand (`build/default/tests/test_platform`, with or without a filter) gets none of it, so before
// main this fills in, with the same values, each variable the caller has not set: the software GL
// driver drawing on the calling thread (the references' pixels are its pixels), the dummy audio
// driver (the mixer opens on a machine without a sound card), the project's fonts alone, and the
// build's test home. A variable the caller set stays as it is. The sanitizers' options are read
// when the process starts, before this runs: only the runner can give them.
//
// CTest runs many test processes at once. Sharing one store, they wait on each other's write
// locks and, on a loaded machine, give up ("database is locked") in a test that has nothing to do
// with the others. So XDG_DATA_HOME and XDG_CONFIG_HOME point at <home>/p<pid>/data and
// .../config below ZAV_TEST_HOME, and the folder is removed when the process ends. Run by hand,
// a test never sees the user's own data either.
#include "support/TestEnvironment.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "support/SourcePaths.h"

namespace {

bool setByCaller(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

void fillIn(const char* name, const std::string& value) {
    if (!setByCaller(name)) ::setenv(name, value.c_str(), 1);
}

struct TestEnvironment {
    // CTest always names the test home; nothing else sets it.
    const bool givenByRunner = setByCaller("ZAV_TEST_HOME");
    std::filesystem::path dir;

    TestEnvironment() {
        fillIn("MESA_SHADER_CACHE_DISABLE", "true");
        fillIn("LIBGL_ALWAYS_SOFTWARE", "1");
        fillIn("LP_NUM_THREADS", "0");
        fillIn("SDL_AUDIODRIVER", "dummy");
        fillIn("FONTCONFIG_FILE", zavtest::sourceDir() + "/tests/data/fonts/fonts.conf");
        fillIn("ZAV_TEST_HOME", zavtest::binaryDir() + "/test-home");

        dir = std::filesystem::path(std::getenv("ZAV_TEST_HOME")) / ("p" + std::to_string(::getpid()));
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);   // left by an earlier process of the same id that crashed
        std::filesystem::create_directories(dir / "data", ec);
        std::filesystem::create_directories(dir / "config", ec);
        ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    }
    ~TestEnvironment() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;
};

const TestEnvironment testEnvironment;

}  // namespace

namespace zavtest {

bool environmentGivenByRunner() { return testEnvironment.givenByRunner; }

}  // namespace zavtest
