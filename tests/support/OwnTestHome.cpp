// Gives each test process a device store and settings folder of its own.
//
// CTest runs many test processes at once. Sharing one store, they wait on each other's write
// locks and, on a loaded machine, give up ("database is locked") in a test that has nothing to do
// with the others. The CTest environment names the build's test home in ZAV_TEST_HOME; before
// main runs, this points XDG_DATA_HOME and XDG_CONFIG_HOME at <home>/p<pid>/data and .../config,
// and the folder is removed when the process ends. Run by hand, without ZAV_TEST_HOME, the
// environment stays as it is.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

struct OwnTestHome {
    std::filesystem::path dir;

    OwnTestHome() {
        const char* home = std::getenv("ZAV_TEST_HOME");
        if (!home || !*home) return;
        dir = std::filesystem::path(home) / ("p" + std::to_string(::getpid()));
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);   // left by an earlier process of the same id that crashed
        std::filesystem::create_directories(dir / "data", ec);
        std::filesystem::create_directories(dir / "config", ec);
        ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    }
    ~OwnTestHome() {
        if (dir.empty()) return;
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    OwnTestHome(const OwnTestHome&) = delete;
    OwnTestHome& operator=(const OwnTestHome&) = delete;
};

const OwnTestHome ownTestHome;

}  // namespace
