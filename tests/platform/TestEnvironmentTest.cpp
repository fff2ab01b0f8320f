// Every test process sees the test environment whole, whether CTest gave it or the binary was
// started by hand and filled it in itself: the software GL driver on the calling thread, the dummy
// audio driver, the project's fonts, and the device store and settings in folders of the build,
// one per test process. Under CTest (sanitizer builds) LeakSanitizer reads its settings too.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/SourcePaths.h"
#include "support/TestEnvironment.h"

namespace {

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

TEST(TestEnvironmentTest, EveryVariableOfTheTestEnvironmentIsSet) {
    EXPECT_EQ(env("MESA_SHADER_CACHE_DISABLE"), "true");
    EXPECT_EQ(env("LIBGL_ALWAYS_SOFTWARE"), "1");
    EXPECT_EQ(env("LP_NUM_THREADS"), "0");
    EXPECT_EQ(env("SDL_AUDIODRIVER"), "dummy");
    EXPECT_EQ(env("FONTCONFIG_FILE"), zavtest::sourceDir() + "/tests/data/fonts/fonts.conf");
    // Each test process has folders of its own below the build's test home.
    const std::string home = zavtest::binaryDir() + "/test-home";
    EXPECT_EQ(env("ZAV_TEST_HOME"), home);
    const std::string own = home + "/p" + std::to_string(::getpid()) + "/";
    EXPECT_EQ(env("XDG_DATA_HOME"), own + "data");
    EXPECT_EQ(env("XDG_CONFIG_HOME"), own + "config");
    EXPECT_TRUE(std::filesystem::is_directory(own + "data"));
    EXPECT_TRUE(std::filesystem::is_directory(own + "config"));
#if defined(__SANITIZE_ADDRESS__)
    // Read as the process starts: only the runner can give them.
    if (zavtest::environmentGivenByRunner()) {
        EXPECT_NE(env("LSAN_OPTIONS").find("tests/lsan.supp"), std::string::npos);
        EXPECT_NE(env("ASAN_OPTIONS").find("intercept_tls_get_addr=0"), std::string::npos);
    }
#endif
}

}  // namespace
