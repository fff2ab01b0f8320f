// The real client on a device whose store cannot be used as it should: a data folder that cannot
// be written, one on a full file system, a key file of zero bytes. Each run plays the same short
// script against the local test gateway: the client starts, its sign-in stage shows the notice
// that says what happened, the player closes it and registers an account, and the client goes on.
// Then a returning player's store, damaged in each way a device damages it: where it cannot be
// written the player stays signed in, where it starts afresh the notice says why.
// Root's file access overrides a folder's mode, so the read-only run takes those capabilities
// from the client; the full run gives the data folder a small file system of its own, filled up
// (a mount in a namespace of the client's own: skipped where the system allows none).
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/play/PlayRunner.h"
#include "platform/net/TestGateway.h"
#include "platform/store/EncryptedLocalStore.h"
#include "platform/store/FullFolder.h"
#include "platform/store/ReadOnlyFolder.h"
#include "platform/store/SealedEntry.h"
#include "PlayFiles.h"
#include "support/SourcePaths.h"

namespace fs = std::filesystem;

namespace {

using zavtest::readFile;

const char* const kServerNow = "2026-03-01T12:00:00Z";
constexpr int kNoPrivateFileSystem = 97;

enum class Fault { None, ReadOnlyFolder, FullFolder, EmptyKeyFile };

struct Case {
    const char* name;
    Fault fault;
    const char* noticeLine;   // a line of the notice as the dialog breaks it
    int okX, okY;             // the notice's button
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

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
// `state`, when given, is the gateway's player-state folder (the accounts it keeps across runs).
PlayRun play(Fault fault, const std::string& playText, const fs::path& dir, const fs::path& data,
             const fs::path& config, const fs::path& state = {}) {
    const double scale = engine::play::PlayRunner::waitScale();
    std::vector<std::string> gatewayArgs = {"--scenario", zavtest::sourceDir() + "/tools/test-gateway/scenarios/default",
                                            "--server-now", kServerNow, "--time-limit", std::to_string(int(300 * scale))};
    if (!state.empty()) gatewayArgs.insert(gatewayArgs.end(), {"--state", state.string()});
    testing_net::TestGateway gateway(gatewayArgs);
    const fs::path script = dir / "store-fault.play";
    std::ofstream(script) << playText;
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
        if (fault == Fault::ReadOnlyFolder) testing_store::withoutAccessOverrides();
        if (fault == Fault::FullFolder && !testing_store::fillUp(dataDir)) ::_exit(kNoPrivateFileSystem);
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

    const PlayRun r = play(c.fault, playScript(c), dir.path(), data, config);
    if (r.exitCode == kNoPrivateFileSystem) GTEST_SKIP() << "this system lets the test make no file system of its own";
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("passed, 0 failed"), std::string::npos) << r.output;

