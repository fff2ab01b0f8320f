// Runs the zav executable against the local test gateway and reads the start-up state it dumps.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "com/pelvan/utils/LocalStore.h"
#include "platform/Json.h"
#include "platform/net/TestGateway.h"
#include "platform/store/EncryptedLocalStore.h"
#include "platform/store/TestStoreDir.h"
#include "support/SourcePaths.h"

namespace fs = std::filesystem;

namespace {

// A file that can't be opened reads as "", so a run that ended before writing its dump gives an
// empty dump, not an error here.
std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct ZavRun {
    int exitCode = -1;
    std::string out;   // standard output and error
    std::string dump;
};

// Runs the executable through the shell and waits for it. `env` is pasted in as shell assignments,
// so the caller quotes its values; it comes after the fixed variables and wins where both set the
// same one. The store folders lie under `home`, so two runs with the same home share a store.
ZavRun runZav(const std::string& home, const std::string& env) {
    const fs::path dump = fs::path(home) / "dump.json";
    const fs::path log = fs::path(home) / "log.txt";
    // A second run in the same home must not read the first run's dump as its own.
    fs::remove(dump);
    const std::string command = "XDG_DATA_HOME='" + home + "/data' XDG_CONFIG_HOME='" + home + "/config' " +
                                "ZAV_DEBUG_FILE='" + home + "/none.xml' ZAV_STARTUP_DUMP='" + dump.string() + "' " +
                                env + " '" + zavtest::binaryDir() + "/zav' --headless --frames 2 --size 64x96 > '" +
                                log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    ZavRun r;
    // std::system gives a wait status, not an exit code. -1 stands for a shell that didn't exit
    // normally, so a check for 0 fails then too.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = readFile(log);
    r.dump = readFile(dump);
    return r;
}

// Opens the store of a finished run in this process, in the folders that runZav's XDG variables
// lead to, and resets it afterwards so that the process-wide store doesn't stay on them.
std::string installIdOf(const std::string& home) {
    platform::store::StoreSettings settings;
    settings.dataDir = home + "/data/zav-varanta";
    settings.configDir = home + "/config/zav-varanta";
    platform::store::EncryptedLocalStore::configure(settings);
    const std::string id = com::pelvan::utils::LocalStore::installId();
    platform::store::EncryptedLocalStore::resetForTests();
    return id;
}

TEST(ZavStartupTest, StartsAgainstTheTestGatewayWithTheDesktopRow) {
    testing_net::TestGateway gateway;
    testing_store::TestStoreDir home;
    const std::string address = "http://127.0.0.1:" + std::to_string(gateway.port());

    const ZavRun first = runZav(home.path(), "ZAV_SERVER_ADDRESS='" + address + "'");
    ASSERT_EQ(first.exitCode, 0) << first.out;
    const auto state = platform::Json::parse(first.dump);
    const auto& config = state["MainConfig"];
    EXPECT_EQ(config["connectionUrl"].asString(), address + "/gateway/?v=" + config["VERSION_CURR"].asString());
    EXPECT_EQ(config["VERSION_CURR"].asString(), "1.0.0");
    EXPECT_EQ(config["SERVER_ADDRESS"].asString(), address);
    EXPECT_EQ(config["gameLanguage"].asString(), "cn");
    EXPECT_TRUE(config["gameSpecial"].asBool());
#ifdef ZAV_DEBUG
    EXPECT_TRUE(config["isWindows"].asBool());
#else
    EXPECT_FALSE(config["isWindows"].asBool());
    EXPECT_FALSE(config["isTest"].asBool());
#endif
    EXPECT_TRUE(state["stage"]["engineStarted"].asBool());
    // The window is only 64x96, so this height isn't counted in window pixels.
    EXPECT_EQ(state["stage"]["stageHeight"].toNumber(), 960);
    EXPECT_EQ(state["GlobalConfig"]["HOURS_8_MS"].toNumber(), 0);
    // The Linux build looks up no extension class, so none is missing either.
    EXPECT_EQ(config["extensionLookUps"].toNumber(), 0);
    EXPECT_EQ(first.out.find("zav: channel:"), std::string::npos) << first.out;

    // The device id is the install id of the store: the same in the next run, never shown.
    const std::string id = installIdOf(home.path());
    // An empty id would make the comparison of the two runs meaningless, and find("") matches at 0
    // in every text, failing the checks below for the wrong reason.
    ASSERT_FALSE(id.empty());
    const ZavRun second = runZav(home.path(), "ZAV_SERVER_ADDRESS='" + address + "' ZAV_GAME_ZONE=+08:00");
    ASSERT_EQ(second.exitCode, 0) << second.out;
    EXPECT_EQ(installIdOf(home.path()), id);
    for (const ZavRun* r : {&first, &second}) {
        EXPECT_EQ(r->out.find(id), std::string::npos);
        EXPECT_EQ(r->dump.find(id), std::string::npos);
    }
    // Eight hours are 8 * 3600 * 1000 = 28800000 ms, negative for a zone ahead of UTC; the first
    // run, given no zone, has 0.
    EXPECT_EQ(platform::Json::parse(second.dump)["GlobalConfig"]["HOURS_8_MS"].toNumber(), -28800000);
}

// Started directly, without scripts/run, there is no server address: the run goes on (the player
// sees the common error dialog) and standard error says how to set one.
TEST(ZavStartupTest, WithoutAServerAddressItSaysHowToSetOne) {
    testing_store::TestStoreDir home;
    // The empty assignment also overrides an address inherited from the environment of the test.
    const ZavRun run = runZav(home.path(), "ZAV_SERVER_ADDRESS=");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("no server address is set"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Set ZAV_SERVER_ADDRESS to the game server's address"), std::string::npos) << run.out;
    EXPECT_EQ(platform::Json::parse(run.dump)["MainConfig"]["SERVER_ADDRESS"].asString(), "");
}

}  // namespace
