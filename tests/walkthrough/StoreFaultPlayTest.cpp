// The real client on a device whose store cannot be used as it should: a data folder that cannot
// be written, one on a full file system, a key file of zero bytes. Each run plays the same short
// script against the local test gateway: the client starts, its sign-in stage shows the notice
// that says what happened, the player closes it and registers an account, and the client goes on.
// Root's file access overrides a folder's mode, so the read-only run takes those capabilities
// from the client; the full run gives the data folder a small file system of its own, filled up
// (a mount in a namespace of the client's own: skipped where the system allows none).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/PlayRunner.h"
#include "platform/net/TestGateway.h"
#include "platform/store/ReadOnlyFolder.h"
#include "PlayFiles.h"
#include "support/SourcePaths.h"

namespace fs = std::filesystem;

namespace {

using zavtest::readFile;

const char* const kServerNow = "2026-03-01T12:00:00Z";
constexpr int kNoPrivateFileSystem = 97;

enum class Fault { ReadOnlyFolder, FullFolder, EmptyKeyFile };

struct Case {
    const char* name;
    Fault fault;
    const char* noticeLine;   // a line of the notice as the dialog breaks it
    int okX, okY;             // the notice's button
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

bool writeAll(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    ::close(fd);
    return ok;
}

// In the child: `dir` becomes a small file system of its own, filled up, so every write there finds
// no room. A mount namespace of its own keeps the mount from everyone else (a user namespace too
// when the test does not run as root). False when the system allows none.
bool fillUp(const std::string& dir) {
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (uid == 0) {
        if (::unshare(CLONE_NEWNS) != 0) return false;
    } else {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        writeAll("/proc/self/setgroups", "deny");
        if (!writeAll("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
            !writeAll("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1"))
            return false;
    }
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    if (::mount("zav-full", dir.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0700") != 0) return false;
    const std::string filler = dir + "/filler";
    const int fd = ::open(filler.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    static const char block[4096] = {};
    while (::write(fd, block, sizeof block) > 0) {
    }
    while (::write(fd, block, 1) > 0) {
    }
    const bool full = errno == ENOSPC;
    ::close(fd);
    return full;
}

std::string playScript(const Case& c) {
    std::ostringstream s;
    s << "frames 1\n"
         "wait screen service_main 60\n"
         "wait popup PanelLogin 30\n"
         "wait idle 60\n"
      << "expect text \"" << c.noticeLine << "\"\n"
      << "tap " << c.okX << " " << c.okY << "\n"
      << "wait idle 10\n"
         "frames 2\n"
         "tap 230 582\n"
         "wait idle 10\n"
         "tap 330 459\n"
         "type player@example.com\n"
         "tap 330 515\n"
         "type secret42\n"
         "frames 2\n"
         "tap 400 582\n"
         "wait popup PanelPop 10\n"
         "wait idle 10\n"
         "expect sent user.register\n"
         "frames 2\n"
         "shot registered.png\n";
    return s.str();
}

struct PlayRun {
    int exitCode = -1;
    std::string output;
};

// Plays `script` on the client with its data folder `data` and its key folder `config` (the
// parents of the client's own folders), the fault applied in the child before the client starts.
PlayRun play(const Case& c, const fs::path& dir, const fs::path& data, const fs::path& config) {
    const double scale = engine::core::PlayRunner::waitScale();
    testing_net::TestGateway gateway({"--scenario", zavtest::sourceDir() + "/tools/test-gateway/scenarios/default",
                                      "--server-now", kServerNow, "--time-limit", std::to_string(int(300 * scale))});
    const fs::path script = dir / "store-fault.play";
    std::ofstream(script) << playScript(c);
    const fs::path out = dir / "shots";
    fs::create_directories(out);
    const std::string log = (dir / "log.txt").string();
    const std::string zav = zavtest::binaryDir() + "/zav";
    const std::string dataDir = (data / "zav-varanta").string();
    // The run's folder is its home too, so the notice names "~/data/zav-varanta" and friends.
    const std::vector<std::pair<std::string, std::string>> env = {
        {"HOME", dir.string()},
        {"XDG_DATA_HOME", data.string()},
        {"XDG_CONFIG_HOME", config.string()},
        {"ZAV_DEBUG_FILE", (dir / "none.xml").string()},
        {"ZAV_SERVER_NOW", kServerNow},
        {"ZAV_RANDOM_SEED", "67"},
        {"ZAV_SERVER_ADDRESS", "http://127.0.0.1:" + std::to_string(gateway.port())},
    };
    std::vector<std::string> args = {zav, "--headless", "--play", script.string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid == 0) {
        const int fd = ::open(log.c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0 || ::dup2(fd, 1) < 0 || ::dup2(fd, 2) < 0 || ::chdir(out.c_str()) != 0) ::_exit(99);
        for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
        if (c.fault == Fault::ReadOnlyFolder) testing_store::withoutAccessOverrides();
        if (c.fault == Fault::FullFolder && !fillUp(dataDir)) ::_exit(kNoPrivateFileSystem);
        ::execv(argv[0], argv.data());
        ::_exit(98);
    }
    PlayRun r;
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid) r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.output = readFile(log);
    return r;
}

// A fresh folder for one run, the client's home: the notice names the data folder below it
// ("~/data/zav-varanta"), so the lines the dialog breaks it into are the same in every run.
class FaultFolder {
public:
    FaultFolder() {
        std::string pattern = "/tmp/zav-store-fault-XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~FaultFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

class StoreFaultPlay : public testing::TestWithParam<Case> {};

TEST_P(StoreFaultPlay, TheClientStartsShowsTheNoticeAndSignsIn) {
    const Case& c = GetParam();
    FaultFolder dir;
    const fs::path data = fs::path(dir.path()) / "data", config = fs::path(dir.path()) / "config";
    const fs::path dataDir = data / "zav-varanta", configDir = config / "zav-varanta";
    fs::create_directories(dataDir);
    fs::create_directories(configDir);
    if (c.fault == Fault::EmptyKeyFile) std::ofstream(configDir / "store.key", std::ios::binary);
    if (c.fault == Fault::ReadOnlyFolder) {
        ::chmod(dataDir.c_str(), 0555);
        ::chmod(configDir.c_str(), 0555);
    }

    const PlayRun r = play(c, dir.path(), data, config);
    if (r.exitCode == kNoPrivateFileSystem) GTEST_SKIP() << "this system lets the test make no file system of its own";
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("passed, 0 failed"), std::string::npos) << r.output;

    switch (c.fault) {
        case Fault::ReadOnlyFolder:
            ::chmod(dataDir.c_str(), 0700);
            ::chmod(configDir.c_str(), 0700);
            EXPECT_TRUE(fs::is_empty(dataDir)) << "nothing was written to the read-only folder";
            EXPECT_TRUE(fs::is_empty(configDir));
            break;
        case Fault::FullFolder:
            EXPECT_TRUE(fs::is_empty(dataDir)) << "the full file system was the client's own";
            break;
        case Fault::EmptyKeyFile: {
            EXPECT_EQ(fs::file_size(configDir / "store.key"), 32u) << "a new key was made";
            int kept = 0;
            for (const auto& entry : fs::directory_iterator(configDir))
                if (entry.path().filename().string().rfind("store.key.damaged-", 0) == 0) {
                    ++kept;
                    EXPECT_EQ(fs::file_size(entry.path()), 0u) << "the old key file is kept as it was";
                    EXPECT_NE(r.output.find(entry.path().string()), std::string::npos) << "the log names it";
                }
            EXPECT_EQ(kept, 1);
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, StoreFaultPlay,
                         testing::Values(Case{"ReadOnlyDataFolder", Fault::ReadOnlyFolder,
                                              "but cannot remember this device's sign-in", 310, 590},
                                         Case{"FullDataFolder", Fault::FullFolder,
                                              "remember this device's sign-in or settings", 310, 590},
                                         Case{"ZeroByteKeyFile", Fault::EmptyKeyFile, "damaged. It is kept as", 310, 590}),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