    switch (c.fault) {
        case Fault::None: break;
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
                                              "game goes on with what it saved", 310, 590},
                                         Case{"FullDataFolder", Fault::FullFolder,
                                              "with what it saved before, but cannot", 310, 590},
                                         Case{"ZeroByteKeyFile", Fault::EmptyKeyFile, "damaged. It is kept as", 310, 590}),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A returning player: the first run registers an account on fresh folders and quits, the client
// keeping the account in its store (`store.db`, `store.key`) and the gateway in its state folder.
// Each case then starts the client on a copy of those folders, damaged as the case says.
class ReturningPlayer {
public:
    static const ReturningPlayer& get() {
        static ReturningPlayer once;
        return once;
    }
    fs::path folder() const { return dir_.path(); }
    bool registered() const { return registered_; }
    const std::string& output() const { return output_; }

private:
    ReturningPlayer() {
        const fs::path data = folder() / "data", config = folder() / "config";
        fs::create_directories(data / "zav-varanta");
        fs::create_directories(config / "zav-varanta");
        const Case fresh{"Fresh", Fault::None, "", 0, 0};
        // The register play without a notice to close.
        std::string text = playScript(fresh);
        text.erase(text.find("expect text"), text.find("frames 2\n") - text.find("expect text"));
        const PlayRun r = play(Fault::None, text, folder(), data, config, folder() / "state");
        output_ = r.output;
        registered_ = r.exitCode == 0 && r.output.find("passed, 0 failed") != std::string::npos &&
                      fs::exists(data / "zav-varanta/store.db") && fs::exists(config / "zav-varanta/store.key");
    }
    FaultFolder dir_;
    bool registered_ = false;
    std::string output_;
};

using testing_store::sealedBytes;

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

struct Damage {
    const char* name;
    Fault fault;                                    // ReadOnlyFolder, FullFolder or None
    std::function<void(const fs::path& data, const fs::path& config)> damage;   // the client's own folders
    bool signedIn;                                  // the account still reads: the client signs in by itself
    const char* noticeLine;                         // a line of the notice
    int okX, okY;                                   // the notice's button
};

void PrintTo(const Damage& c, std::ostream* os) { *os << c.name; }

std::string returningScript(const Damage& c) {
    std::ostringstream s;
    s << "frames 1\n"
         "wait screen service_main 60\n"
         "wait idle 60\n";
    // A returning player meets the title screen's notice first.
    if (c.signedIn) s << "frames 30\n" "tap 320 858\n" "wait idle 10\n" "frames 30\n" "wait idle 10\n";
    s << "expect text \"" << c.noticeLine << "\"\n"
      << "shot notice.png\n"
      << "tap " << c.okX << " " << c.okY << "\n"
      << "wait idle 10\n"
         "frames 30\n";
    if (c.signedIn) {
        // The way in: the kept account signs in.
        s << "tap 320 838\n"
             "wait idle 30\n"
             "frames 30\n"
             "shot in.png\n"
             "expect sent user.login\n"
             "expect not-sent user.register\n";
    } else {
        s << "wait popup PanelLogin 30\n"
             "wait idle 10\n"
             "shot sign-in.png\n"
             "expect not-sent user.login\n";
    }
    return s.str();
}

class ReturningPlayerStoreFaultPlay : public testing::TestWithParam<Damage> {};

TEST_P(ReturningPlayerStoreFaultPlay, StaysSignedInWhereTheStoreReadsAndSaysWhyWhereItStartsAfresh) {
    const Damage& c = GetParam();
    const ReturningPlayer& player = ReturningPlayer::get();
    ASSERT_TRUE(player.registered()) << player.output();
    FaultFolder dir;
    fs::copy(player.folder(), dir.path(), fs::copy_options::recursive);
    const fs::path data = fs::path(dir.path()) / "data", config = fs::path(dir.path()) / "config";
    const fs::path dataDir = data / "zav-varanta", configDir = config / "zav-varanta";
    c.damage(dataDir, configDir);
    const std::string db = zavtest::readFile(dataDir / "store.db");
    if (c.fault == Fault::ReadOnlyFolder) {
        ::chmod(dataDir.c_str(), 0555);
        ::chmod(configDir.c_str(), 0555);
    }

    const PlayRun r = play(c.fault, returningScript(c), dir.path(), data, config, fs::path(dir.path()) / "state");
    if (c.fault == Fault::ReadOnlyFolder) {
        ::chmod(dataDir.c_str(), 0700);
        ::chmod(configDir.c_str(), 0700);
    }
    if (r.exitCode == kNoPrivateFileSystem) GTEST_SKIP() << "this system lets the test make no file system of its own";
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("passed, 0 failed"), std::string::npos) << r.output;
    if (c.fault != Fault::None) {
        EXPECT_TRUE(zavtest::readFile(dataDir / "store.db") == db) << "the store is left as it was";
    }
}

const Damage kDamages[] = {
    {"ReadOnlyFolders", Fault::ReadOnlyFolder, [](const fs::path&, const fs::path&) {}, true,
     "goes on with what it saved before,", 310, 578},
    {"FullDevice", Fault::FullFolder, [](const fs::path&, const fs::path&) {}, true,
     "with what it saved before, but cannot", 310, 590},
    {"ZeroByteDatabase", Fault::None, [](const fs::path& d, const fs::path&) { writeBytes(d / "store.db", ""); }, false,
     "empty, so the game starts afresh:", 310, 590},
    {"WrongKey", Fault::None,
     [](const fs::path&, const fs::path& k) { writeBytes(k / "store.key", std::string(32, 'k')); }, false,
     "its key: one of them was replaced or", 310, 590},
    {"MissingKey", Fault::None, [](const fs::path&, const fs::path& k) { fs::remove(k / "store.key"); }, false,
     "missing, so the saved data cannot be", 310, 590},
    {"FlippedBytes", Fault::None,
     [](const fs::path& d, const fs::path&) {
         // One bit of the kept account's credential turned on the disk.
         std::string file = zavtest::readFile(d / "store.db");
         const std::string sealed = sealedBytes((d / "store.db").string(), "$_key_pelvan_qzav_$_pelvan_pw");
         const std::size_t at = sealed.empty() ? std::string::npos : file.find(sealed);
         ASSERT_NE(at, std::string::npos);
         file[at + sealed.size() / 2] ^= 0x10;
         writeBytes(d / "store.db", file);
     },
     false, "was damaged and could not be read.", 310, 590},
    {"AnotherInstallsDatabase", Fault::None,
     [](const fs::path& d, const fs::path&) {
         // A store another installation wrote, under its own key.
         const fs::path other = d / "other";
         platform::store::EncryptedLocalStore::configure(platform::store::StoreSettings::inDirectory(other.string()));
         platform::store::EncryptedLocalStore::setItem("$_key_pelvan_qzav_$_pelvan_pw", {'x', 'y'});
         platform::store::EncryptedLocalStore::setItem("$_key_pelvan_qzav_$_pelvan_uid", {'x', 'y'});
         platform::store::EncryptedLocalStore::resetForTests();
         fs::copy_file(other / "store.db", d / "store.db", fs::copy_options::overwrite_existing);
         fs::remove_all(other);
     },
     false, "its key: one of them was replaced or", 310, 590},
};

INSTANTIATE_TEST_SUITE_P(Damages, ReturningPlayerStoreFaultPlay, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

}  // namespace
